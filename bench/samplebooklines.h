#pragma once
// The paragraph lines of the sample books in the glyph encoding, without
// the source's markup, book after book in the order of their file names:
// real text of the size a benchmark asks for.

#include <string>
#include <vector>

std::vector<std::string> SampleBookLines();
