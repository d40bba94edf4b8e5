#pragma once
// The locality archive: the index citta.idx and the archive citta.dat.
//
// Everything here works on stored (coded) records and needs no window: the
// range lookup in the index, the name test of the search by name, the
// coordinate test of the neighbour search and the cells of a listed locality.
#include "common/posizione.h"
#include "common/record.h"
#include "common/ricerca.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class FileRecordFissi;

// The whole number that a primo_record field denotes once decoded with
// decodifica_fissa (spaces around the digits are ignored); std::nullopt for a
// field that holds anything else.
std::optional<qint64> numero_primo_record(QByteArrayView campo);

// What an index entry must hold to open the wanted run: the coded country
// and, for the search by name, the coded initials (absent: any initials, so
// the run is the whole country's).
struct ChiaveGruppo {
    QByteArray nazione;
    std::optional<QByteArray> iniziali;
};

// Range lookup. The entries are read from the first, in file order, into
// buffer_indice. The first matching entry whose primo_record is a number
// gives the start; the first later entry that does not match gives the end:
// its primo_record less one. When the index ends first, the run is the last
// of the index and reaches the last record of the archive (`conta_archivio`).
// The end never passes `conta_archivio`. A bounding entry whose primo_record
// is no number leaves the end unknown: no run (reading on would list another
// group's localities).
Intervallo cerca_intervallo(FileRecordFissi& indice, const ChiaveGruppo& chiave,
                            qint64 conta_archivio);
// The same on the two files of the data folder. An archive or an index that
// is there but cannot be read gives no run, and `guasto` receives the message
// for the user (the archive's, when both fail).
Intervallo cerca_intervallo(const ChiaveGruppo& chiave, std::optional<QString>* guasto = nullptr);

// The working values of one search by name, from the typed place name and
// the country list's text, computed once when the search starts.
struct ValoriRicercaNome {
    QString n;                    // the name before any "(", normalised
    int L = 0;                    // its length, at most the key's width
    QByteArray chiave_ricerca;    // n coded in the width of `chiave`
    QByteArray chiave_nazione;    // the country code coded in 2 bytes
    QByteArray chiave_iniziali;   // the typed text's initials (codifica::iniziali), coded
};
ValoriRicercaNome valori_ricerca_nome(const QString& luogo, const QString& paese);

// The coded key of a country list's text: its first two characters.
QByteArray chiave_nazione(const QString& paese);

// The name test on a stored record: the record's search form of the name
// begins with n. By the reversal of the code that is the last L bytes of the
// stored `chiave` against the last L bytes of the search key; L 0 always holds.
inline bool nome_inizia_con(QByteArrayView record, const ValoriRicercaNome& v)
{
    // End of `chiave` in the record.
    constexpr int fine_chiave = localita_record::chiave.offset + localita_record::chiave.larghezza;
    if (v.L <= 0)
        return true;
    if (record.size() < fine_chiave || v.chiave_ricerca.size() < v.L)
        return false;
    return record.sliced(fine_chiave - v.L, v.L) ==
           QByteArrayView(v.chiave_ricerca).sliced(v.chiave_ricerca.size() - v.L, v.L);
}

// The value of a stored coordinate field: its decoded text read as the whole
// number it denotes (+0123456 is 123456); std::nullopt when it is no number.
// Decodes in place, without building a text.
std::optional<qint64> valore_coordinata(QByteArrayView campo);

// The neighbour-search test of a stored record: both coordinates denote
// numbers and lie inside the rectangle. A coordinate that is no number keeps
// its record out.
bool localita_nel_rettangolo(QByteArrayView record, const FinestraPosizione& f);

// A coordinate as shown: the decoded text with a point after its fourth
// character (+0123456 shows +012.3456).
QString coordinata_mostrata(const QString& decodificata);

// The cells of a listed locality, columns 0 to 4 of the locality grid.
struct CelleLocalita {
    QString indice;       // the record number, plain decimal
    QString fullname;
    QString adm;
    QString longitudine;  // shown form
    QString latitudine;   // shown form
};
CelleLocalita celle_localita(qint64 numero, QByteArrayView record);

// What carica_localita writes: full name, shown longitude and latitude, zone ID.
struct DatiLocalita {
    QString fullname;
    QString longitudine;
    QString latitudine;
    QString idtz;
};
// The record number that a grid cell's text denotes (a whole number, spaces
// around allowed); std::nullopt for anything else ("Indice", an empty cell).
std::optional<qint64> numero_record(const QString& indice);
// Reads record `numero` of citta.dat into buffer_localita and decodes it;
// std::nullopt when the number is no record of the file (nothing is read),
// and when the file is there but cannot be read: `guasto` then receives the
// message for the user.
std::optional<DatiLocalita> leggi_localita(qint64 numero, std::optional<QString>* guasto = nullptr);
