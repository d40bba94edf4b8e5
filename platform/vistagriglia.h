// What the result grid shows: a scroll area of uniform rows under a fixed row
// that stays in place. Everything is placed by arithmetic on the row height
// and the column edges, so a grid of tens of thousands of rows lays out and
// paints what shows, nothing more: a row appended, written or made current
// repaints its own strip.
//
// The rows scroll whole: the bar's value is the first row shown, and that row
// always sits whole under the fixed row, also at the end of the bar, where
// the last row is whole at the bottom. Columns scroll by pixels.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>

#include <vector>

class MSFlexGrid;

class VistaGriglia : public QAbstractScrollArea {
public:
    VistaGriglia(MSFlexGrid* griglia, QWidget* genitore);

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
    void ridisegna_riga(int r);
    void ridisegna_cella(int r, int c);
    void ridisegna_tutto();
    void mostra_riga(int r);            // scrolls so that row r shows whole

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void adatta_altezza();
    void aggiorna_barre();
    // A rectangle of the grid's own left-to-right plane (x from the first
    // column's left edge, before scrolling) placed in the viewport.
    QRect in_vista(int x, int y, int larghezza, int altezza) const;
    int y_riga(int r) const;  // top of row r in the viewport
    QRect posto_fuoco() const;

    MSFlexGrid* griglia_;
    int altezza_ = 1;
    std::vector<int> bordi_{0};  // left edge of each column, and the right edge of the last
    bool dopo_doppio_ = false;
};
