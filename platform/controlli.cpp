#include "platform/controlli.h"

#include "platform/form.h"
#include "platform/schermo.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QValidator>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

std::optional<Proprieta> proprieta_da_nome(QStringView nome)
{
    struct Voce {
        const char16_t* nome;
        Proprieta p;
    };
    static constexpr Voce voci[] = {
        {u"Left", Proprieta::Left},         {u"Top", Proprieta::Top}, {u"Width", Proprieta::Width},
        {u"Height", Proprieta::Height},     {u"FontSize", Proprieta::FontSize},
        {u"X1", Proprieta::X1},             {u"Y1", Proprieta::Y1},   {u"X2", Proprieta::X2},
        {u"Y2", Proprieta::Y2},
    };
    for (const Voce& v : voci)
        if (nome == QStringView(v.nome))
            return v.p;
    return std::nullopt;
}

namespace {
// Character code of a key as the key-press handlers receive it; -1 for keys
// that produce no character (arrows, function keys, modifiers).
int codice_tasto(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return -1;
    return static_cast<int>(t.at(0).unicode());
}

// The style draws a control's focus mark only after a focus change by the
// keyboard; ours show it whatever gave them the focus (the program, a click,
// an access key).
template <class Opzione>
void segna_fuoco(const QWidget* w, Opzione* o)
{
    if (w->hasFocus())
        o->state |= QStyle::State_KeyboardFocusChange;
}

// The style draws option dots and list arrows at the size it gives them for
// the desktop's font; a control whose font the fitting made larger gets them
// larger in the same proportion, never smaller than the style's own.
class StileProporzionato : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        const int base = QProxyStyle::pixelMetric(m, o, w);
        switch (m) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return scala(base, o, w);
        default:
            return base;
        }
    }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w) const override
    {
        QRect r = QProxyStyle::subControlRect(cc, o, sc, w);
        if (cc != CC_ComboBox || (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField))
            return r;
        // The arrow's area widens towards the text, the text's area narrows.
        const QRect freccia = visualRect(o->direction, o->rect,
                                         QProxyStyle::subControlRect(cc, o, SC_ComboBoxArrow, w));
        const int in_piu = scala(freccia.width(), o, w) - freccia.width();
        QRect logico = visualRect(o->direction, o->rect, r);
        if (sc == SC_ComboBoxArrow)
            logico.setLeft(logico.left() - in_piu);
        else
            logico.setRight(logico.right() - in_piu);
        return visualRect(o->direction, o->rect, logico);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override
    {
        const auto* lista = qstyleoption_cast<const QStyleOptionComboBox*>(o);
        if (cc != CC_ComboBox || !lista || !(lista->subControls & SC_ComboBoxArrow)) {
            QProxyStyle::drawComplexControl(cc, o, p, w);
            return;
        }
        // The style's own arrow has a fixed size: the list is drawn without
        // it and the arrow drawn here, in proportion to its area.
        QStyleOptionComboBox senza = *lista;
        senza.subControls &= ~SC_ComboBoxArrow;
        QProxyStyle::drawComplexControl(cc, &senza, p, w);
        const QRect area = subControlRect(cc, o, SC_ComboBoxArrow, w);
        const double larga = std::max(7.0, area.width() * 0.42);
        const double alta = larga / 2;
        const QPointF centro = QRectF(area).center();
        const QPointF punte[3] = {{centro.x() - larga / 2, centro.y() - alta / 2},
                                  {centro.x() + larga / 2, centro.y() - alta / 2},
                                  {centro.x(), centro.y() + alta / 2}};
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(o->palette.color(o->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                     QPalette::ButtonText));
        p->drawPolygon(punte, 3);
        p->restore();
    }

private:
    static int scala(int base, const QStyleOption* o, const QWidget* w)
    {
        const QFontMetrics fm = o ? o->fontMetrics : w ? w->fontMetrics() : QFontMetrics(QApplication::font());
        const int riferimento = QFontMetrics(QApplication::font()).height();
        if (riferimento <= 0 || fm.height() <= riferimento)
            return base;
        return static_cast<int>(std::lround(double(base) * fm.height() / riferimento));
    }
};

QStyle* stile_proporzionato()
{
    // One for the whole program, gone with the application.
    static QPointer<StileProporzionato> stile;
    if (!stile) {
        stile = new StileProporzionato;
        stile->setParent(QCoreApplication::instance());
    }
    return stile;
}

bool perdita_vera(const QFocusEvent* e)
{
    // Switching to another window or opening a popup is not a focus loss
    // between controls.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
}  // namespace

// ---------------------------------------------------------------- Controllo

Controllo::Controllo(Form& form, const DescrizioneControllo& d, Controllo* contenitore)
    : left_(d.left), top_(d.top), width_(d.width), height_(d.height), tipo_(d.tipo), nome_(d.nome),
      indice_(d.indice), form_(&form), contenitore_(contenitore), visibile_(d.visibile),
      abilitato_(d.abilitato), tab_(d.tab)
{
}

Controllo::~Controllo() = default;

QWidget* Controllo::genitore() const
{
    return contenitore_ ? contenitore_->widget() : form_->area_;
}

void Controllo::imposta_widget(QWidget* w)
{
    widget_ = w;
}

void Controllo::prepara(const DescrizioneControllo& d)
{
    applica_font(d);
    applica_colori(d);
    applica_geometria();
    if (widget_) {
        widget_->setHidden(!visibile_);
        widget_->setEnabled(abilitato_);
    }
}

void Controllo::applica_font(const DescrizioneControllo& d)
{
    if (!widget_)
        return;
    if (!d.font.famiglia.isEmpty()) {
        QFont f = widget_->font();
        f.setFamily(d.font.famiglia);
        if (d.font.punti > 0)
            f.setPointSizeF(d.font.punti);
        f.setBold(d.font.grassetto);
        f.setItalic(d.font.corsivo);
        widget_->setFont(f);
    }
    punti_ = widget_->font().pointSizeF();
}

void Controllo::applica_colori(const DescrizioneControllo& d)
{
    if (!widget_ || (!d.colore_testo.isValid() && !d.colore_sfondo.isValid()))
        return;
    QPalette p = widget_->palette();
    if (d.colore_testo.isValid()) {
        p.setColor(QPalette::WindowText, d.colore_testo);
        p.setColor(QPalette::Text, d.colore_testo);
        p.setColor(QPalette::ButtonText, d.colore_testo);
    }
    if (d.colore_sfondo.isValid()) {
        p.setColor(QPalette::Window, d.colore_sfondo);
        p.setColor(QPalette::Base, d.colore_sfondo);
        widget_->setAutoFillBackground(true);
    }
    widget_->setPalette(p);
}

void Controllo::applica_geometria()
{
    if (!widget_)
        return;
    const int x = Schermo::pixel(left_);
    const int y = Schermo::pixel(top_);
    widget_->setGeometry(x, y, Schermo::pixel(left_ + width_) - x, Schermo::pixel(top_ + height_) - y);
}

void Controllo::leggi_dimensioni_dal_widget()
{
    if (!widget_)
        return;
    const QSize s = widget_->sizeHint();
    width_ = Schermo::twips(s.width());
    height_ = Schermo::twips(s.height());
}

std::optional<double> Controllo::leggi(QStringView nome) const
{
    const auto p = proprieta_da_nome(nome);
    if (!p)
        return std::nullopt;
    return valore(*p);
}

bool Controllo::imposta(QStringView nome, double v)
{
    const auto p = proprieta_da_nome(nome);
    return p && scrivi(*p, v);
}

std::optional<double> Controllo::valore(Proprieta p) const
{
    if (!widget_)
        return std::nullopt;
    switch (p) {
    case Proprieta::Left:
        return left_;
    case Proprieta::Top:
        return top_;
    case Proprieta::Width:
        return width_;
    case Proprieta::Height:
        return height_;
    case Proprieta::FontSize:
        return punti_;
    default:
        return std::nullopt;  // line end points: no control of ours is a line
    }
}

bool Controllo::scrivi(Proprieta p, double v)
{
    if (!widget_ || !std::isfinite(v))
        return false;
    switch (p) {
    case Proprieta::Left:
        left_ = v;
        break;
    case Proprieta::Top:
        top_ = v;
        break;
    case Proprieta::Width:
        if (v < 0)
            return false;
        width_ = v;
        break;
    case Proprieta::Height:
        if (v < 0)
            return false;
        height_ = v;
        break;
    case Proprieta::FontSize: {
        if (v <= 0)
            return false;
        QFont f = widget_->font();
        f.setPointSizeF(v);
        widget_->setFont(f);
        punti_ = v;
        break;
    }
    default:
        return false;
    }
    applica_geometria();
    return true;
}

void Controllo::setVisible(bool v)
{
    visibile_ = v;
    if (widget_)
        widget_->setHidden(!v);
}

void Controllo::setEnabled(bool v)
{
    abilitato_ = v;
    if (widget_)
        widget_->setEnabled(v);
}

bool Controllo::SetFocus()
{
    if (!widget_ || !visibile_ || !abilitato_ || widget_->focusPolicy() == Qt::NoFocus)
        return false;
    for (Controllo* c = contenitore_; c; c = c->contenitore_)
        if (!c->visibile_ || !c->abilitato_)
            return false;
    if (!form_->isVisible()) {
        // Kept until the form is shown.
        form_->controllo_fuoco_richiesto_ = this;
        return true;
    }
    form_->controllo_fuoco_richiesto_ = nullptr;
    widget_->setFocus(Qt::OtherFocusReason);
    return true;
}

void Controllo::esegui_gestore(const std::function<void()>& chiamata)
{
    if (!form_->caricato_)
        return;
    Forms::esegui(chiamata);
}

void Controllo::lancia_click()
{
    if (onClick)
        esegui_gestore([this] { onClick(indice_); });
}

void Controllo::lancia_dblclick()
{
    if (onDblClick)
        esegui_gestore([this] { onDblClick(indice_); });
}

void Controllo::lancia_keypress(int codice)
{
    if (onKeyPress)
        esegui_gestore([this, codice] { onKeyPress(indice_, codice); });
}

void Controllo::lancia_change()
{
    if (onChange)
        esegui_gestore([this] { onChange(indice_); });
}

void Controllo::lancia_lostfocus()
{
    if (onLostFocus)
        esegui_gestore([this] { onLostFocus(indice_); });
}

// ------------------------------------------------------------------ TextBox

// Bounds what the user types to MaxLength while letting the program write any
// text, and lets the user shorten a text the program wrote longer.
class LimiteDigitazione : public QValidator {
public:
    explicit LimiteDigitazione(TextBox* t, QObject* genitore) : QValidator(genitore), box_(t) {}
    State validate(QString& input, int&) const override
    {
        const int max = box_->MaxLength();
        if (scrittura_programma || max <= 0)
            return Acceptable;
        if (input.size() > max && input.size() > lunghezza_precedente)
            return Invalid;
        return Acceptable;
    }
    bool scrittura_programma = false;
    qsizetype lunghezza_precedente = 0;

private:
    TextBox* box_;
};

class CampoTesto : public QLineEdit {
public:
    CampoTesto(TextBox* t, QWidget* genitore) : QLineEdit(genitore), box_(t)
    {
        limite = new LimiteDigitazione(t, this);
        setValidator(limite);
    }
    LimiteDigitazione* limite;

protected:
    void initStyleOption(QStyleOptionFrame* o) const override
    {
        QLineEdit::initStyleOption(o);
        segna_fuoco(this, o);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const int codice = codice_tasto(e);
        if (codice >= 0 && codice != 9)
            box_->lancia_keypress(codice);
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        if (perdita_vera(e))
            box_->lancia_lostfocus();
    }

private:
    TextBox* box_;
};

TextBox::TextBox(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c), max_(d.lunghezza_max)
{
    auto* e = new CampoTesto(this, genitore());
    imposta_widget(e);
    e->setReadOnly(d.sola_lettura);
    e->limite->scrittura_programma = true;
    e->setText(d.testo);
    e->limite->scrittura_programma = false;
    e->limite->lunghezza_precedente = d.testo.size();
    QObject::connect(e, &QLineEdit::textChanged, e, [this, e](const QString& t) {
        e->limite->lunghezza_precedente = t.size();
        lancia_change();
    });
}

QLineEdit* TextBox::edit() const
{
    return static_cast<QLineEdit*>(widget());
}

QString TextBox::Text() const
{
    return edit()->text();
}

void TextBox::setText(const QString& t)
{
    auto* e = static_cast<CampoTesto*>(edit());
    e->limite->scrittura_programma = true;
    e->setText(t);
    e->limite->scrittura_programma = false;
    // A read-only box shows what the program wrote from its beginning; in a
    // box the user types into, the caret stays at the end of the text.
    if (e->isReadOnly())
        e->setCursorPosition(0);
}

int TextBox::SelStart() const
{
    const int s = edit()->selectionStart();
    return s >= 0 ? s : edit()->cursorPosition();
}

void TextBox::setSelStart(int s)
{
    edit()->setCursorPosition(std::clamp<int>(s, 0, static_cast<int>(edit()->text().size())));
}

int TextBox::SelLength() const
{
    return static_cast<int>(edit()->selectedText().size());
}

void TextBox::setSelLength(int n)
{
    const int inizio = SelStart();
    const int massimo = static_cast<int>(edit()->text().size()) - inizio;
    n = std::clamp(n, 0, std::max(0, massimo));
    if (n == 0)
        edit()->setCursorPosition(inizio);
    else
        edit()->setSelection(inizio, n);
}

bool TextBox::Locked() const
{
    return edit()->isReadOnly();
}

// ----------------------------------------------------------------- ComboBox

class CampoLista : public QComboBox {
public:
    CampoLista(ComboBox* l, QWidget* genitore) : QComboBox(genitore), lista_(l) {}

protected:
    void initStyleOption(QStyleOptionComboBox* o) const override
    {
        QComboBox::initStyleOption(o);
        segna_fuoco(this, o);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const int codice = codice_tasto(e);
        if (codice >= 0 && codice != 9)
            lista_->lancia_keypress(codice);
        QComboBox::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        if (perdita_vera(e))
            lista_->lancia_lostfocus();
    }

private:
    ComboBox* lista_;
};

ComboBox::ComboBox(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c)
{
    auto* w = new CampoLista(this, genitore());
    w->setEditable(false);
    w->setMaxVisibleItems(8);
    w->setStyle(stile_proporzionato());
    imposta_widget(w);
    QObject::connect(w, &QComboBox::activated, w, [this](int) { lancia_click(); });
}

QComboBox* ComboBox::combo() const
{
    return static_cast<QComboBox*>(widget());
}

void ComboBox::AddItem(const QString& voce)
{
    const int prima = combo()->currentIndex();
    combo()->addItem(voce);
    // Adding an entry never selects it.
    if (prima < 0 && combo()->currentIndex() >= 0)
        combo()->setCurrentIndex(-1);
}

void ComboBox::Clear()
{
    combo()->clear();
}

int ComboBox::ListCount() const
{
    return combo()->count();
}

int ComboBox::ListIndex() const
{
    return combo()->currentIndex();
}

void ComboBox::setListIndex(int i)
{
    if (i == -1) {
        combo()->setCurrentIndex(-1);
        return;
    }
    if (i < 0 || i >= combo()->count())
        return;
    combo()->setCurrentIndex(i);
    lancia_click();
}

QString ComboBox::List(int i) const
{
    if (i < 0 || i >= combo()->count())
        return QString();
    return combo()->itemText(i);
}

QString ComboBox::Text() const
{
    const int i = combo()->currentIndex();
    return i >= 0 ? combo()->itemText(i) : QString();
}

std::optional<double> ComboBox::valore(Proprieta p) const
{
    if (p == Proprieta::Height)
        return Schermo::twips(combo()->sizeHint().height());
    return Controllo::valore(p);
}

bool ComboBox::scrivi(Proprieta p, double v)
{
    if (p == Proprieta::Height)
        return false;  // the font decides the height of a drop-down list
    return Controllo::scrivi(p, v);
}

void ComboBox::applica_geometria()
{
    const int x = Schermo::pixel(left_);
    const int y = Schermo::pixel(top_);
    combo()->setGeometry(x, y, Schermo::pixel(left_ + width_) - x, combo()->sizeHint().height());
}

// ------------------------------------------------------------ CommandButton

class Pulsante : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void initStyleOption(QStyleOptionButton* o) const override
    {
        QPushButton::initStyleOption(o);
        segna_fuoco(this, o);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

CommandButton::CommandButton(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c)
{
    auto* b = new Pulsante(d.testo, genitore());
    b->setAutoDefault(false);
    imposta_widget(b);
    QObject::connect(b, &QPushButton::clicked, b, [this] { lancia_click(); });
}

QPushButton* CommandButton::pulsante() const
{
    return static_cast<QPushButton*>(widget());
}

QString CommandButton::Caption() const
{
    return pulsante()->text();
}

void CommandButton::setCaption(const QString& c)
{
    pulsante()->setText(c);
}

// ------------------------------------------------------------- OptionButton

namespace {
class Opzione : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    // An option group is one stop of the tab order: its selected option, or
    // its first one while none is selected. The others take the focus from
    // a click or an arrow key only (the arrows move the selection inside the
    // group, whatever their focus policy).
    static void aggiorna_fermata(QWidget* contenitore)
    {
        std::vector<Opzione*> gruppo;
        for (QObject* o : contenitore->children())
            if (auto* r = dynamic_cast<Opzione*>(o))
                gruppo.push_back(r);
        if (gruppo.empty())
            return;
        Opzione* fermata = gruppo.front();
        for (Opzione* r : gruppo)
            if (r->isChecked()) {
                fermata = r;
                break;
            }
        for (Opzione* r : gruppo)
            r->setFocusPolicy(r == fermata ? Qt::StrongFocus : Qt::ClickFocus);
    }

protected:
    void initStyleOption(QStyleOptionButton* o) const override
    {
        QRadioButton::initStyleOption(o);
        segna_fuoco(this, o);
    }
};
}  // namespace

OptionButton::OptionButton(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c)
{
    auto* r = new Opzione(d.testo, genitore());
    r->setAutoExclusive(true);
    r->setChecked(d.valore);
    r->setStyle(stile_proporzionato());
    imposta_widget(r);
    Opzione::aggiorna_fermata(r->parentWidget());
    QObject::connect(r, &QRadioButton::clicked, r, [this] { lancia_click(); });
    QObject::connect(r, &QRadioButton::toggled, r, [r] { Opzione::aggiorna_fermata(r->parentWidget()); });
}

QRadioButton* OptionButton::opzione() const
{
    return static_cast<QRadioButton*>(widget());
}

QString OptionButton::Caption() const
{
    return opzione()->text();
}

void OptionButton::setCaption(const QString& c)
{
    opzione()->setText(c);
}

bool OptionButton::Value() const
{
    return opzione()->isChecked();
}

void OptionButton::setValue(bool v)
{
    opzione()->setChecked(v);
}

// -------------------------------------------------------------------- Label

Label::Label(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c), autosize_(d.autosize)
{
    auto* l = new QLabel(d.testo, genitore());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(false);
    imposta_widget(l);
}

QLabel* Label::etichetta() const
{
    return static_cast<QLabel*>(widget());
}

QString Label::Caption() const
{
    return etichetta()->text();
}

void Label::setCaption(const QString& c)
{
    etichetta()->setText(c);
    if (autosize_)
        adatta();
}

void Label::adatta()
{
    leggi_dimensioni_dal_widget();
    applica_geometria();
}

bool Label::scrivi(Proprieta p, double v)
{
    if (!Controllo::scrivi(p, v))
        return false;
    if (p == Proprieta::FontSize && autosize_)
        adatta();
    return true;
}

void Label::prepara(const DescrizioneControllo& d)
{
    Controllo::prepara(d);
    if (autosize_)
        adatta();
}

// -------------------------------------------------------------------- Frame

namespace {
// A group box that keeps its painted frame and title: a control that
// overlaps it and redraws often (the progress strip under a frame's edge)
// makes the frame paint again each time, and laying out the title costs far
// more than copying the pixels.
class Cornice : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QStyleOptionGroupBox opt;
        initStyleOption(&opt);
        const qreal dpr = devicePixelRatioF();
        const Chiave chiave = chiave_di(opt);
        QPainter p(this);
        if (disegno_.isNull() || !(chiave == chiave_)) {
            disegno_ = QPixmap((QSizeF(size()) * dpr).toSize());
            disegno_.setDevicePixelRatio(dpr);
            disegno_.fill(Qt::transparent);
            QPainter q(&disegno_);
            // What a painter on the widget itself starts with; the style's
            // images scaled smoothly, as they come out on the widget (at a
            // device pixel ratio other than 1 the plain scaling differs).
            q.setRenderHints(p.renderHints() | QPainter::SmoothPixmapTransform);
            q.setPen(QPen(palette().brush(foregroundRole()), 1));
            q.setBackground(palette().brush(backgroundRole()));
            q.setFont(font());
            style()->drawComplexControl(QStyle::CC_GroupBox, &opt, &q, this);
            q.end();
            chiave_ = chiave;
        }
        for (const QRect& r : e->region())
            p.drawPixmap(r, disegno_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
    }

private:
    // Everything the painting follows.
    struct Chiave {
        QRect rect;
        QStyle::State stato;
        QStyle::SubControls parti, attive;
        QStyleOptionFrame::FrameFeatures caratteristiche;
        int spessore = 0;
        Qt::Alignment allineamento;
        QRgb colore_testo = 0;
        QString testo;
        std::array<QRgb, 12> colori{};
        QFont font;
        qreal dpr = 0;
        bool operator==(const Chiave&) const = default;
    };
    Chiave chiave_di(const QStyleOptionGroupBox& opt) const
    {
        // The window's activation only picks the palette's colour group: the
        // colours it gives decide, so that a window becoming active with the
        // same colours (as in the usual styles) keeps the painting.
        static constexpr QPalette::ColorRole ruoli[] = {
            QPalette::WindowText, QPalette::Window, QPalette::Base, QPalette::Text,
            QPalette::Button, QPalette::ButtonText, QPalette::Light, QPalette::Midlight,
            QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::Highlight};
        std::array<QRgb, 12> colori{};
        for (size_t i = 0; i < colori.size(); ++i)
            colori[i] = opt.palette.color(ruoli[i]).rgba();
        return {opt.rect, opt.state & ~QStyle::State_Active, opt.subControls, opt.activeSubControls,
                opt.features, opt.lineWidth, opt.textAlignment, opt.textColor.rgba(), opt.text,
                colori, font(), devicePixelRatioF()};
    }

    QPixmap disegno_;  // null: not painted yet
    Chiave chiave_;
};
}  // namespace

Frame::Frame(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c)
{
    imposta_widget(new Cornice(d.testo, genitore()));
}

QGroupBox* Frame::cornice() const
{
    return static_cast<QGroupBox*>(widget());
}

QString Frame::Caption() const
{
    return cornice()->title();
}

void Frame::setCaption(const QString& c)
{
    cornice()->setTitle(c);
}

// -------------------------------------------------------------------- Image

class Immagine : public QLabel {
public:
    Immagine(class Image* i, QWidget* genitore) : QLabel(genitore), immagine_(i) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            premuto_ = true;
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && premuto_) {
            premuto_ = false;
            if (rect().contains(e->position().toPoint()))
                immagine_->lancia_click();
        }
    }

private:
    class Image* immagine_;
    bool premuto_ = false;
};

Image::Image(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c)
{
    auto* l = new Immagine(this, genitore());
    l->setScaledContents(true);
    l->setFocusPolicy(Qt::NoFocus);
    if (!d.immagine.isEmpty())
        l->setPixmap(QPixmap(d.immagine));
    imposta_widget(l);
}

QLabel* Image::etichetta() const
{
    return static_cast<QLabel*>(widget());
}

std::optional<double> Image::valore(Proprieta p) const
{
    if (p == Proprieta::FontSize)
        return std::nullopt;
    return Controllo::valore(p);
}

bool Image::scrivi(Proprieta p, double v)
{
    if (p == Proprieta::FontSize)
        return false;
    return Controllo::scrivi(p, v);
}

// ----------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Form& f, const DescrizioneControllo& d, Controllo* c) : Controllo(f, d, c)
{
    azione_ = f.barra_menu()->addAction(d.testo);
    QObject::connect(azione_, &QAction::triggered, azione_, [this] { lancia_click(); });
}

MenuItem::~MenuItem() = default;

void MenuItem::prepara(const DescrizioneControllo&)
{
    azione_->setVisible(Controllo::Visible());
    azione_->setEnabled(Controllo::Enabled());
}

QString MenuItem::Caption() const
{
    return azione_->text();
}

void MenuItem::setCaption(const QString& c)
{
    azione_->setText(c);
}

bool MenuItem::Visible() const
{
    return azione_->isVisible();
}

void MenuItem::setVisible(bool v)
{
    Controllo::setVisible(v);
    azione_->setVisible(v);
}

void MenuItem::setEnabled(bool v)
{
    Controllo::setEnabled(v);
    azione_->setEnabled(v);
}
