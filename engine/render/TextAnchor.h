/*
 * Layout choices for text: nine anchors listed row by row from the top, horizontal alignment and
 * font style.
 */
#pragma once

namespace engine::render {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class TextAlignment { Left, Center, Right };

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

}  // namespace engine::render
