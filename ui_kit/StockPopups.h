#pragma once
// Registers the templates of the stock popups ("Prefabs/UI/Popups/MessagePop", "ToastPop",
// "LoadingPop"). Object names inside a popup: Dark (the dark layer), Body, and below the body
// Title, Message, Button1, Button2, BtnClose (message box) or Message (toast), each button with a
// Text label.
void RegisterStockPopups();
