// Window fitting and centring, focus, the progress strip and list selection,
// on real forms of the toolkit layer.
#include "common/finestre.h"
#include "platform/form.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A window laid out like the main window, with one control of each kind the
// fitting treats in its own way.
const DescrizioneForm def_principale = {
    .nome = "Principale", .caption = "Menu", .width = 8388, .height = 6600, .font = {"Arial", 8.4, true}};

const DescrizioneControllo tab_principale[] = {
    {.tipo = Tipo::Label, .nome = "Label1", .indice = 0, .left = 3720, .top = 120, .width = 900, .height = 420,
     .testo = "Sidero", .font = {"Monotype Corsiva", 18, true, true}, .autosize = true},
    {.tipo = Tipo::Image, .nome = "Image1", .left = 2700, .top = 1080, .width = 3285, .height = 4440},
    {.tipo = Tipo::Image, .nome = "Image2", .indice = 0, .left = 120, .top = 6120, .width = 2400, .height = 528},
    {.tipo = Tipo::MenuItem, .nome = "Help", .indice = 1, .testo = "Help"},
    {.tipo = Tipo::ComboBox, .nome = "Combo1", .left = 120, .top = 5040, .width = 2655, .height = 330},
    {.tipo = Tipo::PictureBox, .nome = "Picture1", .left = 120, .top = 2760, .width = 8175, .height = 255},
    {.tipo = Tipo::Frame, .nome = "Frame1", .left = 120, .top = 3000, .width = 8175, .height = 1215,
     .testo = "Localita limitrofe"},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 0, .contenitore = "Frame1", .left = 1560, .top = 240,
     .width = 855, .height = 330},
    {.tipo = Tipo::MSFlexGrid, .nome = "MSFlexGrid1", .left = 120, .top = 360, .width = 8175, .height = 2415,
     .righe = 2, .colonne = 5},
    {.tipo = Tipo::TextBox, .nome = "Text1", .indice = 0, .left = 2880, .top = 5040, .width = 3735, .height = 300},
    {.tipo = Tipo::TextBox, .nome = "Text1", .indice = 1, .left = 960, .top = 5400, .width = 855, .height = 300,
     .abilitato = false},
    {.tipo = Tipo::TextBox, .nome = "Text1", .indice = 17, .left = 7560, .top = 5760, .width = 852, .height = 252,
     .visibile = false},
    // The name tests compare letters exactly.
    {.tipo = Tipo::Label, .nome = "LabelImage", .left = 120, .top = 120, .width = 900, .height = 300},
    {.tipo = Tipo::Label, .nome = "imageLabel", .left = 120, .top = 480, .width = 900, .height = 300},
    {.tipo = Tipo::TextBox, .nome = "combo9", .left = 120, .top = 840, .width = 900, .height = 300},
    {.tipo = Tipo::TextBox, .nome = "ComboText", .left = 120, .top = 1200, .width = 900, .height = 300},
    {.tipo = Tipo::Label, .nome = "Label3", .left = 120, .top = 1560, .width = 900, .height = 300,
     .font = {"Arial", 10, true}},
};

struct StatoPrincipale {
    std::function<void(Form&)> nel_load;
} stato;

class Principale : public Form {
public:
    Principale() : Form(def_principale, tab_principale) {}

protected:
    void Load() override
    {
        if (stato.nel_load)
            stato.nel_load(*this);
    }
};

const DescrizioneForm def_piccola = {.nome = "Piccola", .caption = "Piccola", .width = 3516, .height = 1788};
const DescrizioneControllo tab_piccola[] = {
    {.tipo = Tipo::CommandButton, .nome = "Command1", .left = 120, .top = 120, .width = 1215, .height = 375,
     .testo = "&Chiudi"},
};
class Piccola : public Form {
public:
    Piccola() : Form(def_piccola, tab_piccola) {}
};

class Finestre : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schermo::imposta_dpi(96);
        // The figures below are those of a window without a frame, whatever
        // platform the tests run on; the frame cases fix one of their own.
        Schermo::imposta_cornice(QMargins());
        Schermo::imposta(19200, 14400);
        Programma::imposta_fine([] {});
        stato = {};
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }
};

// ----------------------------------------------------------- adatta_schermo

TEST_F(Finestre, FittingTheMainWindowToTheScreen)
{
    Principale* f = Forms::istanza<Principale>();
    ASSERT_NE(f, nullptr);
    f->setLeft(500);
    f->setTop(300);
    // The design's client area lies below the menu bar: the window's outer
    // height adds the bar to it.
    ASSERT_DOUBLE_EQ(f->Width(), 8388);
    const double h0 = f->Height();
    ASSERT_GT(h0, 6600);
    const double rx = 19200.0 / 8388;
    const double ry = 14000.0 / h0;
    auto& combo = f->ctl<ComboBox>(u"Combo1");
    auto& pic = f->ctl<PictureBox>(u"Picture1");
    auto& grid = f->ctl<MSFlexGrid>(u"MSFlexGrid1");
    grid.setColWidth(2, 1615);
    const double col0 = grid.ColWidth(0);

    adatta_schermo(*f);

    EXPECT_DOUBLE_EQ(f->Left(), 0);
    EXPECT_DOUBLE_EQ(f->Top(), 0);
    EXPECT_DOUBLE_EQ(f->Width(), 19200);
    EXPECT_DOUBLE_EQ(f->Height(), 14000);

    auto& brand = f->ctl<Label>(u"Label1", 0);
    EXPECT_NEAR(brand.Left(), 8515, 1);
    EXPECT_DOUBLE_EQ(brand.Top(), 120 * ry);
    EXPECT_DOUBLE_EQ(brand.FontSize(), 41);

    // Every other control scaled by the same ratios.
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    EXPECT_DOUBLE_EQ(t.Left(), 2880 * rx);
    EXPECT_DOUBLE_EQ(t.Top(), 5040 * ry);
    EXPECT_DOUBLE_EQ(t.Width(), 3735 * rx);
    EXPECT_DOUBLE_EQ(t.Height(), 300 * ry);
    EXPECT_DOUBLE_EQ(t.FontSize(), std::trunc(8.4 * rx));  // 19
    auto& img = f->ctl<Image>(u"Image1");
    EXPECT_DOUBLE_EQ(img.Width(), 3285 * rx);
    EXPECT_DOUBLE_EQ(img.Height(), 4440 * ry);

    // A list keeps the height its (scaled) font gives it.
    EXPECT_DOUBLE_EQ(combo.FontSize(), 19);
    EXPECT_DOUBLE_EQ(combo.Width(), 2655 * rx);
    EXPECT_DOUBLE_EQ(combo.Height(), Schermo::twips(combo.combo()->sizeHint().height()));
    EXPECT_LT(combo.Height(), 330 * ry);

    // A picture box keeps its font.
    EXPECT_DOUBLE_EQ(pic.FontSize(), 8.4);
    EXPECT_DOUBLE_EQ(pic.Width(), 8175 * rx);
    EXPECT_DOUBLE_EQ(pic.Height(), 255 * ry);

    // The menu item is left as it was.
    auto& help = f->ctl<MenuItem>(u"Help", 1);
    EXPECT_EQ(help.Caption(), "Help");
    EXPECT_FALSE(help.leggi(u"Width").has_value());

    // The grid: the control is fitted, its columns are not.
    EXPECT_DOUBLE_EQ(grid.Width(), 8175 * rx);
    EXPECT_DOUBLE_EQ(grid.FontSize(), 19);
    EXPECT_DOUBLE_EQ(grid.ColWidth(2), 1615);
    EXPECT_DOUBLE_EQ(grid.ColWidth(0), col0);

    // Hidden and disabled controls are fitted too.
    EXPECT_DOUBLE_EQ(f->controllo(u"Text1", 17)->Left(), 7560 * rx);
    EXPECT_DOUBLE_EQ(f->controllo(u"Text1", 1)->Width(), 855 * rx);
}

TEST_F(Finestre, FittingAListInsideAFrameMovesItRelativeToTheFrame)
{
    Principale* f = Forms::istanza<Principale>();
    const double rx = 19200.0 / f->Width();
    const double ry = 14000.0 / f->Height();
    auto& l = f->ctl<ComboBox>(u"Combo2", 0);
    adatta_schermo(*f);
    EXPECT_DOUBLE_EQ(l.Left(), 1560 * rx);
    EXPECT_DOUBLE_EQ(l.Top(), 240 * ry);
    EXPECT_DOUBLE_EQ(l.Width(), 855 * rx);
    EXPECT_DOUBLE_EQ(l.Height(), Schermo::twips(l.combo()->sizeHint().height()));
    EXPECT_EQ(l.widget()->parentWidget(), f->controllo(u"Frame1")->widget());
    EXPECT_EQ(l.widget()->x(), Schermo::pixel(1560 * rx));
    auto& frame = *f->controllo(u"Frame1");
    EXPECT_DOUBLE_EQ(frame.Left(), 120 * rx);
    EXPECT_DOUBLE_EQ(frame.Height(), 1215 * ry);
}

TEST_F(Finestre, NameTestsCompareLettersExactly)
{
    Principale* f = Forms::istanza<Principale>();
    const double rx = 19200.0 / f->Width();
    const double ry = 14000.0 / f->Height();
    const double fs = f->controllo(u"LabelImage")->FontSize();
    adatta_schermo(*f);
    EXPECT_DOUBLE_EQ(f->controllo(u"LabelImage")->FontSize(), fs);                 // contains "Image"
    EXPECT_DOUBLE_EQ(f->controllo(u"imageLabel")->FontSize(), std::trunc(fs * rx));  // "image" is not "Image"
    EXPECT_DOUBLE_EQ(f->controllo(u"combo9")->Height(), 300 * ry);                 // "combo" is not "Combo"
    EXPECT_DOUBLE_EQ(f->controllo(u"ComboText")->Height(), 300);  // any control whose name has "Combo"
}

TEST_F(Finestre, WithAFrameTheFittedWindowTakesTheScreenWidthAndHeightLess400)
{
    for (const QMargins cornice : {QMargins(), QMargins(4, 30, 4, 4)}) {
        SCOPED_TRACE(cornice.top());
        Schermo::imposta_cornice(cornice);
        Principale* f = Forms::istanza<Principale>();
        const double w0 = f->Width();
        const double h0 = f->Height();
        adatta_schermo(*f);
        f->Show();
        QTest::qWait(0);
        EXPECT_DOUBLE_EQ(f->Left(), 0);
        EXPECT_DOUBLE_EQ(f->Top(), 0);
        EXPECT_DOUBLE_EQ(f->Width(), 19200);
        EXPECT_DOUBLE_EQ(f->Height(), 14000);
        EXPECT_EQ(f->pos(), QPoint(0, 0));
        // 1280 x 933 pixels with the frame, which leaves 27 at the bottom.
        EXPECT_EQ(f->size(), QSize(1280 - cornice.left() - cornice.right(), 933 - cornice.top() - cornice.bottom()));

        // The ratios are those of the outer sizes.
        const double rx = 19200 / w0;
        const double ry = 14000 / h0;
        auto& t = f->ctl<TextBox>(u"Text1", 0);
        EXPECT_DOUBLE_EQ(t.Left(), 2880 * rx);
        EXPECT_DOUBLE_EQ(t.Top(), 5040 * ry);
        EXPECT_DOUBLE_EQ(t.FontSize(), std::trunc(8.4 * rx));

        // Whatever the design places inside its area stays inside the client
        // area below the menu bar.
        QWidget* area = t.widget()->parentWidget();
        EXPECT_EQ(area->height(), f->size().height() - f->barra_menu()->height());
        EXPECT_LE(Schermo::pixel(6600 * ry), area->height()) << "the design area's bottom edge";
        EXPECT_LE(Schermo::pixel(8388 * rx), area->width()) << "the design area's right edge";
        for (const DescrizioneControllo& d : tab_principale) {
            Controllo* c = f->controllo(d.nome, d.indice);
            if (!d.contenitore.isEmpty() || !c->widget() || d.top + d.height > 6600 || d.left + d.width > 8388)
                continue;
            EXPECT_TRUE(area->rect().contains(c->widget()->geometry())) << d.nome.toStdString();
        }
        Forms::ripristina();
    }
}

TEST_F(Finestre, FontSizeTakesTheWholePartOfTheScaledSize)
{
    Principale* f = Forms::istanza<Principale>();
    adatta_schermo(*f);
    EXPECT_DOUBLE_EQ(f->controllo(u"Label3")->FontSize(), 22);  // 10 x 2.289 = 22.89
}

TEST_F(Finestre, OnAScreenWiderThanFourThirdsFontsFollowTheFourThirdsScreenOfTheSameHeight)
{
    // Places and sizes follow the plain ratios on every screen; the font's
    // ratio is the horizontal one up to 4:3 and, on a wider screen, that of
    // the 4:3 screen of the same height.
    struct Caso {
        double larghezza, altezza;  // twips
        double marchio, testo;      // font sizes of the 18- and 8.4-point controls
    } const casi[] = {
        {19200, 15360, 41, 19},  // 5:4: narrower than 4:3
        {19200, 14400, 41, 19},  // 4:3
        {19200, 12000, 34, 16},  // 16:10: 18 x 16000 / 8388 = 34.3
        {28800, 16200, 46, 21},  // 16:9: 18 x 21600 / 8388 = 46.4
        {38400, 16200, 46, 21},  // 21:9, the same height
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.larghezza / k.altezza);
        Schermo::imposta(k.larghezza, k.altezza);
        Principale* f = Forms::istanza<Principale>();
        const double w0 = f->Width();
        const double h0 = f->Height();
        adatta_schermo(*f);
        const double rx = k.larghezza / w0;
        const double ry = (k.altezza - 400) / h0;
        auto& marchio = f->ctl<Label>(u"Label1", 0);
        EXPECT_DOUBLE_EQ(marchio.FontSize(), k.marchio);
        EXPECT_DOUBLE_EQ(marchio.Left(), 3720 * rx);
        EXPECT_DOUBLE_EQ(marchio.Top(), 120 * ry);
        auto& t = f->ctl<TextBox>(u"Text1", 0);
        EXPECT_DOUBLE_EQ(t.FontSize(), k.testo);
        EXPECT_DOUBLE_EQ(t.Width(), 3735 * rx);
        EXPECT_DOUBLE_EQ(t.Height(), 300 * ry);
        Forms::ripristina();
    }
}

TEST_F(Finestre, FittingRunsInTheLoadStep)
{
    stato.nel_load = [](Form& f) { adatta_schermo(f); };
    Principale* f = Forms::mostra<Principale>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->geometry().size(), QSize(1280, 933));
    EXPECT_EQ(f->pos(), QPoint(0, 0));
}

// --------------------------------------------------------------- centra_form

TEST_F(Finestre, CentringCentresTheFrame)
{
    Schermo::imposta_cornice(QMargins(4, 30, 4, 4));
    Piccola* f = Forms::istanza<Piccola>();
    const double w = f->Width();
    const double h = f->Height();
    EXPECT_DOUBLE_EQ(w, 3516 + Schermo::twips(8));
    EXPECT_DOUBLE_EQ(h, 1788 + Schermo::twips(34));
    centra_form(*f);
    EXPECT_DOUBLE_EQ(f->Left() + w / 2, 9600);
    EXPECT_DOUBLE_EQ(f->Top() + h / 2, 7200);
    EXPECT_DOUBLE_EQ(f->Width(), w) << "the size is kept";
    EXPECT_EQ(f->pos(), QPoint(Schermo::pixel(f->Left()), Schermo::pixel(f->Top())));
    EXPECT_EQ(f->size(), QSize(Schermo::pixel(3516), Schermo::pixel(1788)));
}

TEST_F(Finestre, CentringASmallWindow)
{
    Piccola* f = Forms::istanza<Piccola>();
    centra_form(*f);
    EXPECT_DOUBLE_EQ(f->Left(), 7842);
    EXPECT_DOUBLE_EQ(f->Top(), 6306);
    EXPECT_DOUBLE_EQ(f->Width(), 3516);
    EXPECT_DOUBLE_EQ(f->Height(), 1788);
    EXPECT_EQ(f->pos(), QPoint(Schermo::pixel(7842), Schermo::pixel(6306)));
}

// ------------------------------------------------------------------ dai_fuoco

TEST_F(Finestre, TheFrameTheWindowManagerReportsLaysTheWindowOutAgain)
{
    // Windows are sized with an estimate of the frame until the window
    // manager reports the real one; the fitting and the centring are then
    // done again from it, exactly as for a window created knowing it.
    const QMargins riferita(3, 25, 3, 3);
    Schermo::imposta_cornice_riferita(riferita);
    ASSERT_NE(Schermo::cornice(), riferita);

    Piccola* p = Forms::istanza<Piccola>();
    Principale* f = Forms::istanza<Principale>();
    centra_form(*p);
    adatta_schermo(*f);
    f->Show();
    p->Show();
    QTest::qWait(0);
    ASSERT_EQ(p->cornice(), riferita);
    ASSERT_EQ(f->cornice(), riferita);
    EXPECT_DOUBLE_EQ(p->Width(), 3516 + Schermo::twips(6));
    EXPECT_DOUBLE_EQ(p->Left(), 9600 - p->Width() / 2);
    EXPECT_DOUBLE_EQ(p->Top(), 7200 - p->Height() / 2);

    // The fitted window as one created knowing the frame.
    std::vector<QRect> dopo;
    for (Controllo* c : f->Controls())
        if (c->widget())
            dopo.push_back(c->widget()->geometry());
    const double marchio = f->controllo(u"Label1", 0)->FontSize();
    Forms::ripristina();

    Schermo::imposta_cornice(riferita);
    Principale* g = Forms::istanza<Principale>();
    adatta_schermo(*g);
    g->Show();
    QTest::qWait(0);
    std::vector<QRect> atteso;
    for (Controllo* c : g->Controls())
        if (c->widget())
            atteso.push_back(c->widget()->geometry());
    EXPECT_EQ(dopo, atteso);
    EXPECT_DOUBLE_EQ(marchio, g->controllo(u"Label1", 0)->FontSize());
}

TEST_F(Finestre, FocusGoesOnlyToVisibleEnabledControls)
{
    Principale* f = Forms::mostra<Principale>();
    auto& t0 = f->ctl<TextBox>(u"Text1", 0);
    auto& lista = f->ctl<ComboBox>(u"Combo1");
    dai_fuoco(lista);
    EXPECT_EQ(f->ActiveControl(), &lista);
    dai_fuoco(*f->controllo(u"Text1", 17));  // hidden
    EXPECT_EQ(f->ActiveControl(), &lista);
    auto& spento = f->ctl<TextBox>(u"Text1", 1);
    spento.setText("abc");
    dai_fuoco(spento);  // disabled
    EXPECT_EQ(f->ActiveControl(), &lista);
    EXPECT_EQ(spento.SelLength(), 0);

    t0.setText("Roma");
    t0.setSelStart(4);
    dai_fuoco(t0);
    EXPECT_EQ(f->ActiveControl(), &t0);
    EXPECT_EQ(t0.SelStart(), 0);
    EXPECT_EQ(t0.SelLength(), 4);
    EXPECT_EQ(t0.edit()->selectedText(), "Roma");
}

TEST_F(Finestre, FocusGivenInTheLoadStepHoldsWhenShown)
{
    stato.nel_load = [](Form& f) {
        auto& t = f.ctl<TextBox>(u"Text1", 0);
        t.setText("Torino");
        dai_fuoco(t);
    };
    Principale* f = Forms::mostra<Principale>();
    ASSERT_NE(f, nullptr);
    auto& t = f->ctl<TextBox>(u"Text1", 0);
    EXPECT_EQ(f->ActiveControl(), &t);
    EXPECT_EQ(t.SelLength(), 6);
}

// --------------------------------------------------------- mostra_avanzamento

class Avanzamento : public Finestre {
protected:
    void SetUp() override
    {
        Finestre::SetUp();
        f = Forms::istanza<Principale>();
        b = &f->ctl<PictureBox>(u"Picture1");
        fondo = b->BackColor().rgb() & 0xFFFFFF;
        inverso = ~fondo & 0xFFFFFF;
    }
    // Columns [da, a) are, in every row, all of one colour.
    bool colonne(int da, int a, QRgb colore) const
    {
        const QImage& img = b->immagine();
        for (int x = da; x < a; ++x)
            for (int y = 0; y < img.height(); ++y)
                if ((img.pixel(x, y) & 0xFFFFFF) != colore)
                    return false;
        return true;
    }
    // The strip as the steps describe it, drawn with the box's own services.
    QImage atteso(const QString& testo, double p)
    {
        b->Cls();
        b->setScaleWidth(100);
        b->setDrawMode(PictureBox::NotXorPen);
        b->setCurrentX(50 - b->TextWidth(testo) / 2);
        b->setCurrentY((b->ScaleHeight() - b->TextHeight(testo)) / 2);
        b->Print(testo);
        b->LineBF(0, 0, p, b->ScaleHeight(), Qt::black);
        return b->immagine().copy();
    }
    Principale* f = nullptr;
    PictureBox* b = nullptr;
    QRgb fondo = 0, inverso = 0;
};

TEST_F(Avanzamento, AtZeroOnlyThePercentSignInTheMiddle)
{
    mostra_avanzamento(*b, 0);
    EXPECT_TRUE(b->AutoRedraw());
    EXPECT_DOUBLE_EQ(b->ScaleWidth(), 100);
    EXPECT_EQ(b->DrawMode(), 10);
    const int w = b->immagine().width();
    EXPECT_TRUE(colonne(0, w / 2 - 15, fondo));  // no inverted column at the left
    EXPECT_TRUE(colonne(w / 2 + 15, w, fondo));
    EXPECT_FALSE(colonne(w / 2 - 15, w / 2 + 15, fondo));  // the "%" sign
    const QImage disegnato = b->immagine().copy();
    EXPECT_EQ(disegnato, atteso("%", 0));
}

TEST_F(Avanzamento, AtFortyFiveSixTheLeftPartIsInvertedAndTheTextIs46)
{
    mostra_avanzamento(*b, 45.6);
    const int w = b->immagine().width();
    const int bordo = static_cast<int>(std::lround(0.456 * w));
    EXPECT_TRUE(colonne(0, bordo, inverso));
    EXPECT_TRUE(colonne(bordo, bordo + 5, fondo));
    EXPECT_TRUE(colonne(w / 2 + 25, w, fondo));
    const QImage disegnato = b->immagine().copy();
    EXPECT_EQ(disegnato, atteso("46%", 45.6));
    EXPECT_NE(disegnato, atteso("45%", 45.6));
}

TEST_F(Avanzamento, AtHundredTheWholeStripIsInverted)
{
    mostra_avanzamento(*b, 100);
    const int w = b->immagine().width();
    EXPECT_TRUE(colonne(0, w / 2 - 25, inverso));
    EXPECT_TRUE(colonne(w / 2 + 25, w, inverso));
    const QImage disegnato = b->immagine().copy();
    EXPECT_EQ(disegnato, atteso("100%", 100));
}

TEST_F(Avanzamento, HalvesRoundUpward)
{
    mostra_avanzamento(*b, 12.5);
    const QImage disegnato = b->immagine().copy();
    EXPECT_EQ(disegnato, atteso("13%", 12.5));
}

TEST_F(Avanzamento, EveryCallRedrawsTheWholeStrip)
{
    mostra_avanzamento(*b, 80);
    mostra_avanzamento(*b, 10);  // nothing of the 80 % drawing is left
    const int w = b->immagine().width();
    EXPECT_TRUE(colonne(static_cast<int>(std::lround(0.1 * w)), w / 2 - 15, fondo));
    const QImage disegnato = b->immagine().copy();
    EXPECT_EQ(disegnato, atteso("10%", 10));
}

TEST_F(Avanzamento, TheSameStripDrawnAgainCostsNoRedraw)
{
    mostra_avanzamento(*b, 45.6);
    const long long r = b->rasterizzazioni();
    for (int i = 0; i < 100; ++i)
        mostra_avanzamento(*b, 45.6 + i * 1e-4);
    EXPECT_EQ(b->rasterizzazioni(), r);
    mostra_avanzamento(*b, 47);
    EXPECT_EQ(b->rasterizzazioni(), r + 1);
}

// ------------------------------------------------------------- seleziona_voce

struct CasoVoce {
    std::vector<QString> voci;
    QString testo;
    int atteso;
};

TEST_F(Finestre, SelectingAListEntryByItsText)
{
    const CasoVoce casi[] = {
        {{"04", "05", "5"}, "5", 2},        // 5 is not 05
        {{"04", "05"}, "5", -1},
        {{"MILANO", "ROMA"}, "roma ", 1},   // trimmed and upper-cased
        {{"  roma  ", "ROMA"}, "Roma", 0},  // entries are trimmed too
        {{}, "x", -1},                      // empty list
        {{"A", "B", "B"}, "b", 1},          // the first of two equal entries
        {{"città"}, "CITTÀ", 0},            // accented letters upper-case too
        {{"Ciampino", "città"}, "citta", 1},  // and fold to their base letters
        {{"Zürich"}, "ZURICH", 0},
        {{"D’Aguilar"}, "d'aguilar", 0},    // typographic marks fold to plain ones
        {{"Straße"}, "strasse", 0},
        {{"Rome"}, "Romé", 0},
        {{"Roma"}, "Rama", -1},
        {{"\tA"}, "A", -1},                 // only spaces are trimmed
    };
    Principale* f = Forms::istanza<Principale>();
    auto& l = f->ctl<ComboBox>(u"Combo1");
    for (const CasoVoce& k : casi) {
        SCOPED_TRACE(k.testo.toStdString());
        l.Clear();
        for (const QString& v : k.voci)
            l.AddItem(v);
        if (!k.voci.empty())
            l.setListIndex(0);
        seleziona_voce(l, k.testo);
        EXPECT_EQ(l.ListIndex(), k.atteso);
    }
}

TEST_F(Finestre, SelectingAnEntryRaisesTheListsClick)
{
    Principale* f = Forms::istanza<Principale>();
    auto& l = f->ctl<ComboBox>(u"Combo1");
    for (const char* v : {"000", "001", "002"})
        l.AddItem(v);
    std::vector<int> visti;
    l.onClick = [&](int) { visti.push_back(l.ListIndex()); };
    seleziona_voce(l, "002");
    seleziona_voce(l, "999");
    EXPECT_EQ(visti, (std::vector<int>{2}));
    EXPECT_EQ(l.ListIndex(), -1);
}

}  // namespace
