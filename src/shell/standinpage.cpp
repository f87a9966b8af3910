#include "shell/standinpage.h"

#include "shell/kxtvllang.h"
#include "skins/pageheaders.h"
#include "skins/skinregistry.h"
#include "toolkit/kxtabpage.h"

namespace {

constexpr int kHeaderIds[skins::kHostPages] = {-1013, -1012, -1074, -1009, -1011};
constexpr int kToolTips[skins::kHostPages] = {shell::text::kTipView, shell::text::kTipSearch,
                                              shell::text::kTipCommentary, shell::text::kTipDictionary,
                                              shell::text::kTipNotes};

}  // namespace

namespace shell {

StandInPage::StandInPage(int index, skins::Skin::DataFileName skinFiles)
    : index_(index), skinFiles_(std::move(skinFiles)) {
  Build();
}

// An index outside the host's pages gives 0.
int StandInPage::HeaderId(int index) { return index >= 0 && index < skins::kHostPages ? kHeaderIds[index] : 0; }
int StandInPage::ToolTipEntry(int index) { return index >= 0 && index < skins::kHostPages ? kToolTips[index] : 0; }

void StandInPage::Build() {
  // A loaded skin is kept, so a changed language reaches the picture only after Rebuild has reset
  // it. When no table or sheet matches, the skin stays null and the page gets no bitmap.
  if (!skin_) {
    const KxTvlLang& language = KxTvlLang::Program();
    // Pages that have a table of their own have no sheet here.
    static const char* const kSheets[skins::kHostPages] = {"view", "search", "commentary", "dictionary", "notes"};
    if (const skins::Table* table = skins::FindTable("standin_pages"))
      for (std::size_t sheet = 0; sheet < table->sheets.size(); ++sheet)
        if (table->sheets[sheet].name == kSheets[index_])
          skin_ = std::make_unique<skins::Skin>(*table, language.GetLanguage(), skinFiles_, static_cast<int>(sheet));
  }
  const skins::Piece* header = skins::PageHeaders().FindPiece("header." + std::to_string(index_));
  // Without a header piece the tab lies wholly at negative coordinates, left of and above the
  // origin.
  const skins::Rect r = header ? header->rect : skins::Rect{-100, -100, -50, -50};
  page_ = new KxTabPage(r.left, r.top, r.right, r.bottom, skin_ ? skin_->Bitmap() : nullptr, nullptr, HeaderId(index_),
                        KxTvlLang::Program().Text(ToolTipEntry(index_)));
}

void StandInPage::Rebuild(KxTab* /*tabStrip*/, bool skin) {
  if (skin) skin_.reset();
  Build();
}

}  // namespace shell
