#pragma once
// A bitmap loaded from and saved to a BMP file. Every size and offset of
// the file is checked against the bytes read before it is used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "foundation/kximage.h"

class KxBmp : public KxImage {
 public:
  explicit KxBmp(const char* name = nullptr, int x = 0, int y = 0, bool loadNow = false);

  void Load() override;
  void Unload() override;
  bool LoadFile(const char* name, bool flag) override {
    (void)flag;
    return Load(name);
  }
  bool SaveFile(const char* name) override { return Save(name); }

  bool Load(const char* name);
  // Replaces the file whole (written beside it, then renamed), or leaves it.
  bool Save(const char* name);
  // Loads from the bytes of a whole BMP file (what Load reads).
  bool LoadFromMemory(std::span<const std::uint8_t> file);
  // Whether Load would take the file, and the picture's size, from the
  // file's length and headers alone (no pixels read); `error` says why not.
  static bool Probe(const std::string& name, int& width, int& height, std::string& error);
  // Names the file and takes its size from its headers (Probe), leaving the
  // pixels to be read when the picture is first drawn; false (LastError
  // says why) when Probe refuses the file.
  bool LoadLater(const char* name);
  // The BMP file bytes Save writes, empty when there are no pixels.
  std::vector<std::uint8_t> ToFileBytes() const;

  const std::string& Name() const { return name_; }
  const platform::BITMAPFILEHEADER& FileHeader() const { return fileHeader_; }
  int ColorCount() const;
  // Why the last load or save failed, for diagnostics.
  const std::string& LastError() const { return error_; }

 private:
  // The picture read from the file again, once drawing has let it go.
  std::optional<platform::Dib> ReadAgain() const;

  platform::BITMAPFILEHEADER fileHeader_;
  std::string name_;
  std::string error_;
};
