#pragma once
// The sign-in and conversion dialogs of the intro: the account choice and the server alerts, placed on
// a canvas and bound to the conversion's hooks (accountSelect, saleNotice).
//
//   BuildSignInDialogs(canvas, *converter);  // "PopupAccountSelect", "PopupServerAleart/Popup1", ...
#include "engine/core/SceneObject.h"

class CvsGuestModePopup;
class Login;
class UserDataConverter;

namespace kelvaris::online {

void BuildSignInDialogs(engine::SceneObject* canvas, UserDataConverter& converter);

// The one-time data warning "CvsGuestModePopup" with its panel "Popup" and confirm button "BtnOk".
CvsGuestModePopup* BuildGuestModePopup(engine::SceneObject* canvas);

}  // namespace kelvaris::online
