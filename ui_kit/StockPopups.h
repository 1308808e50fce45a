#pragma once
// Registers the templates of the stock popups ("Prefabs/UI/Popups/MessagePop", "ToastPop",
// "LoadingPop"). Object names inside a popup: Dark (the dark layer), Body, and below the body
// Title, Message, Button1, Button2, BtnClose (message box) or Message (toast), each button with a
// Text label.
void RegisterStockPopups();

class UEPopup;
namespace engine {
class SceneObject;
}

// The frame every resource popup shares, on its root: a canvas above every screen, the dark layer
// "Dark" (a tap closes the popup when it allows) when withDark, and the body "Body" (800 × 600) with
// its canvas group as the popup's popBody. Answers the body.
engine::SceneObject* BuildPopupFrame(engine::SceneObject& root, UEPopup& pop, bool withDark);
