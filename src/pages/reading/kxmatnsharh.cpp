/*
 * Runs the reading page that shows a base text with one of its commentaries, split or with either
 * one large. A commentary link in the base text fills links_, enables the keys that have a place
 * and shows the first; the key pad then switches between them. base_ and slot_ name the pair shown
 * and are turned into books through kMatn, so marks must be handed over before either changes.
 * Marks come from the book page's views on entry and go back on leaving. Layout changes pass
 * through OnTabChange, which sets sources before the tab builds its page and copies view settings
 * afterwards.
 */
#include "pages/reading/kxmatnsharh.h"

#include <algorithm>

#include "controls/kxtabkeypad.h"
#include "convert/kxconvrt.h"
#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "foundation/convertercodes.h"
#include "foundation/fontsample.h"
#include "foundation/kxstaticcollect.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxpavdlg.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingdialogs.h"
#include "platform/focus.h"
#include "platform/profile.h"
#include "shell/kxbasedlg.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/kxtabviewcopyflags.h"
#include "view/viewevent.h"

namespace {

constexpr const char* kSection = "MatnSharh";
constexpr int kBooks = 75;
// The text width of the page's views while it is current.
constexpr std::int16_t kTextWidth = 669;

// One base text with its commentary books in key order. Entries past `slots` are zero, and 0 is
// itself a valid book number, so a loop or lookup must stop at `slots` and not look for an end
// mark.
struct BaseText {
  int book;
  int slots;
  std::int8_t commentaries[KxMatnSharh::kMaxSlots];
};
// Commentary book 28 of base text 1 takes two slots: its first section
// (slot 3) and its others (slot 4).
constexpr BaseText kMatn[KxMatnSharh::kBaseTexts] = {
    {46, 9, {8, 22, 23, 25, 26, 35, 66, 69, 70}},
    {37, 6, {9, 10, 17, 28, 28, 42}},
    {60, 3, {21, 24, 71}},
    {45, 1, {20}},
    {29, 1, {7}},
};
// kSplitBook28 is an index into kMatn, not a book number. kBook28Slot is the first of two
// neighbouring slots, and LoadLinks reaches the second by adding 1, so the two entries of 28 must
// stay side by side.
constexpr int kSplitBook28 = 1, kBook28Slot = 3;

// The names of the base texts in the chooser.
constexpr const char* kBaseNames[KxMatnSharh::kBaseTexts] = {"آیین شاگردی", "الأصول", "بوستان خرد", "سياسة النفس",
                                                             "راه و رهرو"};

// The result can be null, so the methods here test it before they call anything on it.
KxTavlInfo* Provider() { return shell::Program::Get().provider; }

// What the page and the book view exchange: the marks of the four kinds
// and the numbers their next ones take.
KxTabViewCopyFlags SharedGroups() {
  KxTabViewCopyFlags f = KxTabViewCopyFlags::None();
  f.nextMarkId = f.nextHilitId = f.nextAnnotId = f.nextBookmarkId = 1;
  f.marks = f.bookmarks = f.annotMarks = f.hilits = 1;
  return f;
}

}  // namespace

// Gives -1 for an index outside the table, which the callers pass on as "no book".
int KxMatnSharh::MatnToBook(int base) { return base >= 0 && base < kBaseTexts ? kMatn[base].book : -1; }

int KxMatnSharh::SlotCount(int base) { return base >= 0 && base < kBaseTexts ? kMatn[base].slots : 0; }

// Direction 1 turns a slot into its book; any other value turns a book into its slot. With base 0,
// slot 3 gives book 25 and book 25 gives slot 3. The way back finds the first match only: with
// base 1, book 28 gives slot 3 and never 4, so LoadLinks has to tell the two parts apart itself.
// Anything not found or out of range gives -1.
int KxMatnSharh::SharhToBook(int base, int value, int direction) {
  if (base < 0 || base >= kBaseTexts || value < 0) return -1;
  const BaseText& b = kMatn[base];
  if (direction == 1) return value < b.slots ? b.commentaries[value] : -1;
  for (int k = 0; k < b.slots; ++k)
    if (b.commentaries[k] == value) return k;
  return -1;
}

std::string KxMatnSharh::BaseName(int base) {
  return base >= 0 && base < kBaseTexts ? foundation::ScreenGlyphsFromUtf8(kBaseNames[base]) : std::string();
}

// The profile is read first because CreatePanes chooses the books of both sources from base_ and
// slot_.
KxMatnSharh::KxMatnSharh(KxBaseDlg& host, KxTab* hostTab, KxItemBank* bank)
    : host_(host), hostTab_(hostTab), bank_(bank) {
  for (pages::SharhLink& l : links_) l = {};
  ReadProfile();
  CreateSkin();
  CreatePanes();
  CreateStateTab();
}

KxMatnSharh::~KxMatnSharh() {
  ReleaseSkin();
  WriteProfile();
}

// Profile values are outside input: each out of its range reads as its
// default, so none indexes past the base texts or their slots.
void KxMatnSharh::ReadProfile() {
  const platform::Profile& profile = platform::AppProfile();
  const int state = profile.GetInt(kSection, "State", 0);
  const int prev = profile.GetInt(kSection, "PrevStat", 0);
  const int base = profile.GetInt(kSection, "CurentMatn", 0);
  const int slot = profile.GetInt(kSection, "CurentSharh", -1);
  state_ = state >= kSplit && state <= kCommentaryMax ? state : kSplit;
  prevState_ = prev >= kSplit && prev <= kCommentaryMax ? prev : kSplit;
  base_ = base >= 0 && base < kBaseTexts ? base : 0;
  // The limit depends on the base text, so base_ must be settled before this line. Base 3 has one
  // slot: a stored slot 2 becomes -1, which stands for no commentary chosen.
  slot_ = slot >= -1 && slot < SlotCount(base_) ? slot : -1;
  sharhSectionShown_ = static_cast<std::int16_t>(profile.GetInt(kSection, "ShrhVolum", -1));
  sharhPageShown_ = static_cast<std::int16_t>(profile.GetInt(kSection, "ShrhPage", -1));
  sharhActive_ = profile.GetInt(kSection, "ActShrView", 0) != 0;
}

void KxMatnSharh::WriteProfile() const {
  platform::Profile& profile = platform::AppProfile();
  platform::Profile::Batch batch(profile);
  profile.WriteInt(kSection, "State", state_);
  profile.WriteInt(kSection, "PrevStat", prevState_);
  profile.WriteInt(kSection, "CurentMatn", base_);
  profile.WriteInt(kSection, "CurentSharh", slot_);
  profile.WriteInt(kSection, "ShrhVolum", sharhSectionShown_);
  profile.WriteInt(kSection, "ShrhPage", sharhPageShown_);
  profile.WriteInt(kSection, "ActShrView", sharhActive_ ? 1 : 0);
}

void KxMatnSharh::CreatePanes() {
  KxTavlInfo* provider = Provider();
  if (provider)
    linkFiles_.Open(provider->GetDataFileName(data::kFileLinkIndex), provider->GetDataFileName(data::kFileLinks));
  baseSource_ = std::make_unique<KxBookParag>(provider);
  baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base_)));
  sharhSource_ = std::make_unique<KxBookParag>(provider);
  // With slot_ at -1 the lookup gives -1 too, and the source starts without a book. HasCommentary
  // relies on this.
  sharhSource_->SetBook(static_cast<std::int16_t>(SharhToBook(base_, slot_, 1)));
  baseNames_ = std::make_unique<KxStaticCollect>(kBaseTexts, 0, nullptr);
  for (int i = 0; i < kBaseTexts; ++i) baseNames_->Add(BaseName(i));
  baseNames_->Freeze();
  // Both section lists start empty but are never null, so FillSectionList can hand one to an edit
  // even when the first book has no sections to list.
  baseSections_ = std::make_unique<KxStaticCollect>(1, 0, nullptr);
  sharhSections_ = std::make_unique<KxStaticCollect>(1, 0, nullptr);
}

// Null when the host's page 0 is absent or of another type; the callers treat that as having no
// book views to exchange marks with.
KxTavelView* KxMatnSharh::BookPage() const { return dynamic_cast<KxTavelView*>(host_.PageAt(0)); }

// The book page's own view of a book, or null. The range test lets callers pass the -1 of a failed
// lookup straight in.
KxTabView* KxMatnSharh::BookViewOf(int book) const {
  KxTavelView* page = BookPage();
  if (!page || book < 0 || book >= kBooks) return nullptr;
  return page->GetViewItems()[book];
}

// Both parts are needed: slot_ is the key chosen, while the source may hold no book.
bool KxMatnSharh::HasCommentary() const { return slot_ >= 0 && sharhSource_->GetBook() >= 0; }

void KxMatnSharh::TakeShared(KxTabView& to, KxTabView& from) { to.CopyFrom(from, SharedGroups()); }

// Brings in the marks made on the book page since the last visit, for all base texts and not just
// the one shown, because the user can switch between them without entering again. entered_ then
// tells the next state tab build that this is the first one after entry.
void KxMatnSharh::OnPageEnter() {
  for (int i = 0; i < kBaseTexts; ++i)
    if (KxTabView* own = BookViewOf(MatnToBook(i))) TakeShared(*baseViews_[static_cast<std::size_t>(i)], *own);
  if (slot_ >= 0)
    if (KxTabView* own = BookViewOf(sharhSource_->GetBook())) TakeShared(*CommentaryView(), *own);
  // The provider lays out for the page's views while it is current.
  if (KxTavlInfo* provider = Provider()) savedTextWidth_ = provider->SetTextWidth(kTextWidth);
  entered_ = true;
}

// Undoes OnPageEnter: the provider gets its former text width and the books' own views get the
// marks back. A saved width of -1 means none was stored, so a second call leaves the provider's
// width alone.
void KxMatnSharh::OnPageLeave() {
  if (KxTavlInfo* provider = Provider(); provider && savedTextWidth_ >= 0) provider->SetTextWidth(savedTextWidth_);
  savedTextWidth_ = -1;
  // The loop below reads the base texts' split views only. What was done in the large view must
  // therefore be copied down first, or its marks would not reach the book page.
  if (baseSet_ == 1) SplitBaseView()->CopySettingsFrom(*maxBaseView_);
  if (slot_ >= 0)
    if (KxTabView* own = BookViewOf(sharhSource_->GetBook())) TakeShared(*own, *CommentaryView());
  for (int i = 0; i < kBaseTexts; ++i)
    if (KxTabView* own = BookViewOf(MatnToBook(i))) TakeShared(*own, *baseViews_[static_cast<std::size_t>(i)]);
}

void KxMatnSharh::KeepChangedMarks() {
  const bool written = WriteShownMarks();
  // Under a dialog of the page nothing is said: a file not written is tried
  // again, and said, once the dialog is done.
  if (KxTavelView* page = BookPage(); page && platform::GetActiveWindow() == &host_) page->SayIfNotWritten(written);
}

// While this page is current its views hold the newest marks, so the book page is given a function
// that names the view to read for each book. Without a book page the result is true, as nothing
// failed to be written.
bool KxMatnSharh::WriteShownMarks() {
  KxTavelView* page = BookPage();
  if (!page) return true;
  // Once the page is left, the books' own views have its marks back.
  if (!host_.IsAlive() || host_.CurrentPage() != KxBaseDlg::kCommentary) return page->WriteChangedMarks();
  return page->WriteChangedMarks([this](int book) -> KxTabView* {
    // The commentary and base books in kMatn do not overlap, so a book number leads to one pane
    // only.
    if (HasCommentary() && book == sharhSource_->GetBook()) return CommentaryView();
    // The base text shown may be in the large view; the others keep theirs.
    if (book == MatnToBook(base_) && baseView_) return baseView_;
    for (int i = 0; i < kBaseTexts; ++i)
      if (book == MatnToBook(i)) return baseViews_[static_cast<std::size_t>(i)];
    return nullptr;
  });
}

// Tells which pane had the focus last. Equal times count for the commentary, and with one view
// missing the answer is whether the commentary view exists.
bool KxMatnSharh::CommentaryActive() const {
  KxTabView* base = baseView_;
  KxTabView* sharh = CommentaryView();
  if (!base || !sharh) return sharh != nullptr;
  return !(base->GetFocusTime() > sharh->GetFocusTime());
}

// Fills links_ from link entry `n`, one record per slot of the current base text. Slots are
// emptied first so that no place of an earlier link survives, and records of books that do not
// comment on this base text are dropped.
void KxMatnSharh::LoadLinks(std::int32_t n) {
  for (pages::SharhLink& l : links_) l = {};
  KxTavlInfo* provider = Provider();
  // Paragraph numbers here are global and the end is exclusive: a book running from 100 to 150
  // owns 100 to 149. A negative first paragraph means the book has none.
  const auto inBook = [provider](std::int32_t parag, int book) {
    if (!provider) return false;
    const std::int32_t first = provider->GetBookFirstParag(book), end = provider->GetBookParagEnd(book);
    return first >= 0 && parag >= first && parag < end;
  };
  for (const pages::SharhLink& record : linkFiles_.Read(n, inBook)) {
    const int slot = SharhToBook(base_, record.book, 0);
    if (slot < 0) continue;
    // SharhToBook answers slot 3 for both parts of book 28, so the paragraph's section decides:
    // section 0 stays in slot 3, a higher one goes to slot 4. A record whose address cannot be
    // found is skipped, since its part is unknown.
    if (base_ == kSplitBook28 && slot == kBook28Slot) {
      // Book 28 is read in two parts: its first section, and the others.
      int book = 0, section = 0, page = 0;
      if (!provider || !provider->GetParagAddress(record.parag, &book, &section, &page)) continue;
      if (section != 0) {
        links_[kBook28Slot + 1] = record;
        continue;
      }
    }
    if (!links_[static_cast<std::size_t>(slot)].IsEmpty()) continue;  // the first record wins
    links_[static_cast<std::size_t>(slot)] = record;
  }
}

// Returns false for a sense number below the commentary bit, so that the caller can try it as a
// footnote. Otherwise it takes the link as handled, even when no slot gets a record; then the keys
// are all disabled and the commentary shown stays.
bool KxMatnSharh::OnCommentaryLink(std::int32_t senseId) {
  if (senseId < static_cast<std::int32_t>(data::kCommentaryLinkBit)) return false;
  if (state_ == kBaseMax) Command(kBaseMinimise);
  // The link bit only marks the kind of link; with it masked off, the rest is the entry number to
  // read.
  LoadLinks(senseId & ~static_cast<std::int32_t>(data::kCommentaryLinkBit));
  KxTabKeyPad* pad = keyPads_[static_cast<std::size_t>(base_)];
  const int count = SlotCount(base_);
  int first = -1;
  for (int k = 0; k < count; ++k) {
    const bool filled = !links_[static_cast<std::size_t>(k)].IsEmpty();
    pad->EnableKey(k, filled);
    if (filled && first < 0) first = k;
  }
  if (first >= 0) {
    pad->PressKey(first);
    ShowSharh(first);
  }
  if (platform::Window* w = pad->GetWindow()) w->Invalidate();
  return true;
}

// Puts the commentary of `slot` into the pane and goes to its linked word. View events are off
// throughout, so the moves made here are not taken for the user's, and both ways out restore the
// former value instead of switching them on.
void KxMatnSharh::ShowSharh(int slot) {
  if (slot < 0 || slot >= SlotCount(base_)) return;
  const pages::SharhLink& link = links_[static_cast<std::size_t>(slot)];
  KxTabView* view = CommentaryView();
  // An empty slot (keys brought back after a restart) shows its
  // commentary where the book view left it, with no word to go to.
  const int book = link.IsEmpty() ? SharhToBook(base_, slot, 1) : link.book;
  const bool wasViewEvents = viewEvents_;
  viewEvents_ = false;
  // The commentary is already in the pane, so only the caret moves. The slot is compared as well
  // as the book because slots 3 and 4 of base 1 share book 28.
  if (slot == slot_ && sharhSource_->GetBook() == book) {
    if (!link.IsEmpty() && view->GoToWord(sharhSource_->ToLocalParag(link.parag), link.word, true))
      view->SelectCaretWord();
    viewEvents_ = wasViewEvents;
    return;
  }
  // The outgoing commentary must give its marks back while slot_ and the view still belong to it.
  // After that slot_ and the source's book are set before FillSectionList, which reads both.
  SyncPanes(slot_, 0);
  slot_ = slot;
  sharhSource_->SetBook(static_cast<std::int16_t>(book));
  FillSectionList(sharhSet_, false);
  view->SetSource(sharhSource_.get(), true, true);
  SyncPanes(slot, 1);
  if (link.IsEmpty()) {
    if (KxTabView* own = BookViewOf(book)) view->CopySettingsFrom(*own);
  } else {
    // Links hold global paragraph numbers while the view counts within its book, hence the
    // conversion; a negative result means there is no place to go to.
    const std::int32_t local = sharhSource_->ToLocalParag(link.parag);
    if (local >= 0 && view->GoToWord(local, link.word, true)) view->SelectCaretWord();
  }
  int section = -1, page = -1;
  ViewAddress(view, false, &section, &page);
  const bool wasEditEvents = editEvents_;
  editEvents_ = false;
  ShowSharhAddress(section, page);
  editEvents_ = wasEditEvents;
  viewEvents_ = wasViewEvents;
}

// Direction 1 brings marks from the book page's view into the commentary pane, any other value
// takes them back. The book is looked up with base_, so a call for the outgoing commentary must
// come before base_ changes. A negative slot does nothing.
void KxMatnSharh::SyncPanes(int slot, int direction) {
  if (slot < 0) return;
  KxTabView* own = BookViewOf(SharhToBook(base_, slot, 1));
  KxTabView* view = CommentaryView();
  if (!own || !view) return;
  if (direction == 1)
    TakeShared(*view, *own);
  else
    TakeShared(*own, *view);
}

void KxMatnSharh::OnFootnoteLink(std::int32_t group) {
  KxTavelView* page = BookPage();
  if (!page || !pages::IsFootnoteGroup(group)) return;
  KxPavDlg window(bank_, page->GetPavParag(), &host_);
  window.ShowGroup(group);
}

// Used after a change of base text: its links are emptied then, so no key may be pressed until a
// link in the new text fills them.
void KxMatnSharh::DisableKeys(int base) {
  KxTabKeyPad* pad = keyPads_[static_cast<std::size_t>(base)];
  for (int k = 0; k < SlotCount(base); ++k) pad->EnableKey(k, false);
  if (platform::Window* w = pad->GetWindow()) w->Invalidate();
}

// Switches to another base text and drops the commentary, which belongs to the old one. An
// unchanged or out-of-range index returns early, so choosing the current text keeps its commentary
// and links.
void KxMatnSharh::ChangeMatn(int base) {
  if (base < 0 || base >= kBaseTexts || base == base_) return;
  // Comes before base_ and slot_ change, as both are needed to find the book that gets the marks.
  SyncPanes(slot_, 0);
  for (pages::SharhLink& l : links_) l = {};
  if (state_ == kBaseMax) {
    // One large view serves all base texts, so the outgoing text's state is saved in its split
    // view before base_ moves on. Once the new source is set, the new text's state is loaded the
    // same way.
    SplitBaseView()->CopySettingsFrom(*maxBaseView_);
    base_ = base;
    slot_ = -1;
    FillSectionList(1, true);
    baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base)));
    maxBaseView_->SetSource(baseSource_.get(), true, true);
    maxBaseView_->CopySettingsFrom(*SplitBaseView());
    int section = 0, page = 0;
    if (ViewAddress(maxBaseView_, true, &section, &page)) ShowMatnAddress(base_, section, page);
    bookTab_->SelectPage(base);
    sharhSource_->SetBook(-1);
  } else {
    base_ = base;
    slot_ = -1;
    FillSectionList(0, false);
    sharhPage_[sharhSet_]->Show(false);
    sharhSource_->SetBook(-1);
    sharhViews_[0]->SetSource(sharhSource_.get(), true, true);
    baseTab_->SelectPage(base);
    // Without its window the base tab reports nothing: do what its page
    // change would.
    if (!baseTab_->GetWindow()) {
      baseView_ = state_ == kBaseMax ? maxBaseView_ : SplitBaseView();
      baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base)));
      SplitBaseView()->SetSource(baseSource_.get(), false, false);
      bookTab_->SelectPage(base);
    }
  }
  DisableKeys(base);
}

// Rebuilds the list of section names for the base text or the commentary and shows or hides the
// edit of layout `set`. The book comes from base_, or from slot_ and the commentary source, so
// these must be up to date before the call.
void KxMatnSharh::FillSectionList(int set, bool base) {
  KxTavlInfo* provider = Provider();
  KxTabEdit* edit = base ? baseSection_[set] : sharhSection_[set];
  std::unique_ptr<KxStaticCollect>& list = base ? baseSections_ : sharhSections_;
  bool& shown = base ? baseSectionsShown_ : sharhSectionsShown_;
  const int book = base ? MatnToBook(base_) : (slot_ >= 0 ? sharhSource_->GetBook() : -1);
  const int n = provider && book >= 0 ? provider->GetSectionCount(book) : 0;
  // A book with one section offers no choice, so its edit is hidden, just as when there is no book
  // or provider. The shown flag goes false too, which keeps the address methods from selecting in
  // it.
  if (n <= 1) {
    if (edit) {
      edit->SetHistory(3, list.get(), false);
      edit->Show(false);
    }
    shown = false;
    return;
  }
  auto fresh = std::make_unique<KxStaticCollect>(n, 0, nullptr);
  const foundation::Language language = provider->GetBookLanguage(book);
  for (int s = 0; s < n; ++s) {
    const std::uint8_t* record = provider->GetSection(book, s);
    const char* name = record ? reinterpret_cast<const char*>(record) : "";
    fresh->Add(KxConverter::Program().Convert(name, foundation::kCodeDisplay,
                                              language == foundation::Language::Arabic ? 1 : 0));
  }
  fresh->Freeze();
  // The edits of both layouts share the list. All are pointed to the new one before the move below
  // frees the old, so that none is left with a dead pointer.
  for (KxTabEdit* e : base ? baseSection_ : sharhSection_)
    if (e) e->SetHistory(3, fresh.get(), false);
  list = std::move(fresh);
  if (edit) edit->Show(true);
  shown = true;
}

// Finds the section and page of the caret. The view knows only a paragraph within its book, so the
// source turns it into a global number for the provider to look up. On failure both results are
// -1, which the callers can pass on as "no address".
bool KxMatnSharh::ViewAddress(KxTabView* view, bool base, int* section, int* page) {
  *section = *page = -1;
  KxTavlInfo* provider = Provider();
  KxBookParag* source = base ? baseSource_.get() : sharhSource_.get();
  if (!provider || !view || source->GetBook() < 0) return false;
  const std::int32_t global = source->ToGlobalParag(view->GetCaretParagNo());
  int book = 0;
  if (!provider->GetParagAddress(global, &book, section, page)) {
    *section = *page = -1;
    return false;
  }
  return true;
}

// Writes the base text's address into the edits of the current layout. Negative parts are left as
// they are, unlike in ShowSharhAddress, where they hide the edit.
void KxMatnSharh::ShowMatnAddress(int base, int section, int page) {
  KxTabEdit* chooser = baseChooser_[baseSet_];
  if (chooser && chooser->GetHistoryIndex() != base) chooser->SelectHistoryItem(base);
  if (baseSectionsShown_ && section >= 0) {
    baseSection_[baseSet_]->SelectHistoryItem(section);
    baseSectionShown_ = static_cast<std::int16_t>(section);
  }
  // Pages count from 0 but are shown from 1, so page 4 appears as 5. An edit that already shows
  // the right number is not written again.
  if (page >= 0 && basePage_[baseSet_]->GetInt() != page + 1) {
    basePage_[baseSet_]->SetInt(page + 1);
    basePageShown_ = static_cast<std::int16_t>(page);
  }
}

// Passing -1 for both parts hides both edits; this is how a page without a commentary is shown.
void KxMatnSharh::ShowSharhAddress(int section, int page) {
  KxTabEdit* chooser = sharhSection_[sharhSet_];
  if (section < 0 || !sharhSectionsShown_) {
    chooser->Show(false);
  } else {
    chooser->Show(true);
    chooser->SelectHistoryItem(section);
    sharhSectionShown_ = static_cast<std::int16_t>(section);
  }
  KxTabEdit* pageEdit = sharhPage_[sharhSet_];
  if (page < 0 || !HasCommentary()) {
    pageEdit->Show(false);
  } else {
    pageEdit->Show(true);
    if (pageEdit->GetInt() != page + 1) {
      pageEdit->SetInt(page + 1);
      sharhPageShown_ = static_cast<std::int16_t>(page);
    }
  }
}

// Handles the phases of a page change in the state tab and the base tab. Before creation the
// state, sources and section lists are set; after creation settings are copied between views,
// addresses shown and the focus placed. Events go off in the first phase and on again at the end
// of the second, so an early return added after creation would leave them off.
void KxMatnSharh::OnTabChange(WPARAM event, LPARAM sender) {
  auto* tab = reinterpret_cast<KxTab*>(sender);
  const int e = static_cast<int>(event);
  KxTavlInfo* provider = Provider();
  if (e == kTabBeforeDestroy) {
    // Must be noted while the old views and their focus times can still be compared; the focus is
    // placed by it after the new page is created.
    sharhActive_ = CommentaryActive();
    return;
  }
  if (e == kTabBeforeCreate) {
    EventsOff();
    if (tab == stateTab_) {
      if (provider) provider->EnableLinks(1);
      prevState_ = state_;
      state_ = tab->GetCurPage();
      if (state_ == kSplit) {
        // SelectPage below can make the base tab report a change of its own. The flag keeps that
        // report from setting the base text a second time, and is raised again once the split page
        // is created.
        baseTabEvents_ = false;
        baseSet_ = sharhSet_ = 0;
        FillSectionList(0, true);
        baseTab_->SelectPage(base_);
        baseView_ = SplitBaseView();
        baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base_)));
        baseView_->SetSource(baseSource_.get(), false, false);
        // Coming back from the large base text with a commentary chosen, the split commentary view
        // still has its source and place, so it is left alone. In the other cases the source is
        // set anew.
        if (!(prevState_ == kBaseMax && HasCommentary())) {
          FillSectionList(0, false);
          if (!entered_) sharhSource_->SetBook(static_cast<std::int16_t>(SharhToBook(base_, slot_, 1)));
          // Without a book the view would go on holding the marks of the commentary it showed
          // before, so the four kinds are cleared.
          if (sharhSource_->GetBook() < 0) {
            sharhViews_[0]->ClearMarks();
            sharhViews_[0]->ClearAnnotMarks();
            sharhViews_[0]->ClearHilits();
            sharhViews_[0]->ClearBookmarks();
          }
          sharhViews_[0]->SetSource(sharhSource_.get(), !entered_, !entered_);
        }
      } else if (state_ == kBaseMax) {
        baseSet_ = 1;
        baseView_ = maxBaseView_;
        FillSectionList(1, true);
        baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base_)));
        maxBaseView_->SetSource(baseSource_.get(), !entered_, !entered_);
      } else {
        sharhSet_ = 1;
        FillSectionList(1, false);
        sharhSource_->SetBook(static_cast<std::int16_t>(SharhToBook(base_, slot_, 1)));
        sharhViews_[1]->SetSource(sharhSource_.get(), !entered_, !entered_);
      }
      // Only the first build after entry counts as entering; later layout changes pass the
      // opposite flags to SetSource.
      entered_ = false;
    } else if (tab == baseTab_ && baseTabEvents_) {
      base_ = tab->GetCurPage();
      baseView_ = SplitBaseView();
      FillSectionList(0, true);
      baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base_)));
      baseView_->SetSource(baseSource_.get(), false, false);
    }
    return;
  }
  if (e != kTabAfterCreate) return;
  int section = -1, page = -1;
  if (tab == stateTab_) {
    if (state_ == kSplit) {
      baseSet_ = sharhSet_ = 0;
      // Leaving a large view, its settings go back to the matching split view. prevState_ says
      // which of the two was large, so it must have been set before state_ was overwritten.
      if (prevState_ == kCommentaryMax) sharhViews_[0]->CopySettingsFrom(*sharhViews_[1]);
      if (prevState_ == kBaseMax) SplitBaseView()->CopySettingsFrom(*maxBaseView_);
      ViewAddress(SplitBaseView(), true, &section, &page);
      ShowMatnAddress(base_, section, page);
      bookTab_->SelectPage(base_);
      if (HasCommentary()) {
        ViewAddress(sharhViews_[0], false, &section, &page);
        ShowSharhAddress(section, page);
      } else {
        ShowSharhAddress(-1, -1);
      }
      if (sharhActive_) Focus(sharhViews_[0]);
      baseTabEvents_ = true;
    } else if (state_ == kBaseMax) {
      baseSet_ = 1;
      maxBaseView_->CopySettingsFrom(*SplitBaseView());
      ViewAddress(maxBaseView_, true, &section, &page);
      ShowMatnAddress(base_, section, page);
      Focus(maxBaseView_);
    } else {
      sharhSet_ = 1;
      if (prevState_ == kSplit) sharhViews_[1]->CopySettingsFrom(*sharhViews_[0]);
      if (HasCommentary()) {
        ViewAddress(sharhViews_[1], false, &section, &page);
        ShowSharhAddress(section, page);
        Focus(sharhViews_[1]);
      } else {
        ShowSharhAddress(-1, -1);
      }
    }
  } else if (tab == baseTab_) {
    ViewAddress(SplitBaseView(), true, &section, &page);
    ShowMatnAddress(base_, section, page);
    bookTab_->SelectPage(base_);
    // With the commentary last active the focus is not pulled to the base text when that text
    // changes.
    if (!sharhActive_) Focus(SplitBaseView());
  }
  EventsOn();
}

// Only the pad of the current base text is heard; a slot number from another pad would mean a
// different commentary.
void KxMatnSharh::OnKeyPad(WPARAM event, LPARAM sender) {
  auto* pad = reinterpret_cast<KxTabKeyPad*>(sender);
  if (pad != keyPads_[static_cast<std::size_t>(base_)]) return;
  int slot = -1;
  if (event == 2) {
    slot = pad->GetLastKey();
  } else if (event == 5) {
    slot = pad->GetFirstDownKey(true);
  } else if (event == 6) {
    // A click on the key already down lets it up: it goes down again, and
    // its commentary scrolls back to the linked word.
    // (The pad tells nothing while it tells this: the page shows it.)
    if (pad->GetFirstDownKey(true) < 0 && slot_ >= 0 && pad->GetLastKey() == slot_) {
      pad->PressKey(slot_);
      ShowSharh(slot_);
    }
    return;
  } else {
    return;
  }
  // A pad that reports no key chooses nothing.
  if (slot < 0) return;
  ShowSharh(slot);
}

// Takes what the two shown views report and ignores any other view, such as one of a layout not in
// use.
void KxMatnSharh::OnViewNotify(WPARAM event, LPARAM sender) {
  if (!viewEvents_) return;
  auto* view = reinterpret_cast<KxTabView*>(sender);
  const bool base = view == baseView_;
  if (!base && view != CommentaryView()) return;
  switch (static_cast<int>(event)) {
    case view::kViewLinkUp: {
      const std::int32_t sense = view->GetSenseId();
      // Only the base text can open commentaries. A link it does not recognise, and any link in
      // the commentary, is tried as a footnote.
      if (base && OnCommentaryLink(sense)) break;
      OnFootnoteLink(sense);
      break;
    }
    case view::kViewAnnotDown: {
      pages::ReadingDialogs& dialogs = pages::ReadingDialogs::Get();
      const int book = base ? MatnToBook(base_) : sharhSource_->GetBook();
      if (dialogs.editAnnotation && book >= 0) dialogs.editAnnotation(book, view, view->GetSenseId());
      Focus(view);
      break;
    }
    // Focus on the commentary refreshes its address as a paragraph change does; focus on the base
    // text changes nothing.
    case view::kViewFocus:
      if (base) break;
      [[fallthrough]];
    case view::kViewParagChanged: {
      EventsOff();
      int section = -1, page = -1;
      ViewAddress(view, base, &section, &page);
      if (base)
        ShowMatnAddress(base_, section, page);
      else
        ShowSharhAddress(section, page);
      EventsOn();
      break;
    }
    case view::kViewBookmarkDown:
      OnBookmarkMark(base);
      break;
    default:
      break;
  }
}

// Timers 101 and 102 scroll the base text down and up, 106 and 107 the commentary, which stays
// still when no commentary is chosen.
void KxMatnSharh::OnTimer(std::uintptr_t id) {
  KxTabView* sharh = HasCommentary() ? CommentaryView() : nullptr;
  switch (id) {
    case 101:
      if (baseView_) baseView_->ScrollLineDown();
      break;
    case 102:
      if (baseView_) baseView_->ScrollLineUp();
      break;
    case 106:
      if (sharh) sharh->ScrollLineDown();
      break;
    case 107:
      if (sharh) sharh->ScrollLineUp();
      break;
    default:
      break;
  }
}

// Brings the page back to its first state in a new tab strip: split layout, base text 0, no
// commentary. Both sources are set to match before CreateStateTab runs, and a new skin, when asked
// for, is also made before it.
void KxMatnSharh::Rebuild(KxTab* tabStrip, bool skin) {
  hostTab_ = tabStrip;
  baseSectionsShown_ = sharhSectionsShown_ = editEvents_ = baseTabEvents_ = viewEvents_ = true;
  basePageShown_ = baseSectionShown_ = sharhPageShown_ = sharhSectionShown_ = -1;
  baseSet_ = sharhSet_ = 0;
  prevState_ = state_ = kSplit;
  base_ = 0;
  slot_ = -1;
  sharhSource_->SetBook(-1);
  baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(0)));
  if (skin) {
    ReleaseSkin();
    CreateSkin();
  }
  CreateStateTab();
}
