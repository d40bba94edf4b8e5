#pragma once
// The region dialog: lists the captions it finds in elencozone and returns
// the chosen index in zonascelta (-1 for "&Annulla"). Closing it by its
// title bar writes nothing, so zonascelta keeps the last answer of the run.
#include "platform/form.h"

#include <array>
#include <span>

const DescrizioneForm& descrizione_sceltazona();
std::span<const DescrizioneControllo> tabella_sceltazona();

class sceltazona : public Form {
public:
    sceltazona();

    ComboBox& Combo1() const { return *lista_; }
    CommandButton& Command1(int i) const { return membro(pulsanti_, u"Command1", i); }

    // Fills the list from entries 0 to 4 of elencozone (blank ones left out)
    // and selects the first entry.
    void CARICA_COMBO();

protected:
    void Load() override;

private:
    void Command1_Click(int indice);

    // The controls, looked up once when the dialog is built.
    ComboBox* lista_;
    std::array<CommandButton*, 2> pulsanti_;
};
