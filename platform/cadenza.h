// Repaints gathered to the screen's frame rate. A scan writes a grid row per
// hit, thousands a second, while the screen shows one picture a frame: a
// change that comes when nothing was put on screen for a frame goes out at
// once, and the changes that follow within the same frame go out together
// when it ends, in one paint, or as soon as the program has nothing left to
// do. Nothing is lost: every region asked for is painted, at most one frame
// later.
#pragma once

#include <QRegion>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace cadenza {

// Asks for all of w, or for region r of it, to be repainted (as
// QWidget::update does; an empty region asks for nothing).
void aggiorna(QWidget* w);
void aggiorna(QWidget* w, const QRegion& r);

// Holds back every paint of w until the end of the frame under way, and
// paints it whole then; false, and nothing more held, when no frame is under
// way or w's updates are already disabled (held, or by someone else).
// For a widget that comes into view in the middle of a frame whose other
// changes wait for its end (a scroll bar that appears as a scan's rows
// outgrow the view): painted once, as the frame leaves it, not now and then
// again at the end. Until then its place shows what lies beneath it.
bool a_fine_quadro(QWidget* w);

// Runs fatto at the next pass over the events, unless ctx is gone by then:
// for a look at what changed once the code that changes it has finished.
void poi(QObject* ctx, std::function<void()> fatto);

// Whether some repaint is still held back for the end of the frame, or
// something asked for with poi() has not run yet.
bool in_sospeso();

// Tests: every frame lasts ms milliseconds, whatever the screen; none goes
// back to the screen's own.
void imposta_quadro(std::optional<int> ms);

}  // namespace cadenza
