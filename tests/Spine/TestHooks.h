#pragma once
// Hooks of the skeletal runtime for tests: files come from disk, page
// textures are fakes that count their creation and release.
#include <string>
#include <vector>

namespace spine_test {

std::string FixturePath(const std::string& name);

struct FakeTextures {
    std::vector<std::string> created; // paths passed to the create hook
    int disposed = 0;
    // When set, the create hook reports this size for pages named "page2.png".
    int page2Width = 0;
    int page2Height = 0;
};
FakeTextures& Textures();

} // namespace spine_test

#include "Spine.h"

#include <memory>

namespace spine_test {

template <typename T, void (*Dispose)(T*)>
struct Disposer {
    void operator()(T* p) const { Dispose(p); }
};
using AtlasPtr = std::unique_ptr<spAtlas, Disposer<spAtlas, spAtlas_dispose>>;
using DataPtr = std::unique_ptr<spSkeletonData, Disposer<spSkeletonData, spSkeletonData_dispose>>;
using SkeletonPtr = std::unique_ptr<spSkeleton, Disposer<spSkeleton, spSkeleton_dispose>>;
using StateDataPtr = std::unique_ptr<spAnimationStateData, Disposer<spAnimationStateData, spAnimationStateData_dispose>>;
using StatePtr = std::unique_ptr<spAnimationState, Disposer<spAnimationState, spAnimationState_dispose>>;
using JsonPtr = std::unique_ptr<spSkeletonJson, Disposer<spSkeletonJson, spSkeletonJson_dispose>>;

// The fixture atlas and a skeleton file read over it; error gets the
// reader's message.
struct Loaded {
    AtlasPtr atlas;
    DataPtr data;
    std::string error;
    std::vector<std::string> warnings; // what the reader left out
};
Loaded LoadFixture(const std::string& jsonFile, float scale = 1.0f);
// Skeleton data from JSON text over the fixture atlas (kept in `atlas`).
DataPtr ReadJson(const std::string& text, std::string* error = nullptr,
                 std::vector<std::string>* warnings = nullptr);

} // namespace spine_test
