#pragma once

namespace gx {

class Object;
class Ragdoll;

// The people's one ragdoll: bodies, capsule/box/sphere colliders and character joints on the
// humanoid skeleton's bone objects (already under `root`), every bone tagged "NPC" on the
// root's layer, and a Ragdoll on the root. The cast dresses its people through this, so the
// engine's tests and sandboxes check the bodies the game has.
Ragdoll& addHumanoidRagdoll(Object& root, float totalMass = 70.f);

// The same on a bare skeleton of its own (feet at the root's origin), for tests, the sandbox
// and content without a rig.
Ragdoll& buildHumanoidRagdoll(Object& root, float totalMass = 70.f);

}  // namespace gx
