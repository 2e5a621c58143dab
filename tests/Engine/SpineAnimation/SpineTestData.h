#pragma once
// A small data folder of skeletons, atlases and a resource list for the
// SpineAnimation tests, with the file system pointed at it.
#include <string>

namespace spine_test {

// Skeleton "chip": bone "body" under "root", region slots "a", "m"
// (multiply) and "b" (16 x 16 each at x = 0, 20, 40 on page chips.png);
// skin "2" swaps slot a to region "green"; animations "stand" (1 s, loops a
// turn) and "break" (2 s, body x 0 -> 50).
extern const char* const kChipJson;
// Skeleton with one mesh slot on page meshes.png: x 100..116, y 0..16.
extern const char* const kMeshJson;

// Writes the files into a fresh folder and initialises g_fileSystem on it:
// chip.json, scene_intro.json (bone x = 10, animation "show" of 2 s),
// meshy.json, chips.atlas, meshes.atlas and the scrambled list "test.ani"
// (Animations {chip, scene_intro, scene_outro_v, missing, meshy}, all over
// "chips" but meshy over "meshes"). Returns the folder.
std::string MakeSpineData();
// The error loading the list reports for "missing", which has no file: the
// fixtures that load the list expect it.
constexpr const char* kMissingSkeleton = "Spine: Unable to read skeleton file: missing.json";
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace spine_test
