// The registry: who takes an event, what is updated and drawn, and deletion.
#include "GuiTestSupport.h"

#include "Scene/BaseScene.h"

namespace {

// An element that counts its updates and draws and takes every press.
class CountingElement : public GUIElement {
public:
    using GUIElement::GUIElement;
    ~CountingElement() override
    {
        if (deaths)
            ++*deaths;
    }
    void Update() override { ++updates; }
    void Render() override { ++renders; }
    bool MouseDown(float, float) override { return true; }

    int updates = 0;
    int renders = 0;
    int* deaths = nullptr;
};

Button* ButtonAt(float x, float y, float size = 20)
{
    return GUIRegistry::CreateButton(ControlId::OK, nullptr, {x, y}, {size, size}, nullptr, {x, y}, {size, size},
                                     nullptr);
}

StateButton* ToggleAt(float x, float y, float size = 20)
{
    return GUIRegistry::CreateStateButton(ControlId::Sound, nullptr, {x, y}, {size, size}, nullptr, {x, y},
                                          {size, size}, nullptr);
}

using GuiRegistry = GuiTest;

} // namespace

TEST_F(GuiRegistry, LaterElementTakesThePressAndDisabledOnesAreSkipped)
{
    Button* lower = ButtonAt(50, 50);
    Button* upper = ButtonAt(55, 55);
    EXPECT_EQ(GUIRegistry::MouseDown(52, 52), upper);
    EXPECT_FALSE(lower->IsPressed());
    EXPECT_EQ(GUIRegistry::MouseUp(52, 52), upper);

    upper->SetEnabled(false);
    EXPECT_EQ(GUIRegistry::MouseDown(52, 52), lower);
    EXPECT_EQ(GUIRegistry::MouseUp(52, 52), lower);
    EXPECT_EQ(GUIRegistry::MouseDown(500, 500), nullptr);
}

TEST_F(GuiRegistry, ToggleOverAButtonSharesThePressAndTakesTheRelease)
{
    Button* button = ButtonAt(50, 50);
    StateButton* toggle = ToggleAt(50, 50);
    EXPECT_EQ(GUIRegistry::MouseDown(50, 50), button);
    EXPECT_TRUE(toggle->IsPressed());
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(GUIRegistry::MouseUp(50, 50), toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(Sounds(), 1);
}

// Mend: a toggle whose release was taken by an element above it kept its press,
// so a later release over it flipped it with no press on it.
TEST_F(GuiRegistry, NewPressEndsTheToggleThatMissedItsRelease)
{
    StateButton* lower = ToggleAt(50, 50);
    StateButton* upper = ToggleAt(60, 50);
    Button* elsewhere = ButtonAt(200, 200);
    GUIRegistry::MouseDown(55, 50); // both toggles pressed
    EXPECT_EQ(GUIRegistry::MouseUp(55, 50), upper);
    EXPECT_TRUE(upper->IsOn());

    // A press on another button dragged onto the lower toggle alone.
    EXPECT_EQ(GUIRegistry::MouseDown(200, 200), elsewhere);
    EXPECT_EQ(GUIRegistry::MouseUp(42, 50), nullptr);
    EXPECT_FALSE(lower->IsOn());
    EXPECT_TRUE(upper->IsOn());
}

TEST_F(GuiRegistry, UpdateAndRenderReachEnabledElementsOfTheScene)
{
    BaseScene scene(SceneId::Temp);
    BaseScene other(SceneId::Temp);
    auto* mine = GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &scene));
    auto* off = GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &scene));
    auto* theirs = GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &other));
    off->SetEnabled(false);

    GUIRegistry::Update();
    GUIRegistry::Render(&scene);
    EXPECT_EQ(mine->updates, 1);
    EXPECT_EQ(mine->renders, 1);
    EXPECT_EQ(off->updates, 0);
    EXPECT_EQ(off->renders, 0);
    EXPECT_EQ(theirs->updates, 1);
    EXPECT_EQ(theirs->renders, 0);
    EXPECT_EQ(GUIRegistry::MouseDown(0, 0), theirs);
}

TEST_F(GuiRegistry, QueuedElementsAreDeletedOnceAtTheNextUpdate)
{
    BaseScene scene(SceneId::Temp);
    BaseScene other(SceneId::Temp);
    int deaths = 0;
    auto* a = GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &scene));
    auto* b = GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &other));
    a->deaths = b->deaths = &deaths;

    GUIRegistry::DeleteSceneElements(&scene);
    GUIRegistry::DeleteSceneElements(&scene); // queued twice
    EXPECT_EQ(g_guiElements.size(), 2u);      // still alive until the update
    GUIRegistry::Update();
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(g_guiElements.size(), 1u);
    EXPECT_EQ(g_guiElements[0].get(), b);
    EXPECT_TRUE(g_guiDeleteQueue.empty());

    // Delete on press: queued by the press, gone at the update.
    b->SetDeleteOnPress(true);
    EXPECT_EQ(GUIRegistry::MouseDown(1, 1), b);
    EXPECT_EQ(g_guiElements.size(), 1u);
    GUIRegistry::Update();
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(g_guiElements.empty());
}

// Mend: DeleteAll left the queue to its callers; a stale pointer there could
// match a new element at a reused address and delete it at the next update.
TEST_F(GuiRegistry, DeleteAllEmptiesTheQueueToo)
{
    BaseScene scene(SceneId::Temp);
    GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &scene));
    GUIRegistry::DeleteSceneElements(&scene);
    GUIRegistry::DeleteAll();
    EXPECT_TRUE(g_guiElements.empty());
    EXPECT_TRUE(g_guiDeleteQueue.empty());

    auto* fresh = GUIRegistry::Register(std::make_unique<CountingElement>(ControlId::Temp, &scene));
    GUIRegistry::Update();
    ASSERT_EQ(g_guiElements.size(), 1u);
    EXPECT_EQ(g_guiElements[0].get(), fresh);
}
