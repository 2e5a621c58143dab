/*
 * Checks the folder helpers: the data folder derived from XDG_DATA_HOME and HOME, recursive folder
 * creation, and the executable and working-directory queries.
 */
#include "Folders.h"

#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(Folders, AppDataFolderPrefersAnAbsoluteXdgDataHome)
{
    using platform::AppDataFolderFrom;
    EXPECT_EQ(AppDataFolderFrom("/x/data", "/home/u"), "/x/data");
    // A relative or empty XDG data home is ignored, and a trailing slash on the home folder is not
    // doubled.
    EXPECT_EQ(AppDataFolderFrom("relative/data", "/home/u"), "/home/u/.local/share");
    EXPECT_EQ(AppDataFolderFrom("", "/home/u/"), "/home/u/.local/share");
    EXPECT_EQ(AppDataFolderFrom(nullptr, "/home/u"), "/home/u/.local/share");
    EXPECT_EQ(AppDataFolderFrom(nullptr, nullptr), "");
}

TEST(Folders, CreateFolderMakesParentsAndAcceptsExistingOnes)
{
    const std::string base = testing_support::MakeTempDir("folders");
    const std::string nested = base + "/a/b/c";
    EXPECT_TRUE(platform::CreateFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // Creating a folder that already exists still succeeds.
    EXPECT_TRUE(platform::CreateFolder(nested));
    EXPECT_FALSE(platform::CreateFolder(""));
    // A file in the way cannot become a folder.
    {
        std::ofstream(base + "/file") << "x";
    }
    EXPECT_FALSE(platform::CreateFolder(base + "/file"));
}

TEST(Folders, ExecutablePathNamesThisProgram)
{
    const std::string exe = platform::GetExecutablePath();
    // Holds only while the test binary is named test_platform.
    EXPECT_EQ(std::filesystem::path(exe).filename(), "test_platform");
    EXPECT_FALSE(platform::GetWorkingDirectory().empty());
}
