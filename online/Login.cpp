#include "online/Login.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/text/EnumNames.h"
#include "sdk/IDPConnector.h"

void Login::Start() { StartRoutine(SignInNextFrame()); }

engine::Routine Login::SignInNextFrame() {
  co_await engine::NextFrame{};
  // The user id stays out of the log: for a guest it is the device id, which signs the account in.
  Zandrel::IDPConnector::Instance().SignIn([](bool success) {
    Zandrel::IIdProvider* provider = Zandrel::IDPConnector::Instance().IDP();
    const std::string kind = provider ? engine::text::EnumToString(provider->GetIDPType()) : std::string("none");
    Debug::LogError("Login: provider " + kind);
    Debug::LogError(std::string("Login: sign-in ") + (success ? "succeeded" : "failed"));
  });
}
