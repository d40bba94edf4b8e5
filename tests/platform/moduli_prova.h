// Small windows for the toolkit tests, declared the way the program's windows
// are: a form description, a control table, handlers set in the constructor.
#pragma once

#include "platform/form.h"

#include <functional>

// Window-level state of the test windows: it lives outside the forms, so it
// survives their unloading.
struct StatoProva {
    // Counts creations, not showings: a form loaded by istanza() and shown later adds one.
    int caricamenti = 0;               // load steps run
    int valore_finestra = 0;           // set by the load step, kept across unloads
    std::function<void(Form&)> nel_load;  // extra work inside the load step
    // When empty, the window may close; a function that returns false keeps it loaded.
    std::function<bool()> puo_chiudere;   // answer to a title-bar close
};
// Inline variables are one object for the whole program, so the forms and both test files share
// this state. Values set by one test would reach the next without azzera_stati().
inline StatoProva stato_prova;
inline StatoProva stato_seconda;
inline StatoProva stato_dialogo;

// At 96 dpi a pixel is 15 twips, so this client area is 559 by 440 pixels (8388 / 15 = 559.2).
// Controls whose row gives no font take this one, which is bold.
inline const DescrizioneForm def_prova = {
    .nome = "Prova", .caption = "Prova", .width = 8388, .height = 6600, .font = {"Arial", 8.4, true}};

// The tests rely on the order of the rows, on the index gaps of Text1 (0, 3, 17) and on the tab
// numbers 0 to 4. A row with contenitore is placed from that frame's corner, not the window's, and
// comes after the frame's own row.
inline const DescrizioneControllo tab_prova[] = {
    {.tipo = Tipo::Label, .nome = "Label1", .indice = 0, .left = 3720, .top = 120, .width = 900, .height = 420,
     .testo = "Sidero", .font = {"Monotype Corsiva", 18, true, true}, .autosize = true},
    {.tipo = Tipo::Label, .nome = "Label2", .left = 120, .top = 4440, .width = 1500, .height = 300,
     .testo = "Data di Nascita"},
    {.tipo = Tipo::Frame, .nome = "Frame1", .left = 120, .top = 3000, .width = 8175, .height = 1215,
     .testo = "Localita limitrofe"},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 0, .contenitore = "Frame1", .left = 1560, .top = 240,
     .width = 855, .height = 330, .tab = 1},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 1, .contenitore = "Frame1", .left = 2520, .top = 240,
     .width = 600, .height = 330, .tab = 2},
    {.tipo = Tipo::OptionButton, .nome = "Option1", .indice = 0, .contenitore = "Frame1", .left = 3960,
     .top = 240, .width = 1215, .height = 255, .testo = "Latitudine"},
    {.tipo = Tipo::OptionButton, .nome = "Option1", .indice = 1, .contenitore = "Frame1", .left = 5400,
     .top = 240, .width = 1455, .height = 255, .testo = "Longitudine", .valore = true},
    {.tipo = Tipo::OptionButton, .nome = "Option2", .indice = 0, .left = 2640, .top = 1680, .width = 1215,
     .height = 255, .testo = "Code"},
    {.tipo = Tipo::TextBox, .nome = "Text1", .indice = 0, .left = 2880, .top = 5040, .width = 3735, .height = 300,
     .tab = 0, .lunghezza_max = 5},
    {.tipo = Tipo::TextBox, .nome = "Text1", .indice = 3, .left = 4920, .top = 5400, .width = 1095, .height = 300,
     .tab = 4, .sola_lettura = true, .lunghezza_max = 10},
    {.tipo = Tipo::TextBox, .nome = "Text1", .indice = 17, .left = 7560, .top = 5760, .width = 852, .height = 252,
     .visibile = false, .lunghezza_max = 8},
    {.tipo = Tipo::CommandButton, .nome = "Command1", .left = 6720, .top = 5040, .width = 1575, .height = 255,
     .testo = "&Ricerca", .tab = 3},
    {.tipo = Tipo::CommandButton, .nome = "Command3", .left = 7080, .top = 6120, .width = 1215, .height = 375,
     .testo = "&Torna", .abilitato = false},
    {.tipo = Tipo::Image, .nome = "Image2", .indice = 0, .left = 120, .top = 6120, .width = 2400, .height = 528},
    {.tipo = Tipo::Image, .nome = "Image2", .indice = 2, .left = 6600, .top = 6120, .width = 2400, .height = 528},
    {.tipo = Tipo::MenuItem, .nome = "Help", .indice = 1, .testo = "Help"},
    {.tipo = Tipo::MSFlexGrid, .nome = "MSFlexGrid1", .left = 120, .top = 360, .width = 8175, .height = 2415,
     .righe = 2, .colonne = 5},
    {.tipo = Tipo::PictureBox, .nome = "Picture1", .left = 120, .top = 2760, .width = 8175, .height = 255},
};

class Prova : public Form {
public:
    Prova() : Form(def_prova, tab_prova) {}

protected:
    // The state is updated before the hook runs, so nel_load sees the new count and may overwrite
    // valore_finestra. The hook is given the form because the code that asked for it has no
    // pointer to it yet.
    void Load() override
    {
        ++stato_prova.caricamenti;
        stato_prova.valore_finestra = 1;
        if (stato_prova.nel_load)
            stato_prova.nel_load(*this);
    }
    bool puoChiudere() override { return stato_prova.puo_chiudere ? stato_prova.puo_chiudere() : true; }
};

inline const DescrizioneForm def_seconda = {.nome = "Seconda", .caption = "Seconda", .width = 3000, .height = 2000};
inline const DescrizioneControllo tab_seconda[] = {
    {.tipo = Tipo::CommandButton, .nome = "Command1", .left = 120, .top = 120, .width = 1215, .height = 375,
     .testo = "&Chiudi"},
};

// Serves mainly as a second open form: while it is loaded, unloading Prova does not end the
// program.
class Seconda : public Form {
public:
    Seconda() : Form(def_seconda, tab_seconda) {}

protected:
    void Load() override
    {
        ++stato_seconda.caricamenti;
        if (stato_seconda.nel_load)
            stato_seconda.nel_load(*this);
    }
};

// With dialogo_fisso the window is a dialog of fixed size, without minimize and maximize buttons.
inline const DescrizioneForm def_dialogo = {
    .nome = "Dialogo", .caption = "Dialogo", .width = 3516, .height = 1788, .dialogo_fisso = true};
inline const DescrizioneControllo tab_dialogo[] = {
    {.tipo = Tipo::ComboBox, .nome = "Combo1", .left = 120, .top = 120, .width = 3000, .height = 330},
    {.tipo = Tipo::CommandButton, .nome = "Command1", .left = 120, .top = 1000, .width = 1215, .height = 375,
     .testo = "OK"},
};

class Dialogo : public Form {
public:
    Dialogo() : Form(def_dialogo, tab_dialogo)
    {
        // The button unloads its own form from inside its handler. The form is destroyed only when
        // no handler is running, so its controls can still be read after ShowModal() returns to
        // the handler that opened it.
        onClick(u"Command1", [this](int) { Unload(); });
    }

protected:
    // The list is filled before the hook so that the hook can select an entry. Nothing is selected
    // here; setListIndex(1) would give "Europe/Paris".
    void Load() override
    {
        ++stato_dialogo.caricamenti;
        auto& l = ctl<ComboBox>(u"Combo1");
        l.AddItem("Europe/Rome");
        l.AddItem("Europe/Paris");
        if (stato_dialogo.nel_load)
            stato_dialogo.nel_load(*this);
    }
};

// Assigning a default value also empties the functions, which tests fill with lambdas that refer
// to their own local variables. Call it before loading a form, because Load() reads and changes
// this state.
inline void azzera_stati()
{
    stato_prova = {};
    stato_seconda = {};
    stato_dialogo = {};
}
