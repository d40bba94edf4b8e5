#pragma once
// The recomputation of the birth-data window's results.
#include <QString>
#include <array>

class ComboBox;
class MSFlexGrid;
class TextBox;

// What the recomputation reads and writes of the birth-data window: its
// controls by their names and the two procedures it runs.
class FinestraNascita {
public:
    virtual MSFlexGrid& MSFlexGrid1() const = 0;
    virtual ComboBox& Combo1() const = 0;
    virtual ComboBox& Combo2(int i) const = 0;
    virtual TextBox& Text1(int i) const = 0;
    virtual TextBox& Text2() const = 0;
    virtual bool carica_localita(const QString& indice, int iform) = 0;
    virtual void AZZERA_ora_greenwich() = 0;
    // The window-level `attivo`: 0 while the load step fills the lists.
    virtual int attivo() const = 0;

protected:
    ~FinestraNascita() = default;
};

// Loads the grid's current locality, then the calendar correction, the two
// time corrections and the date and time referred to Greenwich. A current
// row whose first cell is no record of the archive clears the results.
void ricalcola_nascita(FinestraNascita& f);

// The region question of the calendar correction: the captions go to
// elencozone, the region dialog is shown modally, and its answer (zonascelta,
// which a title-bar close leaves as it was) comes back.
qint16 chiedi_zona(const std::array<QString, 5>& didascalie);
