// The region dialog as its form file describes it.
#include "births/sceltazona.h"

namespace {
const Carattere arial = {"Arial", 8.4, true};

const DescrizioneForm modulo = {
    .nome = "sceltazona",
    .caption = "Zona",
    .width = 3516,
    .height = 1788,
    .icona = ":/immagini/icona.png",
    .dialogo_fisso = true,
};

const DescrizioneControllo tabella[] = {
    {.tipo = Tipo::Label, .nome = "Label1", .left = 960, .top = 120, .width = 1545, .height = 240,
     .testo = "Selezione zona:", .font = {"Arial", 9.6, true}, .autosize = true},
    {.tipo = Tipo::ComboBox, .nome = "Combo1", .left = 120, .top = 600, .width = 3255,
     .height = 330, .font = arial, .tab = 0},
    {.tipo = Tipo::CommandButton, .nome = "Command1", .indice = 0, .left = 120, .top = 1200,
     .width = 1215, .height = 375, .testo = "&Annulla", .font = arial, .tab = 1},
    {.tipo = Tipo::CommandButton, .nome = "Command1", .indice = 1, .left = 2160, .top = 1200,
     .width = 1215, .height = 375, .testo = "&Seleziona", .font = arial, .tab = 2},
};
} // namespace

const DescrizioneForm& descrizione_sceltazona() { return modulo; }
std::span<const DescrizioneControllo> tabella_sceltazona() { return tabella; }
