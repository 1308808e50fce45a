/*
 * Fills the version, platform and device texts at construction and leaves auth_platform and
 * auth_id empty for the caller.
 */
#include "data/player/legacy/LegacyAuthRequest.h"

#include "engine/core/Application.h"
#include "framework/NumberUtil.h"

LegacyAuthRequest::LegacyAuthRequest()
    : v(std::to_string(NumberUtil::GetVersionAsNumber())),
      p(engine::Application::platform() == "IPhonePlayer" ? "ios" : "android"),
      d(engine::SystemInfo::deviceUniqueIdentifier()) {}
