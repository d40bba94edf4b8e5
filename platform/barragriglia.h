// The grid's scroll bars. A scan that appends a row per hit changes the
// vertical range after every hit, yet the thumb moves or shrinks by a pixel
// only every so many rows: a change of range, step or value that leaves the
// bar looking as it is paints nothing, and one that only moves or resizes the
// thumb paints the thumb's old and new place. Anything else (pointer, focus,
// palette, size, an arrow's state) repaints it as the toolkit does.
#pragma once

#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QStyle>

#include <optional>

class BarraGriglia : public QScrollBar {
public:
    BarraGriglia(Qt::Orientation o, QWidget* genitore) : QScrollBar(o, genitore) {}

protected:
    void sliderChange(SliderChange c) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Everything the bar's painting depends on that a change of range,
    // steps or value can alter.
    struct Aspetto {
        QRect cursore;
        QSize dimensione;
        QStyle::State stato;
        bool vuota = false, al_minimo = false, al_massimo = false;
        bool operator==(const Aspetto&) const = default;
    };
    Aspetto aspetto() const;

    std::optional<Aspetto> dipinto_;  // the look last painted; none: not painted since
};
