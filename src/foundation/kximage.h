#pragma once
// The drawable image family's base and the bitmap data that an image
// shares with the parts cut from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/dib.h"

// The shared bitmap of an image and its parts: the device-independent
// picture as read, and the device bitmap and palette made from it on the
// first drawing. Shared by reference count.
struct KxImageData {
  std::optional<platform::Dib> dib;
  std::shared_ptr<platform::Bitmap> ddb;
  std::optional<std::vector<platform::COLORREF>> palette;
  int stretchMode = platform::COLORONCOLOR;
  int width = 0;  // used when there is no device-independent picture
  int height = 0;
  // Whether the device-independent picture is kept once the device bitmap
  // is made. A picture read from a file can be read again: a skin sheet of
  // a full screen would otherwise be held twice, in the file's pixel
  // format and the device's.
  bool keepDib = true;

  bool HasPixels() const { return dib.has_value() || ddb != nullptr; }
};

class KxImage {
 public:
  KxImage();
  virtual ~KxImage() = default;

  virtual void Load() {}
  virtual void Unload() {}
  virtual int GetFrameCount() const { return 1; }
  virtual int GetCurFrame() const { return 1; }
  virtual bool IsFinished() const { return true; }
  virtual bool IsAnimated() const { return false; }
  virtual int GetHeight() const;
  virtual int GetWidth() const;
  virtual int Reserved() { return 0; }
  virtual bool LoadFile(const char* name, bool flag);
  virtual void Rewind() {}
  virtual bool SetFrame(int) { return true; }
  // Width or height 0 means the image's own.
  virtual void Draw(platform::DC* dc, int x, int y, int w = 0, int h = 0, int sx = 0, int sy = 0,
                    platform::DWORD_ROP rop = platform::SRCCOPY, bool recreate = false);
  virtual void StretchDraw(platform::DC* dc, int x, int y, int dw, int dh, int sx = 0, int sy = 0, int sw = 0,
                           int sh = 0, platform::DWORD_ROP rop = platform::SRCCOPY, bool recreate = false);
  virtual bool Advance(std::uint32_t time);
  virtual bool SaveFile(const char* name);

  void SetOrigin(int x, int y) {
    originX_ = static_cast<std::int16_t>(x);
    originY_ = static_cast<std::int16_t>(y);
  }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }
  bool IsLoaded() const { return loaded_; }
  const std::shared_ptr<KxImageData>& Data() const { return data_; }
  // The device bitmap, made on demand; null when there are no pixels.
  std::shared_ptr<platform::Bitmap> DeviceBitmap(bool recreate = false);

 protected:
  bool loaded_ = true;
  std::shared_ptr<KxImageData> data_;
  std::int16_t originX_ = 0;
  std::int16_t originY_ = 0;
};
