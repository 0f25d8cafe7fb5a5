#include <fmt/format.h>

#include <cstdio>
#include <iostream>

#include "app/Game.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "app/WindowedLoop.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  if (auto code = parseLaunchOptions(argc, argv, options)) return *code;
  return options.headless ? runHeadless(options) : runWindowed(options);
}
