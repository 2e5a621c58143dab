#pragma once
#include "Render/PointF.h"

namespace testing_support {

// A left click at the point, as window messages through the application's
// input routing (button down, then up), so the current scene gets it as a
// player's click.
void ClickAt(PointF at);

} // namespace testing_support
