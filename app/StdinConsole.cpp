/*
 * Hands out standard input one complete line per call, keeping any partial line buffered for the
 * next.
 */
#include "app/StdinConsole.h"

#include <poll.h>
#include <unistd.h>

std::optional<std::string> StdinConsole::poll() {
  while (!closed_) {
    if (auto nl = pending_.find('\n'); nl != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return line;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // The zero timeout returns at once; POLLHUP passes too, so the read can meet end of input.
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return std::nullopt;
    char buf[512];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      closed_ = true;
      break;
    }
    pending_.append(buf, static_cast<size_t>(n));
  }
  return std::nullopt;
}
