#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// What lives for the whole run rather than for one scene.
class ProgressManager : public gx::Component {
 public:
  static inline gx::Ref<ProgressManager> Instance;

  int32_t deaths = 0;
  float sensitivity = 11.f;
  int32_t qualityLevel = 0;
  bool ShowFps = false;
  bool SMKs = false;
  glm::vec2 maxRes{0.f};
  bool shadowStatus = true;
  // Cassettes found this run, as reported.
  int32_t cassettesFound = 0;

  void onCreate() override;
  void onStart() override;

  void LoadGameScene();
  void LoadGameSceneDeer();
  void LoadMenuScene();
  void Restart();
  void ReportFoundCassette();
  void ReportGunPurchase(const std::string& name);

  static void defineOperations(gx::Operations<ProgressManager>& ops);
};
