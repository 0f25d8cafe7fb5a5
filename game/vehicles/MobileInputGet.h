#pragma once

#include "engine/core/Component.h"

// The driving input of a car the player can take; the car's door zone is its child.
class MobileInputGet : public gx::Component {};
