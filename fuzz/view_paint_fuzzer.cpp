// libFuzzer entry: marked-up paragraph texts through a text view window on
// the headless screen (layout, painting, caret moves, selection, text
// extraction). Built with clang as convert_legacy_fuzzer.cpp says:
//   cmake --build build/fuzz --target fuzz_view_paint
//   build/fuzz/fuzz/fuzz_view_paint -max_total_time=60

#include <cstddef>
#include <cstdint>

#include "foundation/libraryfontmanager.h"
#include "view/viewpaint_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static foundation::LibraryFontManager* fonts = [] {
    auto* manager = new foundation::LibraryFontManager(TAVELON_LIBRARY_DIR);
    manager->OpenErabData();
    return manager;
  }();
  viewfuzz::FuzzViewPaint(data, size, *fonts);
  return 0;
}
