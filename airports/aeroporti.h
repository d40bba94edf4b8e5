#pragma once
// The airport window: the search by code and name, the search by position,
// their result grid and progress strip, the position lists and the way back
// to the main window.
#include "common/posizione.h"
#include "common/ricerca.h"
#include "platform/form.h"

#include <array>
#include <span>

// Window-level variables: they outlive the window. The load step sets
// interrompi0 and leaves interrompi1 as it is; both read as "no request"
// unless they hold 1.
struct StatoAeroporti {
    int interrompi0 = 0;  // stop request of the search by position
    int interrompi1 = 0;  // stop request of the search by code and name
};
extern StatoAeroporti stato_aeroporti;

// The window's description and its table of controls.
const DescrizioneForm& descrizione_aeroporti();
std::span<const DescrizioneControllo> tabella_aeroporti();

class Aeroporti : public Form {
public:
    Aeroporti();

    MSFlexGrid& MSFlexGrid1() const { return *griglia_; }
    PictureBox& Picture1() const { return *barra_; }
    TextBox& Text1(int i) const { return membro(testi_, u"Text1", i); }
    ComboBox& Combo2(int i) const { return membro(liste_.tolleranza, u"Combo2", i); }
    ComboBox& Combo3(int i) const { return membro(liste_.centro, u"Combo3", i); }
    OptionButton& Option1(int i) const { return membro(opzioni1_, u"Option1", i); }
    OptionButton& Option2(int i) const { return membro(opzioni2_, u"Option2", i); }
    CommandButton& Command1() const { return *comando1_; }
    CommandButton& Command2() const { return *comando2_; }
    CommandButton& Command3() const { return *comando3_; }

    // Grid reset at the start of every search: cells cleared, rows 0 and 1
    // left, column widths and headers set, row 1 current.
    void pulisce_grid();
    void CARICA_GRADI();
    // Click of the grid: the current row's position into the centre lists.
    void copia_posizione();
    // Click of Command1 and Command2.
    void cerca_per_nome();
    void cerca_per_posizione();
    // Double click of the grid: the detail window.
    void mostra_dettaglio();
    // Click of Command3 "&Torna".
    void torna();

protected:
    void Load() override;
    bool puoChiudere() override;

private:
    // The selected member of an option group of three (the file of a search).
    static int opzione_scelta(const std::array<OptionButton*, 3>& gruppo);
    // A search of the window over the airport file its option group selects.
    Ricerca ricerca(CommandButton& pulsante, int& interrompi,
                    const std::array<OptionButton*, 3>& opzioni);
    // The ten cells of the record in the buffer into the grid's last row.
    void scrivi_aeroporto(GrigliaRisultati& risultati, QByteArrayView record);

    MSFlexGrid* griglia_;
    PictureBox* barra_;
    std::array<TextBox*, 2> testi_{};
    ListeGradi liste_;
    std::array<OptionButton*, 3> opzioni1_{};
    std::array<OptionButton*, 3> opzioni2_{};
    CommandButton* comando1_;
    CommandButton* comando2_;
    CommandButton* comando3_;
    GuardiaRicerche guardia_;
};

// Shows the airport window (Menu's "Aeroporti" button).
void mostra_aeroporti();
