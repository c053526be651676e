// The arena boss's cannon mode (mode 1), which the second schedule starts: the boss walks home,
// then on the mode's clock dips, bursts up with a roar, trembles upward in stages and flings the
// lift floor on its back into the air; the floor falls back and lands at 600, when the clock jumps
// to 680 and then to 350 for another round. Meanwhile the plate blinks and carries the boss's
// damage box; once the box is emptied the plate breaks, the body explodes every 10 ticks, and the
// next landing starts the weak-shot mode.

#include <cmath>

#include "game/areas/area01/arena_boss_internal.h"
#include "game/areas/home/home_rooms.h"

using namespace arena;

namespace {

namespace Lift = alt::ObstacleBox::Lift;

// Pixels either side of the body's home_x that return_home accepts as being home: with home_x at
// 896, that is 832 to 960.
constexpr double kHomeReach = 64;
// Ticks of the mode's clock. The windows between them are tested as open intervals, so a step that
// sets the clock to the end of its window has left that window and does not run again, as with the
// roar.
constexpr double kDip = 200, kBurst = 240, kRoar = 250, kRoarEnd = 255, kTrembleEnd = 325, kSink = 350;
constexpr double kRise = 450, kPromptEnd = 475, kLaunch = 510, kLaunchEnd = 515, kLaunched = 520;
constexpr double kLanding = 600, kLanded = 680, kLandedEnd = 685;
// Speeds are in pixels a second and y grows downward, so the launch is negative. Thrown at -760
// against a fall of 1000, the floor peaks about 289 px up (760 * 760 / 2000) and is back near its
// start after 1.5 s, which at 60 ticks a second is the 90 ticks from kLaunch to kLanding.
constexpr double kLiftAbove = 192, kLaunchSpeed = -760, kLiftFall = 1000;
constexpr int kPlateFrame = 12, kPlateBlinkFrame = 13, kPlateBrokenFrame = 14;
constexpr int kPromptFrame = 33, kLandingFrame = 5;

// Gives a copy, for reading only; a step that moves the clock has to assign through mode_timer(c).
double clock(FrameObject& c) { return mode_timer(c); }
// The displayed frame is itself the broken flag, so forcing another frame on a broken plate would
// mend it.
bool plate_broken(FrameObject& p) { return sprite_of(p).get_frame() == kPlateBrokenFrame; }

void props_to_back(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (!is_lift_prop(p)) return;
    p.set_layer(level_layer::front);
    p.move_to_back();
  });
}

// Walks the body home with ordinary step attacks, one at a time since each branch waits for the
// idle. The clock is put back to 0 at each step, so nothing timed from kDip onward starts before
// the body has arrived.
void return_home(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double home = value(b, P::home_x);
  if (b.exact_x < home - kHomeReach && is_idle(c)) {
    value(c, C::attack) = n(ArenaAttack::step);
    value(c, C::facing) = 1;
    mode_timer(c) = 0;
  }
  if (b.exact_x > home + kHomeReach && is_idle(c)) {
    value(c, C::attack) = n(ArenaAttack::step);
    value(c, C::facing) = -1;
    mode_timer(c) = 0;
  }
  // Within reach, the body snaps to home and the clock jumps to 200. The test for a clock below
  // kDip makes this happen once: later rounds restart at 350 and must not have their pose reset
  // here.
  if (in_closed(b.exact_x, home - kHomeReach, home + kHomeReach) && is_idle(c) && clock(c) < kDip) {
    b.set_x(home);
    mode_timer(c) = kDip;
    run_with_all(f, boss_attack_changed, {type_id::BossPart, type_id::N_Controller});
    props_to_back(f);
  }
}

// The offset is taken from home and not from the current x, so repeated shaking stays within 4 px
// of home and cannot drift.
void jitter(FrameObject& b) { b.set_x(value(b, P::home_x) - 4 + random_int(9)); }

// The mark is created off to the side at -200, -200 and its target goes into its own x and y
// values. With a view 1280 wide and the anchor at 0, the target x is 640. A ViewAnchor has to
// exist, as it is dereferenced unchecked.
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

// Moves the body vertically by the clock's window. A first round dips toward rest + 64 (558 gives
// 622), bursts up and trembles; later rounds enter at 350, so they begin with the sink toward rest
// + 96 (654). Between 325 and 350 no window applies and the body holds still.
void cannon_body(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double d = dt(), rest = value(b, P::rest_y);
  if (in_open(clock(c), kDip, kBurst)) b.set_y(b.exact_y + (rest + 64 - b.exact_y) * d * 10);
  if (in_open(clock(c), kBurst, kRoar)) b.set_y(b.exact_y - 500 * d);
  // Jumping to 255 ends this window at once, so the shake and the roar come a single time, while
  // the tremble window below, which also opens at 250, already applies on the same pass.
  if (in_open(clock(c), kRoar, kRoarEnd)) {
    mode_timer(c) = kRoarEnd;
    shake(f, 10, 15);
    boss_sound(f, sound_id::boom, 0.9, b.exact_x, -5);
  }
  if (in_open(clock(c), kRoar, kTrembleEnd)) {
    b.set_y(b.exact_y - 20 * d);
    jitter(b);
  }
  if (in_open(clock(c), kSink, kRise)) {
    b.set_y(b.exact_y + (rest + 96 - b.exact_y) * d * 10);
    jitter(b);
  }
  if (in_open(clock(c), kRise, kLaunch)) {
    b.set_y(b.exact_y - 20 * d);
    jitter(b);
  }
  // The window lasts many updates; the memo's latch lets only the first of them create the prompt.
  // It stands last in the condition so that passes outside the window do not reach it.
  if (in_open(clock(c), kRise, kPromptEnd) && memo(f).cannon_prompt.starts_run(pass(f))) cannon_prompt(f);
  if (in_open(clock(c), kLaunch, kLaunched)) b.set_y(b.exact_y - 550 * d);
}

// The damage box rides on the body (boxes and bodies paired in order); the body shows red while
// the box's hurt counter is in (-20, -10].
void box_on_body(GameFrame& f) {
  // Without a body there is nothing to pair the boxes with, so the function leaves before
  // indexing. In this mode the position set here is provisional: cannon_plate runs later in the
  // pass and moves the boxes on to the plate if there is one.
  const Paired bodies = gather_part(f, piece::body);
  if (bodies.empty() || first_npc_of_kind(f, area01_npc_kind::arena_boss_box) == nullptr) return;
  size_t k = 0;
  for_npcs(f, area01_npc_kind::arena_boss_box, [&](FrameObject& box) {
    FrameObject& b = bodies[k++];
    box.set_position(b.exact_x, b.exact_y);
  });
  // The body goes back to full colour on every pass before the hurt test, so the red ends by
  // itself once the counter leaves its range.
  for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque); });
  bool hurt = false;
  for_npcs(f, area01_npc_kind::arena_boss_box, [&](FrameObject& box) {
    hurt = hurt || (value(box, N::vulnerable) > -20 && value(box, N::vulnerable) <= -10);
  });
  if (hurt) for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, kOpaque, 0, 0); });
}

// Lifts the cannons at the same 500 px a second as the body's burst, and adds to their own offset:
// ten ticks at 60 a second make about -25 px.
void cannon_recoil(GameFrame& f, FrameObject& c) {
  if (!in_open(clock(c), kBurst, kRoar)) return;
  for_parts(f, piece::cannon_left, piece::cannon_right, [](FrameObject& p) {
    p.set_y(p.exact_y - 500 * dt());
    value(p, P::offset1_y) -= 150 * dt();
  });
}

// width_sign mirrors the turn for the two sides. At 60 ticks a second the dip turns a piece about
// 50 degrees one way (40 ticks at 75 a second), the burst about 63 back the other way, and the
// launch 63 again; after that swing_return takes over until the landing.
void cannon_sway(GameFrame& f, FrameObject& c) {
  const double t = clock(c), d = dt();
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    double& swing = value(p, P::angle_offset1);
    const double s = width_sign(p);
    if (in_open(t, kDip, kBurst)) swing -= 75 * d * s;
    if (in_open(t, kBurst, kRoar)) swing += 380 * d * s;
    if (in_open(t, kLaunch, kLaunched)) swing -= 380 * d * s;
  });
  if (in_open(t, kLaunched, kLanded)) swing_return(f);
}

// The plate blinks on its own clock and carries the damage box; an emptied box breaks it.
bool cannon_plate(GameFrame& f) {
  const Paired plates = gather_part(f, piece::plate);
  if (plates.empty()) return false;
  for_part(f, piece::plate, [&](FrameObject& p) {
    if (plate_broken(p)) return;
    // On the plate, rest_y serves as the blink clock, whereas on the body it is the resting
    // height. Subtracting 10 and not zeroing keeps the remainder: 9.5 plus 1.5 gives 11, which
    // shows the blink frame and carries on from 1.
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
    for_part(f, piece::plate, [](FrameObject& p) { sprite_of(p).force_frame(kPlateBrokenFrame); });
    full_screen_flash(f, 800);
  }
  bool broken = false;
  // Read after the break above, so the pass that breaks the plate already reports it and the
  // explosions can start at once.
  for_part(f, piece::plate, [&](FrameObject& p) { broken = broken || plate_broken(p); });
  return broken;
}

void cannon_explosions(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double rounded = std::floor(clock(c) + 0.5);
  if (std::fmod(rounded, 10) < 5 || !memo(f).cannon_explosion.starts_run(pass(f))) return;
  boss_sound(f, sound_id::explosion, 1.8, 0, -9);
  Sprite& s = sprite_of(b);
  // The two draws are separate statements because C++ leaves the evaluation order of call
  // arguments unspecified. The height is measured from rest_y, so the explosions do not follow the
  // body's rise and sink.
  const int h = random_int(trunc_i32(s.get_height()));
  const int w = random_int(trunc_i32(s.get_width()));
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

void floors_on_bodies(GameFrame& f, double above) {
  const Paired bodies = gather_part(f, piece::body);
  if (bodies.empty()) return;
  size_t k = 0;
  for_floors(f, [&](FrameObject& floor) { floor.set_y(bodies[k++].exact_y - above); });
}

// Same scheme as cannon_explosions with a period of 6. The roar sets the clock to 255, and 255 mod
// 6 is 3, so the first puffs come on the roar's own pass. Both puffs are drawn inward from the
// floor's edges.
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
  shake(f, 8);
}

void lift_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double db) {
  play_sound_call(f, sound, frequency, 0, db, {type_id::N_Controller, type_id::ObstacleBox});
}

// The floor is tied to the body up to 510, flies on its own speed until the landing, and is tied
// again from 680. Without a floor this returns early, and with it go the clock's jumps to 680 and
// 350.
void cannon_lift(GameFrame& f, FrameObject& c) {
  FrameObject* floor = nullptr;
  for_floors(f, [&](FrameObject& b) {
    if (floor == nullptr) floor = &b;
  });
  if (floor == nullptr || clock(c) < kRoar) return;
  if (clock(c) < kLaunch) floors_on_bodies(f, kLiftAbove);
  if (clock(c) >= kLanded) floors_on_bodies(f, kLiftAbove);
  if (in_open(clock(c), kRoar, kTrembleEnd)) lift_smoke(f, c, *floor);
  // The speed is set before the movement below, so the floor leaves on this same pass; the latch
  // keeps later passes in the window from setting it again and cancelling the fall gained so far.
  if (in_open(clock(c), kLaunch, kLaunchEnd) && memo(f).lift_launch.starts_run(pass(f))) {
    for_floors(f, [](FrameObject& b) { value(b, Lift::speed) = kLaunchSpeed; });
    lift_sound(f, sound_id::swing, 0.6, 1);
  }
  if (in_open(clock(c), kLanding, kLanded)) mode_timer(c) = kLanded;
  if (in_open(clock(c), kLaunch, kLanded)) {
    for_floors(f, [](FrameObject& b) {
      b.set_y(b.exact_y + value(b, Lift::speed) * dt());
      value(b, Lift::speed) += kLiftFall * dt();
    });
  }
  bool broken = false;
  for_part(f, piece::plate, [&](FrameObject& p) { broken = broken || plate_broken(p); });
  // The exact comparison holds because the landing line above has just assigned this constant.
  // Clearing the clock also keeps the landing block below from running on this pass.
  if (broken && clock(c) == kLanded) {
    value(c, C::mode) = n(ArenaMode::weak_shot);
    mode_timer(c) = 0;
  }
  // Reached on a pass after the jump to 680, once the clock has moved past it. Going back to 350
  // both ends the window and starts the next round at the sink.
  if (in_open(clock(c), kLanded, kLandedEnd)) {
    mode_timer(c) = kSink;
    shake(f, 18, 10);
    lift_sound(f, sound_id::crash, 0.7, 1);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
      sprite_of(y).force_frame(kLandingFrame);
      sprite_of(y).resume_animation();
    });
    for_parts(f, piece::cannon_left, piece::cannon_right, [&](FrameObject& p) {
      generator(f, p.exact_x, p.get_box_edge(BoxEdge::top), generator_kind::dust_puffs, level_layer::front);
    });
  }
  keep_riders_on_floors(f);
}

}  // namespace

namespace arena {

// The order matters: return_home may set the clock to 200, which the steps after it read on the
// same pass, and cannon_lift comes last because it ties the floor to the body's final height and
// may change the mode.
void cannon_mode(GameFrame& f, FrameObject& c) {
  for_part(f, piece::body, [&](FrameObject& b) { return_home(f, c, b); });
  for_part(f, piece::body, [&](FrameObject& b) { cannon_body(f, c, b); });
  box_on_body(f);
  cannon_recoil(f, c);
  // Set on every pass from 200 on, and after return_home, whose pose reset puts the joints' home_x
  // back to 0.
  if (clock(c) >= kDip) for_parts(f, piece::joint_left, piece::joint_right, [](FrameObject& p) { value(p, P::home_x) = 1; });
  cannon_sway(f, c);
  const bool broken = cannon_plate(f);
  if (broken) {
    if (FrameObject* b = first_part(f, piece::body)) cannon_explosions(f, c, *b);
  }
  cannon_lift(f, c);
}

// Shared with the defeat sequence; call it after the floors have moved. Props and floors are
// matched by their order in the instance lists.
void keep_riders_on_floors(GameFrame& f) {
  const Paired floors = gather(f, type_id::ObstacleBox, is_lift_floor);
  if (floors.empty()) return;
  size_t k = 0;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (is_lift_prop(p)) p.set_y(floors[k++].exact_y);
  });
  FrameObject& m = mother(f);
  for (size_t i = 0; i < floors.count; ++i) {
    // Only a protagonist below the line is lifted: with a floor top at 300, a y of 310 becomes
    // 299, while 295, as in a jump, is left alone. The first floor that applies ends the search.
    const double line = floors[i].get_box_edge(BoxEdge::top) - 1;
    if (m.exact_y <= line) continue;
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
    const double top = below[j].get_box_edge(BoxEdge::top);
    value(companions[j], N::y) = top;
    companions[j].set_y(top);
  }
  // Uses the same sunken floors as the companions, so these objects stay put when no companion
  // exists or none has sunk.
  k = 0;
  for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { y.set_y(below[k++].get_box_edge(BoxEdge::top)); });
}

}  // namespace arena
