#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Analytics.h"
#include "engine/core/Console.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Device.h"
#include "engine/core/PoseSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/System.h"
#include "engine/core/TextTable.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace gx {

struct RuntimeConfig {
  std::filesystem::path dataDir;  // empty: the per-user default
  uint64_t seed = 0;              // 0: from the clock
  bool headless = true;
  bool logToFile = true;
  Device device;
};

// One run of the game: the world, the clocks, the services, and the main loop's frame.
class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this run, for class-wide accessors such as a manager's creation on
  // first use. There is one at a time.
  static Runtime& current();
  static bool exists();

  World& world() { return *world_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  SequenceRunner& sequences() { return sequences_; }
  SceneManager& scenes() { return scenes_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Prefs& prefs() { return *prefs_; }
  Analytics& analytics() { return *analytics_; }
  const DataFolder& data() const { return data_; }
  Console& console() { return console_; }
  // The texts players read; the game puts its own in before the first scene.
  TextTable& texts() { return texts_; }
  Device& device() { return config_.device; }
  bool headless() const { return config_.headless; }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  // Also findable as its interface `Base` (the host, whichever host it is).
  template <class Base, class T, class... Args>
  T& addSystemAs(Args&&... args) {
    T& ref = addSystem<T>(std::forward<Args>(args)...);
    systemsByType_[std::type_index(typeid(Base))] = &ref;
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Where drawing shows an object this frame: where it is, unless a pose source (physics)
  // says otherwise.
  glm::mat4 drawnPose(const Object& o) const;
  void setPoseSource(const PoseSource* source) { poseSource_ = source; }
  const PoseSource* poseSource() const { return poseSource_; }

  // One frame of the main loop, `unscaledDelta` seconds after the previous one.
  void frame(float unscaledDelta);
  // True during frame(): what happens then is the game's own doing.
  bool inFrame() const { return inFrame_; }
  // Told of each frame's length as it starts, and of each message posted from outside a
  // frame (for recordings).
  void setFrameObserver(std::function<void(float unscaledDelta)> observer) { frameObserver_ = std::move(observer); }
  using MessageObserver = std::function<void(const std::string& object, const std::string& operation, const std::string& text)>;
  void setMessageObserver(MessageObserver observer) { messageObserver_ = std::move(observer); }

  // A text message for an operation of the object with that name, delivered between frames
  // (the host's messages arrive this way).
  void postMessage(std::string objectName, std::string operation, std::string text);

  // Called by the scene manager once a new scene has replaced the old one.
  void sceneChanged();

  void requestQuit() { quit_ = true; }
  // Run when the runtime ends, before any object goes, so what they do still finds the
  // scene whole (the last save on quitting). The number takes the hook back.
  int addQuitHook(std::function<void()> hook);
  void removeQuitHook(int id);
  // Runs them once (the end of the runtime does, if nothing did before).
  void runQuitHooks();
  bool quitRequested() const { return quit_; }

 private:
  void deliverMessages();

  RuntimeConfig config_;
  DataFolder data_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Analytics> analytics_;
  Random random_;
  Time time_;
  Input input_;
  Scheduler scheduler_;
  SequenceRunner sequences_;
  Console console_;
  TextTable texts_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  std::unique_ptr<World> world_;
  SceneManager scenes_;
  struct Message {
    std::string object, operation, text;
  };
  std::vector<Message> messages_;
  static constexpr double kPrefsFlushInterval = 1.0;
  const PoseSource* poseSource_ = nullptr;
  double physicsAccumulator_ = 0.0;
  double lastPrefsFlush_ = -kPrefsFlushInterval;
  double prefsFlushInterval_ = kPrefsFlushInterval;
  bool quit_ = false;
  bool inFrame_ = false;
  std::vector<std::pair<int, std::function<void()>>> quitHooks_;
  int nextQuitHook_ = 0;
  std::function<void(float)> frameObserver_;
  MessageObserver messageObserver_;
};

}  // namespace gx
