#pragma once
#include <string>

// Folders and paths: the working, application-data and executable paths.
namespace platform {

// The current working directory, or an empty string when it cannot be read.
std::string GetWorkingDirectory();

// The per-user application-data folder: $XDG_DATA_HOME when it is set to an
// absolute path, else $HOME/.local/share (the password database's home when
// HOME is unset). Empty when neither is known.
std::string GetAppDataFolder();

// The same rule on given values, for tests: xdgDataHome and home may be null.
std::string AppDataFolderFrom(const char* xdgDataHome, const char* home);

// Creates the folder and any missing parents. A folder that exists already is
// success; false when it cannot be created.
bool CreateFolder(const std::string& path);

// Full path of the running executable; empty when it cannot be read.
std::string GetExecutablePath();

// "a/b" joined with "c" gives "a/b/c" (one separator, none added to an empty base).
std::string JoinPath(const std::string& base, const std::string& name);

} // namespace platform
