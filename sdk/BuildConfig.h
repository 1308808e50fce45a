#pragma once
// The build mode the studio SDK picks its addresses by; this game always runs as a product build.
#include <cstdint>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

enum class GameMode : int32_t { Development = 0, Stage = 1, Product = 2 };

class BuildConfig : public ComponentSingleton<BuildConfig> {
 public:
  Zandrel::GameMode GameMode() const { return GameMode::Product; }

 private:
  Zandrel::GameMode _gameMode = GameMode::Product;
};

}  // namespace Zandrel
