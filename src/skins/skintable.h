#pragma once
// The layout table of one skinned screen: which data files hold its
// bitmap in each language, the bitmap's size, the window's picture, every
// piece the screen cuts from the bitmap with the role it plays, the
// captions that belong to the bitmap, the places of the screen's controls
// and its colours. The screen takes pieces and places only from here; the
// skin generator draws the bitmaps from the same table.
//
// Piece rectangles include their right column and bottom row (as skin
// rectangles are written); control places are window rectangles (right
// and bottom excluded), as the screen hands them to its controls.
#include <optional>
#include <string>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/language.h"
#include "platform/geometry.h"

namespace skins {

// Per-language columns are in foundation::LanguageIndex order.
constexpr int kLanguages = foundation::kLanguageCount;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

enum class Role {
  Window,        // the window's picture: cream panel in an olive frame
  Panel,         // a raised area inside the window
  Field,         // a light-yellow sunken field behind an edit, list or view
  Face,          // a button face (Look::Normal, Hover or Pressed)
  Track,         // a scroll bar's track with both arrow buttons
  Thumb,         // a scroll-bar thumb: picture | mask halves
  Mark,          // a check or option mark: picture | mask halves
  Figure,        // a picture in a text (the help's): a glyph on a round badge, picture | mask halves
  TabHeader,     // the tab of one page of a tab strip
  ProgressBack,  // the empty look of a progress bar: a sunken groove
  ProgressBar,   // the filled look of a progress bar
  Strip,         // frames of an option group, a switch or a tree's icons, in a grid
  KeyPad,        // a key pad's picture: its keys in a grid, all up (Normal) or all down (Pressed)
  Border,        // the screen's border around the program's 800 x 600 area
  Cut,           // nothing of its own: a rectangle of what is drawn there
};

// Disabled: a face whose button cannot be used now, flat and greyed.
enum class Look { Normal, Hover, Pressed, Disabled };

// A face's frame: its outline and, inside it, the lit edge (the shade when
// pressed). Words on a face stay clear of it (build::FaceLabelArea).
inline constexpr int kFaceFrame = 2;

// Pictures drawn on faces, marks and tab headers. Back and Forward turn
// with the reading direction; Return is the same in every language.
enum class Glyph {
  None,
  Cancel,
  Print,
  Back,
  Forward,
  Home,
  Help,
  Up,
  Down,
  Left,
  Right,
  Check,
  Dot,
  Books,      // a row of books: the library
  Gear,       // options
  Info,       // an "i" in a ring: about the program
  Quill,      // a pen over a page: about the maker
  Door,       // an open door with an arrow: exit
  Minimise,   // a bar at the bottom
  Return,     // a hooked arrow: back to where one came from
  Note,       // a page with lines: the notepad
  Lexicon,    // a closed book with a letter: the dictionary
  OpenBook,   // an open book: the book view
  Keyboard,   // keys in rows: the on-screen keyboard
  Search,     // a magnifying glass: start a search
  Pause,      // two bars: a search or an expansion under way, to be paused
  Stop,       // a square: stop what runs
  Flag,       // a pennant on its pole: a plain mark in a text
  NewFolder,  // a folder with a plus: make a new folder
};

// What a strip's frames show: frame n of an option grid has option n
// selected; a switch's knob runs from off (frame 0) to on (the last); a
// tree's icons are an open branch, a leaf and a closed branch, then their
// three masks (black where the icon is, white around it); a file list's
// icons are a folder, an open folder, a file, a document, a drive, the home
// folder, the desktop and the computer, then their eight masks.
enum class StripKind { Options, Switch, TreeIcons, FileIcons };

struct Piece {
  std::string name;
  Rect rect;
  Role role = Role::Cut;
  Look look = Look::Normal;
  Glyph glyph = Glyph::None;
  bool vertical = false;  // tracks, thumbs and progress parts
  bool focused = false;   // strips and key pads: the look while the control has the focus
  StripKind strip = StripKind::Options;
  int frames = 1;             // strips: frame count
  int framesPerRow = 1;       // strips
  int columns = 1, rows = 1;  // option strips: the grid of one frame; key pads: the grid of keys
  int gap = 0;                // key pads: pixels around and between the keys
  int buttonSize = 0;         // tracks: length of each arrow button
  // Progress bars: where the bar lies in the piece; faces and headers: where
  // the glyph lies (empty: the whole piece, the glyph centred).
  Rect inner{0, 0, -1, -1};
  bool selected = false;  // tab headers: the header of the page shown
  unsigned sheets = 0;    // bit n: on sheet n only; 0: on every sheet
  // A picture of its own (a page's body): in Persian and Arabic, what lies
  // inside it is mirrored with it. The window's picture always is one.
  bool region = false;
  platform::POINT origin{};  // where the piece draws, relative to the point it is drawn at
  // Faces: a chip of this colour in `inner` (the face's middle when empty),
  // for a key that stands for a colour.
  std::optional<KxColor> swatch;
};

enum class Align { Start, Centre, End };  // Start: right in Persian and Arabic, left in English

struct Caption {
  std::string name;
  Rect rect;
  std::string text[kLanguages];        // UTF-8
  int font[kLanguages] = {84, 84, 0};  // the Persian set for 0 and 1, the English set for 2
  Align align = Align::Start;
  KxColor color{0, 95, 20};
  bool shadow = false;
  // On the bitmap (drawn by the generator); else a text the screen's
  // controls draw themselves (tab headers, button captions, options).
  bool onBitmap = true;
  unsigned sheets = 0;  // bit n: drawn on sheet n only; 0: on every sheet
  // The language the text is written in when it is not the sheet's (a
  // book's title keeps its own script in every interface); none: the sheet's.
  std::optional<foundation::Language> script;
};

struct Place {
  std::string name;
  platform::RECT rect;  // right and bottom excluded
};

struct NamedColor {
  std::string name;
  KxColor color;
};

// One bitmap of the screen per language. Most screens have one; screens
// whose picture changes with what they show have several.
struct Sheet {
  std::string name;
  int dataFile[kLanguages] = {-1, -1, -1};
  int width = 0, height = 0;  // the bitmap's size when not the table's
};

struct Table {
  std::string name;
  int width = 0, height = 0;  // of the bitmap
  Rect window;                // the window's picture
  // The layout is written left to right; Persian and Arabic get its mirror
  // image (pieces and captions inside a region, and every place).
  bool mirrorRightToLeft = false;
  // Rows of numbered choices (a tab strip's headers, a pad's numbered keys)
  // written in the order Persian and Arabic read, from the right: English
  // gets the pieces and captions inside each mirrored within it, so that
  // its numbers run from the left. Bitmap rectangles; a control in such a
  // row takes its place from its piece, not from a place.
  std::vector<Rect> readingRows;
  std::vector<Sheet> sheets;
  std::vector<Piece> pieces;
  std::vector<Caption> captions;
  std::vector<Place> places;
  std::vector<NamedColor> colors;

  // The size of a sheet's bitmap, and whether a piece or caption is on it.
  int SheetWidth(int sheet) const;
  int SheetHeight(int sheet) const;
  static bool OnSheet(unsigned mask, int sheet) { return !mask || (mask & (1u << sheet)); }

  const Piece* FindPiece(std::string_view key) const;
  const Caption* FindCaption(std::string_view key) const;
  const Place* FindPlace(std::string_view key) const;
  const KxColor* FindColor(std::string_view key) const;
};

// The look's colours, shared by every table.
inline constexpr KxColor kCream{242, 238, 206};
inline constexpr KxColor kOlive{82, 78, 17};
inline constexpr KxColor kCaptionGreen{0, 95, 20};
inline constexpr KxColor kFieldYellow{255, 252, 226};
inline constexpr KxColor kNavy{0, 20, 183};

}  // namespace skins
