#pragma once
// The pieces the two results screens (the end results and the boss rush's) build their numbers
// from: digit pieces ("Default3" frames: separators, leading zeros, signs) and number boxes, and
// the rule that shows a leading zero only below 10 (or 100).

#include <cstdint>

#include "game/kit/game_frame.h"
#include "game/objects/factories.h"
#include "runtime/scene/numbers.h"

class Sprite;

// An object of the type created at whole pixels on a layer (it joins its lists at the next commit).
template <class S>
S& make_results_object(GameFrame& f, int32_t type, double x, double y, int layer) {
  S* o = create_object_as<S>(type, trunc_i32(x), trunc_i32(y));
  f.create_object(o, layer);
  return *o;
}

// An Effects of value `type` kind on layer "HUD" showing "Default3" frame `frame`; `digit` (value
// `variable2`) names the leading zero's number, 0 for a separator or a sign.
Sprite& results_digit_piece(GameFrame& f, int32_t kind, double x, double y, int frame, int digit = 0);
// A number box on layer "HUD" (spacing 2, digit font 1) showing `number`, value 2 := `box`.
Sprite& results_number_box(GameFrame& f, double x, double y, int32_t box, double number);
// While the number box `box` exists, the pieces of kind `kind` with `variable2` == digit show only
// when its number is below `below`.
void pad_results_digit(GameFrame& f, int32_t kind, int32_t box, int digit, double below);
// A control held for the screens' waits: ControlState value 3, 2, 0 or 25 not 0.
bool results_control_held(GameFrame& f);
