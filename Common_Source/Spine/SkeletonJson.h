#pragma once
// Reader of Spine 3.5 skeleton JSON.
#include <string>
#include <vector>

struct spAtlas;
struct spAttachmentLoader;
struct spSkeletonData;

struct spSkeletonJson {
    // Multiplies every length, position, size and translation read.
    float scale = 1.0f;
    spAttachmentLoader* attachmentLoader = nullptr;
    // Why the last read failed; empty after a successful read.
    std::string error;
    // What the last read left out and why (a constraint naming a missing
    // bone, say); the read itself succeeded.
    std::vector<std::string> warnings;
    bool ownsLoader = false;
};

// A reader whose own loader resolves regions in the atlas (which may be null).
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
// A reader over the caller's loader, which the reader does not dispose.
spSkeletonJson* spSkeletonJson_createWithLoader(spAttachmentLoader* attachmentLoader);
void spSkeletonJson_dispose(spSkeletonJson* self);
// The skeleton data of the JSON text (owned by the caller, freed with
// spSkeletonData_dispose), or null with the reader's error set.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json);
// Reads the file through _spUtil_readFile first.
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path);
