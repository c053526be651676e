// The creature's head-down state (animation state 9): the mount collapses, its parts flying apart
// and bouncing, while the rider hangs from the head. Pulled down with the usurp beam the rider
// falls; on the ground the companion punches a seed into it, which costs it 35 % of its health;
// then it summons and rides back to the saddle, or, with the last seed the fight asks for, it is
// beaten. Left hanging, the rider summons at tick 100 and the state ends at 250.

#include <cmath>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

namespace {

namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

// The hang clock ("mo_animvar1"): catchable, summon, end.
constexpr double kCatchable = 20, kSummon = 100, kEnd = 250;

// The floor of 200 is applied while the companion has not yet landed the seed and again after the
// punch, so damage alone does not finish the rider in those steps; defeat comes through the seed
// count.
constexpr double kHealthFloor = 200, kImmuneHealth = 100, kPunchShare = 0.35, kPunchPush = -200;
// Speeds are in pixels per second. A bounce turns the speed round and halves it, so a part landing
// at 400 leaves at -200. Parts come to rest 16 pixels below the ground key.
constexpr double kPartGravity = 2000, kBounce = -0.5, kGroundSink = 16;
constexpr double kHangBehind = 128, kHangAbove = 100, kFallGravity = 3000, kFallKick = -0.15;
constexpr double kSeatReach = 58, kSeatTilt = 58, kSeatAbove = 96, kSeatEase = 8;
constexpr int kHeadFrame = 5, kPunchFrame = 5, kPunchedFrame = 2;
constexpr const char* kOpen = "1,1,1,1,1,1,0,1,1,1,1";
constexpr const char* kImmune = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kSaddleImmune = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
constexpr const char* kClosed = "0,0,0,0,0,0,0,0,0,0,0";
constexpr const char* kViewFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,500";

bool rider_box(const FrameObject& n) { return value(n, N::type) == creature_box::rider; }
// Both bounds are strict, so kind 0 and the ball parts stay out of the collapse. The start, the
// flight and the ride-off share this test and so treat the same parts.
bool falling_part(const FrameObject& p) {
  const double kind = value(p, B::kind);
  return kind > 0 && kind < creature_part::ball;
}

// The rider's sprite, or null while there is none (no step then works at its position).
FrameObject* rider_sprite(GameFrame& f) {
  return f.instances(type_id::N_Mother).empty() ? nullptr : first_of(f, type_id::N_Mother);
}
// Without a rider the result is 0, so the sounds that take their x from here still play.
double rider_x(GameFrame& f) {
  const FrameObject* r = rider_sprite(f);
  return r == nullptr ? 0 : r->exact_x;
}

// Tests the type itself, so start_head_down can use it before animate_head_down has narrowed the
// NPC list to the rider's box.
template <class Fn>
void each_rider_box(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (rider_box(n)) fn(n);
  });
}
// Takes a plain function pointer, so the lambda passed in cannot capture anything; play_rider
// needs its argument inside the loop and therefore loops on its own.
void each_rider(GameFrame& f, void (*fn)(Sprite&)) {
  for_each_instance(f, type_id::N_Mother, [&](FrameObject& r) { fn(sprite_of(r)); });
}
void play_rider(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::N_Mother, [&](FrameObject& r) {
    sprite_of(r).set_animation(animation);
    sprite_of(r).restart_animation();
  });
}

// Only while a Scroll stands: without one the fight shakes nothing.
bool has_view(GameFrame& f) { return !f.instances(type_id::Scroll).empty(); }

void view_flash(GameFrame& f, const char* list) {
  if (f.instances(type_id::ViewAnchor).empty()) return;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y, list, {type_id::BossPart});
}

// Dust rising from the ground under the creature, on `layer` at height `y`.
void ground_dust(GameFrame& f, const char* layer, double y) {
  // The numbers are drawn in separate statements to keep their order fixed; inside the call's
  // argument list C++ would leave the order of the draws open.
  const int a = random_int(400) - 200;
  const int sp = random_int(400) - 200;
  const int u = random_int(460);
  // The offset of up to 460 less 230 spreads the dust about 230 pixels to either side of the main
  // point.
  spawn_effect_call(f, layer, get(f, Key::mainx) - 230 + u, y,
                    property_text({"Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,200,#MoveDir,-90,#Resize,-150,"
                                   "#MoveSpeed,",
                                   number_to_string(sp), ",#Angle,", number_to_string(a)}),
                    {type_id::BossPart});
}

void body_debris(GameFrame& f) {
  const int a = random_int(400) - 200;
  const int g = -500 - random_int(800);
  const int m = random_int(1000) - 500;
  const int u = random_int(200);
  spawn_effect_call(f, "Front", get(f, Key::mainx) - 100 + u, get(f, Key::mainy),
                    property_text({"Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,",
                                   number_to_string(m), ",#Gravity,", number_to_string(g), ",#MoveSpeed,-3000,#Angle,",
                                   number_to_string(a)}),
                    {type_id::BossPart});
}

// Runs once per head-down state, behind the "mo_animvar2" check in animate_head_down. It sets the
// rider's box and the parts up for the passes that follow; a second run would launch the parts
// again.
void start_head_down(GameFrame& f) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& m) {
    value(m, alt::MenuElement::life) = 10;
    value(m, alt::MenuElement::glyph_counter) = 2;
    value(m, alt::MenuElement::next_text_id) = 0;
  });
  view_flash(f, kViewFlash);
  play_sound_call(f, sound_id::boom, 0.75, rider_x(f), -2, {type_id::BossPart});
  play_sound_call(f, sound_id::crumble, 0.65, rider_x(f), -4, {type_id::BossPart});
  play_sound_call(f, sound_id::from_number(78), 0.9, 0, 0, {type_id::BossPart});
  if (has_view(f)) shake_view(f, 40, 10);
  for (int i = 0; i < 5; ++i) creature_dust_spray(f);
  for (int i = 0; i < 9; ++i) body_debris(f);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) == npc_kind::city_dasher) value(n, N::health) = 0;
  });
  // The open list is written first and replaced only for a weak rider: at 60 health it becomes
  // immune and is raised to 100, while at 100 or more it stays open and keeps its health.
  each_rider_box(f, [](FrameObject& n) {
    text(n, N::weaknesses) = kOpen;
    if (value(n, N::health) < kImmuneHealth) {
      text(n, N::weaknesses) = kImmune;
      value(n, N::health) = kImmuneHealth;
    }
  });
  // Every head part gets the frame, but the explosions are spawned once, at the first head found,
  // and not at all when there is none.
  FrameObject* head = nullptr;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) != creature_part::head) return;
    sprite_of(p).force_frame(kHeadFrame);
    if (head == nullptr) head = &p;
  });
  if (head != nullptr) {
    const double hx = head->exact_x, hy = head->exact_y;
    spawn_random_call(f, "Front", hx, hy, "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,500", {type_id::BossPart});
    spawn_random_call(f, "Front", hx, hy, "#Value2,1,#Value5,300,#Value4,400,#Value9,0", {type_id::BossPart});
  }
  auto each_falling = [&](auto fn) {
    for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
      if (falling_part(p)) fn(p);
    });
  };
  // During the collapse the joint fields carry flight data: offset_x counts contacts with the
  // ground, offset_y is the horizontal speed and fall_vy the vertical one. The count must start at
  // 0, or collapse_body_part would freeze the part too early.
  each_falling([](FrameObject& p) { value(p, B::offset_x) = 0; });
  // Negative is upwards. A part launched at -400 under a gravity of 2000 rises for 0.2 s, about 40
  // pixels, before it falls. All vertical draws are made before the first horizontal one, so
  // merging these loops would hand the random numbers to different parts.
  each_falling([](FrameObject& p) { value(p, B::fall_vy) = -300 - random_int(200); });
  each_falling([](FrameObject& p) { value(p, B::offset_y) = 0; });
  each_falling([](FrameObject& p) { sprite_of(p).set_angle(0); });
  each_falling([](FrameObject& p) { value(p, B::offset_y) = random_int(600) - 300; });
  // Must follow the random draws, because it overrides them: the kinds from rear body to head drop
  // straight down with no sideways speed, and the head starts with a fixed, gentler launch.
  each_falling([](FrameObject& p) {
    const double kind = value(p, B::kind);
    if (kind >= creature_part::rear_body && kind <= creature_part::head) value(p, B::offset_y) = 0;
    if (kind == creature_part::head) value(p, B::fall_vy) = -200;
  });
}

// A part flies on its own speeds until its second contact with the ground, bouncing at half speed.
void collapse_body_part(GameFrame& f, FrameObject& p) {
  if (!falling_part(p)) return;
  p.color = Color{210, 210, 210, p.color.a};
  // With two contacts counted the part no longer moves. The speed is updated before the position,
  // so each step already uses this pass's gravity.
  if (value(p, B::offset_x) < 2) {
    value(p, B::fall_vy) += kPartGravity * dt();
    p.set_position(p.exact_x + value(p, B::offset_y) * dt(), p.exact_y + value(p, B::fall_vy) * dt());
  }
  const double ground = get(f, Key::ground) + kGroundSink;
  const double bottom = p.get_box_edge(BoxEdge::bottom);
  if (bottom <= ground) return;
  value(p, B::offset_x) += 1;
  value(p, B::fall_vy) *= kBounce;
  // The difference is the distance from the part's origin to its bottom edge, so the edge lands on
  // the ground line. With the line at 516, a part at y 500 with its bottom at 530 moves to 486.
  // Once it lies there the early return above keeps it from counting and sounding again.
  p.set_y(ground - std::abs(bottom - p.exact_y));
  play_sound_call(f, sound_id::crash, 1, p.exact_x, -5, {type_id::BossPart});
}

void seed_spark(GameFrame& f, double x, double y) {
  const int d = random_int(150) - 150;
  const int g = -600 - random_int(600);
  const int a = random_int(200) + 50;
  spawn_effect_call(f, "Front", x, y,
                    property_text({"AnimFrame,44,Width*,1.5,Height*,1.5,#Resize,-100,#Angle,", number_to_string(a),
                                   ",#MoveSpeed,-2000,#Gravity,", number_to_string(g), ",Back,#MoveDir,", number_to_string(d)}),
                    {type_id::BossPart, type_id::NPC, type_id::N_Yeska});
}

// Moves both the phase and the companion's run on at once. The caller's condition needs a phase
// before "seeded" and a run still at "punching", so one punch plants one seed even though its
// animation stays past the striking frame for several passes.
void punch(GameFrame& f) {
  set(f, Key::animvar3, as_number(SeedPhase::seeded));
  set_state(f, Key::yeska_seed, SeedRun::landed);
  set(f, Key::govomit, 0);
  // Leaves a rock request for the behaviour's chooser, where it wins over the other attacks.
  insert(f, Key::rock, 0);
  if (has_view(f)) shake_view(f, 6);
  const SavedLists with_yeska{type_id::BossPart, type_id::NPC, type_id::N_Yeska};
  play_sound_call(f, sound_id::crumble, 1, rider_x(f), -2, with_yeska);
  play_sound_call(f, sound_id::from_number(78), 0.9, rider_x(f), 0, with_yeska);
  global_number(f, global_value::slow_motion_timer) = 15;
  each_rider(f, [](Sprite& r) {
    r.set_animation("Punched");
    r.force_frame(kPunchedFrame);
    r.resume_animation();
  });
  // The cost is a share of the maximum, not of the health left: with a maximum of 5000 it is 1750.
  // A rider at 1800 would drop to 50 and is lifted to the floor of 200 further down.
  each_rider_box(f, [](FrameObject& n) { value(n, N::health) -= kPunchShare * value(n, N::maxhealth); });
  // The minus sign pushes the box against the direction it faces.
  each_rider_box(f, [](FrameObject& n) { value(n, N::speed) = kPunchPush * value(n, N::direction); });
  add(f, Key::seeded, 1);
  const FrameObject* rider = rider_sprite(f);
  if (rider != nullptr) {
    const double x = rider->exact_x, y = rider->exact_y - 16;
    spawn_effect_call(f, "Front", x, y, "AnimFrame,12,#SubOpacity,300,#Resize,-900,Back", with_yeska);
    spawn_effect_call(f, "Front", x, y, "AnimFrame,7,#Opacity,150,#SubOpacity,1000,#Resize,900", with_yeska);
  }
  each_rider_box(f, [](FrameObject& n) { value(n, N::health) = std::max(value(n, N::health), kHealthFloor); });
  // Relies on the count having been raised above, so 1 means that this punch planted the first
  // seed.
  if (get(f, Key::seeded) == 1) insert(f, Key::firstseed, 0);
  if (rider != nullptr) {
    const double x = rider->exact_x, y = rider->exact_y - 16;
    for (int i = 0; i < 10; ++i) seed_spark(f, x, y);
  }
}

// Eases the rider's box towards the seat on the main body. Without a main body the box stays where
// it is, but the phase check at the end still runs, so the state can finish.
void ride_box_to_saddle(GameFrame& f) {
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (body == nullptr && value(p, B::kind) == creature_part::main_body) body = &p;
  });
  if (body != nullptr) {
    const double facing = get(f, Key::maind);
    // The seat lies on a circle of 58 pixels round the body and turns with it. At body angle 0 the
    // angle is -58 degrees, which gives about 31 pixels ahead and 49 up; with kSeatAbove the box
    // aims about 145 above the body, before the ride offsets.
    const double a = value(*body, B::angle) - kSeatTilt;
    each_rider_box(f, [&](FrameObject& n) {
      // Each pass closes 8 * dt of the gap, about 13 % at 60 passes a second: 150 pixels away, the
      // box moves 20. The gap is measured from the drawn position, which is why x and y are copied
      // back to it after both loops.
      value(n, N::x) += (facing * (get(f, Key::ridexoff) + kSeatReach * cos_deg(a)) + body->exact_x -
                         n.exact_x) *
                        dt() * kSeatEase;
    });
    each_rider_box(f, [&](FrameObject& n) {
      value(n, N::y) += (get(f, Key::rideyoff) + kSeatReach * sin_deg(a) + body->exact_y - kSeatAbove -
                         n.exact_y) *
                        dt() * kSeatEase;
    });
    each_rider_box(f, [](FrameObject& n) { n.set_position(value(n, N::x), value(n, N::y)); });
  }
  // Setting the hang clock to its end makes animate_head_down leave the state in this same pass,
  // since it tests the clock after this call.
  if (get(f, Key::animvar3) >= as_number(SeedPhase::back)) {
    set(f, Key::animvar3, 0);
    set(f, Key::animvar1, trunc_i32(kEnd));
  }
}

// Runs while "mo_animvar3" is above 0. Up to the landing that key is a plain phase; from then on
// it also counts ticks, so the later phases are thresholds on a clock. The lambda reads it afresh
// each time because steps in here move it on within the pass.
void run_rider_fall_and_seed(GameFrame& f) {
  auto phase = [&] { return get(f, Key::animvar3); };
  if (phase() < as_number(SeedPhase::landed)) each_rider(f, [](Sprite& r) { r.force_frame(1); });
  if (phase() == as_number(SeedPhase::falling)) {
    FrameObject* landed = nullptr;
    each_rider_box(f, [&](FrameObject& n) {
      if (landed == nullptr && value(n, N::air) == air_state::grounded) landed = &n;
    });
    if (landed != nullptr) {
      set(f, Key::animvar3, as_number(SeedPhase::landed));
      if (has_view(f)) shake_view(f, 10);
      if (const FrameObject* rider = rider_sprite(f)) {
        spawn_random_call(f, "Sprites", rider->exact_x, rider->exact_y, "#Value2,3", {type_id::BossPart, type_id::NPC});
      }
      play_sound_call(f, sound_id::crumble, 2, rider_x(f), -6, {type_id::BossPart, type_id::NPC});
      play_sound_call(f, sound_id::thump, 0.9, rider_x(f), 0, {type_id::BossPart, type_id::NPC});
      // Lets the fall animation run on from the frame that was forced in every pass before the
      // landing.
      each_rider(f, [](Sprite& r) { r.resume_animation(); });
      each_rider_box(f, [](FrameObject& n) {
        if (value(n, N::air) == air_state::grounded) value(n, N::usurper) = 0;
      });
    }
  }
  if (phase() >= as_number(SeedPhase::landed)) add(f, Key::animvar3, 60 * dt());
  if (get(f, Key::yeska_seed) <= as_number(SeedRun::punching)) {
    each_rider_box(f, [](FrameObject& n) { value(n, N::health) = std::max(value(n, N::health), kHealthFloor); });
  }
  // The punch counts only inside this window; when the clock has passed "seeded" first, no seed is
  // planted. The frame is compared with >= so that a skipped frame does not lose the hit.
  if (phase() >= as_number(SeedPhase::landed) && phase() < as_number(SeedPhase::seeded) && get(f, Key::yeska_seed) == as_number(SeedRun::punching)) {
    bool struck = false;
    for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { struck = struck || sprite_of(y).get_frame() >= kPunchFrame; });
    if (struck) punch(f);
  }
  // Read after the punch, so a seed planted in this pass counts. With three seeds asked for, the
  // first two lead to the summon and the ride back, and the third leaves the clock running on to
  // the defeat.
  const bool last_seed = get(f, Key::seeded) >= get(f, Key::seeded2);
  // Jumping to "riding_back" closes this window, so the summon is made once. The summon key at 1
  // also keeps the tick-100 summon in animate_head_down from firing when the ride back ends and
  // the clock jumps to 250.
  if (!last_seed && phase() >= as_number(SeedPhase::summon) && phase() < as_number(SeedPhase::riding_back)) {
    each_rider_box(f, [](FrameObject& n) { value(n, N::usurper) = 0; });
    set(f, Key::summon, 1);
    set(f, Key::animvar3, as_number(SeedPhase::riding_back));
    play_rider(f, "Summon");
  }
  if (phase() >= as_number(SeedPhase::riding_back)) {
    each_rider_box(f, [](FrameObject& n) {
      value(n, N::usurper) = 0;
      text(n, N::weaknesses) = kSaddleImmune;
    });
    ride_box_to_saddle(f);
  }
  if (get(f, Key::seeded) >= get(f, Key::seeded2)) {
    each_rider_box(f, [](FrameObject& n) { text(n, N::weaknesses) = ""; });
    // Hands the fight over to the defeat behaviour once the clock has run far enough after the
    // last seed.
    if (phase() >= as_number(SeedPhase::defeat)) {
      each_rider_box(f, [](FrameObject& n) { value(n, N::health) = 0; });
      set_state(f, Key::behave, CreatureBehaviour::defeated);
    }
  }
}

// The rider's box hangs behind and above the head until the usurp beam catches it; caught, it
// drops under gravity.
void hang_rider_box(GameFrame& f) {
  // Expects the rider's boxes and the head parts to be selected by the caller: each box is paired
  // with a head by index, and that head is used without a null check.
  const double clock = get(f, Key::animvar1);
  auto hanging = [&] { return get(f, Key::animvar3) == as_number(SeedPhase::hanging); };
  if (hanging()) {
    const double facing = get(f, Key::maind);
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n, int i) {
      const FrameObject& head = *partner(f, type_id::BossPart, i);
      // With the head at (1000, 400) the box hangs at (872, 300) when the creature faces right and
      // at (1128, 300) when it faces left.
      n.set_position(head.exact_x - facing * kHangBehind, head.exact_y - kHangAbove);
    });
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      value(n, N::x) = n.exact_x;
      value(n, N::y) = n.exact_y;
    });
  }
  // The value 1 marks a box as ready to be caught, and any other value counts as caught below.
  // Marking therefore has to come before counting, or a box still at 0 would drop by itself.
  if (clock >= kCatchable && hanging()) {
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      if (value(n, N::usurper) == 0) value(n, N::usurper) = 1;
    });
  }
  if (clock >= kCatchable) {
    int caught = 0;
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { caught += value(n, N::usurper) != 1 ? 1 : 0; });
    if (caught > 0 && hanging()) {
      for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
        if (value(n, N::usurper) == 1) return;
        value(n, N::enabled) = 1;
        value(n, N::gravity) = kFallGravity;
        value(n, N::air) = creature_box::rider_dropped;
        // A share of the fall limit with the sign reversed: a limit of 1000 gives -150, a short
        // kick upwards before gravity takes over.
        value(n, N::speed2) = value(n, N::maxfall) * kFallKick;
        text(n, N::weaknesses) = kOpen;
      });
      each_rider(f, [](Sprite& r) {
        r.set_animation("Fall");
        r.force_frame(1);
      });
      set(f, Key::summon, 0);
      set(f, Key::animvar3, as_number(SeedPhase::falling));
    }
  }
  // Comes after the catch test, so the 0 written here is not taken for a catch; while the box
  // still hangs, the next pass turns it back to 1 before counting.
  if (clock >= kSummon) {
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      if (value(n, N::usurper) != 0 && value(n, N::air) >= air_state::rising) value(n, N::usurper) = 0;
    });
  }
}

void start_ride_off(GameFrame& f) {
  each_rider_box(f, [](FrameObject& n) { text(n, N::weaknesses) = kClosed; });
  // The joints use these fields as offsets again, so contact counts and flight speeds left in them
  // would displace the body when it is put together. The ease rate brings the parts back
  // gradually.
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    if (!falling_part(p)) return;
    value(p, B::ease_rate) = 10;
    value(p, B::offset_x) = 0;
    value(p, B::fall_vy) = 0;
    value(p, B::offset_y) = 0;
  });
  for (int i = 0; i < 5; ++i) ground_dust(f, "Front", get(f, Key::ground) - 100);
}

}  // namespace

void open_city_line(GameFrame& f, int32_t text_id) {
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = text_id;
}

void creature_dust_spray(GameFrame& f) {
  // The ground and the main point are read from the scene's variables, so nothing is sprayed while
  // there are none.
  if (f.scene_variables() != nullptr) ground_dust(f, "Sprites", get(f, Key::ground));
}

// Runs once per pass. "mo_animvar1" is the hang clock, "mo_animvar2" marks the start as done and
// "mo_animvar3" is the phase of the fall and the seed.
void animate_head_down(GameFrame& f) {
  // Counts 60 ticks a second, so tick 250 comes after about 4.2 seconds. The clock stands still
  // once the rider is caught, which leaves the fall and the seed as much time as they need.
  if (get(f, Key::animvar3) == 0) add(f, Key::animvar1, 60 * dt());
  if (get(f, Key::animvar2) == 0) {
    set(f, Key::animvar2, 1);
    set(f, Key::shot, 1);
    play_rider(f, "Ear Hang");
    global_number(f, global_value::slow_motion_timer) = 30;
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) { r.set_layer(level_layer::front); });
    start_head_down(f);
  }
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) { collapse_body_part(f, p); });
  // Placed before the hang step, so a rider caught in this pass begins its fall handling in the
  // next one.
  if (get(f, Key::animvar3) > 0) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, rider_box, [&](InstanceList&) { run_rider_fall_and_seed(f); });
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, rider_box, [&](InstanceList&) {
    with_kept(
        f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::kind) == creature_part::head; },
        [&](InstanceList&) { hang_rider_box(f); });
  });
  if (get(f, Key::animvar1) >= kSummon && get(f, Key::animvar3) == 0 &&
      get(f, Key::summon) == 0) {
    set(f, Key::summon, 1);
    // Only the spoken line depends on these conditions; the summon key is set either way.
    if (get(f, Key::yeska_talk) < 1000 && !story_has(f, HT_SLOT(), story_flag::bossrush)) {
      open_city_line(f, city_text::rider_summons);
    }
  }
  // Reached by hanging until tick 250 or by the clock jump at the end of the ride back. The three
  // keys are cleared because other animation states use them too; the walk, for one, keeps its
  // speed in "mo_animvar2".
  if (get(f, Key::animvar1) >= kEnd) {
    set_state(f, Key::animation, CreatureAnimation::recovery);
    set(f, Key::animvar1, 0);
    set(f, Key::animvar2, 0);
    set(f, Key::animvar3, 0);
    play_rider(f, "Ride");
    view_flash(f, "#Type,16,#Opacity,30,Opacity,30,AnimFrame,23,Width,1280,Height,720,#SubOpacity,50");
    play_sound_call(f, sound_id::discovery, 0.85, rider_x(f), -10, {type_id::BossPart});
    play_sound_call(f, sound_id::roar, 0.75, rider_x(f), 0, {type_id::BossPart});
    start_ride_off(f);
  }
}
