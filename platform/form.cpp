#include "platform/form.h"

#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace {
struct Registro {
    std::vector<std::pair<std::type_index, Form*>> aperti;  // in creation order
    std::vector<QPointer<Form>> in_attesa;                  // unloaded, to destroy
    int profondita = 0;
    bool terminato = false;
    bool ripristinando = false;
    std::function<void(Form&)> risposta_modale;
    std::function<void()> ritorno;  // shows the window to go back to
    QPointer<Form> principale;  // the program's window shown last (no fixed dialog)
};

Registro& reg()
{
    static Registro r;
    return r;
}

void togli_dal_registro(Form* f)
{
    auto& v = reg().aperti;
    v.erase(std::remove_if(v.begin(), v.end(), [f](const auto& p) { return p.second == f; }), v.end());
}

// Destroys the unloaded forms once no handler is running. The widget whose
// event started the outermost handler is still on the stack, so destruction
// goes through the event loop (deleteLater) rather than happening here.
void rilascia_in_attesa()
{
    auto attesa = std::move(reg().in_attesa);
    reg().in_attesa.clear();
    for (const QPointer<Form>& f : attesa)
        if (f)
            f->deleteLater();
}

// The font families the windows ask for, mapped to fonts that exist here.
void prepara_piattaforma()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"),
                               {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"),
                                QStringLiteral("Liberation Serif")});
    // The program ends when its last loaded form is unloaded (Forms), not
    // when Qt sees no visible window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QFont carattere(const QFont& base, const Carattere& c)
{
    QFont f = base;
    f.setFamily(c.famiglia);
    if (c.punti > 0)
        f.setPointSizeF(c.punti);
    f.setBold(c.grassetto);
    f.setItalic(c.corsivo);
    return f;
}
}  // namespace

// --------------------------------------------------------------------- Form

Form::Form(const DescrizioneForm& d, std::span<const DescrizioneControllo> tabella)
    : QWidget(nullptr), nome_(d.nome), width_(d.width), height_(d.height), fisso_(d.dialogo_fisso)
{
    prepara_piattaforma();
    if (fisso_)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(d.caption);
    if (!d.icona.isEmpty())
        setWindowIcon(QIcon(d.icona));
    if (!d.font.famiglia.isEmpty())
        setFont(carattere(font(), d.font));
    if (d.colore_sfondo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, d.colore_sfondo);
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    area_ = new QWidget(this);
    l->addWidget(area_);
    costruisci(tabella);
    // The design places the controls in the client area below the menu bar;
    // the window's outer size adds the frame and the menu bar to it.
    cornice_ = Schermo::cornice(fisso_);
    width_ += Schermo::twips(cornice_.left() + cornice_.right());
    height_ += Schermo::twips(cornice_.top() + cornice_.bottom() + altezza_menu(Schermo::pixel(d.width)));
    applica_dimensioni();
}

Form::~Form()
{
    caricato_ = false;
    togli_dal_registro(this);
    // The controls' widgets go first, while the controls they call back into
    // still exist; their handlers are already stopped.
    delete area_;
    area_ = nullptr;
    controllo_fuoco_richiesto_ = nullptr;
    controlli_.clear();
    ordine_.clear();
}

void Form::ctl_mancante(QStringView nome, int indice)
{
    qFatal("control %s(%d) missing or of another kind", qPrintable(nome.toString()), indice);
}

void Form::costruisci(std::span<const DescrizioneControllo> tabella)
{
    for (const DescrizioneControllo& d : tabella) {
        if (controllo(d.nome, d.indice))
            qFatal("control %s(%d) declared twice", qPrintable(d.nome), d.indice);
        Controllo* contenitore = nullptr;
        if (!d.contenitore.isEmpty()) {
            for (Controllo* c : ordine_)
                if (c->Name() == d.contenitore && c->tipo() == Tipo::Frame) {
                    contenitore = c;
                    break;
                }
            if (!contenitore)
                qFatal("frame %s of %s must come before it", qPrintable(d.contenitore), qPrintable(d.nome));
        }
        std::unique_ptr<Controllo> c;
        switch (d.tipo) {
        case Tipo::TextBox:
            c = std::make_unique<TextBox>(*this, d, contenitore);
            break;
        case Tipo::ComboBox:
            c = std::make_unique<ComboBox>(*this, d, contenitore);
            break;
        case Tipo::CommandButton:
            c = std::make_unique<CommandButton>(*this, d, contenitore);
            break;
        case Tipo::OptionButton:
            c = std::make_unique<OptionButton>(*this, d, contenitore);
            break;
        case Tipo::Label:
            c = std::make_unique<Label>(*this, d, contenitore);
            break;
        case Tipo::Frame:
            c = std::make_unique<Frame>(*this, d, contenitore);
            break;
        case Tipo::Image:
            c = std::make_unique<Image>(*this, d, contenitore);
            break;
        case Tipo::MenuItem:
            c = std::make_unique<MenuItem>(*this, d, nullptr);
            break;
        case Tipo::MSFlexGrid:
            c = std::make_unique<MSFlexGrid>(*this, d, contenitore);
            break;
        case Tipo::PictureBox:
            c = std::make_unique<PictureBox>(*this, d, contenitore);
            break;
        }
        c->prepara(d);
        ordine_.push_back(c.get());
        controlli_.push_back(std::move(c));
    }

    // Tab order from the table's tab indexes.
    std::vector<Controllo*> con_tab;
    for (Controllo* c : ordine_)
        if (c->tab_ >= 0 && c->widget())
            con_tab.push_back(c);
    std::stable_sort(con_tab.begin(), con_tab.end(), [](Controllo* a, Controllo* b) { return a->tab_ < b->tab_; });
    for (size_t i = 1; i < con_tab.size(); ++i)
        QWidget::setTabOrder(con_tab[i - 1]->widget(), con_tab[i]->widget());
}

QMenuBar* Form::barra_menu()
{
    if (!menu_) {
        menu_ = new QMenuBar(this);
        menu_->setNativeMenuBar(false);
        layout()->setMenuBar(menu_);
    }
    return menu_;
}

Controllo* Form::controllo(QStringView nome, int indice) const
{
    for (Controllo* c : ordine_)
        if (c->Index() == indice && c->Name() == nome)
            return c;
    return nullptr;
}

std::vector<Controllo*> Form::gruppo(QStringView nome) const
{
    std::vector<Controllo*> v;
    for (Controllo* c : ordine_)
        if (c->Name() == nome)
            v.push_back(c);
    return v;
}

void Form::imposta_gruppo(QStringView gruppo, const std::function<void(Controllo&)>& f)
{
    bool trovato = false;
    for (Controllo* c : ordine_)
        if (c->Name() == gruppo) {
            f(*c);
            trovato = true;
        }
    if (!trovato)
        qFatal("no control named %s", qPrintable(gruppo.toString()));
}

void Form::onClick(QStringView g, std::function<void(int)> h)
{
    imposta_gruppo(g, [&](Controllo& c) { c.onClick = h; });
}

void Form::onDblClick(QStringView g, std::function<void(int)> h)
{
    imposta_gruppo(g, [&](Controllo& c) { c.onDblClick = h; });
}

void Form::onKeyPress(QStringView g, std::function<void(int, int)> h)
{
    imposta_gruppo(g, [&](Controllo& c) { c.onKeyPress = h; });
}

void Form::onChange(QStringView g, std::function<void(int)> h)
{
    imposta_gruppo(g, [&](Controllo& c) { c.onChange = h; });
}

void Form::onLostFocus(QStringView g, std::function<void(int)> h)
{
    imposta_gruppo(g, [&](Controllo& c) { c.onLostFocus = h; });
}

QString Form::Caption() const
{
    return windowTitle();
}

void Form::setCaption(const QString& c)
{
    setWindowTitle(c);
}

double Form::Left() const
{
    return left_;
}

double Form::Top() const
{
    return top_;
}

double Form::Width() const
{
    // What the window took: the twips asked for, unless the window system
    // gave it another size.
    const int px = width() + cornice_.left() + cornice_.right();
    return px == Schermo::pixel(width_) ? width_ : Schermo::twips(px);
}

double Form::Height() const
{
    const int px = height() + cornice_.top() + cornice_.bottom();
    return px == Schermo::pixel(height_) ? height_ : Schermo::twips(px);
}

double Form::ScaleWidth() const
{
    return Schermo::twips(width());
}

double Form::ScaleHeight() const
{
    return Schermo::twips(std::max(0, height() - altezza_menu(width())));
}

int Form::altezza_menu(int larghezza) const
{
    if (!menu_ || menu_->isHidden())
        return 0;
    // As the form's layout gives it its place.
    const int h = menu_->heightForWidth(std::max(larghezza, menu_->minimumWidth()));
    return h >= 0 ? h : menu_->sizeHint().height();
}

void Form::applica_dimensioni()
{
    const QSize dentro(std::max(0, Schermo::pixel(width_) - cornice_.left() - cornice_.right()),
                       std::max(0, Schermo::pixel(height_) - cornice_.top() - cornice_.bottom()));
    if (fisso_)
        setFixedSize(dentro);
    else
        resize(dentro);
}

void Form::misura_cornice()
{
    if (Schermo::cornice_fissa() || !isVisible() || !windowHandle())
        return;
    const QMargins m = Schermo::cornice_riferita().value_or(windowHandle()->frameMargins());
    // No frame reported yet (the window manager has not framed the window),
    // or nothing new.
    if (m.isNull() || m == cornice_ || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return;
    Schermo::registra_cornice(m, fisso_);
    // A size the program gave stays the outer size; the design's client area
    // stays what it is.
    if (!larghezza_data_)
        width_ += Schermo::twips(m.left() + m.right() - cornice_.left() - cornice_.right());
    if (!altezza_data_)
        height_ += Schermo::twips(m.top() + m.bottom() - cornice_.top() - cornice_.bottom());
    cornice_ = m;
    applica_dimensioni();
    if (riadatta_)
        riadatta_();
}

void Form::setLeft(double v)
{
    left_ = v;
    move(Schermo::pixel(left_), Schermo::pixel(top_));
}

void Form::setTop(double v)
{
    top_ = v;
    move(Schermo::pixel(left_), Schermo::pixel(top_));
}

void Form::setWidth(double v)
{
    if (v < 0)
        return;
    width_ = v;
    larghezza_data_ = true;
    applica_dimensioni();
}

void Form::setHeight(double v)
{
    if (v < 0)
        return;
    height_ = v;
    altezza_data_ = true;
    applica_dimensioni();
}

Controllo* Form::ActiveControl() const
{
    if (!isVisible() && controllo_fuoco_richiesto_)
        return controllo_fuoco_richiesto_;
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        for (Controllo* c : ordine_)
            if (c->widget() == w)
                return c;
    return nullptr;
}

void Form::applica_fuoco_richiesto()
{
    Controllo* c = controllo_fuoco_richiesto_;
    controllo_fuoco_richiesto_ = nullptr;
    if (c && c->widget() && c->Visible() && c->Enabled())
        c->widget()->setFocus(Qt::OtherFocusReason);
}

void Form::tieni_davanti(Form& dialogo)
{
    // The window system keeps a transient window above the one it belongs
    // to; it reads the owner when the window is mapped, so a dialog already
    // on the screen is mapped again (in the same place) to take its new one.
    winId();
    dialogo.winId();
    QWindow* io = windowHandle();
    QWindow* d = dialogo.windowHandle();
    if (!io || !d || d->transientParent() == io)
        return;
    d->setTransientParent(io);
    if (dialogo.isVisible()) {
        dialogo.hide();
        dialogo.show();
    }
}

void Form::Show()
{
    if (!caricato_)
        return;
    Form* principale = reg().principale;
    if (fisso_ && principale && principale != this && principale->caricato_)
        principale->tieni_davanti(*this);
    show();
    raise();
    activateWindow();
    if (!fisso_) {
        // The fixed dialogs still open stay in front of the window that now
        // takes the place of the one they were opened from.
        reg().principale = this;
        bool spostati = false;
        for (Form* f : Forms::aperti())
            if (f != this && f->fisso_ && f->isVisible()) {
                tieni_davanti(*f);
                spostati = true;
            }
        if (spostati)
            activateWindow();  // the input stays with the window just shown
    }
}

void Form::ShowModal()
{
    if (!caricato_)
        return;
    setWindowModality(Qt::ApplicationModal);
    Show();
    if (!caricato_ || ciclo_modale_)
        return;
    QEventLoop ciclo;
    ciclo_modale_ = &ciclo;
    QPointer<Form> io(this);
    if (reg().risposta_modale)
        QTimer::singleShot(0, this, [this] {
            auto risposta = reg().risposta_modale;
            if (risposta)
                Forms::esegui([this, &risposta] {
                    if (caricato_)
                        risposta(*this);
                });
        });
    ciclo.exec(QEventLoop::DialogExec);
    if (io)
        io->ciclo_modale_ = nullptr;
}

void Form::Unload()
{
    if (!caricato_)
        return;
    // From here on the form's handlers no longer run (also the focus loss
    // that hiding it causes).
    caricato_ = false;
    togli_dal_registro(this);
    if (reg().principale == this)
        reg().principale = nullptr;
    if (ciclo_modale_)
        ciclo_modale_->quit();
    hide();
    if (Forms::profondita() == 0)
        delete this;
    else
        reg().in_attesa.emplace_back(this);
    if (reg().aperti.empty() && !reg().terminato && !reg().ripristinando)
        Programma::fine();
}

void Form::closeEvent(QCloseEvent* e)
{
    // Unloading decides what happens to the window, not Qt.
    e->ignore();
    if (!caricato_)
        return;
    Forms::esegui([this] {
        if (caricato_ && puoChiudere())
            Unload();
    });
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    applica_fuoco_richiesto();
}

bool Form::event(QEvent* e)
{
    const bool r = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // The window manager reports its frame once it has framed the window.
        misura_cornice();
        break;
    default:
        break;
    }
    return r;
}

// -------------------------------------------------------------------- Forms

Form* Forms::trova(std::type_index chiave)
{
    for (const auto& [k, f] : reg().aperti)
        if (k == chiave)
            return f;
    return nullptr;
}

Form* Forms::registra_e_carica(std::type_index chiave, Form* f)
{
    f->chiave_ = chiave;
    reg().aperti.emplace_back(chiave, f);
    esegui([f] { f->Load(); });
    // The load step may have unloaded the form (it is then waiting for
    // destruction, or already destroyed when no handler was running).
    return trova(chiave) == f ? f : nullptr;
}

std::vector<Form*> Forms::aperti()
{
    std::vector<Form*> v;
    for (const auto& p : reg().aperti)
        v.push_back(p.second);
    return v;
}

void Forms::Esci()
{
    if (reg().terminato)
        return;
    reg().terminato = true;
    for (Form* f : aperti())
        f->Unload();
    Programma::fine();
}

bool Forms::terminato()
{
    return reg().terminato;
}

int Forms::profondita()
{
    return reg().profondita;
}

void Forms::esegui(const std::function<void()>& f)
{
    if (reg().terminato || !f)
        return;
    struct Livello {
        Livello() { ++reg().profondita; }
        ~Livello()
        {
            if (--reg().profondita == 0)
                rilascia_in_attesa();
        }
    } livello;
    f();
}

void Forms::imposta_ritorno(std::function<void()> mostra)
{
    reg().ritorno = std::move(mostra);
}

void Forms::mostra_ritorno()
{
    if (reg().ritorno)
        reg().ritorno();
}

void Forms::imposta_risposta_modale(std::function<void(Form&)> risposta)
{
    reg().risposta_modale = std::move(risposta);
}

void Forms::smaltisci()
{
    if (reg().profondita == 0)
        rilascia_in_attesa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Forms::ripristina()
{
    reg().ripristinando = true;
    for (Form* f : aperti())
        f->Unload();
    smaltisci();
    reg().ripristinando = false;
    reg().terminato = false;
    reg().risposta_modale = nullptr;
    reg().ritorno = nullptr;
    reg().principale = nullptr;
}
