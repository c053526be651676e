/*
 * Takes the protagonist out of the player's hands, gives him back, and returns him and the
 * characters he affects to a neutral state. The reset first deals with carried and stunned NPCs,
 * then clears the values on Mother, Tavik and PlayerArm; this order matters because a throw reads
 * Mother's speed and move3 before they become 0. Each NPC step narrows the caller's selection
 * under a guard, and the gadget helpers work on that narrowed selection, so they have to be called
 * before the guard ends.
 */
#include "game/common/player_hold.h"

#include "game/kit/event_kit.h"
#include "game/common/common_hooks.h"
#include "game/common/room_exits.h"
#include "game/objects/object_types.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr double kFullTint = 100;


constexpr double kStunned = 2;
// Divides the NPC's own decelerate value, so 60 becomes 10 for a thrown character.
constexpr double kThrowDecelerationShare = 6;

// The forward values are multiplied by the facing, 1 or -1, and go into speed. The lift values go
// into speed2 and do not depend on the facing.
constexpr double kThrowForward = 400;
constexpr double kThrowUpForward = 300;
constexpr double kThrowUpLift = -800;
constexpr double kThrowDownForward = 200;
constexpr double kThrowDownLift = -200;

// A character stuck in a wall is nudged down a pixel at a time, at most this often.
constexpr int kWallEscapeTries = 97;

// Keeps the gadgets whose owner is their paired NPC (by position in the selections of the
// moment); returns how many stayed.
int keep_gadgets_of_paired_npcs(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  // Advances once for each gadget looked at, kept or not, so both lists stay in step. With one NPC
  // of id 7 selected, gadgets of owners 7 and 8 are both compared with it and only the first
  // stays.
  int k = 0;
  return keep_selected(f.instances(type_id::Gadget), [&](FrameObject* g) {
    FrameObject* npc = npcs.get_nth_selected(k++);
    return npc != nullptr && value(*g, alt::Gadget::id) == value(*npc, alt::NPC::id);
  });
}

void move_selected_gadgets_behind_protagonist(GameFrame& f) {
  InstanceList& tavik = f.instances(type_id::Tavik);
  if (tavik.empty()) return;
  FrameObject& protagonist = *tavik.first();
  for_each_selected(f.instances(type_id::Gadget), [&](FrameObject* g) { g->move_behind(protagonist); });
}

bool groups_on(const GameFrame& f) { return level_flag_on(f, level_flag::function_groups_active); }

// The three values change together, so locking and unlocking cannot leave one of them behind.
void set_locks(FrameObject& mother, double on) {
  value(mother, alt::Mother::anilock) = on;
  value(mother, alt::Mother::dirlock) = on;
  value(mother, alt::Mother::stop) = on;
}

}  // namespace

// Shooting is cleared here but not brought back by unlock_player. Mother and Tavik must exist when
// the gate is open, since both are used without a check.
void lock_player(GameFrame& f) {
  if (!groups_on(f)) return;
  set_locks(*first_of(f, type_id::Mother), 1.0);
  value(*first_of(f, type_id::Tavik), alt::Tavik::shooting) = 0.0;
}

void unlock_player(GameFrame& f) {
  if (!groups_on(f)) return;
  set_locks(*first_of(f, type_id::Mother), 0.0);
}

void zero_player_state(GameFrame& f) { run_gated(f, level_flag::function_groups_active, zero_player_state_body); }

void zero_player_state_body(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::character) == player_character::shotgun_companion) {
    bool active = false;
    // One N_Yeska in its active form is enough. Without any, the Effects pieces are left alone
    // even for this character.
    for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { active = active || value(y, alt::N_Yeska::active_form) == 1; });
    if (active) destroy_shotgun_pieces(f);
  }

  InstanceList& npcs = f.instances(type_id::NPC);
  {
    // Starts from the caller's selection and restores it at the closing brace, so the stunned step
    // below again sees all of the caller's NPCs, including the ones just thrown.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    const int carried = keep_selected(npcs, [](FrameObject* n) { return value(*n, alt::NPC::liftable) == lift_state::carried; });
    for_each_selected(npcs, [&](FrameObject* n) {
      value(*n, alt::NPC::liftable) = lift_state::thrown;
      // Mother's move3 becomes the thrown character's gravity, so this has to happen before the
      // reset below sets move3 to 0.
      value(*n, alt::NPC::gravity) = value(mother, alt::Mother::move3);
      value(*n, alt::NPC::decelerate) = static_cast<float>(value(*n, alt::NPC::decelerate) / kThrowDecelerationShare);
      value(*n, alt::NPC::direction) = value(mother, alt::Mother::direction);
      // Stays at -1 only for a throw with no vertical direction held; the up and down throws
      // replace it with -800 or -200.
      value(*n, alt::NPC::speed2) = -1;
      value(*n, alt::NPC::checkagainst) = 1;
    });
    if (carried > 0) release_carried_gadgets(f);
  }
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    const int stunned = keep_selected(npcs, [](FrameObject* n) { return value(*n, alt::NPC::stompable) >= kStunned; });
    for_each_selected(npcs, [](FrameObject* n) {
      // Any value from 2 upward ends at 1. The full size is put back before resize_paired_gadgets
      // runs, because that step measures the NPC's current size.
      value(*n, alt::NPC::stompable) = 1;
      value(*n, alt::NPC::enabled) = 1;
      if (Sprite* s = as_sprite(n)) {
        s->set_height(static_cast<float>(value(*n, alt::NPC::height)));
        s->set_width(static_cast<float>(value(*n, alt::NPC::width)));
      }
    });
    if (stunned > 0) resize_paired_gadgets(f);
  }

  pause_channel(sound_channel::locked);

  {
    using namespace alt::Mother;
    for (alt::ValueSlot slot : {speed, anilock, dirlock, stop, move1, move2, move3, move4, move5, move6, move7, move8}) {
      value(mother, slot) = 0;
    }
    text(mother, movetext).clear();
    // Neutral for the multi values is 1, unlike the values around them, which go to 0.
    value(mother, multix) = 1;
    value(mother, multiy) = 1;
    for (alt::ValueSlot slot : {freepos, swim, maxswim}) value(mother, slot) = 0;
    value(mother, multiswim) = 1;
    for (alt::ValueSlot slot : {swimangle2, swimstart, swimangle3, liftbox}) value(mother, slot) = 0;
  }
  {
    using namespace alt::Tavik;
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    for (alt::ValueSlot slot : {offy, shooting, kickback, dive}) value(tavik, slot) = 0;
    value(tavik, autoaim) = 1;
    value(tavik, nowall) = 0;
    value(tavik, noledge) = ledge_hold::released;
    FrameObject& arm = *first_of(f, type_id::PlayerArm);
    for (alt::ValueSlot slot : {alt::PlayerArm::fire_cooldown, alt::PlayerArm::fire_now, alt::PlayerArm::stomp_lock}) {
      value(arm, slot) = 0;
    }
    for (alt::ValueSlot slot : {red, green, blue}) value(tavik, slot) = kFullTint;
    value(tavik, hanger) = 0;
    value(tavik, swimboost) = 0;
  }
  // Crouch is the one state that survives the reset; a ledge climb, for example, becomes normal.
  if (value(mother, alt::Mother::movestate) != movestate::crouch) value(mother, alt::Mother::movestate) = movestate::normal;

  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    using alt::Gadget::WrenchPoint::hooked;
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley && value(g, hooked) == 1) value(g, hooked) = 0;
  });
}

void release_carried_gadgets(GameFrame& f) {
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  // Leaves before the nested call when none of the carried NPCs has a paired gadget.
  if (keep_gadgets_of_paired_npcs(f) == 0) return;
  move_selected_gadgets_behind_protagonist(f);
  // The nested function group runs with a count of 0, and the caller's own parameter is put back
  // afterwards.
  const int32_t count = f.params.count;
  f.params.count = 0;
  move_gadgets_behind_protagonist(f);
  f.params.count = count;
}

void move_gadgets_behind_protagonist(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, move_gadgets_behind_protagonist_body);
}

void move_gadgets_behind_protagonist_body(GameFrame& f) {
  {
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
    keep_gadgets_of_paired_npcs(f);
    move_selected_gadgets_behind_protagonist(f);
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [&](FrameObject* n) {
    // Leaves only this NPC out: it is not held by another character, or it already stands free.
    // NPCs just marked as thrown are therefore not moved here.
    if (value(*n, alt::NPC::liftable) != lift_state::held_by_other || overlaps_no_solid(f, *n)) return;
    for (int attempt = 0; attempt < kWallEscapeTries; ++attempt) {
      // The first try also moves the NPC to Mother's x. The stored x and y change only when a free
      // place is found; after 97 failed tries the NPC stays 97 pixels lower with its old stored
      // position.
      n->set_position(mother.exact_x, n->exact_y + 1);
      if (overlaps_no_solid(f, *n)) {
        value(*n, alt::NPC::x) = n->exact_x;
        value(*n, alt::NPC::y) = n->exact_y;
        break;
      }
    }
  });
  const double vertical = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_vertical);
  const double facing = value(mother, alt::Mother::direction);
  for_each_selected(npcs, [&](FrameObject* n) {
    if (vertical == 0) {
      // Only the level throw adds the protagonist's own speed: facing -1 at speed 50 gives -400 +
      // 50 = -350.
      value(*n, alt::NPC::speed) = facing * kThrowForward + value(mother, alt::Mother::speed);
    } else if (vertical < 0) {
      value(*n, alt::NPC::speed) = facing * kThrowUpForward;
      value(*n, alt::NPC::speed2) = kThrowUpLift;
    } else {
      value(*n, alt::NPC::speed) = facing * kThrowDownForward;
      value(*n, alt::NPC::speed2) = kThrowDownLift;
    }
  });
}

void resize_paired_gadgets(GameFrame& f) {
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  if (keep_gadgets_of_paired_npcs(f) == 0) return;
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_selected(f.instances(type_id::Gadget), [&](FrameObject* g) {
    // The position advances before any return, so a skipped gadget does not shift the pairing of
    // the ones after it.
    FrameObject* npc = npcs.get_nth_selected(k++);
    Sprite* gadget = as_sprite(g);
    if (npc == nullptr || gadget == nullptr) return;
    const double full_w = value(*npc, alt::NPC::width);
    const double full_h = value(*npc, alt::NPC::height);
    // An NPC without a full size gives no proportion to scale by; its gadget keeps its size.
    if (full_w == 0 || full_h == 0) return;
    // The share is current size over full size. An NPC 32 wide with a full width of 64 gives 0.5,
    // and the gadget then gets 2 * 0.5 = 1 times its image width.
    const float share_w = static_cast<float>(npc->get_width()) / static_cast<float>(full_w);
    const float share_h = static_cast<float>(npc->get_height()) / static_cast<float>(full_h);
    gadget->set_width(static_cast<float>(gadget->image_width()) * 2.0f * share_w);
    gadget->set_height(static_cast<float>(gadget->image_height()) * 2.0f * share_h);
  });
}

void mark_room_mapped(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, common_hooks().mark_room_mapped_body);
}

void destroy_shotgun_pieces(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& o) {
    const double kind = value(o, alt::Effects::type);
    if (kind == effect_kind::hud_blinker || kind == effect_kind::hud_spinner) o.destroy();
  });
}

void set_lock_press(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // The first call covers an absent key and the second an existing one, so a countdown that has
  // reached 2 also goes back to 5.
  scene->set_int_if_absent_cached(HT_SLOT(), "lock_press", 5);
  scene->set_int_cached(HT_SLOT(), "lock_press", 5);
}
