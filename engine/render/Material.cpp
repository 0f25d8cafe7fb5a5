/*
 * Accepts a picture for the one slot named kMainTexture; another name is logged as a warning and
 * leaves the current picture in place.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace gx {

void Material::setTexture(std::string_view name, std::shared_ptr<const Image> image) {
  if (name != kMainTexture) {
    Log::warn(fmt::format("material: no texture slot \"{}\" (only {}); ignored", name, kMainTexture));
    return;
  }
  mainTexture_ = std::move(image);
}

}  // namespace gx
