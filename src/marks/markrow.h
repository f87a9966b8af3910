// The three-column row (title | section | page between two vertical rules)
// that the annotation list, the bookmark address list and the highlight
// address list share, in the view's format-code markup.
#pragma once

#include <string>

#include "marks/marklibrary.h"

namespace marks {

// A byte escape ("\ddd") of a value; the rules are drawn down to this height.
std::string ByteEscape(int value);

struct RowPlace {
  int book;
  int section;
  int page;
};

// `firstColumn` is the converted title (with any leading codes); the section
// name and the page number are taken from the library and converted here,
// the name in its book's letters, the page in the interface's digits.
// Without a library the names are empty and the page is plain digits.
std::string FormatAddressRow(const MarkLibrary* lib, const std::string& firstColumn, RowPlace place, int ruleHeight);

// The short title of `book` converted for display in its book's letters
// (an Arabic book's yeh, kaf and digits), or "" out of range.
std::string DisplayTitle(const MarkLibrary* lib, int book);

}  // namespace marks
