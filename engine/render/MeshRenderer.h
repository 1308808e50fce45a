#pragma once
// The renderer of a mesh (a skeleton draws through one): its material and the property block laid over
// it. Nothing is drawn; tests read what was applied.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine::render {

class MeshRenderer : public Component {
 public:
  // Copies the block's values in; an empty block removes the overlay.
  void SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    ++propertyBlockWrites_;
  }
  // The values applied last.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  int propertyBlockWrites() const { return propertyBlockWrites_; }

  MaterialPtr material;  // null: the default material
  int sortingOrder = 0;

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  MaterialPropertyBlock block_;
  int propertyBlockWrites_ = 0;
};

}  // namespace engine::render
