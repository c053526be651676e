// The blade machine's end of each phase. The breakdown after the final lap's crash ("act" 502
// on, in 1/60 s): the main part skids, the loose parts fly off and go, smoke and debris rise; at
// 570 the boss rush leaves the room, or the floor under the crash site gives way, the ally shows
// and sits and the parts take their second-phase pose ("behave" -1); the protagonist's landing
// brings a new floor and music, and at 780 the ally and a fresh machine NPC are made and the
// second phase (blade_machine_phase_two.cpp) begins. Before it, the defeat: the view flashes, the
// protagonist is held and the creatures go; the machine runs one last lap to angle 90 with
// explosions along its body and crashes at the bottom of the arena, throwing off its loose parts.
// After the second phase, the ending, once the main part has been driven to x 3254: the
// protagonist is locked and the forest's cutscene 2 plays; its cue "butts" sends the ally off,
// the machine topples and sinks from clock 300, lifts off amid smoke, explosions and engine noise
// from 835, and "butts4" takes it away, leaving the sword on the ground. In the boss rush the
// room is left at clock 440. A cue that arrives where no step takes it is logged once.
#include "game/areas/area04/blade_machine.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/platform/log.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

// The floor piece that gives way: the wall standing at exactly the crash site's floor corner.
constexpr double kGivingFloorLeft = 1728, kGivingFloorTop = 2064;
// The landing box shares its left edge, 1728, with the floor piece that gives way and lies 336
// pixels lower (2400 against 2064).
constexpr double kLandingBoxX = 1728, kLandingBoxY = 2400, kLandingBoxWidth = 384, kLandingBoxHeight = 64;
constexpr double kAllyLandingY = 2784;
// 100 pixels under the crash floor at 2064, so standing on that floor does not count as having
// landed below it.
constexpr double kLandedBelowY = 2164;
const char* const kPhaseTwoWeaknesses = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1";
constexpr double kPhaseTwoHealth = 1200;
constexpr double kCrashFloorY = 2064;

// The comparison is exact, without tolerance: a wall moved by even a fraction of a pixel no longer
// matches, and wall_break then finds nothing to destroy.
bool giving_floor(const FrameObject& w) {
  return w.exact_x == kGivingFloorLeft && w.exact_y == kGivingFloorTop;
}

// Hands the main part over as a Sprite, because the callers need its angle and its frames and not
// just its position.
template <class Fn>
void for_each_main(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (is_kind(p, part::main)) fn(sprite_of(p));
  });
}

// Moves the main part along its own angle plus 5 degrees by dt-scaled steps, so the distance
// covered does not depend on the frame rate. The motion stops at 570, the moment at which
// parts_to_phase_two puts the part somewhere else.
void skid(GameFrame& f, double act) {
  if (act < 570) {
    for_each_main(f, [](Sprite& p) {
      const double a = p.get_angle();
      p.set_position(p.exact_x + cos_deg(a + 5) * 1200 * dt(), p.exact_y + sin_deg(a + 5) * 1200 * dt());
    });
  }
  // For ten ticks a second step pushes the part the opposite way, half a turn round. Both steps
  // run in these frames, so at act 520 the net speed is 1200 - 800 = 400 pixels a second: the part
  // brakes briefly without turning back.
  if (act >= 515 && act < 525) {
    for_each_main(f, [](Sprite& p) {
      const float b = static_cast<float>(p.get_angle()) + 5.0f - static_cast<float>(kHalfTurn);
      p.set_position(p.exact_x + cos_deg(b) * 800 * dt(), p.exact_y + sin_deg(b) * 800 * dt());
    });
  }
}

// Carries on the throw that scatter_loose_parts began. For loose parts swing_reach holds the
// vertical speed, not a reach, and 200 a second is added to it as gravity. A part thrown at -300
// has gained about 193 after the 58 ticks from 502 to 560, so it is still rising when it is
// removed.
void debris(GameFrame& f, double act) {
  auto loose = [](const FrameObject& p) { return kind_of(p) >= part::first_loose; };
  // Positions move before the speeds change, so a frame's step uses the speed the part had at its
  // start.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (loose(p)) p.set_position(p.exact_x + value(p, velocity_x) * dt(), p.exact_y + value(p, swing_reach) * dt());
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (loose(p)) value(p, swing_reach) += dt() * 200;
  });
  // The loose parts are gone ten ticks before the floor breaks and the second-phase pose is set at
  // 570, so neither step meets a flying part.
  if (act >= 560) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (loose(p)) p.destroy();
    });
  }
}

// Gives the ally's actor a gravity, so it falls once the floor is gone; machine_landing_events
// takes the gravity away again and sets the final height. Start and end frame are both 4, which
// holds one frame of "Sit".
void ally_sits(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (!is_ally_actor(d)) return;
    value(d, alt::Demo::fallspeed) = 1000;
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::gravity) = 200;
    text(d, alt::Demo::animation) = "Sit";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 4;
    value(d, alt::Demo::animend) = 4;
  });
}

// Called on each frame from act 570 to 620 outside the boss rush. The blades' reset, the sounds,
// the flip and the shake depend on a floor piece having been destroyed in this very call.
void wall_break(GameFrame& f) {
  int broken = 0;
  for_each_instance(f, type_id::SolidWall, [&](FrameObject& w) {
    if (!giving_floor(w)) return;
    w.destroy();
    ++broken;
  });
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (broken == 0) {
    if (!s.floor_piece_missing_logged) {
      log_write_cstring("Blade machine: no floor piece at (1728, 2064) gives way; the protagonist stays above\n");
      s.floor_piece_missing_logged = true;
    }
    // Leaving here keeps the flip, the sounds and the shake from repeating on the later frames of
    // the window, when there is no piece left to destroy.
    return;
  }
  set(f, Key::blades, 0);
  set(f, Key::bladespeed, 0);
  set(f, Key::bladesacc, 0);
  set(f, Key::bladeshitable, 1);
  set(f, Key::blades0, 1);
  play_sound_call(f, sound_id::whoosh, 1.3, protagonist(f).exact_x, -4, {type_id::SolidWall});
  // machine_landing_events recognises the fall by the animation name "Flip", so the name must be
  // the same in both places or the landing is never noticed.
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    sprite_of(*tavik).set_animation("Flip");
    sprite_of(*tavik).restart_animation();
  }
  for_each_instance(f, type_id::N_Harrik2, [](FrameObject& h) { h.set_visible(true); });
  play_sound_call(f, sound_id::explosion, 0.85, 0, -6, {type_id::SolidWall});
  shake_view(f, 40, 30);
  ally_sits(f);
}

// Must run once per breakdown, which the caller ensures with turn_over. It places the main part,
// sets the behaviour to "advance" and gives the hands and blades their starting values.
void parts_to_phase_two(GameFrame& f) {
  for_each_main(f, [](Sprite& p) {
    p.set_position(2054, 2782);
    value(p, base_angle) = 0;
    p.set_angle(0);
    value(p, swing_phase) = 0;
    value(p, wobble_amplitude) = 30;
    p.force_frame(11);
  });
  set_behaviour(f, PhaseTwoBehaviour::advance);
  // For the hands swing_reach is a real reach, unlike for the loose parts, where it served as
  // vertical speed. ending_collapse later shrinks this 400 towards 0.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!is_kind(p, part::hand)) return;
    value(p, swing_reach) = 400;
    value(p, hand_swing_speed) = 800;
    value(p, velocity_x) = 1;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!is_kind(p, part::blade)) return;
    value(p, base_angle) = 0;
    value(p, angle_offset) = 0;
  });
}

// One puff of smoke and one piece of debris per call. The random numbers are drawn into named
// variables first, since C++ does not fix the order in which call arguments are evaluated and the
// sequence of draws would otherwise be open.
void ground_smoke(GameFrame& f) {
  // This is the same buffer that ground_debris fills with its direction, so the smoke has to be
  // spawned before ground_debris is called.
  std::string& speed = f.state<PhaseTwoState>().number_text;
  const int r1 = random_int(300);
  const int r2 = random_int(256);
  const int r3 = random_int(256);
  number_to_string_into(r1 + 100, speed);
  // The difference of two draws from 0 to 255 spreads the smoke up to 255 pixels to either side of
  // 1920, most densely in the middle. The speed lies between 100 and 399.
  spawn_effect_call(f, "Back", 1920 + r3 - r2, kCrashFloorY, property_text({"Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", speed}));
  const int r4 = random_int(1500);
  const int r5 = random_int(1000);
  const int r6 = random_int(256);
  const int r7 = random_int(256);
  // The direction lies between -500 and 499 and the gravity between -500 and -1999, so it is
  // negative for any draw.
  ground_debris(f, 1920 + r7 - r6, kCrashFloorY, r5 - 500, -500 - r4, {}, "Back");
}

}  // namespace

// Both numbers go into one property text, so each needs a buffer of its own; a shared one would
// give direction and gravity the same value. `saved` is passed through to the spawn, for callers
// that are in the middle of working on a selection.
void ground_debris(GameFrame& f, double x, double y, int direction, int gravity, SavedLists saved, const char* layer) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  number_to_string_into(direction, s.number_text);
  number_to_string_into(gravity, s.number_text2);
  spawn_effect_call(f, layer, x, y,
                    property_text({"Animation,Default2,AnimFrame,29,Width*,1.75,Height*,1.75,#Resize,-300,#SubOpacity,800,"
                                   "#Opacity,600,#Angle,-300,#MoveSpeed,-5000,#MoveDir,",
                                   s.number_text, ",#Gravity,", s.number_text2, ",Filter,16734039"}),
                    saved);
}

// The breakdown calls this on each frame from act 570 in the boss rush. The engine, blade and
// blast channels are paused only once end_fight_for_boss_rush reports that the fight has ended.
void leave_for_boss_rush(GameFrame& f) {
  if (!end_fight_for_boss_rush(f, level_flag::blade_machine)) return;
  for (sound_channel::SoundChannel c : {forest_sound::machine_engine, forest_sound::machine_blade_loop, forest_sound::machine_blasts}) {
    pause_channel(c);
  }
}

}  // namespace machine

using namespace machine;

// Called after machine_defeat_events has advanced "act", so the thresholds here compare with the
// current frame's value. Windows are used instead of single values because "act" grows by frame
// units and may step over an exact number.
void machine_breakdown_motion(GameFrame& f) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  const double act = get(f, Key::act);
  skid(f, act);
  debris(f, act);
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  if (act >= 570 && rush) leave_for_boss_rush(f);
  if (!rush && act >= 570 && act < 620) wall_break(f);
  // Negating the width mirrors a part, so a second run would undo the first: 100 becomes -100 and
  // then 100 again. starts_run lets just the first frame of the window through. This step is not
  // tied to the boss rush test, so the pose is set in both cases.
  if (act >= 570 && act < 620 && s.turn_over.starts_run(f.frame_counter)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      Sprite& part = sprite_of(p);
      part.set_width(static_cast<float>(-part.get_width()));
    });
    parts_to_phase_two(f);
  }
  // The timer is asked before the window is tested, so it keeps its 0.05 s rhythm outside the
  // window too, and a tick that falls outside is simply dropped.
  if (s.ground_smoke.due(f.total_time, 0.05) && act >= 510 && act < 605) ground_smoke(f);
}

// Two separate events: the protagonist's landing, which depends on where he is, and the change to
// the second phase, which depends on the clock alone. At 780 the change happens whether or not the
// landing was seen.
void machine_landing_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  // All the conditions must hold together: on the ground, below 2164 and still in "Flip".
  // Switching to "Thump" makes the last one false, so the box, the sound and the music change come
  // once per fall.
  if (value(m, alt::Mother::air) == air_state::grounded && m.exact_y > kLandedBelowY && tavik != nullptr && sprite_of(*tavik).animation_is("Flip")) {
    sprite_of(*tavik).set_animation("Thump");
    sprite_of(*tavik).restart_animation();
    value(m, alt::Mother::direction) = 1;
    play_sound_call(f, sound_id::thump, 1, m.exact_x, 0);
    Sprite& box = new_sprite(f, type_id::ObstacleBox, kLandingBoxX, kLandingBoxY, level_layer::collisions);
    box.set_width(static_cast<float>(kLandingBoxWidth));
    box.set_height(static_cast<float>(kLandingBoxHeight));
    restart_music_slot_call(f, 2);
    change_music_call(f, 2, 1, 0, 0);
    if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) text(*anchor, alt::ViewAnchor::newsong) = "machines,4,1,0,0";
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (!is_ally_actor(d)) return;
      // Ends the fall that ally_sits began and sets the exact height, so the actor's rest does not
      // depend on how far it had dropped.
      value(d, alt::Demo::gravity) = 0;
      d.set_y(kAllyLandingY);
    });
  }
  if (get(f, Key::act) < 780) return;
  set(f, Key::act, act::phase_two);
  set(f, Key::add, -60);
  // f.params is shared by the functions called this way, so the count is cleared before each call
  // to keep old parameters out of it.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  unlock_player(f);
  Sprite* sprite = first_ally_sprite(f);
  // The ally's NPC takes over from the sprite at its whole-pixel position, so 1894.7 becomes 1894.
  // Without a sprite it is created at 0, 0.
  const double ax = sprite != nullptr ? trunc_i32(sprite->exact_x) : 0;
  const double ay = sprite != nullptr ? trunc_i32(sprite->exact_y) : 0;
  Sprite& ally = new_sprite(f, type_id::NPC, ax, ay, level_layer::collisions);
  value(ally, alt::NPC::type) = npc_kind::sword_ally;
  // The fresh machine NPC starts with health and maximum both at 1200, so the second phase begins
  // at full health whatever the first phase left.
  Sprite& life = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  value(life, alt::NPC::type) = machine_kind::hit_box;
  value(life, alt::NPC::vulnerable) = 1;
  value(life, alt::NPC::health) = kPhaseTwoHealth;
  value(life, alt::NPC::maxhealth) = kPhaseTwoHealth;
  value(life, alt::NPC::drop) = 0;
  value(life, alt::NPC::deathpause) = 0;
  text(life, alt::NPC::weaknesses) = kPhaseTwoWeaknesses;
  value(protagonist(f), alt::Mother::cutscene) = 0;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  }
  // Clears the identity that ties the cutscene actor to the ally's sprite, now that an NPC stands
  // for the ally. ally_runs_off writes it back for the ending.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (is_ally_actor(d)) value(d, alt::Demo::uid) = 0;
  });
}

namespace machine {

namespace {

constexpr double kCrashX = 1990, kCrashY = 2064;
// 96 pixels left of the protagonist's crash point, on the same height.
constexpr double kAllyCrashX = 1894;
const char* const kDefeatFlash = "AnimFrame,23,#Type,16,Opacity,60,#Opacity,60,#SubOpacity,150,Width,1280,Height,720";
// The defeat's flash with #SubOpacity 300 in place of 150.
const char* const kCrashFlash = "AnimFrame,23,#Type,16,Opacity,60,#Opacity,60,#SubOpacity,300,Width,1280,Height,720";

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

bool is_ally_actor(const FrameObject& d) { return value(d, alt::Demo::id) == 1; }

// Runs once, on the frame that turns "act" from defeat to final lap. The player's state is zeroed
// before he is locked, and the view's music text is emptied.
void defeat_start(GameFrame& f) {
  const FrameObject& view = anchor(f);
  spawn_effect_call(f, "Text", view.exact_x, view.exact_y, kDefeatFlash);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0);
  global_number(f, global_value::hit_stop_timer) = 40;
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  text(anchor(f), alt::ViewAnchor::newsong).clear();
  set(f, Key::hurtyou, 0);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    value(*tavik, alt::Tavik::idle) = 0;
    sprite_of(*tavik).set_animation("Idle");
    sprite_of(*tavik).restart_animation();
  }
  value(protagonist(f), alt::Mother::cutscene) = 1;
  // The creatures of the bursts go, each body with its NPC.
  for_each_numbered(f, type_id::ForestEnemyBodyA, [&](FrameObject& body) {
    // The id is read before any NPC is destroyed, because it is the one link between a body and
    // its NPC.
    const double id = value(body, alt::ForestEnemyBodyA::npc_id);
    int gone = 0;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (value(n, alt::NPC::id) != id) return;
      n.destroy();
      ++gone;
    });
    // A body that has no matching NPC is left alone.
    if (gone > 0) body.destroy();
  });
}

void defeat_explosions(GameFrame& f) {
  // With the effects volume at 0 the channel is not started at all; the explosions below are drawn
  // all the same.
  if (effects_volume(f) > 0) {
    play_sound_by_index(sound_id::explosion, forest_sound::machine_blasts, false);
    mark_channel(forest_sound::machine_blasts);
    set_channel_frequency(forest_sound::machine_blasts, 1.4);
    set_effects_volume(f, forest_sound::machine_blasts, -14);
  }
  std::string& speed = f.state<BladeMachineState>().number_text;
  for_each_numbered(f, type_id::BossPart, [&](FrameObject& segment) {
    // One explosion for each part whose segment flag is 1. The offsets run from 0 to 260 less 130,
    // so it appears within 130 pixels of the part's position in both directions, and it moves at
    // 150 to 299.
    if (value(segment, segment_flag) != 1) return;
    number_to_string_into(random_int(150) + 150, speed);
    const int dy = random_int(261);
    const int dx = random_int(261);
    spawn_effect_call(f, "Sprites", segment.exact_x - 130 + dx, segment.exact_y - 130 + dy,
                      property_text({"Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,", speed}), {type_id::BossPart});
  });
}

// Has two uses. With false it moves the ally's actor to the crash site wherever it is and leaves
// its pose. With true it takes an actor left of x 120 and also poses it as scared; the move to
// 1894 puts it past that limit, so later frames do not restart the animation.
void place_ally_actor(GameFrame& f, bool only_left_of_arena) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_ally_actor(d) || (only_left_of_arena && d.exact_x >= 120)) return;
    d.set_position(kAllyCrashX, kCrashY);
    if (!only_left_of_arena) return;
    text(d, alt::Demo::animation) = "Scared";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
    value(d, alt::Demo::direction) = -1;
  });
}

// The stored x and y are written together with the object's position, so the two do not disagree
// about where he stands.
void protagonist_to_crash(GameFrame& f) {
  FrameObject& m = protagonist(f);
  m.set_position(kCrashX, kCrashY);
  value(m, alt::Mother::x) = m.exact_x;
  value(m, alt::Mother::y) = m.exact_y;
}

// The loose parts fly off: a horizontal draw for each base, then a vertical one; their links go.
void scatter_loose_parts(GameFrame& f) {
  auto base = [](const FrameObject& p) { return kind_of(p) >= part::first_loose && ordinary(p); };
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // Gives a horizontal speed from -150 to 149, so the parts scatter to both sides.
    if (base(p)) value(p, velocity_x) = random_int(300) - 150;
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // Gives a vertical speed from -300 to -599, which is upwards. debris reads this slot as a
    // speed from the next step on.
    if (base(p)) value(p, swing_reach) = -random_int(300) - 300;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) >= part::first_loose && value(p, role_in_kind) >= 1) p.destroy();
  });
}

// Setting "act" to breakdown is what ends the final lap: machine_defeat_events stops panning the
// view and stops calling machine_final_lap, and starts to count "act" as a clock.
void lap_end(GameFrame& f) {
  set(f, Key::act, act::breakdown);
  set(f, Key::circle, 0);
  f.params.count = 0;
  section4_reset_machine_behaviour(f);
  play_sound_call(f, sound_id::boom, 0.65, 0, -4);
  play_sound_call(f, sound_id::explosion, 0.75, 0, -5);
  // The three bursts stand 112 pixels apart, centred on 1920.
  for (double x : {1920.0, 1808.0, 2032.0}) spawn_random_call(f, "Back", x, kCrashY, "#Value2,1,#Value3,-90,#Value4,400,#Value5,212");
  const FrameObject& view = anchor(f);
  spawn_effect_call(f, "Text", view.exact_x, view.exact_y, kCrashFlash);
  pause_channel(forest_sound::machine_engine);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    sprite_of(*tavik).set_animation("Balance");
    sprite_of(*tavik).restart_animation();
  }
  shake_view(f, 50, 30);
  // Releases the holds on scrolling and on the room, together with the switch to the follow
  // camera, so the view can go with the protagonist when the floor breaks.
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::skiproom) = 0;
    value(*scroll, alt::Scroll::notfollowplayer) = 0;
  }
  value(protagonist(f), alt::Mother::stayroom) = 0;
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
  // Done even if the protagonist was in view, so the breakdown starts from one known place over
  // the floor that will give way.
  protagonist_to_crash(f);
  place_ally_actor(f, false);
  if (count_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return kind_of(p) >= part::first_loose; }) > 0) {
    scatter_loose_parts(f);
  }
}

// Runs on each frame of the lap's last turn. It keeps the protagonist and the ally at the crash
// site until the view gets there, and starts the crash when the machine is close enough.
void machine_final_lap(GameFrame& f) {
  const FrameObject& m = protagonist(f);
  const FrameObject& view = anchor(f);
  bool seen = false;
  // The view is 1280 by 720 with a margin: 32 pixels on the left, right and top and 116 below, so
  // a protagonist partly visible at the edge is not moved.
  if (m.exact_x >= view.exact_x - 32 && m.exact_x < view.exact_x + 1312 && m.exact_y >= view.exact_y - 32 &&
      m.exact_y < view.exact_y + 836) {
    seen = true;
  }
  // Out of view the protagonist waits at the crash site, the scared ally beside him.
  if (!seen) {
    protagonist_to_crash(f);
    value(protagonist(f), alt::Mother::direction) = -1;
    place_ally_actor(f, true);
  }
  // The crash comes in the last 30 degrees before the target. "add" must not be 0, because the
  // travel computes anglego3 on its first step and until then the key may hold the remainder of an
  // earlier travel.
  if (behaving(f, MachineBehaviour::travel) && get(f, Key::add) != 0 && get(f, Key::anglego3) > 0 && get(f, Key::anglego3) <= 30) lap_end(f);
}

}  // namespace

// Drives the end of the first phase by "act", which is a plain state up to the breakdown and a
// clock after it. The steps are separate tests in order, so a state set by an early one is seen by
// the later ones in the same frame.
void machine_defeat_events(GameFrame& f) {
  BladeMachineState& s = f.state<BladeMachineState>();
  // Taken once, because "act" moves on at once.
  if (get(f, Key::act) == act::defeat) {
    hand_over_to_travel(f, 1200);
    set(f, Key::act, act::final_lap);
    if (Hashtable* story = f.story_flags(); story != nullptr && story->has(story_flag::party)) story->set_string(story_flag::party, "");
    defeat_start(f);
  }
  // The timer is asked last, so it is used only inside the window, and the explosions are at least
  // 0.1 s apart.
  if (get(f, Key::act) >= act::final_lap && get(f, Key::act) < act::explosions_end && s.defeat_explosions.due(f.total_time, 0.1)) {
    shake_view(f, 10);
    defeat_explosions(f);
  }
  // The window is ten ticks wide so that a long frame cannot skip it, and starts_run limits it to
  // one sound.
  if (get(f, Key::act) >= act::explosions_end && get(f, Key::act) < act::explosions_end + 10 &&
      s.explosions_end_sound.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::boom, 0.65, 0, -4);
  }
  if (get(f, Key::act) >= act::breakdown) {
    // Counted before the motion runs, so the breakdown's first motion already sees a value past
    // its start.
    add(f, Key::act, frame_units());
    machine_breakdown_motion(f);
  }
  if (get(f, Key::act) >= 560) machine_landing_events(f);
  if (get(f, Key::act) >= act::final_lap && get(f, Key::act) < act::breakdown) {
    f.params.count = 0;
    section4_pan_scroll_to_point(f);
  }
  // The defeat's travel has a full turn added to its distance. While more than 360 degrees are
  // left nothing is checked, and the crash can come only at the end of the second approach to
  // angle 90.
  if (get(f, Key::act) == act::final_lap && get(f, Key::anglego3) < kFullTurn) {
    machine_final_lap(f);
  }
}

}  // namespace machine

namespace machine {

namespace {

constexpr double kAllyExitX = 2872;
constexpr double kSwordRestX = 3250, kSwordRestY = 2784;
constexpr double kEndingCutscene = 2;

template <class Fn>
void each_kind(GameFrame& f, double kind, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (is_kind(p, kind)) fn(p);
  });
}

// Replaces the ally's NPC by the cutscene actor: the actor gets the sprite's identity and its run
// to x 2872, then the NPC's position, and the NPC is destroyed last.
void ally_runs_off(GameFrame& f) {
  FrameObject* sprite = first_ally_sprite(f);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_ally_actor(d)) return;
    if (sprite != nullptr) value(d, alt::Demo::uid) = sprite->get_identity_value();
    text(d, alt::Demo::animation) = "Run";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
    value(d, alt::Demo::direction) = sign(kAllyExitX - d.exact_x);
    value(d, alt::Demo::movex) = kAllyExitX;
    value(d, alt::Demo::speedx) = 450;
    value(d, alt::Demo::movetime) = 200;
  });
  FrameObject* ally = first_ally_npc(f);
  // Without an NPC the actor runs from where it already is.
  if (ally == nullptr) return;
  // Must come before the NPC is destroyed, since its x is the place the run starts from.
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { d.set_x(ally->exact_x); });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (is_ally_npc(n)) n.destroy();
  });
}

// Moves "shoves" through two steps: from won to ending, and with the cue "butts" to ally gone.
// Each step changes its own condition, so it runs once although the function is called again and
// again.
void ending_start(GameFrame& f) {
  if (get(f, Key::shoves) == shoves::won) {
    ally_sprites_play(f, "", "Default");
    set(f, Key::sword_ally_weapon, 0);
    set_state(f, Key::sword_ally_mode, SwordAllyMode::follow);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    FrameObject& m = protagonist(f);
    // Written after the state was zeroed and the player locked, so neither of those calls can
    // overwrite the walk.
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = 3000;
    set(f, Key::bladespeed, 0);
    start_cutscene_call(f, kEndingCutscene);
    change_music_call(f, 0, 1, 2, 0);
    set(f, Key::shoves, shoves::ending);
    set(f, Key::add, 0);
    if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) text(*anchor, alt::ViewAnchor::newsong).clear();
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::idle) = 0;
  }
  if (has(f, Key::butts)) {
    // The cue is consumed here; left in place, it would start the run anew on each frame.
    remove(f, Key::butts);
    set(f, Key::shoves, shoves::ally_gone);
    ally_runs_off(f);
  }
}

// Turns and sinks the main part with speeds that grow with the cutscene's clock. At clock 400 it
// sinks at (400 - 350) * 1.5 = 75 pixels a second and turns at (400 - 300) * 0.35 = 35 degrees a
// second. From 440 on it rests as it lies.
void main_part_topple(GameFrame& f) {
  if (has(f, Key::butts2)) {
    each_kind(f, part::main, [](FrameObject& p) { value(p, angle_offset) = 0; });
    remove(f, Key::butts2);
    pause_channel(forest_sound::machine_blade_loop);
  }
  const double clock = get(f, CutsceneKey::cutscene);
  if (clock >= 350 && clock < 440) {
    each_kind(f, part::main, [&](FrameObject& p) {
      p.set_y(p.exact_y + (clock - 350) * dt() * 1.5);
      // The stored height follows the object's, as it does after the moves in main_part_launch.
      value(p, pos_y) = p.exact_y;
    });
  }
  if (clock < 440) {
    each_kind(f, part::main, [&](FrameObject& p) {
      value(p, angle_offset) += (clock - 300) * dt() * 0.35;
      // These angles lose a share of themselves in each frame, so they fade smoothly towards 0 and
      // leave the topple to angle_offset alone.
      for (alt::ValueSlot v : {base_angle, sway, blade_angle}) value(p, v) -= value(p, v) * dt();
    });
  }
}

// Runs on each frame from clock 300 on, also during the lift-off, where main_part_topple no longer
// moves anything because its windows end at 440.
void ending_collapse(GameFrame& f) {
  if (first_part(f, part::hand) != nullptr) {
    each_kind(f, part::hand, [](FrameObject& p) {
      // The hands' angles are cut to 0 at once, while their reach shrinks gradually.
      for (alt::ValueSlot v : {angle_offset, sway, base_angle, blade_angle}) value(p, v) = 0;
      value(p, swing_reach) -= value(p, swing_reach) * dt();
    });
    remove(f, Key::butts2);
  }
  if (first_part(f, part::main) != nullptr) main_part_topple(f);
  // This is asked again on each frame from 440 on and matters in the boss rush; otherwise the
  // ending goes on to the lift-off at 835.
  if (get(f, CutsceneKey::cutscene) >= 440) end_fight_for_boss_rush(f, level_flag::blade_machine);
}

// Raises the main part in stages: 800 pixels a second up to clock 840, 200 up to 870, a jerk of
// 1000 up to 875, then a steady 60. Smaller y is higher.
void main_part_launch(GameFrame& f) {
  const double clock = get(f, CutsceneKey::cutscene);
  double rise = 0;
  if (clock < 840) rise = 800;
  if (clock >= 840 && clock < 870) rise = 200;
  if (clock >= 870 && clock < 875) rise = 1000;
  if (rise != 0) each_kind(f, part::main, [&](FrameObject& p) { p.set_y(p.exact_y - dt() * rise); });
  if (clock >= 875) {
    // The x is set from a fixed 3394 less 0 to 24 and not added to the old one, so the part shakes
    // between 3370 and 3394 without drifting away.
    each_kind(f, part::main, [](FrameObject& p) { p.set_x(3394 - random_int(25)); });
    each_kind(f, part::main, [](FrameObject& p) { p.set_y(p.exact_y - dt() * 60); });
  }
  each_kind(f, part::main, [](FrameObject& p) { value(p, pos_y) = p.exact_y; });
  if (!has(f, Key::butts3)) return;
  int props = 0;
  Layer* overlay = &f.layer(level_layer::overlay);
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& r) {
    // Takes props of the overlay layer from height 2158 down; props of other layers or higher up
    // stay.
    if (r.layer != overlay || r.exact_y < 2158) return;
    r.destroy();
    ++props;
  });
  // The cue is kept until at least one prop has gone, so the step is tried again on the next frame
  // if the props are not there yet.
  if (props > 0) remove(f, Key::butts3);
}

void launch_effects(GameFrame& f, PhaseTwoState& s) {
  const int y1 = random_int(65);
  const int x1 = random_int(129);
  spawn_effect_call(f, "Sprites", 3348 + x1, 2606 + y1, "AnimFrame,12,Back,Width*,0.5,Height*,0.5,#SubOpacity,1500");
  // The same recipe is used once for smoke and once for an explosion, each with its own draws:
  // speed 200 to 899, any whole direction, and a start within 64 pixels right of and below 3380,
  // 2606.
  for (const char* head : {"Animation,Smoke 2,Back,#MoveDir,", "Animation,Explosion 2,Back,#MoveDir,"}) {
    number_to_string_into(200 + random_int(700), s.number_text2);
    number_to_string_into(random_int(kFullTurn), s.number_text);
    const int y = random_int(65);
    const int x = random_int(65);
    spawn_effect_call(f, "Sprites", 3380 + x, 2606 + y, property_text({head, s.number_text, ",#MoveSpeed,", s.number_text2}));
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { tint_body(p, kOpaque, 0, 0); });
}

// Starts both sounds again each time the caller's 0.1 s timer fires. The caller has already
// checked that effects are audible.
void launch_sounds(GameFrame& f) {
  play_sound_by_index(sound_id::machine_blades, forest_sound::machine_blade_loop, false);
  mark_channel(forest_sound::machine_blade_loop);
  set_channel_frequency(forest_sound::machine_blade_loop, 0.8);
  set_effects_volume(f, forest_sound::machine_blade_loop, -4);
  play_sound_by_index(sound_id::lift_off, forest_sound::machine_blasts, false);
  mark_channel(forest_sound::machine_blasts);
  set_channel_frequency(forest_sound::machine_blasts, 1.4);
  set_effects_volume(f, forest_sound::machine_blasts, -7);
}

// Turns the toppled main part upright while it rises, by taking away twice its angle_offset per
// second, then adds effects and sound between clock 870 and 1000.
void ending_launch(GameFrame& f) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (first_part(f, part::main) != nullptr) {
    each_kind(f, part::main, [](FrameObject& p) { value(p, angle_offset) -= value(p, angle_offset) * dt() * 2; });
    main_part_launch(f);
  }
  const double clock = get(f, CutsceneKey::cutscene);
  const bool lifting = clock >= 870 && clock < 1000;
  if (s.launch_effects.due(f.total_time, 0.09) && lifting) launch_effects(f, s);
  // Here the timer is asked last, unlike the effects' timer above, so it is not used up while
  // nothing is lifting or the sound is off.
  if (lifting && effects_volume(f) > 0 && s.launch_sounds.due(f.total_time, 0.1)) launch_sounds(f);
  if (!has(f, Key::butts4)) return;
  // "butts4" is not removed here, so this block repeats while the cue stands. That does no harm:
  // no parts are left, and the sword gets the same angle and place again.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  if (first_sword(f) != nullptr) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (!is_sword(e)) return;
      sprite_of(e).set_angle(135);
      e.set_position(kSwordRestX, kSwordRestY);
    });
  }
}

// The cues of the ending's script that came where no step of the ending takes them: "butts2"
// and "butts3" before the clock reaches the collapse, "butts4" before the lift-off.
void log_early_cues(GameFrame& f, PhaseTwoState& s) {
  const double clock = get(f, CutsceneKey::cutscene);
  struct Cue {
    Key key;
    double from;
  };
  // These clocks repeat the 300 and 835 that phase_two_ending tests; change them together, or the
  // log will report cues that were in fact taken.
  static constexpr Cue kCues[] = {{Key::butts2, 300}, {Key::butts3, 835}, {Key::butts4, 835}};
  for (int i = 0; i < 3; ++i) {
    const Cue& c = kCues[i];
    // ending_cue_logged is indexed in the order of kCues, so a new cue needs its own place in
    // both.
    if (!has(f, c.key) || clock >= c.from || s.ending_cue_logged[i]) continue;
    s.ending_cue_logged[i] = true;
    log_write_cstring("Blade machine ending: the cue \"");
    log_write_cstring(std::string(fight_keys::name_of(c.key)).c_str());
    log_write_cstring("\" came before the clock reached its step; it waits\n");
  }
}

}  // namespace

// The stages are not exclusive: from clock 835 the collapse and the lift-off both run, in this
// order. Early cues are logged before the stages, which may consume a cue.
void phase_two_ending(GameFrame& f) {
  ending_start(f);
  log_early_cues(f, f.state<PhaseTwoState>());
  if (get(f, CutsceneKey::cutscene) >= 300) ending_collapse(f);
  if (get(f, CutsceneKey::cutscene) >= 835) ending_launch(f);
}

}  // namespace machine
