#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/BoneLookAt.h"
#include "engine/core/Component.h"

namespace gx {

class Object;

// Plays an animation controller on its object: keeps the parameters, runs each layer's state
// machine, calls the clip events' operations on the object's components and poses the rig's
// bone objects below it. The AnimationSystem updates it in the frame's animation stage.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator& other);

  // Starts every layer in its default state with the parameters at their defaults.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void setTrigger(std::string_view name) { params_.setTrigger(name); }
  void resetTrigger(std::string_view name) { params_.resetTrigger(name); }
  void setBool(std::string_view name, bool value) { params_.setBool(name, value); }
  void setInt(std::string_view name, int value) { params_.setInt(name, value); }
  void setFloat(std::string_view name, float value) { params_.setFloat(name, value); }
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    params_.setFloat(name, value, dampTime, deltaTime);
  }
  bool getBool(std::string_view name) const { return params_.getBool(name); }
  int getInt(std::string_view name) const { return params_.getInt(name); }
  float getFloat(std::string_view name) const { return params_.getFloat(name); }

  // Empty when there is no such layer.
  std::string_view currentStateName(int layer = 0) const;
  // Grows past 1 as a clip keeps playing: 2.25 is a quarter into the third loop.
  double normalizedTime(int layer = 0) const;
  bool inTransition(int layer = 0) const;
  std::string_view nextStateName(int layer = 0) const;
  float transitionWeight(int layer = 0) const;  // 0 at the start of a cross-fade, toward 1 at its end
  // Jumps to a state at once, without a cross-fade. With layer -1 the first layer that has it.
  bool play(std::string_view state, int layer = -1, float normalizedTime = 0.f);

  void setSpeed(float speed) { speed_ = speed; }
  float speed() const { return speed_; }
  void setLayerWeight(int layer, float weight);
  float layerWeight(int layer) const;
  // The interface's animators keep playing while game time is stopped.
  void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }
  UpdateMode updateMode() const { return updateMode_; }

  // Normally an animator whose object is switched off starts again from the default states
  // and parameter values when the object comes back; this keeps where it was instead.
  void setKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // Turns the rig's head toward a world point after posing, within limits; nullopt stops it.
  void setLookAt(std::optional<glm::vec3> target, float weight = 1.f, LookAtLimits limits = {});
  // Called after every posing, for inverse kinematics of the owner's own (aiming an arm at a
  // target). Not copied with the animator: it would point at the original's objects.
  void setIkHook(std::function<void(Animator&)> hook) { ikHook_ = std::move(hook); }
  // A bone object of the rig, by the rig's bone index; null when unbound or missing.
  Object* bone(int index) const;

  // The layers' states and the parameter values, for the console.
  std::string describe() const;

  // One step of `dt` seconds (already the right clock for the update mode).
  void update(float dt);

  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;
    bool fresh = true;  // events at the very start of the clip are still due
    double lastLo = 0.0, lastHi = 0.0;
  };
  struct LayerRun {
    Playback current, next;
    bool fading = false;
    float fadeElapsed = 0.f, fadeDuration = 0.f;
    float weight = 1.f;
  };
  struct BoundEvent {
    Ref<Component> target;
    const Operation* op = nullptr;
  };
  struct BoundBone {
    Ref<Object> object;
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 restPosition{0.f};
  };

  void restart();
  void bind();
  void bindEvents();
  void bindBones();
  void advanceLayer(size_t layer, float dt);
  void advance(Playback& p, const AnimatorController::State& s, float dt);
  void tryTransitions(size_t layer);
  bool exitReached(const Playback& p, const AnimatorController::State& s, float exitTime) const;
  void poseRig();
  PoseInput inputFor(const Playback& p, const AnimatorController::State& s) const;
  const AnimatorController::State* stateOf(size_t layer, const Playback& p) const;
  void fireEvents();

  std::shared_ptr<const AnimatorController> controller_;
  AnimatorParameters params_;
  std::vector<LayerRun> layers_;
  float speed_ = 1.f;
  UpdateMode updateMode_ = UpdateMode::Normal;
  bool bound_ = false;
  bool startSeen_ = false;
  bool registered_ = false;
  bool keepStateOnDisable_ = false;
  std::vector<BoundEvent> events_;
  std::vector<int> dueEvents_;
  std::vector<BoundBone> bones_;
  std::optional<glm::vec3> lookTarget_;
  float lookWeight_ = 1.f;
  LookAtLimits lookLimits_;
  std::function<void(Animator&)> ikHook_;
};

}  // namespace gx
