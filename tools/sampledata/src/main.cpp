// Sample data generator: writes the complete data folder of the game.
//   sampledata --text <text folder> --out <data folder> [--sheet <contact sheet png>]
#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "DataSet.h"
#include "Generators.h"
#include "Sheet.h"

int main(int argc, char** argv)
{
    std::string textDir, outDir, sheetPath;
    // Reads flag-value pairs; an unknown flag is skipped along with its value, and a trailing flag
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--text") == 0)
            textDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            outDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--sheet") == 0)
            sheetPath = argv[i + 1];
    }
    // Exits with 2 when a required folder is missing, 1 when a write fails, and 0 otherwise.
    if (textDir.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: sampledata --text <folder> --out <folder> [--sheet <png>]\n");
        return 2;
    }

    int result = 0;
    {
        // The inner block ends the data set's life before cairo's static data is reset below.
        DataSet data;
        StoreTextFiles(data, textDir);
        GenerateBoardTextures(data);
        GenerateSkeletons(data);
        GenerateFonts(data, SAMPLEDATA_FONT_DIR);
        GenerateSounds(data);
        GenerateCursor(data);
        GenerateCommonWidgets(data);
        GenerateGameSceneWidgets(data);
        GenerateMapWidgets(data);
        GenerateMenuWidgets(data);
        GenerateSplashes(data);
        GenerateShellDialogWidgets(data, SAMPLEDATA_FONT_DIR);
        if (!data.WriteTo(outDir))
            result = 1;
        // The contact sheet is written only when --sheet was given; SheetClear runs either way.
        if (!sheetPath.empty() && !SheetWrite(sheetPath)) {
            std::fprintf(stderr, "sampledata: cannot write %s\n", sheetPath.c_str());
            result = 1;
        }
        SheetClear();
    }
    cairo_debug_reset_static_data();
    return result;
}
