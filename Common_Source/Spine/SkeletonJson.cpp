/*
 * Builds skeleton data from skeleton JSON text. The public functions parse the text with jsoncpp
 * and pass the root to a Reader, which fills the data in a fixed order: bones, slots, skins
 * (queueing linked meshes), linking those meshes, events, constraints, then animations, each step
 * looking up what earlier steps added. Hard problems stop the load through Fail, which writes
 * spSkeletonJson::error and makes the read return null. Constraints and constraint keys that
 * cannot work are reported through Warn into spSkeletonJson::warnings and left out, and the rest
 * of the skeleton still loads. Distances are multiplied by the reader's scale as they are read;
 * angles, scales, shears and fractions are not.
 */
#include "SkeletonJson.h"

#include "Animation.h"
#include "Attachment.h"
#include "Extension.h"
#include "SkeletonData.h"

#include "Platform/CRuntime.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <exception>
#include <limits>

namespace {

// Member access that never throws: anything but an object has no members.
const Json::Value* Member(const Json::Value& value, const char* key)
{
    // In jsoncpp, find asserts or throws on a value that is neither null nor an object, so the
    // type is checked first and an array or string simply has no members.
    if (!value.isObject())
        return nullptr;
    return value.find(key, key + std::strlen(key));
}

float Number(const Json::Value& value, const char* key, float fallback)
{
    const Json::Value* member = Member(value, key);
    // A missing key, or a value that is not a number (a string such as "1", a bool, null), gives
    // the fallback.
    return member && member->isNumeric() ? member->asFloat() : fallback;
}

int ToInt(const Json::Value& value, int fallback)
{
    if (!value.isNumeric())
        return fallback;
    // The range is checked while the value is still a double, because converting an out-of-range
    // double to int is undefined. NaN fails both comparisons and takes the fallback. In range, the
    // cast truncates toward zero: 3.9 gives 3 and -2.5 gives -2.
    const double d = value.asDouble();
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        return fallback;
    return static_cast<int>(d);
}

int Integer(const Json::Value& value, const char* key, int fallback)
{
    const Json::Value* member = Member(value, key);
    return member ? ToInt(*member, fallback) : fallback;
}

bool Boolean(const Json::Value& value, const char* key, bool fallback)
{
    const Json::Value* member = Member(value, key);
    if (!member)
        return fallback;
    // A real bool is taken as it is. A number counts as true when nonzero, so 0 is false and 2 is
    // true. Anything else, such as the string "true", gives the fallback.
    if (member->isBool())
        return member->asBool();
    if (member->isNumeric())
        return member->asDouble() != 0.0;
    return fallback;
}

std::string Text(const Json::Value& value, const char* key, const std::string& fallback)
{
    const Json::Value* member = Member(value, key);
    // Only a JSON string is used; a number stored under the key gives the fallback, not its text.
    return member && member->isString() ? member->asString() : fallback;
}

// "rrggbbaa" (or "rrggbb") into 0..1 channels; false when malformed.
bool ParseColor(const std::string& text, float out[4])
{
    // Two hex digits per channel. A six-digit colour leaves alpha at 1. Example: "ff000080" gives
    // 1, 0, 0 and 128/255, about 0.502. Because channels are copied to out only at the end, a bad
    // digit leaves out untouched.
    if (text.size() != 8 && text.size() != 6)
        return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = crt::HexDigitValue(text[i * 2]);
        const int low = crt::HexDigitValue(text[i * 2 + 1]);
        if (high < 0 || low < 0)
            return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    std::copy(channels, channels + 4, out);
    return true;
}

void ReadColor(const Json::Value& value, const char* key, float& r, float& g, float& b, float& a)
{
    float c[4];
    // A missing or malformed colour leaves the caller's channels as they were, so the struct
    // defaults stand.
    if (ParseColor(Text(value, key, ""), c)) {
        r = c[0];
        g = c[1];
        b = c[2];
        a = c[3];
    }
}

// A linked mesh waiting for its parent. It holds the mesh (already stored in its skin), the name
// of the skin holding the parent (empty means the default skin), the slot index, and the parent's
// attachment key. LinkMeshes resolves these entries once every skin has been read.
struct LinkedMesh {
    spMeshAttachment* mesh;
    std::string skin;
    int slotIndex;
    std::string parent;
};

// Used for one read. It writes into m_data, reports into the spSkeletonJson's error and warnings,
// and keeps the queue of linked meshes between ReadSkins and LinkMeshes.
class Reader {
public:
    // The scale is copied once here, so every distance in one read uses the same factor.
    Reader(spSkeletonJson& json, spSkeletonData& data) : m_json(json),
                                                         m_data(data),
                                                         m_scale(json.scale) { }

    // The order of steps matters. Slots look up their bones, skins look up their slots, and linked
    // meshes may name parents in any skin. Path constraints search the skins for a path
    // attachment. Animation keys look up slots, bones, skins, events and constraints.
    bool Read(const Json::Value& root)
    {
        if (!root.isObject())
            return Fail("Invalid skeleton JSON: not an object", "");
        // The "skeleton" block is optional; without it, hash, version and size keep their
        // defaults.
        if (const Json::Value* skeleton = Member(root, "skeleton")) {
            m_data.hash = Text(*skeleton, "hash", "");
            m_data.version = Text(*skeleton, "spine", "");
            m_data.width = Number(*skeleton, "width", 0.0f);
            m_data.height = Number(*skeleton, "height", 0.0f);
        }
        // Stops at the first failing step; Fail has already set the error message.
        if (!ReadBones(root) || !ReadSlots(root) || !ReadSkins(root) || !LinkMeshes())
            return false;
        // Event and constraint problems never fail the load. At worst they drop an entry and add a
        // warning.
        ReadEvents(root);
        ReadConstraints(root);
        if (const Json::Value* animations = Member(root, "animations")) {
            // One bad animation fails the whole load. Animations already added are freed along
            // with the data by the caller.
            for (auto it = animations->begin(); it != animations->end(); ++it)
                if (!ReadAnimation(it.name(), *it))
                    return false;
        }
        return true;
    }

private:
    // Sets the error to the message followed by the detail, and returns false so a caller can
    // write return Fail(...) in a single line.
    bool Fail(const std::string& message, const std::string& detail)
    {
        m_json.error = message + detail;
        return false;
    }

    bool ReadBones(const Json::Value& root)
    {
        // A missing bones list gives a skeleton without bones rather than an error.
        const Json::Value* bones = Member(root, "bones");
        if (!bones)
            return true;
        if (!bones->isArray())
            return Fail("Invalid bones list", "");
        for (const Json::Value& map : *bones) {
            const std::string name = Text(map, "name", "");
            if (name.empty())
                return Fail("Bone without a name", "");
            spBoneData* parent = nullptr;
            const std::string parentName = Text(map, "parent", "");
            if (!parentName.empty()) {
                // The parent is searched only among bones read so far, so it must appear earlier
                // in the file. This is what keeps parents ahead of their children in the data.
                // Duplicate names are not checked, and later lookups find the first bone of a
                // name.
                parent = spSkeletonData_findBone(&m_data, parentName.c_str());
                if (!parent)
                    return Fail("Parent bone not found: ", parentName);
            }
            auto bone = std::make_unique<spBoneData>();
            bone->index = static_cast<int>(m_data.bones.size());
            bone->name = name;
            bone->parent = parent;
            // Length and offsets are distances and take the scale; rotation, scale and shear do
            // not. Example: with scale 0.5, an x of 40 is stored as 20.
            bone->length = Number(map, "length", 0.0f) * m_scale;
            bone->x = Number(map, "x", 0.0f) * m_scale;
            bone->y = Number(map, "y", 0.0f) * m_scale;
            bone->rotation = Number(map, "rotation", 0.0f);
            bone->scaleX = Number(map, "scaleX", 1.0f);
            bone->scaleY = Number(map, "scaleY", 1.0f);
            bone->shearX = Number(map, "shearX", 0.0f);
            bone->shearY = Number(map, "shearY", 0.0f);
            bone->inheritRotation = Boolean(map, "inheritRotation", true);
            bone->inheritScale = Boolean(map, "inheritScale", true);
            // Later files name the same choices as one transform mode.
            const std::string mode = Text(map, "transform", "");
            // The mode, when present, overrides the two flags read just above. Any other value,
            // including an unknown one, leaves the flags as read. "noScaleOrReflection" is treated
            // the same as "noScale".
            if (mode == "onlyTranslation") {
                bone->inheritRotation = false;
                bone->inheritScale = false;
            } else if (mode == "noRotationOrReflection") {
                bone->inheritRotation = false;
            } else if (mode == "noScale" || mode == "noScaleOrReflection") {
                bone->inheritScale = false;
            }
            m_data.bones.push_back(std::move(bone));
        }
        return true;
    }

    // Warnings are kept in the order they are found and never stop the load.
    void Warn(const std::string& message) { m_json.warnings.push_back(message); }

    // The constraint lists. A constraint that cannot work (a missing bone,
    // slot or target, no bones, a value that is not a finite number) is
    // reported and left out; the rest of the skeleton still loads.
    void ReadConstraints(const Json::Value& root)
    {
        // Without an "order" key constraints run in file order: the editor
        // writes the IK list first, then transform, then path constraints.
        int sequence = 0;
        // sequence counts every entry, whether kept or left out. So two IK entries and one
        // transform entry get default orders 0, 1 and 2 even if the first IK entry is dropped.
        for (const Json::Value& map : List(root, "ik"))
            ReadIkConstraint(map, sequence++);
        for (const Json::Value& map : List(root, "transform"))
            ReadTransformConstraint(map, sequence++);
        for (const Json::Value& map : List(root, "path"))
            ReadPathConstraint(map, sequence++);
    }

    const Json::Value& List(const Json::Value& root, const char* key)
    {
        // Static, so the reference returned for a missing or invalid list stays valid after the
        // call.
        static const Json::Value empty(Json::arrayValue);
        const Json::Value* list = Member(root, key);
        if (!list)
            return empty;
        if (!list->isArray()) {
            Warn(std::string("Constraint list \"") + key + "\" is not a list; left out");
            return empty;
        }
        return *list;
    }

    // Name, bones and order of a constraint of any kind; false (reported)
    // when it cannot be used.
    template <typename Data>
    bool ReadConstraintCommon(const Json::Value& map, const char* kind, int defaultOrder, Data& data,
                              const std::vector<std::unique_ptr<Data>>& others)
    {
        // The name is read first so that every warning below can include it.
        data.name = Text(map, "name", "");
        const std::string what = std::string(kind) + " constraint \"" + data.name + "\" left out: ";
        if (data.name.empty() || !map.isObject()) {
            Warn(std::string(kind) + " constraint without a name left out");
            return false;
        }
        // Names need to be unique only among constraints of the same kind, because others is that
        // kind's list. When a name repeats, the first constraint is kept and the later one is
        // dropped.
        if (std::any_of(others.begin(), others.end(), [&](const auto& other) { return other->name == data.name; })) {
            Warn(what + "its name is taken");
            return false;
        }
        // The "order" key overrides the file position. A value that is not a number, or is out of
        // int range, falls back to the file position.
        data.order = Integer(map, "order", defaultOrder);
        const Json::Value* bones = Member(map, "bones");
        if (!bones || !bones->isArray() || bones->empty()) {
            Warn(what + "it names no bones");
            return false;
        }
        for (const Json::Value& bone : *bones) {
            // An entry that is not a string becomes an empty name. ReadBones refuses empty names,
            // so no bone matches and the constraint is reported as naming a bone that was not
            // found.
            const std::string boneName = bone.isString() ? bone.asString() : std::string();
            const spBoneData* boneData = spSkeletonData_findBone(&m_data, boneName.c_str());
            if (!boneData) {
                Warn(what + "bone not found: " + boneName);
                return false;
            }
            data.bones.push_back(boneData);
        }
        return true;
    }

    bool AllFinite(std::initializer_list<float> values, const std::string& what)
    {
        // Stops at the first value that is infinite or NaN and reports only that one.
        for (float value : values)
            if (!std::isfinite(value)) {
                Warn(what + "a value is not a finite number");
                return false;
            }
        return true;
    }

    const spBoneData* TargetBone(const Json::Value& map, const std::string& what)
    {
        // A missing "target" key gives an empty name, which finds no bone, so it is reported like
        // an unknown target.
        const std::string targetName = Text(map, "target", "");
        const spBoneData* target = spSkeletonData_findBone(&m_data, targetName.c_str());
        if (!target)
            Warn(what + "target bone not found: " + targetName);
        return target;
    }

    void ReadIkConstraint(const Json::Value& map, int defaultOrder)
    {
        // The data lives in a unique_ptr until the final push_back, so every early return frees
        // it. The list therefore holds only usable constraints, and the indexes that keys refer to
        // count only those.
        auto data = std::make_unique<spIkConstraintData>();
        if (!ReadConstraintCommon(map, "IK", defaultOrder, *data, m_data.ikConstraints))
            return;
        const std::string what = "IK constraint \"" + data->name + "\" left out: ";
        // An IK constraint takes one bone, or two when the second is a direct child of the first;
        // a grandchild is refused.
        if (data->bones.size() > 2)
            return Warn(what + "it constrains more than two bones");
        if (data->bones.size() == 2 && data->bones[1]->parent != data->bones[0])
            return Warn(what + "its second bone is not a child of its first");
        data->target = TargetBone(map, what);
        if (!data->target)
            return;
        data->mix = Number(map, "mix", 1.0f);
        // bendPositive false stores a bend direction of -1; true, or a missing key, stores 1.
        data->bendDirection = Boolean(map, "bendPositive", true) ? 1 : -1;
        if (!AllFinite({data->mix}, what))
            return;
        m_data.ikConstraints.push_back(std::move(data));
    }

    void ReadTransformConstraint(const Json::Value& map, int defaultOrder)
    {
        auto data = std::make_unique<spTransformConstraintData>();
        if (!ReadConstraintCommon(map, "Transform", defaultOrder, *data, m_data.transformConstraints))
            return;
        const std::string what = "Transform constraint \"" + data->name + "\" left out: ";
        data->target = TargetBone(map, what);
        if (!data->target)
            return;
        // Only the x and y offsets are distances and take the scale. The rotation, scale and shear
        // offsets default to 0, and all four mixes default to 1.
        data->offsetRotation = Number(map, "rotation", 0.0f);
        data->offsetX = Number(map, "x", 0.0f) * m_scale;
        data->offsetY = Number(map, "y", 0.0f) * m_scale;
        data->offsetScaleX = Number(map, "scaleX", 0.0f);
        data->offsetScaleY = Number(map, "scaleY", 0.0f);
        data->offsetShearY = Number(map, "shearY", 0.0f);
        data->rotateMix = Number(map, "rotateMix", 1.0f);
        data->translateMix = Number(map, "translateMix", 1.0f);
        data->scaleMix = Number(map, "scaleMix", 1.0f);
        data->shearMix = Number(map, "shearMix", 1.0f);
        // One non-finite number drops the whole constraint rather than only that value.
        if (!AllFinite({data->offsetRotation, data->offsetX, data->offsetY, data->offsetScaleX, data->offsetScaleY,
                        data->offsetShearY, data->rotateMix, data->translateMix, data->scaleMix, data->shearMix},
                       what))
            return;
        m_data.transformConstraints.push_back(std::move(data));
    }

    void ReadPathConstraint(const Json::Value& map, int defaultOrder)
    {
        auto data = std::make_unique<spPathConstraintData>();
        if (!ReadConstraintCommon(map, "Path", defaultOrder, *data, m_data.pathConstraints))
            return;
        const std::string what = "Path constraint \"" + data->name + "\" left out: ";
        const std::string targetName = Text(map, "target", "");
        // The target of a path constraint is a slot, not a bone.
        data->target = spSkeletonData_findSlot(&m_data, targetName.c_str());
        if (!data->target)
            return Warn(what + "target slot not found: " + targetName);
        const int slotIndex = data->target->index;
        // Some skin must give the target slot a path attachment. This search is why constraints
        // are read only after skins.
        const bool hasPath = std::any_of(m_data.skins.begin(), m_data.skins.end(), [&](const auto& skin) {
            return std::any_of(skin->attachments.begin(), skin->attachments.end(), [&](const auto& entry) {
                return entry.first.first == slotIndex && entry.second->type == SP_ATTACHMENT_PATH;
            });
        });
        if (!hasPath)
            return Warn(what + "target slot \"" + targetName + "\" has no path attachment");
        // Missing modes default to percent position, length spacing and tangent rotation. Any
        // other spelling drops the constraint.
        const std::string position = Text(map, "positionMode", "percent");
        const std::string spacing = Text(map, "spacingMode", "length");
        const std::string rotate = Text(map, "rotateMode", "tangent");
        if (position == "fixed")
            data->positionMode = SP_POSITION_MODE_FIXED;
        else if (position != "percent")
            return Warn(what + "unknown position mode: " + position);
        if (spacing == "fixed")
            data->spacingMode = SP_SPACING_MODE_FIXED;
        else if (spacing == "percent")
            data->spacingMode = SP_SPACING_MODE_PERCENT;
        else if (spacing != "length")
            return Warn(what + "unknown spacing mode: " + spacing);
        if (rotate == "chain")
            data->rotateMode = SP_ROTATE_MODE_CHAIN;
        else if (rotate == "chainScale")
            data->rotateMode = SP_ROTATE_MODE_CHAIN_SCALE;
        else if (rotate != "tangent")
            return Warn(what + "unknown rotate mode: " + rotate);
        data->offsetRotation = Number(map, "rotation", 0.0f);
        // Distances follow the skeleton's scale; fractions do not.
        data->position = Number(map, "position", 0.0f) * PathPositionScale(*data);
        data->spacing = Number(map, "spacing", 0.0f) * PathSpacingScale(*data);
        data->rotateMix = Number(map, "rotateMix", 1.0f);
        data->translateMix = Number(map, "translateMix", 1.0f);
        if (!AllFinite({data->offsetRotation, data->position, data->spacing, data->rotateMix, data->translateMix},
                       what))
            return;
        m_data.pathConstraints.push_back(std::move(data));
    }

    // Also used by the path keys in ReadConstraintTimelines, so keyed values end up in the same
    // units as the constraint's setup values.
    float PathPositionScale(const spPathConstraintData& data) const
    {
        return data.positionMode == SP_POSITION_MODE_FIXED ? m_scale : 1.0f;
    }

    float PathSpacingScale(const spPathConstraintData& data) const
    {
        return data.spacingMode == SP_SPACING_MODE_PERCENT ? 1.0f : m_scale;
    }

    bool ReadSlots(const Json::Value& root)
    {
        // A missing slots list is accepted. A slot needs a name and a bone that was already read.
        const Json::Value* slots = Member(root, "slots");
        if (!slots)
            return true;
        if (!slots->isArray())
            return Fail("Invalid slots list", "");
        for (const Json::Value& map : *slots) {
            const std::string name = Text(map, "name", "");
            if (name.empty())
                return Fail("Slot without a name", "");
            const std::string boneName = Text(map, "bone", "");
            const spBoneData* bone = spSkeletonData_findBone(&m_data, boneName.c_str());
            if (!bone)
                return Fail("Slot bone not found: ", boneName);
            auto slot = std::make_unique<spSlotData>();
            // The slot's index is its list position, which skins, timelines and path constraints
            // store.
            slot->index = static_cast<int>(m_data.slots.size());
            slot->name = name;
            slot->boneData = bone;
            ReadColor(map, "color", slot->r, slot->g, slot->b, slot->a);
            slot->attachmentName = Text(map, "attachment", "");
            // An unknown blend name keeps the default, normal.
            const std::string blend = Text(map, "blend", "normal");
            if (blend == "additive")
                slot->blendMode = SP_BLEND_MODE_ADDITIVE;
            else if (blend == "multiply")
                slot->blendMode = SP_BLEND_MODE_MULTIPLY;
            else if (blend == "screen")
                slot->blendMode = SP_BLEND_MODE_SCREEN;
            m_data.slots.push_back(std::move(slot));
        }
        return true;
    }

    bool ReadSkins(const Json::Value& root)
    {
        // Skins map a skin name to slot names, each slot name to attachment keys, and each key to
        // an attachment.
        const Json::Value* skins = Member(root, "skins");
        if (!skins)
            return true;
        if (!skins->isObject())
            return Fail("Invalid skins map", "");
        for (auto skinIt = skins->begin(); skinIt != skins->end(); ++skinIt) {
            auto skin = std::make_unique<spSkin>(skinIt.name());
            const Json::Value& slotsMap = *skinIt;
            // A slot or attachment map that is not an object is passed over without a report. An
            // unknown slot name or a failing attachment stops the load.
            for (auto slotIt = slotsMap.begin(); slotsMap.isObject() && slotIt != slotsMap.end(); ++slotIt) {
                const int slotIndex = spSkeletonData_findSlotIndex(&m_data, slotIt.name().c_str());
                if (slotIndex < 0)
                    return Fail("Skin slot not found: ", slotIt.name());
                const Json::Value& attachmentsMap = *slotIt;
                for (auto it = attachmentsMap.begin(); attachmentsMap.isObject() && it != attachmentsMap.end(); ++it)
                    if (!ReadAttachment(skin.get(), slotIndex, it.name(), *it))
                        return false;
            }
            // Only the skin named "default" becomes the default skin that LinkMeshes falls back
            // to.
            if (skin->name == "default")
                m_data.defaultSkin = skin.get();
            m_data.skins.push_back(std::move(skin));
        }
        return true;
    }

    // Vertices of a vertex attachment: `length` floats when unweighted, else
    // per vertex a bone count and that many (bone, x, y, weight) groups.
    bool ReadVertices(const Json::Value& map, spVertexAttachment& attachment, int length)
    {
        // length counts floats, two per vertex, so it must be even and non-negative. Example of
        // weighted input: length 2 with [2, 0, 10, 20, 0.5, 1, 30, 40, 0.5] at scale 1 gives bones
        // [2, 0, 1] and vertices [10, 20, 0.5, 30, 40, 0.5]. That is one vertex, which matches
        // length 2.
        if (length < 0 || length % 2 != 0)
            return Fail("Invalid vertex count of attachment: ", attachment.name);
        std::vector<float> values;
        // A missing "vertices" key gives an empty list, which passes only when length is 0.
        if (!FloatArray(map, "vertices", values))
            return Fail("Invalid vertices of attachment: ", attachment.name);
        attachment.worldVerticesLength = length;
        // A list with exactly length floats is taken as unweighted positions, and every float is
        // scaled.
        if (static_cast<int>(values.size()) == length) {
            for (float& v : values)
                v *= m_scale;
            attachment.vertices = std::move(values);
            return true;
        }
        const int boneCount = static_cast<int>(m_data.bones.size());
        int vertexCount = 0;
        size_t i = 0;
        while (i < values.size()) {
            // Counts and indices are checked while still floats: a cast of an
            // out-of-range float is undefined.
            const float count = values[i++];
            // The count must be non-negative and leave room for that many groups of four floats;
            // NaN fails the comparison. Example: with 9 floats, i is 1 after reading a count of 2,
            // and 8 ≤ 8 passes; a count of 3 would need 12 and fail.
            if (!(count >= 0.0f && count * 4.0f <= static_cast<float>(values.size() - i)))
                return Fail("Invalid weighted vertices of attachment: ", attachment.name);
            const int n = static_cast<int>(count);
            // bones stores, for each vertex, its influence count followed by that many bone
            // indices, so it cannot be indexed by vertex directly.
            attachment.bones.push_back(n);
            for (int k = 0; k < n; ++k, i += 4) {
                // The bone index must name an existing bone. A fraction such as 1.5 passes the
                // check and is truncated to 1.
                if (!(values[i] >= 0.0f && values[i] < static_cast<float>(boneCount)))
                    return Fail("Invalid bone index in attachment: ", attachment.name);
                const int bone = static_cast<int>(values[i]);
                attachment.bones.push_back(bone);
                attachment.vertices.push_back(values[i + 1] * m_scale);
                attachment.vertices.push_back(values[i + 2] * m_scale);
                // The weight is not a distance and is not scaled.
                attachment.vertices.push_back(values[i + 3]);
            }
            ++vertexCount;
        }
        // The number of weighted vertices read must equal the number the caller expects, for
        // example one vertex for a length of 2.
        if (vertexCount * 2 != length)
            return Fail("Vertex count mismatch in attachment: ", attachment.name);
        return true;
    }

    // Two floats per vertex of "vertexCount"; -1 (refused by ReadVertices)
    // when the count is negative or absurd.
    static int VertexFloats(const Json::Value& map)
    {
        const int count = Integer(map, "vertexCount", 0);
        // The cap keeps count * 2 within int. A missing or non-numeric vertexCount gives 0 floats.
        return count >= 0 && count <= (1 << 24) ? count * 2 : -1;
    }

    static bool FloatArray(const Json::Value& map, const char* key, std::vector<float>& out)
    {
        // A missing key gives an empty list and true. A value that is not a list, or any element
        // that is not a number, gives false and may leave out partly filled.
        out.clear();
        const Json::Value* array = Member(map, key);
        if (!array)
            return true;
        if (!array->isArray())
            return false;
        out.reserve(array->size());
        for (const Json::Value& v : *array) {
            if (!v.isNumeric())
                return false;
            out.push_back(v.asFloat());
        }
        return true;
    }

    bool ReadAttachment(spSkin* skin, int slotIndex, const std::string& key, const Json::Value& map)
    {
        if (!map.isObject())
            return Fail("Invalid attachment: ", key);
        // The key is the name the skin stores the attachment under. "name" defaults to the key,
        // and the path handed to the loader defaults to the name.
        const std::string name = Text(map, "name", key);
        const std::string path = Text(map, "path", name);
        const std::string typeName = Text(map, "type", "region");
        spAttachmentType type;
        // Older type spellings map to the same kinds. An unknown type is skipped with neither an
        // error nor a warning.
        if (typeName == "region")
            type = SP_ATTACHMENT_REGION;
        else if (typeName == "mesh" || typeName == "skinnedmesh" || typeName == "weightedmesh")
            type = SP_ATTACHMENT_MESH;
        else if (typeName == "linkedmesh" || typeName == "weightedlinkedmesh")
            type = SP_ATTACHMENT_LINKED_MESH;
        else if (typeName == "boundingbox")
            type = SP_ATTACHMENT_BOUNDING_BOX;
        else if (typeName == "path")
            type = SP_ATTACHMENT_PATH;
        else
            return true; // kinds this runtime does not know are passed over

        // The unique_ptr owns the new attachment until it is released into the skin, so any Fail
        // below frees it.
        std::unique_ptr<spAttachment> owned(
            m_json.attachmentLoader->createAttachment(skin, type, name.c_str(), path.c_str()));
        if (!owned)
            return Fail(m_json.attachmentLoader->error1, m_json.attachmentLoader->error2);

        switch (type) {
        case SP_ATTACHMENT_REGION: {
            // The static_casts assume that the loader built an object of the class that matches
            // type.
            auto& region = static_cast<spRegionAttachment&>(*owned);
            region.path = path;
            region.x = Number(map, "x", 0.0f) * m_scale;
            region.y = Number(map, "y", 0.0f) * m_scale;
            region.scaleX = Number(map, "scaleX", 1.0f);
            region.scaleY = Number(map, "scaleY", 1.0f);
            region.rotation = Number(map, "rotation", 0.0f);
            region.width = Number(map, "width", 32.0f) * m_scale;
            region.height = Number(map, "height", 32.0f) * m_scale;
            ReadColor(map, "color", region.r, region.g, region.b, region.a);
            // The offsets are computed from the fields just set, so this call must come after all
            // of them.
            spRegionAttachment_updateOffset(&region);
            break;
        }
        case SP_ATTACHMENT_MESH:
        case SP_ATTACHMENT_LINKED_MESH: {
            auto& mesh = static_cast<spMeshAttachment&>(*owned);
            mesh.path = path;
            ReadColor(map, "color", mesh.r, mesh.g, mesh.b, mesh.a);
            mesh.width = Number(map, "width", 32.0f) * m_scale;
            mesh.height = Number(map, "height", 32.0f) * m_scale;
            // A linked mesh reads no uvs, vertices or triangles of its own. It is queued for
            // LinkMeshes, and the break still reaches the add below, so it is stored in the skin
            // before its parent is linked.
            if (type == SP_ATTACHMENT_LINKED_MESH) {
                mesh.inheritDeform = Boolean(map, "deform", true);
                const std::string parent = Text(map, "parent", "");
                if (parent.empty())
                    return Fail("Linked mesh without a parent: ", key);
                // The raw pointer stays valid after release, because the skin owns the mesh from
                // then on and outlives the read.
                m_linkedMeshes.push_back({&mesh, Text(map, "skin", ""), slotIndex, parent});
                break;
            }
            if (!FloatArray(map, "uvs", mesh.regionUVs) || mesh.regionUVs.size() % 2 != 0)
                return Fail("Invalid uvs of mesh: ", key);
            // Each vertex has one uv pair, so the uvs decide the vertex count, and the vertex list
            // is checked against it.
            const int vertexCount = static_cast<int>(mesh.regionUVs.size() / 2);
            // Triangle indices are stored as 16-bit values, so a mesh can have at most 65535
            // vertices.
            if (vertexCount > 65535)
                return Fail("Too many vertices in mesh: ", key);
            if (!ReadVertices(map, mesh, vertexCount * 2))
                return false;
            std::vector<float> triangles;
            if (!FloatArray(map, "triangles", triangles))
                return Fail("Invalid triangles of mesh: ", key);
            // A trailing partial triangle is dropped: 7 indices keep 6.
            triangles.resize(triangles.size() / 3 * 3);
            mesh.triangles.reserve(triangles.size());
            for (float t : triangles) {
                if (!(t >= 0.0f && t < static_cast<float>(vertexCount)))
                    return Fail("Triangle index out of range in mesh: ", key);
                const int index = static_cast<int>(t);
                mesh.triangles.push_back(static_cast<std::uint16_t>(index));
            }
            // The hull is given in vertices in the file and stored in floats. It is clamped to
            // 0..vertexCount, so a hull of 10 on a 4-vertex mesh is stored as 8.
            mesh.hullLength = std::max(0, std::min(Integer(map, "hull", 0), vertexCount)) * 2;
            // Called after regionUVs is filled, since it works from those values.
            spMeshAttachment_updateUVs(&mesh);
            break;
        }
        case SP_ATTACHMENT_BOUNDING_BOX: {
            auto& box = static_cast<spBoundingBoxAttachment&>(*owned);
            // Bounding boxes and paths have no uvs, so their vertex count comes from
            // "vertexCount".
            if (!ReadVertices(map, box, VertexFloats(map)))
                return false;
            break;
        }
        case SP_ATTACHMENT_PATH: {
            auto& pathAttachment = static_cast<spPathAttachment&>(*owned);
            pathAttachment.closed = Boolean(map, "closed", false);
            pathAttachment.constantSpeed = Boolean(map, "constantSpeed", true);
            if (!ReadVertices(map, pathAttachment, VertexFloats(map)))
                return false;
            if (!FloatArray(map, "lengths", pathAttachment.lengths))
                return Fail("Invalid lengths of path: ", key);
            // Lengths are distances along the path and take the scale.
            for (float& length : pathAttachment.lengths)
                length *= m_scale;
            break;
        }
        }
        // Stored under the entry's key, not its "name", which replaces any attachment already
        // under that key.
        spSkin_addAttachment(skin, slotIndex, key.c_str(), owned.release());
        return true;
    }

    // Runs after every skin is read, so a parent may sit in a skin read later than its child. An
    // empty skin name means the default skin. A missing skin, or a parent that is not a mesh or
    // linked mesh, stops the load.
    bool LinkMeshes()
    {
        for (const LinkedMesh& linked : m_linkedMeshes) {
            const spSkin* skin = linked.skin.empty() ? m_data.defaultSkin
                                                     : spSkeletonData_findSkin(&m_data, linked.skin.c_str());
            if (!skin)
                return Fail("Skin of linked mesh not found: ", linked.skin);
            spAttachment* parent = spSkin_getAttachment(skin, linked.slotIndex, linked.parent.c_str());
            if (!parent || (parent->type != SP_ATTACHMENT_MESH && parent->type != SP_ATTACHMENT_LINKED_MESH))
                return Fail("Parent mesh not found: ", linked.parent);
            spMeshAttachment_setParentMesh(linked.mesh, static_cast<spMeshAttachment*>(parent));
            // The UVs are recomputed after the parent is set, since the linked mesh read no uvs of
            // its own.
            spMeshAttachment_updateUVs(linked.mesh);
        }
        return true;
    }

    void ReadEvents(const Json::Value& root)
    {
        const Json::Value* events = Member(root, "events");
        // A missing events map, or one that is not an object, is accepted and gives no events.
        if (!events || !events->isObject())
            return;
        for (auto it = events->begin(); it != events->end(); ++it) {
            auto event = std::make_unique<spEventData>();
            event->name = it.name();
            // These are the event's default values. Keys in ReadEventKeys fall back to them for
            // any value they leave out.
            event->intValue = Integer(*it, "int", 0);
            event->floatValue = Number(*it, "float", 0.0f);
            event->stringValue = Text(*it, "string", "");
            m_data.events.push_back(std::move(event));
        }
    }

    static void ReadCurve(const Json::Value& frame, spCurveTimeline& timeline, int frameIndex)
    {
        // Without a "curve" key, the frame is left as the timeline has it.
        const Json::Value* curve = Member(frame, "curve");
        if (!curve)
            return;
        if (curve->isString()) {
            // "stepped" sets a stepped key; any other string is ignored.
            if (curve->asString() == "stepped")
                timeline.setStepped(frameIndex);
            return;
        }
        // An array must hold exactly four numbers; one non-number makes the whole array be
        // ignored.
        if (curve->isArray() && curve->size() == 4) {
            float c[4];
            for (Json::ArrayIndex i = 0; i < 4; ++i) {
                if (!(*curve)[i].isNumeric())
                    return;
                c[i] = (*curve)[i].asFloat();
            }
            timeline.setCurve(frameIndex, c[0], c[1], c[2], c[3]);
            return;
        }
        if (curve->isNumeric()) // later files write the four numbers as curve, c2, c3, c4
            timeline.setCurve(frameIndex, curve->asFloat(), Number(frame, "c2", 0.0f), Number(frame, "c3", 1.0f),
                              Number(frame, "c4", 1.0f));
    }

    // The keys of one timeline: a non-empty array of objects.
    bool Frames(const Json::Value& value, const std::string& what)
    {
        // The detail passed to Fail is the animation name, so messages name the animation rather
        // than the timeline.
        if (!value.isArray() || value.size() == 0)
            return Fail("Invalid timeline: ", what);
        for (const Json::Value& frame : value)
            if (!frame.isObject())
                return Fail("Invalid key in timeline: ", what);
        return true;
    }

    bool ReadAnimation(const std::string& name, const Json::Value& map)
    {
        // The animation is held in a unique_ptr until the end, so any Fail returns at once and
        // frees it along with the timelines added so far.
        auto animation = std::make_unique<spAnimation>();
        animation->name = name;
        float duration = 0.0f;
        // Every timeline goes through add, which keeps the largest timeline duration as the
        // animation's duration.
        auto add = [&](std::unique_ptr<spTimeline> timeline) {
            duration = std::max(duration, timeline->getDuration());
            animation->timelines.push_back(std::move(timeline));
        };

        if (const Json::Value* slots = Member(map, "slots")) {
            for (auto slotIt = slots->begin(); slots->isObject() && slotIt != slots->end(); ++slotIt) {
                const int slotIndex = spSkeletonData_findSlotIndex(&m_data, slotIt.name().c_str());
                if (slotIndex < 0)
                    return Fail("Slot not found: ", slotIt.name());
                const Json::Value& timelines = *slotIt;
                for (auto it = timelines.begin(); timelines.isObject() && it != timelines.end(); ++it) {
                    const Json::Value& frames = *it;
                    // size() is 0 for a value that is not an array or object, and Frames rejects
                    // such a value before the count is used.
                    const int count = static_cast<int>(frames.size());
                    // Only attachment and color timelines are read for slots; other names are
                    // passed over.
                    if (it.name() == "attachment") {
                        if (!Frames(frames, name))
                            return false;
                        auto timeline = std::make_unique<spAttachmentTimeline>(count);
                        timeline->slotIndex = slotIndex;
                        int i = 0;
                        for (const Json::Value& frame : frames) {
                            const Json::Value* attachment = Member(frame, "name");
                            const std::string attachmentName =
                                attachment && attachment->isString() ? attachment->asString() : std::string();
                            // A missing or non-string "name" passes a null attachment name for
                            // that key.
                            timeline->setFrame(i++, Number(frame, "time", 0.0f),
                                               attachment && attachment->isString() ? attachmentName.c_str() : nullptr);
                        }
                        add(std::move(timeline));
                    } else if (it.name() == "color") {
                        if (!Frames(frames, name))
                            return false;
                        auto timeline = std::make_unique<spColorTimeline>(count);
                        timeline->slotIndex = slotIndex;
                        int i = 0;
                        for (const Json::Value& frame : frames) {
                            float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
                            // A missing or malformed colour keys white, because c keeps its
                            // starting values when parsing fails.
                            ParseColor(Text(frame, "color", ""), c);
                            timeline->setFrame(i, Number(frame, "time", 0.0f), c[0], c[1], c[2], c[3]);
                            ReadCurve(frame, *timeline, i);
                            ++i;
                        }
                        add(std::move(timeline));
                    }
                }
            }
        }

        if (const Json::Value* bones = Member(map, "bones")) {
            for (auto boneIt = bones->begin(); bones->isObject() && boneIt != bones->end(); ++boneIt) {
                const int boneIndex = spSkeletonData_findBoneIndex(&m_data, boneIt.name().c_str());
                if (boneIndex < 0)
                    return Fail("Bone not found: ", boneIt.name());
                const Json::Value& timelines = *boneIt;
                for (auto it = timelines.begin(); timelines.isObject() && it != timelines.end(); ++it) {
                    const Json::Value& frames = *it;
                    const int count = static_cast<int>(frames.size());
                    const std::string kind = it.name();
                    // Bones have rotate, translate, scale and shear timelines; other names are
                    // passed over.
                    if (kind == "rotate") {
                        if (!Frames(frames, name))
                            return false;
                        auto timeline = std::make_unique<spRotateTimeline>(count);
                        timeline->boneIndex = boneIndex;
                        int i = 0;
                        for (const Json::Value& frame : frames) {
                            timeline->setFrame(i, Number(frame, "time", 0.0f), Number(frame, "angle", 0.0f));
                            ReadCurve(frame, *timeline, i);
                            ++i;
                        }
                        add(std::move(timeline));
                    } else if (kind == "translate" || kind == "scale" || kind == "shear") {
                        if (!Frames(frames, name))
                            return false;
                        const spTimelineType type = kind == "scale"   ? SP_TIMELINE_SCALE
                                                    : kind == "shear" ? SP_TIMELINE_SHEAR
                                                                      : SP_TIMELINE_TRANSLATE;
                        // A missing x or y defaults to 1 for scale and 0 otherwise, and only
                        // translation is scaled. Example with scale 2: a translate key with x 5
                        // and no y stores 10 and 0, and a scale key with only x 3 stores 3 and 1.
                        const float fallback = type == SP_TIMELINE_SCALE ? 1.0f : 0.0f;
                        const float scale = type == SP_TIMELINE_TRANSLATE ? m_scale : 1.0f;
                        auto timeline = std::make_unique<spTranslateTimeline>(type, count);
                        timeline->boneIndex = boneIndex;
                        int i = 0;
                        for (const Json::Value& frame : frames) {
                            timeline->setFrame(i, Number(frame, "time", 0.0f), Number(frame, "x", fallback) * scale,
                                               Number(frame, "y", fallback) * scale);
                            ReadCurve(frame, *timeline, i);
                            ++i;
                        }
                        add(std::move(timeline));
                    }
                }
            }
        }

        // Constraint keys are read after the bone keys, and only a malformed key list here fails
        // the animation.
        if (!ReadConstraintTimelines(map, name, add))
            return false;

        const Json::Value* deform = Member(map, "deform");
        // "deform" wins; "ffd" is read only when "deform" is absent.
        if (!deform)
            deform = Member(map, "ffd");
        if (deform) {
            // Deform keys name a skin, then a slot, then an attachment key within that skin. An
            // unknown skin or slot stops the load.
            for (auto skinIt = deform->begin(); deform->isObject() && skinIt != deform->end(); ++skinIt) {
                const spSkin* skin = spSkeletonData_findSkin(&m_data, skinIt.name().c_str());
                if (!skin)
                    return Fail("Deform skin not found: ", skinIt.name());
                const Json::Value& slotsMap = *skinIt;
                for (auto slotIt = slotsMap.begin(); slotsMap.isObject() && slotIt != slotsMap.end(); ++slotIt) {
                    const int slotIndex = spSkeletonData_findSlotIndex(&m_data, slotIt.name().c_str());
                    if (slotIndex < 0)
                        return Fail("Deform slot not found: ", slotIt.name());
                    const Json::Value& attachments = *slotIt;
                    for (auto it = attachments.begin(); attachments.isObject() && it != attachments.end(); ++it) {
                        if (!ReadDeform(*skin, slotIndex, it.name(), *it, name, add))
                            return false;
                    }
                }
            }
        }

        const Json::Value* drawOrder = Member(map, "drawOrder");
        // "drawOrder" wins over the lower-case spelling.
        if (!drawOrder)
            drawOrder = Member(map, "draworder");
        if (drawOrder && !ReadDrawOrder(*drawOrder, name, add))
            return false;
        if (const Json::Value* events = Member(map, "events"))
            if (!ReadEventKeys(*events, name, add))
                return false;
        // An animation without timelines keeps a duration of 0.
        animation->duration = duration;
        m_data.animations.push_back(std::move(animation));
        return true;
    }

    // Keys of the constraints: "ik" and "transform" map a constraint name to
    // its keys, "paths" to its "position", "spacing" and "mix" keys. Keys of a
    // constraint that was not found or left out are reported and dropped.
    template <typename Add>
    bool ReadConstraintTimelines(const Json::Value& map, const std::string& animationName, Add& add)
    {
        // Reports keys whose constraint is unknown, including one that was left out while reading
        // constraints. Those keys are then skipped.
        auto missing = [&](const char* kind, const std::string& constraintName) {
            Warn("Animation \"" + animationName + "\": keys of " + kind + " constraint \"" + constraintName +
                 "\" left out: no such constraint");
        };
        if (const Json::Value* ik = Member(map, "ik")) {
            for (auto it = ik->begin(); ik->isObject() && it != ik->end(); ++it) {
                const int index = spSkeletonData_findIkConstraintIndex(&m_data, it.name().c_str());
                if (index < 0) {
                    missing("IK", it.name());
                    continue;
                }
                // The timeline is sized from the keys before they are checked; ReadConstraintKeys
                // then refuses a value that is not a list of objects.
                auto timeline = std::make_unique<spIkConstraintTimeline>(static_cast<int>(it->size()));
                timeline->ikConstraintIndex = index;
                if (!ReadConstraintKeys(*it, animationName, std::move(timeline), add,
                                        [](spIkConstraintTimeline& t, int i, float time, const Json::Value& frame) {
                                            // Only the mix is checked for finiteness; the bend
                                            // comes from a bool and is always 1 or -1.
                                            const float mix = Number(frame, "mix", 1.0f);
                                            t.setFrame(i, time, mix, Boolean(frame, "bendPositive", true) ? 1 : -1);
                                            return std::isfinite(mix);
                                        }))
                    return false;
            }
        }
        if (const Json::Value* transform = Member(map, "transform")) {
            for (auto it = transform->begin(); transform->isObject() && it != transform->end(); ++it) {
                const int index = spSkeletonData_findTransformConstraintIndex(&m_data, it.name().c_str());
                if (index < 0) {
                    missing("transform", it.name());
                    continue;
                }
                auto timeline = std::make_unique<spTransformConstraintTimeline>(static_cast<int>(it->size()));
                timeline->transformConstraintIndex = index;
                if (!ReadConstraintKeys(
                        *it, animationName, std::move(timeline), add,
                        [](spTransformConstraintTimeline& t, int i, float time, const Json::Value& frame) {
                            const float r = Number(frame, "rotateMix", 1.0f), tr = Number(frame, "translateMix", 1.0f);
                            const float sc = Number(frame, "scaleMix", 1.0f), sh = Number(frame, "shearMix", 1.0f);
                            t.setFrame(i, time, r, tr, sc, sh);
                            return std::isfinite(r) && std::isfinite(tr) && std::isfinite(sc) && std::isfinite(sh);
                        }))
                    return false;
            }
        }
        const Json::Value* paths = Member(map, "paths");
        if (!paths)
            return true;
        for (auto it = paths->begin(); paths->isObject() && it != paths->end(); ++it) {
            const int index = spSkeletonData_findPathConstraintIndex(&m_data, it.name().c_str());
            if (index < 0) {
                missing("path", it.name());
                continue;
            }
            // The index came from a lookup in this same list, so it is in range.
            const spPathConstraintData& data = *m_data.pathConstraints[static_cast<size_t>(index)];
            const Json::Value& timelines = *it;
            for (auto keys = timelines.begin(); timelines.isObject() && keys != timelines.end(); ++keys) {
                const std::string kind = keys.name();
                const int count = static_cast<int>(keys->size());
                bool ok = true;
                if (kind == "position" || kind == "spacing") {
                    const bool spacing = kind == "spacing";
                    // Keyed values take the same scale as the constraint's setup value for that
                    // mode.
                    const float scale = spacing ? PathSpacingScale(data) : PathPositionScale(data);
                    auto timeline = std::make_unique<spPathConstraintPositionTimeline>(
                        spacing ? SP_TIMELINE_PATHCONSTRAINTSPACING : SP_TIMELINE_PATHCONSTRAINTPOSITION, count);
                    timeline->pathConstraintIndex = index;
                    ok = ReadConstraintKeys(
                        *keys, animationName, std::move(timeline), add,
                        [&](spPathConstraintPositionTimeline& t, int i, float time, const Json::Value& frame) {
                            // The value is stored under the key named after the timeline,
                            // "position" or "spacing".
                            const float value = Number(frame, kind.c_str(), 0.0f) * scale;
                            t.setFrame(i, time, value);
                            return std::isfinite(value);
                        });
                } else if (kind == "mix") {
                    auto timeline = std::make_unique<spPathConstraintMixTimeline>(count);
                    timeline->pathConstraintIndex = index;
                    ok = ReadConstraintKeys(
                        *keys, animationName, std::move(timeline), add,
                        [](spPathConstraintMixTimeline& t, int i, float time, const Json::Value& frame) {
                            const float r = Number(frame, "rotateMix", 1.0f), tr = Number(frame, "translateMix", 1.0f);
                            t.setFrame(i, time, r, tr);
                            return std::isfinite(r) && std::isfinite(tr);
                        });
                }
                // Kinds other than position, spacing and mix are passed over and leave ok true.
                if (!ok)
                    return false;
            }
        }
        return true;
    }

    // Fills the timeline from the keys (setKey returns false for a value that
    // is not a finite number, which drops the timeline with a report) and adds
    // it. False only for keys that are not a list of objects.
    template <typename Timeline, typename Add, typename SetKey>
    bool ReadConstraintKeys(const Json::Value& frames, const std::string& animationName,
                            std::unique_ptr<Timeline> timeline, Add& add, SetKey setKey)
    {
        // The animation name is passed so a failure message names the animation.
        if (!Frames(frames, animationName))
            return false;
        bool finite = true;
        int i = 0;
        for (const Json::Value& frame : frames) {
            const float time = Number(frame, "time", 0.0f);
            // setKey runs first, so every key is still filled after a bad one. A non-finite time
            // also counts as bad.
            finite = setKey(*timeline, i, time, frame) && std::isfinite(time) && finite;
            ReadCurve(frame, *timeline, i);
            ++i;
        }
        // Returns true, so dropping this timeline does not fail the animation; the timeline is
        // freed when it goes out of scope.
        if (!finite) {
            Warn("Animation \"" + animationName + "\": constraint keys left out: a value is not a finite number");
            return true;
        }
        add(std::move(timeline));
        return true;
    }

    // Each key lists the slots that move, in setup order, with how far each
    // moves from its setup place; the other slots fill the free places in
    // their setup order. A key without offsets restores the setup order.
    template <typename Add>
    bool ReadDrawOrder(const Json::Value& frames, const std::string& animationName, Add& add)
    {
        // Example with four slots and one change {slot 1, offset 2}: slot 0 goes to unchanged,
        // slot 1 takes place 3, and slots 2 and 3 go to unchanged. Places 2, 1 and 0 are then
        // filled from the back of unchanged, giving the order [0, 2, 3, 1].
        if (!Frames(frames, animationName))
            return false;
        const int slotCount = static_cast<int>(m_data.slots.size());
        auto timeline = std::make_unique<spDrawOrderTimeline>(static_cast<int>(frames.size()));
        int frameIndex = 0;
        for (const Json::Value& frame : frames) {
            std::vector<int> order;
            const Json::Value* offsets = Member(frame, "offsets");
            // An "offsets" value that is not a list is treated like a key without offsets and
            // leaves order empty.
            if (offsets && offsets->isArray()) {
                order.assign(static_cast<size_t>(slotCount), -1);
                std::vector<int> unchanged;
                int original = 0;
                for (const Json::Value& change : *offsets) {
                    const int slotIndex = spSkeletonData_findSlotIndex(&m_data, Text(change, "slot", "").c_str());
                    if (slotIndex < 0)
                        return Fail("Draw order slot not found: ", Text(change, "slot", ""));
                    // Changes must list slots in increasing slot order. A repeated slot also fails
                    // here, because original has already moved past it.
                    if (slotIndex < original)
                        return Fail("Draw order offsets out of slot order in animation: ", animationName);
                    while (original < slotIndex)
                        unchanged.push_back(original++);
                    const long target = static_cast<long>(original) + Integer(change, "offset", 0);
                    // The target place must lie inside the slot list and must not be taken by an
                    // earlier change.
                    if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1)
                        return Fail("Invalid draw order offset in animation: ", animationName);
                    order[static_cast<size_t>(target)] = original++;
                }
                while (original < slotCount)
                    unchanged.push_back(original++);
                // Filling from the back with pop_back gives the last free place to the last
                // unchanged slot, so unchanged slots keep their relative order.
                for (int i = slotCount - 1; i >= 0; --i)
                    if (order[static_cast<size_t>(i)] == -1) {
                        order[static_cast<size_t>(i)] = unchanged.back();
                        unchanged.pop_back();
                    }
            }
            timeline->setFrame(frameIndex++, Number(frame, "time", 0.0f), std::move(order));
        }
        add(std::move(timeline));
        return true;
    }

    // Event keys name an event of the skeleton; each value the key leaves out
    // is the event's own.
    template <typename Add>
    bool ReadEventKeys(const Json::Value& frames, const std::string& animationName, Add& add)
    {
        if (!Frames(frames, animationName))
            return false;
        auto timeline = std::make_unique<spEventTimeline>(static_cast<int>(frames.size()));
        int frameIndex = 0;
        for (const Json::Value& frame : frames) {
            const std::string eventName = Text(frame, "name", "");
            const spEventData* data = spSkeletonData_findEvent(&m_data, eventName.c_str());
            // A key naming an unknown event stops the load, unlike unknown constraint keys, which
            // are only reported.
            if (!data)
                return Fail("Event not found: ", eventName);
            spEvent event;
            event.data = data;
            event.time = Number(frame, "time", 0.0f);
            event.intValue = Integer(frame, "int", data->intValue);
            event.floatValue = Number(frame, "float", data->floatValue);
            event.stringValue = Text(frame, "string", data->stringValue);
            timeline->setFrame(frameIndex++, std::move(event));
        }
        // Keys fire in time order, whatever order the file lists them in.
        std::stable_sort(timeline->events.begin(), timeline->events.end(),
                         [](const spEvent& a, const spEvent& b) { return a.time < b.time; });
        add(std::move(timeline));
        return true;
    }

    template <typename Add>
    bool ReadDeform(const spSkin& skin, int slotIndex, const std::string& attachmentName, const Json::Value& frames,
                    const std::string& animationName, Add& add)
    {
        spAttachment* attachment = spSkin_getAttachment(&skin, slotIndex, attachmentName.c_str());
        // The attachment must exist under that key in the named skin and must not be a region,
        // because the static_cast below treats it as a vertex attachment.
        if (!attachment || attachment->type == SP_ATTACHMENT_REGION)
            return Fail("Deform attachment not found: ", attachmentName);
        if (!Frames(frames, animationName))
            return false;
        const auto* vertexAttachment = static_cast<const spVertexAttachment*>(attachment);
        // For a weighted attachment, values stay offsets. Setup positions are added only for an
        // unweighted one.
        const bool weighted = vertexAttachment->IsWeighted();
        const size_t length = static_cast<size_t>(vertexAttachment->DeformLength());
        auto timeline = std::make_unique<spDeformTimeline>(static_cast<int>(frames.size()));
        timeline->slotIndex = slotIndex;
        timeline->attachment = attachment;
        int i = 0;
        for (const Json::Value& frame : frames) {
            std::vector<float> values;
            if (!FloatArray(frame, "vertices", values))
                return Fail("Invalid deform vertices: ", attachmentName);
            // Keys hold offsets from the setup vertices, starting at "offset";
            // an unweighted mesh keeps absolute positions.
            std::vector<float> vertices(length, 0.0f);
            // Example with a deform length of 4, unweighted setup vertices [0, 0, 10, 0], scale 1,
            // offset 2 and vertices [1, 1]: the result is [0, 0, 11, 1]. Entries that land outside
            // 0..length are ignored.
            const int start = Integer(frame, "offset", 0);
            for (size_t k = 0; k < values.size(); ++k) {
                const long index = static_cast<long>(start) + static_cast<long>(k);
                if (index >= 0 && static_cast<size_t>(index) < length)
                    vertices[static_cast<size_t>(index)] = values[k] * m_scale;
            }
            if (!weighted)
                for (size_t k = 0; k < length; ++k)
                    vertices[k] += vertexAttachment->vertices[k];
            timeline->setFrame(i, Number(frame, "time", 0.0f), std::move(vertices));
            ReadCurve(frame, *timeline, i);
            ++i;
        }
        add(std::move(timeline));
        return true;
    }

    spSkeletonJson& m_json;
    spSkeletonData& m_data;
    float m_scale;
    // Filled by ReadAttachment for each linked mesh and drained by LinkMeshes.
    std::vector<LinkedMesh> m_linkedMeshes;
};

} // namespace

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas)
{
    auto* json = new spSkeletonJson();
    // The loader made from the atlas belongs to this object; ownsLoader makes
    // spSkeletonJson_dispose free it.
    json->attachmentLoader = spAtlasAttachmentLoader_create(atlas);
    json->ownsLoader = true;
    return json;
}

spSkeletonJson* spSkeletonJson_createWithLoader(spAttachmentLoader* attachmentLoader)
{
    auto* json = new spSkeletonJson();
    // Unlike spSkeletonJson_create, this does not set ownsLoader.
    json->attachmentLoader = attachmentLoader;
    return json;
}

void spSkeletonJson_dispose(spSkeletonJson* self)
{
    // A null pointer is accepted and does nothing.
    if (!self)
        return;
    if (self->ownsLoader)
        spAttachmentLoader_dispose(self->attachmentLoader);
    delete self;
}

spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json)
{
    if (!self)
        return nullptr;
    // Each call clears error and warnings first, so they describe only the latest read. Warnings
    // may be set whether or not the read succeeds.
    self->error.clear();
    self->warnings.clear();
    if (!json) {
        self->error = "No skeleton JSON";
        return nullptr;
    }
    if (!self->attachmentLoader) {
        self->error = "No attachment loader";
        return nullptr;
    }
    Json::Value root;
    std::string parseErrors;
    // The data stays in a unique_ptr until success, so every failure path, including a throw,
    // frees it. On success the caller owns it and releases it with spSkeletonData_dispose.
    auto data = std::make_unique<spSkeletonData>();
    bool ok = false;
    try {
        Json::CharReaderBuilder builder;
        // Comments are not kept, since nothing reads them.
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(json, json + std::strlen(json), &root, &parseErrors)) {
            self->error = "Invalid skeleton JSON: " + parseErrors;
            return nullptr;
        }
        // The Reader lives only for this call and writes its error and warnings straight into
        // self.
        ok = Reader(*self, *data).Read(root);
    } catch (const std::exception& e) {
        // The JSON library reports some malformed input by throwing.
        self->error = std::string("Invalid skeleton JSON: ") + e.what();
        return nullptr;
    }
    // Null when the Reader failed; error then holds the first fatal message.
    return ok ? data.release() : nullptr;
}

spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path)
{
    // A null path returns null without setting error.
    if (!self || !path)
        return nullptr;
    int length = 0;
    char* bytes = _spUtil_readFile(path, &length);
    if (!bytes) {
        self->error = std::string("Unable to read skeleton file: ") + path;
        return nullptr;
    }
    // The bytes need not end with a terminator.
    std::string text(bytes, static_cast<size_t>(length));
    // The file buffer is freed before parsing, since the string now holds its own copy.
    _spFree(bytes);
    return spSkeletonJson_readSkeletonData(self, text.c_str());
}
