#pragma once

#include <memory>

namespace gx {
class Image;
}

// The menu's pictures, drawn in code like the loading screen's.
namespace menu_art {

enum class Sky { Dusk, Noon, Night };
// The city's skyline under a sky, two rows of towers deep, windows lit towards night.
std::shared_ptr<const gx::Image> backdrop(Sky sky);
// Black fading to nothing from the left edge: keeps white text readable over any sky.
std::shared_ptr<const gx::Image> shade();

// White symbols on transparency, drawn at 128x128 and tinted by the image's colour.
enum class Icon { Gear, Chat, Grid, Power, Play, Video, Lock, Close, Shield, Deer, X, YouTube, Instagram };
std::shared_ptr<const gx::Image> icon(Icon which);

}  // namespace menu_art
