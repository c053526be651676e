#include "game/menus/menus.h"

#include <algorithm>

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"

namespace {

// A flashing text box turns red from this flash time and is removed from the other.
constexpr double kFlashTintFrom = 5.0;
constexpr double kFlashEndsAt = 250.0;
constexpr Color kFlashRed{255, 87, 87, 255};
constexpr double kLifeFullAlphaAt = 100.0;  // life is in percent of full opacity

// Runs fn on each portrait that belongs to the box, all portraits considered.
template <class Fn>
void for_each_linked_portrait(GameFrame& f, const FrameObject& box, Fn fn) {
  const double id = value(box, alt::Textbox::box_id);
  for_each_where(
      f, type_id::DialoguePortrait, SelectionStart::select_all,
      [&](FrameObject& p) { return value(p, alt::DialoguePortrait::owner_box_id) == id; }, fn);
}

}  // namespace

// Least body: no portraits are placed yet. The full behaviour comes with the title menus.
void update_dialogue_portraits(GameFrame&) {}

void flash_textboxes_red(GameFrame& f) {
  for_each_selected(f.instances(type_id::Textbox), [](FrameObject* box) {
    const double timer = value(*box, alt::Textbox::flash);
    if (timer >= kFlashTintFrom) {
      box->color.r = kFlashRed.r;
      box->color.g = kFlashRed.g;
      box->color.b = kFlashRed.b;
    }
    if (timer >= kFlashEndsAt) value(*box, alt::Textbox::removal) = 1.0;
  });
}

void destroy_linked_portraits(GameFrame& f, FrameObject& box) {
  for_each_linked_portrait(f, box, [](FrameObject* p) { p->destroy(); });
}

void destroy_expired_textbox(GameFrame& f, FrameObject& box) {
  const double life = value(box, alt::Textbox::life);
  if (life <= 0.0) {
    box.destroy();
    destroy_linked_portraits(f, box);
    return;
  }
  const int alpha = std::clamp(trunc_i32(life / kLifeFullAlphaAt * 255.0), 0, 255);
  for_each_linked_portrait(f, box, [&](FrameObject* p) { p->color.a = static_cast<uint8_t>(alpha); });
}
