// The result grid: a table of text cells whose first row and first column
// are fixed (shaded) cells. Row 0 is the fixed row that stays in place while
// the rows scroll. The cells are kept row by row in one vector, so tens of
// thousands of rows cost little and appending a row is amortised O(1); the
// view (vistagriglia.h) places and paints them by arithmetic.
//
// The user makes a row current by clicking it, or with Up and Down, which
// raise Click as a click does; Tab and Shift+Tab leave the grid for the next
// and previous control and change nothing.
#pragma once

#include "platform/controlli.h"
#include "platform/vistagriglia.h"

#include <QRect>
#include <QString>

#include <vector>


class MSFlexGrid : public Controllo {
public:
    MSFlexGrid(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    ~MSFlexGrid() override;

    int Rows() const { return righe_; }
    void setRows(int n);          // at least 1 (the fixed row); new rows are empty
    int Cols() const { return colonne_; }
    void setCols(int n);          // at least 1 (the fixed column)
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }

    // Current cell. Row may be -1 (no current row); values out of range are
    // ignored.
    int Row() const { return riga_; }
    void setRow(int r);
    int Col() const { return colonna_; }
    void setCol(int c);

    // Text of the current cell ("" and no effect when there is none).
    QString Text() const;
    void setText(const QString& t);
    QString TextMatrix(int r, int c) const;        // "" out of range
    void setTextMatrix(int r, int c, const QString& t);

    // Empties the text of every cell; rows, columns and widths stay.
    void Clear();
    // Removes row r (ignored for a row that does not exist or the last row
    // left). The current row stays on the same index, or moves to the last row.
    void RemoveItem(int r);
    // Appends a row; TAB characters in the text separate the cells' texts.
    void AddItem(const QString& testo);

    // Column width in twips.
    double ColWidth(int c) const;   // 0 out of range
    void setColWidth(int c, double twips);

    // The widget that shows the grid: its viewport() gets the mouse, the
    // widget itself the focus and the keys.
    VistaGriglia* vista() const;
    // Where cell (r, c), r >= 1, is drawn in vista()->viewport() (tests click
    // there); empty for the fixed row or a cell that does not exist.
    QRect rettangolo_cella(int r, int c) const;

    // For the view: a cell's text (r, c in range) and a column's width in
    // pixels.
    const QString& cella(int r, int c) const { return celle_[static_cast<size_t>(r) * colonne_ + c]; }
    int larghezza_pixel(int c) const;

private:
    friend class VistaGriglia;
    void clic_utente(int r, int c, bool doppio);
    void freccia(int passo);  // Up (-1) or Down (+1): the user chooses a row

    VistaGriglia* vista_ = nullptr;
    int righe_;
    int colonne_;
    std::vector<QString> celle_;
    int riga_ = 0;
    int colonna_ = 0;
    std::vector<double> larghezze_;  // twips, one per column
};
