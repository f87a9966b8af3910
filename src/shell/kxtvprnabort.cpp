#include "shell/kxtvprnabort.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "shell/kxtvllang.h"

std::string shell::ShownNumber(int n) {
  const bool english = KxTvlLang::Program().GetLanguage() == 2;
  std::string text =
      KxConverter::Program().Convert(std::to_string(n), foundation::kCodeDisplay, english ? 0 : 1, english ? 1 : 0);
  if (!english) std::reverse(text.begin(), text.end());
  return text;
}

void KxTvPrnAbort::SetPageRange(int first, int last) {
  KxPrnAbort::SetPageRange(first, last);
  barLow_ = static_cast<std::int16_t>(first);
  barHigh_ = static_cast<std::int16_t>(first == last ? last + 1 : last);
}

void KxTvPrnAbort::SetPage(int page) {
  if (!RangeSet()) return KxPrnAbort::SetPage(page);
  barPos_ = page;
  const KxTvlLang& l = KxTvlLang::Program();
  pageText_ = std::string(l.Text(70)) + " " + shell::ShownNumber(page) + " " + l.Text(71) + " " +
              shell::ShownNumber(LastPage());
  percentText_ = shell::ShownNumber(Percent(page, LastPage())) + l.Text(72);
}
