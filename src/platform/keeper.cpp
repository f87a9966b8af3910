#include "platform/keeper.h"

#include <algorithm>
#include <utility>

namespace platform {

Keeper::~Keeper() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  // The thread writes the keep still waiting before it ends.
  if (thread_.joinable()) thread_.join();
}

void Keeper::StartThread() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void Keeper::Keep(std::string_view bytes, Work work) {
  std::unique_ptr<std::string> room;
  {
    const std::lock_guard lock(mutex_);
    // A keep still waiting gives its room to these newer bytes.
    if (waiting_) {
      room = std::move(waiting_);
    } else if (!spare_.empty()) {
      room = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!room) room = std::make_unique<std::string>();
  // Out of every list, the room is this thread's: the copy takes no lock
  // the keeper's thread could wait on.
  room->assign(bytes);
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(room);
    waitingWork_ = std::move(work);
    StartThread();
  }
  wake_.notify_one();
}

void Keeper::Prepare(std::size_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    room_ = std::max(room_, bytes);
    StartThread();
  }
  wake_.notify_one();
}

void Keeper::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || waiting_ || room_ > 0; });
    if (waiting_) {
      std::unique_ptr<std::string> copy = std::move(waiting_);
      const Work work = std::move(waitingWork_);
      waitingWork_ = nullptr;
      writing_ = true;
      lock.unlock();
      const bool written = work(*copy);
      // The next copy goes into this room: bytes grown since take room
      // touched already.
      MakeRoom(*copy, copy->size());
      lock.lock();
      spare_.push_back(std::move(copy));
      written_ = written;
      writing_ = false;
      if (!waiting_) ended_.notify_all();
    } else if (ending_) {
      return;
    } else {
      const std::size_t bytes = std::exchange(room_, 0);
      std::unique_ptr<std::string> room;
      if (!spare_.empty()) {
        room = std::move(spare_.back());
        spare_.pop_back();
      }
      lock.unlock();
      if (!room) room = std::make_unique<std::string>();
      MakeRoom(*room, bytes);
      lock.lock();
      spare_.push_back(std::move(room));
    }
  }
}

void Keeper::MakeRoom(std::string& room, std::size_t bytes) {
  const std::size_t wanted = bytes + bytes / 4;
  if (room.capacity() >= wanted) return;
  // The room is filled once, which touches each page, then emptied (the
  // capacity stays).
  room.clear();
  room.resize(wanted);
  room.clear();
}

bool Keeper::Wait() {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return !waiting_ && !writing_; });
  return written_;
}

bool Keeper::Busy() const {
  const std::lock_guard lock(mutex_);
  return waiting_ || writing_;
}

}  // namespace platform
