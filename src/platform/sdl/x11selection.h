#pragma once
// The desktop's primary selection on X11, owned by the program itself:
// SDL takes the text of a primary selection when it is set, and the text
// of a select all in a long note is megabytes that cost most of a second
// to build. Here the text is built only when another program asks for it
// (a SelectionRequest for UTF8_STRING, STRING or TEXT; TARGETS lists
// them), and a long one goes out in pieces (the INCR transfer).
#include <SDL.h>

#include <memory>

#include "platform/clipboard.h"

namespace platform {

class X11PrimarySelection {
 public:
  // Null when the window is not on X11.
  static std::unique_ptr<X11PrimarySelection> For(SDL_Window* window);
  ~X11PrimarySelection();
  X11PrimarySelection(const X11PrimarySelection&) = delete;
  X11PrimarySelection& operator=(const X11PrimarySelection&) = delete;

  // Takes the primary selection for `source`, whose text is built when
  // another program asks.
  bool Offer(SelectionSource source);
  // A raw event of the display (SDL_SYSWMEVENT): a request for the
  // selection, its loss to another program, a step of a long transfer.
  void Note(const SDL_SysWMmsg* msg);

 private:
  struct State;
  explicit X11PrimarySelection(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
