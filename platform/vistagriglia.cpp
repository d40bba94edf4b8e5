#include "platform/vistagriglia.h"

#include "platform/accessibile_griglia.h"
#include "platform/barragriglia.h"
#include "platform/cadenza.h"
#include "platform/flexgrid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

// The surface the cells are painted on. It hands its paint and mouse events
// to the view, and its wheel events; the keys go to the view, which has the
// focus.
class SuperficieGriglia : public QWidget {
public:
    explicit SuperficieGriglia(VistaGriglia* v) : QWidget(v), vista_(v)
    {
        // Every paint covers its whole region: nothing beneath needs filling.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Left to right, what shows does not depend on the surface's size: a
        // bar that comes or goes repaints only what it uncovers (the view
        // repaints the rest where it does depend on it).
        setAttribute(Qt::WA_StaticContents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override { vista_->dipingi(e); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { vista_->rilascio(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { vista_->doppio_clic(e); }
    void wheelEvent(QWheelEvent* e) override { vista_->wheelEvent(e); }

private:
    VistaGriglia* vista_;
};

VistaGriglia::VistaGriglia(MSFlexGrid* griglia, QWidget* genitore)
    : QFrame(genitore),
      griglia_(griglia),
      superficie_(new SuperficieGriglia(this)),
      barra_v_(new BarraGriglia(Qt::Vertical, this)),
      barra_h_(new BarraGriglia(Qt::Horizontal, this)),
      angolo_(new QWidget(this))
{
    installa_accessibilita_griglia();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    barra_v_->setFocusPolicy(Qt::NoFocus);
    barra_h_->setFocusPolicy(Qt::NoFocus);
    barra_v_->setSingleStep(1);
    barra_v_->hide();
    barra_h_->hide();
    angolo_->setAutoFillBackground(true);
    angolo_->hide();
    connect(barra_v_, &QScrollBar::valueChanged, superficie_, qOverload<>(&QWidget::update));
    connect(barra_h_, &QScrollBar::valueChanged, superficie_, qOverload<>(&QWidget::update));
    adatta_altezza();
}

QWidget* VistaGriglia::viewport() const
{
    return superficie_;
}

QScrollBar* VistaGriglia::verticalScrollBar() const
{
    return barra_v_;
}

QScrollBar* VistaGriglia::horizontalScrollBar() const
{
    return barra_h_;
}

int VistaGriglia::intere_in(int altezza) const
{
    return std::max(1, (altezza - altezza_) / altezza_);
}

int VistaGriglia::righe_intere() const
{
    return intere_in(viewport()->height());
}

int VistaGriglia::prima_riga() const
{
    return verticalScrollBar()->value() + 1;
}

int VistaGriglia::y_riga(int r) const
{
    if (r == 0)
        return 0;
    return (r - prima_riga() + 1) * altezza_;
}

QRect VistaGriglia::in_vista(int x, int y, int larghezza, int altezza) const
{
    const int sx = x - horizontalScrollBar()->value();
    if (layoutDirection() == Qt::RightToLeft)
        return QRect(viewport()->width() - sx - larghezza, y, larghezza, altezza);
    return QRect(sx, y, larghezza, altezza);
}

QRect VistaGriglia::cella(int r, int c) const
{
    if (r < 0 || r >= griglia_->Rows() || c < 0 || c >= griglia_->Cols())
        return {};
    return in_vista(bordi_[c], y_riga(r), bordi_[c + 1] - bordi_[c], altezza_);
}

std::pair<int, int> VistaGriglia::cella_in(const QPoint& p) const
{
    if (p.y() < altezza_)
        return {-1, -1};
    const int r = prima_riga() + (p.y() - altezza_) / altezza_;
    int x = p.x();
    if (layoutDirection() == Qt::RightToLeft)
        x = viewport()->width() - 1 - x;
    x += horizontalScrollBar()->value();
    if (r >= griglia_->Rows() || x < 0 || x >= bordi_.back())
        return {-1, -1};
    const auto dopo = std::upper_bound(bordi_.begin(), bordi_.end(), x);
    return {r, int(dopo - bordi_.begin()) - 1};
}

void VistaGriglia::adatta_altezza()
{
    altezza_ = std::max(1, fontMetrics().height() + 4);
}

void VistaGriglia::disponi()
{
    const QRect dentro = contentsRect();
    const int spessore = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, barra_v_);
    const int dati = griglia_->Rows() - 1;
    // A bar that comes takes room from the other direction: at most two
    // rounds settle it.
    bool con_v = false, con_h = false;
    int larghezza = dentro.width(), altezza = dentro.height();
    for (int giro = 0; giro < 3; ++giro) {
        larghezza = std::max(0, dentro.width() - (con_v ? spessore : 0));
        altezza = std::max(0, dentro.height() - (con_h ? spessore : 0));
        const bool v = dati > intere_in(altezza);
        const bool h = bordi_.back() > larghezza;
        if (v == con_v && h == con_h)
            break;
        con_v = con_v || v;
        con_h = con_h || h;
    }
    const QRect superficie(dentro.topLeft(), QSize(larghezza, altezza));
    auto posa = [&](QWidget* w, bool mostra, const QRect& r) {
        const QRect dove = QStyle::visualRect(layoutDirection(), dentro, r);
        if (mostra && w->geometry() != dove)
            w->setGeometry(dove);
        if (w->isVisibleTo(this) != mostra) {
            // A bar that comes while a frame's changes are held (a scan's
            // rows outgrow the view) is painted once at the frame's end, with
            // the range the frame's other rows leave it.
            if (mostra && w != superficie_ && isVisible())
                cadenza::a_fine_quadro(w);
            w->setVisible(mostra);
        }
    };
    const QSize prima = superficie_->size();
    posa(superficie_, true, superficie);
    // Mirrored, every cell moves with the width; the focus mark of a grid
    // with no current row frames the whole surface.
    if (superficie_->size() != prima && (layoutDirection() == Qt::RightToLeft || (hasFocus() && griglia_->Row() < 1)))
        cadenza::aggiorna(superficie_);
    posa(barra_v_, con_v, QRect(superficie.right() + 1, dentro.top(), spessore, altezza));
    posa(barra_h_, con_h, QRect(dentro.left(), superficie.bottom() + 1, larghezza, spessore));
    posa(angolo_, con_v && con_h, QRect(superficie.right() + 1, superficie.bottom() + 1, spessore, spessore));

    // The ranges: the vertical bar counts the rows that can sit first under
    // the fixed row, so that its end shows the last row whole.
    const int intere = intere_in(altezza);
    barra_v_->setRange(0, std::max(0, dati - intere));
    if (barra_v_->pageStep() != intere)
        barra_v_->setPageStep(intere);
    barra_h_->setRange(0, std::max(0, bordi_.back() - larghezza));
    if (barra_h_->pageStep() != std::max(1, larghezza))
        barra_h_->setPageStep(std::max(1, larghezza));
    if (barra_h_->singleStep() != altezza_)
        barra_h_->setSingleStep(altezza_);
}

void VistaGriglia::colonne_cambiate()
{
    const int n = griglia_->Cols();
    const int destra_prima = bordi_.back();
    bordi_.assign(n + 1, 0);
    for (int c = 0; c < n; ++c)
        bordi_[c + 1] = bordi_[c] + griglia_->larghezza_pixel(c);
    fissa_dipinta_.assign(size_t(n), std::nullopt);
    disponi();
    // Below the last row, and beyond the last column where it was and
    // where it is, the view is bare whatever the columns are: only the rows
    // are painted again, as far as the wider of the two.
    if (isVisible())
        cadenza::aggiorna(viewport(), zona_righe(0, griglia_->Rows() - 1, std::max(destra_prima, bordi_.back())));
}

void VistaGriglia::righe_cambiate(int da)
{
    disponi();
    if (!isVisible())
        return;
    const QRect v = viewport()->rect();
    const int y = std::max(altezza_, y_riga(std::max(da, prima_riga())));
    if (y > v.bottom())
        return;
    // An appended row changes its own strip only; below it the view is bare
    // either way. Anything else moves the rows below. Beyond the last column
    // the view is bare at every height.
    const int altezza = da == griglia_->Rows() - 1 ? altezza_ : v.height() - y;
    cadenza::aggiorna(viewport(), in_vista(0, y, bordi_.back(), altezza) & v);
}

void VistaGriglia::ridisegna_righe(int da, int a)
{
    if (isVisible())
        cadenza::aggiorna(viewport(), zona_righe(da, a, bordi_.back()));
}

QRegion VistaGriglia::zona_righe(int da, int a, int destra) const
{
    if (a < da || a < 0 || da >= griglia_->Rows())
        return {};
    da = std::max(da, 0);
    a = std::min(a, griglia_->Rows() - 1);
    const QRect v = viewport()->rect();
    // The fixed row, then the rows that show below it, as far across as
    // the columns reach.
    QRegion zona;
    if (da == 0)
        zona += in_vista(0, 0, destra, altezza_) & v;
    const int primo = std::max({da, 1, prima_riga()});
    if (primo <= a) {
        const int y = y_riga(primo);
        const int fine = std::min(v.height(), y_riga(a) + altezza_);
        if (y < v.height() && fine > y)
            zona += in_vista(0, y, destra, fine - y) & v;
    }
    return zona;
}

void VistaGriglia::ridisegna_cella(int r, int c)
{
    if (!isVisible() || r < 0 || r >= griglia_->Rows())
        return;
    const QRect q = cella(r, c);
    if (r > 0 && q.top() < altezza_)
        return;
    const QRect dentro = q & viewport()->rect();
    if (!dentro.isEmpty())
        cadenza::aggiorna(viewport(), dentro);
}

void VistaGriglia::ridisegna_tutto()
{
    cadenza::aggiorna(viewport());
}

void VistaGriglia::fissa_cambiata()
{
    if (confronto_chiesto_)
        return;
    confronto_chiesto_ = true;
    cadenza::poi(this, [this] { confronta_fissa(); });
}

void VistaGriglia::confronta_fissa()
{
    confronto_chiesto_ = false;
    const int n = griglia_->Cols();
    fissa_dipinta_.resize(size_t(n));
    for (int c = 0; c < n; ++c)
        if (fissa_dipinta_[size_t(c)] != griglia_->cella(0, c))
            ridisegna_cella(0, c);
}

void VistaGriglia::mostra_riga(int r)
{
    if (r < 1 || r >= griglia_->Rows())
        return;
    QScrollBar* v = verticalScrollBar();
    const int indice = r - 1;
    if (indice < v->value())
        v->setValue(indice);
    else if (indice >= v->value() + righe_intere())
        v->setValue(indice - righe_intere() + 1);
    // The current column too, as far as it fits.
    const int c = griglia_->Col();
    if (c < 0 || c >= griglia_->Cols())
        return;
    QScrollBar* h = horizontalScrollBar();
    const int larghezza = viewport()->width();
    if (bordi_[c + 1] > h->value() + larghezza)
        h->setValue(bordi_[c + 1] - larghezza);
    if (bordi_[c] < h->value())
        h->setValue(bordi_[c]);
}

void VistaGriglia::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    disponi();
}

void VistaGriglia::wheelEvent(QWheelEvent* e)
{
    // As a scroll area does: the wheel moves the vertical bar, or the
    // horizontal one for a sideways turn.
    const bool di_lato = std::abs(e->angleDelta().x()) > std::abs(e->angleDelta().y());
    QScrollBar* b = di_lato ? barra_h_ : barra_v_;
    QCoreApplication::sendEvent(b, e);
}

void VistaGriglia::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        fissa_dipinta_.assign(fissa_dipinta_.size(), std::nullopt);
        adatta_altezza();
        disponi();
        ridisegna_tutto();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        ridisegna_tutto();
        break;
    default:
        break;
    }
}

QRect VistaGriglia::posto_fuoco() const
{
    const int r = griglia_->Row();
    if (r < 1)
        return viewport()->rect();
    return cella(r, griglia_->Col());
}

void VistaGriglia::dipingi(QPaintEvent* e)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    const MSFlexGrid& g = *griglia_;
    const int righe = g.Rows();
    const int colonne = g.Cols();
    const int corrente = g.Row();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int larghezza = viewport()->width();
    const int scorrimento = horizontalScrollBar()->value();
    const int prima = prima_riga();
    QStyleOption opt;
    opt.initFrom(this);
    const QColor linea = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, this)));
    const int margine = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const Qt::Alignment allinea = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    // Below the last row and beyond the last column the view is bare.
    const int fondo = (righe - prima + 1) * altezza_;
    const QRect tutte = in_vista(0, 0, bordi_.back(), std::max(altezza_, fondo));

    for (const QRect& zona : e->region()) {
        for (const QRect& nuda : QRegion(zona).subtracted(tutte))
            p.fillRect(nuda, pal.brush(QPalette::Base));
        // The columns this part crosses, in the grid's own left-to-right plane.
        const int x0 = (rtl ? larghezza - 1 - zona.right() : zona.left()) + scorrimento;
        const int x1 = (rtl ? larghezza - 1 - zona.left() : zona.right()) + scorrimento;
        const int c0 = int(std::upper_bound(bordi_.begin(), bordi_.end(), x0) - bordi_.begin()) - 1;
        if (c0 >= colonne || x1 < 0)
            continue;
        // Row 0 is the fixed row at the top; then the rows from `prima` on.
        const int da = zona.top() < altezza_ ? 0 : prima + (zona.top() - altezza_) / altezza_;
        const int a = std::min(righe - 1, prima + (zona.bottom() - altezza_) / altezza_);
        for (int r = da; r <= a; r = r == 0 ? prima : r + 1) {
            const int y = y_riga(r);
            const bool evidenza = r >= 1 && r == corrente;
            for (int c = std::max(c0, 0); c < colonne && bordi_[c] <= x1; ++c) {
                const int w = bordi_[c + 1] - bordi_[c];
                if (w <= 0)
                    continue;
                const QRect q = in_vista(bordi_[c], y, w, altezza_);
                if (r == 0 && size_t(c) < fissa_dipinta_.size()) {
                    if (QRegion(q).subtracted(e->region()).isEmpty())
                        fissa_dipinta_[size_t(c)] = g.cella(0, c);
                    else
                        fissa_dipinta_[size_t(c)].reset();
                }
                const bool fissa = r == 0 || c == 0;
                QPalette::ColorRole fondo_cella = QPalette::Base, testo = QPalette::Text;
                if (evidenza) {
                    fondo_cella = QPalette::Highlight;
                    testo = QPalette::HighlightedText;
                } else if (fissa) {
                    fondo_cella = QPalette::Button;
                    testo = QPalette::ButtonText;
                }
                p.fillRect(q, pal.brush(fondo_cella));
                // The grid lines are the cell's bottom edge and its far
                // edge in reading order.
                p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), linea);
                p.fillRect(QRect(rtl ? q.left() : q.right(), q.top(), 1, q.height()), linea);
                const QString& t = g.cella(r, c);
                if (t.isEmpty())
                    continue;
                const QRect dentro = q.adjusted(rtl ? 1 + margine : margine, 0, rtl ? -margine : -1 - margine, -1);
                if (dentro.width() <= 0)
                    continue;
                p.setPen(pal.color(testo));
                p.drawText(dentro, int(allinea) | Qt::TextSingleLine, t);
            }
        }
    }

    // The focus mark, a dotted frame, shows whatever gave the grid the focus.
    if (!hasFocus())
        return;
    const QRect f = posto_fuoco();
    if (f.width() < 4 || f.height() < 4 || !e->region().intersects(f))
        return;
    const bool in_cella = corrente >= 1;
    p.setClipping(false);
    p.setPen(QPen(pal.color(in_cella ? QPalette::HighlightedText : QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f.adjusted(1, 1, -2, -2));
}

void VistaGriglia::rilascio(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    e->accept();
    if (dopo_doppio_) {
        // The release that ends a double click is not a new click.
        dopo_doppio_ = false;
        return;
    }
    const auto [r, c] = cella_in(e->position().toPoint());
    if (r >= 1)
        griglia_->clic_utente(r, c, false);
}

void VistaGriglia::doppio_clic(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    e->accept();
    dopo_doppio_ = true;
    const auto [r, c] = cella_in(e->position().toPoint());
    if (r >= 1)
        griglia_->clic_utente(r, c, true);
}

void VistaGriglia::keyPressEvent(QKeyEvent* e)
{
    // Tab and Shift+Tab never get here: they leave the grid for the next and
    // previous control. Only the user's choice of a row makes it current: Up
    // and Down choose the row above or below, as a click on it does; the
    // other moving keys only scroll.
    const bool semplice = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (semplice)
            griglia_->freccia(e->key() == Qt::Key_Down ? 1 : -1);
        break;
    case Qt::Key_Left:
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        v->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        v->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        // Typing does not look for a row either.
        e->ignore();
        return;
    }
    e->accept();
}

void VistaGriglia::focusInEvent(QFocusEvent* e)
{
    QFrame::focusInEvent(e);
    cadenza::aggiorna(viewport(), posto_fuoco());
    annuncia_fuoco_griglia(this);
}

void VistaGriglia::focusOutEvent(QFocusEvent* e)
{
    QFrame::focusOutEvent(e);
    cadenza::aggiorna(viewport(), posto_fuoco());
}
