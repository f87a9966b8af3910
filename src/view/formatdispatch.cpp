// Applying the general and paragraph format codes to a formatting state.
#include "view/layoutengine.h"
#include "view/kxvstate.h"

namespace view {

void LayoutEngine::ApplyFormatCode(KxVState& state, const KxFormatCode& code, CodeMode mode, const FontSelect& select) {
  auto activate = [&] {
    if (state.ActivateFont() && select) select(state.GetCurFontRecord());
  };
  switch (code.code) {
    case 10:
      state.SetAlignment(1);
      break;
    case 20:
      state.SetAlignment(0);
      break;
    case 30:
      state.SetAlignment(2);
      break;
    case 40:
      state.SetAlignment(3);
      break;
    case 50:
      state.SetHorzMargins(code.p1, code.p2);
      break;
    case 60:
      state.SetIndent(code.p1);
      break;
    case 70:
      state.SetDynamicLineSpace(code.p1);
      break;
    case 80:
      state.SetStaticLineSpace(code.p1);
      break;
    case 90:
      state.SetStaticSpaceMode(code.p1 != 0);
      break;
    case 100:
      state.SetFrameFlag(code.p1 != 0);
      break;
    case 110:
      // At a paragraph's start the language sets its direction; inside the
      // text only the font set changes.
      // A number the text gives outside the three languages reads as Persian.
      if (mode == CodeMode::kParagraph) {
        state.SetLanguage(foundation::LanguageFromStored(code.p1).value_or(foundation::Language::Persian));
      } else {
        state.SetCurLanguage(foundation::LanguageFromStored(code.p1).value_or(foundation::Language::Persian));
        activate();
      }
      break;
    case 120:
      state.SetFlag1(code.p1 != 0);
      break;
    case 180:
      state.SetTabLength(code.p1);
      break;
    case 320:
      if (state.SetFont(code.p1, 2, state.GetLanguage()) && mode == CodeMode::kLine) activate();
      break;
    case 330:
      state.SetFont(code.p1, 1, state.GetLanguage());
      break;
    case 410:
      state.SetValue410(code.p1, code.p2);
      break;
    case 540:
      state.SetPoemStyle(code.p1);
      break;
    default:
      break;
  }
}

}  // namespace view
