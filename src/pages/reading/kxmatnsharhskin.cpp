// The text-and-commentary page's skin: three bitmaps of the interface
// language cut into the page's numbered pieces ("s<n>" of the
// text_commentary table).
#include "pages/reading/kxmatnsharh.h"
#include "pages/reading/readingskin.h"
#include "skins/skin.h"

void KxMatnSharh::CreateSkin() {
  for (int sheet = 0; sheet < 3; ++sheet) skins_[sheet] = pages::MakeSkin("text_commentary", sheet);
}

void KxMatnSharh::ReleaseSkin() {
  for (int sheet = 2; sheet >= 0; --sheet) skins_[sheet].reset();
}

KxImage* KxMatnSharh::Piece(int slot) const {
  if (slot >= 0 && slot <= 2) return skins_[slot] ? skins_[slot]->Bitmap() : nullptr;
  const std::string name = "s" + std::to_string(slot);
  for (int sheet = 0; sheet < 3; ++sheet) {
    const skins::Skin* skin = skins_[sheet].get();
    const skins::Piece* piece = skin ? skin->Table().FindPiece(name) : nullptr;
    if (piece && skins::Table::OnSheet(piece->sheets, sheet)) return skin->Piece(name);
  }
  return nullptr;
}
