#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace gx {
class Runtime;
}

// Plays the city headless as a player would, through the controls a player touches: walks
// to random places, looks round, shoots, throws grenades, grabs, switches weapons, jumps,
// walks up to cars, gets in and drives, dies and is revived through the video screen. It reports what a playtester would: a
// player who cannot move for 30 s, positions or speeds that are not finite, memory that
// grows, and how often each thing was done. Every choice comes from the run's seed, so a
// finding replays with the same --seed.
class PlaytestBot {
 public:
  PlaytestBot(gx::Runtime& runtime, float frameTime);

  // Boots into the city the player's way (the menu, then the game) and plays `minutes` of
  // game time.
  nlohmann::json play(double minutes);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  bool inCity() const;
  bool waitFor(bool (PlaytestBot::*condition)() const, double seconds);
  void decide(const nlohmann::json& state);
  void walk(const nlohmann::json& player);
  void lookAround();
  void shoot();
  void throwGrenade(bool atOwnFeet);
  void goToCar(const nlohmann::json& player);
  void drive();
  void act(const std::string& line, double after = 0.0);
  void runDue();
  void watch(const nlohmann::json& state);
  void problem(std::string what);
  void frame();
  double now() const;
  float random(float lo, float hi);

  gx::Runtime& rt_;
  float frameTime_;
  std::vector<std::string> problems_;
  std::vector<std::string> refused_;
  nlohmann::json counts_ = nlohmann::json::object();
  // Lines waiting for their moment: a drag's moves, a button let go.
  std::vector<std::pair<double, std::string>> queue_;
  double nextDecision_ = 0.0;
  double nextWatch_ = 0.0;
  double walkingUntil_ = -1.0;
  double lastMoved_ = 0.0;
  double deadSince_ = -1.0;
  double lastPos_[3] = {0.0, 0.0, 0.0};
  bool stuckReported_ = false;
  long frames_ = 0;
};
