#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx
class Loader;

// The interface of the object that lives all run: the loading screen over everything the
// scenes draw, and above it the desktop host's adverts, videos and panels.
void dressLoadingScreen(gx::World& world, gx::Object& screen, Loader& loader);
void buildHostOverlay(gx::World& world, gx::Object& parent);
