#pragma once

#include <memory>

#include "content/city/CityPlan.h"
#include "content/cityscene/CityCastProps.h"
#include "content/cityscene/CitySceneKit.h"

namespace gx {

class CityScene;
class Object;

// What the pieces of one city build share while the load runs across frames.
struct CitySceneContext {
  std::shared_ptr<CityPlan> plan;
  CitySceneKit kit;
  CityCastProps props;
  bool deerMode = false;
  CityScene* scene = nullptr;
  Object* root = nullptr;     // "City": everything static
  Object* markers = nullptr;  // "Markers": places the population and traffic code reads
};

}  // namespace gx
