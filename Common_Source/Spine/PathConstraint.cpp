#include "Constraint.h"

#include "Skeleton.h"

#include <algorithm>
#include <cmath>

// A path attachment is a chain of cubic Bezier curves. Its vertices come in
// threes per knot: the handle before the knot, the knot, the handle after it.
// Curve i runs from knot i through its handle after, the next knot's handle
// before, to knot i + 1; a closed path has a last curve back to knot 0, an
// open one leaves the first and last handles unused.
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegRad = kPi / 180.0f;
// Samples per curve for measuring lengths along it (constant speed).
constexpr int kSamples = 32;

struct Point {
    float x, y;
};

float WrapPi(float radians)
{
    return radians - 2.0f * kPi * std::floor((radians + kPi) / (2.0f * kPi));
}

class PathShape {
public:
    PathShape(const std::vector<float>& world, int curveCount, bool closed) : m_world(world),
                                                                              m_knots(closed ? curveCount : curveCount + 1),
                                                                              m_curveCount(curveCount) { }

    int CurveCount() const { return m_curveCount; }

    // Control point k (0..3) of curve i.
    Point Control(int curve, int k) const
    {
        const size_t vertex = static_cast<size_t>((curve * 3 + 1 + k) % (m_knots * 3));
        return {m_world[vertex * 2], m_world[vertex * 2 + 1]};
    }

    Point At(int curve, float t) const
    {
        const Point p0 = Control(curve, 0), p1 = Control(curve, 1), p2 = Control(curve, 2), p3 = Control(curve, 3);
        const float u = 1.0f - t;
        const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t, w3 = t * t * t;
        return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
    }

    // Direction of travel at t (radians); where the curve stands still (a
    // handle on its knot) the direction a little further along.
    float Tangent(int curve, float t) const
    {
        const Point p0 = Control(curve, 0), p1 = Control(curve, 1), p2 = Control(curve, 2), p3 = Control(curve, 3);
        const float u = 1.0f - t;
        const float w0 = 3.0f * u * u, w1 = 6.0f * u * t, w2 = 3.0f * t * t;
        float dx = w0 * (p1.x - p0.x) + w1 * (p2.x - p1.x) + w2 * (p3.x - p2.x);
        float dy = w0 * (p1.y - p0.y) + w1 * (p2.y - p1.y) + w2 * (p3.y - p2.y);
        if (dx * dx + dy * dy < 1e-10f) {
            const Point ahead = At(curve, std::min(1.0f, t + 1e-3f));
            const Point behind = At(curve, std::max(0.0f, t - 1e-3f));
            dx = ahead.x - behind.x;
            dy = ahead.y - behind.y;
        }
        return std::atan2(dy, dx);
    }

private:
    const std::vector<float>& m_world;
    int m_knots;
    int m_curveCount;
};

} // namespace

// Works out where each bone goes along the path (positions: x, y, tangent
// per bone plus one point past the last), then moves and turns the bones'
// world transforms towards that by the mixes.
void spPathConstraint_apply(spPathConstraint* self)
{
    if (!self || !self->target || self->bones.empty())
        return;
    const spAttachment* attachment = self->target->attachment;
    if (!attachment || attachment->type != SP_ATTACHMENT_PATH)
        return;
    const float rotateMix = self->rotateMix, translateMix = self->translateMix;
    if (rotateMix == 0.0f && translateMix == 0.0f)
        return;
    const auto& path = static_cast<const spPathAttachment&>(*attachment);
    const spPathConstraintData& data = *self->data;
    const int vertexFloats = path.worldVerticesLength;
    const int knots = vertexFloats / 6;
    const int curveCount = path.closed ? knots : knots - 1;
    if (vertexFloats % 6 != 0 || curveCount < 1)
        return; // not a usable path

    self->world.assign(static_cast<size_t>(vertexFloats), 0.0f);
    spVertexAttachment_computeWorldVertices(&path, self->target, 0, vertexFloats, self->world.data());
    const PathShape shape(self->world, curveCount, path.closed);

    // Where each curve ends, measured along the path. Without constant speed
    // the lengths stored with the path are used and a curve is crossed at an
    // even pace of its parameter.
    const bool stored = !path.constantSpeed && path.lengths.size() >= static_cast<size_t>(curveCount);
    self->curveEnds.assign(static_cast<size_t>(curveCount), 0.0f);
    if (stored) {
        std::copy(path.lengths.begin(), path.lengths.begin() + curveCount, self->curveEnds.begin());
    } else {
        self->curveTable.assign(static_cast<size_t>(curveCount * kSamples), 0.0f);
        float total = 0.0f;
        for (int curve = 0; curve < curveCount; ++curve) {
            Point last = shape.At(curve, 0.0f);
            for (int k = 1; k <= kSamples; ++k) {
                const Point p = shape.At(curve, static_cast<float>(k) / kSamples);
                total += std::sqrt((p.x - last.x) * (p.x - last.x) + (p.y - last.y) * (p.y - last.y));
                self->curveTable[static_cast<size_t>(curve * kSamples + k - 1)] = total;
                last = p;
            }
            self->curveEnds[static_cast<size_t>(curve)] = total;
        }
    }
    const float pathLength = self->curveEnds.back();
    if (!std::isfinite(pathLength))
        return;

    // Spaces: from each bone to the next.
    const size_t boneCount = self->bones.size();
    self->spaces.assign(boneCount, 0.0f);
    for (size_t i = 0; i < boneCount; ++i) {
        const spBone& bone = *self->bones[i];
        switch (data.spacingMode) {
        case SP_SPACING_MODE_LENGTH:
            // The bone's own length as posed, plus the spacing at its scale.
            self->spaces[i] = (bone.data->length + self->spacing) * std::sqrt(bone.a * bone.a + bone.c * bone.c);
            break;
        case SP_SPACING_MODE_FIXED:
            self->spaces[i] = self->spacing;
            break;
        case SP_SPACING_MODE_PERCENT:
            self->spaces[i] = self->spacing * pathLength;
            break;
        }
    }

    // The points along the path.
    float distance = self->position;
    if (data.positionMode == SP_POSITION_MODE_PERCENT)
        distance *= pathLength;
    self->positions.assign((boneCount + 1) * 3, 0.0f);
    for (size_t i = 0; i <= boneCount; ++i) {
        if (!std::isfinite(distance))
            return;
        float s = distance;
        float* out = &self->positions[i * 3];
        if (i < boneCount)
            distance += self->spaces[i];
        if (path.closed && pathLength > 0.0f) {
            s = std::fmod(s, pathLength);
            if (s < 0.0f)
                s += pathLength;
        } else if (s < 0.0f || s > pathLength || pathLength <= 0.0f) {
            // Past an end of an open path: straight on along the end's direction.
            const bool before = s < 0.0f || pathLength <= 0.0f;
            const int curve = before ? 0 : curveCount - 1;
            const Point end = shape.Control(curve, before ? 0 : 3);
            const float angle = shape.Tangent(curve, before ? 0.0f : 1.0f);
            const float beyond = before ? s : s - pathLength;
            out[0] = end.x + std::cos(angle) * beyond;
            out[1] = end.y + std::sin(angle) * beyond;
            out[2] = angle;
            continue;
        }
        const int curve = static_cast<int>(
            std::lower_bound(self->curveEnds.begin(), self->curveEnds.end(), s) - self->curveEnds.begin());
        const int c = std::min(curve, curveCount - 1);
        const float start = c > 0 ? self->curveEnds[static_cast<size_t>(c - 1)] : 0.0f;
        float t;
        if (stored) {
            const float length = self->curveEnds[static_cast<size_t>(c)] - start;
            t = length > 0.0f ? (s - start) / length : 0.0f;
        } else {
            const auto first = self->curveTable.begin() + c * kSamples;
            const int k = std::min(kSamples - 1, static_cast<int>(std::lower_bound(first, first + kSamples, s) - first));
            const float before = k > 0 ? first[k - 1] : start;
            const float span = first[k] - before;
            t = (static_cast<float>(k) + (span > 0.0f ? (s - before) / span : 0.0f)) / kSamples;
        }
        t = std::min(1.0f, std::max(0.0f, t));
        const Point p = shape.At(c, t);
        out[0] = p.x;
        out[1] = p.y;
        out[2] = shape.Tangent(c, t);
    }

    const bool chain = data.rotateMode != SP_ROTATE_MODE_TANGENT;
    for (size_t i = 0; i < boneCount; ++i) {
        spBone& bone = *self->bones[i];
        const float* here = &self->positions[i * 3];
        const float* next = &self->positions[(i + 1) * 3];
        bone.worldX += (here[0] - bone.worldX) * translateMix;
        bone.worldY += (here[1] - bone.worldY) * translateMix;
        if (data.rotateMode == SP_ROTATE_MODE_CHAIN_SCALE) {
            // Stretch the bone to reach the next point.
            const float length = bone.data->length * std::sqrt(bone.a * bone.a + bone.c * bone.c);
            if (length > 1e-5f) {
                const float dx = next[0] - here[0], dy = next[1] - here[1];
                const float factor = 1.0f + (std::sqrt(dx * dx + dy * dy) / length - 1.0f) * rotateMix;
                bone.a *= factor;
                bone.c *= factor;
            }
        }
        if (rotateMix != 0.0f) {
            const float angle =
                chain ? std::atan2(next[1] - bone.worldY, next[0] - bone.worldX) : here[2];
            // In a reflected bone a positive offset turns the other way.
            const float offset =
                data.offsetRotation * kDegRad * (bone.a * bone.d - bone.b * bone.c > 0.0f ? 1.0f : -1.0f);
            const float r = WrapPi(angle - std::atan2(bone.c, bone.a) + offset) * rotateMix;
            const float cosine = std::cos(r), sine = std::sin(r);
            const float a = bone.a, b = bone.b, c = bone.c, d = bone.d;
            bone.a = cosine * a - sine * c;
            bone.b = cosine * b - sine * d;
            bone.c = sine * a + cosine * c;
            bone.d = sine * b + cosine * d;
        }
        bone.appliedValid = false;
    }
}
