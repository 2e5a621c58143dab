/*
 * Keeps the levels whose tutorial was completed and stores them in a config section as one flat
 * int list of number and comics-flag pairs, which LoadCompleted reads back.
 */
#include "LevelTutorials.h"

#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"

#include <algorithm>

LevelTutorials g_levelTutorials;

bool LevelTutorials::IsCompleted(const LevelId& level) const
{
    return std::find(m_completed.begin(), m_completed.end(), level) != m_completed.end();
}

void LevelTutorials::MarkCompleted(const LevelId& level)
{
    if (level.number != -1 && !IsCompleted(level))
        m_completed.push_back(level);
}

void LevelTutorials::SaveCompleted(ConfigWriter& writer, const std::string& sectionName) const
{
    std::vector<int> pairs;
    pairs.reserve(m_completed.size() * 2);
    for (const LevelId& level : m_completed) {
        pairs.push_back(level.number);
        pairs.push_back(level.isComics);
    }
    ConfigWriter section = writer.BeginSection(sectionName);
    section.WriteIntList("Complete", pairs);
    writer.EndSection(section);
}

void LevelTutorials::LoadCompleted(const ConfigFile& section)
{
    m_completed.clear();
    std::vector<int> pairs;
    section.GetIntList("Complete", pairs);
    // The test i + 1 < size reads only whole pairs: {3, 0, 7, 1, 9} gives (3, 0) and (7, 1), and i
    // = 4 stops since 5 < 5 fails.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        m_completed.push_back(LevelId {pairs[i], pairs[i + 1]});
}
