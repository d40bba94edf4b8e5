#include "menu_finto.h"

#include "shell/menu_api.h"

namespace {
const DescrizioneForm modulo = {
    .nome = QStringLiteral("Menu"),
    .caption = QStringLiteral("Menu"),
    .width = 8388,
    .height = 6600,
};
const DescrizioneControllo tabella[] = {
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .left = 120, .top = 120,
     .testo = QStringLiteral("Menu"), .autosize = true},
};
} // namespace

int MenuFinto::richieste = 0;

MenuFinto::MenuFinto() : Form(modulo, tabella) {}

void mostra_menu()
{
    ++MenuFinto::richieste;
    Forms::mostra<MenuFinto>();
}
