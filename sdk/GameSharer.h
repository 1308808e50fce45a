#pragma once
// Hands a subject, a text and optionally a picture to the platform's share sheet. A picture is written
// as PNG to "SharedImage.png" in the app's temporary cache folder (each share overwrites it); a picture
// that cannot be written is logged and the sheet is not opened.
#include <string>

#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "framework/ComponentSingleton.h"

class GameSharer : public ComponentSingleton<GameSharer> {
 public:
  static constexpr const char* kSharedImageName = "/SharedImage.png";

  void ShareText(std::string subject, std::string text);
  // Any texture: shared through a readable 2D copy.
  void ShareImageWithText(std::string subject, std::string text, const engine::render::Texture& texture);
  void ShareImageWithText(std::string subject, std::string text, const engine::render::Texture2D& texture);
  // A readable 2D texture of the same size: 24-bit RGB, no mipmaps, not linear.
  static engine::render::Texture2D ToTexture2D(const engine::render::Texture& texture);
  // At the end of this frame, once it is drawn: the whole screen, shared as a picture.
  void ShareScreenShot(std::string subject, std::string text);

  // The shared picture's path.
  static std::string SharedImagePath();

 private:
  engine::Routine TakeScreenShotAndShare(std::string subject, std::string text);
};
