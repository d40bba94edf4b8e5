#include "platform/picturebox.h"

#include "platform/schermo.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHash>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {
// One drawing operation, already in pixels of the inner area, so that two
// drawings that look the same compare equal.
struct Operazione {
    enum Genere { Testo, Riquadro } genere;
    QRect r;           // Riquadro: the filled pixels; Testo: r.topLeft() is the text's corner
    QString testo;
    QRgb colore;
    int modo;          // drawing mode of a box
    int font;          // generation of the box's font used by a text

    bool operator==(const Operazione& o) const
    {
        return genere == o.genere && r == o.r && colore == o.colore && modo == o.modo && font == o.font &&
               testo == o.testo;
    }
};

// Beyond this many operations without a Cls the drawing so far becomes the
// background, so memory stays bounded.
constexpr size_t max_operazioni = 256;
}  // namespace

class ImmaginePersistente {
public:
    QFrame* widget = nullptr;
    bool autoredraw = false;
    std::vector<Operazione> operazioni;   // since the last Cls (on top of fondo)
    std::vector<Operazione> disegnate;    // what immagine holds
    bool sporca = true;                   // immagine must be drawn again
    bool da_mostrare = false;             // immagine changed since the last update()
    QImage fondo;                         // null: plain background
    QImage immagine;
    QColor sfondo;
    QColor penna = Qt::black;
    int modo = PictureBox::CopyPen;
    double x = 0, y = 0;                  // current position, scale units
    std::optional<double> scala_l, scala_a;  // user scale widths; none: twips
    QFont font;
    int generazione_font = 0;
    mutable QFontMetricsF metriche{QFont()};
    mutable QHash<QString, double> larghezze;  // text advance in pixels
    long long rasterizzazioni = 0;

    // The inner area's size, kept from the last resize: asking the widget
    // every time costs more than the rest of a redraw.
    QSize interno_px;
    QSize interno() const { return interno_px; }
    void misura()
    {
        const QSize s = widget->contentsRect().size().expandedTo({0, 0});
        if (s != interno_px) {
            interno_px = s;
            sporca = true;
        }
    }
    // Pixels per scale unit.
    double px_x() const
    {
        const int w = interno().width();
        return scala_l && *scala_l != 0 ? w / *scala_l : Schermo::dpi() / 1440.0;
    }
    double px_y() const
    {
        const int h = interno().height();
        return scala_a && *scala_a != 0 ? h / *scala_a : Schermo::dpi() / 1440.0;
    }

    void cambia_font(const QFont& f)
    {
        font = f;
        ++generazione_font;
        metriche = QFontMetricsF(font);
        larghezze.clear();
    }

    double larghezza_px(const QString& t) const
    {
        auto it = larghezze.constFind(t);
        if (it != larghezze.constEnd())
            return *it;
        if (larghezze.size() > 512)
            larghezze.clear();
        const double w = metriche.horizontalAdvance(t);
        larghezze.insert(t, w);
        return w;
    }

    void aggiungi(Operazione op)
    {
        operazioni.push_back(std::move(op));
        if (operazioni.size() > max_operazioni) {
            rasterizza();
            fondo = immagine;
            operazioni.clear();
            disegnate.clear();
        }
    }

    bool aggiornata() const { return !sporca && operazioni == disegnate; }

    void rasterizza()
    {
        const QSize s = interno();
        if (immagine.size() != s)
            immagine = QImage(s, QImage::Format_RGB32);
        ++rasterizzazioni;
        if (!immagine.isNull()) {
            immagine.fill(sfondo);
            QPainter p(&immagine);
            if (!fondo.isNull())
                p.drawImage(0, 0, fondo);
            for (const Operazione& op : operazioni) {
                if (op.genere == Operazione::Riquadro) {
                    p.setCompositionMode(op.modo == PictureBox::NotXorPen
                                             ? QPainter::RasterOp_NotSourceXorDestination
                                             : QPainter::CompositionMode_SourceOver);
                    p.fillRect(op.r, QColor::fromRgb(op.colore));
                } else {
                    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                    p.setFont(font);
                    p.setPen(QColor::fromRgb(op.colore));
                    p.drawText(QPointF(op.r.left(), op.r.top() + metriche.ascent()), op.testo);
                }
            }
        }
        disegnate = operazioni;
        sporca = false;
        da_mostrare = true;
    }
};

class SuperficieDisegno : public QFrame {
public:
    SuperficieDisegno(ImmaginePersistente* img, QWidget* genitore) : QFrame(genitore), img_(img)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QFrame::resizeEvent(e);
        img_->misura();
    }
    void paintEvent(QPaintEvent* e) override
    {
        // The sunken border only when the update reaches it: redrawing the
        // strip touches the inner area alone.
        if (!contentsRect().contains(e->rect()))
            QFrame::paintEvent(e);
        if (!img_->aggiornata())
            img_->rasterizza();
        img_->da_mostrare = false;
        QPainter p(this);
        p.drawImage(contentsRect().topLeft(), img_->immagine);
    }

private:
    ImmaginePersistente* img_;
};

PictureBox::PictureBox(Form& f, const DescrizioneControllo& d, Controllo* c)
    : Controllo(f, d, c), img_(std::make_unique<ImmaginePersistente>())
{
    auto* w = new SuperficieDisegno(img_.get(), genitore());
    img_->widget = w;
    imposta_widget(w);
    img_->sfondo = d.colore_sfondo.isValid() ? d.colore_sfondo : w->palette().color(QPalette::Button);
    if (d.colore_testo.isValid())
        img_->penna = d.colore_testo;
}

PictureBox::~PictureBox() = default;

void PictureBox::prepara(const DescrizioneControllo& d)
{
    Controllo::prepara(d);
    img_->cambia_font(widget()->font());
}

bool PictureBox::AutoRedraw() const
{
    return img_->autoredraw;
}

void PictureBox::setAutoRedraw(bool v)
{
    img_->autoredraw = v;
}

void PictureBox::Cls()
{
    img_->operazioni.clear();
    if (!img_->fondo.isNull()) {
        img_->fondo = QImage();
        img_->sporca = true;
    }
    img_->x = 0;
    img_->y = 0;
}

double PictureBox::ScaleWidth() const
{
    return img_->scala_l ? *img_->scala_l : Schermo::twips(img_->interno().width());
}

void PictureBox::setScaleWidth(double u)
{
    if (u != 0 && std::isfinite(u))
        img_->scala_l = u;
}

double PictureBox::ScaleHeight() const
{
    return img_->scala_a ? *img_->scala_a : Schermo::twips(img_->interno().height());
}

void PictureBox::setScaleHeight(double u)
{
    if (u != 0 && std::isfinite(u))
        img_->scala_a = u;
}

double PictureBox::TextWidth(const QString& t) const
{
    return img_->larghezza_px(t) / img_->px_x();
}

double PictureBox::TextHeight(const QString&) const
{
    return img_->metriche.height() / img_->px_y();
}

double PictureBox::CurrentX() const
{
    return img_->x;
}

void PictureBox::setCurrentX(double x)
{
    img_->x = x;
}

double PictureBox::CurrentY() const
{
    return img_->y;
}

void PictureBox::setCurrentY(double y)
{
    img_->y = y;
}

void PictureBox::Print(const QString& t)
{
    const int x = static_cast<int>(std::lround(img_->x * img_->px_x()));
    const int y = static_cast<int>(std::lround(img_->y * img_->px_y()));
    img_->aggiungi({Operazione::Testo, QRect(x, y, 0, 0), t, img_->penna.rgb(), CopyPen, img_->generazione_font});
    img_->x = 0;
    img_->y += TextHeight(t);
}

int PictureBox::DrawMode() const
{
    return img_->modo;
}

void PictureBox::setDrawMode(int modo)
{
    img_->modo = modo;
}

void PictureBox::LineBF(double x1, double y1, double x2, double y2, const QColor& colore)
{
    const double sx = img_->px_x();
    const double sy = img_->px_y();
    const int a = static_cast<int>(std::lround(std::min(x1, x2) * sx));
    const int b = static_cast<int>(std::lround(std::max(x1, x2) * sx));
    const int c = static_cast<int>(std::lround(std::min(y1, y2) * sy));
    const int d = static_cast<int>(std::lround(std::max(y1, y2) * sy));
    if (b <= a || d <= c)
        return;  // covers no pixel
    img_->aggiungi({Operazione::Riquadro, QRect(a, c, b - a, d - c), QString(), colore.rgb(), img_->modo, 0});
    img_->x = x2;
    img_->y = y2;
}

QColor PictureBox::ForeColor() const
{
    return img_->penna;
}

void PictureBox::setForeColor(const QColor& c)
{
    img_->penna = c;
}

QColor PictureBox::BackColor() const
{
    return img_->sfondo;
}

void PictureBox::setBackColor(const QColor& c)
{
    // Changing the background clears the drawing.
    img_->sfondo = c;
    Cls();
    img_->sporca = true;
}

void PictureBox::Refresh()
{
    if (!img_->aggiornata())
        img_->rasterizza();
    if (img_->da_mostrare) {
        img_->da_mostrare = false;
        widget()->update(widget()->contentsRect());
    }
}

const QImage& PictureBox::immagine() const
{
    if (!img_->aggiornata())
        img_->rasterizza();
    return img_->immagine;
}

long long PictureBox::rasterizzazioni() const
{
    return img_->rasterizzazioni;
}

bool PictureBox::scrivi(Proprieta p, double v)
{
    if (!Controllo::scrivi(p, v))
        return false;
    if (p == Proprieta::FontSize)
        img_->cambia_font(widget()->font());
    return true;
}

void PictureBox::applica_geometria()
{
    Controllo::applica_geometria();
    img_->misura();
}
