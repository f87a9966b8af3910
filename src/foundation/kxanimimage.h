#pragma once
// Frames laid out in a grid of another image, one frame per step.
#include "foundation/kximage.h"

class KxAnimImage : public KxImage {
 public:
  KxAnimImage(KxImage* source, int frameWidth, int frameHeight, int frameCount, int framesPerRow, int x = 0, int y = 0,
              int firstFrame = 0, bool reverse = false);

  int GetFrameCount() const override { return frameCount_; }
  int GetCurFrame() const override { return curFrame_; }
  bool IsFinished() const override { return finished_; }
  bool IsAnimated() const override { return true; }
  int GetHeight() const override { return frameHeight_; }
  int GetWidth() const override { return frameWidth_; }
  bool LoadFile(const char*, bool) override { return true; }
  // The pixels are the source's, read when it reads them (a skin's sheet
  // is read when a piece of it is first drawn).
  void Load() override {
    if (source_) source_->Load();
    loaded_ = true;
  }
  void Rewind() override;
  bool SetFrame(int n) override;
  void Draw(platform::DC* dc, int x, int y, int w = 0, int h = 0, int sx = 0, int sy = 0,
            platform::DWORD_ROP rop = platform::SRCCOPY, bool recreate = false) override;
  void StretchDraw(platform::DC* dc, int x, int y, int dw, int dh, int sx = 0, int sy = 0, int sw = 0, int sh = 0,
                   platform::DWORD_ROP rop = platform::SRCCOPY, bool recreate = false) override;
  bool Advance(std::uint32_t time) override;

  int CellX() const { return cellX_; }
  int CellY() const { return cellY_; }

 private:
  bool finished_ = false;
  bool reverse_;
  KxImage* source_;
  int frameWidth_, frameHeight_, framesPerRow_;
  int curFrame_;
  int cellX_ = 0, cellY_ = 0;
  int frameCount_;
};
