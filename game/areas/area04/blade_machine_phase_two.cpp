// The ally's chained sword in the blade machine's second phase: the walk to the throwing place
// and the throw, the flight that sticks at the main part's action point 4 and stuns the machine,
// the knock-off (up, or down from the third shove on), the bounce at the floor or the top line,
// the chain; then the fetch of a landed sword (with its timeout) or the sword stuck in the
// ground until the protagonist hits it free.

#include "game/areas/area04/blade_machine.h"

#include <cmath>

#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

constexpr double kThrowPlace = 368, kWalkAim = 386, kThrowReach = 64;
constexpr double kThrowSpeed = 1700, kKnockSpeed = 1200, kKnockSpin = 1400;
constexpr double kFetchWait = 50, kFetchReach = 52, kFetchTimeout = 200;
const char* const kSwordFlash = "AnimFrame,7,#Resize,600,#SubOpacity,200,Width*,0.43,Height*,0.43,Filter,16777152";

Sprite& sprite(FrameObject& o) { return as_sprite_ref(o); }

void knock_off(FrameObject& s, double dir) {
  value(s, alt::Effects::movedir) = dir;
  value(s, alt::Effects::movespeed) = kKnockSpeed;
  value(s, alt::Effects::angle) = kKnockSpin;
}

void sword_knock_away(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    if (!is_sword(s) || !sword_in(s, SwordState::stuck)) return;
    set_sword(s, SwordState::knocked_up);
    knock_off(s, 155 + random_int(15));
    if (first == nullptr) first = &s;
  });
  if (first == nullptr) return;
  play_sound_call(f, sound_id::boing, 1.2, first->exact_x, 0, {type_id::Effects});
  if (keys(f).get("shoves") < 3) return;
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    if (!is_sword(s) || !sword_in(s, SwordState::knocked_up)) return;
    set_sword(s, SwordState::knocked_down);
    knock_off(s, -140 - random_int(10));
  });
}

void ally_face_sword(GameFrame& f, const FrameObject& sword) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (is_ally_npc(n)) value(n, alt::NPC::direction) = sign(sword.exact_x - n.exact_x);
  });
}

void sword_bounce(GameFrame& f) {
  bool bounced = false;
  FrameObject* first = nullptr;
  auto flying = [](const FrameObject& s) {
    const double st = value(s, alt::Effects::variable);
    return is_sword(s) && st >= as_number(SwordState::knocked_up) && st < as_number(SwordState::landed);
  };
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    if (!flying(s)) return;
    if (first == nullptr) first = &s;
    if (s.exact_y >= kSwordFloorY) {
      bounced = true;
      s.set_angle(135);
      s.set_y(kSwordFloorY);
    }
    if (s.exact_y <= kSwordTopY) {
      bounced = true;
      s.set_angle(225);
      s.set_y(kSwordTopY);
    }
  });
  if (!bounced || first == nullptr) return;
  play_sound_call(f, sound_id::discovery, 1.75, first->exact_x, -5, {type_id::BossPart, type_id::Effects});
  play_sound_call(f, sound_id::crumble, 1.3, first->exact_x, -4, {type_id::BossPart, type_id::Effects});
  spawn_effect_call(f, "Front", first->exact_x, first->exact_y,
                    "AnimFrame,7,#Resize,600,#SubOpacity,200,Width*,0.43,Height*,0.43,Filter,16777152",
                    {type_id::BossPart, type_id::Effects});
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    if (!flying(s)) return;
    value(s, alt::Effects::movespeed) = 0;
    value(s, alt::Effects::movedir) = 0;
    value(s, alt::Effects::angle) = 0;
    value(s, alt::Effects::variable) += 2;
  });
  ally_face_sword(f, *first);
}

// The ally gets the sword back: the flash and smoke where it lay, the sword gone, the ally's
// stab; `place` puts each NPC afterwards.
template <class Which, class Place>
void pickup(GameFrame& f, const FrameObject& at, Which which, Place place) {
  const double x = at.exact_x, y = at.exact_y;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (which(n)) value(n, alt::NPC::moving) = 0;
  });
  play_sound_call(f, sound_id::discovery, 1.85, x, -7, {type_id::NPC, type_id::Effects});
  spawn_effect_call(f, "Front", x, y, kSwordFlash, {type_id::NPC, type_id::Effects});
  spawn_random_call(f, "Sprites", x, y, "#Value1,8,!String,Smoke 1,#Value8,100", {type_id::NPC, type_id::Effects});
  for_each_instance(f, type_id::Effects, [](FrameObject& s) {
    if (is_sword(s)) s.destroy();
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (which(n)) place(n);
  });
  for_each_instance(f, type_id::N_Harrik2, [](FrameObject& h) {
    if (!live(h)) return;
    sprite(h).set_animation("Down Stab");
    sprite(h).force_frame(6);
    sprite(h).resume_animation();
  });
  keys(f).remove("getsworrd");
}

void to_protagonist(GameFrame& f, FrameObject& n) {
  value(n, alt::NPC::x) = protagonist(f).exact_x;
  value(n, alt::NPC::y) = protagonist(f).exact_y;
}

void ally_fetch_sword(GameFrame& f, FrameObject& sword) {
  const hunt::Keys k = keys(f);
  auto far = [&](const FrameObject& n) { return is_ally_npc(n) && std::hypot(sword.exact_x - n.exact_x, sword.exact_y - n.exact_y) > kFetchReach; };
  auto near = [&](const FrameObject& n) { return is_ally_npc(n) && !far(n); };
  int running = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!far(n)) return;
    value(n, alt::NPC::moving) = 1;
    ++running;
  });
  if (running > 0) {
    int turned = 0;
    for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
      if (!live(h) || sprite(h).animation_is("Run")) return;
      sprite(h).set_animation("Run");
      sprite(h).restart_animation();
      ++turned;
    });
    if (turned > 0) k.insert("getsworrd", 0);
  }
  int close = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { close += near(n) ? 1 : 0; });
  if (close > 0) {
    const double sx = sword.exact_x;
    pickup(f, sword, near, [sx](FrameObject& n) { value(n, alt::NPC::x) = sx; });
  }
  if (!k.has("getsworrd")) return;
  k.add("getsworrd", frame_units());
  FrameObject* main = first_part(f, part::main);
  bool past = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { past = past || (main != nullptr && is_ally_npc(n) && n.exact_x > main->exact_x); });
  if (past) k.add("getsworrd", kFetchTimeout);
  if (k.get("getsworrd") >= kFetchTimeout) {
    pickup(f, sword, [](const FrameObject& n) { return is_ally_npc(n); }, [&](FrameObject& n) { to_protagonist(f, n); });
  }
}

void sword_stuck_events(GameFrame& f, FrameObject& sword) {
  ally_sprites_play(f, "Default", "Scratch");
  for_each_instance(f, type_id::N_Harrik2, [](FrameObject& h) {
    if (!live(h) || sprite(h).get_frame() != 8) return;
    sprite(h).force_frame(4);
    sprite(h).resume_animation();
  });
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (s.stuck_sparkle.due(f.total_time, 0.5)) {
    spawn_effect_call(f, "Front", sword.exact_x, sword.exact_y,
                      "AnimFrame,7,#Resize,1200,#SubOpacity,600,Width*,0.3,Height*,0.3,Filter,16777152", {type_id::Effects});
  }
  for_each_instance(f, type_id::Effects, [&](FrameObject& w) {
    if (!is_sword(w) || !sword_in(w, SwordState::in_ground)) return;
    bool freed = false;
    for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
      freed = freed || (live(r) && r.overlaps(w) && value(r, alt::Randoms::type) == random_type::hitbox && value(r, alt::Randoms::value3) == 0);
    });
    if (!freed) return;
    set_sword(w, SwordState::knocked_up);
    value(w, alt::Effects::movedir) = 90;
    value(w, alt::Effects::movespeed) = 800;
    value(w, alt::Effects::angle) = 400;
    play_sound_call(f, sound_id::thump, 1.0, w.exact_x, 0, {type_id::Effects, type_id::Randoms});
    play_sound_call(f, sound_id::boing, 1.2, w.exact_x, 0, {type_id::Effects, type_id::Randoms});
    spawn_random_call(f, "Front", w.exact_x, w.exact_y, "#Value1,8,!String,Smoke 1,#Value8,100", {type_id::Effects, type_id::Randoms});
  });
}

}  // namespace

void ally_throw_sword(GameFrame& f) {
  const hunt::Keys k = keys(f);
  FrameObject* main = first_part(f, part::main);
  if (main == nullptr) return;
  const double mx = main->exact_x;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_ally_npc(n) || std::abs(mx - kThrowPlace - n.exact_x) <= kThrowReach) return;
    value(n, alt::NPC::direction) = sign(mx - kWalkAim - n.exact_x);
    value(n, alt::NPC::moving) = 1;
  });
  Sprite* thrower = nullptr;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    if (thrower == nullptr && live(h) && sprite(h).animation_is("Throw Sword") && sprite(h).get_frame() == 4) thrower = &sprite(h);
  });
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (thrower != nullptr && s.sword_spawn.starts_run(f.frame_counter)) {
    const double hx = thrower->exact_x, hy = thrower->exact_y;
    play_sound_call(f, sound_id::swing, 0.8, hx, 2, {type_id::BossPart, type_id::N_Harrik2});
    spawn_effect_call(f, "Front", hx + 32, hy - 48, "#Type,-73,AnimFrame,3,Width,0,Height,6,#Opacity,85,Opacity,85",
                      {type_id::BossPart, type_id::N_Harrik2});
    Sprite& sword = new_sprite(f, type_id::Effects, trunc_i32(hx + 32), trunc_i32(hy - 48), level_layer::front);
    value(sword, alt::Effects::type) = machine_kind::sword;
    sword.set_animation("Default2");
    sword.force_frame(30);
    const Sprite& m1 = as_sprite_ref(*main);
    sword.set_angle(static_cast<float>(direction_between(sword.exact_x, sword.exact_y, m1.action_point_x(4), m1.action_point_y(4))));
    value(sword, alt::Effects::movedir) = sword.get_angle();
    value(sword, alt::Effects::movespeed) = kThrowSpeed;
  }
  bool placed = false;
  if (k.get("add") < 8000) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (!is_ally_npc(n) || std::abs(mx - kThrowPlace - n.exact_x) > kThrowReach) return;
      value(n, alt::NPC::direction) = 1;
      value(n, alt::NPC::moving) = 0;
      placed = true;
    });
  }
  if (!placed) return;
  set_story(f, "102weapon", 1);
  k.set("add", 8000);
  ally_sprites_play(f, "", "Throw Sword");
}

void sword_loose_check(GameFrame& f) {
  if (first_sword(f) != nullptr) sword_knock_away(f);
  bool thrown = false;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    if (!live(h) || !sprite(h).animation_is("Throw Sword")) return;
    sprite(h).set_animation("Default");
    sprite(h).restart_animation();
    thrown = true;
  });
  if (thrown) keys(f).set("harriksword", 1);
}

bool sword_flight_events(GameFrame& f) {
  const hunt::Keys k = keys(f);
  FrameObject* main = first_part(f, part::main);
  if (main == nullptr) return false;
  Sprite& m = as_sprite_ref(*main);
  const double point_x = m.action_point_x(4), point_y = m.action_point_y(4);
  FrameObject* stuck_now = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    if (!is_sword(s) || !sword_in(s, SwordState::flying) || s.exact_x <= point_x) return;
    set_sword(s, SwordState::stuck);
    value(s, alt::Effects::movespeed) = 0;
    if (stuck_now == nullptr) stuck_now = &s;
  });
  if (stuck_now != nullptr) {
    set_behaviour(f, PhaseTwoBehaviour::stunned);
    k.set("add", 0);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (live(p) && is_kind(p, part::main)) value(p, base_angle) = 0;
    });
    const SavedLists saved = {type_id::BossPart, type_id::Effects};
    spawn_effect_call(f, "Front", point_x, point_y, "AnimFrame,7,#Resize,800,#SubOpacity,300,Width*,0.43,Height*,0.43,Filter,16777152", saved);
    spawn_effect_call(f, "Front", point_x, point_y, "AnimFrame,12,#SubOpacity,600,Width*,0.6,Height*,0.6", saved);
    const double sx = stuck_now->exact_x;
    play_sound_call(f, sound_id::discovery, 1.6, sx, -6, saved);
    play_sound_call(f, sound_id::crumble, 1.0, sx, -8, saved);
    play_sound_call(f, sound_id::hum, 0.5, sx, -6, saved);
  }
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    if (!is_sword(s) || !sword_in(s, SwordState::stuck)) return;
    s.set_position(m.action_point_x(4), m.action_point_y(4));
    sprite(s).set_angle(static_cast<float>(m.get_angle() + 45));
    s.move_behind(m);
  });
  bool loose = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    const double st = value(s, alt::Effects::variable);
    loose = loose || (is_sword(s) && st >= as_number(SwordState::knocked_up) && st < as_number(SwordState::landed));
  });
  if (loose) sword_bounce(f);
  if (Sprite* first = first_sword(f)) f.state<PhaseTwoState>().sword_at = {first->exact_x, first->exact_y};
  return stuck_now != nullptr;
}

void sword_chain_events(GameFrame& f, bool stuck_now) {
  const SwordPoint at = f.state<PhaseTwoState>().sword_at;
  const double tx = at.x, ty = at.y;
  for_each_instance(f, type_id::Effects, [&](FrameObject& c) {
    if (!is_chain(c)) return;
    if (value(c, alt::Effects::variable) == 0) {
      sprite(c).set_width(static_cast<float>(std::hypot(tx - c.exact_x, ty - c.exact_y) - 32));
      sprite(c).set_angle(static_cast<float>(direction_between(c.exact_x, c.exact_y, tx, ty) - kHalfTurn));
    }
    if (stuck_now) {
      value(c, alt::Effects::variable) = 1;
      value(c, alt::Effects::subopacity) = 200;
    }
  });
}

void sword_pickup_events(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& s) {
    if (is_sword(s) && value(s, alt::Effects::variable) >= as_number(SwordState::landed)) value(s, alt::Effects::variable2) += frame_units();
  });
  FrameObject* first_part_any = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (first_part_any == nullptr && live(p)) first_part_any = &p;
  });
  Sprite* sword = first_sword(f);
  if (sword == nullptr) return;
  if (first_part_any != nullptr) {
    const double px = first_part_any->exact_x;
    auto past = [px](const FrameObject& n) { return is_ally_npc(n) && n.exact_x > px; };
    bool any = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) { any = any || past(n); });
    if (any) {
      pickup(f, *sword, past, [&](FrameObject& n) { to_protagonist(f, n); });
      return;
    }
  }
  if (sword_in(*sword, SwordState::landed) && value(*sword, alt::Effects::variable2) >= kFetchWait && first_ally_npc(f) != nullptr) {
    ally_fetch_sword(f, *sword);
  }
  if (Sprite* s = first_sword(f); s != nullptr && sword_in(*s, SwordState::in_ground)) sword_stuck_events(f, *s);
}

}  // namespace machine
