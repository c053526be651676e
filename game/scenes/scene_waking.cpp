// Waking in the house, room 1+: the screen lifts from black, the room shakes, the protagonist
// startles, gets out of bed and lands on the floor; control comes back and a checkpoint is saved.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/sounds.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/log.h"

namespace {

// The scene's steps, by the tick where each begins.
enum class WakingStep : int {
  black_lifts = 5,   // the black cover fades out
  rumble = 125,      // two sounds and a shake
  startle = 150,     // the bed animation stops on its frame 15 until the protagonist sits up
  stir = 160,        // the animation goes on
  emote = 180,       // the mark over the head
  get_up = 290,      // out of bed
  land = 380,        // on the floor
  too_late = 450,    // the landing frame was never shown
};

constexpr int kBedStartFrame = 9;
constexpr int kBedHoldFrame = 15;
constexpr int kBedLastFrame = 19;
constexpr int kLandedFrame = 4;
constexpr int kStartledMark = 26;
constexpr double kCameraY = 360;

void wake_up_end(GameFrame& f) {
  scenes::jump_clock(f, 0);
  value(scenes::anchor(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
  FrameObject& camera = *first_of(f, type_id::Scroll);
  value(camera, alt::Scroll::forcey) = kCameraY;
  value(camera, alt::Scroll::y) = kCameraY;
  value(camera, alt::Scroll::goy) = kCameraY;
  value(scenes::movement_box(f), alt::Mother::cutscene) = 0;
  unlock_player(f);
  unlock_bgm(f);
  set_level_flag(f, level_flag::npc_scenes, false);
  // GCC 12 at -O2 takes the inlined copy of this one-letter text for one of up to 2^63 bytes over
  // itself (a false -Wstringop-overflow and -Wrestrict inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
  text(scenes::anchor(f), alt::ViewAnchor::autoplay) = "x";
#pragma GCC diagnostic pop
  scenes::checkpoint(f);
}

}  // namespace

void house_room1_wake_scene(GameFrame& f) {
  Sprite& hero = scenes::protagonist_sprite(f);
  if (scenes::clock(f) == 0) {
    scenes::start_clock(f);
    hero.set_visible(true);
    hero.set_animation("Bed");
    hero.force_frame(kBedStartFrame);
    value(scenes::movement_box(f), alt::Mother::cutscene) = 1;
  }
  scenes::size_black_overlays(f, 1024, 768);
  if (scenes::in_window(f, as_number(WakingStep::black_lifts), as_number(WakingStep::black_lifts) + 5)) {
    scenes::fade_out_black_overlays(f, 200);
  }
  if (scenes::one_shot(f, as_number(WakingStep::rumble))) {
    const double left = scenes::anchor(f).exact_x;
    play_sound_call(f, sound_id::explosion, 0.25, left, -15);
    play_sound_call(f, sound_id::boom, 0.35, left, -10);
    shake_view(f, 30);
  }
  if (scenes::one_shot(f, as_number(WakingStep::stir))) hero.resume_animation();
  if (scenes::one_shot(f, as_number(WakingStep::emote))) scenes::emote_mark(f, kStartledMark);
  if (hero.get_frame() == kBedHoldFrame && scenes::in_window(f, as_number(WakingStep::startle), 200)) hero.force_frame(kBedHoldFrame);
  if (scenes::one_shot(f, as_number(WakingStep::get_up))) hero.resume_animation();
  if (hero.get_frame() == kBedLastFrame && scenes::in_window(f, as_number(WakingStep::get_up), as_number(WakingStep::land))) {
    scenes::jump_clock(f, as_number(WakingStep::land));
    scenes::play_from_start(hero, "Land");
    play_sound_call(f, sound_id::landing, 1.25, scenes::movement_box(f).exact_x, 0);
  }
  if (hero.get_frame() == kLandedFrame && scenes::in_window(f, as_number(WakingStep::land), as_number(WakingStep::too_late))) {
    wake_up_end(f);
    return;
  }
  // A room whose animations never show the landing frame would hold the protagonist for good.
  if (scenes::clock(f) >= as_number(WakingStep::too_late)) {
    log_write_string("Story scene: the waking never showed the landing frame; control comes back\n");
    wake_up_end(f);
    return;
  }
  scenes::advance_clock(f, false);
}
