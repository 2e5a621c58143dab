#pragma once
// "statistics.txt": the play counters as a JSON object (JsonCpp's styled
// writer), stored scrambled in the user folder. Loading merges the file into
// the counters by maximum, so it never lowers what is in memory.
#include <string>

// The counters as the styled writer prints them (members in name order).
std::string StatisticsToJson();
// Raises every counter to the file's value where that is larger. Bad text, a
// root that is not an object, elements that are not 32-bit integers and
// members of the wrong type change nothing (elements count as 0).
void MergeStatisticsJson(const std::string& text);

// The file read descrambled through the file system; missing reads as empty.
void ReadStatistics(const std::string& fileName);
void LoadStatistics(); // "statistics.txt"
// Written safely to the user folder, scrambled; false when the write failed.
bool SaveStatistics();
