// What the result grid shows: a scroll area of uniform rows under a fixed row
// that stays in place. Everything is placed by arithmetic on the row height
// and the column edges, so a grid of tens of thousands of rows lays out and
// paints what shows, nothing more: a row appended, written or made current
// repaints its own strip.
//
// The rows scroll whole: the bar's value is the first row shown, and that row
// always sits whole under the fixed row, also at the end of the bar, where
// the last row is whole at the bottom. Columns scroll by pixels.
//
// The view lays out its surface and its two bars itself, by the same
// arithmetic, and only when a bar is to come or go: a scroll area of the
// toolkit lays itself out again (and paints both bars) at every change of a
// bar's range, that is after every hit of a scan.
#pragma once

#include <QFrame>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class MSFlexGrid;
class QScrollBar;
class BarraGriglia;
class SuperficieGriglia;

class VistaGriglia : public QFrame {
public:
    VistaGriglia(MSFlexGrid* griglia, QWidget* genitore);

    // Where the cells are painted, and the mouse is taken.
    QWidget* viewport() const;
    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;

    MSFlexGrid* griglia() const { return griglia_; }

    // Row height in pixels, the fixed row's too.
    int altezza_riga() const { return altezza_; }
    // The first row below the fixed row that shows (grid row, >= 1).
    int prima_riga() const;
    // Rows below the fixed row that show whole (at least 1).
    int righe_intere() const;

    // Where cell (r, c) is, in viewport coordinates (mirrored in a
    // right-to-left layout); the fixed row's cells for r == 0. Empty for a
    // cell that does not exist. It may lie outside the viewport.
    QRect cella(int r, int c) const;
    // The cell at a viewport point: {row, column}, row -1 where there is none.
    std::pair<int, int> cella_in(const QPoint& p) const;

    // What the grid tells the view.
    void colonne_cambiate();            // count or widths
    void righe_cambiate(int da);        // rows from `da` on were added, removed or moved
    void ridisegna_riga(int r) { ridisegna_righe(r, r); }
    void ridisegna_righe(int da, int a);  // rows da to a
    void ridisegna_cella(int r, int c);
    void ridisegna_tutto();
    // The fixed row's texts may have changed: the cells whose text differs
    // from what they show are repainted a moment later. A reset that empties
    // the grid and writes the same headers again repaints no header.
    void fissa_cambiata();
    void mostra_riga(int r);            // scrolls so that row r shows whole

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class SuperficieGriglia;
    void dipingi(QPaintEvent* e);
    void rilascio(QMouseEvent* e);
    void doppio_clic(QMouseEvent* e);
    void adatta_altezza();
    // Places the surface and the bars for the rows and columns there are,
    // and gives the bars their ranges.
    void disponi();
    // A rectangle of the grid's own left-to-right plane (x from the first
    // column's left edge, before scrolling) placed in the viewport.
    QRect in_vista(int x, int y, int larghezza, int altezza) const;
    int y_riga(int r) const;  // top of row r in the viewport
    int intere_in(int altezza) const;  // righe_intere for a surface that high
    // What rows da to a cover in the viewport, across to x = destra of the
    // grid's own plane.
    QRegion zona_righe(int da, int a, int destra) const;
    QRect posto_fuoco() const;

    MSFlexGrid* griglia_;
    SuperficieGriglia* superficie_;
    BarraGriglia* barra_v_;
    BarraGriglia* barra_h_;
    QWidget* angolo_;  // between the two bars
    void confronta_fissa();

    int altezza_ = 1;
    std::vector<int> bordi_{0};  // left edge of each column, and the right edge of the last
    bool dopo_doppio_ = false;
    // What each cell of the fixed row shows; none where not known (never
    // painted whole, or painted since in another font or width).
    std::vector<std::optional<QString>> fissa_dipinta_;
    bool confronto_chiesto_ = false;
};
