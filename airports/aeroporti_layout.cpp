// The airport window's controls, as its form describes them. Places are in
// twips, from the corner of the frame a control sits in.
#include "airports/aeroporti.h"

namespace {

const DescrizioneForm modulo = {
    .nome = QStringLiteral("Aeroporti"),
    .caption = QStringLiteral("Aeroporti"),
    .width = 8388,
    .height = 6612,
    .font = {QStringLiteral("Arial"), 8.4, true},
};

const QString frame1 = QStringLiteral("Frame1");
const QString frame2 = QStringLiteral("Frame2");

const DescrizioneControllo tabella[] = {
    {.tipo = Tipo::MSFlexGrid, .nome = QStringLiteral("MSFlexGrid1"), .left = 120, .top = 120,
     .width = 8175, .height = 2175, .righe = 2, .colonne = 10},
    {.tipo = Tipo::PictureBox, .nome = QStringLiteral("Picture1"), .left = 120, .top = 2400,
     .width = 8175, .height = 375},

    {.tipo = Tipo::Frame, .nome = QStringLiteral("Frame2"), .left = 120, .top = 2880, .width = 8175,
     .height = 2055, .testo = QStringLiteral("Ricerca per Longitudine e Latitudine")},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label2"), .indice = 0, .contenitore = frame2,
     .left = 120, .top = 600, .testo = QStringLiteral("Longitudine"), .autosize = true},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo3"), .indice = 0, .contenitore = frame2,
     .left = 2160, .top = 480, .width = 855, .height = 330},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo3"), .indice = 1, .contenitore = frame2,
     .left = 3120, .top = 480, .width = 600, .height = 330},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label2"), .indice = 1, .contenitore = frame2,
     .left = 4200, .top = 600, .testo = QStringLiteral("Latitudine"), .autosize = true},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo3"), .indice = 2, .contenitore = frame2,
     .left = 6480, .top = 480, .width = 855, .height = 330},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo3"), .indice = 3, .contenitore = frame2,
     .left = 7440, .top = 480, .width = 600, .height = 330},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label2"), .indice = 2, .contenitore = frame2,
     .left = 120, .top = 1200, .testo = QStringLiteral("Tolleranza Longitudine"), .autosize = true},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo2"), .indice = 0, .contenitore = frame2,
     .left = 2520, .top = 1080, .width = 495, .height = 330},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo2"), .indice = 1, .contenitore = frame2,
     .left = 3120, .top = 1080, .width = 600, .height = 330},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label2"), .indice = 3, .contenitore = frame2,
     .left = 4200, .top = 1200, .testo = QStringLiteral("Tolleranza Latitudine"), .autosize = true},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo2"), .indice = 2, .contenitore = frame2,
     .left = 6840, .top = 1080, .width = 495, .height = 330},
    {.tipo = Tipo::ComboBox, .nome = QStringLiteral("Combo2"), .indice = 3, .contenitore = frame2,
     .left = 7440, .top = 1080, .width = 600, .height = 330},
    {.tipo = Tipo::OptionButton, .nome = QStringLiteral("Option2"), .indice = 0, .contenitore = frame2,
     .left = 2640, .top = 1680, .width = 1215, .height = 255, .testo = QStringLiteral("Latitudine")},
    {.tipo = Tipo::OptionButton, .nome = QStringLiteral("Option2"), .indice = 1, .contenitore = frame2,
     .left = 4080, .top = 1680, .width = 1455, .height = 255, .testo = QStringLiteral("Longitudine"),
     .valore = true},
    {.tipo = Tipo::OptionButton, .nome = QStringLiteral("Option2"), .indice = 2, .contenitore = frame2,
     .left = 5760, .top = 1680, .width = 855, .height = 255, .testo = QStringLiteral("Code")},
    {.tipo = Tipo::CommandButton, .nome = QStringLiteral("Command2"), .contenitore = frame2,
     .left = 6840, .top = 1560, .width = 1215, .height = 375, .testo = QStringLiteral("&Ricerca")},

    {.tipo = Tipo::Frame, .nome = QStringLiteral("Frame1"), .left = 120, .top = 4920, .width = 8175,
     .height = 1095, .testo = QStringLiteral("Ricerca aeroporto")},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 0, .contenitore = frame1,
     .left = 120, .top = 360, .testo = QStringLiteral("Codice"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 0, .contenitore = frame1,
     .left = 120, .top = 600, .width = 615, .height = 285},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 1, .contenitore = frame1,
     .left = 840, .top = 360, .testo = QStringLiteral("Nome Aeroporto"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 1, .contenitore = frame1,
     .left = 840, .top = 600, .width = 5775, .height = 285},
    {.tipo = Tipo::OptionButton, .nome = QStringLiteral("Option1"), .indice = 0, .contenitore = frame1,
     .left = 3960, .top = 240, .width = 1215, .height = 255, .testo = QStringLiteral("Latitudine")},
    {.tipo = Tipo::OptionButton, .nome = QStringLiteral("Option1"), .indice = 1, .contenitore = frame1,
     .left = 5400, .top = 240, .width = 1455, .height = 255, .testo = QStringLiteral("Longitudine"),
     .valore = true},
    {.tipo = Tipo::OptionButton, .nome = QStringLiteral("Option1"), .indice = 2, .contenitore = frame1,
     .left = 7080, .top = 240, .width = 855, .height = 255, .testo = QStringLiteral("Code")},
    {.tipo = Tipo::CommandButton, .nome = QStringLiteral("Command1"), .contenitore = frame1,
     .left = 6840, .top = 600, .width = 1215, .height = 375, .testo = QStringLiteral("&Ricerca")},

    {.tipo = Tipo::CommandButton, .nome = QStringLiteral("Command3"), .left = 6840, .top = 6120,
     .width = 1455, .height = 375, .testo = QStringLiteral("&Torna")},
};

} // namespace

const DescrizioneForm& descrizione_aeroporti() { return modulo; }
std::span<const DescrizioneControllo> tabella_aeroporti() { return tabella; }
