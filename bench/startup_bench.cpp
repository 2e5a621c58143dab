// The game's start-up, in-process as the executable runs it, on the sample
// data without its splash picture (a scratch folder of links) and a scratch
// user folder, with the real clock and buffer swaps: from process start to
// the title's first frame, and to the map's first frame (through the whole
// start-up loader and the map loading); then the first-start comic clicked
// away, Play, and level 1's first frame in play. Resident memory on the map
// and in the level.
// Goals: title's first frame <= 0.3 s, map's first frame <= 2 s, Play ->
// level in play <= 0.6 s, resident memory <= 120 MB on the map and <= 150 MB
// in the level.
//
// Every figure is a counter, so one run shows them side by side: the
// milestones in seconds, each start-up loader step's frame
// (startup_step_NN_ms), and the way from Play to the level in play split into
// the map's slide out with the switch frame (play_map_out_s; the switch frame
// alone: play_switch_frame_ms), each level loader step's frame
// (level_step_NN_ms) and the loading scene's slide out (play_loading_out_s);
// each of these phases' texture loads, and the title's first frame's, split
// into decoding on the main thread, waiting for a decode worker and
// uploading (*_decode_ms, *_wait_ms, *_upload_ms). The trace shows the same
// split for every frame.
// With STARTUP_BENCH_TRACE set, the child also prints every frame of the run
// (scene, state, loader step, milliseconds) to standard error.
// With STARTUP_BENCH_EXIT_AT set to "map" or "level", the child ends at once
// (no shutdown) after that point's figures, so a heap profiler run on the
// child ("--startup-child=FD") reports what was alive there as not freed.
//
// The game's globals start once a process (as the executable's do), so the
// start-up cannot repeat in one process: each run of the benchmark (each
// repetition) starts this program again as a child with "--startup-child=FD",
// which measures one start-up and writes its figures to that pipe as
// "name value" lines; the parent reports them.
#include "InProcessGame.h"
#include "ProcessMemory.h"
#include "TestInput.h"
#include "TestPaths.h"

#include "App/Application.h"
#include "App/InputRouting.h"
#include "App/Language.h"
#include "GUI/ButtonWithText.h"
#include "Platform/GLContext.h"
#include "Platform/WindowMessages.h"
#include "Render/RenderState.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Files/FileNode.h"
#include "Files/FileSystem.h"
#include "Texture/TextureCache.h"
#include "Window/AppWindow.h"
#include "shell/map/ComicsScene.h"
#include "shell/loading/GameLoader.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/TitleScreen.h"
#include "shell/level/GameScene.h"
#include "shell/map/MapScene.h"
#include "shell/PineconeServices.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <algorithm>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// As close to the process start as a static initialiser gets.
const auto g_processStart = std::chrono::steady_clock::now();

double SecondsSinceStart()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

double ResidentMegabytes() { return double(testing_support::ResidentKilobytes()) / 1024.0; }

const char* SceneName(const BaseScene* scene)
{
    if (scene == &g_titleScreen)
        return "title";
    if (scene == &g_loadingScene)
        return "loading";
    if (scene == &g_mapScene)
        return "map";
    if (scene == &g_comicsScene)
        return "comics";
    if (scene == &g_gameScene)
        return "level";
    return scene ? "other" : "none";
}

// One frame as the trace shows it: the scene current before it, that scene's
// state, the step its loader was at (the start-up loader's on the title, the
// loading scene's loader's there, -1 elsewhere), and its length.
struct FrameRecord {
    double start = 0.0;
    double seconds = 0.0;
    const BaseScene* scene = nullptr;
    int state = 0;
    int step = -1;
    double heapMB = 0.0; // C heap in use after the frame
    // The texture loads' split of the frame (TextureLoadTimes differences).
    double decodeMs = 0.0;
    double waitMs = 0.0;
    double uploadMs = 0.0;
};
std::vector<FrameRecord> g_frames;

int CurrentLoaderStep()
{
    if (g_currentScene == &g_titleScreen)
        return g_gameLoader.GetStep();
    if (g_currentScene == &g_loadingScene && g_loadingScene.GetLoader())
        return g_loadingScene.GetLoader()->GetStep();
    return -1;
}

// One pass of the message loop: waiting messages, then a frame and the swap.
void Frame()
{
    FrameRecord record;
    record.start = SecondsSinceStart();
    record.scene = g_currentScene;
    record.state = g_currentScene ? int(g_currentScene->GetState()) : -1;
    record.step = CurrentLoaderStep();
    const TextureLoadTimes before = g_textureCache.GetLoadTimes();
    bench_game::RouteWaitingMessages();
    UpdateFrame();
    RenderFrame();
    if (g_appWindow)
        platform::SwapGLWindow(g_appWindow->GetWindowHandle());
    record.seconds = SecondsSinceStart() - record.start;
    const TextureLoadTimes& after = g_textureCache.GetLoadTimes();
    record.decodeMs = after.decodeMs - before.decodeMs;
    record.waitMs = after.waitMs - before.waitMs;
    record.uploadMs = after.uploadMs - before.uploadMs;
    const struct mallinfo2 heap = mallinfo2();
    record.heapMB = double(heap.uordblks + heap.hblkhd) / 1048576.0;
    g_frames.push_back(record);
}

void PrintTrace()
{
    // The process start on the monotonic clock, so that a profile recorded
    // with "perf record -k CLOCK_MONOTONIC" can be cut at a frame's start
    // (perf report --time).
    std::fprintf(stderr, "process start on the monotonic clock: %.6f s\n",
                 std::chrono::duration<double>(g_processStart.time_since_epoch()).count());
    std::fprintf(stderr, "frame  start_s  scene    state step  ms      heap_MB decode_ms wait_ms upload_ms\n");
    for (size_t i = 0; i < g_frames.size(); ++i) {
        const FrameRecord& f = g_frames[i];
        std::fprintf(stderr, "%5zu %8.3f  %-8s %5d %4d %7.1f %7.1f %9.1f %7.1f %9.1f\n", i, f.start, SceneName(f.scene),
                     f.state, f.step, f.seconds * 1000.0, f.heapMB, f.decodeMs, f.waitMs, f.uploadMs);
    }
}

bool RunUntil(const std::function<bool()>& done, double seconds)
{
    const double end = SecondsSinceStart() + seconds;
    while (!done() && SecondsSinceStart() < end)
        Frame();
    return done();
}

bool IsActive(const BaseScene& scene) { return g_currentScene == &scene && scene.GetState() == SceneState::Active; }

using Figures = std::map<std::string, double>;

// Where resident memory goes, as far as the game can count it: the GL
// textures alive (llvmpipe keeps each in system memory, mipmaps adding a
// third), the file bytes the file system holds, and the C heap in use (which
// includes the file bytes and the driver's textures); prefix_*_MB counters.
void AddMemoryBreakdown(Figures& figures, const std::string& prefix)
{
    double textures = 0.0;
    std::vector<std::pair<double, std::string>> loaded;
    for (const auto& texture : g_textureCache.GetTextures()) {
        if (texture->glName == -1 || texture->IsAtlasSprite())
            continue;
        const double bytes = double(texture->paddedWidth) * texture->paddedHeight * 4.0 * 4.0 / 3.0;
        textures += bytes;
        loaded.emplace_back(bytes, texture->GetName());
    }
    double fileBytes = 0.0;
    for (const FileNode* node : g_fileSystem.GetIndex())
        fileBytes += double(node->GetBytes().capacity());
    const struct mallinfo2 heap = mallinfo2();
    figures[prefix + "_gl_textures_MB"] = textures / 1048576.0;
    figures[prefix + "_file_bytes_MB"] = fileBytes / 1048576.0;
    figures[prefix + "_heap_MB"] = double(heap.uordblks + heap.hblkhd) / 1048576.0;
    if (std::getenv("STARTUP_BENCH_TRACE")) {
        std::sort(loaded.rbegin(), loaded.rend());
        std::fprintf(stderr, "%s: %zu GL textures, %.1f MB\n", prefix.c_str(), loaded.size(), textures / 1048576.0);
        for (const auto& [bytes, name] : loaded)
            std::fprintf(stderr, "  %7.2f MB %s\n", bytes / 1048576.0, name.c_str());
        // Resident memory by mapping (anonymous ones as "[anon]").
        std::map<std::string, long> byMapping;
        if (FILE* smaps = std::fopen("/proc/self/smaps", "r")) {
            char line[512];
            std::string current;
            while (std::fgets(line, sizeof line, smaps)) {
                long kb = 0;
                if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) {
                    byMapping[current] += kb;
                } else if (std::strchr(line, '-') && std::strchr(line, ':') && !std::strchr(line, ' ') == false &&
                           line[0] != ' ' && std::isxdigit(static_cast<unsigned char>(line[0]))) {
                    const char* path = std::strchr(line, '/');
                    const char* bracket = std::strchr(line, '[');
                    current = path ? std::string(path) : bracket ? std::string(bracket)
                                                                 : "[anon]";
                    if (!current.empty() && current.back() == '\n')
                        current.pop_back();
                }
            }
            std::fclose(smaps);
        }
        std::vector<std::pair<long, std::string>> mappings;
        for (const auto& [name, kb] : byMapping)
            mappings.emplace_back(kb, name);
        std::sort(mappings.rbegin(), mappings.rend());
        for (size_t i = 0; i < mappings.size() && i < 12; ++i)
            std::fprintf(stderr, "  rss %7.1f MB %s\n", mappings[i].first / 1024.0, mappings[i].second.c_str());
    }
}

// The profiling stop point (see the top of the file).
void ExitHereWhenAsked(const char* point)
{
    const char* exitAt = std::getenv("STARTUP_BENCH_EXIT_AT");
    if (exitAt && std::strcmp(exitAt, point) == 0)
        _exit(0);
}

// One start-up in this process, from the title to level 1 in play; an empty
// map when no window opens. Runs once a process.
Figures MeasureOneStartup()
{
    Figures figures;
    {
        const fs::path data = testing_support::MakeTempDir("startup-bench-data");
        for (const auto& entry : fs::directory_iterator(testing_support::SampleDataDir())) {
            if (entry.path().filename().string().rfind("splash", 0) != 0)
                fs::create_symlink(entry.path(), data / entry.path().filename());
        }
        // The scratch folders are the benchmark's, not the game's.
        const double setUp = SecondsSinceStart();
        AppWindow window;
        if (!window.GetWindowHandle())
            return figures;
        g_appWindow = &window;
        g_renderWindow = &window;
        window.Show();
        g_gameDataDirectory = data.string();
        g_userDirectory = testing_support::MakeTempDir("startup-bench-user");
        InstallGameHooks();
        PineconeServices game;
        g_gameServices = &game;

        const double windowShown = SecondsSinceStart() - setUp;
        if (std::getenv("STARTUP_BENCH_TRACE")) {
            const struct mallinfo2 heap = mallinfo2();
            std::fprintf(stderr, "heap before the screen step: %.1f MB\n",
                         double(heap.uordblks + heap.hblkhd) / 1048576.0);
        }
        const double beforeScreenStep = SecondsSinceStart();
        game.RunStartupStep();
        const double screenStep = SecondsSinceStart() - beforeScreenStep;
        game.GetFirstScene()->SwitchTo();
        SelectLanguage();
        Frame();
        const double title = SecondsSinceStart() - setUp;
        figures["title_frame_ms"] = g_frames.back().seconds * 1000.0;
        figures["title_frame_upload_ms"] = g_frames.back().uploadMs;
        figures["title_frame_wait_ms"] = g_frames.back().waitMs;
        figures["title_frame_decode_ms"] = g_frames.back().decodeMs;
        const double titleAt = SecondsSinceStart();
        // The title's frames, one loader step each: the slowest step.
        int slowestStep = -1;
        double slowest = 0.0;
        while (!g_gameLoader.IsDone() && SecondsSinceStart() < titleAt + 60.0) {
            const int step = g_gameLoader.GetStep();
            const double before = SecondsSinceStart();
            Frame();
            const double took = SecondsSinceStart() - before;
            if (step < GameLoader::kStepCount) {
                char name[32];
                std::snprintf(name, sizeof name, "startup_step_%02d_ms", step);
                figures[name] += took * 1000.0;
            }
            if (took > slowest) {
                slowest = took;
                slowestStep = step;
            }
        }
        const bool mapShown = RunUntil([] { return g_currentScene == &g_mapScene; }, 60.0);
        Frame();
        const double map = SecondsSinceStart() - setUp;
        const double mapMemory = ResidentMegabytes();
        AddMemoryBreakdown(figures, "map");
        ExitHereWhenAsked("map");

        // The first start's comic, then Play.
        RunUntil([] { return IsActive(g_comicsScene); }, 10.0);
        for (int pages = 0; g_currentScene == &g_comicsScene && pages < 10;) {
            if (IsActive(g_comicsScene)) {
                testing_support::ClickAt({g_renderState.GetScreenWidth() / 2, g_renderState.GetScreenHeight() / 2});
                ++pages;
            }
            Frame();
        }
        RunUntil([] { return IsActive(g_mapScene); }, 10.0);
        if (ButtonWithNonUniformText* play = g_mapScene.GetPlayButton())
            testing_support::ClickAt(play->GetCurrentLook().centre);
        const double playPressed = SecondsSinceStart();
        const size_t playFrame = g_frames.size();
        const bool levelShown = RunUntil([] { return g_currentScene == &g_gameScene; }, 60.0);
        Frame();
        const double level = SecondsSinceStart() - playPressed;
        // Play -> level by phase: the map going, each level loader step's
        // frame, the loading scene going after the last step.
        // The switch frame is the map's last (it ends with the loading scene
        // entered); each phase's texture loads split into decoding on the
        // main thread, waiting for a worker and uploading.
        double mapOut = 0.0;
        double loadingOut = 0.0;
        size_t switchFrame = playFrame;
        for (size_t i = playFrame; i < g_frames.size(); ++i)
            if (g_frames[i].scene == &g_mapScene)
                switchFrame = i;
        for (size_t i = playFrame; i < g_frames.size(); ++i) {
            const FrameRecord& f = g_frames[i];
            std::string phase;
            if (i == switchFrame) {
                phase = "play_switch_frame";
                figures["play_switch_frame_ms"] = f.seconds * 1000.0;
            } else if (f.scene == &g_mapScene) {
                mapOut += f.seconds;
                phase = "play_map_out";
            } else if (f.scene == &g_loadingScene && f.step >= 0 && f.step < 16) {
                char name[32];
                std::snprintf(name, sizeof name, "level_step_%02d_ms", f.step);
                figures[name] += f.seconds * 1000.0;
                phase = "play_steps";
            } else if (f.scene == &g_loadingScene) {
                loadingOut += f.seconds;
                phase = "play_loading_out";
            } else {
                continue;
            }
            figures[phase + "_decode_ms"] += f.decodeMs;
            figures[phase + "_wait_ms"] += f.waitMs;
            figures[phase + "_upload_ms"] += f.uploadMs;
        }
        figures["play_map_out_s"] = mapOut + g_frames[switchFrame].seconds;
        figures["play_loading_out_s"] = loadingOut;
        const double levelMemory = ResidentMegabytes();
        AddMemoryBreakdown(figures, "level");
        ExitHereWhenAsked("level");

        figures["iteration_s"] = map;
        figures["title_first_frame_s"] = title;
        figures["window_s"] = windowShown;
        figures["screen_step_s"] = screenStep;
        figures["slowest_step"] = slowestStep;
        figures["slowest_step_s"] = slowest;
        figures["map_first_frame_s"] = mapShown ? map : -1.0;
        figures["play_to_level_s"] = levelShown ? level : -1.0;
        figures["rss_map_MB"] = mapMemory;
        figures["rss_level_MB"] = levelMemory;
        if (std::getenv("STARTUP_BENCH_TRACE"))
            PrintTrace();

        bench_game::EndGame();
    }
    return figures;
}

// The child's side: one start-up, its figures as lines on the pipe.
int RunChild(int fd)
{
    const Figures figures = MeasureOneStartup();
    std::string text;
    for (const auto& [name, value] : figures)
        text += name + " " + std::to_string(value) + "\n";
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 1;
        p += n;
        left -= size_t(n);
    }
    close(fd);
    return figures.empty() ? 1 : 0;
}

// The parent's side: this program again as a child, its figures read back.
// False (with the reason) when the child could not run or measured nothing.
bool MeasureInChild(Figures* figures, std::string* error)
{
    int fds[2];
    if (pipe(fds) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        *error = std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        const std::string flag = "--startup-child=" + std::to_string(fds[1]);
        execl("/proc/self/exe", "startup_bench", flag.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            (*figures)[line.substr(0, space)] = std::strtod(line.c_str() + space + 1, nullptr);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || figures->empty()) {
        *error = "the start-up child failed (no window, or it crashed)";
        return false;
    }
    return true;
}

void BM_StartupToMapAndLevel(benchmark::State& state)
{
    for (auto _ : state) {
        Figures figures;
        std::string error;
        if (!MeasureInChild(&figures, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(figures["iteration_s"]);
        figures.erase("iteration_s");
        for (const auto& [name, value] : figures)
            state.counters[name] = value;
        state.SetLabel(std::string("slowest: the ") + GameLoader::StepName(int(figures["slowest_step"])) + " step");
    }
}
BENCHMARK(BM_StartupToMapAndLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* kChildFlag = "--startup-child=";
    if (argc == 2 && std::strncmp(argv[1], kChildFlag, std::strlen(kChildFlag)) == 0)
        return RunChild(std::atoi(argv[1] + std::strlen(kChildFlag)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
