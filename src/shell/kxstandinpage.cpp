/*
 * Makes a host page that shows one picture under a header, with header id, tooltip and place all
 * chosen by the page index. The constructor and Rebuild both go through Build, which makes a new
 * page each time but loads the skin only when none is held.
 */
#include "shell/kxstandinpage.h"

#include "shell/kxtvllang.h"
#include "skins/pageheaders.h"
#include "skins/skinregistry.h"
#include "toolkit/kxtabpage.h"

namespace {

constexpr int kHeaderIds[skins::kHostPages] = {-1013, -1012, -1074, -1009, -1011};
constexpr int kToolTips[skins::kHostPages] = {kxtext::kTipView, kxtext::kTipSearch, kxtext::kTipCommentary,
                                              kxtext::kTipDictionary, kxtext::kTipNotes};

}  // namespace

KxStandInPage::KxStandInPage(int index, KxSkin::DataFileName skinFiles)
    : index_(index), skinFiles_(std::move(skinFiles)) {
  Build();
}

// An index outside the table gives 0; index 2 gives -1074.
int KxStandInPage::HeaderId(int index) { return index >= 0 && index < skins::kHostPages ? kHeaderIds[index] : 0; }
int KxStandInPage::ToolTipEntry(int index) { return index >= 0 && index < skins::kHostPages ? kToolTips[index] : 0; }

void KxStandInPage::Build() {
  // The skin takes the language at loading, so a new language shows only once Rebuild has dropped
  // the old skin.
  if (!skin_) {
    const KxTvlLang& language = KxTvlLang::Program();
    if (const skins::Table* table = skins::FindTable("standin_pages"))
      skin_ = std::make_unique<KxSkin>(*table, language.GetLanguage(), skinFiles_, index_);
  }
  const skins::Piece* header = skins::PageHeaders().FindPiece("header." + std::to_string(index_));
  // Without a header piece for this index the header gets a rectangle at negative coordinates.
  const skins::Rect r = header ? header->rect : skins::Rect{-100, -100, -50, -50};
  page_ = new KxTabPage(r.left, r.top, r.right, r.bottom, skin_ ? skin_->Bitmap() : nullptr, nullptr, HeaderId(index_),
                        KxTvlLang::Program().Text(ToolTipEntry(index_)));
}

void KxStandInPage::Rebuild(KxTab* /*tabStrip*/, bool skin) {
  if (skin) skin_.reset();
  Build();
}
