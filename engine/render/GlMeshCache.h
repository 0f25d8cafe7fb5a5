#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace gx {

class Mesh;

// GPU copies of meshes, made on first draw and remade when the mesh changes; copies of
// meshes nobody holds any more are let go every few hundred frames.
class GlMeshCache {
 public:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    unsigned revision = 0;
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };

  ~GlMeshCache();
  const Entry& get(const std::shared_ptr<Mesh>& mesh);
  void collect();

 private:
  static void release(Entry& e);
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace gx
