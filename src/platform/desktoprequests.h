#pragma once
// Requests the program makes of the desktop that shows its screen: to
// minimise its window, and (from another copy of the program, by a signal)
// to bring it to the front. A display backend carries them out when it
// next presents the screen; headless they only wait to be taken.
//
// And the requests the desktop makes of the program: to close (its window
// manager's close button, which may be answered with a question), or to end
// now (a termination signal, or its window destroyed by another program:
// nobody can answer). The message loop hands them to the session window
// (platform::SetSessionWindow) as WM_CLOSE and WM_ENDSESSION.
namespace platform {

void RequestMinimize();
// Safe to call from a signal handler.
void RequestRaise();
// Each answers whether the request was made since it was last taken.
bool TakeMinimizeRequest();
bool TakeRaiseRequest();
// Makes SIGUSR1 a raise request (the signal another copy sends).
void InstallRaiseSignal();

void RequestClose();
bool TakeCloseRequest();
// Safe to call from a signal handler.
void RequestEnd();
// Whether an end request waits, without taking it (a wait for input stops).
bool EndRequested();
bool TakeEndRequest();
// Makes SIGTERM, SIGHUP and SIGINT end requests: the handler only sets the
// request, the loop acts on it. A second such signal ends the process at
// once, as it would have without the program's handler.
void InstallEndSignals();

}  // namespace platform
