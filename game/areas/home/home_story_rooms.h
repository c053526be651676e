#pragma once
// What the village's story rooms of the street's crawl and town steps, the shaking house "7+" and
// the homecoming rooms "23+" and "24+" share among their files (not for other subsystems).

#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/factories.h"
#include "game/objects/sounds.h"
#include "runtime/scene/backdrop.h"

// The timers and edges of those rooms; the frame start brings them back to these values.
struct HomeStoryRoomsState {
  // "7+": the rumble's repeats and the first update of the loop's window.
  EverySecondsMemo house_repeat;
  PassMemo house_rumble;
  // "23+": the ride's rumble and explosions, the view's flicker, the cracks' debris, flakes and rumble.
  EverySecondsMemo ride_rumble, ride_explosion, cave_flicker;
  EverySecondsMemo crack_debris, crack_flakes, crack_rumble;
  // "24+": the nightmare backdrops' shimmer before and after the pride moment.
  EverySecondsMemo shimmer, shimmer_fading;
  // "2+": the crawl's three noisy frames.
  PassMemo crawl_frame_1, crawl_frame_5, crawl_dive;
};

// The cave ride's own objects: Gadget kinds and Effects kinds of room "23+" only.
namespace cave_kind {
inline constexpr int32_t travelling_gadget = -801;  // one of the six gadgets that travel across the view
inline constexpr int32_t ride_debris = -802;  // debris riding with the gadget whose index it carries
inline constexpr int32_t ride_smoke = -803;  // the debris's smoke
inline constexpr int32_t crack = -831;  // a crack growing down the view after the ride
// Effects `cutscene` of the effects the cave's scene makes, which the ride's end clears with it.
inline constexpr int32_t scene_made = 1;
}  // namespace cave_kind

class Hashtable;
// The cracks of room "23+" while the scene key "cracks" exists (the caller sets scratch_counter 0).
void run_room_23_cracks(GameFrame& f, Hashtable& scene);

// A tiled backdrop of the homecoming's landscapes: made at (x, y) truncated, on the layer, its
// tiles drawn at twice their size.
inline TiledBackdrop& doubled_backdrop(GameFrame& f, int type, double x, double y, int layer) {
  TiledBackdrop* b = create_object_as<TiledBackdrop>(type, trunc_i32(x), trunc_i32(y));
  f.create_object(b, layer);
  b->set_scale(2, 2);
  return *b;
}

// The street's crawl past the villagers keeps its state on the ViewAnchor's scene values.
namespace alt::StreetCrawl {
inline constexpr alt::ValueSlot talk_clock = alt::ViewAnchor::scene_timer;  // ticks; 700 .. 860 the caught sequence
inline constexpr alt::ValueSlot lines = alt::ViewAnchor::scene_timer2;  // lines opened so far
inline constexpr alt::ValueSlot safe = alt::ViewAnchor::scene_counter;  // 1: a sound is safe now
inline constexpr alt::ValueSlot heard = alt::ViewAnchor::scene_timer3;  // 1: a sound this update
inline constexpr alt::ValueSlot camera_held = alt::ViewAnchor::camera_mode;  // 1 while the camera is held on the group
}  // namespace alt::StreetCrawl
