/*
 * Uploads a mesh's vertices and indices to GL when first asked for and again whenever its revision
 * changes; otherwise get() only looks the copy up by id. Entries watch their mesh weakly, and
 * collect() frees those whose mesh is gone. Every call that creates or frees GL objects needs the
 * context current.
 */
#include "engine/render/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/Mesh.h"

namespace gx {

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vertexBuffer) glDeleteBuffers(1, &e.vertexBuffer);
  if (e.indexBuffer) glDeleteBuffers(1, &e.indexBuffer);
  e.vao = e.vertexBuffer = e.indexBuffer = 0;
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
  // A new id gets an empty entry, whose zero `vao` means nothing is uploaded yet. The reference
  // outlives later insertions, but not the entry's removal by collect().
  Entry& e = entries_[mesh->id()];
  if (e.vao && e.revision == mesh->revision()) return e;
  // A changed mesh keeps its GL names; only the contents are replaced below.
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vertexBuffer);
    glGenBuffers(1, &e.indexBuffer);
  }
  e.mesh = mesh;
  e.revision = mesh->revision();
  e.indexCount = static_cast<int>(mesh->indices.size());
  // The vertex array records the index buffer binding and the attribute pointers, so it must be
  // bound before they are set.
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // With a buffer bound, GL reads this pointer argument as a byte offset into it.
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, colour)));
  // Per-instance attributes (model matrix columns, colour); pointed at each batch's slice.
  for (GLuint i = 4; i <= 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  // Unbound so that a later index buffer binding cannot alter this mesh's array; callers bind
  // `vao` themselves to draw.
  glBindVertexArray(0);
  return e;
}

void GlMeshCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      release(it->second);
      // erase() hands back the next entry, so only the other branch steps on.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gx
