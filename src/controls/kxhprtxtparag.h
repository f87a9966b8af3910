#pragma once
// The help topics of one help file as a paragraph source: one topic is
// current at a time, and its lines are the paragraphs a hypertext view
// shows. The source keeps the browsing history (back and forward) and knows
// each topic's previous and next topic.
//
// The help file (little-endian) is a paragraph-indexed text file followed
// by the topic table:
//   u16 line count N (1..32767) | u16 longest line | N x {u32 offset, u16 length}
//   | line texts | K x 16-byte topic records up to the end of the file
// The topic table starts right after the text of the last line. The file
// is outside input: it is checked whole when it is loaded (the line table
// inside the file and before the topic table, whole topic records, each
// topic's lines inside the line table, a home topic 1000). A file that
// fails a check leaves an empty source with no current topic and one
// message (LoadError); nothing of it is read afterwards.
//
// Two sources of one help window share one stream; every read seeks first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxparagraph.h"
#include "toolkit/contexthelp.h"
#include "view/kxstack.h"

class KxFStream;

// One topic record as the file stores it.
struct KxTopicData {
  std::int32_t id = 0;
  std::int32_t prevId = 0;  // the topic's own id when it has none
  std::int32_t nextId = 0;  // likewise
  std::int16_t firstLine = 0;
  std::int16_t lineCount = 0;

  // The stored record, declared once: its fields in file order.
  static constexpr std::size_t kIdAt = 0, kPrevAt = 4, kNextAt = 8, kFirstLineAt = 12, kLineCountAt = 14;
  static constexpr std::size_t kSize = 16;
  static KxTopicData Unpack(const std::uint8_t* record);
};

class KxHprTxtParag : public KxParagraph {
 public:
  static constexpr std::int32_t kHomeTopic = toolkit::kHomeTopic;
  static constexpr int kMaxLines = 32767;

  // Reads the file as Load does; a null or failed stream gives an empty
  // source with its message.
  explicit KxHprTxtParag(KxFStream* stream);
  ~KxHprTxtParag() override;

  // Reads the line table and the topic table of `stream`, empties both
  // histories and goes to the home topic. False when the file fails a
  // check: the source is then empty (no topic, no lines).
  bool Load(KxFStream* stream);
  bool IsLoaded() const { return !topics_.empty(); }
  // Why the last Load failed; empty after a good one.
  const std::string& LoadError() const { return error_; }

  // Makes topic `id` current (recording the old one in the back history
  // and emptying the forward history when asked). False, with nothing
  // changed, when no topic has that id.
  bool GoToTopic(std::int32_t id, bool recordHistory);
  bool HasTopic(std::int32_t id) const;
  bool GoHome() { return GoToTopic(kHomeTopic, false); }
  bool GoPrevTopic() { return HasPrevTopic() && GoToTopic(prevId_, true); }
  bool GoNextTopic() { return HasNextTopic() && GoToTopic(nextId_, true); }
  // Move through the history only when it holds a topic to go to; false,
  // with nothing changed, otherwise.
  bool GoBack();
  bool GoForward();

  bool CanGoBack() const { return !back_.IsEmpty(); }
  bool CanGoForward() const { return !forward_.IsEmpty(); }
  bool HasPrevTopic() const { return curTopic_ >= 0 && prevId_ != curTopic_; }
  bool HasNextTopic() const { return curTopic_ >= 0 && nextId_ != curTopic_; }
  // -1 before a topic is current.
  std::int32_t GetCurTopic() const { return curTopic_; }
  std::int32_t GetPrevTopic() const { return prevId_; }
  std::int32_t GetNextTopic() const { return nextId_; }
  const std::vector<KxTopicData>& Topics() const { return topics_; }
  int BackDepth() const { return back_.GetCount(); }
  int ForwardDepth() const { return forward_.GetCount(); }

  // The current topic's lines.
  std::int32_t GetParagCount() override { return lineCount_; }
  void RemoveAll() override {}
  // Line n of the current topic, read whole; the empty text outside the
  // topic. Valid until the next call.
  std::string_view GetParagText(std::int32_t n) override;

 private:
  struct LineEntry {
    std::uint32_t offset;
    std::uint16_t length;
  };
  bool Fail(std::string message);
  bool ReadTables();

  std::vector<KxTopicData> topics_;
  std::vector<LineEntry> lines_;
  KxStack<std::int32_t> back_;
  KxStack<std::int32_t> forward_;
  KxFStream* stream_ = nullptr;
  std::int16_t lineCount_ = 0;
  std::int16_t firstLine_ = 0;
  std::int32_t curTopic_ = -1;
  std::int32_t prevId_ = -1;
  std::int32_t nextId_ = -1;
  std::string buffer_;
  std::string error_;
};
