#pragma once

namespace gx {

class Object;
class Ragdoll;

// Hangs a humanoid bone tree of about 1.8 m, feet at the root's origin, under `root`: bodies,
// capsule and box colliders, character joints, every bone tagged "NPC", and a Ragdoll on the
// root. For tests, the sandbox and content that has no rig of its own.
Ragdoll& buildHumanoidRagdoll(Object& root, float totalMass = 70.f);

}  // namespace gx
