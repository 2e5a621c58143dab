/*
 * Keeps the pool of skeleton instances in g_spineAnimations sorted by name, and builds, hands out
 * and advances them. LoadResourceList reads a list of names and LoadAll pairs animations with
 * atlases by index, creating each atlas before the skeleton whose constructor looks it up.
 * Orientation-variant names are loaded once per orientation and renamed with "_v" or "_h".
 * GetForScreen picks that suffix from the screen's shape and returns an idle reusable instance, or
 * a clone sharing the parsed skeleton data. UpdateAll advances playing instances each frame, and
 * the listener attached by Play may stop one when its animation ends. Every insertion goes through
 * Insert, so the binary searches below stay valid.
 */
#include "SpineAnimation/SpineAnimation.h"

#include "SpineAnimation/SpineTextures.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Text/TextUtils.h"

#include "Spine/Spine.h"

#include <algorithm>

namespace {

// Comparators for std::lower_bound and std::upper_bound; both rely on the pool staying sorted by
// name.
bool NameLess(const std::shared_ptr<SpineAnimation>& animation, const std::string& name)
{
    return animation->name < name;
}

bool NameGreater(const std::string& name, const std::shared_ptr<SpineAnimation>& animation)
{
    return name < animation->name;
}

// The pool's instances of exactly that name, in pool order.
std::pair<std::vector<std::shared_ptr<SpineAnimation>>::iterator, std::vector<std::shared_ptr<SpineAnimation>>::iterator>
InstancesNamed(const std::string& name)
{
    auto first = std::lower_bound(g_spineAnimations.begin(), g_spineAnimations.end(), name, NameLess);
    // The search starts at first because every element before it already sorts below name.
    auto last = std::upper_bound(first, g_spineAnimations.end(), name, NameGreater);
    return {first, last};
}

// Places an instance at the sorted position of its name, before the other
// instances of that name.
SpineAnimation* Insert(std::shared_ptr<SpineAnimation> animation)
{
    // lower_bound lands before any existing instances of the same name, so the newest copy is
    // found first by FindFirst and by GetForScreen's scan.
    auto it = std::lower_bound(g_spineAnimations.begin(), g_spineAnimations.end(), animation->name, NameLess);
    return g_spineAnimations.insert(it, std::move(animation))->get();
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool EndsWithFirst(const std::string& name, const char* suffix)
{
    // Only the first occurrence is checked, and the end test assumes a two-character suffix. For
    // example, "scene_a_v" has "_v" at 7, and 7 + 2 == 9 gives true.
    const size_t at = name.find(suffix);
    return at != std::string::npos && at + 2 == name.size();
}

} // namespace

SpineAnimation::SpineAnimation(float scale, const std::string& animationName, const std::string& atlasName)
    : name(animationName),
      m_atlas(SpineAtlas::Find(atlasName))
{
    // Without an atlas of that exact name the loader gets null, and region attachments cannot find
    // their regions.
    spAtlasAttachmentLoader* loader = spAtlasAttachmentLoader_create(m_atlas ? m_atlas->GetAtlas() : nullptr);
    spSkeletonJson* json = spSkeletonJson_createWithLoader(loader);
    json->scale = scale;
    const std::string path = name + ".json";
    int length = 0;
    spSkeletonData* data = nullptr;
    if (char* bytes = _spUtil_readFile(path.c_str(), &length)) {
        data = spSkeletonJson_readSkeletonData(json, bytes);
        _spFree(bytes);
    } else {
        // Reading failed, so data stays null and this message is reported just below.
        json->error = "Unable to read skeleton file: " + path;
    }
    if (!data)
        Report(Severity::Error, "Spine", "Spine: %s\n", json->error.c_str());
    for (const std::string& warning : json->warnings)
        Report(Severity::Warning, "Spine", "Spine: %s: %s\n", path.c_str(), warning.c_str());
    spSkeletonJson_dispose(json);
    spAttachmentLoader_dispose(loader);
    // The deleter goes with the shared_ptr, so clones share one spSkeletonData, which is disposed
    // when the last instance holding it is destroyed.
    CreateState(std::shared_ptr<spSkeletonData>(data, spSkeletonData_dispose));
}

// Only the name and atlas are copied; position, speed, callbacks and playing state keep their
// defaults. The enable_shared_from_this base is fresh, so the copy gets its own weak self.
SpineAnimation::SpineAnimation(const SpineAnimation& source)
    : std::enable_shared_from_this<SpineAnimation>(),
      name(source.name),
      m_atlas(source.m_atlas)
{
    CreateState(source.m_data);
}

SpineAnimation::~SpineAnimation()
{
    // The state is disposed before the state data it was created from. m_data is a member released
    // after this body, so the skeleton data outlives the skeleton.
    spAnimationState_dispose(m_state);
    spAnimationStateData_dispose(m_stateData);
    spSkeleton_dispose(m_skeleton);
}

void SpineAnimation::CreateState(std::shared_ptr<spSkeletonData> data)
{
    m_data = std::move(data);
    m_skeleton = spSkeleton_create(m_data.get());
    m_stateData = spAnimationStateData_create(m_data.get());
    // With a zero default mix, switching animations does not cross-fade unless a pair-specific mix
    // is set.
    m_stateData->defaultMix = 0.0f;
    m_state = spAnimationState_create(m_stateData);
    // OnStateEvent finds the instance through this pointer.
    m_state->rendererObject = this;
    // A zero-time pass poses the skeleton, so it draws correctly before the first UpdateAll or
    // Play.
    spSkeleton_update(m_skeleton, 0.0f);
    spAnimationState_update(m_state, 0.0f);
    spAnimationState_apply(m_state, m_skeleton);
    spSkeleton_updateWorldTransform(m_skeleton);
}

// Loading ---------------------------------------------------------------------

void SpineAnimation::LoadResourceList(float defaultScale, const std::string& file, float portraitScale,
                                      float landscapeScale)
{
    std::vector<std::string> animations;
    std::vector<std::string> atlases;
    if (FileNode* node = g_fileSystem.Find(file)) {
        std::string text;
        // On any failure both lists stay empty and LoadAll loads nothing.
        if (node->ReadText(text, true)) {
            FlattenLineBreaks(text);
            ConfigFile list(text);
            list.GetStringList("Animations", animations);
            list.GetStringList("Atlases", atlases);
        }
    }
    LoadAll(defaultScale, animations, atlases, portraitScale, landscapeScale);
}

void SpineAnimation::LoadAll(float defaultScale, const std::vector<std::string>& animations,
                             const std::vector<std::string>& atlases, float portraitScale, float landscapeScale)
{
    if (animations.size() != atlases.size())
        Report(Severity::Warning, "Spine",
               "Spine list: %zu animations but %zu atlases; the unpaired ones load without atlas\n",
               animations.size(), atlases.size());
    for (size_t i = 0; i < animations.size(); ++i) {
        const std::string& animationName = animations[i];
        // A missing atlas entry becomes the empty name: no atlas is created and the skeleton loads
        // without one.
        const std::string atlasName = i < atlases.size() ? atlases[i] : std::string();
        // The atlas must exist before Load, because the constructor only uses SpineAtlas::Find.
        if (!atlasName.empty())
            SpineAtlas::Get(atlasName);
        // A blank animation entry still loads its paired atlas.
        if (animationName.empty())
            continue;
        if (!HasOrientationVariants(animationName)) {
            Load(defaultScale, animationName, atlasName);
        } else if (HasOrientationSuffix(animationName)) {
            // An already-suffixed name is loaded once, with the scale of its orientation, for
            // example "scene_a_v" with portraitScale.
            Load(EndsWithFirst(animationName, "_v") ? portraitScale : landscapeScale, animationName, atlasName);
        } else {
            // "scene_a" is loaded twice from the same file. The first call renames its instance to
            // "scene_a_v", so the second finds no "scene_a" and reads a new one with
            // landscapeScale before renaming it "scene_a_h".
            LoadVariant(portraitScale, animationName, atlasName, "_v");
            LoadVariant(landscapeScale, animationName, atlasName, "_h");
        }
    }
}

bool SpineAnimation::HasOrientationVariants(const std::string& animationName)
{
    return Contains(animationName, "scene_") || Contains(animationName, "_decals") || Contains(animationName, "_clouds");
}

bool SpineAnimation::HasOrientationSuffix(const std::string& animationName)
{
    // Only the first occurrence counts: "a_v_b_v" does not end in its first "_v".
    if (EndsWithFirst(animationName, "_v"))
        return true;
    return EndsWithFirst(animationName, "_h");
}

SpineAnimation* SpineAnimation::Load(float scale, const std::string& animationName, const std::string& atlasName)
{
    if (SpineAnimation* existing = FindFirst(animationName))
        return existing;
    return Insert(std::make_shared<SpineAnimation>(scale, animationName, atlasName));
}

SpineAnimation* SpineAnimation::LoadVariant(float scale, const std::string& animationName,
                                            const std::string& atlasName, const std::string& suffix)
{
    if (SpineAnimation* existing = FindFirst(animationName + suffix))
        return existing;
    // Load may return an instance that already existed. The range search is needed because others
    // can share the name, so the loaded instance is matched by pointer.
    SpineAnimation* loaded = Load(scale, animationName, atlasName);
    // Renamed, it moves to the sorted place of its new name.
    auto range = InstancesNamed(animationName);
    auto it = std::find_if(range.first, range.second,
                           [loaded](const std::shared_ptr<SpineAnimation>& a) { return a.get() == loaded; });
    std::shared_ptr<SpineAnimation> owned = *it;
    // Renaming in place would break the pool's ordering, so the instance is removed, renamed and
    // inserted again. The local shared_ptr keeps it alive in between.
    g_spineAnimations.erase(it);
    owned->name = animationName + suffix;
    return Insert(std::move(owned));
}

// Handing out -------------------------------------------------------------------

SpineAnimation* SpineAnimation::Get(const std::string& animationName)
{
    // If these stay 1 x 1, height is not greater than width, and orientation variants resolve to
    // "_h".
    float width = 1.0f;
    float height = 1.0f;
    SpineScreenSize(width, height);
    return GetForScreen(animationName, width, height);
}

SpineAnimation* SpineAnimation::GetForScreen(const std::string& animationName, float screenWidth, float screenHeight)
{
    if (animationName.empty())
        return nullptr;
    std::string key = animationName;
    if (HasOrientationVariants(key) && !HasOrientationSuffix(key))
        key += screenHeight > screenWidth ? "_v" : "_h";
    auto range = InstancesNamed(key);
    if (range.first == range.second)
        return nullptr;
    // The scan follows pool order, so clones, which are inserted first, are offered before the
    // original.
    for (auto it = range.first; it != range.second; ++it)
        if (!(*it)->playing && (*it)->reusable)
            return it->get();
    // Every instance is busy, so the first one is copied. The copy lands at the front of the range
    // and is idle for the next caller.
    return Clone(range.first->get());
}

SpineAnimation* SpineAnimation::Clone(SpineAnimation* source)
{
    if (!source)
        return nullptr;
    return Insert(std::make_shared<SpineAnimation>(*source));
}

SpineAnimation* SpineAnimation::FindFirst(const std::string& animationName)
{
    auto range = InstancesNamed(animationName);
    return range.first == range.second ? nullptr : range.first->get();
}

float SpineAnimation::GetDuration(const std::string& animationName, const std::string& animation)
{
    const SpineAnimation* instance = FindFirst(animationName);
    if (!instance || instance->speed == 0.0f)
        return 0.0f;
    // The animation length is in seconds. A 1.5 s animation at speed 2 gives 750 ms.
    return instance->GetAnimationLength(animation) * 1000.0f / instance->speed;
}

void SpineAnimation::UpdateAll()
{
    // A copy, so callbacks may add instances; it also keeps every instance
    // alive until the pass ends.
    static std::vector<std::shared_ptr<SpineAnimation>> pass;
    pass.assign(g_spineAnimations.begin(), g_spineAnimations.end());
    for (const auto& animation : pass) {
        if (!animation->playing)
            continue;
        // g_frameTime is scaled to seconds: 16 at speed 1.5 gives 0.024 s.
        const float dt = animation->speed * g_frameTime / 1000.0f;
        spSkeleton_update(animation->m_skeleton, dt);
        // The runtime delivers the listener's events during these state calls, so OnStateEvent,
        // and thus Stop or a clone via Get, can run here.
        spAnimationState_update(animation->m_state, dt);
        spAnimationState_apply(animation->m_state, animation->m_skeleton);
        spSkeleton_updateWorldTransform(animation->m_skeleton);
    }
    pass.clear();
}

void SpineAnimation::DeleteAll()
{
    // Dropping the pool's owners destroys each instance not held elsewhere, and the weak pointers
    // in SpineHandle expire.
    g_spineAnimations.clear();
    // The vector keeps its storage; give it back too.
    g_spineAnimations.shrink_to_fit();
}

// Playback ------------------------------------------------------------------------

void SpineAnimation::Play(const std::string& skin, const std::string& animation, bool loop)
{
    // An unknown name stops the instance; if it was already idle, Stop returns at once.
    spAnimation* found = spSkeletonData_findAnimation(m_data.get(), animation.c_str());
    if (!found) {
        Stop();
        return;
    }
    currentAnimation = animation;
    speed = 1.0f;
    // The skin is set first, so the slots reset by SetSkin are then driven by the new animation.
    SetSkin(skin);
    spTrackEntry* entry = spAnimationState_setAnimation(m_state, 0, found, loop);
    // Only this entry gets the listener; entries queued later by other code need it set the same
    // way.
    if (entry)
        entry->listener = OnStateEvent;
    playing = true;
}

void SpineAnimation::Stop()
{
    // Calling Stop twice is harmless: the second call returns here.
    if (!playing)
        return;
    currentAnimation.clear();
    playing = false;
    // The setup pose also resets the root bone's scale, so the stored scaleX and scaleY are
    // written back on it.
    spSkeleton_setBonesToSetupPose(m_skeleton);
    ResetSlotsToSetupPose();
    if (spBone* root = spSkeleton_findBone(m_skeleton, "root")) {
        root->scaleX = scaleX;
        root->scaleY = scaleY;
    }
    spSkeleton_updateWorldTransform(m_skeleton);
}

void SpineAnimation::ResetSlotsToSetupPose()
{
    spSkeleton_setSlotsToSetupPose(m_skeleton);
}

void SpineAnimation::SetSkin(const std::string& skin)
{
    // Asking again for the current skin does not reset the slots.
    if (skin == skinName)
        return;
    // An unknown skin leaves the current one in place, but the slots are still reset and the name
    // is recorded.
    if (spSkin* found = spSkeletonData_findSkin(m_data.get(), skin.c_str()))
        spSkeleton_setSkin(m_skeleton, found);
    ResetSlotsToSetupPose();
    skinName = skin;
}

void SpineAnimation::SetScale(float sx, float sy)
{
    // The values are kept so that Stop can put them back after the setup pose.
    scaleX = sx;
    scaleY = sy;
    if (spBone* root = spSkeleton_findBone(m_skeleton, "root")) {
        root->scaleX = sx;
        root->scaleY = sy;
    }
    spSkeleton_updateWorldTransform(m_skeleton);
}

void SpineAnimation::FitToDuration(float ms)
{
    // Without a current animation, a positive target or a nonzero speed, the speed is left as it
    // is.
    if (currentAnimation.empty() || ms <= 0.0f || speed == 0.0f)
        return;
    // With the speed at 1, as Play leaves it, a 2 s animation fitted to 1000 ms gets speed 2.
    speed = GetAnimationLength(currentAnimation) * 1000.0f / speed / ms;
}

void SpineAnimation::SetCompletionCallback(SpineCompletionCallback callback, void* userData)
{
    completionCallback = callback;
    completionUserData = userData;
}

void SpineAnimation::SetRotation(float degrees)
{
    rotation = degrees;
    if (spBone* root = spSkeleton_findBone(m_skeleton, "root"))
        root->rotation = degrees;
    spSkeleton_updateWorldTransform(m_skeleton);
}

void SpineAnimation::UpdateWorldTransform()
{
    spSkeleton_updateWorldTransform(m_skeleton);
}

float SpineAnimation::GetAnimationLength(const std::string& animation) const
{
    const spAnimation* found = spSkeletonData_findAnimation(m_data.get(), animation.c_str());
    // In seconds, as stored in the skeleton data.
    return found ? found->duration : 0.0f;
}

spSlot* SpineAnimation::FindSlot(const std::string& slotName) const
{
    if (!m_skeleton)
        return nullptr;
    // This is a linear search; the first slot whose data name matches wins.
    for (spSlot& slot : m_skeleton->slots)
        if (slot.data->name == slotName)
            return &slot;
    return nullptr;
}

void SpineAnimation::OnStateEvent(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent*)
{
    auto* self = static_cast<SpineAnimation*>(state->rendererObject);
    // Only completions count: looping entries and entries with something queued after them are
    // ignored.
    if (!self || type != SP_ANIMATION_COMPLETE || entry->loop || entry->next)
        return;
    // Without a callback, or when it returns false, the instance stays playing and is not handed
    // out again by Get.
    if (self->completionCallback && self->completionCallback(self->completionUserData))
        self->Stop();
}

SpineHandle::SpineHandle(SpineAnimation* animation)
{
    // Pool instances are made with make_shared, so the weak pointer follows the pool's ownership
    // and empties when DeleteAll drops it.
    if (animation)
        m_instance = animation->weak_from_this();
}
