#pragma once
// Alterable slot names of scenery: backdrops, weather layers and sky pieces. Include
// game/objects/alterable_names.h, not this file.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// VillageBackdropC (type 90). The village's third backdrop.
namespace VillageBackdropC {
inline constexpr ValueSlot drift{0};  // horizontal drift 0..64
}  // namespace VillageBackdropC

// IsleBackdropB (type 52). A backdrop strip of the island town and other rooms, made in pairs.
namespace IsleBackdropB {
inline constexpr ValueSlot placement{0};  // 0 or 1: which of the two placements (1 on the first strip)
}  // namespace IsleBackdropB

// MistLayer (type 63). A mist layer.
namespace MistLayer {
inline constexpr ValueSlot is_top{0};  // 0 the bottom layer, 1 the top upside-down layer
}  // namespace MistLayer

// StraitBackdropB (type 181). A strait backdrop, made in pairs.
namespace StraitBackdropB {
// 0 or 1: which of the two placements; 1 selects the darker colour step
inline constexpr ValueSlot placement{0};
}  // namespace StraitBackdropB

// StraitBackdropC (type 183). The strait's cloud backdrop.
namespace StraitBackdropC {
inline constexpr ValueSlot offset{0};  // texture offset 0..512
}  // namespace StraitBackdropC

// StraitSprite (type 182). A sun ray, sun disc or lightning sprite of the strait sky.
namespace StraitSprite {
inline constexpr ValueSlot ring{0};  // a sun ray's ring; 3 = the sky layer lightning is drawn before
inline constexpr ValueSlot spin{1};  // spin rate or colour clock; a ray's ring; the sun disc's 5 + random(10)
inline constexpr ValueSlot phase{2};  // phase 0..270; the sun disc's random(360)
}  // namespace StraitSprite

// HazeLayer (type 193). A haze layer.
namespace HazeLayer {
inline constexpr ValueSlot drift{0};  // texture drift 0..256
inline constexpr ValueSlot pulse_angle{1};  // pulse angle in degrees, 0..360
// 1 on the first haze of area row 20; the far body layer goes behind the first one whose value is 0
inline constexpr ValueSlot first_haze{2};
}  // namespace HazeLayer

// MapBackdrop (type 194). The map room's backdrop.
namespace MapBackdrop {
inline constexpr ValueSlot clock{0};  // animation clock 0..4
}  // namespace MapBackdrop

// ElevatorBackdropA (type 195). An elevator shaft wall.
namespace ElevatorBackdropA {
inline constexpr ValueSlot texture_y{0};  // vertical texture scroll position
}  // namespace ElevatorBackdropA

// ElevatorBackdropB (type 196). An elevator shaft wall.
namespace ElevatorBackdropB {
inline constexpr ValueSlot texture_y{0};  // vertical texture scroll position
}  // namespace ElevatorBackdropB

// ElevatorBackdropC (type 197). An elevator shaft wall.
namespace ElevatorBackdropC {
inline constexpr ValueSlot texture_y{0};  // vertical texture scroll position
}  // namespace ElevatorBackdropC

// SkyBackdrop (type 198). A scrolling sky backdrop.
namespace SkyBackdrop {
inline constexpr ValueSlot scroll_clock{0};  // scroll clock in pixels; the vertical texture position
inline constexpr ValueSlot direction{1};  // 1 or -1
inline constexpr ValueSlot opacity{2};  // opacity in percent
}  // namespace SkyBackdrop

// DreamBackdropA (type 199). A dream backdrop.
namespace DreamBackdropA {
inline constexpr ValueSlot scroll_speed{0};  // scroll speed in pixels per second
inline constexpr ValueSlot offset_x{1};  // texture offset x
}  // namespace DreamBackdropA

// DreamBackdropB (type 200). A dream backdrop.
namespace DreamBackdropB {
inline constexpr ValueSlot texture_angle{0};  // texture angle in degrees
inline constexpr ValueSlot offset_x{1};  // texture offset x
}  // namespace DreamBackdropB

// NightmareSpot (type 202). A spot of the nightmare.
namespace NightmareSpot {
inline constexpr ValueSlot kind{0};  // spot kind 1 to 6
inline constexpr ValueSlot opacity{1};  // opacity percent
inline constexpr ValueSlot landed{2};  // 1 = the fall-in is done
inline constexpr ValueSlot angle{3};  // sway or orbit angle, wrapped below 360
}  // namespace NightmareSpot

// TrainBackdropA (type 203). A train backdrop, made in pairs.
namespace TrainBackdropA {
inline constexpr ValueSlot placement{0};  // 0 or not 0: which of the two placements (1 the mirrored copy)
}  // namespace TrainBackdropA

// TrainBackdropC (type 206). The train's pulsing backdrop.
namespace TrainBackdropC {
inline constexpr ValueSlot pulse{0};  // pulse angle 0..360
}  // namespace TrainBackdropC

// DarkCaveBackdropB (type 208). A dark cave backdrop.
namespace DarkCaveBackdropB {
inline constexpr ValueSlot texture_y{0};  // vertical texture position
}  // namespace DarkCaveBackdropB

// DarkCaveBackdropC (type 209). A dark cave backdrop.
namespace DarkCaveBackdropC {
inline constexpr ValueSlot offset{0};  // vertical offset; grows while the room sinks
}  // namespace DarkCaveBackdropC

// NightmareBackdrop (type 210). A nightmare backdrop with a magnifying shader.
namespace NightmareBackdrop {
inline constexpr ValueSlot angle{0};  // texture angle, unwrapped at 360; below 0 removes the object
// shader magnification x 100; the next magnification in percent (2 or 3)
inline constexpr ValueSlot magnification{1};
inline constexpr ValueSlot timer{2};  // tick accumulator; flash time left; remaining show time
inline constexpr ValueSlot offset_x{3};  // texture offset x 0..255; the pause after a flash
inline constexpr ValueSlot number{4};  // its number (0 or 1); 1 once the pride moment came
}  // namespace NightmareBackdrop

// CogBackdrop (type 211). A cog backdrop.
namespace CogBackdrop {
inline constexpr ValueSlot opacity{0};  // opacity percent (starts at -20, shown clamped)
inline constexpr ValueSlot layer_index{1};  // which layer, 0 or 1
inline constexpr ValueSlot swing_angle{2};  // swing angle in degrees
inline constexpr ValueSlot scroll_offset{3};  // scroll offset, wrapped below 256
}  // namespace CogBackdrop

// ScrollingPattern (type 213). A scrolling pattern overlay.
namespace ScrollingPattern {
inline constexpr ValueSlot state{0};  // 0 fading in, 1 shown, 2 fading out
inline constexpr ValueSlot opacity{1};  // opacity percent (life); destroyed at 0 or below
inline constexpr ValueSlot scroll_offset{2};  // scroll offset in pixels, wrapped at 256
}  // namespace ScrollingPattern

// PanningBackdrop (type 214). A panning backdrop.
namespace PanningBackdrop {
inline constexpr ValueSlot texture_position{0};  // texture position
inline constexpr ValueSlot direction{1};  // -1 or 1
}  // namespace PanningBackdrop

// StraitRoomBackdrop (type 253). A strait room backdrop.
namespace StraitRoomBackdrop {
inline constexpr ValueSlot texture_offset{0};  // texture offset
}  // namespace StraitRoomBackdrop

// ResultsBackdrop (type 266). The results backdrop.
namespace ResultsBackdrop {
inline constexpr ValueSlot offset_y{0};  // vertical texture offset in pixels
}  // namespace ResultsBackdrop

// RainLayerA (type 188). The far rain layer.
namespace RainLayerA {
inline constexpr ValueSlot offset{0};  // texture offset -256..0
}  // namespace RainLayerA

// RainLayerB (type 189). The near rain layer.
namespace RainLayerB {
inline constexpr ValueSlot offset{0};  // texture offset -256..0
}  // namespace RainLayerB

// SnowLayerA (type 49). The far snow layer.
namespace SnowLayerA {
inline constexpr ValueSlot scroll_x{0};  // pattern x scroll in pixels
inline constexpr ValueSlot scroll_y{1};  // pattern y scroll in pixels
}  // namespace SnowLayerA

// SnowLayerB (type 50). The near snow layer.
namespace SnowLayerB {
inline constexpr ValueSlot scroll_x{0};  // pattern x scroll in pixels
inline constexpr ValueSlot scroll_y{1};  // pattern y scroll in pixels
}  // namespace SnowLayerB

// EffectBackdrop (type 179). A light beam backdrop of a pillar.
namespace EffectBackdrop {
inline constexpr ValueSlot pillar_id{0};  // id of its light pillar
inline constexpr ValueSlot width_factor{1};  // beam width factor 0..2
inline constexpr ValueSlot texture_offset_y{2};  // vertical texture offset
}  // namespace EffectBackdrop

// TintOverlay (type 135). The full-screen tint overlay.
namespace TintOverlay {
// opacity percent (alpha = value / 100 x 255); 40 in some rows and endings
inline constexpr ValueSlot opacity{0};
}  // namespace TintOverlay

// SkyBand (type 236). A band of the sky.
namespace SkyBand {
inline constexpr ValueSlot band{0};  // band index 1..5 or 20 (1, 87, 88 in some areas)
}  // namespace SkyBand

}  // namespace alt
