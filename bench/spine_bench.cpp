// Skeletal animations per frame: 200 chip-like skeletons (5 bones, 3 region
// slots, one looping animation with rotate, translate, scale and colour keys)
// advanced, posed and turned into batched vertices, as the board does every
// frame; one skeleton with a weighted mesh of 200 vertices; and one rig
// posed by IK, transform and path constraints.
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Render/RenderTypes.h"
#include "Render/Vertex.h"
#include "SpineAnimation/SpineAnimation.h"

#include "Spine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Skeleton data for one chip: every slot shows the same "chip" region, and each key list of
// "stand" ends at time 1 with its first pose, so looping is seamless except for glow, which jumps
// from 120 back to 0. A "curve" on a key shapes the segment from that key to the next, here body's
// rotation from 0.5 to 1.
const char* const kChip = R"({
  "bones": [ { "name": "root" }, { "name": "body", "parent": "root" },
             { "name": "shine", "parent": "body", "x": 4, "y": 6 },
             { "name": "shadow", "parent": "root", "y": -10 },
             { "name": "glow", "parent": "body", "rotation": 15 } ],
  "slots": [ { "name": "shadow", "bone": "shadow", "attachment": "chip" },
             { "name": "body", "bone": "body", "attachment": "chip" },
             { "name": "shine", "bone": "shine", "attachment": "chip" } ],
  "skins": { "default": {
    "shadow": { "chip": { "width": 60, "height": 20 } },
    "body": { "chip": { "width": 64, "height": 64 } },
    "shine": { "chip": { "width": 20, "height": 20, "rotation": 30 } } } },
  "animations": { "stand": {
    "bones": {
      "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 10, "curve": [ 0.25, 0, 0.75, 1 ] },
                            { "time": 1, "angle": 0 } ],
                "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": 0, "y": 6 }, { "time": 1, "x": 0, "y": 0 } ],
                "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 0.5, "x": 1.05, "y": 0.95 }, { "time": 1, "x": 1, "y": 1 } ] },
      "glow": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 120 } ] } },
    "slots": { "shine": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 0.5, "color": "ffffff40" },
                                     { "time": 1, "color": "ffffffff" } ] } } } }
})";

// One 64 by 64 page holding a single region, "chip", covering all of it; every region attachment
// and the mesh's "path": "chip" resolve to it.
const char* const kAtlas = "chips.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                           "chip\n  rotate: false\n  xy: 0, 0\n  size: 64, 64\n  orig: 64, 64\n  offset: 0, 0\n  index: -1\n";

// A strip of 100 x 2 vertices over 4 bones, every vertex weighted to two.
std::string MeshJson()
{
    std::ostringstream uvs, vertices, triangles;
    const int columns = 100;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c) {
            // u runs from 0 at the first column to 1 at column 99; the row, 0 or 1, is v.
            const float u = static_cast<float>(c) / (columns - 1);
            // Only the very first entry (row 0, column 0) is written without a leading comma, and
            // the same holds for vertices.
            uvs << (row || c ? "," : "") << u << "," << row;
            // Integer division gives bone 1 for columns 0 to 33, 2 for 34 to 66 and 3 for 67 to
            // 99, so the pair (bone, bone + 1) never goes past b4.
            const int bone = 1 + c * 3 / columns;
            // Each vertex is "2" influences, each one being bone, x, y, weight; the weights 0.6
            // and 0.4 sum to 1, and the second offset is 60 less because each child bone sits 60
            // along its parent, so both bones place the vertex at the same point in the setup
            // pose.
            vertices << (row || c ? "," : "") << "2," << bone << "," << c * 2 << "," << row * 20 << ",0.6,"
                     << bone + 1 << "," << c * 2 - 60 << "," << row * 20 << ",0.4";
        }
    // Two triangles per gap between columns, e.g. column 0 gives 0,1,100 and 1,101,100; 99 gaps
    // make 198 triangles, 594 indices, all below 200 so they fit the uint16 buffer.
    for (int c = 0; c + 1 < columns; ++c)
        triangles << (c ? "," : "") << c << "," << c + 1 << "," << columns + c << "," << c + 1 << ","
                  << columns + c + 1 << "," << columns + c;
    std::ostringstream json;
    // The single slot hangs on root while the mesh is weighted to b1 to b4; "wave" swings b2 and
    // b4 one way and b3 the other.
    json << R"({ "bones": [ { "name": "root" }, { "name": "b1", "parent": "root" },
        { "name": "b2", "parent": "b1", "x": 60 }, { "name": "b3", "parent": "b2", "x": 60 },
        { "name": "b4", "parent": "b3", "x": 60 } ],
      "slots": [ { "name": "tail", "bone": "root", "attachment": "tail" } ],
      "skins": { "default": { "tail": { "tail": { "type": "mesh", "path": "chip", "uvs": [ )"
         << uvs.str() << " ], \"vertices\": [ " << vertices.str() << " ], \"triangles\": [ " << triangles.str()
         << R"( ] } } } },
      "animations": { "wave": { "bones": {
        "b2": { "rotate": [ { "time": 0, "angle": -20 }, { "time": 0.5, "angle": 20 }, { "time": 1, "angle": -20 } ] },
        "b3": { "rotate": [ { "time": 0, "angle": 20 }, { "time": 0.5, "angle": -20 }, { "time": 1, "angle": 20 } ] },
        "b4": { "rotate": [ { "time": 0, "angle": -20 }, { "time": 0.5, "angle": 20 }, { "time": 1, "angle": -20 } ] } } } } })";
    return json.str();
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes the text byte for byte, replacing any earlier file of that name.
    std::ofstream(path, std::ios::binary) << text;
}

// Loads both skeletons once from a temporary data folder.
void LoadSkeletons()
{
    // Both SpineAnimation benchmarks call this; after the first call it returns at once, so the
    // files are written and LoadAll run once a process.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // create_directories does not fail when the folder is left from an earlier run; the files are
    // simply rewritten.
    const auto dir = std::filesystem::temp_directory_path() / "spine_bench";
    std::filesystem::create_directories(dir);
    Write(dir / "chip.json", kChip);
    Write(dir / "tail.json", MeshJson());
    Write(dir / "chips.atlas", kAtlas);
    g_fileSystem.Init(dir.string(), (dir / "user").string());
    // The skeleton names match the stems of the JSON files just written, and "chips" is given once
    // per skeleton so both use the same atlas.
    SpineAnimation::LoadAll(1.0f, {"chip", "tail"}, {"chips", "chips"}, 1.0f, 1.0f);
}

void BM_TwoHundredChipsPerFrame(benchmark::State& state)
{
    LoadSkeletons();
    std::vector<SpineAnimation*> chips;
    for (int i = 0; i < 200; ++i) {
        SpineAnimation* chip = SpineAnimation::Get("chip");
        chip->Play("", "stand", true);
        chip->x = static_cast<float>(i % 12) * 64.0f;
        // A grid of 12 columns 64 apart: chip 13 sits at (64, 64), chip 199 at (448, 1024).
        chip->y = static_cast<float>(i / 12) * 64.0f;
        chips.push_back(chip);
    }
    // A fixed frame time, so every iteration advances the animations by the same step.
    g_frameTime = 16.0f;
    const ColorF white;
    for (auto _ : state) {
        // Advances the animations before Draw adds each chip's vertices to the shared batch.
        SpineAnimation::UpdateAll();
        for (SpineAnimation* chip : chips)
            chip->Draw(true, white);
        // Keeps the batch writes from being discarded as unused.
        benchmark::DoNotOptimize(g_spineBatchVertices.data());
        // What the caller's flush does, without the GL call.
        g_spineBatchVertexCount = 0;
        g_spineBatchTriangleCount = 0;
    }
    for (SpineAnimation* chip : chips)
        chip->Stop();
    // A constant, not read from the batch: 200 chips, 3 slots, 6 vertices each, 3600.
    state.counters["vertices/frame"] = 200 * 3 * 6;
}
BENCHMARK(BM_TwoHundredChipsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_WeightedMesh200Vertices(benchmark::State& state)
{
    LoadSkeletons();
    SpineAnimation* tail = SpineAnimation::Get("tail");
    tail->Play("", "wave", true);
    spSlot* slot = tail->FindSlot("tail");
    // The cast holds because the JSON gives "tail" a "mesh" attachment.
    const auto& mesh = *static_cast<const spMeshAttachment*>(slot->attachment);
    // Two uv floats per vertex give 200 vertices; the index buffer takes the 594 triangle indices.
    std::vector<Vertex> vertices(mesh.uvs.size() / 2);
    std::vector<std::uint16_t> indices(mesh.triangles.size());
    const std::uint8_t white[4] = {255, 255, 255, 255};
    g_frameTime = 16.0f;
    for (auto _ : state) {
        SpineAnimation::UpdateAll();
        // Rewrites the same caller-owned buffers every iteration at the skeleton's position.
        tail->BuildMeshVertices(tail->x, tail->y, vertices.data(), indices.data(), *slot, mesh, white);
        benchmark::DoNotOptimize(vertices.data());
    }
    tail->Stop();
    state.counters["vertices"] = static_cast<double>(vertices.size());
}
BENCHMARK(BM_WeightedMesh200Vertices)->Unit(benchmark::kMicrosecond);

// A tank-like rig posed by constraints: a tread of 36 links along a closed
// path (its knots weighted to two wheels), two legs of two bones reaching
// for targets by IK, and a turret copying a bone by a transform constraint;
// the animation drives the tread's position, the wheels and the targets.
std::string ConstrainedRigJson()
{
    std::ostringstream bones, links;
    for (int i = 0; i < 36; ++i) {
        // Each entry starts with a comma because it follows the aim bone inside the bones array;
        // the links list feeds the path constraint.
        bones << R"(, { "name": "link)" << i << R"(", "parent": "root", "length": 18 })";
        links << (i ? ", " : "") << "\"link" << i << "\"";
    }
    // Four knots round the wheels (bones 1 and 2), each knot and its handles
    // weighted to the nearer wheel.
    const char* const vertices = "1, 1, 0, -60, 1, 1, 1, -60, -60, 1, 1, 1, -60, 60, 1, "
                                 "1, 1, -60, 60, 1, 1, 1, 0, 60, 1, 1, 2, 0, 60, 1, "
                                 "1, 2, 0, 60, 1, 1, 2, 60, 60, 1, 1, 2, 60, -60, 1, "
                                 "1, 2, 60, -60, 1, 1, 2, 0, -60, 1, 1, 1, 0, -60, 1";
    std::ostringstream json;
    // The path vertices refer to bones by index, so wheel1 and wheel2 must stay first and second
    // after root; inserting a bone before them changes which bones the knots follow.
    json << R"({ "bones": [ { "name": "root" }, { "name": "wheel1", "parent": "root", "x": -100 },
        { "name": "wheel2", "parent": "root", "x": 100 },
        { "name": "thigh1", "parent": "root", "y": 100, "rotation": -60, "length": 60 },
        { "name": "shin1", "parent": "thigh1", "x": 60, "length": 60 },
        { "name": "thigh2", "parent": "root", "y": 100, "rotation": -120, "length": 60 },
        { "name": "shin2", "parent": "thigh2", "x": 60, "length": 60 },
        { "name": "foot1", "parent": "root", "x": 40, "y": 10 }, { "name": "foot2", "parent": "root", "x": -40, "y": 10 },
        { "name": "turret", "parent": "root", "y": 150 }, { "name": "gun", "parent": "turret", "x": 30 },
        { "name": "aim", "parent": "root", "x": 200, "y": 200, "rotation": 30 })"
         << bones.str() << R"( ],
      "slots": [ { "name": "tread", "bone": "root", "attachment": "tread" } ],
      "ik": [ { "name": "leg1", "order": 1, "bones": [ "thigh1", "shin1" ], "target": "foot1" },
              { "name": "leg2", "order": 2, "bones": [ "thigh2", "shin2" ], "target": "foot2", "bendPositive": false } ],
      "transform": [ { "name": "turn", "order": 3, "bones": [ "turret" ], "target": "aim", "translateMix": 0,
                       "scaleMix": 0, "shearMix": 0 } ],
      "path": [ { "name": "track", "order": 0, "bones": [ )"
         << links.str() << R"( ], "target": "tread", "spacingMode": "percent", "spacing": 0.0277,
                  "rotateMode": "chain" } ],
      "skins": { "default": { "tread": { "tread": { "type": "path", "closed": true, "vertexCount": 12,
        "lengths": [ 120, 320, 440, 640 ], "vertices": [ )"
         << vertices << R"( ] } } } },
      "animations": { "roll": {
        "bones": { "wheel1": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 10 } ] },
                   "foot1": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 30, "y": 20 } ] },
                   "aim": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": -50, "y": 80 } ] } },
        "paths": { "track": { "position": [ { "time": 0, "position": 0 }, { "time": 1, "position": 1 } ] } } } } })";
    return json.str();
}

void BM_ConstrainedRigPose(benchmark::State& state)
{
    spAttachmentLoader* loader = spAtlasAttachmentLoader_create(nullptr);
    spSkeletonJson* json = spSkeletonJson_createWithLoader(loader);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(json, ConstrainedRigJson().c_str());
    // Warnings are treated as failures too, reporting the first one, so a rig that parses with any
    // warning is skipped.
    if (!data || !json->warnings.empty()) {
        state.SkipWithError(data ? json->warnings.front().c_str() : json->error.c_str());
        spSkeletonJson_dispose(json);
        spAttachmentLoader_dispose(loader);
        spSkeletonData_dispose(data);
        return;
    }
    spSkeleton* skeleton = spSkeleton_create(data);
    const spAnimation* roll = spSkeletonData_findAnimation(data, "roll");
    float time = 0.0f;
    for (auto _ : state) {
        // The time grows without wrapping, past the one-second animation after 60 iterations.
        time += 1.0f / 60.0f;
        spAnimation_apply(roll, skeleton, time, 1, 1.0f, 1, 0);
        // Solves world transforms after the animation has set the local pose.
        spSkeleton_updateWorldTransform(skeleton);
        // The last bone is link35, the last one appended.
        benchmark::DoNotOptimize(skeleton->bones.back().worldX);
    }
    // root, 11 named bones and 36 links: 48.
    state.counters["bones"] = static_cast<double>(skeleton->bones.size());
    // The skeleton goes before the data it was made from.
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(json);
    spAttachmentLoader_dispose(loader);
}
BENCHMARK(BM_ConstrainedRigPose)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main, which runs every registered benchmark.
BENCHMARK_MAIN();
