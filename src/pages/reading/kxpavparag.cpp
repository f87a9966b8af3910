/*
 * Holds the offsets of the selected footnote group's lines and has the provider render a line
 * whenever its text is asked for.
 */
#include "pages/reading/kxpavparag.h"

#include "data/kxtavlinfo.h"

KxPavParag::KxPavParag(KxTavlInfo* provider) : provider_(provider) {}

void KxPavParag::SetGroup(std::int32_t group) {
  if (group < 0) return;
  group_ = group;
  lines_.clear();
  if (provider_) provider_->ReadFootnoteGroup(group, &lines_);
}

void KxPavParag::Clear() {
  group_ = -1;
  lines_.clear();
}

std::string_view KxPavParag::GetParagText(std::int32_t line) {
  if (!provider_ || line < 0 || line >= GetParagCount()) return {};
  return provider_->RenderFootnoteLine(lines_[static_cast<std::size_t>(line)], 0);
}

std::optional<foundation::Language> KxPavParag::GetParagLanguage(std::int32_t) {
  if (!provider_) return std::nullopt;
  return provider_->GetFootnoteLanguage();
}
