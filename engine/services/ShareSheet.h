#pragma once
// The platform's native share sheet: a subject, a text and optionally a file to hand to another app.
// Nothing comes back: what the player does with the sheet stays with the platform.
//
// Headless it is ScriptedShareSheet, which records every request in order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::services {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // file: a path the sheet reads, when there is one.
  virtual void Share(std::string subject, std::string text, std::optional<std::string> file) = 0;

  static std::shared_ptr<ShareSheet> MakeDefault(Engine& engine);
};

class ScriptedShareSheet final : public ShareSheet {
 public:
  struct Request {
    std::string subject;
    std::string text;
    std::optional<std::string> file;
  };

  void Share(std::string subject, std::string text, std::optional<std::string> file) override {
    requests.push_back({std::move(subject), std::move(text), std::move(file)});
  }

  // The scripted sheet of the running engine; null when another one is installed.
  static ScriptedShareSheet* Current();

  std::vector<Request> requests;
};

}  // namespace engine::services
