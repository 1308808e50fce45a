/*
 * Gives each object its instance id and life block, and hands destruction to the engine, skipping
 * null or already dead objects.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
int g_fallbackInstanceId = 0;
}

Object::Object() : life_(std::make_shared<LifeBlock>()) {
  Engine* e = Engine::Current();
  // With no current engine, ids come from the local counter, starting at 1.
  instanceId_ = e ? e->NextInstanceId() : ++g_fallbackInstanceId;
}

Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delay) {
  if (!obj || !obj->IsAlive()) return;
  Engine::Require().QueueDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  Engine::Require().DestroyNow(obj);
}

void RefNullAccess(const char* typeName) {
  Debug::LogError(std::string("access through a null or destroyed reference of type ") + typeName);
  std::abort();
}

}  // namespace engine
