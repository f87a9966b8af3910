#pragma once
// Writes a file away from the interface's thread, from a copy of its bytes
// taken when the write is asked for: replacing a file and waiting for the
// disk to hold it takes longer than a frame on a busy disk, and the program
// keeps what the user would lose to a kill while the user goes on (the
// unsaved notes every ten seconds, shell::NotesDoc::KeepUnsaved; the
// reading place once the reader rests, Profile::SaveInBackground). The
// caller never waits for a keep: keeps are written one at a time in the
// order they came, a keep asked for while another is written waits its
// turn on the keeper's thread, and a newer one takes the place of a keep
// still waiting (only the last bytes matter). A wait finds every keep
// asked for before it written, and the keeper's end waits for them, so a
// run that ends normally leaves its last keep whole. A run killed outright
// meanwhile leaves the file before it: the work replaces it atomically.
//
// The copy itself is made on the caller's thread, into room the keeper's
// thread made and touched beforehand (Prepare, and after every write for
// the bytes grown by a quarter): a fresh page costs up to tens of
// microseconds at its first touch on some machines, and a long note's copy
// into fresh memory would cost more than a frame. Only a keep asked for
// while another is written takes room of its own.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class Keeper {
 public:
  // What a keep does on the keeper's thread with the copy of the bytes,
  // with nothing of the interface's; whether they were written.
  using Work = std::function<bool(std::string_view bytes)>;

  Keeper() = default;
  ~Keeper();
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;

  // Copies `bytes` and has `work` done with the copy on the keeper's
  // thread, after the keeps asked for before it; returns at once.
  void Keep(std::string_view bytes, Work work);
  // Has room for a copy of `bytes` made on the keeper's thread.
  void Prepare(std::size_t bytes);
  // Waits until every keep asked for has ended; whether the last one that
  // ended was written (true when none ran).
  bool Wait();
  // Whether a keep is waiting or being written.
  bool Busy() const;

 private:
  // The keeper's thread: keeps in turn, and room made between them.
  void Run();
  // Gives `room` space for `bytes` and a quarter more, every page touched.
  static void MakeRoom(std::string& room, std::size_t bytes);
  // Starts the keeper's thread unless it runs; with mutex_ held.
  void StartThread();

  std::thread thread_;
  // Every member below is read and written under mutex_ only; a copy's
  // room is the thread's that took it out of them.
  mutable std::mutex mutex_;
  std::condition_variable wake_;   // for the keeper: a keep, room asked for, or the end
  std::condition_variable ended_;  // for the callers: no keep waits or is written
  // Room made, not in use: a copy goes into the first.
  std::vector<std::unique_ptr<std::string>> spare_;
  // The keep waiting its turn: its copy and its work.
  std::unique_ptr<std::string> waiting_;
  Work waitingWork_;
  bool writing_ = false;  // the keeper's thread does a keep's work
  std::size_t room_ = 0;  // room asked for by Prepare, not yet made
  bool written_ = true;   // the last keep's result
  bool ending_ = false;
};

}  // namespace platform
