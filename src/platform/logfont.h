#pragma once
// The description a font is made from, with the field meanings of the
// Windows structure it stands for.
#include <string>

namespace platform {

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int DEFAULT_CHARSET = 1;
constexpr int SYMBOL_CHARSET = 2;

struct LOGFONT {
  // > 0: cell height in device pixels; < 0: character (em) height; 0: default.
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = FW_DONTCARE;
  bool lfItalic = false;
  bool lfUnderline = false;
  bool lfStrikeOut = false;
  int lfCharSet = DEFAULT_CHARSET;
  std::string lfFaceName;
};

}  // namespace platform
