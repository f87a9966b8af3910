#include "platform/sdl/x11selection.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/sdl/x11watch.h"

namespace platform {
namespace {

// A text longer than this goes out in pieces of this size: one property
// change must stay under the server's largest request.
constexpr std::size_t kPiece = 256 * 1024;

// STRING is Latin-1: what it lacks becomes '?'.
std::string Latin1(const std::string& utf8) {
  std::string out;
  const std::u16string units = Utf8ToUtf16(utf8);
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size()) ++i;  // a pair is one character
    out += u < 0x100 ? static_cast<char>(u) : '?';
  }
  return out;
}

}  // namespace

struct X11PrimarySelection::State {
  // A long text on its way to one requestor: each time the requestor
  // deletes the property, the next piece goes in; an empty one ends it.
  struct Transfer {
    ::Window requestor = 0;
    Atom property = None;
    Atom type = None;
    std::string data;
    std::size_t sent = 0;
  };

  Display* display = nullptr;
  ::Window owner = 0;
  Atom utf8 = None, targets = None, text = None, incr = None;
  SelectionSource source;
  std::vector<Transfer> transfers;

  void Answer(const XSelectionRequestEvent& request);
  void NextPiece(::Window window, Atom property);
};

std::unique_ptr<X11PrimarySelection> X11PrimarySelection::For(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  auto state = std::make_unique<State>();
  state->display = wm.info.x11.display;
  // A window of its own that is never shown: SDL's windows answer requests
  // for SDL's own selections.
  state->owner = XCreateSimpleWindow(state->display, DefaultRootWindow(state->display), -10, -10, 1, 1, 0, 0, 0);
  if (!state->owner) return nullptr;
  state->utf8 = XInternAtom(state->display, "UTF8_STRING", False);
  state->targets = XInternAtom(state->display, "TARGETS", False);
  state->text = XInternAtom(state->display, "TEXT", False);
  state->incr = XInternAtom(state->display, "INCR", False);
  // Its events come through SDL's event queue as raw window-system events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::unique_ptr<X11PrimarySelection>(new X11PrimarySelection(std::move(state)));
}

X11PrimarySelection::X11PrimarySelection(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11PrimarySelection::~X11PrimarySelection() {
  XDestroyWindow(state_->display, state_->owner);
  XFlush(state_->display);
}

bool X11PrimarySelection::Offer(SelectionSource source) {
  state_->source = std::move(source);
  XSetSelectionOwner(state_->display, XA_PRIMARY, state_->owner, CurrentTime);
  XFlush(state_->display);
  return true;
}

void X11PrimarySelection::State::Answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // A requestor of the old kind names no property: the target is used.
  const Atom property = request.property != None ? request.property : request.target;
  NoteForeignX11Window(request.requestor);
  if (request.target == targets) {
    const Atom offered[] = {targets, utf8, XA_STRING, text};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 4);
    reply.property = property;
  } else if (request.target == utf8 || request.target == XA_STRING || request.target == text) {
    if (std::optional<std::string> built = source ? source() : std::nullopt) {
      const Atom type = request.target == XA_STRING ? XA_STRING : utf8;
      std::string data = type == XA_STRING ? Latin1(*built) : std::move(*built);
      if (data.size() <= kPiece) {
        XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
      } else {
        // The requestor deletes the property after each piece it read; a
        // requestor that goes away ends the transfer.
        XSelectInput(display, request.requestor, PropertyChangeMask | StructureNotifyMask);
        const long length = static_cast<long>(data.size());
        XChangeProperty(display, request.requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&length), 1);
        std::erase_if(transfers,
                      [&](const Transfer& t) { return t.requestor == request.requestor && t.property == property; });
        transfers.push_back({request.requestor, property, type, std::move(data), 0});
      }
      reply.property = property;
    }
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

void X11PrimarySelection::State::NextPiece(::Window window, Atom property) {
  const auto it = std::find_if(transfers.begin(), transfers.end(),
                               [&](const Transfer& t) { return t.requestor == window && t.property == property; });
  if (it == transfers.end()) return;
  const std::size_t n = std::min(kPiece, it->data.size() - it->sent);
  XChangeProperty(display, window, property, it->type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(it->data.data() + it->sent), static_cast<int>(n));
  it->sent += n;
  if (n == 0) {
    // The empty piece ends the transfer.
    XSelectInput(display, window, NoEventMask);
    transfers.erase(it);
  }
  XFlush(display);
}

void X11PrimarySelection::Note(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& e = msg->msg.x11.event;
  State& s = *state_;
  switch (e.type) {
    case SelectionRequest:
      if (e.xselectionrequest.owner == s.owner && e.xselectionrequest.selection == XA_PRIMARY)
        s.Answer(e.xselectionrequest);
      break;
    case SelectionClear:
      // Another program selected something: its text is the selection now.
      if (e.xselectionclear.window == s.owner && e.xselectionclear.selection == XA_PRIMARY) s.source = nullptr;
      break;
    case PropertyNotify:
      if (e.xproperty.state == PropertyDelete) s.NextPiece(e.xproperty.window, e.xproperty.atom);
      break;
    case DestroyNotify:
      std::erase_if(s.transfers, [&](const State::Transfer& t) { return t.requestor == e.xdestroywindow.window; });
      break;
    default:
      break;
  }
}

}  // namespace platform
