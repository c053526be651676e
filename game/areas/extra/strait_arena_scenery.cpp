// The scenery of the summoner's arena, strait room "6+": the tiled backdrop drifting sideways, the
// darkening overlay on the view, the three ground shadows (the protagonist's, the summoner's and
// the creature ring's), the drops falling from above, and the splashes of the protagonist's and
// the summoner's steps in the shallow water.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;

// Whose shadow a ground shadow is, its `variable`.
enum class ShadowOf : int { protagonist = 0, summoner = 1, creature_ring = 2 };

// The room's timers and once-flags; the frame start resets them.
struct StraitArenaState {
  // The two intervals differ so that the drops do not fall in one even beat.
  EverySecondsMemo drops_fast{0}, drops_slow{0};
  PassMemo run_frame_1, run_frame_6, walk_frame_5, walk_frame_10, landing, boss_step;
};

constexpr double kBackdropHeight = 256, kBackdropTile = 2, kBackdropDrift = 5, kBackdropWrap = 512, kBackdropRise = -64;
constexpr int kShadowFrame = 47, kShadowAlpha = 89, kOverlayMargin = 64, kBubbleFrame = 7, kDropFrame = 118;
// `kShadowAway` is the x for the creature ring's shadow while there is no ring: 64 left of the
// room's edge, so the shadow need not be made and destroyed each time.
constexpr double kShadowY = 608, kShadowAway = -64, kOverlayLeft = 608, kOverlayUp = 328;
constexpr double kDropsFastEvery = 0.3, kDropsSlowEvery = 0.392;

// The shadow is made at (0, 0) and gets its place from `place_strait_shadows`, which finds it by
// its kind and then reads its owner from `variable`. Both values must be set here.
void make_ground_shadow(GameFrame& f, ShadowOf whose) {
  Sprite* shadow = make_effect(f, 0, 0, level_layer::back);
  value(*shadow, E::type) = effect_kind::strait_ground_shadow;
  shadow->set_animation("Default3");
  shadow->force_frame(kShadowFrame);
  shadow->color.a = kShadowAlpha;
  set_state(value(*shadow, E::variable), whose);
}

// Shadows follow only the x of their owners. The y stays at 608, so a shadow remains on the ground
// while its owner jumps.
void place_strait_shadows(GameFrame& f, double ring_x) {
  const double box_x = first_of(f, type_id::Mother)->exact_x;
  int summoners = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::strait_ground_shadow) return;
    e.set_angle(0);
    const double whose = value(e, E::variable);
    if (whose == as_number(ShadowOf::protagonist)) e.set_position(box_x, kShadowY);
    // The index counts the summoner shadows met so far, pairing the first with partner 0, and it
    // starts again at 0 on each call.
    if (whose == as_number(ShadowOf::summoner)) e.set_position(partner(f, type_id::N_Obrenn, summoners++)->exact_x, kShadowY);
    if (whose == as_number(ShadowOf::creature_ring)) e.set_position(ring_x, kShadowY);
  });
}

void spawn_strait_drops(GameFrame& f) {
  StraitArenaState& state = f.state<StraitArenaState>();
  bool due = false;
  // Both timers are asked on every call. Joined with ||, the slow one would be skipped whenever
  // the fast one is due. If both are due together, still only one drop is made.
  if (state.drops_fast.due(f.total_time, kDropsFastEvery)) due = true;
  if (state.drops_slow.due(f.total_time, kDropsSlowEvery)) due = true;
  if (!due) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The drop starts 16 to 207 above the anchor, so it enters from above, at a random x across the
  // view's width. Both are cut to whole pixels.
  const double y = std::trunc(anchor.exact_y - 16 - random_int(192));
  const double x = std::trunc(anchor.exact_x + random_int(trunc_i32(global_number(f, global_value::view_width))));
  Sprite* drop = make_effect(f, x, y, level_layer::far);
  drop->force_frame(kDropFrame);
  value(*drop, E::opacity) = 50;
  // The height is stretched from the one the drop has with its frame set, so the frame must be
  // forced first. The width is replaced outright, with 6 to 12.
  drop->set_height(static_cast<float>(drop->get_height() * 1.5));
  drop->set_width(static_cast<float>(6 + random_int(7)));
  value(*drop, E::subopacity) = 50 + random_int(11);
  value(*drop, E::movespeed) = -2500;
  value(*drop, E::gravity) = random_int(200);
}

// A splash of a step at (x, y): its sound at the pitch (base + random(30)) / 100, then the bubble.
Sprite* step_splash(GameFrame& f, double base_pitch, double x, double y, double sound_x, SavedLists saved) {
  // A base of 120 gives a pitch of 1.20 to 1.49, and the summoner's 90 gives 0.90 to 1.19, so its
  // steps sound deeper.
  play_sound_call(f, sound_id::lift_off, (base_pitch + random_int(30)) / 100, sound_x, -8, saved);
  Sprite* bubble = make_effect(f, x, y, level_layer::back);
  bubble->set_animation("White Bubble");
  bubble->force_frame(kBubbleFrame);
  bubble->resume_animation();
  value(*bubble, E::animdestroy) = 1;
  return bubble;
}

void protagonist_step(GameFrame& f, bool landing) {
  FrameObject& box = *first_of(f, type_id::Mother);
  Sprite* bubble = step_splash(f, 120, box.exact_x, box.exact_y, box.exact_x, {});
  // With an image 40 wide, a step gives a bubble of 60 by 60, while a landing gives one 80 wide
  // whose height is left alone, a flatter and broader splash.
  const double width = (landing ? 2 : 1.5) * bubble->image_width();
  bubble->set_width(static_cast<float>(width));
  if (!landing) bubble->set_height(static_cast<float>(width));
}

// One step per foot: the frames given count through their own once-flags, and only the first of
// them in an update splashes.
void feet_on_frames(GameFrame& f, Sprite& body, int first, int second, PassMemo& first_memo, PassMemo& second_memo) {
  int steps = 0;
  const int pass = f.frame_counter;
  // The memo is asked only while its frame is shown, thanks to the order around &&. Asked on other
  // frames too, it would see one unbroken run and miss the next step.
  if (body.get_frame() == first && first_memo.starts_run(pass)) steps += 1;
  if (body.get_frame() == second && second_memo.starts_run(pass)) steps += 1;
  if (steps == 1) protagonist_step(f, false);
}

// Each pose has its own pair of frames and memos, so changing from walking to running does not
// swallow the first step of the new pose.
void protagonist_steps(GameFrame& f) {
  StraitArenaState& state = f.state<StraitArenaState>();
  Sprite& body = sprite_of(*first_of(f, type_id::Tavik));
  if (body.animation_is("Running")) feet_on_frames(f, body, 1, 6, state.run_frame_1, state.run_frame_6);
  if (body.animation_is("Walk")) feet_on_frames(f, body, 5, 10, state.walk_frame_5, state.walk_frame_10);
  if (body.animation_is("Land") && state.landing.starts_run(f.frame_counter)) protagonist_step(f, true);
}

void strait_boss_walk_splash(GameFrame& f) {
  FrameObject* stepping = nullptr;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    // Keeps the first summoner found on frame 7 of its walk; later ones in the list do not splash
    // in that update.
    if (stepping == nullptr && sprite_of(o).animation_is("Walk") && sprite_of(o).get_frame() == 7) stepping = &o;
  });
  // The null test comes first, so the memo is not touched while nobody steps. That lets the next
  // step count as new.
  if (stepping == nullptr || !f.state<StraitArenaState>().boss_step.starts_run(f.frame_counter)) return;
  // The bubble sits 32 to the right of the summoner, while the sound keeps the summoner's own x.
  Sprite* bubble = step_splash(f, 90, stepping->exact_x + 32, stepping->exact_y, stepping->exact_x, {type_id::N_Obrenn});
  bubble->set_width(static_cast<float>(2 * bubble->image_width()));
  bubble->set_height(static_cast<float>(1.5 * bubble->image_width()));
}

}  // namespace

void strait_room6_build_scenery(GameFrame& f) {
  const double view_height = global_number(f, global_value::view_height);
  // The backdrop lies along the bottom of the view: with a view 720 high its top is at 720 - 256 =
  // 464. Its width is the whole room's.
  auto* backdrop = create_object_as<TiledBackdrop>(type_id::StraitRoomBackdrop, 0, trunc_i32(view_height - kBackdropHeight));
  f.create_object(backdrop, level_layer::back);
  backdrop->set_scale(kBackdropTile, kBackdropTile);
  backdrop->set_width(f.width);
  backdrop->set_height(trunc_i32(kBackdropHeight));
  for (ShadowOf whose : {ShadowOf::protagonist, ShadowOf::summoner, ShadowOf::creature_ring}) make_ground_shadow(f, whose);
  Sprite* overlay = make_effect(f, 0, 0, level_layer::subtractive);
  // This kind is how `strait_room6_scenery` finds the overlay again to keep it on the view. It is
  // made 64 larger than the view in both directions.
  value(*overlay, E::type) = effect_kind::halo;
  overlay->set_animation("Subtractive");
  overlay->force_frame(1);
  overlay->set_width(static_cast<float>(global_number(f, global_value::view_width) + kOverlayMargin));
  overlay->set_height(static_cast<float>(view_height + kOverlayMargin));
  value(*overlay, E::variable6) = 1;
}

void strait_room6_scenery(GameFrame& f) {
  for_each_instance(f, type_id::StraitRoomBackdrop, [](FrameObject& b) {
    double& offset = value(b, alt::StraitRoomBackdrop::texture_offset);
    // The drift is scaled by dt(), so its speed does not depend on the update rate.
    offset += kBackdropDrift * dt();
    static_cast<TiledBackdrop&>(b).set_offset(static_cast<float>(offset), static_cast<float>(kBackdropRise));
  });
  for_each_instance(f, type_id::StraitRoomBackdrop, [](FrameObject& b) {
    double& offset = value(b, alt::StraitRoomBackdrop::texture_offset);
    // Subtracting keeps the remainder, so 512.08 becomes 0.08 and not 0. The wrap goes unseen only
    // while 512 is a whole number of texture repeats, so it must be checked when the tile scale
    // changes.
    if (offset >= kBackdropWrap) offset -= kBackdropWrap;
  });
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // Goes by kind, so any Effects of the halo kind in this room is moved to the view, not just
    // the overlay.
    if (value(e, E::type) == effect_kind::halo) e.set_position(anchor.exact_x + kOverlayLeft, anchor.exact_y + kOverlayUp);
  });
  FrameObject* ring = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // The first ring found gives the shadow its place. The search comes before the shadows are
    // placed, so they follow the ring of this same update.
    if (ring == nullptr && value(e, E::type) == effect_kind::creature_ring) ring = &e;
  });
  place_strait_shadows(f, ring != nullptr ? ring->exact_x : kShadowAway);
  // New drops stop while a pause page is open. The step splashes have no such test and depend on
  // the poses alone.
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) spawn_strait_drops(f);
  protagonist_steps(f);
  strait_boss_walk_splash(f);
}
