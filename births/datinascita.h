#pragma once
// The birth-data window: country, birthplace, local date and time, the two
// locality searches and the results referred to Greenwich.
#include "births/ricalcolo.h"
#include "common/posizione.h"
#include "common/ricerca.h"
#include "platform/form.h"

#include <array>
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

class datinascita : public Form, public FinestraNascita {
public:
    datinascita();

    // The controls, by their names.
    ComboBox& Combo1() const override { return *combo1_; }
    ComboBox& Combo2(int i) const override { return membro(combo2_, u"Combo2", i); }
    ComboBox& Combo3(int i) const { return membro(liste_.centro, u"Combo3", i); }
    ComboBox& Combo4(int i) const { return membro(liste_.tolleranza, u"Combo4", i); }
    TextBox& Text1(int i) const override { return membro(text1_, u"Text1", i); }
    TextBox& Text2() const override { return *text2_; }
    MSFlexGrid& MSFlexGrid1() const override { return *griglia_; }
    PictureBox& Picture1() const { return *barra_; }
    CommandButton& Command1() const { return *comando1_; }
    CommandButton& Command2() const { return *comando2_; }
    CommandButton& Command3() const { return *comando3_; }
    // Centre (Combo3) and tolerance (Combo4) lists of the neighbour search.
    const ListeGradi& liste_gradi() const { return liste_; }

    // Procedures of the window.
    void carica_nazioni(ComboBox& xx);
    void CARICA_GRADI();
    void pulisce_soggetto();
    void AZZERA_ora_greenwich() override;
    void AZZERA_long_nascita();
    void pulisce_grid();
    // Loads record `indice` (the text of the grid's column 0) into the place
    // name, the coordinates and the zone ID, the place name first. When the
    // text denotes no record of citta.dat nothing is read or written: false.
    // When the file is there but cannot be read, the message is shown and
    // the boxes the row would fill are emptied: false. `iform` is not used.
    bool carica_localita(const QString& indice, int iform) override;
    // The grid's current row (columns 3 and 4) becomes the neighbour-search centre.
    void copia_posizione();
    int attivo() const override { return stato_datinascita.attivo; }

    // Click of Combo2 (the index of the list that changed) and of the grid:
    // the results are worked out again for the current locality.
    void Combo2_Click(int index);
    void scegli_localita();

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

    // The controls, looked up once when the window is built.
    ComboBox* combo1_;
    std::array<ComboBox*, 5> combo2_{};
    ListeGradi liste_;
    std::array<TextBox*, 18> text1_{}; // 10 to 16 are not in the table
    TextBox* text2_;
    MSFlexGrid* griglia_;
    PictureBox* barra_;
    CommandButton* comando1_;
    CommandButton* comando2_;
    CommandButton* comando3_;
    GuardiaRicerche ricerche_;
};

// Shows the birth-data window (creating it and running its load step when it
// is not loaded): the main window's "Città" button.
void mostra_datinascita();
