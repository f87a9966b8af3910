#pragma once
// The program-wide objects the toolkit's controls use without owning them:
// the font manager, the language object, the global tooltip and the help
// window. The application fills them during start-up and clears them at
// the end; each may be null (no fonts: controls draw no text; no language
// object: Persian; no tooltip: items register no tools; no help window:
// help clicks do nothing).
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"

class KxFontManager;
class KxSuperLang;
class KxToolTip;

namespace toolkit {

class ContextHelp;

struct Services {
  KxFontManager* fonts = nullptr;
  KxSuperLang* language = nullptr;
  KxToolTip* toolTip = nullptr;
  ContextHelp* help = nullptr;

  static Services& Get();

  // The interface language (Persian without a language object).
  foundation::Language Language() const;
  // Loads font `number` of `language` into `record`; an empty record when
  // there is no font manager or no such font.
  bool LoadFont(int number, foundation::Language fontLanguage, KxFontRecord& record) const;
};

}  // namespace toolkit
