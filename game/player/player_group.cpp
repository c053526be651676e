// The protagonist's supergroup: the fixed order of all the protagonist's groups in one update, the
// weapon group of the character played, the secondary sprites kept on the movement box, and the
// cutscene engine and story scenes run from inside the protagonist's update.

#include <algorithm>

#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/objects/story_flag_names.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// The arm overlay hangs from the shoulder, this far above the sprite's feet.
constexpr double kArmBelowHead = 48;
// The protagonist's sprites are drawn at twice their image size.
constexpr float kSpriteScale = 2.0f;
// A tool or bullet token that says "not owned".
constexpr const char* kNotOwned = "0";

bool level_started(GameFrame& f) { return global_number(f, global_value::level_started) > 0; }

void remove_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(slot, key)) scene->remove(key.view());
}

// Runs `group` on the instances of `type` that show `animation`, when any does.
void run_on_animation(GameFrame& f, int type, const char* animation, void (*group)(GameFrame&)) {
  with_kept(
      f, type, SelectionStart::keep, [&](FrameObject& o) { return sprite_of(o).animation_is(animation); },
      [&](InstanceList&) { group(f); });
}

// Tavik's alpha, as the body and the arm take it: through a percentage, in single precision.
uint8_t alpha_through_percent(uint8_t alpha) {
  const float a = static_cast<float>(alpha) / 255.0f * 100.0f / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
}

// Steps 12 and 13: the body and the arm follow the protagonist's sprite.
void place_body_and_arm(GameFrame& f) {
  Sprite& t = tavik(f);
  Sprite& body = player_body(f);
  Sprite& arm = player_arm(f);
  FrameObject& box = movement_box(f);
  body.set_position(t.exact_x, t.exact_y);
  arm.set_width(kSpriteScale * static_cast<float>(arm.image_width()));
  arm.set_position(t.exact_x + value(arm, alt::PlayerArm::arm_offset_x),
                   t.exact_y - kArmBelowHead + value(arm, alt::PlayerArm::arm_offset_y));
  body.move_behind(t);
  arm.move_behind(t);
  body.color.a = alpha_through_percent(t.color.a);
  arm.color.a = alpha_through_percent(t.color.a);
  if (value(box, M::water) == 1) {
    arm.set_direction(static_cast<float>(value(box, M::swimangle3)));
    arm.set_width(kSpriteScale * static_cast<float>(arm.image_width()) * static_cast<float>(value(box, M::direction)));
  }
}

// Step 8, on each marked gadget in turn.
// The loop index counts the marked gadgets from 1, as the event's for-each loop does.
void follow_marked_gadgets(GameFrame& f) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::box_body; },
      [&](FrameObject& g, int i) {
        f.loop_index = i + 1;
        follow_gadget_platforms(f, g);
      });
}

}  // namespace

PlayerGroupBytes& player_group_bytes(GameFrame& f) { return f.state<PlayerGroupBytes>(); }

void player_group(GameFrame& f) {
  const PlayerGroupBytes& bytes = player_group_bytes(f);
  FrameObject& box = movement_box(f);

  // 1. The light rings of dark places.
  if (count_where(f, type_id::Effects, SelectionStart::select_all,
                  [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::halo; }) > 0) {
    SelectionGuard every_effect(f, type_id::Effects, SelectionStart::select_all);
    f.params.count = 0;
    squash_subtractive_rings_if_active(f);
  }

  // 2. The protagonist's groups in their order.
  if (bytes.shields_and_hurt) run_shields_and_hurt_group(f);
  if (level_flag_on(f, level_flag::player_move)) run_player_move_group(f);
  if (bytes.special_states) run_player_states_group(f);
  if (bytes.tool_and_bullet_check) check_tool_and_bullet_selection(f);
  if (bytes.arm_gun) run_arm_gun_group(f);
  if (bytes.meters) run_player_meters_group(f);

  // 3-5. The tools of the protagonist, the weapon of another character. Each test reads the
  // character as it is then, so a group that switches characters can make both run.
  if (value(box, M::character) == player_character::protagonist) {
    remove_scene_key(f, HT_SLOT(), "birdstomp");
    run_player_tools_group(f);
  }
  remove_scene_key(f, HT_SLOT(), "detonatored");
  if (value(box, M::character) == player_character::shotgun_companion) run_shotgun_group(f);
  if (value(box, M::character) == player_character::sword_ally) run_sword_group(f);

  // 6-7. Melee and sword hits of the bodies showing them.
  run_on_animation(f, type_id::N_Yeska, "Melee", run_melee_hits);
  run_on_animation(f, type_id::N_Harrik3, "Sword Attack", run_sword_attack_hits);
  run_on_animation(f, type_id::N_Harrik3, "Sword Block", run_sword_block_hits);

  // 8. Platforms that ride on a gadget during a ground pound.
  if (value(box, M::move1) == special_state::ground_pound) follow_marked_gadgets(f);

  // 9. Animations.
  if (level_flag_on(f, level_flag::animation_machines)) run_animation_machines(f);

  // 10-13. The box on its rounded position, the sprites on the box.
  place_box_at_values(movement_box(f));
  if (value(box, M::freepos) == 0) sync_protagonist_position(f);
  place_body_and_arm(f);

  // 14. Hit boxes.
  if (bytes.hitbox_lifetime) run_hitbox_lifetime_group(f);

  // 15-18. A scene continued after a skip into this room, the cutscene engine, the story scenes.
  if (story_has(f, HT_SLOT(), story_flag::skipped_to_room) && level_started(f)) apply_skipped_to_room(f);
  if (has(f, CutsceneKey::cutscene)) run_cutscene_group(f);
  if (level_flag_on(f, level_flag::npc_scenes)) npc_scenes_group(f);
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) > 0) {
    set_level_flag(f, level_flag::npc_scenes, true);
  }

  // 19-20. The sprites once more on the box; another character hides the protagonist.
  if (value(box, M::freepos) == 0) sync_protagonist_position(f);
  if (value(box, M::character) != player_character::protagonist) {
    Sprite& t = tavik(f);
    value(t, alt::Tavik::shooting) = 0;
    if (value(box, M::character2) == 0) t.set_visible(false);
  }
}

void check_tool_and_bullet_selection(GameFrame& f) {
  set_level_flag(f, level_flag::wrench_tool, true);
  FrameObject& arm = player_arm(f);
  Hashtable* story = f.story_flags();
  if (story != nullptr) {
    const std::string& tools = story->get_string_cached(HT_SLOT(), "tools");
    if (get_token_default(tools, trunc_i32(value(arm, alt::PlayerArm::tool))) == kNotOwned) {
      value(arm, alt::PlayerArm::tool) = 0;
    }
    const std::string& bullets = story->get_string_cached(HT_SLOT(), "bullets");
    if (get_token_default(bullets, trunc_i32(value(arm, alt::PlayerArm::bullet_type))) == kNotOwned) {
      value(arm, alt::PlayerArm::bullet_type) = 0;
    }
  }
  constexpr double kWrench = 1;  // token 1 of "tools"
  if (value(arm, alt::PlayerArm::tool) != kWrench && value(movement_box(f), M::move1) == special_state::normal) {
    set_level_flag(f, level_flag::wrench_tool, false);
  }
}

void apply_skipped_to_room(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const int clock = trunc_i32(story->get_number_cached(HT_SLOT(), story_flag::skipped_to_room));
  if (clock != 0) {
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    set(f, CutsceneKey::cutscene, clock);
  }
  story->remove(story_flag::skipped_to_room);
}

void follow_gadget_platforms(GameFrame& f, FrameObject& gadget) {
  const double link = value(gadget, alt::Gadget::id);
  if (link == 0) return;
  Sprite& g = sprite_of(gadget);
  const double x = g.exact_x - g.get_width() * 0.5;
  const double y = g.exact_y - g.get_height();
  const InstanceList& platforms = f.instances(type_id::Platform);
  for (int i = 0; i < platforms.size(); ++i) {
    FrameObject& p = *platforms.instance(i);
    if (value(p, alt::Platform::link_id) == link) p.set_position(x, y);
  }
}
