#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace gx {
class Console;
}

// What a playtest achieved, read from the game's state every frame rather than from what the
// bot tried: a tap that hit nothing, a gun that did not fire or a car door that did not open
// counts for nothing. A soak's report is only worth what these counts show was really played.
class PlaytestTally {
 public:
  // What the game showed this frame, as the bot plays by it.
  struct Seen {
    bool inCity = false;  // the city is up and there is a player (alive or dead)
    bool alive = false;
    bool inCar = false;
    bool mapOpen = false;
    bool phoneShown = false;
    bool holding = false;
    glm::vec3 pos{0.f};
    float yaw = 0.f;
    float pitch = 0.f;
    int weaponIndex = -1;
    std::string weaponType;
    long rounds = 0;  // loaded and in reserve, of the weapon held
    long grenades = 0;
    glm::vec3 carPos{0.f};
    std::string hostScreen;  // the kind of the host's screen shown over the game, or empty
    double timeScale = 1.0;
  };

  void observe(const gx::Console& console, double unscaledTime);
  const Seen& seen() const { return now_; }
  int count(const std::string& what) const { return counts_.value(what, 0); }
  // Every kind of achievement, each with how often it happened (0 included).
  nlohmann::json report() const;

 private:
  void add(const char* what, long n = 1);
  void onFoot(const Seen& before, double t);

  nlohmann::json counts_ = nlohmann::json::object();
  Seen now_;
  bool diedAndWaiting_ = false;
  // A walk or a turn of the view is one stretch of moving, ended by a moment of stillness.
  double walkStill_ = 0.0, turnStill_ = 0.0;
  float walkStretch_ = 0.f, turnStretch_ = 0.f;
  glm::vec3 rideStart_{0.f};
  bool rideCounted_ = false;
};
