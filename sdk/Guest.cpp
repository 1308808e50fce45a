/*
 * Answers a sign-in inside the call itself and reads the device id on first request.
 */
#include "sdk/Guest.h"

#include "engine/core/Application.h"

namespace Zandrel {

void Guest::SignIn(SignInCallback callback) {
  if (callback) callback(true);
}

std::string Guest::GetUserID() {
  if (_userId.empty()) _userId = engine::SystemInfo::deviceUniqueIdentifier();
  return _userId;
}

}  // namespace Zandrel
