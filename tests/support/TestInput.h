#pragma once
#include "Render/PointF.h"

namespace testing_support {

// A left click at the point, as window messages through the application's
// input routing (button down, then up), so the current scene gets it as a
// player's click.
void ClickAt(PointF at);
// A drag with the left button held, from one point to the other (down, one
// move, up): a swipe on the board.
void DragFromTo(PointF from, PointF to);

} // namespace testing_support
