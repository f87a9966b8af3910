/*
 * Replaces the target's picture with the source's in frames paced by a repeating timer. `Start`
 * saves the old picture and sets the timer; each tick moves x_ or y_ by the step chosen on the
 * tick before, draws a frame, then lets `Pace` compare progress with elapsed time to set the next
 * step and period. `Run` waits in a message loop until done_ or failed_ is set and leaves the
 * cleanup to `Finish`. `SetContexts` has to come before `Start`, since the bitmaps it remembers
 * are what later checks compare against.
 */
#include "view/kxtransition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "platform/clock.h"
#include "platform/messageloop.h"
#include "platform/timers.h"

using platform::DC;

namespace {

// Each number here needs its case in `Draw`: one without it would tick to its end drawing nothing,
// and only `Finish` would show the new picture.
constexpr std::array<int, 18> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24};
constexpr std::uint32_t kTickMs = 5;

// Kinds whose progress runs down the rows (y / H) rather than across the
// columns (x / W).
bool Vertical(int kind) {
  return kind == 4 || kind == 7 || kind == 12 || kind == 15 || kind == 16 || kind == 19 || kind == 24;
}

}  // namespace

std::span<const int> KxTransition::Kinds() { return kKinds; }

bool KxTransition::IsKind(int kind) { return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end(); }

KxTransition::KxTransition(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

KxTransition::~KxTransition() {
  // The timer's callback holds this object's address, so it must not outlive the object.
  if (timer_) platform::KillTimer(nullptr, timer_);
}

void KxTransition::SetContexts(DC* target, DC* source) {
  target_ = target;
  source_ = source;
  targetBitmap_ = target ? target->GetBitmap().get() : nullptr;
  sourceBitmap_ = source ? source->GetBitmap().get() : nullptr;
}

bool KxTransition::ContextsLost() const {
  return !target_ || !source_ || !target_->GetBitmap() || !source_->GetBitmap() ||
         target_->GetBitmap().get() != targetBitmap_ || source_->GetBitmap().get() != sourceBitmap_;
}

int KxTransition::RunRandom(std::uint32_t durationMs, int count) {
  if (running_ || ContextsLost()) return -1;
  std::minstd_rand draw(platform::Clock::Now() | 1u);
  // -1 is no kind, so at least one draw is made. Draws from 0 to 42 outside the list, such as 8 or
  // 20, are thrown away, which leaves the listed kinds about equally likely.
  int kind = -1;
  while (!IsKind(kind)) kind = static_cast<int>(draw() % 43);
  return Run(kind, durationMs, count) ? kind : -1;
}

bool KxTransition::Run(int kind, std::uint32_t durationMs, int count) {
  if (!Start(kind, durationMs, count)) return false;
  const platform::LoopEnd end = platform::RunLoop([this] {
    if (!done_ && !failed_ && ContextsLost()) failed_ = true;
    return done_ || failed_;
  });
  // With no message left and no clock to move (a picture taken without a
  // display), the run could never end: the new picture is shown at once.
  if (end == platform::LoopEnd::Starved && !failed_) done_ = true;
  Finish();
  return true;
}

bool KxTransition::Start(int kind, std::uint32_t durationMs, int count) {
  if (running_ || !IsKind(kind) || ContextsLost()) return false;
  running_ = true;
  kind_ = kind;
  // Elapsed time is divided by this, so zero becomes 1.
  duration_ = std::max<std::uint32_t>(durationMs, 1);
  count_ = count;
  // Frames are drawn over the target itself, so the kinds that move or squeeze the old picture
  // need a copy of it.
  old_ = std::make_unique<KxMemDc>(width_, height_);
  old_->BitBlt(0, 0, width_, height_, target_, 0, 0, platform::SRCCOPY);
  x_ = y_ = 0;
  extent_ = 0;
  if (kind <= 3) aspect_ = static_cast<double>(height_) / width_;
  if (kind == 23) extent_ = width_;
  if (kind == 24) extent_ = height_;
  start_ = platform::Clock::Now();
  done_ = failed_ = false;
  step_ = 1;
  pause_ = 0;
  SetTimerPeriod(kTickMs);
  return true;
}

void KxTransition::SetTimerPeriod(std::uint32_t ms) {
  // timer_ is tested too because period_ keeps its value after `Finish`, when no timer is live.
  if (timer_ && period_ == ms) return;
  if (timer_) platform::KillTimer(nullptr, timer_);
  period_ = ms;
  timer_ = platform::SetTimer(nullptr, 0, ms,
                              [this](platform::HWND, platform::UINT, std::uintptr_t, std::uint32_t) { OnTimer(); });
}

double KxTransition::Progress() const {
  return Vertical(kind_) ? static_cast<double>(y_) / height_ : static_cast<double>(x_) / width_;
}

void KxTransition::Pace(double progress, double elapsed) {
  if (progress < elapsed) {
    // With 400 columns, progress 0.25 and half the time gone give a step of 100. A lag under half
    // a pixel rounds to 0 and is made up on a later tick, as elapsed time grows.
    step_ = static_cast<int>(std::lround((elapsed - progress) * (Vertical(kind_) ? height_ : width_)));
    pause_ = 0;
  } else if (progress > elapsed) {
    step_ = 0;
    pause_ = static_cast<int>(std::lround((progress - elapsed) * duration_));
  }
}

void KxTransition::OnTimer() {
  if (!running_ || done_ || failed_) return;
  if (ContextsLost()) {
    failed_ = true;
    return;
  }
  if (Vertical(kind_))
    y_ += step_;
  else
    x_ += step_;
  // The corner kinds step x_ alone and derive y_ from it: at 400 by 300, x_ 200 gives y_ 150.
  if (kind_ <= 3) y_ = static_cast<int>(x_ * aspect_);
  if (kind_ == 23 || kind_ == 24) extent_ = std::max(0, extent_ - step_);
  Draw();
  const double p = Progress();
  // The last frame is already drawn; the timer goes on until `Finish`, its ticks turned away by
  // the check at the top.
  if (p >= 1) {
    done_ = true;
    return;
  }
  const double t = static_cast<double>(platform::Clock::Now() - start_) / duration_;
  Pace(p, t);
  // Ahead of the clock the next tick comes later; nothing waits.
  SetTimerPeriod(pause_ >= 1 ? static_cast<std::uint32_t>(pause_) : kTickMs);
}

void KxTransition::Draw() {
  const int W = width_, H = height_;
  // A catching-up step may carry x_ or y_ past the edge, which would make the source offsets below
  // negative.
  const int x = std::clamp(x_, 0, W), y = std::clamp(y_, 0, H);
  DC* t = target_;
  const DC* n = source_;
  const DC* o = old_.get();
  auto blit = [t](int dx, int dy, int w, int h, const DC* from, int sx, int sy) {
    if (w > 0 && h > 0) t->BitBlt(dx, dy, w, h, from, sx, sy, platform::SRCCOPY);
  };
  switch (kind_) {
    case 0:  // the new picture's bottom-right part at the top-left
      blit(0, 0, x, y, n, W - x, H - y);
      break;
    case 1:
      blit(W - x, 0, x, y, n, 0, H - y);
      break;
    case 2:
      blit(W - x, H - y, x, y, n, 0, 0);
      break;
    case 3:
      blit(0, H - y, x, y, n, W - x, 0);
      break;
    case 4:
      blit(0, 0, W, y, n, 0, H - y);
      break;
    case 5:
      blit(0, 0, x, H, n, W - x, 0);
      break;
    case 6:
      blit(W - x, 0, x, H, n, 0, 0);
      break;
    case 7:
      blit(0, H - y, W, y, n, 0, 0);
      break;
    case 12:  // push up
      blit(0, H - y, W, y, n, 0, 0);
      blit(0, 0, W, H - y, o, 0, y);
      break;
    case 13:  // push right
      blit(0, 0, x, H, n, W - x, 0);
      blit(x, 0, W - x, H, o, 0, 0);
      break;
    case 14:  // push left
      blit(W - x, 0, x, H, n, 0, 0);
      blit(0, 0, W - x, H, o, x, 0);
      break;
    case 15:  // push down
      blit(0, 0, W, y, n, 0, H - y);
      blit(0, y, W, H - y, o, 0, 0);
      break;
    case 16:  // uncover upward
      blit(0, H - y, W, y, n, 0, H - y);
      blit(0, 0, W, H - y, o, 0, y);
      break;
    case 17:  // uncover to the right
      blit(0, 0, x, H, n, 0, 0);
      blit(x, 0, W - x, H, o, 0, 0);
      break;
    case 18:  // uncover to the left
      blit(W - x, 0, x, H, n, W - x, 0);
      blit(0, 0, W - x, H, o, x, 0);
      break;
    case 19:  // uncover downward
      blit(0, 0, W, y, n, 0, 0);
      blit(0, y, W, H - y, o, 0, 0);
      break;
    case 23: {  // squeeze sideways: the old halves pressed to the sides
      // extent_ shrinks from W as x_ grows: at W 400 and extent_ 200, each old half is pressed
      // into 100 columns and the new picture's middle 200 show in place between them. With an odd
      // W the right half takes the extra column.
      const int half = extent_ / 2;
      if (half > 0) {
        t->StretchBlt(0, 0, half, H, o, 0, 0, W / 2, H, platform::SRCCOPY);
        t->StretchBlt(W - half, 0, half, H, o, W / 2, 0, W - W / 2, H, platform::SRCCOPY);
      }
      blit(half, 0, W - 2 * half, H, n, half, 0);
      break;
    }
    case 24: {
      const int half = extent_ / 2;
      if (half > 0) {
        t->StretchBlt(0, 0, W, half, o, 0, 0, W, H / 2, platform::SRCCOPY);
        t->StretchBlt(0, H - half, W, half, o, 0, H / 2, W, H - H / 2, platform::SRCCOPY);
      }
      blit(0, half, W, H - 2 * half, n, 0, half);
      break;
    }
    default:
      break;
  }
}

void KxTransition::Finish() {
  if (timer_) platform::KillTimer(nullptr, timer_);
  timer_ = 0;
  if (!running_) return;
  // A starved loop sets done_ without a last frame, so the whole picture is copied here whatever
  // was drawn before.
  if (!failed_ && done_) target_->BitBlt(0, 0, width_, height_, source_, 0, 0, platform::SRCCOPY);
  old_.reset();
  running_ = false;
  done_ = true;
}
