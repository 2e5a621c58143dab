#pragma once
// Frames stepped by hand, as the frame loop would run them, and the scenes
// left at the end of a test.

namespace testing_support {

// The frame loop's update half, of `ms` milliseconds: the pending scene
// switch, the current scene, the uploads of images decoded ahead, the GUI
// registry, the skeletons and the effects.
// Rendering, sound and the frame clock are the caller's.
void StepFrame(float ms);
// The current scene left (without its going-out), no scene current or
// pending, every GUI element deleted.
void LeaveScenes();

} // namespace testing_support
