#include "foundation/kxbmp.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Skin bitmaps are at most a few megabytes; anything far larger is not one.
constexpr std::uintmax_t kMaxBmpFile = 256u << 20;

// Reads a whole file. A thin layer so that the file source can change
// (to the project's file streams and name mapping) without touching the
// parsing, which works on bytes.
bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& out) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxBmpFile) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

bool WriteWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The transfer goes in pieces of 30,720 bytes, as the format's writers do.
    constexpr size_t kPiece = 30720;
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        size_t n = std::min(kPiece, bytes.size() - at);
        if (!out.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(n))) return false;
    }
    return static_cast<bool>(out.flush());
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
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(name_, bytes)) {
        error_ = "cannot read the file";
        return false;
    }
    return LoadFromMemory(bytes);
}

bool KxBmp::LoadFromMemory(std::span<const std::uint8_t> file) {
    loaded_ = true;
    if (data_->HasPixels()) data_ = std::make_shared<KxImageData>();
    auto dib = platform::Dib::FromBmpFile(file, &error_);
    if (!dib) return false;
    data_->dib = std::move(*dib);
    fileHeader_.bfType = 0x4D42;
    fileHeader_.bfOffBits = static_cast<std::uint32_t>(54 + ColorCount() * 4);
    fileHeader_.bfSize = fileHeader_.bfOffBits + static_cast<std::uint32_t>(data_->dib->PixelBytes().size());
    error_.clear();
    return true;
}

int KxBmp::ColorCount() const {
    return data_->dib ? static_cast<int>(data_->dib->Colors().size()) : 0;
}

std::vector<std::uint8_t> KxBmp::ToFileBytes() const {
    if (!data_->dib) return {};
    return data_->dib->ToBmpFile();
}

bool KxBmp::Save(const char* name) {
    if (!data_->dib || !name) return false;
    return WriteWholeFile(name, ToFileBytes());
}
