/*
 * One process-wide request, empty at first, is shared by these functions; a later request replaces
 * the code of an earlier one.
 */
#include "platform/system/app.h"

namespace platform {

namespace {

struct ExitState {
  bool requested = false;
  int code = 0;
};

ExitState& exitState() {
  static ExitState state;
  return state;
}

}  // namespace

void requestExit(int code) { exitState() = {true, code}; }
bool exitRequested() { return exitState().requested; }
int exitCode() { return exitState().code; }
void clearExitRequest() { exitState() = {}; }

}  // namespace platform
