#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Collider;
class Object;
}  // namespace gx

// A parking spot that remembers the kind of car standing in it: a save stores the kind, and
// the next visit of the city finds a fresh car of that kind in its place.
class Garage : public gx::Component {
 public:
  static constexpr int kEmpty = 399;

  int garageId = 0;
  int parkedCar = 0;

  void onStart() override;
  void onTriggerEnter(gx::Collider& other) override;
  void onTriggerExit(gx::Collider& other) override;

  void SaveParkedCar();
  std::string key() const;

 private:
  static gx::Object* carOf(gx::Collider& other);

  // Every car inside, latest last: a second car leaving must not empty the garage.
  std::vector<gx::Ref<gx::Object>> inside_;
};
