/*
 * Finds the working, per-user data and executable paths from the process environment and the
 * filesystem, and creates and joins folder paths. AppDataFolderFrom holds the data-folder rule, so
 * GetAppDataFolder only gathers its inputs.
 */
#include "Folders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string GetWorkingDirectory()
{
    std::vector<char> buffer(4096);
    // A path longer than the 4096-byte buffer makes getcwd fail, which gives an empty string.
    if (!::getcwd(buffer.data(), buffer.size()))
        return std::string();
    return std::string(buffer.data());
}

std::string AppDataFolderFrom(const char* xdgDataHome, const char* home)
{
    // Relative values of XDG_DATA_HOME are invalid by its definition and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return xdgDataHome;
    if (home && home[0] != '\0')
        return JoinPath(home, ".local/share");
    return std::string();
}

std::string GetAppDataFolder()
{
    const char* home = std::getenv("HOME");
    // Holds the password database's home, so the pointer passed on below stays valid until that
    // call returns.
    std::string passwdHome;
    if (!home || !home[0]) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            passwdHome = pw->pw_dir;
            home = passwdHome.c_str();
        }
    }
    return AppDataFolderFrom(std::getenv("XDG_DATA_HOME"), home);
}

bool CreateFolder(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories reports no error for a folder that exists already, so success is judged
    // by whether a directory is there afterwards; a plain file at that path gives false.
    return std::filesystem::is_directory(path, ec);
}

std::string GetExecutablePath()
{
    std::error_code ec;
    // /proc/self/exe is a symbolic link to the running executable.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::string();
    return exe.string();
}

std::string JoinPath(const std::string& base, const std::string& name)
{
    if (base.empty())
        return name;
    // A base that already ends in '/' gets no second one: "a/" joined with "c" gives "a/c".
    if (base.back() == '/')
        return base + name;
    return base + "/" + name;
}

} // namespace platform
