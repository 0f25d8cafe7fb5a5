#pragma once

#include "engine/core/Component.h"

// Marks where a garage puts the car it keeps.
class GaragePoint : public gx::Component {};
