/*
 * Fills a sheet with edits, an open history list and labels laid out by a skin table, then types
 * the samples into the edits as key input. Open does the whole job in a fixed order: it adds the
 * controls to the page, creates the page on the sheet, pumps the messages, types, and ends with
 * Stage, which selects a word. Typing needs the edits' windows, so it cannot come before the page
 * is created. The interface language decides the direction, fonts and glyph form of most controls.
 * The skin, the history and the label texts belong to the gallery, and the controls receive
 * pointers to them.
 */
#include "editsgallery.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "edit/kxedit.h"
#include "edit/editkeys.h"
#include "edit/kxsuperedit.h"
#include "foundation/kxmemcollect.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "skins/skintext.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"

namespace {

using namespace platform;

// Fonts: the editor face that draws the storage glyphs of Persian edits,
// the one-line edit face for the screen glyphs, a Latin face, the label
// face.
constexpr int kStorageFont = 71;
constexpr int kScreenFont = 86;
constexpr int kLatinFont = 15;
constexpr int kLabelFont = 89;
constexpr int kFrameSunken = 2;

// A sentence's runs, as a typist meets them.
enum class Run { RightToLeft, Digits, Latin };

// Digits are the ASCII ones, the Persian ones from 0x6F0 and the Arabic ones from 0x660. Blanks
// and punctuation fall to RightToLeft, so the blank between two Latin words ends the first run and
// the second word starts a new one.
Run KindOf(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 0x6F0 && c <= 0x6F9) || (c >= 0x660 && c <= 0x669)) return Run::Digits;
  // The test for c < 128 also keeps the argument within the range std::isalpha accepts.
  if (c < 128 && std::isalpha(static_cast<int>(c))) return Run::Latin;
  return Run::RightToLeft;
}

// The UTF-8 text of each character.
std::vector<std::string> Characters(std::string_view utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: below 0x80 one byte, from 0xF0 four, from 0xE0 three,
    // otherwise two. The text "aک" is 61 DA A9 and gives two entries, of one and two bytes. The
    // input must be valid UTF-8 that starts on a lead byte.
    const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    out.emplace_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// Joins the payload bits of a character of one to three bytes. For "ک", DA A9, the lead byte
// leaves 0x1A, which shifted by six is 0x680, and the second byte adds 0x29, giving 0x6A9. The
// string must not be empty.
char32_t CodePoint(const std::string& c) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
  if (c.size() == 1) return b(0);
  if (c.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

// Sends one character message per byte and does not pump, so callers pump before they read the
// edit's state. The cast keeps bytes from 0x80 up from turning negative.
void TypeKeys(std::string_view keys) {
  for (char c : keys) InjectChar(static_cast<unsigned char>(c));
}

// Pumps at once, so that the caret or the Caps Lock state has changed before the next key is sent.
void Press(int vk) {
  InjectKeyPress(vk);
  PumpUntilIdle();
}

// Types a sentence into a right-to-left edit as a typist does: letters by
// the Persian keyboard, a blank pressed again when the first one only
// closed the word before it, numbers and Latin words (with Caps Lock) left
// to right, and End after each to go on at the reading end.
void TypeSentence(KxSuperEdit& engine, std::string_view utf8) {
  const std::vector<std::string> chars = Characters(utf8);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Run kind = KindOf(CodePoint(chars[i]));
    // True on the last character of a run. In "1385 Tavelon" that is the 5, because the blank
    // after it counts as RightToLeft, and then the n at the end of the text.
    const bool runEnds = i + 1 == chars.size() || KindOf(CodePoint(chars[i + 1])) != kind;
    if (kind == Run::Latin) {
      const bool first = i == 0 || KindOf(CodePoint(chars[i - 1])) != Run::Latin;
      // Pressed once at the start of a Latin run and once more at its end, so the lock returns to
      // its former state. "Tavelon" is injected as "tAVELON" in between.
      if (first) Press(VK_CAPITAL);
      // With Caps Lock the case is the other way round.
      const auto c = static_cast<unsigned char>(chars[i][0]);
      InjectChar(std::isupper(c) ? std::tolower(c) : std::toupper(c));
      PumpUntilIdle();
      if (runEnds) {
        Press(VK_CAPITAL);
        Press(VK_END);
      }
      continue;
    }
    // Taken before the key and compared after the pump. An unchanged length means that the blank
    // added no character, and only then is the space key pressed again.
    const int length = engine.GetTextLength();
    TypeKeys(edit::KeysOfText(chars[i]));
    PumpUntilIdle();
    if (chars[i] == " " && engine.GetTextLength() == length) Press(VK_SPACE);
    // Waits for the whole number: End after each digit would move the caret while the number is
    // still being typed.
    if (kind == Run::Digits && runEnds) Press(VK_END);
  }
}

class EditsGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override;
  void Stage() override;
  ~EditsGallery() override;

 private:
  class Sheet : public Window {
   public:
    explicit Sheet(EditsGallery& gallery) : gallery_(gallery) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& msg) override;

   private:
    // The sheet reaches the page and the skin through the gallery, so it must not outlive it.
    EditsGallery& gallery_;
  };

  bool English() const { return language_ == foundation::Language::English; }
  // Right-to-left edits of the interface's language hold screen glyphs.
  foundation::Language EditLanguage() const { return foundation::TextLanguageOf(language_); }
  RECT Place(const char* name) const { return skin_->Place(name); }
  KxImage* Piece(const char* name) const { return skin_->Piece(name); }
  KxColor Color(const char* name, KxColor fallback) const { return skin_->Color(name, fallback); }
  std::string Utf8(const char* caption) const;
  // A caption in reading order: screen glyphs for Persian and Arabic.
  std::string Line(const char* caption) const;
  KxTabEdit* Edit(const char* place, foundation::Language language, int inputMode, int font,
                  foundation::Language fontLanguage, int id);
  void BuildEdits();
  void BuildHistory();
  void BuildLabels();
  void TypeSamples();
  KxSuperEdit* Engine(KxTabEdit* item) const;

  foundation::Language language_ = foundation::Language::Persian;
  std::unique_ptr<skins::Skin> skin_;
  KxItemBank* bank_ = nullptr;
  GalleryDesk desk_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<KxTabPage> page_;
  // Shared by search_ and list_ as a plain pointer. It is released after the destructor's body has
  // run, when page_ is already gone.
  std::unique_ptr<KxMemCollect> history_;
  KxTabEdit* persian_ = nullptr;
  KxTabEdit* arabic_ = nullptr;
  KxTabEdit* selection_ = nullptr;
  KxTabEdit* number_ = nullptr;
  KxTabEdit* latin_ = nullptr;
  KxTabEdit* search_ = nullptr;
  KxTabListBox* list_ = nullptr;
  // Keeps the strings whose c_str() pointers are handed to the labels.
  std::vector<std::string> labelTexts_;
};

LRESULT EditsGallery::Sheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A wParam of zero asks for the next control and any other value for the previous one, hence the
  // comparison passed to MoveFocus.
  if (msg == WM_NEXTDLGCTL) {
    // The drop-down hands Tab on: the focus moves as in a dialog.
    gallery_.page_->MoveFocus(wParam == 0, true);
    return 0;
  }
  if (msg != WM_ERASEBKGND) return Window::WindowProc(msg, wParam, lParam);
  DrawGallerySheet(reinterpret_cast<DC*>(wParam), gallery_.Piece("window"), GetClientRect());
  return 1;
}

// Tab and Shift+Tab move through the controls, Esc ends the gallery.
bool EditsGallery::Sheet::PreTranslateMessage(MSG& msg) {
  // The base class sees the message only when GallerySheetKey did not take it. page_ is
  // dereferenced here, so it must exist before messages are pumped for this sheet.
  return GallerySheetKey(msg, *gallery_.page_) || Window::PreTranslateMessage(msg);
}

// A caption that the table lacks gives an empty string: a label then has no text, and a sample
// types nothing.
std::string EditsGallery::Utf8(const char* caption) const {
  const skins::Caption* c = skin_->Table().FindCaption(caption);
  return c ? c->text[foundation::LanguageIndex(language_)] : std::string();
}

std::string EditsGallery::Line(const char* caption) const {
  // English text passes unchanged. Samples to be typed use Utf8 instead, because TypeSentence
  // needs characters and not glyphs.
  return English() ? Utf8(caption) : skins::LineGlyphs(Utf8(caption), language_);
}

// The edit goes straight into page_, and the returned pointer is kept for typing later. Its
// colours come from the skin, with a fixed fallback for each of the first two.
KxTabEdit* EditsGallery::Edit(const char* place, foundation::Language language, int inputMode, int font,
                              foundation::Language fontLanguage, int id) {
  const RECT r = Place(place);
  auto* edit = new KxTabEdit(bank_, nullptr, r.left, r.top, r.right, r.bottom, font, 120, inputMode, language,
                             kFrameSunken, id, fontLanguage);
  edit->SetColors(Color("field", skins::kFieldYellow), Color("text", foundation::kBlack), foundation::kRed,
                  foundation::kDarkGrey, foundation::kWhite);
  page_->AddItem(edit);
  return edit;
}

// Gives null for a null item, and also when the item's window is missing or is not a KxEdit.
// Callers test the result and skip that edit.
KxSuperEdit* EditsGallery::Engine(KxTabEdit* item) const {
  auto* edit = item ? dynamic_cast<KxEdit*>(item->GetWindow()) : nullptr;
  return edit ? edit->Inner() : nullptr;
}

void EditsGallery::BuildEdits() {
  // The Persian sentence in storage glyphs, the Arabic one in screen glyphs.
  persian_ = Edit("persian", foundation::Language::Persian, KxSuperEdit::kRightToLeft, kStorageFont,
                  foundation::Language::Persian, 11);
  arabic_ = Edit("arabic", foundation::Language::Arabic, KxSuperEdit::kRightToLeft, kScreenFont,
                 foundation::Language::Persian, 12);
  // In the English interface these two edits use the Latin face, and the selection edit runs left
  // to right. TypeSamples and Stage later ask the engine for its direction, so they need no
  // language test for it.
  if (English()) {
    selection_ = Edit("selection", foundation::Language::Persian, KxSuperEdit::kLeftToRight, kLatinFont,
                      foundation::Language::English, 13);
    number_ = Edit("number", foundation::Language::Persian, KxSuperEdit::kNumber, kLatinFont,
                   foundation::Language::English, 14);
  } else {
    // Persian words keep their non-joiners only in the Persian glyph set.
    selection_ = Edit("selection", EditLanguage(), KxSuperEdit::kRightToLeft,
                      EditLanguage() == foundation::Language::Persian ? kStorageFont : kScreenFont,
                      foundation::Language::Persian, 13);
    number_ = Edit("number", EditLanguage(), KxSuperEdit::kNumber, kScreenFont, foundation::Language::Persian, 14);
  }
  // Built the same way in each interface language.
  latin_ = Edit("latin", foundation::Language::Persian, KxSuperEdit::kLeftToRight, kLatinFont,
                foundation::Language::English, 15);
}

void EditsGallery::BuildHistory() {
  const bool rightToLeft = !English();
  history_ = std::make_unique<KxMemCollect>(KxEdit::kHistoryCapacity, 0, nullptr);
  // Goes from history.3 down to history.0, so that history.0 is added last and is the most recent
  // entry. TypeSamples relies on this when it picks item 0.
  for (int i = 3; i >= 0; --i)
    history_->AddRecent(Line(("history." + std::to_string(i)).c_str()), foundation::CollectFull::EvictLast);
  const RECT r = Place("history");
  // The edit and the list below are given the same history_, so both show the same searches.
  search_ =
      new KxTabEdit(bank_, nullptr, r.left, r.top, r.right, r.bottom, 0, rightToLeft ? kScreenFont : kLatinFont, 120,
                    rightToLeft ? 1 : 0, rightToLeft ? foundation::Language::Arabic : foundation::Language::Persian,
                    kFrameSunken, history_.get(), false, 0, 1, -1, -1, 16,
                    rightToLeft ? foundation::Language::Persian : foundation::Language::English);
  search_->SetColors(Color("field", skins::kFieldYellow), Color("text", foundation::kBlack), foundation::kRed,
                     foundation::kDarkGrey, foundation::kWhite);
  search_->SetHistSkin(Piece("history.field"), Piece("history.button"), Piece("history.pressed"),
                       Piece("dropdown.track"), Piece("dropdown.thumb"), nullptr, nullptr);
  page_->AddItem(search_);
  // The list of earlier searches as the drop-down shows it, open.
  const RECT bar = Place("history.bar");
  // Made before the list, because the list's constructor takes the bar.
  auto* scroll = new KxTabScrollBar(bank_, nullptr, bar.left, bar.top, bar.right, bar.bottom, 18,
                                    Piece("dropdown.track"), Piece("dropdown.thumb"), false, 0, 0, 10, 17, nullptr);
  page_->AddItem(scroll);
  const RECT l = Place("history.list");
  const int font = rightToLeft ? kScreenFont : kLatinFont;
  // The two fonts trade places with the language: right-to-left lists get the screen face first
  // and the Latin face second, English ones the reverse.
  list_ = new KxTabListBox(bank_, l.left, l.top, l.right, l.bottom, nullptr, history_.get(), font, scroll, 0,
                           rightToLeft ? language_ : foundation::Language::English, 18,
                           rightToLeft ? kLatinFont : kScreenFont);
  list_->SetColors(Color("field", skins::kFieldYellow), Color("text", foundation::kBlack));
  // One column, its text from the reading side.
  KxColor colors[12] = {Color("field", skins::kFieldYellow),
                        Color("text", foundation::kBlack),
                        foundation::kRed,
                        KxColor(226, 220, 184),
                        Color("text", foundation::kBlack),
                        foundation::kRed,
                        Color("bar", skins::kNavy),
                        foundation::kWhite,
                        foundation::kYellow,
                        KxColor(214, 226, 168),
                        Color("text", foundation::kBlack),
                        foundation::kRed};
  // The single column takes the full width of the list. The width is narrowed to 16 bits, so the
  // list's place must stay below 32768 pixels wide.
  list_->AddColumn(rightToLeft ? 2 : 1, static_cast<std::int16_t>(l.Width()), font,
                   rightToLeft ? language_ : foundation::Language::English, colors,
                   rightToLeft ? kLatinFont : kScreenFont);
  page_->AddItem(list_);
}

void EditsGallery::BuildLabels() {
  struct Label {
    const char* place;
    int alignment;  // 0 centred, 1 left, 2 right
  };
  // From the reading side: right in Persian and Arabic, left in English.
  const int start = English() ? 1 : 2, end = English() ? 2 : 1;
  // Each name serves twice, as the place in the skin and as the caption's key, so the table needs
  // both under the same name.
  const Label labels[] = {{"label.cut", start}, {"label.fits", start},  {"label.two", 0},
                          {"label.centre", 0},  {"label.start", start}, {"label.end", end}};
  labelTexts_.clear();
  // All texts are stored before the first label is made. If the vector grew in between, a short
  // string could move and leave a label with a dangling c_str() pointer.
  for (const Label& label : labels) labelTexts_.push_back(Line(label.place));
  // The six labels get 20 to 25, clear of the 11 to 15 that BuildEdits uses.
  int id = 20;
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    const RECT r = Place(labels[i].place);
    auto* item = new KxTabStatic(bank_, r.left, r.top, r.right, r.bottom, labelTexts_[i].c_str(),
                                 English() ? kLatinFont : kLabelFont, language_, Color("label", foundation::kWhite),
                                 Color("text", foundation::kBlack), labels[i].alignment, nullptr, -4, 0, id++, false);
    page_->AddItem(item);
  }
}

// The samples go in as a user types them, key after key.
void EditsGallery::TypeSamples() {
  // The texts come from Utf8 and not from Line, since the edits must receive keys and shape the
  // text themselves.
  const struct {
    KxTabEdit* edit;
    std::string text;
  } samples[] = {
      {persian_, Utf8("sample.persian")},
      {arabic_, Utf8("sample.arabic")},
      {selection_, Utf8("sample.selection")},
  };
  for (const auto& sample : samples) {
    KxSuperEdit* engine = Engine(sample.edit);
    if (!engine) continue;
    engine->SetFocus();
    // Left-to-right text needs no End key or second blank, so its bytes go in directly. That path
    // sends a message per byte, so such a sample must consist of single-byte characters.
    if (engine->GetDirection() == KxSuperEdit::kLeftToRight) {
      TypeKeys(sample.text);
      PumpUntilIdle();
    } else {
      TypeSentence(*engine, sample.text);
    }
  }
  if (KxSuperEdit* engine = Engine(number_)) {
    engine->SetFocus();
    // The digits are typed as ASCII in each language; only the number differs.
    TypeKeys(language_ == foundation::Language::English  ? "2024"
             : language_ == foundation::Language::Arabic ? "1425"
                                                         : "1403");
    PumpUntilIdle();
  }
  if (KxSuperEdit* engine = Engine(latin_)) {
    engine->SetFocus();
    TypeKeys(Utf8("sample.latin"));
    PumpUntilIdle();
  }
  if (KxSuperEdit* engine = Engine(search_)) {
    // The field is emptied before history item 0 is chosen, so what it shows comes from the
    // history.
    engine->SetText(std::string(), false);
    if (KxEdit* edit = dynamic_cast<KxEdit*>(search_->GetWindow())) edit->SelectHistoryItem(0);
  }
  // Row 0 is the entry just chosen in search_, so the list and the field agree.
  list_->SetCurRow(0);
}

bool EditsGallery::Open(const GallerySession& session, std::string& error) {
  const skins::Table* table = skins::FindTable("edits_gallery");
  if (!table) {
    error = "the edits gallery has no skin table";
    return false;
  }
  // The bank is borrowed from the session and must outlive the gallery. Bank, language, skin,
  // sheet and page are all set before the Build methods, which read them.
  bank_ = &session.bank;
  language_ = session.language;
  skin_ = std::make_unique<skins::Skin>(*table, language_, skins::Skin::LibraryFiles(session.libraryFolder));
  sheet_ = std::make_unique<Sheet>(*this);
  if (!desk_.Open(*sheet_, skin_->Place("window"), error)) return false;
  page_ = std::make_unique<KxTabPage>(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  BuildEdits();
  BuildHistory();
  BuildLabels();
  page_->Create(sheet_.get());
  // Lets the new windows handle their pending messages before the first key is injected.
  PumpUntilIdle();
  TypeSamples();
  // Runs last, because typing into the other edits has moved the focus. A later call simply sets
  // the focus and the same range again.
  Stage();
  return true;
}

// The selection is shown while its edit has the focus.
void EditsGallery::Stage() {
  KxSuperEdit* engine = Engine(selection_);
  if (!engine) return;
  engine->SetFocus();
  // The length bounds the range for short text. Left to right, a length of 4 selects 0 to 4 and a
  // length of 20 selects 0 to 6. Right to left, 20 selects 15 to 20 and 3 selects 0 to 3.
  const int n = engine->GetTextLength();
  // The reading start's first word: at the right in right-to-left text.
  if (engine->GetDirection() == KxSuperEdit::kLeftToRight)
    engine->SetSelRange(0, std::min(n, 6), false);
  else
    engine->SetSelRange(std::max(0, n - 5), n, false);
  PumpUntilIdle();
}

EditsGallery::~EditsGallery() {
  // page_ is made after sheet_, so a page implies a sheet. The page goes first, while the sheet's
  // window still exists.
  if (page_) page_->Destroy(sheet_.get());
  page_.reset();
  if (sheet_) sheet_->DestroyWindow();
  desk_.DestroyWindow();
}

}  // namespace

// The gallery is handed over unopened; its controls exist only after Open.
std::unique_ptr<Gallery> MakeEditsGallery() { return std::make_unique<EditsGallery>(); }
