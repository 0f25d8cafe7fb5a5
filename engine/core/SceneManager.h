#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace gx {

class Runtime;
class World;

// The pieces a scene builder hands over; a background load runs one piece per frame.
class SceneBuild {
 public:
  void step(std::function<void(World&)> piece) { steps_.push_back(std::move(piece)); }
  std::vector<std::function<void(World&)>>& steps() { return steps_; }
  // The managers the scene has once it is live (see PromisedManagers).
  template <class... T>
  void promise() {
    (promised_.emplace_back(typeid(T)), ...);
  }
  const std::vector<std::type_index>& promised() const { return promised_; }

 private:
  std::vector<std::function<void(World&)>> steps_;
  std::vector<std::type_index> promised_;
};

// The progress of one load, polled by whoever asked for it.
class SceneLoad {
 public:
  int scene() const { return scene_; }
  float progress() const { return progress_; }
  bool done() const { return done_; }

 private:
  friend class SceneManager;
  int scene_ = -1;
  float progress_ = 0.f;
  bool done_ = false;
  bool background_ = false;
  size_t next_ = 0;
  SceneBuild build_;
};

// Numbered scenes. Loads replace the running scene, except objects kept across scenes, at
// the end of a frame, so no frame ever runs half in one scene and half in the next.
class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

  void define(int number, std::string name, std::function<void(SceneBuild&)> builder);
  bool defined(int number) const { return scenes_.count(number) != 0; }
  std::string name(int number) const;

  // Loads at the end of this frame.
  std::shared_ptr<SceneLoad> loadNow(int number);
  // Builds a piece per frame while the current scene runs on, then swaps.
  std::shared_ptr<SceneLoad> loadInBackground(int number);

  int current() const { return current_; }
  bool loading() const { return static_cast<bool>(pending_); }
  // Main loop, at the end of a frame.
  void update();

 private:
  std::shared_ptr<SceneLoad> request(int number, bool background);
  void finish();

  Runtime& runtime_;
  struct Definition {
    std::string name;
    std::function<void(SceneBuild&)> builder;
  };
  std::map<int, Definition> scenes_;
  std::shared_ptr<SceneLoad> pending_;
  int current_ = -1;
};

}  // namespace gx
