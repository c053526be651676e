#include "game/menus/menus.h"

#include <algorithm>
#include <cmath>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"

// The text boxes' portraits (DialoguePortrait beside a Textbox: a face, a menu row's icon, or a
// digit of the box's number) and the boxes' flash, fade and expiry.

namespace {

// A flashing text box turns red from this flash time and is removed from the other.
constexpr double kFlashTintFrom = 5.0;
constexpr double kFlashEndsAt = 250.0;
constexpr Color kFlashRed{255, 87, 87, 255};
constexpr float kLifeFullAlphaAt = 100.0f;  // life is in percent of full opacity
// The keep mark of a portrait: 1 while unclaimed in a pass, 2 once its box claimed it.
constexpr double kUnclaimed = 1;
constexpr double kClaimed = 2;
// A shaking box (value 8 = 2) throws its portraits up to 8 pixels either way.
constexpr double kShakingBox = 2;
constexpr int kShakeSpread = 17;
constexpr double kShakeReach = 8;
// A popped-up box narrows back to twice its image width at 300 pixels a second.
constexpr double kNarrowPerSecond = 300;

// Runs fn on each portrait that belongs to the box, all portraits considered.
template <class Fn>
void for_each_linked_portrait(GameFrame& f, const FrameObject& box, Fn fn) {
  const double id = value(box, alt::Textbox::box_id);
  for_each_where(
      f, type_id::DialoguePortrait, SelectionStart::select_all,
      [&](FrameObject& p) { return value(p, alt::DialoguePortrait::owner_box_id) == id; }, fn);
}

double resting_width(Sprite& box) { return 2.0 * box.image_width(); }

}  // namespace

void update_dialogue_portraits(GameFrame& f) {
  using alt::DialoguePortrait::keep_mark;
  for_each_instance(f, type_id::DialoguePortrait, [](FrameObject& p) {
    if (value(p, keep_mark) > 0) value(p, keep_mark) = kUnclaimed;
  });
  for_each_numbered(f, type_id::Textbox, [&](FrameObject& box) {
    value(box, alt::Textbox::cursor_y) = round_half_up(box.exact_x * box.exact_y);
    attach_portraits_to_textbox(f, box);
  });
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject& box) { return sprite_of(box).get_width() != resting_width(sprite_of(box)); },
      [&](FrameObject& box) {
        value(box, alt::Textbox::cursor_y) = box.exact_x * box.exact_y;
        shrink_textbox_with_portraits(f, box);
      });
  for_each_where(
      f, type_id::DialoguePortrait, SelectionStart::select_all,
      [](FrameObject& p) { return value(p, keep_mark) == kUnclaimed; }, [](FrameObject& p) { p.destroy(); });
}

void attach_portraits_to_textbox(GameFrame& f, FrameObject& box) {
  const double id = value(box, alt::Textbox::box_id);
  auto linked = [id](FrameObject& p) { return value(p, alt::DialoguePortrait::owner_box_id) == id; };
  with_kept(f, type_id::DialoguePortrait, SelectionStart::select_all, linked, [&](InstanceList& portraits) {
    for_each_selected(portraits, [&](FrameObject& p) {
      p.set_position(box.exact_x - value(p, alt::DialoguePortrait::offset_x), box.exact_y);
      p.color = Color{box.color.r, box.color.g, box.color.b, p.color.a};
    });
    mark_portraits_kept(f);
  });
  if (value(box, alt::Textbox::shake_portraits) != kShakingBox) return;
  for_each_where(f, type_id::DialoguePortrait, SelectionStart::select_all, linked, [](FrameObject& p) {
    const int b = random_int(kShakeSpread);
    const int a = random_int(kShakeSpread);
    p.set_position(p.exact_x - kShakeReach + a, p.exact_y - kShakeReach + b);
  });
}

void mark_portraits_kept(GameFrame& f) {
  for_each_selected(f.instances(type_id::DialoguePortrait), [](FrameObject& p) {
    if (value(p, alt::DialoguePortrait::keep_mark) > 0) value(p, alt::DialoguePortrait::keep_mark) = kClaimed;
  });
}

void shrink_textbox_with_portraits(GameFrame& f, FrameObject& box) {
  Sprite& b = sprite_of(box);
  const double narrowed = b.get_width() - game_manager().frame_time * kNarrowPerSecond;
  b.set_width(static_cast<float>(std::max(narrowed, resting_width(b))));
  const double scale = b.image_width() != 0 ? b.get_width() / b.image_width() : 1.0;
  for_each_linked_portrait(f, box, [scale](FrameObject& p) {
    Sprite& portrait = sprite_of(p);
    portrait.set_width(static_cast<float>(portrait.image_width() * scale));
    if (portrait.image_width() != 0) {
      portrait.set_height(static_cast<float>(portrait.image_height() * (portrait.get_width() / portrait.image_width())));
    }
  });
}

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
  const int alpha = std::clamp(trunc_i32(static_cast<float>(life) / kLifeFullAlphaAt * 255.0f), 0, 255);
  for_each_linked_portrait(f, box, [&](FrameObject* p) { p->color.a = static_cast<uint8_t>(alpha); });
}
