#pragma once
// A page of the page host: a content page with the handlers the host hands
// the toolkit's notifications to while the page is current, and the
// requests it makes of every page. Each page answers what it knows about
// and leaves the rest to these defaults. The pages live above the shell;
// the application tells the host how to make them (Parts::makePage).
#include <cstdint>

#include "platform/messages.h"
#include "shell/kxapppage.h"

class KxTab;

namespace shell {

class HostPage : public KxAppPage {
 public:
  using WPARAM = platform::WPARAM;
  using LPARAM = platform::LPARAM;

  // Relayed notifications (wParam, lParam as they came).
  virtual void OnTabCommand(WPARAM, LPARAM) {}
  virtual void OnEditNotify(WPARAM, LPARAM) {}
  virtual void OnKeyPad(WPARAM, LPARAM) {}
  virtual void OnListNotify(WPARAM, LPARAM) {}
  virtual void OnTreeNotify(WPARAM, LPARAM) {}
  virtual void OnViewNotify(WPARAM, LPARAM) {}
  virtual void OnTabChange(WPARAM, LPARAM) {}
  virtual void OnTimer(std::uintptr_t /*id*/) {}
  // The host's window is about to go: its timers die with it, so a page
  // ends the work they drive.
  virtual void OnHostClosing() {}
  // The notes editor's notifications, whatever page is current; and the
  // notes page's caption, brought up to date when its page is made and
  // after each view event.
  virtual void OnEditorEvent(WPARAM, LPARAM) {}
  virtual void UpdateCaption(int /*flag*/) {}
  // The book view: go to a global paragraph, show a book, keep and bring
  // back the reading state of the book shown.
  virtual void OnGotoParagraph(std::int32_t /*parag*/) {}
  virtual void OnSelectBook(WPARAM, LPARAM) {}
  virtual void SelectBook(int /*book*/, int /*flag*/) {}
  virtual void StoreBookView() {}
  virtual void RestoreBookView() {}
  // The 75 per-book views' marks (book view): whether any holds plain
  // marks, and clearing each kind.
  virtual bool HasPlainMarks() { return false; }
  virtual void ClearAnnotMarks() {}
  virtual void ClearPlainMarks() {}
  virtual void ClearHilits() {}
  virtual void ClearBookmarks() {}
  // The marks the page's views changed go to the books' marks files; the
  // host asks after every event it relays, the book view page and the text
  // and commentary page answer.
  virtual void KeepChangedMarks() {}
  // Writes into the profile now what the page writes there at its end (its
  // own values, and a place that a view of another's holds), so that a run
  // killed afterwards reopens where this one is. The host asks once the
  // reader's actions have settled, after the pages' items kept theirs
  // (KxTabItem::KeepState).
  virtual void KeepPlace() {}
  // Builds the page's screen again on a new tab strip (a language, font,
  // keyboard or folder change); `skin` asks for the skin to be made anew.
  virtual void Rebuild(KxTab* /*tabStrip*/, bool /*skin*/) {}
};

}  // namespace shell
