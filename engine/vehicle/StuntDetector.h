#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/vehicle/VehicleMotion.h"

namespace gx {

class TextTable;

// Names and scores the car's drifts, jumps and flips. Switching it off drops whatever stunt
// is in progress but keeps the total, which only resetScore() clears.
class StuntDetector : public Component {
 public:
  using ScoreListener = std::function<void(const std::string& text, float total)>;

  // Tunables of the rules; a car can make drifting easier or flips pay more.
  float driftMinSpeed = 6.f;        // m/s
  float driftStartAngle = 20.f;     // degrees between heading and travel
  float driftHoldAngle = 10.f;      // keeps a drift going once started
  float driftGrace = 0.3f;          // s below the hold angle before the drift ends
  float driftPointsPerMetre = 10.f;
  float jumpMinAirTime = 0.25f;     // s; shorter hops over kerbs are no jump
  float jumpPointsPerMetre = 20.f;
  float turnThreshold = 330.f;      // degrees that count as one turn
  float flipPointsPerTurn = 500.f;
  float spinPointsPerTurn = 250.f;
  float crashSpeedLoss = 12.f;      // m/s lost in one step
  float crashShowTime = 1.5f;       // s

  // One physics step of the car's movement; the component feeds its car's motion itself.
  void observe(const VehicleMotion& motion, float dt);

  const std::string& stuntText() const { return text_; }
  bool drifting() const { return drift_.active; }
  bool crashed() const { return crashTimer_ > 0.f; }
  float score() const { return static_cast<float>(score_); }
  void resetScore() { score_ = 0; }
  // Points from outside the detector's own rules (a check from the console), reported like
  // a finished stunt's.
  void award(double points) { addPoints(points); }
  // Called with the score line ("stunt.scoreText") and the total each time a finished stunt adds points.
  void setScoreListener(ScoreListener listener) { listener_ = std::move(listener); }

  // The texts its line is made of; the running game's unless a test gives its own.
  void setTexts(const TextTable& texts) { texts_ = &texts; }

  void onPhysicsStep() override;
  void onDisable() override;

 private:
  struct Drift {
    bool active = false;
    float distance = 0.f;
    float belowTimer = 0.f;
  };
  struct Air {
    bool active = false;
    float time = 0.f;
    glm::vec3 takeOff{0.f};
    float distance = 0.f;
    std::array<float, 3> angle{};  // degrees about the car's right, up and forward axes
  };

  void updateCrash(const VehicleMotion& m, float dt);
  void updateDrift(const VehicleMotion& m, float dt);
  void updateAir(const VehicleMotion& m, float dt);
  void finishDrift();
  void finishAir();
  void addPoints(double points);
  void dropStunts();
  void refreshText();
  int turns(float degrees) const;

  Drift drift_;
  Air air_;
  int64_t score_ = 0;
  float crashTimer_ = 0.f;
  float upsideDownTimer_ = 0.f;
  glm::vec3 lastVelocity_{0.f};
  bool haveLast_ = false;
  std::string text_;
  const TextTable* texts_ = nullptr;
  const TextTable& texts();
  ScoreListener listener_;
};

}  // namespace gx
