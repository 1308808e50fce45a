#pragma once
// Base of every engine object (scene objects and components): a name-free identity with an
// instance id and a life block that weak handles (`Ref<T>`) read.
#include <memory>

namespace engine {

struct LifeBlock {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<LifeBlock>& life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

  // Deferred to the end of the frame (after `delay` seconds of scaled time when given).
  static void Destroy(Object* obj, float delay = 0.0f);
  // Now, with the destroy hooks; for the few places that need it.
  static void DestroyImmediate(Object* obj);

 protected:
  // Called once when the object is torn down; the life block reads dead afterwards.
  void MarkDead() { life_->alive = false; }

 private:
  friend class Engine;
  int instanceId_;
  std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
