// A BMP file through the image loader, as the screens load their skins:
// drawn whole, cut into parts and frames, stretched, and saved back. A
// bitmap that loads saves to bytes that load to the same bytes.
#include "foundation/kxanimimage.h"
#include "foundation/kxbmp.h"
#include "foundation/kximagepart.h"
#include "fuzzing.h"
#include "platform/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      fuzzing::WriteScratch("Skin.bmp", std::string_view(reinterpret_cast<const char*>(data), size));
  KxBmp bmp;
  const bool loaded = bmp.Load(path.c_str());
  FUZZ_CHECK(loaded == bmp.Data()->HasPixels());
  FUZZ_CHECK(loaded || !bmp.LastError().empty());
  auto canvas = platform::Bitmap::Create(48, 40);
  platform::DC dc;
  dc.SelectBitmap(canvas);
  bmp.Draw(&dc, -3, 5);
  if (!loaded) return 0;
  const int w = bmp.GetWidth(), h = bmp.GetHeight();
  FUZZ_CHECK(w > 0 && h > 0 && w <= platform::Bitmap::kMaxSide && h <= platform::Bitmap::kMaxSide);
  bmp.Draw(&dc, 10, 10, w / 2 + 1, h / 2 + 1, w / 3, h / 3);
  bmp.StretchDraw(&dc, 0, 0, 47, 39, 1, 1, w + 5, h - 1);
  KxImagePart part(&bmp, {w / 4, h / 4, w - 1, h - 1}, 2, 2);
  part.Draw(&dc, 0, 0);
  part.StretchDraw(&dc, 4, 4, 20, 9);
  KxAnimImage frames(&bmp, std::max(w / 3, 1), std::max(h / 2, 1), 5, 3);
  for (std::uint32_t t = 0; t < 6; ++t) {
    frames.Draw(&dc, 1, 1);
    frames.Advance(t * 100);
  }
  const std::vector<std::uint8_t> saved = bmp.ToFileBytes();
  KxBmp again;
  FUZZ_CHECK(again.LoadFromMemory(saved));
  FUZZ_CHECK(again.ToFileBytes() == saved);
  FUZZ_CHECK(again.GetWidth() == w && again.GetHeight() == h);
  return 0;
}

// Small bitmaps of every depth the loader takes, bottom-up and top-down.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (int bits : {1, 4, 8, 24, 32}) {
    auto dib = platform::Dib::Create(5, 3, bits);
    if (!dib) continue;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < dib->Stride(); ++x) dib->RowFromTop(y)[x] = static_cast<std::uint8_t>(37 * x + 11 * y + bits);
    std::vector<std::uint8_t> file = dib->ToBmpFile();
    seeds.Add(std::string(file.begin(), file.end()));
    // The same rows stored top-down: a negative height.
    const std::int32_t height = -3;
    for (int i = 0; i < 4; ++i) file[22 + i] = static_cast<std::uint8_t>(std::uint32_t(height) >> (8 * i));
    seeds.Add(std::string(file.begin(), file.end()));
  }
}
