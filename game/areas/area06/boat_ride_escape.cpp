// The escape (section 6): on its clock "behave" (ticks) the eye explodes, the machine room's wave
// props flash, rise and burst, the boat carries the protagonist right and rises, a last flash, and
// at 620 the ride ends with the change to the room "44+".

#include "game/areas/area06/boat_ride.h"

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace O = alt::BossPart::Omega;

// The clock's beats, in ticks.
enum class EscapeBeat : int32_t {
  opening = 0,
  explosions = 100,
  waves = 200,
  slow_rise = 300,
  fast_rise = 440,
  // The clock does not count its way here: start_final_flash sets it to 600 as soon as the fast
  // rise begins, so the stretch after 440 is skipped and the room changes 20 ticks later.
  final_flash = 600,
  room_change = 620,
};
// Holds from the beat onwards, so stages add up instead of replacing one another: at 320 the
// explosions, the waves and the slow rise all run.
bool from(double clock, EscapeBeat beat) { return clock >= static_cast<int32_t>(beat); }

constexpr double kBoatEndX = 4480;
constexpr double kCarryRate = 90, kSlowRise = 15, kFastRise = 800, kFloorWind = 12;
constexpr double kBlastPeriod = 0.05, kTonePeriod = 0.12, kBurstPeriod = 0.05;
constexpr double kToneUntilAdd = 600;
constexpr double kBlastBaseDb = -10;
constexpr double kWaveLeft = 3376, kWaveTop = 260;
constexpr int kWaveFrameA = 58, kWaveFrameB = 59;
constexpr int kBurstsPerPass = 5;
constexpr int kMusicPauseChannel = sound_channel::first_music + 2;
constexpr sound_channel::SoundChannel kToneChannel = sound_channel::rumble;  // the final flash pauses it

void explode_omega_eye(GameFrame& f) {
  if (effects_volume(f) > 0) {
    play_tuned_channel(f, sound_id::explosion, omega_ride::rumble_channel, false, 1.4, kBlastBaseDb);
  }
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; },
            [&](InstanceList& eyes) {
              FrameObject& eye = *first_selected(eyes);
              // Separate statements fix the order of the random draws, which C++ leaves open
              // between the arguments of one call. The offsets, less 130, scatter the blasts over
              // a square around the eye's centre.
              const int speed = 150 + random_int(150);
              const int dy = random_int(261);
              const int dx = random_int(261);
              spawn_effect_call(f, "Sprites", eye.exact_x - 130 + dx, eye.exact_y - 130 + dy,
                                property_text({"Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,",
                                               ride_number_text(f, 0, speed)}),
                                {type_id::BossPart});
            });
}

// Checked afresh on each pass against the current position, so a rising prop drops out of the set
// once its y is under 260, and is then no longer coloured or lifted from here.
bool is_wave_prop(FrameObject& o) {
  Sprite& p = sprite_of(o);
  return p.get_frame() >= kWaveFrameA && p.get_frame() <= kWaveFrameB && p.animation_is("5") &&
         p.exact_x >= kWaveLeft && p.exact_y >= kWaveTop;
}

// A sine around 128, with the rate in degrees per tick: rate 30 repeats every 12 ticks, rate 10
// every 36. At clock 251 and rate 30 the angle is 30 degrees, which gives 192. The mask folds the
// peak of 256 to 0.
uint8_t pulse(double clock, double rate) {
  return static_cast<uint8_t>(trunc_i32(128 + 128 * sin_deg((clock - 250) * rate)) & 0xff);
}

// Past the fast beat both lifts apply, 815 per unit of dt() together. run_escape_section moves
// "boat_y" by the same two rates, so props and boat rise in step; change them together.
void lift_wave_props(GameFrame& f, InstanceList& props, double clock) {
  if (from(clock, EscapeBeat::slow_rise)) {
    for_each_selected(props, [](FrameObject& p) { p.set_y(p.exact_y - kSlowRise * dt()); });
  }
  if (from(clock, EscapeBeat::fast_rise)) {
    for_each_selected(props, [](FrameObject& p) { p.set_y(p.exact_y - kFastRise * dt()); });
  }
  if (!f.state<Area06State>().wave_bursts.due(f.total_time, kBurstPeriod)) return;
  // The first pass keeps one prop; the others stay on it, still drawing.
  for (int i = 0; i < kBurstsPerPass; ++i) {
    FrameObject* prop = select_random_one(props);
    // Nothing is selected, so there is no place for a burst and the remaining ones are dropped.
    if (prop == nullptr) return;
    const int speed = 50 + random_int(50);
    spawn_effect_call(f, "Sprites", prop->exact_x + 16, prop->exact_y,
                      property_text({"Animation,Explosion 1,#MoveDir,-90,#MoveSpeed,", ride_number_text(f, 0, speed)}),
                      {type_id::RoomProp});
  }
}

void flash_wave_props(GameFrame& f, double clock) {
  if (!from(clock, EscapeBeat::waves)) return;
  with_kept(f, type_id::RoomProp, SelectionStart::select_all, is_wave_prop, [&](InstanceList& props) {
    for_each_selected(props, [&](FrameObject& p) {
      p.color = Color{kOpaque, pulse(clock, 30), pulse(clock, 10), p.color.a};
    });
    // Must follow the colouring: the random pick for the bursts narrows this selection to one
    // prop, and the others would miss their colour.
    lift_wave_props(f, props, clock);
  });
}

void start_final_flash(GameFrame& f) {
  // The caller comes here on every pass of the fast rise. Moving the clock to 600 makes this test
  // true from then on, so flash and sounds start once.
  if (from(get(f, Key::behave), EscapeBeat::final_flash)) return;
  set_state(f, Key::behave, EscapeBeat::final_flash);
  pause_channel(sound_channel::rumble);
  spawn_effect_call(f, "Collisions", 0, 0,
                    "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,70,#SubOpacity,80,Opacity,70");
  play_sound_call(f, sound_id::boom, 0.6, 0, -5);
  play_sound_call(f, sound_id::egg_crack, 0.5, 0, -7);
}

// Clears the scene keys, the clock "behave" among them, so nothing of the ride may be read from
// them afterwards; that is why run_escape_section calls it last. The room change itself is only
// requested, by a text and a trigger on the location object.
void end_the_ride(GameFrame& f) {
  f.params.count = 0;
  release_menu_elements(f);
  f.scene_variables()->clear();
  set_channel_locked(omega_ride::hum_channel, false);
  pause_all_channels();
  FrameObject& location = *first_of(f, type_id::LocationObject);
  text(location, alt::LocationObject::room_change_request) = "99,mountain,44+,1,1";
  value(location, alt::LocationObject::room_change_trigger) = 0;
  set_boat_ride_on(f, false);
}

}  // namespace

void run_escape_section(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  // Equality, not from(): the opening belongs to the pass that finds the clock at exactly 0, and
  // the advance below moves it on. Whoever starts this section must leave "behave" at 0.
  if (get(f, Key::behave) == as_number(EscapeBeat::opening)) {
    spawn_effect_call(f, "Text", 0, 0, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,150");
    play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -5);
    play_sound_call(f, sound_id::egg_crack, 0.5, 0, -7);
    pause_channel(kMusicPauseChannel);
    change_music_call(f, 0, 1, 1, 0);
    SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
    // Narrows the effects to the falling bombs for the destroy call, which is given no list of its
    // own.
    keep_selected(f.instances(type_id::Effects),
                  [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::falling_bomb; });
    destroy_effects_kind12(f);
  }
  add(f, Key::behave, frame_units());
  if (get(f, Key::floormove) > 0) {
    add(f, Key::floormove, -kFloorWind * dt());
    // Stops the wind at 0 instead of letting it reverse: with 0.1 left and a dt() of 0.016 the
    // step is 0.192, and the result of -0.092 becomes 0.
    if (get(f, Key::floormove) < 0) set(f, Key::floormove, 0);
  }
  if (get(f, Key::boat_x) < kBoatEndX) {
    add(f, Key::boat_x, kCarryRate * dt());
    FrameObject& box = protagonist(f);
    // He gets the same step as the boat while he stands, so he keeps his place on it; in the air
    // he is not carried along.
    if (value(box, alt::Mother::air) == air_state::grounded) value(box, alt::Mother::x) += kCarryRate * dt();
    if (get(f, Key::boat_x) > kBoatEndX) set(f, Key::boat_x, kBoatEndX);
  }
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (from(get(f, Key::behave), EscapeBeat::explosions) &&
      area.escape_blasts.due(f.total_time, kBlastPeriod)) {
    shake_view(scroll, 20);
    explode_omega_eye(f);
  }
  flash_wave_props(f, get(f, Key::behave));
  if (from(get(f, Key::behave), EscapeBeat::slow_rise)) {
    add(f, Key::boat_y, -kSlowRise * dt());
  }
  // The upper limit is on the key "add", not on the clock. The number handed to the sound grows
  // with the clock, 0.8 at 200 and 1.6 at 400.
  if (from(get(f, Key::behave), EscapeBeat::waves) &&
      get(f, Key::add) < kToneUntilAdd && area.escape_tone.due(f.total_time, kTonePeriod)) {
    play_channel_sound_call(f, sound_id::wind_up,
                            static_cast<float>(get(f, Key::behave) * 4 / 1000), 0, -7,
                            kToneChannel);
  }
  // Adds to the slow rise above, which is still running. start_final_flash comes after the clock's
  // other readers, so they see the old value in this pass and 600 from the next.
  if (from(get(f, Key::behave), EscapeBeat::fast_rise)) {
    add(f, Key::boat_y, -kFastRise * dt());
    value(protagonist(f), alt::Mother::stayroom) = 1;
    set_shake_speed(scroll, 12);
    start_final_flash(f);
  }
  if (from(get(f, Key::behave), EscapeBeat::room_change)) end_the_ride(f);
}
