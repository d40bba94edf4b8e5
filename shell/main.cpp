// Tervalo starts by showing its main window and ends when its last window
// closes.
#include "platform/form.h"
#include "shell/menu.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The program has no command line: the toolkit gets only the program's
    // name, so none of its own options (-reverse, -style...) can change how
    // the windows look or behave.
    static char nome[] = "Tervalo";
    int argc_qt = 1;
    char* argv_qt[] = {argc > 0 && argv[0] ? argv[0] : nome, nullptr};
    QApplication app(argc_qt, argv_qt);
    QApplication::setApplicationName(QStringLiteral("Tervalo"));
    // The program ends when its last form is unloaded, not when Qt thinks
    // the last window closed (a modal dialog or a hidden form is no end).
    QApplication::setQuitOnLastWindowClosed(false);
    avvia_menu();
    const int esito = app.exec();
    Forms::smaltisci();
    return esito;
}
