#include "platform/flexgrid.h"

#include "platform/schermo.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QCache>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {
constexpr double larghezza_predefinita = 960;  // twips, a new column's width
}

// The cells, row by row in one vector, so appending a row only appends.
// Grid row 0 (the fixed row) is the view's horizontal header; grid row r > 0
// is the view's row r - 1.
class ModelloGriglia : public QAbstractTableModel {
public:
    explicit ModelloGriglia(int righe, int colonne)
        : righe_(std::max(1, righe)), mostrate_(righe_), colonne_(std::max(1, colonne))
    {
        celle_.resize(static_cast<size_t>(righe_) * colonne_);
    }

    // The view knows the rows it was told of: after last rows were removed,
    // a few more than the grid holds until the removal is announced.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : mostrate_ - 1; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : colonne_; }

    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!i.isValid())
            return {};
        const int r = i.row() + 1;
        if (r >= righe_)
            return {};  // removed, not yet announced
        switch (ruolo) {
        case Qt::DisplayRole:
            return cella(r, i.column());
        case Qt::BackgroundRole:
            if (r == corrente)
                return colore_evidenza;
            if (i.column() == 0)
                return colore_fisso;
            return {};
        case Qt::ForegroundRole:
            if (r == corrente)
                return colore_testo_evidenza;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override
    {
        if (o == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < colonne_)
            return cella(0, sezione);
        if (ruolo == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QAbstractTableModel::headerData(sezione, o, ruolo);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    int righe() const { return righe_; }
    int colonne() const { return colonne_; }

    const QString& cella(int r, int c) const { return celle_[static_cast<size_t>(r) * colonne_ + c]; }

    void imposta_cella(int r, int c, const QString& t)
    {
        celle_[static_cast<size_t>(r) * colonne_ + c] = t;
        if (r == 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else
            emit dataChanged(index(r - 1, c), index(r - 1, c), ruoli_testo);
    }

    void aggiungi_riga(const QStringList& testi)
    {
        annuncia_rimozioni();
        beginInsertRows({}, righe_ - 1, righe_ - 1);
        const size_t base = celle_.size();
        celle_.resize(base + colonne_);
        for (int c = 0; c < colonne_ && c < testi.size(); ++c)
            celle_[base + c] = testi[c];
        mostrate_ = ++righe_;
        endInsertRows();
    }

    // Removing the last row is announced to the view once for all the last
    // rows removed in a row, before anything else changes the rows or the
    // next pass over the events: the view's header walks all its rows at
    // every announcement, and a grid reset removes its rows one by one from
    // the last.
    void rimuovi_riga(int r)  // r >= 1
    {
        if (r == righe_ - 1) {
            celle_.resize(static_cast<size_t>(r) * colonne_);
            --righe_;
            if (!annuncio_in_attesa_) {
                annuncio_in_attesa_ = true;
                // Posted at normal priority: it runs before the pass paints.
                QTimer::singleShot(0, this, [this] { annuncia_rimozioni(); });
            }
            return;
        }
        annuncia_rimozioni();
        beginRemoveRows({}, r - 1, r - 1);
        const auto inizio = celle_.begin() + static_cast<ptrdiff_t>(r) * colonne_;
        celle_.erase(inizio, inizio + colonne_);
        mostrate_ = --righe_;
        endRemoveRows();
    }

    void annuncia_rimozioni()
    {
        annuncio_in_attesa_ = false;
        if (mostrate_ <= righe_)
            return;
        beginRemoveRows({}, righe_ - 1, mostrate_ - 2);
        mostrate_ = righe_;
        endRemoveRows();
    }

    void imposta_righe(int n)
    {
        annuncia_rimozioni();
        n = std::max(1, n);
        if (n > righe_) {
            beginInsertRows({}, righe_ - 1, n - 2);
            celle_.resize(static_cast<size_t>(n) * colonne_);
            righe_ = mostrate_ = n;
            endInsertRows();
        } else if (n < righe_) {
            beginRemoveRows({}, n - 1, righe_ - 2);
            celle_.resize(static_cast<size_t>(n) * colonne_);
            righe_ = mostrate_ = n;
            endRemoveRows();
        }
    }

    void imposta_colonne(int n)
    {
        n = std::max(1, n);
        if (n == colonne_)
            return;
        annuncia_rimozioni();
        beginResetModel();
        std::vector<QString> nuove(static_cast<size_t>(righe_) * n);
        for (int r = 0; r < righe_; ++r)
            for (int c = 0; c < std::min(n, colonne_); ++c)
                nuove[static_cast<size_t>(r) * n + c] = std::move(celle_[static_cast<size_t>(r) * colonne_ + c]);
        celle_ = std::move(nuove);
        colonne_ = n;
        endResetModel();
    }

    void svuota()
    {
        for (QString& s : celle_)
            s.clear();
        if (righe_ > 1)
            emit dataChanged(index(0, 0), index(righe_ - 2, colonne_ - 1), {Qt::DisplayRole});
        emit headerDataChanged(Qt::Horizontal, 0, colonne_ - 1);
    }

    void riga_cambiata(int r)
    {
        // One signal for the row: the view paints just the row's rectangle.
        if (r >= 1 && r < righe_)
            emit dataChanged(index(r - 1, 0), index(r - 1, colonne_ - 1), ruoli_evidenza);
    }

    int corrente = 0;
    const QList<int> ruoli_evidenza{Qt::BackgroundRole, Qt::ForegroundRole};
    const QList<int> ruoli_testo{Qt::DisplayRole};
    QColor colore_evidenza;
    QColor colore_testo_evidenza;
    QColor colore_fisso;

private:
    int righe_;
    int mostrate_;  // rows the view was told of, >= righe_
    bool annuncio_in_attesa_ = false;
    int colonne_;
    std::vector<QString> celle_;
};

// The grid's scroll bars. A scan that appends a row per hit changes the
// vertical range after every record, and every layout of the view raises the
// two bars' containers in turn, so the toolkit paints both bars again after
// every hit; but the thumb moves or shrinks by a pixel only every so many
// rows. A range change that leaves the bar looking as it is paints nothing,
// and a bar painted again without any change is copied from the pixels it
// keeps.
class BarraScorrimento : public QScrollBar {
public:
    explicit BarraScorrimento(Qt::Orientation o) : QScrollBar(o)
    {
        // The style fills the whole bar: nothing beneath needs painting
        // first when the thumb moves.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    bool event(QEvent* e) override
    {
        // Anything but a paint may change the look (pointer, focus,
        // palette, state): the kept pixels are dropped.
        if (e->type() != QEvent::Paint)
            disegno_ = QPixmap();
        return QScrollBar::event(e);
    }
    void sliderChange(SliderChange c) override
    {
        if (mostrato_ && aspetto() == *mostrato_)
            return;
        disegno_ = QPixmap();
        QScrollBar::sliderChange(c);
    }
    void paintEvent(QPaintEvent* e) override
    {
        if (in_disegno_) {
            QScrollBar::paintEvent(e);
            return;
        }
        const qreal dpr = devicePixelRatioF();
        const Aspetto ora = aspetto();
        if (!disegno_.isNull() && mostrato_ && ora == *mostrato_ && dpr == dpr_) {
            QPainter p(this);
            for (const QRect& r : e->region())
                p.drawPixmap(r, disegno_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
            return;
        }
        // A look painted for the first time is not kept: while a scan
        // appends rows the thumb changes at nearly every hit, and keeping
        // each look would paint the bar twice. A look painted again is kept.
        const bool di_nuovo = mostrato_ && ora == *mostrato_ && dpr == dpr_;
        mostrato_ = ora;
        dpr_ = dpr;
        disegno_ = QPixmap();
        QScrollBar::paintEvent(e);
        // The pixels to keep are painted apart, once this paint is over (a
        // widget cannot paint itself elsewhere while it paints).
        if (di_nuovo && !da_conservare_) {
            da_conservare_ = true;
            QTimer::singleShot(0, this, [this] {
                da_conservare_ = false;
                conserva();
            });
        }
    }

private:
    // Everything the bar's painting depends on that a change of range,
    // steps or value can alter.
    struct Aspetto {
        QRect cursore;
        QSize dimensione;
        QStyle::State stato;
        bool vuota = false, al_minimo = false, al_massimo = false;
        bool operator==(const Aspetto&) const = default;
    };
    Aspetto aspetto() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
                size(),
                opt.state,
                minimum() == maximum(),
                value() <= minimum(),
                value() >= maximum()};
    }
    void conserva()
    {
        const qreal dpr = devicePixelRatioF();
        if (!isVisible() || !mostrato_ || !(aspetto() == *mostrato_))
            return;  // changed since: the next paint sees to it
        QPixmap pm((QSizeF(size()) * dpr).toSize());
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        in_disegno_ = true;
        render(&pm, QPoint(), QRegion(), QWidget::RenderFlags());
        in_disegno_ = false;
        disegno_ = pm;
        dpr_ = dpr;
    }

    std::optional<Aspetto> mostrato_;  // the look last painted; none: never painted
    QPixmap disegno_;                  // its pixels; null: none kept
    qreal dpr_ = 0;
    bool in_disegno_ = false;
    bool da_conservare_ = false;
};

// Pixels of painted cells, kept by everything they depend on. The toolkit
// lays a cell's text out again at every paint, and a font too large for its
// glyph cache has every glyph filled as an outline each time: a scan that
// repaints rows drew the same texts over and over. A cell is painted once by
// the toolkit, into an image like the window's, onto the background beneath
// it, and a cell that looks the same, in any row, is then a copy of those
// pixels.
class PixelCelle {
public:
    // What the copy depends on beyond the cell's own look; none where a copy
    // could differ from painting in place: anything but a whole-pixel move
    // onto the window's image at one to one (a grab into a pixmap draws its
    // text otherwise), or a background that is not plain.
    struct Posto {
        QImage::Format formato;
        QColor sotto;
        int dpi_x, dpi_y;
    };
    static std::optional<Posto> posto(const QPainter* p, const QWidget* w, const QRect& r)
    {
        const QPaintDevice* d = p->paintEngine() ? p->paintEngine()->paintDevice() : nullptr;
        const QTransform t = p->deviceTransform();
        if (!w || !p->device() || p->device()->devType() != QInternal::Widget || !d || d->devType() != QInternal::Image ||
            t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
            d->devicePixelRatio() != 1 || r.isEmpty() || r.width() > 4096 || r.height() > 1024 ||
            p->compositionMode() != QPainter::CompositionMode_SourceOver || p->opacity() != 1 ||
            p->brushOrigin() != QPointF() || p->hasClipping() && p->clipBoundingRect().isEmpty())
            return std::nullopt;
        const QBrush sotto = w->palette().brush(w->backgroundRole());
        if (sotto.style() != Qt::SolidPattern || !sotto.isOpaque() || !w->autoFillBackground())
            return std::nullopt;
        return Posto{static_cast<const QImage*>(d)->format(), sotto.color(), w->logicalDpiX(), w->logicalDpiY()};
    }

    // Draws at r the pixels kept under `chiave` (the cell's look), painted
    // first by `dipingi` into a rectangle of r's size at the origin.
    template <class Dipingi>
    bool disegna(QPainter* p, const QRect& r, const Posto& posto, QString chiave, Dipingi dipingi)
    {
        chiave += QStringLiteral("|%1x%2|%3|%4|%5,%6|%7")
                      .arg(r.width())
                      .arg(r.height())
                      .arg(uint(posto.formato))
                      .arg(posto.sotto.rgba64(), 0, 16)
                      .arg(posto.dpi_x)
                      .arg(posto.dpi_y)
                      .arg(uint(p->renderHints()));
        const QImage* pronta = cache_.object(chiave);
        if (!pronta) {
            // A cell in each of its looks (current row or not) for a few
            // screens: a screen drawn again is a copy.
            const qint64 schermo = qint64(p->device()->width()) * p->device()->height() * 4 / 1024;
            cache_.setMaxCost(qsizetype(std::max<qint64>(minimo_, std::min<qint64>(schermi_ * schermo, 256 * 1024))));
            auto* im = new QImage(r.size(), posto.formato);
            im->fill(posto.sotto);
            // The font is sized for the widget's screen.
            im->setDotsPerMeterX(qRound(posto.dpi_x / 0.0254));
            im->setDotsPerMeterY(qRound(posto.dpi_y / 0.0254));
            {
                QPainter q(im);
                q.setRenderHints(p->renderHints());
                q.setFont(p->font());
                q.setPen(p->pen());
                q.setBrush(p->brush());
                dipingi(&q, QRect(QPoint(0, 0), r.size()));
            }
            const qsizetype costo = std::max<qsizetype>(1, im->sizeInBytes() / 1024);
            if (!cache_.insert(chiave, im, costo))
                return false;  // larger than the whole store
            pronta = cache_.object(chiave);
        }
        // The image is opaque: copied, not blended.
        const QPainter::CompositionMode modo = p->compositionMode();
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(r.topLeft(), *pronta);
        p->setCompositionMode(modo);
        return true;
    }

    // At least `minimo` kilobytes are kept, and `schermi` times the pixels
    // of the widget painted; the least recently drawn are dropped first.
    PixelCelle(int minimo, int schermi) : minimo_(minimo), schermi_(schermi) {}

private:
    int minimo_, schermi_;
    QCache<QString, QImage> cache_;
};

class DelegatoGriglia : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const override
    {
        const auto* w = qobject_cast<const QAbstractItemView*>(option.widget);
        const auto posto = w ? PixelCelle::posto(p, w->viewport(), option.rect) : std::nullopt;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, i);
        const QPalette::ColorGroup gruppo = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                            : (opt.state & QStyle::State_Active)  ? QPalette::Normal
                                                                                  : QPalette::Inactive;
        // The look is the text, font, colours and state; selection, focus,
        // icons and alternate rows are left to the toolkit.
        if (!posto || (opt.backgroundBrush.style() != Qt::NoBrush && opt.backgroundBrush.style() != Qt::SolidPattern) ||
            opt.features & ~QStyleOptionViewItem::HasDisplay ||
            opt.state & (QStyle::State_HasFocus | QStyle::State_Selected) ||
            opt.palette.brush(gruppo, QPalette::Text).style() != Qt::SolidPattern) {
            QStyledItemDelegate::paint(p, option, i);
            return;
        }
        QString chiave;
        chiave.reserve(opt.text.size() + 128);
        chiave += opt.text;
        chiave += QChar(0);
        chiave += opt.font.key();
        chiave += QStringLiteral("|%1|%2|%3|%4|%5")
                      .arg(opt.backgroundBrush.style() == Qt::NoBrush ? 0 : opt.backgroundBrush.color().rgba64() | 1, 0, 16)
                      .arg(opt.palette.color(gruppo, QPalette::Text).rgba64(), 0, 16)
                      .arg(uint(opt.state), 0, 16)
                      .arg(uint(opt.displayAlignment) | uint(opt.textElideMode) << 16 | uint(opt.direction) << 20, 0, 16)
                      .arg(reinterpret_cast<quintptr>(w->style()), 0, 16);
        const bool fatto = pixel_.disegna(p, option.rect, *posto, chiave, [&](QPainter* q, const QRect& r) {
            QStyleOptionViewItem o = option;
            o.rect = r;
            QStyledItemDelegate::paint(q, o, i);
        });
        if (!fatto)
            QStyledItemDelegate::paint(p, option, i);
    }

private:
    mutable PixelCelle pixel_{4 * 1024, 6};
};

// The fixed row, shown as the header. Its size follows the header texts
// alone (no column is sized to its cells), yet the toolkit forgets it at
// every change of a cell, and measures all the header texts again when the
// view next lays itself out: once per hit in a scan.
class Intestazione : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void dataChanged(const QModelIndex&, const QModelIndex&, const QList<int>&) override {}

    // The sections' pixels are kept as the cells' are (see PixelCelle).
    void paintSection(QPainter* p, const QRect& r, int sezione) const override
    {
        const auto posto = PixelCelle::posto(p, viewport(), r);
        QStyleOptionHeaderV2 o;
        initStyleOption(&o);
        initStyleOptionForIndex(&o, sezione);
        // The sections' fill is drawn from their own corner; a patterned
        // palette would need the toolkit's brush origin.
        const bool semplici = o.palette.brush(QPalette::Button).style() == Qt::SolidPattern &&
                              o.palette.brush(QPalette::Window).style() == Qt::SolidPattern;
        if (!posto || !semplici || !o.icon.isNull()) {
            QHeaderView::paintSection(p, r, sezione);
            return;
        }
        QString chiave;
        chiave.reserve(o.text.size() + 128);
        chiave += o.text;
        chiave += QChar(0);
        chiave += p->font().key();
        chiave += QStringLiteral("|h|%1|%2|%3|%4|%5|%6|%7")
                      .arg(o.palette.cacheKey(), 0, 16)
                      .arg(uint(o.state), 0, 16)
                      .arg(uint(o.position) | uint(o.selectedPosition) << 8 | uint(o.sortIndicator) << 16 |
                               uint(o.orientation) << 24,
                           0, 16)
                      .arg(uint(o.textAlignment) | uint(o.textElideMode) << 16 | uint(o.direction) << 20, 0, 16)
                      .arg(uint(o.iconAlignment), 0, 16)
                      .arg(uint(o.section == 0) | uint(o.isSectionDragTarget) << 1, 0, 16)
                      .arg(reinterpret_cast<quintptr>(style()), 0, 16);
        const bool fatto = pixel_.disegna(p, r, *posto, chiave, [&](QPainter* q, const QRect& dove) {
            QHeaderView::paintSection(q, dove, sezione);
        });
        if (!fatto)
            QHeaderView::paintSection(p, r, sezione);
    }

private:
    mutable PixelCelle pixel_{1024, 3};
};

class VistaGriglia : public QTableView {
public:
    VistaGriglia(MSFlexGrid* g, QWidget* genitore) : QTableView(genitore), griglia_(g) {}

    // QTableView answers every change of the row count with a layout that
    // repaints the whole viewport, so a scan that appends a row per hit
    // would draw every visible cell again after every record. Here the
    // geometry is brought up to date once per pass over the events, and only
    // the rows from the first one that changed down to the bottom are drawn.
    void conta_righe_propria()
    {
        QObject::disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int,int)), this,
                            SLOT(rowCountChanged(int,int)));
        QObject::connect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
                         [this](int vecchie, int nuove) { righe_cambiate(vecchie, nuove); });
        // Every change of the vertical range lays the bars and the viewport
        // out again at the next pass, once per hit in a scan; but the layout
        // changes only when the bar is to come or go, that is when the range
        // becomes empty or stops being so.
        QScrollBar* sb = verticalScrollBar();
        if (QObject::disconnect(sb, SIGNAL(rangeChanged(int,int)), this, SLOT(_q_showOrHideScrollBars()))) {
            vuota_ = sb->minimum() >= sb->maximum();
            QObject::connect(sb, &QScrollBar::rangeChanged, this, [this](int minimo, int massimo) {
                const bool vuota = minimo >= massimo;
                if (vuota == vuota_ && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
                    return;
                vuota_ = vuota;
                QMetaObject::invokeMethod(this, "_q_showOrHideScrollBars", Qt::QueuedConnection);
            });
        }
    }

protected:
    // A change of cells repaints the cells' rectangle, found by arithmetic
    // while the rows are uniform: the toolkit's own lookup walks every row
    // above once rows were appended, that is once per hit in a scan.
    void dataChanged(const QModelIndex& da, const QModelIndex& a, const QList<int>& ruoli) override
    {
        if (QAccessible::isActive() || !da.isValid() || !a.isValid() || !ridisegna_celle(da, a))
            QTableView::dataChanged(da, a, ruoli);
    }

public:
    // Paints the cells from `da` to `a` again, their grid lines included;
    // false (nothing done) when the rows are not uniform.
    bool ridisegna_celle(const QModelIndex& da, const QModelIndex& a)
    {
        const int h = altezza_uniforme();
        if (h <= 0)
            return false;
        if (!isVisible())
            return true;
        const QRect v = viewport()->rect();
        const int y0 = da.row() * h - verticalOffset();
        const int y1 = (a.row() + 1) * h - verticalOffset();
        if (y1 <= v.top() || y0 > v.bottom())
            return true;
        const QHeaderView* o = horizontalHeader();
        const int x0 = o->sectionViewportPosition(da.column());
        const int x1 = o->sectionViewportPosition(a.column()) + o->sectionSize(a.column());
        // One pixel more on each side: the grid lines belong to the cells.
        const QRect r = QRect(QPoint(std::min(x0, x1) - 1, y0 - 1), QPoint(std::max(x0, x1), y1)) & v;
        if (!r.isEmpty())
            viewport()->update(r);
        return true;
    }

private:
    // The height of every row when all rows have the default height and none
    // is hidden (as in this program, whose rows are never resized); else 0.
    int altezza_uniforme() const
    {
        const QHeaderView* vh = verticalHeader();
        const int h = vh->defaultSectionSize();
        if (verticalScrollMode() != QAbstractItemView::ScrollPerItem || vh->hiddenSectionCount() != 0 || vh->sectionsMoved() ||
            vh->sectionResizeMode(0) != QHeaderView::Fixed || h <= 0 ||
            vh->length() != qint64(vh->count()) * h)
            return 0;
        return h;
    }

    void righe_cambiate(int vecchie, int nuove)
    {
        prima_cambiata_ = std::min(prima_cambiata_, std::min(vecchie, nuove));
        solo_aggiunte_ = solo_aggiunte_ && nuove > vecchie;
        if (geometria_in_attesa_)
            return;
        geometria_in_attesa_ = true;
        QTimer::singleShot(0, this, [this] {
            geometria_in_attesa_ = false;
            const int prima = std::exchange(prima_cambiata_, std::numeric_limits<int>::max());
            const bool aggiunte = std::exchange(solo_aggiunte_, true);
            if (aggiunte && aggiunte_in_fondo(prima))
                return;
            updateGeometries();
            const int n = model() ? model()->rowCount() : 0;
            int y = 0;
            if (prima < n)
                y = rowViewportPosition(prima);
            else if (n > 0)
                y = rowViewportPosition(n - 1) + rowHeight(n - 1);
            y = std::max(0, y);
            const QRect v = viewport()->rect();
            if (y <= v.bottom())
                viewport()->update(QRect(0, y, v.width(), v.height() - y));
        });
    }

    // Rows appended from `prima` on, with uniform rows: the vertical bar gets
    // the range and page the toolkit's layout would give it, and only the new
    // rows that show are painted; nothing walks the rows. False when the
    // toolkit's layout is needed (rows not uniform, the view scrolled to its
    // last row, where the toolkit keeps the last row at the bottom).
    bool aggiunte_in_fondo(int prima)
    {
        const int h = altezza_uniforme();
        if (h <= 0 || !model())
            return false;
        QScrollBar* sb = verticalScrollBar();
        const int valore = sb->value();
        if (sb->maximum() > 0 && valore == sb->maximum())
            return false;
        const int n = model()->rowCount();
        QSize vsize = viewport()->size();
        const QSize massima = maximumViewportSize();
        if (massima.width() >= horizontalHeader()->length() && qint64(massima.height()) >= qint64(n) * h)
            vsize = massima;
        const int in_vista = std::max(1, std::min(n, vsize.height() / h));
        sb->setRange(0, std::max(0, n - in_vista));
        // Each of these tells the bar its look may have changed.
        if (sb->pageStep() != in_vista)
            sb->setPageStep(in_vista);
        if (sb->singleStep() != 1)
            sb->setSingleStep(1);
        if (sb->value() != valore)
            return false;
        if (in_vista >= n && verticalOffset() != 0)
            return false;
        // Below the last row the view shows its bare background, so only the
        // new rows (and the grid line above them) change.
        const QRect v = viewport()->rect();
        const int y0 = prima * h - verticalOffset() - 1;
        const int y1 = n * h - verticalOffset();
        const QRect r = QRect(0, y0, v.width(), y1 - y0 + 1) & v;
        if (!r.isEmpty())
            viewport()->update(r);
        return true;
    }

    bool vuota_ = true;  // the vertical range, as last laid out
    bool geometria_in_attesa_ = false;
    bool solo_aggiunte_ = true;
    int prima_cambiata_ = std::numeric_limits<int>::max();

public:

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTableView::mouseReleaseEvent(e);
        if (e->button() != Qt::LeftButton)
            return;
        if (dopo_doppio_) {
            // The release that ends a double click is not a new click.
            dopo_doppio_ = false;
            return;
        }
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid())
            griglia_->clic_utente(i.row() + 1, i.column(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) {
            QTableView::mouseDoubleClickEvent(e);
            return;
        }
        dopo_doppio_ = true;
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid())
            griglia_->clic_utente(i.row() + 1, i.column(), true);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Tab and Shift+Tab never get here: they leave the grid for the next
        // and previous control. Only the user's choice of a row makes it
        // current: Up and Down choose the row above or below, as a click on
        // it does; the other moving keys only scroll.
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
    void mousePressEvent(QMouseEvent* e) override
    {
        QTableView::mousePressEvent(e);
        senza_cella_propria();
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QTableView::focusInEvent(e);
        senza_cella_propria();
        viewport()->update();
    }
    // The view's own current cell would carry the style's focus mark apart
    // from the grid's current cell: it is never kept.
    void senza_cella_propria()
    {
        if (selectionModel() && currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QTableView::focusOutEvent(e);
        viewport()->update();
    }
    // Where the focus mark goes: the current cell, or the grid's inside
    // when the fixed row (or no row) is current.
    QRect posto_fuoco() const
    {
        const int r = griglia_->riga_;
        if (r < 1)
            return viewport()->rect();
        return visualRect(model()->index(r - 1, griglia_->colonna_));
    }
    void paintEvent(QPaintEvent* e) override
    {
        QTableView::paintEvent(e);
        // The focus mark, a dotted frame, shows whatever gave the grid the
        // focus (the style would draw one only after a Tab).
        if (!hasFocus())
            return;
        const QRect r = posto_fuoco();
        if (r.width() < 4 || r.height() < 4 || !e->region().intersects(r))
            return;
        QPainter p(viewport());
        const bool cella = griglia_->riga_ >= 1;
        p.setPen(QPen(palette().color(cella ? QPalette::HighlightedText : QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }

private:
    MSFlexGrid* griglia_;
    bool dopo_doppio_ = false;
};

MSFlexGrid::MSFlexGrid(Form& f, const DescrizioneControllo& d, Controllo* c)
    : Controllo(f, d, c), modello_(std::make_unique<ModelloGriglia>(d.righe, d.colonne))
{
    vista_ = new VistaGriglia(this, genitore());
    vista_->setHorizontalHeader(new Intestazione(Qt::Horizontal, vista_));
    vista_->setVerticalScrollBar(new BarraScorrimento(Qt::Vertical));
    vista_->setHorizontalScrollBar(new BarraScorrimento(Qt::Horizontal));
    const QPalette pal = vista_->palette();
    modello_->colore_evidenza = pal.color(QPalette::Highlight);
    modello_->colore_testo_evidenza = pal.color(QPalette::HighlightedText);
    modello_->colore_fisso = pal.color(QPalette::Button);
    vista_->setModel(modello_.get());
    vista_->setItemDelegate(new DelegatoGriglia(vista_));
    vista_->conta_righe_propria();
    vista_->setSelectionMode(QAbstractItemView::NoSelection);
    vista_->setTabKeyNavigation(false);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setWordWrap(false);
    vista_->setTextElideMode(Qt::ElideNone);
    vista_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    vista_->setAutoScroll(false);
    vista_->verticalHeader()->hide();
    vista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* h = vista_->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setMinimumSectionSize(0);
    h->setStretchLastSection(false);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imposta_widget(vista_);
    larghezze_.assign(modello_->colonne(), larghezza_predefinita);
    for (int col = 0; col < modello_->colonne(); ++col)
        vista_->setColumnWidth(col, Schermo::pixel(larghezza_predefinita));
    modello_->corrente = riga_;
}

// The form destroys the view (with its other widgets) before the controls,
// so the model outlives the view that shows it.
MSFlexGrid::~MSFlexGrid() = default;

QTableView* MSFlexGrid::vista() const
{
    return vista_;
}

int MSFlexGrid::Rows() const
{
    return modello_->righe();
}

void MSFlexGrid::setRows(int n)
{
    modello_->imposta_righe(n);
    if (riga_ >= modello_->righe())
        setRow(modello_->righe() - 1);
}

int MSFlexGrid::Cols() const
{
    return modello_->colonne();
}

void MSFlexGrid::setCols(int n)
{
    modello_->imposta_colonne(n);
    larghezze_.resize(modello_->colonne(), larghezza_predefinita);
    for (int c = 0; c < modello_->colonne(); ++c)
        vista_->setColumnWidth(c, Schermo::pixel(larghezze_[c]));
    if (colonna_ >= modello_->colonne())
        colonna_ = modello_->colonne() - 1;
}

void MSFlexGrid::segna_riga_corrente(int vecchia)
{
    modello_->corrente = riga_;
    if (vecchia != riga_) {
        modello_->riga_cambiata(vecchia);
        modello_->riga_cambiata(riga_);
    }
}

void MSFlexGrid::setRow(int r)
{
    if (r < -1 || r >= modello_->righe())
        return;
    const int vecchia = riga_;
    riga_ = r;
    segna_riga_corrente(vecchia);
    // The current row's cells are painted again; the focus mark moves with
    // them, unless it leaves or takes the whole inside.
    if (vista_->hasFocus() && (vecchia < 1) != (riga_ < 1))
        vista_->viewport()->update();
}

void MSFlexGrid::setCol(int c)
{
    if (c < 0 || c >= modello_->colonne())
        return;
    const int vecchia = colonna_;
    colonna_ = c;
    segna_cella_fuoco(vecchia);
}

void MSFlexGrid::segna_cella_fuoco(int vecchia_colonna)
{
    // Only the cells the focus mark leaves and takes are painted again.
    if (!vista_->hasFocus() || riga_ < 1 || vecchia_colonna == colonna_)
        return;
    for (int c : {vecchia_colonna, colonna_}) {
        if (c < 0 || c >= modello_->colonne())
            continue;
        const QModelIndex i = modello_->index(riga_ - 1, c);
        // The toolkit's lookup of the cell walks every row above it.
        if (!vista_->ridisegna_celle(i, i))
            vista_->viewport()->update(vista_->visualRect(i));
    }
}

void MSFlexGrid::freccia(int passo)
{
    const int da = std::max(riga_, 0);
    const int a = da + passo;
    if (a < 1 || a >= modello_->righe())
        return;
    setRow(a);
    vista_->scrollTo(modello_->index(a - 1, colonna_));
    lancia_click();
}

QString MSFlexGrid::Text() const
{
    return TextMatrix(riga_, colonna_);
}

void MSFlexGrid::setText(const QString& t)
{
    setTextMatrix(riga_, colonna_, t);
}

QString MSFlexGrid::TextMatrix(int r, int c) const
{
    if (r < 0 || r >= modello_->righe() || c < 0 || c >= modello_->colonne())
        return QString();
    return modello_->cella(r, c);
}

void MSFlexGrid::setTextMatrix(int r, int c, const QString& t)
{
    if (r < 0 || r >= modello_->righe() || c < 0 || c >= modello_->colonne())
        return;
    modello_->imposta_cella(r, c, t);
}

void MSFlexGrid::Clear()
{
    modello_->svuota();
}

void MSFlexGrid::RemoveItem(int r)
{
    // The fixed row stays, and so does the last row below it.
    if (r < 1 || r >= modello_->righe() || modello_->righe() <= 2)
        return;
    const int vecchia = riga_;
    modello_->rimuovi_riga(r);
    if (riga_ >= modello_->righe())
        riga_ = modello_->righe() - 1;
    modello_->corrente = riga_;
    if (vecchia != riga_)
        modello_->riga_cambiata(riga_);
}

void MSFlexGrid::AddItem(const QString& testo)
{
    if (testo.isEmpty())
        modello_->aggiungi_riga({});
    else
        modello_->aggiungi_riga(testo.split(QLatin1Char('\t')));
}

double MSFlexGrid::ColWidth(int c) const
{
    if (c < 0 || c >= static_cast<int>(larghezze_.size()))
        return 0;
    return larghezze_[c];
}

void MSFlexGrid::setColWidth(int c, double twips)
{
    if (c < 0 || c >= static_cast<int>(larghezze_.size()) || twips < 0)
        return;
    larghezze_[c] = twips;
    vista_->setColumnWidth(c, Schermo::pixel(twips));
}

QRect MSFlexGrid::rettangolo_cella(int r, int c) const
{
    if (r < 1 || r >= modello_->righe() || c < 0 || c >= modello_->colonne())
        return {};
    return vista_->visualRect(modello_->index(r - 1, c));
}

void MSFlexGrid::clic_utente(int r, int c, bool doppio)
{
    setRow(r);
    setCol(c);
    if (doppio)
        lancia_dblclick();
    else
        lancia_click();
}

void MSFlexGrid::adatta_altezza_righe()
{
    vista_->verticalHeader()->setDefaultSectionSize(vista_->fontMetrics().height() + 4);
}

void MSFlexGrid::prepara(const DescrizioneControllo& d)
{
    Controllo::prepara(d);
    adatta_altezza_righe();
}

bool MSFlexGrid::scrivi(Proprieta p, double v)
{
    if (!Controllo::scrivi(p, v))
        return false;
    if (p == Proprieta::FontSize)
        adatta_altezza_righe();
    return true;
}
