// The Omega machine room "42": entered after the pit "41+", it starts the boat ride from its story
// step "-omega_controller" (2 -> 3, once), runs the captain scene and the key scene, breaks the
// Omega rig's pieces off on the scene's signals, moves the eye right and then runs the
// auto-scrolling chase with a row of goo emitters spitting at the protagonist; the boat phase
// that follows is machine_room_boat.cpp.

#include <algorithm>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/boat_ride.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/areas/area06/pit_room.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace O = alt::BossPart::Omega;

// The story step "-omega_controller" of the whole Omega sequence.
enum class OmegaStep : int32_t {
  pit = 1,        // the pit "43+" inserted it
  descended = 2,  // the shaft "41+" is done
  chase = 3,      // this room started the ride
  // start_boat_phase writes this step through its own constant, kBoatStep, so the two numbers must
  // stay equal.
  boat = 4,
};

// Kept from one update to the next through f.state: the spawn timers need their last firing time
// and the captain scene needs its previous clock.
struct MachineRoomState {
  EverySecondsMemo smoke_a{0}, smoke_b{0}, sparks{0}, goo{0};
  // The captain scene's clock as the previous update saw it; below 0 before the room's first
  // update, which then sees no crossing (a scene already past its band is not wound back).
  double cutscene_before = -1;
};

// Scene clock values, apart from the walk target: from above 0 to below 120 the clock jumps to
// 120, and on crossing the band from 360 to 370 it jumps to 595.
constexpr double kCaptainWalkTo = 4096, kAllySkip = 120, kKeySkipFrom = 360, kKeySkipUntil = 370, kKeySkipTo = 595;
constexpr double kEntryX = 16, kEntryY = 576, kEntryWalkTo = 576;
constexpr double kViewCentreX = 640, kViewCentreY = 360;
constexpr int kLoopSound = 33;
constexpr double kLoopFrequency = 0.8, kLoopVolume = -4;
constexpr int kLoopChannel = sound_channel::first_music + 2;
constexpr double kPropsLeft = 256, kPropsTop = 112, kPropsBottom = 488;
constexpr double kEyeRestX = 220, kEyeEaseRate = 2, kJuiceEnd = 150;
constexpr double kSmokeLine = 576, kSmokeAboveY = 720, kSmokeSpin = -100;
constexpr int kRowEmitters = 10;
constexpr double kRowX = 1400, kWallWidth = 64, kWallHeight = 720, kChaseScroll = 55, kKeepAhead = 128;
constexpr double kRowEase = 5, kWobblePerSecond = 680, kGooPeriod = 0.3;

// The rig's pieces as debris: x speed and spin by part kind and index, later rows overriding.
struct DebrisLaunch {
  // The kind and index a row has to match; both are compared for exact equality, except that a
  // negative index matches any piece of the kind.
  double kind, index;  // index < 0: any
  double vx, spin;
};
// The general row of a kind has to stand before its indexed rows, since break_omega_rig lets the
// last match win. Piece 2 of kind 1 gets 1200 and 400 first and ends with 800 and 800; piece 0 of
// kind 1 keeps 1200 and 400.
constexpr DebrisLaunch kLaunches[] = {
    {1, -1, 1200, 400}, {1, 2, 800, 800}, {1, 3, 1800, -400}, {1, 4, 500, 200}, {3, -1, 900, 200}, {3, 2, 1800, 700},
};
constexpr double kSecondRing = 2, kOuterPiece = 5;

bool no_menu(GameFrame& f) { return global_number(f, global_value::pause_menu_code) == pause_page::none; }
bool entering(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double step(GameFrame& f) { return get(f, Key::omega_controller); }
double accepted(GameFrame& f) { return get(f, Key::accept_pimbrel) + get(f, Key::accept_pimbrel2); }
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Both keys get the target, so a read of the scene clock later in the same update already gives
// the new time. run_captain_scene relies on that when it stores the clock.
void skip_scene_to(GameFrame& f, double to) {
  set(f, CutsceneKey::cutscene_skip, to);
  set(f, CutsceneKey::cutscene, to);
}

// Takes the key away only when neither accept key is set. The two story records are written only
// if at least one key gadget was found, and a record that already exists keeps its value.
void take_machine_key(GameFrame& f) {
  const GameTable st = story_table(f);
  if (get(f, Key::accept_pimbrel) != 0 || get(f, Key::accept_pimbrel2) != 0) return;
  // The count of gadgets handled is what tells a room with a key from one without, so the
  // destroying and the test need one pass only.
  const int keys = for_each_where(f, type_id::Gadget, SelectionStart::select_all,
                                  [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::key; },
                                  [](FrameObject& g) { g.destroy(); });
  if (keys == 0) return;
  st.set_int_if_absent("key+mountain+42+2576384", 0);
  st.set_int_if_absent("lock+mountain+41+191488", 0);
}

// Runs only until omega_controller exists; from then on run_mountain_room_42 no longer calls it.
// The scripts are loaded on entry, the scene starts when capmount is 1, and the clock skips apply
// while nothing has been accepted.
void run_captain_scene(GameFrame& f) {
  if (entering(f) && !has(f, Key::capmount)) {
    load_cutscene_scripts_call(f, "mountain_captain");
    if (accepted(f) > 0) {
      for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
        if (value(d, alt::Demo::id) == 2) d.set_x(f.width);
      });
    }
  }
  // A capmount of 1 is a request that waits here until a scene can start. Moving it to 2 makes the
  // start happen once per request.
  if (get(f, Key::capmount) == 1 && cutscene_can_start(f)) {
    set(f, Key::capmount, 2);
    walk_mother_to(f, kCaptainWalkTo);
    start_cutscene_call_flag(f, 1, 0);
  }
  MachineRoomState& state = f.state<MachineRoomState>();
  const double c = get(f, CutsceneKey::cutscene);
  // The test is strict at both ends: a clock at 0 has not begun and is left alone, and after the
  // jump to 120 the condition no longer holds. A clock of 5 becomes 120 and is not caught again.
  if (accepted(f) == 0 && c > 0 && c < kAllySkip) skip_scene_to(f, kAllySkip);
  // On the first update the current clock stands in for the missing previous one, so before and c
  // are equal.
  const double before = state.cutscene_before < 0 ? c : state.cutscene_before;
  if (accepted(f) == 0 && in_band(before, c, kKeySkipFrom, kKeySkipUntil)) skip_scene_to(f, kKeySkipTo);
  // The clock is read again instead of storing c, because a skip may just have changed it. After
  // the jump to 595 the next update then compares from 595, not from the time that triggered the
  // skip.
  state.cutscene_before = get(f, CutsceneKey::cutscene);
  if (has(f, Key::keysteal)) {
    remove(f, Key::keysteal);
    take_machine_key(f);
  }
}

// Raises the story step to 3, which stops the caller's test from passing again. The order matters:
// the scene table is cleared before the ride's keys are written and before the new scene is
// started.
void start_boat_ride_from_room_42(GameFrame& f) {
  const GameTable st = story_table(f);
  const GameTable s = scene_table(f);
  set_boat_ride_on(f, true);
  // Saved after the ride is switched on but before the scene table is cleared and the step moves
  // to 3, so the save is made with the earlier step.
  save_game_call(f, -1);
  set_channel_locked(omega_ride::hum_channel, true);
  // Has to come before the inserts further down, or whatever they put in the scene table would be
  // wiped again.
  s.clear();
  load_cutscene_scripts_call2(f, "mountain_pit4", "mountain_pit5");
  start_cutscene_call_flag(f, 1, 0);
  remove(f, Key::skipped_to_room);
  st.set_int_cached(HT_SLOT(), story_flag::subtractive, 15);
  set(f, Key::omega_controller, as_number(OmegaStep::chase));
  st.set_string_cached(HT_SLOT(), story_flag::party, "");
  FrameObject& m = protagonist(f);
  walk_mother_to(f, kEntryWalkTo);
  value(m, alt::Mother::x) = kEntryX;
  value(m, alt::Mother::y) = kEntryY;
  value(m, alt::Mother::stayroom) = 0;
  // bossy starts at 0, which means the chase has not begun: run_eye_chase builds its emitters and
  // wall when the key reaches 1.
  insert(f, Key::make_controller, 0);
  insert(f, Key::bossy, 0);
  insert(f, Key::shaker, 400);
  insert(f, Key::alarm2, 0);
  insert(f, Key::section, as_number(RideSection::chase));
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& sc = *first_of(f, type_id::Scroll);
  value(sc, alt::Scroll::forcex) = kViewCentreX;
  value(sc, alt::Scroll::forcey) = kViewCentreY;
  value(sc, alt::Scroll::slidey) = kViewCentreY;
  // The table was cleared just above, so the effects volume this reads is never there: kept as the
  // room's order has it.
  if (effects_volume(f) > 0) {
    pause_channel(omega_ride::hum_channel);
    pause_channel(sound_channel::cave_rumble);
    play_tuned_channel(f, kLoopSound, kLoopChannel, true, kLoopFrequency, kLoopVolume);
  }
}

// Turns the rig into debris except for two kinds: the second ring and the eye stay whole. The ring
// is launched later by create_boat_boss, and the eye goes on into the boat fight.
void break_omega_rig(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, O::kind) == kOuterPiece) p.destroy();
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    const double kind = value(p, O::kind);
    if (kind == kSecondRing || kind == omega_ride::eye_kind) return;
    // Set for each remaining kind, also for one without a row in the table, which then keeps the
    // vx and rock_boost it had.
    value(p, O::debris) = 1;
    // The loop has no break on purpose of the table's order: each later match overwrites the
    // earlier. Piece 3 of kind 1 is given 1200 and 400, then 1800 and -400.
    for (const DebrisLaunch& l : kLaunches) {
      if (kind != l.kind || (l.index >= 0 && value(p, O::index) != l.index)) continue;
      value(p, O::vx) = l.vx;
      value(p, O::rock_boost) = l.spin;
    }
  });
}

void run_room_42_machine_events(GameFrame& f) {
  // The ride starts once a scene can start with it, so the step never moves on without its scene.
  if (has(f, Key::omega_controller) && step(f) < as_number(OmegaStep::chase) &&
      cutscene_can_start(f)) {
    start_boat_ride_from_room_42(f);
  }
  // Repeated each update, so a rocket gadget that appears later gets the value as well.
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::rocket) value(g, alt::Gadget::value8) = 1;
  });
  // The signal is removed only once a matching prop exists. If none is in the region yet, it stays
  // set and is tried again on the next update.
  if (has(f, Key::buttsauce)) {
    const int props = count_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& p) {
      return p.exact_x <= kPropsLeft && p.exact_y >= kPropsTop && p.exact_y < kPropsBottom;
    });
    if (props > 0) {
      remove(f, Key::buttsauce);
      for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
        // Has to be the same region as in the count above: x up to 256 and y from 112 to below
        // 488. If the two differed, the signal could be used up without removing anything.
        if (p.exact_x <= kPropsLeft && p.exact_y >= kPropsTop && p.exact_y < kPropsBottom) p.destroy();
      });
      for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.color = Color{kOpaque, kOpaque, kOpaque, p.color.a}; });
    }
  }
  if (has(f, Key::buttspray)) {
    remove(f, Key::buttspray);
    set(f, Key::spinspeed, 0);
    set(f, Key::spinaccel, 200);
    set(f, Key::spin, -600);
    break_omega_rig(f);
  }
  // The signal doubles as a clock: while the key exists it grows by the frame units, and at 150 it
  // is removed and hands over to bossy.
  if (has(f, Key::buttjuice)) {
    add(f, Key::buttjuice, frame_units());
    const double x = get(f, Key::o_x);
    // Closes a share of the remaining gap, so the eye slows as it arrives: at 100 short and a dt
    // of 1/60 it moves 3.33. An eye already at or beyond 220 is not pulled back.
    if (x < kEyeRestX) add(f, Key::o_x, (kEyeRestX - x) * dt() * kEyeEaseRate);
    if (get(f, Key::buttjuice) >= kJuiceEnd) {
      remove(f, Key::buttjuice);
      // Takes bossy from 0 to exactly 1, the value run_eye_chase compares with. With no menu open
      // the chase is built in this same update, because it runs after these events.
      add(f, Key::bossy, 1);
    }
  }
}

// Three independent timers, each with its own memo, throw smoke and sparks around the eye's x.
// Sharing one memo would let one timer's firing delay the others.
void spawn_machine_smoke(GameFrame& f) {
  MachineRoomState& st = f.state<MachineRoomState>();
  const double ox = get(f, Key::o_x);
  if (st.smoke_a.due(f.total_time, 0.05)) {
    // The random values are drawn into named variables because C++ does not fix the order in which
    // call arguments are evaluated. This way the sequence of draws is the same on each platform.
    const int speed = 100 + random_int(400);
    const double y = kSmokeLine + random_int(12);
    const double x = ox - 150 + random_int(300);
    spawn_effect_call(f, "Sprites", x, y, property_text({"Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,", ride_number_text(f, 0, speed)}));
  }
  if (st.smoke_b.due(f.total_time, 0.2)) {
    const int speed = 100 + random_int(600);
    const double y = kSmokeLine + random_int(12);
    const double x = ox - 150 + random_int(300);
    spawn_effect_call(f, "Sprites", x, y, property_text({"Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", ride_number_text(f, 0, speed)}));
  }
  if (st.sparks.due(f.total_time, 0.07)) {
    const int gravity = -200 - random_int(800);
    const int angle = 200 + random_int(500);
    const int direction = -100 - random_int(600);
    const int frame = 10 + random_int(2);
    const double y = kSmokeLine + random_int(12);
    const double x = ox - 150 + random_int(100);
    spawn_effect_call(f, "Sprites", x, y,
                      property_text({"AnimFrame,", ride_number_text(f, 0, frame), ",#MoveDir,", ride_number_text(f, 1, direction),
                                     ",#MoveSpeed,-3000,#Angle,", ride_number_text(f, 2, angle), ",#Death,50,#Gravity,",
                                     ride_number_text(f, 3, gravity)}));
  }
}

// One update of the chase: build it once, move its wall and the view, push the protagonist along,
// then move the emitter row and let it spit.
void run_eye_chase(GameFrame& f) {
  const double left = anchor(f).exact_x;
  const double view_w = global_number(f, global_value::view_width);
  // Passes for one update only as long as time advances, since the add below moves bossy off 1.
  // With a frame unit of 1 it reads 2 next time.
  if (get(f, Key::bossy) == 1) {
    set(f, Key::spinspeed, -500);
    set(f, Key::spinaccel, 200);
    set_state(f, Key::behave, EyeRun::running);
    // All ten start on the same spot; the loop below spreads them over the height by their own
    // variable.
    for (int i = 0; i < kRowEmitters; ++i) create_goo_emitter(f, kRowX, 0);
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, -kWallWidth, 0, level_layer::collisions);
    wall.set_width(static_cast<float>(kWallWidth));
    wall.set_height(static_cast<float>(kWallHeight));
    // The mark by which hold_chase_wall_at_view_edge finds the wall. It has to be set before that
    // call below, which moves the wall's home from -64 to the right edge in the same update.
    value(wall, alt::ObstacleBox::wall_id) = omega_ride::floor_marker;
    value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
    value(wall, alt::ObstacleBox::home_y) = wall.exact_y;
  }
  if (get(f, Key::bossy) > 0) add(f, Key::bossy, frame_units());
  hold_chase_wall_at_view_edge(f);
  FrameObject& m = protagonist(f);
  // The left edge pushes the protagonist: with the edge at 1000, an x of 1100 becomes 1128.
  if (value(m, alt::Mother::x) < left + kKeepAhead) value(m, alt::Mother::x) = left + kKeepAhead;
  if (get(f, Key::bossy) > 0) {
    FrameObject& sc = *first_of(f, type_id::Scroll);
    // This scroll is what ends the chase: start_boat_phase waits for the same object's x to reach
    // 4092.
    sc.set_x(sc.exact_x + dt() * kChaseScroll);
  }
  if (!no_menu(f)) return;
  // Nine gaps for ten rows. In a view 720 high the step is 80, so an emitter whose variable is 3
  // stands at 240.
  const float row_height = static_cast<float>(global_number(f, global_value::view_height)) / 9.0f;
  with_kept(f, type_id::Effects, SelectionStart::select_all,
            [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::goo_emitter; },
            [&](InstanceList& emitters) {
              for_each_selected(emitters, [&](FrameObject& e) {
                // The target is the view's right edge plus the emitter's own offset. At a dt of
                // 1/60 a twelfth of the gap closes per update, so the row trails a little behind
                // the moving view.
                e.set_position(e.exact_x + (view_w + left + value(e, alt::Effects::variable3) - e.exact_x) * dt() * kRowEase,
                               row_height * value(e, alt::Effects::variable));
                value(e, alt::Effects::variable2) += dt() * kWobblePerSecond;
              });
              spit_goo_every(f, emitters, f.state<MachineRoomState>().goo, kGooPeriod);
            });
}

}  // namespace

// Shared with run_boat_phase, which keeps the wall in place once run_eye_chase no longer runs.
// With the view's left edge at 1000 and a width of 1280 the wall's home becomes 2216.
void hold_chase_wall_at_view_edge(GameFrame& f) {
  const double right = global_number(f, global_value::view_width) + anchor(f).exact_x;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (value(b, alt::ObstacleBox::wall_id) == omega_ride::floor_marker) value(b, alt::ObstacleBox::home_x) = right - kWallWidth;
  });
}

// The order carries signals through within one update: events may raise bossy to 1, the chase then
// sees it, start_boat_phase may move the step on, and run_boat_phase then finds the step at 4.
void run_mountain_room_42(GameFrame& f) {
  if (has(f, Key::accept_pimbrel2) && !has(f, Key::omega_controller)) run_captain_scene(f);
  run_room_42_machine_events(f);
  if (no_menu(f) && get(f, Key::o_y) < kSmokeAboveY && get(f, Key::spin) < kSmokeSpin) {
    spawn_machine_smoke(f);
  }
  if (no_menu(f) && step(f) == as_number(OmegaStep::chase)) run_eye_chase(f);
  if (has(f, Key::alarm2) && no_menu(f)) run_alarm_flash(f);
  // Not held back by an open menu, unlike the calls around it. If the step moves on while a menu
  // is open, bossy waits at 1 and run_boat_phase builds the boat after the menu closes.
  start_boat_phase(f);
  if (no_menu(f) && step(f) == as_number(OmegaStep::boat)) run_boat_phase(f);
  // floormove is the wave height and starts at 0. run_boat_phase_updates raises it only after this
  // test, so the props begin to move one update after the waves are switched on.
  if (no_menu(f) && get(f, Key::waves) >= 1 && get(f, Key::floormove) > 0 &&
      step(f) >= as_number(OmegaStep::boat)) {
    move_wave_props(f);
  }
  if (no_menu(f) && step(f) >= as_number(OmegaStep::boat)) run_boat_phase_updates(f);
}
