#pragma once
// The text-and-commentary page over the sample library: the reading
// tests' ground with the page as the host's page 2, the links of the
// sample's data files 116 and 117, and the screen point of a commentary
// mark in a view.
#include <functional>
#include <string>
#include <vector>

#include "pages/reading/kxmatnsharh.h"
#include "pages/reading/sharhlinks.h"
#include "platform/file.h"
#include "readingfixture.h"

namespace pages::test {

class MatnSharhTest : public ReadingTest {
 protected:
  static constexpr std::int32_t kLinkBit = 0x40000000;

  void SetUp() override {
    ReadingTest::SetUp();
    shell::Parts::Get().makePage = [](int index, KxBaseDlg& host, KxTab& strip,
                                      KxItemBank& bank) -> std::unique_ptr<shell::HostPage> {
      if (index == 0) return std::make_unique<KxTavelView>(host, &strip, &bank);
      if (index == 2) return std::make_unique<KxMatnSharh>(host, &strip, &bank);
      return nullptr;
    };
  }

  KxMatnSharh* Sharh() const {
    KxBaseDlg* host = main ? main->PageHost() : nullptr;
    return host && host->IsAlive() ? dynamic_cast<KxMatnSharh*>(host->PageAt(2)) : nullptr;
  }
  int CurrentPage() const { return main && main->PageHost() ? main->PageHost()->CurrentPage() : -1; }

  // The sample library's records of link number n.
  static std::vector<SharhLink> Links(std::int32_t n) {
    SharhLinkFiles files;
    files.Open(Provider().GetDataFileName(116), Provider().GetDataFileName(117));
    return files.Read(n, {});
  }
  static std::int32_t LinkCount() {
    platform::File file;
    if (!file.Open(Provider().GetDataFileName(116), platform::FileAccess::Read, platform::FileShare::DenyNone,
                   platform::FileCreation::OpenExisting))
      return 0;
    return static_cast<std::int32_t>(file.Length() / 5);
  }
  // The first link number whose records satisfy `want`; -1 when none does.
  static std::int32_t FindLinkNumber(const std::function<bool(const std::vector<SharhLink>&)>& want) {
    for (std::int32_t n = 0; n < LinkCount(); ++n)
      if (want(Links(n))) return n;
    return -1;
  }
  // Whether key k of a pad is enabled, and which keys are.
  static std::vector<int> EnabledKeys(KxTabKeyPad* pad, int count) {
    std::vector<int> keys;
    for (int k = 0; k < count; ++k)
      if (pad->PadKeys().enabled.IsSet(static_cast<std::uint32_t>(k))) keys.push_back(k);
    return keys;
  }

  // The screen point of the first commentary mark a view shows (or, with
  // `footnote`, of its first footnote mark).
  static platform::POINT FindCommentaryMark(KxTabView* view, std::int32_t* id = nullptr, bool footnote = false) {
    platform::Window* text = probe::TextWindow(view);
    KxView* window = view ? view->View() : nullptr;
    if (!text || !window) return {-1, -1};
    const platform::RECT r = text->GetClientRect();
    for (int y = 0; y < r.Height(); y += 2)
      for (int x = 0; x < r.Width(); x += 2) {
        std::int32_t kind = 0, sense = 0;
        if (window->Data().HitTestSense(x, y, kind, sense) && kind == KxRectSense::kLink &&
            ((sense & kLinkBit) != 0) != footnote) {
          platform::POINT p{x + 1, y + 3};
          text->ClientToScreen(p);
          if (id) *id = sense;
          return p;
        }
      }
    return {-1, -1};
  }
};

}  // namespace pages::test
