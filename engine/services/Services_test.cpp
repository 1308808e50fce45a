// The outside-service holder: a default made on first use from the settings, replaced by a test's own.
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"

namespace {

using engine::services::Services;

// A minimal interface for the holder: Get needs only the static MakeDefault, and keys the slot by
// this type.
struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string Greet() = 0;
  static std::shared_ptr<Greeter> MakeDefault(engine::Engine& engine);
};

struct ScriptedGreeter final : Greeter {
  explicit ScriptedGreeter(std::string text) : text_(std::move(text)) {}
  std::string Greet() override { return text_; }
  std::string text_;
};

// Reads the setting when called, so the text is fixed at the first Get of each default.
std::shared_ptr<Greeter> Greeter::MakeDefault(engine::Engine& engine) {
  return std::make_shared<ScriptedGreeter>(engine.settings().GetString("services.greeter.text", "hello"));
}

TEST(Services, TheDefaultComesFromTheSettingsOnceAndATestReplacesIt) {
  engine::Settings settings;
  settings.Set("services.greeter.text", "scripted");
  engine::Engine eng(std::move(settings));
  Services& services = Services::Current();
  // Has only looks the slot up and never creates the default, unlike Get.
  EXPECT_FALSE(services.Has<Greeter>());
  EXPECT_EQ(services.Get<Greeter>().Greet(), "scripted");
  Greeter* first = &services.Get<Greeter>();
  EXPECT_EQ(first, &services.Get<Greeter>());  // kept

  // The slot held the only owner of the earlier default, so the pointer in first must not be used
  // after this.
  services.Use<Greeter>(std::make_shared<ScriptedGreeter>("own"));
  EXPECT_EQ(services.Get<Greeter>().Greet(), "own");
  // An empty slot makes the next Get call MakeDefault again, which builds a new object from the
  // same settings.
  services.Use<Greeter>(nullptr);
  EXPECT_EQ(services.Get<Greeter>().Greet(), "scripted");  // the default again
}

}  // namespace
