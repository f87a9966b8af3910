#pragma once
// Requests the program makes of the desktop that shows its screen: to
// minimise its window, and (from another copy of the program, by a signal)
// to bring it to the front. A display backend carries them out when it
// next presents the screen; headless they only wait to be taken.
namespace platform {

void RequestMinimize();
// Safe to call from a signal handler.
void RequestRaise();
// Each answers whether the request was made since it was last taken.
bool TakeMinimizeRequest();
bool TakeRaiseRequest();
// Makes SIGUSR1 a raise request (the signal another copy sends).
void InstallRaiseSignal();

}  // namespace platform
