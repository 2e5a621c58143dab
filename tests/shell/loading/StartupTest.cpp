// The start-up loader and the title screen without a display: the screen is
// a size set on the render state (a recording renderer stands in for
// OpenGL), the data folder is the sample data or a scratch folder, the user
// folder a scratch folder, and frames are the title screen's updates with
// a frame time the test sets.
#include "FakeSoundHost.h"
#include "RecordingRenderer.h"
#include "TestPaths.h"
#include "TestDiagnostics.h"
#include "TestMessageBoxes.h"

#include "App/Application.h"
#include "App/WindowMode.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "GUI/GUIRegistry.h"
#include "Render/RenderState.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Text/StringScrambler.h"
#include "Texture/Sprite.h"
#include "Texture/TextureCache.h"
#include "match3/media/BoardLoad.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "match3/selfplay/AutoTests.h"
#include "progress/Achievements.h"
#include "shell/level/AutoTestScenes.h"
#include "progress/Buildings.h"
#include "shell/loading/GameLoader.h"
#include "shell/level/GameScene.h"
#include "shell/loading/LevelLoader.h"
#include "progress/LevelPacks.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/MapLoader.h"
#include "shell/map/MapScene.h"
#include "progress/Players.h"
#include "progress/SaveFolderLock.h"
#include "progress/SettingsFile.h"
#include "shell/loading/TitleScreen.h"

#include "Platform/FileLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The renderer's start as step 0 sees it: failing a set number of times
// (the screen stays 1 x 1), then a 1280 x 800 screen.
int g_failuresLeft = 0;
int g_starts = 0;
bool FakeScreenStart()
{
    ++g_starts;
    if (g_failuresLeft > 0) {
        --g_failuresLeft;
        return false;
    }
    g_renderState.SetScreenSize(1280.0f, 800.0f);
    return true;
}

// What the steps report on a data folder without the game's files.
const std::vector<std::string> kMissingGameFiles = {
    "Level packs: \"levelpacks.desc\" is missing",
    "Buildings: \"buildings.desc\" is missing",
    "Scores: \"scores.txt\" is missing",
    "Achievements: \"ar.desc\" is missing",
    "Chip graphics: \"animations.desc\" is missing",
    "Obstacles: 'obstacles.desc' is missing",
    "Map drawables: \"mapdecals.desc\" is missing",
    "Comics: \"comics.desc\" is missing",
};

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class Startup : public testing::Test {
protected:
    void SetUp() override
    {
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        m_previousRenderer = g_renderState.SwapRenderer(std::make_unique<RecordingRenderer>());
        g_renderState.SetScreenSize(1.0f, 1.0f);
        g_fileSystem.Reset();
        g_gameLoader.Reset();
        g_gameLoader.SetRendererStart(&FakeScreenStart);
        g_failuresLeft = 0;
        g_starts = 0;
        g_titleScreen.ResetSplashes();
        g_gameSettings = GameSettings();
        ForgetSettingsLoaded();
        ResetGameConfig();
        g_frameTime = 0.0f; // step 0 runs before the first frame
        g_gameDataDirectory = testing_support::MakeTempDir("startup-data");
        g_userDirectory = testing_support::MakeTempDir("startup-user");
        g_autoTestEnabled = false;
    }
    void TearDown() override
    {
        if (g_currentScene)
            g_currentScene->Leave(false);
        g_currentScene = nullptr;
        g_pendingScene = nullptr;
        GUIRegistry::DeleteAll();
        g_titleScreen.ResetSplashes();
        g_loadingScene.SetLoader(nullptr);
        g_loadingScene.SetShowHints(true);
        g_gameLoader.Reset();
        board_load::UnloadResources();
        Sprite::DeleteAll();
        ReleaseAchievements();
        DestroyPlayers();
        ReleaseBuildings();
        DestroyLevelPacks();
        ClearScores();
        Font::DeleteAll();
        g_stringTable.Clear();
        g_textureCache.DeleteAllTextures();
        g_textureCache.DeleteAllAtlases();
        g_renderState.SwapRenderer(std::move(m_previousRenderer));
        g_renderState.SetScreenSize(1.0f, 1.0f);
        g_fileSystem.Reset();
        g_autoTestEnabled = false;
        ReleaseSaveFolder();
        g_quitRequested = false;
    }

    // A data file stored scrambled, as the game's text files are.
    static void WriteData(const std::string& name, std::string text)
    {
        StringScrambler::Scramble(text);
        std::ofstream(fs::path(g_gameDataDirectory) / name, std::ios::binary) << text;
    }

    // One title-screen frame of the given length.
    static void TitleFrame(float ms)
    {
        g_frameTime = ms;
        g_titleScreen.Update();
    }

private:
    std::unique_ptr<Renderer> m_previousRenderer;
};

using GameLoaderSteps = Startup;

TEST_F(GameLoaderSteps, ARendererFailingTwiceKeepsStepZeroAndSetsUpTheFilesOnce)
{
    g_failuresLeft = 2;
    testing_support::DiagnosticCapture capture;
    std::vector<int> steps;
    g_gameLoader.LoadStep();
    steps.push_back(g_gameLoader.GetStep());
    ASSERT_TRUE(g_fileSystem.IsInitialised());
    // Only a second scan of the folders would find a file made now.
    std::ofstream(fs::path(g_userDirectory) / "late.txt") << "x";
    g_gameLoader.LoadStep();
    steps.push_back(g_gameLoader.GetStep());
    g_gameLoader.LoadStep();
    steps.push_back(g_gameLoader.GetStep());
    const std::string said = capture.Text();

    EXPECT_EQ(steps, (std::vector<int> {0, 0, 1}));
    EXPECT_EQ(g_starts, 3);
    EXPECT_EQ(g_fileSystem.Find("late.txt"), nullptr);
    EXPECT_EQ(Count(said, "the renderer has not started"), 1) << said;
    EXPECT_EQ(g_gameLoader.MinimumTime(), 10.0f);
    EXPECT_EQ(g_tileSize, TileSizeForScreen(1280, 800));
}

// The 18 steps on the sample data with 66 ms frames: what each step leaves
// behind, the flags set and cleared, the minimum time and when it is done.
TEST_F(GameLoaderSteps, TheEighteenStepsInOrderOnTheSampleData)
{
    g_gameDataDirectory = testing_support::SampleDataDir();
    ASSERT_TRUE(fs::exists(g_gameDataDirectory + "/strings.txt")) << "no sample data";
    const fs::path settings = fs::path(g_userDirectory) / "settings.txt";

    g_gameLoader.LoadStep(); // step 0, before the first frame
    ASSERT_EQ(g_gameLoader.GetStep(), 1);
    EXPECT_EQ(g_gameLoader.MinimumTime(), 10.0f);
    EXPECT_EQ(g_gameLoader.PreloadedTextures(),
              (std::vector<std::string> {"tilelocked.png", "seltile.png", "board.png", "elementf0.png"}));
    EXPECT_TRUE(g_textureCache.GetMipmaps());
    EXPECT_NE(g_textureCache.Find("board.png"), nullptr);

    g_frameTime = 66.0f;
    for (int step = 1; step < GameLoader::kStepCount - 1; ++step) {
        g_gameLoader.LoadStep();
        ASSERT_EQ(g_gameLoader.GetStep(), step + 1);
        EXPECT_EQ(g_gameLoader.StringsLoaded(), step == 1) << step;
        EXPECT_EQ(g_gameLoader.SoundsLoaded(), step == 5) << step;
        EXPECT_EQ(g_gameLoader.RewardsLoaded(), step == 9) << step;
        EXPECT_EQ(g_gameLoader.MinimumTime(), 10.0f - 66.0f * step) << step;
        switch (step) {
        case 1:
            EXPECT_EQ(g_stringTable.Get("window_header"), u"Pinecone");
            break;
        case 2:
            ASSERT_EQ(g_fonts.size(), 2u);
            EXPECT_EQ(g_fonts[0]->outlineFont, g_fonts[1].get());
            EXPECT_FALSE(fs::exists(settings));
            break;
        case 3: // settings read and written back
            EXPECT_TRUE(fs::exists(settings));
            EXPECT_FALSE(g_levelPacks.empty());
            EXPECT_EQ(g_soundHost, nullptr);
            break;
        case 4:
            EXPECT_NE(g_soundHost, nullptr);
            EXPECT_EQ(g_soundEnabled, g_gameSettings.sound);
            EXPECT_EQ(g_soundManager.SampleHandle("click.ogg"), SoundHostImpl::kNoHandle);
            break;
        case 5:
            EXPECT_NE(g_soundManager.SampleHandle("click.ogg"), SoundHostImpl::kNoHandle);
            break;
        case 11:
            EXPECT_TRUE(g_gameScene.GetControls().empty());
            break;
        case 12: // every scene's layout read, none bound
            EXPECT_FALSE(g_gameScene.GetControls().empty());
            EXPECT_FALSE(g_mapScene.GetControls().empty());
            break;
        case 13:
            EXPECT_EQ(g_spineDefaultScale, g_tileSize / 256.0f);
            break;
        default:
            break;
        }
    }
    // 17 counted steps: not done whatever the minimum time.
    EXPECT_EQ(g_gameLoader.GetStep(), 17);
    EXPECT_LT(g_gameLoader.MinimumTime(), 0.0f);
    EXPECT_FALSE(g_gameLoader.IsDone());
    g_gameLoader.LoadStep();
    EXPECT_EQ(g_gameLoader.GetStep(), 18);
    EXPECT_TRUE(g_gameLoader.IsDone());
    // A call after the last step runs nothing but still counts.
    g_gameLoader.LoadStep();
    EXPECT_EQ(g_gameLoader.GetStep(), 19);
    EXPECT_TRUE(g_gameLoader.IsDone());
}

// With very short frames the loader waits for its 10 ms after the last step.
TEST_F(GameLoaderSteps, TheMinimumTimeHoldsTheEndAfterTheLastStep)
{
    testing_support::ExpectedErrors missing(kMissingGameFiles);
    g_gameLoader.LoadStep();
    g_frameTime = 0.5f;
    for (int step = 1; step < GameLoader::kStepCount; ++step)
        g_gameLoader.LoadStep();
    EXPECT_EQ(g_gameLoader.GetStep(), 18);
    EXPECT_FLOAT_EQ(g_gameLoader.MinimumTime(), 1.5f);
    EXPECT_FALSE(g_gameLoader.IsDone());
    std::vector<bool> done;
    for (int call = 0; call < 3; ++call) {
        g_gameLoader.LoadStep();
        done.push_back(g_gameLoader.IsDone());
    }
    EXPECT_EQ(done, (std::vector<bool> {false, false, true}));
}

// Two copies on one save folder: the game data step, which writes the first
// save, claims the folder first. A copy that finds another on it says so and
// stops before writing; copies in the test mode neither take the lock nor
// mind it.
struct SaveFolderCase {
    const char* name;
    bool testMode;      // "autotests.desc" turns the mode on
    bool anotherCopy;   // another holder has the folder's lock
    bool stops;         // the box, the error and the quit; nothing written
    bool lockTakenHere; // this copy holds the lock afterwards
};

void PrintTo(const SaveFolderCase& c, std::ostream* out) { *out << c.name; }

class SaveFolderLocks : public Startup, public testing::WithParamInterface<SaveFolderCase> { };

TEST_P(SaveFolderLocks, TheFirstSaveWaitsForTheFolderToBeThisCopys)
{
    const SaveFolderCase& c = GetParam();
    if (c.testMode)
        std::ofstream(fs::path(g_gameDataDirectory) / "autotests.desc") << "Enabled = { 1 }\n";
    const std::string lockPath = g_userDirectory + "/.lock";
    platform::FileLock another;
    if (c.anotherCopy) {
        ASSERT_EQ(another.Take(lockPath), platform::FileLock::Result::Taken);
    }
    std::vector<std::string> errors = kMissingGameFiles;
    errors.push_back("another copy of the game is running on the save folder");
    testing_support::ExpectedErrors expected(errors, testing_support::ExpectedErrors::kAnyNumber);
    testing_support::RecordingMessageBoxes boxes;

    g_gameLoader.LoadStep(); // step 0
    g_frameTime = 16.0f;
    for (int step = 1; step <= 3; ++step)
        g_gameLoader.LoadStep();

    const std::string said = expected.Text();
    EXPECT_EQ(g_quitRequested, c.stops);
    EXPECT_EQ(fs::exists(fs::path(g_userDirectory) / "settings.txt"), !c.stops);
    EXPECT_EQ(said.find("\"" + g_userDirectory + "\"; this copy stops") != std::string::npos, c.stops) << said;
    ASSERT_EQ(boxes.boxes.size(), c.stops ? 1u : 0u);
    if (c.stops) {
        EXPECT_EQ(boxes.boxes[0].caption, "The game is already running");
        EXPECT_NE(boxes.boxes[0].text.find(g_userDirectory), std::string::npos) << boxes.boxes[0].text;
    }
    another.Release();
    platform::FileLock after;
    EXPECT_EQ(after.Take(lockPath), c.lockTakenHere ? platform::FileLock::Result::HeldElsewhere
                                                    : platform::FileLock::Result::Taken);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, SaveFolderLocks,
    testing::Values(SaveFolderCase {"AloneTakesTheLock", false, false, false, true},
                    SaveFolderCase {"SecondStopsBeforeWriting", false, true, true, false},
                    SaveFolderCase {"TestModeBesideAPlayerPlays", true, true, false, false},
                    SaveFolderCase {"TestModeAloneLeavesTheLockFree", true, false, false, false}),
    [](const testing::TestParamInfo<SaveFolderCase>& copies) { return std::string(copies.param.name); });

// The title screen's frames from step 1 (run in frame 1) to step 2, with the
// splash pictures present in the texture cache and the "FullScreen" setting.
struct SplashCase {
    const char* name;
    std::vector<int> pictures;
    bool fullScreen;
    int framesToStepTwo; // frames after step 1's frame until step 2 has run
    std::vector<int> shown;
};

class TitleScreenSplashes : public Startup, public testing::WithParamInterface<SplashCase> { };

TEST_P(TitleScreenSplashes, LoadingWaitsWhileEachSplashShows)
{
    const SplashCase& c = GetParam();
    g_gameLoader.LoadStep(); // step 0, by the executable
    for (int number : c.pictures)
        g_textureCache.GetOrCreate("splash" + std::to_string(number) + ".jpg");
    g_gameSettings.fullScreen = c.fullScreen;

    TitleFrame(50.0f);
    ASSERT_EQ(g_gameLoader.GetStep(), 2);
    std::vector<int> shown;
    int frames = 0;
    while (g_gameLoader.GetStep() == 2 && frames < 1000) {
        if (g_titleScreen.ShowsSplash() && (shown.empty() || shown.back() != g_titleScreen.GetSplashNumber()))
            shown.push_back(g_titleScreen.GetSplashNumber());
        TitleFrame(50.0f);
        ++frames;
    }
    EXPECT_EQ(frames, c.framesToStepTwo);
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(g_titleScreen.ShowsSplash());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TitleScreenSplashes,
    testing::Values(SplashCase {"None", {}, false, 1, {}},
                    // 1500 ms each at 50 ms a frame, then step 2 in the next frame.
                    SplashCase {"TwoWindowed", {1, 2}, false, 61, {1, 2}},
                    SplashCase {"TwoFullScreen", {1, 2}, true, 151, {1, 2}},
                    // One missing number is skipped in the frame the splash ends.
                    SplashCase {"OneGapSkipped", {1, 3}, false, 61, {1, 3}},
                    // Two missing numbers end the splashes.
                    SplashCase {"TwoGapsEndThem", {1, 4}, false, 31, {1}},
                    // Without picture 1 no later number is tried.
                    SplashCase {"NoFirstPicture", {2}, false, 1, {}}),
    [](const testing::TestParamInfo<SplashCase>& p) { return std::string(p.param.name); });

using TitleScreenFrames = Startup;

// The menu music starts in the frame of the samples step (5), once, and not
// before: the sound step (4) only starts the back-end.
TEST_F(TitleScreenFrames, TheMenuMusicStartsInTheFrameOfTheSamplesStep)
{
    testing_support::ExpectedErrors missing(kMissingGameFiles, testing_support::ExpectedErrors::kAnyNumber);
    std::ofstream(fs::path(g_gameDataDirectory) / "music_menu.ogg", std::ios::binary) << "OggS stand-in";
    g_gameLoader.LoadStep(); // step 0, by the executable
    while (g_gameLoader.GetStep() < 5)
        TitleFrame(66.0f);
    EXPECT_NE(g_soundHost, nullptr);
    EXPECT_EQ(g_soundManager.RequestedMusic(), SoundHostImpl::kNoHandle);
    EXPECT_TRUE(g_musicEnabled);
    // The rest heard through a recording back-end instead of the system's.
    auto host = std::make_unique<FakeSoundHost>();
    FakeSoundHost* sound = host.get();
    g_soundManager.InitWithHost(std::move(host));

    TitleFrame(66.0f);
    EXPECT_EQ(g_gameLoader.GetStep(), 6);
    const int32_t menu = g_soundManager.MusicHandle("music_menu.ogg");
    EXPECT_NE(menu, SoundHostImpl::kNoHandle);
    EXPECT_EQ(sound->playedMusic, std::vector<int32_t> {menu});
    EXPECT_EQ(g_soundManager.CurrentMusic(), menu);
    TitleFrame(66.0f);
    TitleFrame(66.0f);
    EXPECT_EQ(sound->playedMusic.size(), 1u);
    g_soundManager.InitWithHost(nullptr);
}

// Once the loader is done: the entrance and exit run on, and every frame
// hands a fresh map loader to the loading scene, without hints, and
// requests it, until the switch.
TEST_F(TitleScreenFrames, TheDoneLoaderHandsAFreshMapLoaderToTheLoadingSceneEveryFrame)
{
    testing_support::ExpectedErrors missing(kMissingGameFiles);
    g_gameLoader.LoadStep();
    g_titleScreen.SwitchTo();
    ASSERT_EQ(g_currentScene, &g_titleScreen);
    while (!g_gameLoader.IsDone())
        TitleFrame(66.0f);
    // While loading the entrance stood still.
    EXPECT_EQ(g_titleScreen.GetSlideTimer(), 300.0f);
    EXPECT_EQ(g_pendingScene, nullptr);

    std::vector<const BaseLoader*> loaders;
    for (int frame = 0; frame < 3; ++frame) {
        TitleFrame(66.0f);
        ASSERT_EQ(g_pendingScene, &g_loadingScene);
        const BaseLoader* loader = g_loadingScene.GetLoader();
        ASSERT_NE(dynamic_cast<const MapLoader*>(loader), nullptr);
        EXPECT_TRUE(loaders.empty() || loaders.back() != loader); // a new one each frame
        loaders.push_back(loader);
        EXPECT_FALSE(g_loadingScene.ShowsHints());
    }
    EXPECT_LT(g_titleScreen.GetSlideTimer(), 300.0f);
}

// In the automatic test mode the done loader hands over to the test driver
// instead, and the loading scene gets no loader.
TEST_F(TitleScreenFrames, InTestModeTheDoneLoaderHandsOverToTheTestDriver)
{
    testing_support::ExpectedErrors missing(kMissingGameFiles);
    g_gameLoader.LoadStep();
    g_titleScreen.SwitchTo();
    while (!g_gameLoader.IsDone())
        TitleFrame(66.0f);
    g_autoTestEnabled = true; // as an enabled "autotests.desc" leaves it at step 15
    TitleFrame(66.0f);
    EXPECT_EQ(g_pendingScene, &g_startAutoTestScene);
    EXPECT_EQ(g_loadingScene.GetLoader(), nullptr);
}

// A renderer that hands out texture names and frees them, so a test sees
// which textures stay uploaded.
class UploadingRenderer : public RecordingRenderer {
public:
    int CreateTexture(int, int, const void*, PixelFormat, WrapMode, bool) override { return m_next++; }
    void DeleteTexture(GpuTexture* texture) override
    {
        if (!texture->IsAtlasSprite())
            texture->glName = -1;
    }

private:
    int m_next = 1;
};

// The title picture is uploaded once for the title screen and the first
// loading, which shows it too, and freed when that loading ends; handing over
// to anything else, the title screen frees it itself.
TEST_F(TitleScreenFrames, TheTitlePictureStaysUploadedThroughTheFirstLoadingOnly)
{
    testing_support::ExpectedErrors missing(kMissingGameFiles);
    g_renderState.SwapRenderer(std::make_unique<UploadingRenderer>());
    std::ofstream(fs::path(g_gameDataDirectory) / "titlescreen.jpg", std::ios::binary) << "not decoded here";
    g_gameLoader.LoadStep();
    g_titleScreen.SwitchTo();
    while (!g_gameLoader.IsDone())
        TitleFrame(66.0f);
    Texture* title = FindTitleScreenTexture();
    ASSERT_NE(title, nullptr);
    title->glName = 100; // as the title screen's drawing leaves it
    for (int frame = 0; frame < 100 && g_currentScene == &g_titleScreen; ++frame) {
        TitleFrame(66.0f);
        ApplySceneSwitch();
    }
    ASSERT_EQ(g_currentScene, &g_loadingScene);
    EXPECT_TRUE(title->IsLoaded()); // not freed only to be loaded again
    g_loadingScene.Leave(false);
    EXPECT_FALSE(title->IsLoaded());
    // Later loadings show hints: the picture is not theirs to free.
    title->glName = 101;
    g_loadingScene.Leave(false);
    EXPECT_TRUE(title->IsLoaded());

    // The title screen left for the automatic test driver.
    g_currentScene = &g_titleScreen;
    g_pendingScene = &g_startAutoTestScene;
    g_titleScreen.Leave(false);
    EXPECT_FALSE(title->IsLoaded());
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
}

TEST_F(TitleScreenFrames, TheBottomAnchorMovesTheLayoutDownAndCentresTheBar)
{
    // Authored for 1536 pixels: at 1280 x 800 every number is scaled by 800 / 1536.
    std::string layout;
    for (const char* control : {"rect_bind_to_bottom\n   Rect={0, 1000, 1536, 1200}",
                                "loading_mount\n   Rect={100, 1050, 700, 1150}", "loading\n   Rect={120, 1080, 680, 1120}"})
        layout += std::string("<GUIControl>\n{\n   Name=") + control + "\n}\n";
    WriteData("titlescreen.desc", layout);
    g_gameLoader.LoadStep();
    g_titleScreen.LoadLayout(true);
    const float s = 800.0f / 1536.0f;
    const RectF anchor = g_titleScreen.GetControlRect("rect_bind_to_bottom");
    const RectF bar = g_titleScreen.GetControlRect("loading");
    const RectF mount = g_titleScreen.GetControlRect("loading_mount");
    EXPECT_FLOAT_EQ(anchor.y1, 800.0f);
    EXPECT_FLOAT_EQ(anchor.y1 - anchor.y0, 200.0f * s);
    EXPECT_FLOAT_EQ((bar.x0 + bar.x1) / 2.0f, 640.0f);
    EXPECT_FLOAT_EQ(bar.y0, 800.0f - 120.0f * s);
    // Every control moved by the same amount.
    EXPECT_NEAR(mount.x0 - bar.x0, -20.0f * s, 1e-3);
    EXPECT_NEAR(mount.y0 - bar.y0, -30.0f * s, 1e-3);
    // Read again for the same screen: nothing moves a second time.
    g_titleScreen.LoadLayout(true);
    EXPECT_FLOAT_EQ(g_titleScreen.GetControlRect("loading").x0, bar.x0);
    EXPECT_FLOAT_EQ(g_titleScreen.GetControlRect("loading").y0, bar.y0);
}

struct CropCase {
    float w, h, screenW, screenH;
    UVRect uv;
};

TEST(TitleScreenSplashRects, CropsSquareAndWiderPicturesToTheScreen)
{
    const float portraitSquare = 0.5f * 1080.0f / 1920.0f;
    const CropCase cases[] = {
        // A wide splash on a wider screen loses its sides: u 0.0556..0.9444.
        {2048, 1024, 1920, 1080, {0.5f - 0.5f * (1920.0f / 1080.0f) / 2.0f, 0.0f, 0.5f + 0.5f * (1920.0f / 1080.0f) / 2.0f, 1.0f}},
        // A square picture shows the middle 0.5625 of its width or height.
        {1024, 1024, 1080, 1920, {0.5f - portraitSquare, 0.0f, 0.5f + portraitSquare, 1.0f}},
        {1024, 1024, 1920, 1080, {0.0f, 0.5f - portraitSquare, 1.0f, 0.5f + portraitSquare}},
        // Less wide than the screen, wide on a portrait screen, tall: stretched.
        {1200, 1000, 1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},
        {2048, 1024, 1080, 1920, {0.0f, 0.0f, 1.0f, 1.0f}},
        {1024, 2048, 1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const CropCase& c : cases) {
        const UVRect uv = ComputeSplashRects(c.w, c.h, c.screenW, c.screenH);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH);
        EXPECT_NEAR(uv.u0, c.uv.u0, 1e-5);
        EXPECT_NEAR(uv.v0, c.uv.v0, 1e-5);
        EXPECT_NEAR(uv.u1, c.uv.u1, 1e-5);
        EXPECT_NEAR(uv.v1, c.uv.v1, 1e-5);
    }
    EXPECT_NEAR(ComputeSplashRects(2048, 1024, 1920, 1080).u0, 0.0556f, 1e-4);
}

} // namespace
