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
//
// A transfer under way is never dropped for a newer one: it goes on until
// its reader has it all, stops reading, or goes. What the transfers hold
// is bounded instead: transfers of the same text share it, and a request
// past a bound is refused before its transfer begins (the requestor is
// told there is no answer, and can say so).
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
  // One whose request for the next piece waits unseen (the program was
  // busy) has not.
  static constexpr std::uint32_t kStalledAfterMs = 10000;
  // The long transfers under way at once: a request for one more is
  // refused. Readers that never read hold their places until they stall.
  static constexpr std::size_t kMostTransfers = 64;
  // The different texts the transfers under way hold at once (readers of one
  // selection share its text): a request that would hold another is
  // refused. A text stays held while a transfer of it is under way, so a
  // reader that stalled keeps a selection given up since for up to
  // kStalledAfterMs.
  static constexpr std::size_t kMostTexts = 4;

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
  // The program changes what is selected only when it runs, never while
  // the display backend hands it the events that came: the text built for
  // one request serves every other answered before the program runs again
  // (ten readers that ask at once cost one build, not ten). The backend
  // calls this as it returns to the program.
  void ForgetBuiltText();

 private:
  struct State;
  explicit X11PrimarySelection(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
