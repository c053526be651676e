// The usurp swap: the protagonist and an NPC caught by the usurp ray exchange places, and a living
// enemy caught this way dies unless it is marked to survive. In the pass of the catch both bodies
// are tried at their new places; the swap is refused when either does not fit, otherwise the game
// freezes while the swap beam runs. In the next pass of the ray group the bodies move.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/pause_and_hitstop.h"
#include "game/common/player_hold.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
using namespace usurp;
namespace U = alt::PlayerShot::UsurpRay;
namespace N = alt::NPC;
namespace M = alt::Mother;
namespace E = alt::Effects;

// The protagonist arrives crouching, briefly invincible.
constexpr double kArrivalInvincibility = 5;
// The trail: one piece per 32 pixels of the ray, 16 pixels off the line, fading out.
constexpr double kTrailSpacing = 32;
constexpr float kTrailSpacingShare = 0.03125f;
constexpr double kTrailSideOffset = 16;
constexpr int kTrailFrame = 93;
constexpr float kTrailScale = 1.5f;

constexpr SoundCue kSwapSound{sound_id::usurp_swap, 1, -3};
InstanceList& caught_npcs(GameFrame& f) { return f.instances(type_id::NPC); }
InstanceList& rays(GameFrame& f) { return f.instances(type_id::PlayerShot); }

void place_at_own_place(FrameObject& npc) { place_at(npc, value(npc, N::x), value(npc, N::y)); }

// The selected NPCs overlapping a wall step one pixel towards (or away from) their own place.
void nudge_npcs(GameFrame& f, double towards) {
  for_each_selected(caught_npcs(f), [&](FrameObject& n) {
    if (overlaps_solid(f, n)) n.set_x(n.exact_x - towards * sign(n.exact_x - value(n, N::x)));
  });
}
void nudge_npc_inward(GameFrame& f) { nudge_npcs(f, 1); }
void nudge_npc_outward(GameFrame& f) { nudge_npcs(f, -1); }

void fit_swapped_npc(GameFrame& f) {
  const double w = the_first(f, type_id::NPC).get_width();
  for (int i = 0, n = trunc_i32(round_half_up(w / 2)); i < n; ++i) nudge_npc_inward(f);
  for (int i = 0, n = trunc_i32(round_half_up(w)); i < n; ++i) nudge_npc_outward(f);
}

void set_ray_outcomes(GameFrame& f, double outcome) {
  for_each_selected(rays(f), [outcome](FrameObject& r) { value(r, U::outcome) = outcome; });
}

void cancel_swap_npc_blocked(GameFrame& f, FrameObject& npc) {
  place_at_own_place(npc);
  value(npc, N::usurper) = kUsurpable;
  set_ray_outcomes(f, kNpcDoesNotFit);
}

// Both bodies back at their own places.
void return_bodies(GameFrame& f) {
  for_each_selected(caught_npcs(f), [](FrameObject& n) { place_at_own_place(n); });
  place_box_at_values(movement_box(f));
}

// Keys of a swap beam that no longer runs: without "usu_lerp", or with a phase it never leaves.
void clear_stale_beam_keys(Hashtable& scene) {
  constexpr double kBeamNotStarted = 0, kBeamRunning = 5;
  const double phase = scene.get_number_cached(HT_SLOT(), "usu_add");
  const bool running = scene.has_cached(HT_SLOT(), "usu_lerp") && (phase == kBeamNotStarted || phase >= kBeamRunning);
  if (running) return;
  for (const char* key : {"usu_lerp", "usu_add", "usu_youx", "usu_youy", "usu_npcx", "usu_npcy", "usu_sub"}) {
    scene.remove(key);
  }
}

void start_swap_beam(GameFrame& f) {
  Sprite& shot = the_first(f, type_id::PlayerShot);
  const double w = shot.get_width(), a = shot.get_angle();
  std::string beam = "Animation,Default2,AnimFrame,90,Width,";
  beam += number_to_string(w) + ",Angle,";
  beam += number_to_string(a) + ",#FixWidth,";
  beam += number_to_string(w) + ",#Resize,1100,#Opacity,200,#SubOpacity,900";
  spawn_effect_call(f, "Front", shot.exact_x, shot.exact_y, beam, {type_id::PlayerShot, type_id::NPC});
  std::string end = "Animation,Default2,AnimFrame,91,Angle,";
  end += number_to_string(a) + ",#Death,1,#Life,1";
  spawn_effect_call(f, "Collisions", tip_x(shot), tip_y(shot), end, {type_id::PlayerShot, type_id::NPC});
}

void write_beam_keys(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  clear_stale_beam_keys(*scene);
  const Sprite& box = movement_box(f);
  const Sprite& npc = the_first(f, type_id::NPC);
  scene->set_int_if_absent_cached(HT_SLOT(), "usu_lerp", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "usu_add", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "usu_youx", box.exact_x);
  scene->set_double_if_absent_cached(HT_SLOT(), "usu_youy", box.exact_y - kCrouchHeight);
  scene->set_double_if_absent_cached(HT_SLOT(), "usu_npcx", npc.exact_x);
  scene->set_double_if_absent_cached(HT_SLOT(), "usu_npcy", npc.exact_y - npc.get_height() * 0.5);
}

void kill_swapped_enemies(GameFrame& f) {
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, N::usurperlive) != 1 && value(n, N::notenemy) == 0; },
      [](FrameObject& n) {
        value(n, N::health) -= value(n, N::maxhealth);
        value(n, N::deathstyle) = 1;
        value(n, N::deathpause) = 0;
      });
}

void usurp_swap_trail(GameFrame& f, int k) {
  Sprite& shot = the_first(f, type_id::PlayerShot);
  const double a = std::atan2(static_cast<double>(trunc_i32(value(shot, U::protagonist_target_y)) -
                                                  trunc_i32(value(shot, U::npc_target_y))),
                              static_cast<double>(trunc_i32(value(shot, U::protagonist_target_x)) -
                                                  trunc_i32(value(shot, U::npc_target_x)))) *
                   kDegreesPerRadian;
  const double along = k * kTrailSpacing;
  Sprite& piece = new_sprite(f, type_id::Effects, shot.exact_x + along * cos_deg(a), shot.exact_y + (along + kTrailSideOffset) * sin_deg(a),
                             level_layer::sprites);
  piece.set_animation("Default2");
  piece.force_frame(kTrailFrame);
  piece.set_width(static_cast<float>(piece.get_width()) * kTrailScale);
  piece.set_height(static_cast<float>(piece.get_height()) * kTrailScale);
  piece.set_angle(static_cast<float>(k * 90));
  const float opacity = static_cast<float>(along) / static_cast<float>(shot.get_width()) * 100.0f + 100.0f;
  value(piece, E::opacity) = opacity;
  value(piece, E::resize) = -50;
  piece.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(opacity / 100.0f * 255.0f), 0, 255));
  value(piece, E::subopacity) = 275;
  piece.move_to_back();
}

void complete_usurp_swap_npcs(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::usurper) == kCaughtAlive; },
      [&](InstanceList& alive) {
        for_each_selected(alive, [](FrameObject& n) { place_at_own_place(n); });
        kill_swapped_enemies(f);
      });
  for_each_selected(caught_npcs(f), [](FrameObject& n) { value(n, N::usurper) = kUsurpable; });
  const int pieces = trunc_i32(static_cast<float>(the_first(f, type_id::PlayerShot).get_width()) * kTrailSpacingShare);
  for (int k = 1; k <= pieces; ++k) usurp_swap_trail(f, k);
}

}  // namespace

void prepare_usurp_swap(GameFrame& f) {
  Sprite& box = movement_box(f);
  // 1-2. Each body at the other's place; the NPC nudged out of walls.
  const Sprite& npc = the_first(f, type_id::NPC);
  set_sprite_height(box, kCrouchHeight);
  box.set_position(npc.exact_x, npc.exact_y + value(npc, N::usurpy));
  const double home_x = value(box, M::x), home_y = value(box, M::y);
  for_each_selected(caught_npcs(f), [&](FrameObject& n) { place_at(n, home_x, home_y); });
  fit_swapped_npc(f);
  // 3. The protagonist must fit, anti-usurp boxes included.
  bool blocked = false;
  {
    PlayerOnlyBoxesStaged staged(f);
    blocked = overlaps_solid(f, box);
  }
  if (blocked) set_ray_outcomes(f, kProtagonistDoesNotFit);
  // 4. The NPC must fit (a dead one that no nudge freed), tested after a refusal too: when neither
  // body fits, the NPC's refusal is the one the ray shows.
  for_each_selected(caught_npcs(f), [&](FrameObject& n) {
    if (value(n, N::usurper) == kCaughtDead && overlaps_solid(f, n)) cancel_swap_npc_blocked(f, n);
  });
  // A refused protagonist puts both bodies back, and the NPC can be caught again.
  if (blocked) {
    return_bodies(f);
    for_each_selected(caught_npcs(f), [](FrameObject& n) { value(n, N::usurper) = kUsurpable; });
    return;
  }
  // 5. The freeze, the targets, the beam.
  if (count_where(f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& r) {
        return value(r, U::outcome) == kCaught;
      }) == 0) {
    return;
  }
  start_swap_freeze(f);
  for_each_selected(rays(f), [&](FrameObject& r, int k) {
    value(r, U::protagonist_target_x) = box.exact_x;
    value(r, U::protagonist_target_y) = box.exact_y;
    const FrameObject& n = *partner(f, type_id::NPC, k);
    value(r, U::npc_target_x) = n.exact_x;
    value(r, U::npc_target_y) = value(n, N::usurpy) + n.exact_y;
  });
  start_swap_beam(f);
  return_bodies(f);
  write_beam_keys(f);
}

void complete_usurp_swap(GameFrame& f) {
  Sprite& box = movement_box(f);
  // 1. Flashes on both bodies. Their lists pair "Width*0.75" (and "Width*0.65") with the next token
  // as a key the lists do not know, and "0.65" (or "0.75") with "Back": the flashes keep their
  // image's size and stay in front of the bodies, as the lists read.
  const Sprite& npc = the_first(f, type_id::NPC);
  spawn_effect_call(f, "Sprites", npc.exact_x, npc.exact_y - npc.get_height() * 0.5,
                            "AnimFrame,122,#Resize,50,#Opacity,200,#SubOpacity,650,Filter,5766999,Width*0.75,Height*,0.65,Back", {type_id::PlayerShot, type_id::NPC});
  spawn_effect_call(f, "Sprites", box.exact_x, box.exact_y - box.get_height() * 0.5,
                            "AnimFrame,122,#Resize,50,#Opacity,200,#SubOpacity,650,Filter,5766999,Width*0.65,Height*,0.75,Back", {type_id::PlayerShot, type_id::NPC});
  // 2-3. The new places.
  for_each_selected(caught_npcs(f), [&](FrameObject& n, int k) {
    const FrameObject& ray = *partner(f, type_id::PlayerShot, k);
    value(n, N::x) = value(ray, U::npc_target_x);
    value(n, N::y) = value(ray, U::npc_target_y);
  });
  const Sprite& shot = the_first(f, type_id::PlayerShot);
  value(box, M::x) = value(shot, U::protagonist_target_x);
  value(box, M::y) = value(shot, U::protagonist_target_y);
  value(box, M::speed) = 0;
  value(box, M::speed2) = 0;
  set_sprite_height(box, kCrouchHeight);
  value(box, M::movestate) = movestate::crouch;
  value(box, M::invincible) = kArrivalInvincibility;
  value(tavik(f), alt::Tavik::shooting) = 0;
  // 4-6.
  play_cue(f, kSwapSound, value(box, M::x), {type_id::PlayerShot, type_id::NPC});
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::NPC, type_id::PlayerShot});
  complete_usurp_swap_npcs(f);
}
