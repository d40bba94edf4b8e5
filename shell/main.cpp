// Tervalo starts by showing its main window and ends when its last window
// closes.
#include "platform/form.h"
#include "platform/glifi.h"
#include "shell/menu.h"

#include <QApplication>

int main(int argc, char** argv)
{
    prepara_cache_glifi();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tervalo"));
    // The program ends when its last form is unloaded, not when Qt thinks
    // the last window closed (a modal dialog or a hidden form is no end).
    QApplication::setQuitOnLastWindowClosed(false);
    avvia_menu();
    const int esito = app.exec();
    Forms::smaltisci();
    return esito;
}
