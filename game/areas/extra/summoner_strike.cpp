// The summoner's strike: each strike marker becomes a column of goo that bursts up from the floor,
// widens to twice its image, hurts the protagonist while it stands, then shrinks away and throws
// debris. A column that carries `variable5` 1 starts one more column 212 px to its right.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace E = alt::Effects;

// A column's stage, its `variable2`.
enum class ColumnState : int { growing = 0, full = 1, collapsing = 2 };

constexpr int kColumnFrame = 43;
// Growth is in px per second. The `Until` and `From` figures are ticks of the column's `variable`,
// which gains 60 a second: the neighbour may start after half a second and shrinking begins after
// one.
constexpr double kGrowth = 1000, kWobbleUntil = 35, kNextFrom = 30, kShrinkFrom = 60, kNextStep = 212;
constexpr double kContactReach = 0.45, kContactBelowTop = 32, kStrikeDamage = 15;

bool at(const FrameObject& e, ColumnState s) { return value(e, E::variable2) == static_cast<double>(s); }

// The column's height follows its width at the image's proportions, multiplied before it is
// divided (the kit's keep_proportions divides first, which can differ in the last bit).
void column_keeps_proportions(Sprite& c) {
  // An image without width would mean dividing by zero, so the height is left alone.
  if (c.image_width() == 0) return;
  c.set_height(static_cast<float>(c.image_height() * c.get_width() / c.image_width()));
}

// Prepares a marker that has been invisible until now. Only the width is set here; the growing
// step later in the same update supplies the matching height.
void summoner_strike_erupt(GameFrame& f, Sprite& c) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::shake) = 10;
  value(scroll, alt::Scroll::shakevel) = 12;
  play_channel_sound_call(f, sound_id::splash, 0.5, c.exact_x, -2, sound_channel::enemy_burst, {type_id::Effects});
  play_channel_sound_call(f, sound_id::energy_shot, 0.85, c.exact_x, 0, sound_channel::menu_arrival, {type_id::Effects});
  spawn_effect_call(f, "Front", c.exact_x, c.exact_y + 32,
                    property_text({"Animation,Goop Blast,Width*,1.5,Height*,1.5,#AnimDestroy,1"}), {type_id::Effects});
  c.set_visible(true);
  c.set_animation("Default3");
  c.force_frame(kColumnFrame);
  // The column starts at a tenth of its image. For an image 100 px wide that is 10 px, and at 1000
  // px a second it reaches the full 200 px after 0.19 seconds.
  c.set_width(static_cast<float>(0.1 * c.image_width()));
}

// Angle, gravity and direction take slots 0, 1 and 2, because all three texts are read by one
// property list.
void summoner_strike_debris(GameFrame& f, const FrameObject& first) {
  for (int i = 0; i < 3; ++i) {
    const int d = random_int(200) - 100;
    const int g = -random_int(300) - 400;
    const int a = random_int(800) - 400;
    spawn_effect_call(f, "Front", first.exact_x, first.exact_y,
                      property_text({"AnimFrame,44,Width*,4,Height*,4,#Angle,", list_number(f, 0, a),
                                     ",#Resize,-500,#MoveSpeed,-1200,#Gravity,", list_number(f, 1, g), ",#MoveDir,",
                                     list_number(f, 2, d)}),
                      {type_id::Effects});
  }
}

// The first shrinking update of full columns: one sound and one set of debris, at the first.
void summoner_strike_collapse(GameFrame& f) {
  // Expects the selection to hold the columns that have just been narrowed. Moving the full ones
  // to `collapsing` stops them matching here on the next update, which keeps the sound and debris
  // to one occasion.
  InstanceList& list = f.instances(type_id::Effects);
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return at(e, ColumnState::full); },
            [&](InstanceList&) {
              FrameObject& first = *first_selected(list);
              play_channel_sound_call(f, sound_id::swing, 0.5, first.exact_x, -8, sound_channel::enemy_removal,
                                      {type_id::Effects});
              for_each_selected(list, [](FrameObject& e) { value(e, E::variable2) = static_cast<double>(ColumnState::collapsing); });
              summoner_strike_debris(f, first);
            });
  // Columns narrowed past zero are destroyed before the heights are worked out from the widths. A
  // width of exactly 0 lasts one more update.
  for_each_selected(list, [](FrameObject& e) {
    if (sprite_of(e).get_width() < 0) e.destroy();
  });
  for_each_selected(list, [](FrameObject& e) { column_keeps_proportions(sprite_of(e)); });
}

// The reach is 0.45 of the current width to either side, so a column 200 px wide touches up to 90
// px from its centre. Since y grows downward, the second test spares a box that is higher than 32
// px below the column's top.
void summoner_strike_contact(GameFrame& f, Sprite& c) {
  FrameObject& box = *first_of(f, type_id::Mother);
  if (std::abs(c.exact_x - box.exact_x) > kContactReach * c.get_width()) return;
  if (box.exact_y <= c.get_box_edge(BoxEdge::top) + kContactBelowTop) return;
  hit_protagonist(f, kStrikeDamage);
}

// Narrows the selection the caller already has, rather than starting from all Effects, and hands
// each match over as a Sprite.
template <class Keep, class Fn>
void columns_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, keep, [&](FrameObject& e) { fn(sprite_of(e)); });
}

}  // namespace

// Expects the strike columns to be the selected Effects, as each step starts from that selection.
// The order matters: eruption, clock, growth, chaining, shrinking, and contact last, judged on the
// sizes and stages this update has produced.
void summoner_strike_events(GameFrame& f) {
  // A `variable` of 0 means not yet erupted. It must be tested before the clock below moves on,
  // which is what keeps the eruption from repeating.
  columns_where(f, [](FrameObject& e) { return value(e, E::variable) == 0; }, [&](Sprite& c) { summoner_strike_erupt(f, c); });
  // The angle is straightened on each update and the wobble further down tilts it again while it
  // lasts, so a column stands upright once tick 35 has passed.
  columns_where(f, [](FrameObject&) { return true; }, [](Sprite& c) {
    value(c, E::variable) += 60 * dt();
    c.set_angle(0);
  });
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return at(e, ColumnState::growing); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { sprite_of(e).set_width(static_cast<float>(sprite_of(e).get_width() + kGrowth * dt())); });
              // Clamps the overshoot of the last growth step to exactly twice the image before the
              // height is derived from the width.
              for_each_where(f, type_id::Effects, SelectionStart::keep,
                             [](FrameObject& e) { return sprite_of(e).get_width() >= 2.0 * sprite_of(e).image_width(); },
                             [](FrameObject& e) {
                               sprite_of(e).set_width(static_cast<float>(2 * sprite_of(e).image_width()));
                               value(e, E::variable2) = static_cast<double>(ColumnState::full);
                             });
              for_each_selected(list, [](FrameObject& e) { column_keeps_proportions(sprite_of(e)); });
            });
  columns_where(f, [](FrameObject& e) { return value(e, E::variable) < kWobbleUntil; },
                [](Sprite& c) { c.set_angle(static_cast<float>(random_int(5) - 2)); });
  // The chain goes on only from columns left of the view's right edge, which is what ends it.
  const double right_edge = first_of(f, type_id::ViewAnchor)->exact_x + global_number(f, global_value::view_width);
  with_kept(f, type_id::Effects, SelectionStart::keep,
            [&](FrameObject& e) { return value(e, E::variable) >= kNextFrom && value(e, E::variable5) == 1 && e.exact_x < right_edge; },
            [&](InstanceList& list) {
              // The flag is cleared on all matches, so none of them qualifies again. The new
              // column is spawned from the first match alone and carries the flag onward.
              for_each_selected(list, [](FrameObject& e) { value(e, E::variable5) = 0; });
              FrameObject& first = *first_selected(list);
              const int layer = first.layer != nullptr ? first.layer->index : 0;
              spawn_effect_call(f, layer, first.exact_x + kNextStep, first.exact_y,
                                property_text({"#Type,-1112,Invisible,#Variable5,1"}), {type_id::Effects});
            });
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return value(e, E::variable) >= kShrinkFrom; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { sprite_of(e).set_width(static_cast<float>(sprite_of(e).get_width() - kGrowth * dt())); });
              summoner_strike_collapse(f);
            });
  // Growing and full columns can hurt. As this follows the shrinking step, a column that began to
  // collapse in this update no longer does.
  columns_where(f, [](FrameObject& e) { return value(e, E::variable2) < static_cast<double>(ColumnState::collapsing); },
                [&](Sprite& c) { summoner_strike_contact(f, c); });
}

}  // namespace summoner
