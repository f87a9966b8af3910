#pragma once
// The dictionary page in the real program over the sample library, run
// headless with injected keys; its two data files may be swapped for
// files of the test's own. The other pages stay stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "controls/controlwindows.h"
#include "support/ground/persiantyping.h"
#include "data/kxdiclist.h"
#include "data/kxdicparag.h"
#include "data/kxtavlinfo.h"
#include "edit/editwindows.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "pages/notepad/kxtaveldic.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shell/kxbasedlg.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "shell/shellfixture.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"

namespace dictionary::test {

using Script = std::vector<std::function<void()>>;

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DictionaryPageTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    controls::RegisterControlWindows();
    edit::RegisterEditWindows();
    shell::Parts::Get().makePage = [this](int index, KxBaseDlg& host, KxTab& strip,
                                          KxItemBank& bank) -> std::unique_ptr<shell::HostPage> {
      if (index != 3) return nullptr;
      return std::make_unique<KxTavelDic>(host, strip, bank, [this](int number) {
        if (auto at = files_.find(number); at != files_.end()) return at->second;
        KxTavlInfo* provider = shell::Program::Get().provider;
        return provider ? provider->GetDataFileName(number) : std::string();
      });
    };
  }

  // Data file `number` read from `path` instead of the library's.
  void UseFile(int number, const std::string& path) { files_[number] = path; }

  KxBaseDlg* Host() const { return main->PageHost(); }
  KxTavelDic* Page() const { return dynamic_cast<KxTavelDic*>(Host()->PageAt(3)); }

  // L, Alt+4: the dictionary page.
  Script OpenDictionary() {
    return {[] { ground::Press('L'); }, [] { ground::Press('4', false, true); },
            [this] {
              ASSERT_EQ(Host()->CurrentPage(), 3);
              ASSERT_NE(Page(), nullptr);
            }};
  }

  static void Click(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    const platform::RECT r = item->GetWindow()->GetWindowRect();
    platform::InjectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  // Types a Persian text with the keys of the Persian keyboard.
  static void TypePersian(const std::string& utf8) { ground::TypePersian(utf8); }

 private:
  std::map<int, std::string> files_;
};

// The dictionary's two files as this test reads them, independently of
// the program's readers: headword records of 46 bytes {text (40), first
// meaning (int32), count (int16)}; the entries file a count, the longest
// length and {offset (uint32), length (int16)} per paragraph.
struct Headword {
  std::string text;
  std::int32_t first = 0;
  std::int32_t count = 0;
};

inline std::vector<Headword> ReadHeadwords(const std::string& bytes) {
  std::vector<Headword> out;
  for (std::size_t at = 0; at + 46 <= bytes.size(); at += 46) {
    const char* r = bytes.data() + at;
    Headword h;
    h.text.assign(r, strnlen(r, 40));
    std::uint32_t first = 0;
    for (int i = 3; i >= 0; --i) first = (first << 8) | static_cast<std::uint8_t>(r[40 + i]);
    h.first = static_cast<std::int32_t>(first);
    h.count = static_cast<std::int16_t>(static_cast<std::uint8_t>(r[44]) | (static_cast<std::uint8_t>(r[45]) << 8));
    out.push_back(h);
  }
  return out;
}

inline std::string ReadMeaning(const std::string& bytes, std::int32_t index) {
  const auto u = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(at))); };
  const std::size_t entry = 4 + 6 * static_cast<std::size_t>(index);
  const std::uint32_t offset = u(entry) | (u(entry + 1) << 8) | (u(entry + 2) << 16) | (u(entry + 3) << 24);
  const std::uint32_t length = u(entry + 4) | (u(entry + 5) << 8);
  return bytes.substr(offset, length);
}

}  // namespace dictionary::test
