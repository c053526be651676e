// Desert room "25+", scene 3: the camera descends over the soldiers' stage, text 400, a beam
// pulses while the lines go on, the protagonist travels with the companion, flips, lands on a bed,
// the soldiers take alarm, and the picture fades to black; scene 4 follows with drivers 1 and 12
// to 15 and the overlay.

#include <algorithm>

#include "game/effects/projectile_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"

namespace {

// Runs a cutscene as a script on the scene clock, with these steps as its ticks. Not all of it
// follows the clock: the beam, the alarm and some poses wait for the id of the last text, and the
// clock itself jumps ahead when the camera arrives, the companion stops or the protagonist lands.
// Scratch globals feed positions and ids to the soldiers' spawning, and the anchor's scene_counter
// times the alarm. The last step and a skip both go through hand_over and then keep_for_scene4,
// which settle what the next scene finds.
enum class CaptureStep : int {
  start = 0,
  descent = 1,
  prompt = 50,
  descended = 400,
  first_line = 410,  // text 400
  ally_runs = 420,
  ride_from = 425,
  flight = 600,
  landed = 700,
  line_410 = 730,
  soldiers_face = 740,
  ally_rests = 790,
  bed_until = 795,
  line_416 = 900,
  man_remark = 910,  // text 424
  actor13_turns = 980,
  line_425 = 1020,
  black = 1035,
  fade = 1040,
  done = 1120,
};

constexpr double kCompanion = scenes::kDesertCompanion, kChair = 12, kBystander = 13, kFirstSoldier = 50;
constexpr double kStageX = 3040;  // the middle of the soldiers' stage

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
// Lets a step wait until the dialogue reaches a certain line, whatever the clock shows.
double last_text(GameFrame& f) { return global_number(f, global_value::last_text_id); }

bool is_soldier(FrameObject& d) { return value(d, alt::Demo::id) >= kFirstSoldier; }
bool is_beam(FrameObject& o) { return value(o, alt::Effects::type) == scene_kind::capture_beam; }

// Takes the next animation third and the first frame fourth, where scenes::pose takes the first
// and last frames: "Chair", 2, 5 here means next 2 from frame 5, but "Chair", 5, 7 in scenes::pose
// means frames 5 to 7.
void pose(FrameObject& d, const char* animation, double next, double first) {
  scenes::pose(d, animation, first);
  value(d, alt::Demo::nextanim) = next;
}

// Each call moves the two scratch globals on by one soldier. From the -612 and 50 set by start,
// eighteen calls fill x 2428 to 3652 at 72 apart with ids 51 to 68. None stands on the middle,
// where sign would get 0: the nearest two are 36 to either side of it.
void spawn_soldier(GameFrame& f) {
  double& id = global_number(f, global_value::scratch_angle);
  double& offset = global_number(f, global_value::scratch_counter);
  id += 1;
  const double x = offset + kStageX;
  FrameObject& d = scenes::make_actor(f, type_id::N_Soldier, x, 2048, id);
  text(d, alt::Demo::animation) = "Look Away 2";
  // A random frame within the loop of 5 to 8 keeps the row from moving in step.
  value(d, alt::Demo::forceframe) = random_int(4) + 5;
  value(d, alt::Demo::animstart) = 5;
  value(d, alt::Demo::animend) = 8;
  value(d, alt::Demo::direction) = sign(kStageX - x);
  offset += 72;
}

void setup(GameFrame& f) {
  scenes::fade_out_black_overlays(f, 120);
  scenes::for_each_driver(f, kBystander, [](FrameObject& d) {
    pose(d, "Default", 0, 0);
    d.set_position(3164, 1920);
  });
  for (int i = 0; i < 18; ++i) spawn_soldier(f);
  scenes::for_each_driver(f, kCompanion, [&](FrameObject& d) {
    pose(d, "Run", 0, 0);
    d.set_position(2304, 2048);
    value(d, alt::Demo::direction) = 1;
    // The order of these two calls puts the protagonist in front of the companion; ally_turn later
    // brings the companion to the front.
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { p.move_to_front(); });
    hero(f).move_to_front();
    value(d, alt::Demo::movex) = 0;
    value(d, alt::Demo::speedx) = 0;
  });
  scenes::for_each_driver(f, kChair, [](FrameObject& d) {
    scenes::pose(d, "Chair", 5, 7);
    value(d, alt::Demo::forceframe) = 5;
    d.set_position(3248, 1920);
    value(d, alt::Demo::direction) = -1;
  });
}

void start(GameFrame& f) {
  scenes::start_clock(f);
  const double vh = global_number(f, global_value::view_height);
  camera(f).set_position(kStageX, 2 * vh);
  global_number(f, global_value::scratch_counter) = -612;
  global_number(f, global_value::scratch_angle) = 50;
  value(box(f), alt::Mother::direction) = -1;
  hero(f).set_animation("Stills");
  hero(f).force_frame(4);
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { p.set_visible(true); });
  change_music_call(f, 4, 1, 0, 0);
  setup(f);
}

void beam_pulse(GameFrame& f) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_beam, [](FrameObject& o) {
    // The phase gains 60 a second and wraps at 5, so it cycles twelve times a second. In the upper
    // half of a cycle variable is set to 15, which beams turns into 85 percent alpha, 216 out of
    // 255, on the next update.
    double& phase = value(o, alt::Effects::variable3);
    if (phase >= 2.5) value(o, alt::Effects::variable) = 15;
    if (phase >= 5) phase -= 5;
    Sprite& s = sprite_of(o);
    const double full = 2.0 * s.image_height();
    if (s.get_height() < full) {
      const double h = s.get_height();
      // The fixed 500 a second carries the height all the way to full, while the second part alone
      // would slow down as it closes in. An overshoot is cut back below.
      s.set_height(static_cast<float>(h + dt() * 500 + (full - h) * dt() * 10));
      if (s.get_height() > full) s.set_height(static_cast<float>(full));
    }
  });
  if (last_text(f) == 422) {
    play_sound_call(f, sound_id::squish, 1.9, 0, 0, {type_id::Effects});
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_beam, [](FrameObject& o) {
      sprite_of(o).force_frame(64);
      sprite_of(o).set_height(0);
    });
  }
}

void beams(GameFrame& f) {
  if (last_text(f) == 406) {
    play_sound_call(f, sound_id::squish, 1.9, 0, 0);
    Sprite& beam = *make_effect(f, kStageX, 1768, level_layer::back);
    value(beam, alt::Effects::type) = scene_kind::capture_beam;
    beam.force_frame(63);
    beam.set_height(0);
  }
  const int count = for_each_where(f, type_id::Effects, SelectionStart::select_all, is_beam, [](FrameObject& o) {
    value(o, alt::Effects::variable3) += 60 * dt();
    const double ramp = static_cast<float>(kOpaque * (kPercent - value(o, alt::Effects::variable)) / kPercent);
    o.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(ramp), 0, kOpaque));
    // Cleared after use, so the beam returns to full alpha unless beam_pulse asks for the dimming
    // again.
    value(o, alt::Effects::variable) = 0;
  });
  if (count > 0) beam_pulse(f);
}

// The companion's stop, not a fixed tick, starts the protagonist's flip. air has to be set to
// rising here, because landing runs later in the same update and would take a grounded box for a
// finished flight.
void ally_turn(GameFrame& f) {
  const bool stopped = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) {
    return value(d, alt::Demo::id) == kCompanion && value(d, alt::Demo::stopped) > 0;
  }) > 0;
  if (!stopped) return;
  scenes::jump_clock(f, as_number(CaptureStep::flight));
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { scenes::pose(d, "Turn", 5, 5); });
  FrameObject& m = box(f);
  value(m, alt::Mother::direction) = 1;
  value(m, alt::Mother::lockjump) = 1;
  value(m, alt::Mother::speed2) = -700;
  value(m, alt::Mother::air) = air_state::rising;
  scenes::play_from_start(hero(f), "Flip");
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { p.move_to_front(); });
  play_sound_call(f, sound_id::whoosh, 1.75, m.exact_x, -4, {type_id::Demo});
}

// The flight lasts until the box is grounded; the jump to 700 then opens timeline in the same
// update.
void landing(GameFrame& f) {
  FrameObject& m = box(f);
  if (value(m, alt::Mother::air) != air_state::grounded) return;
  scenes::jump_clock(f, as_number(CaptureStep::landed));
  scenes::play_from_start(hero(f), "Thump");
  shake_view(camera(f), 5);
  play_sound_call(f, sound_id::thump, 1.3, m.exact_x, 0);
  scenes::landing_puffs(f, m.exact_x, value(m, alt::Mother::y));
}

void soldiers_look_away(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (!is_soldier(d)) return;
    value(d, alt::Demo::direction) = sign(kStageX - d.exact_x);
    text(d, alt::Demo::animation) = "Look Away 2";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::forceframe) = random_int(4) + 5;
    value(d, alt::Demo::animstart) = 5;
    value(d, alt::Demo::animend) = 8;
  });
}

void alarm(GameFrame& f) {
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) {
    scenes::pose(d, "Surprise", 6, 6);
    value(d, alt::Demo::movex) = d.exact_x - 72;
    value(d, alt::Demo::speedx) = 200;
  });
  scenes::for_each_driver(f, kChair, [&](FrameObject& d) {
    pose(d, "Chair", 2, 5);
    value(d, alt::Demo::animend) = 5;
    value(d, alt::Demo::forceframe) = 5;
    scenes::emote_at(f, d.exact_x + 6, d.exact_y - 96, 26);
  });
  const double x = box(f).exact_x;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_soldier(d)) return;
    // One random frame serves as the current, first and last frame, so each soldier freezes in it.
    const double frame = random_int(4) + 5;
    value(d, alt::Demo::forceframe) = frame;
    value(d, alt::Demo::animstart) = frame;
    value(d, alt::Demo::animend) = frame;
    value(d, alt::Demo::direction) = sign(x - d.exact_x);
  });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (is_soldier(d) && trunc_i32(value(d, alt::Demo::id)) % 2 == 0) {
      scenes::emote_at(f, d.exact_x + 6, d.exact_y - 96, 25);
    }
  });
}

void soldiers_face_companions(GameFrame& f) {
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_soldier(d)) return;
    // k counts soldiers only, as the test above returns first. A soldier without a partner keeps
    // his direction but still takes the Default pose.
    FrameObject* p = partner(f, type_id::N_Pimbrel, k++);
    if (p != nullptr) value(d, alt::Demo::direction) = sign(p->exact_x - d.exact_x);
    pose(d, "Default", 2, 0);
  });
}

void timeline(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (scenes::clock(f) < as_number(CaptureStep::bed_until)) scenes::land_on_bed(f, -10);
  FrameObject* d1 = scenes::first_actor(f, kCompanion);
  if (d1 != nullptr && scenes::one_shot(f, as_number(CaptureStep::line_410))) scenes::say_by(f, *d1, 410, -170, -256);
  const bool soldiers = count_where(f, type_id::Demo, SelectionStart::select_all, is_soldier) > 0;
  if (soldiers && scenes::one_shot(f, as_number(CaptureStep::soldiers_face))) soldiers_face_companions(f);
  if (d1 != nullptr && scenes::one_shot(f, as_number(CaptureStep::ally_rests))) {
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { pose(d, "Default", 2, 0); });
  }
  if (d1 != nullptr && scenes::one_shot(f, as_number(CaptureStep::line_416))) scenes::say_by(f, *d1, 416, -170, -256);
  if (last_text(f) == 417) {
    Sprite& h = hero(f);
    value(h, alt::Tavik::offy) = 0;
    h.set_animation("Thump");
    h.force_frame(8);
    h.resume_animation();
  }
  if (last_text(f) == 420) soldiers_look_away(f);
  // The alarm clock is 0 while idle, runs from 1 after text 422, and on reaching 60 is parked at
  // 65, outside both ranges, so the alarm does not repeat. hand_over has to zero it, as scene 4
  // uses the same field as a speed.
  double& alarm_clock = value(a, alt::ViewAnchor::scene_counter);
  if (last_text(f) == 422) alarm_clock = 1;
  if (alarm_clock >= 1 && alarm_clock < 65) alarm_clock += frame_units();
  if (alarm_clock >= 60 && alarm_clock < 65) {
    alarm_clock = 65;
    scenes::play_from_start(hero(f), "Scared");
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    scenes::emote_mark(f, 27);
    shake_view(camera(f), 4);
    alarm(f);
  }
  if (scenes::one_shot(f, as_number(CaptureStep::man_remark))) {
    FrameObject* d13 = scenes::first_actor(f, kBystander);
    // The story key and the driver are checked only after one_shot, so the remark is either made
    // at this step or left out.
    if (story_has(f, HT_SLOT(), "man") && d13 != nullptr) scenes::say_by(f, *d13, 424, -96, 85);
  }
  if (scenes::one_shot(f, as_number(CaptureStep::actor13_turns))) {
    scenes::for_each_driver(f, kBystander, [](FrameObject& d) {
      pose(d, "Default", 0, 0);
      value(d, alt::Demo::direction) = -1;
    });
  }
  FrameObject* d12 = scenes::first_actor(f, kChair);
  if (d12 != nullptr && scenes::one_shot(f, as_number(CaptureStep::line_425))) scenes::say_by(f, *d12, 425, -160, -220);
}

// Step 4 with the clock at 0 is what lets the next scene run its start. keep_for_scene4 has to be
// called after this, since it takes back the destroy mark from the drivers that are still needed.
void hand_over(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 4;
  scenes::jump_clock(f, 0);
  value(a, alt::ViewAnchor::scene_timer2) = 0;
  value(a, alt::ViewAnchor::scene_counter) = 0;
  scenes::destroy_actors(f);
}

// Driver 1 stays, standing; drivers 12 to 15 stay; the beams go.
void keep_for_scene4(GameFrame& f) {
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) {
    value(d, alt::Demo::destroy) = 0;
    value(d, alt::Demo::movex) = 0;
    value(d, alt::Demo::speedx) = 0;
  });
  scenes::keep_drivers(f, kChair, 15);
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_beam, [](FrameObject& o) { o.destroy(); });
}

}  // namespace

namespace scenes {

// Does one update. The ride, flight and landed stages are tested in time order, so a jump made in
// one opens the next without waiting for another update.
void desert_room25_scene3(GameFrame& f) {
  if (clock(f) == as_number(CaptureStep::start)) start(f);
  const double vh = global_number(f, global_value::view_height);
  const double line = 2 * vh + static_cast<float>(vh * 0.5);
  FrameObject& cam = camera(f);
  // With a view height of 720 the camera goes from 1440 to 1800, four seconds at 90 a second; the
  // jump to 400 then moves the script on at once.
  if (in_window(f, as_number(CaptureStep::descent), as_number(CaptureStep::descended)) && cam.exact_y < line) {
    cam.set_y(cam.exact_y + 90 * dt());
    if (cam.exact_y >= line) {
      cam.set_y(line);
      jump_clock(f, as_number(CaptureStep::descended));
    }
  }
  if (one_shot(f, as_number(CaptureStep::prompt))) show_skip_prompt(f);
  if (FrameObject* d13 = first_actor(f, kBystander); d13 != nullptr && one_shot(f, as_number(CaptureStep::first_line))) {
    say_by(f, *d13, 400, -130, -180);
  }
  beams(f);
  if (first_actor(f, kCompanion) != nullptr && one_shot(f, as_number(CaptureStep::ally_runs))) {
    for_each_driver(f, kCompanion, [](FrameObject& d) {
      value(d, alt::Demo::movex) = d.exact_x + 516;
      value(d, alt::Demo::speedx) = 500;
    });
  }
  FrameObject& m = box(f);
  if (in_window(f, as_number(CaptureStep::ride_from), as_number(CaptureStep::flight))) {
    if (f.instances(type_id::N_Pimbrel).size() > 0) {
      // The box copies the companion's position on each update, so the protagonist travels along
      // until ally_turn throws him off.
      const FrameObject& p = *first_of(f, type_id::N_Pimbrel);
      value(m, alt::Mother::x) = p.exact_x;
      value(m, alt::Mother::y) = p.exact_y;
    }
    ally_turn(f);
  }
  if (in_window(f, as_number(CaptureStep::flight), as_number(CaptureStep::landed))) {
    value(m, alt::Mother::x) += 120 * dt();
    landing(f);
  }
  if (clock(f) >= as_number(CaptureStep::landed)) timeline(f);
  if (one_shot(f, as_number(CaptureStep::black))) black_overlay(f, 0);
  size_black_overlays(f, 1280, 720, as_number(CaptureStep::fade), 2);
  if (clock(f) >= as_number(CaptureStep::done)) {
    hand_over(f);
    keep_for_scene4(f);
    remove_skip_prompt(f);
    // Returning before advance_clock leaves the clock at 0 for scene 4. The skip below stands
    // after the advance, so its 0 is kept as well.
    return;
  }
  advance_clock(f, true);
  if (clock(f) > 5 && skip_confirmed(f)) {
    const bool overlay = any_black_overlay(f);
    hand_over(f);
    global_number(f, global_value::scratch_counter) = overlay ? 1 : 0;
    // Scene 4 opens by fading out black overlays, so a skip that comes before there is one makes
    // it here.
    if (!overlay) black_overlay_kept_alpha(f);
    keep_for_scene4(f);
  }
}

}  // namespace scenes
