#include "pages/search/kxtavelsearch.h"

#include <algorithm>

#include "controls/kxfiletreedata.h"
#include "controls/kxtabkeypad.h"
#include "controls/kxtabtree.h"
#include "data/kxbookparag.h"
#include "data/kxbriefparag.h"
#include "data/kxqwildcard.h"
#include "data/kxtavlinfo.h"
#include "data/kxwordslist.h"
#include "foundation/kxfontrecord.h"
#include "pages/search/hittextsource.h"
#include "platform/focus.h"
#include "platform/profile.h"
#include "shell/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "toolkit/kxmessagebox.h"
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
// The word lists' font and the width of a line that the group lists show.
constexpr int kWordFont = 2, kWordLineWidth = 177;
// Hit texts are laid out to the width of their view in each layout.
constexpr int kHitTextWidth[2] = {358, 669};

}  // namespace

KxTavelSearch::KxTavelSearch(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, pages::HitOpener opener)
    : host_(host),
      tabStrip_(&tabStrip),
      bank_(bank),
      provider_(*shell::Program::Get().provider),
      util_(*shell::Program::Get().util),
      opener_(std::move(opener)) {
  // A stored type other than 0 or 1 is the text search.
  const int stored = AppProfile().GetInt(kSection, kTypeKey, 0);
  type_ = previousType_ = stored == 1 ? 1 : 0;
  CreateData();
  CreateSkin();
  CreateControls();
}

KxTavelSearch::~KxTavelSearch() {
  AppProfile().WriteInt(kSection, kTypeKey, type_);
  // The tab strip owns the controls; the hosts's array stops naming the
  // wildcard lists before they go.
  KxWildCard** host = host_.WildCards();
  for (std::size_t i = 0; i < 4; ++i)
    if (host[i] == wild_[i].get()) host[i] = nullptr;
}

void KxTavelSearch::CreateData() {
  books_.SetAll();
  volumes_.SetAll();
  titles_ = std::make_unique<KxFileTreeData>(provider_.GetDataFileName(19), provider_.GetDataFileName(20), 0);
  titles_->SetDataSize(8);
  const std::uint8_t* collation = util_.GetCollateTable();
  KxWildCard** host = host_.WildCards();
  for (int t = 0; t < 2; ++t) {
    const int first = t == 0 ? 23 : 27;
    words_[static_cast<std::size_t>(t)] = std::make_unique<KxWordsList>(
        provider_.GetDataFileName(first), provider_.GetDataFileName(first + 1), provider_.GetDataFileName(first + 2),
        provider_.GetSearchRange(), data::CompareMode::Forward, collation, provider_.GetDataFileName(first + 3));
    auto font = std::make_unique<KxFontRecord>();
    toolkit::Services::Get().LoadFont(kWordFont, 0, *font);
    words_[static_cast<std::size_t>(t)]->SetFont(font.get(), kWordLineWidth);
    wordFonts_[static_cast<std::size_t>(t)] = std::move(font);
    for (int g = 0; g < 2; ++g) {
      auto& wild = wild_[Index(t, g)];
      wild = std::make_unique<KxQWildCard>(*words_[static_cast<std::size_t>(t)]);
      wild->ClearMatches();
      host[Index(t, g)] = wild.get();
      expansionActive_[Index(t, g)] = expansionPaused_[Index(t, g)] = false;
    }
  }
  book_ = std::make_unique<KxBookParag>(&provider_);
  const std::int32_t last = provider_.GetUnitCount() - 1;
  for (int t = 0; t < 2; ++t) {
    // Both start on the text words; each search sets its type's list first.
    search_[static_cast<std::size_t>(t)] = std::make_unique<KxAppSrhParag>(provider_, words_[0].get(), 0, last);
    brief_[static_cast<std::size_t>(t)] = std::make_unique<KxBriefParag>(search_[static_cast<std::size_t>(t)].get());
  }
  hitSource_ = std::make_unique<pages::HitTextSource>(provider_, *search_[0], [this] { return HitTextWidth(); });
  for (auto& q : queryText_) q.clear();
  savedRow_.fill(0);
}

void KxTavelSearch::CreateSkin() {
  const int language = KxTvlLang::Program().GetLanguage();
  const skins::Skin::DataFileName files = [this](int n) { return provider_.GetDataFileName(n); };
  skin_.reset();
  wide_.reset();
  icons_.reset();
  shared_.reset();
  if (const skins::Table* table = skins::FindTable("search_page")) {
    skin_ = std::make_unique<skins::Skin>(*table, language, files, 0);
    wide_ = std::make_unique<skins::Skin>(*table, language, files, 1);
  }
  if (const skins::Table* table = skins::FindTable("tree_icons"))
    icons_ = std::make_unique<skins::Skin>(*table, language, files);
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
    toolkit::Services::Get().LoadFont(kWordFont, 0, *wordFonts_[t]);
    words_[t]->SetFont(wordFonts_[t].get(), kWordLineWidth);
    words_[t]->ClearMask();
  }
  for (auto& w : wild_) w->ClearMatches();
  expansionActive_.fill(false);
  expansionPaused_.fill(false);
  provider_.SetFullSearchRange();
  books_.SetAll();
  volumes_.SetAll();
  controlsEnabled_ = true;
  searchFaces_ = 0;
  expandFaces_.fill(0);
  if (skin) CreateSkin();
  CreateControls();
}

void KxTavelSearch::OnHostClosing() {
  // The host's timers end with its window: what they drive ends too, its
  // hits kept, and the page comes back with its controls open.
  if (running_) StopSearch();
  for (int t = 0; t < 2; ++t)
    for (int g = 0; g < 2; ++g)
      if (expansionActive_[Index(t, g)]) StopExpansion(t, g);
  EnableControls(true);
}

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
  for (GroupControls& g : groups_)
    if (g.list) g.list->SetSource(nullptr, true, true);
}

void KxTavelSearch::ShowCount(KxTabStatic* item, int n) {
  if (item) item->SetText(KxTavelUtil::NumberText(n).c_str());
}

void KxTavelSearch::ShowHitCount() {
  ShowCount(hitCount_[static_cast<std::size_t>(layout_ * 2 + type_)],
            brief_[static_cast<std::size_t>(type_)]->GetParagCount());
}

int KxTavelSearch::SearchFaces() const { return searchFaces_; }
int KxTavelSearch::ExpandFaces(int t, int g) const { return expandFaces_[Index(t, g)]; }

void KxTavelSearch::SetSearchFaces(int faces) {
  searchFaces_ = faces;
  static const char* const kFaces[] = {"query.search", "running", "paused"};
  const std::string name = kFaces[faces];
  if (searchButton_)
    searchButton_->SetImages(Piece(name + ".normal"), Piece(name + ".hover"), Piece(name + ".pressed"));
}

void KxTavelSearch::SetExpandFaces(int t, int g, int faces) {
  expandFaces_[Index(t, g)] = faces;
  static const char* const kFaces[] = {"query.search", "running", "paused"};
  const std::string name = kFaces[faces];
  if (KxTabButton* button = groups_[Index(t, g)].expand)
    button->SetImages(Piece(name + ".normal"), Piece(name + ".hover"), Piece(name + ".pressed"));
}

void KxTavelSearch::StartTimer(std::uintptr_t id) {
  if (host_.IsAlive()) host_.SetTimer(id, 1);
}

void KxTavelSearch::StopTimer(std::uintptr_t id) {
  if (host_.IsAlive()) host_.KillTimer(id);
}

int KxTavelSearch::Message(int entry, int set) { return util_.Message(entry, set); }

void KxTavelSearch::Focus(KxTabItem* item) {
  if (item && item->GetWindow()) platform::SetFocus(item->GetWindow());
}

bool KxTavelSearch::HasFocus(KxTabItem* item) const { return item && item->GetWindow() && item->HasFocus(); }

int KxTavelSearch::HitTextWidth() const { return kHitTextWidth[layout_ == 1 ? 1 : 0]; }

KxImage* KxTavelSearch::Piece(const std::string& name) const {
  if (name.starts_with("wide.") || name == "minimize.normal") return wide_ ? wide_->Piece(name) : nullptr;
  return skin_ ? skin_->Piece(name) : nullptr;
}

RECT KxTavelSearch::Place(const std::string& name, const std::string& container) const {
  return skin_ ? skin_->Place(name, container) : RECT{};
}

const char* KxTavelSearch::Tip(int entry) const { return KxTvlLang::Program().Text(entry); }

void KxTavelSearch::OnTimer(std::uintptr_t id) {
  switch (id) {
    case kSearchTimer:
      SearchSlice();
      break;
    case kExpandTimer:
      ExpansionSlice();
      break;
    case kLineDownTimer:
      if (type_ == 0 && CurHitText()) CurHitText()->ScrollLineDown();
      break;
    case kLineUpTimer:
      if (type_ == 0 && CurHitText()) CurHitText()->ScrollLineUp();
      break;
    default:
      break;
  }
}
