/*
 * Presents the chart's grouped rows as lines of a list box. Build makes the row source first, then
 * the list over it, its columns and its window. GetText finds a line's row in the chart's current
 * groups and composes the cells from the data source, in the colour the grouping gave that row.
 * OnScroll turns the vertical bar of the chart settings into row moves. The cells GetText writes
 * and the columns Build adds must stay equal in number.
 */
#include "controls/charts/kxcharttable.h"

#include <algorithm>
#include <vector>

#include "controls/charts/chartlabels.h"
#include "controls/charts/kxchart.h"
#include "controls/kxlistbox.h"
#include "foundation/devreport.h"
#include "platform/keys.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabscrollbar.h"

using namespace platform;

namespace {

// "\f" and the three bytes of the colour; a zero byte and a backslash
// written as escapes, so that the list reads the colour and not a code.
void AppendColor(std::string& out, KxColor color) {
  // For the colour (15, 0, 92) this appends \f, the raw byte 15, \000 and \092; the escapes carry
  // the decimal value.
  out += "\\f";
  for (int byte : {color.Red(), color.Green(), color.Blue()}) {
    if (byte == 0)
      out += "\\000";
    else if (byte == '\\')
      out += "\\092";
    else
      out.push_back(static_cast<char>(byte));
  }
}

// A number as the list draws it: display digits unless English, in the
// order a right-to-left cell lays them out.
std::string NumberCell(const std::string& number, foundation::Language language) {
  std::string text = controls::ChartDisplay(number, language);
  if (language != foundation::Language::English) std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace

KxChartSuperList::KxChartSuperList(KxChart* chart) : chart_(chart) {
  count_ = chart->GetSource() ? chart->GetSource()->RowCount() : 0;
}

// The returned view points into text_, which the next call clears; GetItemText and GetKey come
// through here too, so a caller that needs two lines at once must copy the first.
std::string_view KxChartSuperList::GetText(int32_t n) {
  text_.clear();
  const KxChartGroupRow* entry = nullptr;
  int at = n;
  for (const KxChartGroup& group : chart_->Groups()) {
    if (at < static_cast<int>(group.rows.size())) {
      entry = &group.rows[static_cast<std::size_t>(at)];
      break;
    }
    at -= static_cast<int>(group.rows.size());
  }
  KxChartData* source = chart_->GetSource();
  if (!entry || !source || n < 0) {
    foundation::DevReport("Chart Error : Table row is out of range\nRow : " + std::to_string(n));
    return text_;
  }
  const int count = source->AttribCount();
  std::vector<int> values(static_cast<std::size_t>(std::max(count, 1)));
  KxColor color;
  // The line number counts through the groups, while entry->row is the row in the source. The
  // colour read here is not used: the cells take entry->color.
  const float value = source->GetRow(entry->row, color, values.data());
  const foundation::Language language = chart_->Language();
  for (int i = 0; i < count; ++i) {
    AppendColor(text_, entry->color);
    if (source->IsTextAttrib(i)) {
      // Texts come in drawing order; a right-to-left cell reads them in
      // reading order.
      std::string cell = controls::ChartDisplayText(source->GetText(entry->row, i), language);
      if (language != foundation::Language::English) std::reverse(cell.begin(), cell.end());
      text_ += cell;
    } else {
      text_ += NumberCell(std::to_string(values[static_cast<std::size_t>(i)]), language);
    }
    // Separates the cells. The value follows the last separator, so 2 attributes give 3 cells.
    text_ += "\\C";
  }
  AppendColor(text_, entry->color);
  text_ += NumberCell(controls::ChartNumber(value), language);
  return text_;
}

KxChartTable::KxChartTable(KxChart* chart) : chart_(chart) {}

// The list was given a raw pointer to the rows, so its window and then the list itself must go
// before them.
KxChartTable::~KxChartTable() {
  if (list_) list_->DestroyWindow();
  list_.reset();
  rows_.reset();
}

int KxChartTable::CurrentRow() const { return list_ ? list_->GetCurRow() : 0; }

int KxChartTable::Build(const RECT& rect) {
  KxChartData* source = chart_->GetSource();
  if (!source) return 1;
  const int n = source->AttribCount();
  rows_ = std::make_unique<KxChartSuperList>(chart_);
  const toolkit::ChartSettings& s = chart_->Settings();
  // Positions are row numbers from 0, which lets OnScroll pass them on as they are; an empty
  // source gives the range 0 to 0.
  if (s.vScroll) s.vScroll->SetRange(0, std::max(0, source->RowCount() - 1), false);
  list_ = std::make_unique<KxListBox>(rows_.get(), s.labelFont, nullptr, false, chart_->Language(),
                                      chart_->TableHelpId(), 0);
  list_->AddInform(chart_, 0xFFFF);
  list_->SetOptions(1, 0, 0, 1, 1, 0, 0);
  // One column more than the attributes, for the value: 3 attributes in 402 pixels give 4 columns
  // of 100, and the remainder of 2 stays unassigned.
  const int width = chart_->GetClientRect().Width() / (n + 1);
  for (int i = 0; i <= n; ++i) {
    KxColor colors[12];
    colors[0] = colors[3] = colors[6] = s.background;
    colors[1] = colors[4] = colors[7] = s.text;
    colors[2] = colors[5] = colors[8] = foundation::kBlack;
    colors[9] = KxColor(15, 95, 15);
    colors[10] = colors[11] = foundation::kWhite;
    list_->AddColumn(0, width, s.labelFont, chart_->Language(), colors, -1);
  }
  if (s.backImage) list_->SetBackImage(s.backImage);
  rect_ = {0, 0, rect.Width(), rect.Height()};
  return list_->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect_, chart_, 200) ? 0 : 1;
}

// Returns -1 when the message is not from the chart's own vertical bar, and 0 when it is, even if
// there is no list yet or the code moves nothing.
int KxChartTable::OnScroll(int code, LPARAM sender) {
  KxTabScrollBar* bar = chart_->Settings().vScroll;
  if (!bar || sender != reinterpret_cast<LPARAM>(bar)) return -1;
  const int position = bar->GetPos();
  if (!list_) return 0;
  switch (code) {
    case 2:
      // Paging goes through the list's own key handling, so the bar's position is not used here.
      list_->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
      break;
    case 3:
      list_->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
      break;
    case 0:
    case 1:
    case 5:
    case 6:
    case 7:
      list_->SetCurRow(position);
      break;
    default:
      break;
  }
  return 0;
}
