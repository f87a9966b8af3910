// The wildcard group pages: a pattern expanded against the type's word
// list in slices on timer 4, the matches ticked or not, one of them
// searched alone or the group's number put into the query, where "1" and
// "2" stand for the ticked words of the type's two groups.
#include "controls/kxtabkeypad.h"
#include "data/kxqwildcard.h"
#include "pages/search/kxtavelsearch.h"
#include "pages/search/querytext.h"
#include "platform/clock.h"
#include "platform/sysmetrics.h"
#include "shell/kxtavelutil.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxtabview.h"

#include <algorithm>

using namespace platform;

namespace {

// Strips only the blank character, from both ends: for "  ab " first is 2 and the last letter is
// at 3, so two bytes are kept. A text of nothing but blanks gives an empty string, which Expand
// takes as no pattern.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Heeds only the list tab of the type being shown. Page 0 is the word list and pages 1 and 2 are
// the groups, so group_ is the page less one; on page 0 it keeps its last value.
void KxTavelSearch::OnListTabChange(WPARAM event, KxTab* tab) {
  if (tab != listTabs_[static_cast<std::size_t>(type_)] || static_cast<int>(event) != kTabBeforeCreate) return;
  listPage_ = tab->GetCurPage();
  // The group lists' rows are the word list's texts reversed; the word
  // list page shows them in columns.
  SetWordDirection(type_);
  if (listPage_ > 0) {
    group_ = listPage_ - 1;
    ShowGroupCounts(group_);
  }
}

void KxTavelSearch::ShowGroupCounts(int g) { ShowGroupCountsOf(type_ * 2 + g); }

// The index is type * 2 + group, so the second type's first group is 2. The wildcard must exist,
// while views not yet created are passed over.
void KxTavelSearch::ShowGroupCountsOf(int index) {
  const GroupViews& v = groups_[static_cast<std::size_t>(index)];
  const KxQWildCard& w = *wild_[static_cast<std::size_t>(index)];
  if (v.count) v.count->SetText(KxTavelUtil::NumberText(w.GetCount()).c_str());
  if (v.ticked) v.ticked->SetText(KxTavelUtil::NumberText(w.GetSelCount()).c_str());
}

// Takes 0 for idle, 1 for running and 2 for paused, and must get nothing else, as the number
// indexes the table unchecked. Only the button of the group in group_ changes.
void KxTavelSearch::SetExpandFaces(int faces) {
  expandFaces_ = faces;
  static const char* const kFaces[] = {"query.search", "running", "paused"};
  const std::string name = kFaces[faces];
  if (KxTabButton* b = Group(group_).expand)
    b->SetImages(Piece(name + ".normal"), Piece(name + ".hover"), Piece(name + ".pressed"));
}

// Works in two stages: expanding, stopping and typing a wildcard character must work with an empty
// list, so they return before the check for matches that guards the rest.
void KxTavelSearch::GroupCommand(int command) {
  const GroupViews& v = Group(group_);
  KxQWildCard& w = *WildCard(type_, group_);
  const std::size_t i = static_cast<std::size_t>(type_ * 2 + group_);
  switch (command) {
    case kCmdExpand:
      Expand();
      return;
    case kCmdStopExpand:
      // The false keeps the matches found so far and holds back the "not found" message.
      if (expanding_[i]) EndExpansion(false);
      return;
    case kCmdStar:
    case kCmdAnyOne:
      if (v.pattern) v.pattern->SendKey(command == kCmdStar ? '*' : '?');
      Focus(v.pattern);
      return;
    default:
      break;
  }
  // The rest work on the matches.
  if (!v.list || w.GetCount() <= 0) return;
  const std::int32_t row = v.list->GetCaretParagNo();
  switch (command) {
    case kCmdTransferMatch:
      if (row >= 0) InsertIntoQuery(std::string(w.GetText(row)));
      return;
    case kCmdTransferGroup: {
      // The group's number in the digits the query edit shows.
      std::string digits = toolkit::InterfaceNumber(group_ + 1);
      std::reverse(digits.begin(), digits.end());
      InsertIntoQuery(digits);
      return;
    }
    case kCmdTick:
      if (row >= 0) w.ToggleSelection(row);
      break;
    case kCmdTickNone:
      w.ClearSelection();
      break;
    case kCmdTickInvert: {
      std::int32_t first = 0, last = 0;
      // With rows selected, only those are flipped, both ends included: 3 to 5 flips three rows.
      // Without a selection the whole group is inverted.
      if (v.list->GetSelParagRange(first, last) && last >= first) {
        for (std::int32_t r = first; r <= last; ++r) w.ToggleSelection(r);
      } else {
        w.InvertSelection();
      }
      break;
    }
    case kCmdTickAll:
      w.SelectAll();
      break;
    default:
      return;
  }
  // Only the ticking commands get here; the two transfers have returned, so the focus they gave
  // the query edit is not taken back by the list.
  v.list->Refresh(false);
  Focus(v.list);
  ShowGroupCounts(group_);
}

// One button starts, pauses and resumes. expanding_ stays true through a pause, so the next press
// comes to the resume branch, which leaves the matches in place and goes on from them.
void KxTavelSearch::Expand() {
  const GroupViews& v = Group(group_);
  KxQWildCard& w = *WildCard(type_, group_);
  const std::size_t i = static_cast<std::size_t>(type_ * 2 + group_);
  Focus(v.pattern);
  // A search that is running bars the expansion, but a paused one does not.
  if (running_ && !paused_) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  if (expanding_[i]) {
    expandPaused_[i] = !expandPaused_[i];
    if (expandPaused_[i]) {
      StopTimer(kExpandTimer);
      SetExpandFaces(2);
      ShowGroupCounts(group_);
      EnableControls(true);
    } else {
      SetExpandFaces(1);
      StartTimer(kExpandTimer);
      EnableControls(false);
    }
    return;
  }
  w.ClearMatches();
  if (v.list) v.list->SetList(&w, true, true);
  const std::string pattern = Trimmed(v.pattern ? v.pattern->GetTextAs(foundation::Language::Arabic) : std::string());
  if (pattern.empty()) return;
  const bool exact = v.exact && v.exact->IsKeyDown(0);
  if (!w.Start(pages::PatternText(pattern).c_str(), exact)) {
    ShowGroupCounts(group_);
    Message(kPhraseNotFound, 4);
    return;
  }
  if (v.list) v.list->SetList(&w, true, true);
  if (v.progress) {
    v.progress->SetRange(0, 100);
    v.progress->SetPos(0);
  }
  // Reached only when Start accepted the pattern, so one that was refused does not enter the
  // history.
  if (v.pattern) v.pattern->AddToHistory();
  expanding_[i] = true;
  expandPaused_[i] = false;
  SetExpandFaces(1);
  StartSlices(kExpandTimer);
  EnableControls(false);
}

// Does one timer tick's share of work for the group in group_, then asks for the next tick through
// NextSlice. EndExpansion is called when Step reports that nothing is left.
void KxTavelSearch::ExpansionSlice() {
  const std::size_t i = static_cast<std::size_t>(type_ * 2 + group_);
  // A tick already queued when the expansion was paused or ended lands here and does no work.
  if (!expanding_[i] || expandPaused_[i]) {
    StopTimer(kExpandTimer);
    return;
  }
  const GroupViews& v = Group(group_);
  KxQWildCard& w = *WildCard(type_, group_);
  // The times are unsigned, so their difference holds when the tick count wraps: from 0xFFFFFFF0
  // to 0x10 gives 32.
  const std::uint32_t start = GetTickCount();
  for (;;) {
    // A step tests words for at most 100 ms; the slice ends after the step
    // that passes its own 50.
    const std::uint32_t stepStart = GetTickCount();
    if (!w.Step([stepStart] { return GetTickCount() - stepStart > 100; })) {
      EndExpansion(true);
      return;
    }
    if (GetTickCount() - start > kExpandSlice) break;
  }
  // Without a window the list and bar are left alone, but the expansion itself goes on.
  if (v.progress && v.progress->GetWindow()) {
    if (v.list) v.list->Reload();
    v.progress->SetPos(w.GetProgress());
  }
  ShowGroupCounts(group_);
  NextSlice(kExpandTimer);
}

// Shared by both endings: true when the words ran out, false when the user stopped. Only the first
// may report that nothing was found.
void KxTavelSearch::EndExpansion(bool ended) {
  const std::size_t i = static_cast<std::size_t>(type_ * 2 + group_);
  const GroupViews& v = Group(group_);
  KxQWildCard& w = *WildCard(type_, group_);
  // Lowered before the rest, so that a late tick finds no expansion to continue.
  expanding_[i] = expandPaused_[i] = false;
  EnableControls(true);
  SetExpandFaces(0);
  StopTimer(kExpandTimer);
  if (v.progress) v.progress->SetPos(0);
  if (ended && w.GetCount() == 0) Message(kPhraseNotFound, 4);
  if (v.list && v.list->GetWindow()) v.list->Reload();
  ShowGroupCounts(group_);
}
