#include "app/PlaytestBot.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>

#include "app/QuitSignal.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr double kStuckSeconds = 30.0;
constexpr double kWarmUpSeconds = 60.0;
// The weapons a player fires from the hip: rifle, shotgun, fists, pistol, launcher.
constexpr int kGuns[] = {0, 1, 2, 3, 5};
constexpr int kGrenade = 4;

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PlaytestBot::PlaytestBot(gx::Runtime& runtime, float frameTime) : rt_(runtime), frameTime_(frameTime) {}

double PlaytestBot::now() const { return rt_.time().time(); }

float PlaytestBot::random(float lo, float hi) { return rt_.random().range(lo, hi); }

void PlaytestBot::frame() {
  rt_.frame(frameTime_);
  ++frames_;
  if (QuitSignal::raised()) rt_.requestQuit();
  runDue();
}

bool PlaytestBot::inCity() const {
  const nlohmann::json state = rt_.console().state();
  return state.value("scene", -1) == 2 && !state.value("loading", false) && state.contains("player") &&
         !state["player"].is_null();
}

bool PlaytestBot::waitFor(bool (PlaytestBot::*condition)() const, double seconds) {
  // Counted in frames, so a paused game cannot hold the bot for ever.
  const long most = static_cast<long>(seconds / frameTime_);
  for (long i = 0; i < most && !rt_.quitRequested(); ++i) {
    if ((this->*condition)()) return true;
    frame();
  }
  return (this->*condition)();
}

void PlaytestBot::act(const std::string& line, double after) {
  if (after > 0.0) {
    queue_.emplace_back(now() + after, line);
    return;
  }
  const gx::CommandResult r = rt_.console().execute(line);
  const std::string verb = line.substr(0, line.find(' '));
  counts_[verb] = counts_.value(verb, 0) + 1;
  // A control that is not on screen at the moment is refused, as a tap on nothing would be.
  if (!r.ok && refused_.size() < 20 && std::find(refused_.begin(), refused_.end(), r.output) == refused_.end())
    refused_.push_back(r.output);
}

void PlaytestBot::runDue() {
  if (queue_.empty()) return;
  std::vector<std::pair<double, std::string>> due;
  const double t = now();
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->first <= t) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [when, line] : due) act(line);
}

void PlaytestBot::problem(std::string what) {
  gx::Log::error("bot: " + what);
  problems_.push_back(fmt::format("{:.1f} s: {}", now(), what));
}

void PlaytestBot::walk(const nlohmann::json& player) {
  const auto& p = player["pos"];
  const float x = p[0].get<float>() + random(-40.f, 40.f), z = p[2].get<float>() + random(-40.f, 40.f);
  act(fmt::format("face {} {} {}", x, p[1].get<float>() + 0.7f, z));
  act("axis Vertical 1");
  act(fmt::format("axis Horizontal {}", random(-0.3f, 0.3f)));
  const double seconds = random(2.f, 6.f);
  walkingUntil_ = now() + seconds;
  act("axis Vertical 0", seconds);
  act("axis Horizontal 0", seconds);
  nextDecision_ = now() + seconds;
}

void PlaytestBot::lookAround() {
  // A finger's drag across the look area, over a few frames.
  const float x = random(1300.f, 1700.f), y = random(300.f, 700.f);
  const float dx = random(-300.f, 300.f), dy = random(-120.f, 120.f);
  act(fmt::format("touch down 7 {} {}", x, y));
  for (int i = 1; i <= 4; ++i)
    act(fmt::format("touch move 7 {} {}", x + dx * static_cast<float>(i) / 4.f, y + dy * static_cast<float>(i) / 4.f),
        0.03 * i);
  act("touch up 7", 0.2);
}

void PlaytestBot::shoot() {
  act(fmt::format("weapon {}", kGuns[rt_.random().range(0, static_cast<int>(std::size(kGuns)))]));
  act(fmt::format("hold Firetouch {}", random(0.3f, 2.f)), 0.6);
}

void PlaytestBot::throwGrenade(bool atOwnFeet) {
  act(fmt::format("weapon {}", kGrenade));
  if (atOwnFeet) {
    // Looking straight down first, as a player who wants it at his feet would.
    act("touch down 8 1500 900");
    act("touch move 8 1500 100", 0.05);
    act("touch up 8", 0.1);
  }
  act("button Firetouch click", 0.7);
}

void PlaytestBot::goToCar(const nlohmann::json& player) {
  const auto& p = player["pos"];
  const glm::vec3 at(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  const gx::Object* nearest = nullptr;
  float best = 60.f;
  for (const gx::Object* door : rt_.world().findAllWithTag("CDoor")) {
    const float d = glm::distance(door->transform().position(), at);
    if (d < best) {
      best = d;
      nearest = door;
    }
  }
  if (!nearest) return walk(player);
  const glm::vec3 d = nearest->transform().position();
  act(fmt::format("face {} {} {}", d.x, at.y + 0.7f, d.z));
  act("axis Vertical 1");
  const double seconds = std::min(8.0, static_cast<double>(best) / 4.0 + 0.5);
  walkingUntil_ = now() + seconds;
  act("axis Vertical 0", seconds);
  nextDecision_ = now() + seconds;
}

void PlaytestBot::drive() {
  // Pedal and a turn of the wheel for a few seconds, now and then the nitrous or a drift;
  // sometimes out again through the same button.
  if (random(0.f, 100.f) < 15.f) {
    act("drive accel 0");
    act("drive steer 0");
    act("button driveButton click", 0.5);
    nextDecision_ = now() + 2.0;
    return;
  }
  const double seconds = random(2.f, 5.f);
  act(fmt::format("drive accel {}", random(0.5f, 1.f)));
  act(fmt::format("drive steer {}", random(-1.f, 1.f)));
  const float roll = random(0.f, 100.f);
  if (roll < 15.f) {
    act("drive boost 1");
    act("drive boost 0", 1.0);
  } else if (roll > 85.f) {
    act("drive handbrake 1");
    act("drive handbrake 0", 0.8);
  }
  nextDecision_ = now() + seconds;
}

void PlaytestBot::decide(const nlohmann::json& state) {
  const nlohmann::json& player = state["player"];
  if (!player.value("alive", true)) {
    // The game-over panel, then the video that revives: what a player taps.
    if (deadSince_ < 0.0) deadSince_ = now();
    if (now() - deadSince_ > 3.0) {
      if (!state["hostScreen"].is_null()) {
        act("host watch");
      } else {
        act("button ReviveButton click");
      }
    }
    nextDecision_ = now() + 1.0;
    return;
  }
  if (deadSince_ >= 0.0) counts_["revived"] = counts_.value("revived", 0) + 1;
  deadSince_ = -1.0;
  if (state.value("timeScale", 1.0) == 0.0) {
    act("button ResumeButton click");
    nextDecision_ = now() + 0.5;
    return;
  }
  nextDecision_ = now() + random(0.8f, 2.5f);
  if (state["car"].is_object() && state["car"].value("inCar", false)) return drive();
  const nlohmann::json& hud = state["hud"];
  if (hud.is_object() && hud.value("driveButton", false) && random(0.f, 100.f) < 60.f) {
    act("axis Vertical 0");
    act("button driveButton click");
    return;
  }
  const float roll = random(0.f, 100.f);
  if (roll < 10.f) {
    goToCar(player);
  } else if (roll < 35.f) {
    walk(player);
  } else if (roll < 50.f) {
    lookAround();
  } else if (roll < 68.f) {
    shoot();
  } else if (roll < 76.f) {
    throwGrenade(false);
  } else if (roll < 78.f) {
    throwGrenade(true);
  } else if (roll < 86.f) {
    act("button grabBtn click");
    act("button grabBtn click", 1.5);
  } else if (roll < 94.f) {
    act(rt_.random().range(0, 2) ? "weapon next" : "weapon prev");
  } else {
    act("button JumpButton click");
  }
}

void PlaytestBot::watch(const nlohmann::json& state) {
  const nlohmann::json& player = state["player"];
  if (player.is_null()) return;
  const auto& p = player["pos"];
  double pos[3];
  for (int i = 0; i < 3; ++i) pos[i] = p[i].is_number() ? p[i].get<double>() : std::nan("");
  if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) {
    problem("the player's position is not finite");
    return;
  }
  int bad = 0;
  for (const auto& root : rt_.world().roots()) {
    for (gx::RigidBody* body : root->getAllInChildren<gx::RigidBody>()) {
      if (!finite(body->object().transform().position()) || !finite(body->velocity())) {
        if (bad++ == 0) problem(fmt::format("body \"{}\" has a position or speed that is not finite", body->object().name()));
      }
    }
  }
  const double moved = std::hypot(pos[0] - lastPos_[0], pos[2] - lastPos_[2]);
  if (moved > 0.5 || now() >= walkingUntil_ || !player.value("alive", true)) {
    if (moved > 0.5) std::copy(pos, pos + 3, lastPos_);
    lastMoved_ = now();
    stuckReported_ = false;
  } else if (now() - lastMoved_ > kStuckSeconds && !stuckReported_) {
    stuckReported_ = true;
    problem(fmt::format("stuck at ({:.1f}, {:.1f}, {:.1f}): walking for {:.0f} s without moving", pos[0], pos[1], pos[2],
                        kStuckSeconds));
  }
}

nlohmann::json PlaytestBot::play(double minutes) {
  const double begun = residentMb();
  // The player's way in: boot, the title screen, then the game through the loading screen.
  for (int i = 0; i < 180 && rt_.scenes().current() != 1; ++i) frame();
  act("progress game");
  if (!waitFor(&PlaytestBot::inCity, 180.0)) {
    problem("the city never finished loading");
    return {{"problems", problems_}};
  }
  const double start = now();
  double memoryStart = residentMb(), memoryEnd = memoryStart;
  bool warmedUp = false;
  const long mostFrames = static_cast<long>(minutes * 60.0 / frameTime_ * 4.0) + 1000;
  const long framesAtStart = frames_;
  while (now() - start < minutes * 60.0 && frames_ - framesAtStart < mostFrames && !rt_.quitRequested()) {
    frame();
    if (now() >= nextWatch_ || now() >= nextDecision_) {
      const nlohmann::json state = rt_.console().state();
      if (state.value("scene", -1) != 2 || state.value("loading", false) || state["player"].is_null()) {
        // A revival reloads the city; wait it out as a player would.
        lastMoved_ = now();
        nextDecision_ = now() + 0.5;
        continue;
      }
      if (now() >= nextWatch_) {
        watch(state);
        nextWatch_ = now() + 1.0;
      }
      if (now() >= nextDecision_) decide(state);
    }
    // Memory is measured once the city has settled: caches, pools and the font atlas fill
    // in the first minute.
    if (!warmedUp && now() - start >= std::min(kWarmUpSeconds, minutes * 30.0)) {
      warmedUp = true;
      memoryStart = residentMb();
    }
  }
  memoryEnd = residentMb();
  const double growth = memoryStart > 0.0 ? (memoryEnd - memoryStart) / memoryStart * 100.0 : 0.0;
  if (minutes >= 30.0 && growth > 5.0) problem(fmt::format("memory grew {:.1f} % ({:.0f} MB to {:.0f} MB)", growth, memoryStart, memoryEnd));
  return {{"minutes", (now() - start) / 60.0},
          {"frames", frames_},
          {"seed", rt_.random().seed()},
          {"memoryMb", {{"atBoot", begun}, {"start", memoryStart}, {"end", memoryEnd}, {"growthPercent", growth}}},
          {"actions", counts_},
          {"refused", refused_},
          {"problems", problems_}};
}
