// The main window as its form file describes it: the brand, the title, the
// picture, the three picture buttons and the help menu.
#include "shell/menu.h"

namespace {

const DescrizioneForm modulo = {
    .nome = QStringLiteral("Menu"),
    .caption = QStringLiteral("Menu"),
    .width = 8388,
    .height = 6600,
    .font = {QStringLiteral("Arial"), 8.4, true},
    // The system colour of active title-bar text.
    .colore_sfondo = QColor(Qt::white),
    .icona = QStringLiteral(":/immagini/icona.png"),
};

const QColor blu_puro(0, 0, 255);
const QColor evidenziato(Qt::white); // the system colour of highlighted text

const DescrizioneControllo tabella[] = {
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 0, .left = 3720, .top = 120,
     .width = 900, .height = 420, .testo = QStringLiteral("Sidero"),
     .font = {QStringLiteral("Monotype Corsiva"), 18, true, true}, .colore_testo = blu_puro,
     .colore_sfondo = evidenziato, .autosize = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 1, .left = 1920, .top = 600,
     .width = 5025, .height = 270,
     .testo = QStringLiteral("Tervalo - Fusi orari, ora estiva e aeroporti"),
     .font = {QStringLiteral("Monotype Corsiva"), 12, true, true}, .colore_testo = blu_puro,
     .colore_sfondo = evidenziato, .autosize = true},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image1"), .left = 2700, .top = 1080, .width = 3285,
     .height = 4440, .immagine = QStringLiteral(":/immagini/decorazione.png")},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image2"), .indice = 0, .left = 120, .top = 6120,
     .width = 2400, .height = 528, .immagine = QStringLiteral(":/immagini/citta.png")},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image2"), .indice = 1, .left = 3396, .top = 6120,
     .width = 2400, .height = 528, .immagine = QStringLiteral(":/immagini/aeroporti.png")},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image2"), .indice = 2, .left = 6600, .top = 6120,
     .width = 2400, .height = 528, .immagine = QStringLiteral(":/immagini/esci.png")},
    {.tipo = Tipo::MenuItem, .nome = QStringLiteral("Help"), .indice = 1, .testo = QStringLiteral("Help")},
};

} // namespace

const DescrizioneForm& descrizione_menu() { return modulo; }

std::span<const DescrizioneControllo> tabella_menu() { return tabella; }
