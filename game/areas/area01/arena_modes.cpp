// The arena boss's two modes after the first schedule: the cannon mode and its lift floor, then
// the weak-shot mode that the lift's landing with the plate broken starts.
//
// The arena boss's cannon mode (mode 1), which the second schedule starts: the boss walks home,
// then on the mode's clock dips, bursts up with a roar, trembles upward in stages and flings the
// lift floor on its back into the air; the floor falls back and lands at 600, when the clock jumps
// to 680 and then to 350 for another round. Meanwhile the plate blinks and carries the boss's
// damage box; once the box is emptied the plate breaks, the body explodes every 10 ticks, and the
// next landing starts the weak-shot mode.

#include <cmath>

#include "game/areas/area01/arena_boss.h"
#include "game/areas/home/home_rooms.h"
#include "game/kit/fight_tools.h"
#include "game/world/enemies.h"

using namespace arena;

namespace {

namespace Lift = alt::ObstacleBox::Lift;

// Half the width of the band around home, in pixels: the boss walks while more than 64 away on
// either side and is snapped to home inside it.
constexpr double kHomeReach = 64;
// Marks on the mode clock in ticks, in rising order. A later round restarts at kSink, so the dip,
// burst and roar below it belong to the first round alone.
constexpr double kDip = 200, kBurst = 240, kRoar = 250, kRoarEnd = 255, kTrembleEnd = 325, kSink = 350;
constexpr double kRise = 450, kPromptEnd = 475, kLaunch = 510, kLaunchEnd = 515, kLaunched = 520;
constexpr double kLanding = 600, kLanded = 680, kLandedEnd = 685;
// Heights grow downward, so a negative speed rises. From -760 px/s with 1000 px/s² of fall the
// floor climbs about 289 px in 0.76 s, and after the 90 ticks from launch to landing it is about
// 15 px above where it left. Changing one of these numbers means retiming the landing.
constexpr double kLiftAbove = 192, kLaunchSpeed = -760, kLiftFall = 1000;
constexpr int kPlateFrame = 12, kPlateBlinkFrame = 13, kPlateBrokenFrame = 14;
constexpr int kPromptFrame = 33, kLandingFrame = 5;

// Gives a copy for comparing; writes go through mode_timer itself. The steps below read it afresh
// for each window because an earlier step of the same update may have moved the clock.
double clock(FrameObject& c) { return mode_timer(c); }
// The sprite's frame is where the break is stored, so forcing another frame on a broken plate
// would mend it.
bool plate_broken(FrameObject& p) { return sprite_of(p).get_frame() == kPlateBrokenFrame; }

void props_to_back(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (!is_lift_prop(p)) return;
    p.set_layer(level_layer::front);
    p.move_to_back();
  });
}

// Walks the boss home with ordinary steps and then starts the round. The later jitter of at most 4
// px stays well inside the 64 px reach, so it cannot send a running round back here.
void return_home(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double home = value(b, P::home_x);
  if (b.exact_x < home - kHomeReach && is_idle(c)) {
    set_state(value(c, C::attack), ArenaAttack::step);
    value(c, C::facing) = 1;
    // Zeroing the clock with each step keeps it from drifting towards the dip while the boss is
    // still away from home.
    mode_timer(c) = 0;
  }
  if (b.exact_x > home + kHomeReach && is_idle(c)) {
    set_state(value(c, C::attack), ArenaAttack::step);
    value(c, C::facing) = -1;
    mode_timer(c) = 0;
  }
  // The clock test makes the snap happen once: without it an idle boss at home would be put back
  // to 200 on each update and the round would not advance.
  if (in_closed(b.exact_x, home - kHomeReach, home + kHomeReach) && is_idle(c) && clock(c) < kDip) {
    b.set_x(home);
    mode_timer(c) = kDip;
    run_with_all(f, boss_attack_changed, {type_id::BossPart, type_id::N_Controller});
    props_to_back(f);
  }
}

// Picks a whole offset from -4 to 4 around home, not around the current place, so repeated calls
// do not make the body wander.
void jitter(FrameObject& b) { b.set_x(value(b, P::home_x) - 4 + random_int(9)); }

// Parks the companion in her lift mode and shows the prompt. The effect is created at -200, -200
// and its place is then given through its own fields: for a view 1000 wide and 500 high, 500 right
// of and 300 below the anchor.
void cannon_prompt(GameFrame& f) {
  set_companion(f, CompanionMode::lift, 0);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& prompt = *make_effect(f, -200, -200, level_layer::collisions);
  value(prompt, E::type) = effect_kind::alert_mark;
  value(prompt, E::variable) = 1;
  value(prompt, E::movedir) = -48;
  value(prompt, E::x) = global_number(f, global_value::view_width) * 0.5 + anchor.exact_x;
  value(prompt, E::y) = global_number(f, global_value::view_height) * 0.6 + anchor.exact_y;
  prompt.force_frame(kPromptFrame);
}

// Moves the body by a chain of independent windows on the clock. They are not exclusive: the roar
// and the first tremble both begin at 250.
void cannon_body(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double d = dt(), rest = value(b, P::rest_y);
  // Covers a share of the remaining distance per update, 10 times the frame time: at 60 updates a
  // second a gap of 60 px shrinks by 10, then by a sixth of what is left.
  if (in_open(clock(c), kDip, kBurst)) b.set_y(b.exact_y + (rest + 64 - b.exact_y) * d * 10);
  if (in_open(clock(c), kBurst, kRoar)) b.set_y(b.exact_y - 500 * d);
  if (in_open(clock(c), kRoar, kRoarEnd)) {
    // Jumping to the end of this window makes the shake and boom happen once. 255 still lies in
    // the tremble window below, so the trembling starts in this same update.
    mode_timer(c) = kRoarEnd;
    shake_view(f, 10, 15);
    boss_sound(f, sound_id::boom, 0.9, b.exact_x, -5);
  }
  if (in_open(clock(c), kRoar, kTrembleEnd)) {
    b.set_y(b.exact_y - 20 * d);
    jitter(b);
  }
  // Later rounds come in here straight from the landing, so the sink must work from whatever
  // height the body has then.
  if (in_open(clock(c), kSink, kRise)) {
    b.set_y(b.exact_y + (rest + 96 - b.exact_y) * d * 10);
    jitter(b);
  }
  if (in_open(clock(c), kRise, kLaunch)) {
    b.set_y(b.exact_y - 20 * d);
    jitter(b);
  }
  // The window is tested first on purpose: the memo is asked only inside it, and its run of
  // consecutive updates gives one prompt per round. Asking it outside the window would join the
  // rounds into one run.
  if (in_open(clock(c), kRise, kPromptEnd) && memo(f).cannon_prompt.starts_run(pass(f))) cannon_prompt(f);
  if (in_open(clock(c), kLaunch, kLaunched)) b.set_y(b.exact_y - 550 * d);
}

// The damage box rides on the body (boxes and bodies paired in order); the body shows red while
// the box's hurt counter is in (-20, -10].
void box_on_body(GameFrame& f) {
  // Puts the boxes on the bodies first and tints afterwards. cannon_plate runs later in the update
  // and moves the same boxes to the plates, so this position lasts only when there is no plate.
  // With no body or no box, the tint is left as it was.
  const Paired bodies = gather_part(f, piece::body);
  if (bodies.empty() || first_npc_of_kind(f, area01_npc_kind::arena_boss_box) == nullptr) return;
  size_t k = 0;
  for_npcs(f, area01_npc_kind::arena_boss_box, [&](FrameObject& box) {
    FrameObject& b = bodies[k++];
    box.set_position(b.exact_x, b.exact_y);
  });
  // White goes on first in each update, so the red needs no timer to end it. One hurt box is
  // enough to turn all bodies red.
  for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque); });
  bool hurt = false;
  for_npcs(f, area01_npc_kind::arena_boss_box, [&](FrameObject& box) {
    hurt = hurt || (value(box, N::vulnerable) > -20 && value(box, N::vulnerable) <= -10);
  });
  if (hurt) for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, kOpaque, 0, 0); });
}

// Uses the same window and the same 500 px/s as the body's burst, so the cannons rise with it;
// change both together. The extra offset comes to about -25 px over the ten ticks and stays until
// the weak-shot mode's start clears it.
void cannon_recoil(GameFrame& f, FrameObject& c) {
  if (!in_open(clock(c), kBurst, kRoar)) return;
  for_parts(f, piece::cannon_left, piece::cannon_right, [](FrameObject& p) {
    p.set_y(p.exact_y - 500 * dt());
    value(p, P::offset1_y) -= 150 * dt();
  });
}

void cannon_sway(GameFrame& f, FrameObject& c) {
  const double t = clock(c), d = dt();
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    double& swing = value(p, P::angle_offset1);
    // Mirrored pieces have a negative width, so the sign makes the two sides swing as mirror
    // images. For a positive width the swing goes about -50 during the dip, +63 in the burst and
    // -63 at the launch.
    const double s = width_sign(p);
    if (in_open(t, kDip, kBurst)) swing -= 75 * d * s;
    if (in_open(t, kBurst, kRoar)) swing += 380 * d * s;
    if (in_open(t, kLaunch, kLaunched)) swing -= 380 * d * s;
  });
  if (in_open(t, kLaunched, kLanded)) swing_return(f);
}

// The plate blinks on its own clock and carries the damage box; an emptied box breaks it.
bool cannon_plate(GameFrame& f) {
  // Returns whether any plate is broken, whether in this update or an earlier one, which is what
  // lets the explosions go on after the box has gone.
  const Paired plates = gather_part(f, piece::plate);
  if (plates.empty()) return false;
  for_part(f, piece::plate, [&](FrameObject& p) {
    if (plate_broken(p)) return;
    // On a plate rest_y holds the blink clock, not a height. At 60 updates a second it gains 1.5:
    // 1.5, 3 and 4.5 show the plain frame, 6 to 10.5 the blink frame, and 10.5 carries on as 0.5.
    double& blink = value(p, P::rest_y);
    blink += 90 * dt();
    sprite_of(p).force_frame(kPlateFrame);
    if (blink >= 6) sprite_of(p).force_frame(kPlateBlinkFrame);
    if (blink >= 10) blink -= 10;
  });
  size_t k = 0;
  bool emptied = false;
  for_npcs(f, area01_npc_kind::arena_boss_box, [&](FrameObject& box) {
    FrameObject& p = plates[k++];
    box.set_position(p.exact_x, p.exact_y);
    emptied = emptied || value(box, N::health) <= 0;
  });
  // The break sounds and flashes on every update while an emptied box is still there (its death
  // takes it away a few updates later), not only on the first.
  if (emptied) {
    play_sound_call(f, sound_id::explosion, 0.7, plates[0].exact_x, -4,
                    {type_id::BossPart, type_id::NPC, type_id::N_Controller});
    // One emptied box breaks all plates together. It must come before the scan below, so that the
    // break counts in this same update.
    for_part(f, piece::plate, [](FrameObject& p) { sprite_of(p).force_frame(kPlateBrokenFrame); });
    full_screen_flash(f, 800);
  }
  bool broken = false;
  for_part(f, piece::plate, [&](FrameObject& p) { broken = broken || plate_broken(p); });
  return broken;
}

// Fires on the first update of each run in which the rounded clock ends in 5 to 9. At one tick per
// update, 355 explodes, 356 to 359 belong to the same run, 360 to 364 end it, and 365 explodes
// again.
void cannon_explosions(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double rounded = std::floor(clock(c) + 0.5);
  if (std::fmod(rounded, 10) < 5 || !memo(f).cannon_explosion.starts_run(pass(f))) return;
  boss_sound(f, sound_id::explosion, 1.8, 0, -9);
  Sprite& s = sprite_of(b);
  const int h = random_int(trunc_i32(s.get_height()));
  const int w = random_int(trunc_i32(s.get_width()));
  // The height is scattered from the rest line rather than the current height, so the explosions
  // do not follow the body's dips and trembling.
  Sprite& e = *make_effect(f, trunc_i32(b.exact_x - s.image_width() + w),
                           trunc_i32(value(b, P::rest_y) - s.image_height() + h), level_layer::sprites);
  e.set_animation("Explosion 2");
}

// --- the lift floor ---

template <class Fn>
void for_floors(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (is_lift_floor(b)) fn(b);
  });
}

// Pairs floors with bodies in order, so there must be a body for each floor. With no body at all
// the floors stay where they are.
void floors_on_bodies(GameFrame& f, double above) {
  const Paired bodies = gather_part(f, piece::body);
  if (bodies.empty()) return;
  size_t k = 0;
  for_floors(f, [&](FrameObject& floor) { floor.set_y(bodies[k++].exact_y - above); });
}

// Works like the body's explosions with a cycle of six ticks: one puff per side when the rounded
// clock reaches 3, 9, 15 and so on. Puffs start up to 24 px inside the edges.
void lift_smoke(GameFrame& f, FrameObject& c, FrameObject& floor) {
  const double rounded = std::floor(clock(c) + 0.5);
  if (std::fmod(rounded, 6) < 3 || !memo(f).lift_smoke.starts_run(pass(f))) return;
  for (int side : {-1, 1}) {
    const int dy = random_int(64);
    const int dx = random_int(25);
    const double x = side < 0 ? floor.get_box_edge(BoxEdge::left) + dx : floor.get_box_edge(BoxEdge::right) - dx;
    Sprite& puff = *make_effect(f, x, trunc_i32(floor.exact_y - 16 + dy), level_layer::front);
    puff.set_animation("Smoke 2");
  }
  shake_view(f, 8);
}

void lift_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double db) {
  play_sound_call(f, sound, frequency, 0, db, {type_id::N_Controller, type_id::ObstacleBox});
}

// Carries the floor through ride, launch, flight and landing. The order matters: the landing jump
// comes before the flight step, so the floor is not moved once more after landing, and before the
// check for a broken plate, which relies on it. The first floor serves as the presence check and
// the place of the smoke; the rest applies to all floors.
void cannon_lift(GameFrame& f, FrameObject& c) {
  FrameObject* floor = nullptr;
  for_floors(f, [&](FrameObject& b) {
    if (floor == nullptr) floor = &b;
  });
  // Before 250 nothing here moves, riders included, so the body dips and bursts up while the floor
  // stays put.
  if (floor == nullptr || clock(c) < kRoar) return;
  if (clock(c) < kLaunch) floors_on_bodies(f, kLiftAbove);
  if (clock(c) >= kLanded) floors_on_bodies(f, kLiftAbove);
  if (in_open(clock(c), kRoar, kTrembleEnd)) lift_smoke(f, c, *floor);
  if (in_open(clock(c), kLaunch, kLaunchEnd) && memo(f).lift_launch.starts_run(pass(f))) {
    // The speed is set once per launch. Setting it on each update of the window would cancel the
    // fall for five ticks and throw the floor higher.
    for_floors(f, [](FrameObject& b) { value(b, Lift::speed) = kLaunchSpeed; });
    lift_sound(f, sound_id::swing, 0.6, 1);
  }
  if (in_open(clock(c), kLanding, kLanded)) mode_timer(c) = kLanded;
  if (in_open(clock(c), kLaunch, kLanded)) {
    for_floors(f, [](FrameObject& b) {
      // The place moves with the old speed before the fall is added: at 60 updates a second the
      // first step is about 12.7 px up, and the speed then drops to about -743.
      b.set_y(b.exact_y + value(b, Lift::speed) * dt());
      value(b, Lift::speed) += kLiftFall * dt();
    });
  }
  bool broken = false;
  for_part(f, piece::plate, [&](FrameObject& p) { broken = broken || plate_broken(p); });
  // The exact comparison works because the landing step above has just assigned this very value; a
  // clock merely counting up could step over it.
  if (broken && clock(c) == kLanded) {
    set_state(value(c, C::mode), ArenaMode::weak_shot);
    // Zero is what weak_shot_mode takes as its first update. It also takes the clock out of the
    // window below, so this landing makes no crash or dust and does not restart the round.
    mode_timer(c) = 0;
  }
  if (in_open(clock(c), kLanded, kLandedEnd)) {
    mode_timer(c) = kSink;
    shake_view(f, 18, 10);
    lift_sound(f, sound_id::crash, 0.7, 1);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
      sprite_of(y).force_frame(kLandingFrame);
      sprite_of(y).resume_animation();
    });
    for_parts(f, piece::cannon_left, piece::cannon_right, [&](FrameObject& p) {
      generator(f, p.exact_x, p.get_box_edge(BoxEdge::top), generator_kind::dust_puffs, level_layer::front);
    });
  }
  // Must stay last, after the floors have their final height for this update, or the riders would
  // trail behind by one step.
  keep_riders_on_floors(f);
}

}  // namespace

namespace arena {

// Runs the steps in a fixed order: homing may set the clock that the later steps read, the body
// moves before the things placed on it, and the lift comes last because it may end the round or
// the mode.
void cannon_mode(GameFrame& f, FrameObject& c) {
  for_part(f, piece::body, [&](FrameObject& b) { return_home(f, c, b); });
  for_part(f, piece::body, [&](FrameObject& b) { cannon_body(f, c, b); });
  box_on_body(f);
  cannon_recoil(f, c);
  if (clock(c) >= kDip) for_parts(f, piece::joint_left, piece::joint_right, [](FrameObject& p) { value(p, P::home_x) = 1; });
  cannon_sway(f, c);
  const bool broken = cannon_plate(f);
  if (broken) {
    if (FrameObject* b = first_part(f, piece::body)) cannon_explosions(f, c, *b);
  }
  cannon_lift(f, c);
}

// Sets props, protagonist and companions to the floors' height. It must run after the floors have
// moved, and it pairs props with floors in order.
void keep_riders_on_floors(GameFrame& f) {
  const Paired floors = gather(f, type_id::ObstacleBox, is_lift_floor);
  if (floors.empty()) return;
  size_t k = 0;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (is_lift_prop(p)) p.set_y(floors[k++].exact_y);
  });
  FrameObject& m = protagonist(f);
  for (size_t i = 0; i < floors.count; ++i) {
    const double line = floors[i].get_box_edge(BoxEdge::top) - 1;
    // The test is on height alone, not on where he stands sideways. With a top of 300 the line is
    // 299: at 310 he is raised to 299, at 299 or higher he is left alone, so he can still jump.
    if (m.exact_y <= line) continue;
    // Both the stored height and the sprite's are written, so the two agree after the correction.
    value(m, M::y) = line;
    m.set_y(line);
    break;
  }
  // The floors whose companion (paired in order) has sunk below their top take the companions.
  const Paired companions =
      gather(f, type_id::NPC, [](FrameObject& o) { return value(o, N::type) == npc_kind::shotgun_companion; });
  if (companions.empty()) return;
  Paired below;
  for (size_t i = 0; i < floors.count; ++i) {
    if (companions[i].exact_y > floors[i].get_box_edge(BoxEdge::top)) below.at[below.count++] = &floors[i];
  }
  if (below.empty()) return;
  for (size_t j = 0; j < companions.count; ++j) {
    // Companions are set on the top edge itself, while the protagonist is kept one pixel above it.
    const double top = below[j].get_box_edge(BoxEdge::top);
    value(companions[j], N::y) = top;
    companions[j].set_y(top);
  }
  k = 0;
  for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { y.set_y(below[k++].get_box_edge(BoxEdge::top)); });
}

}  // namespace arena

// --- the weak-shot mode (mode 2) ---
//
// The arena boss's weak-shot mode (mode 2), after the lift's landing with the plate broken: the
// body sinks and shakes, smokes and pulses blue, the weak point rides on it and takes the
// protagonist's hits, the cannons fire on the harder challenge levels, a hint bubble follows the
// companion, the lift floor follows the body, and a kind-6 enemy drops every 89 ticks. Destroying
// the weak point ends the mode and advances the stage to the defeat.

namespace {

// The cycle runs from 1 to 90, which gives the 89 ticks between drops. It must not restart at 0,
// since 0 means the mode's first update and would replay the start with its flash and sounds.
constexpr double kDropAt = 90, kCycleStart = 1;
constexpr double kCannonEvery = 3;  // seconds of the cannon clock "cannonsssss"
constexpr int kMostDropped = 2;
constexpr int kSunkFrame = 15;
constexpr double kSunk = 64, kWeakShotLiftAbove = 160;
constexpr double kWeakHint = 220, kHintTicks = 200;
constexpr double kHintLeft = 10, kHintRightMargin = 408;
constexpr double kSmokeEvery = 0.15;
constexpr double kHitStop = 10;
// The weak point's hit kinds (`hitby`).
constexpr double kShotHit = 1, kHeavyHit = 2;

bool is_weak_hint(FrameObject& e) { return value(e, alt::MenuElement::text_id) == kWeakHint; }

// Runs on the update where the mode clock is exactly 0. Sounds, flash, slow motion and the
// companion's recall happen even when there is no plate; the burst below needs one.
void mode_start(GameFrame& f, FrameObject& c) {
  play_sound_call(f, sound_id::boom, 0.6, 0, -2, {type_id::N_Controller});
  FrameObject* first = first_of(f, type_id::BossPart);
  play_sound_call(f, sound_id::explosion, 0.7, first != nullptr ? first->exact_x : 0, -4, {type_id::N_Controller});
  full_screen_flash(f, 1300);
  global_number(f, global_value::slow_motion_timer) = 30;
  // Clears the offsets that the burst of the cannon mode left on the cannons.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, P::offset1_y) = 0; });
  set_companion(f, CompanionMode::follow, 0);
  c.set_visible(false);
  FrameObject* plate = first_part(f, piece::plate);
  if (plate == nullptr) return;
  // The place is read before the plates are destroyed at the end, because the generators still
  // need it.
  const double x = plate->exact_x, top = plate->get_box_edge(BoxEdge::top);
  generator(f, x, top, generator_kind::spark_ring);
  boss_sound(f, sound_id::boom, 0.6, 0, -2);
  for (double heading : {-45.0, -135.0}) {
    Sprite& g = generator(f, x, top, generator_kind::trail);
    value(g, R::value3) = heading;
    value(g, R::value4) = 600;
    value(g, R::value5) = 500;
  }
  for_part(f, piece::plate, [](FrameObject& p) { p.destroy(); });
}

// --- the weak point ---

void weak_shot_hint(GameFrame& f) {
  // An open menu element, the key or the boss rush holds the hint back. The key is inserted at 0
  // as the hint's age, and age_hint removes it later, so it blocks a repeat for a time rather than
  // for good.
  if (f.instances(type_id::MenuElement).size() > 0 || has(f, Key::triedweakshot) || story_has(f, story_flag::bossrush)) return;
  FrameObject* yeska = first_of(f, type_id::N_Yeska);
  if (yeska == nullptr) return;  // nowhere to show it
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& hint = new_sprite(f, type_id::MenuElement, trunc_i32(yeska->exact_x - 80), trunc_i32(anchor.exact_y + 350),
                            level_layer::hud);
  value(hint, alt::MenuElement::text_id) = kWeakHint;
  insert(f, Key::triedweakshot, 0);
}

// Ends the mode. Leaving it means this does not run again on the next update, so one weak point
// advances the stage by one. The clock at 0 also keeps drop_enemies from dropping in the rest of
// this update.
void weak_point_destroyed(GameFrame& f, FrameObject& c) {
  set_state(value(c, C::attack), ArenaAttack::beaten);
  set_state(value(c, C::attack_seen), ArenaAttack::beaten);
  set_state(value(c, C::mode), ArenaMode::normal);
  mode_timer(c) = 0;
  value(c, C::clock) = 1;
  // body_motion no longer runs after this, so its last tilt and tint have to be undone here.
  for_part(f, piece::body, [](FrameObject& b) {
    set_angle(b, 0);
    home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque);
  });
  value(c, C::stage) += 1;
  change_music_call(f, 0, 1, 2, 0, {type_id::BossPart, type_id::NPC, type_id::N_Controller});
  call_group(f, destroy_effects_kind12, {type_id::Effects});
}

// Each hit mark is set back to 0 as it is handled, so one hit gives one reaction. The health test
// comes last, so that the white tint of the ending replaces a red one from the same update.
void weak_point_events(GameFrame& f, FrameObject& c, FrameObject& w) {
  if (value(w, N::hitby) == kShotHit) {
    value(w, N::hitby) = 0;
    weak_shot_hint(f);
  }
  if (value(w, N::hitby) == kHeavyHit) {
    value(w, N::hitby) = 0;
    global_number(f, global_value::hit_stop_timer) = kHitStop;
  }
  if (value(w, N::vulnerable) == 1) text(w, N::weaknesses) = "1,1,1,1,1,1,0";
  if (value(w, N::variable) == 1 && value(w, N::vulnerable) > -10) value(w, N::variable) = 0;
  // Red from -10 down to just above -25, a longer span than the damage box has in the cannon mode.
  if (value(w, N::vulnerable) <= -10 && value(w, N::vulnerable) > -25) {
    for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, kOpaque, 0, 0); });
  }
  if (value(w, N::health) <= 0) weak_point_destroyed(f, c);
}

// The tints last one update, since body_motion paints the body white before each call. With one
// tick per update, 40 flashes blue, 41 to 44 are white and 45 flashes light; at 90 the remainder
// is 40 again, so blue shows once more just before the cycle restarts.
void tint_pulse(GameFrame& f, FrameObject& c) {
  const double t = std::fmod(round_half_up(mode_timer(c)), 50);
  const bool blue = t > 39, light = t >= 45;
  if (blue && memo(f).tint_blue.starts_run(pass(f))) {
    for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, 0, 0, kOpaque); });
  }
  if (light && memo(f).tint_light.starts_run(pass(f))) {
    for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, 87, 201, kOpaque); });
  }
}

// The tints are layered by order: white, then the pulse, then the red of a hit. Weak points are
// placed in one loop and their events handled in the next.
void body_motion(GameFrame& f, FrameObject& c) {
  for_part(f, piece::body, [&](FrameObject& b) {
    if (mode_timer(c) == 0) {
      b.set_y(value(b, P::rest_y) + kSunk);
      sprite_of(b).force_frame(kSunkFrame);
    }
    // Picks a whole angle from -3 to 2 afresh on each update, so the tilt does not build up.
    if (mode_timer(c) >= 0) set_angle(b, random_int(6) - 3);
    home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque);
  });
  tint_pulse(f, c);
  const Paired bodies = gather_part(f, piece::body);
  size_t k = 0;
  for_npcs(f, area01_npc_kind::arena_weak_point, [&](FrameObject& w) {
    FrameObject& b = bodies[k++];
    w.set_position(b.exact_x, b.exact_y);
    value(w, N::x) = w.exact_x;
    value(w, N::y) = w.exact_y;
  });
  for_npcs(f, area01_npc_kind::arena_weak_point, [&](FrameObject& w) { weak_point_events(f, c, w); });
  // Smoke goes by the game's total time, every 0.15 s, so restarts of the mode clock do not
  // disturb it. Whatever must run on each update belongs above this return.
  if (!memo(f).weak_smoke.due(f.total_time, kSmokeEvery)) return;
  if (FrameObject* b = first_part(f, piece::body)) {
    Sprite& s = sprite_of(*b);
    const int dy = random_int(trunc_i32(s.get_height()));
    const int dx = random_int(trunc_i32(s.get_width()));
    Sprite& smoke = *make_effect(f, b->exact_x - s.image_width() + dx, value(*b, P::rest_y) - s.image_height() + dy,
                                 level_layer::sprites);
    smoke.set_animation("Smoke 1");
  }
}

// --- the cannons, the hint, the drops and the lift ---

void cannon_shot(GameFrame& f, FrameObject& cannon) {
  boss_sound(f, sound_id::explosion, 1, cannon.exact_x, -4);
  shake_view(f, 8, 10);
  const double top = cannon.get_box_edge(BoxEdge::top) - 48;
  Sprite& ball = *make_effect(f, cannon.exact_x, top, level_layer::collisions);
  value(ball, E::variable4) = 12;
  value(ball, E::type) = effect_kind::falling_bomb;
  // Gives a whole value from -750 down to -1049, so shots differ; the next line gives the two
  // cannons opposite signs.
  value(ball, E::variable) = -750 - random_int(300);
  value(ball, E::movedir) = part_of(cannon) == piece::cannon_left ? -400 : 400;
  generator(f, cannon.exact_x, top, generator_kind::spark_ring, level_layer::front);
}

// The clock gains time only from challenge level 1 up. A shot takes 3 s off instead of zeroing it,
// so 3.01 leaves 0.01 and the average rate holds. With no cannon left the function returns before
// taking anything off.
void fire_cannons(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) >= 1) add(f, Key::cannonsssss, dt());
  if (!(get(f, Key::cannonsssss) >= kCannonEvery)) return;
  const Paired cannons =
      gather(f, type_id::BossPart, [](FrameObject& p) { return part_in(p, piece::cannon_left, piece::cannon_right); });
  if (cannons.empty()) return;
  FrameObject& cannon = cannons[static_cast<size_t>(random_int(static_cast<int>(cannons.count)))];
  add(f, Key::cannonsssss, -kCannonEvery);
  cannon_shot(f, cannon);
}

// Keeps the hint 80 px left of its actor, measured from the view's anchor, and then clamps it. In
// a view 1000 wide it stays between 10 and 592: an actor 30 px right of the anchor gives -50,
// which becomes 10. Hints and actors are paired in order.
void hint_follows_companion(GameFrame& f) {
  const Paired actors = gather(f, type_id::Demo, [](FrameObject& d) { return value(d, alt::Demo::id) == npc_kind::shotgun_companion; });
  if (actors.empty()) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double right = global_number(f, global_value::view_width) - kHintRightMargin;
  size_t k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
    if (!is_weak_hint(e)) return;
    double& x = value(e, alt::MenuElement::offset_x);
    x = actors[k++].exact_x - 80 - anchor.exact_x;
    value(e, alt::MenuElement::offset_y) = 350;
    if (x < kHintLeft) x = kHintLeft;
    if (x > right) x = right;
  });
}

// Counts the key up in ticks and removes it at 200. After that a new hit may show the hint again,
// provided no menu element is left.
void age_hint(GameFrame& f) {
  if (!has(f, Key::triedweakshot)) return;
  add(f, Key::triedweakshot, frame_units());
  if (get(f, Key::triedweakshot) >= kHintTicks) remove(f, Key::triedweakshot);
}

// Drops when the clock reaches 90 and fewer than two enemy bodies exist. The restart does not
// depend on a drop, so a full arena skips its turn and waits another whole cycle.
void drop_enemies(GameFrame& f, FrameObject& c) {
  FrameObject* b = first_part(f, piece::body);
  if (b != nullptr && f.instances(type_id::FirstAreaEnemyBody).size() < kMostDropped &&
      mode_timer(c) >= kDropAt) {
    boss_sound(f, sound_id::explosion, 1.4, b->exact_x, -4.5);
    Sprite& enemy = drop_kind6_enemy(f, b->exact_x, b->exact_y, *b, b->get_box_edge(BoxEdge::top));
    value(enemy, N::enabled) = 0;
  }
  // The cycle latches: a long frame that carries the timer past the window still drops and restarts.
  if (mode_timer(c) >= kDropAt) mode_timer(c) = kCycleStart;
}

// Moves the floors and their props but not the protagonist or companions, unlike
// keep_riders_on_floors. With no body left, the props still line up with the floors.
void lift_follows_body(GameFrame& f) {
  const Paired bodies = gather_part(f, piece::body);
  const Paired floors = gather(f, type_id::ObstacleBox, is_lift_floor);
  if (floors.empty()) return;
  if (!bodies.empty()) {
    for (size_t k = 0; k < floors.count; ++k) floors[k].set_y(bodies[k].exact_y - kWeakShotLiftAbove);
  }
  size_t k = 0;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (is_lift_prop(p)) p.set_y(floors[k++].exact_y);
  });
}

}  // namespace

namespace arena {

void weak_shot_mode(GameFrame& f, FrameObject& c) {
  if (mode_timer(c) == 0) mode_start(f, c);
  // body_motion pairs weak points with bodies by index, so it is skipped when no body is left.
  if (first_part(f, piece::body) != nullptr) body_motion(f, c);
  // The weak point's end leaves the mode; the rest of the update still runs for this controller.
  fire_cannons(f);
  hint_follows_companion(f);
  age_hint(f);
  drop_enemies(f, c);
  lift_follows_body(f);
}

}  // namespace arena
