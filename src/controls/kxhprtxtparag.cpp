/*
 * Loads the line and topic tables of a help file into memory and reads line texts from the stream
 * only when asked. Load resets all state, ReadTables checks the tables, and GoToTopic then selects
 * the run of lines that GetParagText serves. Moves between topics all end in GoToTopic, while
 * GoBack and GoForward shift topic ids between two stacks around it. The stream is borrowed and
 * has to stay open as long as texts are read.
 */
#include "controls/kxhprtxtparag.h"

#include <algorithm>

#include "foundation/kxfstream.h"
#include "platform/littleendian.h"

// The caller must provide 16 readable bytes. ReadTables ensures this by refusing a topic table
// that is not a multiple of the record size.
KxTopicData KxTopicData::Unpack(const std::uint8_t* record) {
  KxTopicData t;
  t.id = platform::GetI32(record + kIdAt);
  t.prevId = platform::GetI32(record + kPrevAt);
  t.nextId = platform::GetI32(record + kNextAt);
  t.firstLine = platform::GetI16(record + kFirstLineAt);
  t.lineCount = platform::GetI16(record + kLineCountAt);
  return t;
}

KxHprTxtParag::KxHprTxtParag(KxFStream* stream) { Load(stream); }

KxHprTxtParag::~KxHprTxtParag() = default;

// Drops tables that may be half filled, which also makes IsLoaded false. It returns false so that
// a check can fail in one statement.
bool KxHprTxtParag::Fail(std::string message) {
  error_ = "Help file error: " + std::move(message);
  topics_.clear();
  lines_.clear();
  return false;
}

bool KxHprTxtParag::Load(KxFStream* stream) {
  stream_ = stream;
  back_.RemoveAll();
  forward_.RemoveAll();
  topics_.clear();
  lines_.clear();
  buffer_.clear();
  error_.clear();
  lineCount_ = firstLine_ = 0;
  curTopic_ = prevId_ = nextId_ = -1;
  if (!ReadTables()) return false;
  // Opening the home topic is not recorded, so both histories start empty.
  return GoToTopic(kHomeTopic, false);
}

// The whole file is checked here, so that browsing never meets a line or a
// topic outside it.
bool KxHprTxtParag::ReadTables() {
  if (!stream_ || stream_->Failed()) return Fail("the help file cannot be opened");
  const std::int64_t size = stream_->GetLength();
  std::uint8_t header[4];
  if (size < 4 || stream_->Seek(0, foundation::kSeekBegin) != 0 || stream_->Read(header, 4) != 4)
    return Fail("the file is too short for its header");
  // The count is read as signed, so a stored value above 32767 turns negative and is refused
  // together with 0.
  const int count = platform::GetI16(header);
  if (count <= 0) return Fail("the file holds no lines");
  // With 2 lines the table ends at 4 + 12 = 16. If the last line has offset 46 and length 14, the
  // topics start at 60, and a file of 92 bytes holds 32 / 16 = 2 of them. The sums are 64-bit so
  // that a large offset cannot wrap past the checks.
  const std::int64_t tableEnd = 4 + 6 * std::int64_t{count};
  if (tableEnd > size) return Fail("the line table runs past the end of the file");
  std::string table(static_cast<std::size_t>(tableEnd - 4), '\0');
  if (stream_->Read(table.data(), table.size()) != table.size()) return Fail("the line table cannot be read");
  const auto* entries = reinterpret_cast<const std::uint8_t*>(table.data());
  // The last entry is read ahead of the others because its end is the limit they are checked
  // against.
  const LineEntry last{platform::GetU32(entries + 6 * (count - 1)), platform::GetU16(entries + 6 * (count - 1) + 4)};
  const std::int64_t topicsAt = std::int64_t{last.offset} + last.length;
  if (topicsAt < tableEnd || topicsAt > size) return Fail("the last line lies outside the file");
  if (topicsAt == size) return Fail("the file has no topics");
  if ((size - topicsAt) % std::int64_t{KxTopicData::kSize} != 0)
    return Fail("the topic table ends in a partial record");
  lines_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const LineEntry e{platform::GetU32(entries + 6 * i), platform::GetU16(entries + 6 * i + 4)};
    if (e.offset < tableEnd || std::int64_t{e.offset} + e.length > topicsAt)
      return Fail("line " + std::to_string(i) + " lies outside the text of the file");
    lines_.push_back(e);
  }
  std::string records(static_cast<std::size_t>(size - topicsAt), '\0');
  if (stream_->Seek(topicsAt, foundation::kSeekBegin) != topicsAt ||
      stream_->Read(records.data(), records.size()) != records.size())
    return Fail("the topic table cannot be read");
  bool home = false;
  for (std::size_t at = 0; at < records.size(); at += KxTopicData::kSize) {
    const KxTopicData t = KxTopicData::Unpack(reinterpret_cast<const std::uint8_t*>(records.data()) + at);
    if (t.firstLine < 0 || t.lineCount < 0 || int{t.firstLine} + int{t.lineCount} > count)
      return Fail("the lines of topic " + std::to_string(t.id) + " lie outside the line table");
    home = home || t.id == kHomeTopic;
    topics_.push_back(t);
  }
  if (!home) return Fail("the file has no home topic 1000");
  return true;
}

bool KxHprTxtParag::HasTopic(std::int32_t id) const {
  return std::any_of(topics_.begin(), topics_.end(), [id](const KxTopicData& t) { return t.id == id; });
}

bool KxHprTxtParag::GoToTopic(std::int32_t id, bool recordHistory) {
  // If an id occurs twice the first record wins.
  const auto it = std::find_if(topics_.begin(), topics_.end(), [id](const KxTopicData& t) { return t.id == id; });
  if (it == topics_.end()) return false;
  if (recordHistory) {
    // Before the first topic curTopic_ is -1 and there is nothing to return to.
    if (curTopic_ >= 0) back_.Push(curTopic_);
    forward_.RemoveAll();
  }
  firstLine_ = it->firstLine;
  lineCount_ = it->lineCount;
  curTopic_ = it->id;
  prevId_ = it->prevId;
  nextId_ = it->nextId;
  return true;
}

// The current id is saved first because GoToTopic overwrites it. After recorded moves from 1000 to
// 1010 to 1020, going back shows 1010 and leaves 1000 in the back stack and 1020 in the forward
// one.
bool KxHprTxtParag::GoBack() {
  if (back_.IsEmpty()) return false;
  const std::int32_t current = curTopic_;
  if (!GoToTopic(back_.Pop(), false)) return false;
  forward_.Push(current);
  return true;
}

bool KxHprTxtParag::GoForward() {
  if (forward_.IsEmpty()) return false;
  const std::int32_t current = curTopic_;
  // Moving without recording matters here: a recorded move would empty the rest of the forward
  // stack.
  if (!GoToTopic(forward_.Pop(), false)) return false;
  back_.Push(current);
  return true;
}

std::string_view KxHprTxtParag::GetParagText(std::int32_t n) {
  buffer_.clear();
  if (n < 0 || n >= lineCount_ || !stream_) return buffer_;
  // The index stays inside lines_ because ReadTables checked each topic's range against the line
  // count.
  const LineEntry& e = lines_[static_cast<std::size_t>(firstLine_ + n)];
  buffer_.resize(e.length);
  if (stream_->Seek(e.offset, foundation::kSeekBegin) != std::int64_t{e.offset}) {
    buffer_.clear();
    return buffer_;
  }
  // A short read gives a shorter text, without zero bytes left at its end.
  buffer_.resize(stream_->Read(buffer_.data(), e.length));
  return buffer_;
}
