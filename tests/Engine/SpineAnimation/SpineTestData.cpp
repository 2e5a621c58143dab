/*
 * Builds a temporary Spine data folder for the tests: the chip and mesh skeletons, one scene
 * skeleton written under two names, two atlases and a resource list. MakeSpineData writes each
 * text through WriteFile and scrambles the list before writing it. Only then does it initialise
 * g_fileSystem on the folder, so later list and skeleton loads read from there.
 */
#include "SpineTestData.h"

#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Text/StringScrambler.h"

#include <fstream>

namespace spine_test {

// Skin "2" keeps the attachment key "red" but names the region "green". Under that skin, slot a
// therefore draws from "green", which chips.atlas places at x = 16.
const char* const kChipJson = R"({
  "bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
  "slots": [
    { "name": "a", "bone": "body", "attachment": "red" },
    { "name": "m", "bone": "body", "attachment": "red", "blend": "multiply" },
    { "name": "b", "bone": "body", "attachment": "red" }
  ],
  "skins": {
    "default": {
      "a": { "red": { "width": 16, "height": 16 } },
      "m": { "red": { "width": 16, "height": 16, "x": 20 } },
      "b": { "red": { "width": 16, "height": 16, "x": 40 } }
    },
    "2": { "a": { "red": { "name": "green", "width": 16, "height": 16 } } }
  },
  "animations": {
    "stand": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 180 } ] } } },
    "break": { "bones": { "body": { "translate": [ { "time": 0, "x": 0 }, { "time": 2, "x": 50 } ] } } }
  }
})";

// The mesh's "path" names region "blue" in meshes.atlas. Its four vertices form the triangles
// 0-1-2 and 2-3-0, with all four on the hull.
const char* const kMeshJson = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "mesh", "bone": "root", "attachment": "quad" } ],
  "skins": { "default": { "mesh": { "quad": { "type": "mesh", "path": "blue", "uvs": [ 0, 1, 1, 1, 1, 0, 0, 0 ],
      "triangles": [ 0, 1, 2, 2, 3, 0 ], "vertices": [ 100, 0, 116, 0, 116, 16, 100, 16 ], "hull": 4 } } } },
  "animations": { "idle": {} }
})";

namespace {

const char* const kSceneJson = R"({
  "bones": [ { "name": "root" }, { "name": "panel", "parent": "root", "x": 10 } ],
  "animations": { "show": { "bones": { "panel": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 90 } ] } } } }
})";

// Page chips.png, 64 x 16, holds "red" at 0,0 and "green" at 16,0, both 16 x 16.
const char* const kChipsAtlas = "chips.png\nsize: 64,16\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                                "red\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
                                "green\n  rotate: false\n  xy: 16, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";

const char* const kMeshesAtlas = "meshes.png\nsize: 16,16\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                                 "blue\n  xy: 0, 0\n  size: 16, 16\n";

} // namespace

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode writes the bytes as given, which matters for the scrambled list because it can
    // hold line-break bytes.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string MakeSpineData()
{
    const std::string dir = testing_support::MakeTempDir("spine");
    WriteFile(dir + "/chip.json", kChipJson);
    WriteFile(dir + "/scene_intro.json", kSceneJson);
    WriteFile(dir + "/scene_outro_v.json", kSceneJson);
    WriteFile(dir + "/meshy.json", kMeshJson);
    WriteFile(dir + "/chips.atlas", kChipsAtlas);
    WriteFile(dir + "/meshes.atlas", kMeshesAtlas);
    // Names pair with atlases by position: the first four skeletons use chips and meshy uses
    // meshes. "missing" has no json file, and the line break inside the braces is part of the list
    // text.
    std::string list =
        "Animations = {chip, scene_intro,\n   scene_outro_v, missing, meshy}\n"
        "Atlases = {chips, chips, chips, chips, meshes}\n";
    StringScrambler::Scramble(list);
    WriteFile(dir + "/test.ani", list);
    // The user folder lies inside the data folder.
    g_fileSystem.Init(dir, dir + "/user");
    return dir;
}

} // namespace spine_test
