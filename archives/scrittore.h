#pragma once
// The archive writer: writes the files of the data folder from rows given in
// code. The build tool scrivi_dati uses it for the shipped data and the tests
// use it for their fixtures, so a fixture is always in the program's format.
//
// Every text is plain text; the writer lays each field into its width (cut
// or space-filled), converts it to Windows-1252 and codes it with the same
// codec and record layouts the readers use. A character that Windows-1252
// cannot hold is written as '?'. Every function replaces the file it writes
// and throws std::runtime_error when the file cannot be written.
//
// Usage in a test:
//   archivi::scrivi_citta(dir.path(), {
//       {.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1",
//        .latitudine = "+0415400", .longitudine = "-0122900"}});
//   archivi::scrivi_fusi(dir.path() + "/tzone3.dat", {
//       {"0A1", "G", "00000000000000", "+004993", "LMT"},
//       {"0A1", "G", "18931031234955", "+0100", ""}});
#include "common/record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace archivi {

// ---- Generic records -------------------------------------------------------

// One record of the layout: the plain text of each field in layout order.
// Fields beyond the texts given are blank; extra texts are an error.
QByteArray componi_record(const LayoutRecord& layout, const QStringList& campi);
// Writes the records one after the other (no header, no separator).
void scrivi_record(const QString& percorso, const LayoutRecord& layout,
                   const std::vector<QStringList>& righe);
// Writes bytes as they stand (a truncated record, an empty file...).
void scrivi_byte(const QString& percorso, const QByteArray& byte);
// The path of file `nome` in `cartella`, as the writer names its files.
QString in_cartella(const QString& cartella, QLatin1StringView nome);

// ---- Localities: citta.dat and citta.idx -----------------------------------

struct Localita {
    QString nazione;     // ISO 3166 two-letter code
    QString fullname;    // the name as shown (typographic marks are stored plain)
    QString adm;         // administrative division code
    QString idtz;        // zone ID; its first three characters are the zone key
    QString latitudine;  // compact DDDMMSS text, positive north: "+0415400"
    QString longitudine; // compact DDDMMSS text, positive west: "-0122900"
    // The search form of the name; when absent, normalizza_nome of the
    // name as stored (cut to its 50 characters).
    std::optional<QString> chiave = std::nullopt;
};

// The initials of a locality as the index groups it: the first two letters
// or digits of the name's folded form (codifica::iniziali, the same the
// search computes), filled with spaces to two.
QString iniziali_di(const QString& fullname);

// Sorts the localities as the shipped archive is grouped (by country, then by
// initials, then by the folded name) and writes cartella/citta.dat and cartella/citta.idx
// with one index entry per country and initials. The index has no closing
// entry: the last group runs to the last record of citta.dat.
void scrivi_citta(const QString& cartella, std::vector<Localita> localita);

// Raw files, for fixtures that need a particular order or a broken index.
void scrivi_localita(const QString& percorso, const std::vector<Localita>& localita);

struct VoceIndice {
    QString nazione;      // two characters
    QString iniziali;     // two characters
    QString primo_record; // decimal record number, as text (may be anything)
};
void scrivi_indice(const QString& percorso, const std::vector<VoceIndice>& voci);

// ---- Time zones: tzone3.dat ------------------------------------------------

struct RigaFuso {
    QString zona;   // zone key, three characters
    QString tipo;   // "G" standard time, "D" (anything else) daylight saving
    QString inizio; // YYYYMMDDhhmmss: the row applies to moments after it
    QString scarto; // sign, two hour digits, minutes: "+0100", "-0330", "+001953"
    QString nota;   // "LMT" for local mean time, else free text
};
// Rows in the order given (the program takes the last applicable row).
void scrivi_fusi(const QString& percorso, const std::vector<RigaFuso>& righe);

// ---- Airports: aircode.dat, airlat.dat, airlon.dat ------------------------

struct Aeroporto {
    QString aircode;     // up to 4 characters
    QString icao;        // up to 4 characters
    QString airname;
    QString city;
    QString country;
    QString longitudine; // compact DDDMMSS, positive west, or "n/a"
    QString latitudine;  // compact DDDMMSS, positive north, or "n/a"
    QString elevation;   // free text, e.g. "5282 ft"
    QString runaway;     // free text
    QString military;    // one character
};

// Writes the three files of the same airports: aircode.dat by code,
// airlat.dat by latitude, airlon.dat by longitude ("n/a" last).
void scrivi_aeroporti(const QString& cartella, const std::vector<Aeroporto>& aeroporti);
// One file in the order given.
void scrivi_file_aeroporti(const QString& percorso, const std::vector<Aeroporto>& aeroporti);

// ---- Countries: iso3166.txt ------------------------------------------------

// One line: code, TAB, name.
QString riga_nazione(const QString& codice, const QString& nome);
// Writes each line in Windows-1252 followed by CR LF.
void scrivi_nazioni(const QString& percorso, const QStringList& righe);

// ---- Coordinates -----------------------------------------------------------

// Decimal degrees given as text ("41.89193", "-0.5", "12") to the compact
// DDDMMSS form, rounded to the nearest second (a half away from zero), with
// the sign negated when `negato` is set (for longitudes, positive west).
// Empty optional when the text is no decimal number.
std::optional<QString> compatta_da_decimali(const QString& gradi, bool negato = false);
// The signed value DDDMMSS of a compact coordinate; empty when it is none.
std::optional<qint64> valore_compatta(const QString& compatta);

} // namespace archivi
