// Move 1, Ignite: the fire boss charges in a stream of flames, sets himself alight with a burst of
// sparks and blobs that shakes and flashes the screen and hurts a protagonist close by, roars,
// and ends, or hands over to the grab's retreat leap when the grab started it. "me-move2" is the
// move's clock in ticks.

#include <cmath>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/level.h"

namespace fire_boss {

namespace {

// "me-move2": the move's milestones.
enum class IgniteStep : int { start = 0, charge = 10, ignition = 80, roar = 200, closing = 245, hand_over = 250, end = 260 };
// The frames of "Ignite": the charge loop, the ignition frame, the roar loop and the close.
enum IgniteFrame : int { charge_loop = 7, ignition_frame = 9, roar_loop = 11, roar_last = 13, closing_first = 14, last = 16 };

constexpr double kChargePeriod = 0.05, kRoarPeriod = 0.03;
constexpr double kSparkRing = 64, kSparkStep = 60, kBlobStep = 90, kBurstReach = 160;
constexpr int kIgniteSparks = 6, kBlobs = 4;

// A clock value equal to a milestone counts as reached, so neighbouring windows neither overlap
// nor leave a gap.
bool before(GameFrame& f, IgniteStep s) { return get(f, Key::move2) < static_cast<int>(s); }
bool reached(GameFrame& f, IgniteStep s) { return !before(f, s); }

// Every body at frame `from` or later (or, with `up_to`, at `from` or earlier) shows `to`.
void force_bodies(GameFrame& f, bool later, int from, int to) {
  SelectionGuard guard(f, type_id::N_Bluvanek, SelectionStart::keep);
  keep_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& o) {
    const int frame = sprite_of(o).get_frame();
    return later ? frame >= from : frame <= from;
  });
  // Jumping back and then resuming is what makes a loop: during the charge frame 9 becomes 7, so
  // frames 7 and 8 repeat.
  each_body(f, [&](Sprite& b) {
    b.force_frame(to);
    b.resume_animation();
  });
}

// `head` must end with the name of the speed property, since the number is appended straight after
// it. With 300 and 250 the speed is 300 to 549.
void flames(GameFrame& f, int base_speed, int speed_range, int half_width, const char* head) {
  const int speed = base_speed + random_int(speed_range);
  FrameObject& n = boss_box(f);
  const double y = n.exact_y - random_int(trunc_i32(boss_height(f)));
  // The + 1 makes the spread symmetrical: a half width of 24 gives offsets from -24 to 24.
  const double x = n.exact_x - half_width + random_int(2 * half_width + 1);
  boss_effect(f, "Back", x, y, property_text({head, number_to_string(speed)}));
}

// Needs the two scratch globals seeded by ignite, as the loops step them in place through
// references. Both loops add before use: from 15 the sparks go out at 75, 135 and on to 375, a
// full ring; from 45 the blobs go at 135, 225, 315 and 405.
void fire_boss_ignite_burst(GameFrame& f) {
  FrameObject& n = boss_box(f);
  const double h = boss_height(f);
  double& angle = global_number(f, global_value::scratch_angle);
  double& blob = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < kIgniteSparks; ++i) {
    angle += kSparkStep;
    const double a = angle;
    boss_effect(f, "Back", n.exact_x - 24 + cos_deg(a) * kSparkRing, n.exact_y - h / 2 + sin_deg(a) * kSparkRing,
                property_text({"Animation,Explosion 2,#AnimDestroy,1,AnimSpeed,18,#MoveDir,", number_to_string(a),
                               ",#MoveSpeed,600"}));
  }
  for (int i = 0; i < kBlobs; ++i) {
    blob += kBlobStep;
    const BoxMiddle m = box_middle(f);
    boss_random(f, "Back", m.x, m.y,
                property_text({"#Value2,1,#Value3,", number_to_string(blob),
                               ",#Value4,900,#Value5,320,#Value8,0,#Value9,-90,#Value11,0.35"}));
  }
  // Measured from the protagonist's middle, half the sprite height above its y, to an NPC's
  // position; exactly 160 still counts. However many NPCs are near, there is one hit, and without
  // a protagonist none.
  if (FrameObject* mother = first_of(f, type_id::Mother)) {
    const double px = mother->exact_x, py = mother->exact_y - sprite_of(*mother).get_height() / 2;
    const int near = count_where(f, type_id::NPC, SelectionStart::keep, [&](const FrameObject& o) {
      return std::hypot(o.exact_x - px, o.exact_y - py) <= kBurstReach;
    });
    if (near > 0) hit_protagonist(f);
  }
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    boss_effect(f, "Collisions", anchor->exact_x, anchor->exact_y,
                "#Type,16,AnimFrame,23,#Opacity,50,#SubOpacity,50,Width,1280,Height,720,Filter,255");
  }
}

// Moving the clock to 200 closes the ignition window (80 to 199), so the burst happens once per
// move. The Leap and the Flips read the burning state set here and then rise straight up.
void ignite(GameFrame& f) {
  set(f, Key::move2, static_cast<int>(IgniteStep::roar));
  set(f, Key::ignited, static_cast<int>(Burning::burning));
  set(f, Key::ignitetime, 700);
  boss_sound(f, sound_id::ignite_roar, 0.7, -3);
  boss_sound(f, sound_id::pillar_start, 0.65, -3);
  boss_sound(f, sound_id::ignition, 0.85, -3);
  global_number(f, global_value::scratch_counter) = 45;
  global_number(f, global_value::scratch_angle) = 15;
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::shake) = 40;
    value(*scroll, alt::Scroll::shakevel) = 20;
  }
  // Frame 9 stays because the charge's pull back to frame 7 ran earlier in this pass and stops
  // once the clock is at 200.
  each_body(f, [](Sprite& b) {
    b.force_frame(ignition_frame);
    b.resume_animation();
    b.set_animation_speed(15);
  });
  fire_boss_ignite_burst(f);
}

}  // namespace

void fire_boss_ignite(GameFrame& f) {
  FireBossState& state = f.state<FireBossState>();
  // Runs once per move, since putting the clock at 10 ends its own condition.
  if (before(f, IgniteStep::charge)) {
    set(f, Key::move2, static_cast<int>(IgniteStep::charge));
    boss_sound(f, sound_id::red_shot_launch, 1.25, 0);
    FrameObject& n = boss_box(f);
    boss_effect(f, "Sprites", n.exact_x, n.exact_y - boss_height(f) * 0.25,
                "Back,AnimFrame,7,Filter,905471,Width*,2,Height*,2,#Resize,-2000");
    each_body(f, [](Sprite& b) {
      b.set_animation("Ignite");
      b.restart_animation();
    });
  }
  if (before(f, IgniteStep::roar) && state.charge_flames.due(f.total_time, kChargePeriod)) {
    flames(f, 300, 250, 24, "Animation,Explosion 1,#AnimDestroy,1,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,");
  }
  if (before(f, IgniteStep::roar)) force_bodies(f, true, ignition_frame, charge_loop);
  if (reached(f, IgniteStep::ignition) && before(f, IgniteStep::roar)) ignite(f);
  if (reached(f, IgniteStep::roar) && before(f, IgniteStep::hand_over) && state.roar_flames.due(f.total_time, kRoarPeriod)) {
    flames(f, 1500, 500, 48, "Animation,Explosion 2,#AnimDestroy,1,AnimSpeed,26,#MoveDir,-90,#MoveSpeed,");
  }
  // Until 245, frames from 14 up return to 11, so the roar repeats 11 to 13; from 245 on, frames
  // up to 13 jump to 14 and the closing plays out.
  if (before(f, IgniteStep::closing)) force_bodies(f, true, closing_first, roar_loop);
  if (reached(f, IgniteStep::closing)) force_bodies(f, false, roar_last, closing_first);
  {
    SelectionGuard guard(f, type_id::N_Bluvanek, SelectionStart::keep);
    keep_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& o) { return sprite_of(o).get_frame() == last; });
    each_body(f, [](Sprite& b) {
      b.set_animation("Default");
      b.restart_animation();
    });
  }
  // move5 at 1 sends the boss on to the grab. The reset comes before the two writes that choose
  // the move and its step; with the clock then at 31, the check for `end` below fails and no
  // second reset follows.
  if (reached(f, IgniteStep::hand_over) && get(f, Key::move5) == 1) {
    reset_boss_moves(f);
    set_move(f, Move::grab);
    set(f, Key::move2, 31);
  }
  if (reached(f, IgniteStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
