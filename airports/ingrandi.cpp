#include "airports/ingrandi.h"

#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "common/finestre.h"

Ingrandi::Ingrandi() : Form(descrizione_ingrandi(), tabella_ingrandi())
{
    for (int i = 0; i < colonne_aeroporti; ++i) {
        testi_[i] = &ctl<TextBox>(u"Text1", i);
        etichette_[i] = &ctl<Label>(u"Label1", i);
    }
    comando1_ = &ctl<CommandButton>(u"Command1");
    onClick(u"Command1", [this](int) { Unload(); });
}

void Ingrandi::carica_dettaglio()
{
    centra_form(*this);
    Aeroporti* a = Forms::caricato<Aeroporti>();
    if (!a)
        return;
    // Column by column, as the grid shows the current row; the grid is left
    // with its last column current.
    MSFlexGrid& g = a->MSFlexGrid1();
    for (int k = 0; k < colonne_aeroporti; ++k) {
        g.setCol(k);
        testi_[k]->setText(g.Text());
    }
}
