#pragma once
// A scroll bar drawn from two skin images: a track that includes both
// arrow buttons, and a thumb holding its picture (left half) and mask
// (right half). It handles the mouse itself: arrows and track presses
// repeat while held (first after 500 ms, then every 1 ms), the thumb drags.
#include <cstdint>

#include "platform/window.h"
#include "toolkit/kxsuperscrollbar.h"

class KxImgScrollBar : public platform::Window, public KxSuperScrollBar {
 public:
  static constexpr std::uintptr_t kRepeatTimer = 390;
  static constexpr std::uint32_t kFirstRepeatMs = 500;
  static constexpr std::uint32_t kRepeatMs = 1;

  // What the mouse holds.
  enum Part {
    kNone = 0,
    kSecondArrow = 1,
    kSecondArrowLeft = 2,
    kPageToEnd = 3,
    kPageToEndPaused = 4,
    kPageToStart = 5,
    kPageToStartPaused = 6,
    kThumb = 7,
    kFirstArrow = 8,
    kFirstArrowLeft = 9,
  };

  KxImgScrollBar(int buttonSize, KxImage* track, KxImage* thumb, bool horizontal, int min, int max, int pageSize);

  void Scroll(int code, int value) override;
  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id) override;
  void Enable(bool on) override { EnableWindow(on); }
  platform::Window* GetHwnd() override { return GetSafeHwnd(); }
  platform::Window* GetWnd() override { return this; }
  void HandleKey(int virtualKey, int repeat, int flags) override;
  void Move(int x, int y, int width, int height, bool repaint) override;
  void MoveToRect(const platform::RECT& rect, bool repaint) override;
  void Redraw(bool erase) override;
  void SetImages(KxImage* track, KxImage* thumb) override;
  void SetPos(int pos, bool redraw, bool notify) override;
  void SetRange(int min, int max, bool reset) override;
  void Show(int showCommand) override { ShowWindow(showCommand); }

  void Layout(bool applyRange);
  // The position of a pixel along the bar; min when the track has no length.
  int PixelToPos(int pixel) const;
  int PosToPixel() const;
  void StartRepeat(std::uint32_t ms);
  void StopRepeat();

  int PressedPart() const { return part_; }
  int TrackStart() const { return trackStart_; }
  int TrackEnd() const { return trackEnd_; }
  const platform::RECT& ThumbRect() const { return thumb_; }
  const platform::RECT& FirstArrow() const { return firstArrow_; }
  const platform::RECT& SecondArrow() const { return secondArrow_; }
  bool IsHorizontal() const { return horizontal_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  int Along(platform::POINT p) const { return horizontal_ ? p.x : p.y; }
  bool OverArrowOrThumb(platform::POINT p) const;
  void ComputeThumb();
  void DrawThumb(platform::DC* dc);
  void OnAttach(KxTabScrollBar* item);
  void OnButtonDown(platform::POINT p);
  void OnMouseMove(platform::POINT p);
  void OnTimer();
  void OnButtonUp();

  bool firstTick_ = false;
  bool horizontal_;
  bool timerRunning_ = false;
  KxImage* track_;
  KxImage* thumbImage_;
  int part_ = kNone;
  platform::POINT pressPoint_{};
  platform::POINT mouse_{};
  platform::RECT windowRect_{};
  platform::RECT secondArrow_{};
  platform::RECT thumb_{};
  platform::RECT firstArrow_{};
  int lastDragPos_ = 0;
  std::int16_t buttonSize_;
  std::int16_t trackStart_ = 0;
  std::int16_t trackEnd_ = 0;
  std::int16_t thumbHeight_ = 0;
  std::int16_t halfThumbWidth_ = 0;
};
