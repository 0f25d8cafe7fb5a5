/*
 * Plays an animation controller on one object. The controller is const and shared between copies,
 * while this component keeps its own parameters, the playback of each layer, and the events and
 * bones it has bound to the object. A step moves the layers on, collects the clip events they pass
 * and looks for transitions, then fires those events, and last blends the layers into one pose for
 * the bones. Binding waits for onStart, and update does nothing before that. Times are normalised:
 * 1 is one full run of a clip.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RigLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace gx {

namespace {
// A stall (or an unscaled clock after a long pause) must not turn into a burst of shots or
// blows: a looping event fires at most this many times in one step.
constexpr int kMaxEventRepeats = 4;

// How many times a clip running from lo to hi (normalised) passes the point `at` of a loop.
int passes(double lo, double hi, double at, bool includeLo, bool loop) {
  // Without a loop the point is passed once at most. The start of the range counts only when
  // includeLo is set, so a point on the border of two steps is not counted twice.
  if (!loop) return ((includeLo ? lo <= at : lo < at) && at <= hi) ? 1 : 0;
  // Counts the whole loops k for which at + k lies in the range. From 0.9 to 2.3 with the point at
  // 0.25, first is 1 and last is 2, so it is passed twice, at 1.25 and 2.25.
  const double first = std::max(includeLo ? std::ceil(lo - at) : std::floor(lo - at) + 1.0, 0.0);
  const double last = std::floor(hi - at);
  const double n = last - first + 1.0;
  return n > 0.0 ? static_cast<int>(std::min(n, static_cast<double>(kMaxEventRepeats))) : 0;
}

// Direct children are tried before anything deeper, so a near object wins over a deeper one of the
// same name. The root itself is not tested.
Object* findBelow(const Object& root, std::string_view name) {
  for (Object* c : root.children()) {
    if (c->name() == name) return c;
  }
  for (Object* c : root.children()) {
    if (Object* found = findBelow(*c, name)) return found;
  }
  return nullptr;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// The copy binds its own components and bones when it starts.
Animator::Animator(const Animator& other)
    : Component(other),
      controller_(other.controller_),
      params_(other.params_),
      layers_(other.layers_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      keepStateOnDisable_(other.keepStateOnDisable_),
      lookTarget_(other.lookTarget_),
      lookWeight_(other.lookWeight_),
      lookLimits_(other.lookLimits_) {}

// Parameters and playback start over with the new controller. After onStart the events and bones
// are bound at once; before it, onStart does so.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  restart();
  bound_ = false;
  if (startSeen_) bind();
}

// Layer weights go back to the controller's values too, so one set through setLayerWeight is lost.
// Without a controller no layers remain, which makes update return early.
void Animator::restart() {
  params_.reset(controller_.get());
  layers_.clear();
  if (!controller_) return;
  for (const auto& layer : controller_->layers()) {
    LayerRun run;
    run.current.state = layer.defaultState;
    run.weight = layer.weight;
    layers_.push_back(run);
  }
}

void Animator::onEnable() {
  if (auto* system = runtime().system<AnimationSystem>()) {
    system->add(*this);
    registered_ = true;
  } else {
    static bool warned = false;
    if (!warned) Log::warn("animators are in the scene but no AnimationSystem runs; they stand still");
    warned = true;
  }
}

// Switching the object off (a pooled person going back to the pool) starts it afresh next
// time, as the game's posture code expects; switching only the animator off (culling) keeps
// where it was. Done now, not on enable, so that parameters set before or while the object
// comes back (a posture trigger in a sibling's enable hook) survive.
void Animator::onDisable() {
  // enabled() still holds here when the whole object was switched off, and that is how the two
  // cases are told apart.
  if (enabled() && !keepStateOnDisable_) restart();
  if (!registered_) return;
  if (auto* system = runtime().system<AnimationSystem>()) system->remove(*this);
  registered_ = false;
}

// Every component of the object exists by now, so the clip events can find their operations.
void Animator::onStart() {
  startSeen_ = true;
  if (!bound_) bind();
}

void Animator::bind() {
  bound_ = true;
  bindEvents();
  bindBones();
}

void Animator::bindEvents() {
  // Runs parallel to the controller's event list, so an event's id is its index in both. An entry
  // that cannot be bound stays empty and fireEvents passes over it.
  events_.assign(controller_ ? controller_->events().size() : 0, BoundEvent{});
  for (size_t i = 0; i < events_.size(); ++i) {
    const auto& info = controller_->events()[i];
    Component* owner = nullptr;
    const Operation* op = nullptr;
    for (const auto& c : object().components()) {
      if (c.get() == this) continue;
      // The first component with an operation of that name takes the event; later ones are not
      // asked.
      if ((op = c->type().operations.find(info.operation))) {
        owner = c.get();
        break;
      }
    }
    if (!op) {
      Log::error(fmt::format("\"{}\": clip event \"{}\" of state \"{}\" (controller \"{}\"): no component here has that "
                             "operation; the event is skipped",
                             object().name(), info.operation, info.state, controller_->name()));
    } else if (info.argument && !op->callWithText) {
      Log::error(fmt::format("\"{}\": clip event {}(\"{}\") of state \"{}\": {}.{} takes no text; the event is skipped",
                             object().name(), info.operation, *info.argument, info.state, owner->type().name,
                             info.operation));
    } else {
      events_[i] = BoundEvent{Ref<Component>(owner), op};
    }
  }
}

void Animator::bindBones() {
  const RigLayout* rig = controller_ ? rigLayout(controller_->rig()) : nullptr;
  if (!rig) {
    bones_.clear();
    return;
  }
  std::vector<BoundBone> bound(rig->bones.size());
  std::vector<std::string_view> missing;
  for (size_t i = 0; i < rig->bones.size(); ++i) {
    const RigBone& b = rig->bones[i];
    // Reads an entry filled earlier in this loop, so the rig must list a parent before its
    // children. If the parent was not found, the search covers the whole object instead.
    const Object* parent = b.parent >= 0 ? bound[static_cast<size_t>(b.parent)].object.get() : nullptr;
    Object* o = findBelow(parent ? *parent : object(), b.objectName);
    if (!o) {
      missing.push_back(b.key);
      continue;
    }
    bound[i].object.reset(o);
    // A bone posed by this animator before keeps the rest pose it had then.
    auto same = std::find_if(bones_.begin(), bones_.end(), [&](const BoundBone& old) { return old.object == o; });
    // Taking the current rotation of a bone already posed would make that pose its rest, and the
    // next pose would be added on top of it.
    bound[i].restRotation = same != bones_.end() ? same->restRotation : o->transform().localRotation();
    bound[i].restPosition = same != bones_.end() ? same->restPosition : o->transform().localPosition();
  }
  // Replaced only now, because the loop above still looks up rest poses in the old list. The new
  // one keeps the rig's order, with empty entries for missing bones.
  bones_ = std::move(bound);
  if (!missing.empty()) {
    std::string list;
    for (auto m : missing) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", m);
    Log::warn(fmt::format("\"{}\": the {} rig lacks {}; those bones are not animated", object().name(), rig->name, list));
  }
}

Object* Animator::bone(int index) const {
  if (index < 0 || index >= static_cast<int>(bones_.size())) return nullptr;
  return bones_[static_cast<size_t>(index)].object.get();
}

// Uses the controller unchecked. That holds because layers_ is empty without one, so callers that
// check the layer against it do not get here.
const AnimatorController::State* Animator::stateOf(size_t layer, const Playback& p) const {
  const auto& states = controller_->layers()[layer].states;
  return p.state >= 0 && p.state < static_cast<int>(states.size()) ? &states[static_cast<size_t>(p.state)] : nullptr;
}

std::string_view Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const auto* s = stateOf(static_cast<size_t>(layer), layers_[static_cast<size_t>(layer)].current);
  return s ? std::string_view(s->name) : std::string_view();
}

// Keeps counting past 1: 2.25 means two full runs and a quarter of the third.
double Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0;
  return layers_[static_cast<size_t>(layer)].current.time;
}

bool Animator::inTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].fading;
}

std::string_view Animator::nextStateName(int layer) const {
  if (!inTransition(layer)) return {};
  const auto* s = stateOf(static_cast<size_t>(layer), layers_[static_cast<size_t>(layer)].next);
  return s ? std::string_view(s->name) : std::string_view();
}

float Animator::transitionWeight(int layer) const {
  if (!inTransition(layer)) return 0.f;
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  // The duration is above zero here, since tryTransitions starts a fade only for such a
  // transition.
  return math::clamp01(run.fadeElapsed / run.fadeDuration);
}

// Cuts straight to the state and drops a running fade. A negative layer means the first layer that
// has the state; otherwise only the given one is tried.
bool Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) return false;
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
    const int s = controller_->stateIndex(static_cast<int>(i), state);
    if (s < 0) continue;
    LayerRun& run = layers_[i];
    run.fading = false;
    // Marked fresh, so an event lying exactly at the start time still fires.
    run.current = Playback{s, static_cast<double>(std::max(0.f, normalizedTime)), true};
    return true;
  }
  controller_->warnOnce(fmt::format("play:{}", state),
                        fmt::format("animation controller \"{}\" has no state \"{}\" to play", controller_->name(), state));
  return false;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[static_cast<size_t>(layer)].weight = math::clamp01(weight);
}

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[static_cast<size_t>(layer)].weight : 0.f;
}

std::string Animator::describe() const {
  if (!controller_) return "no controller";
  std::string out = fmt::format("controller \"{}\"", controller_->name());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const int layer = static_cast<int>(i);
    out += fmt::format("\n{}: {} {:.2f}", controller_->layers()[i].name, currentStateName(layer), normalizedTime(layer));
    if (inTransition(layer)) out += fmt::format(" -> {} {:.0f}%", nextStateName(layer), 100.f * transitionWeight(layer));
  }
  std::string values;
  for (const ParameterData& p : controller_->parameters()) {
    values += values.empty() ? "\n" : " ";
    switch (p.type) {
      case ParameterType::Float: values += fmt::format("{}={:.3g}", p.name, getFloat(p.name)); break;
      case ParameterType::Int: values += fmt::format("{}={}", p.name, getInt(p.name)); break;
      default: values += fmt::format("{}={}", p.name, getBool(p.name) ? "on" : "off"); break;
    }
  }
  return out + values;
}

void Animator::setLookAt(std::optional<glm::vec3> target, float weight, LookAtLimits limits) {
  lookTarget_ = target;
  lookWeight_ = weight;
  lookLimits_ = limits;
}

void Animator::update(float dt) {
  if (!startSeen_ || !controller_ || layers_.empty()) return;
  if (!bound_) bind();
  dueEvents_.clear();
  // A negative speed holds the clips still; they do not run backwards.
  const float step = std::max(0.f, dt * speed_);
  for (size_t i = 0; i < layers_.size(); ++i) advanceLayer(i, step);
  fireEvents();
  // An event may have switched this animator or its object off, and then the bones are left as
  // they are.
  if (!isActiveAndEnabled()) return;
  poseRig();
}

void Animator::advanceLayer(size_t layer, float dt) {
  LayerRun& run = layers_[layer];
  // During a fade both states move on, so events of the outgoing clip still fire.
  if (const auto* s = stateOf(layer, run.current)) advance(run.current, *s, dt);
  if (run.fading) {
    if (const auto* s = stateOf(layer, run.next)) advance(run.next, *s, dt);
    run.fadeElapsed += dt;
    if (run.fadeElapsed >= run.fadeDuration) {
      // The incoming state keeps the time it gained during the fade, so its clip does not jump
      // back to the start.
      run.current = run.next;
      run.fading = false;
    }
  }
  // A cross-fade runs to its end before another transition is looked at; triggers set
  // meanwhile wait for it.
  if (!run.fading) tryTransitions(layer);
}

void Animator::advance(Playback& p, const AnimatorController::State& s, float dt) {
  const float multiplier = s.speedParameter >= 0 ? params_.floatAt(s.speedParameter) : 1.f;
  const double lo = p.time;
  // A step of 0.1 s in a clip of 0.5 s at normal speed adds 0.2. A negative product adds nothing,
  // so time does not run back.
  const double hi = lo + std::max(0.0, static_cast<double>(dt * s.speed * multiplier) / s.duration);
  for (const auto& e : s.events) {
    // One entry for each pass, so an event that a long step crosses twice fires twice.
    for (int n = passes(lo, hi, e.time, p.fresh, s.loop); n > 0; --n) dueEvents_.push_back(e.id);
  }
  p.fresh = false;
  // The range of this step is kept for exitReached, which has to know whether a looping clip has
  // just passed its exit point.
  p.lastLo = lo;
  p.lastHi = hi;
  p.time = hi;
}

bool Animator::exitReached(const Playback& p, const AnimatorController::State& s, float exitTime) const {
  // An exit time of 1 or more counts whole runs, so 2 waits for two loops. Below 1, a looping clip
  // can leave in any round, but only in the step that passes the point: with 0.75, a step from 1.6
  // to 1.8 does and one from 1.8 to 1.9 does not.
  if (!s.loop || exitTime >= 1.f) return p.time >= exitTime;
  return passes(p.lastLo, p.lastHi, exitTime, false, true) > 0;
}

void Animator::tryTransitions(size_t layer) {
  LayerRun& run = layers_[layer];
  const auto* current = stateOf(layer, run.current);
  if (!current) return;
  const auto& L = controller_->layers()[layer];
  auto ready = [&](const AnimatorController::Transition& t) {
    if (t.exitTime && !exitReached(run.current, *current, *t.exitTime)) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return params_.holds(c); });
  };
  const AnimatorController::Transition* taken = nullptr;
  // Transitions from any state go before the state's own, and within each list the first ready one
  // is taken, so their order is their priority.
  for (const auto& t : L.anyState) {
    if (t.target == run.current.state && !t.canTransitionToSelf) continue;
    if (ready(t)) {
      taken = &t;
      break;
    }
  }
  if (!taken) {
    for (const auto& t : current->transitions) {
      if (ready(t)) {
        taken = &t;
        break;
      }
    }
  }
  if (!taken) return;
  // Done once the choice is made, for the taken transition alone; candidates that were only tested
  // do not use up their triggers.
  params_.consumeTriggers(*taken);
  if (taken->duration <= 0.f) {
    // Without a duration the switch is immediate. The new state starts at 0 and moves on from the
    // next step, and being fresh it still fires an event at time 0 then.
    run.current = Playback{taken->target, 0.0, true};
  } else {
    run.fading = true;
    run.next = Playback{taken->target, 0.0, true};
    run.fadeElapsed = 0.f;
    run.fadeDuration = taken->duration;
  }
}

// Events run after every layer has moved on, so an operation that plays another state or
// switches the animator off does not pull the state machine from under the loop.
void Animator::fireEvents() {
  const AnimatorController* playing = controller_.get();
  for (int id : dueEvents_) {
    // After a change of controller the remaining ids belong to the old event list and must not
    // index the new one.
    if (!isActiveAndEnabled() || controller_.get() != playing) return;
    const BoundEvent& e = events_[static_cast<size_t>(id)];
    Component* target = e.target.get();
    if (!target || !e.op) continue;
    const auto& info = controller_->events()[static_cast<size_t>(id)];
    // An operation that has only the text form is called with an empty text when the event gives
    // none.
    if (info.argument || !e.op->call) {
      e.op->callWithText(*target, info.argument.value_or(std::string()));
    } else {
      e.op->call(*target);
    }
  }
}

PoseInput Animator::inputFor(const Playback& p, const AnimatorController::State& s) const {
  PoseInput in;
  // A looping clip uses the fraction of its time, 2.25 giving 0.25; any other stops at 1 and holds
  // its last pose.
  in.phase = s.loop ? static_cast<float>(p.time - std::floor(p.time)) : math::clamp01(static_cast<float>(p.time));
  if (s.poseInputs[0] >= 0) in.a = params_.floatAt(s.poseInputs[0]);
  if (s.poseInputs[1] >= 0) in.b = params_.floatAt(s.poseInputs[1]);
  return in;
}

void Animator::poseRig() {
  // Also covers a missing controller, for which bindBones clears the list, so controller_ can be
  // used below.
  if (bones_.empty()) return;
  Pose pose;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerRun& run = layers_[i];
    if (run.weight <= 0.f) continue;
    // Each layer starts from the pose of the layers before it, so whatever its state does not
    // write keeps their result.
    Pose layerPose = pose;
    if (const auto* s = stateOf(i, run.current); s && s->pose) s->pose(layerPose, inputFor(run.current, *s));
    if (run.fading) {
      // The incoming state starts from that same base, not from the outgoing state's pose, so the
      // two are blended as equals.
      Pose nextPose = pose;
      if (const auto* s = stateOf(i, run.next); s && s->pose) s->pose(nextPose, inputFor(run.next, *s));
      layerPose = blendPoses(layerPose, nextPose, transitionWeight(static_cast<int>(i)));
    }
    pose = blendPoses(pose, layerPose, run.weight, controller_->layers()[i].mask);
  }
  for (size_t i = 0; i < bones_.size(); ++i) {
    Object* o = bones_[i].object.get();
    if (!o) continue;
    // A bone left where it was keeps its children's cached world transforms.
    Transform& t = o->transform();
    // Poses are turns relative to the rest rotation, so an identity turn puts the bone back at
    // rest.
    const glm::quat rotation = bones_[i].restRotation * pose.rotation[i];
    if (rotation != t.localRotation()) t.setLocalRotation(rotation);
    // Only the first bone is moved as well as turned; its lift is added to the rest position, so
    // it does not build up over frames.
    if (i == 0) {
      const glm::vec3 position = bones_[i].restPosition + glm::vec3(0.f, pose.rootLift, 0.f);
      if (position != t.localPosition()) t.setLocalPosition(position);
    }
  }
  const RigLayout* rig = rigLayout(controller_->rig());
  // The head is turned after the bones are posed, or the pose would overwrite it. The hook comes
  // last and so works on the finished pose.
  if (lookTarget_ && rig) {
    if (Object* head = bone(rig->head)) boneLookAt(head->transform(), *lookTarget_, lookWeight_, lookLimits_);
  }
  if (ikHook_) ikHook_(*this);
}

}  // namespace gx
