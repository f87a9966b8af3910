/*
 * Serves the rows of a fixed-record file to a list. GetText and GetKey each load the row into
 * record_ through ReadRow and trim its name; the getters for the related and text ranges then read
 * that same record, so a row's text or key must be asked for before its ranges.
 */
#include "shell/kxabmlst.h"

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/devreport.h"
#include "foundation/glyphcollation.h"

namespace {
std::string TrimBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
}  // namespace

KxAboutMainList::KxAboutMainList(const std::string& path)
    : file_(std::make_unique<KxFStream>(path, foundation::kOpenRead | foundation::kOpenAbsolute)) {
  const auto& table = glyph::CollationTable();
  SetCharTable(std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
  if (file_->Failed()) {
    foundation::DevReport("kxabmlst: cannot open " + path);
    return;
  }
  opened_ = true;
  // The division drops a partial record at the end: 100 bytes of 43-byte records make 2 rows.
  const std::int64_t rows = file_->GetLength() / static_cast<std::int64_t>(shell::AboutMainLayout::kFields);
  count_ = static_cast<int32_t>(std::min<std::int64_t>(rows, INT32_MAX));
}

KxAboutMainList::~KxAboutMainList() = default;

bool KxAboutMainList::ReadRow(int32_t n) {
  record_ = {};
  if (!opened_ || n < 0 || n >= count_) return false;
  std::uint8_t bytes[shell::AboutMainLayout::kFields];
  if (file_->Seek(std::int64_t{n} * static_cast<std::int64_t>(sizeof bytes), 0) < 0 ||
      file_->Read(bytes, sizeof bytes) != sizeof bytes)
    return false;
  shell::AboutMainLayout::Unpack(record_, bytes);
  return true;
}

std::string_view KxAboutMainList::GetText(int32_t n) {
  display_.clear();
  if (!ReadRow(n)) return display_;
  display_ = TrimBlanks(KxConverter::Program().Convert(record_.name, foundation::kCodeDisplay, 0, 0, 0));
  return display_;
}

std::string_view KxAboutMainList::GetKey(int32_t n, size_t) {
  // A default view has null data, which tells a missing row from a name of blanks only.
  if (!ReadRow(n)) return {};
  key_ = TrimBlanks(record_.name);
  return key_;
}
