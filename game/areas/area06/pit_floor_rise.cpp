// The pit's floor-rise sequence on the clock "bossy", with the grenade soldier on the rising floor.

#include "game/areas/area06/pit_room.h"

#include "game/areas/area06/area06.h"
#include "game/areas/area06/boat_ride.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

// The pit's floor-rise sequence on the clock "bossy": the floor jolts and climbs with its rumble
// and a rain of debris, the camera aims between the floor and the eye, the ride's first section
// begins, the second actor speaks and summons two waves of goop that hold the clock until they are
// cleared, and at the top the player is reset and the second scene starts.

namespace {

constexpr double kFloorY = 1274;
constexpr double kCameraAim = 160, kCameraBottom = 1010;
// Rates are multiplied by dt() and act on a y that grows downwards, so climbing subtracts from the
// floor's y and sinking adds to it.
constexpr double kJoltRate = 600, kClimbRate = 40, kLastClimbRate = 30, kSinkRate = 200;
constexpr double kEndFloorY = 288;
constexpr double kGoopDrop = 232;
constexpr double kGoopHealthCap = 100;
constexpr double kRoomCentre = 640, kWalkX = 212, kActorWalkSpeed = 450;
constexpr double kRockPeriod = 0.16, kRockPeriodB = 0.451, kDustPeriod = 0.6;
constexpr double kWallRightX = 768;
constexpr sound_channel::SoundChannel kFloorChannel = sound_channel::from_number(49);
const sound_id::SoundId kRumble = sound_id::machine_blades;  // the floor's rumble is the hum's sound, slowed
const sound_id::SoundId kThud = sound_id::heavy_stomp;

double bossy(GameFrame& f) { return get(f, Key::bossy); }
// Compares the clock now with its value at the start of the update, so the answer can change
// within one update once set_bossy has moved the clock.
bool band(GameFrame& f, double from, double until) {
  return in_band(f.state<PitState>().bossy_before, bossy(f), from, until);
}
// Stays true from the beat to the end of the sequence, unlike band, so what hangs on it must bear
// being run on every update.
bool from(GameFrame& f, PitBeat beat) { return bossy(f) >= static_cast<int32_t>(beat); }
void set_bossy(GameFrame& f, PitBeat beat) { set(f, Key::bossy, static_cast<int32_t>(beat)); }

void floor_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double volume, SavedLists lists) {
  play_channel_sound_call(f, sound, frequency, 0, volume, kFloorChannel, lists);
}

void startle(FrameObject& d) {
  text(d, alt::Demo::animation) = "Surprise";
  value(d, alt::Demo::nextanim) = 0;
  text(d, alt::Demo::animwas) = "";
}

bool actor(FrameObject& d, double id) { return value(d, alt::Demo::id) == id; }

// The rock starts at the constant kFloorY, the floor's height before the rise, and not at the
// marker's present y. Only frames 71 and 72 are told apart: a value other than 71 gives 72.
void rock(GameFrame& f, const char* layer, double base_x, int spread, int frame) {
  const int g = -200 - random_int(700);
  const int d = -600 + random_int(1200);
  const int a = -800 + random_int(1600);
  const double x = base_x + random_int(spread);
  spawn_effect_call(f, layer, x, kFloorY,
                    property_text({frame == 71 ? "Animation,Default2,AnimFrame,71,#Angle," : "Animation,Default2,AnimFrame,72,#Angle,",
                                   ride_number_text(f, 0, a), ",#MoveDir,", ride_number_text(f, 1, d),
                                   ",#MoveSpeed,-1200,#Gravity,", ride_number_text(f, 2, g), ",#Death,100"}),
                    {type_id::ObstacleBox});
}

void burst_floor_debris(GameFrame& f) {
  for (int i = 0; i < 8; ++i) rock(f, "Sprites", 340, 601, 71);
  spawn_random_call(f, "Sprites", 640, kFloorY, "#Value2,1,#Value3,-90,#Value4,400,#Value5,200,#Grey,1", {type_id::ObstacleBox});
  spawn_random_call(f, "Sprites", 840, kFloorY, "#Value2,1,#Value3,-90,#Value4,800,#Value5,300,#Grey,1", {type_id::ObstacleBox});
  spawn_random_call(f, "Sprites", 420, kFloorY, "#Value2,1,#Value3,-90,#Value4,600,#Value5,250,#Grey,1", {type_id::ObstacleBox});
  play_sound_call(f, sound_id::boom, 0.4, 0, -7, {type_id::ObstacleBox});
  play_sound_call(f, sound_id::explosion, 0.5, 0, -9, {type_id::ObstacleBox});
}

// Three separate timers run on total_time and not on "bossy", so debris keeps coming while a goop
// wave holds the clock. Rocks start at a fixed height, while the dust is placed 750 below the view
// anchor and so moves with the view.
void rain_floor_debris(GameFrame& f) {
  PitState& pit = f.state<PitState>();
  if (pit.rocks.due(f.total_time, kRockPeriod)) rock(f, "Front", 240, 1001, 71);
  if (pit.rocks_b.due(f.total_time, kRockPeriodB)) rock(f, "Front", 240, 1001, 72);
  if (pit.dust.due(f.total_time, kDustPeriod)) {
    const int v = 200 + random_int(300);
    const double x = 200 + random_int(880);
    spawn_random_call(f, "Front", x, first_of(f, type_id::ViewAnchor)->exact_y + 750,
                      property_text({"#Value2,1,#Value3,-90,#Value4,400,#Value5,", ride_number_text(f, 0, v), ",#Grey,1"}),
                      {type_id::ObstacleBox});
  }
}

// The end waits for an update on which its scene can start: a hit stop (the wrench's blow on the
// last goop, landed in the same update) holds the world still, and a scene asked for then never
// came, which left the floor rising with the protagonist on it for good.
void finish_floor_rise(GameFrame& f) {
  // SelectionStart::keep counts within the present selection, which the room has narrowed to the
  // floor marker. Starting from all obstacle boxes would let another box with a small home_y end
  // the climb early.
  if (!cutscene_can_start(f) || get(f, Key::behave2) != as_number(FloorRise::rising) ||
      count_where(f, type_id::ObstacleBox, SelectionStart::keep,
                  [](FrameObject& m) { return value(m, alt::ObstacleBox::home_y) <= kEndFloorY; }) == 0) {
    return;
  }
  // Leaving the rising state comes first and closes the test above, so the reset and the scene
  // start happen once although this is called on every update from goop_armed on.
  set_state(f, Key::behave2, FloorRise::risen);
  call_group(f, zero_player_state, {type_id::ObstacleBox});
  start_cutscene_call_flag(f, 2, 0, {type_id::ObstacleBox});
  // Goop that is still alive gets no health and no drop, and the spawners that have yet to hatch
  // are destroyed below, so neither kind is carried into the scene.
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    value(n, alt::NPC::health) = 0;
    value(n, alt::NPC::drop) = 0;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::hatching_spawner) e.destroy();
  });
  // Only walls whose corner is exactly (0, 0) or (768, 0) go; the positions are compared without
  // tolerance.
  for (double x : {0.0, kWallRightX}) {
    for_each_instance(f, type_id::SolidWall, [x](FrameObject& w) {
      if (w.exact_x == x && w.exact_y == 0) w.destroy();
    });
  }
}

void run_floor_rise_events(GameFrame& f) {
  // A reference into the marker's own home_y, so each change below moves the floor itself. It
  // relies on the marker being the selected obstacle box.
  double& floor_y = pit_floor_y(f);
  if (pit_once(f, PitState::jolt_sound, band(f, 75, 85))) floor_channel_sound(f, kRumble, 0.8, 0, {type_id::ObstacleBox});
  // The plain range and not band is used for movement: the floor moves on each update within 75 to
  // 90, whereas band would also answer true for an update that had already passed the range.
  if (bossy(f) >= 75 && bossy(f) < 90) floor_y -= dt() * kJoltRate;
  if (pit_once(f, PitState::startle, band(f, 90, 100))) {
    floor_channel_sound(f, kThud, 1.5, 0, {type_id::ObstacleBox});
    for (double id : {1.0, 2.0}) {
      for_each_instance(f, type_id::Demo, [id](FrameObject& d) {
        if (actor(d, id)) startle(d);
      });
    }
  }
  if (bossy(f) >= 150 && bossy(f) < 760) floor_y -= dt() * kClimbRate;
  if (pit_once(f, PitState::climb_sound, band(f, 150, 160))) play_sound_call(f, sound_id::light_open, 0.5, 0, -2, {type_id::ObstacleBox});
  if (pit_once(f, PitState::floor_stop_sound, band(f, 760, 770))) {
    floor_channel_sound(f, kThud, 1.5, 0, {type_id::ObstacleBox});
    play_sound_call(f, sound_id::clink, 0.2, -2, 2, {type_id::ObstacleBox});
  }
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // Only the picture is rounded to whole units. The marker keeps its fraction, without which
    // slow climbs would be lost or doubled: a step of 0.5 rounded each time would never add up
    // correctly.
    if (value(e, alt::Effects::type) == omega_ride::floor_sprite) e.set_y(round_half_up(floor_y));
  });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    // Actors are only ever lifted here, when their y is larger than the floor's. An actor above
    // the floor is left alone, so a sinking floor does not take anyone down with it.
    if (d.exact_y <= floor_y) return;
    // The soldier is carried only until his first grenade raises "thrower" above 0. Later he has
    // to be able to fall below the floor, and this lift would put him back on it.
    if ((actor(d, 1) && get(f, Key::thrower) == 0) || actor(d, 2)) {
      d.set_y(round_half_up(floor_y));
    }
  });
  // From 2460 the floor climbs on every update, but finish_floor_rise acts only after
  // run_goop_waves has set the state to rising, which comes later in the update.
  if (from(f, PitBeat::goop_armed)) {
    floor_y -= dt() * kLastClimbRate;
    finish_floor_rise(f);
  }
}

void run_second_actor(GameFrame& f, InstanceList& actors) {
  // The selection must hold at least one actor, since the first one is the anchor for all the text
  // boxes here.
  FrameObject& a = *first_selected(actors);
  if (pit_once(f, PitState::text_1874, band(f, 390, 400))) pit_text_box(f, a, 1874, -150, 128);
  if (pit_once(f, PitState::text_1875, band(f, 800, 810))) {
    pit_text_box(f, a, 1875, -180, 128);
    for_each_selected(actors, [](FrameObject& d) {
      value(d, alt::Demo::movex) = kWalkX;
      value(d, alt::Demo::speedx) = kActorWalkSpeed;
    });
  }
  if (from(f, PitBeat::walk_off)) {
    // Once he has stopped, he faces the room's centre: at x 212, the goal set above, 212 < 640
    // gives direction 1, to the right. At exactly 640 the direction is 0.
    for_each_selected(actors, [](FrameObject& d) {
      if (value(d, alt::Demo::stopped) == 0) return;
      value(d, alt::Demo::direction) = d.exact_x < kRoomCentre ? 1 : d.exact_x == kRoomCentre ? 0 : -1;
      text(d, alt::Demo::animation) = "Default";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
    });
  }
  if (pit_once(f, PitState::text_1876, band(f, 1550, 1560))) pit_text_box(f, a, 1876, -180, 128);
}

void summon(InstanceList& actors) {
  for_each_selected(actors, [](FrameObject& d) {
    text(d, alt::Demo::animation) = "Summon";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
  });
}

void goop_burst(GameFrame& f, double x) {
  numbers_call(f, spawn_goop_burst, {type_id::Demo, type_id::ObstacleBox},
               {x, first_of(f, type_id::ViewAnchor)->exact_y, kGoopDrop, 0, 0}, 3);
}

// Runs the clock from 1700 on. Each wave moves "bossy" to a mark and sets "bossy2" to 1, which
// stops the clock from advancing; the next updates look for remaining goop and set "bossy2" back
// to 0 when none is left.
void run_goop_waves(GameFrame& f, InstanceList& actors) {
  if (pit_once(f, PitState::summon_1, band(f, 1700, 1710))) summon(actors);
  if (pit_once(f, PitState::summon_2, band(f, 2350, 2360))) summon(actors);
  // The wave is released only once its goop is gone, with the clock held at its mark.
  bool goop = false;
  // Unhatched spawners count as goop as well as hatched enemies. Counting only the enemies would
  // release the clock before a burst had hatched.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::hatching_spawner) goop = true;
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::first_area_enemy) goop = true;
  });
  // The release is tested before the bursts below. In the update that spawns a wave, "goop" was
  // worked out without it, so testing afterwards could release the hold at once. Exact equality
  // works because the clock was set to the mark and stands still.
  if (get(f, Key::bossy2) == 1 &&
      (bossy(f) == as_number(PitBeat::first_wave_held) || bossy(f) == as_number(PitBeat::second_wave_held)) &&
      !goop) {
    set(f, Key::bossy2, 0);
  }
  // No once-event is needed, as the jump leaves the band: an update reaching 1852 sets the clock
  // to 1950, and the next one starts from 1950, past both ends. The two bursts lie 200 to either
  // side of the room's centre.
  if (band(f, 1850, 1900)) {
    set(f, Key::bossy2, 1);
    set_bossy(f, PitBeat::first_wave_held);
    goop_burst(f, 440);
    goop_burst(f, 840);
  }
  // The second wave works in the same way, from 2210 to the mark at 2300, with a single burst in
  // the middle of the room.
  if (band(f, 2210, 2220)) {
    set(f, Key::bossy2, 1);
    set_bossy(f, PitBeat::second_wave_held);
    goop_burst(f, 640);
  }
  if (bossy(f) >= 2000 && bossy(f) < 2030) {
    pit_floor_y(f) += dt() * kSinkRate;
    // The actor is moved by the same amount as the floor, because run_floor_rise_events lifts
    // actors but never lowers them. Without this he would be left hanging in the air.
    for_each_selected(actors, [](FrameObject& d) { d.set_y(d.exact_y + dt() * kSinkRate); });
    floor_channel_sound(f, kRumble, 0.8, 0, {type_id::Demo, type_id::ObstacleBox});
    // The condition is simply true because the enclosing range already limits it: the run of
    // updates begins when the clock enters 2000 to 2030, and the animation is set on the first of
    // them only.
    if (pit_once(f, PitState::wave_startle, true)) {
      for_each_selected(actors, [](FrameObject& d) {
        text(d, alt::Demo::animation) = "Surprise";
        value(d, alt::Demo::nextanim) = 0;
        value(d, alt::Demo::animstart) = 6;
        value(d, alt::Demo::animend) = 6;
      });
    }
  }
  if (pit_once(f, PitState::wave_land_sound, band(f, 2030, 2040))) {
    floor_channel_sound(f, kThud, 1.5, 0, {type_id::Demo, type_id::ObstacleBox});
    play_sound_call(f, sound_id::clink, 0.2, 0, 0, {type_id::Demo, type_id::ObstacleBox});
  }
  // Setting the clock to 2110, the band's open end, keeps the text box from being made again on
  // the next update.
  if (band(f, 2100, 2110)) {
    set(f, Key::bossy, 2110);
    pit_text_box(f, *first_selected(actors), 1877, -150, 128);
  }
  // Starts the last climb: the rising state is what allows finish_floor_rise to act, and the
  // camera goes from the slide mode set at clock 0 to following.
  if (pit_once(f, PitState::goop_armed, band(f, 2460, 2470))) {
    play_sound_call(f, sound_id::light_open, 0.5, 0, -2, {type_id::Demo, type_id::ObstacleBox});
    set_state(f, Key::behave2, FloorRise::rising);
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::follow;
  }
  if (band(f, 2490, 2500)) {
    set_bossy(f, PitBeat::last_climb);
    pit_text_box(f, *first_selected(actors), 1878, -150, 128);
  }
}

}  // namespace

// Must run with the floor marker as the selected obstacle box. Each update it advances the clock,
// aims the camera, moves the floor, then runs the soldier, the second actor and the waves, and
// last the eye and debris beats, so the actors always see the floor's new height.
void run_floor_rise_sequence(GameFrame& f) {
  PitState& pit = f.state<PitState>();
  // Stored before the clock advances, as the bands need the value from which this update started.
  pit.bossy_before = bossy(f);
  // Tested before the advance below, so this set-up happens while the clock still stands at 0.
  if (bossy(f) == 0) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, alt::BossPart::Omega::ring_angle) = 9; });
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    value(protagonist(f), alt::Mother::stayroom) = 1;
  }
  // The soldier's exit removes "thrower", so this block runs again on the following update and
  // puts all three keys back to 0.
  if (!has(f, Key::thrower)) {
    insert(f, Key::thrower, 0);
    insert(f, Key::bossy2, 0);
    insert(f, Key::shaker, 0);
  }
  // While a goop wave holds the clock, "bossy2" is 1 and the time-based beats wait, though the
  // rest of the sequence still runs.
  if (get(f, Key::bossy2) == 0) add(f, Key::bossy, frame_units());
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (bossy(f) > 0 && get(f, Key::section) == as_number(RideSection::waiting)) shake_view(scroll, 4);
  if (bossy(f) > 0) {
    // The mean of the eye's and the floor's heights, each less 160, and no lower than 1010. With
    // the floor at 1274 and the eye at 1000 it is (840 + 1114) / 2 = 977; with both at 1274 it
    // would be 1114 and is cut to 1010.
    const double aim = static_cast<float>(((get(f, Key::o_y) - kCameraAim) + (pit_floor_y(f) - kCameraAim)) * 0.5);
    value(scroll, alt::Scroll::slidey) = aim > kCameraBottom ? kCameraBottom : aim;
  }
  run_floor_rise_events(f);
  // run_thrower_actor takes no list but reads the selected Demo instances, so it has to be called
  // while the selection is narrowed to actor 1.
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return actor(d, 1); },
            [&](InstanceList&) { run_thrower_actor(f); });
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return actor(d, 2); },
            [&](InstanceList& actors) { run_second_actor(f, actors); });
  // Applied on every update, so goop that hatches later is capped too: health 250 becomes 100 and
  // 60 stays as it is.
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::first_area_enemy && value(n, alt::NPC::health) > kGoopHealthCap) {
      value(n, alt::NPC::health) = kGoopHealthCap;
    }
  });
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return actor(d, 2); },
            [&](InstanceList& actors) { run_goop_waves(f, actors); });
  if (bossy(f) >= 260 && bossy(f) < 270) {
    set(f, Key::spinspeed, 80);
    set(f, Key::spinaccel, 20);
    // This is the channel on which the room's alarm hook starts its loop.
    pause_channel(sound_channel::cave_rumble);
  }
  // Raised only from 0, so a value that "shaker" has already taken is not overwritten.
  if (bossy(f) >= 300 && bossy(f) < 310 && get(f, Key::shaker) == 0) set(f, Key::shaker, 1);
  if (pit_once(f, PitState::eye_moves, band(f, 440, 450))) {
    set(f, Key::movespeed, 300);
    set(f, Key::move, 300);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      p.set_layer(level_layer::front);
      p.move_to_back();
    });
    burst_floor_debris(f);
  }
  // Has to follow the 440 beat. A long update from 439 to 455 satisfies both bands, and the slower
  // values must be the ones that remain.
  if (pit_once(f, PitState::eye_slows, band(f, 450, 460))) {
    set(f, Key::movespeed, 30);
    set(f, Key::move, 0);
    set(f, Key::moveaccel, 20);
  }
  if (from(f, PitBeat::eye_slows)) rain_floor_debris(f);
  if (pit_once(f, PitState::ride_starts, band(f, 920, 930))) {
    // Leaving the waiting section also ends the view's shaking above and the soldier's patrol,
    // both of which test for it.
    set_state(f, Key::section, RideSection::climb_low);
  }
}

// The pit's grenade soldier: he patrols the rising floor, stands, throws four grenades, is shaken
// off the floor, hangs on a rope, flips out of the room and is removed. His counter "thrower"
// counts the grenades, then ticks.

namespace {

constexpr double kPatrolFrom = 480, kStandFrom = 920, kStandUntil = 1040, kThrowFrom = 1130, kThrowUntil = 1160;
constexpr double kLeftX = 212, kRightX = 1068, kPatrolSpeed = 450;
constexpr double kWalkAnimSpeed = 19;
constexpr int kThrowFrame = 6;
constexpr double kFallRate = 800, kFloorLift = 100, kRopeBelowFloor = 110;
constexpr double kFlipToY = 1440, kFlipSpeed = 600;

double thrower(GameFrame& f) { return get(f, Key::thrower); }
bool thrower_band(GameFrame& f, SoldierStep from, SoldierStep until) {
  return in_band(f.state<PitState>().thrower_before, thrower(f), static_cast<int32_t>(from), static_cast<int32_t>(until));
}

constexpr auto play_at_soldier = kind_sound<type_id::Demo, type_id::ObstacleBox, type_id::N_Soldier>;

// Looks at the N_Soldier sprites, that is at the frame on display, and not at the animation asked
// for on the Demo actor. The frame test is a plain function pointer, so a lambda passed here
// cannot capture.
bool soldier_shows(GameFrame& f, const char* animation, bool (*frame_ok)(int)) {
  return count_where(f, type_id::N_Soldier, SelectionStart::select_all, [&](FrameObject& o) {
           return sprite_of(o).animation_is(animation) && frame_ok(sprite_of(o).get_frame());
         }) > 0;
}

void patrol_thrower(InstanceList& soldiers) {
  for_each_selected(soldiers, [](FrameObject& d) {
    const std::string& a = text(d, alt::Demo::animation);
    if (a != "Walk" && a != "Default") {
      text(d, alt::Demo::animation) = "Walk";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
      value(d, alt::Demo::animspeed) = kWalkAnimSpeed;
    }
    // The turn comes before the two speed tests, so a soldier who stopped at 212 gets direction 1
    // and the goal 1068 in the same update. A soldier still moving has a speed other than 0 and
    // keeps his goal.
    if (value(d, alt::Demo::stopped) != 0) value(d, alt::Demo::direction) = -value(d, alt::Demo::direction);
    if (value(d, alt::Demo::direction) == -1 && value(d, alt::Demo::speedx) == 0) {
      value(d, alt::Demo::movex) = kLeftX;
      value(d, alt::Demo::speedx) = kPatrolSpeed;
    }
    if (value(d, alt::Demo::direction) == 1 && value(d, alt::Demo::speedx) == 0) {
      value(d, alt::Demo::movex) = kRightX;
      value(d, alt::Demo::speedx) = kPatrolSpeed;
    }
  });
}

// Plays the soldier's exit by the ticks in "thrower": he falls from 10 to 25 while the floor
// lifts, hangs on the rope from 35, flips at 180 and is removed when his move has stopped.
void run_thrower_fall(GameFrame& f, FrameObject& soldier) {
  const double x = soldier.exact_x;
  if (thrower(f) >= as_number(SoldierStep::shaken) && thrower(f) < as_number(SoldierStep::on_rope)) {
    soldier.set_y(soldier.exact_y + dt() * kFallRate);
    for_each_instance(f, type_id::N_Soldier, [](FrameObject& o) { o.set_layer(level_layer::front); });
    pit_floor_y(f) -= dt() * kFloorLift;
    play_channel_sound_call(f, sound_id::machine_blades, 0.8, 0, 4, kFloorChannel, {type_id::Demo, type_id::ObstacleBox});
    if (pit_once(f, PitState::fall_sound, true)) play_sound_call(f, sound_id::squish, 3.0, x, 2, {type_id::Demo, type_id::ObstacleBox});
  }
  // Writing 35, the band's open end, makes the catch happen once; the hanging then lasts until the
  // counter reaches 180.
  if (thrower_band(f, SoldierStep::on_rope, SoldierStep::hanging)) {
    play_sound_call(f, sound_id::grab, 0.8, x, 4, {type_id::Demo, type_id::ObstacleBox});
    set(f, Key::thrower, as_number(SoldierStep::hanging));
    soldier.set_y(pit_floor_y(f) + kRopeBelowFloor);
    play_channel_sound_call(f, sound_id::heavy_stomp, 1.5, 0, 0, kFloorChannel, {type_id::Demo, type_id::ObstacleBox});
    play_sound_call(f, sound_id::clink, 0.2, 0, 0, {type_id::Demo, type_id::ObstacleBox});
    text(soldier, alt::Demo::animation) = "Rope";
    value(soldier, alt::Demo::nextanim) = 0;
    value(soldier, alt::Demo::animstart) = 0;
    value(soldier, alt::Demo::forceframe) = 3;
  }
  // The once-event starts afresh after each odd frame, so the creak sounds each time the rope
  // animation comes to an even frame and not on each update that shows it.
  if (pit_once(f, PitState::rope_creak, soldier_shows(f, "Rope", [](int frame) { return frame % 2 == 0; }))) {
    play_at_soldier(f, sound_id::wrench_spin, 2.2, x, -2);
  }
  if (thrower_band(f, SoldierStep::flip, SoldierStep::flipping)) {
    play_sound_call(f, sound_id::whoosh, 0.6, x, -2, {type_id::Demo, type_id::ObstacleBox});
    set(f, Key::thrower, as_number(SoldierStep::flipping));
    text(soldier, alt::Demo::animation) = "Flip";
    value(soldier, alt::Demo::nextanim) = 0;
    value(soldier, alt::Demo::animstart) = 1;
    value(soldier, alt::Demo::animend) = 4;
    value(soldier, alt::Demo::movey) = kFlipToY;
    value(soldier, alt::Demo::speedy) = kFlipSpeed;
  }
  if (thrower(f) >= as_number(SoldierStep::flip) && value(soldier, alt::Demo::stopped) != 0) {
    value(soldier, alt::Demo::destroy) = 1;
    remove(f, Key::thrower);
  }
}

void throw_grenade(GameFrame& f, FrameObject& soldier) {
  const double dir = value(soldier, alt::Demo::direction);
  // The grenade leaves 32 ahead of the soldier and 128 above his y, and its MoveDir takes his
  // side: direction 1 gives 280 and -1 gives -280.
  spawn_effect_call(f, "Front", soldier.exact_x + dir * 32, soldier.exact_y - 128,
                    property_text({"Animation,Grenade,#Type,-994,#Angle,200,#Death,200,#MoveSpeed,-1000,#Gravity,-600,#MoveDir,",
                                   ride_number_text(f, 0, dir * 280)}),
                    {type_id::Demo, type_id::ObstacleBox, type_id::N_Soldier});
  play_at_soldier(f, sound_id::swing, 1.0, soldier.exact_x, 0);
  play_at_soldier(f, sound_id::whoosh, 2.0, soldier.exact_x, -4);
  add(f, Key::thrower, 1);
}

void run_thrower_throws(GameFrame& f, InstanceList& soldiers) {
  const double bossy = get(f, Key::bossy);
  if (bossy < kStandUntil) {
    for_each_selected(soldiers, [](FrameObject& d) {
      // Standing still is set up only once: after that the animation is already "Default" and the
      // actor is passed over.
      if (text(d, alt::Demo::animation) == "Default") return;
      value(d, alt::Demo::speedx) = 0;
      value(d, alt::Demo::direction) = d.exact_x < kRoomCentre ? 1 : d.exact_x == kRoomCentre ? 0 : -1;
      text(d, alt::Demo::animation) = "Default";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
      value(d, alt::Demo::animspeed) = kWalkAnimSpeed;
    });
  }
  if (pit_once(f, PitState::throw_start,
               in_band(f.state<PitState>().bossy_before, bossy, kThrowFrom, kThrowUntil))) {
    for_each_selected(soldiers, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Throw";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 2;
      value(d, alt::Demo::animend) = 9;
    });
  }
  FrameObject& soldier = *first_selected(soldiers);
  // The frame may stay on display for several updates, so the once-event gives one grenade for
  // each pass through frame 6. The count is part of the condition, so there is no fifth grenade.
  if (pit_once(f, PitState::throw_frame,
               soldier_shows(f, "Throw", [](int frame) { return frame == kThrowFrame; }) &&
                   thrower(f) < as_number(SoldierStep::grenades))) {
    throw_grenade(f, soldier);
  }
  // The fourth grenade brings "thrower" to 4 in the call above, so the same counter starts to
  // count ticks in that very update: 4 + ticks, reaching the fall at 10.
  if (thrower(f) >= as_number(SoldierStep::grenades)) {
    add(f, Key::thrower, frame_units());
    run_thrower_fall(f, soldier);
  }
}

}  // namespace

void run_thrower_actor(GameFrame& f) {
  InstanceList& soldiers = f.instances(type_id::Demo);
  PitState& pit = f.state<PitState>();
  const double bossy = get(f, Key::bossy);
  // In the update that reaches 920 the section is still waiting, so both calls run; the throws
  // come second, so standing wins over walking.
  if (bossy >= kPatrolFrom && get(f, Key::section) == as_number(RideSection::waiting)) patrol_thrower(soldiers);
  if (bossy >= kStandFrom) run_thrower_throws(f, soldiers);
  // Stored last, after any jump made above. With a catch at 26 moved on to 35, the next update
  // starts from 35 and cannot enter the catch's band again.
  pit.thrower_before = thrower(f);
}
