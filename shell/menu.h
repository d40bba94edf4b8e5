#pragma once
// The main window: brand, title, picture and the three picture buttons that
// lead to the birth-data window, to the airport window and out of the program.
#include "platform/form.h"

#include <QStringList>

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

// Joins a folder and a name with one separator, also when the folder is a
// root that already ends with one.
QString unisci_percorso(const QString& cartella, const QString& nome);
