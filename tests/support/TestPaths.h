#pragma once
#include <string>

namespace testing_support {
// The sample data folder generated into the build tree.
std::string SampleDataDir();
// The tests' source folder (fixtures, seed corpora).
std::string TestSourceDir();
// A fresh empty folder under the build tree, unique per call.
std::string MakeTempDir(const std::string& tag);
} // namespace testing_support
