#pragma once
// A long book for the reading benchmarks: book 0 of composed Persian text
// (headings, footnote links, poems, Arabic quotations) in eight volumes,
// built with the library builder into a folder with the other 74 books
// filled in small.
#include <filesystem>
#include <string>

// Builds the library into `folder` (its DATA folder); false with a reason.
bool BuildLongBook(const std::filesystem::path& folder, int paragraphs, std::string& error);

// The same long text as book 8, the first commentary of base text 46
// (kLongCommentaryBase, twenty paragraphs of its own): each of the base's
// paragraphs is explained by a passage at the end of one of the long
// book's volumes, so that a link leads deep into it.
inline constexpr int kLongCommentary = 8, kLongCommentaryBase = 46, kLongCommentaryLinks = 16;
bool BuildLongCommentary(const std::filesystem::path& folder, int paragraphs, std::string& error);
