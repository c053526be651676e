// Desert room "25+", scene 4: the protagonist lies bound while the camera pans along the
// characters and three soldiers, a blast throws him up and onto a bed, one character leaps and
// falls, the scenery races by, and after the fade to black the game flies on to house 5+.

#include <algorithm>

#include "game/effects/projectile_kit.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"

namespace {

// Plays one cutscene update by update: the scene clock decides which camera moves, poses, sounds
// and lines fall due, with these steps as its ticks. The clock jumps ahead when the pan arrives,
// when driver 14 stops and when the protagonist lands, and helpers called later in the same update
// already see the new time. BlastState and the anchor's scene_counter, used here as the scenery's
// speed, carry state between updates. Both the last step and a confirmed skip end in fly_on, which
// resets the shared values and requests the next room.
enum class BlastStep : int {
  start = 0,
  pause = 50,
  prompt = 100,
  pan_until = 400,
  slow_pan_until = 415,
  line_427 = 420,
  engine_cough = 495,
  line_439 = 530,
  rests = 540,
  summon = 550,
  engine = 600,
  engine_runs = 605,
  line_440 = 660,
  blast = 750,
  thump_until = 900,
  line_441 = 960,
  fade_from = 1040,
  black = 1110,
  fade = 1115,
  done = 1185,
};

constexpr double kCompanion = scenes::kDesertCompanion, kChair = 12, kFlyer = 13, kHeadache = 14, kRecoil = 15, kSalvendric = 16;
// Ids from 50 up count as soldiers in is_soldier, so any other driver used here has to stay below
// 50; setup gives its three soldiers 50, 51 and 52.
constexpr double kFirstSoldier = 50;
constexpr double kFloorY = 1728;  // the bed and the ground the fallen land on
constexpr double kTopSpeed = 1200;  // the scenery's speed at most, px/s
constexpr int kPromptMark = 7;

struct BlastState {
  bool blasted = false;  // the blast at tick 750 came
  bool engine_started = false;
};

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
// The scenery's speed borrows the anchor's scene_counter. Scene 3 uses the same field to time its
// alarm and zeroes it on hand-over, so the speed starts from 0 here; fly_on zeroes it again.
double& speed(GameFrame& f) { return value(anchor(f), alt::ViewAnchor::scene_counter); }
bool is_soldier(FrameObject& d) { return value(d, alt::Demo::id) >= kFirstSoldier; }

// The argument order differs from scenes::pose: the next animation comes before the frames.
// "Headache", 0, 6, 7 sets nextanim to 0 and passes 6 and 7 on as first and last.
void pose(FrameObject& d, const char* animation, double next, double first, double last = -1) {
  scenes::pose(d, animation, first, last);
  value(d, alt::Demo::nextanim) = next;
}

// Arranges the drivers kept from scene 3 and adds the soldiers and driver 16. The loop reads its
// first offset and id from the scratch globals, so start has to seed them beforehand.
void setup(GameFrame& f) {
  scenes::fade_out_black_overlays(f, 120);
  double& offset = global_number(f, global_value::scratch_counter);
  double& id = global_number(f, global_value::scratch_angle);
  // Offsets 0, 72 and 144 put the soldiers at x 5232, 5160 and 5088. The references write back to
  // the globals, which end at 216 and 53.
  for (int i = 0; i < 3; ++i) {
    FrameObject& d = scenes::make_actor(f, type_id::N_Soldier, 5232 - offset, 2048, id);
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::forceframe) = random_int(5) + 1;
    id += 1;
    offset += 72;
  }
  const auto place = [&](double who, double x, double direction) {
    scenes::for_each_driver(f, who, [&](FrameObject& d) {
      d.set_position(x, 2048);
      value(d, alt::Demo::direction) = direction;
    });
  };
  place(kCompanion, 5624, 1);
  place(kChair, 5320, 1);
  place(kFlyer, 5864, -1);
  scenes::for_each_driver(f, kHeadache, [](FrameObject& d) { pose(d, "Headache", 0, 6, 7); });
  place(kHeadache, 5464, 1);
  place(kRecoil, 5414, 1);
  for (double who : {kHeadache, kRecoil}) {
    scenes::for_each_driver(f, who, [](FrameObject& d) {
      value(d, alt::Demo::movex) = 0;
      value(d, alt::Demo::speedx) = 0;
    });
  }
  Sprite& debris = *make_effect(f, 5784, 2048, level_layer::back);
  debris.force_frame(65);
  value(debris, alt::Effects::type) = scene_kind::flight_debris;
  Sprite& salvendric = new_sprite(f, type_id::N_Salvendric, 5688, 2048, level_layer::sprites);
  Sprite& d16 = new_sprite(f, type_id::Demo, 5744, 2048, level_layer::sprites);
  value(d16, alt::Demo::uid) = salvendric.get_identity_value();
  value(d16, alt::Demo::id) = kSalvendric;
  text(d16, alt::Demo::animation) = "Default";
}

void start(GameFrame& f) {
  scenes::start_clock(f);
  f.state<BlastState>() = BlastState{};
  global_number(f, global_value::scratch_counter) = 0;
  global_number(f, global_value::scratch_angle) = 50;
  const double vh = global_number(f, global_value::view_height);
  camera(f).set_position(4960, 3 * vh - static_cast<float>(vh * 0.5));
  FrameObject& m = box(f);
  value(m, alt::Mother::direction) = -1;
  scenes::play_from_start(hero(f), "Bound");
  value(m, alt::Mother::speed2) = 0;
  value(m, alt::Mother::multiy) = 0;
  value(m, alt::Mother::x) = 5786;
  value(m, alt::Mother::y) = 2024;
  // This general reset has to come before setup, which gives driver 14 the Headache pose; run
  // afterwards, it would put Default back.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
  });
  setup(f);
}

void actor16(GameFrame& f, FrameObject& d) {
  if (scenes::one_shot(f, as_number(BlastStep::line_427))) scenes::say_by(f, d, 427, -160, -270);
  scenes::for_each_driver(f, kSalvendric, [](FrameObject& s) {
    if (value(s, alt::Demo::stopped) <= 0) return;
    // Repeats on each update while the driver counts as stopped. From tick 900 fall, which runs
    // later in the same update, sets the direction again and so has the last word.
    value(s, alt::Demo::direction) = -1;
    pose(s, "Default", 0, -1);
  });
}

void actor12(GameFrame& f, FrameObject& d) {
  if (scenes::one_shot(f, as_number(BlastStep::line_439))) {
    scenes::say_by(f, d, 439, -160, -210);
    change_music_call(f, 0, 1, 0.75, 0, {type_id::Demo});
  }
  if (scenes::one_shot(f, as_number(BlastStep::rests))) {
    scenes::for_each_driver(f, kChair, [](FrameObject& c) { pose(c, "Default", 2, 0); });
  }
}

void actor14(GameFrame& f, FrameObject& d) {
  if (scenes::one_shot(f, as_number(BlastStep::line_440))) scenes::say_by(f, d, 440, -160, -210);
  const bool stopped = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& h) {
    return value(h, alt::Demo::id) == kHeadache && value(h, alt::Demo::stopped) > 0;
  }) > 0;
  if (stopped && scenes::in_window(f, as_number(BlastStep::line_440), as_number(BlastStep::blast))) {
    scenes::jump_clock(f, as_number(BlastStep::blast));
    scenes::for_each_driver(f, kHeadache, [](FrameObject& h) { pose(h, "Default", 0, 0); });
    release_selected_menu_elements(f);
  }
}

void launch_debris(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& o) {
    if (value(o, alt::Effects::type) != scene_kind::flight_debris) return;
    Sprite& s = sprite_of(o);
    s.force_frame(s.get_frame() + 1);
    value(o, alt::Effects::movespeed) = -1000;
    value(o, alt::Effects::gravity) = -1100;
    value(o, alt::Effects::movedir) = 200;
    value(o, alt::Effects::angle) = 1200;
  });
}

// The flash, the throw of the protagonist and the debris hang on driver 1, as the caller runs this
// only while that driver exists; reactions does not depend on it.
void actor1(GameFrame& f, bool blast) {
  if (scenes::one_shot(f, as_number(BlastStep::summon))) {
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { pose(d, "Summon", 0, 3, 5); });
  }
  if (!blast) return;
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { pose(d, "Tired", 0, 5, 8); });
  play_sound_call(f, sound_id::boom, 0.4, 0, 0, {type_id::Demo});
  FrameObject& m = box(f);
  Sprite& flash = *make_random(f, m.exact_x, m.exact_y, level_layer::back);
  value(flash, alt::Randoms::type) = random_type::generator;
  value(flash, alt::Randoms::Generator::kind) = generator_kind::blue_blast;
  flash.color = Color{254, 237, 186, flash.color.a};
  global_number(f, global_value::slow_motion_timer) = 75;
  value(m, alt::Mother::air) = air_state::rising;
  value(m, alt::Mother::speed2) = -1200;
  value(m, alt::Mother::lockjump) = 1;
  value(m, alt::Mother::multiy) = 1;
  scenes::play_from_start(hero(f), "Flip");
  shake_view(camera(f), 30);
  launch_debris(f);
}

void engine(GameFrame& f) {
  BlastState& st = f.state<BlastState>();
  if (!st.engine_started && scenes::clock(f) < as_number(BlastStep::engine_runs) && scenes::base_effects_on(f)) {
    st.engine_started = true;
    play_sound_by_index(sound_id::rail_ride, sound_channel::rumble, true);
    set_channel_frequency(sound_channel::rumble, 0.5);
    set_channel_volume(sound_channel::rumble, -15 - scenes::effects_attenuation(f));
    mark_channel(sound_channel::rumble);
  }
  double& v = speed(f);
  if (scenes::clock(f) >= as_number(BlastStep::engine_runs)) {
    // A standstill gives 0.5, a speed of 420 gives 0.8 and the top speed of 1200 gives about 1.36.
    set_channel_frequency(sound_channel::rumble, static_cast<float>(v) / 420 * 0.3 + 0.5);
  }
  v = std::min(v, kTopSpeed);
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    Sprite& s = sprite_of(p);
    if (s.get_frame() >= 63 && s.get_frame() <= 66 && s.animation_is("3")) p.set_x(p.exact_x + v * dt());
  });
}

void reactions(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (is_soldier(d)) pose(d, "Surprise", 0, 4, 5);
  });
  scenes::for_each_driver(f, kChair, [](FrameObject& d) { pose(d, "Straighten", 0, 4, 7); });
  scenes::for_each_driver(f, kFlyer, [](FrameObject& d) {
    pose(d, "Flip", 0, 0);
    value(d, alt::Demo::movex) = d.exact_x + 512;
    value(d, alt::Demo::speedx) = 100;
    // variable serves as the flyer's vertical speed. Against fall's pull of 700 it carries him
    // about 457 up, from 2048 to about 1591, before he drops to 1728.
    value(d, alt::Demo::variable) = -800;
  });
  scenes::for_each_driver(f, kRecoil, [](FrameObject& d) { pose(d, "Recoil", 0, 4, 4); });
  scenes::for_each_driver(f, kSalvendric, [](FrameObject& d) { pose(d, "Recoil", 0, 3, 3); });
}

bool is_kind(FrameObject& o, int kind) { return value(o, alt::Effects::type) == kind; }

void flyer_lands(GameFrame& f, FrameObject& d) {
  d.set_y(kFloorY);
  value(d, alt::Demo::movex) = 0;
  // A speedx of 0 ends the flight for fall's first flyer loop and lets its second loop carry him
  // along with the scenery, starting in this same update.
  value(d, alt::Demo::speedx) = 0;
  value(d, alt::Demo::variable) = 0;
  pose(d, "Lie", 0, -1);
  play_sound_call(f, sound_id::thump, 1.15, d.exact_x, 0, {type_id::Demo});
  Sprite& stars = *make_effect(f, d.exact_x - 12, d.exact_y - 64, level_layer::sprites);
  stars.set_animation("Stars");
  value(stars, alt::Effects::type) = scene_kind::fallen_stars;
  scenes::landing_puffs(f, d.exact_x, d.exact_y);
}

// Runs from the blast on. It lands the protagonist and the flyer and then drifts both with the
// scenery; the speaker's line and the stars are moved to follow their drivers.
void fall(GameFrame& f) {
  FrameObject& a = anchor(f);
  FrameObject& m = box(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (is_kind(o, scene_kind::flight_debris) && o.exact_y > a.exact_y + 720) o.destroy();
  });
  // The falling test is needed because he lies bound at y 2024, already below the bed at 1728; on
  // position alone he would land in the very update that throws him up.
  if (scenes::clock(f) < as_number(BlastStep::thump_until) && m.exact_y > kFloorY &&
      value(m, alt::Mother::air) == air_state::falling) {
    scenes::jump_clock(f, as_number(BlastStep::thump_until));
    m.set_y(kFloorY);
    value(m, alt::Mother::y) = kFloorY;
    value(m, alt::Mother::speed2) = 0;
    // multiy goes back to 0 so that he stays down on the bed; fly_on restores it to 1.
    value(m, alt::Mother::multiy) = 0;
    scenes::play_from_start(hero(f), "Thump");
    play_sound_call(f, sound_id::thump, 1.3, m.exact_x, 0);
    scenes::landing_puffs(f, m.exact_x, value(m, alt::Mother::y));
  }
  const double v = speed(f);
  if (scenes::clock(f) >= as_number(BlastStep::thump_until)) {
    // The drift is added to the sprite's offset and not to the box, whose position is still used
    // for the puffs and for driver 16's direction.
    value(hero(f), alt::Tavik::offx) += v * dt();
    scenes::land_on_bed(f, 10);
  }
  if (FrameObject* d14 = scenes::first_actor(f, kHeadache); d14 != nullptr && scenes::one_shot(f, as_number(BlastStep::line_441))) {
    scenes::say_by(f, *d14, 441, -150, -190);
  }
  // The line follows its speaker (the k-th line the k-th driver 14).
  int k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& line) {
    if (value(line, alt::MenuElement::text_id) != 441) return;
    FrameObject* d14 = scenes::nth_driver(f, kHeadache, k++);
    if (d14 == nullptr) return;
    // The line's offsets count from the anchor, so its position is taken off. The -150 and -190
    // repeat those given to say_by above and have to change with them.
    value(line, alt::MenuElement::offset_x) = d14->exact_x - 150 - a.exact_x;
    value(line, alt::MenuElement::offset_y) = d14->exact_y - 190 - a.exact_y;
  });
  if (scenes::clock(f) >= as_number(BlastStep::thump_until)) {
    scenes::for_each_driver(f, kSalvendric, [&](FrameObject& d) {
      value(d, alt::Demo::direction) = sign(m.exact_x - d.exact_x);
    });
  }
  scenes::for_each_driver(f, kFlyer, [&](FrameObject& d) {
    if (value(d, alt::Demo::speedx) <= 0) return;
    double& vy = value(d, alt::Demo::variable);
    d.set_y(d.exact_y + vy * dt());
    vy += 700 * dt();
    // The flyer starts below the bed too, so the test for a downward speed keeps him from landing
    // on the way up.
    if (vy > 0 && d.exact_y > kFloorY) flyer_lands(f, d);
  });
  scenes::for_each_driver(f, kFlyer, [&](FrameObject& d) {
    if (value(d, alt::Demo::speedx) == 0) d.set_x(d.exact_x + v * dt());
  });
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (!is_kind(o, scene_kind::fallen_stars)) return;
    if (FrameObject* d13 = scenes::nth_driver(f, kFlyer, n++)) o.set_position(d13->exact_x - 12, d13->exact_y - 64);
  });
}

void fade(GameFrame& f) {
  const double c = scenes::clock(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (!is_kind(o, effect_kind::view_overlay)) return;
    Sprite& s = sprite_of(o);
    s.set_width(1280);
    s.set_height(720);
    if (c < as_number(BlastStep::fade_from)) return;
    // When the overlay is made at 1110 the ramp is still negative and clamps to 0. It leaves 0
    // after 1115 and gains 2 percent a tick, so the picture is black from 1165; the clamp then
    // keeps the byte from wrapping.
    const double ramp = static_cast<float>(c - as_number(BlastStep::fade)) * 2 / kPercent * kOpaque;
    o.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(ramp), 0, kOpaque));
  });
}

void lock_song(GameFrame& f) {
  lock_bgm(f);
  // The key is updated only where the story already keeps it; with no story or no such key nothing
  // is written.
  if (Hashtable* story = f.story_flags(); story != nullptr && story->has_cached(HT_SLOT(), "lock_song")) {
    story->set_int_cached(HT_SLOT(), "lock_song", 1);
  }
}

// Both ways out: the flight goes on to house 5+.
void fly_on(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  // The caller returns right after fly_on, so the clock is not advanced again and stays at 0.
  scenes::jump_clock(f, 0);
  value(a, alt::ViewAnchor::scene_timer2) = 0;
  value(a, alt::ViewAnchor::scene_counter) = 0;
  value(hero(f), alt::Tavik::offx) = 0;
  value(hero(f), alt::Tavik::offy) = 0;
  value(box(f), alt::Mother::multiy) = 1;
  scenes::destroy_actors(f);
  value(box(f), alt::Mother::cutscene) = 0;
  scenes::request_room(f, "99,house,5+,1,0");
  set_level_flag(f, level_flag::npc_scenes, false);
  scenes::clear_scene_variables_keeping_skip(f);
}

}  // namespace

namespace scenes {

// Does one update. start comes first so that the lookups find the drivers it sets up, and the
// blast test stands after actor14, which can bring the clock to 750, and before actor1 and
// reactions, which act on it.
void desert_room25_scene4(GameFrame& f) {
  if (clock(f) == as_number(BlastStep::start)) start(f);
  one_shot(f, as_number(BlastStep::pause));
  if (once(f, kPromptMark, clock(f) >= as_number(BlastStep::prompt))) show_skip_prompt(f);
  FrameObject& cam = camera(f);
  if (in_window(f, 1, as_number(BlastStep::pan_until)) && cam.exact_x < 5600) {
    cam.set_x(cam.exact_x + dt() * 180);
    if (cam.exact_x >= 5600) {
      cam.set_x(5600);
      jump_clock(f, as_number(BlastStep::pan_until));
    }
  }
  if (in_window(f, as_number(BlastStep::pan_until), as_number(BlastStep::slow_pan_until))) cam.set_x(cam.exact_x + dt() * 80);
  if (FrameObject* d = first_actor(f, kSalvendric)) actor16(f, *d);
  if (one_shot(f, as_number(BlastStep::engine_cough))) {
    play_sound_call(f, sound_id::engine_cough, 1, anchor(f).exact_x + 960, -6);
  }
  if (FrameObject* d = first_actor(f, kChair)) actor12(f, *d);
  if (FrameObject* d = first_actor(f, kHeadache)) actor14(f, *d);
  // The blast belongs to the clock standing at exactly 750 (driver 14's jump brings it there; a
  // clock that runs past it on its own brings no blast). It comes once: a dialogue hold that
  // keeps the clock at 750 for a few updates does not blast again.
  BlastState& st = f.state<BlastState>();
  const bool blast = clock(f) == as_number(BlastStep::blast) && !st.blasted;
  if (blast) st.blasted = true;
  if (first_actor(f, kCompanion) != nullptr) actor1(f, blast);
  if (clock(f) >= as_number(BlastStep::engine)) {
    speed(f) += dt() * 80;
    engine(f);
  }
  if (blast) reactions(f);
  if (clock(f) >= as_number(BlastStep::blast)) {
    // The pan runs in unscaled time; with the game stopped (time scale 0) it stands.
    const double scale = game_manager().time_scale;
    // For example, at a time scale of 0.5 a sixtieth of a second gives a dt() of 1/120, and 50 /
    // 120 / 0.5 is about 0.83, the same as at full speed.
    if (scale > 0) cam.set_x(cam.exact_x + dt() * 50 / scale);
    fall(f);
  }
  if (one_shot(f, as_number(BlastStep::black))) {
    black_overlay(f, 0);
    change_music_call(f, 3, 1, 0, 0);
    lock_song(f);
  }
  fade(f);
  if (clock(f) >= as_number(BlastStep::done)) {
    mark_room_mapped(f);
    fly_on(f);
    return;
  }
  // A skip counts only after the first ticks. It repeats the music change and the song lock
  // because the step at 1110 may not have come yet.
  if (clock(f) > 5 && skip_confirmed(f)) {
    mark_room_mapped(f);
    change_music_call(f, 3, 1, 0, 0, {type_id::HudPiece});
    lock_song(f);
    fly_on(f);
    return;
  }
  advance_clock(f, true);
}

}  // namespace scenes
