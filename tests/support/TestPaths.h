#pragma once
#include <string>

namespace testing_support {
// The sample data folder generated into the build tree.
std::string SampleDataDir();
// The tests' source folder (fixtures, seed corpora).
std::string TestSourceDir();
// A fresh empty folder under the build tree, unique per call.
std::string MakeTempDir(const std::string& tag);
// Reads a plain text data file of the sample data sources (tools/sampledata/
// text: shaders, descriptions, levels); false when it cannot be opened.
bool ReadSampleText(const std::string& name, std::string* text);
} // namespace testing_support
