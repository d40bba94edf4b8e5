#pragma once
// The main window: brand, title, picture and the three picture buttons that
// lead to the birth-data window, to the airport window and out of the program.
#include "platform/form.h"

#include <QStringList>
#include <span>

// The window's description and its table of controls.
const DescrizioneForm& descrizione_menu();
std::span<const DescrizioneControllo> tabella_menu();

class Menu : public Form {
public:
    Menu();

    // The data files moved from the program folder into the data folder, in
    // this order, whenever they lie beside the program and not yet in it.
    static const QStringList& file_dati();

protected:
    void Load() override;

private:
    void Image2_Click(int indice);
    void Help_Click(int indice);
};

// Start-up: the main window becomes the one the working windows go back to,
// and is shown (its load step runs when it is not loaded).
Menu* avvia_menu();

// Joins a folder and a name with one separator, also when the folder is a
// root that already ends with one.
QString unisci_percorso(const QString& cartella, const QString& nome);
