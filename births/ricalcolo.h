#pragma once
// The recomputation of the birth-data window's results and the two events
// that run it: a change of a date or time list and a click on the locality
// grid.
#include <QString>
#include <array>

class datinascita;

// Loads the grid's current locality, then the calendar correction, the two
// time corrections and the date and time referred to Greenwich. A current
// row whose first cell is no record of the archive clears the results.
void ricalcola_nascita(datinascita& f);

// Click of datinascita.Combo2 (the index of the list that changed).
void Combo2_Click(datinascita& f, int index);

// Click of datinascita.MSFlexGrid1.
void scegli_localita(datinascita& f);

// The region question of the calendar correction: the captions go to
// elencozone, the region dialog is shown modally, and its answer (zonascelta,
// which a title-bar close leaves as it was) comes back.
qint16 chiedi_zona(const std::array<QString, 5>& didascalie);
