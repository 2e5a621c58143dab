#pragma once
// Two copies of the game on one save folder would each write their own
// picture of the saves over the other's. Before its first save, a copy that
// plays for the player takes "<save folder>/.lock" (an advisory lock the
// system drops when the process ends, however it ends) and keeps it for its
// whole life; a copy that finds it held by another copy is told so and
// writes nothing. The lock file itself stays in the folder, empty.
#include <string>

enum class SaveFolderClaim {
    Owned,     // this process holds the folder's lock
    InUse,     // another copy holds it: reported, and the player was shown a box
    Unguarded, // no lock could be made (reported) or there is no folder: the saves go on as before
};

// Takes the lock of the folder for this process, or keeps it when this
// process holds it already (a lock of another folder is given up first).
SaveFolderClaim ClaimSaveFolder(const std::string& folder);
// Gives the lock up (the tests' way to start over).
void ReleaseSaveFolder();
