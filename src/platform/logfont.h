#pragma once
// The description a font is made from, and the metrics a made font reports,
// with the field meanings of the Windows structures they stand for.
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

// Everything a made font reports about itself; a device context hands out
// the part of it that TEXTMETRIC carries.
struct FontMetrics {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    bool tmItalic = false;
    bool tmUnderlined = false;
    bool tmStruckOut = false;
    int tmFirstChar = 0;
    int tmLastChar = 255;
    int tmDefaultChar = 32;
    int tmBreakChar = 32;
    int tmCharSet = 0;
};

}  // namespace platform
