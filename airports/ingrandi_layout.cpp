// The detail window's controls, as its form describes them (twips). Each
// label stands left of its box; box k shows column k of the airport grid.
#include "airports/ingrandi.h"

namespace {

const DescrizioneForm modulo = {
    .nome = QStringLiteral("Ingrandi"),
    .caption = QStringLiteral("Ingrandi"),
    .width = 7092,
    .height = 3672,
    .font = {QStringLiteral("Arial"), 9.6, true},
    .dialogo_fisso = true,
};

const DescrizioneControllo tabella[] = {
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 0, .left = 240, .top = 240,
     .testo = QStringLiteral("Aircode"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 0, .left = 1560, .top = 240,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 1, .left = 240, .top = 720,
     .testo = QStringLiteral("Icao"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 1, .left = 1560, .top = 720,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 2, .left = 240, .top = 1320,
     .testo = QStringLiteral("Airname"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 2, .left = 1560, .top = 1200,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 3, .left = 240, .top = 1800,
     .testo = QStringLiteral("City"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 3, .left = 1560, .top = 1680,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 4, .left = 240, .top = 2280,
     .testo = QStringLiteral("Country"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 4, .left = 1560, .top = 2160,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 5, .left = 3720, .top = 240,
     .testo = QStringLiteral("Longitude"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 5, .left = 5040, .top = 240,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 6, .left = 3720, .top = 720,
     .testo = QStringLiteral("Latitude"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 6, .left = 5040, .top = 720,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 7, .left = 3720, .top = 1200,
     .testo = QStringLiteral("Elevation"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 7, .left = 5040, .top = 1200,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 8, .left = 3720, .top = 1680,
     .testo = QStringLiteral("Runaway"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 8, .left = 5040, .top = 1680,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 9, .left = 3720, .top = 2160,
     .testo = QStringLiteral("Military"), .autosize = true},
    {.tipo = Tipo::TextBox, .nome = QStringLiteral("Text1"), .indice = 9, .left = 5040, .top = 2160,
     .width = 1860, .height = 360, .sola_lettura = true},
    {.tipo = Tipo::CommandButton, .nome = QStringLiteral("Command1"), .left = 2760, .top = 3000,
     .width = 1815, .height = 495, .testo = QStringLiteral("&Chiudi")},
};

} // namespace

const DescrizioneForm& descrizione_ingrandi() { return modulo; }
std::span<const DescrizioneControllo> tabella_ingrandi() { return tabella; }
