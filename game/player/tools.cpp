// The protagonist's tools group: the throw cool-down, lifting and throwing, the ground pound, the
// remote detonation of thrown explosives, the wrench, and the sit-and-balance sequence, in that
// order; and what the tool files share (tool_steps.h).

#include "game/objects/story_flag_names.h"
#include "game/player/tool_steps.h"

#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace CS = alt::ControlState;

// The bullet type whose button sets off the thrown explosives.
constexpr double kDetonatorBullet = 2;
// Drift speed of the sequence, in pixels per second.
constexpr double kSequenceDrift = 150;

// The filter that gates the detonation step: with no NPC passing it, the attack press is left for
// the wrench. An explosive whose variable is 1, for instance, does not bring the detonator into
// play.
bool thrown_explosive_of_protagonist(const FrameObject& n) {
  return value(n, alt::NPC::type) == npc_kind::thrown_explosive && value(n, alt::NPC::variable) == 2;
}

// Runs before the wrench group in the same update, so marking the attack press as consumed here
// also keeps that press from starting a swing.
void set_off_explosives(GameFrame& f) {
  value(control_state(f), CS::Play::hold_attack) = kPressConsumed;
  insert_scene_key(f, HT_SLOT(), "detonatored", 0);
  // Reaches every ExplosiveBody instance, not just those that belong to the NPCs the caller's
  // filter kept.
  for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& e) { value(e, alt::ExplosiveBody::value25) = 0; });
}

}  // namespace

namespace player {

bool wrench_owned(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return false;
  // Tokens count from 1, so "1,0,0,0," yields "1" and the wrench counts as owned.
  return string_to_int(get_token_default(story->get_string_cached(HT_SLOT(), "tools"), 1)) == kTool;
}

double wrench_level(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story != nullptr ? story->get_number_cached(HT_SLOT(), story_flag::wrenchplus) : 0.0;
}

void release_player(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  // Cleared a second time so that unlock_player starts with no parameters, whatever
  // zero_player_state left in the count.
  f.params.count = 0;
  unlock_player(f);
}

void remove_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(slot, key)) scene->remove(key.view());
}

// A key already present keeps its value, so inserting again neither restarts nor overwrites it.
void insert_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key, int v) {
  if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(slot, key, v);
}

// An absent key stays absent: the early return keeps the subtraction from touching a countdown
// that nobody started. A value of 1 is used up by a single update's units and the key goes in that
// same call, so readers can test for presence alone.
void count_down_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(slot, key)) return;
  scene->sub_double_cached(slot, key, frame_units());
  if (scene->get_number_cached(slot, key) <= 0) scene->remove(key.view());
}

void spawn_wrench_release(GameFrame& f, double x, double y, SavedLists saved) {
  KeptParams keep(f, 0);
  spawn_effect_call(f, "Front", x, y, "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2", saved);
  spawn_random_call(f, "Front", x, y, "#Value6,5,#Value2,15,#Value1,6,#Value8,800,#Directional,-1000", saved);
}

void spawn_wrench_bite(GameFrame& f, double x, double y) {
  Sprite* bite = make_effect(f, x, y, level_layer::front);
  bite->force_frame(5);
  value(*bite, alt::Effects::angle) = 400;
  value(*bite, alt::Effects::opacity) = 200;
  value(*bite, alt::Effects::subopacity) = 600;
  value(*bite, alt::Effects::resize) = 600;
}

void spawn_wrench_shock(GameFrame& f, double x, double y) {
  KeptParams keep(f, 0);
  spawn_effect_call(f, "Sprites", x, y, "#Type,30,#Variable,3,#Variable3,25,Width,0,Height,0", {type_id::Gadget});
}

}  // namespace player

// Boxes are matched by equal link number, so all boxes sharing the gadget's number go together,
// and none matching is no error.
void remove_linked_obstacle_boxes(GameFrame& f, const FrameObject& gadget) {
  const double link = value(gadget, alt::Gadget::id);
  for_each_instance(f, type_id::ObstacleBox, [link](FrameObject& b) {
    if (value(b, alt::ObstacleBox::link_id) != link) return;
    b.set_position(0, -64);
    b.destroy();
  });
}

// The order matters: detonation has to come before the wrench, because both read the same attack
// press and the first to use it marks it consumed.
void run_player_tools_group(GameFrame& f) {
  const PlayerGroupBytes& bytes = player_group_bytes(f);
  Sprite& box = movement_box(f);

  // 1-2. The throw cool-down, lifting and throwing, the ground pound.
  count_down_scene_key(f, HT_SLOT(), "waittoss");
  if (bytes.lift_throw) run_lift_throw_group(f);
  if (bytes.ground_pound) run_ground_pound_group(f);

  // 3. Thrown explosives of the protagonist.
  with_kept(f, type_id::NPC, SelectionStart::keep, thrown_explosive_of_protagonist,
            [&](InstanceList&) { detonate_thrown_explosives(f); });

  // 4. The wrench.
  if (level_flag_on(f, level_flag::wrench_tool)) run_wrench_group(f);

  // 5. The sit-and-balance sequence.
  if (bytes.sit_and_balance && value(box, M::move1) == special_state::sit_and_balance) {
    // move5 acts as a signed factor: 1 gives a speed of 150, -1 gives -150 and 0 stands still.
    // These values are written again on each update of the state, before the sequence's own steps,
    // which can still change them.
    value(box, M::speed) = value(box, M::move5) * kSequenceDrift;
    value(box, M::movestate) = movestate::normal;
    set_sprite_height(box, kStandHeight);
    value(box, M::multix) = 0;
    run_sit_and_balance_group(f);
  }
}

void detonate_thrown_explosives(GameFrame& f) {
  FrameObject& controls = control_state(f);
  const double attack = value(controls, CS::Play::hold_attack);
  // Zero means not pressed and the consumed mark is the upper bound, excluded: a hold of 9 still
  // counts as fresh, one of 10 does not.
  const bool fresh = attack > 0 && attack < hold_mark::consumed;
  const bool up_held = value(controls, CS::hold_vertical) < 0;
  const bool detonator_selected = value(player_arm(f), alt::PlayerArm::bullet_type) == kDetonatorBullet;

  // In debug mode the detonator item is not needed.
  if (global_number(f, global_value::debug_mode) == 1 && up_held && fresh && detonator_selected) {
    set_off_explosives(f);
  }
  // Reads the control again instead of using the earlier result, since the debug branch may have
  // consumed the press in between.
  if (value(controls, CS::Play::hold_attack) > 0 && value(controls, CS::Play::hold_attack) < hold_mark::consumed &&
      detonator_selected) {
    // Zeroed first because the slot count is read back from this shared scratch global, and a
    // leftover value could pass for a detonator. One slot holding the item is enough.
    global_number(f, global_value::scratch_state) = 0;
    count_stack_slot_item_call(f, stack_slot_item::remote_detonation, {type_id::NPC});
    if (global_number(f, global_value::scratch_state) >= 1 && value(controls, CS::hold_vertical) < 0) {
      set_off_explosives(f);
    }
  }
}
