// The picture box: a drawing surface with persistent drawing into its own
// image, a user scale, text measurement and printing, the Not Xor Pen mode
// and filled boxes.
//
// Drawing is recorded, in pixels, as the list of operations since the last
// Cls. Refresh rasterises only when that list differs from the one already
// on screen, so redrawing the same strip after every record of a scan costs
// next to nothing; the pixels change only when something visible changed.
// Then only the pixels where the two lists can differ are drawn again (a
// box in the Not Xor Pen mode that only moved its edge is drawn once more
// over the columns between the two edges), and only those go to the screen;
// the image is always pixel for pixel what a whole redraw would give.
#pragma once

#include "platform/controlli.h"

#include <QImage>
#include <QString>
#include <memory>

class ImmaginePersistente;

class PictureBox : public Controllo {
public:
    PictureBox(Form& f, const DescrizioneControllo& d, Controllo* contenitore);
    ~PictureBox() override;

    static constexpr int CopyPen = 13;    // default drawing mode
    static constexpr int NotXorPen = 10;  // pixel = NOT (pixel XOR pen)

    bool AutoRedraw() const;
    void setAutoRedraw(bool v);

    // Clears to the background colour; CurrentX/CurrentY return to 0, 0.
    void Cls();

    // Scale: by default both axes are in twips of the inner area. Setting
    // ScaleWidth (ScaleHeight) makes the inner width (height) that many units.
    double ScaleWidth() const;
    void setScaleWidth(double unita);
    double ScaleHeight() const;
    void setScaleHeight(double unita);

    // Size of a text in the box's font, in scale units.
    double TextWidth(const QString& t) const;
    double TextHeight(const QString& t) const;

    double CurrentX() const;
    void setCurrentX(double x);
    double CurrentY() const;
    void setCurrentY(double y);

    // Writes the text at the current position (its top-left corner) in the
    // box's font and fore colour, always in the normal mode; afterwards
    // CurrentX is 0 and CurrentY is one text height lower.
    void Print(const QString& t);

    int DrawMode() const;
    void setDrawMode(int modo);   // CopyPen or NotXorPen; other modes draw as CopyPen

    // Filled box with corners (x1, y1) and (x2, y2) in scale units, in the
    // given colour and the current drawing mode.
    void LineBF(double x1, double y1, double x2, double y2, const QColor& colore);

    QColor ForeColor() const;
    void setForeColor(const QColor& c);
    QColor BackColor() const;
    void setBackColor(const QColor& c);

    // Shows what was drawn. Does nothing when it is already on screen.
    void Refresh();

    // The inner area's pixels as drawn so far (pending drawing included).
    const QImage& immagine() const;
    // How many times the image was rasterised (tests and benchmarks), and
    // how many of those redrew all of it.
    long long rasterizzazioni() const;
    long long rasterizzazioni_complete() const;

protected:
    bool scrivi(Proprieta p, double v) override;
    void applica_geometria() override;
    void prepara(const DescrizioneControllo& d) override;

private:
    std::unique_ptr<ImmaginePersistente> img_;
};
