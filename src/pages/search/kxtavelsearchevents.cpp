// The search page's handlers: button commands, edits, lists, trees, views,
// tab changes and the page's keys.
#include <algorithm>

#include "controls/kxtabkeypad.h"
#include "convert/kxconvrt.h"
#include "controls/kxtabtree.h"
#include "data/kxbriefparag.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "pages/search/kxtavelsearch.h"
#include "pages/search/querytext.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxcursettings.h"
#include "shell/kxtavelutil.h"
#include "shell/parts.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxpalette.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "view/kxtabviewcopyflags.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

// The high bit of GetKeyState says the key is held. The low bit is only the toggle state, so it
// has to be masked off or a key tapped earlier could read as down.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Commands that stay open while a search runs: the search button pauses,
// the stop button ends it, the line buttons scroll the hits.
bool OpenWhileRunning(int command) {
  return command == KxTavelSearch::kCmdSearch || command == KxTavelSearch::kCmdStop || command == 13 || command == 14 ||
         command == 15 || command == KxTavelSearch::kCmdLastLine || command == KxTavelSearch::kCmdNextLine;
}

}  // namespace

// The event arrives in WPARAM and the command in lParam. The gate comes before the event is looked
// at, so press and click obey the same rule while the controls are off. Only a click reaches
// OnCommand; a press matters just for the two line commands.
void KxTavelSearch::OnTabCommand(WPARAM event, LPARAM lParam) {
  const int command = static_cast<int>(lParam);
  if (!controlsEnabled_ && !OpenWhileRunning(command)) return;
  if (static_cast<int>(event) == kButtonPress) {
    // Holding the button scrolls by timer. The click of the same command kills the timer in
    // OnCommand, so the two timer ids must stay paired between these methods.
    if (command == kCmdLastLine) host_.SetTimer(kLineUpTimer, 20);
    if (command == kCmdNextLine) host_.SetTimer(kLineDownTimer, 20);
    return;
  }
  if (static_cast<int>(event) != kButtonClick) return;
  OnCommand(command);
}

// Carries out a command, whether it comes from a button through OnTabCommand or from a key through
// OnPageKey. It does not look at controlsEnabled_ itself; both of those test it first, and a new
// caller has to do the same.
void KxTavelSearch::OnCommand(int command) {
  switch (command) {
    case kCmdOpenHit:
      OpenHit();
      break;
    case kCmdDomain:
      ChooseDomain();
      break;
    case kCmdPhrase:
      // InsertIntoQuery is given a string, so the glyph becomes one of length one. The count comes
      // first; with the arguments swapped the line would still compile and build a different
      // string.
      InsertIntoQuery(std::string(1, kPhraseGlyph));
      break;
    case kCmdAnd:
      InsertIntoQuery(std::string(1, kAndGlyph));
      break;
    case kCmdOr:
      InsertIntoQuery(std::string(1, kOrGlyph));
      break;
    case kCmdNot:
      InsertIntoQuery(std::string(1, kNotGlyph));
      break;
    case kCmdOpenGroup:
      InsertIntoQuery(std::string(1, pages::kGroupOpenChar));
      break;
    case kCmdCloseGroup:
      InsertIntoQuery(std::string(1, pages::kGroupCloseChar));
      break;
    case kCmdSearch: {
      // While the group's expansion runs the search waits for it.
      const auto i = static_cast<std::size_t>(type_ * 2 + group_);
      // The expansion state has one slot for each pair of type and group, at type times two plus
      // group: type 1 with group 0 is slot 2. A paused expansion does not hold the search back,
      // and neither does one in a group that is not the current one.
      if (listPage_ > 0 && expanding_[i] && !expandPaused_[i]) {
        MessageBeep(static_cast<UINT>(-1));
        break;
      }
      // StartSearch(0) is tried first, and StartSearch(1) runs only if that returns false. The
      // word and group lists call StartSearch(1) directly on Enter, so a search from there skips
      // the first attempt.
      if (!StartSearch(0)) StartSearch(1);
      break;
    }
    case kCmdStop:
      if (running_) StopSearch();
      break;
    case kCmdLastLine:
      host_.KillTimer(kLineUpTimer);
      Focus(hitText_);
      break;
    case kCmdNextLine:
      host_.KillTimer(kLineDownTimer);
      Focus(hitText_);
      break;
    case kCmdMark:
      // Works as a toggle: a result of 0 from AddMarkAtCaret is taken to mean that nothing was
      // added, and the mark at the caret is then removed.
      if (hitText_ && hitText_->AddMarkAtCaret() == 0) hitText_->RemoveMarkAtCaret();
      Focus(hitText_);
      break;
    case kCmdNextMark:
      if (hitText_) hitText_->GoToNextMark();
      Focus(hitText_);
      break;
    case kCmdPrevMark:
      if (hitText_) hitText_->GoToPrevMark();
      Focus(hitText_);
      break;
    case kCmdReturn:
      host_.EndDialog(0);
      break;
    case kCmdHelp:
      if (tabStrip_) tabStrip_->BeginHelpMode();
      break;
    case kCmdToNotes:
      CopyHitsToNotes();
      break;
    case kCmdMaximize:
      ChangeLayout(1);
      break;
    case kCmdTransferWord:
      // The word list's row, as the query edit shows words.
      if (KxTabListBox* list = wordList_[static_cast<std::size_t>(type_)]) {
        std::string word = KxConverter::Program().Convert(list->GetCurText(), 52, 1, 0, 0);
        // The converted word is turned round byte by byte before it goes into the query, so "abc"
        // is inserted as "cba". This counts on one byte for each character.
        std::reverse(word.begin(), word.end());
        InsertIntoQuery(word);
      }
      break;
    case kCmdExpand:
    case kCmdStopExpand:
    case kCmdStar:
    case kCmdAnyOne:
    case kCmdTransferMatch:
    case kCmdTick:
    case kCmdTransferGroup:
    case kCmdTickNone:
    case kCmdTickInvert:
    case kCmdTickAll:
      GroupCommand(command);
      break;
    case kCmdMinimize:
      ChangeLayout(0);
      break;
    case kCmdPrint:
      util_.Print(*this, &host_);
      break;
    case kCmdKeyboard:
      RunKeyboard(queryEdit_);
      break;
    case kCmdListKeyboard:
      RunKeyboard(wordEdit_[static_cast<std::size_t>(type_)]);
      break;
    case kCmdPatternKeyboard:
      // Group is asked for only when listPage_ is above 0. Page 0 is the plain word list, which
      // has its own edit in wordEdit_.
      if (listPage_ > 0) RunKeyboard(Group(group_).pattern);
      break;
    case kCmdListEditKeyboard:
      if (listPage_ > 0) RunKeyboard(Group(group_).listEdit);
      break;
    case kCmdNextTitle:
    case kCmdPrevTitle:
    case kCmdCloseLevel:
    case kCmdOpenLevel:
    case kCmdIndent:
    case kCmdToggleTitle:
      TreeCommand(command);
      break;
    default:
      break;
  }
}

// Runs a title command for the buttons and for F10 to F12 and Ctrl+V alike. A handled command ends
// with the focus on the tree; an unknown one returns early and leaves the focus where it was.
void KxTavelSearch::TreeCommand(int command) {
  KxTabTree* tree = titleTree_;
  if (!tree) return;
  switch (command) {
    case kCmdNextTitle:
      tree->GoNextAtLevel(0);
      break;
    case kCmdPrevTitle:
      tree->GoPrevAtLevel(0);
      break;
    case kCmdCloseLevel:
      tree->CollapseLevel();
      break;
    case kCmdOpenLevel:
      tree->ExpandLevel();
      break;
    case kCmdIndent:
      tree->ToggleIndent();
      break;
    case kCmdToggleTitle:
      tree->ToggleCurItem();
      break;
    default:
      return;
  }
  Focus(tree);
}

void KxTavelSearch::RunKeyboard(KxTabItem* target) {
  // The keyboard dialog is the shell's; without it the button does nothing.
  const auto& run = shell::Parts::Get().runKeyboard;
  if (target && run) run(&host_, bank_, KxCurKeyboard, target);
}

namespace {

// The colours a hit list or group list shows with and without the focus:
// the plain palette (first) and the tick palette of a group list.
KxPalette FocusPalette(bool first, bool focused) {
  const KxColor red(255, 0, 0), magenta(255, 0, 255), white(255, 255, 255), blue(0, 20, 183), cream(255, 252, 226);
  const KxColor bar = focused ? KxColor(88, 128, 152) : KxColor(163, 181, 189);
  // With first set, the ink is blue and the lit text white whatever the focus, and only the bar
  // changes. Without it the ink is red, and the lit text is red with the focus and magenta
  // without.
  const KxColor ink = first ? blue : red, lit = first ? white : focused ? red : magenta;
  return KxVInfo::PaletteFromArgs(
      {ink, cream, ink, lit, bar, lit, white, KxColor(161, 125, 85), blue, blue, white, KxColor(0, 128, 0)});
}

}  // namespace

// Recolours a view only if it is a hit list of either layout or one of the group lists. For other
// views shown stays false and nothing is repainted, so OnViewNotify can pass in whichever view
// lost the focus.
void KxTavelSearch::ShowFocus(KxTabView* view, bool focused) {
  if (!view) return;
  bool shown = false;
  if (view == layouts_[0].hitList || view == layouts_[1].hitList) {
    view->SetPalette(0, FocusPalette(true, focused));
    shown = true;
  }
  for (const GroupViews& g : groups_)
    if (view == g.list) {
      // A group list keeps its two palettes in neighbouring slots: the plain one at plainPalette
      // and the tick one right after it. A hit list uses slot 0 alone.
      view->SetPalette(g.plainPalette, FocusPalette(true, focused));
      view->SetPalette(g.plainPalette + 1, FocusPalette(false, focused));
      shown = true;
    }
  if (shown) view->Refresh(false);
}

void KxTavelSearch::OnEditNotify(WPARAM event, LPARAM item) {
  // Editing the query ends a paused search; while one runs it changes
  // nothing.
  if (static_cast<int>(event) == kEditChanged && reinterpret_cast<KxTabEdit*>(item) == queryEdit_ && running_ &&
      paused_)
    StopSearch();
  // So does editing the pattern a paused expansion.
  const auto i = static_cast<std::size_t>(type_ * 2 + group_);
  // The pattern is compared only when a group page is shown, and the expansion must be both under
  // way and paused. The pointer in item serves for comparison and is not dereferenced here.
  if (static_cast<int>(event) == kEditChanged && listPage_ > 0 &&
      reinterpret_cast<KxTabEdit*>(item) == Group(group_).pattern && expanding_[i] && expandPaused_[i])
    EndExpansion(false);
}

void KxTavelSearch::OnKeyPad(WPARAM event, LPARAM item) {
  // Toggle key down (5) or up (6): the word lists match exactly or folded.
  const int e = static_cast<int>(event);
  if (controlsEnabled_ && reinterpret_cast<KxTabKeyPad*>(item) == exactPad_ && (e == 5 || e == 6)) SetFoldMatching();
}

void KxTavelSearch::OnListNotify(WPARAM event, LPARAM item) {
  const auto t = static_cast<std::size_t>(type_);
  auto* list = reinterpret_cast<KxTabListBox*>(item);
  const int e = static_cast<int>(event);
  // With the controls disabled, these events and event 4 have no effect, but the count and
  // progress events below are still handled. They have to be, since event 64 is what enables the
  // controls again.
  if ((e == 1 || e == 2) && list == wordList_[t] && controlsEnabled_) {
    StartSearch(1);
    return;
  }
  if (e == 4 && controlsEnabled_) {
    host_.EndDialog(0);
    return;
  }
  if (e == 8 || e == 64 || e == 128 || e == 256) {
    if (listCount_[t]) listCount_[t]->SetText(KxTavelUtil::NumberText(words_[t]->GetCount()).c_str());
    if (list == wordList_[t] && progress_) {
      if (e == 128) progress_->Show(true);
      if (e == 64) {
        progress_->SetPos(0);
        EnableControls(true);
      }
    }
  }
}

void KxTavelSearch::OnTreeNotify(WPARAM event, LPARAM item) {
  if (!controlsEnabled_ || reinterpret_cast<KxTabTree*>(item) != titleTree_) return;
  const int e = static_cast<int>(event);
  if (e == 2) {
    host_.EndDialog(0);
    return;
  }
  if (e == 1 || e == 512 || e == 2048) OpenTitle();
}

void KxTavelSearch::OnViewNotify(WPARAM event, LPARAM item) {
  // Following one view moves another, which raises its own change event: FollowHitList moves the
  // hit text and FollowHitText moves the hit list. The guard drops those nested events, so the two
  // do not call each other in turn. ChangeLayout and OnTypeTabChange raise the same flag for their
  // own moves.
  if (guard_) return;
  guard_ = true;
  auto* view = reinterpret_cast<KxTabView*>(item);
  switch (static_cast<int>(event)) {
    case view::kViewDoubleClick:
      if (view == hitList_ || view == hitText_) OpenHit();
      if (listPage_ > 0 && view == Group(group_).list) StartSearch(1);
      break;
    case view::kViewParagChanged:
      if (view == hitList_) FollowHitList();
      if (view == hitText_) FollowHitText();
      break;
    case view::kViewFocus: {
      const bool groupList = listPage_ > 0 && view == Group(group_).list;
      if (view == hitList_ || groupList) ShowFocus(view, true);
      // Title hits followed in the list: the tree shows where they lie.
      if (view == hitList_ && type_ == 1 && titleTree_ && hitList_->GetCaretParagNo() >= 0 &&
          search_[1]->GetHitCount() > 0)
        titleTree_->SetShowRows(true);
      // Remembers, for each pair of type and layout, that one of the lists or the hit text had the
      // focus. ChangeLayout reads the slot of the layout it leaves to decide where the focus goes.
      if (view == hitList_ || view == hitText_ || groupList)
        viewHadFocus_[static_cast<std::size_t>(type_ * 2 + layout_)] = true;
      break;
    }
    case view::kViewFocusLost:
      // The list left behind by a layout change loses its colours too.
      ShowFocus(view, false);
      break;
    default:
      break;
  }
  // Reached from every case because each one ends in a break. A return inside the switch would
  // leave the guard up and silence all later view events.
  guard_ = false;
}

// Brings the other view to the hit list's caret row: the hit text for type 0, the title tree
// otherwise. It can move views that notify the page, so callers raise guard_ first, and hitList_
// must be set.
void KxTavelSearch::FollowHitList() {
  const auto t = static_cast<std::size_t>(type_);
  const std::int32_t i = hitList_->GetCaretParagNo();
  if (type_ == 0) {
    search_[0]->SetCurHit(i);
    // Row and hit share one number. The anchor of the hit's unit is tried first, and only if that
    // fails does the text go to the start of paragraph i.
    if (i >= 0 && search_[0]->GetHitCount() > 0 && hitText_ &&
        !hitText_->GoToAnchor(i, search_[0]->GetHitUnit(i), true, 1))
      hitText_->GoTo(i, 0, false);
    return;
  }
  if (i >= 0 && search_[t]->GetHitCount() > 0 && titleTree_) {
    titleTree_->CollapseAll();
    // The tree's record is one above the paragraph number, so paragraph number 4 selects record 5.
    // The collapse comes first, so that it does not act on the record just chosen.
    titleTree_->SetCurRec(provider_.GetParagNumber(search_[t]->GetHitUnit(i)) + 1);
  }
}

// The counterpart of FollowHitList for type 0. The current hit follows the text's caret in any
// case, but the list moves only if syncLists_ is on and the row is an existing hit.
void KxTavelSearch::FollowHitText() {
  const std::int32_t i = hitText_->GetCaretParagNo();
  if (i < 0) return;
  search_[0]->SetCurHit(i);
  if (syncLists_ && type_ == 0 && hitList_ && i < search_[0]->GetHitCount()) hitList_->GoTo(i, 0, false);
  hitText_->Refresh(false);
}

// Points the page's current views at one layout's set, so the other handlers can use hitList_ or
// hitText_ without asking which layout is shown. ChangeLayout calls it before handing out sources,
// so the caption settings already fit the new width.
void KxTavelSearch::UseLayout(int layout) {
  layout_ = layout;
  // Hit lines carry short titles beside the narrow list, whole ones in
  // the wide one; the hit texts are laid out for the layout's width.
  provider_.SetShortCaption(layout == 0 ? 1 : 0);
  const LayoutViews& l = layouts_[static_cast<std::size_t>(layout)];
  // A hit row is one line of the list: a heading that does not fit is cut.
  provider_.SetCaptionRoom(l.hitList ? l.hitList->Rect().Width() - 2 * kHitListMargin : 0);
  addressTab_ = l.address;
  hitList_ = l.hitList;
  hitText_ = l.hitText;
  titleTree_ = l.tree;
}

void KxTavelSearch::ChangeLayout(int layout) {
  if (layout == layout_ || !layoutTab_) return;
  const auto t = static_cast<std::size_t>(type_);
  const int old = layout_;
  // Both sets are held by reference because UseLayout turns the current-view members to the new
  // layout. After that call the old views can be reached only through from.
  const LayoutViews& from = layouts_[static_cast<std::size_t>(old)];
  const LayoutViews& to = layouts_[static_cast<std::size_t>(layout)];
  // The page's own changes raise view events that are not the user's.
  guard_ = true;
  UseLayout(layout);
  if (type_ == 0) to.hitText->SetSource(nullptr, true, true);
  to.hitList->SetSource(brief_[t].get(), true, true);
  to.address->SelectPage(type_);
  layoutTab_->SelectPage(layout);
  // The marks and selection of the hit text and the list's place travel
  // with the user.
  KxTabViewCopyFlags textFlags = KxTabViewCopyFlags::None();
  // The flags start from None, so only these four kinds of state are copied and anything else in
  // the new view stays its own.
  textFlags.nextMarkId = textFlags.selEnd = textFlags.selAnchor = textFlags.marks = 1;
  if (type_ == 0) to.hitText->CopyFrom(*from.hitText, textFlags);
  to.hitList->CopySettingsFrom(*from.hitList);
  // The new title tree shows what the old one showed, at the current
  // hit's title.
  if (type_ == 1 && to.tree && from.tree) {
    to.tree->SetShowRows(from.tree->ShowsRows());
    // Has to come after CopySettingsFrom: hitList_ is already the new list here, and its caret row
    // decides which title is selected.
    FollowHitList();
  }
  ShowHitCount();
  if (layout == 1 && to.caption[t]) to.caption[t]->SetText(queryText_[t].c_str());
  // The guard comes down before the focus moves, so the focus event gets through OnViewNotify,
  // which colours the new list and records that it had the focus.
  guard_ = false;
  if (viewHadFocus_[t * 2 + static_cast<std::size_t>(old)])
    Focus(to.hitList);
  else
    Focus(type_ == 0 ? static_cast<KxTabItem*>(to.hitText) : to.tree);
}

void KxTavelSearch::OnTabChange(WPARAM event, LPARAM item) {
  if (reinterpret_cast<KxTab*>(item) == typeTab_) OnTypeTabChange(event);
  for (KxTab* lists : listTabs_)
    if (reinterpret_cast<KxTab*>(item) == lists) OnListTabChange(event, lists);
  // The page shown: typing goes to the query.
  if (reinterpret_cast<KxTab*>(item) == tabStrip_ && static_cast<int>(event) == kTabAfterCreate) Focus(queryEdit_);
}

// Works in two steps around the creation of the page. Before it, the old type is left and type_
// changes; after it, the row, the hit count and the domain are brought up for the new type.
// previousType_ links the steps, and if it equals type_ the second one has nothing to do.
void KxTavelSearch::OnTypeTabChange(WPARAM event) {
  const int e = static_cast<int>(event);
  const int page = typeTab_->GetCurPage();
  if (e == kTabBeforeCreate) {
    previousType_ = type_;
    if (page != type_) {
      // The search under way belongs to the type left.
      if (running_) StopSearch();
      // The row must be saved while type_ still names the old type and the list still has the old
      // source. After the next line it would land in the new type's slot.
      if (hitList_) savedRow_[static_cast<std::size_t>(type_)] = hitList_->GetCaretParagNo();
      type_ = page;
      if (hitList_) hitList_->SetSource(brief_[static_cast<std::size_t>(type_)].get(), true, true);
    }
    for (const LayoutViews& l : layouts_)
      if (l.address) l.address->SelectPage(type_);
    return;
  }
  if (e != kTabAfterCreate || previousType_ == type_) return;
  const auto t = static_cast<std::size_t>(type_);
  // A type left without a caret row has a negative value saved, which is raised to 0 here.
  const std::int32_t row = std::max(savedRow_[t], 0);
  if (hitList_) {
    hitList_->GoTo(row, 0, false);
    // At row 0 the list may already stand where GoTo sends it and report no change, so the other
    // view is brought along by hand, under the guard.
    if (row == 0 && !guard_) {
      guard_ = true;
      FollowHitList();
      guard_ = false;
    }
  }
  ShowHitCount();
  // The domain is applied when a type is first switched to, and applied_ keeps later switches from
  // doing it again.
  if (!applied_[t]) {
    ApplyDomain(type_);
    applied_[t] = true;
  }
}

// Returns true when the page has used the key and false to leave it to others. While the controls
// are disabled every key is swallowed, Escape included. Most keys ask for an exact set of
// modifiers, so a combination not meant for the page is passed on.
bool KxTavelSearch::OnPageKey(unsigned key) {
  if (!controlsEnabled_) return true;
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  const bool plain = !alt && !ctrl && !shift;
  const auto t = static_cast<std::size_t>(type_);
  switch (key) {
    case VK_ESCAPE:
      if (!plain) return false;
      host_.EndDialog(0);
      return true;
    case VK_TAB:
      if (alt || ctrl) return false;
      if (tabStrip_) tabStrip_->MoveFocus(!shift, true);
      return true;
    case VK_RETURN:
      if (!plain) return false;
      // What Enter does depends on the focus: it expands from the pattern, searches from a list or
      // the query, and opens from a hit view or the tree. With the focus elsewhere the key is
      // still used up.
      if (listPage_ > 0 && HasFocus(Group(group_).pattern)) {
        OnCommand(kCmdExpand);
      } else if (HasFocus(wordList_[t]) ||
                 (listPage_ > 0 && (HasFocus(Group(group_).list) || HasFocus(Group(group_).listEdit)))) {
        StartSearch(1);
      } else if (HasFocus(hitList_) || (type_ == 0 && HasFocus(hitText_))) {
        OnCommand(kCmdOpenHit);
      } else if (type_ == 1 && HasFocus(titleTree_)) {
        OpenTitle();
      } else if (HasFocus(queryEdit_)) {
        OnCommand(kCmdSearch);
      }
      return true;
    case VK_F1:
      // Alt+F1 and Alt+F2 choose type 0 or 1, while Ctrl+Alt with F1, F2 or F3 chooses page 0, 1
      // or 2 of the current type's lists.
      if (alt && ctrl && !shift) {
        if (KxTab* lists = listTabs_[t]) lists->SelectPage(0);
        return true;
      }
      if (alt && !ctrl && !shift) {
        typeTab_->SelectPage(0);
        return true;
      }
      if (!plain) return false;
      if (tabStrip_) tabStrip_->ShowItemHelp();
      return true;
    case VK_SPACE:
    case VK_INSERT:
    case VK_DELETE:
    case VK_MULTIPLY:
      // The tick keys belong to the group list; elsewhere the control's own.
      if (!plain || listPage_ == 0 || !HasFocus(Group(group_).list)) return false;
      OnCommand(key == VK_SPACE    ? kCmdTick
                : key == VK_INSERT ? kCmdTickAll
                : key == VK_DELETE ? kCmdTickNone
                                   : kCmdTickInvert);
      return true;
    case VK_F8:
      if (!plain) return false;
      OnCommand(listPage_ == 0 ? kCmdTransferWord : kCmdTransferMatch);
      return true;
    case VK_F5:
      if (!plain) return false;
      // The hit list first takes its colours without the focus.
      if (hitList_) host_.SendMessage(WM_VIEW_NOTIFY, view::kViewFocusLost, reinterpret_cast<LPARAM>(hitList_));
      // One key switches both ways: layout 0 goes to 1 through kCmdMaximize, and layout 1 back to
      // 0 through kCmdMinimize.
      OnCommand(layout_ == 0 ? kCmdMaximize : kCmdMinimize);
      return true;
    case VK_F4:
      if (!plain) return false;
      if (HasFocus(queryEdit_))
        OnCommand(kCmdKeyboard);
      else if (HasFocus(wordEdit_[t]))
        OnCommand(kCmdListKeyboard);
      else if (listPage_ > 0 && HasFocus(Group(group_).pattern))
        OnCommand(kCmdPatternKeyboard);
      else if (listPage_ > 0 && HasFocus(Group(group_).listEdit))
        OnCommand(kCmdListEditKeyboard);
      return true;
    case VK_F10:
      if (!plain) return false;
      OnCommand(kCmdToggleTitle);
      return true;
    case VK_F11:
      if (alt || ctrl) return false;
      OnCommand(shift ? kCmdCloseLevel : kCmdOpenLevel);
      return true;
    case VK_F12:
      if (!plain) return false;
      OnCommand(kCmdIndent);
      return true;
    case VK_F3:
      if (!(alt && ctrl && !shift)) return false;
      if (KxTab* lists = listTabs_[t]) lists->SelectPage(2);
      return true;
    case VK_F2:
      if (alt && ctrl && !shift) {
        if (KxTab* lists = listTabs_[t]) lists->SelectPage(1);
        return true;
      }
      if (alt && !ctrl && !shift) {
        typeTab_->SelectPage(1);
        return true;
      }
      if (ctrl && !alt && !shift) {
        OnCommand(kCmdMark);
        return true;
      }
      if (alt) return false;
      // Only F2 without Alt gets this far, and Ctrl+F2 was taken above. Shift goes to the previous
      // mark, with or without Ctrl, and the bare key to the next.
      OnCommand(shift ? kCmdPrevMark : kCmdNextMark);
      return true;
    default:
      break;
  }
  // Virtual key codes of letters equal their capital ASCII characters, so the comparison holds
  // whatever the Caps Lock state. Shift is excluded here because Ctrl+Shift+V has its own meaning
  // below.
  if (ctrl && !alt && !shift) {
    if (key == 'D') {
      OnCommand(kCmdDomain);
      return true;
    }
    if (key == 'T') {
      OnCommand(kCmdOpenHit);
      return true;
    }
    if (key == 'N') {
      OnCommand(kCmdToNotes);
      return true;
    }
    if (key == 'P') {
      OnCommand(kCmdPrint);
      return true;
    }
    if (key == 'V') {
      OnCommand(kCmdNextTitle);
      return true;
    }
  }
  if (ctrl && shift && !alt && key == 'V') {
    OnCommand(kCmdPrevTitle);
    return true;
  }
  return false;
}
