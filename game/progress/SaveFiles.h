#pragma once
// Reading the player's saves ("settings.txt", "players.txt",
// "statistics.txt") before anything is written over them, and the saves held
// for the session.
//
// A save that is there but cannot be opened or read (a folder in its place,
// no permission, a read error) is reported with the reason and held: the game
// plays on the defaults and writes nothing over it until it starts again. A
// save larger than any the game writes is refused before a byte of it is
// read: it is renamed aside ("<name>.unreadable-YYYYMMDDhhmmss", no copy of
// its bytes) and the defaults are used. A save whose unreadable bytes could
// not be kept is held too (KeepUnreadableSave).
#include <cstdint>
#include <string>
#include <vector>

// The largest save the game reads, in bytes. What it writes stays far below:
// 10,000 players make 3.3 MB of "players.txt", 100,000 level-pack sections
// 9.5 MB of "settings.txt".
constexpr uint64_t kLargestSaveBytes = uint64_t(32) << 20;

enum class SaveRead {
    Missing, // no such file: the defaults
    Read,    // `bytes` holds the whole file (empty for an empty file)
    Held,    // cannot be opened or read: reported, held, the defaults
    SetAside // too large: reported, renamed aside unread, the defaults
};

// The bytes of the save `fileName` as the file system finds it (a folder of
// that name in the user folder counts as the save). With `report` false (the
// screen step's early look at the settings) a save that cannot be read or is
// too large reads as missing, without a report, a hold or a rename.
SaveRead ReadSaveBytes(const std::string& fileName, std::vector<uint8_t>& bytes, bool report = true);

// Whether the file the file system finds by that name is larger than
// kLargestSaveBytes ("scores.txt", which the game only reads); `size` is its
// size then.
bool IsLargerThanAnySave(const std::string& fileName, uint64_t& size);

// The saves held for the session: their Save* answer true and write nothing.
// Beside the automatic test mode's g_playerSavesHeld, which holds them all.
void HoldSave(const std::string& fileName);
bool IsSaveHeld(const std::string& fileName);
// Tests start each case with nothing held.
void ReleaseHeldSaves();

// How a save is opened for reading (open(2)'s path and flags; -1 with errno
// set on failure). Tests put in one that fails as a file of another user
// would, which a test run as root cannot otherwise meet; null: the system's.
using SaveOpener = int (*)(const char* path, int flags);
void SetSaveOpener(SaveOpener opener);
