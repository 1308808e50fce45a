#pragma once
// Skeleton data: the skins of a skeleton and its animations (duration, default loop flag, named events
// at times). Loaded from a JSON file (SkeletonLibrary) or built in code; immutable once built.
//
// File format (content/skeletons/<name>.json):
//   { "skins": ["01", "02"],                          // optional; none means one skin "default"
//     "animations": [
//       { "name": "Attack", "duration": 0.8, "loop": true,
//         "events": [ { "name": "Attack_Start", "time": 0.3 },
//                     { "name": "AniEnd_Attack", "time": 0.75, "int": 0, "float": 0, "string": "" } ] } ] }
// Durations are seconds >= 0; event times lie in 0..duration; names are unique per list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
  std::string name;
  float time = 0.0f;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0.0f;
  bool loop = false;                   // used when a caller does not say
  std::vector<AnimationEvent> events;  // by time; equal times keep their file order
};

class SkeletonData {
 public:
  // Sorts the events of each animation by time; no skins gives the one skin "default".
  SkeletonData(std::string name, std::vector<std::string> skins, std::vector<AnimationData> animations);

  // Parses the text of a skeleton file; null with `error` set when it is malformed.
  static std::shared_ptr<SkeletonData> Parse(std::string name, std::string_view json, std::string* error);
  // Reads and parses a file; null with `error` set when it cannot be read or is malformed.
  static std::shared_ptr<SkeletonData> LoadFile(const std::string& path, std::string name, std::string* error);

  const std::string& name() const { return name_; }
  const std::vector<std::string>& skins() const { return skins_; }
  // The first skin: what a skeleton wears when its initial skin is empty or unknown.
  const std::string& defaultSkin() const { return skins_.front(); }
  bool HasSkin(std::string_view skin) const;
  const std::vector<AnimationData>& animations() const { return animations_; }
  const AnimationData* FindAnimation(std::string_view animation) const;

 private:
  std::string name_;
  std::vector<std::string> skins_;
  std::vector<AnimationData> animations_;
};

}  // namespace engine
