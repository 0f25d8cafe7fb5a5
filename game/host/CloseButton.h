#pragma once

#include "engine/core/Component.h"

// Makes the button on its own object close the panel it sits in.
class CloseButton : public gx::Component {
 public:
  void onStart() override;
  void Close();
};
