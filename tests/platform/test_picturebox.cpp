// The picture box: scales, text measurement and printing, the filled box in
// the Not Xor Pen and normal modes, clearing, and redraws that change nothing.
#include "ambiente.h"
#include "moduli_prova.h"

#include <QFontMetricsF>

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

}  // namespace
