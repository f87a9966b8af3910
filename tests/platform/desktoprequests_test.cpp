// The desktop's requests of the program: a close and an end go to the
// session window as WM_CLOSE and WM_ENDSESSION, once each, behind what is
// queued; without a session window either ends every loop. The termination
// signals only set the end request, and a second one is not caught.
#include "platform/desktoprequests.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/messageloop.h"
#include "probe.h"

using namespace platform;
using namespace platform::test;

using DesktopRequests = WindowTest;

TEST_F(DesktopRequests, GoToTheSessionWindowOnceEach) {
  Probe main("main");
  // The window answers the close itself (the default would destroy it).
  main.on = [](UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_CLOSE || msg == WM_ENDSESSION) return 0;
    return std::nullopt;
  };
  ASSERT_TRUE(main.Create("", "", WS_POPUP, {0, 0, 10, 10}, nullptr));
  SetSessionWindow(&main);
  main.PostMessage(WM_USER, 0, 0);
  RequestClose();
  RequestClose();
  PumpUntilIdle();
  ASSERT_EQ(Receivers(WM_CLOSE), std::vector<std::string>{"main"});
  std::vector<UINT> order;
  for (const Logged& l : Log())
    if (l.msg == WM_USER || l.msg == WM_CLOSE) order.push_back(l.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_CLOSE})) << "queued messages come first";
  RequestEnd();
  EXPECT_TRUE(EndRequested());
  PumpUntilIdle();
  EXPECT_FALSE(EndRequested());
  ASSERT_EQ(Receivers(WM_ENDSESSION), std::vector<std::string>{"main"});
  EXPECT_EQ(Log().back().wParam, 1u);
  EXPECT_EQ(Count("main", WM_CLOSE), 1);
}

TEST_F(DesktopRequests, WithoutASessionWindowEveryLoopEnds) {
  for (const bool end : {false, true}) {
    SCOPED_TRACE(end ? "end" : "close");
    Probe window("window");
    ASSERT_TRUE(window.Create("", "", WS_POPUP, {0, 0, 10, 10}, nullptr));
    end ? RequestEnd() : RequestClose();
    int code = -1;
    EXPECT_EQ(RunLoop([] { return false; }, &code), LoopEnd::Quit);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(TakeQuitMessage()) << "the quit is passed on to the loops below";
    EXPECT_EQ(Count("window", WM_CLOSE), 0);
    window.DestroyWindow();
  }
  // A session window that is gone takes nothing.
  auto* gone = new Probe("gone");
  ASSERT_TRUE(gone->Create("", "", WS_POPUP, {0, 0, 10, 10}, nullptr));
  SetSessionWindow(gone);
  gone->DestroyWindow();
  delete gone;
  EXPECT_EQ(SessionWindow(), nullptr);
}

TEST(EndSignals, SetTheEndRequestOnceAndAreThenLeftToTheSystem) {
  InstallEndSignals();
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    TakeEndRequest();
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_TRUE(TakeEndRequest());
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "a second signal ends the process";
  }
}
