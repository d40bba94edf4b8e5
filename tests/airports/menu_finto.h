#pragma once
// A stand-in for the main window: "&Torna" of the airport window shows it.
// It counts how often it was asked for, and is a real form so that the
// windows' registry and the program's end behave as with the real one.
#include "platform/form.h"

class MenuFinto : public Form {
public:
    MenuFinto();
    static int richieste;  // calls of mostra_menu()
};
