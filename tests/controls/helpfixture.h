#pragma once
// The ground of the help viewer's tests: the controls' ground with a help
// file the test writes, a chain of English topics with topic and popup
// links, and helpers that click and press keys on the headless screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/kxhelp.h"
#include "controls/kxhelppopup.h"
#include "controls/kxhypertext.h"
#include "controlsfixture.h"
#include "helpfiles.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "support/scratchfolder.h"
#include "view/kxrectsense.h"

namespace helptest {

using platform::POINT;

constexpr std::uint32_t kPopup = KxHyperText::kPopupBit;

// Home links to 1001 and has a popup link to 1200; 1001 and 1002 follow;
// 1200 is a short popup text with a topic link to 1002 and a popup link to
// 1201, a long one.
inline std::string SampleHelp() {
  using helpfiles::Link;
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "A popup text long enough to need more than one line. ";
  return helpfiles::Chain({
      {1000,
       {"Home of the help.", "Read " + Link(1001, "the next topic") + " or the " + Link(kPopup | 1200, "term") + ".",
        "A third line."}},
      {1001, {"The second topic.", "Back " + Link(1000, "home") + "."}},
      {1002, {"The third topic."}},
      {1200, {"A term: see " + Link(1002, "the third") + " or " + Link(kPopup | 1201, "more") + "."}},
      {1201, {longText}},
      {1202, {""}},
  });
}

inline const KxRectSense* LinkSense(const KxView& view, std::int32_t id) {
  for (const KxRectSense& s : view.Data().Senses())
    if (s.kind == KxRectSense::kLink && s.id == id) return &s;
  return nullptr;
}

// The screen point of a link's middle.
inline POINT LinkPoint(KxView& view, std::int32_t id) {
  const KxRectSense* s = LinkSense(view, id);
  if (!s) return {-1, -1};
  POINT p{(s->rect.left + s->rect.right) / 2, (s->rect.top + s->rect.bottom) / 2};
  view.TextWindow()->ClientToScreen(p);
  return p;
}

inline void ClickAt(POINT p) {
  platform::InjectMouseMove(p);
  platform::PumpUntilIdle();
  platform::InjectMouseButton(platform::WM_LBUTTONDOWN, p);
  platform::PumpUntilIdle();
  platform::InjectMouseButton(platform::WM_LBUTTONUP, p);
  platform::PumpUntilIdle();
}

inline void Chord(int key, int held) {
  if (held) platform::InjectKey(held, true);
  platform::InjectKeyPress(key);
  if (held) platform::InjectKey(held, false);
  platform::PumpUntilIdle();
}

class HelpTest : public controlstest::ControlsTest {
 protected:
  std::string WriteHelp(const std::string& bytes, const char* name = "help.cdf") { return folder.Write(name, bytes); }
  testing_support::ScratchFolder folder;
};

}  // namespace helptest
