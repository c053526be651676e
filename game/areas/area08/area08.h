#pragma once
// Area 8, the city: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below; its full behaviour comes with the area, which replaces the least body in
// place.

#include "game/objects/alterable_names/bosses.h"

class GameFrame;

// The room events of the area key "city", run by the room-event dispatcher on every pass.
void run_section8_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_lomburvin" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section8_events(GameFrame& f);

// The city creature.
namespace alt::BossPart::CityCreature {
// 0/1 legs, 2 tail, 3 rear, 4 main body, 5 chest, 6 head, 100 scene, 200 ball
inline constexpr ValueSlot kind = BossPart::part_class;
inline constexpr ValueSlot offset_x = BossPart::offset_x;  // x offset (head-down: bounce count)
inline constexpr ValueSlot offset_y = BossPart::offset_y;  // y offset (head-down: horizontal speed)
inline constexpr ValueSlot fall_vy = BossPart::target_x;  // head-down collapse: vertical speed
inline constexpr ValueSlot base_angle = BossPart::value9;  // base angle of the sprite
inline constexpr ValueSlot angle_offset = BossPart::value10;  // angle offset added to value 9
inline constexpr ValueSlot circle_angle = BossPart::value11;  // base angle of the point on the circle
inline constexpr ValueSlot radius = BossPart::value12;  // circle radius
inline constexpr ValueSlot extra_radius = BossPart::value13;  // extra radius; ball parts radius factor
inline constexpr ValueSlot part_index = BossPart::value14;  // part index 0..16 (6 tail), ball 0..15
inline constexpr ValueSlot segment = BossPart::value15;  // segment number in leg or tail
inline constexpr ValueSlot extra_angle = BossPart::value16;  // extra angle added to value 11
inline constexpr ValueSlot mirror = BossPart::value17;  // facing -1/1 copied from "mo_maind"
inline constexpr ValueSlot ease_rate = BossPart::value18;  // position easing rate per second
inline constexpr ValueSlot turn_rate = BossPart::value19;  // turning rate per second
inline constexpr ValueSlot foot_contact = BossPart::value20;  // feet: 0 air, 1 touched, 2 handled
inline constexpr ValueSlot angle = BossPart::value22;  // current angle
}  // namespace alt::BossPart::CityCreature
