#pragma once
// A window's picture replaced by a new one through an animated effect: the
// new picture slides in, pushes or uncovers the old one, or squeezes it to
// the sides. A run takes its time from the platform's clock: each tick of
// its timer measures how far the effect should be by now and takes a
// larger step when it lags, or sets the next tick later when it is ahead,
// so a slow display gets fewer, larger steps and a test can step a run
// tick by tick on the virtual clock.
//
// Each run's timer drives its own object: several transitions may exist at
// once (one per view), and none of them reaches another's state.
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/kxmemdc.h"
#include "platform/dc.h"

class KxTransition {
 public:
  // The effects a run chooses from, by number: 0-3 slide in from a corner,
  // 4-7 slide in from a side, 12-15 push, 16-19 uncover, 23 and 24 squeeze.
  static std::span<const int> Kinds();
  static bool IsKind(int kind);

  KxTransition(int width, int height);
  ~KxTransition();
  KxTransition(const KxTransition&) = delete;
  KxTransition& operator=(const KxTransition&) = delete;

  // The window's context, which shows the run, and a context holding the
  // new picture. A run ends, failed, when either loses its bitmap or has
  // another selected than it had here.
  void SetContexts(platform::DC* target, platform::DC* source);

  // Runs an effect drawn at random from `Kinds()` to its end; the kind run,
  // or -1 when nothing ran (no contexts, or a run already in progress).
  int RunRandom(std::uint32_t durationMs, int count);
  // Runs `kind` to its end inside a message loop of its own: done, failed,
  // or the loop ended by the quit message (no final copy then). A loop that
  // runs out of messages with no clock to move finishes at once with the
  // new picture. False when the run was refused.
  bool Run(int kind, std::uint32_t durationMs, int count);

  // The run in its parts, as `Run` strings them together: `Start` copies the
  // old picture and starts the timer, every timer tick calls `OnTimer`, and
  // `Finish` stops the timer and, unless the run failed, shows the whole
  // new picture. `Start` refuses a second run while one is in progress, an
  // unknown kind and missing contexts.
  bool Start(int kind, std::uint32_t durationMs, int count);
  void OnTimer();
  void Finish();

  bool IsRunning() const { return running_; }
  bool IsDone() const { return done_; }
  bool HasFailed() const { return failed_; }
  int Kind() const { return kind_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Extent() const { return extent_; }
  int StepSize() const { return step_; }
  int PauseMs() const { return pause_; }
  // How far the effect is, 0 to 1 (x / W or y / H by kind).
  double Progress() const;
  // The step and pause for being at `progress` when `elapsed` of the
  // duration has passed (both fractions): behind, a step that catches up;
  // ahead, no step and a pause until the clock catches up.
  void Pace(double progress, double elapsed);

 private:
  bool ContextsLost() const;
  void Draw();
  void SetTimerPeriod(std::uint32_t ms);

  int width_, height_;
  double aspect_ = 1;
  platform::DC* target_ = nullptr;
  platform::DC* source_ = nullptr;
  const platform::Bitmap* targetBitmap_ = nullptr;
  const platform::Bitmap* sourceBitmap_ = nullptr;
  std::unique_ptr<KxMemDc> old_;
  bool failed_ = false, done_ = true, running_ = false;
  int kind_ = -1, count_ = 0;
  int x_ = 0, y_ = 0, extent_ = 0, step_ = 1, pause_ = 0;
  std::uintptr_t timer_ = 0;
  std::uint32_t period_ = 0;
  std::uint32_t start_ = 0, duration_ = 0;
};
