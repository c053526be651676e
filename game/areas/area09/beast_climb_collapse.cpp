// The climbing body's collapse once its box has no health left ("anim" 21), on the selected parts
// of phase group 2: it trembles, slumps sideways, roars, its goop part swells and bursts into goop
// and flecks with a flash, then leaves drift across the view while the goop drools. The timeline
// is "anim_add" in ticks; a window that completes jumps it on, so each stage (the burst above all)
// runs once.

#include "game/areas/area09/beast_boss.h"

#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/numbers.h"

using namespace beast;

namespace {

namespace E = alt::Effects;

// Window bounds in ticks, start included and end excluded. The jumps in collapse_slump and
// collapse_swell write 600 and 900 as plain numbers, so they must change together with kRoarFrom
// and kBurstAt.
constexpr double kSlumpFrom = 550, kRoarFrom = 600, kRoarEnd = 700, kRoarSound = 610, kSwellFrom = 710, kBurstAt = 900,
                 kLeavesFrom = 1100, kLeavesEnd = 2600;

double anim_add(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "anim_add"); }
// Progress from 0 to 1, shared by the slump and the swell; each sets it back to 0 on completing,
// so the next starts from nothing.
double lerp(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "anim_lerp"); }

// A part's frame-sized size with its width set and its proportions kept.
void size_keeping_shape(Sprite& s, double width) {
  s.set_width(static_cast<float>(width));
  // Uses the width just set: a 100 by 60 image given width 320 gets height 192.
  s.set_height(static_cast<float>(s.image_height() * divide_f32_or_nan(s.get_width(), s.image_width())));
}

void collapse_tremble(GameFrame& f) {
  // New random angles on each pass around a fixed pose make the tremble; nothing adds up from pass
  // to pass.
  each_part(f, beast_part::body, [](FrameObject& p) { value(p, P::target_angle) = random_int(5) - 2; });
  each_part(f, beast_part::goop, [](FrameObject& p) {
    value(p, P::offset_y) = 0;
    value(p, P::angle_offset) = random_int(20) - 10;
    Sprite& s = sprite_of(p);
    // The throb no longer runs during the collapse, so the size and colour it last left on the
    // goop part are put back here.
    s.set_width(static_cast<float>(2.0 * s.image_width()));
    s.set_height(static_cast<float>(2.0 * s.image_height()));
    player::set_colour_keeping_alpha(p, 255, 255, 255);
  });
  each_part(f, 5, [](FrameObject& p) {
    value(p, P::offset_y) = 0;
    value(p, P::angle_offset) = random_int(20) - 10;
  });
  each_part(f, 7, [](FrameObject& p) {
    value(p, P::offset_x) = 30;
    value(p, P::offset_y) = -30;
    // The arms shake around opposite right angles, this one near -90 and part 1 near 90.
    value(p, P::angle_offset) = random_int(20) - 100;
  });
  each_part(f, 9, [](FrameObject& p) { value(p, P::angle_offset) = random_int(20) + 35; });
  each_part(f, 1, [](FrameObject& p) {
    value(p, P::offset_x) = -30;
    value(p, P::offset_y) = -30;
    value(p, P::angle_offset) = random_int(20) + 80;
  });
  each_part(f, 3, [](FrameObject& p) { value(p, P::angle_offset) = random_int(20) - 55; });
  each_selected_part(f, [](FrameObject& p) {
    if (part_id(p) >= beast_part::first_segment) value(p, P::angle_offset2) = random_int(20) - 10;
  });
}

void collapse_slump(GameFrame& f) {
  Hashtable& k = keys(f);
  // Clamped to exactly 1, which the equality test at the end of this function relies on.
  if (lerp(k) > 1) k.set_int_cached(HT_SLOT(), "anim_lerp", 1);
  const double l = lerp(k);
  const double home = k.get_number_cached(HT_SLOT(), "me-bodx2");
  each_part(f, beast_part::body, [&](FrameObject& p) {
    value(p, P::target_angle) = -5 * l;
    // Reduces to home - 64 * l: the body slides 64 towards negative x, while the arms' offsets
    // grow by the same 64 the other way.
    value(p, P::target_x) = home + ((home - 64) - home) * l;
  });
  for (int arm : {7, 1}) {
    each_part(f, arm, [&](FrameObject& p) {
      value(p, P::offset_x) = 64 * l;
      value(p, P::angle_offset) = 0;
    });
  }
  each_part(f, 5, [&](FrameObject& p) {
    value(p, P::angle_offset) = 0;
    value(p, P::offset_x) = 32 * l;
  });
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    value(p, P::offset_x) = -64 * l;
    value(p, P::offset_y) = 50 * l;
    value(p, P::angle_offset) = 0;
    p.move_to_front();
    // The image changes halfway through the slump and is forced again on each later pass of it.
    if (l > 0.5) sprite_of(p).force_frame(12);
  });
  if (lerp(k) == 1) {
    // The caller reads the timeline again after this, so the roar window opens in the same pass
    // and the slump cannot run twice.
    k.set_int_cached(HT_SLOT(), "anim_add", 600);
    k.set_int_cached(HT_SLOT(), "anim_lerp", 0);
  }
}

void collapse_roar(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  // The tick test comes first, so the run check is consulted only during the first 10 ticks of the
  // roar window.
  if (anim_add(keys(f)) < kRoarSound && a.collapse_roar.starts_run(f.frame_counter)) {
    const FrameObject& view = *first_of(f, type_id::ViewAnchor);
    sound(f, sound_id::shake, 1.0, view.exact_x + 0.55 * global_number(f, global_value::view_width), -2);
  }
  each_part(f, beast_part::goop, [](FrameObject& p) { value(p, P::angle_offset) = random_int(5) - 2; });
}

void spawn_burst_goop(GameFrame& f, const FrameObject& goop) {
  double& side = global_number(f, global_value::scratch_counter);
  // Each call flips the shared sign, so successive pieces fly to alternate sides. It must hold 1
  // or -1 beforehand; a zero would leave every movedir at 0.
  side = -side;
  Sprite& g = *make_effect(f, trunc_i32(goop.exact_x), trunc_i32(goop.exact_y), level_layer::front);
  g.set_animation("Goop " + std::to_string(1 + random_int(4)));
  value(g, E::movedir) = (100 + random_int(100)) * side;
  value(g, E::movespeed) = -1200;
  value(g, E::opacity) = 800;
  value(g, E::subopacity) = 500;
  value(g, E::angle) = random_int(4000) - 2000;
  value(g, E::gravity) = -300 - random_int(750);
}

void spawn_burst_flecks(GameFrame& f, const FrameObject& goop) {
  double& side = global_number(f, global_value::scratch_counter);
  side = -side;
  Sprite& g = *make_effect(f, trunc_i32(goop.exact_x), trunc_i32(goop.exact_y), level_layer::front);
  value(g, E::type) = beast_effect::fleck;
  g.set_animation("Default3");
  g.force_frame(9);
  // A positive side spreads the directions from 90 downwards and a negative one from 90 upwards,
  // so the two halves together cover the full circle.
  value(g, E::movedir) = 90 - random_int(180) * side;
  value(g, E::movespeed) = 300 + random_int(300);
  value(g, E::slowdown) = 400;
  value(g, alt::Effects::BeastFleck::sway) = random_int(360);
}

void collapse_burst(GameFrame& f, const FrameObject& goop) {
  each_part(f, beast_part::goop, [](FrameObject& p) {
    Sprite& s = sprite_of(p);
    s.force_frame(13);
    // Sized after the frame change and without the swell's extra width, so the part drops back to
    // twice its image.
    size_keeping_shape(s, 2.0 * s.image_width());
  });
  for (int i = 0; i < 15; ++i) spawn_burst_goop(f, goop);
  for (int i = 0; i < 15; ++i) spawn_burst_flecks(f, goop);
}

void collapse_swell(GameFrame& f) {
  Hashtable& k = keys(f);
  if (lerp(k) > 1) k.set_int_cached(HT_SLOT(), "anim_lerp", 1);
  const double l = lerp(k);
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    value(p, P::angle_offset) = 0;
    Sprite& s = sprite_of(p);
    // Grows from twice the image width to 120 more, with the height following in proportion.
    size_keeping_shape(s, 2.0 * s.image_width() + 120 * l);
  });
  FrameObject* goop = first_part(f, beast_part::goop);
  // Without a goop part there is no burst and no jump: progress stays at 1 and the ticks alone
  // carry the timeline to 900.
  if (lerp(k) != 1 || goop == nullptr) return;
  // 900 is already outside the swell window, so this branch, and with it the burst, cannot be
  // reached again.
  k.set_int_cached(HT_SLOT(), "anim_add", 900);
  k.set_int_cached(HT_SLOT(), "anim_lerp", 0);
  global_number(f, global_value::slow_motion_timer) = 50;
  sound(f, sound_id::goop, 0.6, goop->exact_x, -1);
  sound(f, sound_id::goop, 0.9, goop->exact_x, -1);
  sound(f, sound_id::big_explosion, 0.8, 0, -6);
  sound(f, sound_id::big_explosion, 0.25, 0, -7);
  static const std::string kFlash = "#Type,16,Back,AnimFrame,23,Width,1280,Height,720,#Death,2";
  static const std::string kGlow = "#Type,16,Back,AnimFrame,23,Width,1280,Height,720,#Opacity,50,#SubOpacity,50,Opacity,50";
  spawn_effect_call(f, "HUD", 0, 0, kFlash, {type_id::BossPart});
  spawn_effect_call(f, "HUD", 0, 0, kGlow, {type_id::BossPart});
  // Seeds the side sign that both burst spawners flip, so it has to be set before collapse_burst.
  // With 15 goop pieces the first and last get -1, and the flecks start at 1.
  global_number(f, global_value::scratch_counter) = 1;
  shake_view(f, 40, 15);
  collapse_burst(f, *goop);
}

const std::string& leaf_text(int speed, int anim_speed) {
  return property_text({"Animation,Pallisund,#MoveDir,135,AnimSpeed,", int_to_string(10 + anim_speed), ",#MoveSpeed,",
                        int_to_string(175 + speed)});
}

void spawn_falling_leaves(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double vw = global_number(f, global_value::view_width), vh = global_number(f, global_value::view_height);
  // The slightly different intervals, 1.0 and 1.11 s, keep the top and side leaves from appearing
  // in step. Both start 16 outside the view and share one heading.
  if (a.leaf_top.due(f.total_time, 1.0)) {
    const int speed = random_int(150);
    const int anim_speed = random_int(5);
    const int x = random_int(trunc_i32(vw));
    spawn_effect_call(f, "Collisions", view.exact_x + x, view.exact_y - 16, leaf_text(speed, anim_speed), {type_id::BossPart});
  }
  if (a.leaf_side.due(f.total_time, 1.11)) {
    const int speed = random_int(150);
    const int anim_speed = random_int(5);
    const int y = random_int(trunc_i32(vh));
    spawn_effect_call(f, "Collisions", view.exact_x + vw + 16, view.exact_y + y, leaf_text(speed, anim_speed),
                      {type_id::BossPart});
  }
  // The drool now comes from the goop part instead of the body, with a higher start and a narrower
  // spread.
  climb_drool(f, beast_part::goop, -56, 80);
}

}  // namespace

void run_beast_climb_collapse(GameFrame& f) {
  Hashtable& k = keys(f);
  // Advanced once, then read afresh by each test below, because a finished stage moves it on
  // within the pass. The tests must therefore stay in time order.
  k.add_double_cached(HT_SLOT(), "anim_add", frame_units());
  if (anim_add(k) < kSlumpFrom) collapse_tremble(f);
  if (anim_add(k) >= kSlumpFrom && anim_add(k) < kRoarFrom) {
    // Stepped before the stage uses it; at 8 per second the slump takes about 0.125 s, and the
    // swell at 7 about 0.14 s.
    k.add_double_cached(HT_SLOT(), "anim_lerp", 8 * dt());
    collapse_slump(f);
  }
  if (anim_add(k) >= kRoarFrom && anim_add(k) < kRoarEnd) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    // Written again on each pass, which holds the shake at 2 for as long as the roar lasts.
    value(scroll, alt::Scroll::shake) = 2;
    collapse_roar(f);
  }
  if (anim_add(k) >= kSwellFrom && anim_add(k) < kBurstAt) {
    k.add_double_cached(HT_SLOT(), "anim_lerp", 7 * dt());
    collapse_swell(f);
  }
  // From 900 to 1100 no stage runs, which leaves a pause after the burst; from 2600 on only the
  // tick count continues.
  if (anim_add(k) >= kLeavesFrom && anim_add(k) < kLeavesEnd) spawn_falling_leaves(f);
}
