/*
 * Sets the flag that lowers a tyre's effective radius and grip.
 */
#include "engine/vehicle/Wheel.h"

namespace gx {

void Wheel::deflate() { deflated_ = true; }

}  // namespace gx
