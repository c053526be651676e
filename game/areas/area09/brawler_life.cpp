// The brawler's life: his character kept on his box with the hurt shake, the health floor until he
// is full of seeds, the second fight's grab zones and actor kept on him, his death (stagger, the
// protagonist locked and relaxed, the music, then the fight's keys wiped or the boss rush moved
// on) and his lines anchored above his head.

#include "game/areas/area09/brawler.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/player/protagonist_states.h"

namespace {

using namespace brawler;
namespace M = alt::MenuElement;

// The arena's floor line where the dying boss, his actor and the ally stand.
constexpr double kGroundY = 576;
// The dying boss's "Fury Hurt" is held on this frame.
constexpr int kStaggerFrame = 10;
// The death clock's units at which the boss rush moves on, and at which the fight ends.
constexpr double kRushAfter = 50, kEndAfter = 100;
// The protagonist is pushed back to this distance from the dying boss.
constexpr double kPushBack = 160;
// The grab zones wait this far below the view's top edge.
constexpr double kZonesWait = 800;
// The hurt shake: `vulnerable` in (-25, -10], up to 8 pixels each way.
constexpr int kHurtShake = 8;

FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

bool grab_zone(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot; }

void keep_grab_zones(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  const double wait_y = view(f).exact_y + kZonesWait;
  const bool coming_down = get(f, Key::noseed) == 0 && move_is(f, Move::recovery) && get(f, Key::move2) >= 30 &&
                           get(f, Key::move2) < 800;
  int k = 0;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    if (!grab_zone(z)) return;
    FrameObject& b = *npcs.paired(k++);
    z.set_position(trunc_i32(b.exact_x), trunc_i32(coming_down ? b.exact_y : wait_y));
  });
}

void place_sprite(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  each_boss(f, [](FrameObject& n) {
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  });
  int k = 0;
  each_body(f, [&](Sprite& s) {
    FrameObject& b = *npcs.paired(k++);
    s.set_position(b.exact_x, b.exact_y);
    s.set_width(static_cast<float>(s.image_width() * 2 * value(b, N::direction)));
  });
  each_boss(f, [&](FrameObject& n) {
    if (!npc_hurt(n)) return;
    each_body(f, [&](Sprite& s) {
      jitter_body(s, n.exact_x, n.exact_y, kHurtShake);
      player::set_colour_keeping_alpha(s, 255, 0, 0);
    });
  });
}

void death_actor(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::N_Black2);
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != 2) return;
    FrameObject& b = *bodies.paired(k++);
    d.set_position(b.exact_x, kGroundY);
  });
}

void death_start(GameFrame& f) {
  play_sound_call(f, sound_id::discovery, 0.8, 0, -8);
  global_number(f, global_value::slow_motion_timer) = 200;
  const double centre = get(f, Key::center);
  each_body(f, [&](Sprite& s) {
    s.set_width(static_cast<float>(s.image_width() * sign(centre - s.exact_x) * 2));
    show_from_start(s, "Fury Hurt");
    s.set_position(s.exact_x, kGroundY);
    s.set_visible(true);
  });
  for (FunctionGroup hold : {release_menu_elements, zero_player_state, lock_player}) {
    f.params.count = 0;
    call_group(f, hold, {type_id::NPC});
  }
  FrameObject& v = view(f);
  spawn_effect_call(f, "Back", v.exact_x, v.exact_y, "AnimFrame,23,Width,1280,Height,720,#Opacity,110,#SubOpacity,5000,#Type,16");
  FrameObject& m = protagonist(f);
  FrameObject& body = *first_of(f, type_id::N_Black2);
  value(m, alt::Mother::direction) = sign(body.exact_x - m.exact_x);
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& a) {
    Sprite& s = sprite_of(a);
    show_from_start(s, "Default");
    s.set_width(static_cast<float>(s.image_width() * sign(npcs.paired(k++)->exact_x - s.exact_x) * 2));
    s.set_position(s.exact_x, kGroundY);
  });
  // The push back writes the box's `x`, which his movement works from; the box is put there too,
  // or he would stand in reach of the fallen boss until his next step jumped him back.
  each_boss(f, [&](FrameObject& n) {
    if (std::abs(value(n, N::x) - m.exact_x) > kPushBack) return;
    value(m, alt::Mother::direction) = sign(value(n, N::x) - m.exact_x);
    value(m, alt::Mother::x) = value(n, N::x) - value(m, alt::Mother::direction) * kPushBack;
    m.set_position(value(m, alt::Mother::x), m.exact_y);
  });
}

}  // namespace

namespace brawler {

void brawler_life(GameFrame& f) {
  if (second_fight(f) && !has(f, Key::seedfull)) keep_grab_zones(f);
  each_body(f, [](Sprite& s) { player::set_colour_keeping_alpha(s, 255, 255, 255); });
  bool dead = false;
  each_boss(f, [&](FrameObject& n) { dead = dead || value(n, N::health) <= 0; });
  if (dead && !has(f, Key::death)) {
    insert(f, Key::death, 0);  // not a state: a clock
    death_start(f);
  }
  // The health floor comes after the death test: a hit that falls below it only leaves him at 200,
  // but one that takes him from 200 or more to 0 or less in one pass still starts his death.
  if (!has(f, Key::seedfull) && !has(f, Key::death)) {
    each_boss(f, [](FrameObject& n) {
      if (value(n, N::health) < kHealthFloor) value(n, N::health) = kHealthFloor;
    });
  }
  bool alive = false;
  each_boss(f, [&](FrameObject& n) { alive = alive || value(n, N::health) > 0; });
  if (alive && !has(f, Key::death)) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::health) > 0; });
    place_sprite(f);
  }
  if (!second_fight(f)) return;
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != 2) return;
    FrameObject& b = *npcs.paired(k++);
    d.set_position(b.exact_x, b.exact_y);
  });
}

void brawler_death_sequence(GameFrame& f) {
  if (value(protagonist(f), alt::Mother::air) == air_state::grounded && get(f, Key::death) == 0) {  // not a state: a clock
    add(f, Key::death, 1);
    show_from_start(sprite_of(*first_of(f, type_id::Tavik)), "Relax");
    InstanceList& bodies = f.instances(type_id::N_Black2);
    int k = 0;
    for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& a) {
      if (!bodies.empty()) a.move_behind(*bodies.paired(k++));
    });
    change_music_call(f, 0, 1, 0.5, 0);
    death_actor(f);
  }
  each_body(f, [](Sprite& s) {
    if (s.get_frame() > kStaggerFrame) s.force_frame(kStaggerFrame);
  });
  if (get(f, Key::death) > 0) add(f, Key::death, dt() * 60);
  if (get(f, Key::death) > kRushAfter && end_fight_for_boss_rush(f, f.state<Area09State>().brawler_boss, false)) return;
  if (get(f, Key::death) <= kEndAfter) return;
  f.scene_variables()->clear();
  insert(f, Key::makedark, 1);
  insert(f, Key::blackbodydead, 0);
  f.state<Area09State>().brawler_boss = false;
  death_actor(f);
}

void brawler_anchor_speech(GameFrame& f) {
  FrameObject& v = view(f);
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
    if (value(m, M::element_id) <= 0 || value(m, M::text_id) < 3182) return;
    FrameObject& b = *npcs.paired(k++);
    value(m, M::offset_x) = b.exact_x - value(m, M::width) * 0.5 - v.exact_x;
    value(m, M::offset_y) = b.exact_y - 2 * static_cast<Sprite&>(b).get_height() - v.exact_y;
  });
}

}  // namespace brawler
