#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/core/TempFolder.h"

namespace gx::test {

// The .NET runtime's binary formatter (Mono's) in a small program of ours, compiled once per
// test run. Without Mono the tests that need it skip and say why.
class FormatterPeer {
 public:
  static FormatterPeer& get() {
    static FormatterPeer peer;
    return peer;
  }

  bool ready() const { return ready_; }
  const std::string& why() const { return why_; }

  // Runs the peer with the arguments; its printed output, or nothing and ok false.
  std::string run(const std::string& args, bool& ok) const {
    const std::string out = capture("mono '" + exe_.string() + "' " + args, ok);
    return out;
  }

 private:
  FormatterPeer() {
    bool ok = false;
    capture("command -v mcs && command -v mono", ok);
    if (!ok) {
      why_ = "Mono (mono-mcs, mono-runtime) is not installed; the formatter peer tests are skipped";
      return;
    }
    exe_ = dir_ / "Gravlox.exe";
    const std::string log = capture("mcs -nologo -out:'" + exe_.string() + "' '" GX_PEER_SOURCE "' 2>&1", ok);
    if (!ok) {
      why_ = "the formatter peer did not compile: " + log;
      return;
    }
    ready_ = true;
  }

  static std::string capture(const std::string& command, bool& ok) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
      ok = false;
      return out;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ok = ::pclose(p) == 0;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  TempFolder dir_;
  std::filesystem::path exe_;
  bool ready_ = false;
  std::string why_;
};

}  // namespace gx::test
