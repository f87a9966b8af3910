#include "platform/sdl/x11selection.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/sdl/x11watch.h"

namespace platform {
namespace {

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

// Whether server time `a` is before `b`: the server's millisecond clock
// wraps after 49 days.
bool Before(Time a, Time b) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(a - b)) < 0; }

// While it lives, the requests sent are about `window`, another program's:
// an error they meet (the window gone) is that program's (x11watch.h).
class AboutRequestor {
 public:
  AboutRequestor(Display* display, ::Window window) : display_(display) {
    BeginForeignX11Requests(window, NextRequest(display), LastKnownRequestProcessed(display));
  }
  ~AboutRequestor() { EndForeignX11Requests(NextRequest(display_) - 1); }
  AboutRequestor(const AboutRequestor&) = delete;
  AboutRequestor& operator=(const AboutRequestor&) = delete;

 private:
  Display* display_;
};

// While it lives, the server serves no other program: what the owner saw
// of the server stays true until its answer is in.
class ServerGrab {
 public:
  explicit ServerGrab(Display* display) : display_(display) { XGrabServer(display_); }
  ~ServerGrab() {
    XUngrabServer(display_);
    XFlush(display_);
  }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  Display* display_;
};

}  // namespace

struct X11PrimarySelection::State {
  // A text built for a requestor, shared by the transfers of its bytes.
  using Text = std::shared_ptr<const std::string>;
  // A long text on its way into one property of a requestor's window: each
  // time the requestor deletes the property, the next piece goes in; an
  // empty one ends it. A window may take several at once, each into its
  // own property.
  struct Transfer {
    ::Window requestor = 0;
    Atom property = None;
    Atom type = None;
    Text data;
    std::size_t sent = 0;
    std::uint32_t lastStep = 0;  // platform::Clock
  };
  // A requestor's window the owner listens to while transfers go to it, and
  // what the program listened to there before (its own windows too may ask).
  struct Watched {
    ::Window window = 0;
    long before = NoEventMask;
  };
  // What goes into the requestor's property: 32-bit items where there are
  // any, else 8-bit text.
  struct Reply {
    Atom type = None;
    Text text;
    std::vector<long> items;
  };

  Display* display = nullptr;
  ::Window owner = 0;
  ::Window root = 0;
  long rootBefore = NoEventMask;
  Atom utf8 = None, targets = None, text = None, incr = None, timestamp = None, clock = None;
  std::size_t piece = kLargestPiece;
  SelectionSource source;
  // What the source gave since the program last ran (ForgetBuiltText):
  // what is selected has not changed since, so every request answered
  // meanwhile shares it. Null when the source gave nothing.
  bool built = false;
  Text builtText;
  bool owns = false;
  Time ownedSince = CurrentTime;
  std::vector<Transfer> transfers;
  std::vector<Watched> watched;

  Time ServerTime();
  void Answer(const XSelectionRequestEvent& request);
  std::optional<Reply> Convert(Atom target);
  bool Put(::Window requestor, Atom property, Reply reply);
  bool GoneSinceAsked(::Window window);
  // Whether an event `wanted` waits in the queue, not yet handed over.
  bool Waiting(const std::function<bool(const XEvent&)>& wanted);
  // Whether the transfer's reader took no piece for the stall limit: one
  // whose request for the next waits in the queue (the program was busy)
  // has not stalled.
  bool Stalled(const Transfer& transfer, std::uint32_t now);
  // The text a transfer under way holds that has the bytes of `fresh`, or
  // `fresh` itself to be held.
  Text Shared(Text fresh) const;
  // The source's text as it is selected now, or null.
  Text Selected();
  std::size_t HeldTexts() const;
  bool StartTransfer(::Window requestor, Atom property, Atom type, Text data);
  void NextPiece(::Window window, Atom property);
  bool Watch(::Window window);
  // Stops listening to `window` once no transfer goes to it.
  void Unwatch(::Window window);
  void ForgetBuilt() {
    built = false;
    builtText = nullptr;
  }
  // Ends the transfers to `window`.
  void EndTransfersTo(::Window window);
  void EndFailedTransfers();
};

std::unique_ptr<X11PrimarySelection> X11PrimarySelection::For(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  auto state = std::make_unique<State>();
  Display* display = state->display = wm.info.x11.display;
  // A window of its own that is never shown: SDL's windows answer requests
  // for SDL's own selections. Its property changes give the server's time.
  state->owner = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
  if (!state->owner) return nullptr;
  XSelectInput(display, state->owner, PropertyChangeMask);
  // The windows of the root come and go: a requestor's window that goes
  // (its program ended) is told in order, behind its requests, so that an
  // answer never reaches a window of another program that took its id
  // since. What the program listened to there stays.
  state->root = DefaultRootWindow(display);
  XWindowAttributes root;
  if (XGetWindowAttributes(display, state->root, &root)) state->rootBefore = root.your_event_mask;
  XSelectInput(display, state->root, state->rootBefore | SubstructureNotifyMask);
  state->utf8 = XInternAtom(display, "UTF8_STRING", False);
  state->targets = XInternAtom(display, "TARGETS", False);
  state->text = XInternAtom(display, "TEXT", False);
  state->incr = XInternAtom(display, "INCR", False);
  state->timestamp = XInternAtom(display, "TIMESTAMP", False);
  state->clock = XInternAtom(display, "TAVELON_SERVER_TIME", False);
  // One property change, its header included, must fit in the largest
  // request the server takes.
  const long units = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display) : XMaxRequestSize(display);
  constexpr std::size_t kHeader = 64;
  const std::size_t largest = static_cast<std::size_t>(std::max(units, 0L)) * 4;
  if (largest > 2 * kHeader) state->piece = std::min(kLargestPiece, largest - kHeader);
  // Its events come through SDL's event queue as raw window-system events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::unique_ptr<X11PrimarySelection>(new X11PrimarySelection(std::move(state)));
}

X11PrimarySelection::X11PrimarySelection(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11PrimarySelection::~X11PrimarySelection() {
  State& s = *state_;
  s.transfers.clear();
  while (!s.watched.empty()) s.Unwatch(s.watched.back().window);
  XSelectInput(s.display, s.root, s.rootBefore);
  // The server gives up the selection of a window that goes.
  XDestroyWindow(s.display, s.owner);
  XFlush(s.display);
}

// The time the server gives a change of the owner window's property: the
// selection is taken at a time of the server's, never "now", so that a
// request made before it can be told from one made after.
Time X11PrimarySelection::State::ServerTime() {
  XChangeProperty(display, owner, clock, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
  XSync(display, False);
  Time time = CurrentTime;
  XEvent e;
  while (XCheckIfEvent(
      display, &e,
      [](Display*, XEvent* event, XPointer arg) -> Bool {
        const State& s = *reinterpret_cast<const State*>(arg);
        return event->type == PropertyNotify && event->xproperty.window == s.owner && event->xproperty.atom == s.clock;
      },
      reinterpret_cast<XPointer>(this)))
    time = e.xproperty.time;
  return time;
}

bool X11PrimarySelection::Offer(SelectionSource source) {
  State& s = *state_;
  const Time time = s.ServerTime();
  XSetSelectionOwner(s.display, XA_PRIMARY, s.owner, time);
  // The server may refuse: another program took it at a later time.
  s.owns = XGetSelectionOwner(s.display, XA_PRIMARY) == s.owner;
  s.ownedSince = time;
  s.source = s.owns ? std::move(source) : nullptr;
  s.ForgetBuilt();
  return s.owns;
}

void X11PrimarySelection::ForgetBuiltText() { state_->ForgetBuilt(); }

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
  // A request made before the program took the selection asks for what
  // was selected then, which the program no longer has.
  const bool current =
      owns && (request.time == CurrentTime || ownedSince == CurrentTime || !Before(request.time, ownedSince));
  // Built before the look at the server: a long text takes a while, and
  // other programs go on meanwhile.
  std::optional<Reply> converted = current ? Convert(request.target) : std::nullopt;
  ServerGrab grab(display);
  // The requestor ended while the request waited: nobody is there to tell.
  if (GoneSinceAsked(request.requestor)) return;
  AboutRequestor about(display, request.requestor);
  if (converted && Put(request.requestor, property, std::move(*converted))) reply.property = property;
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

std::optional<X11PrimarySelection::State::Reply> X11PrimarySelection::State::Convert(Atom target) {
  Reply reply;
  if (target == targets) {
    reply.type = XA_ATOM;
    reply.items = {static_cast<long>(targets), static_cast<long>(timestamp), static_cast<long>(utf8),
                   static_cast<long>(XA_STRING), static_cast<long>(text)};
    return reply;
  }
  if (target == timestamp) {
    reply.type = XA_INTEGER;
    reply.items = {static_cast<long>(ownedSince)};
    return reply;
  }
  if (target != utf8 && target != XA_STRING && target != text) return std::nullopt;
  const Text selected = Selected();
  if (!selected) return std::nullopt;
  reply.type = target == XA_STRING ? XA_STRING : utf8;
  reply.text = reply.type == XA_STRING ? Shared(std::make_shared<const std::string>(Latin1(*selected))) : selected;
  return reply;
}

X11PrimarySelection::State::Text X11PrimarySelection::State::Selected() {
  if (!built) {
    std::optional<std::string> fresh = source ? source() : std::nullopt;
    builtText = fresh ? Shared(std::make_shared<const std::string>(std::move(*fresh))) : nullptr;
    built = true;
  }
  return builtText;
}

// A reader that asks after the program ran again gets the text built anew,
// as it is selected then; one the same as a text already on its way (a
// reader that stalled) is not held twice.
X11PrimarySelection::State::Text X11PrimarySelection::State::Shared(Text fresh) const {
  std::vector<const std::string*> compared;
  for (const Transfer& t : transfers) {
    if (std::find(compared.begin(), compared.end(), t.data.get()) != compared.end()) continue;
    if (t.data == fresh || *t.data == *fresh) return t.data;
    compared.push_back(t.data.get());
  }
  return fresh;
}

std::size_t X11PrimarySelection::State::HeldTexts() const {
  std::vector<const std::string*> held;
  for (const Transfer& t : transfers)
    if (std::find(held.begin(), held.end(), t.data.get()) == held.end()) held.push_back(t.data.get());
  return held.size();
}

bool X11PrimarySelection::State::Put(::Window requestor, Atom property, Reply reply) {
  if (!reply.items.empty()) {
    XChangeProperty(display, requestor, property, reply.type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(reply.items.data()), static_cast<int>(reply.items.size()));
    return true;
  }
  const std::string& bytes = *reply.text;
  if (bytes.size() > piece) return StartTransfer(requestor, property, reply.type, std::move(reply.text));
  XChangeProperty(display, requestor, property, reply.type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  return true;
}

// Whether `window` was destroyed since the event about it that is being
// answered: its DestroyNotify (a child of the root, or a window the owner
// listens to) waits in the queue behind that event. Its id may be another
// program's by now. Asked under a grab, the answer holds until the grab ends.
bool X11PrimarySelection::State::GoneSinceAsked(::Window window) {
  return Waiting([&](const XEvent& e) { return e.type == DestroyNotify && e.xdestroywindow.window == window; });
}

bool X11PrimarySelection::State::Waiting(const std::function<bool(const XEvent&)>& wanted) {
  XSync(display, False);
  SDL_PumpEvents();
  const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
  if (count <= 0) return false;
  std::vector<SDL_Event> waiting(static_cast<std::size_t>(count));
  const int seen = SDL_PeepEvents(waiting.data(), count, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
  waiting.resize(static_cast<std::size_t>(std::max(seen, 0)));
  return std::any_of(waiting.begin(), waiting.end(), [&](const SDL_Event& ev) {
    const SDL_SysWMmsg* msg = ev.syswm.msg;
    return msg && msg->subsystem == SDL_SYSWM_X11 && wanted(msg->msg.x11.event);
  });
}

bool X11PrimarySelection::State::StartTransfer(::Window requestor, Atom property, Atom type, Text data) {
  // Asked again into the same property: the transfer starts over.
  std::erase_if(transfers, [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
  // Past a bound the request is refused before anything of it is sent: a
  // transfer under way, its reader perhaps half done, is never given up
  // for it, and the refused requestor can say that it got nothing.
  const bool held = std::any_of(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.data == data; });
  const bool bounded = transfers.size() >= kMostTransfers || (!held && HeldTexts() >= kMostTexts);
  // The requestor deletes the property after each piece it read; a
  // requestor that goes away ends the transfer.
  if (bounded || !Watch(requestor)) {
    Unwatch(requestor);
    return false;
  }
  const long length = static_cast<long>(data->size());
  XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&length), 1);
  transfers.push_back({requestor, property, type, std::move(data), 0, Clock::Now()});
  return true;
}

void X11PrimarySelection::State::NextPiece(::Window window, Atom property) {
  const auto it = std::find_if(transfers.begin(), transfers.end(),
                               [&](const Transfer& t) { return t.requestor == window && t.property == property; });
  if (it == transfers.end()) return;
  const std::size_t n = std::min(piece, it->data->size() - it->sent);
  {
    ServerGrab grab(display);
    // Gone since it read the last piece: its DestroyNotify ends the transfer.
    if (GoneSinceAsked(window)) return;
    AboutRequestor about(display, window);
    XChangeProperty(display, window, property, it->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->data->data() + it->sent), static_cast<int>(n));
  }
  it->sent += n;
  it->lastStep = Clock::Now();
  if (n == 0) {
    // The empty piece ends the transfer.
    transfers.erase(it);
    Unwatch(window);
  }
  XFlush(display);
}

bool X11PrimarySelection::State::Watch(::Window window) {
  if (std::any_of(watched.begin(), watched.end(), [&](const Watched& w) { return w.window == window; })) return true;
  AboutRequestor about(display, window);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XSelectInput(display, window, attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
  watched.push_back({window, attributes.your_event_mask});
  return true;
}

void X11PrimarySelection::State::Unwatch(::Window window) {
  if (std::any_of(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.requestor == window; })) return;
  const auto it = std::find_if(watched.begin(), watched.end(), [&](const Watched& w) { return w.window == window; });
  if (it == watched.end()) return;
  {
    AboutRequestor about(display, window);
    XSelectInput(display, window, it->before);
  }
  watched.erase(it);
  XFlush(display);
}

void X11PrimarySelection::State::EndTransfersTo(::Window window) {
  std::erase_if(transfers, [&](const Transfer& t) { return t.requestor == window; });
  Unwatch(window);
}

// A request about a requestor's window met an error: the window went away
// before its DestroyNotify came, or the requestor asked for what cannot be
// given there.
void X11PrimarySelection::State::EndFailedTransfers() {
  for (const unsigned long window : TakeFailedForeignX11Windows()) EndTransfersTo(window);
}

bool X11PrimarySelection::State::Stalled(const Transfer& transfer, std::uint32_t now) {
  return now - transfer.lastStep >= kStalledAfterMs && !Waiting([&](const XEvent& e) {
           return e.type == PropertyNotify && e.xproperty.state == PropertyDelete &&
                  e.xproperty.window == transfer.requestor && e.xproperty.atom == transfer.property;
         });
}

void X11PrimarySelection::EndStalledTransfers() {
  State& s = *state_;
  s.EndFailedTransfers();
  const std::uint32_t now = Clock::Now();
  std::vector<::Window> stalled;
  std::erase_if(s.transfers, [&](const State::Transfer& t) {
    if (!s.Stalled(t, now)) return false;
    stalled.push_back(t.requestor);
    return true;
  });
  for (const ::Window window : stalled) s.Unwatch(window);
}

void X11PrimarySelection::Note(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& e = msg->msg.x11.event;
  State& s = *state_;
  s.EndFailedTransfers();
  switch (e.type) {
    case SelectionRequest:
      if (e.xselectionrequest.owner == s.owner && e.xselectionrequest.selection == XA_PRIMARY)
        s.Answer(e.xselectionrequest);
      break;
    case SelectionClear:
      // Another program selected something: its text is the selection now.
      // A loss from before the program took the selection again is none;
      // only the server knows which it is.
      if (e.xselectionclear.window == s.owner && e.xselectionclear.selection == XA_PRIMARY && s.owns &&
          XGetSelectionOwner(s.display, XA_PRIMARY) != s.owner) {
        s.owns = false;
        s.source = nullptr;
        s.ForgetBuilt();
      }
      break;
    case PropertyNotify:
      if (e.xproperty.state == PropertyDelete) s.NextPiece(e.xproperty.window, e.xproperty.atom);
      break;
    case DestroyNotify:
      // The requestor's window went, and with it what the program listened to there.
      std::erase_if(s.transfers, [&](const State::Transfer& t) { return t.requestor == e.xdestroywindow.window; });
      std::erase_if(s.watched, [&](const State::Watched& w) { return w.window == e.xdestroywindow.window; });
      break;
    default:
      break;
  }
}

}  // namespace platform
