// The picture box: scales, text measurement and printing, the filled box in
// the Not Xor Pen and normal modes, clearing, redraws that change nothing, and
// redraws of only the changed pixels that must equal a whole redraw.
#include "ambiente.h"
#include "moduli_prova.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

#include <cstring>
#include <vector>

namespace {

class Disegno : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        azzera_stati();
        f = Forms::istanza<Prova>();
        ASSERT_NE(f, nullptr);
        b = &f->ctl<PictureBox>(u"Picture1");
        b->setBackColor(Qt::white);
        larghezza = b->immagine().width();
        altezza = b->immagine().height();
    }
    QRgb px(int x, int y) const { return b->immagine().pixel(x, y) & 0xFFFFFF; }
    Prova* f = nullptr;
    PictureBox* b = nullptr;
    int larghezza = 0;
    int altezza = 0;
};

TEST_F(Disegno, InnerAreaAndDefaultScaleInTwips)
{
    // 8175 x 255 twips at 96 dpi: 545 x 17 pixels, less a 2-pixel border.
    EXPECT_EQ(larghezza, 541);
    EXPECT_EQ(altezza, 13);
    EXPECT_DOUBLE_EQ(b->ScaleWidth(), 541 * 15.0);
    EXPECT_DOUBLE_EQ(b->ScaleHeight(), 13 * 15.0);
    b->setScaleWidth(100);
    EXPECT_DOUBLE_EQ(b->ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(b->ScaleHeight(), 13 * 15.0);  // the other axis keeps its units
    const QFontMetricsF m(b->widget()->font());
    EXPECT_NEAR(b->TextWidth("46%"), m.horizontalAdvance("46%") / 5.41, 1e-9);
    EXPECT_NEAR(b->TextHeight("46%"), m.height() * 15.0, 1e-9);
}

TEST_F(Disegno, NotXorPenBoxInvertsWhatLiesBeneathAndTwiceRestoresIt)
{
    b->setScaleWidth(100);
    b->setDrawMode(PictureBox::NotXorPen);
    EXPECT_EQ(b->DrawMode(), 10);
    b->LineBF(0, 0, 50, b->ScaleHeight(), Qt::black);
    const int bordo = static_cast<int>(std::lround(50 * 5.41));
    for (int y : {0, altezza / 2, altezza - 1}) {
        EXPECT_EQ(px(0, y), 0x000000u);
        EXPECT_EQ(px(bordo - 1, y), 0x000000u);
        EXPECT_EQ(px(bordo, y), 0xFFFFFFu);
        EXPECT_EQ(px(larghezza - 1, y), 0xFFFFFFu);
    }
    b->LineBF(25, 0, 75, b->ScaleHeight(), Qt::black);
    EXPECT_EQ(px(bordo - 5, 3), 0xFFFFFFu);  // inverted twice
    EXPECT_EQ(px(bordo + 5, 3), 0x000000u);
    EXPECT_EQ(px(5, 3), 0x000000u);
}

TEST_F(Disegno, NotXorPenWithAColourGivesTheInverseOfTheXor)
{
    b->setBackColor(QColor(0x20, 0x40, 0x80));
    b->setDrawMode(PictureBox::NotXorPen);
    b->LineBF(0, 0, b->ScaleWidth(), b->ScaleHeight(), QColor(0x0F, 0x0F, 0x0F));
    EXPECT_EQ(px(10, 5), (~(0x204080u ^ 0x0F0F0Fu)) & 0xFFFFFF);
}

TEST_F(Disegno, CopyPenBoxPaintsItsColour)
{
    b->setScaleWidth(100);
    EXPECT_EQ(b->DrawMode(), PictureBox::CopyPen);
    b->LineBF(10, 0, 20, b->ScaleHeight(), Qt::red);
    EXPECT_EQ(px(60, 4), 0xFF0000u);
    EXPECT_EQ(px(40, 4), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(b->CurrentX(), 20);  // the box leaves the position at its second corner
}

TEST_F(Disegno, PrintWritesAtTheCurrentPositionAndMovesDown)
{
    b->setScaleWidth(100);
    b->setCurrentX(50);
    b->setCurrentY(0);
    b->Print("88");
    EXPECT_DOUBLE_EQ(b->CurrentX(), 0);
    EXPECT_DOUBLE_EQ(b->CurrentY(), b->TextHeight("88"));
    int scuri_sinistra = 0, scuri_destra = 0;
    const QImage& img = b->immagine();
    for (int y = 0; y < altezza; ++y)
        for (int x = 0; x < larghezza; ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++(x < 270 ? scuri_sinistra : scuri_destra);
    EXPECT_EQ(scuri_sinistra, 0);  // nothing left of the position
    EXPECT_GT(scuri_destra, 10);
}

TEST_F(Disegno, ClsClearsToTheBackgroundAndReturnsToTheCorner)
{
    b->LineBF(0, 0, b->ScaleWidth(), b->ScaleHeight(), Qt::black);
    b->setCurrentX(300);
    b->setCurrentY(40);
    b->Cls();
    EXPECT_DOUBLE_EQ(b->CurrentX(), 0);
    EXPECT_DOUBLE_EQ(b->CurrentY(), 0);
    EXPECT_EQ(px(100, 6), 0xFFFFFFu);
}

TEST_F(Disegno, RepeatingTheSameDrawingRastersNothingNew)
{
    auto strip = [&](double p) {
        b->Cls();
        b->setScaleWidth(100);
        b->setDrawMode(PictureBox::NotXorPen);
        b->setCurrentX(40);
        b->setCurrentY(0);
        b->Print(QString::number(std::lround(p)) + "%");
        b->LineBF(0, 0, p, b->ScaleHeight(), Qt::black);
        b->Refresh();
    };
    strip(45.60);
    const long long dopo_primo = b->rasterizzazioni();
    strip(45.60);
    strip(45.61);  // the same pixels: the box still ends on the same column
    EXPECT_EQ(b->rasterizzazioni(), dopo_primo);
    strip(46.0);   // one column more, and another text
    EXPECT_EQ(b->rasterizzazioni(), dopo_primo + 1);
    const QImage primo = b->immagine();
    strip(45.60);
    EXPECT_NE(b->immagine(), primo);
}

TEST_F(Disegno, ResizingRedrawsAtTheNewSize)
{
    b->setScaleWidth(100);
    b->LineBF(0, 0, 100, b->ScaleHeight(), Qt::black);
    ASSERT_TRUE(b->setWidth(8175 * 2));
    EXPECT_EQ(b->immagine().width(), 1086);
    EXPECT_EQ(px(1085, 5), 0xFFFFFFu);  // the box was drawn for the old size
    b->Cls();
    b->LineBF(0, 0, 100, b->ScaleHeight(), Qt::black);
    EXPECT_EQ(px(1085, 5), 0x000000u);
}

TEST_F(Disegno, ManyDrawingsWithoutClsKeepTheirResult)
{
    b->setScaleWidth(100);
    b->setDrawMode(PictureBox::NotXorPen);
    for (int i = 0; i < 1001; ++i)  // an odd number of inversions
        b->LineBF(0, 0, 10, b->ScaleHeight(), Qt::black);
    EXPECT_EQ(px(20, 5), 0x000000u);
    EXPECT_EQ(px(60, 5), 0xFFFFFFu);
}

// ------------------------------------------------ redrawing only what changed

const DescrizioneForm def_strisce = {
    .nome = "Strisce", .caption = "Strisce", .width = 8388, .height = 3000, .font = {"Arial", 8.4, true}};
const DescrizioneControllo tab_strisce[] = {
    {.tipo = Tipo::PictureBox, .nome = "Picture1", .left = 120, .top = 120, .width = 8175, .height = 375},
    {.tipo = Tipo::PictureBox, .nome = "Picture2", .left = 120, .top = 720, .width = 8175, .height = 375},
};

class Strisce : public Form {
public:
    Strisce() : Form(def_strisce, tab_strisce) {}
};

// A progress strip drawn the way the scans draw it: the text in the middle,
// then the done part inverted over it.
void striscia(PictureBox& b, double p, const QString& testo)
{
    b.Cls();
    b.setScaleWidth(100);
    b.setDrawMode(PictureBox::NotXorPen);
    b.setCurrentX(50 - b.TextWidth(testo) / 2);
    b.setCurrentY((b.ScaleHeight() - b.TextHeight(testo)) / 2);
    b.Print(testo);
    b.LineBF(0, 0, p, b.ScaleHeight(), Qt::black);
    b.Refresh();
}

QString percento(double p)
{
    const long n = std::lround(p);
    return (n == 0 ? QString() : QString::number(n)) + QLatin1Char('%');
}

// Up in small steps, down in larger ones, then jumps, and steps where only
// the text or only the box changes.
std::vector<std::pair<double, QString>> passi()
{
    std::vector<std::pair<double, QString>> v;
    for (double p = 0; p <= 100; p += 0.37)
        v.emplace_back(p, percento(p));
    v.emplace_back(100, percento(100));
    for (double p = 100; p >= 0; p -= 1.3)
        v.emplace_back(p, percento(p));
    for (double p : {0.0, 100.0, 3.0, 97.0, 50.0, 0.1, 0.0, 49.9, 50.1})
        v.emplace_back(p, percento(p));
    v.emplace_back(50.1, QStringLiteral("51%"));        // the text alone
    v.emplace_back(50.1, QStringLiteral("100%"));
    v.emplace_back(50.1, QStringLiteral("%"));
    v.emplace_back(62.5, QStringLiteral("%"));          // the box alone
    v.emplace_back(12.5, QStringLiteral("%"));
    return v;
}

// The first pixel where two images differ in their stored bytes, or "".
std::string prima_differenza(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return "different size or format";
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y);
    return "";
}

// The box's image as the screen shows it at device pixel ratio dpr: each of
// its pixels drawn as dpr x dpr device pixels.
QImage in_pixel_schermo(const QImage& img, qreal dpr)
{
    return img.scaled((QSizeF(img.size()) * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

class DisegnoParziale : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        f = Forms::istanza<Strisce>();
        ASSERT_NE(f, nullptr);
        a = &f->ctl<PictureBox>(u"Picture1");
        b = &f->ctl<PictureBox>(u"Picture2");
        a->setBackColor(Qt::white);
        b->setBackColor(Qt::white);
    }
    // The strip for step (p, t) drawn whole in the second box.
    const QImage& intera(double p, const QString& t)
    {
        const long long prima = b->rasterizzazioni_complete();
        b->setBackColor(Qt::white);  // forgets what was drawn: the next drawing is drawn whole
        striscia(*b, p, t);
        const QImage& img = b->immagine();
        EXPECT_EQ(b->rasterizzazioni_complete(), prima + 1);
        return img;
    }
    Strisce* f = nullptr;
    PictureBox* a = nullptr;
    PictureBox* b = nullptr;
};

TEST_F(DisegnoParziale, EveryStepEqualsAWholeRedrawByteForByte)
{
    striscia(*a, 0, percento(0));
    const long long complete = a->rasterizzazioni_complete();
    const long long disegni = a->rasterizzazioni();
    const auto v = passi();
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& [p, t] = v[i];
        striscia(*a, p, t);
        ASSERT_EQ(prima_differenza(a->immagine(), intera(p, t)), "")
            << "step " << i << ": " << p << " " << t.toStdString();
    }
    // The steps were really drawn in part (only the jump from 0 to 100 changes
    // every pixel), and something changed at most of them.
    EXPECT_LE(a->rasterizzazioni_complete() - complete, 1);
    EXPECT_GT(a->rasterizzazioni() - disegni, static_cast<long long>(v.size()) / 2);
}

TEST_F(DisegnoParziale, OtherColoursAndModesToo)
{
    // A box in a colour (Not Xor Pen with a colour is not a plain inversion),
    // and a normal-mode box over the text.
    auto disegno = [](PictureBox& x, double p, QColor colore, int modo) {
        x.Cls();
        x.setScaleWidth(100);
        x.setForeColor(Qt::darkBlue);
        x.setCurrentX(40);
        x.setCurrentY(0);
        x.Print(QStringLiteral("Wy%"));
        x.setDrawMode(modo);
        x.LineBF(p / 2, 0, p, x.ScaleHeight() / 2, colore);
        x.Refresh();
    };
    for (int modo : {PictureBox::NotXorPen, PictureBox::CopyPen})
        for (double p = 0; p <= 100; p += 2.9) {
            disegno(*a, p, QColor(0x30, 0xA0, 0x55), modo);
            b->setBackColor(Qt::white);
            disegno(*b, p, QColor(0x30, 0xA0, 0x55), modo);
            ASSERT_EQ(prima_differenza(a->immagine(), b->immagine()), "") << "mode " << modo << " at " << p;
        }
}

TEST_F(DisegnoParziale, TheScreenShowsEveryStepAtOnce)
{
    // Only the changed pixels are sent to the screen; as soon as the strip is
    // refreshed, before any pass over the events, the window must show the
    // whole strip as drawn, border included.
    f->Show();
    FaiEventi();
    QWidget* w = a->widget();
    ASSERT_NE(w->window()->windowHandle(), nullptr);
    const qreal dpr = w->devicePixelRatioF();
    const auto v = passi();
    for (size_t i = 0; i < v.size(); i += 3) {
        const auto& [p, t] = v[i];
        striscia(*a, p, t);
        const QImage visto = sullo_schermo(w);
        ASSERT_FALSE(visto.isNull());
        const QImage atteso = w->grab().toImage().convertToFormat(QImage::Format_RGB32);  // painted whole
        ASSERT_EQ(prima_differenza(visto, atteso), "") << "step " << i << ": " << p << " " << t.toStdString();
        const QRect dentro = in_pixel(w->contentsRect(), dpr);
        ASSERT_EQ(prima_differenza(visto.copy(dentro), in_pixel_schermo(intera(p, t), dpr)), "") << "step " << i;
        FaiEventi();
    }
}

// A window made larger keeps its old backing store until the next paint
// pass. A strip moved into the new area and drawn before that pass must not
// be copied past the store's end, and the screen shows it once painted.
TEST_F(DisegnoParziale, EachStepPaintsItsChangesAsAFewRectanglesOfOneBand)
{
    // Each rectangle of a paint costs a paint and a flush of its own: a step
    // paints the done part's edge and the text, each as one rectangle of the
    // same height, and nothing beyond the inside of the strip.
    f->Show();
    FaiEventi();
    QWidget* w = a->widget();
    struct Zone : QObject {
        std::vector<QRegion> v;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                v.push_back(static_cast<QPaintEvent*>(e)->region());
            return false;
        }
    } zone;
    w->installEventFilter(&zone);
    for (const auto& [p, t] : passi()) {
        zone.v.clear();
        striscia(*a, p, t);
        for (const QRegion& r : zone.v) {
            EXPECT_LE(r.rectCount(), 2) << p << " " << t.toStdString();
            const QRect tutto = r.boundingRect();
            for (const QRect& q : r)
                EXPECT_TRUE(q.top() == tutto.top() && q.bottom() == tutto.bottom()) << p << " " << t.toStdString();
            EXPECT_TRUE(w->contentsRect().contains(tutto)) << p << " " << t.toStdString();
        }
    }
    w->removeEventFilter(&zone);
}

TEST_F(DisegnoParziale, AStripBeyondAStoreNotYetResizedWaitsForThePaintPass)
{
    f->Show();
    FaiEventi();
    QWidget* w = a->widget();
    QWidget* finestra = w->window();
    const QSize prima = finestra->size();
    finestra->resize(prima.width() * 2, prima.height() * 3);
    // Just past the old store's last row, where a stray copy would write first.
    w->move(w->x(), prima.height());
    for (const auto& [p, t] : passi())
        striscia(*a, p, t);
    FaiEventi();
    const QImage visto = sullo_schermo(w);
    const qreal dpr = w->devicePixelRatioF();
    const auto ultimo = passi().back();
    EXPECT_EQ(prima_differenza(visto.copy(in_pixel(w->contentsRect(), dpr)),
                               in_pixel_schermo(intera(ultimo.first, ultimo.second), dpr)),
              "");
}

// A frame laid over the strip's lower edge, by a little (its border's empty
// rows over the strip) and by more (its title over the strip): the screen
// over the strip must show, at every step, the window as painted whole.
const DescrizioneForm def_sotto_cornice = {
    .nome = "SottoCornice", .caption = "SottoCornice", .width = 8388, .height = 3000, .font = {"Arial", 8.4, true}};

template <int Sopra>
const DescrizioneControllo tab_sotto_cornice[] = {
    {.tipo = Tipo::PictureBox, .nome = "Picture1", .left = 120, .top = 120, .width = 8175, .height = 375},
    {.tipo = Tipo::Frame, .nome = "Frame1", .left = 120, .top = 495 - Sopra, .width = 8175, .height = 1200,
     .testo = "Localita limitrofe"},
};

template <int Sopra>
class SottoCornice : public Form {
public:
    SottoCornice() : Form(def_sotto_cornice, tab_sotto_cornice<Sopra>) {}
};

template <int Sopra>
void sotto_cornice()
{
    auto* finestra = Forms::istanza<SottoCornice<Sopra>>();
    ASSERT_NE(finestra, nullptr);
    finestra->Show();
    FaiEventi();
    FaiEventi();
    auto& s = finestra->template ctl<PictureBox>(u"Picture1");
    s.setBackColor(Qt::white);
    QWidget* w = s.widget();
    QWidget* tutta = w->window();
    ASSERT_NE(tutta->windowHandle(), nullptr);
    const QRect zona(w->mapTo(tutta, QPoint(0, 0)), w->size());
    const auto v = passi();
    for (size_t i = 0; i < v.size(); i += 4) {
        const auto& [p, t] = v[i];
        striscia(s, p, t);
        const QImage visto = sullo_schermo(tutta, zona);
        const QImage atteso = tutta->grab(zona).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(prima_differenza(visto, atteso), "") << "overlap " << Sopra << ", step " << i;
        FaiEventi();
    }
    finestra->Unload();
}

TEST_F(DisegnoParziale, UnderAFramesEdgeTheScreenShowsTheWindowAsPaintedWhole)
{
    sotto_cornice<15>();
    sotto_cornice<60>();
    sotto_cornice<200>();
}

}  // namespace
