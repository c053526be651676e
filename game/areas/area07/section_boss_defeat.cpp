// The end of the section boss fight: once its box's health has run out the action freezes, the
// screen flashes, the music stops and the scene keys are cleared (outside the boss rush); the
// death group then drops the body to the floor, where the landing shakes the screen, turns the
// protagonist to it, starts cutscene 2 and refills his health, and an actor takes the body's place
// in its "Defeat" animation.

#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss_keys.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace black;
namespace N = alt::NPC;

constexpr double kDefeatStop = 40, kFallSpeed = 800, kLandingShake = 15;
constexpr int kSlamdunkFallFrame = 7;
constexpr double kDefeatActorId = 5;
const char* const kDefeatFlash = "AnimFrame,23,Width,1280,Height,720,Opacity,35,#Opacity,35,#Death,0.1,Filter,255";

bool dead_boss(const FrameObject& n) { return value(n, N::type) == fortress_box::section_boss && value(n, N::health) <= 0; }

void kill_dropped_enemies(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) != npc_kind::first_area_enemy) return;
    value(n, N::health) = 0;
    value(n, N::drop) = 0;
  });
}

void enter_death(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), "bossrush")) {
    if (Hashtable* s = f.scene_variables()) s->clear();
  }
  insert(f, Key::death, 0);
  for (int32_t kind : {effect_kind::falling_bomb, effect_kind::hatching_spawner, effect_kind::hover_bomb}) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, alt::Effects::type) == kind) e.destroy();
    });
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::damager) > 0) e.destroy();
  });
}

void defeat(GameFrame& f) {
  global_number(f, global_value::hit_stop_timer) = kDefeatStop;
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, {type_id::NPC});
  change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  const float half_w = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  const float half_h = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;
  spawn_effect_call(f, "Collisions", scroll.exact_x - half_w, scroll.exact_y - half_h, property_text({kDefeatFlash}), {type_id::NPC});
  enter_death(f);
}

void make_defeat_actor(GameFrame& f) {
  FrameObject* b = first_present(f, type_id::N_Black2);
  if (b == nullptr) return;
  Sprite& actor = new_sprite(f, type_id::Demo, trunc_i32(b->exact_x), trunc_i32(b->exact_y), level_layer::collisions);
  value(actor, alt::Demo::uid) = b->get_identity_value();
  value(actor, alt::Demo::id) = kDefeatActorId;
  text(actor, alt::Demo::animation) = "Defeat";
  value(actor, alt::Demo::direction) = sprite_of(*b).get_width() < 0 ? -1 : 1;
  value(actor, alt::Demo::staygrounded) = 1;
  value(actor, alt::Demo::nextanim) = 0;
  value(actor, alt::Demo::animstart) = 1;
  value(actor, alt::Demo::animend) = 2;
}

void death_landing(GameFrame& f, FrameObject& body) {
  body.set_y(body.exact_y - dt() * kFallSpeed);
  set(f, Key::death, 1);
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kLandingShake;
  play_sound_call(f, sound_id::thump, 0.9, body.exact_x, 2);
  zero_player_state(f);
  FrameObject& m = mother(f);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = m.exact_x;
  value(m, alt::Mother::direction) = sign(body.exact_x - m.exact_x);
  start_cutscene_call_flag(f, 2, 0);
  if (FrameObject* tavik = first_present(f, type_id::Tavik)) body.move_in_front(*tavik);
  if (global_number(f, global_value::challenge_level) != 1 && !story_has(f, HT_SLOT(), "bossrush")) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = kFullHealth;
  }
  if (body.exact_y > kArenaFloorLine) body.set_y(kArenaFloorLine);
}

void death_fall(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::spark_cross && sprite_of(e).get_frame() == 1) e.destroy();
  });
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    if (overlaps_wall(f, b)) {
      death_landing(f, b);
    } else if (b.exact_y >= kArenaFloorLine) {
      // No floor under the body: it stops at the arena's floor line instead of falling for ever.
      log_write_cstring("run_section7_boss_death_group: no floor under the boss's body; it lands at the floor line\n");
      b.set_y(kArenaFloorLine + dt() * kFallSpeed);
      death_landing(f, b);
    }
  });
  if (get(f, Key::death) == 1) make_defeat_actor(f);
}

}  // namespace

namespace black {

// The defeat comes once: in the boss rush the scene keys stay and this group keeps running beside
// the death group, and a defeat on every pass would freeze the game and flash for good.
void defeat_check(GameFrame& f) {
  bool dead = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { dead = dead || dead_boss(n); });
  if (dead && !has(f, Key::death)) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    keep_selected(f.instances(type_id::NPC), dead_boss);
    defeat(f);
  }
  if (has(f, Key::death)) kill_dropped_enemies(f);
}

}  // namespace black

void run_section7_boss_death_group(GameFrame& f) {
  kill_dropped_enemies(f);
  if (get(f, Key::death) != 0) return;
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    b.set_y(b.exact_y + dt() * kFallSpeed);
    show_at_frame(sprite_of(b), "Slamdunk", kSlamdunkFallFrame, false);
  });
  death_fall(f);
}
