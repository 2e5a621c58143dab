// The string-table reader on arbitrary UTF-16 files.
#include "Files/StringTable.h"
#include "Files/TextDecoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string text;
    // Input that DecodeTextW refuses ends the run before any table is built.
    if (!DecodeTextW(data, size, text, false))
        return 0;
    StringTable table;
    table.LoadText(text);
    const StringTable::EntryList& entries = table.GetEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Each key must compare strictly greater than the one before, so the list is sorted and
        // holds no duplicate key.
        if (i > 0 && !(entries[i - 1].key < entries[i].key))
            std::abort(); // sorted, unique keys
        // Looking up each listed key must give that entry's own text.
        if (table.Get(entries[i].key) != entries[i].text)
            std::abort();
        table.GetPreferPc(entries[i].key);
    }
    table.GetOrEmpty("missing");
    return 0;
}
