// The arena boss's spear (attack 4): the body lifts and shakes, the spear winds up, grows a
// column of eight segments with two side pieces and a base, and thrusts up with a damaging hit box
// until it reaches full reach, where it bursts goop and two cannonballs. While the protagonist
// holds on to the base the clock runs slower, the side pieces can be pulled open, and the shotgun
// companion runs clear, aims at them and fires; a shot that reaches the column stuns the boss
// (the stunned mode, at the end of this file). The column rides on the spear piece every update
// (place_spear_debris).

#include <cmath>

#include "game/areas/area01/arena_boss.h"
#include "game/areas/home/home_rooms.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "game/world/world_call_wrappers.h"

using namespace arena;

namespace {

// The attack's clock (ticks of the controller's attack timer).
constexpr double kFlickerFrom = 35, kWindUp = 60, kThrustFrom = 75, kThrustEnd = 200, kSpearDown = 400;
constexpr double kSpearDownEnd = 405, kSinkFrom = 410, kSpearEnd = 440;
// Upward is negative, so the thrust runs P::offset1_y from 0 down to -400. At 2500 per unit of
// dt() that takes 400 / 2500 = 0.16, far less than the tick window from 75 to 200 suggests,
// because spear_full_reach ends the window early.
constexpr double kFullReach = -400, kThrustSpeed = 2500;
// Frames.
constexpr int kSpearFrame = 6, kSpearBlinkFrame = 11, kSegmentFrame = 36, kSegmentOpenFrame = 39,
              kSegmentBlinkFrame = 41, kSidePieceFrame = 40;
constexpr int kSegments = 8, kOpeningSegment = 2;
// The second segment hangs 2 * 48 = 96 below the spear piece, and the side pieces sit 24 above it,
// hence 96 - 24 = 72. find_target uses the same 24, so a change to one needs the other.
constexpr double kSegmentStep = 48, kBaseDrop = 226, kSideDrop = 96 - 24;
// The companion's aim.
constexpr double kNearCompanion = 256, kViewEdgeReach = 416;
// A lock needs the reticle within 52 of the target and a spread above 10, both without a break for
// 40 frame units.
constexpr double kLockReach = 52, kLockSpread = 10, kLockTicks = 40, kShotReach = 40;
// Opening and closing act on the same spread, so a pull gains 600 - 100 = 500 per unit of dt().
// Once let go, a full spread of 30 drops to the lock limit of 10 after 20 / 100 = 0.2.
constexpr double kOpenRate = 600, kCloseRate = 100, kMaxSpread = 30, kHeldSlowdown = 40;
constexpr int kHoldFrame = 3;  // the protagonist's frame that pulls nothing
constexpr double kAimHint = 219;
constexpr double kCompanionAttack = 25;

// Reads the protagonist's state anew at each call, so a step that ends the hold is seen by the
// steps after it in the same update.
bool held(GameFrame& f) { return value(protagonist(f), M::move1) == special_state::bolt_turn; }
Sprite& tavik(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }

// E::variable holds the segment's number, 1 to 8 from the top, as set by spear_build_shaft.
bool is_segment(FrameObject& e, double index) {
  return value(e, E::type) == area01_effect_kind::arena_debris && value(e, E::variable) == index;
}
bool is_base(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::pulley; }

double distance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// The point the companion aims at: 24 px above the column's second segment, with the side
// pieces' spread. Absent without a column, and then nothing is aimed at (rather than at a point
// an earlier group left behind).
struct SpearTarget {
  bool seen = false;
  double x = 0, y = 0, spread = 0;
};

// Works from the live effects at each call and keeps nothing between updates. With a column but no
// side piece the spread stays 0, which can never satisfy the lock.
SpearTarget find_target(GameFrame& f) {
  SpearTarget t;
  FrameObject* segment = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (segment == nullptr && is_segment(e, kOpeningSegment)) segment = &e;
  });
  if (segment != nullptr) {
    t.seen = true;
    t.x = segment->exact_x;
    t.y = segment->exact_y - 24;
  }
  if (FrameObject* side = first_effect(f, area01_effect_kind::arena_cover)) {
    t.spread = value(*side, E::variable2);
  }
  return t;
}

// --- the body, the sway and the spear ---

void spear_body(GameFrame& f, FrameObject& c) {
  const double t = timer(c), d = dt();
  for_part(f, piece::body, [&](FrameObject& b) {
    const double rest = value(b, P::rest_y);
    // Eases rather than jumps: each update covers dt() * 10 of what is left to a point 32 above
    // rest. With dt() at 0.016 and 32 to go, the first step is 5.12.
    if (in_closed(t, 0, kThrustEnd)) b.set_y(b.exact_y + (rest - 32 - b.exact_y) * d * 10);
    if (in_open(t, 0, 25)) set_angle(b, random_int(11) - 5);
    // Levels the body after the opening shake, which would otherwise leave it at its last random
    // tilt.
    if (in_open(t, 25, 30)) set_angle(b, 0);
    if (t >= kSinkFrom) b.set_y(b.exact_y + (rest + 20 - b.exact_y) * d * 8);
    // Comes after the other angle changes so that the shake of a held spear wins over them.
    // Nothing here levels the body again; spear_attack does that for the boss parts when the
    // attack ends.
    if (held(f)) set_angle(b, random_int(11) - 5);
  });
}

void spear_sway_shake(GameFrame& f) {
  if (!held(f)) return;
  for_parts(f, piece::swing_left, piece::swing_right, [](FrameObject& p) { set_angle(p, random_int(11) - 5); });
}

// Makes one column piece at the spear's foot, 48 below its rest height and drawn behind it. The
// position is only a start, since place_spear_debris moves the piece from then on. That function
// and clear_spear_debris find pieces by kind, so a new kind must be added to both.
Sprite& debris_piece(GameFrame& f, FrameObject& spear, int kind, int frame) {
  Sprite& e = *make_effect(f, trunc_i32(spear.exact_x), trunc_i32(value(spear, P::rest_y) + kSegmentStep),
                           level_layer::sprites);
  value(e, E::type) = kind;
  e.force_frame(frame);
  e.move_behind(spear);
  return e;
}

// Must run once per attack, as each call adds a whole new column. spear_thrust ensures this by
// moving the timer out of the wind-up window before calling it.
void spear_build_shaft(GameFrame& f, FrameObject& spear) {
  for (int k = 1; k <= kSegments; ++k) {
    Sprite& segment = debris_piece(f, spear, area01_effect_kind::arena_debris, kSegmentFrame);
    // The number doubles as the distance from the spear: segment 3 rides 3 * 48 = 144 below it.
    value(segment, E::variable) = k;
    if (k == kOpeningSegment) {
      segment.force_frame(kSegmentOpenFrame);
      Sprite& left = debris_piece(f, spear, area01_effect_kind::arena_cover, kSidePieceFrame);
      // The negative width mirrors the sprite and also marks it as the left piece:
      // place_spear_debris takes the direction of the spread from the sign of the width.
      left.set_width(-left.get_width());
      debris_piece(f, spear, area01_effect_kind::arena_cover, kSidePieceFrame);
    }
    if (k == 1) {
      Sprite& base = new_sprite(f, type_id::Gadget, trunc_i32(spear.exact_x),
                                trunc_i32(value(spear, P::rest_y) + kSegmentStep), level_layer::sprites);
      base.move_behind(spear);
    }
  }
}

void spear_reach_burst(GameFrame& f, FrameObject& spear) {
  // The tip at full reach: the 400 of the thrust plus the 64 above the spear's position where the
  // dust and the hit box are placed.
  const double x = spear.exact_x, r = value(spear, P::rest_y) - 464;
  // One goop and one ball per side, mirrored: the ball with side -1 gets a movedir of -500, the
  // other 500.
  for (double side : {-1.0, 1.0}) {
    Sprite& goop = generator(f, x + 32 * side, r, generator_kind::trail);
    value(goop, R::value3) = side < 0 ? 0 : 180;
    value(goop, R::value4) = 1200;
    value(goop, R::value5) = 800;
    value(goop, R::grey) = 1;
    Sprite& ball = *make_effect(f, trunc_i32(x), trunc_i32(r), level_layer::collisions);
    value(ball, E::type) = effect_kind::falling_bomb;
    value(ball, E::variable) = 0;
    value(ball, E::variable4) = 12;
    value(ball, E::movedir) = 500 * side;
  }
}

// Called on each update of the thrust and does nothing until the offset reaches -400.
void spear_full_reach(GameFrame& f, FrameObject& c, FrameObject& spear) {
  if (value(spear, P::offset1_y) > kFullReach) return;
  // Cuts off the overshoot of the last step, so the column ends at the same height at any frame
  // rate.
  value(spear, P::offset1_y) = kFullReach;
  value(spear, P::point_y) = value(spear, P::rest_y);
  boss_sound(f, sound_id::explosion, 1.5, spear.exact_x, -6);
  boss_sound(f, sound_id::clink, 1, spear.exact_x, -3);
  // Jumping to the end of the thrust window stops the movement and the hit boxes, and keeps the
  // burst from repeating on the next update.
  timer(c) = kThrustEnd;
  shake_view(f, 15, 10);
  Sprite& tip = *make_effect(f, trunc_i32(spear.exact_x), trunc_i32(value(spear, P::point_y) - 64), level_layer::front);
  tip.force_frame(effect_frame::flash);
  value(tip, E::subopacity) = 800;
  spear_reach_burst(f, spear);
}

void spear_thrust(GameFrame& f, FrameObject& c, FrameObject& spear) {
  // This copy serves the frame changes and the wind-up test. Later tests read timer(c) again,
  // because the wind-up block may have moved it in between.
  const double t = timer(c);
  Sprite& s = sprite_of(spear);
  if (in_open(t, kFlickerFrom, 40) || in_open(t, 45, 50)) s.force_frame(kSpearBlinkFrame);
  if (in_open(t, 40, 45) || t >= 50) s.force_frame(kSpearFrame);
  const double x = spear.exact_x, y = spear.exact_y;
  if (in_open(t, kWindUp, kThrustFrom)) {
    // Skips the rest of the wind-up window, so the sound, the dust and above all the column are
    // made once and not on each update between 60 and 75.
    timer(c) = kThrustFrom;
    boss_sound(f, sound_id::explosion, 1.2, x, -9);
    shake_view(f, 6);
    generator(f, x, y - 64, generator_kind::dust_puffs);
    spear_build_shaft(f, spear);
  }
  std::string& interact = text(tavik(f), alt::Tavik::interact);
  // The text serves as a one-time signal: clearing it makes each signal shake the view once.
  if (interact == "0,roadblock") {
    shake_view(f, 6);
    interact.clear();
  }
  if (in_open(timer(c), kThrustFrom, kThrustEnd)) {
    for_part(f, piece::spear, [](FrameObject& p) {
      value(p, P::offset1_y) -= kThrustSpeed * dt();
      // The point stays at rest height while the offset grows, so the two must be kept apart when
      // the movement is changed.
      value(p, P::point_y) = value(p, P::rest_y);
    });
    // A fresh hit box every update of the thrust: the protagonist's invincibility after a hit
    // keeps what it costs the same at any frame rate.
    Sprite& hit = *make_random(f, trunc_i32(x), trunc_i32(y - 64), level_layer::sprites);
    hit.set_height(96);
    hit.set_width(64);
    value(hit, R::HitBox::damage) = 20;
    value(hit, R::HitBox::target) = hit_target::protagonist;
    // Comes after the offset has moved, so that reaching full height is noticed in the same
    // update.
    spear_full_reach(f, c, spear);
  }
  // The latch stands after the window test, so it is consulted only inside the window. Zeroing the
  // offset takes back the -400 left by the thrust.
  if (in_open(timer(c), kSpearDown, kSpearDownEnd) && memo(f).spear_stop.starts_run(pass(f))) {
    for_part(f, piece::spear, [](FrameObject& p) { value(p, P::offset1_y) = 0; });
    boss_sound(f, sound_id::swing, 0.75, x, 1);
  }
}

// --- the companion ---

bool is_aim_hint(FrameObject& e) { return value(e, alt::MenuElement::text_id) == kAimHint; }

void spear_release_companion(GameFrame& f) {
  // A companion that is already firing keeps that mode, so letting go of the spear does not call
  // back the shot.
  if (!state_is(f, Key::companion_mode, CompanionMode::firing)) set_companion_mode(f, CompanionMode::follow);
  for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
    if (!is_aim_hint(e)) return;
    value(e, alt::MenuElement::life) = 10;
    value(e, alt::MenuElement::glyph_counter) = 2;
  });
}

void spear_aim_hint(GameFrame& f, FrameObject& c) {
  // The hint is for the stages before round2, and is left out of a boss rush.
  if (value(c, C::stage) >= as_number(ArenaStage::round2) || story_has(f, story_flag::bossrush)) return;
  FrameObject* yeska = first_of(f, type_id::N_Yeska);
  if (yeska == nullptr) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The hint follows two references: its x comes from N_Yeska, its y from the view, so it stays at
  // one screen height wherever the companion stands.
  Sprite& hint = new_sprite(f, type_id::MenuElement, trunc_i32(yeska->exact_x - 100), trunc_i32(anchor.exact_y + 420), level_layer::hud);
  value(hint, alt::MenuElement::text_id) = kAimHint;
}

void spear_show_reticle(GameFrame& f, FrameObject& c) {
  for_npcs(f, npc_kind::shotgun_companion, [](FrameObject& o) {
    // The turn towards the protagonist yields 0 when both share the same x; a companion needs a
    // side to face, so 1 is used.
    if (value(o, N::direction) == 0) value(o, N::direction) = 1;
  });
  FrameObject* side = first_effect(f, area01_effect_kind::arena_cover);
  if (side == nullptr) return;
  // The middle of the side piece's box, moved 20 right: edges at 100 and 140 give 120 + 20 = 140.
  // The y is found the same way, with 8 added.
  const float x = static_cast<float>(side->get_box_edge(BoxEdge::left) + side->get_box_edge(BoxEdge::right)) * 0.5f + 20;
  const float y = static_cast<float>(side->get_box_edge(BoxEdge::top) + side->get_box_edge(BoxEdge::bottom)) * 0.5f + 8;
  spawn_effects_kind10_11_call(f, x, y, 0, 0, {type_id::NPC, type_id::Effects, type_id::N_Controller});
  spear_aim_hint(f, c);
}

// Runs on each update while the companion mode is held: first the companion walks away, then, once
// far enough or at the edge of the view, it stops and aims. Switching to aiming ends these calls,
// so the reticle and the hint appear once.
void spear_companion_takes_aim(GameFrame& f, FrameObject& c) {
  FrameObject& m = protagonist(f);
  // The anchor marks the left edge of the view. With the anchor at 0 and a view 960 wide the
  // middle is 480, and the edge limits below lie at 64 and 896.
  const double middle = static_cast<float>(global_number(f, global_value::view_width) * 0.5) +
                        first_of(f, type_id::ViewAnchor)->exact_x;
  bool ready = false;
  for_npcs(f, npc_kind::shotgun_companion, [&](FrameObject& o) {
    if (distance(m.exact_x, m.exact_y, o.exact_x, o.exact_y) <= kNearCompanion) {
      value(o, N::moving) = 1;
      // The minus sign turns the companion away: with the protagonist at 100 and the companion at
      // 150, sign(-50) is -1 and the direction becomes 1, to the right.
      value(o, N::direction) = -sign(m.exact_x - o.exact_x);
      if (value(o, N::direction) == 0) value(o, N::direction) = 1;
    } else {
      ready = true;
    }
  });
  // Lets a cornered companion aim although the protagonist is still near; without it, it could
  // keep walking at the edge and never be ready. It relies on the direction set in the loop above.
  for_npcs(f, npc_kind::shotgun_companion, [&](FrameObject& o) {
    if (value(o, N::direction) == -1 && o.exact_x <= middle - kViewEdgeReach) ready = true;
    if (value(o, N::direction) == 1 && o.exact_x >= middle + kViewEdgeReach) ready = true;
  });
  if (!ready) return;
  for_npcs(f, npc_kind::shotgun_companion, [&](FrameObject& o) {
    value(o, N::moving) = 0;
    // Turns back to the protagonist. This can give 0, which spear_show_reticle corrects, so that
    // call must come later.
    value(o, N::direction) = sign(m.exact_x - o.exact_x);
  });
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { sprite_of(y).set_animation("Aim"); });
  set_companion_mode(f, CompanionMode::aiming);
  spear_show_reticle(f, c);
}

// Fires one shot: the key inserted at the end blocks further calls while it is present. Without a
// companion it returns before setting the key, so the chance to fire is not used up.
void spear_companion_fires(GameFrame& f, const SpearTarget& t) {
  if (has(f, Key::dontshootdamnit) || first_npc_of_kind(f, npc_kind::shotgun_companion) == nullptr) return;
  // Companions and N_Yeska objects are matched by their order in the two lists. If there are none
  // of the latter, the companion's angle is left as it was.
  const Paired yeskas = gather(f, type_id::N_Yeska, [](FrameObject&) { return true; });
  size_t k = 0;
  for_npcs(f, npc_kind::shotgun_companion, [&](FrameObject& o) {
    if (!yeskas.empty()) {
      FrameObject& y = yeskas[k];
      // The angle in degrees from a point 48 above N_Yeska to the target, in whole pixels. With
      // N_Yeska at (200, 248) and the target at (300, 100), dy is 100 - 200 = -100 and dx is 100,
      // giving -45, which points up and to the right.
      value(o, N::variable) = std::atan2(trunc_i32(t.y) - (trunc_i32(y.exact_y) - 48), trunc_i32(t.x) - trunc_i32(y.exact_x)) *
                              kDegreesPerRadian;
    }
    ++k;
  });
  set_companion(f, CompanionMode::firing, kCompanionAttack);
  run_with_all(f, destroy_effects_kind10_11_if_active, {type_id::NPC, type_id::Effects, type_id::N_Controller});
  insert(f, Key::dontshootdamnit, 0);
}

// Each reticle counts its own lock time in E::movedir. Leaving the target or letting the spread
// fall to 10 or less sets the count back to 0, so pauses are not bridged.
void spear_reticle_lock(GameFrame& f, const SpearTarget& t) {
  bool fire = false;
  for_effects(f, effect_kind::hud_blinker, [&](FrameObject& e) {
    double& lock = value(e, E::movedir);
    if (distance(e.exact_x, e.exact_y, t.x, t.y) <= kLockReach && t.spread > kLockSpread) {
      lock += frame_units();
      fire = fire || lock >= kLockTicks;
    } else {
      lock = 0;
    }
  });
  // Fires after the loop, because firing destroys effects and must not do so while they are being
  // walked through; it also limits several full locks to one shot.
  if (fire) spear_companion_fires(f, t);
}

void spear_shot_hits_target(GameFrame& f, FrameObject& c, const SpearTarget& t) {
  // From tick 400 the spear is on its way down and a shot no longer stuns.
  if (timer(c) >= kSpearDown) return;
  bool hit = false;
  for_effects(f, effect_kind::rocket_bomb, [&](FrameObject& e) {
    if (distance(e.exact_x, e.exact_y, t.x, t.y) > kShotReach) return;
    hit = true;
    e.destroy();
  });
  // Each shot in reach has been destroyed by now, but the stun below happens once however many
  // there were.
  if (!hit) return;
  generator(f, t.x, t.y, generator_kind::spark_ring);
  full_screen_flash(f, 1300);
  set_state(value(c, C::mode), ArenaMode::stunned);
  set_state(value(c, C::attack), ArenaAttack::idle);
  // Both clocks restart: mode_timer from 0 drives the stunned mode's windows, and the attack timer
  // at 0 makes spear_attack return before its own ending. The column therefore stays until
  // stunned_mode clears it.
  timer(c) = 0;
  mode_timer(c) = 0;
  const SavedLists lists = {type_id::Effects, type_id::N_Controller};
  play_sound_call(f, sound_id::enemy_hit, 0.9, 0, -3, lists);
  play_sound_call(f, sound_id::egg_crack, 0.9, 0, -2, lists);
  play_sound_call(f, static_cast<sound_id::SoundId>(area01_sound::stun), 0.8, 0, 0, lists);
  run_with_all(f, destroy_effects_kind10_11_if_active, lists);
  run_with_all(f, zero_player_state, lists);
  global_number(f, global_value::slow_motion_timer) = 30;
  remove(f, Key::keepspearing);
  if (!state_is(f, Key::companion_mode, CompanionMode::firing)) set_companion_mode(f, CompanionMode::follow);
}

// Adds to the spread that place_spear_debris reduces. The cap of 30 limits how long the spear
// stays open after the pull ends.
void open_spear(FrameObject& e) {
  double& spread = value(e, E::variable2);
  spread += kOpenRate * dt();
  if (spread > kMaxSpread) spread = kMaxSpread;
}

// Three cases by the protagonist's frame: below 3 the clock is slowed but nothing opens, at 3
// neither happens, and above 3 the clock is slowed and the pieces open.
void spear_hold_events(GameFrame& f, FrameObject& c) {
  const int frame = tavik(f).get_frame();
  if (frame != kHoldFrame) timer(c) -= kHeldSlowdown * dt();
  // Ends the hold once the spear comes down, so the protagonist does not keep hanging on to it.
  if (held(f) && timer(c) >= kSpearDown) run_with_all(f, zero_player_state, {type_id::N_Controller});
  if (frame <= kHoldFrame) return;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // The segment and the side pieces each store their own spread and must be opened together: the
    // segment's copy runs alongside, while the side piece's copy is the one used for aiming.
    if (is_segment(e, kOpeningSegment)) open_spear(e);
  });
  for_effects(f, area01_effect_kind::arena_cover, [&](FrameObject& e) { open_spear(e); });
}

}  // namespace

namespace arena {

// One update of the attack. The order matters: the thrust may build the column, the hold then sets
// the companion's mode, and only then is the target looked up, so a column made in this update can
// already be found.
void spear_attack(GameFrame& f, FrameObject& c) {
  spear_body(f, c);
  for_part(f, piece::spear, [&](FrameObject& spear) { spear_thrust(f, c, spear); });
  for_parts(f, piece::joint_left, piece::joint_right, [](FrameObject& p) { value(p, P::home_x) = 1; });
  spear_sway_shake(f);
  const double mode = get(f, Key::companion_mode);
  if (held(f) && mode == as_number(CompanionMode::follow)) {
    set_companion_mode(f, CompanionMode::held);
    value(tavik(f), alt::Tavik::movechanger) = 1;
  }
  // Compares modes by number, so the modes from held to aiming must stay next to each other in the
  // enumeration.
  if (!held(f) && mode >= as_number(CompanionMode::held) && mode <= as_number(CompanionMode::aiming)) {
    run_with_all(f, destroy_effects_kind10_11_if_active, {type_id::N_Controller});
    value(tavik(f), alt::Tavik::movechanger) = 0;
    spear_release_companion(f);
  }
  // Reads the mode again instead of using the copy above, so a companion switched to held in this
  // update starts to move at once.
  if (first_npc_of_kind(f, npc_kind::shotgun_companion) != nullptr && state_is(f, Key::companion_mode, CompanionMode::held)) {
    spear_companion_takes_aim(f, c);
  }
  const SpearTarget target = find_target(f);
  if (target.seen) {
    // A hit is handled before the reticle, since it ends the attack and clears what the lock would
    // work on.
    if (first_effect(f, effect_kind::rocket_bomb) != nullptr) spear_shot_hits_target(f, c, target);
    if (first_effect(f, effect_kind::hud_blinker) != nullptr) spear_reticle_lock(f, target);
  }
  if (held(f)) spear_hold_events(f, c);
  // An open-ended test, so a long frame that passes 440 still ends the attack.
  if (timer(c) < kSpearEnd) return;
  back_to_idle(c);
  value(tavik(f), alt::Tavik::movechanger) = 0;
  // Removes the random tilts that the shaking left on the body and the swinging parts.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { set_angle(p, 0); });
  clear_spear_debris(f);
}

void place_spear_debris(GameFrame& f) {
  const Paired spears = gather_part(f, piece::spear);
  if (spears.empty()) return;
  size_t k = 0;
  for_effects(f, area01_effect_kind::arena_debris, [&](FrameObject& e) {
    // With one spear and eight segments the index runs up to 7, so this relies on Paired accepting
    // an index beyond its size; a plain vector could not replace it.
    FrameObject& p = spears[k++];
    e.set_position(p.exact_x, p.exact_y + value(e, E::variable) * kSegmentStep);
    // Segments not yet drawn out wait behind the first one. With rest at 500 the limit is 548:
    // while the spear is at 300, segment 3 belongs at 444 and is shown, but segment 8 would be at
    // 684 and is put at 348.
    if (e.exact_y > value(p, P::rest_y) + kSegmentStep) e.set_position(p.exact_x, p.exact_y + kSegmentStep);
    if (value(e, E::variable) != kOpeningSegment) return;
    Sprite& s = sprite_of(e);
    value(e, E::variable2) -= dt() * kCloseRate;
    s.force_frame(kSegmentOpenFrame);
    // Drives the blinking: the open frame for the first 5 frame units, the blink frame up to 10,
    // then from the start.
    value(e, E::variable3) += frame_units();
    if (value(e, E::variable2) < 0) value(e, E::variable2) = 0;
    if (value(e, E::variable3) >= 5) s.force_frame(kSegmentBlinkFrame);
    if (value(e, E::variable3) >= 10) value(e, E::variable3) = 0;
  });
  k = 0;
  for_effects(f, area01_effect_kind::arena_cover, [&](FrameObject& e) {
    FrameObject& p = spears[k++];
    // The sign of the width sends the mirrored piece left and the other right: a spread of 30 puts
    // them 30 to either side of the spear.
    e.set_position(p.exact_x + width_sign(e) * value(e, E::variable2), p.exact_y + kSideDrop);
    if (value(e, E::variable2) > 0) value(e, E::variable2) -= dt() * kCloseRate;
    if (value(e, E::variable2) < 0) value(e, E::variable2) = 0;
  });
  k = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_base(g)) return;
    FrameObject& p = spears[k++];
    g.set_position(p.exact_x, round_half_up(p.exact_y) + kBaseDrop);
    g.move_to_front();
    // Must follow move_to_front, which would otherwise leave the base drawn over the spear.
    g.move_behind(p);
    // The same limit as for the segments: the base trails at 226 only once the spear has risen 226
    // - 48 = 178 above rest, and waits at 48 until then.
    if (g.exact_y > value(p, P::rest_y) + kSegmentStep) g.set_position(p.exact_x, p.exact_y + kSegmentStep);
  });
}

}  // namespace arena

// --- the stunned mode (mode 99) ---
//
// The arena boss stunned (mode 99) after the companion's shot reached the spear: the first update
// advances the stage, the pieces blink red and white while the body shakes, the spear stops with
// a sound and lets go of a protagonist still holding on, the body settles, and after 110 ticks the
// mode ends and the spear's debris is cleared (as at the spear's own end).

namespace {

// The settling window reaches past the mode's end at 110, so the body keeps easing until the mode
// is over.
constexpr double kStageTickEnd = 5, kBlinkEnd = 70, kStillEnd = 75, kSpearStopEnd = 80, kSettleEnd = 115;
constexpr double kStunEnd = 110;

void reset_movechanger(GameFrame& f) { value(*first_of(f, type_id::Tavik), alt::Tavik::movechanger) = 0; }

void stun_flash(GameFrame& f, FrameObject& c) {
  const double t = mode_timer(c);
  if (in_open(t, 0, kStageTickEnd)) {
    // Leaves the first window at once, so the stage goes up by one per stun and not on each
    // update.
    mode_timer(c) = kStageTickEnd;
    value(c, C::stage) += 1;
    reset_movechanger(f);
  }
  // Read again because the block above may have moved the timer; the first colour is thus chosen
  // for tick 5.
  const double now = mode_timer(c);
  // A cycle of 8 ticks, white for 0 to 3 and red for 4 to 7: tick 12 gives 4 and is red, tick 17
  // gives 1 and is white.
  const bool red = std::fmod(round_half_up(now), 8) > 3;
  if (in_open(now, 0, kBlinkEnd)) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (part_of(p) < 0 || part_of(p) == piece::spear) return;
      home::tint_keeping_alpha(p, kOpaque, kOpaque, kOpaque);
      if (red) home::tint_keeping_alpha(p, kOpaque, 0, 0);
    });
  }
  // Returns the parts to white, whichever colour the blinking stopped on. The spear is included
  // here although it did not blink.
  if (in_open(now, kBlinkEnd, kStillEnd)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (part_of(p) >= 0) home::tint_keeping_alpha(p, kOpaque, kOpaque, kOpaque);
    });
  }
}

void stun_body(GameFrame& f, FrameObject& c) {
  const double t = mode_timer(c), d = dt();
  for_part(f, piece::body, [&](FrameObject& b) {
    if (in_open(t, 0, kBlinkEnd)) set_angle(b, random_int(31) - 15);
    if (in_open(t, kBlinkEnd, kStillEnd)) set_angle(b, 0);
    // Eases to 20 below rest, the same height as at the end of the spear attack, so both endings
    // leave the body alike.
    if (in_open(t, kStillEnd, kSettleEnd)) b.set_y(b.exact_y + (value(b, P::rest_y) + 20 - b.exact_y) * d * 8);
  });
}

// Does the spear's stop for an attack cut short by the stun, since spear_thrust no longer gets to
// its own at tick 400.
void stun_spear(GameFrame& f, FrameObject& c) {
  FrameObject* spear = first_part(f, piece::spear);
  if (spear == nullptr || !in_open(mode_timer(c), kStillEnd, kSpearStopEnd)) return;
  if (!memo(f).stun_stop.starts_run(pass(f))) return;
  for_part(f, piece::spear, [](FrameObject& p) { value(p, P::offset1_y) = 0; });
  boss_sound(f, sound_id::swing, 0.75, spear->exact_x, 0);
  if (value(protagonist(f), M::move1) == special_state::bolt_turn) {
    run_with_all(f, zero_player_state, {type_id::BossPart, type_id::N_Controller});
  }
}

}  // namespace

namespace arena {

void stunned_mode(GameFrame& f, FrameObject& c) {
  // Without boss parts the flash is skipped, and with it the stage advance; the end of the mode
  // below does not depend on them.
  if (f.instances(type_id::BossPart).size() > 0) stun_flash(f, c);
  stun_body(f, c);
  stun_spear(f, c);
  // The end latches: a long frame that carries the timer past the five-tick window still ends it;
  // otherwise the boss would stay stunned for good.
  if (mode_timer(c) < kStunEnd) return;
  set_state(value(c, C::mode), ArenaMode::normal);
  mode_timer(c) = 0;
  reset_movechanger(f);
  clear_spear_debris(f);
}

// Used by both endings, the attack's and the stun's. It removes pieces by kind, not by owner, so
// any other pulley gadget present goes too; with nothing to remove it does nothing.
void clear_spear_debris(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.destroy();
  });
  for_effects(f, area01_effect_kind::arena_debris, [](FrameObject& e) { e.destroy(); });
  for_effects(f, area01_effect_kind::arena_cover, [](FrameObject& e) { e.destroy(); });
}

}  // namespace arena
