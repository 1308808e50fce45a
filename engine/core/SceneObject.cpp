/*
 * Builds and edits the tree of scene objects and keeps their effective active state in step with
 * it. A parent owns its children through unique pointers and the engine holds the roots, so a move
 * takes that pointer out of one list and puts it into another. Creation, SetActive and SetParent
 * lead to RefreshActive, which wakes or disables components and passes the result down. Component
 * hooks can change the tree during such a call, so the loops there go by index and the flags are
 * read again.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

SceneObject::SceneObject(std::string name, bool ui) : name_(std::move(name)) {
  std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  t->owner_ = this;
  // The transform does not go through Attach, so its owner and awoken flag are set by hand.
  t->awoken_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  return CreateIn(std::move(name), parent, false, false);
}

SceneObject* SceneObject::CreateUI(std::string name, SceneObject* parent) {
  return CreateIn(std::move(name), parent, true, false);
}

SceneObject* SceneObject::CreateIn(std::string name, SceneObject* parent, bool ui, bool limbo) {
  Engine& e = Engine::Require();
  std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), ui));
  SceneObject* raw = obj.get();
  // Limbo overrides the parent passed in.
  if (limbo) parent = e.limbo();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    e.AddRoot(std::move(obj));
  }
  raw->RefreshActive(raw->ParentActive());
  return raw;
}

void SceneObject::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  // The flag goes on the topmost object because IsPersistent reads it only there.
  obj->root()->persistent_ = true;
}

SceneObject* SceneObject::Find(std::string_view path) {
  // For "Canvas/Popup/BtnOk" this is "Canvas", and FindChild gets "Popup/BtnOk". Without a slash
  // it is the whole path.
  std::string_view first = path.substr(0, path.find('/'));
  for (const auto& r : Engine::Require().roots()) {
    if (!r->activeInHierarchy() || r->destroyPending_ || r->name_ != first) continue;
    if (first.size() == path.size()) return r.get();
    SceneObject* found = r->FindChild(path.substr(first.size() + 1));
    // A miss or an inactive match does not end the search, as another root may have the same name.
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

RectTransform* SceneObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

bool SceneObject::IsPersistent() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

std::string SceneObject::Path() const {
  // Limbo is left out, so an object still being built shows a path that starts at its own root.
  if (!parent_ || parent_ == Engine::Require().limbo()) return name_;
  return parent_->Path() + "/" + name_;
}

bool SceneObject::ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : true; }

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // During teardown the flag is stored but no hooks are run from here.
  if (destroying_) return;
  RefreshActive(ParentActive());
}

// Works out the effective state and stops when it is unchanged, which also spares the subtree. The
// new state is stored before the hooks run, so a nested SetActive inside a hook starts from it.
void SceneObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& e = Engine::Require();
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroying_) continue;
      c->RunAwake();
      if (!activeInHierarchy_) return;  // Awake deactivated us
      if (c->enabled_) c->RunEnable();
      // If a hook switched this object off, the nested call has already run the disabling pass;
      // going on would enable components of an inactive object.
      if (!activeInHierarchy_) return;
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      c->RunDisable();
      // Raised for each component, enabled or not.
      e.onComponentDeactivated.Invoke(c);
    }
  }
  // The member is passed rather than the local value, because a hook above may have changed it.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

// Passes ownership to the caller, who must store the pointer again or the object is deleted with
// its subtree. The result is empty when the object is not in its parent's list.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    if (it != sib.end()) {
      self = std::move(*it);
      sib.erase(it);
    }
  } else {
    self = Engine::Require().TakeRoot(this);
  }
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  // World values are read before detaching, while the old parent still counts.
  Vector3 pos = transform_->position();
  Quaternion rot = transform_->rotation();
  Vector3 scale = transform_->lossyScale();
  bool wasPersistent = persistent_;
  std::unique_ptr<SceneObject> self = DetachFromParent();
  if (!self) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    Engine::Require().AddRoot(std::move(self));
  }
  persistent_ = wasPersistent;
  if (worldPositionStays) {
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
    Vector3 ps = parent_ ? parent_->transform_->lossyScale() : Vector3::one();
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. An axis
    // where the parent is 0 gets 0 instead of a division by zero.
    transform_->SetLocalScale({ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                               ps.z != 0 ? scale.z / ps.z : 0});
  }
  if (!destroying_) RefreshActive(ParentActive());
}

int SceneObject::GetSiblingIndex() const {
  if (parent_) {
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i) {
      if (sib[i].get() == this) return static_cast<int>(i);
    }
    return 0;
  }
  const auto& roots = Engine::Require().roots();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& sib = parent_->children_;
  int cur = GetSiblingIndex();
  // With three siblings, 10 becomes 2 and -1 becomes 0.
  int target = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (cur == target) return;
  auto self = std::move(sib[static_cast<size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  // The target is the final position, so it needs no shift after the erase: moving A to 1 in A B C
  // leaves B C, then gives B A C.
  sib.insert(sib.begin() + target, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0); }

// Goes down one level for each path part and takes the first child of that name that is not
// waiting to be destroyed. It does not go back: with two children named "Row", only the first is
// searched further. An empty path answers this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& ch : cur->children_) {
      if (ch->name_ == part && !ch->destroyPending_) {
        next = ch.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Engine& e = Engine::Require();
  Component* raw = c.get();
  raw->owner_ = this;
  // Awake may destroy the component, so its life block is held here and checked before the pointer
  // is used again.
  std::shared_ptr<LifeBlock> life = raw->life();
  components_.push_back(std::move(c));
  if (raw->WantsFrameCalls()) e.Register(raw);
  if (activeInHierarchy_ && !destroying_) {
    raw->RunAwake();
    if (life->alive && raw->enabled_ && activeInHierarchy_) raw->RunEnable();
  }
}

bool SceneObject::IsComponentGone(const Component* c) { return c->destroying_ || !c->IsAlive(); }

}  // namespace engine
