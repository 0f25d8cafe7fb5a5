#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ControllerData.h"
#include "engine/anim/Pose.h"
#include "engine/anim/PoseLibrary.h"

namespace gx {

// A checked, shared animation controller: parameters, layers of states, transitions and clip
// events with every name already turned into an index. Many animators (a street of
// pedestrians) share one. Faults in the description are logged when it is built and the
// faulty piece is left out; the rest works.
class AnimatorController {
 public:
  struct Condition {
    int parameter;
    ConditionOp op;
    float value;
  };
  struct Transition {
    int target;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct Event {
    float time;
    int id;  // index into events()
  };
  struct State {
    std::string name;
    float duration;
    bool loop;
    PoseFn pose;
    int poseInputs[2];  // parameter indices, -1 when unused
    float speed;
    int speedParameter;
    std::vector<Transition> transitions;
    std::vector<Event> events;
  };
  struct Layer {
    std::string name;
    float weight;
    BoneMask mask;
    int defaultState;
    std::vector<State> states;
    std::vector<Transition> anyState;
  };
  struct EventInfo {
    std::string operation;
    std::optional<std::string> argument;
    std::string state;
  };

  static std::shared_ptr<const AnimatorController> build(const AnimatorControllerData& data);
  // A controller that only holds named parameters, in one still state: for owners whose
  // parameters other code sets and reads (the HUD, the player's body).
  static std::shared_ptr<const AnimatorController> parametersOnly(AnimatorControllerData data);

  const std::string& name() const { return name_; }
  RigKind rig() const { return rig_; }
  const std::vector<ParameterData>& parameters() const { return parameters_; }
  int parameterIndex(std::string_view name) const;
  const std::vector<Layer>& layers() const { return layers_; }
  int stateIndex(int layer, std::string_view name) const;
  const std::vector<EventInfo>& events() const { return events_; }

  // A fault met while running (a misspelt parameter in game code) is worth one line per
  // controller, not one per pedestrian per frame.
  void warnOnce(const std::string& key, std::string_view text) const;

 private:
  AnimatorController() = default;
  void addParameters(const AnimatorControllerData& data);
  void addLayer(const LayerData& data);
  State makeState(const StateData& data, const std::string& layer);
  std::optional<Transition> makeTransition(const TransitionData& data, const Layer& layer, const std::string& from);
  int floatParameter(const std::string& name, std::string_view role, const std::string& where);

  std::string name_;
  RigKind rig_ = RigKind::None;
  std::vector<ParameterData> parameters_;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::vector<Layer> layers_;
  std::vector<EventInfo> events_;
  mutable std::set<std::string> warned_;
};

}  // namespace gx
