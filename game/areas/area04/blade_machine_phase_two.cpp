// The blade machine's second phase. The ally's chained sword: the walk to the throwing place and
// the throw, the flight that sticks at the main part's action point 4 and stuns the machine, the
// knock-off (up, or down from the third shove on), the bounce at the floor or the top line, the
// chain; then the fetch of a landed sword (with its timeout) or the sword stuck in the ground
// until the protagonist hits it free. The phase's root, the core that runs each update (the
// camera, the protagonist held left of the machine, the behaviours' dispatch, the sword's events
// and the ally's animations) and the machine's motion on the forest floor (drift to x 2300, the
// rocking wobble, jolts and smoke, the hand's swing, the blades' sway). The behaviours: the
// advance (-1: blades up, the ally's throw, the win at x 3254), the stun (-2, while the sword
// sticks), the shove back (-3, after the protagonist's charged move 27 against the stunned
// machine) and the dig attack (-4); the touch that hurts the protagonist whenever he is pushed
// back from the machine. The ending is in blade_machine_ending.cpp.
#include <cmath>
#include "game/areas/area04/blade_machine.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "game/player/movement_box.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

// The ally counts as placed within kThrowReach of the main part's x less kThrowPlace, while the
// walk aims at x less kWalkAim. The aim must stay inside that window or he would never stop: with
// the machine at 2300 the window is 1868 to 1996 and the aim is 1914.
constexpr double kThrowPlace = 368, kWalkAim = 386, kThrowReach = 64;
constexpr double kThrowSpeed = 1700, kKnockSpeed = 1200, kKnockSpin = 1400;
// kFetchWait and kFetchTimeout are compared with sums of frame_units, while kFetchReach is a
// straight-line distance between the ally NPC and the sword.
constexpr double kFetchWait = 50, kFetchReach = 52, kFetchTimeout = 200;
const char* const kSwordFlash = "AnimFrame,7,#Resize,600,#SubOpacity,200,Width*,0.43,Height*,0.43,Filter,16777152";

// Sets only the motion, and the caller sets the sword's state beside it. These three values stay
// as they are until sword_bounce zeroes them.
void knock_off(FrameObject& s, double dir) {
  value(s, alt::Effects::movedir) = dir;
  value(s, alt::Effects::movespeed) = kKnockSpeed;
  value(s, alt::Effects::angle) = kKnockSpin;
}

// Frees stuck swords in two passes. With no stuck sword it returns before the sound, so
// sword_loose_check can call it on each update and the knock still happens once.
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
  // The shoves count is already raised by shove, so from the third shove on the swords just set to
  // knocked_up are turned downwards. This pass finds them by that state, which is why it must
  // follow the first one.
  if (get(f, Key::shoves) < 3) return;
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

// Ends the flight of knocked-off swords. A sword that crosses the floor or the top line is put
// back on that line with a fixed angle, and then the flying swords are stopped and moved to their
// resting state together.
void sword_bounce(GameFrame& f) {
  bool bounced = false;
  FrameObject* first = nullptr;
  // Loose flight is a range of states, from knocked_up up to but not including landed, so the
  // order of the SwordState values matters here and in sword_flight_events.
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
  // The sounds, the flash and the ally's turn use the first flying sword, even if another one
  // touched the line.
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
    // Adding 2 carries both loose states out of the flying range while keeping them apart, so a
    // sword knocked up and one knocked down come to rest in different states. Inserting or
    // reordering SwordState values would break this step.
    value(s, alt::Effects::variable) += 2;
  });
  ally_face_sword(f, *first);
}

// The ally gets the sword back: the flash and smoke where it lay, the sword gone, the ally's
// stab; `place` puts each NPC afterwards.
template <class Which, class Place>
void pickup(GameFrame& f, const FrameObject& at, Which which, Place place) {
  // The place is read before the swords are destroyed below, since the object passed in is itself
  // a sword.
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
  // The stab starts at frame 6, so only its end is shown. When it reaches frame 9,
  // ally_animation_ends gives the ally his following mode back and marks him ready to throw again.
  for_each_instance(f, type_id::N_Harrik2, [](FrameObject& h) {
    sprite_of(h).set_animation("Down Stab");
    sprite_of(h).force_frame(6);
    sprite_of(h).resume_animation();
  });
  // Dropping the key stops the fetch timer. It also makes ally_fetch_sword leave at its has check
  // when the pickup happened earlier in the same call.
  remove(f, Key::getsworrd);
}

// Writes the NPC's own x and y values and leaves the object's position alone, as the x placement
// of the normal fetch does.
void to_protagonist(GameFrame& f, FrameObject& n) {
  value(n, alt::NPC::x) = protagonist(f).exact_x;
  value(n, alt::NPC::y) = protagonist(f).exact_y;
}

// Runs on each update while a landed sword waits. Ally NPCs beyond kFetchReach are set running,
// one within reach picks the sword up, and a timer ends the fetch if neither the run nor the
// distance works out.
void ally_fetch_sword(GameFrame& f, FrameObject& sword) {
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
      // A sprite already running is left alone, as setting the animation on each update would hold
      // it at its first frame.
      if (sprite_of(h).animation_is("Run")) return;
      sprite_of(h).set_animation("Run");
      sprite_of(h).restart_animation();
      ++turned;
    });
    // The timer starts only when a sprite changes to Run. Later updates find it running and leave
    // the count as it is, otherwise the timeout could never be reached.
    if (turned > 0) insert(f, Key::getsworrd, 0);
  }
  int close = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { close += near(n) ? 1 : 0; });
  if (close > 0) {
    const double sx = sword.exact_x;
    pickup(f, sword, near, [sx](FrameObject& n) { value(n, alt::NPC::x) = sx; });
  }
  // The key is missing when no run has begun or when the pickup above has just removed it, and in
  // both cases there is nothing to time.
  if (!has(f, Key::getsworrd)) return;
  add(f, Key::getsworrd, frame_units());
  FrameObject* main = first_part(f, part::main);
  bool past = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { past = past || (main != nullptr && is_ally_npc(n) && n.exact_x > main->exact_x); });
  // An ally past the main part has overrun the machine. Adding the whole timeout makes the next
  // check succeed in this same update, so he gets the sword and is put at the protagonist's place.
  if (past) add(f, Key::getsworrd, kFetchTimeout);
  if (get(f, Key::getsworrd) >= kFetchTimeout) {
    pickup(f, sword, [](const FrameObject& n) { return is_ally_npc(n); }, [&](FrameObject& n) { to_protagonist(f, n); });
  }
}

// Handles a sword in the ground: the ally scratches his head until a hitbox knocks the sword up,
// after which it bounces, lands and is fetched like any other loose sword.
void sword_stuck_events(GameFrame& f, FrameObject& sword) {
  ally_sprites_play(f, "Default", "Scratch");
  for_each_instance(f, type_id::N_Harrik2, [](FrameObject& h) {
    // Going back from frame 8 to frame 4 loops the tail of the animation without replaying its
    // start.
    if (sprite_of(h).get_frame() != 8) return;
    sprite_of(h).force_frame(4);
    sprite_of(h).resume_animation();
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
      // Only a hitbox whose value3 is 0 frees the sword, and it has to overlap that sword.
      freed = freed || (r.overlaps(w) && value(r, alt::Randoms::type) == random_type::hitbox && value(r, alt::Randoms::value3) == 0);
    });
    if (!freed) return;
    // Reusing knocked_up hands the sword to sword_bounce, whose step of 2 then leads to landed and
    // not back into the ground. The motion is set by hand because this hit is slower and goes
    // straight up, at 800 and direction 90.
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

// Called on each update of the advance once its delay is over. It walks the ally to his place,
// starts the throw animation there, and on a later update releases the sword when that animation
// shows frame 4.
void ally_throw_sword(GameFrame& f) {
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
    // The sword leaves the hand at frame 4. That frame can last several updates, so the spawn
    // below is also gated by the run trigger to give one sword for a throw.
    if (thrower == nullptr && sprite_of(h).animation_is("Throw Sword") && sprite_of(h).get_frame() == 4) thrower = &sprite_of(h);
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
    const Sprite& m1 = sprite_of(*main);
    // The aim is taken once, at the release. The machine may move afterwards, but the sword still
    // sticks, because sword_flight_events tests only whether its x has passed the action point.
    sword.set_angle(static_cast<float>(direction_between(sword.exact_x, sword.exact_y, m1.action_point_x(4), m1.action_point_y(4))));
    value(sword, alt::Effects::movedir) = sword.get_angle();
    value(sword, alt::Effects::movespeed) = kThrowSpeed;
  }
  bool placed = false;
  // The advance timer doubles as a marker: 8000 means the throw animation has been started, so it
  // isn't restarted on later updates. The stun, the dig and the return to the advance set it back
  // to 0 and allow a new throw.
  if (get(f, Key::add) < 8000) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (!is_ally_npc(n) || std::abs(mx - kThrowPlace - n.exact_x) > kThrowReach) return;
      value(n, alt::NPC::direction) = 1;
      value(n, alt::NPC::moving) = 0;
      placed = true;
    });
  }
  if (!placed) return;
  set(f, Key::sword_ally_weapon, 1);
  set(f, Key::add, 8000);
  ally_sprites_play(f, "", "Throw Sword");
}

// Runs while harriksword is 0, early in an advance. It shakes off a sword still stuck from the
// last stun, and cuts short a throw animation that is still playing so that the ally counts as
// ready again.
void sword_loose_check(GameFrame& f) {
  if (first_sword(f) != nullptr) sword_knock_away(f);
  bool thrown = false;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    if (!sprite_of(h).animation_is("Throw Sword")) return;
    sprite_of(h).set_animation("Default");
    sprite_of(h).restart_animation();
    thrown = true;
  });
  if (thrown) set(f, Key::harriksword, 1);
}

// Order matters here: swords that arrive are stuck first, then stuck ones are pinned to the
// machine, then loose ones bounce, and last the place is saved for the chain. Returns true only in
// the update in which a sword sticks.
bool sword_flight_events(GameFrame& f) {
  FrameObject* main = first_part(f, part::main);
  if (main == nullptr) return false;
  Sprite& m = sprite_of(*main);
  const double point_x = m.action_point_x(4), point_y = m.action_point_y(4);
  FrameObject* stuck_now = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    // Only x is compared, so a fast sword that jumps over the point between two updates still
    // sticks. At 1700 a second it covers about 28 in a sixtieth of a second.
    if (!is_sword(s) || !sword_in(s, SwordState::flying) || s.exact_x <= point_x) return;
    set_sword(s, SwordState::stuck);
    value(s, alt::Effects::movespeed) = 0;
    if (stuck_now == nullptr) stuck_now = &s;
  });
  if (stuck_now != nullptr) {
    set_behaviour(f, PhaseTwoBehaviour::stunned);
    set(f, Key::add, 0);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      // The wobble leaves base_angle alone during the stun, so the tilt must be levelled once here
      // or the machine would freeze at whatever angle it had.
      if (is_kind(p, part::main)) value(p, base_angle) = 0;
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
    // Pinned anew on each update, so that the sword follows the machine through its shoves and
    // rocking until it is knocked off.
    s.set_position(m.action_point_x(4), m.action_point_y(4));
    sprite_of(s).set_angle(static_cast<float>(m.get_angle() + 45));
    s.move_behind(m);
  });
  bool loose = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& s) {
    const double st = value(s, alt::Effects::variable);
    loose = loose || (is_sword(s) && st >= as_number(SwordState::knocked_up) && st < as_number(SwordState::landed));
  });
  if (loose) sword_bounce(f);
  // Kept in the phase's state because the chain is still drawn from it after the sword is gone.
  if (Sprite* first = first_sword(f)) f.state<PhaseTwoState>().sword_at = {first->exact_x, first->exact_y};
  return stuck_now != nullptr;
}

// Stretches each attached chain from its own place towards the saved sword place. Its width stops
// 32 short of the distance, so a sword 332 away gives a width of 300.
void sword_chain_events(GameFrame& f, bool stuck_now) {
  const SwordPoint at = f.state<PhaseTwoState>().sword_at;
  const double tx = at.x, ty = at.y;
  for_each_instance(f, type_id::Effects, [&](FrameObject& c) {
    if (!is_chain(c)) return;
    if (value(c, alt::Effects::variable) == 0) {
      sprite_of(c).set_width(static_cast<float>(std::hypot(tx - c.exact_x, ty - c.exact_y) - 32));
      sprite_of(c).set_angle(static_cast<float>(direction_between(c.exact_x, c.exact_y, tx, ty) - kHalfTurn));
    }
    // This comes after the stretch, so the chain gets one last fit to the stuck sword. With
    // variable at 1 it is no longer stretched, and subopacity is set for its fade.
    if (stuck_now) {
      value(c, alt::Effects::variable) = 1;
      value(c, alt::Effects::subopacity) = 200;
    }
  });
}

// Decides how the ally gets his sword back. An ally beyond the machine receives it at once
// whatever the sword is doing. Otherwise a landed sword is fetched after a short wait, and one in
// the ground waits for a hit.
void sword_pickup_events(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& s) {
    // Rest time is counted for both resting states, but only the landed branch below reads it.
    if (is_sword(s) && value(s, alt::Effects::variable) >= as_number(SwordState::landed)) value(s, alt::Effects::variable2) += frame_units();
  });
  FrameObject* first_part_any = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (first_part_any == nullptr) first_part_any = &p;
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
  // The sword is looked up again because the fetch above may have destroyed it.
  if (Sprite* s = first_sword(f); s != nullptr && sword_in(*s, SwordState::in_ground)) sword_stuck_events(f, *s);
}

}  // namespace machine

namespace machine {

// Returns null when no sword exists, which the callers use as their test for a sword in play.
Sprite* first_sword(GameFrame& f) {
  Sprite* found = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (found == nullptr && is_sword(e)) found = &sprite_of(e);
  });
  return found;
}

Sprite* first_ally_sprite(GameFrame& f) {
  Sprite* found = nullptr;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    if (found == nullptr) found = &sprite_of(h);
  });
  return found;
}

FrameObject* first_ally_npc(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found == nullptr && is_ally_npc(n)) found = &n;
  });
  return found;
}

// An empty playing string matches any animation. Otherwise only sprites showing the named one are
// changed, which keeps repeated calls from restarting the new animation.
void ally_sprites_play(GameFrame& f, const char* playing, const char* animation) {
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& s = sprite_of(h);
    if (playing[0] != '\0' && !s.animation_is(playing)) return;
    s.set_animation(animation);
    s.restart_animation();
  });
}

namespace {

// Rocks the main parts and lets a shove's extra swing die away, then saves phase and amplitude for
// the blades, which are swayed after this.
void main_part_wobble(GameFrame& f, PhaseTwoState& s) {
  FrameObject* first = first_part(f, part::main);
  if (!behaving(f, PhaseTwoBehaviour::dig) && !behaving(f, PhaseTwoBehaviour::stunned)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      // The tilt swings around 5 degrees: at the resting amplitude of 3 it runs from 2 to 8, and
      // just after a shove, at 30, from -25 to 35. The dig and the stun set their own tilt, so
      // they are left out.
      if (is_kind(p, part::main)) value(p, base_angle) = value(p, wobble_amplitude) * sin_deg(value(p, swing_phase)) + 5;
    });
  }
  auto mains = [&](auto fn) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (is_kind(p, part::main)) fn(p);
    });
  };
  // Two timers of different length make the jolts uneven. They fall together about every 1.2
  // seconds.
  if (s.jolt.due(f.total_time, 0.4)) mains([](FrameObject& p) { p.set_y(p.exact_y - random_int(8)); });
  if (s.jolt2.due(f.total_time, 0.6)) mains([](FrameObject& p) { p.set_y(p.exact_y - random_int(8)); });
  mains([](FrameObject& p) {
    // Pulls a jolted part back by a share of the gap, a quarter of it in an update of a sixtieth
    // of a second. The caller puts y on the ground before each wobble, so jolts don't add up.
    if (p.exact_y < kGroundY) p.set_y(p.exact_y + (kGroundY - p.exact_y) * 15 * dt());
  });
  mains([](FrameObject& p) {
    // Closes the gap to 2300 from the left only. A machine shoved beyond 2300 is not drawn back,
    // so the ground won by shoves is kept.
    if (p.exact_x < 2300) p.set_x(p.exact_x + (2300 - p.exact_x) * 2 * dt());
  });
  mains([](FrameObject& p) {
    if (value(p, swing_phase) > kFullTurn) value(p, swing_phase) -= kFullTurn;
  });
  mains([](FrameObject& p) {
    // Loses 10 a second down to a floor of 3, so the 30 set by a shove takes about 2.7 seconds to
    // settle.
    if (value(p, wobble_amplitude) > 3) value(p, wobble_amplitude) -= dt() * 10;
  });
  mains([](FrameObject& p) {
    if (value(p, wobble_amplitude) < 3) value(p, wobble_amplitude) = 3;
  });
  if (s.wobble_smoke.due(f.total_time, 0.15) && first != nullptr) {
    number_to_string_into(random_int(200) + 50, s.number_text);
    const int dy = random_int(224);
    const int dx = random_int(264);
    spawn_effect_call(f, "Sprites", first->exact_x - 212 + dx, first->exact_y - dy,
                      property_text({"Animation,Smoke 1,#MoveDir,-90,Opacity,60,#MoveSpeed,", s.number_text}), {type_id::BossPart});
  }
  if (first != nullptr) s.wobble = {value(*first, swing_phase), value(*first, wobble_amplitude)};
}

// Reach and speed shrink by their own size each second, quickly at first and then slowly, down to
// floors of 48 and 50. From the shove's values, 200 takes about 1.4 seconds and 800 about 2.8.
void hand_swing_decay(FrameObject& p) {
  if (value(p, swing_phase) > kFullTurn) value(p, swing_phase) -= kFullTurn;
  if (value(p, swing_reach) > 48) value(p, swing_reach) -= value(p, swing_reach) * dt();
  if (value(p, swing_reach) < 48) value(p, swing_reach) = 48;
  if (value(p, hand_swing_speed) > 50) value(p, hand_swing_speed) -= value(p, hand_swing_speed) * dt();
  if (value(p, hand_swing_speed) < 50) value(p, hand_swing_speed) = 50;
}

// The protagonist is kept right of the view's left edge and left of the machine; pressing
// against the machine runs the shove check.
void hold_protagonist(GameFrame& f, FrameObject* main) {
  FrameObject& m = protagonist(f);
  // Brings back full horizontal control after the 0.2 that shove sets, but not while he is falling
  // or stopped.
  if (value(m, alt::Mother::air) != air_state::falling && value(m, alt::Mother::stop) == 0) value(m, alt::Mother::multix) = 1;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor); anchor != nullptr && anchor->exact_x + 32 > m.exact_x) {
    m.set_x(round_half_up(anchor->exact_x + 32));
    value(m, alt::Mother::x) = anchor->exact_x + 32;
  }
  // Checked after the left edge, so if the view leaves too little room the machine's limit wins.
  // The object gets a rounded x, while the stored x keeps the exact value.
  if (main != nullptr && m.exact_x > main->exact_x - 180) {
    m.set_x(round_half_up(main->exact_x - 180));
    value(m, alt::Mother::x) = main->exact_x - 180;
    machine_shove_check(f);
  }
}

// Turns animation frames into the ally's sword flag: harriksword becomes 0 when the throw ends and
// 1 again when the pickup stab ends. The advance reads it to choose between throwing and shaking a
// sword loose.
void ally_animation_ends(GameFrame& f) {
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& s = sprite_of(h);
    if (!s.animation_is("Throw Sword") || s.get_frame() != 7) return;
    s.set_animation("Default");
    s.restart_animation();
    set(f, Key::harriksword, 0);
  });
  if (first_sword(f) != nullptr && get(f, Key::shoves) < shoves::won) sword_pickup_events(f);
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& s = sprite_of(h);
    if (!s.animation_is("Down Stab") || s.get_frame() != 9) return;
    s.set_animation("Default");
    s.restart_animation();
    set(f, Key::sword_ally_weapon, 0);
    set_state(f, Key::sword_ally_mode, SwordAllyMode::follow);
    set(f, Key::harriksword, 1);
  });
  bool idle = false;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) { idle = idle || sprite_of(h).animation_is("Action Idle"); });
  // An ally standing in Action Idle with the flag at 0 would never throw again, so he is marked
  // ready here.
  if (idle && get(f, Key::harriksword) == 0) set(f, Key::harriksword, 1);
}

// The behaviours' steps: the advance runs until the ally has run off, the others until the fight
// is won; the stun and the shove keep the blades still.
void advance_step(GameFrame& f) {
  if (get(f, Key::shoves) < shoves::ally_gone) machine_advance_behaviour(f);
}

void stunned_step(GameFrame& f) {
  if (get(f, Key::shoves) >= shoves::won) return;
  set(f, Key::blades0, 1);
  machine_stunned_behaviour(f);
}

// Counts the timer itself, as machine_shoved_behaviour only reads it. The stun's and the dig's own
// functions do their counting inside.
void shoved_step(GameFrame& f) {
  if (get(f, Key::shoves) >= shoves::won) return;
  set(f, Key::blades0, 1);
  add(f, Key::add, frame_units());
  machine_shoved_behaviour(f);
}

void dig_step(GameFrame& f) {
  if (get(f, Key::shoves) < shoves::won) machine_dig_attack(f);
}

// The order of the rows matters. The advance comes first, so a stun, shove or dig that ends goes
// back to it only on the next update.
constexpr StateStep<PhaseTwoBehaviour, BehaviourStep> kPhaseTwoSteps[] = {
    {PhaseTwoBehaviour::advance, advance_step},
    {PhaseTwoBehaviour::stunned, stunned_step},
    {PhaseTwoBehaviour::shoved, shoved_step},
    {PhaseTwoBehaviour::dig, dig_step},
};

}  // namespace

// Runs before the core in each update. The stun relies on that order: it zeroes the blades' sway
// after this function has set it.
void phase_two_machine_motion(GameFrame& f) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (get(f, Key::blades0) == 0 && get(f, Key::act) < act::phase_two) set(f, Key::blades0, 1);
  if (first_part(f, part::main) != nullptr) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (!is_kind(p, part::main)) return;
      // At 550 degrees a second one full rock takes about 0.65 seconds.
      value(p, swing_phase) += dt() * 550;
      p.set_y(kGroundY);
    });
    main_part_wobble(f, s);
  }
  // The hand stops swinging during the stun and keeps its last angle, because its phase is not
  // advanced.
  if (first_part(f, part::hand) != nullptr && !behaving(f, PhaseTwoBehaviour::stunned) && get(f, Key::shoves) < shoves::ally_gone) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (!is_kind(p, part::hand)) return;
      value(p, swing_phase) += value(p, hand_swing_speed) * dt();
      value(p, blade_angle) = sin_deg(value(p, swing_phase) - kQuarterTurn) * 32;
      hand_swing_decay(p);
    });
  }
  const double a = s.wobble.phase, amplitude = s.wobble.amplitude;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // The blades trail the body by a quarter turn and swing 2.5 times as far: 7.5 degrees to each
    // side at rest and 75 just after a shove.
    if (is_kind(p, part::blade)) value(p, sway) = sin_deg(a - kQuarterTurn) * amplitude * 2.5;
  });
}

// The order inside one update matters: the protagonist is held first and may start a shove, the
// slide and the dig timer follow, then the behaviour runs, and the sword, the chain and the ally's
// animations come last and see its result.
void phase_two_core(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_kind(p, part::link_1)) p.destroy();
  });
  bool ally_id = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { ally_id = ally_id || value(n, alt::NPC::id) == npc_kind::sword_ally; });
  if (ally_id) {
    FrameObject* ally = nullptr;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (ally == nullptr && value(n, alt::NPC::id) == npc_kind::sword_ally) ally = &n;
    });
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (is_ally_actor(d)) d.set_position(ally->exact_x, ally->exact_y);
    });
  }
  FrameObject* main = first_part(f, part::main);
  if (main != nullptr && get(f, Key::shoves) < shoves::ally_gone) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      // The view follows a point 260 left of the machine and closes the gap at five times its size
      // a second, so it lags smoothly behind a shove.
      scroll->set_x(scroll->exact_x + (main->exact_x - 260 - scroll->exact_x) * dt() * 5);
      value(*scroll, alt::Scroll::x) = scroll->exact_x;
    }
  }
  hold_protagonist(f, main);
  if (get(f, Key::shoved) > 0) {
    // The shove speed starts at 750 and falls by 1200 a second, so a slide lasts about 0.6
    // seconds. It can drop below 0 here, and shoved_slide cuts it back before moving anything.
    add(f, Key::shoved, -dt() * 1200);
    shoved_slide(f);
  }
  if (get(f, Key::shoves) < shoves::won && !behaving(f, PhaseTwoBehaviour::dig)) {
    // This comes before the behaviours are run, so a dig chosen here starts in the same update
    // with its timer still at 0, which machine_dig_attack tests for.
    dig_attack_timer(f);
  }
  // Each row reads "behave" after the step before it, and each step "shoves" as it starts: a
  // behaviour that hands over to a later one runs it in the same update, unless the fight is won.
  run_steps_in_order(kPhaseTwoSteps, [&] { return fight_keys::state<PhaseTwoBehaviour>(f, Key::behave); }, f);
  bool stuck_now = false;
  // Without a sword or a main part the flight is skipped and stuck_now stays false, so the chains
  // are not released.
  if (first_sword(f) != nullptr && first_part(f, part::main) != nullptr) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_sword(e)) value(e, alt::Effects::cutscene) = machine_kind::sword_mark;
    });
    stuck_now = sword_flight_events(f);
  }
  bool chain = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { chain = chain || is_chain(e); });
  if (chain) sword_chain_events(f, stuck_now);
  ally_animation_ends(f);
}

}  // namespace machine

using namespace machine;

// The second phase runs while "behave" is below 0: the machine's motion until the ally has run
// off, the core from the hand-over, the ending once the fight is won.
void blade_machine_phase_two(GameFrame& f) {
  if (get(f, Key::shoves) < shoves::ally_gone) phase_two_machine_motion(f);
  if (get(f, Key::act) >= act::phase_two) phase_two_core(f);
  // The shove count is read again for each part, so a win found by the core starts the ending in
  // the same update.
  if (get(f, Key::shoves) >= shoves::won) phase_two_ending(f);
}

namespace machine {

namespace {

constexpr double kContactDamage = 15;
constexpr double kShovedSpeed = 750;

template <class Fn>
void each_main(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (is_kind(p, part::main)) fn(p);
  });
}

// A protagonist in move 27 has it cancelled even while he is invincible. Only the damage waits for
// invincible to run out.
void machine_contact_hurt(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::move1) == special_state::wrench_hang) {
    f.params.count = 0;
    zero_player_state(f);
  }
  if (value(m, alt::Mother::invincible) <= 0) {
    Sprite& hit = protagonist_hit(f, kContactDamage);
    hit.set_position(trunc_i32(m.exact_x), trunc_i32(m.exact_y - sprite_of(m).get_height() / 2.0));
  }
}

void shove_sparks(GameFrame& f) {
  const FrameObject& m = protagonist(f);
  std::string& angle = f.state<PhaseTwoState>().number_text;
  for (int i = 0; i < 5; ++i) {
    // Directions from -110 down to about -250 point to the left half, back from the machine. The
    // same number serves as the spark's angle and its flight direction.
    const double a = -110 - random_int(140);
    number_to_string_into(a, angle);
    spawn_effect_call(f, "Front", m.exact_x + 32, m.exact_y - 48,
                      property_text({"AnimFrame,3,Angle,", angle, ",#Resize,-600,#MoveSpeed,800,#MoveDir,", angle}), {type_id::BossPart});
  }
  spawn_effect_call(f, "Front", m.exact_x + 32, m.exact_y - 48, "AnimFrame,5,#Angle,600,#SubOpacity,350,#Opacity,200,#Resize,300",
                    {type_id::BossPart});
  spawn_effect_call(f, "Front", m.exact_x + 32, m.exact_y - 48, "AnimFrame,12,#SubOpacity,1200,#Opacity,200", {type_id::BossPart});
  global_number(f, global_value::hit_stop_timer) = 8;
}

// Throws the protagonist back and starts the slide. The count is raised before the sword is
// knocked off, so the third shove is the first that sends it down.
void shove(GameFrame& f) {
  {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    zero_player_state(f);
  }
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::speed) = -1000;
  value(m, alt::Mother::speed2) = -300;
  value(m, alt::Mother::multix) = 0.2;
  value(m, alt::Mother::lockjump) = 1;
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    sprite_of(*tavik).set_animation("Flip");
    sprite_of(*tavik).restart_animation();
  }
  add(f, Key::shoves, 1);
  set(f, Key::shoved, kShovedSpeed);
  set_behaviour(f, PhaseTwoBehaviour::shoved);
  set(f, Key::add, 0);
  // The wobble jumps to ten times its resting amplitude and decays in main_part_wobble.
  each_main(f, [](FrameObject& p) { value(p, wobble_amplitude) = 30; });
  play_sound_call(f, sound_id::clink, 0.35, m.exact_x, -2, {type_id::BossPart});
  play_sound_call(f, sound_id::crumble, 0.7, m.exact_x, -7, {type_id::BossPart});
  if (FrameObject* arm = first_of(f, type_id::PlayerArm)) value(*arm, alt::PlayerArm::overdrive) = 10000;
  shake_view(f, 10, 20);
  shove_sparks(f);
}

// The main parts that reached the far side win the fight, once.
void win_check(GameFrame& f) {
  int far = 0;
  each_main(f, [&](FrameObject& p) { far += p.exact_x >= kWinX ? 1 : 0; });
  if (far == 0 || get(f, Key::shoves) >= shoves::won) return;
  set(f, Key::shoves, shoves::won);
  set(f, Key::shoved, 0);
  each_main(f, [](FrameObject& p) {
    if (p.exact_x >= kWinX) p.set_x(kWonX);
  });
}

void dig_attack_effects(GameFrame& f, FrameObject& first) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  // The boom belongs to the first moments of the dig: it needs a timer below 75, and this function
  // is first called at 65.
  if (get(f, Key::add) < 75 && s.dig_sound.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::boom, 0.7, first.exact_x, 0, {type_id::BossPart});
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) set_shake_speed(*scroll, 20);
  }
  if (s.dig_smoke.due(f.total_time, 0.075)) {
    number_to_string_into(200 - random_int(500), s.number_text);
    const int dx = random_int(240);
    spawn_effect_call(f, "Sprites", first.exact_x - 320 + dx, first.exact_y,
                      property_text({"Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", s.number_text}), {type_id::BossPart});
    // Debris and shots wait until the blades have reached their target speed, so a dig begun just
    // after a stun, which sets the blades to 0, starts with smoke alone.
    if (get(f, Key::blades) >= get(f, Key::bladespeed)) {
      const int gravity = -500 - random_int(1500);
      const int direction = random_int(1000) - 500;
      const int x = random_int(240);
      ground_debris(f, first.exact_x - 320 + x, first.exact_y, direction, gravity, {type_id::BossPart}, "Sprites");
    }
  }
  if (s.dig_shots.due(f.total_time, 0.8) && get(f, Key::blades) >= get(f, Key::bladespeed)) {
    const double dir = (-1 - random_int(5)) * 100.0;
    const int dx = random_int(64);
    number_to_string_into(dir, s.number_text);
    spawn_effect_call(f, "Front", first.exact_x - 180 - dx, first.exact_y,
                      property_text({"#Type,12,AnimFrame,4,#Variable4,10,#MoveDir,", s.number_text, ",#Variable,-1050"}), {type_id::BossPart});
    play_sound_call(f, sound_id::small_burst, 0.6, first.exact_x - 180, -6, {type_id::BossPart});
  }
  // machine_dig_attack has already counted this update, so the dig's timer runs at twice its rate
  // whenever the blades differ from their target speed.
  if (get(f, Key::blades) != get(f, Key::bladespeed)) add(f, Key::add, frame_units());
}

// Turns by a share of the angle still left, so it slows as it nears the target. At rate 5 and a
// sixtieth of a second that is a twelfth of the gap.
void ease_tilt(GameFrame& f, double to, double rate) {
  each_main(f, [&](FrameObject& p) {
    const double t = value(p, base_angle);
    value(p, base_angle) = rotate_towards(t, to, angle_between(t, to) * dt() * rate);
  });
}

// Stages of the dig by its timer: the swing down from 60 to 250, the effects from 65, the return
// from 250, and the hand-over to the advance at 270.
void dig_attack_tilt(GameFrame& f) {
  if (get(f, Key::add) >= 60 && get(f, Key::add) < 250) ease_tilt(f, -75, 15);
  if (get(f, Key::add) >= 65) {
    shake_view(f, 10);
    if (FrameObject* first = first_part(f, part::main)) dig_attack_effects(f, *first);
  }
  if (get(f, Key::add) >= 250) ease_tilt(f, 0, 5);
  if (get(f, Key::add) >= 270) {
    set_behaviour(f, PhaseTwoBehaviour::advance);
    set(f, Key::add, 0);
  }
}

}  // namespace

// A shove needs move 27, a full overdrive, a stunned machine and no slide in progress. If one is
// missing, the same touch hurts the protagonist instead.
void machine_shove_check(GameFrame& f) {
  bool shoves = false;
  const FrameObject* arm = first_of(f, type_id::PlayerArm);
  if (value(protagonist(f), alt::Mother::move1) == special_state::wrench_hang && arm != nullptr && value(*arm, alt::PlayerArm::overdrive) >= player::kOverdriveFull &&
      behaving(f, PhaseTwoBehaviour::stunned) && get(f, Key::shoved) <= 0) {
    shoves = true;
  }
  if (shoves) {
    shove(f);
  } else {
    machine_contact_hurt(f);
  }
}

void shoved_slide(GameFrame& f) {
  // The speed may have just fallen below 0. Without this cut the last step would pull the machine
  // backwards.
  if (get(f, Key::shoved) < 0) set(f, Key::shoved, 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!is_kind(p, part::hand)) return;
    // Set again on each update of the slide, so the hand's decay only takes hold once the slide is
    // over.
    value(p, swing_reach) = 200;
    value(p, hand_swing_speed) = 800;
  });
  FrameObject* first = first_part(f, part::main);
  if (first == nullptr) return;
  const double speed = get(f, Key::shoved);
  // One shove moves the machine about 234, from 750 squared over twice 1200. Starting from 2300,
  // four shoves fall just short of 3254 and the fifth passes it.
  each_main(f, [&](FrameObject& p) { p.set_x(p.exact_x + speed * dt()); });
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (s.slide_smoke.due(f.total_time, 0.1)) {
    spawn_effect_call(f, "Sprites", first->exact_x + random_int(140), first->exact_y, "Animation,Smoke 2", {type_id::BossPart});
  }
}

void machine_stunned_behaviour(GameFrame& f) {
  set(f, Key::bladesacc, 0);
  set(f, Key::bladespeed, 0);
  set(f, Key::blades, 0);
  add(f, Key::add, frame_units());
  // The timer was set to 0 when the sword stuck, so this is the whole length of the stun unless a
  // shove ends it sooner.
  if (get(f, Key::add) >= 350) {
    set_behaviour(f, PhaseTwoBehaviour::advance);
    set(f, Key::add, 0);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    // The motion step has already given the blades a sway in this update, so it is cleared here to
    // hold them still apart from the small random tremble below.
    if (is_kind(p, part::blade)) value(p, sway) = 0;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (is_kind(p, part::blade)) value(p, blade_angle) = random_int(5);
  });
}

void machine_shoved_behaviour(GameFrame& f) {
  if (get(f, Key::add) >= 170) {
    set_behaviour(f, PhaseTwoBehaviour::advance);
    set(f, Key::shoved, 0);
    set(f, Key::add, 0);
  }
  win_check(f);
}

// The count stands still while a sword flies but goes on through stuns and shoves. After a long
// stun it is already past 150, so the dig starts at 60 in the next advance, before the throw is
// allowed at 70.
void dig_attack_timer(GameFrame& f) {
  bool in_flight = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_sword(e) && sword_in(e, SwordState::flying)) in_flight = true;
  });
  if (!in_flight) add(f, Key::digattack, frame_units());
  if (get(f, Key::digattack) >= 150 && behaving(f, PhaseTwoBehaviour::advance) && get(f, Key::add) >= 60) {
    set_behaviour(f, PhaseTwoBehaviour::dig);
    set(f, Key::digattack, 0);
    set(f, Key::add, 0);
  }
}

void machine_advance_behaviour(GameFrame& f) {
  add(f, Key::add, frame_units());
  set(f, Key::bladesacc, 2400);
  set(f, Key::bladespeed, 1200);
  // With harriksword at 1 the ally throws from 70 on, and with 0 the check from 10 on frees the
  // old sword first. The gap leaves the machine a short run before the next throw.
  if (get(f, Key::add) >= 70 && get(f, Key::harriksword) == 1 && first_part(f, part::main) != nullptr) {
    // The scripted mode is set before his walk is steered from here. Following is restored when
    // the pickup ends or a dig interrupts the throw.
    set_state(f, Key::sword_ally_mode, SwordAllyMode::scripted);
    ally_throw_sword(f);
  }
  if (get(f, Key::add) >= 10 && get(f, Key::harriksword) == 0) sword_loose_check(f);
  win_check(f);
}

// A dig breaks off the ally's throw and marks him ready, so he throws again in the next advance.
void machine_dig_attack(GameFrame& f) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& sp = sprite_of(h);
    if (!sp.animation_is("Throw Sword")) return;
    sp.set_animation("Action Idle");
    sp.restart_animation();
    set(f, Key::sword_ally_weapon, 0);
    set_state(f, Key::sword_ally_mode, SwordAllyMode::follow);
    set(f, Key::harriksword, 1);
  });
  int stopped = 0;
  // The timer is 0 only in the dig's first update, as it is raised just below. Moving that
  // addition up would leave the walking ally running through the attack.
  if (get(f, Key::add) == 0) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (!is_ally_npc(n) || value(n, alt::NPC::moving) != 1) return;
      value(n, alt::NPC::moving) = 0;
      ++stopped;
    });
  }
  if (stopped > 0) ally_sprites_play(f, "", "Action Idle");
  add(f, Key::add, frame_units());
  if (get(f, Key::add) < 10 && s.dig_start.starts_run(f.frame_counter)) {
    FrameObject* p = nullptr;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
      if (p == nullptr) p = &o;
    });
    if (p != nullptr) {
      // The mark is created out of view at -200, and its real place goes into its x and y values.
      Sprite& mark = new_sprite(f, type_id::Effects, -200, -200, level_layer::collisions);
      value(mark, alt::Effects::type) = effect_kind::alert_mark;
      value(mark, alt::Effects::x) = p->exact_x - 64;
      value(mark, alt::Effects::y) = p->exact_y - 128;
      mark.force_frame(33);
      spawn_effect_call(f, "Front", p->exact_x - 64, p->exact_y - 128, "AnimFrame,7,#Resize,200,#SubOpacity,600,Filter,255");
      play_sound_call(f, sound_id::npc_alert, 1.4, p->exact_x, -2);
    }
  }
  // This pull towards 32 goes on through the whole dig, against the tilt below. While the swing at
  // rate 15 towards -75 works against it, the two settle near -48, and from 250 on the equal pull
  // towards 0 settles near 16.
  ease_tilt(f, 32, 5);
  dig_attack_tilt(f);
}

}  // namespace machine
