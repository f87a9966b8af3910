// The help files (data files 99, 234 and 235) through the help topic
// source, as the help window opens them: the line table and the topic
// table are checked when loaded. A file that passes has its home topic
// current, every topic reachable with its lines inside the file, and
// history moves that end; a file that fails has no topic and no lines and
// says why.
#include "controls/kxhprtxtparag.h"
#include "data/tavlformat.h"
#include "foundation/kxfstream.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  KxFStream stream(fuzzing::WriteScratch("topics", file), foundation::kOpenRead | foundation::kOpenAbsolute);
  KxHprTxtParag source(&stream);
  if (!source.IsLoaded()) {
    FUZZ_CHECK(!source.LoadError().empty());
    FUZZ_CHECK(source.GetParagCount() == 0);
    FUZZ_CHECK(source.GetParagText(0).empty());
    FUZZ_CHECK(!source.GoToTopic(KxHprTxtParag::kHomeTopic, true));
    FUZZ_CHECK(!source.GoBack() && !source.GoForward() && !source.GoNextTopic() && !source.GoPrevTopic());
    return 0;
  }
  FUZZ_CHECK(source.LoadError().empty());
  FUZZ_CHECK(source.GetCurTopic() == KxHprTxtParag::kHomeTopic);
  const std::vector<KxTopicData> topics = source.Topics();
  std::size_t read = 0;
  for (const KxTopicData& t : topics) {
    FUZZ_CHECK(source.GoToTopic(t.id, true));
    FUZZ_CHECK(source.GetCurTopic() == t.id);
    const std::int32_t lines = source.GetParagCount();
    FUZZ_CHECK(lines >= 0);
    // Each line lies in the file; reading stops at a few megabytes in all.
    for (std::int32_t n = 0; n <= lines && read < (1u << 22); ++n) {
      const std::string_view text = source.GetParagText(n);
      FUZZ_CHECK(text.size() <= size);
      FUZZ_CHECK(n < lines || text.empty());
      read += text.size();
    }
  }
  // The chain and the history end.
  for (std::size_t i = 0; i <= topics.size() && source.GoNextTopic(); ++i) {}
  for (std::size_t i = 0; i <= topics.size() && source.GoPrevTopic(); ++i) {}
  const int back = source.BackDepth();
  int steps = 0;
  while (source.GoBack()) ++steps;
  FUZZ_CHECK(steps == back && !source.CanGoBack());
  while (source.GoForward()) --steps;
  FUZZ_CHECK(steps == 0 && !source.CanGoForward());
  FUZZ_CHECK(source.GoHome() && source.GetCurTopic() == KxHprTxtParag::kHomeTopic);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const int number : {data::kFileHelpFa, data::kFileHelpAr, data::kFileHelpEn}) seeds.AddLibraryFile(number);
}
