/*
 * Turns launch options into a runtime configuration and drives a windowless game along one of
 * three paths: a replay, the playtest bot, or a script followed by frame and time limits. A replay
 * takes precedence over the bot, and the bot over scripts and limits. Every path prints the
 * console's state text if asked and ends in the process exit code.
 */
#include "app/HeadlessLoop.h"

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/LaunchOptions.h"
#include "app/PlaytestBot.h"
#include "app/QuitSignal.h"
#include "app/Recording.h"
#include "app/RunReplay.h"
#include "app/ScriptRunner.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/RunRecorder.h"

gx::RuntimeConfig runtimeConfigFor(const LaunchOptions& o, bool headless) {
  gx::RuntimeConfig config;
  config.dataDir = o.dataDir;
  config.seed = o.seed;
  config.headless = headless;
  if (o.memoryMb) config.device.memoryMb = *o.memoryMb;
  if (o.screen) {
    if (auto size = parseScreenSize(*o.screen))
      config.device.screen = config.device.fullScreenResolution = config.device.nativeResolution = *size;
  }
  config.device.fullScreen = o.fullScreen;
  return config;
}

int runHeadless(const LaunchOptions& o) {
  std::unique_ptr<RunReplay> replay = o.replay.empty() ? nullptr : std::make_unique<RunReplay>(o.replay);
  const std::string host = replay ? replay->host() : o.host;
  Game game(replay ? replay->config(o, true) : runtimeConfigFor(o, true),
            host == "scripted" ? Game::Host::Scripted : Game::Host::Desktop);
  gx::Runtime& rt = game.runtime();
  std::unique_ptr<gx::RunRecorder> recorder = startRecording(rt, o);
  game.boot();
  if (replay) {
    while (!QuitSignal::raised() && replay->step(rt, [&rt](float dt) { rt.frame(dt); })) {
    }
    // There is no recorder to finish on this path, because the command line refuses --record
    // together with --replay.
    const int code = replay->finish(rt, std::cout);
    if (o.dumpState) std::cout << rt.console().stateText() << std::endl;
    return code;
  }
  if (o.botMinutes) {
    PlaytestBot bot(rt, o.frameTime);
    const nlohmann::json report = bot.play(*o.botMinutes);
    if (recorder) recorder->finish();
    // Invalid UTF-8 in the report is replaced, since dump would otherwise throw on it.
    std::cout << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    if (o.dumpState) std::cout << rt.console().stateText() << std::endl;
    return bot.problems().empty() ? 0 : 1;
  }
  ScriptRunner runner(rt, o.frameTime, std::cout);
  int code = 0;
  if (!o.script.empty() && !runner.runFile(o.script)) code = 1;
  if (code == 0 && !runner.quitRequested()) {
    // Limits count from the start of the run, whatever a script already played.
    if (o.frames) runner.frames(*o.frames - static_cast<long>(rt.time().frameCount()));
    // With both limits set, the frames run first and this covers what is left: without a script,
    // 60 frames at 1/60 s leave 2 s of --seconds 3.
    if (o.seconds) runner.advance(*o.seconds - rt.time().time());
    if (!o.frames && !o.seconds && o.script.empty()) {
      gx::Log::info("running headless until the game quits (use --frames or --seconds to stop)");
      while (!rt.quitRequested()) {
        rt.frame(o.frameTime);
        // The signal becomes an ordinary quit request, so the loop ends after this frame and the
        // recording and state dump still follow.
        if (QuitSignal::raised()) rt.requestQuit();
      }
    }
  }
  if (recorder) recorder->finish();
  if (o.dumpState) std::cout << rt.console().stateText() << std::endl;
  return code;
}
