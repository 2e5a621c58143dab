/*
 * Writes a Spine 3.5 skeleton as JSON. Skeleton gathers bones, slots, skins and animations as JSON
 * values in call order and records the regions that attachments use. Anim hands out an Animation
 * that writes timelines straight into one entry of the skeleton's animations object, so it must
 * not outlive the skeleton. Dump places the parts under a fresh root with the skeleton header.
 */
#include "Skeleton.h"

#include <algorithm>
#include <cstdio>

std::string WhiteAlpha(double alpha)
{
    // Rounded to the nearest step and clamped: 0.5 gives 128, so ffffff80, and 1.2 gives 255, so
    // ffffffff.
    int a = static_cast<int>(alpha * 255 + 0.5);
    a = std::clamp(a, 0, 255);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "ffffff%02x", a);
    return buffer;
}

// The key list of one timeline. A timeline is written once: a later call for
// the same bone or slot property is ignored, so keys given first (a
// skeleton's own) override the shared ones added after them.
static Json* Timeline(Json& anim, const char* group, const std::string& owner, const char* kind)
{
    Json& list = anim[group][owner][kind];
    if (!list.Empty())
        return nullptr;
    list = Json::Array();
    return &list;
}

// Adds one key per entry to a timeline: its time, then what setFields adds.
template <class Key, class Fields>
static void AddKeys(Json* list, const std::vector<Key>& keys, Fields setFields)
{
    // A null list marks a timeline that was already written, so these keys are dropped.
    if (!list)
        return;
    for (const auto& k : keys) {
        Json key = Json::Object();
        key.Set("time", k.time);
        // Keys keep the order given; their times are not sorted.
        setFields(key, k);
        list->Push(std::move(key));
    }
}

static void SetXY(Json& key, const Key2& k)
{
    key.Set("x", k.x);
    key.Set("y", k.y);
}

Animation& Animation::Rotate(const std::string& bone, const std::vector<Key1>& keys)
{
    AddKeys(Timeline(m_json, "bones", bone, "rotate"), keys,
            [](Json& key, const Key1& k) { key.Set("angle", k.value); });
    return *this;
}

Animation& Animation::Translate(const std::string& bone, const std::vector<Key2>& keys)
{
    AddKeys(Timeline(m_json, "bones", bone, "translate"), keys, SetXY);
    return *this;
}

Animation& Animation::Scale(const std::string& bone, const std::vector<Key2>& keys)
{
    AddKeys(Timeline(m_json, "bones", bone, "scale"), keys, SetXY);
    return *this;
}

Animation& Animation::Color(const std::string& slot, const std::vector<ColorKey>& keys)
{
    AddKeys(Timeline(m_json, "slots", slot, "color"), keys,
            [](Json& key, const ColorKey& k) { key.Set("color", k.rgba); });
    return *this;
}

Animation& Animation::Alpha(const std::string& slot, const std::vector<Key1>& keys)
{
    std::vector<ColorKey> colors;
    // Alpha keys become keys on the slot's color timeline, so Alpha and Color for the same slot
    // exclude each other and the first call wins.
    for (const auto& k : keys)
        colors.push_back({k.time, WhiteAlpha(k.value)});
    return Color(slot, colors);
}

Animation& Animation::Attach(const std::string& slot, const std::vector<AttachKey>& keys)
{
    AddKeys(Timeline(m_json, "slots", slot, "attachment"), keys,
            [](Json& key, const AttachKey& k) { key.Set("name", k.name.empty() ? Json() : Json(k.name)); });
    return *this;
}

Skeleton::Skeleton(std::string name) : m_name(std::move(name))
{
    // Every skeleton starts with the root bone, first in the bones array.
    Bone("root", "");
}

void Skeleton::Bone(const std::string& name, const std::string& parent, double x, double y,
                    double rotation, double scaleX, double scaleY)
{
    Json bone = Json::Object();
    bone.Set("name", name);
    // Fields at their defaults (no parent, zero offset and rotation, scale 1) are left out of the
    // bone.
    if (!parent.empty())
        bone.Set("parent", parent);
    if (x != 0)
        bone.Set("x", x);
    if (y != 0)
        bone.Set("y", y);
    if (rotation != 0)
        bone.Set("rotation", rotation);
    if (scaleX != 1)
        bone.Set("scaleX", scaleX);
    if (scaleY != 1)
        bone.Set("scaleY", scaleY);
    m_bones.Push(std::move(bone));
}

void Skeleton::Slot(const std::string& name, const std::string& bone, const std::string& attachment,
                    const std::string& blend, const std::string& color)
{
    Json slot = Json::Object();
    slot.Set("name", name);
    slot.Set("bone", bone);
    if (!color.empty())
        slot.Set("color", color);
    if (!attachment.empty())
        slot.Set("attachment", attachment);
    // Normal blending, an empty colour and an empty setup attachment are all omitted.
    if (blend != "normal")
        slot.Set("blend", blend);
    m_slots.Push(std::move(slot));
}

void Skeleton::Attachment(const std::string& skin, const std::string& slot, const std::string& attachment,
                          const std::string& region, double width, double height, double x, double y,
                          double rotation)
{
    Json a = Json::Object();
    // Both the attachment name and the region path name the atlas region.
    a.Set("name", region);
    a.Set("path", region);
    if (x != 0)
        a.Set("x", x);
    if (y != 0)
        a.Set("y", y);
    if (rotation != 0)
        a.Set("rotation", rotation);
    a.Set("width", width);
    a.Set("height", height);
    // Attachments nest by skin, then slot, then attachment name.
    m_skins[skin][slot].Set(attachment, std::move(a));
    // Each region is listed once, in order of first use.
    if (std::find(m_regions.begin(), m_regions.end(), region) == m_regions.end())
        m_regions.push_back(region);
}

Animation Skeleton::Anim(const std::string& name)
{
    // A repeated name reuses the same animation object, so later calls add timelines to it; each
    // name is recorded once for HasAnim.
    if (!HasAnim(name))
        m_animationNames.push_back(name);
    return Animation(m_animations[name]);
}

bool Skeleton::HasAnim(const std::string& name) const
{
    return std::find(m_animationNames.begin(), m_animationNames.end(), name) != m_animationNames.end();
}

std::string Skeleton::Dump() const
{
    Json root = Json::Object();
    Json& info = root["skeleton"];
    // The hash field carries the skeleton's name, and width and height are one board cell.
    info.Set("hash", m_name);
    info.Set("spine", "3.5.51");
    info.Set("width", kTile);
    info.Set("height", kTile);
    root.Set("bones", m_bones);
    root.Set("slots", m_slots);
    root.Set("skins", m_skins);
    root.Set("animations", m_animations);
    return root.Dump();
}
