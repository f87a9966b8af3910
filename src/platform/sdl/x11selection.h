#pragma once
// The desktop's primary selection on X11, owned by the program itself:
// SDL takes the text of a primary selection when it is set, and the text
// of a select all in a long note is megabytes that cost most of a second
// to build. Here the text is built only when another program asks for it
// (a SelectionRequest for UTF8_STRING, STRING or TEXT; TARGETS lists
// them, TIMESTAMP gives the time the program took the selection), and a
// long one goes out in pieces (the INCR transfer), each transfer on its own.
// An answer goes only to a requestor's window that is still the one that
// asked: a program that ended frees its windows' ids, and the X server
// gives them to the next program that connects.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/clipboard.h"

namespace platform {

class X11PrimarySelection {
 public:
  // A text longer than this goes out in pieces of this size (less where the
  // server takes only smaller requests).
  static constexpr std::size_t kLargestPiece = 256 * 1024;
  // A reader that takes no piece of a long text for this long (by
  // platform::Clock) has stopped: its transfer ends and lets its text go.
  static constexpr std::uint32_t kStalledAfterMs = 10000;
  // The long transfers kept at once: one more ends the one that waited
  // longest, so readers that never read hold no more than this many texts.
  static constexpr std::size_t kMostTransfers = 8;

  // Null when the window is not on X11.
  static std::unique_ptr<X11PrimarySelection> For(SDL_Window* window);
  ~X11PrimarySelection();
  X11PrimarySelection(const X11PrimarySelection&) = delete;
  X11PrimarySelection& operator=(const X11PrimarySelection&) = delete;

  // Takes the primary selection for `source`, whose text is built when
  // another program asks. False (and `source` let go) when the server did
  // not give it.
  bool Offer(SelectionSource source);
  // A raw event of the display (SDL_SYSWMEVENT): a request for the
  // selection, its loss to another program, a step of a long transfer, a
  // reader's window gone.
  void Note(const SDL_SysWMmsg* msg);
  // Ends the long transfers whose readers stopped or went away; the display
  // backend calls it while it waits for events.
  void EndStalledTransfers();

 private:
  struct State;
  explicit X11PrimarySelection(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
