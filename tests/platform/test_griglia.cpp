// The result grid: rows and columns, the current cell, clearing, removing
// and appending rows, column widths, clicks and double clicks, and what the
// window shows while a scan appends rows.
#include "ambiente.h"
#include "moduli_prova.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class Griglia : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        azzera_stati();
        f = Forms::mostra<Prova>();
        ASSERT_NE(f, nullptr);
        g = &f->ctl<MSFlexGrid>(u"MSFlexGrid1");
    }
    // Fills rows 1..n-1 with "r,c" texts.
    void riempi(int righe)
    {
        g->setRows(righe);
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
    }
    Prova* f = nullptr;
    MSFlexGrid* g = nullptr;
};

TEST_F(Griglia, DesignStateFromTheTable)
{
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 5);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_EQ(g->TextMatrix(1, 4), "");
    EXPECT_DOUBLE_EQ(g->Width(), 8175);
    EXPECT_EQ(g->vista()->model()->rowCount(), 1);  // row 0 is the header
}

TEST_F(Griglia, CurrentCellTextAndTextMatrix)
{
    g->setRow(0);
    for (int c = 0; c < 5; ++c) {
        g->setCol(c);
        g->setText(QString("H%1").arg(c));
    }
    g->setRow(1);
    g->setCol(2);
    g->setText("ROMA");
    EXPECT_EQ(g->TextMatrix(0, 3), "H3");
    EXPECT_EQ(g->TextMatrix(1, 2), "ROMA");
    EXPECT_EQ(g->Text(), "ROMA");
    EXPECT_EQ(g->vista()->model()->headerData(3, Qt::Horizontal).toString(), "H3");
    EXPECT_EQ(g->vista()->model()->index(0, 2).data().toString(), "ROMA");
    // Out of range: read as empty, writes ignored, current cell unchanged.
    g->setRow(5);
    g->setCol(9);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 2);
    g->setTextMatrix(7, 0, "x");
    EXPECT_EQ(g->TextMatrix(7, 0), "");
    g->setRow(-1);
    EXPECT_EQ(g->Row(), -1);
    EXPECT_EQ(g->Text(), "");
    g->setText("lost");
    EXPECT_EQ(g->TextMatrix(1, 2), "ROMA");
}

TEST_F(Griglia, ClearEmptiesEveryCellAndKeepsTheShape)
{
    riempi(4);
    g->setColWidth(2, 1615);
    g->Clear();
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Cols(), 5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(g->TextMatrix(r, c), "") << r << "," << c;
    EXPECT_DOUBLE_EQ(g->ColWidth(2), 1615);
}

TEST_F(Griglia, RemoveItemFromTheLastDownToRowTwo)
{
    riempi(6);
    g->setRow(5);
    for (int r = g->Rows() - 1; r >= 2; --r)
        g->RemoveItem(r);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "1,1");
    EXPECT_EQ(g->Row(), 1);  // the current row followed the shrinking grid
    g->RemoveItem(1);  // the last row below the header stays
    g->RemoveItem(0);  // so does the header
    EXPECT_EQ(g->Rows(), 2);
    riempi(5);
    g->RemoveItem(2);  // from the middle: the rows below move up
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, 0), "3,0");
    EXPECT_EQ(g->vista()->model()->rowCount(), 3);
}

TEST_F(Griglia, AddItemAppendsAnEmptyRowOrTabSeparatedCells)
{
    g->AddItem("");
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 0), "");
    g->AddItem("12\tROMA\tRM");
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(3, 0), "12");
    EXPECT_EQ(g->TextMatrix(3, 2), "RM");
    EXPECT_EQ(g->TextMatrix(3, 3), "");
}

TEST_F(Griglia, ManyRowsAreAppendedAndKeptInOrder)
{
    // A scan writes every hit into the last row and appends a new one.
    const int n = 30000;
    for (int k = 1; k <= n; ++k) {
        g->setRow(g->Rows() - 1);
        g->setCol(0);
        g->setText(QString::number(k));
        g->AddItem("");
    }
    EXPECT_EQ(g->Rows(), n + 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "1");
    EXPECT_EQ(g->TextMatrix(n, 0), QString::number(n));
    EXPECT_EQ(g->TextMatrix(n + 1, 0), "");
    EXPECT_EQ(g->Row(), n);
    EXPECT_EQ(g->vista()->model()->rowCount(), n + 1);
}

// The widget painted whole, now.
QImage dipinto(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool stessi_pixel(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

TEST_F(Griglia, TheViewShowsTheRowsLeftAfterRemovalsAndAppends)
{
    // A reset removes the last rows one by one and then writes and appends:
    // the view must show exactly the grid's rows, in their order, whether a
    // pass over the events comes between or not, and paint them as a whole
    // painting would once the passes that follow have laid the view out (a
    // scroll bar leaving the view takes one pass more).
    QTableView* v = g->vista();
    for (const bool pausa : {false, true}) {
        riempi(40);
        FaiEventi();
        for (int r = g->Rows() - 1; r >= 2; --r)
            g->RemoveItem(r);
        if (pausa) {
            FaiEventi();
            EXPECT_EQ(v->model()->rowCount(), 1);
        }
        g->setTextMatrix(1, 1, "A");
        g->AddItem("B\tC");
        g->AddItem("");
        for (int i = 0; i < 3; ++i)
            FaiEventi();
        ASSERT_EQ(g->Rows(), 4);
        ASSERT_EQ(v->model()->rowCount(), 3);
        const QStringList attesi = {"A", "C", ""};
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(v->model()->index(r, 1).data().toString(), attesi[r]) << "row " << r + 1;
        EXPECT_EQ(v->verticalScrollBar()->maximum(), 0);
        const QRect dentro = v->contentsRect();
        EXPECT_TRUE(stessi_pixel(sullo_schermo(v).copy(dentro), dipinto(v).copy(dentro)))
            << (pausa ? "with" : "without") << " a pass";
    }
}

TEST_F(Griglia, WhileAScanAppendsRowsTheScreenShowsTheGridAsPaintedWhole)
{
    // Rows are appended one per pass over the events, the way a scan writes
    // its hits; columns wider than the view bring in both scroll bars. The
    // view lays itself out once per pass and paints what that changed by the
    // next one (a scroll bar coming into view takes one pass more); only what
    // changed is painted again, and a bar that looks the same is not. By then
    // the screen must show the grid exactly as a whole painting of it, scroll
    // bars included.
    for (int c = 0; c < g->Cols(); ++c)
        g->setColWidth(c, 3000);
    FaiEventi();
    QTableView* v = g->vista();
    // Inside the frame: the picture box below overlaps the frame's last row.
    const QRect dentro = v->contentsRect();
    for (int k = 1; k <= 150; ++k) {
        g->setRow(g->Rows() - 1);
        for (int c = 0; c < g->Cols(); ++c) {
            g->setCol(c);
            g->setText(QString("%1,%2").arg(k).arg(c));
        }
        g->AddItem("");
        FaiEventi();
        if (k % 5 != 0 && k >= 20)
            continue;
        FaiEventi();
        FaiEventi();
        ASSERT_TRUE(stessi_pixel(sullo_schermo(v).copy(dentro), dipinto(v).copy(dentro))) << "after row " << k;
    }
    ASSERT_TRUE(v->verticalScrollBar()->isVisible());
    ASSERT_TRUE(v->horizontalScrollBar()->isVisible());
    // The range is the whole grid: at the end of the bar the last rows show.
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
    for (int i = 0; i < 3; ++i)
        FaiEventi();
    EXPECT_TRUE(v->viewport()->rect().contains(g->rettangolo_cella(g->Rows() - 1, 0)));
    EXPECT_FALSE(v->viewport()->rect().intersects(g->rettangolo_cella(1, 0)));
    EXPECT_TRUE(stessi_pixel(sullo_schermo(v).copy(dentro), dipinto(v).copy(dentro)));
}

TEST_F(Griglia, CellsLookAsTheToolkitsDelegatePaintsThem)
{
    // The grid keeps the pixels of the cells it painted and copies them for a
    // cell that looks the same: the screen must show what the toolkit's own
    // delegate (and header, for the fixed row) paints there, for small and large fonts (beyond the glyph
    // cache), cells narrower than their text, the fixed column, the current
    // row and repeated texts, before and after texts and widths change.
    QTableView* v = g->vista();
    const QRect dentro = v->viewport()->rect();
    auto confronta = [&](const char* caso) {
        v->viewport()->update();
        FaiEventi();
        FaiEventi();  // a second paint copies the kept pixels
        v->viewport()->update();
        FaiEventi();
        const QImage propria = sullo_schermo(v->viewport()).copy(dentro);
        QAbstractItemDelegate* mia = v->itemDelegate();
        QStyledItemDelegate toolkit;
        v->setItemDelegate(&toolkit);
        v->viewport()->update();
        FaiEventi();
        const QImage attesa = sullo_schermo(v->viewport()).copy(dentro);
        v->setItemDelegate(mia);
        EXPECT_TRUE(stessi_pixel(propria, attesa)) << caso;
        // The fixed row, as the toolkit paints it whole (in a grab).
        QWidget* intestazione = v->horizontalHeader();
        EXPECT_TRUE(stessi_pixel(sullo_schermo(intestazione), dipinto(intestazione))) << caso << ", fixed row";
    };
    struct Caso {
        double punti;
        double larghezza;  // twips
    };
    for (const Caso c : {Caso{8, 960}, Caso{8, 200}, Caso{14, 1500}, Caso{60, 2500}, Caso{60, 700}}) {
        const std::string nome = std::to_string(int(c.punti)) + " pt, " + std::to_string(int(c.larghezza)) + " twips";
        ASSERT_TRUE(g->setFontSize(c.punti));
        g->setRows(5);
        for (int col = 0; col < g->Cols(); ++col)
            g->setColWidth(col, c.larghezza);
        for (int r = 0; r < g->Rows(); ++r)
            for (int col = 0; col < g->Cols(); ++col)
                g->setTextMatrix(r, col, col == 2 ? QString("ROMA") : QString("W%1 %2,%3").arg(r * 7).arg(r).arg(col));
        g->setRow(2);
        confronta(nome.c_str());
        g->setTextMatrix(3, 1, "Fiumicino");
        g->setTextMatrix(3, 2, "");
        g->setColWidth(1, c.larghezza * 1.5);
        g->setRow(3);
        confronta((nome + ", changed").c_str());
    }
}

TEST_F(Griglia, TheScrollBarsLookLikeTheToolkitsOwn)
{
    // The bars keep their pixels between paints; they must look like a
    // plain scroll bar in the same state (up to the rounding of translucent
    // parts laid over the background once more), also after a change of
    // colours that leaves their range and position as they were.
    for (int c = 0; c < g->Cols(); ++c)
        g->setColWidth(c, 3000);
    for (int k = 0; k < 60; ++k)
        g->AddItem("");
    for (int i = 0; i < 3; ++i)
        FaiEventi();
    auto confronta = [&](QScrollBar* barra) {
        for (int i = 0; i < 3; ++i)
            FaiEventi();
        QScrollBar modello(barra->orientation(), barra->parentWidget());
        modello.setRange(barra->minimum(), barra->maximum());
        modello.setPageStep(barra->pageStep());
        modello.setValue(barra->value());
        modello.setGeometry(barra->geometry());
        const int d = differenza_massima(sullo_schermo(barra), dipinto(&modello));
        return d < 0 ? 1000 : d;  // sizes that differ count as far apart
    };
    for (QScrollBar* barra : {g->vista()->verticalScrollBar(), g->vista()->horizontalScrollBar()}) {
        const char* nome = barra->orientation() == Qt::Vertical ? "vertical" : "horizontal";
        // Nothing beneath a bar is painted before it, so it must cover every
        // one of its pixels.
        {
            QImage tela(barra->size(), QImage::Format_ARGB32_Premultiplied);
            tela.fill(Qt::transparent);
            QScrollBar modello(barra->orientation());
            modello.setRange(barra->minimum(), barra->maximum());
            modello.setPageStep(barra->pageStep());
            modello.resize(barra->size());
            modello.render(&tela, QPoint(), QRegion(), QWidget::DrawChildren);
            int trasparenti = 0;
            for (int y = 0; y < tela.height(); ++y)
                for (int x = 0; x < tela.width(); ++x)
                    trasparenti += qAlpha(tela.pixel(x, y)) != 255;
            EXPECT_EQ(trasparenti, 0) << nome;
        }
        for (int valore : {barra->minimum(), (barra->minimum() + barra->maximum()) / 2, barra->maximum()}) {
            barra->setValue(valore);
            EXPECT_LE(confronta(barra), 1) << nome << " at " << valore;
        }
        QPalette colori = g->vista()->palette();
        colori.setColor(QPalette::Button, Qt::darkGreen);
        colori.setColor(QPalette::Window, Qt::yellow);
        g->vista()->setPalette(colori);
        EXPECT_LE(confronta(barra), 1) << nome << " in other colours";
        g->vista()->setPalette(QPalette());
    }
}

TEST_F(Griglia, ColumnWidthsInTwips)
{
    EXPECT_GT(g->ColWidth(0), 0);
    g->setColWidth(2, 1615);
    EXPECT_DOUBLE_EQ(g->ColWidth(2), 1615);
    EXPECT_EQ(g->vista()->columnWidth(2), 108);
    g->setColWidth(4, 0);
    EXPECT_EQ(g->vista()->columnWidth(4), 0);
    EXPECT_DOUBLE_EQ(g->ColWidth(9), 0);
    g->setColWidth(9, 100);  // no such column: ignored
    g->setCols(10);
    EXPECT_EQ(g->Cols(), 10);
    EXPECT_DOUBLE_EQ(g->ColWidth(2), 1615);  // kept
    EXPECT_GT(g->ColWidth(9), 0);
}

TEST_F(Griglia, TheCurrentRowIsHighlighted)
{
    riempi(4);
    g->setRow(2);
    const auto* m = g->vista()->model();
    const QColor evidenza = g->vista()->palette().color(QPalette::Highlight);
    EXPECT_EQ(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), evidenza);
    EXPECT_NE(m->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), evidenza);
    g->setRow(1);
    EXPECT_EQ(m->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), evidenza);
    EXPECT_NE(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), evidenza);
}

TEST_F(Griglia, ClickMakesTheCellCurrentThenRaisesClick)
{
    riempi(5);
    g->setRow(1);
    std::vector<std::pair<int, int>> clic;
    g->onClick = [&](int) { clic.push_back({g->Row(), g->Col()}); };
    QWidget* vp = g->vista()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, g->rettangolo_cella(3, 2).center());
    ASSERT_EQ(clic.size(), 1u);
    EXPECT_EQ(clic[0], std::make_pair(3, 2));
    EXPECT_EQ(g->Text(), "3,2");
}

TEST_F(Griglia, OnlyTheCurrentCellCarriesTheFocusMark)
{
    riempi(5);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QWidget* vp = g->vista()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, g->rettangolo_cella(1, 1).center());
    ASSERT_TRUE(g->vista()->hasFocus());
    QTest::keyClick(g->vista(), Qt::Key_Down);
    ASSERT_EQ(g->Row(), 2);
    FaiEventi();
    const QImage con = sullo_schermo(vp);
    // The focus elsewhere: the mark goes, the rest of the grid stays.
    ASSERT_TRUE(f->ctl<TextBox>(u"Text1", 0).SetFocus());
    FaiEventi();
    const QImage senza = sullo_schermo(vp);
    const QRect clic = g->rettangolo_cella(1, 1);
    EXPECT_EQ(con.copy(clic), senza.copy(clic)) << "no mark left in the clicked cell";
    const QRect corrente = g->rettangolo_cella(2, 1);
    EXPECT_NE(con.copy(corrente), senza.copy(corrente)) << "the mark is in the current cell";
}

TEST_F(Griglia, DoubleClickDeliversOneClickFirst)
{
    riempi(5);
    std::vector<QString> eventi;
    g->onClick = [&](int) { eventi.push_back(QString("click %1").arg(g->Row())); };
    g->onDblClick = [&](int) { eventi.push_back(QString("dblclick %1").arg(g->Row())); };
    // Through the window, as the window system delivers it: press, release,
    // double click, release.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QPoint p = g->vista()->viewport()->mapTo(f, g->rettangolo_cella(4, 1).center());
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, {}, p);
    EXPECT_EQ(eventi, (std::vector<QString>{"click 4", "dblclick 4"}));
}

}  // namespace
