/*
 * Turns the JSON text of a skeleton into a SkeletonData and stops at the first fault it finds.
 * LoadFile reads the whole file and hands the text to Parse, which checks the skins, then takes
 * the animations through ParseAnimation and their events through ParseEvent. Faults travel back as
 * text, and the outer levels put their context in front, so a message reads path, animation,
 * event. The constructor comes last and sorts the events, so data built in code gets the same
 * order as data from a file.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Returns false so that a bool parser can report and leave in one statement; a null `error` drops
// the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// A missing key counts as success and leaves `*out` at its default, so callers that require the
// key look it up themselves first.
bool ReadNumber(const json& obj, const char* key, float* out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) return false;
  double d = it->get<double>();
  // Checked before the cast, because converting a double beyond float's range is undefined: 1e300
  // is a finite double but far above float's maximum of about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(d);
  return true;
}

// `duration` must already be read and checked, since the event's time is measured against it.
bool ParseEvent(const json& j, float duration, AnimationEvent* ev, std::string* error) {
  if (!j.is_object()) return Fail(error, "an event is not an object");
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    return Fail(error, "an event has no name");
  }
  ev->name = name->get<std::string>();
  auto time = j.find("time");
  if (time == j.end() || !ReadNumber(j, "time", &ev->time)) return Fail(error, "event '" + ev->name + "' has no time");
  // Both ends are allowed, so an event may lie exactly at 0 or at the duration. The two values
  // were rounded to float in the same way, so equal numbers in the file still compare equal here.
  if (ev->time < 0.0f || ev->time > duration) return Fail(error, "event '" + ev->name + "' lies outside its animation");
  if (auto i = j.find("int"); i != j.end()) {
    if (!i->is_number_integer()) return Fail(error, "event '" + ev->name + "': int is not an integer");
    // Unsigned values are compared as unsigned: read as int64_t, 18446744073709551615 would wrap
    // to -1 and pass the signed test. A number written as 3.0 never gets here, because the parser
    // stores it as a float.
    bool inRange = i->is_number_unsigned() ? i->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : i->get<int64_t>() >= INT32_MIN && i->get<int64_t>() <= INT32_MAX;
    if (!inRange) return Fail(error, "event '" + ev->name + "': int is out of range");
    int64_t v = i->get<int64_t>();
    ev->intValue = static_cast<int>(v);
  }
  if (!ReadNumber(j, "float", &ev->floatValue)) return Fail(error, "event '" + ev->name + "': float is not a number");
  if (auto s = j.find("string"); s != j.end()) {
    if (!s->is_string()) return Fail(error, "event '" + ev->name + "': string is not a string");
    ev->stringValue = s->get<std::string>();
  }
  return true;
}

bool ParseAnimation(const json& j, AnimationData* a, std::string* error) {
  if (!j.is_object()) return Fail(error, "an animation is not an object");
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    return Fail(error, "an animation has no name");
  }
  a->name = name->get<std::string>();
  auto duration = j.find("duration");
  // The separate test for a missing key is needed because ReadNumber would accept it and leave the
  // duration at 0.
  if (duration == j.end() || !ReadNumber(j, "duration", &a->duration) || a->duration < 0.0f) {
    return Fail(error, "animation '" + a->name + "' needs a duration >= 0");
  }
  if (auto loop = j.find("loop"); loop != j.end()) {
    if (!loop->is_boolean()) return Fail(error, "animation '" + a->name + "': loop is not true or false");
    a->loop = loop->get<bool>();
  }
  if (auto events = j.find("events"); events != j.end()) {
    if (!events->is_array()) return Fail(error, "animation '" + a->name + "': events is not a list");
    for (const auto& e : *events) {
      AnimationEvent ev;
      std::string why;
      // The event's message goes into a local string first, so that the animation's name can be
      // put before it even when the caller passed no `error`.
      if (!ParseEvent(e, a->duration, &ev, &why)) return Fail(error, "animation '" + a->name + "': " + why);
      a->events.push_back(std::move(ev));
    }
  }
  return true;
}

}  // namespace

// Names and times are taken as given here; the checks on them are made in Parse.
SkeletonData::SkeletonData(std::string name, std::vector<std::string> skins, std::vector<AnimationData> animations)
    : name_(std::move(name)), skins_(std::move(skins)), animations_(std::move(animations)) {
  // Keeps `skins_` non-empty, which defaultSkin() relies on when it calls front().
  if (skins_.empty()) skins_.push_back("default");
  for (auto& a : animations_) {
    std::stable_sort(a.events.begin(), a.events.end(),
                     [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
  }
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string name, std::string_view text, std::string* error) {
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // test turns into a null result.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Fail(error, "not a JSON object");
    return nullptr;
  }
  std::vector<std::string> skins;
  if (auto s = root.find("skins"); s != root.end()) {
    if (!s->is_array()) {
      Fail(error, "skins is not a list");
      return nullptr;
    }
    for (const auto& skin : *s) {
      if (!skin.is_string() || skin.get_ref<const std::string&>().empty()) {
        Fail(error, "a skin name is not a text");
        return nullptr;
      }
      if (std::find(skins.begin(), skins.end(), skin.get<std::string>()) != skins.end()) {
        Fail(error, "skin '" + skin.get<std::string>() + "' is listed twice");
        return nullptr;
      }
      skins.push_back(skin.get<std::string>());
    }
  }
  std::vector<AnimationData> animations;
  auto list = root.find("animations");
  // Unlike the skins, this list must be present, though it may be empty.
  if (list == root.end() || !list->is_array()) {
    Fail(error, "animations is not a list");
    return nullptr;
  }
  for (const auto& j : *list) {
    AnimationData a;
    if (!ParseAnimation(j, &a, error)) return nullptr;
    // FindAnimation stops at the first match, so a second animation of the same name could never
    // be reached.
    if (std::any_of(animations.begin(), animations.end(), [&](const AnimationData& o) { return o.name == a.name; })) {
      Fail(error, "animation '" + a.name + "' is listed twice");
      return nullptr;
    }
    animations.push_back(std::move(a));
  }
  return std::make_shared<SkeletonData>(std::move(name), std::move(skins), std::move(animations));
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::string& path, std::string name, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot read " + path);
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  // The temporary text lives until Parse returns, and the result holds copies of its strings, so
  // nothing points into it afterwards. An empty file ends here too, as "not a JSON object".
  auto data = Parse(std::move(name), ss.str(), &why);
  if (!data) Fail(error, path + ": " + why);
  return data;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
  return std::find(skins_.begin(), skins_.end(), skin) != skins_.end();
}

// The pointer leads into this object's own list, so the caller must keep the SkeletonData alive
// while using it.
const AnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
  for (const auto& a : animations_) {
    if (a.name == animation) return &a;
  }
  return nullptr;
}

}  // namespace engine
