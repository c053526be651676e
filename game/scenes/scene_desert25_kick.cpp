// Desert room "25+", scene 1: with the actors the room places (drivers 1 to 3, driver 1 on the
// N_Chrome, and the N_Grask), driver 1 sits while the camera pans left, three lines are spoken,
// driver 1 walks up to driver 2 and kicks it away, driver 3 strikes a pose by new water sprites,
// text 358, the picture fades to black and the player is moved to room "17+".

#include <algorithm>

#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"
#include "game/scenes/scenes.h"

namespace {

// Runs a cutscene in which the clock opens each step and the actors' movement can hurry it along:
// when the kicker stands still, the clock jumps ahead to the kick. The hit itself waits for a
// frame of the N_Chrome's animation instead of a tick. desert_room25_scene1() makes the checks on
// each update, moves the camera by overlapping pans and advances the clock last. The normal end
// and the skip both leave through to_room17(), each after resetting the scene.
enum class KickStep : int {
  sits = 1,
  prompt = 40,
  pan_from = 65,
  song_mark = 345,
  pan_slows = 535,
  pan_ends = 550,
  first_line = 570,  // text 345
  second_line = 640,  // text 355
  third_line = 700,  // text 357
  walk = 720,
  walking = 725,
  kicks = 800,
  stands = 860,
  stood = 900,
  pan_again = 960,
  water_until = 965,
  fast_pan = 975,
  walks_off = 1000,
  fast_pan_ends = 1335,
  pan_again_ends = 1350,
  last_line = 1355,  // text 358
  last_line_done = 1360,
  black = 1370,
  fade = 1375,
  done = 1475,
};

constexpr double kKicker = 1, kKicked = 2, kPoser = 3;
constexpr int kSongMark = 1, kMusicMark = 2, kWaterMark = 3;

FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
void pan(GameFrame& f, double per_second) {
  FrameObject& cam = camera(f);
  cam.set_x(cam.exact_x - per_second * dt());
}

void texts(GameFrame& f, FrameObject& d1) {
  if (scenes::one_shot(f, as_number(KickStep::first_line))) {
    change_music_call(f, 2, 1, 1, 0, {type_id::Demo});
    scenes::say_by(f, d1, 345, -96, -215);
  }
  if (scenes::one_shot(f, as_number(KickStep::second_line))) scenes::say_by(f, d1, 355, -96 + 400, -210 + 145);
  if (scenes::one_shot(f, as_number(KickStep::third_line))) scenes::say_by(f, d1, 357, -96, -260);
}

// Ties the hit to what is seen: true while an N_Chrome shows frame 5 of "Kick".
bool chrome_kicks(GameFrame& f) {
  return count_where(f, type_id::N_Chrome, SelectionStart::select_all, [](FrameObject& c) {
           Sprite& s = sprite_of(c);
           return s.animation_is("Kick") && s.get_frame() == 5;
         }) > 0;
}

void kick_smoke(GameFrame& f, FrameObject& d2) {
  // The caller must set this shared number to 0 first. It grows by 40 per puff, so the four
  // directions are -60, -20, 20 and 60.
  double& direction = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < 4; ++i) {
    Sprite& puff = *make_effect(f, d2.exact_x, d2.exact_y - sprite_of(d2).get_height() * 0.5, level_layer::sprites);
    puff.set_animation("Smoke 2");
    value(puff, alt::Effects::movespeed) = 300;
    value(puff, alt::Effects::movedir) = direction - 60;
    direction += 40;
  }
}

void kick(GameFrame& f) {
  const bool kicker = scenes::first_actor(f, kKicker) != nullptr;
  // The jump to 725 makes this false afterwards, so the walk is given once. Its 64 pixels at speed
  // 150 take about 26 ticks, well before 800.
  if (kicker && scenes::clock(f) < as_number(KickStep::walking)) {
    scenes::jump_clock(f, as_number(KickStep::walking));
    scenes::for_each_driver(f, kKicker, [](FrameObject& d) { scenes::walk(d, d.exact_x + 64, 150, "Walk"); });
  }
  const bool kicker_stands = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) {
    return value(d, alt::Demo::id) == kKicker && value(d, alt::Demo::speedx) == 0;
  }) > 0;
  if (kicker_stands && scenes::span_reached(f, as_number(KickStep::walking), as_number(KickStep::kicks))) {
    scenes::jump_clock(f, as_number(KickStep::kicks));
    scenes::for_each_driver(f, kKicker, [](FrameObject& d) {
      if (value(d, alt::Demo::speedx) == 0) scenes::pose(d, "Kick");
    });
  }
  FrameObject* d2 = scenes::actor(f, kKicked);
  // The kick gives driver 2 a speed of 1000, so the test for 0 also stops later updates on frame 5
  // from kicking it again.
  if (d2 != nullptr && value(*d2, alt::Demo::speedx) == 0 && chrome_kicks(f)) {
    scenes::pose(*d2, "Kicked");
    value(*d2, alt::Demo::movex) = d2->exact_x + 1280;
    value(*d2, alt::Demo::speedx) = 1000;
    play_sound_call(f, sound_id::thump, 0.9, d2->exact_x, 1, {type_id::N_Chrome, type_id::Demo});
    play_sound_call(f, sound_id::crumble, 0.7, d2->exact_x, 2, {type_id::N_Chrome, type_id::Demo});
    shake_view(camera(f), 5);
    global_number(f, global_value::scratch_counter) = 0;
    kick_smoke(f, *d2);
  }
  if (kicker && scenes::one_shot_span(f, as_number(KickStep::stands), as_number(KickStep::stood))) {
    scenes::for_each_driver(f, kKicker, [](FrameObject& d) { scenes::pose(d, "Default"); });
  }
  // The fall speed builds up in the driver's own variable by 360 a second, so the drop steepens:
  // after one second it is 360 pixels a second and about 180 pixels deep. It applies only while
  // the driver flies right.
  scenes::for_each_driver(f, kKicked, [](FrameObject& d) {
    if (value(d, alt::Demo::speedx) <= 0) return;
    double& fall = value(d, alt::Demo::variable);
    fall += 360 * dt();
    d.set_y(d.exact_y + fall * dt());
  });
  // The caller's window stays open until five ticks past 1000 so that this step is still reached.
  if (kicker && scenes::one_shot(f, as_number(KickStep::walks_off))) {
    scenes::for_each_driver(f, kKicker, [](FrameObject& d) {
      scenes::walk(d, d.exact_x - 320, 90, "Walk");
      value(d, alt::Demo::direction) = -1;
    });
    scenes::for_each_driver(f, kKicked, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
  }
}

// The frame is chosen before the size is read, so the doubling works on that frame's own width and
// height.
Sprite& water_sprite(GameFrame& f, const FrameObject& at_grask, int frame) {
  Sprite& w = new_sprite(f, type_id::WaterSprite, at_grask.exact_x, at_grask.exact_y, level_layer::sprites);
  w.force_frame(frame);
  w.move_to_back();
  w.set_width(static_cast<float>(w.get_width() * 2));
  w.set_height(static_cast<float>(w.get_height() * 2));
  return w;
}

void camera_and_water(GameFrame& f) {
  if (scenes::in_window(f, as_number(KickStep::fast_pan), as_number(KickStep::fast_pan_ends))) pan(f, 75);
  const bool poser = scenes::first_actor(f, kPoser) != nullptr;
  // The mark keeps the poser's shift of 36 and 16 pixels from being repeated on each update of the
  // window.
  if (scenes::once(f, kWaterMark, poser && scenes::clock(f) < as_number(KickStep::water_until))) {
    const FrameObject* grask = f.instances(type_id::N_Grask).size() > 0 ? first_of(f, type_id::N_Grask) : nullptr;
    if (grask != nullptr) {
      water_sprite(f, *grask, 32);
      // The order builds the layers: each call goes behind what came before, so the sprite with
      // frame 33 ends up at the back, the N_Grask in front of it and frame 32 in front of both.
      for_each_instance(f, type_id::N_Grask, [](FrameObject& g) { g.move_to_back(); });
      water_sprite(f, *grask, 33);
    }
    scenes::for_each_driver(f, kPoser, [](FrameObject& d) {
      scenes::pose(d, "Cocky", 4, 4);
      d.set_position(d.exact_x - 36, d.exact_y - 16);
    });
  }
  // Ends the walk begun at tick 1000. kick() no longer runs by the time those 320 pixels are
  // covered, so the standing pose is given here.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) == kKicker && text(d, alt::Demo::animation) == "Walk" && value(d, alt::Demo::speedx) == 0) {
      scenes::pose(d, "Default");
    }
  });
}

bool is_overlay(FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::view_overlay; }

void fade(GameFrame& f) {
  const double c = scenes::clock(f);
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_overlay, [&](FrameObject& o) {
    // The clock is the fade: at tick 1425 the opacity is 50, half of the way. A tick past the end
    // can give slightly more than full, so the alpha is clamped before it is narrowed to 8 bits.
    value(o, alt::Effects::opacity) = c - as_number(KickStep::fade);
    const double ramp = static_cast<float>(value(o, alt::Effects::opacity)) / kPercent * kOpaque;
    o.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(ramp), 0, kOpaque));
  });
}

void to_room17(GameFrame& f) {
  unlock_player(f);
  scenes::request_room(f, "99,desert,17+,1,1");
  set_level_flag(f, level_flag::npc_scenes, false);
}

}  // namespace

namespace scenes {

void desert_room25_scene1(GameFrame& f) {
  FrameObject& a = anchor(f);
  // Asks for exactly tick 1, so a scene begun at another tick has neither the sitting pose nor
  // this song.
  if (clock(f) == as_number(KickStep::sits) && first_actor(f, kKicker) != nullptr) {
    for_each_driver(f, kKicker, [](FrameObject& d) { pose(d, "Sit", 5, 5); });
    text(a, alt::ViewAnchor::newsong) = "chrome,4,1";
    value(a, alt::ViewAnchor::song_mark) = -1;
  }
  if (one_shot(f, as_number(KickStep::prompt))) show_skip_prompt(f);
  if (once(f, kSongMark, in_window(f, as_number(KickStep::song_mark), as_number(KickStep::song_mark) + 5))) {
    value(a, alt::ViewAnchor::song_mark) = 1;
  }
  if (in_window(f, as_number(KickStep::pan_from), as_number(KickStep::pan_slows))) pan(f, 37.5);
  if (in_window(f, as_number(KickStep::pan_from), as_number(KickStep::pan_ends))) pan(f, 25);
  if (FrameObject* first = first_actor(f, kKicker)) texts(f, *first);
  if (in_window(f, as_number(KickStep::walk), as_number(KickStep::walks_off) + 5)) kick(f);
  if (in_window(f, as_number(KickStep::pan_again), as_number(KickStep::pan_again_ends))) {
    pan(f, 50);
    camera_and_water(f);
  }
  if (FrameObject* d3 = first_actor(f, kPoser); d3 != nullptr && one_shot_span(f, as_number(KickStep::last_line), as_number(KickStep::last_line_done))) {
    say_by(f, *d3, 358, -160, -210);
  }
  if (one_shot(f, as_number(KickStep::black))) {
    Sprite& o = black_overlay(f, 0);
    o.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
    o.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
    value(o, alt::Effects::opacity) = 0;
  }
  if (clock(f) >= as_number(KickStep::fade)) fade(f);
  // The condition stays true until the end, so the mark is what limits the music change to one
  // update.
  if (once(f, kMusicMark, clock(f) >= as_number(KickStep::fade))) {
    restart_music_slot_call(f, 1);
    change_music_call(f, 1, 1, 0.25, 0);
  }
  if (clock(f) >= as_number(KickStep::done)) {
    end_scene(f);
    to_room17(f);
    return;
  }
  // This way out does not call end_scene(), so it resets the step, clock, song mark and camera
  // mode itself. Returning then leaves the clock at 0.
  if (skip_confirmed(f)) {
    value(a, alt::ViewAnchor::scene_step) = 0;
    jump_clock(f, 0);
    restart_music_slot_call(f, 1, {type_id::HudPiece});
    change_music_call(f, 1, 1, 2, 0, {type_id::HudPiece});
    value(a, alt::ViewAnchor::song_mark) = 0;
    value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
    to_room17(f);
    return;
  }
  advance_clock(f, true);
}

}  // namespace scenes
