#pragma once
// The text-and-commentary page: one of the five base texts of the library
// beside one of its commentaries, in three layouts (split, base text
// maximised, commentary maximised). A commentary mark clicked in the base
// text loads that paragraph's links (data files 116 and 117), enables on
// the key pad the commentaries that explain it and shows the first at the
// linked word, selected. The views take their marks, highlights,
// annotations and bookmarks from the book view's per-book views when the
// page is entered or a commentary comes in, and give them back when it
// goes: a mark set here is the book view's mark, and the reverse.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pages/reading/readingcommands.h"
#include "pages/reading/sharhlinks.h"
#include "shell/hostpage.h"

class KxBaseDlg;
class KxBookParag;
class KxImage;
class KxItemBank;
class KxStaticCollect;
class KxTab;
class KxTabEdit;
class KxTabItem;
class KxTabKeyPad;
class KxTabPage;
class KxTabView;
class KxTavelView;

namespace skins {
class Skin;
}

class KxMatnSharh : public shell::HostPage {
 public:
  static constexpr int kBaseTexts = 5;
  static constexpr int kMaxSlots = 9;
  enum State : int { kSplit = 0, kBaseMax = 1, kCommentaryMax = 2 };
  using enum pages::reading::ReadingCommand;

  KxMatnSharh(KxBaseDlg& host, KxTab* hostTab, KxItemBank* bank);
  ~KxMatnSharh() override;

  // The base texts and their commentaries: the book of base index 0..4
  // (-1 past them); a commentary slot's book (direction 1) or a book's
  // first slot (direction 0), -1 when there is none.
  static int MatnToBook(int base);
  static int SharhToBook(int base, int value, int direction);
  static int SlotCount(int base);
  // The name of base text 0..4 in the base-text chooser, in display glyphs.
  static std::string BaseName(int base);

  // KxAppPage.
  void OnPageEnter() override;
  void OnPageLeave() override;
  // While the page is shown its views hold the marks of its books.
  void KeepChangedMarks() override;
  // The same without a word (before a dialog); false when a file could not
  // be written.
  bool WriteShownMarks();
  // The layout, the base text and the commentary into the profile now (the
  // views and the key pads keep theirs as items).
  void KeepPlace() override { WriteProfile(); }
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetPageText(int footnotes) override;
  std::optional<std::string> GetRangeText(int first, int last, int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;
  KxTabPage* GetTabPage() override { return tabPage_; }
  bool OnPageKey(unsigned key) override;

  // What the page host hands on.
  void OnTabCommand(WPARAM event, LPARAM command) override;
  void OnEditNotify(WPARAM event, LPARAM edit) override;
  void OnKeyPad(WPARAM event, LPARAM pad) override;
  void OnViewNotify(WPARAM event, LPARAM view) override;
  void OnTabChange(WPARAM event, LPARAM tab) override;
  void OnTimer(std::uintptr_t id) override;
  void Rebuild(KxTab* tabStrip, bool skin) override;

  // For tests.
  int State() const { return state_; }
  int BaseIndex() const { return base_; }
  int Slot() const { return slot_; }
  const pages::SharhLink& LinkSlot(int k) const { return links_[static_cast<std::size_t>(k)]; }
  KxTabView* BaseView() const { return baseView_; }
  KxTabView* CommentaryView() const { return sharhViews_[sharhSet_]; }
  KxTabKeyPad* KeyPad(int base) const { return keyPads_[static_cast<std::size_t>(base)]; }
  KxTabEdit* BaseChooser() const { return baseChooser_[baseSet_]; }
  KxTabEdit* BasePageEdit() const { return basePage_[baseSet_]; }
  KxTabEdit* BaseSectionChooser() const { return baseSection_[baseSet_]; }
  KxTabEdit* CommentaryPageEdit() const { return sharhPage_[sharhSet_]; }
  KxTabEdit* CommentarySectionChooser() const { return sharhSection_[sharhSet_]; }
  KxBookParag* CommentarySource() const { return sharhSource_.get(); }
  bool CommentaryActive() const;
  // Follows commentary link `senseId` as a click on it does; false when it
  // is not one.
  bool OnCommentaryLink(std::int32_t senseId);
  void ChangeMatn(int base);
  void ShowSharh(int slot);

 private:
  // Skin (kxmatnsharhskin.cpp).
  void CreateSkin();
  void ReleaseSkin();
  KxImage* Piece(int slot) const;

  // Screen (kxmatnsharhscreen.cpp).
  void CreateStateTab();
  KxTabPage* CreateSplitPage();
  KxTabPage* CreateMatnMaxPage();
  KxTabPage* CreateSharhMaxPage();
  void CreateBookTab();
  void AddToolRow(KxTabPage* page, const std::string& prefix, bool base, const char* container, bool maximised = false);
  void AddButton(KxTabPage* page, const std::string& place, const char* container, int slot, int command, int itemId,
                 int tip);
  KxTabEdit* AddEdit(KxTabPage* page, const char* name, const std::string& place, int mode, KxStaticCollect* list,
                     int maxLength, int input, int itemId, int kind);
  KxTabView* AddView(KxTabPage* page, const std::string& name, const std::string& barName, const std::string& place,
                     const char* container, int track, bool base);

  // State and links (kxmatnsharh.cpp).
  void ReadProfile();
  void WriteProfile() const;
  void CreatePanes();
  void LoadLinks(std::int32_t n);
  void SyncPanes(int slot, int direction);
  void TakeShared(KxTabView& to, KxTabView& from);
  void OnFootnoteLink(std::int32_t group);
  void FillSectionList(int set, bool base);
  void ShowMatnAddress(int base, int section, int page);
  void ShowSharhAddress(int section, int page);
  bool ViewAddress(KxTabView* view, bool base, int* section, int* page);
  void DisableKeys(int base);
  KxTabView* SplitBaseView() const { return baseViews_[static_cast<std::size_t>(base_)]; }
  KxTavelView* BookPage() const;
  KxTabView* BookViewOf(int book) const;
  bool HasCommentary() const;
  void EventsOff() { editEvents_ = viewEvents_ = false; }
  void EventsOn() { editEvents_ = viewEvents_ = true; }

  // Commands, keys and exports (kxmatnsharhcommands.cpp).
  void Command(int command);
  void Focus(KxTabItem* item);
  void ToggleMark(KxTabView* view);
  void AddAnnotation(bool base);
  void Highlight(bool base);
  void AddBookmarkAtCaret(bool base);
  void OnBookmarkMark(bool base);
  void ApplyBookmarkResult(int result, bool base);
  void OnPageEdit(KxTabEdit* edit, bool base);
  void OnSectionEdit(KxTabEdit* edit, bool base);
  KxTabView* ActivePane(bool* base) const;

  KxBaseDlg& host_;
  KxTab* hostTab_;
  KxItemBank* bank_;

  std::unique_ptr<skins::Skin> skins_[3];
  std::unique_ptr<skins::Skin> sharedFaces_;
  std::unique_ptr<KxBookParag> baseSource_, sharhSource_;
  std::unique_ptr<KxStaticCollect> baseNames_, baseSections_, sharhSections_, keyLabels_[kBaseTexts];
  pages::SharhLinkFiles linkFiles_;
  std::array<pages::SharhLink, kMaxSlots> links_{};

  KxTabPage* tabPage_ = nullptr;
  KxTab* stateTab_ = nullptr;
  KxTab* baseTab_ = nullptr;
  KxTab* bookTab_ = nullptr;
  KxTabEdit* baseChooser_[2] = {};
  KxTabEdit* basePage_[2] = {};
  KxTabEdit* baseSection_[2] = {};
  KxTabEdit* sharhPage_[2] = {};
  KxTabEdit* sharhSection_[2] = {};
  std::array<KxTabKeyPad*, kBaseTexts> keyPads_{};
  std::array<KxTabView*, kBaseTexts> baseViews_{};
  KxTabView* sharhViews_[2] = {};
  KxTabView* maxBaseView_ = nullptr;
  KxTabView* baseView_ = nullptr;

  bool entered_ = false;
  bool baseSectionsShown_ = true;
  bool sharhSectionsShown_ = true;
  bool editEvents_ = true;
  bool baseTabEvents_ = true;
  bool viewEvents_ = true;
  bool sharhActive_ = false;
  int base_ = 0;
  int slot_ = -1;
  int baseSet_ = 0;
  int sharhSet_ = 0;
  int prevState_ = kSplit;
  int state_ = kSplit;
  std::int16_t basePageShown_ = -1;
  std::int16_t baseSectionShown_ = -1;
  std::int16_t sharhPageShown_ = -1;
  std::int16_t sharhSectionShown_ = -1;
  std::int16_t savedTextWidth_ = -1;  // the provider's, while the page is current
};
