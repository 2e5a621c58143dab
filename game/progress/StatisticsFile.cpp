#include "StatisticsFile.h"

#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"
#include "Files/TextDecoding.h"
#include "SaveFiles.h"
#include "UnreadableSaves.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

const char* const kStatisticsFileName = "statistics.txt";

template <size_t N>
void AppendJsonIntArray(Json::Value& array, const std::array<int32_t, N>& counters)
{
    for (int32_t counter : counters)
        array.append(Json::Value(counter));
}

// A signed JSON integer that fits in 32 bits, else 0. JsonCpp keeps
// -3000000000 as its int type and answers isInt() for 5.0, so both checks
// are needed before asInt(), which would throw.
int32_t JsonInt32OrZero(const Json::Value& value)
{
    if (value.type() == Json::intValue && value.isInt())
        return value.asInt();
    return 0;
}

template <size_t N>
void MergeArray(const Json::Value& value, std::array<int32_t, N>& counters)
{
    if (!value.isArray())
        return;
    const Json::ArrayIndex size = std::min<Json::ArrayIndex>(value.size(), Json::ArrayIndex(N));
    for (Json::ArrayIndex e = 0; e < size; ++e)
        counters[e] = std::max(counters[e], JsonInt32OrZero(value[e]));
}

// Why the text is not a statistics document the game could have written:
// not JSON, a root that is no object, or a counter that is no 32-bit
// integer (each would be lost on the next save). Empty when it is one.
std::string FindStatisticsJsonFault(const std::string& text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
            return "it is no JSON document";
    } catch (const std::exception&) {
        return "it nests too deep";
    }
    if (!root.isObject())
        return "it is no JSON object";
    for (const char* name : {"Chains", "Bonuses", "Obstacles", "InGameActions"}) {
        const Json::Value& list = root[name];
        if (list.isNull())
            continue;
        if (!list.isArray())
            return std::string("its ") + name + " is no list";
        for (const Json::Value& value : list)
            if (JsonInt32OrZero(value) == 0 && !(value.isInt() && value.asInt() == 0))
                return std::string("its ") + name + " holds a value that is no 32-bit integer";
    }
    const Json::Value& total = root["TotalScore"];
    if (!total.isNull() && JsonInt32OrZero(total) == 0 && !(total.isInt() && total.asInt() == 0))
        return "its TotalScore is no 32-bit integer";
    return std::string();
}

} // namespace

std::string StatisticsToJson()
{
    const GameStatistics& s = g_gameStatistics;
    Json::Value root(Json::objectValue);
    AppendJsonIntArray(root["Chains"] = Json::Value(Json::arrayValue), s.chains);
    AppendJsonIntArray(root["Bonuses"] = Json::Value(Json::arrayValue), s.bonuses);
    AppendJsonIntArray(root["Obstacles"] = Json::Value(Json::arrayValue), s.obstacles);
    AppendJsonIntArray(root["InGameActions"] = Json::Value(Json::arrayValue), s.inGameActions);
    root["TotalScore"] = Json::Value(s.totalScore);
    Json::StyledWriter writer;
    return writer.write(root);
}

void MergeStatisticsJson(const std::string& text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            if (!text.empty())
                Report(Severity::Error, "Statistics",
                       "Statistics: not a JSON document, counters kept: %s\n", errors.c_str());
            return;
        }
    } catch (const std::exception& e) {
        // The reader throws on nesting deeper than its stack limit.
        Report(Severity::Error, "Statistics", "Statistics: %s, counters kept\n", e.what());
        return;
    }
    if (!root.isObject() && !root.isNull())
        return;

    GameStatistics& s = g_gameStatistics;
    // Null for a null root: every member then reads as absent.
    auto member = [&](const char* name) { return root.isObject() ? root.get(name, Json::Value()) : Json::Value(); };
    MergeArray(member("Chains"), s.chains);
    MergeArray(member("Bonuses"), s.bonuses);
    s.totalScore = std::max(s.totalScore, JsonInt32OrZero(member("TotalScore")));
    MergeArray(member("Obstacles"), s.obstacles);
    MergeArray(member("InGameActions"), s.inGameActions);
}

void ReadStatistics(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    std::string text;
    if (ReadSaveBytes(fileName, bytes) != SaveRead::Read)
        return;
    DecodeText(bytes.data(), bytes.size(), text, true);
    std::string fault = text.empty() ? "it is empty" : FindStatisticsJsonFault(text);
    if (!fault.empty()) {
        // A JSON text edited by hand and stored plain reads as it is.
        std::string plain;
        DecodeText(bytes.data(), bytes.size(), plain, false);
        if (!plain.empty() && FindStatisticsJsonFault(plain).empty()) {
            Report(Severity::Warning, fileName.c_str(), "%s: stored without scrambling (edited by hand?); read as plain text\n", fileName.c_str());
            text = std::move(plain);
        } else {
            KeepUnreadableSave(fileName, fault);
        }
    }
    MergeStatisticsJson(text);
}

void LoadStatistics()
{
    ReadStatistics(kStatisticsFileName);
}

bool SaveStatistics()
{
    if (g_playerSavesHeld || IsSaveHeld(kStatisticsFileName))
        return true;
    return g_fileSystem.GetUserRoot().WriteTextFile(kStatisticsFileName, StatisticsToJson(), true);
}
