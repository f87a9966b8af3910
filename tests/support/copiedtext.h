// What copies out of the program's text views hold, as another program
// reads them from the desktop: the clipboard and the primary selection of
// the headless runs, the paragraphs of the sample library that the copy
// tests take (as their sources write them, a footnote left out), and the
// keys a reader selects whole paragraphs with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "view/kxtabview.h"

namespace testing_support {

// Book 37 (Arabic), page 1: the paragraph after the opening praise, and the
// one after it, whose footnote hangs on «الثاني» before a full stop.
inline const std::string kArabicOpening =
    "أما بعد، فهذه أصول في مراتب العلم وطرقه وآداب أهله، كتبتها لمن أراد أن يعرف ما يطلب قبل أن يطلبه، "
    "واقتصرت فيها على ما لا يستغني عنه مبتدئ ولا يملّه منتهٍ. وجعلت ألفاظها قليلة ليسهل حفظها، ومعانيها "
    "كثيرة ليطول النظر فيها.";
inline const std::string kArabicFootnoted =
    "ورتبتها على مقدمة وبابين في الجزء الأول، وباب وخاتمة في الجزء الثاني. فالمقدمة في حد العلم وأقسامه، "
    "والباب الأول في طرقه، والباب الثاني في النظر والدليل، والباب الثالث في الآداب، والخاتمة في ثمرة العلم.";
// Book 0 (Persian), page 1: its second paragraph, with a footnote on
// «تدبیر منزل» between two words.
// clang-format off
inline const std::string kPersianFootnoted =
    "پیشینیان دانش را سه بخش کرده‌اند: دانش نگاه‌داشت تن، دانش نگاه‌داشت خانه، "
    "و دانش نگاه‌داشت شهر؛ و این رساله در بخش میانه است، که آن را «تدبیر منزل» خوانده‌اند.";
// clang-format on

// The clipboard's and the primary selection's text as another program
// reads it ("<none>" when there is none).
inline std::string Copied() { return platform::Clipboard().GetText().value_or("<none>"); }
inline std::string Selected() {
  platform::SetClipboardBackend(nullptr);
  const auto& headless = static_cast<platform::HeadlessClipboard&>(platform::Clipboard());
  return headless.GetSelectedText().value_or("<none>");
}

// Steps of a script that select paragraphs `first()` .. `first()` +
// `count` - 1 of the view `view()` answers, as a reader does: the caret to
// the start of the first (which comes to the top), then Shift+Down, a step
// at a time, until the caret reaches the paragraph after them, and
// Shift+Home to its start. The copy then ends in that paragraph's line end.
inline std::vector<std::function<void()>> SelectParagraphs(std::function<KxTabView*()> view,
                                                           std::function<std::int32_t()> first, int count) {
  std::vector<std::function<void()>> steps = {[view, first] {
    view()->GoTo(first(), 0, true);
    platform::SetFocus(view()->GetWindow());
  }};
  for (int i = 0; i < 40; ++i)
    steps.push_back([view, first, count] {
      if (view()->GetCaretParagNo() >= first() + count) return;
      platform::InjectKey(platform::VK_SHIFT, true);
      platform::InjectKeyPress(platform::VK_DOWN);
      platform::InjectKey(platform::VK_SHIFT, false);
    });
  steps.push_back([] {
    platform::InjectKey(platform::VK_SHIFT, true);
    platform::InjectKeyPress(platform::VK_HOME);
    platform::InjectKey(platform::VK_SHIFT, false);
  });
  return steps;
}
inline std::vector<std::function<void()>> SelectParagraphs(std::function<KxTabView*()> view, std::int32_t first,
                                                           int count) {
  return SelectParagraphs(
      std::move(view), [first] { return first; }, count);
}

}  // namespace testing_support
