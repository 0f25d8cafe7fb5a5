#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Bounds.h"

namespace gx {

class Mesh;
class MeshRenderer;

struct InstanceData {
  glm::mat4 model;
  glm::vec4 colour;
};

// Groups renderers that share a mesh and a picture into one instanced draw each: the
// software rasteriser we ship on is bound by draw calls long before triangles.
class InstanceBatches {
 public:
  struct Batch {
    MeshRenderer* first;                // any member; its material stands for the batch
    const std::shared_ptr<Mesh>* mesh;  // the member's near or far mesh, as drawn
    uint32_t start;
    uint32_t count;
    float nearest;  // metres from the eye to the nearest member's box
    bool backdrop;  // its first member's: drawn after the others
    Bounds box;     // around every member's world box
  };

  enum class Pass { Scene, Shadow };

  // `poses` holds where each active renderer is drawn, by its active index; empty, the
  // object's transform. Renderers switched off since they were listed are left out.
  // Each renderer is drawn with the mesh its distance from `eye` picks, and the batches
  // and the instances in each come nearest first, backdrops last, so the depth test spares
  // the pixels of whatever they hide.
  // The shadow pass draws depth only: one draw takes every renderer of a mesh, whatever
  // it wears, and a renderer's shadow mesh stands in for the others where it has one.
  void build(const std::vector<MeshRenderer*>& renderers, std::span<const glm::mat4> poses, glm::vec3 eye,
             Pass pass = Pass::Scene);
  const std::vector<InstanceData>& instances() const { return instances_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  struct Entry {
    const std::shared_ptr<Mesh>* mesh;
    const void* texture;
    MeshRenderer* renderer;
    float distance;
  };
  std::vector<Entry> order_;
  std::vector<InstanceData> instances_;
  std::vector<Batch> batches_;
};

}  // namespace gx
