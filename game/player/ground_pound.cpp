// The ground pound: in the air, down (or the interact control) held and jump pressed, with room
// under the feet, the protagonist stops short, winds up and dives at high speed, straight down or
// bent towards a stompable enemy below. The dive smashes red blocks and switches spring pads on its
// way, ends in water without a landing, and lands on ground or a platform with an impact. Landing
// by an edge may slide the protagonist off it (the edge slide), and a slide into the air dives on.
// The group also runs the stomps (stomps.cpp).

#include <cmath>

#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "game/player/tool_steps.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/state_steps.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace CS = alt::ControlState;

// Mother `move3` in the ground pound and the edge slide.
enum class PoundPhase { diving = 0, landed = 1 };
// What the dive's collision tests found.
enum class DiveContact { none = 0, ground = 1, water = 2 };
// The stomp mode handed to the stomps.
enum class StompMode { none = 0, plain_fall = 1, dive = 2 };

constexpr double kDiveClock = 100;      // `move2` from the dive's start on
constexpr double kDiveSpeed = 1600;     // pixels per second
constexpr double kStraightDown = 90;
constexpr double kMostBend = 45;        // degrees from the vertical
constexpr int kDiveStartFrame = 9;      // "Smackdown"
constexpr int kLandingEndFrame = 6;     // "Smackland"
constexpr double kRoomProbe = 8;        // free pixels needed under the feet
constexpr double kPlatformProbe = 30;   // the body's lowest pixels, tested against platforms
constexpr double kPlatformProbeDrop = 2;
constexpr double kPushOutProbe = 64;    // a platform must be this far below after a landing
constexpr double kHomingReachDown = 450;
constexpr double kHomingReachSide = 96;
constexpr double kHomingAimBelowTop = 40;
constexpr double kWaterDepth = 32;      // a dive deeper than this into water ends in it
constexpr double kWaterStop = 96;
constexpr double kSmokeEvery = 2;       // units between the dive's smoke pairs
constexpr double kJumpHeldAfterLanding = 20;
constexpr double kFreshAttack = 10;     // an attack press this recent marks the landing
constexpr double kSpeed2AfterLanding = 10;
constexpr double kSwitchBoxParkY = -64;
constexpr double kSlideSpeed = 700;
constexpr double kSlideSpriteDrop = 20;
constexpr double kSlideProbe = 2;
constexpr double kSlideStartShift = 4;
constexpr double kSlideDustPeriod = 0.05;

constexpr SoundCue kWindUp{sound_id::wind_up, 1.5, -6};
constexpr SoundCue kDive{sound_id::hum, 2.2, -2};
constexpr SoundCue kImpact{sound_id::thump, 0.8, 0};
constexpr SoundCue kImpactCrash{sound_id::crash, 1.5, 0};
constexpr SoundCue kSlide{sound_id::slide, 0.6, 0};
constexpr SoundCue kSlideLanding{sound_id::footstep, 0.6, 4};


bool jump_pressed(GameFrame& f) { return pressed_now(value(control_state(f), CS::Play::hold_jump)); }

void release(GameFrame& f) { release_player(f); }

// Runs a probe with the box at another height for the length of the test; the feet stay put.
template <class Fn>
void with_box_height(Sprite& box, double h, Fn test) {
  const float kept = box.get_height();
  set_sprite_height(box, h);
  test();
  box.set_height(kept);
}

bool overlaps_gadget_kind(GameFrame& f, const FrameObject& box, int32_t kind) {
  return overlaps_any(f, type_id::Gadget, box, [kind](const FrameObject& g) { return value(g, alt::Gadget::kind) == kind; });
}
bool overlaps_solid_wall(GameFrame& f, const FrameObject& box) {
  return overlaps_any(f, type_id::SolidWall, box, [](const FrameObject&) { return true; });
}

// 8 pixels under the feet free of solids, platforms and water.
bool test_ground_pound_room(GameFrame& f) {
  Sprite& box = movement_box(f);
  bool room = false;
  shift_frame_y(box, kRoomProbe);
  with_box_height(box, kRoomProbe, [&] {
    room = !overlaps_solid(f, box) && !overlaps_platform(f, box) && !overlaps_gadget_kind(f, box, gadget_kind::water);
  });
  shift_frame_y(box, -kRoomProbe);
  return room;
}

void start_ground_pound(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  f.params.count = 0;
  lock_player(f);
  value(box, M::move1) = special_state::ground_pound;
  for (alt::ValueSlot slot : {M::air, M::multiy, M::speed, M::speed2}) value(box, slot) = 0;
  play_animation(t, "Smackdown");
  play_cue(f, kWindUp, box.exact_x);
  Sprite* flash = make_effect(f, box.exact_x, box.exact_y - 48, level_layer::sprites);
  flash->force_frame(7);
  flash->color.r = 254;
  flash->color.g = 66;
  flash->color.b = 14;
  flash->set_width(1.5f * static_cast<float>(flash->image_width()));
  flash->set_height(1.5f * static_cast<float>(flash->image_height()));
  value(*flash, alt::Effects::opacity) = 200;
  value(*flash, alt::Effects::subopacity) = 1800;
  value(*flash, alt::Effects::resize) = 2400;
  flash->move_behind(t);
  Sprite* glow = make_effect(f, box.exact_x, box.exact_y - 48, level_layer::sprites);
  glow->force_frame(12);
  value(*glow, alt::Effects::subopacity) = 1000;
  glow->move_behind(t);
}

// Nothing starts while rising through a thin platform: the body's lowest pixels and the two under
// the feet must be free of platforms. The start runs with the box still lowered, so its wind-up
// effects stand 2 pixels lower than the box comes to rest.
void test_ground_pound_start(GameFrame& f) {
  Sprite& box = movement_box(f);
  shift_frame_y(box, kPlatformProbeDrop);
  with_box_height(box, kPlatformProbe, [&] {
    if (!overlaps_platform(f, box)) start_ground_pound(f);
  });
  shift_frame_y(box, -kPlatformProbeDrop);
}

// The dive bends towards the nearest stompable enemy below, at most 45 degrees off the vertical.
void aim_ground_pound(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& angle = value(box, M::move4);
  FrameObject* nearest = nearest_where(f, type_id::NPC, box.exact_x, box.exact_y, [&](const FrameObject& n) {
    return value(n, alt::NPC::stompable) == 1 && n.exact_y > box.exact_y && n.exact_y < box.exact_y + kHomingReachDown &&
           n.exact_x > box.exact_x - kHomingReachSide && n.exact_x < box.exact_x + kHomingReachSide;
  });
  if (nearest != nullptr) {
    const double aim_x = nearest->exact_x;
    const double aim_y = nearest->exact_y - sprite_of(*nearest).get_height() + kHomingAimBelowTop;
    angle = std::atan2(static_cast<double>(trunc_i32(aim_y) - trunc_i32(box.exact_y)),
                       static_cast<double>(trunc_i32(aim_x) - trunc_i32(box.exact_x))) *
            kDegreesPerRadian;
    for_each_instance(f, type_id::ValueText, [&](FrameObject& o) { static_cast<TextHolder&>(o).set_number(angle); });
  }
  if (angle > kStraightDown + kMostBend) angle = kStraightDown;
  if (angle < kStraightDown - kMostBend) angle = kStraightDown;
}

void park_linked_boxes(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::spring_pad) return;
    const double link = value(g, alt::Gadget::id);
    for_each_instance(f, type_id::ObstacleBox, [link](FrameObject& b) {
      if (value(b, alt::ObstacleBox::link_id) == link) b.set_position(0, kSwitchBoxParkY);
    });
  });
}

void smash_gadget(GameFrame& f, FrameObject& g) {
  Sprite& box = movement_box(f);
  if (overlaps_solid_wall(f, box)) return;
  value(g, alt::Gadget::RedBlock::break_now) = 1;
  value(box, M::move4) = kStraightDown;
  remove_linked_obstacle_boxes(f, g);
}

void trigger_dive_switch(GameFrame& f, FrameObject& g) {
  if (overlaps_solid_wall(f, movement_box(f)) || value(g, alt::Gadget::SpringPad::dive_switched) != 0) return;
  value(g, alt::Gadget::SpringPad::bounce_timer) = 1;
  value(g, alt::Gadget::SpringPad::dive_switched) = 1;
}

// Rises pixel by pixel until the box is free of solids and a 64-pixel box is free of platforms;
// `y` takes that position (or stays when none is found within the box's height).
void push_out_of_landing(GameFrame& f) {
  Sprite& box = movement_box(f);
  const int n = trunc_i32(static_cast<float>(box.get_height()));
  for (int i = 0; i <= n; ++i) {
    shift_frame_y(box, -1);
    bool on_platform = false;
    with_box_height(box, kPushOutProbe, [&] { on_platform = overlaps_platform(f, box); });
    if (overlaps_solid(f, box)) continue;
    if (!on_platform) {
      value(box, M::y) = box.exact_y;
      return;
    }
  }
}

void snap_to_box_top(GameFrame& f) {
  Sprite& box = movement_box(f);
  FrameObject* top = nullptr;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (top == nullptr && box.overlaps(b) && value(b, alt::ObstacleBox::hangable) == 1) top = &b;
  });
  if (top == nullptr) return;
  value(box, M::y) = top->get_box_edge(BoxEdge::top);
  set_frame_y(box, value(box, M::y));
}

void land_ground_pound(GameFrame& f, DiveContact contact) {
  Sprite& box = movement_box(f);
  push_out_of_landing(f);
  if (contact == DiveContact::ground) {
    play_animation(tavik(f), "Smackland");
    play_cue(f, kImpact, box.exact_x);
    play_cue(f, kImpactCrash, box.exact_x);
    FrameObject& camera = *first_of(f, type_id::Scroll);
    shake_view(camera, 10, 15);
    Sprite* dust = make_random(f, trunc_i32(box.exact_x), trunc_i32(box.exact_y), level_layer::sprites);
    value(*dust, alt::Randoms::type) = random_type::generator;
    value(*dust, alt::Randoms::Generator::kind) = generator_kind::dust_puffs;
    value(*dust, alt::Randoms::Generator::DustPuffs::divisor) = 1;
  }
  double& attack = value(control_state(f), CS::Play::hold_attack);
  if (attack > 0 && attack < kFreshAttack) {
    attack = kPressConsumed;
    insert_scene_key(f, HT_SLOT(), "sdjhbfsued", 0);
  }
  snap_to_box_top(f);
  if (contact == DiveContact::water) release(f);
}

void run_dive_collisions(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  double contact = 0;
  // 1-2. Switch boxes out of the way; what the box touches is smashed or switched.
  park_linked_boxes(f);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!box.overlaps(g)) return;
    if (value(g, alt::Gadget::kind) == gadget_kind::red_block) smash_gadget(f, g);
    if (value(g, alt::Gadget::kind) == gadget_kind::spring_pad) trigger_dive_switch(f, g);
  });
  // 3. A pair of smoke puffs every two units.
  if (v(M::move5) >= kSmokeEvery) {
    v(M::move5) -= kSmokeEvery;
    for (double direction : {-65.0, -115.0}) {
      Sprite* smoke = make_effect(f, box.exact_x, box.exact_y, level_layer::sprites);
      smoke->set_animation("Smoke 1");
      value(*smoke, alt::Effects::movespeed) = 500;
      value(*smoke, alt::Effects::movedir) = direction;
      smoke->color.a = 127;
      value(*smoke, alt::Effects::resize) = -50;
    }
  }
  // 4-7. Ground, a platform, water.
  if (overlaps_solid(f, box)) set_state(contact, DiveContact::ground);
  with_box_height(box, kPlatformProbe, [&] {
    FrameObject* platform = nullptr;
    for_each_instance(f, type_id::Platform, [&](FrameObject& p) {
      if (platform == nullptr && box.overlaps(p)) platform = &p;
    });
    if (platform != nullptr) {
      set_state(contact, DiveContact::ground);
      v(M::y) = platform->exact_y;
    }
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (value(g, alt::Gadget::kind) != gadget_kind::water || !box.overlaps(g)) return;
      if (box.exact_y > g.exact_y + kWaterDepth) {
        set_state(contact, DiveContact::water);
        v(M::y) = g.exact_y + kWaterStop;
      }
    });
  });
  // 8. The end of the dive.
  if (contact >= 1) {
    v(M::move2) = 0;
    insert_scene_key(f, HT_SLOT(), "birdstomp", 0);
    v(M::move3) = as_number(PoundPhase::landed);
    v(M::multiy) = 1;
    v(M::speed2) = kSpeed2AfterLanding;
    land_ground_pound(f, static_cast<DiveContact>(trunc_i32(contact)));
  }
  // 9. The switch boxes stay out of the way.
  park_linked_boxes(f);
}

void start_dive(GameFrame& f) {
  Sprite& box = movement_box(f);
  value(box, M::move2) = kDiveClock;
  value(box, M::move4) = kStraightDown;
  play_cue(f, kDive, box.exact_x);
}

void run_ground_pound_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  // 1. The wind-up ends at frame 9 of "Smackdown": the dive starts, aimed.
  if (v(M::move3) == as_number(PoundPhase::diving) && t.get_frame() >= kDiveStartFrame && v(M::move2) < kDiveClock) {
    start_dive(f);
    aim_ground_pound(f);
  }
  // 2-3. The dive's steps, the horizontal one taken back when it ends in a solid.
  if (v(M::move3) == as_number(PoundPhase::diving) && v(M::move2) >= kDiveClock) {
    const double step_x = dt() * kDiveSpeed * cos_deg(v(M::move4));
    box.set_x(box.exact_x + step_x);
    v(M::x) = box.exact_x;
    if (overlaps_solid(f, box)) {
      box.set_x(box.exact_x - step_x);
      v(M::x) = box.exact_x;
    }
  }
  if (v(M::move3) == as_number(PoundPhase::diving) && v(M::move2) >= kDiveClock) {
    box.set_y(box.exact_y + dt() * kDiveSpeed * sin_deg(v(M::move4)));
    v(M::y) = box.exact_y;
    v(M::move5) += frame_units();
    run_dive_collisions(f);
  }
  // 4. The landing hands itself to the movement core each update until frame 6 of "Smackland".
  if (v(M::move3) == as_number(PoundPhase::landed)) {
    value(t, T::alt) = 1;
    if (t.get_frame() == kLandingEndFrame) {
      release(f);
      value(control_state(f), CS::Play::hold_jump) = kJumpHeldAfterLanding;
    }
  }
  // 5. An attack press with the wrench owned cancels the pound in any phase.
  if (pressed_now(value(control_state(f), CS::Play::hold_attack)) && wrench_owned(f)) {
    release(f);
    v(M::speed2) = 0;
  }
}

// No ground behind the slide's start cancels it.
void test_edge_slide_start(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double dir = value(box, M::direction);
  if (dir == -1 && !overlaps_solid(f, box)) release(f);
  shift_frame_x(box, -2 * kSlideStartShift);
  if (dir == 1 && !overlaps_solid(f, box)) release(f);
  shift_frame_x(box, kSlideStartShift);
}

void run_edge_slide_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  const double first_update = frame_units();
  // 1-3. The start, the dust.
  if (v(M::move2) == first_update) {
    shift_frame_x(box, kSlideStartShift);
    test_edge_slide_start(f);
  }
  if (tool_memos(f).slide_dust.due(f.total_time, kSlideDustPeriod) && v(M::move3) == as_number(PoundPhase::diving) &&
      v(M::move2) >= first_update) {
    const double dy = random_int(13);
    const double dx = random_int(13);
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Sprites", box.exact_x - 6 + dx, box.exact_y - 6 + dy, "Animation,Smoke 1,#MoveSpeed,50,#MoveDir,-90");
  }
  if (v(M::move2) == first_update) {
    play_animation(t, "Balance");
    play_cue(f, kSlide, box.exact_x);
    value(t, T::offy) = kSlideSpriteDrop;
  }
  // 4. Sliding until the feet meet ground ahead and below.
  if (v(M::move2) >= first_update && v(M::move3) == as_number(PoundPhase::diving)) {
    const double dir = v(M::direction);
    v(M::speed) = dir * kSlideSpeed;
    box.set_position(box.exact_x + dir * kSlideProbe, box.exact_y + kSlideProbe);
    if (overlaps_solid(f, box)) {
      play_animation(t, "Smackland");
      value(t, T::offy) = 0;
      v(M::move3) = as_number(PoundPhase::landed);
      play_sound_call(f, kSlideLanding.id, kSlideLanding.frequency, box.exact_x, kSlideLanding.volume, {group_id::Solids});
    }
    box.set_position(box.exact_x - dir * kSlideProbe, box.exact_y - kSlideProbe);
  }
  // 5. Off the edge into the air: the dive goes on at once, straight down.
  if (v(M::move3) == as_number(PoundPhase::diving) && value(t, T::offy) != 0 && v(M::air) != air_state::grounded) {
    release(f);
    f.params.count = 0;
    lock_player(f);
    v(M::move1) = special_state::ground_pound;
    t.set_animation("Smackdown");
    t.force_frame(kDiveStartFrame);
    t.resume_animation();
    start_dive(f);
  }
  // 6-7. A jump out of the slide keeps its speed; the slide's landing ends at frame 6.
  const bool jump = jump_pressed(f);
  if ((jump && v(M::move3) == as_number(PoundPhase::diving) && value(t, T::offy) != 0) ||
      (jump && v(M::move3) == as_number(PoundPhase::landed) && t.get_frame() < 2)) {
    release(f);
    v(M::speed) = v(M::direction) * kSlideSpeed;
  }
  if (v(M::move3) == as_number(PoundPhase::landed) && t.get_frame() == kLandingEndFrame) release(f);
}

}  // namespace

void run_ground_pound_group(GameFrame& f) {
  PlayerOnlyBoxesStaged staged(f);  // 1 and 12: the ground-pound-only boxes stand while it runs
  Sprite& box = movement_box(f);
  FrameObject& controls = control_state(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  Hashtable* scene = f.scene_variables();
  auto scene_holds = [scene](HashtableSlot slot, LiteralKey key) { return scene != nullptr && scene->has_cached(slot, key); };

  // 2-3. The landing marker lives one update; the cool-down counts down.
  remove_scene_key(f, HT_SLOT(), "sdjhbfsued");
  count_down_scene_key(f, HT_SLOT(), "nogroundpound");
  // 4-6. The start: down held, jump pressed in the air, with room under the feet.
  const bool kickback = scene_holds(HT_SLOT(), "kickbacking");
  bool room = false;
  if (!kickback && v(M::air) != air_state::grounded && jump_pressed(f)) room = test_ground_pound_room(f);
  const bool down = value(controls, CS::hold_vertical) > 0 || value(controls, CS::Play::hold_interact) > 0;
  const FrameObject& arm = player_arm(f);
  if (!kickback && room && v(M::water) == 0 && down && !scene_holds(HT_SLOT(), "nogroundpound") && jump_pressed(f) &&
      value(arm, alt::PlayerArm::jump_grace) <= 0 && value(arm, alt::PlayerArm::stomp_lock) <= 0 &&
      v(M::move1) == special_state::normal && v(M::stop) == 0 && v(M::air) != air_state::grounded) {
    test_ground_pound_start(f);
  }
  // 7. The pound.
  if (v(M::move1) == special_state::ground_pound) run_ground_pound_state(f);
  // 8-10. The stomps: a plain fall or a dive onto an enemy, and the recoil.
  double mode = as_number(StompMode::none);
  if (v(M::move1) == special_state::normal && v(M::stop) == 0 && v(M::air) == air_state::falling) set_state(mode, StompMode::plain_fall);
  if (v(M::move1) == special_state::ground_pound && v(M::move2) >= kDiveClock && v(M::move3) == as_number(PoundPhase::diving)) {
    set_state(mode, StompMode::dive);
  }
  if (v(M::water) == 0 && mode >= 1) run_stomp_test(f, mode);
  if (v(M::move1) == special_state::stomp_recoil) {
    run_stomp_recoil_state(f);
  }
  // 11. The edge slide.
  if (v(M::move1) == special_state::edge_slide) run_edge_slide_state(f);
}
