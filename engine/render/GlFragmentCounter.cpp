#include "engine/render/GlFragmentCounter.h"

#include <epoxy/gl.h>

namespace gx {

GlFragmentCounter::~GlFragmentCounter() {
  if (queries_[0]) glDeleteQueries(2, queries_.data());
}

void GlFragmentCounter::begin() {
  if (!available_) return;
  if (!queries_[0]) glGenQueries(2, queries_.data());
  const auto slot = static_cast<size_t>(next_);
  if (issued_[slot]) {
    GLint ready = 0;
    glGetQueryObjectiv(queries_[slot], GL_QUERY_RESULT_AVAILABLE, &ready);
    // Not ready yet only when frames are not being waited for; keep the older figure.
    if (ready) {
      GLuint64 count = 0;
      glGetQueryObjectui64v(queries_[slot], GL_QUERY_RESULT, &count);
      last_ = static_cast<int64_t>(count);
    }
  }
  glBeginQuery(GL_SAMPLES_PASSED, queries_[slot]);
  issued_[slot] = true;
}

void GlFragmentCounter::end() {
  if (!available_) return;
  glEndQuery(GL_SAMPLES_PASSED);
  next_ = 1 - next_;
}

}  // namespace gx
