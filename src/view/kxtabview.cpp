/*
 * Keeps a text view's settings, marks and reading place in an item that works with or without a
 * window. View() picks the path in most methods: setters change the item's copy and repeat the
 * change on the window, while queries and moves go to the window and fall back to stored values or
 * a neutral answer. Construction sets the source before Init, which fills the defaults, ties in
 * the scroll bar and loads the saved place. WM_ITEM_DETACH and WM_ITEM_ATTACH carry state between
 * item and window, so code that needs the item's copy to be current detaches first.
 */
#include "view/kxtabview.h"

#include <algorithm>
#include <cassert>

#include "foundation/devreport.h"
#include "foundation/kxlistparag.h"
#include "foundation/kxparagraph.h"
#include "platform/profile.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "view/kxview.h"

namespace {

// The reading place in the item's profile section.
constexpr const char* kFirstParag = "FirstParag";
constexpr const char* kFirstLine = "FirstLine";
// The order of the keys matters: ReadPos and WritePos pair them by index with parag, absChar,
// charInLine and line.
constexpr const char* kAnchorKeys[] = {"StartSelParagNo", "StartSelAbsChNo", "StartSelChNo", "StartSelLineNo"};
constexpr const char* kEndKeys[] = {"EndSelParagNo", "EndSelAbsChNo", "EndSelChNo", "EndSelLineNo"};

// A key that is not in the profile reads as -1, so a place that was never saved comes back with -1
// in all four fields.
void ReadPos(const platform::Profile& profile, const std::string& section, const char* const (&keys)[4], KxVPos& pos) {
  pos.parag = profile.GetInt(section, keys[0], -1);
  pos.absChar = profile.GetInt(section, keys[1], -1);
  pos.charInLine = profile.GetInt(section, keys[2], -1);
  pos.line = profile.GetInt(section, keys[3], -1);
}

void WritePos(platform::Profile& profile, const std::string& section, const char* const (&keys)[4], const KxVPos& pos) {
  profile.WriteInt(section, keys[0], pos.parag);
  profile.WriteInt(section, keys[1], pos.absChar);
  profile.WriteInt(section, keys[2], pos.charInLine);
  profile.WriteInt(section, keys[3], pos.line);
}

}  // namespace

KxTabView::KxTabView(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                     KxParagraph* source, KxTabScrollBar* scrollBar, int borderStyle, int itemId, std::int16_t bookKey)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      core_(toolkit::Services::Get().fonts),
      scrollBar_(scrollBar),
      bookKey_(bookKey) {
  // Must come before Init, which counts the source's paragraphs to set the bar's range and to
  // check the saved place; without a source the count is 0 and the saved place would be dropped.
  core_.Engine().SetSource(source);
  core_.SetBorderStyle(borderStyle);
  Init();
}

KxTabView::KxTabView(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                     KxSuperList* list, KxTabScrollBar* scrollBar, int borderStyle, int itemId)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      core_(toolkit::Services::Get().fonts),
      scrollBar_(scrollBar),
      listModel_(list),
      listSource_(std::make_unique<KxListParag>(list)) {
  // The engine gets a plain pointer; the item owns the list source and has to keep it while the
  // engine uses it. This constructor leaves bookKey_ at 0.
  core_.Engine().SetSource(listSource_.get());
  core_.SetBorderStyle(borderStyle);
  Init();
}

void KxTabView::Init() {
  assert(scrollBar_ && "kxtabview: a view item needs its scroll-bar item");
  // The state takes its size from the item's rectangle, since there is no window to measure yet.
  core_.State().SetSize(Rect().Width(), Rect().Height());
  SetDefaults();
}

KxTabView::~KxTabView() {
  // The window writes the reading place back before it returns to the pool.
  if (GetWindow()) {
    // The message is sent, not posted, so the write-back is finished before ReleaseWindow gives up
    // the window.
    GetWindow()->SendMessage(WM_ITEM_DETACH, 0, reinterpret_cast<platform::LPARAM>(this));
    ReleaseWindow();
  }
  // Comes after the detach, so the place saved is the one the window has just written back and not
  // the one from the last showing.
  SaveState();
}

// Puts every setting back to its start value, then loads the saved place. It needs the source to
// be set already, because both BindScrollBar and LoadState count its paragraphs. Listeners added
// earlier are dropped, and so are the image and cursor settings.
void KxTabView::SetDefaults() {
  caretEnabled_ = selectionEnabled_ = enterClicksLink_ = restoreState_ = true;
  solidCurParag_ = colourBlocks_ = transitionPaint_ = false;
  core_.SetSenseCursor(0);
  core_.SetIconCursor(0);
  core_.SetAnnotCursor(0);
  core_.SetBookmarkCursor(0);
  core_.SetMarkImage(nullptr);
  core_.SetBookmarkImage(nullptr);
  core_.SetAnnotMarkImage(nullptr);
  backImage_ = nullptr;
  progressItem_ = nullptr;
  textParag_ = -1;
  backOrigin_ = {};
  listeners_ = {};
  KxFontManager* fonts = toolkit::Services::Get().fonts;
  // A fresh KxVInfo replaces the old tables before the defaults go in, so nothing added earlier
  // remains among them.
  core_.Info() = KxVInfo();
  core_.Info().SetDefaults(fonts);
  core_.State().AttachFontManager(fonts);
  rowRegion_ = nullptr;
  pressedLinkId_ = 0;
  BindScrollBar();
  LoadState();
  // Ids start at 1, which leaves 0 free as the "no mark" answer of the calls that return an id.
  core_.Counters().fill(1);
  caret_.parag = caret_.line = caret_.charInLine = caret_.absChar = 0;
  copyFlags_ = KxTabViewCopyFlags();
}

void KxTabView::BindScrollBar() {
  if (!scrollBar_) return;
  const int count = GetSource() ? GetSource()->GetParagCount() : 0;
  // The range runs over paragraph numbers: 120 paragraphs give 0 to 119, and an empty or absent
  // source gives 0 to 0 instead of a negative end.
  scrollBar_->SetRange(0, std::max(0, count - 1), true);
  scrollBar_->AddItemListener(this);
}

// An item without a name has no profile section, so it keeps the place its fields hold and only
// has it checked.
void KxTabView::LoadState() {
  if (GetName()) {
    const platform::Profile& profile = platform::AppProfile();
    const std::string section = ProfileSection();
    firstParag_ = profile.GetInt(section, kFirstParag, 0);
    firstLine_ = profile.GetInt(section, kFirstLine, 0);
    ReadPos(profile, section, kAnchorKeys, selAnchor_);
    ReadPos(profile, section, kEndKeys, selEnd_);
  }
  ValidateState();
}

// A saved place that does not fit the source is dropped: a first line past
// the end, and a selection with an end past it or only one end.
void KxTabView::ValidateState() {
  const int count = GetSource() ? GetSource()->GetParagCount() : 0;
  bool reset = false;
  // With no source or an empty one count is 0, so even paragraph 0 fails and the place is reset.
  // With 50 paragraphs a saved 49 is kept and a saved 50 is not. Only the paragraph is checked
  // here, not the line within it.
  if (firstParag_ < 0 || firstParag_ >= count) {
    SetFirstLine(0, 0);
    reset = true;
  }
  // A reset place also drops the selection, so the two cannot come from different states of the
  // source.
  if (reset || selAnchor_.parag >= count || selEnd_.parag >= count || selAnchor_.IsValid() != selEnd_.IsValid())
    ResetSelection();
}

// Writes the item's own fields and does not ask the window, so they must be written back first, as
// the destructor does; KeepState reads the window instead.
void KxTabView::SaveState() {
  if (GetName()) WritePlace(ProfileSection(), firstParag_, firstLine_, selAnchor_, selEnd_);
}

void KxTabView::KeepState() {
  if (GetName()) KeepStateAs(ProfileSection());
}

void KxTabView::KeepStateAs(const std::string& section) const {
  // Reads the window without detaching it, so the view goes on undisturbed and the item's stored
  // place is left as it was.
  if (const KxView* view = View()) {
    const auto [parag, line] = view->FirstShown();
    WritePlace(section, parag, line, view->GetSelStart(), view->GetSelEnd());
  } else {
    WritePlace(section, firstParag_, firstLine_, selAnchor_, selEnd_);
  }
}

void KxTabView::WritePlace(const std::string& section, std::int32_t parag, std::int32_t line, const KxVPos& anchor,
                           const KxVPos& end) {
  platform::Profile& profile = platform::AppProfile();
  // The batch lives until the function returns, so all ten writes fall within it; it has to be
  // declared before the first of them.
  platform::Profile::Batch batch(profile);
  profile.WriteInt(section, kFirstParag, parag);
  profile.WriteInt(section, kFirstLine, line);
  WritePos(profile, section, kAnchorKeys, anchor);
  WritePos(profile, section, kEndKeys, end);
}

// Copies the parts that flags selects from one item to another. The other item's window is
// detached so that its changes are in its copy, the parts are copied, and then the windows are
// attached again to take up the result. Parts not selected keep this item's values.
void KxTabView::CopyFrom(KxTabView& other, KxTabViewCopyFlags flags) {
  if (&other == this) return;
  // The other item's copy is made current first; its window is lent to it
  // again afterwards.
  platform::Window* otherWindow = other.GetWindow();
  if (otherWindow) otherWindow->SendMessage(WM_ITEM_DETACH, 0, reinterpret_cast<platform::LPARAM>(&other));
  view::ViewCore& from = other.core_;
  if (flags.pressedLinkId) pressedLinkId_ = other.pressedLinkId_;
  if (flags.caretEnabled) caretEnabled_ = other.caretEnabled_;
  if (flags.selectionEnabled) selectionEnabled_ = other.selectionEnabled_;
  if (flags.borderStyle) core_.SetBorderStyle(from.GetBorderStyle());
  if (flags.state) {
    // The size belongs to this item's rectangle, so it is saved across the assignment and put back
    // afterwards.
    const platform::SIZE size = core_.State().GetSize();
    core_.State() = from.State();
    // The assignment replaces the whole state, so it is tied again to this item's own info and
    // does not depend on the other item's.
    core_.State().SetInfo(&core_.Info());
    core_.State().SetSize(size.cx, size.cy);
  }
  if (flags.info) core_.CopyInfoFrom(from.Info());
  // The counters are held by position: 0 for marks, 1 for annotation marks, 2 for highlights and 3
  // for bookmarks. Copying a list without its counter can let a new id repeat one already in the
  // list.
  if (flags.nextMarkId) core_.Counters()[0] = from.Counters()[0];
  if (flags.nextHilitId) core_.Counters()[2] = from.Counters()[2];
  if (flags.nextAnnotId) core_.Counters()[1] = from.Counters()[1];
  if (flags.nextBookmarkId) core_.Counters()[3] = from.Counters()[3];
  if (flags.selEnd) selEnd_ = other.selEnd_;
  if (flags.selAnchor) selAnchor_ = other.selAnchor_;
  if (flags.marks) core_.Data().MutableMarks() = from.Data().Marks();
  if (flags.bookmarks) core_.Data().MutableBookmarks() = from.Data().Bookmarks();
  if (flags.annotMarks) core_.Data().MutableAnnotMarks() = from.Data().AnnotMarks();
  if (flags.hilits) core_.Data().MutableHilits() = from.Data().Hilits();
  if (flags.firstLine) SetFirstLine(other.firstParag_, other.firstLine_);
  if (flags.caret) caret_ = other.caret_;
  if (GetWindow()) GetWindow()->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(this));
  // The window is compared again because the attach above may have changed who holds it; the other
  // item gets the message only if it still has the same window.
  if (otherWindow && other.GetWindow() == otherWindow)
    otherWindow->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(&other));
}

int KxTabView::CreateWindow(platform::Window* parent) {
  AttachStandard(parent);
  return 1;
}

// Null when the item has no window, and also when its window is not a KxView. Callers test this
// result rather than GetWindow().
KxView* KxTabView::View() const { return dynamic_cast<KxView*>(GetWindow()); }

// Listeners.

int KxTabView::AddListener(platform::Window* window) {
  listeners_.AddWindow(window, 0);
  return 1;
}

int KxTabView::AddItemListener(KxTabItem* item) {
  listeners_.AddItem(item, 0);
  return 1;
}

int KxTabView::NotifyListeners(int event) {
  // Counted before the messages go out, so a listener that adds or removes others while handling
  // one does not change the result.
  const int count = listeners_.Count();
  listeners_.Notify(WM_VIEW_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this), toolkit::InformList::Select::All);
  return count;
}

// Tables and state: the item's copy, and the window's while there is one.

int KxTabView::AddFontGroup(int firstFont, int secondFont, foundation::Language group) {
  // The index returned is the one in the item's table; the window's own answer is dropped. Later
  // calls that take an index pass the same number to both, so an addition has to reach both
  // tables.
  const int index = core_.AddFontGroup(firstFont, secondFont, group);
  if (KxView* view = View()) view->AddFontGroup(firstFont, secondFont, group);
  return index;
}

int KxTabView::AddFontColor(int fontGroup, int palette, foundation::Language group) {
  const int index = core_.AddFontColor(fontGroup, palette, group);
  if (KxView* view = View()) view->AddFontColor(fontGroup, palette, group);
  return index;
}

int KxTabView::AddPalette(const KxPalette& palette) {
  const int index = core_.AddPalette(palette);
  if (KxView* view = View()) view->AddPalette(palette);
  return index;
}

void KxTabView::SetPalette(int n, const KxPalette& palette) {
  core_.SetPalette(n, palette);
  if (KxView* view = View()) view->SetPalette(n, palette);
}

void KxTabView::ResetFontGroups(foundation::Language group) {
  core_.ResetFontGroups(group);
  if (KxView* view = View()) view->ResetFontGroups(group);
}

void KxTabView::SetFlag1(bool on) {
  core_.SetFlag1(on);
  if (KxView* view = View()) view->SetFlag1(on);
}

void KxTabView::SetCurParagMode(bool on) {
  core_.SetCurParagMode(on);
  if (KxView* view = View()) view->SetCurParagMode(on);
}

void KxTabView::SetAlignment(int n) {
  core_.SetAlignment(n);
  if (KxView* view = View()) view->SetAlignment(n);
}

void KxTabView::SetLanguage(foundation::Language language) {
  core_.SetLanguage(language);
  if (KxView* view = View()) view->SetLanguage(language);
}

bool KxTabView::SetDynamicLineSpace(int n) {
  // The result tells whether the item's copy took the value; the window is given it in either
  // case.
  const bool ok = core_.SetDynamicLineSpace(n);
  if (KxView* view = View()) view->SetDynamicLineSpace(n);
  return ok;
}

bool KxTabView::SelectFontGroup(int n, foundation::Language group) {
  const bool ok = core_.SelectFontGroup(n, group);
  if (KxView* view = View()) view->SelectFontGroup(n, group);
  return ok;
}

bool KxTabView::SetIndent(int n) {
  const bool ok = core_.State().SetIndent(n);
  if (KxView* view = View()) view->SetIndent(n);
  return ok;
}

bool KxTabView::SelectPalette(int n) {
  const bool ok = core_.SelectPalette(n);
  if (KxView* view = View()) view->SelectPalette(n);
  return ok;
}

bool KxTabView::SetHorzMargins(int right, int left) {
  const bool ok = core_.SetHorzMargins(right, left);
  if (KxView* view = View()) view->SetHorzMargins(right, left);
  return ok;
}

bool KxTabView::SetVertMargins(int top, int bottom) {
  const bool ok = core_.SetVertMargins(top, bottom);
  if (KxView* view = View()) view->SetVertMargins(top, bottom);
  return ok;
}

void KxTabView::EnableCaret(bool on) {
  caretEnabled_ = on;
  // Turning the caret off turns selection off too, but turning it on does not bring selection
  // back: after EnableCaret(false) and EnableCaret(true) the item's selectionEnabled_ is still
  // false until EnableSelection(true).
  if (!on) selectionEnabled_ = false;
  if (KxView* view = View()) view->EnableCaret(on);
}

void KxTabView::EnableSelection(bool on) {
  selectionEnabled_ = on;
  if (KxView* view = View()) view->EnableSelection(on);
}

void KxTabView::SetMarkImage(KxImage* image) {
  core_.SetMarkImage(image);
  if (KxView* view = View()) view->SetMarkImage(image);
}

void KxTabView::SetBookmarkImage(KxImage* image) {
  core_.SetBookmarkImage(image);
  if (KxView* view = View()) view->SetBookmarkImage(image);
}

void KxTabView::SetAnnotMarkImage(KxImage* image) {
  core_.SetAnnotMarkImage(image);
  if (KxView* view = View()) view->SetAnnotMarkImage(image);
}

void KxTabView::SetSenseCursor(platform::HCURSOR cursor) {
  core_.SetSenseCursor(cursor);
  if (KxView* view = View()) view->SetSenseCursor(cursor);
}

// Marks and highlights.

bool KxTabView::RemoveHilit(std::int32_t id) {
  core_.Data().RemoveHilit(id);
  KxView* view = View();
  // The result is the window's, so it is false without a window, whatever the item's copy held.
  // RemoveBookmark and RemoveAnnotMark answer in the same way.
  return view && view->RemoveHilit(id);
}

void KxTabView::RemoveHilitsByColor(KxColor colour) {
  core_.Data().RemoveHilitsByColor(colour);
  if (KxView* view = View()) view->RemoveHilitsByColor(colour);
}

void KxTabView::ReplaceHilitColor(KxColor from, KxColor to) {
  core_.Data().ReplaceHilitColor(from, to);
  if (KxView* view = View()) view->ReplaceHilitColor(from, to);
}

bool KxTabView::RemoveBookmark(std::int32_t id) {
  core_.Data().RemoveBookmark(id);
  KxView* view = View();
  return view && view->RemoveBookmark(id);
}

bool KxTabView::RemoveAnnotMark(std::int32_t id) {
  core_.Data().RemoveAnnotMark(id);
  KxView* view = View();
  return view && view->RemoveAnnotMark(id);
}

// A shown view's lists are emptied; the item's follow at the next hiding.
void KxTabView::ClearMarks() {
  if (KxView* view = View())
    view->ClearMarks();
  else
    core_.ClearMarks();
}

void KxTabView::ClearBookmarks() {
  if (KxView* view = View())
    view->ClearBookmarks();
  else
    core_.ClearBookmarks();
}

void KxTabView::ClearAnnotMarks() {
  if (KxView* view = View())
    view->ClearAnnotMarks();
  else
    core_.ClearAnnotMarks();
}

void KxTabView::ClearHilits() {
  if (KxView* view = View())
    view->ClearHilits();
  else
    core_.ClearHilits();
}

bool KxTabView::HasMarks1() {
  // The window is asked first because ClearMarks empties only its list while one is attached, and
  // the item's copy may still hold the old marks.
  if (KxView* view = View()) return !view->Data().Marks().empty();
  return !core_.Data().Marks().empty();
}

view::MarksFileResult KxTabView::LoadMarks(const char* path, int typeMask, bool append) {
  if (!path) return view::MarksFileResult::kMissing;
  // The item and the window each read the file into their own lists. The result is that of the
  // item's reading, and a null path counts as a missing file.
  const view::MarksFileResult result = core_.LoadMarks(bookKey_, path, typeMask, append);
  if (KxView* view = View()) view->LoadMarks(bookKey_, path, typeMask, append);
  return result;
}

std::string KxTabView::MarksBytes(std::int16_t key, int typeMask) const {
  // KxView is itself a ViewCore, so one reference can stand for either the window's marks or the
  // item's, and the lists and id counters come from the same side.
  const view::ViewCore& core = View() ? static_cast<const view::ViewCore&>(*View()) : core_;
  return core.Data().SaveBytes(core.Counters(), key, typeMask, {}, false);
}

bool KxTabView::SaveMarks(const char* path, int typeMask, bool append) {
  if (!path) return false;
  // Saves from the window while there is one, since marks the user has just added reach the item's
  // copy only on detach.
  const view::MarksFileResult result =
      View() ? View()->SaveMarks(bookKey_, path, typeMask, append) : core_.SaveMarks(bookKey_, path, typeMask, append);
  return result == view::MarksFileResult::kOk;
}

std::int32_t KxTabView::AddMarkAtCaret() {
  KxView* view = View();
  // The caret's live position is in the window, so without one nothing is added and 0 is returned.
  // The calls below that need a caret, a selection or a scroll follow the same rule.
  return view ? view->AddMark() : 0;
}

std::int32_t KxTabView::AddBookmarkAtCaret() {
  KxView* view = View();
  return view ? view->AddBookmark() : 0;
}

std::int32_t KxTabView::AddAnnotMarkAtCaret() {
  KxView* view = View();
  return view ? view->AddAnnotMark() : 0;
}

std::int32_t KxTabView::AddHilitFromSelection(KxColor colour) {
  KxView* view = View();
  return view ? view->AddHilit(colour) : 0;
}

std::int32_t KxTabView::RemoveMarkAtCaret() {
  KxView* view = View();
  return view ? view->RemoveMarkAtCaret() : 0;
}

std::int32_t KxTabView::GetMarkIdAtCaret(int type) {
  KxView* view = View();
  return view ? view->GetMarkIdAtCaret(type) : 0;
}

std::int32_t KxTabView::GetMarkIdFromCaret(int type) {
  KxView* view = View();
  return view ? view->GetMarkIdFromCaret(type) : 0;
}

bool KxTabView::GoToHilit(std::int32_t id) {
  KxView* view = View();
  return view && view->GoToHilit(id);
}

bool KxTabView::GoToBookmark(std::int32_t id) {
  KxView* view = View();
  return view && view->GoToBookmark(id);
}

bool KxTabView::GoToAnnotMark(std::int32_t id) {
  KxView* view = View();
  return view && view->GoToAnnotMark(id);
}

std::int32_t KxTabView::GoToNextMark() {
  KxView* view = View();
  return view ? view->GoToNextMark() : 0;
}

std::int32_t KxTabView::GoToPrevMark() {
  KxView* view = View();
  return view ? view->GoToPrevMark() : 0;
}

// The reading place.

bool KxTabView::GoTo(std::int32_t parag, std::int32_t line, bool force) {
  // The item's place is stored even when a window does the move. Without a window this is the
  // whole move: the next showing can start from it, and the call reports success.
  SetFirstLine(parag, line);
  KxView* view = View();
  return view ? view->GoTo(parag, line, force) : true;
}

bool KxTabView::GoToAnchor(std::int32_t parag, std::int32_t id, bool force, int linesAbove) {
  if (KxView* view = View()) return view->GoToAnchor(parag, id, force, linesAbove);
  // Finding the anchor is left to the window, so without one the place is the start of the
  // paragraph, and id and linesAbove have no effect. GoToWord falls back in the same way.
  SetFirstLine(parag, 0);
  return true;
}

bool KxTabView::GoToWord(std::int32_t parag, int word, bool force) {
  if (KxView* view = View()) return view->GoToWord(parag, word, force);
  SetFirstLine(parag, 0);
  return true;
}

bool KxTabView::SelectCaretWord() {
  KxView* view = View();
  return view && view->SelectCaretWord();
}

std::int32_t KxTabView::GetCaretParagNo() {
  if (KxView* view = View()) return view->GetCaretParagNo();
  return caret_.parag;
}

bool KxTabView::GetSelParagRange(std::int32_t& first, std::int32_t& last) {
  if (KxView* view = View()) return view->GetSelParagRange(first, last);
  // Two equal ends mean an empty selection. On this return first and last are left unwritten, so
  // callers must test the result before using them.
  if (!selAnchor_.IsValid() || selAnchor_ == selEnd_) return false;
  first = selAnchor_.parag;
  last = selEnd_.parag;
  return true;
}

bool KxTabView::HasSelection() {
  if (KxView* view = View()) return view->HasSelection();
  if (!selAnchor_.IsValid() || selAnchor_ == selEnd_) return false;
  // More than a query: it also sets the paragraph from which windowless text extraction starts, so
  // calling it again in the middle of an extraction starts that over.
  textParag_ = selAnchor_.parag;
  return true;
}

bool KxTabView::IsValidRange(const KxVPos& from, const KxVPos& to) {
  if (KxView* view = View()) return view->IsValidRange(from, to);
  if (!from.IsValid() || from == to) return false;
  // Rewinds the extraction to the start of this range, as HasSelection does for the selection.
  textParag_ = from.parag;
  return true;
}

// Window only.

void KxTabView::GetCaretPoint(platform::POINT& point, int& height) {
  // Without a window neither output is written, so callers should give both a value beforehand.
  if (KxView* view = View()) view->GetCaretPoint(point, height);
}

std::uint32_t KxTabView::GetFocusTime() {
  KxView* view = View();
  return view ? view->GetFocusTime() : 0;
}

std::int32_t KxTabView::GetSenseId() {
  KxView* view = View();
  return view ? view->GetSenseId() : 0;
}

void KxTabView::ScrollLineDown() {
  if (KxView* view = View()) view->ScrollLineDown();
}

void KxTabView::ScrollLineUp() {
  if (KxView* view = View()) view->ScrollLineUp();
}

int KxTabView::LinkBottom(std::int32_t id) {
  KxView* view = View();
  if (!view) return -1;
  for (const KxRectSense& sense : view->Data().Senses())
    if (sense.kind == KxRectSense::kLink && sense.id == id) return sense.rect.bottom;
  return -1;
}

// Takes a distance such as LinkBottom gives; its -1 for "not shown" ends the call here. With a
// text window 100 pixels high, lines of 20 and a bottom of 130, one scroll leaves 110 and a second
// leaves 90, which fits, so the loop stops after two.
void KxTabView::ScrollToShow(int bottom) {
  KxView* view = View();
  if (!view || bottom < 0) return;
  const int height = view->TextWindow()->GetClientRect().Height();
  // A line at a time, each taking its height off the distance; the end of
  // the text stops it.
  while (bottom > height) {
    const KxLineInfo& top = view->Data().GetLineInfo(view->Engine().GetFirstVisLine());
    // The values are copied out before scrolling, because top is a reference into the view's line
    // table and the scroll may change what it refers to.
    const std::int32_t parag = top.parag, line = top.lineNo, step = top.height;
    // A line without height would never reduce the distance, so the loop would have no sure end.
    if (step <= 0) return;
    view->ScrollLineDown();
    const KxLineInfo& now = view->Data().GetLineInfo(view->Engine().GetFirstVisLine());
    // The same first line after a scroll means the view could not move any further.
    if (now.parag == parag && now.lineNo == line) return;
    bottom -= step;
  }
}

void KxTabView::Reload() {
  if (KxView* view = View()) view->Reload();
}

void KxTabView::ClearWindowFull() {
  if (KxView* view = View()) view->ClearWindowFull();
}

void KxTabView::Refresh(bool erase) {
  if (KxView* view = View()) view->Refresh(erase);
}

void KxTabView::CopyInfoToView() {
  if (KxView* view = View()) view->CopyInfoFromItem();
}

// The source.

int KxTabView::SetSource(KxParagraph* source, bool goToTop, bool reset) {
  // The stored place goes back to the start before the window is given the source, so item and
  // window agree. Without reset the old place is kept and is not checked here against the new
  // source.
  if (reset) {
    SetFirstLine(0, 0);
    ResetSelection();
    ResetCaret();
  }
  // A null source keeps the present one, so the call can be used just to refresh the view and the
  // bar's range after the source has changed.
  if (source) core_.Engine().SetSource(source);
  if (KxView* view = View()) {
    view->SetSource(GetSource(), goToTop, reset);
  } else if (scrollBar_) {
    // While no window is attached the item sets the bar's range itself; otherwise that is left to
    // the view's SetSource.
    const int count = GetSource() ? GetSource()->GetParagCount() : 0;
    scrollBar_->SetRange(0, std::max(0, count - 1), goToTop);
  }
  return 1;
}

int KxTabView::SetList(KxSuperList* list, bool goToTop, bool reset) {
  // Refused before anything is changed, so the item keeps its earlier source and place.
  if (!list) {
    foundation::DevReport("View Error : A view item was given no list");
    return 0;
  }
  listModel_ = list;
  // An item built over a paragraph source has no list source yet and gets one at its first list;
  // later calls reuse that object, so the engine's pointer to it stays valid.
  if (!listSource_) listSource_ = std::make_unique<KxListParag>();
  listSource_->SetList(list);
  core_.Engine().SetSource(listSource_.get());
  if (reset) {
    SetFirstLine(0, 0);
    ResetSelection();
    ResetCaret();
  }
  if (KxView* view = View()) {
    view->SetSource(GetSource(), goToTop, reset);
  } else if (scrollBar_) {
    scrollBar_->SetRange(0, std::max(0, GetSource()->GetParagCount() - 1), reset);
  }
  return 1;
}
