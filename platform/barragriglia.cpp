#include "platform/barragriglia.h"

#include "platform/cadenza.h"

#include <QStyleOptionSlider>

BarraGriglia::Aspetto BarraGriglia::aspetto() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
            size(),
            opt.state,
            minimum() == maximum(),
            value() <= minimum(),
            value() >= maximum()};
}

void BarraGriglia::sliderChange(SliderChange c)
{
    // The toolkit's own answer to a slider change is only a repaint.
    if (!dipinto_ || !isVisible()) {
        QScrollBar::sliderChange(c);
        return;
    }
    const Aspetto ora = aspetto();
    if (ora == *dipinto_)
        return;
    Aspetto altrove = ora;
    altrove.cursore = dipinto_->cursore;
    if (altrove == *dipinto_) {
        // Only the thumb moved or changed length: the rest of the bar looks
        // as it was painted, and painting all of a long bar costs many times
        // painting the thumb's old and new place. Styles draw the thumb's
        // outline a little beyond its rectangle (Fusion by a pixel): the
        // strip repainted reaches a bar's thickness further on each side.
        const QRect r = ora.cursore.united(dipinto_->cursore);
        if (orientation() == Qt::Vertical)
            cadenza::aggiorna(this, QRect(0, r.top() - width(), width(), r.height() + 2 * width()));
        else
            cadenza::aggiorna(this, QRect(r.left() - height(), 0, r.width() + 2 * height(), height()));
        return;
    }
    QScrollBar::sliderChange(c);
}

void BarraGriglia::paintEvent(QPaintEvent* e)
{
    QScrollBar::paintEvent(e);
    dipinto_ = aspetto();
}
