// Forms: top-level windows built from a table of controls, their load step,
// modeless and modal showing, unloading, and the registry that keeps each
// form once and ends the program.
//
// Handlers run through one dispatch that counts how deep handlers are nested
// (a scan processes events, so handlers run inside handlers). Unloading a
// form hides it at once, takes it out of the registry and stops its handlers;
// the window and its controls are destroyed only when no handler is on the
// stack any more, so no widget goes away under code that still uses it.
#pragma once

#include "platform/controlli.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

class QMenuBar;
class QEventLoop;

struct DescrizioneForm {
    QString nome;              // "Menu", "datinascita", ...
    QString caption;
    // Design size in twips: the client area below the menu bar, where the
    // controls are placed. The window's Width and Height add its frame and
    // menu bar to it.
    double width = 0, height = 0;
    Carattere font;            // the form's font, inherited by its controls
    QColor colore_sfondo;      // invalid: default
    QString icona;             // icon file or resource; empty: none
    // A fixed dialog: only a close box, no resizing, and kept in front of
    // the program's window that was shown last (the one that replaced the
    // window it was opened from, too).
    bool dialogo_fisso = false;
};

class Form : public QWidget {
public:
    ~Form() override;

    const QString& Name() const { return nome_; }
    QString Caption() const;
    void setCaption(const QString& c);

    // Window geometry in twips: the outer frame, title bar and borders
    // included.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // The client area below the menu bar, in twips, where the controls lie.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The frame around the client area and menu bar, in pixels.
    QMargins cornice() const { return cornice_; }
    // How the window was laid out from its outer size (fitted to the screen,
    // centred): done again when the window system reports a frame other than
    // the estimate the window was sized with, once the window has taken it,
    // so a window is laid out from its real frame at its first showing too.
    void imposta_riadattamento(std::function<void()> f) { riadatta_ = std::move(f); }

    // Every control, frame members and menu items included, in table order.
    const std::vector<Controllo*>& Controls() const { return ordine_; }
    // A control by name and index (-1 for one that is not in an array);
    // nullptr when there is none.
    Controllo* controllo(QStringView nome, int indice = -1) const;
    // The same, of a known kind; a missing control or a wrong kind is a
    // programming error and stops the program.
    template <class T>
    T& ctl(QStringView nome, int indice = -1) const
    {
        auto* c = dynamic_cast<T*>(controllo(nome, indice));
        if (!c)
            ctl_mancante(nome, indice);
        return *c;
    }
    // The members of a control array, in table order.
    std::vector<Controllo*> gruppo(QStringView nome) const;
    // Member `indice` of a control array whose members a window keeps by
    // index (nullptr where the table has none); an index it does not hold
    // stops the program, as ctl does.
    template <class T, std::size_t N>
    T& membro(const std::array<T*, N>& membri, QStringView nome, int indice) const
    {
        if (indice >= 0 && std::size_t(indice) < N && membri[std::size_t(indice)])
            return *membri[std::size_t(indice)];
        return ctl<T>(nome, indice);
    }

    // One handler for every member of a group; it receives the member's index.
    void onClick(QStringView gruppo, std::function<void(int)> h);
    void onDblClick(QStringView gruppo, std::function<void(int)> h);
    void onKeyPress(QStringView gruppo, std::function<void(int, int)> h);
    void onChange(QStringView gruppo, std::function<void(int)> h);
    void onLostFocus(QStringView gruppo, std::function<void(int)> h);

    // The form's menu bar, created on first use (by the first menu item).
    QMenuBar* barra_menu();

    // The control that has (or, before the form is shown, will get) the focus.
    Controllo* ActiveControl() const;

    // Shows the form modeless and brings it to the front.
    void Show();
    // Shows the form modal and returns once it has been unloaded.
    void ShowModal();
    // Unloads the form (it runs no handler of its own): see the top of this file.
    void Unload();
    bool caricato() const { return caricato_; }

protected:
    Form(const DescrizioneForm& d, std::span<const DescrizioneControllo> tabella);

    // The load step, run once each time the form is created (by Forms).
    virtual void Load() {}
    // Asked when the user closes the window by its title bar; return false
    // to keep the form (for example to stop a running scan first and unload
    // once it has returned). Default: true, the form is unloaded.
    virtual bool puoChiudere() { return true; }

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class Forms;
    friend class Controllo;
    [[noreturn]] static void ctl_mancante(QStringView nome, int indice);
    void costruisci(std::span<const DescrizioneControllo> tabella);
    void applica_fuoco_richiesto();
    void imposta_gruppo(QStringView gruppo, const std::function<void(Controllo&)>& f);
    int altezza_menu(int larghezza) const;  // pixels; 0 without a menu bar
    void applica_dimensioni();
    void misura_cornice();
    void tieni_davanti(Form& dialogo);

    QString nome_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // twips, outer frame
    QMargins cornice_;            // pixels
    std::function<void()> riadatta_;
    // Set once the program gave the window a width or height: a corrected
    // frame then keeps that outer size; until then the design's client area.
    bool larghezza_data_ = false, altezza_data_ = false;
    bool fisso_ = false;
    QWidget* area_ = nullptr;     // client area holding the controls
    QMenuBar* menu_ = nullptr;
    std::vector<std::unique_ptr<Controllo>> controlli_;
    std::vector<Controllo*> ordine_;
    QPointer<QWidget> fuoco_richiesto_;
    Controllo* controllo_fuoco_richiesto_ = nullptr;
    bool caricato_ = true;
    std::type_index chiave_ = typeid(void);
    QEventLoop* ciclo_modale_ = nullptr;
};

// The loaded forms, one per form class.
class Forms {
public:
    // The loaded form of class T, or nullptr.
    template <class T>
    static T* caricato()
    {
        return static_cast<T*>(trova(typeid(T)));
    }
    // The loaded form of class T; when it is not loaded it is created and its
    // load step runs. nullptr when the program is ending or the load step
    // unloaded it.
    template <class T>
    static T* istanza()
    {
        if (Form* f = trova(typeid(T)))
            return static_cast<T*>(f);
        if (terminato())
            return nullptr;
        T* f = new T();
        return static_cast<T*>(registra_e_carica(typeid(T), f));
    }
    // istanza<T>() then Show().
    template <class T>
    static T* mostra()
    {
        T* f = istanza<T>();
        if (f)
            f->Show();
        return f;
    }
    // istanza<T>() then ShowModal(): returns when the form has been unloaded.
    template <class T>
    static void mostra_modale()
    {
        if (T* f = istanza<T>())
            f->ShowModal();
    }

    // Loaded forms in the order they were created.
    static std::vector<Form*> aperti();

    // The window the working windows go back to ("&Torna"). The program
    // names it at start-up; the working windows reach it only through here,
    // so they depend on nothing above them. With none named the switch
    // shows nothing.
    static void imposta_ritorno(std::function<void()> mostra);
    template <class T>
    static void imposta_ritorno()
    {
        imposta_ritorno([] { mostra<T>(); });
    }
    static void mostra_ritorno();

    // Ends the program at once: every form is unloaded, no handler runs any
    // more, FaiEventi() returns at once, and Programma::fine() is called.
    static void Esci();
    static bool terminato();

    // Depth of nested handlers now running (0: none).
    static int profondita();
    // Runs f as a handler: counted in profondita(); skipped when the program
    // is ending. Every event of the controls goes through here.
    static void esegui(const std::function<void()>& f);

    // Tests: called with the modal form once it is shown and its loop runs
    // (from a zero timer), for every modal showing until cleared with nullptr.
    static void imposta_risposta_modale(std::function<void(Form&)> risposta);

    // Tests: destroys now the unloaded forms waiting for destruction
    // (call it with no handler running).
    static void smaltisci();
    // Tests: unloads every form, destroys them, and clears the ending state
    // and the window to go back to.
    static void ripristina();

private:
    friend class Form;
    static Form* trova(std::type_index chiave);
    static Form* registra_e_carica(std::type_index chiave, Form* f);
};
