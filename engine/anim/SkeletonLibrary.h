#pragma once
// Skeleton data by name, loaded once per engine from <content dir>/skeletons/<name>.json.
// The content directory is the setting "content.dir" (default "content", relative to the working
// directory). Names are those of the files: heroes "hero_<index>", pets "pet_<id>", monsters and skill
// effects by their pool keys ("Reaper", "Boss_Golem", "ScareCrow", "FX_FireTornado").
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"

namespace engine {

class SkeletonLibrary : public EngineSystem {
 public:
  explicit SkeletonLibrary(Engine& engine);

  // The named skeleton's data; null when the file is missing or malformed (logged once per name).
  std::shared_ptr<const SkeletonData> Get(std::string_view name);
  // Data built in code, found by its name from now on (replaces a loaded one).
  void Add(std::shared_ptr<const SkeletonData> data);
  // The folder the files are read from.
  std::string directory() const;

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache_;  // null = failed
};

}  // namespace engine
