#pragma once
// Animations: timelines of keyed values with linear, stepped or bezier
// interpolation between keys, applied to a skeleton's bones and slots.
#include <memory>
#include <string>
#include <vector>

struct spSkeleton;
struct spAttachment;
struct spEventData;

enum spTimelineType {
    SP_TIMELINE_ROTATE,
    SP_TIMELINE_TRANSLATE,
    SP_TIMELINE_SCALE,
    SP_TIMELINE_SHEAR,
    SP_TIMELINE_ATTACHMENT,
    SP_TIMELINE_COLOR,
    SP_TIMELINE_DEFORM,
    SP_TIMELINE_EVENT,
    SP_TIMELINE_DRAWORDER,
    SP_TIMELINE_IKCONSTRAINT,
    SP_TIMELINE_TRANSFORMCONSTRAINT,
    SP_TIMELINE_PATHCONSTRAINTPOSITION,
    SP_TIMELINE_PATHCONSTRAINTSPACING,
    SP_TIMELINE_PATHCONSTRAINTMIX
};

// How a timeline combines with the pose: with setupPose the value is blended
// from the setup pose, else from the current pose, by alpha. mixingOut marks
// an animation being mixed out towards the setup pose.
struct spTimeline {
    explicit spTimeline(spTimelineType timelineType) : type(timelineType) { }
    virtual ~spTimeline() = default;
    virtual void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const = 0;
    // Identifies the property the timeline animates (type and target), so an
    // animation state can tell which properties two animations share.
    virtual int getPropertyId() const = 0;
    virtual float getDuration() const = 0;
    spTimelineType type;
};

// Interpolation between key i and key i + 1.
enum spCurveType { SP_CURVE_LINEAR = 0,
                   SP_CURVE_STEPPED = 1,
                   SP_CURVE_BEZIER = 2 };

struct spCurveTimeline : spTimeline {
    spCurveTimeline(spTimelineType timelineType, int framesCount);
    int getFramesCount() const { return static_cast<int>(curves.size() / 5) + 1; }
    void setLinear(int frameIndex);
    void setStepped(int frameIndex);
    // A cubic bezier from (0, 0) to (1, 1) through (cx1, cy1) and (cx2, cy2):
    // x is the fraction of time between the keys, y the fraction of value.
    void setCurve(int frameIndex, float cx1, float cy1, float cx2, float cy2);
    float getCurvePercent(int frameIndex, float percent) const;
    // Per key segment: type, cx1, cy1, cx2, cy2.
    std::vector<float> curves;
};

// Bone timelines: frames hold (time, value...) per key.
struct spRotateTimeline : spCurveTimeline {
    explicit spRotateTimeline(int framesCount);
    void setFrame(int frameIndex, float time, float degrees);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int boneIndex = 0;
    std::vector<float> frames; // time, angle relative to setup
};

// Translate (offset from setup), scale (factor of setup) and shear (offset).
struct spTranslateTimeline : spCurveTimeline {
    spTranslateTimeline(spTimelineType timelineType, int framesCount);
    void setFrame(int frameIndex, float time, float x, float y);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int boneIndex = 0;
    std::vector<float> frames; // time, x, y
};
using spScaleTimeline = spTranslateTimeline;
using spShearTimeline = spTranslateTimeline;

struct spColorTimeline : spCurveTimeline {
    explicit spColorTimeline(int framesCount);
    void setFrame(int frameIndex, float time, float r, float g, float b, float a);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int slotIndex = 0;
    std::vector<float> frames; // time, r, g, b, a
};

struct spAttachmentTimeline : spTimeline {
    explicit spAttachmentTimeline(int framesCount);
    // An empty name (with hasName false) hides the slot's attachment.
    void setFrame(int frameIndex, float time, const char* attachmentName);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int slotIndex = 0;
    std::vector<float> frames; // times
    std::vector<std::string> attachmentNames;
    std::vector<char> hasName;
};

struct spDeformTimeline : spCurveTimeline {
    explicit spDeformTimeline(int framesCount);
    void setFrame(int frameIndex, float time, std::vector<float> vertices);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int slotIndex = 0;
    const spAttachment* attachment = nullptr;
    std::vector<float> frames;                     // times
    std::vector<std::vector<float>> frameVertices; // full deform array per key
};

// Sets the skeleton's draw order from the last key at or before the time; a
// key without an order (and the time before the first key) restores the setup
// order. Orders hold slot indices, first drawn first.
struct spDrawOrderTimeline : spTimeline {
    explicit spDrawOrderTimeline(int framesCount);
    // An empty order means the setup order.
    void setFrame(int frameIndex, float time, std::vector<int> drawOrder);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    std::vector<float> frames; // times
    std::vector<std::vector<int>> drawOrders;
};

// A user event fired by a key: the event's values, as the key overrides them.
struct spEvent {
    const spEventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// Keys that fire user events. It poses nothing: the animation state collects
// the events of the keys it passes (spEventTimeline_collect).
struct spEventTimeline : spTimeline {
    explicit spEventTimeline(int framesCount);
    void setFrame(int frameIndex, spEvent event);
    void apply(spSkeleton*, float, float, bool, bool) const override { }
    int getPropertyId() const override;
    float getDuration() const override;
    std::vector<spEvent> events; // in time order
};

// Appends the events of the keys in (lastTime, time]. When the animation
// looped since lastTime, the keys after lastTime come first, then those from
// the start of the animation up to time: each key once, however long the step.
void spEventTimeline_collect(const spEventTimeline* self, float lastTime, float time, bool looped,
                             std::vector<const spEvent*>& out);

// Constraint timelines key the values of one constraint of the skeleton
// (by its index in the skeleton data's list of that kind).

// Mix (interpolated) and bend direction (held from the key at or before the
// time; an animation being mixed out leaves it alone).
struct spIkConstraintTimeline : spCurveTimeline {
    explicit spIkConstraintTimeline(int framesCount);
    void setFrame(int frameIndex, float time, float mix, int bendDirection);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int ikConstraintIndex = 0;
    std::vector<float> frames; // time, mix, bend direction
};

struct spTransformConstraintTimeline : spCurveTimeline {
    explicit spTransformConstraintTimeline(int framesCount);
    void setFrame(int frameIndex, float time, float rotateMix, float translateMix, float scaleMix, float shearMix);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int transformConstraintIndex = 0;
    std::vector<float> frames; // time, rotate, translate, scale, shear mixes
};

// A path constraint's position (SP_TIMELINE_PATHCONSTRAINTPOSITION) or
// spacing (SP_TIMELINE_PATHCONSTRAINTSPACING).
struct spPathConstraintPositionTimeline : spCurveTimeline {
    spPathConstraintPositionTimeline(spTimelineType timelineType, int framesCount);
    void setFrame(int frameIndex, float time, float value);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int pathConstraintIndex = 0;
    std::vector<float> frames; // time, value
};
using spPathConstraintSpacingTimeline = spPathConstraintPositionTimeline;

struct spPathConstraintMixTimeline : spCurveTimeline {
    explicit spPathConstraintMixTimeline(int framesCount);
    void setFrame(int frameIndex, float time, float rotateMix, float translateMix);
    void apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool mixingOut) const override;
    int getPropertyId() const override;
    float getDuration() const override;
    int pathConstraintIndex = 0;
    std::vector<float> frames; // time, rotate mix, translate mix
};

struct spAnimation {
    std::string name;
    float duration = 0.0f;
    std::vector<std::unique_ptr<spTimeline>> timelines;
};

// Applies every timeline at `time` (wrapped when looping).
void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop, float alpha, int setupPose,
                       int mixingOut);
