#include "pages/reading/kxtavelview.h"

#include <algorithm>
#include <filesystem>

#include "controls/kxfiletreedata.h"
#include "controls/kxtabtree.h"
#include "convert/kxconvrt.h"
#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "foundation/contentsrecords.h"
#include "foundation/convertercodes.h"
#include "foundation/kxstaticcollect.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/treecontents.h"
#include "platform/focus.h"
#include "platform/profile.h"
#include "platform/sysmetrics.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/kxview.h"
#include "view/kxvdatamanager.h"
#include "view/viewevent.h"

namespace {

constexpr const char* kSection = "View Page";
constexpr std::int16_t kMinTextWidth = 385, kMaxTextWidth = 669;

KxTavlInfo* Provider() { return shell::Program::Get().provider; }

}  // namespace

KxTavelView::KxTavelView(KxBaseDlg& host, KxTab* mainTab, KxItemBank* bank)
    : host_(host), mainTab_(mainTab), bank_(bank) {
  ReadProfile();
  prevShow_ = show_;
  prevPav_ = pav_;
  CreateSkin();
  CreateData();
  CreateControls();
  ShowReadingPlaceInTree();
}

KxTavelView::~KxTavelView() {
  ReleaseSkin();
  WriteProfile();
  if (KxTavlInfo* provider = Provider()) {
    provider->SetContentsSource(nullptr);
  }
}

// Profile values are outside input: a value out of its range gives the
// default, never an index past the page's arrays.
void KxTavelView::ReadProfile() {
  const platform::Profile& profile = platform::AppProfile();
  const int book = profile.GetInt(kSection, "Curent Book", 0);
  const int show = profile.GetInt(kSection, "Show State", 0);
  const int pav = profile.GetInt(kSection, "Pavaraghi State", 0);
  const std::int32_t group = profile.GetInt(kSection, "Last Pavaraghi ID", -1);
  book_ = book >= 0 && book < kBooks ? book : 0;
  show_ = show >= kMin && show <= kTitle ? show : kMin;
  pav_ = pav == 0 || pav == 1 ? pav : 0;
  lastGroup_ = pages::IsFootnoteGroup(group) ? group : -1;
}

void KxTavelView::ShowReadingPlaceInTree() {
  // The trees take their current node from the profile when they are first
  // shown. A node of another book than the one being read (a tree kept by a
  // run killed since, a profile from elsewhere) gives way to the node of
  // the line being read, so that the tree never shows another book.
  KxTavlInfo* provider = Provider();
  const KxTabView* own = bookViews_[static_cast<std::size_t>(book_)];
  if (!provider || !own || !minTree_ || !titleTree_) return;
  const std::int32_t kept = minTree_->KeptCurRec();
  const std::uint8_t* data = kept > 0 ? tree_->GetItemData(kept - 1) : nullptr;
  if (data && foundation::ContentsEntryData::Unpack(data).book == book_) return;
  const std::int32_t first = provider->GetBookFirstParag(book_);
  const std::int32_t node = first < 0 ? -1 : TreeNodeOf(first + std::max(0, own->FirstParag()));
  if (node < 1) return;
  minTree_->SetCurRec(node);
  titleTree_->SetCurRec(node);
}

std::int32_t KxTavelView::TreeNodeOf(std::int32_t parag) const {
  KxTavlInfo* provider = Provider();
  const std::int32_t entry = provider ? provider->GetParagNumber(parag) : -1;
  return entry >= 0 ? entry + 1 : -1;
}

void KxTavelView::KeepPlace() {
  WriteProfile();
  // A book's own view takes back at its end what the view that holds its
  // reading has now: that is the place to keep under its name. The reader
  // and the text window hold their book's while they run, the large views
  // of this page the current book's while it is shown. The page stays
  // shown under the full-screen reader, its large view where the reader
  // opened: the window's place, the newer, is written last.
  if (const auto held = MarksHolder())
    if (KxTabView* view = held(book_)) KeepHeldPlace(book_, *view);
  if (auto* window = static_cast<KxTabView*>(placeHolder_.Get())) KeepHeldPlace(placeBook_, *window);
}

void KxTavelView::KeepHeldPlace(int book, KxTabView& holder) {
  KxTabView* own = book >= 0 && book < kBooks ? bookViews_[static_cast<std::size_t>(book)] : nullptr;
  if (own && own != &holder && own->GetName()) holder.KeepStateAs(own->GetName());
}

void KxTavelView::WriteProfile() const {
  platform::Profile& profile = platform::AppProfile();
  platform::Profile::Batch batch(profile);
  profile.WriteInt(kSection, "Curent Book", book_);
  profile.WriteInt(kSection, "Show State", show_);
  profile.WriteInt(kSection, "Pavaraghi State", pav_);
  profile.WriteInt(kSection, "Last Pavaraghi ID", lastGroup_);
}

void KxTavelView::CreateData() {
  KxTavlInfo* provider = Provider();
  source_ = std::make_unique<KxBookParag>(provider);
  source_->SetBook(static_cast<std::int16_t>(book_));
  tree_ = std::make_unique<KxFileTreeData>(provider ? provider->GetDataFileName(19) : std::string(),
                                           provider ? provider->GetDataFileName(20) : std::string(),
                                           foundation::Language::Persian);
  tree_->SetDataSize(8);
  if (provider) tree_->SetTreeLanguages(provider->GetBookLanguages());
  contents_ = std::make_unique<pages::TreeContents>(*tree_);
  footnotes_ = std::make_unique<KxPavParag>(provider);
  volumes_ = std::make_unique<KxStaticCollect>(9, 0, nullptr);
}

std::string KxTavelView::MarksFile(int book) {
  KxTavelUtil* util = shell::Program::Get().util;
  const std::string name = "ViwFlg" + std::to_string(book + 1) + ".txt";
  return util ? util->ResearchFile(name) : name;
}

bool KxTavelView::SaveViewStates() { return SayIfNotWritten(WriteChangedMarks({}, true)); }

void KxTavelView::NoteMarksFile(int book, int result) {
  const auto n = static_cast<std::size_t>(book);
  KxTabView* view = bookViews_[n];
  const auto r = static_cast<view::MarksFileResult>(result);
  // A file that could not be read, or a damaged one no copy of which could
  // be kept, keeps what it holds: this run's marks of the book are not
  // written over it.
  marksRefused_[n] = r == view::MarksFileResult::kUnreadable || r == view::MarksFileResult::kDamaged;
  // What a save would write of what was read; a damaged file, kept aside
  // as it was, is written mended at the next look.
  filedMarks_[n] = view && r != view::MarksFileResult::kMended ? view->MarksBytes(view->BookKey(), view::kAllMarkTypes)
                                                               : std::string();
  marksSeen_[n] = {};
}

std::function<KxTabView*(int book)> KxTavelView::MarksHolder() const {
  const bool shown = host_.IsAlive() && host_.CurrentPage() == KxBaseDlg::kBookView;
  if (!shown || !IsLarge(active_)) return {};
  return [book = book_, large = active_](int b) { return b == book ? large : nullptr; };
}

void KxTavelView::KeepChangedMarks() {
  const bool written = WriteChangedMarks(MarksHolder());
  // Under a dialog of the page nothing is said: a file not written is tried
  // again, and said, once the dialog is done.
  if (!host_.IsAlive() || platform::GetActiveWindow() == &host_) SayIfNotWritten(written);
}

void KxTavelView::KeepMarksOf(int book, KxTabView& holder) {
  WriteChangedMarks([book, &holder](int b) { return b == book ? &holder : nullptr; });
  // The window's view holds the book's place too until it gives it back.
  placeHolder_ = platform::WeakRef<KxTabItem>(&holder);
  placeBook_ = book;
  if (host_.IsAlive()) host_.KeepPlaceSoon();
}

bool KxTavelView::SayIfNotWritten(bool written) {
  if (!written && !saveReported_) {
    // Said once a run: the files that could not be replaced keep their
    // last marks.
    saveReported_ = true;
    if (KxTavelUtil* util = shell::Program::Get().util) util->Message(shell::text::kMarksNotSaved, 4);
  }
  return written;
}

bool KxTavelView::WriteChangedMarks(const std::function<KxTabView*(int book)>& holder, bool everyFile) {
  bool written = true;
  for (int n = 0; n < kBooks; ++n) {
    const auto i = static_cast<std::size_t>(n);
    KxTabView* own = bookViews_[i];
    if (!own || marksRefused_[i]) continue;
    KxTabView* from = holder ? holder(n) : nullptr;
    KxTabView* source = from ? from : own;
    const view::ViewCore& core = source->View() ? *source->View() : source->Core();
    const MarksSeen seen{core.Data().MarksChangeCount(), core.Counters()};
    // Unchanged since the last look: no need to serialise them again.
    if (seen == marksSeen_[i] && !everyFile) continue;
    std::string bytes = source->MarksBytes(own->BookKey(), view::kAllMarkTypes);
    const std::string path = MarksFile(n);
    // A book without a file whose marks are as it was read needs none.
    const bool filed = bytes == filedMarks_[i];
    if (filed && (!everyFile || !std::filesystem::exists(path))) {
      marksSeen_[i] = seen;
      continue;
    }
    // Marks that changed since they were filed are written without reading
    // the file back; the save of every file compares first.
    if (view::WriteMarksFile(path, bytes, filed)) {
      filedMarks_[i] = std::move(bytes);
      marksSeen_[i] = seen;
    } else {
      written = false;
    }
  }
  return written;
}

KxTabView* KxTavelView::FootnoteView() const {
  if (show_ == kMin) return minPavPView_;
  if (show_ == kMax) return maxPavPView_;
  return nullptr;
}

bool KxTavelView::IsLarge(const KxTabView* view) const {
  return view && (view == maxView_ || view == maxPavView_ || view == minPavView_);
}

KxTabView* KxTavelView::MaxViewOfPane() const { return pav_ ? maxPavView_ : maxView_; }

void KxTavelView::TakeSource(KxTabView* view, bool reset) {
  if (!view) return;
  source_->SetBook(static_cast<std::int16_t>(book_));
  view->SetSource(source_.get(), reset, reset);
}

bool KxTavelView::CaretAddress(int* book, int* section, int* page, std::int32_t* global) {
  KxTavlInfo* provider = Provider();
  *book = *section = *page = 0;
  if (!provider || !active_) return false;
  source_->SetBook(static_cast<std::int16_t>(book_));
  const std::int32_t p = source_->ToGlobalParag(active_->GetCaretParagNo());
  if (global) *global = p;
  return provider->GetParagAddress(p, book, section, page);
}

void KxTavelView::ShowCaretPosition() {
  int book = 0, section = 0, page = 0;
  std::int32_t p = 0;
  if (!CaretAddress(&book, &section, &page, &p)) return;
  ShowPosition(p, book, section, page, false);
}

void KxTavelView::ShowPosition(std::int32_t parag, int book, int section, int page, bool move) {
  KxTavlInfo* provider = Provider();
  if (!provider) return;
  if (show_ != kTitle) {
    const std::string_view title = provider->GetBookTitle(book, 0);
    const std::string shown = KxConverter::Program().Convert(
        std::string(title.data(), strnlen(title.data(), title.size())), foundation::kCodeDisplay,
        provider->GetBookLanguage(book) == foundation::Language::Arabic ? 1 : 0);
    position_[show_]->SetText(shown.c_str());
    if (hasVolumes_ && volumeEdit_[show_]->IsVisible()) volumeEdit_[show_]->SelectHistoryItem(section);
    if (pageEdit_[show_]->GetInt() != page + 1) pageEdit_[show_]->SetInt(page + 1);
  }
  if (move && active_) {
    source_->SetBook(static_cast<std::int16_t>(book_));
    active_->GoTo(source_->ToLocalParag(parag), 0, true);
  }
}

void KxTavelView::FillVolumeList(int layout) {
  KxTavlInfo* provider = Provider();
  const int n = provider ? provider->GetSectionCount(book_) : 0;
  if (n <= 1) {
    if (layout < kTitle) volumeEdit_[layout]->Show(false);
    hasVolumes_ = false;
    return;
  }
  if (layout < kTitle) volumeEdit_[layout]->Show(true);
  hasVolumes_ = true;
  auto list = std::make_unique<KxStaticCollect>(n, 0, nullptr);
  // Volume names show their book's digits.
  const foundation::Language language = provider->GetBookLanguage(book_);
  for (int s = 0; s < n; ++s) {
    const std::uint8_t* record = provider->GetSection(book_, s);
    const char* name = record ? reinterpret_cast<const char*>(record) : "";
    list->Add(KxConverter::Program().Convert(name, foundation::kCodeDisplay,
                                             language == foundation::Language::Arabic ? 1 : 0));
  }
  list->Freeze();
  for (KxTabEdit* edit : volumeEdit_)
    if (edit) edit->SetHistory(3, list.get(), false);
  volumes_ = std::move(list);
}

void KxTavelView::SyncTree() {
  if (show_ == kMax) {
    Command(kTextMin);
    if (show_ == kMax) return;
  }
  KxTavlInfo* provider = Provider();
  int book = 0, section = 0, page = 0;
  std::int32_t p = 0;
  if (!provider || !activeTree_ || !CaretAddress(&book, &section, &page, &p)) return;
  const std::int32_t node = TreeNodeOf(p);
  if (node > 0) activeTree_->SetCurRec(node);
  Focus(active_);
}

void KxTavelView::SelectBook(int book, int noSync) {
  // A book number is outside input (a message, a bookmark record, a
  // chooser's answer): one the library does not have is refused.
  if (book < 0 || book >= kBooks) return;
  GuardsOff();
  if (book != book_) {
    DropFootnotes();
    KxTabView* own = bookViews_[static_cast<std::size_t>(book_)];
    if (IsLarge(active_)) {
      own->CopySettingsFrom(*active_);
      book_ = book;
      FillVolumeList(show_);
      TakeSource(active_, true);
      active_->CopySettingsFrom(*bookViews_[static_cast<std::size_t>(book)]);
      ShowCaretPosition();
    } else {
      book_ = book;
      source_->SetBook(static_cast<std::int16_t>(book));
      tabTxtShow_->SelectPage(book);
      // Without its window (the title layout) the tab reports nothing.
      if (show_ == kTitle || !tabTxtShow_->GetWindow()) {
        active_ = bookViews_[static_cast<std::size_t>(book)];
        FillVolumeList(show_);
        TakeSource(active_, false);
      }
    }
  }
  if (!noSync && show_ != kMax) SyncTree();
  GuardsOn();
}

void KxTavelView::OnSelectBook(WPARAM kind, LPARAM book) {
  if (kind == 1) SelectBook(static_cast<std::int16_t>(book & 0xFFFF), 1);
}

void KxTavelView::OnGotoParagraph(std::int32_t parag) {
  KxTavlInfo* provider = Provider();
  int book = 0, section = 0, page = 0;
  if (!provider || !provider->GetParagAddress(parag, &book, &section, &page)) return;
  SelectBook(book, 1);
  ShowPosition(parag, book, section, page, true);
  if (show_ != kMax) SyncTree();
}

void KxTavelView::RestoreBookView() {
  KxTabView* own = bookViews_[static_cast<std::size_t>(book_)];
  if (show_ == kMax)
    MaxViewOfPane()->CopySettingsFrom(*own);
  else if (show_ == kMin && pav_)
    minPavView_->CopySettingsFrom(*own);
  footnotes_->SetGroup(lastGroup_);
}

void KxTavelView::StoreBookView() {
  KxTabView* own = bookViews_[static_cast<std::size_t>(book_)];
  if (show_ == kMax)
    own->CopySettingsFrom(*MaxViewOfPane());
  else if (show_ == kMin && pav_)
    own->CopySettingsFrom(*minPavView_);
}

void KxTavelView::DropFootnotes() {
  // A note belongs to the book it was opened in: the pane stays as the
  // reader set it, empty until a mark of the new book is clicked.
  lastGroup_ = -1;
  footnotes_->Clear();
  for (KxTabView* notes : {minPavPView_, maxPavPView_})
    if (notes) {
      notes->ClearMarks();
      notes->SetSource(footnotes_.get(), true, true);
    }
}

void KxTavelView::OpenFootnotes(std::int32_t group) {
  if (!pages::IsFootnoteGroup(group)) return;
  lastGroup_ = group;
  footnotes_->SetGroup(group);
  // The text over the pane is shorter than the text alone: the mark just
  // clicked stays in sight.
  const int markBottom = !pav_ && active_ ? active_->LinkBottom(group) : -1;
  if (show_ == kMin) {
    minPavPView_->ClearMarks();
    minPavPView_->SetSource(footnotes_.get(), true, true);
    if (!pav_) {
      tabMinPav_->SelectPage(1);
      minPavView_->ScrollToShow(markBottom);
    }
    Focus(minPavPView_);
  } else if (show_ == kMax) {
    maxPavPView_->ClearMarks();
    maxPavPView_->SetSource(footnotes_.get(), true, true);
    if (!pav_) {
      tabMaxPav_->SelectPage(1);
      maxPavView_->ScrollToShow(markBottom);
    }
    pav_ = 1;
    Focus(maxPavPView_);
  }
}

void KxTavelView::OnViewNotify(WPARAM event, LPARAM sender) {
  if (!viewGuard_) return;
  auto* view = reinterpret_cast<KxTabView*>(sender);
  switch (static_cast<int>(event)) {
    case view::kViewLinkUp:
      if (view == active_) OpenFootnotes(view->GetSenseId());
      break;
    case view::kViewAnnotDown:
      if (view == active_) {
        EditAnnotation(view->GetSenseId());
        Focus(active_);
      }
      break;
    case view::kViewBookmarkDown:
      if (view == active_) {
        int book = 0, section = 0, page = 0;
        CaretAddress(&book, &section, &page);
        RunBookmarkDlg(view->GetSenseId(), page, section, true);
        Focus(active_);
      }
      break;
    case view::kViewParagChanged:
      if (view != active_) break;
      GuardsOff();
      {
        int book = 0, section = 0, page = 0;
        std::int32_t p = 0;
        if (CaretAddress(&book, &section, &page, &p)) ShowPosition(p, book, section, page, false);
      }
      GuardsOn();
      break;
    default:
      break;
  }
}

void KxTavelView::OnEditNotify(WPARAM event, LPARAM sender) {
  if (!editGuard_ || event != 1 || show_ == kTitle || !active_) return;
  KxTavlInfo* provider = Provider();
  if (!provider) return;
  auto* edit = reinterpret_cast<KxTabEdit*>(sender);
  // An edit that comes to show the volume or page the caret is on already
  // (its window made with the number the page gave it, as at start-up or a
  // change of layout) moves nothing: the reader stays on the line being read.
  int caretBook = 0, caretSection = -1, caretPage = -1;
  CaretAddress(&caretBook, &caretSection, &caretPage);
  GuardsOff();
  source_->SetBook(static_cast<std::int16_t>(book_));
  if (edit == volumeEdit_[show_] && hasVolumes_) {
    const int v = edit->GetHistoryIndex();
    if (v >= 0 && v == caretSection) {
      lastVolume_ = v;
    } else if (v >= 0 && v != lastVolume_) {
      const std::int32_t f = provider->GetPageFirstParag(book_, v, 0);
      int book = 0, section = 0, page = 0;
      if (f >= 0 && provider->GetParagAddress(f, &book, &section, &page)) {
        pageEdit_[show_]->SetInt(page + 1);
        active_->GoTo(source_->ToLocalParag(f), 0, false);
        lastVolume_ = section;
      }
    }
  } else if (edit == pageEdit_[show_]) {
    int n = edit->GetInt() - 1;
    const int v = hasVolumes_ ? std::max(0, volumeEdit_[show_]->GetHistoryIndex()) : 0;
    if (n == caretPage && v == caretSection) {
      GuardsOn();
      return;
    }
    std::int16_t last = 0;
    provider->GetSectionLastPage(book_, v, &last);
    if (n > last - 1) {
      platform::MessageBeep(0xFFFFFFFFu);
      n = last - 1;
      edit->SetInt(last);
    } else if (n < 0) {
      n = 0;
    }
    const std::int32_t f = provider->GetPageFirstParag(book_, v, n);
    if (f >= 0) active_->GoTo(source_->ToLocalParag(f), 0, false);
  }
  GuardsOn();
}

void KxTavelView::OnTreeNotify(WPARAM event, LPARAM sender) {
  auto* tree = reinterpret_cast<KxTabTree*>(sender);
  if (tree != activeTree_) return;
  const int e = static_cast<int>(event);
  if (e == 2) {
    host_.EndDialog(0);
    return;
  }
  if (e != 1 && e != 512 && e != 2048) return;
  if (show_ == kTitle) {
    Command(kTitleMin);
    Focus(activeTree_);
  }
  const std::uint8_t* d = activeTree_->GetCurItemData();
  if (!d) return;
  const foundation::ContentsEntryData entry = foundation::ContentsEntryData::Unpack(d);
  const int book = entry.book, section = entry.section, page = entry.page;
  const auto parag = static_cast<std::int32_t>(entry.parag.value);
  if (book != book_) SelectBook(book, 1);
  if (book != book_) return;  // a record naming no book of the library
  ShowPosition(parag, book_, section, page, true);
  Focus(active_);
}

void KxTavelView::OnTabChange(WPARAM event, LPARAM sender) {
  auto* tab = reinterpret_cast<KxTab*>(sender);
  const int e = static_cast<int>(event);
  if (e != kTabBeforeCreate && e != kTabAfterCreate) return;
  const int p = tab->GetCurPage();
  KxTavlInfo* provider = Provider();
  KxTabView* own = bookViews_[static_cast<std::size_t>(book_)];
  if (e == kTabBeforeCreate) {
    GuardsOff();
    if (tab == viewShowTab_) {
      if (provider) provider->EnableLinks(0);
      prevShow_ = show_;
      show_ = p;
      layoutReady_ = false;
      if (p == kMin) {
        printButton_->Show(true);
        notesButton_->Show(true);
        if (provider) provider->SetTextWidth(kMinTextWidth);
        tabMinPav_->SelectPage(pav_);
        active_ = pav_ ? minPavView_ : own;
        FillVolumeList(show_);
        TakeSource(active_, false);
        activeTree_ = minTree_;
      } else if (p == kMax) {
        printButton_->Show(true);
        notesButton_->Show(true);
        if (provider) provider->SetTextWidth(kMaxTextWidth);
        tabMaxPav_->SelectPage(pav_);
        active_ = MaxViewOfPane();
        FillVolumeList(show_);
        TakeSource(active_, true);
      } else {
        printButton_->Show(false);
        notesButton_->Show(false);
        activeTree_ = titleTree_;
      }
    } else if (tab == tabMaxPav_) {
      if (layoutReady_) {
        own->CopySettingsFrom(*active_);
        active_ = p ? maxPavView_ : maxView_;
        TakeSource(active_, true);
      }
    } else if (tab == tabMinPav_) {
      minPavReady_ = false;
      prevPav_ = pav_;
      pav_ = p;
      if (p == 0) {
        tabTxtShow_->SelectPage(book_);
        if (layoutReady_) {
          active_ = own;
          FillVolumeList(show_);
          TakeSource(active_, false);
        }
      } else if (layoutReady_) {
        active_ = minPavView_;
        FillVolumeList(show_);
        TakeSource(active_, true);
      }
    } else if (tab == tabTxtShow_) {
      if (layoutReady_ && minPavReady_) {
        active_ = own;
        FillVolumeList(show_);
        TakeSource(active_, false);
      }
    }
    return;
  }
  // After the page was created.
  if (tab == viewShowTab_) {
    if (show_ == kMin) {
      if (prevShow_ == kMax) {
        own->CopySettingsFrom(*MaxViewOfPane());
        if (pav_) minPavView_->CopySettingsFrom(*maxPavView_);
      }
      ShowCaretPosition();
      Focus(active_);
    } else if (show_ == kMax) {
      if (prevShow_ == kMin && pav_) own->CopySettingsFrom(*minPavView_);
      MaxViewOfPane()->CopySettingsFrom(*own);
      ShowCaretPosition();
      Focus(active_);
    }
    layoutReady_ = true;
  } else if (tab == tabMaxPav_) {
    if (prevShow_ == kMin && pav_) {
      if (p == 0) {
        maxView_->CopySettingsFrom(*minPavView_);
      } else {
        maxPavView_->CopySettingsFrom(*minPavView_);
        maxPavPView_->CopySettingsFrom(*minPavPView_);
      }
    } else if (prevShow_ == kMin) {
      (p ? maxPavView_ : maxView_)->CopySettingsFrom(*own);
      prevPav_ = pav_;
      pav_ = p;
    } else {
      if (p == 0)
        maxView_->CopySettingsFrom(*maxPavView_);
      else
        maxPavView_->CopySettingsFrom(*maxView_);
      pav_ = p;
    }
  } else if (tab == tabMinPav_) {
    if (p == 0) {
      if (prevPav_ == 1) own->CopySettingsFrom(*minPavView_);
    } else {
      minPavView_->CopySettingsFrom(*own);
      minPavPView_->CopySettingsFrom(*maxPavPView_);
    }
    minPavReady_ = true;
  } else if (tab == tabTxtShow_) {
    if (layoutReady_ && minPavReady_) {
      ShowCaretPosition();
      Focus(active_);
    }
  }
  GuardsOn();
}

void KxTavelView::OnTimer(std::uintptr_t id) {
  KxTabView* notes = FootnoteView();
  switch (id) {
    case 101:
      if (active_) active_->ScrollLineDown();
      break;
    case 102:
      if (active_) active_->ScrollLineUp();
      break;
    case 103:
      if (notes) notes->ScrollLineDown();
      break;
    case 104:
      if (notes) notes->ScrollLineUp();
      break;
    default:
      break;
  }
}

bool KxTavelView::HasPlainMarks() {
  return std::any_of(bookViews_.begin(), bookViews_.end(), [](KxTabView* v) { return v && v->HasMarks1(); });
}
void KxTavelView::ClearAnnotMarks() {
  for (KxTabView* v : bookViews_)
    if (v) v->ClearAnnotMarks();
}
void KxTavelView::ClearPlainMarks() {
  for (KxTabView* v : bookViews_)
    if (v) v->ClearMarks();
}
void KxTavelView::ClearHilits() {
  for (KxTabView* v : bookViews_)
    if (v) v->ClearHilits();
}
void KxTavelView::ClearBookmarks() {
  for (KxTabView* v : bookViews_)
    if (v) v->ClearBookmarks();
}

void KxTavelView::Rebuild(KxTab* tabStrip, bool skin) {
  mainTab_ = tabStrip;
  editGuard_ = viewGuard_ = layoutReady_ = minPavReady_ = true;
  // The book being read stays, as it does across a restart: the per-book
  // views, the contents tree and the chooser read their places back from
  // the profile, and a book view fallen back to book 0 would disagree with
  // them.
  show_ = kMin;
  pav_ = 0;
  lastVolume_ = -1;
  active_ = nullptr;
  volumes_ = std::make_unique<KxStaticCollect>(9, 0, nullptr);
  if (skin) {
    ReleaseSkin();
    CreateSkin();
  }
  CreateControls();
}

int KxTavelView::GetExportKind(int& hasSelection) {
  hasSelection = active_ && active_->HasSelection() ? 1 : 0;
  return kExportBookView;
}

std::optional<std::string> KxTavelView::GetPageText(int footnotes) {
  KxTavlInfo* provider = Provider();
  int book = 0, section = 0, page = 0;
  if (!provider || !CaretAddress(&book, &section, &page)) return std::nullopt;
  return pages::PageText(*provider, book_, section, page, footnotes, pages::kParagEnd);
}

std::optional<std::string> KxTavelView::GetRangeText(int first, int last, int footnotes) {
  KxTavlInfo* provider = Provider();
  if (!provider || show_ == kTitle) return std::nullopt;
  const int volume = hasVolumes_ ? std::max(0, volumeEdit_[show_]->GetHistoryIndex()) : 0;
  return pages::RangeText(*provider, book_, volume, first, last, footnotes);
}

std::optional<std::string> KxTavelView::GetSelText(int /*footnotes*/) {
  if (!active_) return std::nullopt;
  KxTavlInfo* provider = Provider();
  return pages::SelectionText(*active_, provider ? provider->GetBookLanguage(book_) : foundation::Language::Persian);
}
