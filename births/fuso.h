#pragma once
// The time-zone history (tzone3.dat): the moment key, the two corrections in
// force at a local moment, and the conversion of a correction into minutes.
#include "births/parti_data.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

// The local moment as text: year with "#0000", then month, day, hour, minute
// and second in two characters each (trimmed, "00" in front, last two kept).
// 14 characters, 15 for a negative year. A year that denotes no number gives
// the empty text.
QString chiave_momento(const MomentoLocale& t);

// Hours and minutes in dot notation as signed whole minutes, in single
// precision, the hundredfold fraction rounded half to even. Given a variable,
// it stores the single-precision value back into it; given a value (or a
// constant), it only computes.
float dapunti(double& xx);
float dapunti(const double& xx);

// The two corrections as shown: decimal point, "00.0000" for a zone row's
// offset, the shortest form for local mean time, "0" when no row applies.
struct Correzioni {
    QString daylight;
    QString fuso;
    bool operator==(const Correzioni&) const = default;
};

// The moment up to which local mean time stands in for the zone rows.
inline constexpr qint64 fine_tempo_medio = 18300101000000;

// The zone file is read whole; a longer one is refused. The shipped file
// is about 1.5 MB.
inline constexpr qint64 massimo_file_fusi = 16 * 1024 * 1024;

// What keeps a zone file from giving corrections, for the message: missing
// (or no regular file), empty, or not a whole number of rows; std::nullopt
// for a whole file. `presente`: a regular file was found; `lunghezza`: the
// bytes read from it.
std::optional<QString> difetto_fusi(bool presente, qint64 lunghezza);

// Reads every row of the zone file at `percorso` and returns the corrections
// for the zone of `idtz` at the local moment `t`; std::nullopt when idtz or
// one of the moment's texts is blank (the caller then empties its fields), and
// when the file cannot be read, is too long, or is not whole (difetto_fusi):
// `guasto` then receives the message for the user. Unlike the other archives,
// a missing or empty zone file is such a fault, not an empty one: it would
// read as no correction at all.
// Local mean time comes from `longitudinepassaggio` (west positive), which
// receives the cleaned text when it is used.
std::optional<Correzioni> calcola_fuso(QString& longitudinepassaggio, const MomentoLocale& t,
                                       const QString& idtz, const QString& percorso,
                                       std::optional<QString>* guasto = nullptr);

// The same scan over rows already in memory: whole 38-byte records one after
// the other (a partial last record is ignored; whether the rows are whole is
// the file's question, see difetto_fusi).
std::optional<Correzioni> scansione_fusi(QString& longitudinepassaggio, const MomentoLocale& t,
                                         const QString& idtz, QByteArrayView righe);
