// A lane change at 60 km/h in the real city in each steering scheme, driven through the
// scheme's own control as a player would (the arrows held, the slider dragged, the phone
// tilted), with the steering and the car's yaw rate written out frame by frame for the plot
// in docs/ (scripts/plot-lane-change.sh).

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/hud/SteerWheel.h"
#include "game/hud/TiltSteer.h"
#include "game/hud/UIManager.h"
#include "game/startup/DrivingPrefs.h"
#include "game/vehicles/MobileInput.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityRun.h"

namespace {

constexpr float kTarget = 60.f / 3.6f;  // m/s
constexpr int kThumb = 400;
constexpr float kStart = 0.5f;  // s into the record when the manoeuvre begins
constexpr float kRecord = 3.5f;  // s recorded
// One lane to the left, about 3 m: the slider and the tilt weave one sine period at a third
// of full lock; the arrows are held for a moment each, as a thumb taps them, the second a
// little longer, since the wheels must come back across the middle first.
constexpr float kPeriod = 1.4f;
constexpr float kLock = 0.35f;
constexpr float kPress = 0.28f;
constexpr float kPressBack = 0.4f;

glm::vec2 centreOf(gx::World& world, const char* name) {
  const auto* r = world.find(name)->get<gx::RectTransform>();
  return r->localToScreen((r->rectMin() + r->rectMax()) * 0.5f);
}

struct Drive {
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  bool ok(const std::string& line) { return rt.console().execute(line).ok; }
};

// The scheme's own input at `t` s of the manoeuvre.
void steer(Drive& d, SteerScheme scheme, float t, bool& down) {
  gx::Input& in = d.rt.input();
  const float phase = (t - kStart) / kPeriod;
  const bool weaving = phase >= 0.f && phase <= 1.f;
  const float sine = weaving ? -std::sin(2.f * gx::math::kPi * phase) : 0.f;
  switch (scheme) {
    case SteerScheme::Buttons: {
      const float held = t - kStart;
      const char* arrow = held >= 0.f && held < kPress ? "SteerLeft" : held >= kPress && held < kPress + kPressBack ? "SteerRight" : nullptr;
      if (arrow) {
        in.touchDown(kThumb, centreOf(d.rt.world(), arrow));  // again on the other arrow: the thumb slides over
        down = true;
      } else if (down) {
        in.touchUp(kThumb);
        down = false;
      }
      break;
    }
    case SteerScheme::Wheel: {
      gx::Object& track = *d.rt.world().find("SteerWheel");
      const auto& wheel = *track.get<SteerWheel>();
      const auto* rect = track.get<gx::RectTransform>();
      const glm::vec2 middle = rect->localToScreen((rect->rectMin() + rect->rectMax()) * 0.5f);
      const float reach = rect->localToScreen({wheel.reach(), 0.f}).x - rect->localToScreen({0.f, 0.f}).x;
      if (weaving && !down) {
        in.touchDown(kThumb, middle);
        down = true;
      } else if (weaving) {
        in.touchMove(kThumb, middle + glm::vec2(kLock * sine * reach, 0.f));
      } else if (down) {
        in.touchUp(kThumb);
        down = false;
      }
      break;
    }
    case SteerScheme::Tilt:
      // Sideways g for the same lock as the slider's (sensitivity 1).
      in.setAcceleration(glm::vec3(sine * (TiltSteer::kDeadZone + kLock * (TiltSteer::kFullLock - TiltSteer::kDeadZone)), 0.f, -1.f));
      break;
  }
}

// Empty when the run was written; else what stopped it.
std::string laneChange(SteerScheme scheme, std::ofstream& out) {
  Drive d;
  d.rt.prefs().setInt("SkinState", 1);
  DrivingPrefs::setScheme(d.rt.prefs(), scheme);
  bool closed = false;
  for (int i = 0; i < 300 && !closed; ++i) {
    d.city.frames(1);
    closed = d.ok("button TutorialClose click");
  }
  d.city.frames(6);
  if (!closed) return "no tutorial to close";
  if (!d.ok("tp car nearest")) return "no car to walk to";
  d.city.frames(20);
  if (!d.ok("ui tap driveButton")) return "no door button at the car";
  d.city.frames(20);
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !gm->InTheCar || !gm->carToDrive) return "the door button did not put the player in the car";
  MobileInputGet& car = *gm->carToDrive;
  const gx::Vehicle& v = *car.object().get<gx::Vehicle>();
  const MobileInput& touch = *car.setter;

  // Up to speed on the gamepad's triggers, held there by a gentle foot on them.
  auto cruise = [&] {
    const float over = v.speed() - kTarget;
    d.rt.input().setAxis("Throttle", std::clamp(0.3f - 0.6f * over, 0.f, 1.f));
    d.rt.input().setAxis("Brake", std::clamp(0.4f * (over - 0.5f), 0.f, 1.f));
  };
  int steady = 0;
  for (int i = 0; i < 60 * 15 && steady < 60; ++i) {
    cruise();
    d.city.frames(1);
    steady = std::abs(v.speed() - kTarget) < 0.5f ? steady + 1 : 0;
  }
  if (steady < 60) return fmt::format("the car did not hold 60 km/h (at {:.1f} km/h)", v.speed() * 3.6f);

  const glm::vec3 start = car.transform().position();
  const glm::vec3 ahead = gx::math::forward(car.transform().rotation());
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), ahead));
  out << fmt::format("# {}\n# t_s steer_input wheels yaw_rate_deg_s speed_kmh lateral_m\n", DrivingPrefs::name(scheme));
  bool down = false;
  const int frames = static_cast<int>(kRecord / gx::test::CityRun::kFrame);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * gx::test::CityRun::kFrame;
    steer(d, scheme, t, down);
    cruise();
    d.city.frames(1);
    const float yawRate = v.body() ? v.body()->angularVelocity().y * gx::math::kRadToDeg : 0.f;
    const glm::vec3 p = car.transform().position() - start;
    out << fmt::format("{:.4f} {:.4f} {:.4f} {:.3f} {:.2f} {:.3f}\n", t, touch.steer, car.steering(), yawRate, v.speed() * 3.6f,
              glm::dot(p, right));
  }
  out << "\n\n";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A lane change at 60 km/h in each steering scheme, written out for the plot"};
  std::string file = "lane-change.dat";
  app.add_option("--out", file, "the data file (gnuplot blocks: buttons, wheel, tilt)");
  CLI11_PARSE(app, argc, argv);
  gx::Log::setEcho(false);
  std::ofstream out(file);
  if (!out) {
    fmt::print(stderr, "lane change: cannot write {}\n", file);
    return 1;
  }
  for (SteerScheme s : {SteerScheme::Buttons, SteerScheme::Wheel, SteerScheme::Tilt}) {
    if (const std::string why = laneChange(s, out); !why.empty()) {
      fmt::print(stderr, "lane change, {}: {}\n", DrivingPrefs::name(s), why);
      return 1;
    }
  }
  fmt::print(stderr, "lane change: wrote {}\n", file);
  return 0;
}
