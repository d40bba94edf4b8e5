#pragma once
// The birth-data window: country, birthplace, local date and time, the two
// locality searches and the results referred to Greenwich.
#include "common/posizione.h"
#include "common/ricerca.h"
#include "platform/form.h"

#include <span>

// The window-level variables: unloading the window does not destroy them;
// its load step sets them again.
struct StatoDatinascita {
    int attivo = 0;       // 1 once the load step has filled the lists
    int interrompi0 = 0;  // stop request of the neighbour search
    int interrompi1 = 0;  // stop request of the search by name
};
extern StatoDatinascita stato_datinascita;

// The window's description and its table of controls.
const DescrizioneForm& descrizione_datinascita();
std::span<const DescrizioneControllo> tabella_datinascita();

inline const QString messaggio_due_caratteri =
    QStringLiteral("Ho bisogno di almeno 2 caratteri per ricercare la localita");

class datinascita : public Form {
public:
    datinascita();

    // The controls, by their names.
    ComboBox& Combo1() const { return ctl<ComboBox>(u"Combo1"); }
    ComboBox& Combo2(int i) const { return ctl<ComboBox>(u"Combo2", i); }
    ComboBox& Combo3(int i) const { return ctl<ComboBox>(u"Combo3", i); }
    ComboBox& Combo4(int i) const { return ctl<ComboBox>(u"Combo4", i); }
    TextBox& Text1(int i) const { return ctl<TextBox>(u"Text1", i); }
    TextBox& Text2() const { return ctl<TextBox>(u"Text2"); }
    MSFlexGrid& MSFlexGrid1() const { return ctl<MSFlexGrid>(u"MSFlexGrid1"); }
    PictureBox& Picture1() const { return ctl<PictureBox>(u"Picture1"); }
    CommandButton& Command1() const { return ctl<CommandButton>(u"Command1"); }
    CommandButton& Command2() const { return ctl<CommandButton>(u"Command2"); }
    CommandButton& Command3() const { return ctl<CommandButton>(u"Command3"); }
    // Centre (Combo3) and tolerance (Combo4) lists of the neighbour search.
    ListeGradi liste_gradi() const;

    // Procedures of the window.
    void carica_nazioni(ComboBox& xx);
    void CARICA_GRADI();
    void pulisce_soggetto();
    void AZZERA_ora_greenwich();
    void AZZERA_long_nascita();
    void pulisce_grid();
    // Loads record `indice` (the text of the grid's column 0) into the place
    // name, the coordinates and the zone ID, the place name first. When the
    // text denotes no record of citta.dat nothing is read or written: false.
    // `iform` is not used.
    bool carica_localita(const QString& indice, int iform);
    // The grid's current row (columns 3 and 4) becomes the neighbour-search centre.
    void copia_posizione();

    // The click handlers of the two search buttons and of "&Torna".
    void cerca_citta();
    void cerca_limitrofe();
    void Command3_Click();

    GuardiaRicerche& ricerche() { return ricerche_; }

protected:
    void Load() override;
    bool puoChiudere() override;

private:
    void Combo1_Click();
    void scrivi_localita(GrigliaRisultati& griglia, qint64 numero, QByteArrayView record);

    GuardiaRicerche ricerche_;
};

// Shows the birth-data window (creating it and running its load step when it
// is not loaded): the main window's "Città" button.
void mostra_datinascita();
