/*
 * Shows two notes on one sheet window, a right-to-left one that wraps and a left-to-right one that
 * does not, and fills both through injected key input. Open builds the skin, the sheet, the desk
 * and the page with the notes, and creates the page last. Stage then types the two key strings and
 * selects a word by a search, so it needs an Open that succeeded. The skin lends its pictures to
 * the sheet and the scroll bars, and the destructor takes the windows down from the page outwards.
 */
#include "editorgallery.h"

#include <string>

#include "edit/editorwindows.h"
#include "edit/kxeditwin.h"
#include "edit/kxtabeditwin.h"
#include "foundation/glyphtext.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"

namespace {

using namespace platform;

// Switches between the Persian and the Latin keyboard in a key string.
constexpr char kSwitch = '\x01';

// The Persian note as it is typed on the Persian keyboard (US keys):
// "این یادداشت را در برنامه Tavelon نوشتم. عِلم را در سال 1385 آموختم؛
// خواندن کتاب‌ها را به دوستانم پیشنهاد می‌کنم."
const std::string kPersianKeys = std::string("hdk dhnnhaj vh nv fvkhli ") + kSwitch + "Tavelon" + kSwitch +
                                 " k,ajl. uYgl vh nv shg 1385 Hl,ojlB o,hknk ;jhfMih vh fi n,sjhkl \\dakihn ldM;kl.";
// The carriage return is sent by TypeKeys as the Return key, so the note gets two rows.
const std::string kEnglishKeys =
    "Tavelon keeps notes in Persian, Arabic and English. This row of the note is long enough to scroll sideways "
    "when the note does not wrap.\rRow two is short.";

class EditorGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override;
  void Stage() override;
  ~EditorGallery() override;

 private:
  class Sheet : public Window {
   public:
    explicit Sheet(KxImage* picture) : picture_(picture) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
      // wParam carries the device context here. Returning 1 says the background is done, so the
      // base class must not erase over the sheet.
      if (msg == WM_ERASEBKGND) {
        DrawGallerySheet(reinterpret_cast<DC*>(wParam), picture_, GetClientRect());
        return 1;
      }
      if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) PostQuitMessage(0);
      return Window::WindowProc(msg, wParam, lParam);
    }

   private:
    // Borrowed from skin_, which is declared before sheet_ and so is destroyed after it.
    KxImage* picture_;
  };

  KxTabEditWin* AddNote(const char* place, const char* vbar, KxImage* track, bool leftToRight, bool wrap);
  static void TypeKeys(KxTabEditWin* note, const std::string& keys);

  // Points at the session's item bank, which must outlive the gallery.
  KxItemBank* bank_ = nullptr;
  std::unique_ptr<skins::Skin> skin_;
  GalleryDesk desk_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<KxTabPage> page_;
  KxTabEditWin* persian_ = nullptr;
  KxTabEditWin* english_ = nullptr;
};

// Place names tie a note to its bars: "rtl" takes its horizontal bar from "rtl.hbar", while the
// vertical bar's place is passed in. The note's constructor receives both bars, so they are made
// first.
KxTabEditWin* EditorGallery::AddNote(const char* place, const char* vbar, KxImage* track, bool leftToRight, bool wrap) {
  const std::string name = place;
  const RECT r = skin_->Place(place), v = skin_->Place(vbar), h = skin_->Place((name + ".hbar").c_str());
  auto* vertical = new KxTabScrollBar(bank_, nullptr, v.left, v.top, v.right, v.bottom, 18, track,
                                      skin_->Piece("vbar.thumb"), false, 0, 0, 10, 0, nullptr);
  auto* horizontal =
      new KxTabScrollBar(bank_, nullptr, h.left, h.top, h.right, h.bottom, 18, skin_->Piece("hbar.track"),
                         skin_->Piece("hbar.thumb"), true, 0, 0, 10, 0, nullptr);
  // Each note's settings in the gallery's own profile, kept in memory.
  AppProfile().WriteInt(("GalleryNote." + name).c_str(), "WordWrap", wrap ? 1 : 0);
  // The section name must match the one WordWrap was just written under.
  auto* note = new KxTabEditWin(bank_, r.left, r.top, r.right, r.bottom, ("GalleryNote." + name).c_str(), vertical,
                                horizontal, 2, false, leftToRight, 1, skins::kFieldYellow, foundation::kBlack);
  note->SetSelColors(foundation::kWhite, skins::kNavy);
  // Room for the ink of the glyphs at both ends of a row.
  note->SetMargins(4, 4, 2, 2);
  // Wrapped rows never run past the note's width, so its sideways bar is hidden, though it is
  // still made and added to the page.
  if (wrap) horizontal->Show(false);
  page_->AddItem(vertical);
  page_->AddItem(horizontal);
  page_->AddItem(note);
  return note;
}

bool EditorGallery::Open(const GallerySession& session, std::string& error) {
  const skins::Table* table = skins::FindTable("editor_gallery");
  if (!table) {
    error = "the editor gallery has no skin table";
    return false;
  }
  edit::RegisterEditorWindows();
  bank_ = &session.bank;
  skin_ = std::make_unique<skins::Skin>(*table, session.language, skins::Skin::LibraryFiles(session.libraryFolder));
  sheet_ = std::make_unique<Sheet>(skin_->Piece("window"));
  if (!desk_.Open(*sheet_, skin_->Place("window"), error)) return false;
  page_ = std::make_unique<KxTabPage>(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  persian_ = AddNote("rtl", "rtl.vbar", skin_->Piece("vbar.track"), false, true);
  english_ = AddNote("ltr", "ltr.vbar", skin_->Piece("short.track"), true, false);
  // Comes after both AddNote calls, so the page already holds the notes and bars when it is
  // created on the sheet.
  page_->Create(sheet_.get());
  return true;
}

void EditorGallery::TypeKeys(KxTabEditWin* note, const std::string& keys) {
  auto* window = dynamic_cast<KxEditWin*>(note->GetWindow());
  if (!window) return;
  window->Editor()->SetFocus();
  PumpUntilIdle();
  // Starting from the editor's real keyboard makes the first kSwitch change away from it. From
  // Persian, the first one gives Latin for "Tavelon" and the second goes back.
  bool latin = window->Editor()->State().language == edit::Keyboard::Latin;
  for (const char c : keys) {
    if (c == kSwitch) {
      latin = !latin;
      if (latin)
        window->SetLanguageLatin();
      else
        window->SetLanguageFarsi();
      continue;
    }
    if (c == '\r')
      InjectKeyPress(VK_RETURN);
    else
      InjectChar(static_cast<unsigned char>(c));
    // The language switch is a direct call, so earlier keys must be handled first, or it could
    // overtake them.
    PumpUntilIdle();
  }
}

// The Persian note is typed last and so keeps the focus for the Home key below.
void EditorGallery::Stage() {
  TypeKeys(english_, kEnglishKeys);
  TypeKeys(persian_, kPersianKeys);
  // A selection: a word found in the note.
  const glyph::GlyphText word = glyph::Utf8ToGlyphs("کتاب");
  if (auto* window = dynamic_cast<KxEditWin*>(persian_->GetWindow())) {
    // Typing leaves the caret at the end of the text, so it is moved before Find searches the
    // note.
    window->Editor()->SelectAll();
    InjectKeyPress(VK_HOME);
    PumpUntilIdle();
    persian_->Find(word.glyphs.c_str(), true);
  }
  PumpUntilIdle();
}

EditorGallery::~EditorGallery() {
  // The checks cover an Open that returned early, before the sheet or the page was made.
  if (page_ && sheet_) page_->Destroy(sheet_.get());
  page_.reset();
  if (sheet_) sheet_->DestroyWindow();
  desk_.DestroyWindow();
}

}  // namespace

std::unique_ptr<Gallery> MakeEditorGallery() { return std::make_unique<EditorGallery>(); }
