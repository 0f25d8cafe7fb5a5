#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PlaytestTally.h"

namespace gx {
class Runtime;
}

// Plays the city headless as a player would, with fingers on the controls a player touches:
// the stick to walk, drags across the look area to turn (also to steer towards where it is
// going), the fire button, the weapon arrows, the context buttons that appear (grab, get in
// the car, buy rounds at the shop's shelf), the car's pedals, the minimap to open the map
// and its close button, the phone's button and an app on it. It dies now and then (a
// grenade at its own feet) and revives through the host's video screen. What it achieved
// is read from the game's state (PlaytestTally), and it reports what a playtester
// would: a player who cannot move for 30 s, positions or speeds that are not finite,
// memory that grows, and a manager of the city that a call found missing. Every choice
// comes from the run's seed, so a finding replays with the same --seed.
class PlaytestBot {
 public:
  PlaytestBot(gx::Runtime& runtime, float frameTime);

  // Boots into the city the player's way (the menu, then the game) and plays `minutes` of
  // game time.
  nlohmann::json play(double minutes);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  enum class Goal { Walk, Look, Shoot, SwitchWeapon, Grenade, Map, Phone, BuyAmmo, Grab, Drive, Die, Count };

  void pursue(Goal goal);
  std::vector<Goal> notYetAchieved() const;
  void wander();
  void lookAround();
  void shoot();
  void switchWeapon();
  void throwGrenade(bool atOwnFeet);
  void useMap();
  void usePhone();
  void buyAmmo();
  void grabSomething();
  void driveACar();
  void dieAndRevive();
  void leaveTheCar();
  void revive();

  // Fingers on the screen.
  std::optional<glm::vec2> centreOf(const std::string& element) const;
  bool shown(const std::string& element) const;
  bool tap(const std::string& element);
  void holdFire(double seconds, const std::function<bool()>& enough = {});
  void drag(int finger, glm::vec2 from, glm::vec2 by, int frames);
  void holdStick(glm::vec2 direction);
  void releaseStick();
  bool turnTo(float yaw, float pitch);
  bool turnToward(const glm::vec3& target);
  bool walkTo(const std::function<glm::vec3()>& where, float within, double seconds,
              const std::function<bool()>& arrived = {});
  void openDoorAhead(const glm::vec3& door);
  bool walkRoute(const glm::vec3& to, float within, double seconds, const std::function<bool()>& arrived = {});
  bool selectWeapon(const std::string& type);
  bool outOfReach(const glm::vec3& at) const;

  // Time.
  void step();
  bool until(const std::function<bool()>& done, double seconds);
  void wait(double seconds) { until([] { return false; }, seconds); }
  bool playing() const;
  bool fine() const;
  double now() const;
  float random(float lo, float hi);

  void watch();
  void problem(std::string what);

  gx::Runtime& rt_;
  float frameTime_;
  PlaytestTally tally_;
  std::vector<std::string> problems_;
  // What it set out to do and which controls it touched, beside what it achieved.
  nlohmann::json goals_ = nlohmann::json::object();
  nlohmann::json attempted_ = nlohmann::json::object();
  double end_ = 0.0;
  bool stickHeld_ = false;
  bool wantVideo_ = false;
  float pixelsPerDegree_ = 5.f;
  double nextWatch_ = 0.0;
  double lastMoved_ = 0.0;
  glm::vec3 lastPos_{0.f};
  bool stuckReported_ = false;
  // Things the bot could not walk up to and cars that would not go, left alone until the
  // city is built anew.
  std::vector<glm::vec3> outOfReach_;
  long frames_ = 0;
};
