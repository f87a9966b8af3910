/*
 * Builds the skins of the reading windows and puts tool buttons on their pages. A skin comes from
 * a named table, and its data file names are asked of the program's provider through a callback.
 * AddSkinButtons then takes each button's place and faces from such a skin and its tip from the
 * interface language table.
 */
#include "pages/reading/readingskin.h"

#include "data/kxtavlinfo.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"

namespace pages {

std::unique_ptr<skins::Skin> MakeSkin(std::string_view table, int sheet) {
  // An unknown table name still yields a skin, one with no pieces; static keeps this fallback
  // alive after the call.
  static const skins::Table kEmpty;
  const skins::Table* found = skins::FindTable(table);
  KxTavlInfo* provider = shell::Program::Get().provider;
  const skins::Skin::DataFileName files = [provider](int number) {
    // Without a provider every file name is empty.
    return provider ? provider->GetDataFileName(number) : std::string();
  };
  return std::make_unique<skins::Skin>(found ? *found : kEmpty, InterfaceLanguage(), files, sheet);
}

foundation::Language InterfaceLanguage() { return KxTvlLang::Program().GetLanguage(); }

const char* UiText(int entry) { return KxTvlLang::Program().Text(entry); }

void AddSkinButtons(KxItemBank* bank, KxTabPage* page, const skins::Skin& skin, std::span<const SkinButton> buttons,
                    platform::Window* listener) {
  const toolkit::PieceLookup piece = [&skin](const std::string& name) { return skin.Piece(name); };
  for (const SkinButton& b : buttons)
    toolkit::AddFacedButton(page, bank, piece,
                            {skin.Place(b.name), b.name, b.command, b.itemId, UiText(b.tip), InterfaceLanguage()},
                            listener);
}

}  // namespace pages
