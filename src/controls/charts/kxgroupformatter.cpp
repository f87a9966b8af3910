/*
 * Sorts the source's rows into groups of equal key attributes, gives every row a colour shared by
 * the rows with equal colour attributes, and writes the labels from templates. BuildGroups drives
 * it: it fills slots_, sorts them, numbers the colour groups, settles the colours and only then
 * copies the result to groups_. CompareRows decides both groupings, once with the key set and once
 * with the colour set. FormatLabel runs a small state machine over a template. Series colours come
 * from the chart or, without one, from the tab item.
 */
#include "controls/charts/kxgroupformatter.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "controls/charts/chartlabels.h"
#include "controls/charts/kxchart.h"
#include "foundation/devreport.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabchart.h"

using foundation::Language;

KxGroupFormatter::KxGroupFormatter(KxChart* chart, KxChartData* source)
    : english_(chart && chart->Language() == Language::English),
      language_(chart ? chart->Language() : Language::Persian),
      chart_(chart),
      source_(source) {}

KxGroupFormatter::KxGroupFormatter(KxTabChart* item, KxChartData* source, Language language)
    : english_(language == Language::English), language_(language), chart_(nullptr), source_(source), item_(item) {}

KxGroupFormatter::~KxGroupFormatter() = default;

KxColor KxGroupFormatter::SeriesColor(int n) const {
  if (chart_) return chart_->GetSeriesColor(n);
  if (item_) return item_->GetColor(n);
  return KxColor();
}

// The set attributes are compared in ascending order and the first difference decides. An empty
// set makes all valid rows equal, so an empty key set gives one group and an empty colour set one
// colour.
int KxGroupFormatter::CompareRows(int a, int b, const KxBitSet& attributes) {
  const int rows = source_->RowCount();
  if (a < 0 || b < 0 || a >= rows || b >= rows) return -1;
  const int n = source_->AttribCount();
  if (attributes.IsEmpty()) return 0;
  std::vector<int> va(static_cast<std::size_t>(std::max(n, 1))), vb(va.size());
  KxColor color;
  source_->GetRow(a, color, va.data());
  source_->GetRow(b, color, vb.data());
  for (int i = 0; i < n && i < static_cast<int>(attributes.GetSize()); ++i) {
    if (!attributes.IsSet(static_cast<std::uint32_t>(i))) continue;
    int d = 0;
    if (source_->IsTextAttrib(i)) {
      const std::string ta(source_->GetText(a, i)), tb(source_->GetText(b, i));
      d = std::strcmp(ta.c_str(), tb.c_str());
    } else {
      d = va[static_cast<std::size_t>(i)] < vb[static_cast<std::size_t>(i)]   ? -1
          : va[static_cast<std::size_t>(i)] > vb[static_cast<std::size_t>(i)] ? 1
                                                                              : 0;
    }
    if (d != 0) return d;
  }
  return 0;
}

KxColor KxGroupFormatter::GroupColor(int k) {
  // The mean of the group's colours, in sums wide enough for any group.
  long long red = 0, green = 0, blue = 0, count = 0;
  for (const Slot& slot : slots_) {
    if (slot.colorGroup != k) continue;
    KxColor c;
    source_->GetRow(slot.row, c, nullptr);
    red += c.Red();
    green += c.Green();
    blue += c.Blue();
    ++count;
  }
  // Integer division drops the fraction: reds of 10 and 15 give 12. A group without slots gets the
  // default colour.
  const KxColor mean =
      count ? KxColor(static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count))
            : KxColor();
  for (Slot& slot : slots_)
    if (slot.colorGroup == k) slot.color = mean;
  return mean;
}

// The result refers to groups_, which the next call rebuilds. Without a source n is 0, so
// CompareRows, which uses source_ unchecked, is not reached and the list comes out empty.
const KxChartGroupList& KxGroupFormatter::BuildGroups(const KxBitSet& keys, const KxBitSet& colors,
                                                      std::string_view groupTemplate, std::string_view rowTemplate,
                                                      bool useSeriesColors) {
  const int n = source_ ? source_->RowCount() : 0;
  slots_.assign(static_cast<std::size_t>(n), Slot{});
  for (int i = 0; i < n; ++i) slots_[static_cast<std::size_t>(i)].row = i;
  // Sorting brings equal keys together, which the single pass below relies on. Rows with equal
  // keys have no guaranteed order among themselves.
  std::sort(slots_.begin(), slots_.end(),
            [&](const Slot& a, const Slot& b) { return CompareRows(a.row, b.row, keys) < 0; });
  // Groups of equal keys.
  std::vector<std::pair<int, int>> spans;  // first slot, size
  // Sorted keys A, A, B give the spans (0, 2) and (2, 1).
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n &&
           CompareRows(slots_[static_cast<std::size_t>(i)].row, slots_[static_cast<std::size_t>(j)].row, keys) == 0)
      ++j;
    spans.emplace_back(i, j - i);
    i = j;
  }
  // Colour groups, numbered in the order their first row comes in the
  // table; a map over the colour attributes finds a row's group.
  int colorGroups = 0;
  // Rows with equal colour attributes count as the same map key, whatever their key group, so one
  // colour can run through several groups.
  auto less = [&](int a, int b) { return CompareRows(a, b, colors) < 0; };
  std::map<int, int, decltype(less)> known(less);
  for (Slot& slot : slots_) {
    // emplace keeps an existing entry, so a known row gets the earlier number and only a new one
    // uses up colorGroups.
    const auto [at, added] = known.emplace(slot.row, colorGroups);
    slot.colorGroup = at->second;
    if (added) ++colorGroups;
  }
  if (useSeriesColors) {
    for (Slot& slot : slots_) slot.color = SeriesColor(slot.colorGroup);
  } else {
    // Needs every slot's colorGroup set, since GroupColor picks its members by that number.
    for (int k = 0; k < colorGroups; ++k) GroupColor(k);
  }
  groups_.clear();
  for (const auto& [start, size] : spans) {
    KxChartGroup group;
    // All rows of a span share the keys, but attributes outside the key set come from its first
    // row. Group labels are converted for display here; row labels are not.
    FormatLabel(slots_[static_cast<std::size_t>(start)].row, groupTemplate, group.text, true);
    for (int i = start; i < start + size; ++i) {
      const Slot& slot = slots_[static_cast<std::size_t>(i)];
      KxChartGroupRow entry;
      FormatLabel(slot.row, rowTemplate, entry.text, false);
      entry.color = slot.color;
      entry.row = slot.row;
      group.rows.push_back(std::move(entry));
    }
    groups_.push_back(std::move(group));
  }
  return groups_;
}

namespace {

int ClassOf(char c) {
  if (c == '%') return 0;
  if (c == 'P' || c == 'p') return 1;
  if (c == 'F' || c == 'f') return 2;
  if (c >= '0' && c <= '9') return 3;
  if (c == '\0') return 4;
  return 5;
}

// Rows are the states: 0 plain text, 1 after a percent sign, 2 inside an attribute number. Columns
// are the classes of ClassOf. State 3 ends the loop before it could be used as an index, so it has
// no row. Both tables must change together with ClassOf and the switch in FormatLabel.
constexpr int kAction[3][6] = {{0, 1, 1, 1, 0, 1}, {1, 2, 3, 4, 6, 6}, {0, 1, 1, 4, 5, 7}};
constexpr int kNext[3][6] = {{1, 0, 0, 0, 3, 0}, {0, 0, 0, 2, 3, 3}, {1, 0, 0, 2, 3, 0}};

}  // namespace

// In "%1: %F" the 1 is collected, the colon writes attribute 1 and then itself, and %F writes the
// value. Attributes count from 0, %P writes the row's share in percent and %% a percent sign.
// Returns 0 for a row out of range, with empty text, or for a malformed template.
int KxGroupFormatter::FormatLabel(int row, std::string_view pattern, std::string& text, bool convert) {
  text.clear();
  if (!source_ || row < 0 || row >= source_->RowCount()) return 0;
  const int count = source_->AttribCount();
  std::vector<int> values(static_cast<std::size_t>(std::max(count, 1)));
  KxColor color;
  const float value = source_->GetRow(row, color, values.data());
  std::string out;
  int state = 0;
  int number = 0;
  int result = 1;
  auto attribute = [&]() {
    // A number past the last attribute is reported and adds nothing; the rest of the label is
    // still written.
    if (number >= count) {
      foundation::DevReport("Chart Error : Attrib count should be up to " + std::to_string(count));
      return;
    }
    if (source_->IsTextAttrib(number))
      out += source_->GetText(row, number);
    else
      out += std::to_string(values[static_cast<std::size_t>(number)]);
  };
  // The extra pass with a zero character writes an attribute number that ends the template, as in
  // "%2".
  for (std::size_t i = 0; i <= pattern.size(); ++i) {
    const char c = i < pattern.size() ? pattern[i] : '\0';
    const int cls = ClassOf(c);
    const int action = kAction[state][cls];
    state = kNext[state][cls];
    bool stop = false;
    switch (action) {
      case 1:
        out.push_back(c);
        break;
      case 2: {
        // A source whose rows add up to 0 gives every row a share of 0.
        const float total = source_->GetTotal(false);
        // A value of 5 in a total of 20 gives 25.
        out += controls::ChartNumber(total != 0.0f ? value / total * 100.0 : 0.0);
        break;
      }
      case 3:
        out += controls::ChartNumber(value);
        break;
      case 4:
        number = number * 10 + (c - '0');
        break;
      case 5:
        attribute();
        number = 0;
        break;
      case 6:
        // A percent sign followed by an unknown character or by the end stops here; what was
        // written before it is still kept as the label.
        result = 0;
        stop = true;
        break;
      case 7:
        attribute();
        number = 0;
        out.push_back(c);
        break;
      default:
        break;
    }
    // The number survives only while its digits are being read, so the next one starts from 0.
    if (action != 4 && state != 2) number = 0;
    if (stop || state == 3) break;
  }
  if (convert && !english_) out = controls::ChartDisplayText(out, language_);
  // Cut after the conversion, so that the limit holds for the text as stored.
  if (out.size() > controls::kChartLabelLimit) out.resize(controls::kChartLabelLimit);
  text = std::move(out);
  return result;
}
