// The burrowing boss fight's ally (the N_Pimbrel sprite over an NPC logic box): while the first
// pool lasts it waits at the side and either runs in for a diving attack ("101attacking") or
// summons a charge the boss must be lured onto ("101targeting"), whose blast near the boss strikes
// it into stage 3; in stage 5 it fights beside the protagonist and hurls a glowing projectile at
// the boss's open window. The group runs from the fight's root while a controller is below stage 6.

#include <algorithm>
#include <cmath>

#include "game/areas/area02/burrowing_boss.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/world/world.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace R = alt::Randoms;
namespace M = alt::MenuElement;

// The summon's hint label (MenuElement `element_id`) and its text, the projectile's frame of the
// effects sheet, and the arena's range for a summoned charge.
constexpr double kHintLabel = -10, kSummonText = 337;
constexpr int kShotFrame = 60;
constexpr double kChargeLeft = 672, kChargeRight = 1376;


bool is_kind(const FrameObject& n, int kind) { return value(n, N::type) == kind; }
// Walks the whole list but keeps the first match in instance order. The result is null when no NPC
// has that kind, so callers test it or depend on a test made before the call.
FrameObject* first_npc(GameFrame& f, int kind) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found == nullptr && is_kind(n, kind)) found = &n;
  });
  return found;
}
bool is_charge_mark(const FrameObject& e) { return value(e, E::type) == effect_kind::hud_blinker; }
bool is_hint(const FrameObject& m) { return value(m, M::element_id) == kHintLabel; }

// The restart is explicit, so asking for the animation that is already set still plays it again
// from its beginning.
void show(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::N_Pimbrel, [animation](FrameObject& p) {
    sprite_of(p).set_animation(animation);
    sprite_of(p).restart_animation();
  });
}
void release_hints(GameFrame& f) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_hint, [](FrameObject& m) {
    value(m, M::life) = 10;
    value(m, M::glyph_counter) = 2;
    value(m, M::next_text_id) = 0;
  });
}
void remove_charge(GameFrame& f) {
  SelectionGuard all(f, {type_id::BossPart, type_id::N_Controller}, SelectionStart::select_all);
  destroy_effects_kind10_11_if_active(f);
}

// A sparkle of the summon at an ally.
void sparkle_at(GameFrame& f, const FrameObject& ally) {
  // Spread over a strip reaching up to about 96 pixels above the ally's position and about 24
  // pixels to either side of it.
  const double y = ally.exact_y - random_int(96);
  const double x = ally.exact_x - 24 + random_int(48);
  Sprite& s = *make_effect(f, x, y, level_layer::sprites);
  s.force_frame(effect_frame::summon_sparkle);
  value(s, E::movedir) = -90;
  value(s, E::movespeed) = 100;
  value(s, E::subopacity) = 100;
  value(s, E::angle) = 200 + random_int(100);
  s.set_width(static_cast<float>(0.75 * s.image_width()));
  s.set_height(static_cast<float>(0.75 * s.image_height()));
}

// --- the waiting ally: the attack run ---

constexpr double kRunReach = 212, kChargeReach = 150, kChargeAhead = 26;

// Starts the attack run by moving ally_attacking from 0 to 1; waiting_ally_events then advances
// that counter and attack_run acts on it. A run cancels the summon in progress along with its
// charge and its hint.
void run_check(GameFrame& f, FrameObject& ally) {
  FrameObject* c = first_selected(f.instances(type_id::N_Controller));
  // The ally's direction must be the opposite of the controller's facing: with a facing of 1, only
  // an ally whose direction is -1 may start. A nonzero counter means a run is already under way
  // and must not be started again.
  if (get(f, Key::ally_attacking) != 0 || c == nullptr || value(ally, N::direction) != -value(*c, C::facing)) return;
  // Horizontal distance alone counts here, and one BossPart of whatever piece within 212 pixels is
  // enough.
  if (count_where(f, type_id::BossPart, SelectionStart::select_all, [&](FrameObject& p) { return std::abs(p.exact_x - ally.exact_x) <= kRunReach; }) == 0) return;
  set(f, Key::ally_attacking, 1);
  value(ally, N::moving) = 1;
  show(f, "Run");
  remove_charge(f);
  // Puts the summon cycle back to its beginning, so a full wait follows the run. A negative
  // counter is kept as it is, which leaves its longer delay in force.
  if (get(f, Key::ally_targeting) >= 0) set(f, Key::ally_targeting, 0);
  {
    FrameObject* charge = nullptr;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (charge == nullptr && is_charge_mark(e)) charge = &e;
    });
    if (charge != nullptr) {
      play_sound_call(f, sound_id::hum, 1.0, charge->exact_x, 0, {type_id::NPC, type_id::N_Controller});
      Sprite& smoke = *make_effect(f, charge->exact_x, charge->exact_y, level_layer::collisions);
      smoke.set_animation("Smoke 2");
      smoke.set_width(static_cast<float>(smoke.get_width() * 1.6));
      smoke.set_height(static_cast<float>(smoke.get_height() * 1.6));
      projectile::set_rgb(smoke, 255, 0, 0);
    }
  }
  release_hints(f);
}

void attack_run(GameFrame& f, FrameObject& ally) {
  // The counter is the run's clock: dive at 20, slide at 50, sit at 100, run again at 130. Each
  // step has a window five units wide and moves the counter to the window's end, so it happens
  // once. For example, 21.3 enters the dive and becomes 25, which the dive's test no longer
  // accepts.
  const double t = get(f, Key::ally_attacking);
  if (t >= 20 && t < 25) {
    play_sound_call(f, sound_id::jump, 1.6, ally.exact_x, 4, {type_id::NPC, type_id::N_Controller});
    set(f, Key::ally_attacking, 25);
    show(f, "Dive");
    // Y grows downwards, so this lifts the logic box by 28 pixels at the start of the dive.
    value(ally, N::y) -= 28;
    value(ally, N::speed2) = -300;
  } else if (t >= 50 && t < 55) {
    play_sound_call(f, sound_id::slide, 1.6, ally.exact_x, 4, {type_id::NPC, type_id::N_Controller});
    set(f, Key::ally_attacking, 55);
    value(ally, N::moving) = 0;
    value(ally, N::decelerate) = 600;
  } else if (t >= 100 && t < 105) {
    set(f, Key::ally_attacking, 105);
    value(ally, N::decelerate) = 2000;
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) {
      sprite_of(p).set_animation("Sit");
      sprite_of(p).force_frame(4);
      sprite_of(p).resume_animation();
    });
  } else if (t >= 130 && t < 135) {
    set(f, Key::ally_attacking, 135);
    value(ally, N::moving) = 1;
    show(f, "Run");
  }
  // Read again because the step above may just have set 135. From here on the ally keeps running,
  // and each update tests whether it has come to a border; until then the counter simply goes on
  // growing.
  if (get(f, Key::ally_attacking) < 135) return;
  // The borders lie 128 pixels inside a view centred on x 1024. With a view 1024 pixels wide, half
  // is 512 and the run ends at x 640 or below, or at 1408 or above.
  const float half = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  // Ends the run at the side. The ally turns round to face the arena again, and the zero in
  // ally_attacking lets both the summon cycle and a later run start.
  const auto back = [&] {
    set(f, Key::ally_attacking, 0);
    value(ally, N::moving) = 0;
    value(ally, N::direction) = -value(ally, N::direction);
    value(ally, N::speed) = 0;
    show(f, "Action Idle");
  };
  // The two borders stay apart while the view is wider than 256 pixels. That matters because
  // back() flips the direction, and passing both tests in one update would flip it twice.
  if (ally.exact_x <= 1024 - half + 128) back();
  if (ally.exact_x >= half + 1024 - 128) back();
}

// --- the waiting ally: the summon and its charge ---

constexpr double kSummon = 100, kSummonDone = 105, kBlast = 350, kBlastDone = 655, kTired = 685, kTiredDone = 705;
constexpr double kRest = 800, kRestDone = 805, kIdle = 830, kIdleDone = 835;

void summon_label(GameFrame& f) {
  // Created at a provisional position; place_hints, which runs later in the same group update,
  // moves it to the ally.
  Sprite& label = new_sprite(f, type_id::MenuElement, 2000, 0, level_layer::hud);
  value(label, M::element_id) = kHintLabel;
  value(label, M::text_id) = kSummonText;
}

// Shows the explosion at the first charge mark and then takes the charge away. Without a mark
// there is no effect, but the hints are still released. Striking the boss is left to
// charge_near_boss.
void charge_blast(GameFrame& f) {
  FrameObject* charge = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (charge == nullptr && is_charge_mark(e)) charge = &e;
  });
  if (charge != nullptr) {
    // The position is copied before remove_charge, because everything below is placed around it
    // after the charge has been destroyed.
    const double x = charge->exact_x, y = charge->exact_y;
    play_sound_call(f, sound_id::explosion, 0.6, x, 0, {type_id::NPC, type_id::N_Controller});
    play_sound_call(f, sound_id::egg_crack, 0.6, x, -2, {type_id::NPC, type_id::N_Controller});
    remove_charge(f);
    Sprite& column = sand_puff(f, x, y, generator_kind::smoke_column);
    value(column, R::Generator::SmokeColumn::width) = 212;
    value(column, R::Generator::SmokeColumn::size) = 2;
    value(column, R::Generator::SmokeColumn::life) = 40;
    for (int i = 0; i < 2; ++i) {
      Sprite& jet = *make_random(f, trunc_i32(x), trunc_i32(y), level_layer::sprites);
      value(jet, R::type) = random_type::generator;
      value(jet, R::Generator::kind) = generator_kind::projectile;
      value(jet, R::value3) = -90;
      value(jet, R::value4) = 1200;
      value(jet, R::value5) = 400;
      value(jet, R::value6) = 1.5;
      text(jet, R::string) = "Blue Puff";
    }
    for (int i = 0; i < 4; ++i) {
      Sprite& ray = *make_effect(f, kParkedX, 0, level_layer::sprites);
      value(ray, E::type) = effect_kind::burst_column;
      // The four rays stand 48 pixels apart and centred on the charge, at offsets -72, -24, 24 and
      // 72. The effect itself is created at the parking position and gets its place through these
      // fields.
      value(ray, E::x) = x - 72 + i * 48;
      value(ray, E::y) = y;
      value(ray, E::variable3) = 1;
      projectile::set_rgb(ray, 254, 245, 217);
    }
    for (int i = 0; i < 6; ++i) {
      // The six sparkles start within about 112 pixels to either side of the charge and up to
      // about 180 pixels above it.
      const double sy = y - random_int(180);
      const double sx = x - 112 + random_int(224);
      Sprite& s = *make_effect(f, sx, sy, level_layer::sprites);
      s.force_frame(effect_frame::summon_sparkle);
      value(s, E::movedir) = -random_int(180);
      value(s, E::movespeed) = 200;
      value(s, E::subopacity) = 200;
      value(s, E::opacity) = 150;
      value(s, E::angle) = 400 + random_int(200);
    }
  }
  release_hints(f);
}

// `charge_x`: where the summoned charge goes (charge_point).
void summon_cycle(GameFrame& f, double charge_x) {
  // One counter drives the cycle: summon at 100, blast at 350, tired at 685, recovery at 800, and
  // idle at 830, where it returns to 0. Each step sets the counter to its inclusive upper limit,
  // so the caller must add time before calling again or the step would repeat. The blast jumps
  // from about 350 to 655, which leaves 30 units until the tired pose.
  const double t = get(f, Key::ally_targeting);
  if (t >= kSummon && t <= kSummonDone) {
    set(f, Key::ally_targeting, kSummonDone);
    show(f, "Summon");
    FrameObject* sprite = first_of(f, type_id::N_Pimbrel);
    // The charge appears at the sprite's height, or at y 0 when no sprite is found.
    spawn_effects_kind10_11_call(f, charge_x, sprite != nullptr ? sprite->exact_y : 0, 1, 1, {type_id::N_Controller});
    // The hint is for a player who has not yet managed this: it is left out once tazoruk_hurt is
    // recorded, and in the boss rush.
    if (!has(f, Key::tazoruk_hurt) && !story_has(f, HT_SLOT(), story_flag::bossrush)) summon_label(f);
  } else if (t >= kBlast && t <= kBlastDone) {
    set(f, Key::ally_targeting, kBlastDone);
    shake_view(f, 15, 30);
    charge_blast(f);
  } else if (t >= kTired && t <= kTiredDone) {
    set(f, Key::ally_targeting, kTiredDone);
    show(f, "Tired");
  } else if (t >= kRest && t <= kRestDone) {
    set(f, Key::ally_targeting, kRestDone);
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) {
      // The tired animation is held in a loop by companion_group, which sends frame 11 back to 7.
      // Forcing frame 12 steps past that test, so the rest of the animation can play out.
      sprite_of(p).force_frame(12);
      sprite_of(p).resume_animation();
    });
  } else if (t >= kIdle && t <= kIdleDone) {
    set(f, Key::ally_targeting, 0);
    show(f, "Action Idle");
  }
}

// The boss's body within 150 pixels of the charge (26 pixels ahead of it): the charge ripens, and
// a blast in this update strikes.
void charge_near_boss(GameFrame& f) {
  SelectionGuard guard(f, {type_id::Effects, type_id::BossPart}, SelectionStart::select_all);
  InstanceList& marks = f.instances(type_id::Effects);
  InstanceList& bodies = f.instances(type_id::BossPart);
  // When summon_cycle has just fired the blast, remove_charge has already run, so the strike
  // depends on the mark still being listed in this same update.
  if (keep_selected(marks, is_charge_mark) == 0) return;
  if (keep_selected(bodies, [](FrameObject& p) { return is_piece(p, piece::head); }) == 0) return;
  bool near = false;
  for_each_selected(bodies, [&](FrameObject& body, int k) {
    FrameObject* c = controller_for(f, k);
    FrameObject* mark = marks.paired(k);
    // The reference point lies 26 pixels from the body in the direction it faces. With the body at
    // 1000 and a facing of 1 it is 1026: a mark at 1170 is 144 away and counts as near, while one
    // at 860 is 166 away and does not.
    if (c != nullptr && mark != nullptr && std::abs(mark->exact_x - (value(*c, C::facing) * kChargeAhead + body.exact_x)) <= kChargeReach) near = true;
  });
  if (!near) {
    // For these marks movedir holds the time spent near the boss without a break, so leaving the
    // range sets it back to zero.
    for_each_selected(marks, [](FrameObject& e) { value(e, E::movedir) = 0; });
    return;
  }
  for_each_selected(marks, [](FrameObject& e) { value(e, E::movedir) += frame_units(); });
  with_controllers(f, [](FrameObject& c) { return state_is(value(c, C::stage), BurrowingStage::burrowing); }, [&](InstanceList& cs) {
    // The exact comparison works because summon_cycle assigns this very value at the blast. The
    // next update adds time first, so the match lasts for the update of the blast and a boss
    // arriving later is not struck.
    if (get(f, Key::ally_targeting) != kBlastDone) return;
    resets_turning_first(f);
    // The timer is cleared together with the stage change, so the stunned stage starts counting
    // from zero.
    for_each_selected(cs, [](FrameObject& c) {
      set_state(value(c, C::mode), HoleMode::spin);
      set_state(value(c, C::stage), BurrowingStage::stunned);
      value(c, C::stage_timer) = 0;
    });
    show(f, "Tired");
    set(f, Key::ally_targeting, 0);
    set(f, Key::shooting1, -1);
    set(f, Key::ally_effect, 0);
  });
  // Comes on top of the normal time added in waiting_ally_events, so a charge near the boss
  // reaches its blast sooner. The limit keeps the pause after the blast at its normal length. A
  // nonzero debug toggle turns this ripening off.
  if (global_number(f, global_value::debug_toggle_5) == 0 && get(f, Key::ally_targeting) < kBlastDone) add(f, Key::ally_targeting, 50 * dt());
}

// The order matters: a run started here gets its first step in the same update and holds back the
// summon cycle below, and charge_near_boss comes after that cycle so it can see a blast from this
// update.
void waiting_ally_events(GameFrame& f, FrameObject& ally, double charge_x) {
  with_controllers(f, [](FrameObject& c) { return state_is(value(c, C::stage), BurrowingStage::burrowing) && value(c, C::stage_timer) < 400; }, [&](InstanceList&) {
    if (get(f, Key::ally_weapon) >= 100) run_check(f, ally);
  });
  // This condition is wider than the one for starting a run, so a run already begun is carried on
  // when the boss leaves the burrowing stage.
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage) < as_number(BurrowingStage::second_form); }, [&](InstanceList&) {
    if (get(f, Key::ally_attacking) <= 0) return;
    add(f, Key::ally_attacking, frame_units());
    attack_run(f, ally);
  });
  with_controllers(f, [](FrameObject& c) { return state_is(value(c, C::stage), BurrowingStage::burrowing); }, [&](InstanceList&) {
    // The summon clock stands still during a run.
    if (get(f, Key::ally_attacking) != 0) return;
    add(f, Key::ally_targeting, frame_units());
    summon_cycle(f, charge_x);
  });
  charge_near_boss(f);
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& p) {
    p.set_position(ally.exact_x, ally.exact_y);
    // The sign of the width mirrors the sprite: an image 64 pixels wide with direction -1 gets a
    // width of -128. The size is taken from the image and not from the current width, so the
    // doubling does not build up over updates.
    sprite_of(p).set_width(static_cast<float>(sprite_of(p).image_width() * 2.0 * value(ally, N::direction)));
  });
}

// --- stage 5: the strike at the second form ---

constexpr double kWindowOpen = 325, kWindowClose = 580;
// Values of ally_attacking, which serves as the clock of the strike in this stage: the shot is
// raised at 40, thrown at 100, the ally tires at 120 and goes back to following at 170. The values
// in between are where the counter is set once a step is done.
constexpr double kStrikeSummon = 40, kStrikeHeld = 45, kStrikeThrow = 100, kStrikeFlying = 105, kStrikeTired = 120, kStrikeTiredDone = 125, kStrikeDone = 170;
constexpr double kShotSpeed = 800, kHoldAbove = 128;

bool is_shot(const FrameObject& e) { return value(e, E::type) == effect_kind::burrowing_ally_shot; }

// The first instance of a list, or null while it is empty (not the list's stand-in).
FrameObject* existing(GameFrame& f, int type) { return f.instances(type).size() > 0 ? first_of(f, type) : nullptr; }

// A shot must pass an edge by its own width or height before it goes, so it is fully out of sight:
// with the right edge at 1500 and a width of 40 it is removed beyond 1540. A side whose edge
// object is absent is not tested.
void clear_off_view_shots(GameFrame& f) {
  FrameObject* right = existing(f, type_id::ViewEdgeRight);
  FrameObject* left = existing(f, type_id::ViewEdgeLeft);
  FrameObject* bottom = existing(f, type_id::ViewEdgeBottom);
  FrameObject* top = existing(f, type_id::ViewEdgeTop);
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_shot, [&](FrameObject& e) {
    const Sprite& s = sprite_of(e);
    if ((right != nullptr && e.exact_x > right->exact_x + s.get_width()) || (left != nullptr && e.exact_x < left->exact_x - s.get_width()) ||
        (bottom != nullptr && e.exact_y > bottom->exact_y + s.get_height()) || (top != nullptr && e.exact_y < top->exact_y - s.get_height())) {
      e.destroy();
    }
  });
}

void shot_hit(GameFrame& f, FrameObject& box) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  // While a shot flies, any effect over the hit box bursts there, whatever its kind, and goes with it.
  if (keep_selected(effects, [&](FrameObject& e) { return e.overlaps(box); }) == 0) return;
  // Position, heading and layer are taken from the first overlapping effect before the whole
  // selection is destroyed. However many effects overlap, there is one burst.
  FrameObject& first = *first_selected(effects);
  const double x = first.exact_x, y = first.exact_y, heading = value(first, E::variable);
  const int layer = first.layer != nullptr ? first.layer->index : level_layer::sprites;
  Sprite& hit = *make_random(f, trunc_i32(x), trunc_i32(y), layer);
  hit.set_height(64);
  hit.set_width(128);
  value(hit, R::value2) = 50;
  value(hit, R::value3) = 0;
  value(hit, R::value4) = 5;
  for_each_selected(effects, [](FrameObject& e) { e.destroy(); });
  for (int i = 0; i < 2; ++i) {
    Sprite& smoke = *make_effect(f, x, y, level_layer::front);
    smoke.set_animation("Smoke 2");
    value(smoke, E::movespeed) = 200;
    // Scatters the smoke within about 15 degrees of the heading the effect had on impact.
    value(smoke, E::movedir) = heading - 15 + random_int(31);
    projectile::set_rgb(smoke, 196, 118, 0);
  }
}

void shot_step(GameFrame& f, FrameObject& shot) {
  const double t = get(f, Key::ally_attacking);
  FrameObject* fighter = first_npc(f, npc_kind::bomb_ally);
  FrameObject* box = first_npc(f, npc_kind::burrowing_hit_box);
  // Until the throw, the shot glides towards a point 128 pixels above the fighter, covering a
  // share of 5 * dt of the remaining distance per update. With a gap of 100 pixels and a dt of
  // 0.02 it moves 10 pixels.
  if (fighter != nullptr && t >= kStrikeHeld && t < kStrikeThrow) shot.set_y(shot.exact_y + (fighter->exact_y - kHoldAbove - shot.exact_y) * dt() * 5);
  if (box != nullptr && t >= kStrikeThrow && t < kStrikeFlying) {
    set(f, Key::ally_attacking, kStrikeFlying);
    play_sound_call(f, sound_id::swing, 1.0, shot.exact_x, 0, {type_id::NPC, type_id::Effects, type_id::N_Controller});
    // The aim is fixed once, at the throw, so the shot does not follow a box that moves
    // afterwards. It points three quarters of the box's height above the box's y: a box at (1000,
    // 350) with height 200 gives (1000, 200), and from (900, 300) that is a heading of -45
    // degrees, up and to the right.
    const double dx = trunc_i32(box->exact_x) - trunc_i32(shot.exact_x);
    const double dy = trunc_i32(box->exact_y - sprite_of(*box).get_height() * 0.75) - trunc_i32(shot.exact_y);
    value(shot, E::variable) = std::atan2(dy, dx) * kDegreesPerRadian;
    value(shot, E::angle) *= 2;
  }
  // The counter is read again because the throw above may have just changed it, and the shot then
  // moves in the same update.
  if (get(f, Key::ally_attacking) < kStrikeFlying) return;
  const double heading = value(shot, E::variable);
  shot.set_position(shot.exact_x + cos_deg(heading) * kShotSpeed * dt(), shot.exact_y + sin_deg(heading) * kShotSpeed * dt());
  for_each_instance(f, type_id::NPC, [&](FrameObject& b) {
    if (is_kind(b, npc_kind::burrowing_hit_box)) shot_hit(f, b);
  });
}

void strike_summon(GameFrame& f) {
  set(f, Key::ally_attacking, kStrikeHeld);
  // Holds the fighter for the length of the strike; stage5_strike sets the mode back to follow
  // once the counter reaches 170.
  set_state(f, Key::ally_mode, BombAllyMode::held);
  show(f, "Summon");
  // The allies are turned before the shot is made, because the direction decides on which side of
  // the ally it appears.
  for_each_instance(f, type_id::NPC, [&](FrameObject& ally) {
    if (!is_kind(ally, npc_kind::bomb_ally)) return;
    FrameObject* part = f.instances(type_id::BossPart).paired(0);
    if (part != nullptr) value(ally, N::direction) = sign(part->exact_x - ally.exact_x);
    value(ally, N::moving) = 0;
  });
  // Not tested for null here: the caller has to make sure that a bomb_ally exists, as
  // stage5_strike does.
  FrameObject* first = first_npc(f, npc_kind::bomb_ally);
  const double d = value(*first, N::direction);
  // The shot starts 72 pixels in front of the ally, so a direction of -1 puts it 72 pixels to the
  // left.
  Sprite& shot = *make_effect(f, d * 72 + first->exact_x, first->exact_y, level_layer::sprites);
  shot.force_frame(kShotFrame);
  value(shot, E::type) = effect_kind::burrowing_ally_shot;
  value(shot, E::angle) = d * 500;
  if (FrameObject* hero = first_of(f, type_id::Tavik)) shot.move_behind(*hero);
  Sprite& smoke = *make_effect(f, d * 48 + first->exact_x, first->exact_y, level_layer::sprites);
  smoke.set_animation("Smoke 2");
  value(smoke, E::movespeed) = 100;
  value(smoke, E::movedir) = 270;
}

void stage5_strike(GameFrame& f) {
  // Runs outside the timer window too, so shots that have left the view are removed at whatever
  // point the stage timer stands.
  clear_off_view_shots(f);
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) >= kWindowOpen && value(c, C::stage_timer) <= kWindowClose; }, [&](InstanceList&) {
    // The strike's clock advances, and shots take their steps, only while the stage timer is
    // between 325 and 580.
    add(f, Key::ally_attacking, frame_units());
    const double t = get(f, Key::ally_attacking);
    if (first_npc(f, npc_kind::bomb_ally) != nullptr && t >= kStrikeSummon && t < kStrikeHeld) strike_summon(f);
    for_each_numbered(f, type_id::Effects, [&](FrameObject& e) {
      if (is_shot(e)) shot_step(f, e);  // one the clean-up just took off the view still takes its step
    });
    // Read again because strike_summon and shot_step may have moved the counter since t was taken.
    const double after = get(f, Key::ally_attacking);
    if (after >= kStrikeTired && after < kStrikeTiredDone) {
      set(f, Key::ally_attacking, kStrikeTiredDone);
      show(f, "Tired");
    }
    if (get(f, Key::ally_attacking) >= kStrikeDone) set_state(f, Key::ally_mode, BombAllyMode::follow);
  });
}

// Where a summoned charge goes: 256 pixels beyond the boss away from the protagonist, or, on the
// first pool's last point, 128 pixels in front of it on his side; within the arena. Without the
// hit box the point is what the amount register holds.
double charge_point(GameFrame& f) {
  FrameObject* box = first_npc(f, npc_kind::burrowing_hit_box);
  FrameObject* hero = first_of(f, type_id::Mother);
  if (box == nullptr) return global_number(f, global_value::scratch_amount);
  // Without a hero his x counts as 0. With the box at 1000 and the hero at 1200 the sign is 1, so
  // the charge goes to 744, or to 1128 when tazoruk_hp is 1 or less.
  const double s = sign((hero != nullptr ? hero->exact_x : 0) - box->exact_x);
  if (get(f, Key::tazoruk_hp) <= 1) return std::clamp(box->exact_x + 128 * s, kChargeLeft, kChargeRight);
  // Near a wall the limit shortens the distance: a box at 800 with the hero on its right would
  // give 544, which becomes 672.
  return std::clamp(box->exact_x - 256 * s, kChargeLeft, kChargeRight);
}

void place_hints(GameFrame& f) {
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  if (anchor == nullptr) return;
  const double view_width = global_number(f, global_value::view_width);
  with_kept(f, type_id::MenuElement, SelectionStart::select_all, is_hint, [&](InstanceList& labels) {
    SelectionGuard sprites(f, type_id::N_Pimbrel, SelectionStart::select_all);
    for_each_selected(labels, [&](FrameObject& m, int k) {
      // Offsets are measured from the view anchor, so the label keeps its place on the screen as
      // the view scrolls. When no sprite is paired with it, the label keeps its previous offset.
      if (FrameObject* p = f.instances(type_id::N_Pimbrel).paired(k)) value(m, M::offset_x) = p->exact_x - anchor->exact_x - 112;
    });
    for_each_selected(labels, [&](FrameObject& m) {
      value(m, M::offset_y) = 430;
      m.set_position(round_half_up(value(m, M::offset_x) + anchor->exact_x), round_half_up(value(m, M::offset_y) + anchor->exact_y));
      // Keeps a 32 pixel margin on the left. With the anchor at 500 and the sprite at 560 the
      // offset is -52, which would put the label at 448; it is moved to 532 instead.
      if (m.exact_x < anchor->exact_x + 32) {
        value(m, M::offset_x) = 32;
        m.set_x(round_half_up(value(m, M::offset_x) + anchor->exact_x));
      }
      // Tested after the left margin and on the corrected position, so the right margin wins for a
      // label too wide to satisfy both.
      if (value(m, M::width) + m.exact_x > anchor->exact_x + view_width - 32) {
        value(m, M::offset_x) = view_width - 32 - value(m, M::width);
        m.set_x(round_half_up(value(m, M::offset_x) + anchor->exact_x));
      }
    });
  });
}

void companion_group(GameFrame& f) {
  // Worked out once before the loop, so all waiting allies in this update are given the same
  // point.
  const double charge_x = charge_point(f);
  for_each_numbered(f, type_id::NPC, [&](FrameObject& n) {
    if (is_kind(n, npc_kind::waiting_ally)) waiting_ally_events(f, n, charge_x);
  });
  if (count_where(f, type_id::N_Pimbrel, SelectionStart::select_all, [](FrameObject& p) { return sprite_of(p).animation_is("Summon"); }) > 0) {
    add(f, Key::ally_effect, frame_units());
    if (get(f, Key::ally_effect) >= 9) {
      // Subtracting 9 instead of clearing keeps the remainder, so sparkles hold their average pace
      // at uneven frame times: 9.5 leaves 0.5 for the next one. At most one round of sparkles is
      // made per update.
      add(f, Key::ally_effect, -9);
      if (FrameObject* w = first_npc(f, npc_kind::waiting_ally)) sparkle_at(f, *w);
      if (FrameObject* a = first_npc(f, npc_kind::bomb_ally)) sparkle_at(f, *a);
    }
  }
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) {
    Sprite& s = sprite_of(p);
    // Repeats frames 7 to 11 for as long as the ally is tired; summon_cycle ends the loop by
    // forcing frame 12.
    if (s.animation_is("Tired") && s.get_frame() == 11) {
      s.force_frame(7);
      s.resume_animation();
    }
  });
  // Has to follow the NPC loop, so that a label created in this update is placed before the group
  // ends.
  place_hints(f);
  with_controllers(f, [](FrameObject& c) { return state_is(value(c, C::stage), BurrowingStage::second_form); }, [&](InstanceList&) { stage5_strike(f); });
}

}  // namespace
}  // namespace burrowing

// Meant to run once per update: each call adds a frame's time to the ally's counters, so a second
// call would make the attacks run at double pace.
void burrowing_companion_events(GameFrame& f) { burrowing::companion_group(f); }
