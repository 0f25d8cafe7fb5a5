#pragma once

namespace gx {

class Runtime;

// The "city" section of the state dump {buildings, landmarks, navReady, objects} and
// "teleport X Y Z [HEADING [PITCH]]", which puts the player object there (scripts and
// screenshots).
void registerCitySceneCommands(Runtime& runtime);

}  // namespace gx
