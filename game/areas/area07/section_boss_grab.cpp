// The section boss's grab: it lunges at the protagonist, holds him, carries him up and throws him
// onto the floor five times, bouncing him back up between throws; the fifth impact frees him with
// a fixed blow and the boss leaps back to its side. Then comes the taunt walk, a slow walk at the
// protagonist that ends in a punch when it reaches him, while three goop drops fall into the hall
// and become enemies that fight beside the boss.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/object_groups.h"
#include "game/world/enemies.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace black;
namespace N = alt::NPC;
namespace M = alt::Mother;

// The stages of "black_count" in the grab.
constexpr double kLunge = 1, kHold = 2, kRise = 100, kBounceRise = 107, kThrow = 300, kBounce = 400, kRelease = 600,
                 kReleased = 601, kGrabEnd = 1000;
// The hold ends when the count, which starts it at 2, reaches 40; the rise ends at 120.
constexpr double kLungeRate = 7.5, kHoldEnd = 40, kRiseEnd = 120, kRiseCapped = 200;
// Pixel offsets from the boss's box. "Ahead" and "behind" are multiplied by the box's direction,
// so they mirror when it faces left. "Rise" values are subtracted because y grows downwards.
constexpr double kHoldAhead = 52, kHoldRise = 24, kCarryBehind = 40, kCarryRise = 40, kApexRise = 280, kBounceGap = 32;
constexpr double kHallLeft = 680, kHallRight = 1866, kLungeFall = 600;
// Rates and speeds that are multiplied by dt(). The two easing rates, 15 for the boss and 10 for
// the carried protagonist, act on the remaining distance, while the others are plain speeds.
constexpr double kRiseRate = 15, kRiseSlack = 100, kCarryRate = 10, kThrowSpeed = 2000, kBossSink = 200, kBounceSpeed = 1400;
constexpr double kGrabStop = 50, kReleaseStop = 20, kBounceStop = 4, kImpacts = 5, kFreedLift = 64;
constexpr double kBackSide = 448, kBackY = 638, kBackRate = 1.2;
constexpr int kGrabFrame = 4, kLungeFrame = 7, kHoldFrame = 3, kRiseLoopFrom = 8, kRiseLoopTo = 6, kCarriedFrame = 7, kThrownFrame = 8,
              kBounceFrame = 4;
constexpr float kSlamdunkSpeed = 14;
constexpr double kFinalBlow = 10, kFatalBlow = 100, kFinalHitSize = 32, kFinalHitRise = 32;
// The taunt walk and the drops.
constexpr double kTauntEnd = 800, kHitShortening = 800, kTauntSpeed = 75, kTauntDecelerate = 2000, kTauntReach = 128;
constexpr double kTauntChestRise = 32, kTauntHeadRise = 48, kDroppedEnemyHealth = 30;
constexpr float kWalkSpeed = 8;
// Marks on the "enemies" key. Each From value opens a drop's window, and the plain value is what
// the key is set to once that drop has been made.
constexpr double kDrop1From = 70, kDrop1 = 100, kDrop2From = 130, kDrop2 = 160, kDrop3From = 190, kDropRise = 460;
constexpr double kDrop1X = 1280, kDrop2X = 800, kDrop3X = 1760, kDrop1Fall = 490, kDropFall = 288;

// The boss is split over two kinds of object: the NPC box holds position, speed and direction, and
// the N_Black2 body shows the animation. With several boxes selected, this still gives a single
// one.
FrameObject& boss(GameFrame& f) { return selected_or_first(f, type_id::NPC); }
// Takes a plain function pointer, so the lambdas passed here cannot capture anything. They read
// the scene keys again through the frame they are given.
void each_selected(GameFrame& f, void (*fn)(GameFrame&, FrameObject&)) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { fn(f, n); });
}
// The box keeps its unrounded place in its x and y values, and only the object's position is
// rounded. Moves of less than a pixel therefore add up over the passes.
void place_box(FrameObject& n) { n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y))); }
// The protagonist's movement box at its place while he is held: its values and where it stands.
void hold_protagonist_at(GameFrame& f, double x, double y) {
  // Both the stored values and the object's position are written. Later stages start from the
  // values, while overlap tests and effects use the position, so the two must not drift apart.
  FrameObject& m = protagonist(f);
  value(m, M::x) = x;
  value(m, M::y) = y;
  m.set_position(round_half_up(x), round_half_up(y));
}
// May be null, so callers test it before use; the grab's logic runs on even without this sprite.
FrameObject* tavik(GameFrame& f) { return first_present(f, type_id::Tavik); }
void tavik_shows(GameFrame& f, const char* animation, int frame) {
  FrameObject* t = tavik(f);
  if (t == nullptr) return;
  // Frame 0 means "play from the beginning"; another number shows the animation at that frame.
  if (frame == 0) {
    show_from_start(sprite_of(*t), animation);
  } else {
    show_at_frame(sprite_of(*t), animation, frame, false);
  }
}
void bodies_at(GameFrame& f, const char* animation, int frame) {
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { show_at_frame(sprite_of(b), animation, frame, false); });
}
void bodies_resume(GameFrame& f) {
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { sprite_of(b).resume_animation(); });
}
void destroy_effects(GameFrame& f, bool (*which)(const FrameObject&)) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (which(e)) e.destroy();
  });
}
// Sounds and effects of the grab come in two forms that differ in the object types they are called
// for: NPC alone here, and NPC with Solids in the 86_272 helpers, which serve the floor impact.
constexpr auto sound86 = kind_sound<type_id::NPC>;
void sound86_272(GameFrame& f, sound_id::SoundId id, double pitch, double volume) {
  play_sound_call(f, id, pitch, protagonist(f).exact_x, volume, {type_id::NPC, group_id::Solids});
}
void effect86_272(GameFrame& f, double x, double y, const std::string& list) {
  spawn_effect_call(f, "Sprites", x, y, list, {type_id::NPC, group_id::Solids});
}

// --- the grab's stages ---

void grab_setup(GameFrame& f) {
  // Clears the hall of bombs, spawners and anything that deals damage, so nothing left from an
  // earlier attack strikes the protagonist while he is held and cannot dodge.
  destroy_effects(f, [](const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::falling_bomb; });
  destroy_effects(f, [](const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::hatching_spawner; });
  destroy_effects(f, [](const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::hover_bomb; });
  destroy_effects(f, [](const FrameObject& e) { return value(e, alt::Effects::damager) > 0; });
  // The place the lunge starts from. grab_lunge blends between this and the goal, so both are
  // stored once and do not follow the protagonist if he moves on.
  const FrameObject& n = boss(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  // The lunge's goal is kept inside the bounds the hold keeps the boss in, so the boss never
  // carries the protagonist through the hall's walls.
  set(f, Key::gox, std::clamp(protagonist(f).exact_x, kHallLeft, kHallRight));
  set(f, Key::goy, protagonist(f).exact_y);
  set(f, Key::lerp, 0);
  set(f, Key::gos, 0);
}

// Runs on the one pass where the count is 0 and sets it to 1, which hands over to the lunge on the
// next pass.
void grab_start(GameFrame& f) {
  set(f, Key::count, kLunge);
  FrameObject& n = boss(f);
  // Cleared for the length of the grab; grab_release sets it back to 1.
  value(n, N::usurper) = 0;
  bodies_at(f, "Shoot", kGrabFrame);
  sound86(f, sound_id::discovery, 1.4, 0, -3);
  value(n, N::moving) = 0;
  value(n, N::speed) = 0;
  // The direction chosen here is used by the later stages to decide which side of the boss the
  // protagonist is held on.
  value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
  global_number(f, global_value::hit_stop_timer) = kGrabStop;
  // The scroll object marks the middle of the view. Taking off half the view's size gives the top
  // left corner, from where the 1280 by 720 flash covers the screen.
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  const float half_w = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  const float half_h = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;
  spawn_effect_call(f, "Sprites", scroll.exact_x - half_w, scroll.exact_y - half_h,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,70,Back,Filter,0,#Death,0.1,#Cutscene,5534"}),
                    {type_id::NPC});
  grab_setup(f);
}

// Moves the box in a straight line from the stored start to the stored goal. run_grab_mode adds
// dt() * 7.5 to the lerp before each call, so with dt() at 1/60 the step is 0.125 and the lunge
// arrives on the eighth pass.
void grab_lunge(GameFrame& f) {
  if (f.state<Area07State>().grab_lunge.starts_run(f.frame_counter)) sound86(f, sound_id::finale, 1.5, 0, 0);
  bodies_at(f, "Leap", kLungeFrame);
  const double t = get(f, Key::lerp);
  each_selected(f, [](GameFrame& g, FrameObject& n) {
    const double t = get(g, Key::lerp);
    value(n, N::x) = get(g, Key::wasx) + (get(g, Key::gox) - get(g, Key::wasx)) * t;
    value(n, N::y) = get(g, Key::wasy) + (get(g, Key::goy) - get(g, Key::wasy)) * t;
    place_box(n);
  });
  if (t < 1) return;
  // The last step can carry the lerp past 1 and the box past its goal, so the box is put exactly
  // on it. It is then enabled with a downward speed, because the goal may be in mid-air and the
  // hold only counts once the box is on the ground.
  each_selected(f, [](GameFrame& g, FrameObject& n) {
    value(n, N::x) = get(g, Key::gox);
    value(n, N::y) = get(g, Key::goy);
    value(n, N::enabled) = 1;
    value(n, N::speed2) = kLungeFall;
    place_box(n);
  });
  set(f, Key::lerp, 0);
  set(f, Key::count, kHold);
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    show_from_start(sprite_of(b), "Slamdunk");
    sprite_of(b).set_animation_speed(kSlamdunkSpeed);
  });
  sound86(f, sound_id::crumble, 1.5, body_x(f), -8);
  // The protagonist's state is cleared and he is locked until the fifth impact in slam_impact
  // unlocks him. His direction is written after the clearing so that it stays, and makes him face
  // the boss.
  call_group(f, zero_player_state, {type_id::NPC});
  call_group(f, lock_player, {type_id::NPC});
  FrameObject& m = protagonist(f);
  value(m, M::direction) = -value(boss(f), N::direction);
  value(m, M::multiy) = 0;
  tavik_shows(f, "Grabbed", 0);
  if (FrameObject* t = tavik(f)) {
    // The body is drawn over the held protagonist; grab_release puts it behind him again.
    for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { b.move_in_front(*t); });
  }
}

void grab_hold(GameFrame& f) {
  FrameObject& n = boss(f);
  const double d = value(n, N::direction);
  hold_protagonist_at(f, n.exact_x + d * kHoldAhead, n.exact_y - kHoldRise);
  // The count advances only while a selected box is on the ground. A catch in the air therefore
  // falls first, and the 38 units from 2 to 40 are all spent standing.
  bool grounded = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& o) { grounded = grounded || value(o, N::air) == air_state::grounded; });
  if (grounded) add(f, Key::count, frame_units());
  // Keeps the box between the hall's bounds. The value and the position are both corrected, since
  // a later place_box would otherwise bring back the old x.
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& o) {
    if (value(o, N::x) < kHallLeft) {
      value(o, N::x) = kHallLeft;
      o.set_x(kHallLeft);
    }
    if (value(o, N::x) > kHallRight) {
      value(o, N::x) = kHallRight;
      o.set_x(kHallRight);
    }
  });
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    // Pins the body at frame 3 while he is held. bodies_resume lets it go when the rise begins.
    if (sprite_of(b).get_frame() >= kHoldFrame) sprite_of(b).force_frame(kHoldFrame);
  });
  // From here "wasy" no longer means the lunge's start but the top of the rise, 280 above the
  // boss: a box at y 638 gets 358. The rise and each bounce measure against it.
  if (get(f, Key::count) < kHoldEnd) return;
  set(f, Key::count, kRise);
  set(f, Key::wasy, n.exact_y - kApexRise);
  sound86(f, sound_id::gong, 1.6, body_x(f), -4);
  bodies_resume(f);
  tavik_shows(f, "Stills", kCarriedFrame);
  value(protagonist(f), M::direction) = d;
  // The box is disabled because grab_rise and grab_slam write its height themselves.
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& o) { value(o, N::enabled) = 0; });
}

// Used for the first lift and again after each bounce. The first enters at count 100 and lasts 20
// units; a bounce enters at 107 and lasts 13.
void grab_rise(GameFrame& f) {
  FrameObject& n = boss(f);
  const double d = value(n, N::direction);
  FrameObject& m = protagonist(f);
  // The protagonist closes a fraction dt() * 10 of the gap to his place behind the boss on each
  // pass, a sixth of it at dt() 1/60, so he swings over instead of jumping there.
  const double step = dt() * kCarryRate;
  hold_protagonist_at(f, value(m, M::x) + (n.exact_x - d * kCarryBehind - value(m, M::x)) * step,
                      value(m, M::y) + (n.exact_y - kCarryRise - value(m, M::y)) * step);
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    // Loops the body from frame 8 back to 6 for as long as the rise lasts, resuming it after the
    // forced frame.
    if (sprite_of(b).get_frame() < kRiseLoopFrom) return;
    sprite_of(b).force_frame(kRiseLoopTo);
    sprite_of(b).resume_animation();
  });
  if (get(f, Key::count) < kRiseCapped) {
    // Rises fast at first and slows near the top. At 280 below it with dt() 1/60 the step is 70 -
    // 1.67, about 68 pixels. Within about 6.7 pixels the slack outweighs the pull, so the box
    // hovers just under the top.
    each_selected(f, [](GameFrame& g, FrameObject& o) {
      const double apex = get(g, Key::wasy);
      value(o, N::y) = value(o, N::y) - (std::abs(value(o, N::y) - apex) * dt() * kRiseRate - dt() * kRiseSlack);
    });
    // Stops an overshoot: a box whose position is at or above the top is set to the top. The
    // position is still the one from before this pass's step, as it is only updated further down.
    each_selected(f, [](GameFrame& g, FrameObject& o) {
      if (o.exact_y <= get(g, Key::wasy)) value(o, N::y) = get(g, Key::wasy);
    });
  }
  add(f, Key::count, frame_units());
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& o) { o.set_y(round_half_up(value(o, N::y))); });
  if (get(f, Key::count) < kRiseEnd) return;
  bodies_resume(f);
  set(f, Key::count, kThrow);
  sound86(f, sound_id::gong, 1, body_x(f), -4);
}

void red_puff(GameFrame& f) {
  const int speed = 1000 + random_int(300);
  // Spreads the puffs over a fan of about 135 degrees centred on -90.
  const double direction = -22.5 - random_int(135);
  const FrameObject& m = protagonist(f);
  effect86_272(f, m.exact_x, m.exact_y - 16,
               property_text({"Animation,Red Puff,#MoveDir,", number_to_string(direction), ",#AnimDestroy,1,AnimSpeed,25,#MoveSpeed,",
                              number_to_string(speed)}));
}

void final_hit(GameFrame& f) {
  // For example, health 35 gives a blow of 25 and leaves 10, while health 10 or less gets the full
  // 100.
  const double health = value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health);
  const FrameObject& m = protagonist(f);
  Sprite& hit = *make_random(f, trunc_i32(m.exact_x), trunc_i32(m.exact_y - kFinalHitRise), level_layer::sprites);
  hit.set_height(static_cast<float>(kFinalHitSize));
  hit.set_width(static_cast<float>(kFinalHitSize));
  // The blow leaves him at 10 health when he has more, and ends him when he has no more.
  value(hit, alt::Randoms::HitBox::damage) = health > kFinalBlow ? health - kFinalBlow : kFatalBlow;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  if (Hashtable* s = f.scene_variables()) {
    s->set_double_if_absent("spareaslot", 0);
    s->remove("challenge_hp");
  }
}

// Called once for each floor contact. "gos" counts the impacts, starting from the 0 that
// grab_setup stored.
void slam_impact(GameFrame& f) {
  const FrameObject& m = protagonist(f);
  const double x = m.exact_x, y = m.exact_y;
  spawn_random_call(f, "Front", x, y, property_text({"#Value2,3"}), {type_id::NPC, group_id::Solids});
  effect86_272(f, x, y - 16, property_text({"AnimFrame,6,#Opacity,110,#SubOpacity,2000,Back"}));
  effect86_272(f, x, y - 16,
               property_text({"AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,110,#SubOpacity,1500,Filter,255,Back"}));
  effect86_272(f, x, y - 32,
               property_text({"Animation,Default2,AnimFrame,59,Width,720,Height,720,#Opacity,50,Opacity,50,#SubOpacity,250,Back,Filter,255"}));
  sound86_272(f, sound_id::crumble, 0.9, -6);
  sound86_272(f, sound_id::boom, 1.4, -3);
  for (int i = 0; i < 8; ++i) red_puff(f);
  // Impacts one to four end with the count at 400, which makes grab_slam carry him back up within
  // the same pass.
  if (get(f, Key::gos) < kImpacts) {
    set(f, Key::count, kBounce);
    shake_view(f, 10, 15);
    add(f, Key::gos, 1);
    global_number(f, global_value::hit_stop_timer) = kBounceStop;
    tavik_shows(f, "Flip", 0);
  }
  // Must follow the block above, because it tests the increased number. On the fifth impact "gos"
  // goes from 4 to 5, both blocks run, and the release count replaces the bounce count just set.
  if (get(f, Key::gos) >= kImpacts) {
    set(f, Key::count, kRelease);
    shake_view(f, 20, 20);
    sound86_272(f, sound_id::boom, 0.6, -3);
    call_group(f, zero_player_state, {type_id::NPC, group_id::Solids});
    call_group(f, unlock_player, {type_id::NPC, group_id::Solids});
    FrameObject& mm = protagonist(f);
    // He is lifted 64 out of the floor before final_hit, which places the blow at his current
    // position.
    hold_protagonist_at(f, value(mm, M::x), value(mm, M::y) - kFreedLift);
    final_hit(f);
  }
}

// One throw and one bounce. The first part drives him down until he meets the floor; the second
// lifts him again. The second tests the count afresh, so an impact flows straight into the bounce.
void grab_slam(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (get(f, Key::count) < kBounce) {
    hold_protagonist_at(f, value(m, M::x), value(m, M::y) + dt() * kThrowSpeed);
    if (FrameObject* t = tavik(f)) sprite_of(*t).force_frame(kThrownFrame);
    // The boss sinks slowly, at 200 against his 2000, while he is thrown.
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& o) {
      value(o, N::y) += dt() * kBossSink;
      o.set_y(round_half_up(value(o, N::y)));
    });
    if (overlaps_wall(f, m)) {
      slam_impact(f);
    } else if (m.exact_y >= kArenaFloorLine) {
      // Nothing solid under him: the throw ends at the hall's floor line instead of falling on.
      log_write_cstring("black_grab_slam: no floor under the thrown protagonist; the throw ends at the floor line\n");
      hold_protagonist_at(f, value(m, M::x), kArenaFloorLine);
      slam_impact(f);
    }
  }
  if (get(f, Key::count) >= kBounce && get(f, Key::count) < kRelease) {
    // Climbs until he is within 32 pixels below the top: with the top at 358, the bounce ends at y
    // 390 or higher.
    hold_protagonist_at(f, value(m, M::x), value(m, M::y) - dt() * kBounceSpeed);
    if (value(m, M::y) > get(f, Key::wasy) + kBounceGap) return;
    set(f, Key::count, kBounceRise);
    // The body goes back to frame 4 and plays on from there for the next throw.
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { sprite_of(b).force_frame(kBounceFrame); });
    sound86(f, sound_id::crumble, 1.6, body_x(f), -8);
    bodies_resume(f);
    tavik_shows(f, "Stills", kCarriedFrame);
  }
}

void grab_release(GameFrame& f) {
  // Hands the boss over to the leap: start, goal and a cleared lerp are stored, and "go" is set.
  // The goal lies across the middle, so a boss on the left leaves for the right. "gos" now holds
  // the leap's rate of 1.2 instead of the impact count.
  FrameObject& n = boss(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::gox, trunc_i32(kArenaMiddle + kBackSide * sign(kArenaMiddle - body_x(f))));
  set(f, Key::goy, kBackY);
  set(f, Key::go, 1);
  set(f, Key::gos, kBackRate);
  set(f, Key::lerp, 0);
  // These two keys start the taunt walk's clock and the enemy drops' clock at 0.
  insert(f, Key::cocky, 0);
  insert(f, Key::enemies, 0);
  set(f, Key::count, 0);
  // Leaves the grab mode with the count back at 0, so the next mode starts from its first stage.
  set_state(f, Key::mode, Mode::free);
  value(n, N::usurper) = 1;
  if (FrameObject* t = tavik(f)) {
    for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { b.move_behind(*t); });
  }
}

// --- the taunt walk and the drops ---

void taunt_punch_test(GameFrame& f) {
  const FrameObject& m = protagonist(f);
  // Measures from 32 above the boss's origin to 48 above the protagonist's. On level ground the
  // height difference is 16, so 100 pixels apart gives about 101 and is in reach, while 130 apart
  // is not.
  bool near = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (std::hypot(n.exact_x - m.exact_x, (n.exact_y - kTauntChestRise) - (m.exact_y - kTauntHeadRise)) > kTauntReach) return;
    value(n, N::moving) = 0;
    near = true;
  });
  if (!near) return;
  // The count is left at 0, the value from which the punch begins its wind-up, and removing
  // "cocky" ends the taunt.
  set_state(f, Key::mode, Mode::punch);
  set(f, Key::count, 0);
  remove(f, Key::cocky);
}

void spawn_goop_drop(GameFrame& f, double x, double fall) {
  // Starts the drop 460 above the view's middle, which is 100 above the top edge of a 720 high
  // view, so it falls in from off the screen.
  const double y = first_of(f, type_id::Scroll)->exact_y - kDropRise;
  numbers_call(f, spawn_goop_burst, {type_id::NPC}, {x, y, fall, 0.0, 0.0}, 5);
}

}  // namespace

namespace black {

void run_grab_mode(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::falling_bomb) value(e, alt::Effects::variable4) = 0;
  });
  // Tested before the start below, so the pass that starts the grab does not also lunge. The
  // lunge, hold, rise and throw tests follow in rising order, so a stage that ends can pass on to
  // the next within the same pass.
  if (get(f, Key::count) == kLunge) {
    add(f, Key::lerp, dt() * kLungeRate);
    grab_lunge(f);
  }
  if (get(f, Key::count) == 0) grab_start(f);
  if (get(f, Key::count) >= kHold && get(f, Key::count) < kRise) grab_hold(f);
  if (get(f, Key::count) >= kRise && get(f, Key::count) < kThrow) grab_rise(f);
  // Stands before the throw, so the fifth impact is released one pass later. Moving from 600 to
  // 601 makes the freeze happen once and lets grab_release run at the end of this pass.
  if (get(f, Key::count) == kRelease) {
    set(f, Key::count, kReleased);
    global_number(f, global_value::hit_stop_timer) = kReleaseStop;
  }
  if (get(f, Key::count) >= kThrow && get(f, Key::count) < kRelease) {
    FrameObject& n = boss(f);
    FrameObject& m = protagonist(f);
    // Fixes his x 40 ahead of the boss and leaves his height alone, which grab_slam then changes.
    hold_protagonist_at(f, n.exact_x + value(n, N::direction) * kCarryBehind, value(m, M::y));
    grab_slam(f);
  }
  if (get(f, Key::count) >= kReleased && get(f, Key::count) < kGrabEnd) grab_release(f);
}

void taunt_walk(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) == 2 &&
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) < kFullHealth) {
    if (Hashtable* s = f.scene_variables()) s->set_double_if_absent("challenge_hp", 0);
  }
  // Blows cut the taunt short: each pass with a box at -10 or lower adds dt() * 800 to "cocky". As
  // the taunt ends at 800, about one second of this is enough by itself.
  bool hit = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { hit = hit || value(n, N::vulnerable) <= -10; });
  if (hit) add(f, Key::cocky, dt() * kHitShortening);
  bool standing = false, resting = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    standing = standing || (value(n, N::enabled) == 1 && value(n, N::air) == air_state::grounded && value(n, N::moving) == 0);
  });
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { resting = resting || sprite_of(b).animation_is("Default"); });
  // Needs a box standing still on the ground and a body at rest. Once the box moves this is false,
  // so the walk animation is not restarted on every pass.
  if (standing && resting) {
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      if (value(n, N::enabled) != 1 || value(n, N::air) != air_state::grounded || value(n, N::moving) != 0) return;
      value(n, N::moving) = 1;
      value(n, N::maxspeed) = kTauntSpeed;
      value(n, N::decelerate) = kTauntDecelerate;
    });
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
      Sprite& s = sprite_of(b);
      if (!s.animation_is("Default")) return;
      s.set_animation("Walk");
      s.set_animation_speed(kWalkSpeed);
      s.restart_animation();
    });
  }
  bool walking = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::moving) != 1) return;
    value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
    walking = true;
  });
  if (walking) {
    // taunt_punch_test works on the selected boxes, so the selection is narrowed to the walking
    // ones. The guard confines this to the block, and the code below sees the earlier selection.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::moving) == 1; });
    taunt_punch_test(f);
  }
  if (get(f, Key::cocky) >= kTauntEnd) {
    remove(f, Key::cocky);
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { value(n, N::moving) = 0; });
    bodies_show(f, "Default");
  }
}

// Each drop moves the key on to its mark, outside its own window, so it is made once. A key at 71
// drops the first and becomes 100; the second follows at 130 and becomes 160; the third comes at
// 190 and removes the key.
void enemy_drops(GameFrame& f) {
  const double t = get(f, Key::enemies);
  if (t >= kDrop1From && t < kDrop1) {
    set(f, Key::enemies, kDrop1);
    spawn_goop_drop(f, kDrop1X, kDrop1Fall);
  }
  if (get(f, Key::enemies) >= kDrop2From && get(f, Key::enemies) < kDrop2) {
    set(f, Key::enemies, kDrop2);
    spawn_goop_drop(f, kDrop2X, kDropFall);
  }
  if (get(f, Key::enemies) >= kDrop3From) {
    remove(f, Key::enemies);
    spawn_goop_drop(f, kDrop3X, kDropFall);
  }
}

void drop_enemy_limits(GameFrame& f) {
  // Calls the drops off if the first has not come yet. A key still at 0 is left alone, and so is
  // one from 70 on.
  if (get(f, Key::enemies) > 0 && get(f, Key::enemies) < kDrop1From) {
    remove(f, Key::enemies);
  }
  // Caps health at 30 and leaves lower values as they are. It acts on every selected NPC, so the
  // caller must select only the enemies it is meant for.
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    if (value(n, N::health) > kDroppedEnemyHealth) value(n, N::health) = kDroppedEnemyHealth;
  });
}

}  // namespace black
