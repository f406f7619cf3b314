#pragma once
// Leaving the application. Game code asks for an exit; the main loop sees
// the request between ticks, finishes the tick and returns the code. Nothing
// in the game calls std::exit.
namespace platform {

void requestExit(int code = 0);
bool exitRequested();
// The code of the latest request; 0 while none is pending.
int exitCode();
// Forgets a pending request (a new run of the loop, or a test).
void clearExitRequest();

}  // namespace platform
