#include "pages/search/kxtavelsearch.h"

#include <algorithm>

#include "controls/kxfiletreedata.h"
#include "controls/kxtabtree.h"
#include "data/kxbookparag.h"
#include "data/kxbriefparag.h"
#include "data/kxqwildcard.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxfontrecord.h"
#include "pages/search/foundwordssource.h"
#include "pages/search/hittextsource.h"
#include "platform/focus.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/toolkitservices.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

constexpr const char* kSection = "SearchPage";
constexpr const char* kTypeKey = "SearchTyp";
// The word lists' font and the width of a list line.
constexpr int kWordFont = 2, kWordLineWidth = 177;
// Hit texts are laid out to the width of their view.
constexpr int kHitTextWidth = 358;

}  // namespace

KxTavelSearch::KxTavelSearch(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, pages::HitOpener opener)
    : host_(host),
      tabStrip_(&tabStrip),
      bank_(bank),
      provider_(*shell::Program::Get().provider),
      util_(*shell::Program::Get().util),
      opener_(std::move(opener)) {
  // The stored type indexes arrays of two: anything but 1 is the text search.
  const int stored = AppProfile().GetInt(kSection, kTypeKey, 0);
  type_ = previousType_ = stored == 1 ? 1 : 0;
  CreateData();
  CreateSkin();
  CreateControls();
}

KxTavelSearch::~KxTavelSearch() {
  AppProfile().WriteInt(kSection, kTypeKey, type_);
  // The host's array stops naming the wildcard lists before they go; the
  // provider stops using the word lists.
  KxWildCard** host = host_.WildCards();
  for (std::size_t i = 0; i < 4; ++i)
    if (host[i] == wild_[i].get()) host[i] = nullptr;
  provider_.SetWildCards(host);
  provider_.SetWordList(nullptr, 1);
}

void KxTavelSearch::CreateData() {
  books_.SetAll();
  volumes_.SetAll();
  titles_ = std::make_unique<KxFileTreeData>(provider_.GetDataFileName(19), provider_.GetDataFileName(20),
                                             foundation::Language::Persian);
  titles_->SetDataSize(8);
  titles_->SetTreeLanguages(provider_.GetBookLanguages());
  // The hit lines' columns fit the library's titles and addresses in the
  // hit list's font.
  if (KxFontManager* fonts = toolkit::Services::Get().fonts)
    provider_.FitCaptionColumns([fonts](std::string_view text, foundation::Language language) {
      return std::max(0, fonts->GetTextWidth(text, kHitFont, language));
    });
  const std::uint8_t* collation = util_.GetCollateTable();
  KxWildCard** host = host_.WildCards();
  for (int t = 0; t < 2; ++t) {
    const auto ti = static_cast<std::size_t>(t);
    const int first = t == 0 ? 23 : 27;
    words_[ti] = std::make_unique<KxWordsList>(
        provider_.GetDataFileName(first), provider_.GetDataFileName(first + 1), provider_.GetDataFileName(first + 2),
        provider_.GetSearchRange(), data::CompareMode::Forward, collation, provider_.GetDataFileName(first + 3));
    auto font = std::make_unique<KxFontRecord>();
    toolkit::Services::Get().LoadFont(kWordFont, foundation::Language::Persian, *font);
    words_[ti]->SetFont(font.get(), kWordLineWidth);
    words_[ti]->SetDigitLanguage(KxTvlLang::Program().GetLanguage());
    wordFonts_[ti] = std::move(font);
    for (int g = 0; g < 2; ++g) {
      const auto i = static_cast<std::size_t>(t * 2 + g);
      wild_[i] = std::make_unique<KxQWildCard>(*words_[ti]);
      wild_[i]->ClearMatches();
      host[i] = wild_[i].get();
    }
  }
  // The provider keeps its own copy of the host's array: it learns the
  // filled one now (terms "1" and "2" read these lists).
  provider_.SetWildCards(host);
  book_ = std::make_unique<pages::FoundWordsSource>(provider_);
  const std::int32_t last = provider_.GetUnitCount() - 1;
  for (std::size_t t = 0; t < 2; ++t) {
    // Both start on the text words; each search sets its type's list first.
    search_[t] = std::make_unique<KxAppSrhParag>(provider_, words_[0].get(), 0, last);
    brief_[t] = std::make_unique<KxBriefParag>(search_[t].get());
  }
  hitSource_ = std::make_unique<pages::HitTextSource>(provider_, *search_[0], [this] { return HitTextWidth(); });
  for (auto& q : queryText_) q.clear();
  savedRow_.fill(0);
}

void KxTavelSearch::CreateSkin() {
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  const skins::Skin::DataFileName files = [this](int n) { return provider_.GetDataFileName(n); };
  skin_.reset();
  wide_.reset();
  icons_.reset();
  shared_.reset();
  if (const skins::Table* table = skins::FindTable("search_page")) {
    skin_ = std::make_unique<skins::Skin>(*table, language, files, 0);
    wide_ = std::make_unique<skins::Skin>(*table, language, files, 1);
  }
  // The title tree's node icons are the book view's (data file 5).
  if (const skins::Table* table = skins::FindTable("book_view"))
    for (std::size_t sheet = 0; sheet < table->sheets.size(); ++sheet)
      if (table->sheets[sheet].name == "icons")
        icons_ = std::make_unique<skins::Skin>(*table, language, files, static_cast<int>(sheet));
  if (const skins::Table* table = skins::FindTable("shared_buttons"))
    shared_ = std::make_unique<skins::Skin>(*table, language, files);
}

void KxTavelSearch::Rebuild(KxTab* tabStrip, bool skin) {
  tabStrip_ = tabStrip;
  // Nothing that ran before the rebuild goes on: its timers, its flags and
  // its disabled controls all end here.
  StopTimer(kSearchTimer);
  StopTimer(kExpandTimer);
  for (auto& s : search_) s->Reset();
  running_ = paused_ = false;
  for (std::size_t t = 0; t < 2; ++t) {
    toolkit::Services::Get().LoadFont(kWordFont, foundation::Language::Persian, *wordFonts_[t]);
    words_[t]->SetFont(wordFonts_[t].get(), kWordLineWidth);
    words_[t]->SetDigitLanguage(KxTvlLang::Program().GetLanguage());
    words_[t]->ClearMask();
  }
  for (auto& w : wild_) w->ClearMatches();
  expanding_.fill(false);
  expandPaused_.fill(false);
  expandFaces_ = 0;
  provider_.SetFullSearchRange();
  books_.SetAll();
  volumes_.SetAll();
  controlsEnabled_ = true;
  searchFaces_ = 0;
  if (skin) CreateSkin();
  CreateControls();
}

void KxTavelSearch::OnHostClosing() {
  // The host's timers end with its window: the search they drive ends
  // too, its hits kept, and the page comes back with its controls open.
  if (running_) StopSearch();
  EnableControls(true);
  LetGoOfPostings();
}

void KxTavelSearch::OnPageLeave() { LetGoOfPostings(); }

// State.

void KxTavelSearch::EnableControls(bool enable) {
  if (tabStrip_) tabStrip_->Enable(enable);
  if (layoutTab_) layoutTab_->Enable(enable);
  if (typeTab_) typeTab_->Enable(enable);
  controlsEnabled_ = enable;
}

void KxTavelSearch::ResetSearches() {
  for (auto& s : search_) s->Reset();
  for (auto& w : wild_) w->ClearMatches();
  // The group lists start again at their top, and the title trees show
  // nothing until title hits are followed again.
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (KxTabView* list = groups_[i].list) {
      list->SetList(wild_[i].get(), true, true);
      ShowGroupCountsOf(static_cast<int>(i));
    }
  for (const LayoutViews& l : layouts_)
    if (l.tree) l.tree->SetShowRows(false);
}

void KxTavelSearch::SetWordDirection(int t) {
  const auto ti = static_cast<std::size_t>(t);
  KxTab* lists = listTabs_[ti];
  const bool groupPage = lists && lists->GetCurPage() > 0;
  words_[ti]->SetRightToLeft(groupPage);
}

void KxTavelSearch::ShowHitCount() {
  if (KxTabStatic* count = HitCount())
    count->SetText(KxTavelUtil::NumberText(brief_[static_cast<std::size_t>(type_)]->GetParagCount()).c_str());
}

void KxTavelSearch::SetSearchFaces(int faces) {
  searchFaces_ = faces;
  static const char* const kFaces[] = {"query.search", "running", "paused"};
  const std::string name = kFaces[faces];
  if (searchButton_)
    searchButton_->SetImages(Piece(name + ".normal"), Piece(name + ".hover"), Piece(name + ".pressed"));
}

void KxTavelSearch::StartTimer(std::uintptr_t id) {
  if (host_.IsAlive()) host_.SetTimer(id, 1);
}

void KxTavelSearch::StartSlices(std::uintptr_t id) {
  StartTimer(id);
  if (host_.IsAlive()) host_.PostMessage(WM_TIMER, id, 0);
}

void KxTavelSearch::NextSlice(std::uintptr_t id) {
  // As soon as the input and the paints waiting are done, not at the
  // timer's next tick (the timer stays, for the slices a pause stops).
  if (host_.IsAlive()) PostAfterPaints(&host_, WM_TIMER, id, 0);
}

void KxTavelSearch::StopTimer(std::uintptr_t id) {
  if (host_.IsAlive()) host_.KillTimer(id);
}

int KxTavelSearch::Message(int entry, int set) { return util_.Message(entry, set); }
int KxTavelSearch::Message(const char* text, int set) { return util_.Message(text, set); }

void KxTavelSearch::Focus(KxTabItem* item) {
  if (item && item->GetWindow()) platform::SetFocus(item->GetWindow());
}

bool KxTavelSearch::HasFocus(KxTabItem* item) const { return item && item->GetWindow() && item->HasFocus(); }

int KxTavelSearch::HitTextWidth() const {
  // The maximized layout's hit texts are as wide as their view.
  if (layout_ == 1) {
    const RECT r = Place("wide.text");
    if (r.right > r.left) return r.right - r.left - 1;
  }
  return kHitTextWidth;
}

KxImage* KxTavelSearch::Piece(const std::string& name) const {
  if (!skin_) return nullptr;
  // Pieces of the maximized picture come from its own bitmap.
  const skins::Piece* p = skin_->Table().FindPiece(name);
  if (p && wide_ && !skins::Table::OnSheet(p->sheets, 0) && skins::Table::OnSheet(p->sheets, 1))
    return wide_->Piece(name);
  return skin_->Piece(name);
}

RECT KxTavelSearch::Place(const std::string& name, const std::string& container) const {
  return skin_ ? skin_->Place(name, container) : RECT{};
}

KxTabButton* KxTavelSearch::OperatorButton(int command) const {
  return command >= kCmdPhrase && command <= kCmdCloseGroup ? operatorButtons_[static_cast<std::size_t>(command - 3)]
                                                            : nullptr;
}

void KxTavelSearch::OnTimer(std::uintptr_t id) {
  switch (id) {
    case kSearchTimer:
      SearchSlice();
      break;
    case kExpandTimer:
      ExpansionSlice();
      break;
    case kLineDownTimer:
      if (hitText_) hitText_->ScrollLineDown();
      break;
    case kLineUpTimer:
      if (hitText_) hitText_->ScrollLineUp();
      break;
    default:
      break;
  }
}
