/*
 * Describes a list by its columns, fonts, colours, options and source, and keeps the current and
 * top rows while no window is attached. Row calls go to the list control when there is one and to
 * the stored values otherwise. The rows are loaded from the profile at construction, checked
 * against the source, and written back at destruction or by KeepState. Columns may be added before
 * the first showing; if none were, CreateWindow makes a single one.
 */
#include "toolkit/kxtablistbox.h"

#include <cassert>

#include "foundation/kxsuperlist.h"
#include "platform/profile.h"
#include "platform/sysmetrics.h"
#include "toolkit/listcontrol.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"

namespace {

constexpr const char* kCurSelKey = "CurSel";
// Holds the number of the top row, not a difference.
constexpr const char* kDeltaKey = "Delta";

// Where option n (1..7) of SetOptions is kept.
constexpr int kOptionSlot[8] = {0, 4, 0, 6, 1, 3, 2, 5};

}  // namespace

KxTabListBox::KxTabListBox(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                           KxSuperList* source, int fontNumber, KxTabScrollBar* scrollBar, int constructorValue,
                           foundation::Language language, int itemId, int secondFontNumber)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      constructorValue_(constructorValue),
      background_(platform::GetSysColor(platform::COLOR_WINDOW)),
      textColor_(platform::GetSysColor(platform::COLOR_WINDOWTEXT)),
      language_(language),
      source_(source),
      scrollBar_(scrollBar),
      fontNumber_(static_cast<std::int16_t>(fontNumber)),
      secondFontNumber_(static_cast<std::int16_t>(secondFontNumber)) {
  assert(scrollBar);
  if (scrollBar_) {
    scrollBar_->AddItemListener(this);
    // The range runs to the last row's index, so an empty or absent source gives 0 to -1.
    scrollBar_->SetRange(0, SourceCount() - 1, true);
  }
  if (GetName()) {
    const platform::Profile& profile = platform::AppProfile();
    currentRow_ = profile.GetInt(GetName(), kCurSelKey, 0);
    firstRow_ = profile.GetInt(GetName(), kDeltaKey, 0);
  }
  // The source may have shrunk since the rows were saved. The current row is checked first because
  // the top row is then limited by it: saved rows 40 and 35 with only 10 rows left both become 0,
  // while 8 and 5 stay.
  if (currentRow_ >= SourceCount() || currentRow_ < 0) currentRow_ = 0;
  if (firstRow_ > currentRow_) firstRow_ = currentRow_;
}

KxTabListBox::~KxTabListBox() { WriteRows(currentRow_, firstRow_); }

void KxTabListBox::KeepState() {
  // Reads the live rows from the window without copying them into the members.
  if (toolkit::ListControl* control = Control())
    WriteRows(control->GetCurRow(), control->GetTopRow());
  else
    WriteRows(currentRow_, firstRow_);
}

void KxTabListBox::WriteRows(int currentRow, int firstRow) const {
  if (!GetName()) return;
  platform::Profile& profile = platform::AppProfile();
  platform::Profile::Batch batch(profile);
  profile.WriteInt(GetName(), kCurSelKey, currentRow);
  profile.WriteInt(GetName(), kDeltaKey, firstRow);
}

toolkit::ListControl* KxTabListBox::Control() const { return dynamic_cast<toolkit::ListControl*>(GetWindow()); }

int KxTabListBox::SourceCount() const { return source_ ? source_->GetCount() : 0; }

int KxTabListBox::Option(int n) const {
  // Goes through the same table as SetOptions, so option 3 is read from slot 6. Numbers outside 1
  // to 7 give 0.
  return n >= 1 && n <= 7 ? options_[static_cast<std::size_t>(kOptionSlot[n])] : 0;
}

// Builds a column and, as a side effect, raises the list's font height, from which CreateWindow
// may take the row height.
KxListColumn KxTabListBox::MakeColumn(int type, int width, int fontNumber, foundation::Language language,
                                      const KxColor (&colors)[12], int secondFontNumber) {
  KxListColumn column;
  column.type = type;
  column.width = static_cast<std::int16_t>(width);
  // The column keeps its language as its alignment code.
  column.alignment = foundation::StoredLanguage(language);
  // A font number with the kDefaultFont bit set stands for the list's own font, chosen separately
  // for the first and the second font.
  const int first = (fontNumber & kDefaultFont) ? fontNumber_ : fontNumber;
  const int second = (secondFontNumber & kDefaultFont) ? secondFontNumber_ : secondFontNumber;
  const toolkit::Services& services = toolkit::Services::Get();
  const bool english = language == foundation::Language::English;
  // The first font serves the column's own language and the second the other one. With fonts 5 and
  // 7, an English column loads 5 as its English and 7 as its Persian font; any other language gets
  // them the other way round.
  services.LoadFont(english ? second : first, foundation::Language::Persian, column.persianFont);
  services.LoadFont(english ? first : second, foundation::Language::English, column.englishFont);
  const KxFontRecord& firstFont = english ? column.englishFont : column.persianFont;
  // Only a taller first font replaces the metrics, and its ascent comes with it so that both
  // describe the same font. First fonts of height 14, 18 and 16 leave 18.
  if (firstFont.height > fontHeight_) {
    fontHeight_ = static_cast<std::int16_t>(firstFont.height);
    secondMetric_ = static_cast<std::int16_t>(firstFont.ascent);
  }
  for (std::size_t i = 0; i < 12; ++i) column.palette.colors[i] = colors[i];
  return column;
}

int KxTabListBox::AddColumn(int type, int width, int fontNumber, foundation::Language language,
                            const KxColor (&colors)[12], int secondFontNumber) {
  // A full table refuses the column with 0 and changes nothing.
  if (columnCount_ >= kMaxColumns) return 0;
  KxListColumn& column = columns_[static_cast<std::size_t>(columnCount_)];
  column = MakeColumn(type, width, fontNumber, language, colors, secondFontNumber);
  // Keeps CreateWindow from adding its default column.
  columnsSet_ = true;
  ++columnCount_;
  if (toolkit::ListControl* control = Control()) control->AddColumn(column);
  return 1;
}

int KxTabListBox::GetCurRow() {
  if (toolkit::ListControl* control = Control()) return control->GetCurRow();
  return currentRow_;
}

int KxTabListBox::SetCurRow(int row) {
  if (toolkit::ListControl* control = Control()) return control->SetCurRow(row);
  // Without a window a row outside the source falls back to 0, and the answer is still 1.
  currentRow_ = row >= 0 && row < SourceCount() ? row : 0;
  return 1;
}

std::string KxTabListBox::GetCurText() {
  if (toolkit::ListControl* control = Control()) return control->GetCurText();
  // The item holds no row text of its own, so without a window the answer is empty even if the
  // source has rows.
  return {};
}

void KxTabListBox::SetSource(KxSuperList* list) {
  source_ = list;
  if (toolkit::ListControl* control = Control())
    control->SetSource(list);
  else if (scrollBar_)
    scrollBar_->SetRange(0, SourceCount() - 1, true);
}

void KxTabListBox::SetColors(KxColor background, KxColor text) {
  // These colours reach a column only through the default one, which copies them when it is made;
  // later changes do not alter that copy.
  background_ = background;
  textColor_ = text;
}

void KxTabListBox::SetProgress(int value, KxTabProgress* progress) {
  progressValue_ = value;
  progress_ = progress;
}

void KxTabListBox::SetOptions(int o1, int o2, int o3, int o4, int o5, int o6, int o7) {
  // The leading 0 makes the index equal the option number, so that the table can be used directly.
  // The seven slots are all different, so no option overwrites another.
  const int given[8] = {0, o1, o2, o3, o4, o5, o6, o7};
  for (int n = 1; n <= 7; ++n) options_[static_cast<std::size_t>(kOptionSlot[n])] = given[n];
  if (toolkit::ListControl* control = Control()) control->SetOptions(o1, o2, o3, o4, o5, 1, 1);
}

void KxTabListBox::SetMask(std::string_view pattern) {
  // The pattern is not stored: without a window the call has no effect on a later showing.
  if (toolkit::ListControl* control = Control()) control->SetMask(pattern);
}

void KxTabListBox::ClearMask() {
  if (toolkit::ListControl* control = Control()) control->ClearMask();
}

int KxTabListBox::AddListener(platform::Window* window) {
  listeners_.AddWindow(window, 0);
  return 1;
}

int KxTabListBox::AddItemListener(KxTabItem* item) {
  listeners_.AddItem(item, 0);
  return 1;
}

int KxTabListBox::NotifyListeners(int event) {
  // Counted beforehand, so the answer is the number registered when the event began, and no member
  // is read after the listeners have run.
  const int count = listeners_.Count();
  listeners_.Notify(WM_LIST_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this), toolkit::InformList::Select::All);
  return count;
}

int KxTabListBox::CreateWindow(platform::Window* parent) {
  // Happens at most once, since the flag is set below; later showings reuse the column.
  if (!columnsSet_ && columnCount_ < kMaxColumns) {
    using platform::GetSysColor;
    const KxColor colors[12] = {background_,
                                textColor_,
                                foundation::kRed,
                                KxColor(GetSysColor(platform::COLOR_MENU)),
                                KxColor(GetSysColor(platform::COLOR_BTNTEXT)),
                                foundation::kYellow,
                                KxColor(GetSysColor(platform::COLOR_HIGHLIGHT)),
                                KxColor(GetSysColor(platform::COLOR_HIGHLIGHTTEXT)),
                                foundation::kYellow,
                                foundation::kBlack,
                                foundation::kBlack,
                                foundation::kBlack};
    // One column as wide as the list, in the list's language.
    KxListColumn& column = columns_[static_cast<std::size_t>(columnCount_)];
    column = MakeColumn(2, Rect().Width(), fontNumber_, language_, colors, secondFontNumber_);
    columnsSet_ = true;
    ++columnCount_;
  }
  // A negative row height means none was set. It must be filled in after the default column is
  // made, as that is what may raise the font height. Once set it stays, even if a column with a
  // taller font is added later.
  if (rowHeight_ < 0) rowHeight_ = fontHeight_;
  return AttachStandard(parent);
}
