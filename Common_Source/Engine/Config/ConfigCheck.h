#pragma once
// Whether a text is config text through and through. The reader
// (ConfigFile.h) takes any text and skips what it cannot use; a save that
// was cut, garbled or is no text at all would lose those parts on its next
// write, so its reader asks first.
#include <string>

// Empty when every line is blank, a comment, a "[header]", a "<Section>", a
// line of braces or a 'key = value' entry (the lines of a braced value that
// runs over several lines included), no control character other than tab,
// line feed and carriage return occurs, and every brace is closed. Else why
// not, naming the first line at fault ("line 3 is no entry or section").
std::string FindConfigTextFault(const std::string& text);
std::string FindConfigTextFault(const std::u16string& text);
