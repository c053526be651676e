// The watchman's three attacks in the first and second fights: the dash strike, the overhead dash
// and the stab.

#include <cmath>
#include <string>

#include "game/areas/area05/watchman_duel.h"
#include "game/kit/state_steps.h"

using namespace watchman;

namespace {

// Stored in `blockable` as the blow comes on. watchman_strike_hitbox lets a wrench move stop the
// blow just while that key is above 0.
constexpr double kBlockWindow = 15;
// The dash strike.
constexpr double kStrikeHold = 70, kStrikeParked = 80, kStrikeBehind = 112, kDashRise = 56;
// In the first fight a dodge can call the dash strike off while `safedodges` is below this; from 8
// on he swings after the dash all the same.
constexpr double kSafeDodgesMax = 8;
constexpr double kStrikeReach = 80;
// The overhead dash.
constexpr double kOverheadArrived = 300, kOverheadSide = 96, kOverheadMargin = 128;
// These cut the wind-up short. The clock is put at 300 on arrival, runs to 325, is moved to 345,
// runs to 365 and is moved to 410, so about 45 units pass between arrival and blow instead of 110.
constexpr double kOverheadGuardFrom = 320, kOverheadSkipFrom = 325, kOverheadSkipTo = 345;
constexpr double kOverheadSwingFrom = 365, kOverheadSwung = 410, kOverheadLoopUntil = 400;
// The stab.
constexpr double kStabFrom = 40, kStabStarted = 50, kStabImpact = 200, kStabRelease = 310, kStabDone = 600;
constexpr double kStabReach = 22;
constexpr int kStabDebris = 8;

// An animation frame can stay up for several passes, so callers pair this test with `once`. The
// memo must come last in the `&&`: it is then asked just in the passes that show the frame.
bool at_frame(Sprite& s, int frame) { return s.get_frame() == frame; }
constexpr auto sound_t86_17 = kind_sound<type_id::NPC, type_id::N_Silver>;
// The common end of the three attacks. It leaves `nododge` and `hasdodged` alone, so an attack
// that uses them has to clear them itself before or as it ends.
void reset_attack_keys(GameFrame& f) {
  set(f, Key::noheadblock, 0);
  set(f, Key::blockable, 0);
  // This also zeroes `atk1`, which stops naming an attack here and serves as the idle clock from
  // now on.
  stand(f);
}
// Removes the deflect flashes of the whole scene, whoever made them, once the blow is over.
void remove_effects_kind_20(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::deflect_flash) e.destroy();
  });
}
// The number goes into buffer 0 of the area state, so this suits lists with a single number. Use
// the text at once, before another list is built.
const std::string& with_number(GameFrame& f, std::string_view head, double v) {
  return property_text({head, number_text(f, v)});
}

// --- the three attacks ---

void watchman_head_marker(GameFrame& f, double x, bool change_weaknesses) {
  FrameObject& silver = first_silver(f);
  // The marker is made at the parked place and gets its real position through its stored x and y
  // below.
  Sprite* marker = make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  if (marker != nullptr) {
    value(*marker, E::type) = effect_kind::alert_mark;
    value(*marker, E::variable) = 1;
    value(*marker, E::x) = x;
    value(*marker, E::movedir) = value(the_boss(f), N::id);
    // Two sprite heights above the sprite's own y: with y 500 and a height of 100 the marker goes
    // to 300.
    value(*marker, E::y) = silver.exact_y - 2 * sprite_of(silver).get_height();
    marker->force_frame(33);
  }
  // The dash strike and the stab raise the second fight's guard here. The overhead dash passes
  // false because its path has already done so.
  if (change_weaknesses && second_fight(f)) weaknesses(f, kGuardedWeaknesses);
}

// Makes the damaging box in front of the boss unless the protagonist blocks. A block needs all
// four at once: an open window, the `wrenchattacked` key, a facing towards the boss and a move
// between the wrench attack and the wrench spin. With the boss at 400 and the protagonist at 500
// the sign is 1, so he must face -1. A blocked blow makes no box at all, while its sounds and
// swing effect have already been made by the caller.
void watchman_strike_hitbox(GameFrame& f, SavedLists saved) {
  FrameObject& boss = the_boss(f);
  FrameObject& m = protagonist(f);
  const double move = value(m, M::move1);
  const bool blocked = get(f, Key::blockable) > 0 && has(f, Key::wrenchattacked) &&
                       value(m, M::direction) != sign(m.exact_x - boss.exact_x) &&
                       move >= special_state::wrench_attack && move <= special_state::wrench_spin;
  if (!blocked) {
    spawn_hitbox_call(f, "Front", boss.exact_x + value(boss, N::direction) * kStrikeReach,
                      boss.exact_y - 0.5 * sprite_height(f), property_text({"Width,160,Height,200,HitPlayer,Damage,10"}),
                      saved);
  }
}

// Writes the stored x alone. Code that needs the new place later in the same pass should read
// N::x, not exact_x.
void arrive_from_dash(GameFrame& f) {
  const double to = get(f, MotionKey::dash_donex);
  each_boss(f, [&](FrameObject& b) { value(b, N::x) = to; });
}

// Driven by the "Underswing" frames, not by the clock: frame 3 opens the block window, frame 6
// strikes and frame 8 clears the flashes, each guarded by its own memo.
void watchman_dash_strike_swing(GameFrame& f) {
  Area05State& a = area(f);
  FrameObject& boss = the_boss(f);
  // After a dodge the window is not opened here, so the blow that follows cannot be blocked
  // through it.
  if (get(f, Key::hasdodged) == 0 && any_silver(f, [](Sprite& s) { return at_frame(s, 3); }) &&
      once(a.strike_window, f)) {
    set(f, Key::blockable, kBlockWindow);
  }
  if (any_silver(f, [](Sprite& s) { return at_frame(s, 6); }) && once(a.strike_swing, f)) {
    sound(f, sound_id::gong, 0.6, boss.exact_x, 2);
    sound(f, sound_id::electric, 1.6, boss.exact_x, -2);
    effect(f, "Front", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
           with_number(f, "Animation,Default2,AnimFrame,39,Width*,1.1,Height*,1.1,#Opacity,200,#SubOpacity,1200,"
                          "Filter,16621823,#Resize,200,Angle,45,#Angle,",
                       value(boss, N::direction) * -900));
    watchman_strike_hitbox(f, {type_id::NPC, type_id::N_Silver});
  }
  if (any_silver(f, [](Sprite& s) { return at_frame(s, 8); }) && once(a.strike_over, f)) remove_effects_kind_20(f);
}

// The dash to `to` behind the protagonist, or to his other side when a wall stands there.
void watchman_dash_strike_path(GameFrame& f, double to) {
  FrameObject& boss = the_boss(f);
  // Example: left wall at 100, protagonist at 150 facing right. Behind him is 150 - 112 = 38, past
  // the wall, so the dash goes to 150 + 112 = 262. The right wall is tested second, on the
  // corrected target, and so has the last word.
  if (to < get(f, Key::leftwall)) to = mother_x(f) + kStrikeBehind;
  if (to >= get(f, Key::rightwall)) to = mother_x(f) - kStrikeBehind;
  // Both ends are raised by the same 56, which keeps the dash level. The raised height never
  // reaches the boss's box, because the arrival takes over just the x.
  dash(f, boss.exact_x, boss.exact_y - kDashRise, to, boss.exact_y - kDashRise, false);
}

// Waits for the one pass in which the dash reports its end; missing that pass would leave the boss
// hidden.
void watchman_dash_strike_arrive(GameFrame& f) {
  if (!has(f, MotionKey::dash_donex)) return;
  // Moves the clock past the waiting stretch, so the arrival runs once and the swing is already
  // handled later in this same pass.
  set_timer(f, kCloseSwing);
  set(f, Key::nododge, 1);
  set(f, Key::noheadblock, 1);
  each_silver(f, [](Sprite& s) {
    s.set_visible(true);
    s.force_frame(2);
    s.set_animation_speed(kFastAnimationSpeed);
    s.resume_animation();
  });
  arrive_from_dash(f);
  // Has to follow the arrival: it compares the protagonist with the stored x, which is the dash's
  // end only from here on.
  turn_to_protagonist_by_value(f);
  if (get(f, Key::hasdodged) == 0) {
    FrameObject& boss = the_boss(f);
    spawn_burst_effect_call(f, value(boss, N::x), boss.exact_y - kChestHeight, {type_id::NPC});
  }
}

// The clock marks the phases: 0 starts the wind-up, from 70 it is moved to 80 and the dash begins,
// 80 to 500 waits for the dash to end, and from 500 the sprite's frames take over until frame 11
// returns him to idle.
void watchman_dash_strike(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (second_fight(f) && timer(f) < kCloseSwing) turn_to_protagonist(f);
  // Comes before the clock is advanced, so the opening happens in the attack's first pass and not
  // again.
  if (timer(f) == 0) {
    play_all(f, "Underswing");
    effect(f, "Sprites", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
           "AnimFrame,7,Width*,0.6,Height*,0.6,#Opacity,300,#SubOpacity,800,#Resize,75,Filter,16387838");
    watchman_head_marker(f, first_silver(f).exact_x, true);
  }
  add(f, Key::atk2, frame_units());
  if (timer(f) < kStrikeHold) {
    // Keeps the wind-up pose: a sprite that has run past frame 5 is put back on it until the dash
    // starts.
    silver_where(f, [](Sprite& s) { return s.get_frame() > 5; }, [](Sprite& s) { s.force_frame(5); });
  }
  if (timer(f) >= kStrikeHold && timer(f) < kStrikeParked) {
    // Leaving the 70 to 80 window at once is what keeps the dash from being started again in the
    // next pass.
    set_timer(f, kStrikeParked);
    FrameObject& m = protagonist(f);
    const double behind = m.exact_x - value(m, M::direction) * kStrikeBehind;
    silver_visible(f, false);
    watchman_dash_strike_path(f, behind);
  }
  // The first fight's reward for a dodge: the boss reappears at the dash's end and simply stands.
  // It must come before the normal arrival, since both wait for the same report; the reset puts
  // the clock at 0, so none of the later branches run in this pass.
  if (first_fight(f) && get(f, Key::hasdodged) == 1 && timer(f) >= kStrikeParked && timer(f) < kCloseSwing &&
      get(f, Key::safedodges) < kSafeDodgesMax && has(f, MotionKey::dash_donex)) {
    set(f, Key::nododge, 0);
    set(f, Key::hasdodged, 0);
    each_silver(f, [](Sprite& s) {
      s.set_visible(true);
      show_from_start(s, "Default");
    });
    arrive_from_dash(f);
    turn_to_protagonist_by_value(f);
    reset_attack_keys(f);
    add(f, Key::safedodges, 1);
  }
  if (timer(f) >= kStrikeParked && timer(f) < kCloseSwing) watchman_dash_strike_arrive(f);
  if (timer(f) >= kCloseSwing) watchman_dash_strike_swing(f);
  // Dodging is allowed again from frame 8, while the swing's last frames still play up to 11.
  if (timer(f) >= kCloseSwing && any_silver(f, [](Sprite& s) { return s.get_frame() >= 8; })) {
    set(f, Key::nododge, 0);
    set(f, Key::hasdodged, 0);
  }
  if (timer(f) >= kCloseSwing &&
      silver_where(f, [](Sprite& s) { return at_frame(s, 11); }, [](Sprite& s) { show_from_start(s, "Default"); })) {
    reset_attack_keys(f);
  }
}

void watchman_overhead_path(GameFrame& f, double to) {
  FrameObject& boss = the_boss(f);
  if (second_fight(f)) weaknesses(f, kGuardedWeaknesses);
  // Keeps the landing 128 clear of the walls. With the left wall at 100 and the protagonist at
  // 300, a target of 204 is below 228, so the dash goes to 396 on his other side.
  if (to < get(f, Key::leftwall) + kOverheadMargin) to = mother_x(f) + kOverheadSide;
  if (to >= get(f, Key::rightwall) - kOverheadMargin) to = mother_x(f) - kOverheadSide;
  dash(f, boss.exact_x, boss.exact_y - kDashRise, to, boss.exact_y - kDashRise, true);
}

void watchman_overhead_arrive(GameFrame& f) {
  silver_visible(f, true);
  set(f, Key::noheadblock, 1);
  turn_to_protagonist(f);
  arrive_from_dash(f);
  FrameObject& boss = the_boss(f);
  spawn_burst_effect_call(f, value(boss, N::x), value(boss, N::y) - kChestHeight, {type_id::NPC});
  // Uses the stored x, because the sprite has not yet been put on the boss's new place.
  watchman_head_marker(f, round_half_up(value(boss, N::x)), false);
}

void watchman_overhead_swing(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  sound(f, sound_id::gong, 0.5, boss.exact_x, 2);
  sound(f, sound_id::electric, 1.5, boss.exact_x, -2);
  effect(f, "Front", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
         with_number(f, "Animation,Default2,AnimFrame,39,Width*,1.1,Height*,1.1,#Opacity,200,#SubOpacity,1200,"
                        "Filter,16621823,#Resize,200,Angle,-135,#Angle,",
                     value(boss, N::direction) * 900));
  watchman_strike_hitbox(f, {type_id::NPC});
}

// Here the dash comes first and the wind-up after it, next to the protagonist. The clock waits
// below 300 for the dash, loops the raised pose until the swing, and is put at 410 for the blow;
// the frames then end the attack at 9.
void watchman_overhead_attack(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (second_fight(f) && timer(f) < kOverheadArrived) turn_to_protagonist(f);
  if (timer(f) == 0) {
    // The target is on the side the boss already stands on: boss at 700 and protagonist at 500
    // gives 596.
    const double beside = mother_x(f) + sign(boss.exact_x - mother_x(f)) * kOverheadSide;
    silver_visible(f, false);
    watchman_overhead_path(f, beside);
  }
  add(f, Key::atk2, frame_units());
  // The clock test and the jump to 300 make the arrival happen once per attack.
  if (has(f, MotionKey::dash_donex) && timer(f) < kOverheadArrived) {
    set_timer(f, kOverheadArrived);
    each_silver(f, [](Sprite& s) {
      s.set_animation("Overswing");
      s.force_frame(2);
      s.resume_animation();
    });
    effect(f, "Sprites", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
           "AnimFrame,7,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,800,#Resize,500,Filter,16387838");
    watchman_overhead_arrive(f);
  }
  // Loops the raised pose: past frame 4 the sprite goes back to 3, and at each return the boss
  // turns to the protagonist again, so he keeps his aim until the swing.
  if (timer(f) >= kOverheadArrived && timer(f) < kOverheadLoopUntil &&
      silver_where(f, [](Sprite& s) { return s.get_frame() > 4; },
                   [](Sprite& s) {
                     s.force_frame(3);
                     s.resume_animation();
                   })) {
    turn_to_protagonist_by_value(f);
  }
  if (timer(f) >= kOverheadGuardFrom && timer(f) < kOverheadSwung) set(f, Key::nododge, 1);
  if (timer(f) >= kOverheadSkipFrom && timer(f) < kOverheadSkipTo) {
    set_timer(f, kOverheadSkipTo);
    set(f, Key::nododge, 1);
  }
  if (timer(f) >= kOverheadSwingFrom && timer(f) < kOverheadSwung) {
    // Put at 410, the clock is beyond the loop, guard and skip ranges above, so none of them can
    // pull the sprite back or set `nododge` again during the blow.
    set_timer(f, kOverheadSwung);
    each_silver(f, [](Sprite& s) {
      s.set_animation_speed(kFastAnimationSpeed);
      s.force_frame(5);
      s.resume_animation();
    });
    set(f, Key::blockable, kBlockWindow);
    watchman_overhead_swing(f);
  }
  if (timer(f) >= kOverheadSwung && any_silver(f, [](Sprite& s) { return s.get_frame() >= 7; })) {
    set(f, Key::nododge, 0);
    remove_effects_kind_20(f);
  }
  if (timer(f) >= kOverheadSwung &&
      silver_where(f, [](Sprite& s) { return at_frame(s, 9); }, [](Sprite& s) { show_from_start(s, "Default"); })) {
    reset_attack_keys(f);
  }
}

void watchman_stab_debris(GameFrame& f, double x, double y) {
  const int dir = random_int(1000) - 500;
  const int gravity = -400 - random_int(1000);
  const int frame = 10 + random_int(2);
  // The three numbers need a buffer each, because the list below reads them all together; in a
  // shared one the last would overwrite the others.
  const std::string& dir_text = number_text(f, dir, 0);
  const std::string& gravity_text = number_text(f, gravity, 1);
  const std::string& frame_text = number_text(f, frame, 2);
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"AnimFrame,", frame_text, ",#MoveSpeed,-2000,#Gravity,", gravity_text,
                                   ",#Opacity,1000,#SubOpacity,1100,#Angle,700,#MoveDir,", dir_text}),
                    {type_id::NPC, type_id::N_Silver});
}

void watchman_stab_impact(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  const double x = boss.exact_x, y = boss.exact_y, dir = value(boss, N::direction);
  // From challenge level 1 the impact also sends out two hidden sparks, one to each side.
  if (global_number(f, global_value::challenge_level) >= 1) {
    for (const double way : {300.0, -300.0}) {
      Sprite* wave = make_effect(f, x, y - 16, level_layer::sprites);
      if (wave == nullptr) continue;
      wave->set_visible(false);
      value(*wave, E::type) = effect_kind::bouncing_spark;
      value(*wave, E::variable) = -1200;
      value(*wave, E::movedir) = way;
    }
  }
  // The `hitnormal` key chooses the impact: without it a lightning strike at the protagonist's x,
  // with it two generators starting from the boss and going opposite ways.
  if (!has(f, Key::hitnormal)) {
    Sprite* strike = make_effect(f, mother_x(f), y, level_layer::front);
    if (strike != nullptr) {
      strike->set_visible(false);
      value(*strike, E::type) = effect_kind::lightning_strike;
      strike->color.r = 255;
      strike->color.g = 206;
      strike->color.b = 253;
    }
  } else {
    for (const double way : {500.0, -500.0}) {
      Sprite* side = make_random(f, x, y, level_layer::sprites);
      if (side == nullptr) continue;
      value(*side, R::type) = random_type::generator;
      value(*side, R::value2) = 11;
      value(*side, R::value3) = way;
      value(*side, R::value6) = 75;
      value(*side, R::value7) = 10;
      text(*side, R::string) = "0,0,0,0,67";
    }
  }
  // The debris starts at the point of the stab, 22 ahead of the boss: at 400 and facing left that
  // is 378.
  for (int i = 0; i < kStabDebris; ++i) watchman_stab_debris(f, x + dir * kStabReach, y);
}

void watchman_stab_frames(GameFrame& f) {
  Area05State& a = area(f);
  FrameObject& boss = the_boss(f);
  const double x = boss.exact_x, y = boss.exact_y, dir = value(boss, N::direction);
  // Looks at the selected sprites, which the caller has narrowed to those playing "Stab". A
  // "Default" sprite with the same frame number must not set off the impact.
  auto stab_at = [&](int from) {
    bool any = false;
    for_each_selected(f.instances(type_id::N_Silver),
                      [&](FrameObject& o) { any = any || sprite_of(o).get_frame() >= from; });
    return any;
  };
  if (stab_at(4) && once(a.stab_sound, f)) sound_t86_17(f, sound_id::gong, 1, x, 2);
  // The frame decides when the impact comes, and the clock, moved to 200 here, makes it happen
  // once.
  if (stab_at(6) && timer(f) < kStabImpact) {
    set_timer(f, kStabImpact);
    shake_view(f, 25);
    spawn_effect_call(f, "Front", x + dir * kStabReach, y,
                      "AnimFrame,7,Width,128,Height,6,#Resize,800,#Opacity,300,#SubOpacity,800,Filter,16387838",
                      {type_id::NPC, type_id::N_Silver});
    spawn_effect_call(f, "Sprites", x, y - 0.5 * sprite_height(f),
                      "AnimFrame,7,Width*,0.1,Height*,0.1,#Opacity,100,#SubOpacity,240,#Resize,1600,Back",
                      {type_id::NPC, type_id::N_Silver});
    sound_t86_17(f, sound_id::crash, 2, x, 2);
    sound_t86_17(f, sound_id::ignition, 0.6, x, 2);
    watchman_stab_impact(f);
  }
  // Holds the stab's frame 8 until the release. From the impact at 200 to the release at 310 he is
  // stuck for about 110 units.
  if (timer(f) < kStabDone) {
    for_each_selected(f.instances(type_id::N_Silver), [](FrameObject& o) {
      if (sprite_of(o).get_frame() >= 8) sprite_of(o).force_frame(8);
    });
  }
}

void watchman_stab_attack(GameFrame& f) {
  // With no clock limit, unlike in the two dashes: in the second fight he follows the protagonist
  // through the whole stab.
  if (second_fight(f)) turn_to_protagonist(f);
  if (timer(f) == 0) {
    play_all(f, "Default");
    watchman_head_marker(f, first_silver(f).exact_x, true);
  }
  add(f, Key::atk2, frame_units());
  if (timer(f) >= kStabFrom && timer(f) < kStabStarted) {
    play_all(f, "Stab");
    set_timer(f, kStabStarted);
    set(f, Key::noheadblock, 1);
  }
  with_kept(f, type_id::N_Silver, SelectionStart::select_all,
            [](FrameObject& o) { return sprite_of(o).animation_is("Stab"); },
            [&](InstanceList&) { watchman_stab_frames(f); });
  if (timer(f) >= kStabRelease && timer(f) < kStabDone) {
    each_silver(f, [](Sprite& s) { s.resume_animation(); });
    // Jumping to 600 also ends the hold on frame 8, so the animation can run past frame 9 and
    // finish the attack.
    set_timer(f, kStabDone);
  }
  if (timer(f) >= kStabDone &&
      silver_where(f, [](Sprite& s) { return s.get_frame() > 9; }, [](Sprite& s) { show_from_start(s, "Default"); })) {
    // Dropped with the attack, so the next stab calls the lightning unless the key has been
    // inserted again.
    remove(f, Key::hitnormal);
    reset_attack_keys(f);
  }
}

}  // namespace

namespace {

using AttackStep = void (*)(GameFrame&);
constexpr StateStep<Attack, AttackStep> kAttackSteps[] = {
    {Attack::dash_strike, watchman_dash_strike},
    {Attack::overhead, watchman_overhead_attack},
    {Attack::stab, watchman_stab_attack},
};

}  // namespace

// Valid just while the boss is attacking; in other behaviours `atk1` can hold a clock value
// instead of an attack.
void watchman_attack_dispatch(GameFrame& f) { run_state_step(kAttackSteps, state_in<Attack>(atk1(f)), f); }
