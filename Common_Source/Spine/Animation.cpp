/*
 * Keyframed animation timelines that pose a skeleton's bones and slots. Each timeline keeps its
 * keys in one flat frames array with a fixed stride, a time followed by the values. Curve
 * timelines also keep one easing record per segment between keys. To apply a key, the code finds
 * the segment around the time, eases the fraction through getCurvePercent, and blends the result
 * into the bone or slot by alpha, starting from the setup pose or from the current value.
 * spAnimation_apply wraps a looping time and runs every timeline. Attachment and draw-order keys
 * switch without blending, and event keys are only collected for a time window.
 */
#include "Animation.h"

#include "Skeleton.h"
#include "TimelineKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

using sp_keys::KeyFraction;
using sp_keys::LastKeyTime;
using sp_keys::NextKey;

// Degrees folded into [-180, 180): the short way round.
float Wrap180(float degrees)
{
    // Folds into the range [-180, 180): 190 becomes 190 - 360·floor(370/360) = -170, and 180
    // becomes -180.
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

// Cubic Bezier from 0 to 1 with control values p1 and p2. For example, Bezier(0.25, 0.75, 0.5) =
// 0.09375 + 0.28125 + 0.125 = 0.5.
float Bezier(float p1, float p2, float t)
{
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

} // namespace

// Five floats per segment between keys (type, cx1, cy1, cx2, cy2), so framesCount - 1 segments.
// With one key or none, curves is empty and every lookup returns percent unchanged.
spCurveTimeline::spCurveTimeline(spTimelineType timelineType, int framesCount)
    : spTimeline(timelineType),
      curves(static_cast<size_t>(std::max(0, framesCount - 1)) * 5, 0.0f) { }

void spCurveTimeline::setLinear(int frameIndex)
{
    // A frame with no segment, such as the last key, is ignored; this also holds in setStepped and
    // setCurve.
    const size_t i = static_cast<size_t>(frameIndex) * 5;
    if (i < curves.size())
        curves[i] = SP_CURVE_LINEAR;
}

void spCurveTimeline::setStepped(int frameIndex)
{
    const size_t i = static_cast<size_t>(frameIndex) * 5;
    if (i < curves.size())
        curves[i] = SP_CURVE_STEPPED;
}

void spCurveTimeline::setCurve(int frameIndex, float cx1, float cy1, float cx2, float cy2)
{
    const size_t i = static_cast<size_t>(frameIndex) * 5;
    if (i >= curves.size())
        return;
    curves[i] = SP_CURVE_BEZIER;
    // Time must not run backwards along the curve.
    curves[i + 1] = std::min(1.0f, std::max(0.0f, cx1));
    curves[i + 2] = cy1;
    curves[i + 3] = std::min(1.0f, std::max(0.0f, cx2));
    curves[i + 4] = cy2;
}

// Segment frameIndex is the one starting at key frameIndex. The fraction is clamped to [0, 1]
// before any lookup.
float spCurveTimeline::getCurvePercent(int frameIndex, float percent) const
{
    const size_t i = static_cast<size_t>(frameIndex) * 5;
    percent = std::min(1.0f, std::max(0.0f, percent));
    if (i >= curves.size())
        return percent;
    const int curveType = static_cast<int>(curves[i]);
    // A stepped segment keeps the earlier key's value until the next key is reached.
    if (curveType == SP_CURVE_STEPPED)
        return 0.0f;
    if (curveType != SP_CURVE_BEZIER)
        return percent;
    // x(t) rises monotonically from 0 to 1: find t where x(t) = percent.
    const float cx1 = curves[i + 1], cy1 = curves[i + 2], cx2 = curves[i + 3], cy2 = curves[i + 4];
    // Bisection on t: each step halves [low, high] toward x(t) = percent. It stops early within
    // 1e-6, or after 24 halvings.
    float low = 0.0f;
    float high = 1.0f;
    float t = percent;
    for (int iteration = 0; iteration < 24; ++iteration) {
        const float x = Bezier(cx1, cx2, t);
        if (std::fabs(x - percent) < 1e-6f)
            break;
        if (x < percent)
            low = t;
        else
            high = t;
        t = (low + high) * 0.5f;
    }
    // The eased fraction is the curve's y at the t that was found.
    return Bezier(cy1, cy2, t);
}

// Rotate ----------------------------------------------------------------------

spRotateTimeline::spRotateTimeline(int framesCount)
    : spCurveTimeline(SP_TIMELINE_ROTATE, framesCount),
      frames(static_cast<size_t>(framesCount) * 2, 0.0f) { }

void spRotateTimeline::setFrame(int frameIndex, float time, float degrees)
{
    frames[static_cast<size_t>(frameIndex) * 2] = time;
    frames[static_cast<size_t>(frameIndex) * 2 + 1] = degrees;
}

int spRotateTimeline::getPropertyId() const
{
    // The timeline type sits in the high bits and the bone index in the low bits.
    return (SP_TIMELINE_ROTATE << 24) + boneIndex;
}

float spRotateTimeline::getDuration() const
{
    return LastKeyTime(frames, 2);
}

void spRotateTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool) const
{
    spBone& bone = skeleton->bones[static_cast<size_t>(boneIndex)];
    const float setup = bone.data->rotation;
    // With no keys, or before the first key, the bone changes only in setup-pose mode.
    if (frames.empty() || time < frames[0]) {
        if (setupPose)
            bone.rotation = setup;
        return;
    }
    float r;
    // At or past the last key, the last key's angle holds.
    if (time >= LastKeyTime(frames, 2)) {
        r = frames[frames.size() - 1];
    } else {
        const int next = NextKey(frames, 2, time);
        const float previous = frames[static_cast<size_t>(next * 2 - 1)];
        const float percent = getCurvePercent(next - 1, KeyFraction(frames, 2, next, time));
        // Interpolates the short way: from 170 to -170 the change wraps from -340 to 20, so
        // halfway gives 180, not 0.
        r = previous + Wrap180(frames[static_cast<size_t>(next * 2 + 1)] - previous) * percent;
    }
    // Setup mode blends the keyed offset onto the setup angle. Otherwise the bone turns from its
    // current angle toward setup + r, the short way, by alpha.
    if (setupPose)
        bone.rotation = setup + Wrap180(r) * alpha;
    else
        bone.rotation += Wrap180(setup + r - bone.rotation) * alpha;
}

// Translate, scale, shear -------------------------------------------------------

spTranslateTimeline::spTranslateTimeline(spTimelineType timelineType, int framesCount)
    : spCurveTimeline(timelineType, framesCount),
      frames(static_cast<size_t>(framesCount) * 3, 0.0f) { }

void spTranslateTimeline::setFrame(int frameIndex, float time, float x, float y)
{
    const size_t i = static_cast<size_t>(frameIndex) * 3;
    frames[i] = time;
    frames[i + 1] = x;
    frames[i + 2] = y;
}

int spTranslateTimeline::getPropertyId() const
{
    // Uses type, not a fixed constant, so translate, scale and shear on one bone get different
    // ids.
    return (type << 24) + boneIndex;
}

float spTranslateTimeline::getDuration() const
{
    return LastKeyTime(frames, 3);
}

void spTranslateTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool) const
{
    spBone& bone = skeleton->bones[static_cast<size_t>(boneIndex)];
    const spBoneData& data = *bone.data;
    float* targetX;
    float* targetY;
    float setupX, setupY;
    switch (type) {
    case SP_TIMELINE_SCALE:
        targetX = &bone.scaleX;
        targetY = &bone.scaleY;
        setupX = data.scaleX;
        setupY = data.scaleY;
        break;
    case SP_TIMELINE_SHEAR:
        targetX = &bone.shearX;
        targetY = &bone.shearY;
        setupX = data.shearX;
        setupY = data.shearY;
        break;
    // Any other type, translate included, drives the bone's position.
    default:
        targetX = &bone.x;
        targetY = &bone.y;
        setupX = data.x;
        setupY = data.y;
        break;
    }
    if (frames.empty() || time < frames[0]) {
        if (setupPose) {
            *targetX = setupX;
            *targetY = setupY;
        }
        return;
    }
    float x, y;
    if (time >= LastKeyTime(frames, 3)) {
        // Past the last key, its x and y are the final two floats.
        x = frames[frames.size() - 2];
        y = frames[frames.size() - 1];
    } else {
        const int next = NextKey(frames, 3, time);
        const size_t p = static_cast<size_t>((next - 1) * 3);
        const size_t n = static_cast<size_t>(next * 3);
        const float percent = getCurvePercent(next - 1, KeyFraction(frames, 3, next, time));
        x = frames[p + 1] + (frames[n + 1] - frames[p + 1]) * percent;
        y = frames[p + 2] + (frames[n + 2] - frames[p + 2]) * percent;
    }
    // Scale keys are factors of the setup scale; translate and shear keys are
    // offsets from the setup values.
    float valueX, valueY;
    // A setup scale of 2 with a key of 1.5 gives 3; a setup x of 10 with a key of 5 gives 15.
    if (type == SP_TIMELINE_SCALE) {
        valueX = x * setupX;
        valueY = y * setupY;
    } else {
        valueX = setupX + x;
        valueY = setupY + y;
    }
    // With alpha 0.5, setup x 10 and value 15, setup mode gives 12.5. Otherwise the bone moves
    // halfway from where it stands.
    if (setupPose) {
        *targetX = setupX + (valueX - setupX) * alpha;
        *targetY = setupY + (valueY - setupY) * alpha;
    } else {
        *targetX += (valueX - *targetX) * alpha;
        *targetY += (valueY - *targetY) * alpha;
    }
}

// Colour ----------------------------------------------------------------------

spColorTimeline::spColorTimeline(int framesCount)
    : spCurveTimeline(SP_TIMELINE_COLOR, framesCount),
      frames(static_cast<size_t>(framesCount) * 5, 0.0f) { }

void spColorTimeline::setFrame(int frameIndex, float time, float r, float g, float b, float a)
{
    const size_t i = static_cast<size_t>(frameIndex) * 5;
    frames[i] = time;
    frames[i + 1] = r;
    frames[i + 2] = g;
    frames[i + 3] = b;
    frames[i + 4] = a;
}

int spColorTimeline::getPropertyId() const
{
    return (SP_TIMELINE_COLOR << 24) + slotIndex;
}

float spColorTimeline::getDuration() const
{
    return LastKeyTime(frames, 5);
}

void spColorTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool) const
{
    spSlot& slot = skeleton->slots[static_cast<size_t>(slotIndex)];
    const spSlotData& data = *slot.data;
    if (frames.empty() || time < frames[0]) {
        if (setupPose) {
            slot.r = data.r;
            slot.g = data.g;
            slot.b = data.b;
            slot.a = data.a;
        }
        return;
    }
    float c[4];
    if (time >= LastKeyTime(frames, 5)) {
        // Past the last key, the colour is the last four floats, r, g, b and a.
        for (int k = 0; k < 4; ++k)
            c[k] = frames[frames.size() - 4 + static_cast<size_t>(k)];
    } else {
        const int next = NextKey(frames, 5, time);
        const size_t p = static_cast<size_t>((next - 1) * 5);
        const size_t n = static_cast<size_t>(next * 5);
        const float percent = getCurvePercent(next - 1, KeyFraction(frames, 5, next, time));
        for (size_t k = 0; k < 4; ++k)
            c[k] = frames[p + 1 + k] + (frames[n + 1 + k] - frames[p + 1 + k]) * percent;
    }
    float* target[4] = {&slot.r, &slot.g, &slot.b, &slot.a};
    const float setup[4] = {data.r, data.g, data.b, data.a};
    for (int k = 0; k < 4; ++k) {
        if (setupPose)
            *target[k] = setup[k] + (c[k] - setup[k]) * alpha;
        else
            *target[k] += (c[k] - *target[k]) * alpha;
    }
}

// Attachment --------------------------------------------------------------------

spAttachmentTimeline::spAttachmentTimeline(int framesCount)
    : spTimeline(SP_TIMELINE_ATTACHMENT),
      frames(static_cast<size_t>(framesCount), 0.0f),
      attachmentNames(static_cast<size_t>(framesCount)),
      hasName(static_cast<size_t>(framesCount), 0) { }

void spAttachmentTimeline::setFrame(int frameIndex, float time, const char* attachmentName)
{
    const size_t i = static_cast<size_t>(frameIndex);
    frames[i] = time;
    // A null name is stored as empty with hasName false, and applying that key clears the slot's
    // attachment.
    hasName[i] = attachmentName != nullptr;
    attachmentNames[i] = attachmentName ? attachmentName : "";
}

int spAttachmentTimeline::getPropertyId() const
{
    return (SP_TIMELINE_ATTACHMENT << 24) + slotIndex;
}

float spAttachmentTimeline::getDuration() const
{
    // Attachment frames hold only times, one per key.
    return frames.empty() ? 0.0f : frames.back();
}

void spAttachmentTimeline::apply(spSkeleton* skeleton, float time, float, bool setupPose, bool mixingOut) const
{
    spSlot& slot = skeleton->slots[static_cast<size_t>(slotIndex)];
    // An empty setup attachment name means the slot shows nothing.
    auto showSetup = [&] {
        const std::string& name = slot.data->attachmentName;
        spSlot_setAttachment(&slot, name.empty() ? nullptr
                                                 : spSkeleton_getAttachmentForSlotIndex(skeleton, slotIndex, name.c_str()));
    };
    // Mixing out in setup mode brings back the setup attachment at once.
    if ((mixingOut && setupPose) || frames.empty() || time < frames[0]) {
        if (setupPose)
            showSetup();
        return;
    }
    // The last key at or before `time` holds.
    const size_t key = static_cast<size_t>(std::upper_bound(frames.begin(), frames.end(), time) - frames.begin()) - 1;
    spSlot_setAttachment(&slot, hasName[key] ? spSkeleton_getAttachmentForSlotIndex(skeleton, slotIndex,
                                                                                    attachmentNames[key].c_str())
                                             : nullptr);
}

// Deform ------------------------------------------------------------------------

spDeformTimeline::spDeformTimeline(int framesCount)
    : spCurveTimeline(SP_TIMELINE_DEFORM, framesCount),
      frames(static_cast<size_t>(framesCount), 0.0f),
      frameVertices(static_cast<size_t>(framesCount)) { }

void spDeformTimeline::setFrame(int frameIndex, float time, std::vector<float> vertices)
{
    frames[static_cast<size_t>(frameIndex)] = time;
    frameVertices[static_cast<size_t>(frameIndex)] = std::move(vertices);
}

int spDeformTimeline::getPropertyId() const
{
    // Deform keys of different attachments on one slot are told apart by the
    // attachment's address.
    return (SP_TIMELINE_DEFORM << 24) + slotIndex +
           static_cast<int>((reinterpret_cast<std::uintptr_t>(attachment) >> 4) & 0xFFFF) * 256;
}

float spDeformTimeline::getDuration() const
{
    return frames.empty() ? 0.0f : frames.back();
}

void spDeformTimeline::apply(spSkeleton* skeleton, float time, float alpha, bool setupPose, bool) const
{
    spSlot& slot = skeleton->slots[static_cast<size_t>(slotIndex)];
    const spAttachment* shown = slot.attachment;
    // Only the timeline's own attachment, or a linked mesh that inherits deform from it, is
    // deformed; anything else is left alone.
    if (!shown)
        return;
    if (shown != attachment) {
        // A linked mesh follows its parent's deform keys when it inherits them.
        if (shown->type != SP_ATTACHMENT_LINKED_MESH)
            return;
        const auto* linked = static_cast<const spMeshAttachment*>(shown);
        if (!linked->inheritDeform || linked->parentMesh != attachment)
            return;
    }
    const auto* vertexAttachment = static_cast<const spVertexAttachment*>(attachment);
    std::vector<float>& deform = slot.attachmentVertices;
    if (frames.empty() || time < frames[0]) {
        if (setupPose)
            deform.clear();
        return;
    }
    // The vertex count comes from the first key, and every key is read at that count.
    const size_t count = frameVertices[0].size();
    // The setup pose of a deform: no offsets for a weighted mesh, the mesh's
    // own positions for an unweighted one.
    auto setupValue = [&](size_t i) { return vertexAttachment->IsWeighted() ? 0.0f : vertexAttachment->vertices[i]; };
    if (deform.size() != count) {
        // No usable current deform to blend from: start from the setup pose.
        deform.resize(count);
        for (size_t i = 0; i < count; ++i)
            deform[i] = setupValue(i);
        // deform now holds the setup values, so blending from it gives the same base as setup
        // mode.
        setupPose = false;
    }
    const std::vector<float>* from;
    const std::vector<float>* to;
    float percent;
    // Past the last key, its vertices hold unblended between keys.
    if (time >= frames.back()) {
        from = to = &frameVertices.back();
        percent = 0.0f;
    } else {
        const int next = NextKey(frames, 1, time);
        from = &frameVertices[static_cast<size_t>(next - 1)];
        to = &frameVertices[static_cast<size_t>(next)];
        percent = getCurvePercent(next - 1, KeyFraction(frames, 1, next, time));
    }
    for (size_t i = 0; i < count; ++i) {
        const float value = (*from)[i] + ((*to)[i] - (*from)[i]) * percent;
        // Setup mode blends from the setup vertices; otherwise it blends from the current deform.
        const float base = setupPose ? setupValue(i) : deform[i];
        deform[i] = base + (value - base) * alpha;
    }
}

void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop, float alpha, int setupPose,
                       int mixingOut)
{
    if (!self || !skeleton)
        return;
    // A looping time wraps: with a duration of 2, time 5.5 becomes 1.5. Without looping, timelines
    // hold their last keys.
    if (loop && self->duration > 0.0f)
        time = std::fmod(time, self->duration);
    // Timelines run in stored order, so a later one on the same property writes over an earlier
    // one.
    for (const auto& timeline : self->timelines)
        timeline->apply(skeleton, time, alpha, setupPose != 0, mixingOut != 0);
}

// Draw order --------------------------------------------------------------------

spDrawOrderTimeline::spDrawOrderTimeline(int framesCount)
    : spTimeline(SP_TIMELINE_DRAWORDER),
      frames(static_cast<size_t>(framesCount), 0.0f),
      drawOrders(static_cast<size_t>(framesCount)) { }

void spDrawOrderTimeline::setFrame(int frameIndex, float time, std::vector<int> drawOrder)
{
    frames[static_cast<size_t>(frameIndex)] = time;
    drawOrders[static_cast<size_t>(frameIndex)] = std::move(drawOrder);
}

void spDrawOrderTimeline::apply(spSkeleton* skeleton, float time, float, bool setupPose, bool mixingOut) const
{
    auto setOrder = [&](const std::vector<int>* order) {
        const size_t count = skeleton->slots.size();
        skeleton->drawOrder.resize(count);
        for (size_t i = 0; i < count; ++i) {
            // An order whose length differs from the slot count, or none at all, falls back to
            // slot order.
            const size_t slot = order && order->size() == count ? static_cast<size_t>((*order)[i]) : i;
            skeleton->drawOrder[i] = &skeleton->slots[slot];
        }
    };
    // Like attachments, the order switches at once: an animation mixed out
    // gives the setup order back.
    if ((mixingOut && setupPose) || frames.empty() || time < frames[0]) {
        if (setupPose)
            setOrder(nullptr);
        return;
    }
    const size_t key = static_cast<size_t>(std::upper_bound(frames.begin(), frames.end(), time) - frames.begin()) - 1;
    // An empty stored order stands for the setup order.
    setOrder(drawOrders[key].empty() ? nullptr : &drawOrders[key]);
}

int spDrawOrderTimeline::getPropertyId() const
{
    return SP_TIMELINE_DRAWORDER << 24;
}

float spDrawOrderTimeline::getDuration() const
{
    return frames.empty() ? 0.0f : frames.back();
}

// Events ------------------------------------------------------------------------

spEventTimeline::spEventTimeline(int framesCount) : spTimeline(SP_TIMELINE_EVENT),
                                                    events(static_cast<size_t>(framesCount)) { }

void spEventTimeline::setFrame(int frameIndex, spEvent event)
{
    events[static_cast<size_t>(frameIndex)] = std::move(event);
}

int spEventTimeline::getPropertyId() const
{
    return SP_TIMELINE_EVENT << 24;
}

float spEventTimeline::getDuration() const
{
    return events.empty() ? 0.0f : events.back().time;
}

void spEventTimeline_collect(const spEventTimeline* self, float lastTime, float time, bool looped,
                             std::vector<const spEvent*>& out)
{
    if (!self)
        return;
    // After a loop, say lastTime 1.8 and time 0.3: events after 1.8 are taken, then events in (-1,
    // 0.3], so a key at 0 fires too.
    if (looped) {
        for (const spEvent& event : self->events)
            if (event.time > lastTime)
                out.push_back(&event);
        lastTime = -1.0f; // a key at time 0 fires again
    }
    // The window is open at lastTime, so an event taken last call is not taken again.
    for (const spEvent& event : self->events)
        if (event.time > lastTime && event.time <= time)
            out.push_back(&event);
}
