#pragma once
// The page host: a full-screen captionless dialog that owns the five
// content pages (book view, search, text and commentary, dictionary,
// notes), shows them as the pages of one tab strip "TabBas", switches
// between them by the tab strip, by Alt+1 to Alt+5 and by a "go to
// paragraph" request, and hands every toolkit notification it receives to
// the page that is current. Escape closes it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/dialog.h"
#include "shell/hostpage.h"
#include "toolkit/kxtoolkitmessages.h"

class KxItemBank;
class KxTab;
class KxTavelUtil;
class KxWildCard;

// The application's own messages.
constexpr platform::UINT WM_GOTO_PARAG = platform::WM_USER + 1;
constexpr platform::UINT WM_SELECT_BOOK = 0x296;

class KxBaseDlg : public platform::Dialog {
 public:
  static constexpr int kPages = 5;
  enum Page : int { kBookView = 0, kSearch = 1, kCommentary = 2, kDictionary = 3, kNotes = 4 };
  // The pages' press-and-hold timers, killed when the mouse button rises.
  static constexpr std::uintptr_t kRepeatTimers[] = {101, 102, 103, 104, 106, 107};
  // The reading place goes into the profile once the reader has done
  // nothing for this long: a kill loses no more than the last moments, and
  // a run of page turns writes the profile once, not at every key.
  static constexpr std::uintptr_t kKeepPlaceTimer = 130;
  static constexpr platform::UINT kKeepPlaceAfterMs = 500;

  using PageMaker =
      std::function<std::unique_ptr<shell::HostPage>(int index, KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank)>;
  using Progress = std::function<void(int position)>;

  // Builds the tab strip and the five pages (each from `makePage`, or a
  // stand-in), moving `progress` through 70 to 95; shows nothing.
  KxBaseDlg(KxItemBank& bank, platform::Window* mainWindow, KxTavelUtil& util, const Progress& progress,
            PageMaker makePage);
  ~KxBaseDlg() override;

  // Runs the host modally over the main window; 0 when Escape or a page ends it.
  int Run();
  void SetOpenBook(int book);
  bool HasPlainMarks();
  void ClearAnnotMarks();
  void ClearPlainMarks();
  void ClearHilits();
  void ClearBookmarks();
  // The books' marks files take what changed (HostPage::KeepChangedMarks):
  // after every event relayed, and after a clearing.
  void KeepMarks();
  // The reader acted: the place is kept once the actions settle (restarts
  // the timer); and what every page and item keeps, taken now and written
  // into the profile away from the interface's thread.
  void KeepPlaceSoon();
  void KeepPlaces();
  void DropTabStrip();
  void Rebuild(bool skin);

  int CurrentPage() const { return current_; }
  KxTab* TabStrip() const { return tab_.get(); }
  shell::HostPage* PageAt(int index) const;
  KxWildCard** WildCards() { return wildCards_.data(); }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void MakeTabStrip();
  void AddTabPages();
  void OnCreateWindow();
  void OnDestroyWindow();
  platform::LRESULT OnTabChange(platform::WPARAM event, platform::LPARAM sender);
  platform::LRESULT Relay(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
  void LeavePages();

  int openWithBook_ = 0;
  int marksCleared_ = 0;
  KxItemBank& bank_;
  platform::Window* main_;
  KxTavelUtil& util_;
  std::array<std::unique_ptr<shell::HostPage>, kPages> pages_;
  std::unique_ptr<KxTab> tab_;
  std::array<KxWildCard*, 4> wildCards_{};
  int current_ = 0;
  std::int16_t bookToOpen_ = 0;
  bool placePending_ = false;
};
