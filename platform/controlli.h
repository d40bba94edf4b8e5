// Controls of a form: the declarative description of one control (one row of
// a window's table) and the control classes built from it. Geometry is kept
// in twips as the source of truth and applied to the Qt widget in pixels.
#pragma once

#include <QRect>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class QWidget;
class QAction;
class QLineEdit;
class QComboBox;
class QPushButton;
class QRadioButton;
class QLabel;
class QGroupBox;
class Form;

enum class Tipo {
    TextBox,        // QLineEdit
    ComboBox,       // drop-down list that accepts only its items
    CommandButton,  // QPushButton
    OptionButton,   // QRadioButton, exclusive within its container
    Label,          // QLabel
    Frame,          // QGroupBox, container of other controls
    Image,          // picture stretched to its box; clickable (picture button)
    MenuItem,       // item of the form's menu bar
    MSFlexGrid,     // result grid (flexgrid.h)
    PictureBox,     // drawing surface (picturebox.h)
};

// A font as the tables give it. An empty family means "the form's font".
struct Carattere {
    QString famiglia;
    double punti = 0;
    bool grassetto = false;
    bool corsivo = false;
};

// One control of a window's table. Use designated initializers in this field
// order, e.g. {.tipo = Tipo::Label, .nome = "Label1", .indice = 0,
//              .left = 3720, .top = 120, .width = 900, .height = 420,
//              .testo = "Sidero", .font = {"Monotype Corsiva", 18, true, true},
//              .autosize = true}
struct DescrizioneControllo {
    Tipo tipo = Tipo::Label;
    QString nome;               // "Text1", "Combo2", ...
    int indice = -1;            // member of a control array; -1: not an array
    QString contenitore;        // name of the Frame holding it; empty: the form
    double left = 0, top = 0;   // twips, from the container's corner
    double width = 0, height = 0;
    QString testo;              // caption or initial text
    Carattere font;             // empty family: inherits the form's font
    QColor colore_testo;        // invalid: default
    QColor colore_sfondo;       // invalid: default
    int tab = -1;               // tab index; -1: no place of its own in the tab order
    bool visibile = true;
    bool abilitato = true;
    bool sola_lettura = false;  // TextBox: the user cannot type into it
    int lunghezza_max = 0;      // TextBox: most characters the user can type; 0: no limit
    bool autosize = false;      // Label: sizes itself to its caption
    bool valore = false;        // OptionButton: selected at design
    int righe = 2, colonne = 2; // MSFlexGrid: rows and columns at design
    QString immagine;           // Image: picture file or resource (":/...")
};

// The properties that can be read and set by name.
enum class Proprieta { Left, Top, Width, Height, FontSize, X1, Y1, X2, Y2 };
std::optional<Proprieta> proprieta_da_nome(QStringView nome);  // exact names

// Base of every control. Owned by its form; its widget is owned by Qt's
// parent chain (the form or the frame).
class Controllo {
public:
    virtual ~Controllo();
    Controllo(const Controllo&) = delete;
    Controllo& operator=(const Controllo&) = delete;

    Tipo tipo() const { return tipo_; }
    const QString& Name() const { return nome_; }
    int Index() const { return indice_; }
    Form& form() const { return *form_; }
    Controllo* Container() const { return contenitore_; }  // the frame, or nullptr
    QWidget* widget() const { return widget_; }              // nullptr for a menu item

    // Properties by name ("Width", "Height", "FontSize", "Left", "Top",
    // "X1", "Y1", "X2", "Y2"). leggi: nullopt when the control lacks the
    // property. imposta: false when it lacks the property or refuses the value.
    std::optional<double> leggi(QStringView nome) const;
    bool imposta(QStringView nome, double valore);
    std::optional<double> leggi(Proprieta p) const { return valore(p); }
    bool imposta(Proprieta p, double v) { return scrivi(p, v); }

    // Typed shortcuts (0 / false when the control lacks the property).
    double Left() const { return valore(Proprieta::Left).value_or(0); }
    double Top() const { return valore(Proprieta::Top).value_or(0); }
    double Width() const { return valore(Proprieta::Width).value_or(0); }
    double Height() const { return valore(Proprieta::Height).value_or(0); }
    double FontSize() const { return valore(Proprieta::FontSize).value_or(0); }
    bool setLeft(double v) { return scrivi(Proprieta::Left, v); }
    bool setTop(double v) { return scrivi(Proprieta::Top, v); }
    bool setWidth(double v) { return scrivi(Proprieta::Width, v); }
    bool setHeight(double v) { return scrivi(Proprieta::Height, v); }
    bool setFontSize(double v) { return scrivi(Proprieta::FontSize, v); }

    // The control's own visibility (true inside a hidden form if the control
    // itself is not hidden) and enabled state.
    virtual bool Visible() const { return visibile_; }
    virtual void setVisible(bool v);
    virtual bool Enabled() const { return abilitato_; }
    virtual void setEnabled(bool v);
    // Asks for the input focus. On a form not yet shown the request is kept
    // and takes effect when the form is shown. False when the control cannot
    // take the focus (hidden, disabled, not focusable).
    virtual bool SetFocus();

    // Handlers, one per event; they receive the control's index (-1 for a
    // control that is not in an array). Form::onClick(...) sets one handler
    // for every member of a group.
    std::function<void(int)> onClick;
    std::function<void(int)> onDblClick;
    std::function<void(int, int)> onKeyPress;  // index, character code (Enter = 13)
    std::function<void(int)> onChange;
    std::function<void(int)> onLostFocus;

    // Raise an event now, through the handler dispatch of Forms (the handler
    // runs unless the form is unloaded or the program is ending). The widgets
    // call these; tests drive the widgets instead.
    void lancia_click();
    void lancia_dblclick();
    void lancia_keypress(int codice);
    void lancia_change();
    void lancia_lostfocus();

protected:
    Controllo(Form& form, const DescrizioneControllo& d, Controllo* contenitore);
    // Per-kind property access. The base implements Left/Top/Width/Height on
    // the widget and FontSize on its font; subclasses refuse or extend.
    virtual std::optional<double> valore(Proprieta p) const;
    virtual bool scrivi(Proprieta p, double v);
    // Applies the twips geometry to the widget.
    virtual void applica_geometria();
    // Applies the table's font, colours, geometry, visibility and enabled
    // state once the widget exists (called by the form after construction).
    virtual void prepara(const DescrizioneControllo& d);
    QWidget* genitore() const;              // the frame's or the form's client area
    void imposta_widget(QWidget* w);        // called once by the subclass constructor
    void applica_font(const DescrizioneControllo& d);
    void applica_colori(const DescrizioneControllo& d);
    void leggi_dimensioni_dal_widget();     // for self-sizing controls

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // twips
    double punti_ = 0;                                     // requested font size

private:
    friend class Form;
    void esegui_gestore(const std::function<void()>& chiamata);
    Tipo tipo_;
    QString nome_;
    int indice_;
    Form* form_;
    Controllo* contenitore_;
    QWidget* widget_ = nullptr;
    bool visibile_ = true;
    bool abilitato_ = true;
    int tab_ = -1;
};

// Text box. MaxLength bounds only what the user types; setText writes the
// whole text. Change is raised on every change of the text, program writes
// included; KeyPress before the key is handled; LostFocus when the focus
// moves to another control.
class TextBox : public Controllo {
public:
    TextBox(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    QString Text() const;
    void setText(const QString& t);
    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);
    bool Locked() const;
    int MaxLength() const { return max_; }
    QLineEdit* edit() const;

private:
    friend class CampoTesto;
    int max_ = 0;
};

// Drop-down list accepting only its items. Click is raised when the user
// picks an entry and, synchronously inside setListIndex, when the program
// selects an entry (index >= 0, also the one already selected); setting -1
// clears the selection without a click. Height follows the font: setting it
// is refused.
class ComboBox : public Controllo {
public:
    ComboBox(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    void AddItem(const QString& voce);
    void Clear();
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int i);     // an index out of range (other than -1) is ignored
    QString List(int i) const;    // "" out of range
    QString Text() const;         // the selected entry, "" when none
    QComboBox* combo() const;

protected:
    std::optional<double> valore(Proprieta p) const override;
    bool scrivi(Proprieta p, double v) override;
    void applica_geometria() override;
};

// Command button; the caption is kept exactly as set ("&Ricerca").
// Enter or Space on the focused button clicks it.
class CommandButton : public Controllo {
public:
    CommandButton(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    QString Caption() const;
    void setCaption(const QString& c);
    QPushButton* pulsante() const;
};

// Option button, exclusive with the other option buttons of its container.
// The group is one stop of the tab order, at its selected option; the arrow
// keys move the selection inside it.
class OptionButton : public Controllo {
public:
    OptionButton(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    QString Caption() const;
    void setCaption(const QString& c);
    bool Value() const;
    void setValue(bool v);
    QRadioButton* opzione() const;
};

// Label. With AutoSize it takes the size of its caption whenever the caption
// or the font changes; Width/Height can still be set and read.
class Label : public Controllo {
public:
    Label(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    QString Caption() const;
    void setCaption(const QString& c);
    bool AutoSize() const { return autosize_; }
    QLabel* etichetta() const;

protected:
    bool scrivi(Proprieta p, double v) override;
    void prepara(const DescrizioneControllo& d) override;

private:
    void adatta();
    bool autosize_ = false;
};

// Frame: a captioned container; its members' places count from its corner.
class Frame : public Controllo {
public:
    Frame(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    QString Caption() const;
    void setCaption(const QString& c);
    QGroupBox* cornice() const;
};

// Picture stretched to its box; a click on it raises Click (picture button).
// It has no font.
class Image : public Controllo {
public:
    Image(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    QLabel* etichetta() const;

protected:
    std::optional<double> valore(Proprieta p) const override;
    bool scrivi(Proprieta p, double v) override;
};

// Item of the form's menu bar (no sub-items); triggering it raises Click.
// It has none of the geometry or font properties.
class MenuItem : public Controllo {
public:
    MenuItem(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    ~MenuItem() override;
    QString Caption() const;
    void setCaption(const QString& c);
    bool Visible() const override;
    void setVisible(bool v) override;
    void setEnabled(bool v) override;
    bool SetFocus() override { return false; }
    QAction* azione() const { return azione_; }

protected:
    std::optional<double> valore(Proprieta) const override { return std::nullopt; }
    bool scrivi(Proprieta, double) override { return false; }
    void applica_geometria() override {}
    void prepara(const DescrizioneControllo& d) override;

private:
    QAction* azione_ = nullptr;
};
