#pragma once

#include "engine/core/Component.h"

// The buttons of the service screen: privacy policy, customer service, more games, quit.
class YinSi : public gx::Component {
 public:
  void Hide();
  void KeFu();
  void More();
  void Quit();

  static void defineOperations(gx::Operations<YinSi>& ops);
};
