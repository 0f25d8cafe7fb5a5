#include "app/QuitSignal.h"

#include <csignal>
#include <cstdlib>

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void onQuitSignal(int signal) {
  // A second signal means "now": the default action ends the process at once.
  if (quitSignalled) std::_Exit(128 + signal);
  quitSignalled = 1;
}

}  // namespace

void QuitSignal::install() {
  std::signal(SIGINT, onQuitSignal);
  std::signal(SIGTERM, onQuitSignal);
}

bool QuitSignal::raised() { return quitSignalled != 0; }
