#pragma once
// The desert's story scenes that live in files of their own, called by the desert scene group and
// by room 25+'s scene machine (scene_desert_rooms.cpp), and what they share (for this directory
// only).

#include "game/scenes/scene_conventions.h"

class GameFrame;

// The Effects kinds only the desert's scenes make and read.
namespace scene_kind {
inline constexpr int32_t capture_beam = -231;  // the beam that pulses over the captured pair (25+)
inline constexpr int32_t fallen_stars = -232;  // "Stars" over a character knocked down (25+)
inline constexpr int32_t flight_debris = -233;  // the debris the blast throws (25+)
inline constexpr int32_t burrow_mound = -777;  // the mound over the burrowing boss (23)
inline constexpr int32_t dropping_prop = -552;  // the prop that drops out and back (23)
}  // namespace scene_kind

namespace scenes {

// The companion's actor ("id" of her Demo driver) in the desert's scenes.
inline constexpr double kDesertCompanion = 1;

// Room "18+", the soldier camp (scene_desert_camp.cpp): scene 1 (the scare, the question and the
// puzzle's set-up) and scene 2 (after the puzzle).
void desert_room18_scene(GameFrame& f);
void desert_room18_after_puzzle(GameFrame& f);
// Room "25+": scene 1, the kick (scene_desert25_kick.cpp); scene 2, the helicopter departure
// (scene_desert25_departure.cpp); scene 3, the capture (scene_desert25_capture.cpp); scene 4, the
// blast and the flight to house 5+ (scene_desert25_blast.cpp).
void desert_room25_scene1(GameFrame& f);
void desert_room25_scene2(GameFrame& f);
void desert_room25_scene3(GameFrame& f);
void desert_room25_scene4(GameFrame& f);

// A dialogue line without a speaker at (view_width x 0.5 + ViewAnchor x + dx, ViewAnchor y + dy),
// the half in single precision and the point truncated to whole pixels.
Sprite& say_from_centre(GameFrame& f, double text_id, double dx, double dy);
// A dialogue line without a speaker at the point of a driver plus (dx, dy).
Sprite& say_by(GameFrame& f, const FrameObject& driver, double text_id, double dx, double dy);
// The black overlay in the object's own alpha (Effects kind -1847, frame 23, at (0, 0) on the HUD).
Sprite& black_overlay_kept_alpha(GameFrame& f);
// Whether a black overlay exists.
bool any_black_overlay(GameFrame& f);
// An emote mark (Effects kind 3 on the collision layer) at a point, forced to a frame.
Sprite& emote_at(GameFrame& f, double x, double y, int frame);
// The n-th driver with this "id" (from 0, cycling over those there are); null when there is none.
FrameObject* nth_driver(GameFrame& f, double id, int n);
// Every Demo driver is kept (its "destroy" back to 0) when its "id" lies in [first, last].
void keep_drivers(GameFrame& f, double first, double last);
// Scene variables cleared, "skippo2" kept at 1 when it was there.
void clear_scene_variables_keeping_skip(GameFrame& f);
// Two puffs of "Smoke 1" from the ground under x, y: directions 230 and 310, 150 px/s (uses
// scratch_counter as the direction, as the landings do).
void landing_puffs(GameFrame& f, double x, double y);
// The protagonist lands on the bed: "Thump" at frame 8 turns into "Bed" at frame 14, offset down
// 36, the movement box moved by dx.
void land_on_bed(GameFrame& f, double dx);

}  // namespace scenes
