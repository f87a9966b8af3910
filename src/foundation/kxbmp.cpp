#include "foundation/kxbmp.h"

#include "foundation/kxfstream.h"
#include "platform/atomicfile.h"
#include "platform/dib.h"
#include "platform/littleendian.h"
#include "platform/mappedfile.h"

#include <vector>

namespace {

// Skin bitmaps are at most a few megabytes; anything far larger is not one.
constexpr std::uintmax_t kMaxBmpFile = 256u << 20;

// Reads a whole file through the file stream (read, absolute name); the
// parsing works on the bytes.
bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& out) {
  KxFStream in(name, foundation::kOpenRead | foundation::kOpenAbsolute);
  if (in.Failed()) return false;
  std::int64_t size = in.GetLength();
  if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxBmpFile) return false;
  out.resize(static_cast<size_t>(size));
  return in.Read(out.data(), out.size()) == out.size();
}

}  // namespace

KxBmp::KxBmp(const char* name, int x, int y, bool loadNow) {
  SetOrigin(x, y);
  if (name) name_ = name;
  loaded_ = false;
  if (name && loadNow) Load(name);
}

void KxBmp::Load() {
  if (!loaded_) Load(name_.c_str());
}

void KxBmp::Unload() {
  if (!loaded_) return;
  data_ = std::make_shared<KxImageData>();
  loaded_ = false;
}

bool KxBmp::Load(const char* name) {
  if (name && name_ != name) name_ = name;
  // A failed load counts as loaded too: drawing does not retry it.
  loaded_ = true;
  if (data_->HasPixels()) data_ = std::make_shared<KxImageData>();
  // Straight to the device bitmap, which is all drawing needs: the picture
  // as read is read from the file again should its bytes be wanted. A
  // mapped file's pixels are drawn from its pages where they lie.
  std::vector<platform::COLORREF> colors;
  std::shared_ptr<platform::Bitmap> bitmap;
  std::span<const std::uint8_t> bytes;
  std::vector<std::uint8_t> read;
  auto mapped = std::make_shared<platform::MappedFile>(name_);
  if (mapped->IsOpen() && mapped->Size() > 0 && mapped->Size() <= kMaxBmpFile) {
    bytes = {mapped->Data(), mapped->Size()};
    bitmap = platform::Dib::BitmapOverBmpFile(bytes, mapped, &colors, &error_);
  } else if (ReadWholeFile(name_, read)) {
    bytes = read;
    bitmap = platform::Dib::BitmapFromBmpFile(bytes, &colors, &error_);
  } else {
    error_ = "cannot read the file";
    return false;
  }
  if (!bitmap) return false;
  data_->ddb = std::move(bitmap);
  data_->width = data_->ddb->Width();
  data_->height = data_->ddb->Height();
  if (!colors.empty()) data_->palette = colors;
  data_->keepDib = false;
  fileHeader_.bfType = 0x4D42;
  fileHeader_.bfOffBits = static_cast<std::uint32_t>(54 + colors.size() * 4);
  const int bits = platform::GetU16(bytes.data() + 28);  // the information header's bits per pixel, checked above
  fileHeader_.bfSize =
      fileHeader_.bfOffBits + static_cast<std::uint32_t>(platform::Dib::StrideFor(data_->width, bits) * data_->height);
  error_.clear();
  return true;
}

std::optional<platform::Dib> KxBmp::ReadAgain() const {
  if (!data_->ddb || name_.empty()) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(name_, bytes)) return std::nullopt;
  return platform::Dib::FromBmpFile(bytes, nullptr);
}

bool KxBmp::Probe(const std::string& name, int& width, int& height, std::string& error) {
  KxFStream in(name, foundation::kOpenRead | foundation::kOpenAbsolute);
  if (in.Failed()) {
    error = "cannot read the file";
    return false;
  }
  const std::int64_t size = in.GetLength();
  if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxBmpFile) {
    error = "cannot read the file";
    return false;
  }
  std::uint8_t head[platform::kFileHeaderSize + platform::kInfoHeaderSize] = {};
  const std::size_t got = in.Read(head, sizeof head);
  return platform::Dib::CheckBmpHeaders(std::span<const std::uint8_t>(head, got), static_cast<std::uint64_t>(size),
                                        width, height, &error);
}

bool KxBmp::LoadLater(const char* name) {
  Unload();
  if (data_->HasPixels()) data_ = std::make_shared<KxImageData>();
  name_ = name ? name : "";
  loaded_ = false;
  int width = 0, height = 0;
  if (!Probe(name_, width, height, error_)) {
    loaded_ = true;  // nothing to read later
    return false;
  }
  data_->width = width;
  data_->height = height;
  error_.clear();
  return true;
}

bool KxBmp::LoadFromMemory(std::span<const std::uint8_t> file) {
  loaded_ = true;
  if (data_->HasPixels()) data_ = std::make_shared<KxImageData>();
  auto dib = platform::Dib::FromBmpFile(file, &error_);
  if (!dib) return false;
  data_->dib = std::move(*dib);
  data_->keepDib = true;
  fileHeader_.bfType = 0x4D42;
  fileHeader_.bfOffBits = static_cast<std::uint32_t>(54 + ColorCount() * 4);
  fileHeader_.bfSize = fileHeader_.bfOffBits + static_cast<std::uint32_t>(data_->dib->PixelBytes().size());
  error_.clear();
  return true;
}

int KxBmp::ColorCount() const {
  if (data_->dib) return static_cast<int>(data_->dib->Colors().size());
  return data_->palette ? static_cast<int>(data_->palette->size()) : 0;
}

std::vector<std::uint8_t> KxBmp::ToFileBytes() const {
  if (data_->dib) return data_->dib->ToBmpFile();
  const std::optional<platform::Dib> dib = ReadAgain();
  if (!dib) return {};
  return dib->ToBmpFile();
}

bool KxBmp::Save(const char* name) {
  if (!name) return false;
  // Written beside the old file and renamed over it: a failed save leaves
  // the old bitmap whole, and is reported.
  const std::vector<std::uint8_t> bytes = ToFileBytes();
  if (bytes.empty()) return false;
  return platform::WriteFileAtomically(
      name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error_);
}
