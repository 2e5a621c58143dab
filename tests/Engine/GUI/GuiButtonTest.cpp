// Buttons and toggles driven through the registry, as scenes drive them.
#include "GuiTestSupport.h"

#include "Core/FrameGlobals.h"

#include <string>
#include <vector>

namespace {

// A button at (100, 100): normal look 40 x 20, a larger pressed look 60 x 30.
Button* MakeButton()
{
    return GUIRegistry::CreateButton(ControlId::OK, nullptr, {100, 100}, {40, 20}, nullptr, {100, 100}, {60, 30},
                                     nullptr);
}

struct Step {
    char kind; // 'd' down, 'm' move, 'u' up, 'x' disable
    float x;
    float y;
};

struct Gesture {
    const char* name;
    std::vector<Step> steps;
    std::string looks; // after each step: 'P' pressed look shown, 'N' normal
    int clicks;
};

using GuiButton = GuiTest;

} // namespace

TEST_F(GuiButton, GesturesLooksAndClicks)
{
    const Gesture gestures[] = {
        {"in, out, in, release", {{'d', 100, 100}, {'m', 200, 200}, {'m', 105, 95}, {'u', 105, 95}}, "PNPN", 1},
        {"released outside", {{'d', 100, 100}, {'m', 200, 200}, {'u', 200, 200}}, "PNN", 0},
        // x 127 is inside the 60-wide pressed look but outside the 40-wide normal one.
        {"inside the larger pressed look only", {{'d', 100, 100}, {'m', 127, 100}, {'u', 127, 100}}, "PPN", 0},
        {"on an edge", {{'d', 120, 110}, {'u', 80, 90}}, "PN", 1},
        {"disabled", {{'d', 100, 100}, {'x', 0, 0}, {'m', 100, 100}, {'u', 100, 100}}, "PNNN", 0},
        {"pressed outside", {{'d', 121, 100}, {'m', 100, 100}, {'u', 100, 100}}, "NNN", 0},
    };
    for (const Gesture& g : gestures) {
        SetUp();
        Button* button = MakeButton();
        std::string looks;
        int clicks = 0;
        for (const Step& s : g.steps) {
            switch (s.kind) {
            case 'd': GUIRegistry::MouseDown(s.x, s.y); break;
            case 'm': GUIRegistry::MouseMove(s.x, s.y); break;
            case 'u': clicks += GUIRegistry::MouseUp(s.x, s.y) == button ? 1 : 0; break;
            case 'x': button->SetEnabled(false); break;
            }
            looks += button->IsShownPressed() ? 'P' : 'N';
        }
        EXPECT_EQ(looks, g.looks) << g.name;
        EXPECT_EQ(clicks, g.clicks) << g.name;
        EXPECT_EQ(Sounds(), g.clicks) << g.name << ": one \"click.ogg\" per click";
        EXPECT_FALSE(button->IsPressed()) << g.name;
        if (g.clicks) {
            EXPECT_EQ(sound->sampleLoads.size(), 1u) << g.name;
        }
    }
}

TEST_F(GuiButton, ToggleFlipsOnPressAndReleaseInsideAndLetsThePressThrough)
{
    StateButton* toggle = GUIRegistry::CreateStateButton(ControlId::Sound, nullptr, {50, 50}, {20, 20}, nullptr,
                                                         {50, 50}, {20, 20}, nullptr);
    EXPECT_EQ(GUIRegistry::MouseDown(50, 50), nullptr); // never takes the press
    EXPECT_TRUE(toggle->IsPressed());
    EXPECT_EQ(GUIRegistry::MouseMove(80, 80), nullptr);
    EXPECT_EQ(GUIRegistry::MouseUp(55, 55), toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(Sounds(), 1);

    g_frameTime = 100.0f; // past the sound's repeat guard
    g_soundManager.Update();
    GUIRegistry::MouseDown(50, 50);
    EXPECT_EQ(GUIRegistry::MouseUp(50, 50), toggle);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Sounds(), 2);
    EXPECT_EQ(sound->sampleLoads.size(), 1u) << "loaded once";
}

// Mend: the toggle kept its pressed flag after a release outside it, so a
// later release over it (its press made outside the window, say) flipped it.
TEST_F(GuiButton, ToggleReleaseOutsideEndsThePress)
{
    StateButton* toggle = GUIRegistry::CreateStateButton(ControlId::Music, nullptr, {50, 50}, {20, 20}, nullptr,
                                                         {50, 50}, {20, 20}, nullptr);
    GUIRegistry::MouseDown(50, 50);
    EXPECT_EQ(GUIRegistry::MouseUp(200, 200), nullptr);
    EXPECT_FALSE(toggle->IsPressed());
    EXPECT_EQ(GUIRegistry::MouseUp(50, 50), nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(GuiButton, ClearingPressedFlagsKeepsAToggleOnAndEndsAButtonPress)
{
    Button* button = MakeButton();
    StateButton* toggle = GUIRegistry::CreateStateButton(ControlId::Sound, nullptr, {300, 50}, {20, 20}, nullptr,
                                                         {300, 50}, {20, 20}, nullptr);
    toggle->SetOn(true);
    GUIRegistry::MouseDown(100, 100);
    button->ClearPressedFlags();
    toggle->ClearPressedFlags();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsShownPressed());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(GUIRegistry::MouseUp(100, 100), nullptr);

    // Disabling follows the element rule: both flags go, the on state too.
    toggle->SetEnabled(false);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(GuiButton, ButtonWithoutAreaIsNeverHit)
{
    Button* button = GUIRegistry::CreateButton(ControlId::Play, nullptr, {0, 0}, {0, 0}, nullptr, {0, 0}, {0, 0},
                                               nullptr);
    EXPECT_FALSE(button->HitTest(0, 0));
    EXPECT_EQ(GUIRegistry::MouseDown(0, 0), nullptr);
    EXPECT_EQ(GUIRegistry::MouseUp(0, 0), nullptr);
}
