#include "edit/nameedit.h"

#include <algorithm>
#include <climits>

#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/shownname.h"
#include "convert/clipboardtext.h"
#include "convert/kxconvrt.h"
#include "edit/editkeys.h"
#include "edit/kxedit.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"
#include "platform/messages.h"
#include "platform/shellnamespace.h"

using foundation::Language;

namespace edit {

namespace {

// Faces: the Latin face of English edits, the editor face (storage
// layout) of Persian ones, the one-line edit face (screen layout) of
// Arabic ones; the sizes that fit a name edit's line.
constexpr int kLatinFace = 0;
constexpr int kStorageFace = 77;
constexpr int kScreenFace = 84;

// The tatweel, in UTF-8.
constexpr std::string_view kTatweel = "\xD9\x80";

// A name's storage glyphs; characters without a glyph (invalid bytes and
// control characters among them) become the replacement mark.
std::string StorageOf(const std::string& utf8) {
  std::string clean;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t n = c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut short is one bad byte: what follows stays.
    for (std::size_t k = 1; k < n; ++k)
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) n = 1;
    const std::string one = utf8.substr(i, n);
    const bool control = c < 0x20 || c == 0x7F;
    clean += !control && glyph::Utf8ToGlyphsReplacing(one) ? one : std::string(1, controls::kReplacementMark);
    i += n;
  }
  return glyph::Utf8ToGlyphsReplacing(clean).value_or(std::string());
}

// The Persian name edit: a digit ends the word before it as a blank or a
// sign does, so the letter before it takes the form it has at a word's end
// and the name holds no joining stroke the edit does not show.
class PersianNameEdit final : public KxEdit {
 public:
  using KxEdit::KxEdit;
  bool PreTranslateMessage(platform::MSG& msg) override {
    if (msg.message == platform::WM_CHAR && msg.hwnd == Inner()) {
      const int digit = DigitOfKey(static_cast<int>(msg.wParam), foundation::TheFarsi().GetKeyboard());
      if (digit >= 0) {
        Inner()->TypeSign(static_cast<std::uint8_t>('0' + digit));
        return true;
      }
    }
    return KxEdit::PreTranslateMessage(msg);
  }
};

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::unique_ptr<KxEdit> MakeNameEdit(Language language, int frameStyle, int limit) {
  // The edits' own room (199 bytes) would stop a long name at a byte the
  // user never sees, and the file would be saved under what was left.
  if (limit <= 0) limit = PATH_MAX + 1;
  switch (language) {
    case Language::English:
      // Bytes as typed: the storage glyph set, whose ASCII bytes are ASCII,
      // left to right in the Latin face.
      return std::make_unique<KxEdit>(kLatinFace, limit, KxSuperEdit::kLeftToRight, Language::Persian, frameStyle,
                                      Language::English);
    case Language::Persian:
      return std::make_unique<PersianNameEdit>(kStorageFace, limit, KxSuperEdit::kRightToLeft, Language::Persian,
                                               frameStyle, Language::Persian);
    case Language::Arabic:
      break;
  }
  return std::make_unique<KxEdit>(kScreenFace, limit, KxSuperEdit::kRightToLeft, Language::Arabic, frameStyle,
                                  Language::Persian);
}

Language NameEditLanguage(Language language, const std::string& name) {
  return language == Language::English && controls::ShowName(name).rightToLeft ? Language::Persian : language;
}

std::unique_ptr<KxEdit> MakeNameEditFor(Language language, const std::string& name, int frameStyle) {
  const Language shown = NameEditLanguage(language, name);
  std::unique_ptr<KxEdit> edit = MakeNameEdit(shown, frameStyle);
  // The interface's keyboard types Latin.
  if (shown != language) edit->Inner()->SetLatinKeys(true);
  return edit;
}

std::string NameEditText(const std::string& utf8, Language language, bool screen) {
  if (language == Language::English) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80)
        out += c >= 0x20 && c < 0x7F ? utf8[i] : controls::kReplacementMark;
      else if ((c & 0xC0) != 0x80)
        out += controls::kReplacementMark;
    }
    return out;
  }
  if (language == Language::Persian && !screen) return StorageOf(utf8);
  return KxConverter::Program().Convert(StorageOf(utf8), foundation::kCodeDisplay,
                                        language == Language::Arabic ? 1 : 0);
}

std::vector<bool> NameLatinLetters(const std::string& utf8) {
  // The screen glyphs keep each storage byte's place, and in storage an
  // ASCII letter is a Latin one.
  const std::string storage = StorageOf(utf8);
  std::vector<bool> letters(storage.size());
  for (std::size_t i = 0; i < storage.size(); ++i)
    letters[i] = glyph::StorageKind(static_cast<std::uint8_t>(storage[i])) == glyph::GlyphKind::Latin;
  return letters;
}

void PutNameInEdit(KxEdit& edit, const std::string& utf8, Language language) {
  std::string text = NameEditText(utf8, language);
  if (language == Language::English) {
    edit.SetText(text.c_str());
    return;
  }
  // The edit keeps the order on the screen: glyphs given from the right.
  std::reverse(text.begin(), text.end());
  edit.SetText(text.c_str());
  std::vector<bool> letters = NameLatinLetters(utf8);
  std::reverse(letters.begin(), letters.end());
  if (letters.size() == edit.Inner()->StoredText().size()) edit.Inner()->MarkLatin(letters);
}

std::string NameFromEdit(const KxEdit& edit, Language language) {
  const KxSuperEdit& engine = *edit.Inner();
  const std::string storage = engine.StorageText(0, static_cast<std::size_t>(engine.GetTextLength()));
  if (language == Language::English && IsAscii(storage)) return storage;
  std::string name = conv::StorageToClipboardUtf8(storage, foundation::TextLanguageOf(language));
  for (auto at = name.find(kTatweel); at != std::string::npos; at = name.find(kTatweel, at))
    name.erase(at, kTatweel.size());
  return name;
}

std::string PrintableName(const std::string& bytes) { return controls::IsolatedName(bytes); }

std::string WithName(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

RenameEdit::RenameEdit(Language language) : language_(language) {}

RenameEdit::~RenameEdit() { End(); }

void RenameEdit::Attach(KxFDListHost& host) {
  host.beginEdit = [this](platform::Window* list, const platform::RECT& rect, const std::string& name) {
    Begin(list, rect, name);
  };
  host.editedText = [this] { return Text(); };
  host.endEdit = [this] { End(); };
}

void RenameEdit::Begin(platform::Window* list, const platform::RECT& rect, const std::string& name) {
  End();
  editLanguage_ = NameEditLanguage(language_, name);
  edit_ = MakeNameEditFor(language_, name, 1);
  edit_->Create(0, rect, list, 0);
  PutNameInEdit(*edit_, name, editLanguage_);
  shown_ = edit_->GetText();
  bytes_ = name;
  edit_->SetFocus();
  // As file managers do: the name selected, so that typing replaces it.
  edit_->Inner()->SetSelRange(0, edit_->Inner()->GetTextLength(), false);
}

std::string RenameEdit::Text() const {
  if (!edit_) return {};
  return edit_->GetText() == shown_ ? bytes_ : NameFromEdit(*edit_, editLanguage_);
}

void RenameEdit::End() {
  if (edit_ && edit_->IsAlive()) edit_->DestroyWindow();
  edit_.reset();
}

}  // namespace edit
