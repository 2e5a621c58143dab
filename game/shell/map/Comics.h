#pragma once
// The comics of the adventure map, from "comics.desc": short dialogues shown
// page by page, one per level ("level_12"), one per building level
// ("upgrade_mill_2") and a pool of generic ones ("upgrade_random...") for
// upgrades without their own. Page texts come from the string table
// ("comics.txt"): Name + "_comics" + page, from 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ConfigFile;

struct Comics {
    std::string name;
    int32_t level = -1;                // the level of a "level_" comic
    std::string upgradeBuilding;       // the building of an "upgrade_" comic; "random" in the pool
    int32_t upgradeLevel = -1;         // the building level of an "upgrade_" comic
    std::vector<int32_t> avatars;      // per page: who speaks; the number of pages
    std::vector<int32_t> rightAvatars; // optional, per page: who stands on the right

    // Name, its pattern, Avatars and RightAvatars of one "<Comics>" block.
    void Parse(const ConfigFile& block);

    int PageCount() const { return static_cast<int>(avatars.size()); }
    // One character when every speaker is avatar 1, else two.
    int CharacterCount() const;
    // The avatar on the right on a page: RightAvatars' entry when the list
    // reaches the page, else the first speaker other than 1 (0 for none).
    int32_t RightAvatarAt(int page) const;
    // The side the page's speaker stands on: 1 (left) for avatar 1, else 2.
    int SpeakerSideAt(int page) const;
};

extern std::vector<Comics> g_comicsList;
extern std::vector<size_t> g_randomUpgradeComics; // positions in g_comicsList
extern const char* const kComicsRandomTag;        // "random"
// The widest line a page text is scaled for.
extern const char16_t* const kComicsTextSample;

// Appends every "<Comics>" block of the file (read through the file system,
// descrambled). Returns how many were added.
int LoadComics(const std::string& fileName);
// The same from a text already descrambled; `source` names it in reports.
int LoadComicsText(const std::string& text, const std::string& source);
// The start-up's comics step: "comics.desc".
void RunComicsStartupStep();

// The comic shown after raising the building to the level: the first one of
// that building and level, else one of the pool picked with crt::rand, else
// none. A comic without pages counts as none: it would show nothing and
// never close.
const Comics* FindUpgradeComics(const std::string& building, int32_t level);
// The first comic of the level, or none (also when it has no pages).
const Comics* FindLevelComics(int32_t level);
// The text of a page (from 1); empty when the string table lacks it.
std::u16string GetComicsText(const Comics& comics, int page);

void ClearComics();
