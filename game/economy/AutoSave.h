#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Inventory;

// The player's choice to have progress kept without walking to a save point: when it is on,
// the game saves as a save point does every few minutes of play, when the app goes to the
// background (a phone may end it there without warning) and when the game quits. Off by
// default: the game's own rule is that saves happen at save points.
class AutoSave : public gx::Component {
 public:
  static inline gx::Ref<AutoSave> Instance;
  static constexpr double kInterval = 180.0;  // seconds of play between saves

  gx::Ref<Inventory> inventory;
  int saves = 0;  // made by this, this visit

  bool on() const;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void save(const char* why);

  double played_ = 0.0;
  bool wasInBackground_ = false;
  int quitHook_ = 0;
};
