/*
 * Guards the save folder with the lock file "<folder>/.lock", held in g_saveFolderLock until the
 * process ends. ClaimSaveFolder turns the lock's outcome into a SaveFolderClaim: held by another
 * copy, it reports and shows the player a warning box; failed, it warns and lets the saves go on
 * unguarded.
 */
#include "SaveFolderLock.h"

#include "Core/Diagnostics.h"
#include "Platform/FileLock.h"
#include "Platform/Folders.h"
#include "Window/WarningBox.h"

namespace {

// Held from the claim to the end of the process.
platform::FileLock g_saveFolderLock;

} // namespace

SaveFolderClaim ClaimSaveFolder(const std::string& folder)
{
    if (folder.empty())
        return SaveFolderClaim::Unguarded; // no save folder: said at start, nothing to guard
    const std::string path = platform::JoinPath(folder, ".lock");
    // A repeat claim of the path already held answers Owned without taking the lock again.
    if (g_saveFolderLock.IsHeld() && g_saveFolderLock.Path() == path)
        return SaveFolderClaim::Owned;
    std::string error;
    switch (g_saveFolderLock.Take(path, &error)) {
    case platform::FileLock::Result::Taken:
        return SaveFolderClaim::Owned;
    case platform::FileLock::Result::HeldElsewhere:
        Report(Severity::Error, "Saves",
               "Saves: another copy of the game is running on the save folder \"%s\"; this copy stops before it "
               "writes anything there\n",
               folder.c_str());
        ShowWarningBox("The game is already running",
                       "Another copy of the game is already running and saving into\n" + folder +
                           "\nThis copy closes now, so that nothing saved there is lost.");
        return SaveFolderClaim::InUse;
    case platform::FileLock::Result::Failed:
        // Falls through to the warning after the switch, which carries Take's error text.
        break;
    }
    Report(Severity::Warning, "Saves",
           "Saves: \"%s\" cannot be locked (%s); another copy of the game on this folder would not be noticed\n",
           path.c_str(), error.c_str());
    return SaveFolderClaim::Unguarded;
}

// After this a later ClaimSaveFolder takes the lock anew.
void ReleaseSaveFolder() { g_saveFolderLock.Release(); }
