#pragma once
// A node of the scene: name, active flag, parent and ordered children, components, and a
// Transform (RectTransform for UI objects) that is always its first component.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class Engine;
struct Prefab;

class SceneObject : public Object {
 public:
  // Creates an active object under `parent` (a root of the current scene when null).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Same, with a RectTransform.
  static SceneObject* CreateUI(std::string name, SceneObject* parent = nullptr);
  // Marks a root object to survive scene loads (a child marks its root).
  static void DontDestroyOnLoad(SceneObject* obj);
  // A descendant-path lookup from the roots of the loaded scene: "Canvas/Popup/BtnOk".
  static SceneObject* Find(std::string_view path);

  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag;
  int layer = 0;

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool IsPersistent() const;
  bool IsDestroyPending() const { return destroyPending_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;
  // Re-parenting keeps the local values unless worldPositionStays.
  void SetParent(SceneObject* newParent, bool worldPositionStays = false);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child lookup by name or by a '/'-separated path below this object (inactive ones included).
  SceneObject* FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject* ancestor) const;
  // "Root/Child/Leaf".
  std::string Path() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentGone(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentGone(c.get())) out.push_back(t);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_) {
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Resources;
  friend SceneObject* Instantiate(const Prefab* prefab, SceneObject* parent);

  SceneObject(std::string name, bool ui);
  static SceneObject* CreateIn(std::string name, SceneObject* parent, bool ui, bool limbo);
  void Attach(std::unique_ptr<Component> c);
  static bool IsComponentGone(const Component* c);
  void RefreshActive(bool parentActive);
  bool ParentActive() const;
  std::unique_ptr<SceneObject> DetachFromParent();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool destroying_ = false;
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
