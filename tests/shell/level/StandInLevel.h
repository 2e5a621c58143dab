#pragma once
// The in-level scene's surroundings over a stand-in board, for the scene
// tests on ProfileFiles' empty folders.
#include "StandInField.h"

// The default balance and settings (no file yet: saving is allowed from now
// on), the settings' and the in-level scene's hooks, fresh level rules, a
// stand-in board as the current field and a current player on level 7; no
// scene current or pending. The board stays the test's to steer.
StandInField* StartStandInLevel();
// What the scenes over the stand-in leave behind: the loading scene's loader,
// the current and pending scene, the dialogs' parents, the field, the
// tutorials and the hooks. The test leaves its scenes first.
void EndStandInLevel();
