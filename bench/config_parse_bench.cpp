// The config reader against JsonCpp on the same data: a document of about
// 1 MB, a thousand sections of a few dozen entries with lists, once in the
// config text format and once as JSON. Then the reader on input shapes that
// must stay linear.
#include "Config/ConfigFile.h"
#include "Files/StringTable.h"

#include <benchmark/benchmark.h>
#include <json/json.h>
#include <malloc.h>

#include <memory>
#include <string>

namespace {

constexpr int kSections = 1000;
constexpr int kScalars = 16;
constexpr int kLists = 12;
constexpr int kListLength = 6;

struct Documents {
    std::string config;
    std::string json;
};

const Documents& TestDocuments()
{
    static const Documents docs = [] {
        Documents d;
        d.json = "{\"Items\":[\n";
        for (int s = 0; s < kSections; ++s) {
            d.config += "<Item>\n{\n";
            d.json += s ? ",{\n" : "{\n";
            bool first = true;
            auto jsonKey = [&](const std::string& key) {
                d.json += first ? "   \"" : ",\n   \"";
                d.json += key + "\": ";
                first = false;
            };
            for (int k = 0; k < kScalars; ++k) {
                const std::string key = "Key" + std::to_string(k);
                if (k % 4 == 0) {
                    const std::string value = "name_" + std::to_string(s) + "_" + std::to_string(k) + ".png";
                    d.config += "   " + key + " = " + value + "\n";
                    jsonKey(key);
                    d.json += "\"" + value + "\"";
                } else {
                    const std::string value = std::to_string((s * 131 + k * 17) % 100000 - 500);
                    d.config += "   " + key + " = " + value + "\n";
                    jsonKey(key);
                    d.json += value;
                }
            }
            for (int l = 0; l < kLists; ++l) {
                const std::string key = "List" + std::to_string(l);
                std::string items;
                for (int i = 0; i < kListLength; ++i) {
                    if (i)
                        items += ", ";
                    items += std::to_string((s + l * 7 + i * 13) % 1000);
                }
                // Every third list spans two lines, as hand-written files do.
                if (l % 3 == 0)
                    d.config += "   " + key + " = { " + items + ",\n      " + items + " }\n";
                else
                    d.config += "   " + key + " = { " + items + " }\n";
                jsonKey(key);
                d.json += "[" + items + (l % 3 == 0 ? ", " + items : "") + "]";
            }
            d.config += "}\n";
            d.json += "\n}";
        }
        d.json += "]}\n";
        return d;
    }();
    return docs;
}

// The document and every section body, as the readers parse them.
void BM_ConfigParse(benchmark::State& state)
{
    const std::string& text = TestDocuments().config;
    for (auto _ : state) {
        ConfigFile doc(text);
        ConfigFile body;
        size_t entries = 0;
        while (doc.NextSection("<Item>", body))
            entries += body.entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMillisecond);

// The same, with every value read into numbers and lists (JsonCpp's parse
// also yields typed values).
void BM_ConfigParseAndRead(benchmark::State& state)
{
    const std::string& text = TestDocuments().config;
    for (auto _ : state) {
        ConfigFile doc(text);
        ConfigFile body;
        int64_t sum = 0;
        std::vector<int> list;
        while (doc.NextSection("<Item>", body)) {
            for (const ConfigEntry& entry : body.entries) {
                if (entry.key[0] == 'L') {
                    ConfigFile::ParseIntList(entry.value, list);
                    sum += static_cast<int64_t>(list.size());
                } else {
                    int value = 0;
                    body.GetInt(entry.key, value);
                    sum += value;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ConfigParseAndRead)->Unit(benchmark::kMillisecond);

void BM_JsonCppParse(benchmark::State& state)
{
    const std::string& text = TestDocuments().json;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        const bool ok = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        if (!ok) {
            state.SkipWithError("the JSON document does not parse");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonCppParse)->Unit(benchmark::kMillisecond);

// Input shapes that once made the reader quadratic, each about 1 MB, against
// 1 MB of ordinary entries: sections that never close, sections nested to
// the end of the text, braced values that never close, and a string table
// of blank lines.
constexpr size_t kShapeBytes = 1 << 20;

std::string Repeated(const std::string& piece)
{
    std::string text;
    text.reserve(kShapeBytes + piece.size());
    while (text.size() < kShapeBytes)
        text += piece;
    return text;
}

void ParseShape(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        ConfigFile doc(text);
        benchmark::DoNotOptimize(doc.entries.size() + doc.sections.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ConfigParseOrdinaryEntries(benchmark::State& state)
{
    static const std::string text = Repeated("Texture = board_tile.png\nCount = 12\n");
    ParseShape(state, text);
}
BENCHMARK(BM_ConfigParseOrdinaryEntries)->Unit(benchmark::kMillisecond);

void BM_ConfigParseUnclosedSections(benchmark::State& state)
{
    static const std::string text = Repeated("<a>\n{\n");
    ParseShape(state, text);
}
BENCHMARK(BM_ConfigParseUnclosedSections)->Unit(benchmark::kMillisecond);

void BM_ConfigParseDeepSections(benchmark::State& state)
{
    static const std::string text = [] {
        std::string open = Repeated("<a>\n{\n");
        return open + std::string(open.size() / 6, '}');
    }();
    ParseShape(state, text);
}
BENCHMARK(BM_ConfigParseDeepSections)->Unit(benchmark::kMillisecond);

void BM_ConfigParseUnclosedValues(benchmark::State& state)
{
    static const std::string text = Repeated("v = {\n");
    ParseShape(state, text);
}
BENCHMARK(BM_ConfigParseUnclosedValues)->Unit(benchmark::kMillisecond);

void BM_StringTableBlankLines(benchmark::State& state)
{
    static const std::u16string text = std::u16string(kShapeBytes / 2, u'\n') + u"key = text\n";
    for (auto _ : state) {
        StringTable table;
        table.LoadText(text);
        benchmark::DoNotOptimize(table.GetEntries().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_StringTableBlankLines)->Unit(benchmark::kMillisecond);

void BM_DocumentSizes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TestDocuments().config.size());
    state.counters["config_bytes"] = static_cast<double>(TestDocuments().config.size());
    state.counters["json_bytes"] = static_cast<double>(TestDocuments().json.size());
}
BENCHMARK(BM_DocumentSizes)->Iterations(1);

} // namespace

// Each parse of a 1 MB shape allocates a few MB; with the C library's
// defaults those blocks are mapped and unmapped on every iteration and the
// page faults (costly on a virtual machine) swamp the parse being measured.
int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
