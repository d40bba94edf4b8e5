#include "platform/picturebox.h"

#include "platform/schermo.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QFrame>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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
    QRect impronta;    // every pixel the operation may change (follows from the rest)

    bool operator==(const Operazione& o) const
    {
        return genere == o.genere && r == o.r && colore == o.colore && modo == o.modo && font == o.font &&
               testo == o.testo;
    }
    // Two boxes that draw alike and may differ only in where they lie: the
    // pixels that come out differently are those covered by one of them only.
    bool stesso_riquadro(const Operazione& o) const
    {
        return genere == Riquadro && o.genere == Riquadro && colore == o.colore && modo == o.modo;
    }
};

// A text in the box's font, shaped and laid out once; drawn from its
// layout.
struct TestoPreparato {
    double larghezza = 0;   // advance, pixels
    QRect contorno;         // pixels it may touch, from its top-left corner
    std::shared_ptr<QTextLayout> impaginato;
};

// Beyond this many operations without a Cls the drawing so far becomes the
// background, so memory stays bounded.
constexpr size_t max_operazioni = 256;

// The stored value of a pixel of colour c in a 32-bit RGB image, exactly as
// QImage::fill would store it.
quint32 pixel_di(const QColor& c)
{
    QImage uno(1, 1, QImage::Format_RGB32);
    uno.fill(c);
    return reinterpret_cast<const quint32*>(uno.constScanLine(0))[0];
}

// A box in the Not Xor Pen mode turns every stored pixel p into p ^ m for one
// m that depends on the colour alone. m is read from what the painter itself
// does to two different pixels; nullopt if the two disagree, and then the
// painter draws the box.
std::optional<quint32> maschera_not_xor(QRgb colore)
{
    QImage prova(2, 1, QImage::Format_RGB32);
    auto* px = reinterpret_cast<quint32*>(prova.scanLine(0));
    const quint32 v0 = 0xFF000000u, v1 = 0xFF5AC396u;
    px[0] = v0;
    px[1] = v1;
    {
        QPainter p(&prova);
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.fillRect(prova.rect(), QColor::fromRgb(colore));
    }
    px = reinterpret_cast<quint32*>(prova.scanLine(0));
    const quint32 m = px[0] ^ v0;
    if ((px[1] ^ v1) != m)
        return std::nullopt;
    return m;
}

// The changed pixels as few rectangles: each group of rectangles that lie
// close together becomes one rectangle, as high as all of them. Every rectangle
// costs the toolkit a paint and a flush of its own, while the few pixels
// more cost next to nothing (the image holds them all). A new text and the
// old one, a little narrower or wider, overlap in steps; the done part's
// edge lies elsewhere.
constexpr int vicinanza = 8;  // pixels

QRegion raccolta(const QRegion& zona)
{
    if (zona.rectCount() <= 1)
        return zona;
    std::vector<QRect> gruppi;
    for (const QRect& r : zona) {
        QRect g = r;
        // Joins every group within reach, and what that brings within reach.
        for (bool unito = true; unito;) {
            unito = false;
            for (auto it = gruppi.begin(); it != gruppi.end(); ++it) {
                if (it->adjusted(-vicinanza, -vicinanza, vicinanza, vicinanza).intersects(g)) {
                    g |= *it;
                    gruppi.erase(it);
                    unito = true;
                    break;
                }
            }
        }
        gruppi.push_back(g);
    }
    // One band for all of them: rectangles of unlike heights side by side
    // would be cut into bands, that is into more rectangles.
    const QRect tutto = zona.boundingRect();
    QRegion r;
    for (const QRect& g : gruppi)
        r += QRect(g.left(), tutto.top(), g.width(), tutto.height());
    return r;
}
}  // namespace

class ImmaginePersistente {
public:
    QFrame* widget = nullptr;
    bool autoredraw = false;
    std::vector<Operazione> operazioni;   // since the last Cls (on top of fondo)
    std::vector<Operazione> disegnate;    // what immagine holds
    bool sporca = true;                   // immagine must be drawn again whole
    QRegion da_mostrare;                  // pixels changed since the last update()
    QImage fondo;                         // null: plain background
    QImage immagine;
    QColor sfondo;
    QColor penna = Qt::black;
    int modo = PictureBox::CopyPen;
    double x = 0, y = 0;                  // current position, scale units
    std::optional<double> scala_l, scala_a;  // user scale widths; none: twips
    QFont font;
    int generazione_font = 0;
    double altezza_testo = QFontMetricsF(QFont()).height();  // the font's line height, pixels
    double ascesa_testo = QFontMetricsF(QFont()).ascent();   // and its ascent
    mutable QHash<QString, TestoPreparato> testi;
    mutable QString ultimo_testo;                      // the last text looked up
    mutable const TestoPreparato* ultimo = nullptr;    // its entry in testi; none after a change of testi
    // The last colours looked up: background pixel and Not Xor Pen mask.
    std::optional<std::pair<QRgb, quint32>> pixel_sfondo;
    std::optional<std::pair<QRgb, std::optional<quint32>>> maschera;
    long long rasterizzazioni = 0;
    long long complete = 0;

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
        const QFontMetricsF metriche(font);
        altezza_testo = metriche.height();
        ascesa_testo = metriche.ascent();
        testi.clear();
        ultimo = nullptr;
        // Texts already drawn are drawn again in the new font.
        sporca = true;
    }

    const TestoPreparato& preparato(const QString& t) const
    {
        // A text is measured and then printed: the last one is at hand.
        if (ultimo && ultimo_testo == t)
            return *ultimo;
        auto it = testi.find(t);
        if (it != testi.end()) {
            ultimo_testo = t;
            ultimo = &*it;
            return *it;
        }
        if (testi.size() > 512)
            testi.clear();
        ultimo = nullptr;
        TestoPreparato tp;
        tp.impaginato = std::make_shared<QTextLayout>(t, font);
        QTextLayout& l = *tp.impaginato;
        QTextOption opzioni;
        opzioni.setWrapMode(QTextOption::NoWrap);
        l.setTextOption(opzioni);
        l.setCacheEnabled(true);
        l.beginLayout();
        QTextLine riga = l.createLine();
        if (riga.isValid())
            riga.setPosition(QPointF(0, 0));
        l.endLayout();
        tp.larghezza = riga.isValid() ? riga.horizontalAdvance() : 0.0;
        // The pixels it may touch: its ink (which may reach beyond the
        // advance and the line), its advance and line, and a margin for
        // antialiasing and hinting. The ink is read from the glyphs just
        // laid out, where they are drawn: measuring the text apart would
        // shape it a second time.
        QRectF inchiostro;
        for (const QGlyphRun& run : l.glyphRuns()) {
            const QRawFont carattere = run.rawFont();
            const QList<quint32> glifi = run.glyphIndexes();
            const QList<QPointF> posti = run.positions();
            for (qsizetype i = 0; i < glifi.size() && i < posti.size(); ++i)
                inchiostro |= carattere.boundingRect(glifi[i]).translated(posti[i]);
        }
        const int m = 2 + static_cast<int>(std::ceil(altezza_testo / 10));
        const int sinistra = static_cast<int>(std::floor(std::min(0.0, inchiostro.left()))) - m;
        const int destra = static_cast<int>(std::ceil(std::max(tp.larghezza, inchiostro.right()))) + m;
        const int sopra = static_cast<int>(std::floor(std::min(0.0, inchiostro.top()))) - m;
        const int sotto = static_cast<int>(std::ceil(std::max(altezza_testo, inchiostro.bottom()))) + m;
        tp.contorno = QRect(QPoint(sinistra, sopra), QPoint(destra, sotto));
        ultimo_testo = t;
        ultimo = &*testi.insert(t, std::move(tp));
        return *ultimo;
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

    // Draws op where it meets zona (all of it when zona is null). A box is
    // filled only there; a text is drawn whole under the painter's clip.
    void disegna(QPainter& p, const Operazione& op, const QRegion* zona = nullptr) const
    {
        if (op.genere == Operazione::Riquadro) {
            p.setCompositionMode(op.modo == PictureBox::NotXorPen ? QPainter::RasterOp_NotSourceXorDestination
                                                                  : QPainter::CompositionMode_SourceOver);
            const QColor colore = QColor::fromRgb(op.colore);
            if (!zona) {
                p.fillRect(op.r, colore);
                return;
            }
            for (const QRect& r : *zona & op.r)
                p.fillRect(r, colore);
        } else {
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setPen(QColor::fromRgb(op.colore));
            preparato(op.testo).impaginato->draw(&p, op.r.topLeft());
        }
    }

    quint32 valore_sfondo()
    {
        const QRgb c = sfondo.rgba();
        if (!pixel_sfondo || pixel_sfondo->first != c)
            pixel_sfondo.emplace(c, pixel_di(sfondo));
        return pixel_sfondo->second;
    }
    std::optional<quint32> maschera_di(QRgb colore)
    {
        if (!maschera || maschera->first != colore)
            maschera.emplace(colore, maschera_not_xor(colore));
        return maschera->second;
    }

    // The background over the given part of the image.
    void sfondo_in(const QRegion& zona)
    {
        const quint32 v = valore_sfondo();
        for (const QRect& r : zona)
            for (int riga = r.top(); riga <= r.bottom(); ++riga) {
                auto* px = reinterpret_cast<quint32*>(immagine.scanLine(riga));
                std::fill(px + r.left(), px + r.right() + 1, v);
            }
    }

    void rasterizza_tutta()
    {
        const QSize s = interno();
        if (immagine.size() != s)
            immagine = QImage(s, QImage::Format_RGB32);
        ++complete;
        if (immagine.isNull())
            return;
        immagine.fill(valore_sfondo());
        QPainter p(&immagine);
        if (!fondo.isNull())
            p.drawImage(0, 0, fondo);
        p.setFont(font);
        for (const Operazione& op : operazioni)
            disegna(p, op);
    }

    // Brings the image from `disegnate` to `operazioni` by drawing again only
    // the pixels where the two lists can differ; `cambiata` receives them.
    // The result is pixel for pixel what a whole redraw gives. False when a
    // whole redraw is needed instead.
    bool rasterizza_parte(QRegion& cambiata)
    {
        const QRect tutta(QPoint(0, 0), immagine.size());
        const size_t n = std::max(disegnate.size(), operazioni.size());
        size_t prima_diversa = n;
        QRegion zona;
        for (size_t i = 0; i < n; ++i) {
            const Operazione* a = i < disegnate.size() ? &disegnate[i] : nullptr;
            const Operazione* b = i < operazioni.size() ? &operazioni[i] : nullptr;
            if (a && b && *a == *b)
                continue;
            prima_diversa = std::min(prima_diversa, i);
            if (a && b && a->stesso_riquadro(*b)) {
                zona += QRegion(a->r).xored(QRegion(b->r));
            } else {
                if (a)
                    zona += a->impronta;
                if (b)
                    zona += b->impronta;
            }
        }
        zona &= tutta;
        cambiata = zona;
        if (zona.isEmpty())
            return true;
        if (zona.boundingRect() == tutta)
            return false;

        if (prima_diversa == n - 1) {
            // Only the last box moved. Not Xor Pen undoes itself, so where
            // one of the two boxes lies alone it is drawn once more: added
            // pixels get it, pixels it no longer covers lose it.
            const Operazione* a = n - 1 < disegnate.size() ? &disegnate[n - 1] : nullptr;
            const Operazione* b = n - 1 < operazioni.size() ? &operazioni[n - 1] : nullptr;
            const Operazione* box = b ? b : a;
            if (box->genere == Operazione::Riquadro && box->modo == PictureBox::NotXorPen &&
                (!a || !b || a->stesso_riquadro(*b))) {
                if (const auto m = maschera_di(box->colore)) {
                    for (const QRect& r : zona)
                        for (int riga = r.top(); riga <= r.bottom(); ++riga) {
                            auto* px = reinterpret_cast<quint32*>(immagine.scanLine(riga));
                            for (int c = r.left(); c <= r.right(); ++c)
                                px[c] ^= *m;
                        }
                } else {
                    QPainter p(&immagine);
                    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
                    for (const QRect& r : zona)
                        p.fillRect(r, QColor::fromRgb(box->colore));
                }
                return true;
            }
        }
        sfondo_in(zona);
        QPainter p(&immagine);
        p.setClipRegion(zona);
        if (!fondo.isNull())
            p.drawImage(0, 0, fondo);
        p.setFont(font);
        for (const Operazione& op : operazioni)
            if (zona.intersects(op.impronta))
                disegna(p, op, &zona);
        return true;
    }

    void rasterizza()
    {
        QRegion cambiata;
        if (sporca || immagine.size() != interno() || !rasterizza_parte(cambiata)) {
            rasterizza_tutta();
            cambiata = QRect(QPoint(0, 0), immagine.size());
        }
        if (!cambiata.isEmpty()) {
            ++rasterizzazioni;
            da_mostrare += cambiata;
        }
        disegnate = operazioni;
        sporca = false;
    }
};

class SuperficieDisegno : public QFrame {
public:
    SuperficieDisegno(ImmaginePersistente* img, QWidget* genitore) : QFrame(genitore), img_(img)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        setFocusPolicy(Qt::NoFocus);
        // The border and the image cover every pixel: nothing beneath needs
        // painting first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Puts on screen the pixels drawn since the last time: at once (as a
    // refresh asks), or with the next pass over the events. Only the changed
    // pixels are painted: the toolkit then paints and flushes just that part
    // of the window.
    void mostra(bool subito)
    {
        if (img_->da_mostrare.isEmpty())
            return;
        const QRegion r = raccolta(img_->da_mostrare).translated(contentsRect().topLeft());
        img_->da_mostrare = QRegion();
        if (subito && r.rectCount() == 1)
            repaint(r.boundingRect());
        else if (subito)
            repaint(r);
        else
            update(r);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QFrame::resizeEvent(e);
        img_->misura();
    }
    void paintEvent(QPaintEvent* e) override
    {
        const QRect dentro = contentsRect();
        // The sunken border only when the update reaches it: redrawing the
        // strip touches the inner area alone.
        if (!dentro.contains(e->rect()))
            QFrame::paintEvent(e);
        if (!img_->aggiornata())
            img_->rasterizza();
        QPainter p(this);
        const QRegion parte = e->region() & dentro;
        for (const QRect& r : parte)
            p.drawImage(r.topLeft(), img_->immagine, r.translated(-dentro.topLeft()));
        // Changes this paint did not reach still go to the screen.
        img_->da_mostrare -= parte.translated(-dentro.topLeft());
        mostra(false);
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
    return img_->preparato(t).larghezza / img_->px_x();
}

double PictureBox::TextHeight(const QString&) const
{
    return img_->altezza_testo / img_->px_y();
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
    img_->aggiungi({Operazione::Testo, QRect(x, y, 0, 0), t, img_->penna.rgb(), CopyPen, img_->generazione_font,
                    img_->preparato(t).contorno.translated(x, y)});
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
    const QRect r(a, c, b - a, d - c);
    img_->aggiungi({Operazione::Riquadro, r, QString(), colore.rgb(), img_->modo, 0, r});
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
    static_cast<SuperficieDisegno*>(widget())->mostra(true);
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

long long PictureBox::rasterizzazioni_complete() const
{
    return img_->complete;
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
