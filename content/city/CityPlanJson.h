#pragma once

#include <nlohmann/json_fwd.hpp>

#include "content/city/CityPlan.h"

namespace gx {

// The plan as JSON: the whole of it, for comparing two plans byte for byte and for tools, and
// a short summary of counts for the console.
class CityPlanJson {
 public:
  static nlohmann::json full(const CityPlan& plan);
  static nlohmann::json summary(const CityPlan& plan);
};

}  // namespace gx
