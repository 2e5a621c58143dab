#pragma once
// Skeletal animations of the engine. Each SpineAnimation is one skeleton
// instance with its animation state, screen position, alpha, scale, speed and
// completion callback. Instances are loaded from the resource lists
// ("common.ani", "game.ani"), kept in one pool sorted by name and handed out
// by name: an idle instance, or a copy sharing the skeleton data when every
// instance of that name is busy. The pool owns every instance until DeleteAll;
// users borrow them and give them back by stopping them.
//
//   SpineAnimation* a = SpineAnimation::Get("chips");     // null: not loaded
//   if (a) {
//       a->SetCompletionCallback(StopWhenDone, nullptr);  // true: Stop
//       a->Play("1", "match", false);
//       a->x = 100; a->y = 200;
//   }
//   ... each frame UpdateAll advances it; a->Draw(false, white) draws it.
//
// Holders that keep an instance across frames should keep a SpineHandle
// (SpineAnimation/SpineHandle.h): it empties itself when DeleteAll runs.
#include "SpineAnimation/SpineAtlas.h"
#include "SpineAnimation/SpineHandle.h"

#include "Spine/AnimationState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct spAnimationStateData;
struct spSkeleton;
struct spSkeletonData;
struct spSlot;
struct spRegionAttachment;
struct spMeshAttachment;
struct ColorF;
struct RectF;
struct PointF;
struct Vertex;
class GpuTexture;

// Called when a non-looping animation completes (nothing queued after it);
// returning true stops the instance.
using SpineCompletionCallback = bool (*)(void* userData);

class SpineAnimation : public std::enable_shared_from_this<SpineAnimation> {
public:
    // Reads name + ".json" over the atlas of that exact name (null when not
    // loaded) with the given scale. A missing or broken file is reported and
    // leaves an instance without skeleton that plays and draws nothing.
    SpineAnimation(float scale, const std::string& name, const std::string& atlasName);
    // A new instance of the same skeleton (data shared), at creation values.
    SpineAnimation(const SpineAnimation& source);
    ~SpineAnimation();
    SpineAnimation& operator=(const SpineAnimation&) = delete;

    // Loading -------------------------------------------------------------
    // Reads the scrambled resource list ("Animations", "Atlases") and loads
    // every pair; a missing list loads nothing.
    static void LoadResourceList(float defaultScale, const std::string& file, float portraitScale,
                                 float landscapeScale);
    static void LoadAll(float defaultScale, const std::vector<std::string>& animations,
                        const std::vector<std::string>& atlases, float portraitScale, float landscapeScale);
    // Names containing "scene_", "_decals" or "_clouds" come in a "_v" and an
    // "_h" variant, one per screen orientation.
    static bool HasOrientationVariants(const std::string& name);
    // The first "_v" is at the very end, or else the first "_h" is.
    static bool HasOrientationSuffix(const std::string& name);
    // The first pool instance of exactly that name, else a new one.
    static SpineAnimation* Load(float scale, const std::string& name, const std::string& atlasName);
    // The instance named name + suffix, else Load and rename it so.
    static SpineAnimation* LoadVariant(float scale, const std::string& name, const std::string& atlasName,
                                       const std::string& suffix);

    // Handing out -----------------------------------------------------------
    // An idle instance of that name (with "_v"/"_h" appended for orientation
    // variants, by the screen's shape), a clone when all are busy, null when
    // the name was never loaded.
    static SpineAnimation* Get(const std::string& name);
    static SpineAnimation* GetForScreen(const std::string& name, float screenWidth, float screenHeight);
    // A copy of the source placed first among the instances of its name.
    static SpineAnimation* Clone(SpineAnimation* source);
    // The first pool instance of exactly that name, or null.
    static SpineAnimation* FindFirst(const std::string& name);
    // Length in ms of the named animation of the first instance of that exact
    // name, divided by its speed; 0 when either is unknown.
    static float GetDuration(const std::string& name, const std::string& animation);
    // Advances every playing instance by its speed x g_frameTime (over a copy
    // of the pool: callbacks may clone).
    static void UpdateAll();
    // Deletes every instance (handles become empty) and empties the pool.
    static void DeleteAll();

    // Playback --------------------------------------------------------------
    // Plays the animation on track 0 (mixing from the previous one); an
    // unknown animation stops the instance instead. Speed goes back to 1.
    void Play(const std::string& skin, const std::string& animation, bool loop);
    // Back to the setup pose, not playing, root scale kept; the instance can
    // be handed out again.
    void Stop();
    void SetSkin(const std::string& skin);
    // Scale of the "root" bone.
    void SetScale(float sx, float sy);
    // Speed so that the current animation lasts `ms`.
    void FitToDuration(float ms);
    void SetCompletionCallback(SpineCompletionCallback callback, void* userData);
    // Rotation in degrees stored and set on the "root" bone, pose updated.
    void SetRotation(float degrees);
    void UpdateWorldTransform();
    bool IsPlaying() const { return playing; }
    // Length in seconds of an animation of this skeleton, 0 when unknown.
    float GetAnimationLength(const std::string& animation) const;
    SpineHandle GetHandle() { return SpineHandle(this); }
    // The track-entry listener Play attaches: on the complete event of an entry
    // that does not loop and has nothing queued, the completion callback runs
    // and Stop follows when it answers true. Code that sets animations on the
    // state itself attaches it the same way (entry->listener = OnStateEvent).
    static void OnStateEvent(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event);

    // Drawing ---------------------------------------------------------------
    // Draws every slot's attachment at (x, y). Regions of consecutive slots
    // with one page and blend mode share a draw call; meshes are drawn at
    // once. With keepBatch the region vertices stay in the shared batch for
    // the caller to flush (one page and blend mode for everything batched).
    // Returns the blend mode of the last region drawn (0 with keepBatch).
    int Draw(bool keepBatch, const ColorF& tint);
    // Draws the pending shared batch with the blend mode and texture.
    static void FlushBatch(int blendMode, GpuTexture* texture, bool indexed);
    spSlot* FindSlot(const std::string& slotName) const;
    // The six vertices (default uvs, white) of the slot's region at (px, py);
    // false when the slot does not exist or shows no region.
    bool GetSlotQuad(float px, float py, Vertex out[6], const std::string& slotName, int* blendMode,
                     std::string* attachmentName) const;
    // Top-left and bottom-right corners of the slot's (unrotated) region.
    bool GetSlotRect(RectF& out, const std::string& slotName, const PointF& position) const;

    // Runtime objects (null without skeleton data for the skeleton).
    spSkeleton* GetSkeleton() const { return m_skeleton; }
    spAnimationState* GetState() const { return m_state; }
    spAnimationStateData* GetStateData() const { return m_stateData; }
    spSkeletonData* GetSkeletonData() const { return m_data.get(); }
    SpineAtlas* GetAtlas() const { return m_atlas.get(); }

    // Pool key: file name without ".json", with "_v"/"_h" for variants.
    std::string name;
    // Empty when not playing.
    std::string currentAnimation;
    // The last skin asked for.
    std::string skinName;
    float speed = 1.0f;
    bool playing = false;
    // Screen position of the skeleton origin; set directly by users.
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 1.0f;
    // Set by the effect layer; drawing does not read them.
    int effectLayer = 0;
    bool mirror = false;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // False while a user keeps the instance for itself: Get skips it.
    bool reusable = true;
    // Never set by the engine; the game and map scenes stop instances without it.
    bool keep = false;
    SpineCompletionCallback completionCallback = nullptr;
    void* completionUserData = nullptr;

    // Shared drawing helpers (see SpineDrawing.cpp).
    static void BuildRegionVertices(float px, float py, Vertex* out, const spSlot& slot,
                                    const spRegionAttachment& region, bool withUv, const std::uint8_t color[4]);
    void BuildMeshVertices(float px, float py, Vertex* outVertices, std::uint16_t* outIndices, const spSlot& slot,
                           const spMeshAttachment& mesh, const std::uint8_t color[4]) const;

private:
    void CreateState(std::shared_ptr<spSkeletonData> data);
    void ResetSlotsToSetupPose();

    std::shared_ptr<SpineAtlas> m_atlas;
    std::shared_ptr<spSkeletonData> m_data;
    spSkeleton* m_skeleton = nullptr;
    spAnimationStateData* m_stateData = nullptr;
    spAnimationState* m_state = nullptr;
};

// The pool: sorted by name; copies come before the other instances of their name.
extern std::vector<std::shared_ptr<SpineAnimation>> g_spineAnimations;
// g_tileSize / 256, set by the start-up loader; the engine does not read it.
extern float g_spineDefaultScale;

// The shared drawing batch (vertices z = 0). With keepBatch draws, the
// region vertices wait here until their caller flushes them;
// g_spineBatchTexture is the page of the regions waiting.
extern std::vector<Vertex> g_spineBatchVertices;
extern std::vector<std::uint16_t> g_spineBatchIndices;
extern int g_spineBatchVertexCount;
extern int g_spineBatchTriangleCount;
extern GpuTexture* g_spineBatchTexture;
