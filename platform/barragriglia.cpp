#include "platform/barragriglia.h"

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
    if (dipinto_ && isVisible() && aspetto() == *dipinto_)
        return;
    QScrollBar::sliderChange(c);
}

void BarraGriglia::paintEvent(QPaintEvent* e)
{
    QScrollBar::paintEvent(e);
    dipinto_ = aspetto();
}
