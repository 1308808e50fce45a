#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

// Circles covering more cells than this skip the grid and are tested against every body.
constexpr int64_t kMaxCellsPerBody = 16;
// Cell coordinates are clamped to this range, so far-away or huge circles stay well defined.
constexpr double kCellLimit = 1 << 24;

// floor(v / cell), clamped; a plain cast with a correction is much cheaper than std::floor here.
int CellOf(float v, double inverseCell) {
  double f = std::clamp(static_cast<double>(v) * inverseCell, -kCellLimit, kCellLimit);
  int i = static_cast<int>(f);
  return i > f ? i - 1 : i;
}

uint32_t CellHash(int cx, int cy) {
  return static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
}

bool Finite(float v) { return std::isfinite(v); }

// The overlap rule: centres at most the sum of the radii apart (touching counts).
bool Touch(float ax, float ay, float ar, float bx, float by, float br) {
  const float dx = bx - ax;
  const float dy = by - ay;
  const float rs = ar + br;
  return dx * dx + dy * dy <= rs * rs;
}

}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
  std::fill(std::begin(masks_), std::end(masks_), kAllLayers);
  SetCellSize(static_cast<float>(engine.settings().GetDouble("physics.cell_size", 0.0)));
  hook_ = engine_.AddHook(Phase::Physics, [this] { Simulate(); });
}

Physics2D::~Physics2D() {
  engine_.RemoveHook(hook_);
  for (auto& b : bodies_) {
    if (b.collider) {
      b.collider->world_ = nullptr;
      b.collider->slot_ = -1;
    }
  }
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  uint32_t bitA = LayerBit(a), bitB = LayerBit(b);
  if (!bitA || !bitB) {
    Debug::LogWarning("Physics2D: layers must be 0..31");
    return;
  }
  if (ignore) {
    masks_[a] &= ~bitB;
    masks_[b] &= ~bitA;
  } else {
    masks_[a] |= bitB;
    masks_[b] |= bitA;
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
  uint32_t bitB = LayerBit(b);
  if (!LayerBit(a) || !bitB) return true;
  return (masks_[a] & bitB) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) const { return LayerBit(layer) ? masks_[layer] : 0u; }

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!LayerBit(layer)) {
    Debug::LogWarning("Physics2D: layers must be 0..31");
    return;
  }
  for (int k = 0; k < kLayerCount; ++k) IgnoreLayerCollision(layer, k, (mask & LayerBit(k)) == 0);
}

void Physics2D::SetCellSize(float size) {
  if (!(size >= 0.0f) || !Finite(size)) {
    Debug::LogWarning("Physics2D: the cell size must be a number >= 0");
    return;
  }
  cellSize_ = size;
}

bool Physics2D::IsSimulated(const Collider2D* c) const { return c && c->world_ == this; }

bool Physics2D::Meets(const Body& a, const Body& b) const { return (masks_[a.layer] & b.layerBit) != 0; }

void Physics2D::Add(Collider2D* c) {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  Body& b = bodies_[static_cast<size_t>(slot)];
  b = Body{};
  b.collider = c;
  b.object = c->gameObject();
  b.transform = c->transform();
  b.id = c->GetInstanceID();
  c->world_ = this;
  c->slot_ = slot;
  ++simulated_;
}

void Physics2D::Remove(Collider2D* c, bool deliver) {
  if (!IsSimulated(c)) return;
  const int slot = c->slot_;
  auto& survivors = survivors_.Push();
  // Pairs in key order, so survivors hear the exit in a fixed order.
  for (const Pair& p : pairs_) {
    if (p.slotA == slot && (p.told & 2)) survivors.emplace_back(bodies_[static_cast<size_t>(p.slotB)].collider);
    if (p.slotB == slot && (p.told & 1)) survivors.emplace_back(bodies_[static_cast<size_t>(p.slotA)].collider);
  }
  std::erase_if(pairs_, [slot](const Pair& p) { return p.slotA == slot || p.slotB == slot; });
  // Separations of this step that the survivor has not heard yet.
  if (simulating_) {
    for (Pending& q : pending_) {
      if (q.enter) continue;
      if (q.a == c) {
        if (!q.toldB) survivors.push_back(q.b);
        q.toldA = q.toldB = true;
      } else if (q.b == c) {
        if (!q.toldA) survivors.push_back(q.a);
        q.toldA = q.toldB = true;
      }
    }
  }
  bodies_[static_cast<size_t>(slot)] = Body{};
  freeSlots_.push_back(slot);
  c->world_ = nullptr;
  c->slot_ = -1;
  --simulated_;

  if (deliver) {
    for (auto& s : survivors) {
      Collider2D* sc = s.get();
      if (sc && IsSimulated(sc) && c->IsAlive()) Deliver(sc, c, false);
    }
  }
  survivors_.Pop();
}

void Physics2D::RefreshBody(Body& b) const {
  const Collider2D* c = b.collider;
  const Transform* t = b.transform;
  if (!t) {
    b.valid = false;
    return;
  }
  if (!b.object->parent()) {
    // A root: WorldCenter / WorldRadius without walking a chain (the same arithmetic).
    const Vector3 s = t->localScale();
    Vector3 p = t->localPosition();
    if (c->offset_.x != 0.0f || c->offset_.y != 0.0f) {
      p = p + t->localRotation() * Vector3(s.x * c->offset_.x, s.y * c->offset_.y, 0.0f);
    }
    b.x = p.x;
    b.y = p.y;
    b.r = c->radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  } else {
    const Vector2 center = c->WorldCenter();
    b.x = center.x;
    b.y = center.y;
    b.r = c->WorldRadius();
  }
  b.layer = c->ownLayer_ >= 0 ? c->ownLayer_ : b.object->layer;
  b.layerBit = LayerBit(b.layer);
  b.valid = b.layerBit != 0 && Finite(b.x) && Finite(b.y) && Finite(b.r);
}

void Physics2D::TestPair(int i, int j) {
  const Body& a = bodies_[static_cast<size_t>(i)];
  const Body& b = bodies_[static_cast<size_t>(j)];
  if (a.object != b.object && Meets(a, b) && Touch(a.x, a.y, a.r, b.x, b.y, b.r)) AddPair(i, j);
}

void Physics2D::AddPair(int i, int j) {
  const Body& a = bodies_[static_cast<size_t>(i)];
  const Body& b = bodies_[static_cast<size_t>(j)];
  const bool aFirst = a.id < b.id;
  const Body& lo = aFirst ? a : b;
  const Body& hi = aFirst ? b : a;
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(lo.id)) << 32) | static_cast<uint32_t>(hi.id);
  newPairs_.push_back({key, aFirst ? i : j, aFirst ? j : i, 0});
}

void Physics2D::BuildPairs() {
  newPairs_.clear();
  small_.clear();
  big_.clear();
  // 1. The cell size: the set one, or else four mean radii (two mean diameters).
  double cell = cellSize_;
  if (cell <= 0.0) {
    double sum = 0.0;
    int count = 0;
    for (const Body& b : bodies_) {
      if (b.collider && b.valid) {
        sum += b.r;
        ++count;
      }
    }
    cell = count > 0 ? std::clamp(4.0 * sum / count, 1e-3, 1e6) : 1.0;
  }
  // 2. Each valid body's cell range; small bodies go on the grid, big ones to a list of their own.
  const double inverse = 1.0 / cell;
  size_t entries = 0;
  for (size_t s = 0; s < bodies_.size(); ++s) {
    Body& b = bodies_[s];
    if (!b.collider || !b.valid) continue;
    b.cx0 = CellOf(b.x - b.r, inverse);
    b.cx1 = CellOf(b.x + b.r, inverse);
    b.cy0 = CellOf(b.y - b.r, inverse);
    b.cy1 = CellOf(b.y + b.r, inverse);
    int64_t n = (static_cast<int64_t>(b.cx1) - b.cx0 + 1) * (static_cast<int64_t>(b.cy1) - b.cy0 + 1);
    if (n > kMaxCellsPerBody) {
      big_.push_back(static_cast<int>(s));
    } else {
      small_.push_back(static_cast<int>(s));
      entries += static_cast<size_t>(n);
    }
  }
  // 3. Cell entries grouped by hash bucket (a counting sort), so each bucket is one contiguous run:
  //    count the entries per bucket, turn the counts into bucket starts, then place each entry.
  size_t buckets = 16;
  while (buckets < entries) buckets <<= 1;
  const uint32_t mask = static_cast<uint32_t>(buckets - 1);
  heads_.assign(buckets + 1, 0);
  for (int s : small_) {
    const Body& b = bodies_[static_cast<size_t>(s)];
    for (int cy = b.cy0; cy <= b.cy1; ++cy) {
      for (int cx = b.cx0; cx <= b.cx1; ++cx) ++heads_[(CellHash(cx, cy) & mask) + 1];
    }
  }
  for (size_t h = 0; h < buckets; ++h) heads_[h + 1] += heads_[h];
  cursor_.assign(heads_.begin(), heads_.end() - 1);
  cells_.resize(entries);
  for (int s : small_) {
    const Body& b = bodies_[static_cast<size_t>(s)];
    for (int cy = b.cy0; cy <= b.cy1; ++cy) {
      for (int cx = b.cx0; cx <= b.cx1; ++cx) {
        cells_[static_cast<size_t>(cursor_[CellHash(cx, cy) & mask]++)] = {
            cx, cy, b.cx0, b.cy0, b.x, b.y, b.r, s, b.layer, b.layerBit, b.object};
      }
    }
  }
  // 4. Pairs on the grid. Two bodies sharing cells are tested once: in the first cell both cover (the
  //    larger of their lower corners), which both list. The scan reads only this array.
  for (size_t h = 0; h < buckets; ++h) {
    const int end = heads_[h + 1];
    for (int i = heads_[h]; i < end; ++i) {
      const CellEntry& a = cells_[static_cast<size_t>(i)];
      const uint32_t meets = masks_[a.layer];
      for (int j = i + 1; j < end; ++j) {
        const CellEntry& b = cells_[static_cast<size_t>(j)];
        if (a.cx != b.cx || a.cy != b.cy) continue;  // another cell in the same bucket
        if (a.cx != std::max(a.cx0, b.cx0) || a.cy != std::max(a.cy0, b.cy0)) continue;
        if (!(meets & b.layerBit) || a.object == b.object) continue;
        if (Touch(a.x, a.y, a.r, b.x, b.y, b.r)) AddPair(a.slot, b.slot);
      }
    }
  }
  // 5. Big bodies against every small one and every later big one.
  for (size_t k = 0; k < big_.size(); ++k) {
    const int s = big_[k];
    for (int t : small_) TestPair(s, t);
    for (size_t m = k + 1; m < big_.size(); ++m) TestPair(s, big_[m]);
  }
  // 6. Key order (lower instance id, higher instance id): the order the events are delivered in.
  std::sort(newPairs_.begin(), newPairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

Physics2D::Pair* Physics2D::FindPair(uint64_t key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void Physics2D::Simulate() {
  if (simulating_) return;
  simulating_ = true;
  for (auto& b : bodies_) {
    if (b.collider) RefreshBody(b);
  }
  BuildPairs();

  // Both pair lists are in key order: one merge finds the pairs that ended (exits), the new ones
  // (enters) and those that stay (they keep what their sides were told).
  pending_.clear();
  enters_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < newPairs_.size()) {
    if (j == newPairs_.size() || (i < pairs_.size() && pairs_[i].key < newPairs_[j].key)) {
      const Pair& p = pairs_[i++];
      pending_.push_back({p.key, Ref<Collider2D>(bodies_[static_cast<size_t>(p.slotA)].collider),
                          Ref<Collider2D>(bodies_[static_cast<size_t>(p.slotB)].collider), false, false, false});
    } else if (i == pairs_.size() || newPairs_[j].key < pairs_[i].key) {
      const Pair& p = newPairs_[j++];
      enters_.push_back({p.key, Ref<Collider2D>(bodies_[static_cast<size_t>(p.slotA)].collider),
                         Ref<Collider2D>(bodies_[static_cast<size_t>(p.slotB)].collider), true, false, false});
    } else {
      newPairs_[j++].told = pairs_[i++].told;
    }
  }
  // Exits first, then enters; the new list becomes the current one before anything is delivered.
  pending_.insert(pending_.end(), enters_.begin(), enters_.end());
  enters_.clear();
  pairs_.swap(newPairs_);

  for (size_t k = 0; k < pending_.size(); ++k) {
    Pending& q = pending_[k];
    if (!q.enter) {
      if (!q.toldA) {
        q.toldA = true;
        Collider2D* a = q.a.get();
        Collider2D* b = q.b.get();
        if (a && b && IsSimulated(a)) Deliver(a, b, false);
      }
      if (!q.toldB) {
        q.toldB = true;
        Collider2D* a = q.a.get();
        Collider2D* b = q.b.get();
        if (a && b && IsSimulated(b)) Deliver(b, a, false);
      }
      continue;
    }
    // An enter whose pair a callback has already ended is dropped.
    if (Pair* p = FindPair(q.key); p && !(p->told & 1)) {
      p->told |= 1;
      Deliver(q.a.get(), q.b.get(), true);
    }
    if (Pair* p = FindPair(q.key); p && !(p->told & 2)) {
      p->told |= 2;
      Deliver(q.b.get(), q.a.get(), true);
    }
  }
  pending_.clear();
  simulating_ = false;
}

void Physics2D::Deliver(Collider2D* self, Collider2D* other, bool enter) {
  SceneObject* o = self ? self->gameObject() : nullptr;
  if (!o || !other) return;
  auto& receivers = receivers_.Push();
  for (const auto& c : o->components()) receivers.emplace_back(c.get());
  Ref<Collider2D> selfRef(self), otherRef(other);
  for (auto& r : receivers) {
    Component* comp = r.get();
    if (!comp) continue;
    Collider2D* s = selfRef.get();
    Collider2D* ot = otherRef.get();
    // Stop when this side left, or (for an enter) the other side left, during an earlier handler.
    if (!s || !ot || !IsSimulated(s) || (enter && !IsSimulated(ot))) break;
    if (enter) {
      PhysicsAccess::TriggerEnter(comp, ot);
    } else {
      PhysicsAccess::TriggerExit(comp, ot);
    }
  }
  receivers_.Pop();
}

int Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out) const {
  out.clear();
  if (!Finite(center.x) || !Finite(center.y) || !Finite(radius)) return 0;
  for (const auto& b : bodies_) {
    Collider2D* c = b.collider;
    if (!c || !(LayerBit(c->layer()) & layerMask)) continue;
    Vector2 p = c->WorldCenter();
    float r = c->WorldRadius();
    if (!Finite(p.x) || !Finite(p.y) || !Finite(r)) continue;
    if (Touch(center.x, center.y, radius, p.x, p.y, r)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
  return static_cast<int>(out.size());
}

}  // namespace engine
