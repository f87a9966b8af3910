// The search page's searching: starting a search from the query or from a
// chosen word, its slices on timer 1, pausing and stopping, the domain,
// and opening a hit or a title in the text window.
#include <algorithm>

#include "controls/kxtabkeypad.h"
#include "convert/kxconvrt.h"
#include "foundation/fontsample.h"
#include "controls/kxtabtree.h"
#include "data/kxbookparag.h"
#include "data/kxbriefparag.h"
#include "data/kxqwildcard.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/contentsrecords.h"
#include "pages/search/kxdomaindlg.h"
#include "pages/search/kxtavelsearch.h"
#include "pages/search/foundwordssource.h"
#include "pages/search/querytext.h"
#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/sysmetrics.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabprogress.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

// The text with its leading blanks taken off.
std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

int KxTavelSearch::StartSearch(int mode) {
  const auto t = static_cast<std::size_t>(type_);
  KxAppSrhParag& source = *search_[t];
  searchMode_ = mode;
  savedRow_[t] = 0;
  provider_.ClearTooMany();
  SetFoldMatching();
  if (running_) {
    if (mode == 0) {
      PauseOrResume();
      return 1;
    }
    if (!paused_) {
      MessageBeep(static_cast<UINT>(-1));
      return 1;
    }
    // A chosen word ends the paused search and starts its own.
    StopSearch();
  }
  std::string parsed;
  std::int32_t word = -1;
  bool raw = false;
  if (mode == 0) {
    const std::string whole = queryEdit_ ? queryEdit_->GetTextAs(foundation::Language::Arabic) : std::string();
    const std::string typed = WithoutLeadingBlanks(whole);
    if (typed.empty()) return 0;
    queryText_[t] = typed.substr(0, kMaxQueryText - 1);
    // The Latin letters the edit marks, for the same bytes.
    std::vector<bool> latin = queryEdit_ ? queryEdit_->LatinLetters() : std::vector<bool>();
    latin.resize(whole.size(), false);
    latin.erase(latin.begin(), latin.begin() + static_cast<std::ptrdiff_t>(whole.size() - typed.size()));
    latin.resize(queryText_[t].size());
    parsed = pages::ParserQuery(queryText_[t], latin);
    if (pages::HoldsWildcard(queryText_[t])) {
      // Refused as a query that does not parse is: the last search ends.
      parsedQuery_ = parsed;
      source.Reset();
      RefuseQuery(KxTvlLang::Program().Text(shell::text::kWildcardInQuery));
      return 1;
    }
  } else if (listPage_ > 0) {
    // The word at the group list's caret, named by its record number.
    const GroupViews& v = Group(group_);
    KxQWildCard& w = *WildCard(type_, group_);
    if (w.GetCount() <= 0 || !v.list) return 1;
    const std::int32_t row = std::max(v.list->GetCaretParagNo(), 0);
    word = w.GetMatchIndex(row);
    raw = true;
    if (v.listEdit) v.listEdit->AddToHistory();
    queryText_[t] = std::string(w.GetText(row));
  } else {
    KxTabListBox* list = wordList_[t];
    word = list ? list->GetCurRow() : -1;
    // The word as the group lists give it (reversed), whichever way the
    // word list now reads.
    queryText_[t] = word >= 0 ? std::string(words_[t]->GetText(word)) : std::string();
    if (!words_[t]->IsRightToLeft()) std::reverse(queryText_[t].begin(), queryText_[t].end());
    if (KxTabEdit* edit = wordEdit_[t]) edit->AddToHistory();
  }
  parsedQuery_ = parsed;
  // A typed query's words are list rows; a chosen word is searched alone,
  // without its folded variants, and a group's word is a record number.
  data::SearchOptions options;
  options.words = words_[t].get();
  options.index = type_ == 0 ? 1 : 0;
  options.alone = mode == 1;
  options.number = raw ? data::WordNumber::Record : data::WordNumber::Item;
  const bool ok = mode == 0 ? source.SetQuery(parsed.c_str(), options) : source.SetWord(word, true, options);
  if (provider_.IsTooMany()) {
    source.Stop();
    RewindHitViews();
    HideTitleRows();
    Message(101, KxMessageBox::kOk);
    return 1;
  }
  if (!ok) {
    std::int32_t offset = 0;
    const char* text = source.GetErrorText(offset, 20, true, KxTvlLang::Program().GetLanguage());
    source.Stop();
    RefuseQuery(text && *text ? text : "");
    return 1;
  }
  if (hitList_) {
    hitList_->SetSource(brief_[t].get(), true, true);
    hitList_->ClearWindowFull();
  }
  if (hitText_ && type_ == 0) hitText_->SetSource(nullptr, true, true);
  slices_ = 0;
  // The first slice comes as the next message, ahead of the paint that
  // shows its hits.
  StartSlices(kSearchTimer);
  SetSearchFaces(1);
  if (progress_) {
    progress_->SetRange(0, provider_.ParagToUnit(provider_.GetUnitCount() - 1));
    progress_->SetPos(0);
  }
  provider_.ResetSearchPos();
  EnableControls(false);
  running_ = true;
  paused_ = false;
  if (mode == 0 && queryEdit_) queryEdit_->AddToHistory();
  return 1;
}

// A query refused before it ran: the last search's hits are gone (the
// source was stopped), so the views show its empty lists from the top, as
// the count does; the message only asks to be acknowledged.
void KxTavelSearch::RefuseQuery(const char* text) {
  StopTimer(kSearchTimer);
  if (progress_) progress_->SetPos(0);
  RewindHitViews();
  HideTitleRows();
  ShowHitCount();
  queryText_[static_cast<std::size_t>(type_)].clear();
  EnableControls(true);
  running_ = paused_ = false;
  SetSearchFaces(0);
  Message(text, KxMessageBox::kOk);
  Focus(queryEdit_);
}

void KxTavelSearch::HideTitleRows() {
  // The title tree shows nothing until title hits are followed again.
  if (type_ == 1 && titleTree_) titleTree_->SetShowRows(false);
}

void KxTavelSearch::RewindHitViews() {
  if (hitList_) {
    hitList_->SetSource(brief_[static_cast<std::size_t>(type_)].get(), true, true);
    hitList_->ClearWindowFull();
  }
  if (hitText_ && type_ == 0) hitText_->SetSource(nullptr, true, true);
}

void KxTavelSearch::SetFoldMatching() {
  // The exact key down: a word matches only its own bytes.
  const bool exact = exactPad_ && exactPad_->IsKeyDown(0);
  for (auto& words : words_) words->SetFoldMatch(exact ? foundation::FoldMatch::Raw : foundation::FoldMatch::Folded);
}

void KxTavelSearch::SearchSlice() {
  KxAppSrhParag& source = *search_[static_cast<std::size_t>(type_)];
  if (!running_ || paused_) {
    // A tick that was already queued when the search ended or paused.
    StopTimer(kSearchTimer);
    return;
  }
  ++slices_;
  const std::uint32_t start = GetTickCount();
  // A step that hands out a hit of a collected set is quicker than a
  // reading of the clock: the clock is read after runs of steps, the run
  // doubling while its steps take under a millisecond and halving when
  // they take longer, so a slice still ends within a step or two of its
  // time.
  std::uint32_t run = 1, read = start;
  for (;;) {
    for (std::uint32_t i = 0; i < run; ++i)
      // A finished source has nothing more to give: the search ends here
      // rather than coming back for ever to an empty slice.
      if (source.IsFinished() || !source.SearchNext()) {
        EndSearch();
        return;
      }
    const std::uint32_t now = GetTickCount();
    if (now - start > kSearchSlice) break;
    run = now == read ? std::min(run * 2, kMostStepsUnread) : std::max(run / 2, 1u);
    read = now;
  }
  RefreshHitViews();
  ShowHitCount();
  if (progress_) progress_->SetPos(provider_.GetSearchPos());
  NextSlice(kSearchTimer);
}

void KxTavelSearch::RefreshHitViews() {
  // Only what is shown reads its source again; the window-full rule keeps
  // the rows the user scrolled to.
  if (!hitList_ || !hitList_->GetWindow()) return;
  if (type_ == 0 && hitText_) hitText_->Reload();
  hitList_->Reload();
}

void KxTavelSearch::EndSearch() {
  KxAppSrhParag& source = *search_[static_cast<std::size_t>(type_)];
  EnableControls(true);
  running_ = paused_ = false;
  if (progress_) progress_->SetPos(0);
  StopTimer(kSearchTimer);
  SetSearchFaces(0);
  if (source.GetHitCount() == 0) Message(searchMode_ == 0 ? kPhraseNotFound : kWordNotFound, 4);
  if (hitList_ && hitList_->GetWindow()) {
    syncLists_ = false;
    if (type_ == 0 && hitText_) hitText_->Reload();
    hitList_->Reload();
    syncLists_ = true;
  }
  ShowHitCount();
  if (source.GetHitCount() > 0) Focus(hitList_);
}

void KxTavelSearch::LetGoOfPostings() {
  // Not at a search's end: the next search, often of the same words
  // refined, would map every page of their postings in again, a fault for
  // each few pages, dear on a busy machine.
  for (const auto& words : words_)
    if (words) words->LetGoOfPostings();
}

void KxTavelSearch::StopSearch() {
  SetSearchFaces(0);
  if (progress_) progress_->SetPos(0);
  StopTimer(kSearchTimer);
  search_[static_cast<std::size_t>(type_)]->Stop();
  EnableControls(true);
  running_ = paused_ = false;
  RefreshHitViews();
  ShowHitCount();
}

void KxTavelSearch::PauseOrResume() {
  if (paused_) {
    SetSearchFaces(1);
    StartTimer(kSearchTimer);
    paused_ = false;
    EnableControls(false);
  } else {
    SetSearchFaces(2);
    StopTimer(kSearchTimer);
    paused_ = true;
    EnableControls(true);
  }
}

// The domain.

void KxTavelSearch::ChooseDomain() {
  // The groups' matches were found in the domain as it stands.
  if (listPage_ > 0) {
    Message(kGroupsActive, 3);
    return;
  }
  // The wide layout has no word lists to mask: the domain is chosen in the
  // normal one.
  if (layout_ == 1) return;
  const skins::Skin::DataFileName files = [this](int n) { return provider_.GetDataFileName(n); };
  const auto title = [this](int book) {
    const foundation::Language script = provider_.GetBookLanguage(book);
    KxDomainDlg::BookTitle t{KxConverter::Program().Convert(provider_.GetBookTitle(book, 0), 52,
                                                            script == foundation::Language::Arabic ? 1 : 0),
                             script};
    foundation::UseLanguageDigits(t.glyphs, script);
    return t;
  };
  KxDomainDlg dialog(
      bank_, books_, volumes_, &host_, [this](int book) { return provider_.GetSectionCount(book); }, files, title);
  if (dialog.Run() != IDOK) return;
  ApplyChosenDomain();
}

void KxTavelSearch::ApplyChosenDomain() {
  EnableControls(false);
  applied_.fill(false);
  ApplyDomain(type_);
  applied_[static_cast<std::size_t>(type_)] = true;
  ResetSearches();
  RefreshHitViews();
  ShowHitCount();
  // A masked word list enables the controls when its refill ends.
  if (!wordList_[static_cast<std::size_t>(type_)] || books_.IsFull()) EnableControls(true);
  if (host_.IsAlive()) host_.InvalidateRect(nullptr, true);
}

void KxTavelSearch::ApplyDomain(int t) {
  const auto ti = static_cast<std::size_t>(t);
  const bool allVolumes = volumes_.IsFull();
  if (!allVolumes) Message(kOutOfRange, 3);
  words_[ti]->SetHideCount(!allVolumes);
  KxTabListBox* list = wordList_[ti];
  if (books_.IsFull()) {
    // A list that shows every book already is not refilled (a refill's
    // scrolling draws the focus to the list).
    if (!words_[ti]->IsAllBooks()) {
      if (list)
        list->ClearMask();
      else
        words_[ti]->ClearMask();
    }
  } else {
    std::string mask(10, '\0');
    for (std::uint32_t b = 0; b < 75; ++b)
      if (books_.IsSet(b)) mask[b / 8] = static_cast<char>(mask[b / 8] | (1 << (b % 8)));
    if (list)
      list->SetMask(mask);
    else
      words_[ti]->SetMask(mask);
  }
  // The volumes limit the search whenever they are not all chosen, even
  // with every book chosen.
  if (books_.IsFull() && allVolumes)
    provider_.SetFullSearchRange();
  else
    provider_.SetSearchRange(books_, volumes_);
}

// Opening hits.

void KxTavelSearch::OpenHit() {
  const auto t = static_cast<std::size_t>(type_);
  KxTabView* view = type_ == 0 ? hitText_ : hitList_;
  const std::int32_t i = view ? view->GetCaretParagNo() : -1;
  if (i < 0 || search_[t]->GetHitCount() == 0 || i >= search_[t]->GetHitCount()) return;
  const std::int32_t unit = search_[t]->GetHitUnit(i);
  int book = 0, volume = 0, page = 0;
  if (!provider_.GetParagAddress(unit, &book, &volume, &page)) return;
  // Text hits are paragraphs of the book and show their found words; the
  // title search finds titles.
  Open(book, unit, type_ == 0 ? search_[t].get() : nullptr);
}

void KxTavelSearch::OpenTitle() {
  if (!titleTree_) return;
  const std::uint8_t* data = titleTree_->GetCurItemData();
  if (!data) return;
  const foundation::ContentsEntryData entry = foundation::ContentsEntryData::Unpack(data);
  const int book = entry.book;
  const auto parag = static_cast<std::int32_t>(entry.parag.value);
  ReleaseCapture();
  Open(book, parag, nullptr);
  viewHadFocus_[static_cast<std::size_t>(2 + layout_)] = true;
}

void KxTavelSearch::Open(int book, std::int32_t globalParag, KxSrhParag* marking) {
  if (!opener_) return;
  book_->Show(book, marking);
  pages::HitToOpen hit{book_.get(), book, book_->ToLocalParag(globalParag),
                       queryText_[static_cast<std::size_t>(type_)]};
  std::int32_t goTo = 0;
  const int answer = opener_(&host_, hit, goTo);
  // A search that goes on or starts anew changes its hits.
  book_->Show(book, nullptr);
  if (answer == pages::kGoToView) host_.SendMessage(WM_GOTO_PARAG, goTo, 0);
}

void KxTavelSearch::InsertIntoQuery(const std::string& text) {
  if (!queryEdit_) return;
  queryEdit_->ReplaceSel(text.c_str(), true);
  Focus(queryEdit_);
}
