// The pull arena: a creature under the ground of the cave's arena that pulls the floor toward it.
// This file holds the encounter's root group, its start, the choice of the next attack, the
// ground probe, the hurt flash, the helpers the states share, and the defeat: the ground settles,
// the protagonist is held, the creature's body freezes and explodes piece by piece, then the boss
// rush moves on or the body drops into the ground and the closing cutscene starts. The attacks
// are in pull_arena_attacks.cpp and pull_arena_prop_blast.cpp, the floor the keys bend in
// cave_boss_room.cpp.
//
// Once the closing cutscene has started the encounter's group switches itself off: the creature's
// NPC stays at no health, and the group would otherwise find it again in its next run and start
// the whole defeat over.
#include <cmath>
#include "game/areas/area04/pull_arena.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace pull {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave, "behave"},
    {Key::yeskahill, "yeskahill"},
    {Key::safetyend, "safetyend"},
    {Key::behave4, "behave4"},
    {Key::behave2, "behave2"},
    {Key::behave3, "behave3"},
    {Key::add, "add"},
    {Key::side, "side"},
    {Key::prutt, "prutt"},
    {Key::basey, "basey"},
    {Key::multip, "multip"},
    {Key::pullx1, "pullx1"},
    {Key::pully1, "pully1"},
    {Key::pullw1, "pullw1"},
    {Key::pullx2, "pullx2"},
    {Key::pully2, "pully2"},
    {Key::pullw2, "pullw2"},
    {Key::sounding, "sounding"},
    {Key::shaking, "shaking"},
    {Key::value, "value"},
    {Key::value2, "value2"},
    {Key::balls, "balls"},
    {Key::rumble, "rumble"},
    {Key::intro, "intro"},
    {Key::basey2, "basey2"},
    {Key::blubber, "blubber"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
FrameObject* first_body(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_body(f, [&](FrameObject& d) {
    if (found == nullptr) found = &d;
  });
  return found;
}

void set_parts_spin(GameFrame& f, double spin) {
  for_each_part(f, [spin](FrameObject& e) { value(e, alt::Effects::angle) = spin; });
}

void set_npcs_vulnerable(GameFrame& f, double v) {
  for_each_instance(f, type_id::NPC, [v](FrameObject& n) { value(n, alt::NPC::vulnerable) = v; });
}


double first_x(GameFrame& f, int type) {
  FrameObject* o = first_of(f, type);
  return o == nullptr ? 0 : o->exact_x;
}
double first_y(GameFrame& f, int type) {
  FrameObject* o = first_of(f, type);
  return o == nullptr ? 0 : o->exact_y;
}

void controller_debris(GameFrame& f, const char* layer, double x, double y, double direction) {
  std::string& a = f.state<PullArenaState>().number_text;
  number_to_string_into(direction, a);
  spawn_effect_call(f, layer, x, y,
                    property_text({"AnimFrame,15,#Opacity,200,#SubOpacity,800,#MoveDir,", a, ",#MoveSpeed,1200,Angle,", a}),
                    {type_id::Demo});
}

void body_smoke(GameFrame& f, const char* layer, const char* animation, double x, double y, double dir, int range,
                int spread) {
  std::string& speed = f.state<PullArenaState>().number_text;
  number_to_string_into(random_int(range) + 100, speed);
  const double at = x - spread + random_int(2 * spread + 1);
  const char* dir_text = dir < 0 ? ",#MoveDir,-90,#MoveSpeed," : ",#MoveDir,90,#MoveSpeed,";
  spawn_effect_call(f, layer, at, y, property_text({"Animation,", animation, dir_text, speed}), {type_id::Demo});
}

}  // namespace pull

namespace {

using namespace pull;
namespace N = alt::NPC;

constexpr double kLeftLimit = 1088, kRightLimit = 1472;
constexpr double kSpriteLift = 6;
constexpr double kProbeDrop = 8;
constexpr double kChoiceTicks = 20;
constexpr double kLowHealthShare = 0.33;
constexpr double kRotationLength = 3;
constexpr double kSafetyTicks = 1000;
constexpr double kCreatureHealth = 1250;
constexpr double kCreatureSize = 112;
constexpr int kCreatureFrame = 2;
const char* const kCreatureWeaknesses = "1,1,0,1,1,1,0,1,1,1";

bool is_flat(double kind) { return kind == 1 || kind == 4 || kind == 7; }

bool any_npc(GameFrame& f, bool (*test)(const FrameObject&)) {
  return count_where(f, type_id::NPC, SelectionStart::select_all, [test](FrameObject& n) { return test(n); }) > 0;
}
bool alive(const FrameObject& n) { return value(n, N::health) > 0; }
bool dead(const FrameObject& n) { return value(n, N::health) <= 0; }

// Every -77 part behind an N_Yeska (the i-th part behind the companion at (i mod count) + 1), and
// every N_Controller the same by its own list position.
void parts_behind_companion(GameFrame& f) {
  InstanceList& companions = f.instances(type_id::N_Yeska);
  const int count = companions.size();
  if (count == 0) return;
  int i = 0;
  for_each_part(f, [&](FrameObject& e) { e.move_behind(*companions.instance(i++ % count)); });
  i = 0;
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) { c.move_behind(*companions.instance(i++ % count)); });
}

void pull_encounter_start(GameFrame& f) {
  parts_behind_companion(f);
  Sprite& n = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  value(n, N::type) = npc_kind::pull_creature;
  value(n, N::vulnerable) = 0;
  text(n, N::weaknesses) = kCreatureWeaknesses;
  value(n, N::health) = kCreatureHealth;
  value(n, N::maxhealth) = kCreatureHealth;
  value(n, N::deathstyle) = 2;
  n.force_frame(kCreatureFrame);
  value(n, N::width) = kCreatureSize;
  value(n, N::drop) = 0;
  value(n, N::height) = kCreatureSize;
  n.set_width(static_cast<float>(kCreatureSize));
  n.set_height(static_cast<float>(kCreatureSize));
  show_boss_health_bar_call(f, 1, 0, {type_id::NPC});
  // A second start (the boss rush, a replay) begins from the dive too: the keys are inserted and
  // then set, so values left from an earlier fight do not carry over. The scene keys outlive the
  // room and other fights (the hunt, the blade machine) keep their own state in "behave": kept as
  // it was, a stale value that is none of this fight's states would run no attack and no idle
  // choice, and with the creature never vulnerable the fight could not be won.
  for (Key key : {Key::behave, Key::add, Key::yeskahill, Key::side, Key::value, Key::value2, Key::behave4, Key::behave2,
                  Key::behave3, Key::safetyend}) {
    insert(f, key, 0);
    set(f, key, 0);
  }
  set_state(f, PullState::dive);
}

// The next attack, every 20 ticks of "behave4": above a third of the health, two drawn from 3, 4
// and 6, then 2; below it attack 5, its side alternating.
void pull_idle_events(GameFrame& f) {
  bool strong = false, weak = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::health) >= value(n, N::maxhealth) * kLowHealthShare) strong = true;
    if (value(n, N::maxhealth) * kLowHealthShare > value(n, N::health)) weak = true;
  });
  if (strong && get(f, Key::behave4) >= kChoiceTicks) {
    add(f, Key::behave4, -kChoiceTicks);
    if (get(f, Key::behave2) < kRotationLength) {
      add(f, Key::behave2, 1);
      set(f, Key::behave3, random_int(3));
      constexpr PullState kDrawn[] = {PullState::converge, PullState::wave, PullState::sweep};
      const int pick = trunc_i32(get(f, Key::behave3));
      if (pick >= 0 && pick < 3) {
        set_state(f, kDrawn[pick]);
        set(f, Key::add, 0);
      }
    }
    if (get(f, Key::behave2) == kRotationLength) {
      set_state(f, PullState::burst);
      set(f, Key::behave2, 0);  // the rotation's count, not a state
      set(f, Key::add, 0);
    }
  }
  if (weak && get(f, Key::behave4) >= kChoiceTicks) {
    set_state(f, PullState::prop_blast);
    set(f, Key::add, 0);
    if (get(f, Key::behave4) >= kChoiceTicks && get(f, Key::behave2) >= 0) {
      set_state(f, Key::behave2, BlastSide::left);
      add(f, Key::behave4, -kChoiceTicks);
      set(f, Key::side, -1);
    }
    if (get(f, Key::behave4) >= kChoiceTicks && get(f, Key::behave2) < 0) {
      set_state(f, Key::behave2, BlastSide::right);
      add(f, Key::behave4, -kChoiceTicks);
      set(f, Key::side, 1);
    }
  }
}

// The kind of the sloped ground segment under the movement box, which the caller has moved 8
// pixels down; the box goes back up.
void pull_ground_probe(GameFrame& f) {
  FrameObject& m = protagonist(f);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
    const double kind = value(box, alt::ObstacleBox::wall_id);
    if (!is_flat(kind) && box.overlaps(m)) set(f, Key::yeskahill, kind);
  });
  m.set_y(m.exact_y - kProbeDrop);
}

// The parts (selected) red while the creature is hurt, and the N_Controllers in their colours.
void pull_hurt_flash_events(GameFrame& f) {
  InstanceList& parts = f.instances(type_id::Effects);
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
        return value(n, N::vulnerable) >= kPartsRedFrom && value(n, N::vulnerable) <= kPartsRedTo;
      }) > 0) {
    for_each_selected(parts, [](FrameObject& e) { tint_body(e, kOpaque, 0, 0); });
  }
  int i = 0;
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
    FrameObject* part = partner(f, type_id::Effects, i++);
    if (part != nullptr) tint_body(c, part->color.r, part->color.g, part->color.b);
  });
}

// Shots (Effects kind 13) that begin to overlap an NPC are marked as hits.
void mark_shot_hits(GameFrame& f) {
  SelectionGuard guard(f, {type_id::Effects, type_id::NPC}, SelectionStart::select_all);
  InstanceList& shots = f.instances(type_id::Effects);
  if (keep_selected(shots, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::rocket_bomb; }) == 0) return;
  if (keep_new_contacts(f, shots, type_id::NPC, contact_mark::pull_arena_shots) == 0) return;
  for_each_selected(shots, [](FrameObject& e) { value(e, alt::Effects::variable6) = 1; });
}

using StateEvents = void (*)(GameFrame&);
// An attack state's step: the stuck guard's clock runs on, then the state's events (the dive and
// the converging mounds only while the creature has a body).
template <StateEvents kEvents, bool kNeedsBody>
void attack_step(GameFrame& f) {
  if (kNeedsBody && first_body(f) == nullptr) return;
  add(f, Key::safetyend, frame_units());
  kEvents(f);
}
// The attack states in the order they are tested; each reads "behave" afresh.
constexpr StateStep<PullState, StateEvents> kStates[] = {
    {PullState::dive, attack_step<pull_dive_events, true>},
    {PullState::burst, attack_step<pull_burst_events, false>},
    {PullState::converge, attack_step<pull_converge_events, true>},
    {PullState::wave, attack_step<pull_wave_events, false>},
    {PullState::prop_blast, attack_step<pull_prop_blast_events, false>},
    {PullState::sweep, attack_step<pull_sweep_events, false>},
};

void run_attack_states(GameFrame& f) { run_steps_in_order(kStates, [&] { return state(f); }, f); }

void safety_reset(GameFrame& f) {
  if (in(f, PullState::idle)) set(f, Key::safetyend, 0);
  if (get(f, Key::safetyend) >= kSafetyTicks) {
    for (Key key : {Key::safetyend, Key::value, Key::value2, Key::add, Key::behave}) set(f, key, 0);
    set_npcs_vulnerable(f, 0);
  }
}

void detect_defeat(GameFrame& f) {
  if (!any_npc(f, dead) || in(f, PullState::defeat)) return;
  set_state(f, PullState::defeat);
  for (Key key : {Key::add, Key::value, Key::value2}) set(f, key, 0);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (dead(n)) value(n, N::vulnerable) = 0;
  });
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) { tint_body(p, kOpaque, kOpaque, kOpaque); });
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::offy) = 0;
  change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  pull_defeat_start(f);
}

void contact_damage(GameFrame& f) {
  FrameObject* n = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& o) {
    if (n == nullptr && alive(o) && value(o, N::vulnerable) == 1) n = &o;
  });
  if (n == nullptr) return;
  FrameObject& m = protagonist(f);
  const double dx = n->exact_x - m.exact_x;
  const double dy = n->exact_y - (m.exact_y - sprite_of(m).get_height() * 0.5);
  if (std::sqrt(dx * dx + dy * dy) <= n->get_width()) protagonist_contact_box(f, kTouchDamage);
}

void npcs_follow_bodies(GameFrame& f) {
  if (first_body(f) == nullptr) return;
  SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
  keep_selected(f.instances(type_id::Demo), [](FrameObject& d) { return is_body(d); });
  int i = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    FrameObject* d = partner(f, type_id::Demo, i++);
    if (d != nullptr) n.set_position(d->exact_x, d->exact_y);
  });
  for_each_selected(f.instances(type_id::Demo), [](FrameObject& d) { d.move_to_front(); });
}

void update_health_bar(GameFrame& f) {
  int i = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (!is_boss_bar_piece(h)) return;
    InstanceList& npcs = f.instances(type_id::NPC);
    if (npcs.empty()) return;
    FrameObject* n = npcs.instance(i++ % npcs.size());
    value(h, alt::HudPiece::value10) = value(*n, N::health);
    value(h, alt::HudPiece::value11) = value(*n, N::maxhealth);
  });
}

void hurt_flash(GameFrame& f) {
  if (!any_npc(f, alive)) return;
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::Effects), [](FrameObject& e) { return is_part(e); }) == 0) return;
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& e) { tint_body(e, kOpaque, kOpaque, kOpaque); });
  pull_hurt_flash_events(f);
}

}  // namespace

void pull::give_back_room_limits(GameFrame& f) {
  PullArenaState& arena = f.state<PullArenaState>();
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (!arena.room_limits_kept || scroll == nullptr) return;
  value(*scroll, alt::Scroll::left) = arena.room_left;
  value(*scroll, alt::Scroll::right) = arena.room_right;
  arena.room_limits_kept = false;
}

void pull_encounter_events(GameFrame& f) {
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    PullArenaState& arena = f.state<PullArenaState>();
    if (!arena.room_limits_kept) {
      arena.room_limits_kept = true;
      arena.room_left = value(*scroll, alt::Scroll::left);
      arena.room_right = value(*scroll, alt::Scroll::right);
    }
    value(*scroll, alt::Scroll::left) = kLeftLimit;
    value(*scroll, alt::Scroll::right) = kRightLimit;
  }
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    if (value(*tavik, alt::Tavik::offy) < kSpriteLift) value(*tavik, alt::Tavik::offy) = kSpriteLift;
  }
  if (has(f, Key::prutt)) {
    remove(f, Key::prutt);
    pull_encounter_start(f);
  }
  mark_shot_hits(f);
  if (in(f, PullState::idle) && any_npc(f, alive)) {
    add(f, Key::behave4, frame_units());
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return alive(n); });
    pull_idle_events(f);
  }
  set(f, Key::yeskahill, 0);
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::air) == air_state::grounded) {
    m.set_y(m.exact_y + kProbeDrop);
    pull_ground_probe(f);
  }
  run_attack_states(f);
  safety_reset(f);
  detect_defeat(f);
  if (in(f, PullState::defeat) && first_body(f) != nullptr) pull_defeat_events(f);
  contact_damage(f);
  npcs_follow_bodies(f);
  update_health_bar(f);
  hurt_flash(f);
}

namespace pull {

namespace {

constexpr double kHeldY = 434;
constexpr double kDropSpeed = 1200;
constexpr double kSettledY = 484;
constexpr double kDefeatHitStop = 25;
constexpr double kBlastsFrom = 100, kBlastsTo = 300, kRushLeaves = 280, kDropFrom = 400;
constexpr double kBlastEvery = 0.075;
constexpr double kClosingCutscene = 2;

void destroy_effects_where(GameFrame& f, bool (*test)(const FrameObject&)) {
  for_each_instance(f, type_id::Effects, [test](FrameObject& e) {
    if (test(e)) e.destroy();
  });
}

void blast_from_controller(GameFrame& f) {
  FrameObject* c = first_of(f, type_id::N_Controller);
  const int x = c == nullptr ? 0 : trunc_i32(c->exact_x);
  const int y = c == nullptr ? 0 : trunc_i32(c->exact_y);
  Sprite* fast = make_effect(f, x, y, level_layer::sprites);
  value(*fast, alt::Effects::movespeed) = 600 + random_int(401);
  value(*fast, alt::Effects::movedir) = random_int(360);
  fast->set_animation("Explosion 1");
  Sprite* slow = make_effect(f, x, y, level_layer::sprites);
  value(*slow, alt::Effects::movespeed) = 200 + random_int(201);
  value(*slow, alt::Effects::movedir) = random_int(360);
  slow->set_animation("Explosion 2");
  const int dy = random_int(81);
  const int dx = random_int(81);
  Sprite* flash = make_effect(f, x - 40 + dx, y - 40 + dy, level_layer::sprites);
  value(*flash, alt::Effects::subopacity) = 1200;
  flash->force_frame(effect_frame::flash);
  shake_view(f, 10);
  play_fixed_sound(f);
}

}  // namespace

void pull_defeat_start(GameFrame& f) {
  set(f, Key::basey, kBaseY);
  set(f, Key::multip, 20);
  set(f, Key::pullx1, 0);
  set(f, Key::pully1, kBaseY);
  set(f, Key::pullw1, 480);
  set(f, Key::pullx2, kArenaRight);
  set(f, Key::pully2, kBaseY);
  set(f, Key::pullw2, 480);
  set(f, Key::sounding, 0);
  set(f, Key::shaking, 0);
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    zero_player_state(f);
    lock_player(f);
  }
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) text(*anchor, alt::ViewAnchor::newsong).clear();
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { tint_body(c, kOpaque, kOpaque, kOpaque); });
  global_number(f, global_value::hit_stop_timer) = kDefeatHitStop;
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    sprite_of(y).set_animation("Shotgun Idle");
    sprite_of(y).restart_animation();
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (d.exact_y > kHeldY) d.set_y(kHeldY);
  });
  for_each_part(f, [](FrameObject& e) {
    sprite_of(e).set_angle(0);
    value(e, alt::Effects::angle) = 0;
    tint_body(e, kOpaque, kOpaque, kOpaque);
  });
  // The prop blast's markers and rings and the sweep's projectiles go.
  destroy_effects_where(f, [](const FrameObject& e) {
    const double kind = value(e, alt::Effects::type);
    return kind == effect_kind::puff_emitter || value(e, alt::Effects::PullRing::mark) == effect_mark::pull_ring ||
           kind == effect_kind::falling_bomb;
  });
}

void pull_defeat_events(GameFrame& f) {
  add(f, Key::add, frame_units());
  if (get(f, Key::add) >= kBlastsFrom && get(f, Key::add) < kBlastsTo) {
    if (f.state<PullArenaState>().defeat_blasts.due(f.total_time, kBlastEvery)) blast_from_controller(f);
    if (story_has(f, story_flag::bossrush) && get(f, Key::add) >= kRushLeaves) {
      bool& own = f.state<Area04State>().pull_encounter;
      for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { c.destroy(); });
      end_fight_for_boss_rush(f, own, false);
      destroy_effects_where(f, [](const FrameObject& e) { return is_part(e); });
    }
  }
  if (get(f, Key::add) >= kDropFrom) {
    FrameObject* down = nullptr;
    for_each_body(f, [&](FrameObject& d) {
      d.set_y(d.exact_y + kDropSpeed * dt());
      if (down == nullptr && d.exact_y >= kSettledY) down = &d;
    });
    if (down != nullptr) {
      for_each_body(f, [](FrameObject& d) {
        if (d.exact_y >= kSettledY) d.set_y(kSettledY);
      });
      for (Key key : {Key::value, Key::value2, Key::add}) set(f, key, 0);
      set_state(f, PullState::dive);
      set(f, Key::pullx1, down->exact_x);
      start_cutscene_call(f, kClosingCutscene, {type_id::Demo});
      // The fight is over: the group stops here rather than find the spent creature again, and
      // the view may follow the companion over the whole arena again, out to its door.
      f.state<Area04State>().pull_encounter = false;
      give_back_room_limits(f);
    }
  }
}

}  // namespace pull
