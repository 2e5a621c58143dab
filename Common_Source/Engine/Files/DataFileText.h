#pragma once
// The text of a config data file, checked before use. The config reader
// takes any text and skips what it cannot use, so a garbled, cut or
// hand-edited file would otherwise lose parts without a word.
#include <string>

// The file's text, descrambled when asked (missing or empty: false, `out`
// empty, nothing reported). Text that is not whole config text
// (FindConfigTextFault) but is so as it stands, stored without scrambling,
// is read plain; text that is whole in neither form is used as far as it
// reads. Each is reported once per file and fault for the run:
//   <area>: "<file>" cannot be read in full (<fault>); <instead>
//   <area>: "<file>" is stored without scrambling; read as plain text
bool ReadConfigDataText(const std::string& fileName, std::string& out, bool descramble, const char* area,
                        const char* instead);
