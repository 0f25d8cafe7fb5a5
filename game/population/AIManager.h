#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The city's population manager. Until the pooled people and police arrive it only keeps
// the requests the director and the player make of it, so their rules can already be seen.
class AIManager : public gx::Component {
 public:
  static inline gx::Ref<AIManager> Instance;

  // Officers asked for, one entry per request, in order.
  std::vector<int> policeRequests;
  // True while the player is inside an interior and the spawn distances are shrunk.
  bool distancesMinimized = false;

  void onCreate() override;
  void onDestroy() override;

  void SpawnPoPos(int count);
  void MinimizeDist();
  void ResetDist();
};
