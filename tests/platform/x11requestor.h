#pragma once
// Another program reading the desktop's primary selection, taking each step
// of the selection protocol only when the test says so: what it asks for,
// into which property of its one window, with which time, and when it
// reads (or stops reading) the pieces of a long answer. Xlib's macros stay
// in x11requestor.cpp.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platformtest {

class X11Requestor {
 public:
  // What came back into one property.
  struct Answer {
    bool done = false;                 // all of it is in, or the request was refused
    bool refused = false;              // the owner answered that it could not convert it
    bool incremental = false;          // it came in pieces (INCR)
    int pieces = 0;                    // the pieces read, the empty one that ends them not counted
    std::string type;                  // the name of its type
    std::string bytes;                 // an answer of 8-bit items
    std::vector<unsigned long> items;  // an answer of 32-bit items (atoms, times)
  };

  // Null when the display cannot be reached.
  static std::unique_ptr<X11Requestor> Open(const std::string& display);
  ~X11Requestor();
  X11Requestor(const X11Requestor&) = delete;
  X11Requestor& operator=(const X11Requestor&) = delete;

  // The server's time now.
  unsigned long ServerTime();
  // Asks for the primary selection as `target` into `property` of its
  // window, at `time` (0: the server's time when it gets the request).
  void Ask(const std::string& target, const std::string& property, unsigned long time = 0);
  // Takes what arrived: answers, and the pieces of long ones, each deleted
  // once read, which asks the owner for the next.
  void Read();
  // While held, the pieces that come into `property` wait unread, as a
  // slow reader leaves them; let go, they are read again.
  void Hold(const std::string& property, bool held);
  // What came back into `property` so far.
  const Answer& Of(const std::string& property);
  // The window that holds the primary selection (0: none).
  unsigned long SelectionOwner();
  // The name of an atom of an answer's items.
  std::string NameOf(unsigned long atom);
  // Whether another client listens to events on its window (the owner does
  // while a long answer is on its way); the requestor itself listens only
  // to its property changes.
  bool Watched();
  // Its window goes, as when a reader ends in the middle of a transfer.
  void DestroyWindow();
  // Its connection ends, as a reader's does when it is killed: the server
  // destroys its window and may give the window's id to the next program
  // that connects. Nothing else may be asked of it after.
  void Disconnect();
  // The id of its window.
  unsigned long WindowId() const;
  // Whether a window of `id` is a child of the root now (another program's
  // too).
  bool RootHasWindow(unsigned long id);

 private:
  struct State;
  explicit X11Requestor(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The owner's side: the requests for a selection waiting unanswered in
// this process's SDL event queue, which the owner has not yet taken.
int WaitingSelectionRequests();

}  // namespace platformtest
