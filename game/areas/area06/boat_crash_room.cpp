// The mountain room "44+", where the boat's flight ends. The first visit starts the scene
// "mountain_boatfly": the wrecked boat's two pieces and the Omega Eye fall out of the sky from the
// scene's tick 300, crash at the bottom at 335 with a shake, and the scene's signals burst debris
// and smoke out of the wreck, drop quads, change the party, blow the eye away into the far
// background, where it drifts, flashes three times and bursts, and take the eye away. Once the
// story has "omegaboat" the wreck lies in the room for good. While the ally summons, sparkles rise
// from it.

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/areas/area06/pit_room.h"
#include "game/areas/home/home.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace O = alt::BossPart::Omega;

// The scene clock "cutscene" (ticks) of the boat's fall.
enum class FallBeat : int32_t {
  streaks = 300,
  streaks_end = 310,
  landing = 335,
  landing_end = 350,
};

// The blown-away sequence on "blownaway" (ticks, advanced by this room while the eye exists).
enum class BlownAway : int32_t {
  rising_end = 50,
  far_placed = 150,
  drifting = 160,
  drifting_end = 360,
  first_flash = 400,
  first_flash_end = 410,
  second_flash = 418,
  second_flash_end = 428,
  third_flash = 436,
  third_flash_end = 446,
  tumbling = 490,
  burst_end = 500,
  falling = 510,
  gone = 700,
};

struct BoatCrashState {
  EverySecondsMemo sparkle;
  PassMemo streaks, landing, burst;
  // The scene start waits for a pass on which a scene can start (set on entering).
  bool scene_pending = false;
  // The clocks as the previous pass left them, so a long pass still lands the boat and bursts the
  // eye; below 0 before the room's first pass.
  double cutscene_before = -1, blownaway_before = -1;
};

constexpr double kWreckX = 5576, kWreckY = 640, kOffView = -160;
constexpr double kEyeX = 5150, kEyeFarX = 5136, kEyeLandedY = 480;
constexpr float kEyeSpeed = 4.0f, kPieceAngle = 10.0f, kFallingEyeAngle = -90.0f;
constexpr uint8_t kEyeShade = 150;
constexpr double kBoatFall = 1500, kEyeFall = 1100, kEyeRise = 1200;
constexpr double kDriftX = 20, kDriftY = 60, kDriftSpin = 100, kTumbleFall = 40, kTumbleSpin = 50, kFallGrowth = 10;
constexpr double kFarScale = 0.175;
constexpr double kCrashY = 528, kViewHalf = 640;
constexpr int kDebrisPairs = 20, kSmokePuffs = 6;
constexpr double kFirstSmokeAngle = -45, kSmokeTurn = 15;
constexpr double kSkipFrom = 20460, kSkipTo = 20560;
constexpr double kSparklePeriod = 0.111;
constexpr int kDebrisFrame = 75, kLargeDebrisFrame = 76;
constexpr double kDebrisBottom = 720, kDebrisTop = -40;

double view_x(GameFrame& f) { return first_of(f, type_id::ViewAnchor)->exact_x; }
bool is_boat_piece(FrameObject& o) { return sprite_of(o).animation_is("Random"); }
bool is_eye(FrameObject& o) { return sprite_of(o).animation_is("Omega Eye"); }
void keep_alpha(FrameObject& o, uint8_t shade) { o.color = Color{shade, shade, shade, o.color.a}; }
void scale_to_image(Sprite& s, float scale) {
  s.set_width(static_cast<float>(s.image_width()) * scale);
  s.set_height(static_cast<float>(s.image_height()) * scale);
}

void create_omega_boat_pieces(GameFrame& f) {
  for (int piece = 1; piece <= 2; ++piece) {
    Sprite& p = new_sprite(f, type_id::BossPart, 0, kOffView, level_layer::sprites);
    p.set_animation("Random");
    p.force_frame(piece);
    value(p, O::kind) = piece;
    p.set_angle(kPieceAngle);
    p.move_to_back();
  }
}

void create_omega_eye(GameFrame& f) {
  Sprite& eye = new_sprite(f, type_id::BossPart, kEyeX, kOffView, level_layer::sprites);
  eye.set_animation("Omega Eye");
  eye.set_animation_speed(kEyeSpeed);
  eye.move_to_back();
  keep_alpha(eye, kEyeShade);
  if (global_number(f, global_value::challenge_level) == 0) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = protagonist_health::full;
  }
}

// One mirrored pair of crash debris: the scale drawn once for the pair, then each piece's
// gravity, angle, direction and, last, its x.
struct DebrisGroup {
  int scale_base, gravity_spread, x_spread, direction_spread;
};
constexpr DebrisGroup kSmallDebris{400, 700, 200, 50};
constexpr DebrisGroup kLargeDebris{1000, 800, 150, 30};

void spawn_crash_debris(GameFrame& f, const DebrisGroup& g) {
  const float scale = static_cast<float>(g.scale_base + random_int(200)) / 1000.0f;
  const std::string size = number_to_string(scale);
  for (int side : {-1, 1}) {
    const int gravity = -600 - random_int(g.gravity_spread);
    const int angle = -250 + random_int(500);
    const int direction = side * (50 + random_int(g.direction_spread));
    const double x = view_x(f) + kViewHalf + side * random_int(g.x_spread);
    spawn_effect_call(f, "Back", x, kCrashY,
                      "Animation,Default2,AnimFrame,75,Back,Filter,7498305,#MoveDir," + int_to_text(direction) +
                          ",#MoveSpeed,-400,#Angle," + int_to_text(angle) + ",#Gravity," + int_to_text(gravity) +
                          ",Width*," + size + ",Height*," + size);
  }
}

// A puff of the crash's smoke at `direction`, which turns on for the next puff.
void spawn_crash_smoke(GameFrame& f, double& direction) {
  spawn_effect_call(f, "Back", view_x(f) + kViewHalf, kCrashY,
                    "Animation,Smoke 2,Height*,0.75,Width*,0.75,#MoveDir," + number_to_string(direction) +
                        ",#MoveSpeed," + int_to_text(150 + random_int(50)) + ",AnimSpeed,6");
  direction -= kSmokeTurn;
}

void run_boat_crash_burst(GameFrame& f) {
  for (int i = 0; i < kDebrisPairs; ++i) spawn_crash_debris(f, kSmallDebris);
  for (int i = 0; i < kDebrisPairs; ++i) spawn_crash_debris(f, kLargeDebris);
  spawn_effect_call(f, "Back", view_x(f) + kViewHalf, kCrashY,
                    "Animation,Default2,AnimFrame,76,Back,Filter,7498305,#MoveSpeed,-400,#Angle,150,#Gravity,-800");
  double direction = kFirstSmokeAngle;
  for (int i = 0; i < kSmokePuffs; ++i) spawn_crash_smoke(f, direction);
}

bool shows(FrameObject& o, int frame) { return sprite_of(o).get_frame() == frame; }

// Debris that has left the view: small pieces below it, the large ones above it.
void clear_crash_debris(GameFrame& f) {
  with_kept(f, type_id::Effects, SelectionStart::select_all,
            [](FrameObject& e) { return sprite_of(e).animation_is("Default2"); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) {
                if (shows(e, kDebrisFrame) && e.exact_y > kDebrisBottom) e.destroy();
              });
              for_each_selected(list, [](FrameObject& e) {
                if (shows(e, kLargeDebrisFrame) && e.exact_y < kDebrisTop) e.destroy();
              });
            });
}

void drop_boat_and_eye(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_boat_piece(p)) p.set_position(kWreckX, p.exact_y + dt() * kBoatFall);
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!is_eye(p)) return;
    p.set_y(p.exact_y + dt() * kEyeFall);
    p.set_angle(kFallingEyeAngle);
  });
}

void land_boat_and_eye(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_boat_piece(p)) p.set_y(kWreckY);
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_eye(p)) p.set_y(kEyeLandedY);
  });
}

// From the scene's tick 300: four streaks once, the fall until 335, the landing once in 335..350.
// A long pass that steps over a window still plays it.
void run_boatfly_landing(GameFrame& f, BoatCrashState& st, double before, double clock) {
  if (in_band(before, clock, as_number(FallBeat::streaks), as_number(FallBeat::streaks_end)) && st.streaks.starts_run(f.frame_counter)) {
    const double x = view_x(f);
    const double streaks[][2] = {{640, -128}, {320, -308}, {960, -608}, {160, -708}};
    for (const auto& s : streaks) {
      spawn_effect_call(f, "Back", x + s[0], s[1], "Animation,Default2,AnimFrame,29,#MoveDir,90,#MoveSpeed,1200,#Angle,500");
    }
  }
  if (clock < as_number(FallBeat::landing)) drop_boat_and_eye(f);
  if (in_band(before, clock, as_number(FallBeat::landing), as_number(FallBeat::landing_end)) && st.landing.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::boom, 0.6, 0, 0);
    play_sound_call(f, sound_id::explosion, 0.5, 0, -3);
    FrameObject& camera = *first_of(f, type_id::Scroll);
    shake_view(camera, 35, 20);
    land_boat_and_eye(f);
  }
}

// While the ally has not been accepted, the scene's lines about it are skipped.
void skip_unaccepted_pimbrel_scene(GameFrame& f) {
  const double accepted =
      story_table(f).get_number_cached(HT_SLOT(), story_flag::accept_pimbrel) + story_table(f).get_number_cached(HT_SLOT(), story_flag::accept_pimbrel2);
  const double clock = get(f, CutsceneKey::cutscene);
  if (accepted == 0 && clock > kSkipFrom && clock < kSkipTo) {
    set(f, CutsceneKey::cutscene_skip, kSkipTo);
    set(f, CutsceneKey::cutscene, kSkipTo);
  }
}

void burst_omega_eye(GameFrame& f, BoatCrashState& st, FrameObject& eye, double before, double blown) {
  if (!in_band(before, blown, as_number(BlownAway::tumbling), as_number(BlownAway::burst_end)) || !st.burst.starts_run(f.frame_counter)) {
    return;
  }
  play_sound_call(f, sound_id::shot, 0.4, 0, -4, {type_id::BossPart});
  spawn_effect_call(f, "Back", eye.exact_x, eye.exact_y,
                    "Filter,255,AnimFrame,8,Width*,0.15,Height*,0.15,#Death,100,#MoveDir,-90,#MoveSpeed,120,#Angle,300",
                    {type_id::BossPart});
  spawn_effect_call(f, "Back", eye.exact_x, eye.exact_y,
                    "Filter,255,AnimFrame,122,Width*,0.015,Height*,0.015,#Resize,300,#SubOpacity,200", {type_id::BossPart});
  shake_view(f, 8);
}

// The eye blown away on "blownaway" (its value after this pass's step): up out of the view, placed
// small in the far background, drifting, three flashes (each band moves the key to its end, so a
// band flashes once; a pass that steps over a band skips it), tumbling and bursting, falling, gone.
void run_omega_eye_blown_away(GameFrame& f, BoatCrashState& st, InstanceList& eyes, double before) {
  const GameTable s = scene_table(f);
  auto blown = [&] { return s.get_number_cached(HT_SLOT(), "blownaway"); };
  const double d = dt();
  if (blown() < as_number(BlownAway::rising_end)) {
    for_each_selected(eyes, [&](FrameObject& e) { e.set_y(e.exact_y - d * kEyeRise); });
  }
  if (blown() >= as_number(BlownAway::rising_end) && blown() < as_number(BlownAway::far_placed)) {
    for_each_selected(eyes, [](FrameObject& e) {
      Sprite& s = sprite_of(e);
      s.set_x(kEyeFarX);
      scale_to_image(s, static_cast<float>(kFarScale));
      s.set_y(-s.get_height());
      s.set_layer(level_layer::far);
      keep_alpha(s, kOpaque);
    });
  }
  if (blown() >= as_number(BlownAway::drifting) && blown() < as_number(BlownAway::drifting_end)) {
    for_each_selected(eyes, [&](FrameObject& e) {
      e.set_position(e.exact_x + d * kDriftX, e.exact_y + d * kDriftY);
      e.set_angle(static_cast<float>(e.get_angle() + d * kDriftSpin));
    });
  }
  constexpr BlownAway kFlashes[][2] = {{BlownAway::first_flash, BlownAway::first_flash_end},
                                       {BlownAway::second_flash, BlownAway::second_flash_end},
                                       {BlownAway::third_flash, BlownAway::third_flash_end}};
  bool flash = false;
  for (const auto& band : kFlashes) {
    if (blown() >= as_number(band[0]) && blown() < as_number(band[1])) {
      s.set_double_cached(HT_SLOT(), "blownaway", as_number(band[1]));
      flash = true;
    }
  }
  FrameObject& first = *first_selected(eyes);
  if (flash) {
    spawn_effect_call(f, "Back", first.exact_x, first.exact_y,
                      "Filter,255,AnimFrame,122,Width*,0.02,Height*,0.02,#Resize,500,#SubOpacity,400", {type_id::BossPart});
    play_sound_call(f, sound_id::elevator_hum, 1.9, 0, -8);
  }
  if (blown() >= as_number(BlownAway::tumbling)) {
    for_each_selected(eyes, [&](FrameObject& e) {
      e.set_y(e.exact_y + d * kTumbleFall);
      e.set_angle(static_cast<float>(e.get_angle() + d * kTumbleSpin));
    });
    burst_omega_eye(f, st, first, before, blown());
  }
  if (blown() >= as_number(BlownAway::falling)) {
    const double fall = (blown() - as_number(BlownAway::falling)) * kFallGrowth * d;
    for_each_selected(eyes, [&](FrameObject& e) { e.set_y(e.exact_y + fall); });
  }
  if (blown() >= as_number(BlownAway::gone)) {
    for_each_selected(eyes, [](FrameObject& e) { e.destroy(); });
    s.remove("blownaway");
  }
}

void start_boatfly_scene(GameFrame& f) {
  story_table(f).set_int_if_absent_cached(HT_SLOT(), "omegacontroller", 1);
  load_cutscene_scripts_call(f, "mountain_boatfly");
  start_cutscene_call_flag(f, 1, 0);
  create_omega_eye(f);
}

}  // namespace

void run_mountain_room_44(GameFrame& f) {
  const GameTable s = scene_table(f);
  BoatCrashState& st = f.state<BoatCrashState>();
  const bool entering = global_number(f, global_value::level_started) == 0;
  if (entering) {
    create_omega_boat_pieces(f);
    st.scene_pending = !story_table(f).has_cached(HT_SLOT(), "omegacontroller");
    st.cutscene_before = st.blownaway_before = -1;
  }
  if (story_table(f).has_cached(HT_SLOT(), "omegaboat")) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_position(kWreckX, kWreckY); });
  }
  with_kept(f, type_id::N_Pimbrel, SelectionStart::select_all,
            [](FrameObject& a) { return sprite_of(a).animation_is("Summon"); },
            [&](InstanceList& allies) {
              if (st.sparkle.due(f.total_time, kSparklePeriod)) summon_sparkle_at(f, *first_selected(allies), -5);
            });
  // The scene starts on the entering pass, or on the first later pass on which a scene can start,
  // so that the once-per-save key is never set without its scene.
  if (st.scene_pending && cutscene_can_start(f)) {
    st.scene_pending = false;
    start_boatfly_scene(f);
  }
  if (s.has_cached(HT_SLOT(), "crash")) {
    s.remove("crash");
    shake_view(f, 20);
    run_boat_crash_burst(f);
  }
  clear_crash_debris(f);
  const double clock = get(f, CutsceneKey::cutscene);
  const double before = st.cutscene_before < 0 ? clock : st.cutscene_before;
  st.cutscene_before = clock;
  if (clock >= as_number(FallBeat::streaks)) run_boatfly_landing(f, st, before, clock);
  if (story_table(f).has_cached(HT_SLOT(), story_flag::accept_pimbrel2)) {
    for (const char* k : {story_flag::accept_pimbrel, story_flag::accept_pimbrel2}) {
      story_table(f).set_double(k, trunc_i32(story_table(f).get_number(k)));
    }
    skip_unaccepted_pimbrel_scene(f);
  }
  if (s.has_cached(HT_SLOT(), "partytime")) {
    s.remove("partytime");
    story_table(f).set_string_cached(HT_SLOT(), story_flag::party, "3");
  }
  if (s.has_cached(HT_SLOT(), "deletion")) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, is_eye, [&](InstanceList& eyes) {
      s.remove("deletion");
      for_each_selected(eyes, [](FrameObject& e) { e.destroy(); });
    });
  }
  if (s.has_cached(HT_SLOT(), "quad")) {
    s.remove("quad");
    FrameObject& m = protagonist(f);
    drop_quads_call(f, m.exact_x, m.exact_y - 0.5 * sprite_of(m).get_height(), quad_reward::story_end);
  }
  if (s.has_cached(HT_SLOT(), "blownaway")) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, is_eye, [&](InstanceList& eyes) {
      const double blown_before = st.blownaway_before < 0 ? s.get_number_cached(HT_SLOT(), "blownaway") : st.blownaway_before;
      s.add_double_cached(HT_SLOT(), "blownaway", frame_units());
      run_omega_eye_blown_away(f, st, eyes, blown_before);
    });
  }
  st.blownaway_before = s.has_cached(HT_SLOT(), "blownaway") ? s.get_number_cached(HT_SLOT(), "blownaway") : -1;
}
