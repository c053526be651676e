// The fire boss fight's root: the set-up, the behaviour, the moves, the bar, the death and the
// camera hold, in that order on every pass; the keys the fight's files share; the set-up itself,
// the behaviour's opening and attack cycle, the move dispatcher, and his hits and body sync.

#include <SDL_keycode.h>
#include <array>
#include <cmath>

#include "game/areas/area09/fire_boss.h"
#include "game/common/boss_health_bar.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/keys.h"

namespace fire_boss {

namespace {
constexpr float kHitBoxSide = 8;
constexpr double kBurnDamage = 7;
}  // namespace

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::start, "me-start"},
    {Key::trail, "me-trail"},
    {Key::center, "me-center"},
    {Key::move1, "me-move1"},
    {Key::move2, "me-move2"},
    {Key::move3, "me-move3"},
    {Key::move4, "me-move4"},
    {Key::move5, "me-move5"},
    {Key::move6, "me-move6"},
    {Key::ignited, "me-ignited"},
    {Key::ignited2, "me-ignited2"},
    {Key::ignitetime, "me-ignitetime"},
    {Key::from_x, "me-wasx"},
    {Key::from_y, "me-wasy"},
    {Key::to_x, "me-gox"},
    {Key::to_y, "me-goy"},
    {Key::peak_x, "me-peakx"},
    {Key::peak_y, "me-peaky"},
    {Key::along, "me-lerp"},
    {Key::el_move, "el-move"},
    {Key::el_move2, "el-move2"},
    {Key::landing, "me-landing"},
    {Key::behave1, "me-behave1"},
    {Key::behave2, "me-behave2"},
    {Key::behave3, "me-behave3"},
    {Key::scroll, "me-scroll"},
    {Key::wait, "me-wait"},
    {Key::betweenattack, "me-betweenattack"},
    {Key::makeignite, "me-makeignite"},
    {Key::fellover, "me-fellover"},
    {Key::grabber, "me-grabber"},
    {Key::movefloor, "me-movefloor"},
    {Key::followfloor, "me-followfloor"},
    {Key::death, "me-death"},
    {Key::death2, "me-death2"},
    {Key::death3, "me-death3"},
    {Key::point_x, "bezierx"},
    {Key::point_y, "beziery"},
};
// Fight keys are named in code by Key and stored under the texts of the table above; a key used
// through this lookup needs its row there.
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

bool is_boss(const FrameObject& n) {
  return value(n, alt::NPC::type) == npc_kind::section_boss;
}
bool is_side_marker(const FrameObject& g) {
  return value(g, alt::Gadget::kind) == gadget_kind::carrier_box;
}
// Other instances of this type may carry another role; the fight narrows its selections with this
// test so that its body code does not touch them.
bool is_body(const FrameObject& b) { return value(b, alt::N_Bluvanek::role) == 0; }

// Both halves must exist, the NPC that takes the hits and the body that is drawn, because the
// moves and the hits pair one with the other.
bool boss_present(GameFrame& f) {
  bool box = false, body = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { box = box || is_boss(n); });
  for_each_instance(f, type_id::N_Bluvanek, [&](FrameObject& b) { body = body || is_body(b); });
  return box && body;
}

// This clears the six move keys, the leap's progress and the trail, but leaves burning and
// behaviour alone. What should outlast the reset must be set after it, as start_move does with its
// move and the death with its trail.
void reset_boss_moves(GameFrame& f) {
  f.params.count = 0;
  SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
  SelectionGuard bodies(f, type_id::N_Bluvanek, SelectionStart::select_all);
  // Without the fight's own state there are no keys to clear, and the call ends here.
  if (!f.state<Area09State>().fire_boss) return;
  for (Key k : {Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::along, Key::trail}) {
    set(f, k, 0);
  }
}

// The sound is placed at the x of the boss's box, and kBossLists names the lists whose selections
// the call has to keep for the code that goes on afterwards.
void boss_sound(GameFrame& f, int sound, double frequency, double volume) {
  play_sound_call(f, sound_id::from_number(sound), frequency, boss_box(f).exact_x, volume, kBossLists);
}
void boss_random(GameFrame& f, const char* layer, double x, double y, std::string_view list) {
  spawn_random_call(f, layer, x, y, list, kBossLists);
}
void boss_effect(GameFrame& f, const char* layer, double x, double y, std::string_view list) {
  spawn_effect_call(f, layer, x, y, list, kBossLists);
}

void hit_protagonist(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  // The hit box is centred on a point half his height above his position: at y 576 with a height
  // of 94 that is 529.
  const double y = mother->exact_y - sprite_of(*mother).get_height() / 2;
  projectile::new_hit_box(f, std::trunc(mother->exact_x), std::trunc(y), level_layer::sprites, kHitBoxSide, kBurnDamage,
              hit_target::protagonist);
}

}  // namespace fire_boss

namespace {

using namespace fire_boss;

// While "me-scroll" is 0 and no cutscene holds the protagonist, the camera glides to the arena's
// centre at y 376.
void hold_camera(GameFrame& f) {
  if (!has(f, Key::scroll)) return;
  set(f, Key::scroll, std::trunc(get(f, Key::scroll)));
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother != nullptr && value(*mother, alt::Mother::cutscene) == 1) return;
  // Because the value was truncated above, 0.7 counts as 0 and holds the camera too.
  if (get(f, Key::scroll) != 0) return;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::slidex) = get(f, Key::center);
    value(*scroll, alt::Scroll::slidey) = 376;
  }
}

}  // namespace

// The behaviour runs before the moves, so a move it picks begins in the same pass. The hits come
// after the moves, so the body is synced to where the move has put the box, and the death comes
// after the hits, so its first step follows at once.
void run_section9_fire_boss_group(GameFrame& f) {
  if (!has(f, Key::start)) start_fire_boss_fight(f);
  if (!has(f, Key::death) && boss_present(f) && has(f, Key::behave1)) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss,
              [&](InstanceList&) { select_fire_boss_behaviour(f); });
  }
  if (!has(f, Key::death) && boss_present(f)) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList&) {
      // The move code works on whatever is selected, so both lists are narrowed to the boss and
      // his body first; the guard gives the body list back its old selection at the end of the
      // block.
      SelectionGuard bodies(f, type_id::N_Bluvanek, SelectionStart::select_all);
      keep_selected(f.instances(type_id::N_Bluvanek), is_body);
      run_fire_boss_moves(f);
    });
  }
  if (get(f, Key::followfloor) > 0) follow_side_marker(f);
  run_fire_boss_effects(f);
  if (get(f, Key::el_move) > 0) {
    with_kept(f, type_id::Gadget, SelectionStart::select_all, is_side_marker, [&](InstanceList&) { move_side_markers(f); });
  }
  if (boss_present(f)) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList&) {
      SelectionGuard bodies(f, type_id::N_Bluvanek, SelectionStart::select_all);
      keep_selected(f.instances(type_id::N_Bluvanek), is_body);
      fire_boss_hits_and_death(f);
    });
  }
  with_kept(f, type_id::N_Bluvanek, SelectionStart::select_all, is_body,
            [&](InstanceList&) { fire_boss_landing_animation(f); });
  run_fire_boss_afterimages(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& p) { return is_boss_bar_piece(p); },
            [&](InstanceList&) { copy_boss_health_to_bar(f); });
  if (has(f, Key::death)) with_kept(f, type_id::N_Bluvanek, SelectionStart::select_all, is_body, [&](InstanceList&) { fire_boss_death(f); });
  hold_camera(f);
}

// The fire boss fight's set-up: the boss's box and body, his hit points, the fight's keys and the
// arena's side markers; the hazards lifted when the fight proper begins; the bar's fill.

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace G = alt::Gadget;

constexpr double kHealth = 4000, kShortHealth = 3100;
constexpr double kHazardLift = 176;

// These keys exist from the set-up on. The behaviour's own keys are not among them:
// select_fire_boss_behaviour creates those when the fight proper begins.
constexpr KeyDefault<Key> kStartKeys[] = {
    {Key::start, 0},   {Key::trail, 0},      {Key::center, 1280},   {Key::move1, 0},      {Key::move2, 0},
    {Key::move3, 0},   {Key::move4, 0},      {Key::move5, 0},       {Key::move6, 0},      {Key::ignited, 0},
    {Key::ignited2, 1}, {Key::ignitetime, 0}, {Key::from_x, 0},       {Key::from_y, 0},       {Key::to_x, 0},
    {Key::to_y, 0},     {Key::peak_x, 0},      {Key::peak_y, 0},       {Key::along, 0},       {Key::el_move, 0},
    {Key::el_move2, 0}, {Key::landing, 0},
};

bool hazard(const FrameObject& g) { return value(g, G::kind) == gadget_kind::electric_trap; }

Sprite& create_boss(GameFrame& f) {
  Sprite& n = new_sprite(f, type_id::NPC, 1728, 0, level_layer::collisions);
  value(n, N::type) = npc_kind::section_boss;
  // The body sync places the box on its target values from the first pass on: they start where
  // the box is, not at the room's corner.
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
  value(n, N::enabled) = 0;
  value(n, N::health) = value(n, N::maxhealth) = kHealth;
  value(n, N::decelerate) = 1000;
  value(n, N::width) = 22;
  value(n, N::height) = 94;
  // He starts at x 1728, right of the centre at 1280, so -1 turns him towards the arena. The body
  // sync later uses the direction as a factor of the width.
  value(n, N::direction) = -1;
  value(n, N::deathstyle) = 2;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  n.set_width(22);
  n.set_height(94);
  return n;
}

}  // namespace

void start_fire_boss_fight(GameFrame& f) {
  Sprite& n = create_boss(f);
  // The box lies on the collision layer and the body on the sprite layer; they start at the same
  // point, and fire_boss_sync_body keeps them together.
  Sprite& body = new_sprite(f, type_id::N_Bluvanek, std::trunc(n.exact_x), std::trunc(n.exact_y), level_layer::sprites);
  if (FrameObject* companion = first_of(f, type_id::N_Yeska)) body.move_behind(*companion);
  body.flags |= kFlagShaderOff;

  const double challenge = global_number(f, global_value::challenge_level);
  // The later tests win: challenge level 1 leaves 4000, level 2 lowers it to 3100, and the boss
  // rush gives 3100 at whatever level. Health and maximum change together, so the bar starts full.
  if (challenge > 0) value(n, N::health) = value(n, N::maxhealth) = kHealth;
  if (challenge == 2) value(n, N::health) = value(n, N::maxhealth) = kShortHealth;
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) value(n, N::health) = value(n, N::maxhealth) = kShortHealth;

  insert_all(f, kStartKeys);

  // The centre can be read only now, after insert_all has stored it.
  const double center = get(f, Key::center);
  with_kept(f, type_id::Gadget, SelectionStart::select_all, is_side_marker, [&](InstanceList& list) {
    // value7 and value10 take the marker's side, -1 left of the centre and 1 right of it, and
    // value8 its starting height. The death later uses value10 to put the markers back.
    for_each_selected(list, [&](FrameObject& g) { value(g, G::value7) = sign(g.exact_x - center); });
    for_each_selected(list, [&](FrameObject& g) { value(g, G::value10) = value(g, G::value7); });
    for_each_selected(list, [&](FrameObject& g) { value(g, G::value8) = g.exact_y; });
  });
}

void raise_fire_boss_hazards(GameFrame& f) {
  with_kept(f, type_id::Gadget, SelectionStart::select_all, hazard, [&](InstanceList& gadgets) {
    for_each_selected(gadgets, [](FrameObject& g) { g.set_y(g.exact_y - kHazardLift); });
    // value11 is worked out from two of the hazard's other values and does not depend on the lift
    // just made.
    for_each_selected(gadgets, [](FrameObject& g) { value(g, G::value11) = value(g, G::value10) + value(g, G::value9); });
    // Each kind-24 effect is paired with the hazards in turn (the n-th effect with the n-th
    // hazard, cycling) and rises only when it belongs to its partner.
    SelectionGuard effects(f, type_id::Effects, SelectionStart::select_all);
    InstanceList& list = f.instances(type_id::Effects);
    keep_selected(list, [](const FrameObject& e) {
      return value(e, alt::Effects::type) == effect_kind::inert_24;
    });
    int i = 0;
    // This needs the kind filter to have run on its own before it: the counter must number just
    // the kind-24 effects, or they would be matched with other hazards.
    keep_selected(list, [&](const FrameObject& e) {
      const FrameObject& g = *gadgets.paired(i++);
      return value(e, alt::Effects::variable) == value(g, G::id);
    });
    for_each_selected(list, [](FrameObject& e) { e.set_y(e.exact_y - kHazardLift); });
  });
}

void copy_boss_health_to_bar(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList& npcs) {
    // Bar pieces take the bosses in turn, and the counter goes back to 0 before the second loop so
    // that a piece gets its health and its maximum from the same boss.
    int i = 0;
    for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
      value(p, alt::HudPiece::BossBar::health) = value(*npcs.paired(i++), N::health);
    });
    i = 0;
    for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
      value(p, alt::HudPiece::BossBar::max_health) = value(*npcs.paired(i++), N::maxhealth);
    });
  });
}

}  // namespace fire_boss

// The fire boss's behaviour: the opening (Ignite, a short pause, Wall kick), then the attack cycle
// of a wait, a re-ignition or a grab, and a picked move; and the floor move's countdown.

namespace fire_boss {

namespace {

constexpr double kFloorShiftCountdown = 1200;
constexpr double kOpeningPause = 10;
constexpr double kReachX = 512, kReachY = 60;


// The reset has to come first, since it clears "me-move1", which the second line fills.
void start_move(GameFrame& f, Move m) {
  reset_boss_moves(f);
  set_move(f, m);
}

void fire_boss_opening(GameFrame& f) {
  if (get(f, Key::behave2) == as_number(CycleStep::start)) {
    // Adding 1 takes the key off the start value, so Ignite is begun once. The count then stands
    // still until "me-move1" is clear again, and the ticks after that up to 10 are the pause.
    add(f, Key::behave2, 1);
    start_move(f, Move::ignite);
  }
  if (state_is(f, Key::move1, Move::none)) add(f, Key::behave2, frame_units());
  if (get(f, Key::behave2) >= kOpeningPause) {
    // The wall kick counts as a move under way, and "me-behave2" returns to its start so that the
    // attack cycle begins from its first step when the kick is over.
    set_behaviour(f, Behaviour::move_running);
    set_state(f, Key::behave2, CycleStep::start);
    start_move(f, Move::wall_kick);
  }
}

void start_fire_boss_wait(GameFrame& f) {
  // A fresh countdown is 30 to 59 ticks. The -1 that fire_boss_grab_check leaves is not 0, so no
  // countdown is drawn right after a grab; cycle_pick has to put the key back to 0 first.
  if (get(f, Key::grabber) == 0) set(f, Key::grabber, 30 + random_int(30));
  // The last pick limits the next one. After hops or a dive (1) the choice is drawn again from 0
  // to 2, which leaves out both. After a leap (-1) a drawn 0, another leap, is replaced by 1 to 4.
  if (get(f, Key::betweenattack) == 1) set(f, Key::behave3, random_int(3));
  if (get(f, Key::betweenattack) == -1 && get(f, Key::behave3) == 0) {  // not a state: a count drawn
    set(f, Key::behave3, 1 + random_int(4));
    set(f, Key::betweenattack, 0);
  }
}

void fire_boss_wait(GameFrame& f) {
  // A fall cuts the wait short: the flag is used up and the wait set to 0, so the attack follows
  // in this same pass.
  if (get(f, Key::fellover) == 1) {
    set(f, Key::fellover, 0);
    set(f, Key::wait, 0);
  }
  if (get(f, Key::wait) <= 0) {
    set(f, Key::wait, 0);
    set_state(f, Key::behave2, CycleStep::attacking);
  }
}

void fire_boss_reignite_check(GameFrame& f) {
  // The draw gives 0, 1 or 2, so while he is not burning two draws in three light him again.
  // start_move then clears "me-move2", which Ignite needs as its own clock from 0.
  if (get(f, Key::ignited) == as_number(Burning::normal) && get(f, Key::makeignite) != 1) set(f, Key::move2, random_int(3));
  if (get(f, Key::move2) != 0) set(f, Key::makeignite, 1);  // not a state: a draw
  if (get(f, Key::makeignite) == 1) {
    start_move(f, Move::ignite);
    set(f, Key::makeignite, 0);
  }
}

void fire_boss_grab_check(GameFrame& f) {
  // The check beyond this line is reached on the pass in which the countdown runs out. If the
  // protagonist is out of reach then, the chance is gone until a new countdown is drawn.
  if (get(f, Key::grabber) > 0) return;
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  const int near = count_where(f, type_id::NPC, SelectionStart::keep, [&](const FrameObject& n) {
    // Both limits are inclusive: a boss at x 1728 reaches a protagonist at 1216, 512 away, if
    // their heights differ by 60 or less.
    return std::abs(n.exact_x - mother->exact_x) <= kReachX && std::abs(n.exact_y - mother->exact_y) <= kReachY;
  });
  if (near == 0) return;
  start_move(f, Move::grab);
  // Moving to the attacking step lets the later rows of the cycle hand over to the grab in the
  // same pass; cycle_pick finds a move already set and leaves it.
  set_state(f, Key::behave2, CycleStep::attacking);
  set(f, Key::grabber, -1);
}

struct Pick {
  Move move;
  // Stored in "me-betweenattack" when the row is picked, this limits the draw of the following
  // cycle: -1 bars a second leap, 1 bars hops and dive, 0 bars nothing.
  double between;
};
// The order of the rows is part of the rules, because start_fire_boss_wait excludes moves by
// index: leap must stay at 0, and hops and dive must stay at 3 and 4.
constexpr Pick kPicks[] = {
    {Move::leap, -1}, {Move::flips, 0}, {Move::wall_kick, 0}, {Move::hops, 1}, {Move::dive, 1},
};

void pick_fire_boss_move(GameFrame& f) {
  const int choice = trunc_i32(get(f, Key::behave3));
  // The range test protects the table lookup; a number outside 0 to 4 picks no move.
  if (choice < 0 || choice > 4) return;
  Move m = kPicks[choice].move;
  // The wall kick is kept for a burning boss; otherwise he does the flips, whose row has the same
  // 0 for the next draw.
  if (m == Move::wall_kick && get(f, Key::ignited) < 1) m = Move::flips;
  set_move(f, m);
  set(f, Key::betweenattack, kPicks[choice].between);
}

void start_floor_move(GameFrame& f) {
  const double m = get(f, Key::move1);
  const auto is = [m](Move move) { return m == as_number(move); };
  // Of the moves in kPicks this leaves flips, hops and dive to go with a moving floor.
  const bool floor_move_with = m > as_number(Move::none) && !is(Move::ignite) && !is(Move::grab) && !is(Move::wall_kick) &&
                               !is(Move::knock_down) && !is(Move::leap);
  // A countdown still above 0 blocks the floor. Once it starts, the next countdown is 500 to 999
  // ticks.
  if (get(f, Key::movefloor) > 0 || !floor_move_with) return;
  set_state(f, Key::el_move, FloorState::moving);
  set(f, Key::movefloor, 500 + random_int(500));
}

// The attack cycle's steps, in the order the cycle runs them: a step that moves "me-behave2" on
// lets the later rows of the new step run in the same pass.
void cycle_start(GameFrame& f) {
  set_state(f, Key::behave2, CycleStep::waiting);
  // The caller has narrowed the list to the boss, so there is a first one to read. The wait is his
  // share of health times 80, plus 30: 110 ticks at full health, 70 at half, and close to 30 near
  // the end.
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  const float health = static_cast<float>(value(*n, alt::NPC::health));
  const float maxhealth = static_cast<float>(value(*n, alt::NPC::maxhealth));
  // A boss without a maximum waits as at none left.
  const float share = maxhealth != 0 ? health / maxhealth : 0.0f;
  set(f, Key::wait, static_cast<double>(share * 80.0f + 30.0f));
  set(f, Key::behave3, random_int(5));
  // This comes after the draw of the next move, because it may replace that draw.
  start_fire_boss_wait(f);
}
void cycle_wait(GameFrame& f) {
  add(f, Key::wait, -frame_units());
  fire_boss_wait(f);
}
// The grab's countdown, while it has one.
void cycle_grab_countdown(GameFrame& f) {
  if (get(f, Key::grabber) <= 0) return;
  add(f, Key::grabber, -frame_units());
  fire_boss_grab_check(f);
}
// A move picked while none runs.
void cycle_pick(GameFrame& f) {
  if (!state_is(f, Key::move1, Move::none)) return;
  // The reset clears what the last move left in its keys before the new one is set, and the 0 then
  // given to the grab's key lets the next cycle draw a new countdown.
  reset_boss_moves(f);
  set(f, Key::grabber, 0);
  pick_fire_boss_move(f);
}
// A move under way hands the behaviour over to it.
void cycle_hand_over(GameFrame& f) {
  if (get(f, Key::move1) <= as_number(Move::none)) return;
  set_behaviour(f, Behaviour::move_running);
  // The cycle is put back to its start now, so that it begins with a new wait when the move has
  // ended.
  set_state(f, Key::behave2, CycleStep::start);
  set(f, Key::behave3, 0);  // not a state: a count drawn
  start_floor_move(f);
}

using CycleStepFn = void (*)(GameFrame&);
// The step is asked for again before each row, which is why one step can have several rows. A wait
// that has just ended has left the waiting step, so the grab's countdown is passed over in that
// pass.
constexpr StateStep<CycleStep, CycleStepFn> kCycleSteps[] = {
    {CycleStep::start, cycle_start},                   // the wait drawn counts down at once
    {CycleStep::waiting, cycle_wait},
    {CycleStep::attacking, fire_boss_reignite_check},  // a wait that ends may re-ignite him
    {CycleStep::waiting, cycle_grab_countdown},        // a grab in range attacks at once
    {CycleStep::attacking, cycle_pick},                // no pick while a move is set
    {CycleStep::attacking, cycle_hand_over},           // the move set takes over in the same pass
};

void fire_boss_attack_cycle(GameFrame& f) {
  run_steps_in_order(kCycleSteps, [&f] { return exact_state<CycleStep>(f, Key::behave2); }, f);
}

// A move that has ended leaves the behaviour to the attack cycle.
void fire_boss_move_ended(GameFrame& f) {
  if (state_is(f, Key::move1, Move::none)) set_behaviour(f, Behaviour::attack_cycle);
}

using BehaviourStep = void (*)(GameFrame&);
constexpr StateStep<Behaviour, BehaviourStep> kBehaviourSteps[] = {
    {Behaviour::opening, fire_boss_opening},          // an opening that ends ...
    {Behaviour::move_running, fire_boss_move_ended},  // ... and a move that ends ...
    {Behaviour::attack_cycle, fire_boss_attack_cycle},  // ... run the cycle's step in the same pass
};

}  // namespace

void select_fire_boss_behaviour(GameFrame& f) {
  // The missing key marks the first pass of the fight proper: the keys, the health bar and the
  // lifted hazards come once, together.
  if (!has(f, Key::behave2)) {
    for (Key k : {Key::behave2, Key::behave3, Key::wait, Key::betweenattack, Key::makeignite, Key::fellover,
                  Key::grabber}) {
      insert(f, k, 0);
    }
    insert(f, Key::movefloor, kFloorShiftCountdown);
    insert(f, Key::followfloor, 0);
    show_boss_health_bar_call(f, 0, 0, {type_id::NPC, type_id::N_Bluvanek});
    raise_fire_boss_hazards(f);
  }
  run_steps_in_order(kBehaviourSteps, [&f] { return exact_state<Behaviour>(f, Key::behave1); }, f);
  // The floor's countdown runs in whatever behaviour he is, but stands still while the floor
  // moves. From 1200 ticks the first floor move can come after about 20 s.
  if (get(f, Key::movefloor) > 0 && get(f, Key::el_move) == as_number(FloorState::still)) add(f, Key::movefloor, -frame_units());
}

}  // namespace fire_boss

// The fire boss's move dispatcher: the developer keys, the move of the moment ("me-move1"), the
// burning state on every pass, and the protagonist's and companion's release once a grab is over.
// The moves are in fire_boss_leaps.cpp and fire_boss_grab.cpp.

namespace fire_boss {

namespace {

constexpr double kHiddenOffset = 720;

bool move_is(GameFrame& f, Move m) { return get(f, Key::move1) == as_number(m); }

void fire_boss_debug_move_keys(GameFrame& f) {
  for (int digit = 1; digit <= 9; ++digit) {
    // The digit keycodes follow one another, so adding the digit to that of 0 gives its key. Shift
    // with 8 creates the behaviour key that the fight's root waits for; the other digits are
    // written as the number of the move itself.
    if (!is_key_pressed(SDLK_0 + digit)) continue;
    if (digit == 8) {
      insert(f, Key::behave1, as_number(Behaviour::opening));
      continue;
    }
    reset_boss_moves(f);
    set(f, Key::move1, digit);
  }
}

void fire_boss_debug_keys(GameFrame& f) {
  const bool shift = is_key_down(SDLK_LSHIFT);
  if (shift) fire_boss_debug_move_keys(f);
  if (!shift && is_key_pressed(SDLK_n)) set(f, Key::ignited, get(f, Key::ignited) * -1);
  // Taking the value from 1 swaps 0 and 1. From -1 it gives 2, which the limit below brings back
  // to burning.
  if (shift && is_key_pressed(SDLK_n)) set(f, Key::ignited, 1 - get(f, Key::ignited));
  if (get(f, Key::ignited) > 1) set_state(f, Key::ignited, Burning::burning);
  if (get(f, Key::ignited) < -1) set_state(f, Key::ignited, Burning::cooling);
  InstanceList& npcs = f.instances(type_id::NPC);
  if (!shift && is_key_down(SDLK_m)) {
    for_each_selected(npcs, [&](FrameObject& n) {
      // The stored target is written, not the sprite, because the body sync places the box from
      // these values later in the pass.
      value(n, alt::NPC::x) = f.get_mouse_x();
      value(n, alt::NPC::y) = f.get_mouse_y();
    });
  }
  if (shift && is_key_down(SDLK_m)) {
    FrameObject* scroll = first_of(f, type_id::Scroll);
    const double scroll_x = scroll != nullptr ? scroll->exact_x : 0;
    const double center = get(f, Key::center);
    // He goes 448 from the centre, to x 832 or 1728, on the side of the view where he now is. The
    // box has not moved yet when the last loop reads its position, so he faces the middle of the
    // view.
    for_each_selected(npcs, [&](FrameObject& n) { value(n, alt::NPC::x) = center + 448 * sign(n.exact_x - scroll_x); });
    for_each_selected(npcs, [](FrameObject& n) { value(n, alt::NPC::y) = 576; });
    for_each_selected(npcs, [&](FrameObject& n) { value(n, alt::NPC::direction) = sign(scroll_x - n.exact_x); });
  }
}

bool grabbed_companion(FrameObject& c) {
  return static_cast<Sprite&>(c).animation_is("Grabbed");
}

void release_companion(GameFrame& f) {
  // As long as the grab runs, nothing is released. Afterwards a companion still playing "Grabbed"
  // shows that the player has yet to be unlocked.
  if (move_is(f, Move::grab)) return;
  with_kept(f, type_id::N_Yeska, SelectionStart::select_all, grabbed_companion, [&](InstanceList&) {
    f.params.count = 0;
    // The unlocking works with the full lists; the guard then restores the narrowed ones that the
    // remaining moves need.
    SelectionGuard all(f, {type_id::NPC, type_id::N_Yeska, type_id::N_Bluvanek}, SelectionStart::select_all);
    player::unlock_player_now(f);
  });
}

}  // namespace

// The moves that run from tables, in the dispatcher's order: a move that ends hands on to the
// move it starts in the same pass when that move's row comes later.
using MoveStep = void (*)(GameFrame&);
constexpr StateStep<Move, MoveStep> kAerialMoves[] = {
    {Move::hops, fire_boss_hops},
    {Move::flips, fire_boss_flips},
};
// These are kept apart from the aerial moves because the grab's steps and the releases run between
// the two tables.
constexpr StateStep<Move, MoveStep> kLateMoves[] = {
    {Move::dive, fire_boss_dive},
    {Move::wall_kick, fire_boss_wall_kick},
    {Move::knock_down, fire_boss_knock_down},
    {Move::leap, fire_boss_leap},
};

void run_fire_boss_moves(GameFrame& f) {
  const auto move = [&f] { return fight_keys::state<Move>(f, Key::move1); };
  if (global_number(f, global_value::debug_mode) == 1) fire_boss_debug_keys(f);
  if (move_is(f, Move::ignite)) {
    // Ignite's clock advances in ticks, 60 a second, before the move reads it.
    add(f, Key::move2, dt() * 60);
    fire_boss_ignite(f);
  }
  update_fire_boss_burning(f);
  run_steps_in_order(kAerialMoves, move, f);
  // The move is tested again before each of the grab's steps, since the step before may have ended
  // it. Not burning he grabs, burning he walks, and the retreat leap follows in both cases.
  if (get(f, Key::ignited) < 1 && move_is(f, Move::grab)) fire_boss_grab(f);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  // An offset of exactly 720 is taken as the mark of being hidden for the grab; other offsets are
  // left alone.
  if (!move_is(f, Move::grab) && tavik != nullptr && value(*tavik, alt::Tavik::offy) == kHiddenOffset) {
    value(*tavik, alt::Tavik::offy) = 0;
  }
  release_companion(f);
  if (get(f, Key::ignited) >= 1 && move_is(f, Move::grab)) fire_boss_burning_walk(f);
  if (move_is(f, Move::grab)) fire_boss_retreat_leap(f);
  run_steps_in_order(kLateMoves, move, f);
}

}  // namespace fire_boss

// The fire boss's hits, the start of his death and the body sync: a hit of damage type 6 knocks
// him down, a health of 0 or less starts the death (music, the last leap's keys, the final scene),
// and while he lives his box follows its target values and his body follows his box, with the
// hurt shake and red tint and the shakes of the grab and the shock.

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace G = alt::Gadget;

constexpr double kKnockDownHit = 6;
constexpr int kDeathCry = 78;
constexpr double kArenaFloorY = 576;

void fire_boss_knockdown_on_hit(GameFrame& f) {
  // The hit has no effect while he burns, while he is igniting, or while an earlier fall is still
  // flagged.
  if (get(f, Key::ignited) >= 1 || state_is(f, Key::move1, Move::ignite) || get(f, Key::fellover) != 0) return;
  reset_boss_moves(f);
  set_move(f, Move::knock_down);
}

void fire_boss_place_protagonist(GameFrame&, InstanceList& markers, FrameObject& mother) {
  const double facing = value(mother, alt::Mother::direction);
  // A marker's value10 is its side and he has just been turned to the centre, so the one that
  // differs is on his own side: at x 1000 he faces 1, the marker with -1 is kept, and he goes to
  // 832.
  keep_selected(markers, [&](FrameObject& g) { return value(g, G::value10) != facing; });
  if (FrameObject* first = first_selected(markers)) value(mother, alt::Mother::x) = first->exact_x;
}

void fire_boss_death_setup(GameFrame& f) {
  reset_boss_moves(f);
  // He stops burning and the floor stops moving as he dies: neither has a place in the death.
  set_state(f, Key::ignited, Burning::normal);
  set_state(f, Key::el_move, FloorState::still);
  set(f, Key::el_move2, 0);
  pause_channel(fire_boss_sound::floor_channel);
  play_sound_call(f, static_cast<sound_id::SoundId>(kDeathCry), 0.8, 0, -5, kBossLists);
  set(f, Key::trail, 1);
  // The last leap starts where the box is, lands at the centre at y 624 and has its peak at y
  // -100; from x 1728 the peak lies at 1504, halfway to 1280.
  FrameObject& boss = *first_selected(f.instances(type_id::NPC));
  set(f, Key::from_x, boss.exact_x);
  set(f, Key::from_y, boss.exact_y);
  set(f, Key::to_x, get(f, Key::center));
  set(f, Key::to_y, 624);
  set(f, Key::peak_x, curve_jump::midway(get(f, Key::to_x), get(f, Key::from_x)));
  set(f, Key::peak_y, -100);
  const double center = get(f, Key::center);
  each_body(f, [](Sprite& b) { b.set_animation("Shot"); });
  for_each_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& o) {
    Sprite& b = static_cast<Sprite&>(o);
    // The sign of the width mirrors the picture, so the body faces according to the side of the
    // centre on which he died.
    b.set_width(static_cast<float>(2.0 * b.image_width() * sign(b.exact_x - center)));
  });
  each_body(f, [](Sprite& b) { b.flags |= kFlagShaderOff; });
  each_body(f, [](Sprite& b) {
    b.force_frame(1);
    b.stop_animation();
  });
  each_body(f, [](Sprite& b) { b.set_animation_speed(6); });
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "HUD", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,400", kBossLists);
  }
  {
    f.params.count = 0;
    // Locking the player works with the full lists, and the boss's selections come back when the
    // block ends.
    SelectionGuard all(f, {type_id::NPC, type_id::N_Bluvanek}, SelectionStart::select_all);
    player::reset_and_lock_player(f);
  }
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    Sprite& s = static_cast<Sprite&>(y);
    s.set_animation("Shotgun Idle");
    s.restart_animation();
  });
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  // The cutscene value also makes hold_camera stop steering the view.
  value(*mother, alt::Mother::cutscene) = 1;
  value(*mother, alt::Mother::y) = kArenaFloorY;
  value(*mother, alt::Mother::direction) = sign(center - mother->exact_x);
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) global_number(f, global_value::slow_motion_timer) = 200;
  with_kept(f, type_id::Gadget, SelectionStart::select_all,
            [](FrameObject& g) { return value(g, G::kind) == gadget_kind::carrier_box; },
            [&](InstanceList& markers) {
              // The floor may have carried the markers away; value10 times 448 puts them back at
              // 832 and 1728. They must be in place, and his direction set, before the protagonist
              // is placed by them.
              for_each_selected(markers, [&](FrameObject& g) { g.set_x(value(g, G::value10) * 448 + center); });
              for_each_selected(markers, [](FrameObject& g) { g.set_y(kArenaFloorY); });
              fire_boss_place_protagonist(f, markers, *mother);
            });
}

void fire_boss_sync_body(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  InstanceList& bodies = f.instances(type_id::N_Bluvanek);
  for_each_selected(npcs, [](FrameObject& n) {
    // The direction multiplies the body's width below, so a 0 would make him vanish.
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  });
  // The moves write exact target values; the box stands on whole pixels and the body copies it
  // from there.
  for_each_selected(npcs, [](FrameObject& n) { n.set_x(round_half_up(value(n, N::x))); });
  for_each_selected(npcs, [](FrameObject& n) { n.set_y(round_half_up(value(n, N::y))); });
  for_each_selected(bodies, [&](FrameObject& b, int i) {
    FrameObject& n = *npcs.paired(i);
    b.set_position(n.exact_x, n.exact_y);
  });
  for_each_selected(bodies, [&](FrameObject& o, int i) {
    Sprite& b = static_cast<Sprite&>(o);
    // The body is drawn at twice its image's width, and a direction of -1 mirrors it: an image 64
    // wide gives 128 or -128.
    b.set_width(static_cast<float>(b.image_width() * 2 * value(*npcs.paired(i), N::direction)));
  });
  const int hurt = count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) {
    const double v = value(n, N::vulnerable);
    // The hurt look lasts while the value is above -25 and no higher than -10.
    return v <= -10 && v > -25;
  });
  if (hurt > 0) {
    // The hurt boxes among the selected ones are the partners here.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(npcs, [](FrameObject& n) {
      const double v = value(n, N::vulnerable);
      return v <= -10 && v > -25;
    });
    for_each_selected(bodies, [&](FrameObject& b, int i) {
      FrameObject& n = *npcs.paired(i);
      const double dy = random_int(17);
      const double dx = random_int(17);
      // Each draw is 0 to 16, so the body jumps up to 8 pixels either way around the box, which
      // itself stays put.
      b.set_position(n.exact_x - 8 + dx, n.exact_y - 8 + dy);
    });
    for_each_selected(bodies, [](FrameObject& b) { b.color = Color{255, 0, 0, b.color.a}; });
  }
  if (get(f, Key::move1) == as_number(Move::grab) && get(f, Key::move6) > 0) {
    for_each_selected(bodies, [&](FrameObject& b, int i) {
      FrameObject& n = *npcs.paired(i);
      // The shake runs sideways, up to 10 pixels, and replaces the position set above for as long
      // as "me-move6" lasts, counted down here at 60 a second.
      b.set_position(n.exact_x - 10 + random_int(21), n.exact_y);
    });
    add(f, Key::move6, -dt() * 60);
  }
  if (get(f, Key::move1) == as_number(Move::knock_down) && get(f, Key::move4) > 0) {
    for_each_selected(bodies, [&](FrameObject& b, int i) {
      FrameObject& n = *npcs.paired(i);
      const double r1 = random_int(32768);
      const double r2 = random_int(32768);
      // Dividing a draw of at most 32767 by 3641 and rounding down gives 0 to 8, so the shake is
      // at most 4 pixels in each direction.
      b.set_position(n.exact_x - 4 + std::floor(r2 / 3641), n.exact_y - 4 + std::floor(r1 / 3641));
    });
  }
}

}  // namespace

void fire_boss_hits_and_death(GameFrame& f) {
  // The mark is cleared as it is counted, so one hit knocks him down once.
  const int hit = with_kept(f, type_id::NPC, SelectionStart::keep,
                            [](FrameObject& n) { return value(n, N::hitby) == kKnockDownHit; },
                            [](InstanceList& npcs) { for_each_selected(npcs, [](FrameObject& n) { value(n, N::hitby) = 0; }); });
  if (hit > 0) fire_boss_knockdown_on_hit(f);
  // The tint goes back to white before the sync may redden it, so the red ends as soon as the hurt
  // span does; the alpha is kept.
  for_each_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& b) { b.color = Color{255, 255, 255, b.color.a}; });
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) <= 0; },
            [&](InstanceList&) {
              if (has(f, Key::death)) return;
              // The death key is stored first: it bars this block on later passes, and the sync
              // below already finds it and leaves the body to the death.
              insert(f, Key::death, as_number(DeathPhase::flight));
              insert(f, Key::death2, 0);
              insert(f, Key::death3, 0);
              change_music_call(f, 0, 1, 2, 0, kBossLists);
              fire_boss_death_setup(f);
            });
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) > 0; },
            [&](InstanceList&) {
              if (!has(f, Key::death)) fire_boss_sync_body(f);
            });
}

}  // namespace fire_boss
