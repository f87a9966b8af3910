#include "chartsgallery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/charts/kxchart.h"
#include "controls/charts/kxgroupformatter.h"
#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "foundation/kxbmp.h"
#include "platform/dib.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "skins/skintext.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabchart.h"
#include "toolkit/kxtabmap.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtooltip.h"

namespace {

using namespace platform;

constexpr int kBooks = 2;
constexpr int kMapWidth = 420;
constexpr int kMapHeight = 380;

// The towns and the river mouth on the drawn map, in picture coordinates.
std::vector<RECT> MapSpots() { return {{250, 60, 290, 96}, {330, 230, 370, 266}, {150, 170, 190, 206}}; }

// One row per volume of a few books: the volume's paragraph count, the
// book (attribute 0), its short title (attribute 1, a text) and the
// volume's number (attribute 2).
class VolumeRows : public KxChartData {
 public:
  struct Volume {
    int book;
    int volume;
    int paragraphs;
  };
  VolumeRows(std::vector<Volume> volumes, std::vector<std::string> titles)
      : volumes_(std::move(volumes)), titles_(std::move(titles)), texts_(3) {
    texts_.Set(1, true);
    textAttribs_ = &texts_;
    attribCount_ = 3;
    rowCount_ = static_cast<int>(volumes_.size());
  }
  float GetRow(int row, KxColor& color, int* values) override {
    const Volume& v = volumes_[static_cast<std::size_t>(row)];
    color = KxColor(60 + 60 * (v.book % 3), 120, 200 - 40 * v.volume % 160);
    if (values) {
      values[0] = v.book;
      values[1] = 0;
      values[2] = v.volume;
    }
    return static_cast<float>(v.paragraphs);
  }
  std::string_view GetText(int row, int) override {
    return titles_[static_cast<std::size_t>(volumes_[static_cast<std::size_t>(row)].book)];
  }

 private:
  std::vector<Volume> volumes_;
  std::vector<std::string> titles_;  // by book index, in drawing order
  KxBitSet texts_;
};

class ChartsGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override;
  void Stage() override;
  ~ChartsGallery() override;

 private:
  class Sheet : public Window {
   public:
    explicit Sheet(ChartsGallery& gallery) : gallery_(gallery) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
      if (msg != WM_ERASEBKGND) return Window::WindowProc(msg, wParam, lParam);
      DrawGallerySheet(reinterpret_cast<DC*>(wParam), gallery_.skin_->Piece("window"), GetClientRect());
      return 1;
    }
    bool PreTranslateMessage(MSG& msg) override {
      if (msg.message == WM_KEYDOWN && gallery_.page_ && GallerySheetKey(msg, *gallery_.page_)) return true;
      return Window::PreTranslateMessage(msg);
    }

   private:
    ChartsGallery& gallery_;
  };

  bool English() const { return language_ == foundation::Language::English; }
  // A word of the table as the library stores text, in drawing order: the
  // chart shapes its labels itself.
  std::string StoredWord(const char* caption) const;
  bool LoadSource(std::string& error);
  void AddChart(const char* place, int kind);
  void AddMap();

  KxItemBank* bank_ = nullptr;
  foundation::Language language_ = foundation::Language::Persian;
  std::string library_;
  std::unique_ptr<skins::Skin> skin_;
  GalleryDesk desk_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<KxTabPage> page_;
  std::unique_ptr<VolumeRows> source_;
  std::vector<KxTabChart*> charts_;
  std::unique_ptr<KxBmp> picture_;
  std::unique_ptr<KxToolTip> tip_;
  KxTabMap* map_ = nullptr;
};

std::string ChartsGallery::StoredWord(const char* caption) const {
  const skins::Caption* c = skin_->Table().FindCaption(caption);
  if (!c) return {};
  if (English()) return c->text[2];
  std::string glyphs = glyph::Utf8ToGlyphs(c->text[foundation::LanguageIndex(language_)]).glyphs;
  std::reverse(glyphs.begin(), glyphs.end());
  return glyphs;
}

bool ChartsGallery::LoadSource(std::string& error) {
  KxTavlInfo library(library_ + "/");
  if (!library.IsUsable()) {
    error = "no library in " + library_ + ": " + library.LoadError();
    return false;
  }
  std::vector<VolumeRows::Volume> volumes;
  std::vector<std::string> titles;
  // The first books with more than one volume, then any.
  std::vector<int> books;
  for (int b = 0; b < 75 && static_cast<int>(books.size()) < kBooks; ++b)
    if (library.GetSectionCount(b) > 1) books.push_back(b);
  for (int b = 0; b < 75 && static_cast<int>(books.size()) < kBooks; ++b)
    if (std::find(books.begin(), books.end(), b) == books.end()) books.push_back(b);
  const std::string bookWord = StoredWord("book");
  for (std::size_t i = 0; i < books.size(); ++i) {
    const int b = books[i];
    // Short titles are stored in reading order; the chart takes drawing
    // order. An English sheet names the books in its own letters.
    std::string title(library.GetBookTitle(b, 0));
    if (English())
      title = bookWord + " " + std::to_string(b + 1);
    else
      std::reverse(title.begin(), title.end());
    titles.push_back(title);
    for (int s = 0; s < library.GetSectionCount(b) && s < 8; ++s) {
      const int first = library.GetPageFirstParag(b, s, -1), last = library.GetPageLastParag(b, s, 1 << 30);
      if (first < 0 || last < first) continue;
      volumes.push_back({static_cast<int>(i), s + 1, last - first + 1});
    }
  }
  source_ = std::make_unique<VolumeRows>(std::move(volumes), std::move(titles));
  return true;
}

void ChartsGallery::AddChart(const char* place, int kind) {
  const RECT r = skin_->Place(place);
  auto* chart = new KxTabChart(bank_, r.left, r.top, r.right, r.bottom, nullptr, 100 + kind, nullptr);
  toolkit::ChartSettings& s = chart->Settings();
  s.kind = kind;
  s.source = source_.get();
  s.language = language_;
  s.background = skin_->Color("field", skins::kFieldYellow);
  s.line = KxColor(90, 84, 40);
  s.text = KxColor(40, 36, 8);
  s.hintBackground = KxColor(255, 255, 225);
  s.hintText = KxColor(40, 36, 8);
  s.hintFont = 1;
  s.borderWidth = 1;
  s.size = kind == toolkit::kChartPie || kind == toolkit::kChartPieDepth ? 40 : 18;
  // A shallow depth and narrow gaps, so that the bars with depth fit their
  // place whole as the flat ones do.
  s.depthPercent = 10;
  s.fixedGap = true;
  s.barGap = 6;
  // A group per book under its short title; a volume's hint names its book,
  // its number and its paragraph count; volumes of one number share a
  // colour.
  const std::string volume = StoredWord("volume");
  const std::string rowTemplate = English() ? "%1 " + volume + " %2: %F" : "%F :%2 " + volume + " %1";
  KxBitSet keys(3), colors(3);
  keys.Set(0, true);
  colors.Set(2, true);
  auto builder = std::make_unique<KxGroupFormatter>(chart, source_.get(), s.language);
  builder->BuildGroups(keys, colors, "%1", rowTemplate, true);
  chart->StoreGroupBuilder(std::move(builder));
  page_->AddItem(chart);
  charts_.push_back(chart);
}

// A drawn map: sea, a coast, a river and three towns, larger than its
// window both ways.
std::unique_ptr<KxBmp> DrawMapPicture(int width, int height) {
  Dib dib = *Dib::Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double coast = width * 0.35 + 40 * std::sin(y / 37.0);
      const double river = height * 0.5 + 30 * std::sin(x / 41.0);
      COLORREF c = x < coast ? RGB(96, 150, 210) : RGB(150 + (x + y) % 20, 190, 110);
      if (x >= coast && std::abs(y - river) < 5) c = RGB(80, 130, 200);
      if ((x / 40 + y / 40) % 7 == 0 && x >= coast) c = RGB(120, 170, 90);
      std::uint8_t* px = dib.RowFromTop(y) + x * 3;
      px[0] = static_cast<std::uint8_t>(GetBValue(c));
      px[1] = static_cast<std::uint8_t>(GetGValue(c));
      px[2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  auto draw = [&](const RECT& r, COLORREF c) {
    for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x) {
        std::uint8_t* px = dib.RowFromTop(y) + x * 3;
        px[0] = static_cast<std::uint8_t>(GetBValue(c));
        px[1] = static_cast<std::uint8_t>(GetGValue(c));
        px[2] = static_cast<std::uint8_t>(GetRValue(c));
      }
  };
  for (const RECT& town : MapSpots()) {
    draw(town, RGB(150, 40, 30));
    draw({town.left + 3, town.top + 3, town.right - 3, town.bottom - 3}, RGB(240, 220, 160));
  }
  auto bmp = std::make_unique<KxBmp>();
  bmp->LoadFromMemory(dib.ToBmpFile());
  return bmp;
}

void ChartsGallery::AddMap() {
  const RECT r = skin_->Place("map");
  const RECT h = skin_->Place("map.hbar"), v = skin_->Place("map.vbar");
  picture_ = DrawMapPicture(kMapWidth, kMapHeight);
  auto* hbar = new KxTabScrollBar(bank_, nullptr, h.left, h.top, h.right, h.bottom, 0, nullptr, nullptr, true, 0, 0, 10,
                                  30, nullptr);
  auto* vbar = new KxTabScrollBar(bank_, nullptr, v.left, v.top, v.right, v.bottom, 0, nullptr, nullptr, false, 0, 0,
                                  10, 31, nullptr);
  page_->AddItem(hbar);
  page_->AddItem(vbar);
  map_ = new KxTabMap(bank_, r.left, r.top, r.right, r.bottom, picture_.get(), 32, nullptr);
  map_->SetScrollBars(hbar, vbar);
  map_->SetFont(1, language_);
  map_->SetFrameStyle(2);
  map_->SetBackground(skin_->Color("field", skins::kFieldYellow));
  // The platform has no pan cursor yet: panning keeps the cursor it has.
  map_->SetCursors(LoadCursor(IDC_HAND), 0);
  tip_ = std::make_unique<KxToolTip>(1, 1, language_);
  map_->SetToolTipWindow(tip_.get());
  const std::vector<RECT> spots = MapSpots();
  for (std::size_t i = 0; i < spots.size(); ++i)
    map_->AddHotSpot(spots[i], skin_->Text("spot." + std::to_string(i)).c_str());
  page_->AddItem(map_);
}

bool ChartsGallery::Open(const GallerySession& session, std::string& error) {
  const skins::Table* table = skins::FindTable("charts_gallery");
  if (!table) {
    error = "the charts gallery has no skin table";
    return false;
  }
  bank_ = &session.bank;
  language_ = session.language;
  library_ = session.libraryFolder;
  skin_ = std::make_unique<skins::Skin>(*table, language_, skins::Skin::LibraryFiles(library_));
  if (!LoadSource(error)) return false;
  sheet_ = std::make_unique<Sheet>(*this);
  if (!desk_.Open(*sheet_, skin_->Place("window"), error)) return false;
  page_ = std::make_unique<KxTabPage>(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  AddChart("pie", toolkit::kChartPie);
  AddChart("vbar", toolkit::kChartVBar);
  AddChart("hbar", toolkit::kChartHBar);
  AddChart("table", toolkit::kChartTable);
  AddChart("pie3d", toolkit::kChartPieDepth);
  AddChart("vbar3d", toolkit::kChartVBarDepth);
  AddChart("hbar3d", toolkit::kChartHBarDepth);
  AddMap();
  page_->Create(sheet_.get());
  // A text view's new page half way through a screen transition is the
  // picture of `tavelon --gallery transition`.
  return true;
}

void ChartsGallery::Stage() {
  // The pointer rests on a bar of the vertical chart, so that its hint
  // shows.
  auto* chart = dynamic_cast<KxChart*>(charts_[1]->GetWindow());
  // The last bar shown opens its hint towards the middle of the chart.
  if (!chart || chart->Groups().empty() || chart->Groups().back().rows.empty()) return;
  const RECT hit = chart->Groups().back().rows.back().hit;
  const RECT w = chart->GetWindowRect();
  auto* bars = chart->Drawer();
  if (!bars) return;
  // Picture x to window x: the visible area starts at the drawer's left.
  const RECT area = bars->HintArea();
  const int x = chart->Settings().barMode == 0 ? area.left + hit.left - chart->ScrollPos() + 2
                                               : area.right - (bars->MaxScroll() + area.Width() - hit.left) + 2;
  InjectMouseMove({w.left + x, w.top + hit.bottom - 4});
  PumpUntilIdle();
  AdvanceClock(600);
  PumpUntilIdle();
}

ChartsGallery::~ChartsGallery() {
  if (page_) page_->Destroy(sheet_.get());
  page_.reset();
  if (sheet_) sheet_->DestroyWindow();
  desk_.DestroyWindow();
}

}  // namespace

std::unique_ptr<Gallery> MakeChartsGallery() { return std::make_unique<ChartsGallery>(); }
