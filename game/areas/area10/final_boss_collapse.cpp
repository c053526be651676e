// The final boss's state 8, the collapse at the end of phase 2: the receiver gone, the rider and
// the scripted actor 666 made, the wounded body rumbling, smoking and sinking to the floor; at 800
// the protagonist is locked, "final_battle" becomes 3 and cutscene 2 starts; at 1000 the body
// rises again and the checkpoint is saved once; then the mouth opens, three rings and a die come
// out, the rider jumps in, the boss darkens, and the fight hands over to state 11. The clock
// ("wanim_add", 40 a second) holds at 400 and 1000 until the body's move sets the next value.

#include <algorithm>
#include <string>
#include <tuple>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/property_lists.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

// Plays a fixed scene from one clock, wanim_add, which collapse_step advances, holds or jumps
// ahead, each step being gated by where the clock stands. Two moves stop it, the sink at 400 and
// the rise at 1000; both blend the body and hands through ease_parts and wanim_lerp, and their
// last pass sets the next clock value. After the rise run_mouth_opening takes the clock through
// its own jumps to 2064 and ends the state. Explosions and smoke are paced by timers in
// Area10State, apart from the clock.
constexpr double kRate = 40, kHandLost = 101, kBodyBelow = 80, kSunkBelow = 420, kRisenBelow = 240;
// kLanded must not be lower than kSinkEnd: a clock between 400 and 500 is pulled back to 400, so a
// landing value inside that range would start the sink over.
constexpr double kJumpFrom = 150, kRumbleFrom = 200, kSink = 400, kSinkEnd = 500, kLanded = 500, kSmokeFrom = 600;
constexpr double kHoldFrom = 790, kCutscene = 800, kRise = 1000, kMouth = 1001, kRushFrom = 650, kRushTo = 950;
constexpr double kSinkRate = 2.5, kRiseRate = 0.3, kTilt = 22, kHandAboveFloor = 16, kHandBelowBody = 160;
constexpr double kOpenFrom = 1120, kOpen = 1300, kRingsFrom = 1400, kRings = 1500, kDie = 1600, kMarkFrom = 1690;
constexpr double kMark = 1700, kRiderFrom = 1780, kDark = 2000, kEnd = 2064, kDarkRate = 2, kFirstRing = -135;
constexpr double kRingStep = 45, kRingAbove = 64, kRingSize = 64, kMarkAbove = 112, kRiderAbove = 190;
constexpr double kHeadRate = 10, kHeadTurn = 4, kWalkTo = 256, kFullTint = 255;
constexpr int kHalfOpen = 3, kPlaysOn = 4, kOpened = 6, kLastOpen = 7, kHitFrame = 15, kMarkFrame = 26, kRingFrame = 107;
constexpr double kHitBlastEvery = 0.18, kHitSmokeEvery = 0.22, kRumbleSoundEvery = 0.12, kRumbleBlastEvery = 0.04;
constexpr double kSmokeEvery = 0.14;

bool is_ring(const FrameObject& e) { return value(e, E::type) == effect_kind::final_boss_ring; }

// The guard keeps the first part visited and passes over later ones. Null means that no part of
// the kind was found, so callers test the result.
FrameObject* first_of_kind(GameFrame& f, int k) {
  FrameObject* found = nullptr;
  each_of_kind(f, k, [&found](FrameObject& p) {
    if (found == nullptr) found = &p;
  });
  return found;
}

// The middle of an object's collision box in the room (the head's explosions and smoke stand
// around it wherever the view has scrolled).
double box_middle_x(const FrameObject& o) { return (o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) / 2.0; }
double box_middle_y(const FrameObject& o) { return (o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) / 2.0; }

Sprite& rising_effect(GameFrame& f, double x, double y, const char* animation, double speed) {
  Sprite& e = new_sprite(f, type_id::Effects, x, y, level_layer::front);
  e.set_animation(animation);
  value(e, E::movedir) = -90;
  value(e, E::movespeed) = speed;
  return e;
}

// Called on the pass that finds the clock at 0. The rider and the actor are made high up at x 1280
// and no pointer to them is kept; bring_in_rider later finds both by type.
void begin_boss_collapse(GameFrame& f) {
  Sprite& rider = new_sprite(f, type_id::R_Oduzereze, 1280, 10, level_layer::sprites);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) rider.move_behind(*tavik);
  Sprite& actor = new_sprite(f, type_id::Demo, 1280, 10, level_layer::collisions);
  value(actor, alt::Demo::id) = 666;
  value(actor, alt::Demo::direction) = -1;
  value(actor, alt::Demo::uid) = -1;
  each_part(f, [](FrameObject& p) {
    // The twin is destroyed but the root is only hidden, so the root stays among the parts for the
    // later passes.
    if (value(p, kind) == final_part::right_twin) p.destroy();
    if (value(p, kind) == final_part::right_root) p.set_visible(false);
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    const double t = value(e, E::type);
    // A range test, so it relies on how the effect kinds are numbered: a new kind placed between
    // these two would be destroyed here as well.
    if (t >= effect_kind::final_boss_eye_orb && t <= effect_kind::final_boss_held_orb) e.destroy();
  });
  each_npc_of(f, npc_kind::enemy_controller, [](FrameObject& n) { value(n, alt::NPC::health) = 0; });
  set(f, Key::wshakes, 1);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -2);
  play_sound_call(f, sound_id::energy_end, 0.6, 0, 0);
  global_number(f, global_value::slow_motion_timer) = 80;
  if (FrameObject* first = first_of(f, type_id::BossPart)) {
    const double x = first->exact_x, y = first->exact_y;
    spawn_random_call(f, "Front", x, y, "#Value2,15,!String,Explosion 2,#Value8,600,#Value9,1600,#Value1,10");
    spawn_effect_call(f, "Front", x, y, "AnimFrame,12,#Opacity,110,#SubOpacity,200,Filter,255");
    spawn_effect_call(f, "HUD", x, y, "AnimFrame,23,#Type,16,Width,1280,Height,720,Filter,255,Opacity,50,#Opacity,50,#SubOpacity,80");
    spawn_effect_call(f, "HUD", x, y, "AnimFrame,23,#Type,16,Width,1280,Height,720,#Opacity,110,#SubOpacity,1000");
  }
  each_of_kind(f, final_part::hit_point, [](FrameObject& p) {
    Sprite& hit = sprite_of(p);
    hit.set_animation("Plenmaw 2");
    hit.force_frame(kHitFrame);
  });
}

// Both effects leave from action point 0 of the hit point's sprite and get a speed of 100 to 299.
// Each has its own timer, so neither waits for the other.
void emit_hit_point_debris(GameFrame& f, Area10State& area, FrameObject& hit) {
  Sprite& sp = sprite_of(hit);
  const double x = sp.action_point_x(0), y = sp.action_point_y(0);
  if (area.hit_blasts.due(f.total_time, kHitBlastEvery)) {
    spawn_effect_call(f, "Back", x, y, concat_string_number("Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,", 100 + random_int(200)));
  }
  if (area.hit_smoke.due(f.total_time, kHitSmokeEvery)) {
    spawn_effect_call(f, "Back", x, y, concat_string_number("Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", 100 + random_int(200)));
  }
}

void rumble_head(GameFrame& f, Area10State& area, FrameObject& head) {
  if (area.rumble_sound.due(f.total_time, kRumbleSoundEvery)) {
    play_channel_sound_call(f, sound_id::explosion, 1.2, 0, -3, sound_channel::enemy_hit);
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    shake_view(scroll, 6, 10);
  }
  if (area.rumble_blasts.due(f.total_time, kRumbleBlastEvery)) {
    const Sprite& h = sprite_of(head);
    const int w = h.image_width();
    // Blasts fall from 160 above to 159 below the middle of the head and one image width to either
    // side: for a width of 100, x runs from -100 to 99 around the middle.
    const double y = box_middle_y(h) - 160 + random_int(320);
    const double x = box_middle_x(h) - w + random_int(2 * w);
    rising_effect(f, x, y, "Explosion 2", 300 + random_int(400));
  }
}

// One step of the sink or the rise. The caller caps wanim_lerp at 1 first, or the body would
// overshoot `to`; tilt is the finished angle for this pass, and a hand_rate of 0 also stops the
// hands from turning.
void ease_parts(GameFrame& f, double from, double to, double tilt, double hand_rate) {
  const double lerp = get(f, Key::wanim_lerp);
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    value(p, move_rate) = kHeadRate;
    value(p, turn_rate) = kHeadTurn;
    value(p, angle_term_b) = tilt;
  });
  set(f, Key::wbody, from + (to - from) * lerp);
  // Needs the wbody written just above. The hands' goal runs from 160 below the body to 16 below
  // the floor line; halfway through the sink the body is at wcentery + 250, so c is wcentery +
  // 410.
  const double c = get(f, Key::wbody) + kHandBelowBody, d = get(f, Key::wfloor) + kHandAboveFloor;
  each_hand(f, [&](FrameObject& p) {
    value(p, move_rate) = hand_rate;
    value(p, turn_rate) = hand_rate == 0 ? 0 : kHeadTurn;
    value(p, angle_term_b) = tilt;
    value(p, target_y) = c + (d - c) * lerp;
  });
}

// At 2.5 a second the sink takes about 0.4 seconds. Passes short of 1 return early, so the
// landing's shake, sounds and debris come once, and the lerp is zeroed there so that the rise
// starts from 0.
void lower_boss_body(GameFrame& f) {
  if (get(f, Key::wanim_lerp) > 1) set(f, Key::wanim_lerp, 1);
  const double cy = get(f, Key::wcentery);
  ease_parts(f, cy + kBodyBelow, cy + kSunkBelow, kTilt * get(f, Key::wanim_lerp), 0);
  if (get(f, Key::wanim_lerp) != 1) return;
  set(f, Key::wanim_add, kLanded);
  set(f, Key::wshakes, 0);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, 40, 25);
  play_sound_call(f, sound_id::boom, 0.7, 0, 2);
  play_sound_call(f, sound_id::big_explosion, 0.5, 0, -4);
  set(f, Key::wanim_lerp, 0);
  const double cx = get(f, Key::wcenter), floor = get(f, Key::wfloor);
  for (double dx : {0.0, -192.0, 192.0}) spawn_random_call(f, "Sprites", cx + dx, floor, "#Value2,3");
  spray_floor_debris(f, 0);
}

// One timer serves both puffs, so a Smoke 2 and a Smoke 1 appear together, 80 to 359 above the
// middle of the head.
void smoke_from_head(GameFrame& f, Area10State& area, FrameObject& head) {
  if (!area.head_smoke.due(f.total_time, kSmokeEvery)) return;
  const double cx = box_middle_x(head), cy = box_middle_y(head);
  // Each puff draws its height, then its place across, then its speed.
  for (const auto& [animation, slowest, spread] : {std::tuple{"Smoke 2", 100, 150}, std::tuple{"Smoke 1", 50, 100}}) {
    const double y = cy - 80 - random_int(280);
    const double x = cx - 250 + random_int(500);
    // Smoke 2 gets 100 to 249 and Smoke 1 gets 50 to 149.
    const int speed = slowest + random_int(spread);
    rising_effect(f, x, y, animation, speed);
  }
}

// Called with the clock at 800 or more but below 1000. Setting it to 1000 takes it out of that
// range, so the cutscene starts once and the rise begins on the same pass.
void start_the_cutscene(GameFrame& f) {
  set(f, Key::wanim_add, kRise);
  zero_player_state(f);
  lock_player(f);
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::final_battle, static_cast<int>(FinalBattle::last_phase));
  start_cutscene_call_flag(f, 2, 0);
  FrameObject& box = *first_of(f, type_id::Mother);
  value(box, alt::Mother::move1) = special_state::walk_to_place;
  value(box, alt::Mother::move3) = get(f, Key::wcenter) - kWalkTo;
}

// The battle resumes at phase 3 from now on; this fight has reached it itself, so its own skip is
// spent ("wskipped").
void record_skip(GameFrame& f) {
  // Written only when absent, so the repeated calls during the rise leave the first value alone.
  if (Hashtable* story = f.story_flags()) story->set_int_if_absent_cached(HT_SLOT(), "skiptophase3", 1);
  insert(f, Key::wskipped, 1);
}

// Undoes part of the sink: the body goes from wcentery + 420, where it landed, to wcentery + 240
// while the tilt returns from 22 to 0. At 0.3 a second this takes about 3.3 seconds.
void raise_boss_body(GameFrame& f) {
  if (get(f, Key::wanim_lerp) > 1) set(f, Key::wanim_lerp, 1);
  const double cy = get(f, Key::wcentery);
  ease_parts(f, cy + kSunkBelow, cy + kRisenBelow, kTilt - kTilt * get(f, Key::wanim_lerp), kHeadRate);
  if (get(f, Key::wanim_lerp) != 1) return;
  set(f, Key::wanim_lerp, 0);
  set(f, Key::wanim_add, kMouth);
  // The skip is recorded before the save, so that the story already holds it when the save is
  // made. The clock has left 1000 by now, so neither line is reached again.
  record_skip(f);
  save_game_call(f, -1);
}

void spawn_mouth_rings(GameFrame& f, const FrameObject& head) {
  // Gives three directions, -135, -90 and -45, which are up-left, up and up-right; the loop ends
  // when dir reaches 0.
  for (double dir = kFirstRing; dir < 0; dir += kRingStep) {
    Sprite& ring = new_sprite(f, type_id::Effects, head.exact_x, head.exact_y - kRingAbove, level_layer::front);
    value(ring, E::type) = effect_kind::final_boss_ring;
    ring.set_animation("Default2");
    ring.force_frame(kRingFrame);
    value(ring, E::movedir) = dir;
    value(ring, E::variable8) = 1;
    value(ring, E::movespeed) = 150;
    value(ring, E::slowdown) = 100;
    ring.set_width(static_cast<float>(kRingSize));
    ring.set_height(static_cast<float>(kRingSize));
    ring.set_angle(static_cast<float>(random_int(360)));
    // Runs from -15 to -1 and so is never 0.
    value(ring, E::angle) = random_int(15) - 15;
    value(ring, E::opacity) = 100;
    value(ring, E::subopacity) = 40;
  }
  // Comes to -135 + 3 * 45 = 0, the value at which the loop ended.
  global_number(f, global_value::scratch_counter) = kFirstRing + 3 * kRingStep;
}

// Each Demo object in play is moved to 190 above the floor at the centre, whatever its id. With no
// rider the jump sound is played with 0 as its place.
void bring_in_rider(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::final_boss_die) e.destroy();
  });
  for_each_instance(f, type_id::Demo, [&f](FrameObject& d) {
    d.set_position(get(f, Key::wcenter), get(f, Key::wfloor) - kRiderAbove);
    value(d, alt::Demo::movey) = 750;
    value(d, alt::Demo::speedy) = 1200;
  });
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::R_Oduzereze, [&first](FrameObject& r) {
    sprite_of(r).set_animation("Jump");
    sprite_of(r).restart_animation();
    if (first == nullptr) first = &r;
  });
  play_sound_call(f, sound_id::rider_jump, 0.55, first != nullptr ? first->exact_x : 0, -3);
}

// Holds the opening mouth at two frames. Before clock 1500 it can't pass frame 3; from 1500 it
// plays on and is held at 6. If it passes 6 before clock 1600, the clock jumps to 1600 and the die
// comes out; on later passes the clock is already there, so only the frame is held.
void hold_mouth_frames(GameFrame& f, Sprite& head) {
  if (head.get_frame() > kHalfOpen && get(f, Key::wanim_add) < kRings) head.force_frame(kHalfOpen);
  if (head.get_frame() > kOpened && get(f, Key::wanim_add) >= kRings) {
    head.force_frame(kOpened);
    if (get(f, Key::wanim_add) < kDie) {
      set(f, Key::wanim_add, kDie);
      Sprite& die = new_sprite(f, type_id::Effects, head.exact_x, head.exact_y, level_layer::sprites);
      value(die, E::type) = effect_kind::final_boss_die;
      die.set_animation("Dice");
      value(die, E::variable8) = 1;
      die.set_animation_speed(5);
    }
  }
}

// Each timed step has a window that ends at the clock value it sets, so taking the step leaves the
// window and it runs once. A window is needed because the clock moves in fractions, about 0.67 a
// pass at 60 passes a second, and could miss an exact value.
void run_mouth_opening(GameFrame& f) {
  const double cx = get(f, Key::wcenter);
  FrameObject* head = first_of_kind(f, final_part::head);
  const auto clock = [&f] { return get(f, Key::wanim_add); };
  if (clock() >= kOpenFrom && clock() < kOpen) {
    set(f, Key::wanim_add, kOpen);
    play_sound_call(f, sound_id::splat, 0.45, cx, 0);
    if (head != nullptr) {
      sprite_of(*head).set_animation("Plenmaw Open");
      sprite_of(*head).restart_animation();
      sprite_of(*head).set_animation_speed(6);
    }
    each_of_kind(f, final_part::hit_point, [](FrameObject& p) { p.set_visible(false); });
  }
  // Without a head the clock simply counts on through this window, with no rings, and the state
  // still reaches its end.
  if (clock() >= kRingsFrom && clock() < kRings && head != nullptr) {
    set(f, Key::wanim_add, kRings);
    Sprite& h = sprite_of(*head);
    // Frame 4 is past the half-open hold. With the clock now at 1500, hold_mouth_frames no longer
    // sends the head back to 3.
    h.force_frame(kPlaysOn);
    h.resume_animation();
    h.set_animation_speed(8);
    play_sound_call(f, sound_id::splat, 0.35, cx, -4);
    play_sound_call(f, sound_id::light_close, 0.85, cx, 0);
    play_sound_call(f, sound_id::hiss, 0.75, cx, -5);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == gadget_kind::final_boss_eyes) g.destroy();
    });
    spawn_mouth_rings(f, *head);
  }
  if (clock() >= kMarkFrom && clock() < kMark) {
    set(f, Key::wanim_add, kMark);
    const FrameObject& box = *first_of(f, type_id::Mother);
    Sprite& mark = new_sprite(f, type_id::Effects, box.exact_x, box.exact_y - kMarkAbove, level_layer::front);
    value(mark, E::variable8) = 1;
    value(mark, E::type) = effect_kind::alert_mark;
    mark.force_frame(kMarkFrame);
  }
  if (clock() >= kRiderFrom && clock() < kDark && head != nullptr) {
    set(f, Key::wanim_add, kDark);
    // Frame 7 is past the hold at 6, and clock 2000 switches that hold off below, so the animation
    // can play on.
    sprite_of(*head).force_frame(kLastOpen);
    sprite_of(*head).resume_animation();
    bring_in_rider(f);
  }
  // The animation test keeps the frame limits off whatever the head was showing before "Plenmaw
  // Open" was set.
  if (head != nullptr && sprite_of(*head).animation_is("Plenmaw Open") && clock() < kDark) hold_mouth_frames(f, sprite_of(*head));
  if (clock() >= kDark) {
    set(f, Key::wred, kFullTint - kDarkRate * (clock() - kDark));
    grey_all_parts(f, get(f, Key::wred));
  }
  if (clock() >= kEnd) {
    end_state(f, FinalBossState::last_rise);
    each_of_kind(f, final_part::head, [](FrameObject& p) {
      sprite_of(p).set_animation("Plenmaw Close");
      sprite_of(p).restart_animation();
    });
  }
}

// The rings grow toward twice their image width; the height keeps the width's scale. A ring whose
// image has no width keeps its height.
void grow_rings(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!is_ring(e)) return;
    Sprite& ring = sprite_of(e);
    const double w = ring.get_width(), iw = ring.image_width();
    // Each step covers a share of the way that is left. For an image 100 wide, a ring at 64 and a
    // pass of 1/60 second, the new width is 64 + 136 / 30, about 68.5; growth slows as it nears
    // 200.
    ring.set_width(static_cast<float>(w + 2 * dt() * (2 * iw - w)));
    if (iw != 0) ring.set_height(static_cast<float>(ring.image_height() * ring.get_width() / iw));
  });
}

}  // namespace

// The pieces start from 212 left to 211 right of the centre, moved by shift. Each random number is
// drawn in its own statement, which fixes the order of the draws: direction, gravity, place.
void spray_floor_debris(GameFrame& f, double shift) {
  for (int i = 0; i < 15; ++i) {
    const int direction = -500 - random_int(800);
    const int gravity = random_int(1000) - 500;
    const int x = random_int(424);
    std::string list = concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", direction);
    list = concat_string_number(list + ",#Gravity,", gravity) + ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800";
    spawn_effect_call(f, "Sprites", get(f, Key::wcenter) - 212 + x + shift, get(f, Key::wfloor), list);
  }
}

// Equal channels at 255 give white, which clears an earlier tint. The level is clamped before it
// is narrowed to a byte, so a value out of range can't wrap round.
void grey_all_parts(GameFrame& f, double level) {
  const auto c = static_cast<uint8_t>(trunc_i32(std::clamp(level, 0.0, kFullTint)));
  each_part(f, [c](FrameObject& p) { p.color = Color{c, c, c, p.color.a}; });
}

void collapse_step(GameFrame& f, Hashtable&) {
  each_npc_of(f, npc_kind::final_boss_receiver, [](FrameObject& r) { r.destroy(); });
  Area10State& area = f.state<Area10State>();
  // Runs on entry only, as the clock leaves 0 here. The ordinary advance below adds a second step,
  // so the first pass counts about 1.33 at 60 passes a second.
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kBodyBelow);
    add(f, Key::wanim_add, kRate * dt());
    set(f, Key::whand, kHandLost);
    change_music_call(f, 0, 1, 0.5, 0);
    begin_boss_collapse(f);
  }
  // Keeps the parts white until the rise is over; from 1001 this state writes no colour until the
  // darkening at 2000.
  if (get(f, Key::wanim_add) < kMouth) grey_all_parts(f, kFullTint);
  if (get(f, Key::wanim_add) != kSink && get(f, Key::wanim_add) != kRise) add(f, Key::wanim_add, kRate * dt());
  const auto clock = [&f] { return get(f, Key::wanim_add); };
  FrameObject* hit = first_of_kind(f, final_part::hit_point);
  if (hit != nullptr && clock() < kMouth) emit_hit_point_debris(f, area, *hit);
  // Cuts the wait short: just past 150 the clock goes to 200, and the rumble starts on the same
  // pass.
  if (clock() > kJumpFrom && clock() < kRumbleFrom) set(f, Key::wanim_add, kRumbleFrom);
  FrameObject* head = first_of_kind(f, final_part::head);
  if (clock() >= kRumbleFrom && clock() < kSmokeFrom) {
    if (head != nullptr) rumble_head(f, area, *head);
    // The count can step over 400, so a value between 400 and 500 is set back to exactly 400,
    // where the advance above stops and the sink takes its first step at once. The landing writes
    // 500, which is outside this range.
    if (clock() > kSink && clock() < kSinkEnd) set(f, Key::wanim_add, kSink);
  }
  if (clock() == kSink) {
    add(f, Key::wanim_lerp, kSinkRate * dt());
    lower_boss_body(f);
  }
  if (clock() >= kSmokeFrom && clock() < kRise) {
    if (head != nullptr) smoke_from_head(f, area, *head);
    // In a bossrush the clock skips from just past 650 to 950. That is already beyond 800, so the
    // cutscene starts on this same pass.
    if (story_has(f, HT_SLOT(), story_flag::bossrush) && clock() > kRushFrom && clock() < kRushTo) set(f, Key::wanim_add, kRushTo);
  }
  if (clock() >= kCutscene && clock() < kRise) start_the_cutscene(f);
  if (clock() >= kHoldFrom && clock() < kRise) {
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = 0;
      value(p, turn_rate) = 0;
    });
    Hashtable* story = f.story_flags();
    // Writing prevent_finalskip makes this test fail on later passes, so both keys are set once.
    if (story != nullptr && !story->has_cached(HT_SLOT(), "prevent_finalskip") && story->has_cached(HT_SLOT(), "yeska_extrapoint")) {
      insert(f, Key::preventing_finalskip, 1);
      story->set_int_if_absent_cached(HT_SLOT(), "prevent_finalskip", 1);
    }
  }
  if (clock() == kRise) {
    record_skip(f);
    add(f, Key::wanim_lerp, kRiseRate * dt());
    raise_boss_body(f);
  }
  // The rise writes 1001 on its last pass, so the mouth's part is entered on that pass.
  if (clock() >= kMouth) run_mouth_opening(f);
  grow_rings(f);
}

}  // namespace final_boss_kit
