#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gx {
class AudioSource;
class Object;
}

// The loading screen. One serves every scene change of the run: it fades in with its music,
// shows a random background and character picture drifting slowly, waits, loads the scene in
// the background, and fades out once the new scene says it has started.
class Loader : public gx::Component {
 public:
  static inline gx::Ref<Loader> Instance;

  // The screen's group opacity; the drawing follows it.
  float group = 0.f;
  std::vector<gx::Ref<gx::Object>> backgrounds;
  std::vector<gx::Ref<gx::Object>> tovos;
  gx::Ref<gx::Object> loadingIcon;
  float slideSpeed = 0.1f;
  glm::vec3 backR{0.f};
  gx::Ref<gx::Object> backG;
  gx::Ref<gx::Object> tovo;
  bool IsLoading = false;
  // The loading music, on the screen's own object; its volume fades with the screen.
  gx::Ref<gx::AudioSource> aud;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void StartLoading(int scene, int delay);
  void SelectScene();

 private:
  gx::Sequence LoadSequence(int scene, int delay);
};
