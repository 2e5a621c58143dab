#pragma once
// Builds a Spine 3.5 skeleton JSON document: bones, slots, skins of region
// attachments and animations with linear keys. One skeleton unit is 1/256 of
// a board cell (the game loads skeletons at tile size / 256).
#include <string>
#include <vector>

#include "Json.h"

class SpineAtlasPage;

constexpr double kTile = 256.0;

struct Key1 {
    double time;
    double value;
};
struct Key2 {
    double time;
    double x;
    double y;
};
struct ColorKey {
    double time;
    std::string rgba;
}; // "rrggbbaa"
struct AttachKey {
    double time;
    std::string name;
}; // empty name: no attachment

class Animation {
public:
    explicit Animation(Json& json) : m_json(json) { }
    Animation& Rotate(const std::string& bone, const std::vector<Key1>& keys);
    Animation& Translate(const std::string& bone, const std::vector<Key2>& keys);
    Animation& Scale(const std::string& bone, const std::vector<Key2>& keys);
    Animation& Color(const std::string& slot, const std::vector<ColorKey>& keys);
    Animation& Attach(const std::string& slot, const std::vector<AttachKey>& keys);
    // Alpha of a white slot, as colour keys.
    Animation& Alpha(const std::string& slot, const std::vector<Key1>& keys);

private:
    Json& m_json;
};

class Skeleton {
public:
    explicit Skeleton(std::string name);

    void Bone(const std::string& name, const std::string& parent, double x = 0, double y = 0,
              double rotation = 0, double scaleX = 1, double scaleY = 1);
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment = "",
              const std::string& blend = "normal", const std::string& color = "");
    // A region attachment of a skin ("default" for skeletons without skins).
    // The region is stretched to width x height skeleton units.
    void Attachment(const std::string& skin, const std::string& slot, const std::string& attachment,
                    const std::string& region, double width, double height, double x = 0,
                    double y = 0, double rotation = 0);
    Animation Anim(const std::string& name);
    bool HasAnim(const std::string& name) const;

    const std::string& Name() const { return m_name; }
    std::string Dump() const;
    // Region names that attachments use, for checking against an atlas.
    const std::vector<std::string>& Regions() const { return m_regions; }

private:
    std::string m_name;
    Json m_bones = Json::Array();
    Json m_slots = Json::Array();
    Json m_skins = Json::Object();
    Json m_animations = Json::Object();
    std::vector<std::string> m_animationNames;
    std::vector<std::string> m_regions;
};

// "rrggbbaa" of a white colour with the given alpha.
std::string WhiteAlpha(double alpha);
