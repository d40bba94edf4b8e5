// The result grid: rows and columns, the current cell, clearing, removing
// and appending rows, column widths, clicks and double clicks, scrolling by
// whole rows, what assistive tools read, and what the window shows while a
// scan appends rows. Pixels are compared in device pixels, so the checks hold
// at any device pixel ratio.
#include "ambiente.h"
#include "moduli_prova.h"


#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <string>

namespace {

// The part of a widget's image (device pixels) under a rectangle in the
// widget's own coordinates.
QImage ritaglio(const QImage& im, const QRect& r)
{
    return im.copy(in_pixel(r, im.devicePixelRatio()));
}

// The widget painted whole, now.
QImage dipinto(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool stessi_pixel(const QImage& a, const QImage& b)
{
    return !a.isNull() && differenza_massima(a, b) == 0;
}

// What the screen shows inside the view's frame is what a whole painting of
// the view gives.
bool come_dipinta_intera(QWidget* w)
{
    const QRect dentro = w->contentsRect();
    return stessi_pixel(ritaglio(sullo_schermo(w), dentro), ritaglio(dipinto(w), dentro));
}

// How far what the screen shows of a bar is from a plain scroll bar of the
// toolkit in the same place and state (sizes that differ count as far apart).
int scarto_da_barra_del_toolkit(QScrollBar* barra)
{
    QScrollBar modello(barra->orientation(), barra->parentWidget());
    modello.setRange(barra->minimum(), barra->maximum());
    modello.setPageStep(barra->pageStep());
    modello.setValue(barra->value());
    modello.setGeometry(barra->geometry());
    const int d = differenza_massima(sullo_schermo(barra), dipinto(&modello));
    return d < 0 ? 1000 : d;
}

// The colour the screen shows at a point of a widget.
QColor colore_in(QWidget* w, const QPoint& p)
{
    return ritaglio(sullo_schermo(w), QRect(p, QSize(1, 1))).pixelColor(0, 0);
}

class Griglia : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        azzera_stati();
        f = Forms::mostra<Prova>();
        ASSERT_NE(f, nullptr);
        // Twice the size: at a device pixel ratio of 2 the offscreen
        // platform grabs only the window's first width x height device
        // pixels, and the grid must lie there.
        f->setWidth(2 * f->Width());
        f->setHeight(2 * f->Height());
        g = &f->ctl<MSFlexGrid>(u"MSFlexGrid1");
        v = g->vista();
        // Under a window manager the new size comes back from it a moment
        // later: the checks start from a window shown as it is painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ASSERT_TRUE(QTest::qWaitFor([this] { return come_dipinta_intera(v); }));
    }
    // Fills rows 0..n-1 with "r,c" texts.
    void riempi(int righe)
    {
        g->setRows(righe);
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
    }
    QAccessibleTableInterface* tabella() const
    {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(v);
        return i ? i->tableInterface() : nullptr;
    }
    Prova* f = nullptr;
    MSFlexGrid* g = nullptr;
    VistaGriglia* v = nullptr;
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
    ASSERT_NE(tabella(), nullptr);
    EXPECT_EQ(tabella()->rowCount(), 1);  // row 0 is the column headers
    EXPECT_EQ(tabella()->columnCount(), 5);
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
    EXPECT_EQ(tabella()->rowCount(), 3);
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
    EXPECT_EQ(tabella()->rowCount(), n + 1);
    // The bar's end shows the last rows.
    EXPECT_EQ(v->verticalScrollBar()->maximum(), n + 1 - v->righe_intere());
}

TEST_F(Griglia, TheViewShowsTheRowsLeftAfterRemovalsAndAppends)
{
    // A reset removes the last rows one by one and then writes and appends:
    // the view must show exactly the grid's rows, whether a pass over the
    // events comes between or not, and the screen must show them as a whole
    // painting does (a scroll bar leaving the view takes one pass more).
    for (const bool pausa : {false, true}) {
        riempi(40);
        assesta();
        for (int r = g->Rows() - 1; r >= 2; --r)
            g->RemoveItem(r);
        if (pausa)
            FaiEventi();
        g->setTextMatrix(1, 1, "A");
        g->AddItem("B\tC");
        g->AddItem("");
        for (int i = 0; i < 3; ++i)
            assesta();
        ASSERT_EQ(g->Rows(), 4);
        ASSERT_EQ(tabella()->rowCount(), 3);
        const QStringList attesi = {"A", "C", ""};
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(tabella()->cellAt(r, 1)->text(QAccessible::Name), attesi[r]) << "row " << r + 1;
        EXPECT_EQ(v->verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(v->verticalScrollBar()->isVisible());
        EXPECT_TRUE(come_dipinta_intera(v)) << (pausa ? "with" : "without") << " a pass";
    }
}

TEST_F(Griglia, WhileAScanAppendsRowsTheScreenShowsTheGridAsPaintedWhole)
{
    // Rows are appended one per pass over the events, the way a scan writes
    // its hits; columns wider than the view bring in both scroll bars. Only
    // what changed is painted again, and a bar that looks the same is not: by
    // the next pass the screen must show the grid exactly as a whole painting
    // of it, scroll bars included, in both reading orders.
    for (const Qt::LayoutDirection verso : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char* nome = verso == Qt::RightToLeft ? "right to left" : "left to right";
        v->setLayoutDirection(verso);
        for (int r = g->Rows() - 1; r >= 2; --r)
            g->RemoveItem(r);
        for (int c = 0; c < g->Cols(); ++c)
            g->setColWidth(c, 3000);
        assesta();
        ASSERT_FALSE(v->verticalScrollBar()->isVisible()) << nome;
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
            assesta();
            ASSERT_TRUE(come_dipinta_intera(v)) << nome << ", after row " << k;
        }
        ASSERT_TRUE(v->verticalScrollBar()->isVisible()) << nome;
        ASSERT_TRUE(v->horizontalScrollBar()->isVisible()) << nome;
        // The range is the whole grid: at the end of the bar the last row shows.
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
        assesta();
        EXPECT_TRUE(v->viewport()->rect().contains(g->rettangolo_cella(g->Rows() - 1, 0))) << nome;
        EXPECT_FALSE(v->viewport()->rect().intersects(g->rettangolo_cella(1, 0))) << nome;
        EXPECT_TRUE(come_dipinta_intera(v)) << nome;
        v->verticalScrollBar()->setValue(0);
    }
}

// Paint events a widget receives, those of a check's own painting of it
// (grab) left out.
class ContaDisegni : public QObject {
public:
    explicit ContaDisegni(QWidget* w) { w->installEventFilter(this); }
    int n = 0;
    QRegion zona;  // all they painted
    bool come_dipinta_intera_ora(QWidget* w)
    {
        const int prima = n;
        const QRegion prima_zona = zona;
        const bool si = come_dipinta_intera(w);
        n = prima;
        zona = prima_zona;
        return si;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++n;
            zona += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

TEST_F(Griglia, ChangesWithinAFrameReachTheScreenTogetherAndNoneIsLost)
{
    // A frame that never ends on its own: what comes after the first paint
    // waits until the program has nothing left to do, then goes out in one
    // paint, and the screen shows every change.
    riempi(8);
    assesta();
    cadenza::imposta_quadro(60 * 60 * 1000);
    ContaDisegni disegni(v->viewport());
    for (int k = 0; k < 30; ++k) {
        g->setRow(1 + k % 7);
        g->setTextMatrix(1 + k % 7, 2, QString("hit %1").arg(k));
        FaiEventi();
    }
    EXPECT_EQ(disegni.n, 0) << "within the frame of the last paint, changes wait for its end";
    EXPECT_TRUE(cadenza::in_sospeso());
    EXPECT_FALSE(disegni.come_dipinta_intera_ora(v));
    // The loop would wait: what was held goes out now, all of it at once.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FaiEventi();
    EXPECT_FALSE(cadenza::in_sospeso());
    EXPECT_EQ(disegni.n, 1);
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
    // After a quiet frame a change goes out at once.
    cadenza::imposta_quadro(5);
    QTest::qSleep(10);
    g->setTextMatrix(2, 1, "dopo");
    FaiEventi();
    EXPECT_EQ(disegni.n, 2);
    EXPECT_FALSE(cadenza::in_sospeso());
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
}

TEST_F(Griglia, AtTheScreensFrameRateHeldChangesGoOutWhileTheProgramIsBusy)
{
    // A scan never lets the loop wait: at the end of each frame what was
    // held goes out, so the screen follows the scan frame by frame.
    riempi(8);
    assesta();
    cadenza::imposta_quadro(5);
    ContaDisegni disegni(v->viewport());
    QElapsedTimer t;
    t.start();
    int k = 0;
    while (t.elapsed() < 60 || k < 40) {
        g->setTextMatrix(1 + k % 7, 3, QString::number(k));
        ++k;
        FaiEventi();
    }
    const int scritti = k;
    while (cadenza::in_sospeso())
        FaiEventi();
    FaiEventi();
    EXPECT_GE(disegni.n, 2) << scritti << " changes";
    EXPECT_LE(disegni.n, int(t.elapsed() / 5) + 2) << scritti << " changes";
    EXPECT_LT(disegni.n, scritti);
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
}

TEST_F(Griglia, WritingWhatIsAlreadyThereRepaintsNothing)
{
    // A search's reset empties the grid and writes the same headers and
    // widths again: on a grid that shows them, nothing is painted. A header
    // that does differ, and the rows that had text, are painted.
    for (int c = 0; c < g->Cols(); ++c)
        g->setTextMatrix(0, c, QString("H%1").arg(c));
    g->setColWidth(1, 1500);
    assesta();
    ContaDisegni disegni(v->viewport());
    auto azzera = [&](const QString& seconda) {
        g->Clear();
        for (int r = g->Rows() - 1; r >= 2; --r)
            g->RemoveItem(r);
        g->setRow(0);
        for (int c = 0; c < g->Cols(); ++c) {
            g->setCol(c);
            g->setText(c == 1 ? seconda : QString("H%1").arg(c));
        }
        g->setColWidth(1, 1500);
        g->setTextMatrix(1, 3, "");
        assesta();
    };
    azzera("H1");
    EXPECT_EQ(disegni.n, 0);
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
    azzera("Nome");
    EXPECT_EQ(disegni.n, 1);
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
    g->setTextMatrix(1, 2, "Roma");
    assesta();
    disegni.n = 0;
    azzera("Nome");
    EXPECT_EQ(disegni.n, 1) << "the row that had text";
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
    EXPECT_EQ(g->TextMatrix(1, 2), "");
}

TEST_F(Griglia, NewWidthsRepaintTheRowsAndNotTheBareViewAroundThem)
{
    // A search's reset gives the columns new widths on a grid of three rows:
    // below them, and beyond the last column where it was and where it is,
    // the view is bare before and after, and is not painted. Where narrower
    // columns leave, the view becomes bare and is painted.
    riempi(3);
    assesta();
    const int fondo = 3 * v->altezza_riga();
    ASSERT_LT(fondo, v->viewport()->height() - v->altezza_riga()) << "room below the rows";
    auto destra = [&] { return g->rettangolo_cella(1, g->Cols() - 1).right(); };
    ContaDisegni disegni(v->viewport());
    // Narrow enough for no bar to come or go (that uncovers what it leaves).
    for (const double larghezza : {300.0, 500.0, 200.0}) {
        const int destra_prima = destra();
        disegni.zona = QRegion();
        for (int c = 0; c < g->Cols(); ++c)
            g->setColWidth(c, larghezza + 20 * c);
        assesta();
        ASSERT_FALSE(v->horizontalScrollBar()->isVisible()) << larghezza;
        ASSERT_LT(destra(), v->viewport()->width() - 10) << "room beyond the columns";
        EXPECT_GT(disegni.n, 0) << larghezza;
        EXPECT_LE(disegni.zona.boundingRect().bottom(), fondo - 1) << larghezza;
        EXPECT_LE(disegni.zona.boundingRect().right(), std::max(destra_prima, destra())) << larghezza;
        EXPECT_TRUE(disegni.zona.contains(QRect(0, 0, std::max(destra_prima, destra()) + 1, fondo))) << larghezza;
        EXPECT_TRUE(disegni.come_dipinta_intera_ora(v)) << larghezza;
    }
    // Scrolled, the rows that show are painted, the fixed row with them.
    riempi(60);
    v->verticalScrollBar()->setValue(7);
    assesta();
    const int destra_prima = destra();
    disegni.zona = QRegion();
    g->setColWidth(1, 2500);
    assesta();
    const int fino_a = std::min(v->viewport()->width() - 1, std::max(destra_prima, destra()));
    EXPECT_TRUE(disegni.zona.contains(QRect(0, 0, fino_a + 1, v->viewport()->height())));
    EXPECT_LE(disegni.zona.boundingRect().right(), fino_a);
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
}

TEST_F(Griglia, ABarThatComesWithinAFrameIsPaintedOnceAtItsEnd)
{
    // Rows appended within one frame outgrow the view, the way a scan's hits
    // do: the vertical bar comes with the first row too many and its thumb
    // changes with every row after. It is painted once, when the frame's
    // held changes go out, and looks as the toolkit's bar in its last state;
    // the rows beneath are what a whole painting gives.
    assesta();
    cadenza::imposta_quadro(60 * 60 * 1000);
    QScrollBar* barra = v->verticalScrollBar();
    ASSERT_FALSE(barra->isVisible());
    ContaDisegni disegni(barra);
    // A change goes out at once and opens a frame, or waits in the frame of
    // the last paint: either way what follows waits for the frame's end.
    g->setTextMatrix(1, 1, "primo");
    FaiEventi();
    int dopo = 0;
    for (int k = 0; k < 200 && dopo < 6; ++k) {
        g->AddItem(QString("%1\tx").arg(k));
        FaiEventi();
        if (barra->isVisible())
            ++dopo;
    }
    ASSERT_TRUE(barra->isVisible());
    EXPECT_TRUE(cadenza::in_sospeso());
    EXPECT_EQ(disegni.n, 0) << "not before the frame's end";
    // The loop would wait: what the frame held goes out now.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FaiEventi();
    EXPECT_FALSE(cadenza::in_sospeso());
    EXPECT_EQ(disegni.n, 1);
    cadenza::imposta_quadro(5);
    assesta();
    EXPECT_EQ(disegni.n, 1) << "nothing left for later";
    EXPECT_LE(scarto_da_barra_del_toolkit(barra), 1);
    EXPECT_TRUE(disegni.come_dipinta_intera_ora(v));
}

TEST_F(Griglia, RowsScrollWholeUnderTheFixedRow)
{
    // Whatever moves the rows (the bar, the wheel, End, Up and Down), the
    // first row shown sits whole right under the fixed row; at the end of
    // the bar the last row is whole at the bottom.
    riempi(60);
    assesta();
    QScrollBar* barra = v->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    const int h = v->altezza_riga();
    auto in_regola = [&](const std::string& come) {
        assesta();
        const int prima = v->prima_riga();
        EXPECT_EQ(g->rettangolo_cella(prima, 1).top(), h) << come;
        EXPECT_EQ(g->rettangolo_cella(prima - 1, 1).bottom(), prima > 1 ? h - 1 : -1) << come;
        EXPECT_TRUE(come_dipinta_intera(v)) << come;
    };
    for (int valore = 0; valore <= barra->maximum(); ++valore) {
        barra->setValue(valore);
        in_regola("bar at " + std::to_string(valore));
    }
    const QRect ultima = g->rettangolo_cella(g->Rows() - 1, 1);
    EXPECT_LE(ultima.bottom(), v->viewport()->height() - 1);
    EXPECT_GT(ultima.bottom() + h, v->viewport()->height() - 1) << "room for one more row at the end";
    barra->setValue(0);
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_EQ(barra->value(), barra->maximum());
    in_regola("End");
    barra->setValue(0);
    QWheelEvent rotella(QPointF(10, 40), v->viewport()->mapToGlobal(QPointF(10, 40)), {}, QPoint(0, -120),
                        Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v->viewport(), &rotella);
    EXPECT_GT(barra->value(), 0);
    in_regola("wheel");
    // Down to the last row and back up: the current row always shows whole.
    barra->setValue(0);
    g->setRow(1);
    v->setFocus();
    const QRect dati(0, h, v->viewport()->width(), v->viewport()->height() - h);
    for (int r = 2; r < g->Rows(); ++r) {
        QTest::keyClick(v, Qt::Key_Down);
        ASSERT_EQ(g->Row(), r);
        ASSERT_TRUE(dati.contains(g->rettangolo_cella(r, 1))) << "Down to row " << r;
    }
    for (int r = g->Rows() - 2; r >= 1; --r) {
        QTest::keyClick(v, Qt::Key_Up);
        ASSERT_EQ(g->Row(), r);
        ASSERT_TRUE(dati.contains(g->rettangolo_cella(r, 1))) << "Up to row " << r;
    }
    in_regola("Up and Down");
}

TEST_F(Griglia, RowRepaintsMatchAWholePainting)
{
    // Making another row current, writing a cell and changing a width paint
    // only what changed: the screen must show what painting the whole view
    // gives, in small and large fonts, cells narrower than their text, in
    // both reading orders (mirrored, a row's strip is still its own).
    struct Caso {
        double punti;
        double larghezza;  // twips
        Qt::LayoutDirection verso;
    };
    for (const Caso c : {Caso{8, 960, Qt::LeftToRight}, Caso{8, 200, Qt::LeftToRight}, Caso{60, 2500, Qt::LeftToRight},
                         Caso{8, 960, Qt::RightToLeft}, Caso{14, 700, Qt::RightToLeft}, Caso{60, 2500, Qt::RightToLeft}}) {
        const std::string nome = std::to_string(int(c.punti)) + " pt, " + std::to_string(int(c.larghezza)) +
                                 " twips" + (c.verso == Qt::RightToLeft ? ", right to left" : "");
        v->setLayoutDirection(c.verso);
        ASSERT_TRUE(g->setFontSize(c.punti));
        g->setRows(6);
        for (int col = 0; col < g->Cols(); ++col)
            g->setColWidth(col, c.larghezza);
        for (int r = 0; r < g->Rows(); ++r)
            for (int col = 0; col < g->Cols(); ++col)
                g->setTextMatrix(r, col, col == 2 ? QString("ROMA") : QString("W%1 %2,%3").arg(r * 7).arg(r).arg(col));
        g->setRow(2);
        assesta();
        ASSERT_TRUE(come_dipinta_intera(v)) << nome;
        g->setRow(3);
        assesta();
        EXPECT_TRUE(come_dipinta_intera(v)) << nome << ", another row current";
        g->setTextMatrix(3, 1, "Fiumicino");
        g->setTextMatrix(1, 2, "");
        assesta();
        EXPECT_TRUE(come_dipinta_intera(v)) << nome << ", texts written";
        g->setColWidth(1, c.larghezza * 1.5);
        g->setRow(1);
        assesta();
        EXPECT_TRUE(come_dipinta_intera(v)) << nome << ", a width changed";
        // Mirrored, the fixed column is at the right.
        const QRect prima = g->rettangolo_cella(1, 0);
        if (c.verso == Qt::RightToLeft)
            EXPECT_EQ(prima.right(), v->viewport()->width() - 1) << nome;
        else
            EXPECT_EQ(prima.left(), 0) << nome;
    }
}

TEST_F(Griglia, TheScrollBarsLookLikeTheToolkitsOwn)
{
    // A bar whose look a change leaves as it is paints nothing again; it must
    // still look like a plain scroll bar in the same state (up to the
    // rounding of translucent parts), also after a change of colours that
    // leaves its range and position as they were.
    for (int c = 0; c < g->Cols(); ++c)
        g->setColWidth(c, 3000);
    for (int k = 0; k < 60; ++k) {
        g->AddItem("");
        assesta();
    }
    auto confronta = [&](QScrollBar* barra) {
        for (int i = 0; i < 3; ++i)
            assesta();
        return scarto_da_barra_del_toolkit(barra);
    };
    for (QScrollBar* barra : {v->verticalScrollBar(), v->horizontalScrollBar()}) {
        const char* nome = barra->orientation() == Qt::Vertical ? "vertical" : "horizontal";
        ASSERT_TRUE(barra->isVisible()) << nome;
        for (int valore : {barra->minimum(), (barra->minimum() + barra->maximum()) / 2, barra->maximum()}) {
            barra->setValue(valore);
            EXPECT_LE(confronta(barra), 1) << nome << " at " << valore;
        }
        QPalette colori = v->palette();
        colori.setColor(QPalette::Button, Qt::darkGreen);
        colori.setColor(QPalette::Window, Qt::yellow);
        v->setPalette(colori);
        EXPECT_LE(confronta(barra), 1) << nome << " in other colours";
        v->setPalette(QPalette());
    }
}

TEST_F(Griglia, ColumnWidthsInTwips)
{
    EXPECT_GT(g->ColWidth(0), 0);
    g->setColWidth(2, 1615);
    EXPECT_DOUBLE_EQ(g->ColWidth(2), 1615);
    EXPECT_EQ(g->rettangolo_cella(1, 2).width(), 108);
    EXPECT_EQ(g->rettangolo_cella(1, 3).left(), g->rettangolo_cella(1, 2).right() + 1);
    g->setColWidth(4, 0);
    EXPECT_EQ(g->rettangolo_cella(1, 4).width(), 0);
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
    assesta();
    const QColor evidenza = v->palette().color(QPalette::Highlight);
    const QColor fondo = v->palette().color(QPalette::Base);
    // Inside a cell, clear of its text and grid lines.
    auto colore = [&](int r) { return colore_in(v->viewport(), g->rettangolo_cella(r, 3).topLeft() + QPoint(1, 1)); };
    EXPECT_EQ(colore(2), evidenza);
    EXPECT_EQ(colore(1), fondo);
    g->setRow(1);
    assesta();
    EXPECT_EQ(colore(1), evidenza);
    EXPECT_EQ(colore(2), fondo);
}

TEST_F(Griglia, ClickMakesTheCellCurrentThenRaisesClick)
{
    riempi(5);
    g->setRow(1);
    std::vector<std::pair<int, int>> clic;
    g->onClick = [&](int) { clic.push_back({g->Row(), g->Col()}); };
    QWidget* vp = v->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, g->rettangolo_cella(3, 2).center());
    ASSERT_EQ(clic.size(), 1u);
    EXPECT_EQ(clic[0], std::make_pair(3, 2));
    EXPECT_EQ(g->Text(), "3,2");
    // The fixed row and the bare view below the rows are no cell.
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(g->rettangolo_cella(3, 2).center().x(), 2));
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(5, g->rettangolo_cella(4, 0).bottom() + 5));
    EXPECT_EQ(clic.size(), 1u);
}

TEST_F(Griglia, OnlyTheCurrentCellCarriesTheFocusMark)
{
    riempi(5);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QWidget* vp = v->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, g->rettangolo_cella(1, 1).center());
    ASSERT_TRUE(v->hasFocus());
    QTest::keyClick(v, Qt::Key_Down);
    ASSERT_EQ(g->Row(), 2);
    assesta();
    const QImage con = sullo_schermo(vp);
    EXPECT_TRUE(stessi_pixel(con, dipinto(vp))) << "the mark as a whole painting shows it";
    // The focus elsewhere: the mark goes, the rest of the grid stays.
    ASSERT_TRUE(f->ctl<TextBox>(u"Text1", 0).SetFocus());
    assesta();
    const QImage senza = sullo_schermo(vp);
    const QRect clic = g->rettangolo_cella(1, 1);
    EXPECT_EQ(ritaglio(con, clic), ritaglio(senza, clic)) << "no mark left in the clicked cell";
    const QRect corrente = g->rettangolo_cella(2, 1);
    EXPECT_NE(ritaglio(con, corrente), ritaglio(senza, corrente)) << "the mark is in the current cell";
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
    const QPoint p = v->viewport()->mapTo(f, g->rettangolo_cella(4, 1).center());
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, {}, p);
    EXPECT_EQ(eventi, (std::vector<QString>{"click 4", "dblclick 4"}));
}

TEST_F(Griglia, AssistiveToolsReadTheGridAsATable)
{
    riempi(5);
    g->setRow(3);
    assesta();
    QAccessibleInterface* vista = QAccessible::queryAccessibleInterface(v);
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->role(), QAccessible::Table);
    QAccessibleTableInterface* t = vista->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->columnCount(), 5);
    EXPECT_EQ(t->columnDescription(2), "0,2");
    QAccessibleInterface* cella = t->cellAt(1, 2);  // grid row 2
    ASSERT_NE(cella, nullptr);
    EXPECT_EQ(cella->text(QAccessible::Name), "2,2");
    EXPECT_EQ(cella->role(), QAccessible::Cell);
    ASSERT_NE(cella->tableCellInterface(), nullptr);
    EXPECT_EQ(cella->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cella->tableCellInterface()->columnIndex(), 2);
    const auto intestazioni = cella->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(intestazioni.size(), 1);
    EXPECT_EQ(intestazioni[0]->text(QAccessible::Name), "0,2");
    EXPECT_EQ(intestazioni[0]->role(), QAccessible::ColumnHeader);
    // The cell is where the grid paints it, and found there.
    const QRect dove = g->rettangolo_cella(2, 2);
    EXPECT_EQ(cella->rect(), QRect(v->viewport()->mapToGlobal(dove.topLeft()), dove.size()));
    EXPECT_EQ(vista->childAt(cella->rect().center().x(), cella->rect().center().y()), cella);
    EXPECT_EQ(vista->indexOfChild(cella), 2 * 5 + 2);
    EXPECT_EQ(vista->child(2 * 5 + 2), cella);
    // The current row is the selected one, and follows it.
    EXPECT_EQ(t->selectedRows(), QList<int>{2});
    EXPECT_TRUE(t->isRowSelected(2));
    g->setRow(1);
    EXPECT_EQ(t->selectedRows(), QList<int>{0});
    EXPECT_FALSE(cella->state().selected);
    EXPECT_TRUE(t->cellAt(0, 4)->state().selected);
    // Texts are read live; rows that go make their cells invalid.
    g->setTextMatrix(2, 2, "ROMA");
    EXPECT_EQ(cella->text(QAccessible::Name), "ROMA");
    for (int r = g->Rows() - 1; r >= 2; --r)
        g->RemoveItem(r);
    EXPECT_EQ(t->rowCount(), 1);
    EXPECT_EQ(t->cellAt(1, 2), nullptr);
    // Told of rows that came or went (as a listening tool is), the table
    // drops the cells it made; told of texts written, it keeps them.
    const QAccessible::Id prima = QAccessible::uniqueId(t->cellAt(0, 1));
    QAccessibleTableModelChangeEvent scritti(v, QAccessibleTableModelChangeEvent::DataChanged);
    t->modelChange(&scritti);
    EXPECT_EQ(QAccessible::accessibleInterface(prima), t->cellAt(0, 1));
    g->AddItem("A\tB");
    QAccessibleTableModelChangeEvent aggiunta(v, QAccessibleTableModelChangeEvent::RowsInserted);
    t->modelChange(&aggiunta);
    EXPECT_EQ(QAccessible::accessibleInterface(prima), nullptr);
    EXPECT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), "B");
}

}  // namespace
