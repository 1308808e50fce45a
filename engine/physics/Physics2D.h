#pragma once
// The trigger physics of one engine: circles, a layer-collision matrix and a uniform-grid broadphase.
//
// Every fixed step (Phase::Physics) computes the set of overlapping pairs (distance <= r1 + r2, layers
// meeting in the matrix, never two colliders of one object) from the current transforms, diffs it against
// the previous step and delivers
//  - exits for pairs that stopped overlapping (moved apart, resized, layer change), then
//  - enters for new pairs (moved together, enabled, teleported, resized, layer change),
// each list ordered by the pair's (lower instance id, higher instance id). For a pair the collider with the
// lower instance id hears first: its object's components get OnTriggerEnter2D/Exit2D(other), then the other's.
//
// Disabling a collider (component disabled, object deactivated or destroyed) ends its pairs at once: the
// other side of every pair that had heard the enter gets OnTriggerExit2D(the leaving collider) inside that
// disable, while the leaving collider is still valid; the leaving side hears nothing. An enter that was not
// delivered yet when a callback ends the pair is dropped.
//
// Nothing here allocates per step once its buffers have grown to the scene's size.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Transform;

class Physics2D : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  // Bit of a layer in a mask; 0 for a layer outside 0..31 (such a collider meets nothing).
  static constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
  }

  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  // Layer-collision matrix, symmetric; every pair of layers meets until the game says otherwise.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  uint32_t GetLayerCollisionMask(int layer) const;
  // Sets which layers `layer` meets (its row and column of the matrix).
  void SetLayerCollisionMask(int layer, uint32_t mask);

  // Broadphase cell edge in world units (the setting "physics.cell_size"); 0, the default, picks twice the
  // mean circle diameter at every step. Circles over 4 x 4 cells skip the grid and are tested against all.
  // The cell size changes the cost, never the result.
  float cellSize() const { return cellSize_; }
  void SetCellSize(float size);

  // Appends to `out` (cleared first) every simulated collider on a layer of `layerMask` whose circle meets
  // the given one (distance <= sum of radii) at the current transforms, ordered by instance id. Allocates
  // only when `out` has to grow. Returns the count.
  int OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out) const;

  // One step: overlap set, diff, enter/exit. The engine runs it inside every fixed step.
  void Simulate();

  int simulatedCount() const { return simulated_; }
  int overlapCount() const { return static_cast<int>(pairs_.size()); }

 private:
  friend class Collider2D;

  struct Body {
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    int id = 0;
    float x = 0, y = 0, r = 0;
    int layer = 0;
    uint32_t layerBit = 0;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    bool valid = false;
  };
  struct Pair {
    uint64_t key;
    int slotA;  // lower instance id
    int slotB;
    uint8_t told;  // 1: A heard the enter, 2: B heard it
  };
  // A body's copy in one cell, with what the pair test needs, so the scan stays in this array.
  struct CellEntry {
    int cx, cy;    // the cell
    int cx0, cy0;  // the body's lowest cell
    float x, y, r;
    int slot;
    int layer;
    uint32_t layerBit;
    const SceneObject* object;
  };
  struct Pending {
    uint64_t key;
    Ref<Collider2D> a, b;
    bool enter;
    bool toldA, toldB;
  };
  template <class T>
  class ScratchStack {
   public:
    std::vector<T>& Push() {
      if (depth_ == items_.size()) items_.push_back(std::make_unique<std::vector<T>>());
      auto& v = *items_[depth_++];
      v.clear();
      return v;
    }
    void Pop() { items_[--depth_]->clear(); }

   private:
    std::vector<std::unique_ptr<std::vector<T>>> items_;
    size_t depth_ = 0;
  };

  void Add(Collider2D* c);
  // Ends the collider's pairs; with `deliver`, survivors hear the exit.
  void Remove(Collider2D* c, bool deliver = true);
  void RefreshBody(Body& b) const;
  void BuildPairs();
  void TestPair(int i, int j);
  void AddPair(int i, int j);
  Pair* FindPair(uint64_t key);
  void Deliver(Collider2D* self, Collider2D* other, bool enter);
  bool IsSimulated(const Collider2D* c) const;
  bool Meets(const Body& a, const Body& b) const;

  Engine& engine_;
  Engine::HookId hook_ = 0;
  uint32_t masks_[kLayerCount];
  float cellSize_ = 0.0f;

  std::vector<Body> bodies_;
  std::vector<int> freeSlots_;
  int simulated_ = 0;

  std::vector<Pair> pairs_;     // sorted by key
  std::vector<Pair> newPairs_;
  std::vector<int> small_;
  std::vector<int> big_;
  std::vector<int> heads_;   // bucket starts in cells_
  std::vector<int> cursor_;
  std::vector<CellEntry> cells_;
  std::vector<Pending> pending_;
  std::vector<Pending> enters_;
  bool simulating_ = false;

  ScratchStack<Ref<Collider2D>> survivors_;
  ScratchStack<Ref<Component>> receivers_;
};

}  // namespace engine
