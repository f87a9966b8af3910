/*
 * Acts as another X client that asks for the primary selection through its own connection and
 * window. Ask sends a request and starts an empty Answer for its property; Read then works through
 * the events that came and fills it, at once for a short answer or piece by piece after an INCR
 * announcement. Deleting a property is what tells the owner to send the next piece, so a held
 * property stalls its transfer. The last function looks at the owner's side instead, in this
 * process's SDL queue.
 */
#include "x11requestor.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace platformtest {

struct X11Requestor::State {
  // A property as it was read.
  struct Read {
    std::string type;
    std::string bytes;
    std::vector<unsigned long> items;
  };

  Display* display = nullptr;
  ::Window window = 0;
  Atom clock = None;
  std::map<Atom, Answer> answers;
  // What was asked, oldest first: a property and its target.
  std::vector<std::pair<Atom, Atom>> asked;
  // Properties whose pieces are not read for now, and those of them with a
  // piece waiting.
  std::set<Atom> held, waiting;

  Atom Intern(const std::string& name) { return XInternAtom(display, name.c_str(), False); }
  // Reads `property` whole and deletes it; nullopt when it is not there.
  std::optional<Read> Take(Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so 1L << 24 allows 64 MiB. With True the server
    // deletes the property in the same step, provided that the whole of it was read.
    if (XGetWindowProperty(display, window, property, 0, 1L << 24, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success)
      return std::nullopt;
    Read read;
    if (format == 8) read.bytes.assign(reinterpret_cast<const char*>(data), count);
    if (format == 32) {
      // Xlib hands over 32-bit items as an array of C longs, which take 64 bits each on 64-bit
      // Linux, so reading them as 32-bit integers would split them.
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      read.items.assign(items, items + count);
    }
    if (data) XFree(data);
    // A missing property counts as Success with type None. An empty one keeps its type and returns
    // a Read without bytes, which Piece needs to see the end.
    if (type == None) return std::nullopt;
    char* name = XGetAtomName(display, type);
    read.type = name ? name : "";
    if (name) XFree(name);
    return read;
  }
  // The next piece of a long answer; an empty one ends it.
  void Piece(Atom property) {
    Answer& answer = answers[property];
    std::optional<Read> read = Take(property);
    if (!read) return;
    // Replaces the "INCR" that Answered stored with the type of the text itself.
    answer.type = read->type;
    if (read->bytes.empty()) {
      answer.done = true;
    } else {
      answer.bytes += read->bytes;
      ++answer.pieces;
    }
  }
  void Answered(const XSelectionEvent& e) {
    if (e.property == None) {
      // A refusal names no property: it answers the oldest request of its
      // target still waiting.
      for (const auto& [atom, target] : asked) {
        Answer& answer = answers[atom];
        // An answer already finished or coming in pieces cannot be the one refused, so the search
        // goes on to a later request of the same target.
        if (target != e.target || answer.done || answer.incremental) continue;
        answer.done = answer.refused = true;
        break;
      }
      return;
    }
    const auto it = answers.find(e.property);
    if (it == answers.end()) return;
    std::optional<Read> read = Take(e.property);
    if (!read) return;
    Answer& answer = it->second;
    answer.type = read->type;
    if (read->type == "INCR") {
      // Deleting the announcement asks for the first piece.
      answer.incremental = true;
      return;
    }
    answer.bytes = std::move(read->bytes);
    answer.items = std::move(read->items);
    answer.done = true;
  }
};

std::unique_ptr<X11Requestor> X11Requestor::Open(const std::string& display) {
  auto state = std::make_unique<State>();
  state->display = XOpenDisplay(display.c_str());
  if (!state->display) return nullptr;
  state->window = XCreateSimpleWindow(state->display, DefaultRootWindow(state->display), 0, 0, 1, 1, 0, 0, 0);
  // Both ServerTime and the pieces depend on PropertyNotify, so this comes before any request.
  // SelectionNotify needs no mask.
  XSelectInput(state->display, state->window, PropertyChangeMask);
  state->clock = state->Intern("TEST_CLOCK");
  XSync(state->display, False);
  return std::unique_ptr<X11Requestor>(new X11Requestor(std::move(state)));
}

X11Requestor::X11Requestor(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Requestor::~X11Requestor() {
  // Either may be gone already: Disconnect clears the display, and DestroyWindow clears the
  // window.
  if (!state_->display) return;
  if (state_->window) XDestroyWindow(state_->display, state_->window);
  XCloseDisplay(state_->display);
}

unsigned long X11Requestor::ServerTime() {
  State& s = *state_;
  // Appending nothing leaves the property as it was, yet the server still announces the change
  // with its time. Requests of one connection are handled in order, so those sent earlier have
  // reached the server by the time this returns.
  XChangeProperty(s.display, s.window, s.clock, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
  // Only its own change is taken from the queue: the pieces of an answer
  // stay for Read.
  XEvent e;
  XIfEvent(
      s.display, &e,
      [](Display*, XEvent* event, XPointer arg) -> Bool {
        // The predicate runs inside XIfEvent, which blocks until it matches, and must not call
        // Xlib itself.
        const State& state = *reinterpret_cast<const State*>(arg);
        return event->type == PropertyNotify && event->xproperty.window == state.window &&
               event->xproperty.atom == state.clock;
      },
      reinterpret_cast<XPointer>(&s));
  return e.xproperty.time;
}

void X11Requestor::Ask(const std::string& target, const std::string& property, unsigned long time) {
  State& s = *state_;
  const Atom atom = s.Intern(property);
  const Atom wanted = s.Intern(target);
  // Starts over, so that nothing from an earlier request into the same property passes for this
  // answer.
  s.answers[atom] = {};
  s.asked.emplace_back(atom, wanted);
  XConvertSelection(s.display, XA_PRIMARY, wanted, atom, s.window, time);
  // Sends the request now without waiting; otherwise it could sit in Xlib's buffer while the test
  // waits for the owner.
  XFlush(s.display);
}

void X11Requestor::Hold(const std::string& property, bool held) {
  const Atom atom = state_->Intern(property);
  if (held)
    state_->held.insert(atom);
  else
    state_->held.erase(atom);
}

void X11Requestor::Read() {
  State& s = *state_;
  // The events for these pieces were consumed while the property was held and will not come again,
  // so a property let go has to be read from here.
  for (auto it = s.waiting.begin(); it != s.waiting.end();) {
    if (s.held.contains(*it)) {
      ++it;
      continue;
    }
    s.Piece(*it);
    it = s.waiting.erase(it);
  }
  while (XPending(s.display)) {
    XEvent e;
    XNextEvent(s.display, &e);
    if (e.type == SelectionNotify && e.xselection.requestor == s.window) {
      s.Answered(e.xselection);
    } else if (e.type == PropertyNotify && e.xproperty.window == s.window && e.xproperty.state == PropertyNewValue) {
      const auto it = s.answers.find(e.xproperty.atom);
      // The announcement's own change arrives before its SelectionNotify, while `incremental` is
      // still false, and is passed over here; Answered reads it.
      if (it == s.answers.end() || !it->second.incremental || it->second.done) continue;
      if (s.held.contains(it->first))
        s.waiting.insert(it->first);
      else
        s.Piece(it->first);
    }
  }
}

const X11Requestor::Answer& X11Requestor::Of(const std::string& property) {
  // Gives an empty answer for a property never asked for. The reference stays valid as other
  // answers are added, since map nodes do not move.
  return state_->answers[state_->Intern(property)];
}

unsigned long X11Requestor::SelectionOwner() { return XGetSelectionOwner(state_->display, XA_PRIMARY); }

std::string X11Requestor::NameOf(unsigned long atom) {
  char* name = XGetAtomName(state_->display, atom);
  std::string out = name ? name : "";
  if (name) XFree(name);
  return out;
}

bool X11Requestor::Watched() {
  XWindowAttributes attributes;
  if (!state_->window || !XGetWindowAttributes(state_->display, state_->window, &attributes)) return false;
  // The first mask joins those of all clients; without its own, what remains are events that only
  // another client asked for.
  return (attributes.all_event_masks & ~attributes.your_event_mask) != 0;
}

void X11Requestor::Disconnect() {
  XCloseDisplay(state_->display);
  // The window's id is kept, so WindowId still works.
  state_->display = nullptr;
}

unsigned long X11Requestor::WindowId() const { return state_->window; }

bool X11Requestor::RootHasWindow(unsigned long id) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(state_->display, DefaultRootWindow(state_->display), &root, &parent, &children, &count)) return false;
  const bool found = std::find(children, children + count, id) != children + count;
  if (children) XFree(children);
  return found;
}

void X11Requestor::DestroyWindow() {
  XDestroyWindow(state_->display, state_->window);
  // Waits for the server, so the window is gone on return.
  XSync(state_->display, False);
  state_->window = 0;
}

int WaitingSelectionRequests() {
  // Brings in what the X server has sent; the peeks below leave the events queued for the owner.
  SDL_PumpEvents();
  const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
  std::vector<SDL_Event> waiting(static_cast<std::size_t>(std::max(count, 0)));
  const int seen = SDL_PeepEvents(waiting.data(), count, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
  return static_cast<int>(std::count_if(waiting.begin(), waiting.begin() + std::max(seen, 0), [](const SDL_Event& e) {
    const SDL_SysWMmsg* msg = e.syswm.msg;
    // SDL wraps other X events in the same type, so only actual selection requests are counted.
    return msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == SelectionRequest;
  }));
}

}  // namespace platformtest
