#pragma once
// The skins of the reading windows: a sheet of a table in the interface
// language, its bitmap read from the library through the data provider.
#include <memory>
#include <string_view>

#include "skins/skin.h"

namespace pages {

std::unique_ptr<skins::Skin> MakeSkin(std::string_view table, int sheet = 0);
// The interface language (0 Persian, 1 Arabic, 2 English).
int InterfaceLanguage();
// A text of the interface table.
const char* UiText(int entry);

}  // namespace pages
