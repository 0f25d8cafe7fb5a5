#pragma once

#include <string>
#include <vector>

#include "engine/core/System.h"

namespace gx {

// The device services the game calls that are neither window nor input: for now, opening
// an external link (the studio's pages from the menu). Only http and https links leave the
// game; anything else is refused with a log line. Headless, links are only recorded.
class Platform : public System {
 public:
  explicit Platform(bool launchLinks) : launchLinks_(launchLinks) {}

  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return opened_; }

 private:
  bool launchLinks_;
  std::vector<std::string> opened_;
};

}  // namespace gx
