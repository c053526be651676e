// The brawler fight's root: the set-up, the behaviour, the bolts, the moves, the punch's release,
// life, the jump step, the death, the speech, the glass, the bar and the ally, in that order on
// every pass; and the set-up itself (the boss's box, his character, the bar and the keys).

#include <array>

#include "game/areas/area09/brawler.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/log.h"

namespace brawler {

const fight_keys::FightKey& key_entry(Key k) {
  // The row order is the lookup: a key's enum value is its index here, so a new key needs its row
  // at the same place as in Key, or each later key would read another one's name and slot. The
  // static table takes its slots once, on the first call.
  static const std::array<fight_keys::FightKey, static_cast<size_t>(Key::key_count)> table = {{
      {"me-behave1", HashtableSlot::allocate()},    {"me-behave2", HashtableSlot::allocate()},
      {"me-behave3", HashtableSlot::allocate()},    {"me-start", HashtableSlot::allocate()},
      {"me-center", HashtableSlot::allocate()},     {"me-scroll", HashtableSlot::allocate()},
      {"me-move1", HashtableSlot::allocate()},      {"me-move2", HashtableSlot::allocate()},
      {"me-move3", HashtableSlot::allocate()},      {"me-move4", HashtableSlot::allocate()},
      {"me-move5", HashtableSlot::allocate()},      {"me-move6", HashtableSlot::allocate()},
      {"me-abovetavik", HashtableSlot::allocate()}, {"me-ripfloor", HashtableSlot::allocate()},
      {"me-wasx", HashtableSlot::allocate()},       {"me-wasy", HashtableSlot::allocate()},
      {"me-gox", HashtableSlot::allocate()},        {"me-goy", HashtableSlot::allocate()},
      {"me-peakx", HashtableSlot::allocate()},      {"me-peaky", HashtableSlot::allocate()},
      {"me-lerp", HashtableSlot::allocate()},       {"me-bezier", HashtableSlot::allocate()},
      {"me-floor", HashtableSlot::allocate()},      {"me-floorx", HashtableSlot::allocate()},
      {"me-phase", HashtableSlot::allocate()},      {"me-targetx", HashtableSlot::allocate()},
      {"me-targety", HashtableSlot::allocate()},    {"me-targetdist", HashtableSlot::allocate()},
      {"me-seeds", HashtableSlot::allocate()},      {"me-seeds2", HashtableSlot::allocate()},
      {"me-texts", HashtableSlot::allocate()},      {"me-sticks", HashtableSlot::allocate()},
      {"me-noseed", HashtableSlot::allocate()},     {"me-glass", HashtableSlot::allocate()},
      {"me-seedfull", HashtableSlot::allocate()},   {"me-death", HashtableSlot::allocate()},
      {"pimbrelbang", HashtableSlot::allocate()},   {"secondfight", HashtableSlot::allocate()},
      {"charged_vator", HashtableSlot::allocate()}, {"bezierx", HashtableSlot::allocate()},
      {"beziery", HashtableSlot::allocate()},       {"makedark", HashtableSlot::allocate()},
      {"blackbodydead", HashtableSlot::allocate()},
  }};
  return table[static_cast<size_t>(k)];
}

// Runs fn once for the narrowed selection, not once per box, and not at all when no boss box is
// left. The returned count tells the caller which of the two happened.
int with_boss(GameFrame& f, void (*fn)(GameFrame&)) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count = keep_selected(f.instances(type_id::NPC), is_boss);
  if (count > 0) fn(f);
  return count;
}

// Inside with_boss the first selected NPC is the boss. With nothing selected it falls back to the
// first NPC of the room, whatever its kind, so the room must hold at least one NPC.
FrameObject& boss(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  FrameObject* n = first_selected(npcs);
  return n != nullptr ? *n : *npcs.first();
}

void body_behind_protagonist(GameFrame& f, Sprite& body) {
  body.set_layer(level_layer::sprites);
  body.move_behind(*first_of(f, type_id::Tavik));
}

}  // namespace brawler

namespace {

using namespace brawler;
namespace E = alt::Effects;

// The keys of the set-up in their order, with the first fight's values ("me-floors" is text and
// goes in between "me-floor" and "me-floorx").
struct FirstValue {
  Key key;
  double value;
};
// The values for center, floor, floorx and targetdist in these two tables hold for the first fight
// only; start_brawler_fight overwrites those four for the second.
constexpr FirstValue kKeysBeforeFloors[] = {
    {Key::behave1, 0}, {Key::start, 0},      {Key::center, 992},   {Key::scroll, 0},  {Key::move1, 0},
    {Key::move2, 0},   {Key::move3, 0},      {Key::move4, 0},      {Key::move5, 0},   {Key::move6, 0},
    {Key::abovetavik, 0}, {Key::ripfloor, 0}, {Key::wasx, 0},      {Key::wasy, 0},    {Key::gox, 0},
    {Key::goy, 0},     {Key::peakx, 0},      {Key::peaky, 0},      {Key::lerp, 0},    {Key::bezier, 0},
    {Key::floor, 1},
};
constexpr FirstValue kKeysAfterFloors[] = {
    {Key::floorx, 1}, {Key::phase, 0}, {Key::targetx, 0}, {Key::targety, 0}, {Key::targetdist, 400},
};
// These keys exist only in the second fight, so their presence alone tells the two fights apart.
constexpr FirstValue kSecondFightKeys[] = {
    {Key::seeds, 0}, {Key::seeds2, 3}, {Key::texts, -1}, {Key::sticks, 0}, {Key::noseed, 0}, {Key::glass, 0},
};

// Where the boss stands when the room placed no character for him: the centre line on the top
// storey (first fight) or on the arena's floor (second fight).
constexpr double kFirstFightStart[] = {992, 512}, kSecondFightStart[] = {3200, 1952};

// Makes the invisible half and the visible half of the boss: an NPC box that carries health and
// size, and one N_Black2 body at the same spot. The protagonist, as Mother and Tavik, must already
// be in the room, since his speed and his sprite are read here.
void create_boss(GameFrame& f) {
  double x = 0, y = 0;
  if (f.instances(type_id::N_Black2).empty()) {
    const double* at = second_fight(f) ? kSecondFightStart : kFirstFightStart;
    x = at[0];
    y = at[1];
    log_write_cstring("The brawler's room placed no N_Black2: the boss starts on the centre line\n");
  } else {
    // Read before the placed characters are destroyed below. When the room placed several, the
    // first one found gives the position and the others have no say.
    FrameObject& placed = *first_of(f, type_id::N_Black2);
    x = placed.exact_x;
    y = placed.exact_y;
  }
  Sprite& n = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(n, N::type) = npc_kind::section_boss;
  value(n, N::health) = value(n, N::maxhealth) = 750;
  // Taken once from the protagonist's top speed at set-up; a later change to his speed does not
  // carry over to the boss.
  value(n, N::maxspeed) = value(*first_of(f, type_id::Mother), alt::Mother::maxspeed) + 200;
  value(n, N::decelerate) = 6000;
  value(n, N::width) = 22;
  value(n, N::height) = 100;
  n.set_width(22);
  n.set_height(100);
  value(n, N::direction) = 1;
  value(n, N::deathstyle) = 2;
  value(n, N::enabled) = 1;
  value(n, N::drop) = 0;
  value(n, N::quads) = 30;
  value(n, N::seeme) = 1;
  value(n, N::usurper) = 0;
  value(n, N::usurperlive) = 1;
  text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  text(n, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.2";

  // The room's characters go before the new body is made, since this loop would otherwise take the
  // new body along with them.
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { b.destroy(); });
  Sprite& body = new_sprite(f, type_id::N_Black2, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_behind(*first_of(f, type_id::Tavik));
  // The second fight lowers the 750 set above to 500. The maximum is written first because the
  // current health is copied from it.
  if (second_fight(f)) {
    value(n, N::maxhealth) = 500;
    value(n, N::health) = value(n, N::maxhealth);
  }
}

// Runs on the first pass without me-start. The box comes first, then the bar, then the keys that
// the rest of the pass reads.
void start_brawler_fight(GameFrame& f) {
  create_boss(f);
  show_boss_health_bar_call(f, 0, 1);
  // One of these rows puts in me-start with the value 0. The root tests only whether that key is
  // present, so 0 is enough to keep the set-up from running again on the next pass.
  for (const FirstValue& k : kKeysBeforeFloors) insert(f, k.key, k.value);
  f.scene_variables()->set_string_if_absent_cached(HT_SLOT(), "me-floors", kFloors);
  for (const FirstValue& k : kKeysAfterFloors) insert(f, k.key, k.value);
  if (!second_fight(f)) return;
  // The four set calls that follow need the keys from the tables above to exist: center goes from
  // 992 to 3200, floor from 1 to 3, floorx from 1 to 0 and targetdist from 400 to 300.
  for (const FirstValue& k : kSecondFightKeys) insert(f, k.key, k.value);
  set(f, Key::center, 3200);
  set(f, Key::floor, 3);
  set(f, Key::floorx, 0);
  set(f, Key::targetdist, 300);
}

// The protagonist lets go once his punch reaches its ninth frame, unless the boss holds him.
void punch_release(GameFrame& f) {
  if (move_is(f, Move::grabbed)) return;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  // The frame must be exactly 9: an earlier or later frame of the punch releases nothing.
  if (!tavik.animation_is("Punch") || tavik.get_frame() != 9) return;
  f.params.count = 0;
  player::unlock_player_now(f);
}

bool bar_piece(const FrameObject& p) {
  const double kind = value(p, alt::HudPiece::kind);
  return kind >= hud_piece_kind::boss_bar_trail && kind <= 10;
}

void boss_bar(GameFrame& f) {
  update_boss_health_bar(f);
}

// A scene actor with id 1 becomes the ally's box where the ally's sprite stands.
void ally_from_actor(GameFrame& f) {
  // The box takes its place from the N_Pimbrel sprite and not from the actor, so that sprite must
  // be in the room when the actor appears.
  FrameObject& sprite = *first_of(f, type_id::N_Pimbrel);
  Sprite& ally = new_sprite(f, type_id::NPC, sprite.exact_x, sprite.exact_y, level_layer::sprites);
  value(ally, N::type) = npc_kind::bomb_ally;
  value(ally, N::direction) = -1;
  value(ally, N::notenemy) = 1;
  // The actor is used up here; left alive, it would pass the root's filter again and make another
  // ally on the next pass.
  for_each_selected(f.instances(type_id::Demo), [](FrameObject& d) { d.destroy(); });
  insert(f, Key::pimbrelbang, 0);
}

// A destroyed box can still be listed until it is flushed, so it is ruled out before its kind is
// read.
bool is_ally(const FrameObject& n) { return !n.is_destroyed() && value(n, N::type) == npc_kind::bomb_ally; }

void ally_events(GameFrame& f) {
  // Because this runs after brawler_life, the ally is gone in the same pass in which the boss's
  // death key appears.
  if (has(f, Key::death)) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (is_ally(n)) n.destroy();
    });
    return;
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_ally, [&](InstanceList&) {
    // The ally's mode key ("mode" and the ally's kind, which the filter fixes) is held at 0 while
    // he fights.
    Hashtable& story = *f.story_flags();
    if (story.has_cached(HT_SLOT(), "mode101")) story.set_double_cached(HT_SLOT(), "mode101", 0);
    // Read once for both tests below, so a single pass runs either the ally's fight or his exit,
    // never both. The ally fights only while the boss is on storey 3.
    const bool charged = has(f, Key::charged_vator);
    if (get(f, Key::floor) == 3 && !charged) {
      brawler_ally_fight(f);
    }
    if (charged) brawler_ally_exit(f);
  });
}

}  // namespace

// One pass of the whole fight. Each step reads keys that earlier steps may just have written, so
// moving a step can delay its effect by a pass.
void run_section9_brawler_group(GameFrame& f) {
  if (!has(f, Key::start)) start_brawler_fight(f);
  // The death key stops the behaviour, so a fallen boss chooses nothing new while his death
  // sequence runs.
  if (!has(f, Key::death) && has(f, Key::behave1)) with_boss(f, select_brawler_behaviour);
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, E::type) == effect_kind::inert_24; },
      [&](InstanceList&) { charged_bolt_effects(f); });
  // Tested after the behaviour step, so a move chosen above takes its first step in this same
  // pass.
  if (behaviour_is(f, Behaviour::move)) with_boss(f, run_brawler_moves);
  punch_release(f);
  with_boss(f, brawler_life);
  // me-bezier is the jump's rate per second, and 0 means no jump. At 0.9 and 60 passes a second,
  // me-lerp grows by 0.015 a pass.
  if (get(f, Key::bezier) > 0) brawler_bezier_step(f);
  if (has(f, Key::death)) brawler_death_sequence(f);
  with_boss(f, brawler_anchor_speech);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return value(g, alt::Gadget::kind) == brawler_gadget::glass_panel; },
      [&](InstanceList&) { brawler_glass_break(f); });
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, bar_piece, [&](InstanceList&) { boss_bar(f); });
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return !d.is_destroyed() && value(d, alt::Demo::id) == 1; },
      [&](InstanceList&) { ally_from_actor(f); });
  // Comes after the actor's conversion, so a new ally can already act in the pass that made him.
  ally_events(f);
}
