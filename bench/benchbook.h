#pragma once
// A long book for the reading benchmarks: book 0 of composed Persian text
// (headings, footnote links, poems, Arabic quotations) in eight volumes,
// built with the library builder into a folder with the other 74 books
// filled in small.
#include <filesystem>
#include <string>

// Builds the library into `folder` (its DATA folder); false with a reason.
bool BuildLongBook(const std::filesystem::path& folder, int paragraphs, std::string& error);
