// Repaints gathered to the screen's frame rate. A scan writes a grid row per
// hit, thousands a second, while the screen shows one picture a frame: a
// change that comes when nothing was put on screen for a frame goes out at
// once, and the changes that follow within the same frame go out together
// when it ends, in one paint. Nothing is lost: every region asked for is
// painted, at most one frame later.
#pragma once

#include <QRegion>

class QWidget;

namespace cadenza {

// Asks for all of w, or for region r of it, to be repainted (as
// QWidget::update does; an empty region asks for nothing).
void aggiorna(QWidget* w);
void aggiorna(QWidget* w, const QRegion& r);

// Whether some repaint is still held back for the end of the frame.
bool in_sospeso();

}  // namespace cadenza
