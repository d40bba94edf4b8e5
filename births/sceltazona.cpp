#include "births/sceltazona.h"

#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"

sceltazona::sceltazona() : Form(descrizione_sceltazona(), tabella_sceltazona())
{
    lista_ = &ctl<ComboBox>(u"Combo1");
    for (int i = 0; i < 2; ++i)
        pulsanti_[i] = &ctl<CommandButton>(u"Command1", i);
    onClick(u"Command1", [this](int indice) { Command1_Click(indice); });
}

void sceltazona::Load()
{
    centra_form(*this);
    CARICA_COMBO();
}

void sceltazona::CARICA_COMBO()
{
    ComboBox& lista = Combo1();
    lista.Clear();
    for (int i = 0; i <= 4; ++i)
        if (!codifica::senza_spazi(elencozone[i]).isEmpty())
            lista.AddItem(elencozone[i]);
    lista.setListIndex(0);
}

void sceltazona::Command1_Click(int indice)
{
    if (indice == 0)
        zonascelta = -1;
    else if (indice == 1)
        zonascelta = static_cast<qint16>(Combo1().ListIndex());
    Unload();
}
