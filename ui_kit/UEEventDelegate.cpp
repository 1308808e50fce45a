/*
 * Stores and runs references to a call, either a callback or a component with a method name, and
 * keeps lists of them. A reference is in one mode at a time: setting a target or a name drops the
 * callback, and Set first clears everything but oneShot. Running a list calls its entries in
 * order, logs what they throw and goes on, and allows for entries that change the list meanwhile.
 * Adding and removing find an entry through the Equals overloads.
 */
#include "ui_kit/UEEventDelegate.h"

#include <exception>
#include <string_view>

#include "engine/core/Debug.h"
#include "framework/TypeName.h"
#include "ui_kit/UEMessageReceiver.h"

namespace {
int HashOf(std::string_view s) {
  // A fixed 32-bit FNV-1a: the same on every run.
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}
}  // namespace

// One value serves all instances, so equal references have equal hashes; a hash table keyed by it
// puts them all in one bucket.
const int UEEventDelegate::s_Hash = HashOf("EventDelegate");

uintptr_t UEEventDelegate::Callback::NextKey() {
  // Odd numbers never collide with function addresses, which are aligned.
  static uintptr_t next = 1;
  // The first key handed out is 3. Staying odd also keeps keys apart from 0, the key of an empty
  // Callback.
  next += 2;
  return next;
}

void UEEventDelegate::SetTarget(engine::Component* value) {
  mTarget = value;
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
  mParameters.clear();
}

void UEEventDelegate::SetMethodName(std::string value) {
  mMethodName = std::move(value);
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
  mParameters.clear();
}

const std::vector<std::shared_ptr<UEEventDelegate::Parameter>>& UEEventDelegate::parameters() {
  mCached = true;
  return mParameters;
}

void UEEventDelegate::Set(Callback call) {
  Clear();
  if (call) {
    mCachedCallback = std::move(call);
    mRawDelegate = true;
  }
}

void UEEventDelegate::Set(engine::Component* target, std::string methodName) {
  Clear();
  mTarget = target;
  mMethodName = std::move(methodName);
}

void UEEventDelegate::Clear() {
  mTarget = nullptr;
  mMethodName.clear();
  mParameters.clear();
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
}

bool UEEventDelegate::isValid() {
  mCached = true;
  return Valid();
}

bool UEEventDelegate::isEnabled() {
  mCached = true;
  if (mRawDelegate && mCachedCallback) return true;
  engine::Component* t = mTarget.get();
  return t && t->enabled();
}

bool UEEventDelegate::Execute() {
  if (!Valid()) return false;
  if (mRawDelegate) {
    // A copy: the call may change this reference.
    Callback call = mCachedCallback;
    call();
  } else if (engine::Component* t = mTarget.get()) {
    // The stored parameters are not passed.
    UEMessageReceiver::SendMessage(t->gameObject(), mMethodName);
  }
  // True says that the reference was valid, not that a method of that name was found.
  return true;
}

bool UEEventDelegate::Equals(const UEEventDelegate& other) const {
  return mTarget.get() == other.mTarget.get() && mMethodName == other.mMethodName;
}

std::optional<std::string> UEEventDelegate::ToString() const {
  engine::Component* t = mTarget.get();
  if (!t) {
    if (mRawDelegate) return std::string("[delegate]");
    return std::nullopt;
  }
  std::string type = kelvaris::ShortTypeName(typeid(*t));
  if (const size_t dot = type.rfind('.'); dot != std::string::npos) type = type.substr(dot + 1);
  return type + "/" + (mMethodName.empty() ? std::string("[delegate]") : mMethodName);
}

bool UEEventDelegate::IsValid(const List* list) {
  if (!list) return false;
  for (const auto& d : *list) {
    if (d && d->Valid()) return true;
  }
  return false;
}

void UEEventDelegate::Execute(List* list) {
  if (!list) return;
  for (size_t i = 0; i < list->size();) {
    // This shared copy keeps the delegate alive if its own call takes it off the list.
    std::shared_ptr<UEEventDelegate> del = (*list)[i];
    if (!del) {
      ++i;
      continue;
    }
    try {
      del->Execute();
    } catch (const std::exception& e) {
      std::string message = e.what();
      try {
        std::rethrow_if_nested(e);
      } catch (const std::exception& inner) {
        // A nested exception's message replaces the outer one; if the nested one is not a
        // std::exception, the outer text stays.
        message = inner.what();
      } catch (...) {
      }
      engine::Debug::LogError(message);
    } catch (...) {
      engine::Debug::LogError("unknown error in an event delegate");
    }
    if (i >= list->size()) break;
    // With A and B in the list, an A that removes itself puts B at index 0, and i must not advance
    // or B would be missed.
    if ((*list)[i] != del) continue;  // the list changed under the call: run what sits at i now
    // This also takes out a one-shot entry whose call threw or that was not valid.
    if (del->oneShot) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

std::shared_ptr<UEEventDelegate> UEEventDelegate::Set(List* list, Callback call) {
  if (!list) return nullptr;
  list->clear();
  auto del = std::make_shared<UEEventDelegate>(std::move(call));
  list->push_back(del);
  return del;
}

void UEEventDelegate::Set(List* list, std::shared_ptr<UEEventDelegate> del) {
  if (!list) return;
  list->clear();
  list->push_back(std::move(del));
}

std::shared_ptr<UEEventDelegate> UEEventDelegate::Add(List* list, Callback call, bool oneShot) {
  if (!list) return nullptr;
  for (const auto& d : *list) {
    // The entry found is returned as it is, so the oneShot passed here has no effect on it.
    if (d && d->Equals(call)) return d;
  }
  auto del = std::make_shared<UEEventDelegate>(std::move(call));
  del->oneShot = oneShot;
  list->push_back(del);
  return del;
}

void UEEventDelegate::Add(List* list, const UEEventDelegate& ev, bool oneShot) {
  if (!list) return;
  if (ev.mRawDelegate || !ev.mTarget || ev.mMethodName.empty()) {
    Add(list, ev.mCachedCallback, oneShot);
    return;
  }
  for (const auto& d : *list) {
    if (d && d->Equals(ev)) return;
  }
  // A copy, so later changes of target or name in ev do not reach the list.
  auto copy = std::make_shared<UEEventDelegate>(ev.mTarget.get(), ev.mMethodName);
  copy->mParameters = ev.mParameters;  // the same parameter records
  copy->oneShot = oneShot;
  list->push_back(std::move(copy));
}

bool UEEventDelegate::Remove(List* list, const Callback& call) {
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& d = (*list)[i];
    if (d && d->Equals(call)) {
      // Returning right after this removes the first match alone, and d must not be used once the
      // erase has run.
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

bool UEEventDelegate::Remove(List* list, const UEEventDelegate& ev) {
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& d = (*list)[i];
    if (d && d->Equals(ev)) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}
