#pragma once
// A save file that is there but cannot be read in full ("settings.txt",
// "players.txt", "statistics.txt": garbled, cut short, no text at all) is
// never overwritten blindly: its reader uses what it could read and, before
// anything is written again, keeps the file's bytes beside it as
// "<name>.unreadable-YYYYMMDDhhmmss" (local time), reporting both.
#include <cstddef>
#include <ctime>
#include <string>

// Copies kept per save file; the oldest goes when one more is needed.
constexpr size_t kKeptUnreadableCopies = 3;

// Why a save's text is not whole: FindConfigTextFault, or that it does not
// end with a line feed (every save does); empty when it is whole.
std::string FindSaveTextFault(const std::string& text);
std::string FindSaveTextFault(const std::u16string& text);

// Reports that the save `fileName` cannot be read in full (`why`) and keeps
// a copy of the user folder's file by that name (none for a missing or empty
// file, nor when a copy with the same bytes is there already). Answers the
// name of the copy that holds the bytes, or empty. When no copy can be
// kept, the save is held for the session (HoldSave, SaveFiles.h): nothing is
// written over its bytes.
std::string KeepUnreadableSave(const std::string& fileName, const std::string& why);

// Renames the file at `path` aside in its folder, unread, as the next
// "<name>.unreadable-YYYYMMDDhhmmss" (never over another file); the oldest
// copies beyond kKeptUnreadableCopies go. Answers the new name, or empty with
// the reason in `error`. Nothing is reported.
std::string SetAsideUnreadableSave(const std::string& path, std::string& error);

// The wall clock the copies are named by (tests pin it; null: the system's).
using UnreadableSaveClock = std::time_t (*)();
void SetUnreadableSaveClock(UnreadableSaveClock clock);
