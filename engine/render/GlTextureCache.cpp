/*
 * Uploads pictures to OpenGL textures on first request and hands back the same texture name for
 * later ones, keyed by the picture's id. Entries hold their picture weakly, so collect() can
 * delete the textures of those no longer in use. Creation, uploads and deletion all call GL, so
 * the context must be current throughout.
 */
#include "engine/render/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Image.h"

namespace gx {

GlTextureCache::GlTextureCache() { white_ = upload(Image({1, 1}, glm::vec4(1.f))); }

GlTextureCache::~GlTextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.texture);
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::upload(const Image& image) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.size().x, image.size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

unsigned GlTextureCache::get(const std::shared_ptr<const Image>& image) {
  if (!image || image->size().x <= 0 || image->size().y <= 0) return white_;
  Entry& e = entries_[image->id()];
  // A new entry starts with texture 0, a name GL never generates, so 0 means not uploaded yet.
  if (!e.texture) {
    e.texture = upload(*image);
    e.image = image;
  }
  return e.texture;
}

void GlTextureCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gx
