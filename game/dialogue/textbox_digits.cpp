#include "game/dialogue/dialogue.h"
#include "game/dialogue/dialogue_box.h"
#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"

// The digits of a Textbox number: one digit sprite (DialoguePortrait) per character of the box's
// string 0, right to left from the box's position, each the width of the one before further left,
// then the sign. The caller runs the loop index from 1 to the string's length with only the box
// it lays out selected.

namespace {

using namespace alt::Textbox;

// The digit sprite's frames: 1 to 10 the digits, then the two signs.
constexpr int kMinusFrame = 11;
constexpr int kPlusFrame = 12;
constexpr double kLayoutPending = 2;
constexpr double kLayoutDone = 0;

bool pending(FrameObject& b) { return value(b, refresh) == kLayoutPending; }

// A digit sprite for box b at its next place, showing `frame`; every selected box moves its next
// place on by the digit's width less its spacing.
void place_digit(GameFrame& f, InstanceList& boxes, FrameObject& b, int frame) {
  Sprite* digit = create_object_as<Sprite>(type_id::DialoguePortrait, trunc_i32(b.exact_x - value(b, layout_step)), trunc_i32(b.exact_y));
  f.create_object(digit, layer_index_of(b));
  digit->set_animation(number_to_string(value(b, digit_font)));
  value(*digit, alt::DialoguePortrait::keep_mark) = 1;
  digit->force_frame(frame);
  value(*digit, alt::DialoguePortrait::owner_box_id) = value(b, box_id);
  value(*digit, alt::DialoguePortrait::offset_x) = value(b, layout_step);
  digit->color.r = b.color.r;
  digit->color.g = b.color.g;
  digit->color.b = b.color.b;
  digit->set_visible(true);
  const double advance = digit->get_width();
  for_each_selected(boxes, [&](FrameObject& box) { value(box, layout_step) += advance - value(box, spacing); });
}

}  // namespace

void layout_textbox_portrait(GameFrame& f) {
  with_kept(f, type_id::Textbox, SelectionStart::keep, pending, [&](InstanceList&) { lay_out_textbox_digit(f); });
}

void lay_out_textbox_digit(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::Textbox);
  FrameObject* first = first_selected(boxes);
  if (first == nullptr) return;
  FrameObject& b = *first;
  const std::string& number = ::text(b, alt::Textbox::text);
  const int k = f.loop_index;
  place_digit(f, boxes, b, string_to_int(string_left(string_right(number, k), 1)) + 1);
  if (k != static_cast<int>(number.size())) return;
  with_kept(f, type_id::Textbox, SelectionStart::keep,
            [](FrameObject& box) { return value(box, Digits::sign) != 0; }, [&](InstanceList&) { add_textbox_sign(f); });
  for_each_selected(boxes, [](FrameObject& box) {
    if (pending(box)) value(box, refresh) = kLayoutDone;
  });
}

void add_textbox_sign(GameFrame& f) {
  for (const auto& [sign_of_row, frame_of_row] : {std::pair{-1.0, kMinusFrame}, std::pair{1.0, kPlusFrame}}) {
    // Copies: clang 14, the fuzzing build's compiler, lets no lambda capture a structured binding.
    const double sign = sign_of_row;
    const int frame = frame_of_row;
    with_kept(
        f, type_id::Textbox, SelectionStart::keep, [sign](FrameObject& box) { return value(box, Digits::sign) == sign; },
        [&](InstanceList& signed_boxes) { place_digit(f, signed_boxes, *first_selected(signed_boxes), frame); });
  }
}
