#pragma once
// Text holders keep one text for the event code and are never drawn.

#include <string>

#include "runtime/scene/frame_object.h"

class TextHolder : public FrameObject {
 public:
  TextHolder(int x, int y, int type_id) : FrameObject(x, y, type_id) {}
  ~TextHolder() override = default;

  void dealloc() override;
  // The number as the game prints numbers.
  void set_number(double value);

  std::string text;
};

TextHolder* new_text_holder(int x, int y, int type_id);
