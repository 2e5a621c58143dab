// Every dialog slides in and out whole: in each frame of its slide, every
// picture the dialog draws (its buttons among them) is where it rests, moved
// by as much as the panel. The dialogs are drawn by the real renderer on the
// sample data, at 1920 x 1080 and 1280 x 800, in slow frames of 60 ms, and
// their picture quads recorded as they go to OpenGL. The player-name case
// also saves the name dialog over the players dialog and a frame about 0.5 s
// after OK to <build>/screenshots/.
#include "SampleGameScreen.h"
#include "TestFrames.h"
#include "TestGLRender.h"

#include "Render/GpuTexture.h"
#include "Render/RenderState.h"
#include "Render/RendererGLSdl.h"
#include "Scene/BaseScene.h"
#include "Texture/TextureCache.h"
#include "progress/Players.h"
#include "shell/level/LevelEndScene.h"
#include "shell/level/PauseGameScene.h"
#include "shell/map/Comics.h"
#include "shell/map/ComicsScene.h"
#include "shell/menus/CreditsScene.h"
#include "shell/menus/GDPRScene.h"
#include "shell/menus/PlayersScene.h"
#include "shell/menus/QuitRateScenes.h"
#include "shell/menus/SettingsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kFrameMs = 60.0f;

// One picture as drawn: the texture bound and the quad's bounds.
struct Quad {
    const GpuTexture* texture;
    RectF rect;
};

// The game's renderer, noting the picture quads drawn while `recording`.
class QuadRecorder : public RendererGLSdl {
public:
    void BindTexture(GpuTexture* texture) override
    {
        m_bound = texture;
        RendererGLSdl::BindTexture(texture);
    }
    void DrawTriangleStrip(const Vertex* vertices, int count, int shader) override
    {
        if (recording && count == 4) {
            RectF r {vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
            for (int i = 1; i < 4; ++i) {
                r.x0 = std::min(r.x0, vertices[i].x);
                r.y0 = std::min(r.y0, vertices[i].y);
                r.x1 = std::max(r.x1, vertices[i].x);
                r.y1 = std::max(r.y1, vertices[i].y);
            }
            quads.push_back({m_bound, r});
        }
        RendererGLSdl::DrawTriangleStrip(vertices, count, shader);
    }

    bool recording = false;
    std::vector<Quad> quads;

private:
    const GpuTexture* m_bound = nullptr;
};

// The dialogs of the resize test's `EveryDialog` table. The stand-in scene
// beneath takes the place of the map and of the level alike: what slides is
// the dialog.
struct DialogCase {
    const char* name;
    BaseScene* dialog;
    // Opened over this dialog, which is opened first.
    BaseScene* over = nullptr;
};

struct Size {
    int width, height;
};

struct SlideCase {
    DialogCase dialog;
    Size size;
};

std::ostream& operator<<(std::ostream& out, const SlideCase& c)
{
    return out << c.dialog.name << " at " << c.size.width << "x" << c.size.height;
}

const DialogCase kDialogs[] = {
    {"settings", &g_settingsScene},
    {"players", &g_playersScene},
    {"player_name", &g_playerNameScene, &g_playersScene},
    {"credits", &g_creditsScene},
    {"quit", &g_quitGameScene},
    {"rate", &g_rateGameScene},
    {"comics", &g_comicsScene},
    {"consent", &g_gdprScene},
    {"pause", &g_pauseGameScene},
    {"level_end", &g_levelEndScene},
};

const Size kSizes[] = {{1920, 1080}, {1280, 800}};

std::vector<SlideCase> AllCases()
{
    std::vector<SlideCase> cases;
    for (const DialogCase& d : kDialogs)
        for (const Size& s : kSizes)
            cases.push_back({d, s});
    return cases;
}

// What one frame showed of the current scene.
struct Shown {
    SceneState state;
    std::vector<Quad> quads;
};

class DialogSlide : public shell_test::SampleGameScreen, public testing::WithParamInterface<SlideCase> {
protected:
    DialogSlide()
        : SampleGameScreen(GetParam().size.width, GetParam().size.height, "settings.desc", "dialog-slide", {},
                           shell_test::SampleWorld::Skip)
    {
    }
    void SetUp() override
    {
        auto recorder = std::make_unique<QuadRecorder>();
        m_recorder = recorder.get();
        m_gameRenderer = g_renderState.SwapRenderer(std::move(recorder));
        SampleGameScreen::SetUp();
        if (!Ready())
            return;
        if (GetParam().dialog.dialog == &g_comicsScene) {
            ASSERT_GT(LoadComics("comics.desc"), 0);
            g_comicsScene.SetComics(&g_comicsList.front());
        }
    }
    void TearDown() override
    {
        testing_support::LeaveScenes();
        for (BaseScene* scene : {GetParam().dialog.dialog, GetParam().dialog.over})
            if (scene) {
                scene->SetParent(nullptr);
                scene->ForgetLayout();
            }
        g_comicsScene.SetComics(nullptr);
        ClearComics();
        SampleGameScreen::TearDown();
        g_renderState.SwapRenderer(std::move(m_gameRenderer));
    }

    // One frame as the loop runs it; the current scene's own drawing (not
    // its underlay) recorded under that scene.
    void Frame()
    {
        testing_support::StepFrame(kFrameMs);
        testing_support::BeginGlobalFrame();
        BaseScene* scene = g_currentScene;
        scene->RenderUnderlay(ColorF {});
        m_recorder->quads.clear();
        m_recorder->recording = true;
        scene->Render(ColorF {});
        m_recorder->recording = false;
        if (scene != &map)
            m_shown[scene].push_back({scene->GetState(), m_recorder->quads});
    }
    // Frames until the scene is current and active.
    void UntilActive(BaseScene& scene)
    {
        for (int i = 0; i < 40 && !(g_currentScene == &scene && scene.GetState() == SceneState::Active); ++i)
            Frame();
        ASSERT_EQ(g_currentScene, &scene);
        ASSERT_EQ(scene.GetState(), SceneState::Active);
    }
    void Open(BaseScene& dialog)
    {
        dialog.SetParent(g_currentScene);
        dialog.SwitchTo();
        UntilActive(dialog);
    }
    // One more frame of the active dialog: how it looks at rest.
    void Rest(BaseScene& dialog)
    {
        Frame();
        ASSERT_EQ(dialog.GetState(), SceneState::Active);
        m_rest[&dialog] = m_shown[&dialog].back().quads;
    }
    void Close(BaseScene& dialog)
    {
        BaseScene* parent = dialog.GetParent();
        ASSERT_TRUE(dialog.ReturnToParent());
        UntilActive(*parent);
    }
    void Screenshot(const std::string& what)
    {
        const SlideCase& c = GetParam();
        ASSERT_TRUE(testing_support::SaveScreenshot(*gl, c.size.width, c.size.height,
                                                    what + "_" + std::to_string(c.size.width) + "x" +
                                                        std::to_string(c.size.height) + ".png"));
    }

    // Every frame of the scene against its rest: the same pictures in the
    // same order, each moved by as much as the first, the panel.
    void ExpectSlidWhole(BaseScene& scene, const char* name)
    {
        SCOPED_TRACE(name);
        const std::vector<Quad>& rest = m_rest[&scene];
        ASSERT_FALSE(rest.empty());
        const std::vector<Shown>& frames = m_shown[&scene];
        int moving = 0;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const std::vector<Quad>& quads = frames[f].quads;
            ASSERT_EQ(quads.size(), rest.size()) << "frame " << f << " in state " << int(frames[f].state);
            const PointF by {quads[0].rect.x0 - rest[0].rect.x0, quads[0].rect.y0 - rest[0].rect.y0};
            if (std::fabs(by.y) > 1.0f)
                ++moving;
            // One report a frame: the first picture out of place.
            for (std::size_t i = 1; i < quads.size(); ++i) {
                const RectF& r = quads[i].rect;
                const RectF& at = rest[i].rect;
                const float off = std::max({std::fabs(r.x0 - (at.x0 + by.x)), std::fabs(r.y0 - (at.y0 + by.y)),
                                            std::fabs(r.x1 - (at.x1 + by.x)), std::fabs(r.y1 - (at.y1 + by.y))});
                if (quads[i].texture == rest[i].texture && off < 0.05f)
                    continue;
                ADD_FAILURE() << "frame " << f << " in state " << int(frames[f].state) << ": picture " << i
                              << (quads[i].texture == rest[i].texture ? "" : " (another texture)") << " drawn at ("
                              << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << "), its rest (" << at.x0
                              << ", " << at.y0 << ", " << at.x1 << ", " << at.y1 << ") moved by the panel's ("
                              << by.x << ", " << by.y << ")";
                break;
            }
        }
        // The comics do not slide; every other dialog does, in and out.
        if (&scene != &g_comicsScene) {
            EXPECT_GE(moving, 4);
        }
    }

    shell_test::BackgroundMap map;
    std::map<const BaseScene*, std::vector<Shown>> m_shown;
    std::map<const BaseScene*, std::vector<Quad>> m_rest;

private:
    QuadRecorder* m_recorder = nullptr;
    std::unique_ptr<Renderer> m_gameRenderer;
};

} // namespace

TEST_P(DialogSlide, EveryFrameShowsTheDialogWhole)
{
    const DialogCase& c = GetParam().dialog;
    map.SwitchTo();
    UntilActive(map);
    BaseScene* first = c.over ? c.over : c.dialog;
    Open(*first);
    Rest(*first);
    if (c.over) {
        // Over the first dialog, which goes out and, after the second, comes back.
        Open(*c.dialog);
        Rest(*c.dialog);
        Screenshot("slide_" + std::string(c.name) + "_open");
        c.dialog->ReturnToParent(); // as OK does
        for (int i = 0; i < 9; ++i) // 540 ms
            Frame();
        Screenshot("slide_" + std::string(c.name) + "_after_ok");
        UntilActive(*c.over);
        ExpectSlidWhole(*c.dialog, c.name);
    }
    Close(*first);
    ExpectSlidWhole(*first, c.over ? "players, around the name dialog" : c.name);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogSlide, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<SlideCase>& param) {
                             const SlideCase& c = param.param;
                             return std::string(c.dialog.name) + "_" + std::to_string(c.size.width) + "x" +
                                    std::to_string(c.size.height);
                         });
