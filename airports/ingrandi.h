#pragma once
// The detail window: the ten cells of the airport grid's current row in ten
// read-only boxes. Modeless, centred, kept at its design size.
#include "platform/form.h"

#include <array>
#include <span>

// The window's description and its table of controls.
const DescrizioneForm& descrizione_ingrandi();
std::span<const DescrizioneControllo> tabella_ingrandi();

class Ingrandi : public Form {
public:
    Ingrandi();

    TextBox& Text1(int i) const { return membro(testi_, u"Text1", i); }
    Label& Label1(int i) const { return membro(etichette_, u"Label1", i); }
    CommandButton& Command1() const { return *comando1_; }

    // The load step: centred, then the grid's current row copied.
    void carica_dettaglio();

protected:
    void Load() override { carica_dettaglio(); }

private:
    std::array<TextBox*, 10> testi_{};
    std::array<Label*, 10> etichette_{};
    CommandButton* comando1_;
};
