#pragma once
// What every story scene shares: the scene values on the ViewAnchor, the clock and its windows,
// the skip prompt, dialogue lines, actors, the black overlay, emote marks and the scene's end.
// For the scene files of this directory only.

#include <string>
#include <string_view>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace scenes {

// The companion's actor ("id" of her Demo driver) in the village scenes.
inline constexpr double kCompanionActor = 25;

// What the scene root keeps between updates. The clock's windows are tested against the clock as
// it stood before its last advance, so that a long frame (or a time scale above 1) that carries
// the clock over a one-shot window still runs that step once.
struct NpcScenesState {
  double advanced_from = 0;  // the clock before its last advance by time
  bool advanced = false;     // whether advanced_from belongs to the running clock
  // The edge-triggered ("once") tests keep the frame counter of their last true update.
  int64_t once_marks[8] = {-10, -10, -10, -10, -10, -10, -10, -10};
  double timeout_clock = 0;  // clock of a waiting step that guards against a missing actor
};

FrameObject& anchor(GameFrame& f);
FrameObject& location(GameFrame& f);
double& clock(GameFrame& f);  // ViewAnchor value 25
const std::string& area_key(GameFrame& f);
const std::string& room_key(GameFrame& f);

// The scene starts: clock := 1, and the window memory starts from there.
void start_clock(GameFrame& f);
// Moves the clock to t (a waiting step's jump, a skip): the windows it jumps over stay unrun.
void jump_clock(GameFrame& f, double t);
// One-shot window [t, t + 5): runs once when the clock lies in it, or when the last advance
// carried the clock past it; the clock then stands at t + 5 (never moved back).
bool one_shot(GameFrame& f, double t);
// The same window without the jump: true while the clock lies in [t, t + 5), and once when the
// last advance carried the clock past it (the steps that act on every update of their window).
bool window_reached(GameFrame& f, double t);
// A one-shot window [a, b) of any width: runs once when the clock lies in it or the last advance
// carried the clock past it; the clock then stands at b at least.
bool one_shot_span(GameFrame& f, double a, double b);
// The same window without the jump (a waiting step's window).
bool span_reached(GameFrame& f, double a, double b);
// A span [a, b): every update while the clock lies in it.
bool in_window(GameFrame& f, double a, double b);
// The clock's advance by time, when it is above 0 (and, when the scene honours the dialogue hold,
// the hold is off).
void advance_clock(GameFrame& f, bool honour_hold);
// An edge-triggered test: true on the first update of every run of updates in which `holds` is.
bool once(GameFrame& f, int mark, bool holds);

// A confirmed skip: some skip prompt (HudPiece kind 19) has value 12 = 1.
bool skip_confirmed(GameFrame& f);
// Destroys every skip prompt.
void remove_skip_prompt(GameFrame& f);
// Destroys the party's faces on the HUD (HudPiece kind 40).
void remove_party_faces(GameFrame& f);

// The room-change request of the LocationObject (string 11).
const std::string& room_request(GameFrame& f);

// Sprite helpers.
Sprite& protagonist_sprite(GameFrame& f);  // Tavik
FrameObject& movement_box(GameFrame& f);   // Mother
void play_from_start(Sprite& s, const std::string& animation);

// A dialogue line: a MenuElement on the HUD layer at the view's centre plus (dx, dy), showing
// text `text_id`, spoken by actor `speaker` (0 = none).
Sprite& say(GameFrame& f, double text_id, double dx, double dy, double speaker = 0);
// A dialogue line at fixed room coordinates, on a layer, without a speaker.
Sprite& say_at(GameFrame& f, double text_id, double x, double y, int layer);
// Whether a dialogue line of this text is on screen.
bool text_shows(GameFrame& f, double text_id);
// The black overlay (Effects kind -1847, frame 23) at (0, 0) on the HUD layer, at the opacity given.
Sprite& black_overlay(GameFrame& f, uint8_t alpha);
// Stretches every black overlay to w x h; with fade_from >= 0 also ramps its opacity from that
// tick at k / 100 of full opacity per tick.
void size_black_overlays(GameFrame& f, double w, double h, double fade_from = -1, double k = 2);
// Ramps every black overlay's opacity from tick `from` at k / 100 of full opacity per tick.
void fade_in_black_overlays(GameFrame& f, double from, double k);
// Every black overlay fades out at `per_second` opacity a second (its "subopacity").
void fade_out_black_overlays(GameFrame& f, double per_second);
// An emote mark at the protagonist (Effects kind 3 on the collision layer), forced to a frame.
Sprite& emote_mark(GameFrame& f, int frame);

// An actor: the character sprite of type `type` and its Demo driver, at (x, y) on the sprites
// layer, bound by the sprite's identity; returns the driver, and the sprite through `sprite`.
FrameObject& make_actor(GameFrame& f, int type, double x, double y, double id, Sprite** sprite = nullptr);
// The first Demo driver with this "id" that is not destroyed (null when none).
FrameObject* actor(GameFrame& f, double id);
// The first Demo driver with this "id", one destroyed earlier in the pass included (null when
// none): a step's test that an actor exists, and a point, speaker or bubble taken at the first
// selected one, still select it, as the Demos stay listed until the next pass.
FrameObject* first_actor(GameFrame& f, double id);
// Every Demo driver with this "id" (a scene's "driver k"): one destroyed earlier in the pass is
// still selected by the scene's step (and counted by the pairing of the desert's nth_driver), as
// the Demos stay listed until the next pass.
template <class Fn>
void for_each_driver(GameFrame& f, double id, Fn fn) {
  for_each_of_kind(f, type_id::Demo, alt::Demo::id, id, fn);
}
// An actor's pose: animation, "nextanim" 0 and the loop's frames (a negative frame leaves it).
void pose(FrameObject& demo, const std::string& animation, double animstart = -1, double animend = -1);
// Sets the protagonist's animation only when it is not already the current one.
void keep_animation(Sprite& s, const std::string& animation);
// The effects volume's attenuation in dB, and whether the scene's sound effects play ("basefx_vol").
float effects_attenuation(GameFrame& f);
bool base_effects_on(GameFrame& f);
// A walk: target x, speed and animation.
void walk(FrameObject& demo, double to_x, double speed, const std::string& animation);
// A waiting step's guard: true once the actor with this id has been missing for `timeout` ticks
// (logged by name), so that a room without it cannot hold the protagonist for good.
bool actor_missing_too_long(GameFrame& f, double id, const char* who, double timeout);

// The room-change request "99,area,room,1,n" and LocationObject value 0 := 0.
void request_room(GameFrame& f, const std::string& row);
// Every Demo driver is told to go.
void destroy_actors(GameFrame& f);
// The common end: selector, clock and camera hand-over back to 0, the protagonist released.
void end_scene(GameFrame& f);
// A checkpoint: save_game with -1 (a written one sets save_slot to -1); a failed save is logged.
void checkpoint(GameFrame& f);

}  // namespace scenes
