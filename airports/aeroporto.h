#pragma once
// The airport archive: the record's ten cells as the result grid shows them,
// the two search filters and the grid's column widths. Plain functions, so
// the searches' logic is testable without a window.
#include "common/posizione.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

inline constexpr int colonne_aeroporti = 10;
using CelleAeroporto = std::array<QString, colonne_aeroporti>;

// The file of a search, by the selected member of its option group:
// 0 "Latitudine", 1 "Longitudine", 2 "Code".
QString file_aeroporti(int opzione);

// The grid headers, field names upper-cased (AIRCODE ... MILITARY).
const CelleAeroporto& intestazioni_aeroporti();

// Column widths in twips for a grid W twips wide: (W - 100) * w / 20 with the
// weights 1,1,4,4,2,2,2,2,1,1, rounded to the nearest (a half to the even).
std::array<int, colonne_aeroporti> larghezze_aeroporti(double larghezza_griglia);

// The value of a decoded coordinate field (the signed DDDMMSS number), or
// nothing when the archive holds no coordinate: "n/a", or any text that is
// no number, which the program treats alike.
std::optional<double> valore_coordinata(const QString& decodificato);

// The grid cell of a decoded coordinate field: "n/a", or the value / 10000
// with the pattern "####.0000" (12,3045; ,3000; -45,1530).
QString cella_coordinata(const QString& decodificato);

// The ten cells of a whole 205-byte record, in field order.
CelleAeroporto celle_aeroporto(QByteArrayView record);

// Search by code and name. The criteria are the boxes' texts as they stand;
// criteri_nome trims them of spaces and folds them (codifica::piega:
// upper-cased, diacritics and typographic marks plain). An empty criterion
// is ignored; the code must equal aircode as a whole, the name be contained
// in airname, both compared in the folded form.
// A criterion typed with nothing but marks that folding removes is still a
// criterion: it does not turn into "every record".
struct CriteriNome {
    std::optional<QString> codice;  // trimmed, folded; none when nothing was typed
    std::optional<QString> nome;
};
CriteriNome criteri_nome(const QString& codice, const QString& nome);
bool filtro_nome(QByteArrayView record, const CriteriNome& criteri);
bool filtro_nome(QByteArrayView record, const QString& codice, const QString& nome);

// The value of a stored (coded) coordinate field, as valore_coordinata of
// its decoded text.
std::optional<double> valore_coordinata_campo(QByteArrayView campo);

// Search by position: the record lies in the search rectangle; a record
// without one of its coordinates never does.
bool filtro_posizione(QByteArrayView record, const FinestraPosizione& f);
