#pragma once
// The start-up check of the skins: every sheet of every screen the program
// shows, in every language (the interface language can change while the
// program runs), must be a bitmap the screen can cut, so that a damaged
// library is refused once at start instead of failing in a screen later.
// The sheets come from the tables themselves: a new screen's table is
// checked as soon as it is added.
#include <string>

#include "skins/skin.h"
#include "skins/skintable.h"

namespace skins {

// The galleries' tables (named "..._gallery") are test surfaces the program
// never shows; every other table is one of its screens.
bool IsProgramScreen(const Table& table);

// Empty when every sheet of the program's screens can be read and is as
// large as its table; else what is wrong with the first that is not: the
// data file's leaf name, the table and the reason ("Tvl00022.cdf of
// search_page: not a BMP file"). Only the files' sizes and headers are
// read, each file once.
std::string CheckProgramSheets(const Skin::DataFileName& dataFileName);

}  // namespace skins
