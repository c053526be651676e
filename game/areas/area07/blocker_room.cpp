// Room "33+" of the fortress, the blocker's arena: its introduction scene on the first visit, the
// arena door shown when the scene asks for it, and, once the protagonist stands on the ground, the
// blocker's body and its two boxes, with the fight's byte switched on. In the boss rush the scene
// is skipped and the protagonist is put beside the blocker at once.

#include "game/areas/area07/area07.h"
#include "game/areas/extra/boss_rush.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;

// Three steps run in turn on a pass, each gated by a key whose presence counts and not its value.
// While "-veldraneboss_2" is missing from the story flags, the introduction may start; the scene
// key "showdoor" brings the hidden door back; a missing "veldraneboss" lets the fight be built
// once the protagonist is grounded. Building writes that last key first, then makes the body, the
// shield's box and the blocker's box at one shared point, and ends with the boss rush and
// challenge changes, which overwrite values set just before.
constexpr double kBodyX = 672, kBodyY = 448;
constexpr double kSceneFromY = 280, kWalkToX = 1920, kBossRushGap = 770;
constexpr double kShieldWidth = 188, kBlockerWidth = 128, kBlockerHeight = 160;
constexpr double kBlockerHealth = 550, kChallengeHealth = 800;
constexpr double kDoorSmokeX = 32, kDoorSmokeY = 96, kDoorSoundX = 3232;

bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }

bool arena_door(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; }

void hide_fortress_boss_door(GameFrame& f) {
  if (boss_rush(f)) return;
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    // The door is only made invisible and stays in the room, so "showdoor" can bring the same
    // object back later. In the boss rush no scene would ask for it, and it is left as it is.
    if (arena_door(g)) g.set_visible(false);
  });
}

void start_blocker_boss_scene(GameFrame& f) {
  // Scripts are loaded and the door hidden only while level_started is 0, but the test for
  // starting the scene below is repeated on later passes until the story key is written. He may
  // therefore enter above y 280 and set the scene off when he comes down to that line.
  if (global_number(f, global_value::level_started) == 0) {
    load_cutscene_scripts_call(f, "veldrane_shieldboss");
    hide_fortress_boss_door(f);
  }
  // The scene starts only while the world runs (no hit stop, no pause), so the once-per-save key
  // is never written for a scene that did not start.
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::y) >= kSceneFromY && !boss_rush(f) && level_flag_on(f, level_flag::world)) {
    start_cutscene_call_flag(f, 1, 0);
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    // move3 is the x that the walk_to_place state set in move1 heads for, so the two are written
    // together.
    value(m, alt::Mother::move3) = kWalkToX;
    if (Hashtable* story = f.story_flags()) {
      story->set_double_if_absent_cached(HT_SLOT(), "-veldraneboss_2", 1);
      story->set_string_cached(HT_SLOT(), story_flag::party, "");
    }
  }
}

void reveal_boss_door_effects(GameFrame& f, FrameObject& door) {
  spawn_random_call(f, "Front", door.exact_x + kDoorSmokeX, door.exact_y + kDoorSmokeY,
                    property_text({"#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100"}), {type_id::Gadget});
  // The smoke is placed relative to the door, 32 right and 96 down from its position, while the
  // roar comes from the fixed x 3232 wherever the door stands.
  play_sound_call(f, sound_id::roar, 0.8, kDoorSoundX, 0, {type_id::Gadget});
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) shake_view(*scroll, 10);
}

// Both boxes start disabled at the body's own position. The width goes into the NPC's stored value
// as well as the sprite's drawn size, and the two have to agree: 188 by 160 for the shield, 128 by
// 160 for the blocker.
Sprite& make_box(GameFrame& f, double type, double width) {
  Sprite& n = new_sprite(f, type_id::NPC, kBodyX, kBodyY, level_layer::sprites);
  value(n, N::type) = type;
  value(n, N::enabled) = 0;
  value(n, N::width) = width;
  value(n, N::height) = kBlockerHeight;
  n.set_width(static_cast<float>(width));
  n.set_height(static_cast<float>(kBlockerHeight));
  return n;
}

void place_blocker_boss_rush(GameFrame& f, Sprite& body, Sprite& npc) {
  if (boss_rush(f)) {
    value(protagonist(f), alt::Mother::direction) = -1;
    // The body is made at x 672, so he is placed at 672 + 770 = 1442, to its right, and direction
    // -1 turns him left towards it.
    place_for_boss_rush(f, body.exact_x + kBossRushGap);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.set_visible(false); });
  }
  // The challenge health is not tied to the boss rush: any challenge level above 0 raises both the
  // current and the maximum health from 550 to 800, so the blocker still starts at full health.
  if (global_number(f, global_value::challenge_level) > 0) {
    value(npc, N::health) = kChallengeHealth;
    value(npc, N::maxhealth) = kChallengeHealth;
  }
}

}  // namespace

void run_fortress_room_33(GameFrame& f) {
  // In the boss rush the key is not written by this call, so it is made again on each pass and
  // does no more than load the scripts while level_started is 0.
  if (!story_has(f, HT_SLOT(), "-veldraneboss_2")) start_blocker_boss_scene(f);
  if (scene_has(f, HT_SLOT(), "showdoor")) {
    FrameObject* door = nullptr;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!arena_door(g)) return;
      g.set_visible(true);
      // All the roadblocks are shown, but only the first one found gets the smoke, the roar and
      // the shake.
      if (door == nullptr) door = &g;
    });
    if (door != nullptr) {
      // The request is dropped only after a door was found. Without one it stays pending for a
      // later pass, and with one its removal keeps the effects from repeating.
      f.scene_variables()->remove("showdoor");
      reveal_boss_door_effects(f, *door);
    }
  }
  if (value(protagonist(f), alt::Mother::air) != air_state::grounded || story_has(f, HT_SLOT(), "veldraneboss")) return;
  // Written before anything is made, so the next pass returns above and no second body or pair of
  // boxes appears.
  if (Hashtable* story = f.story_flags()) story->set_double_if_absent_cached(HT_SLOT(), "veldraneboss", 0);
  Sprite& body = new_sprite(f, type_id::BlockerBossBody, kBodyX, kBodyY, level_layer::sprites);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) body.move_behind(*tavik);
  Sprite& shield = make_box(f, fortress_box::shield, kShieldWidth);
  value(shield, N::usurper) = -1;
  text(shield, N::weaknesses) = "0,0,0,0,0,0,0,0,0,0,0";
  Sprite& npc = make_box(f, fortress_box::blocker, kBlockerWidth);
  value(npc, N::deathstyle) = 2;
  value(npc, N::health) = kBlockerHealth;
  value(npc, N::maxhealth) = kBlockerHealth;
  value(npc, N::drop) = 0;
  text(npc, N::weaknesses) = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
  reset_blocker_boss_fight(f);
  set_blocker_boss_on(f, true);
  // Has to follow the two health lines above, which would otherwise put 550 back over the
  // challenge value.
  place_blocker_boss_rush(f, body, npc);
}
