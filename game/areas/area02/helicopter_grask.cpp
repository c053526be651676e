// Grask, the helicopter's partner on the ground in the fight's first phase: he keeps 300 to 356 px
// from the protagonist inside the arena (x 2824 .. 4216), throws an EMP bomb whenever his clock
// reaches "grask_throwtime" with the protagonist within 512 px, runs for cover and crouches through
// a strafing run, worries when the helicopter is hit, shakes when hurt, and is knocked down after
// every 30 points of damage, with a line the first time each kind of weapon does it. His logic box
// is an NPC of kind -88 (the room's events make it); each N_Grask sprite shows one box, paired by
// index. His step is "grask_mode" (GraskMode, helicopter_boss.h).

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/effects/projectile_kit.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/object_groups.h"
#include "game/objects/sounds.h"
#include "game/world/enemies.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace helicopter {

namespace {

namespace N = alt::NPC;
using Mode = GraskMode;

// Between kNear and kFar lies a band where he stands still: at 200 px he backs off, at 330 he
// waits, at 400 he closes in.
constexpr double kNear = 300, kFar = 356, kThrowReach = 512, kArenaLeft = 2824, kArenaRight = 4216;
constexpr double kBombUp = -600, kBombReach = 1.21, kBurstAbove = 52;
constexpr int kReleaseFrame = 6, kThrowEndFrame = 11, kCrouchHoldFrame = 4, kCrouchRiseFrame = 7, kWorryFrame = 4;
// kCoverMiddle is halfway between the two cover spots, (3168 + 3872) / 2 = 3520, so comparing x
// with it picks the nearer one.
constexpr double kCoverY = 560, kCoverMiddle = 3520, kCoverRight = 3872, kCoverLeft = 3168, kCoverRun = 400, kCoverReach = 16;
constexpr double kCoverHeight = 16, kStandHeight = 96;
constexpr float kRiseClockShare = 3.0F;
const char* const kWeak = "1,1,1,1,1,1,0";
// The knock-down: a blow of 30 out of 500, the flight back, the clock's marks.
constexpr double kKnockHealth = 470, kKnockUp = -600, kKnockBack = 360, kStunStarsHeight = 64;
// Marks on the "grask_add" clock, which starts at 1 on landing: at 125 he begins to get up and the
// clock jumps to 130, at 142 he is back on foot.
constexpr double kGetUp = 125, kGetUpEnd = 130, kBackOnFoot = 142, kKnockClockShare = 0.66;
const char* const kWeakAfterKnock = "1,1,1,1,1,1,0,1,1,1";
constexpr double kEveryFourth = 4;
constexpr Color kHurtTint{14, 134, 254, kOpaque};

double hero_x(GameFrame& f) { return protagonist(f).exact_x; }
InstanceList& boxes(GameFrame& f) { return f.instances(type_id::NPC); }
double mode(GameFrame& f) { return get(f, Key::grask_mode); }
void set_mode(GameFrame& f, Mode m) { set(f, Key::grask_mode, as_number(m)); }
// Whole units only: a stored 120.7 counts as 120, both as the mark for a throw and as the base of
// the shares the clock restarts from.
double throw_time(GameFrame& f) { return std::trunc(get(f, Key::grask_throwtime)); }

// Every N_Grask with the box it shows (the i-th selected box, cycling).
template <class Fn>
void each_grask(GameFrame& f, Fn fn) {
  // The partner is taken from the boxes selected at the time of the call, so a caller that has
  // narrowed the NPC selection also changes which box each sprite is shown with.
  for_each_instance(f, type_id::N_Grask, [&](FrameObject& g, int i) { fn(sprite_of(g), *partner(f, type_id::NPC, i)); });
}
void show_on_every_grask(GameFrame& f, const char* animation) {
  each_grask(f, [&](Sprite& g, FrameObject&) {
    g.set_animation(animation);
    g.restart_animation();
  });
}
Sprite* first_grask(GameFrame& f) {
  FrameObject* g = f.instances(type_id::N_Grask).size() > 0 ? f.instances(type_id::N_Grask).instance(0) : nullptr;
  return g != nullptr ? &sprite_of(*g) : nullptr;
}
double first_grask_x(GameFrame& f) {
  Sprite* g = first_grask(f);
  return g != nullptr ? g->exact_x : 0;
}

void face_protagonist(GameFrame& f, FrameObject& box) { value(box, N::direction) = sign(hero_x(f) - box.exact_x); }

// --- on foot ---

void grask_arena_bounds(FrameObject& box) {
  // Only a box heading outward is stopped and turned, so he can always walk back in. Cornered at x
  // 4216 with the protagonist at 4000, he wants to flee to the right; this stops him and turns him
  // to face left.
  if (box.exact_x >= kArenaRight && value(box, N::direction) == 1) {
    value(box, N::moving) = 0;
    value(box, N::direction) = -1;
  }
  if (box.exact_x <= kArenaLeft && value(box, N::direction) == -1) {
    value(box, N::moving) = 0;
    value(box, N::direction) = 1;
  }
}

// The order matters: every box first faces the protagonist, then those nearer than 300 px are
// turned away and set walking, then those at 356 px or more are set walking in the direction they
// already face. With the protagonist at 3000, a box at 3200 walks right and one at 3400 walks
// left. It relies on the caller having cleared the moving value, since nothing here stops a box
// inside the band.
void grask_keep_distance(GameFrame& f) {
  const double hx = hero_x(f);
  for_each_selected(boxes(f), [&](FrameObject& b) { face_protagonist(f, b); });
  npc_default_direction(f);
  with_kept(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& b) { return std::abs(hx - b.exact_x) < kNear; }, [&](InstanceList& near) {
    for_each_selected(near, [&](FrameObject& b) {
      value(b, N::moving) = 1;
      value(b, N::direction) = sign(b.exact_x - hx);
    });
    npc_default_direction(f);
  });
  for_each_selected(boxes(f), [&](FrameObject& b) {
    if (std::abs(hx - b.exact_x) >= kFar) value(b, N::moving) = 1;
  });
  // Standing boxes are left out, or one waiting at the arena's edge and facing a protagonist
  // beyond it would be turned away from him.
  for_each_selected(boxes(f), [](FrameObject& b) {
    if (value(b, N::moving) != 0) grask_arena_bounds(b);
  });
}

// Starts a throw when the clock is due and the protagonist is in reach. Out of reach nothing is
// reset, so the clock stays due and the throw starts on the first tick he comes within 512 px.
void grask_throw_timer(GameFrame& f) {
  const double hx = hero_x(f);
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& b) { return std::abs(hx - b.exact_x) <= kThrowReach && get(f, Key::grask_add) >= throw_time(f); },
      [&](InstanceList& throwers) {
        for_each_selected(throwers, [&](FrameObject& b) {
          value(b, N::moving) = 0;
          face_protagonist(f, b);
        });
        show_on_every_grask(f, "Throw");
        set_mode(f, Mode::throwing);
        // The key's presence means that this throw's bomb is out. A throw cut short by a
        // knock-down after the release leaves it behind, and without this removal the next throw
        // would release nothing.
        remove(f, Key::graskbomb);
        const FrameObject& first = *first_selected(throwers);
        spawn_burst_effect_call(f, first.exact_x, first.exact_y - kBurstAbove, {type_id::NPC});
        // Counted at the start of a throw, not at the release: the first takes the fight from -2
        // to -1, the second to 0, the helicopter's entrance.
        if (get(f, Key::heli_mode) < 0) add(f, Key::heli_mode, 1);
      });
}

// Makes the bomb as an NPC at the sprite's action point 0 and marks it as released. The key has to
// be inserted here, because the throwing frame can last several ticks and each of them would
// otherwise make another bomb.
void release_bomb(GameFrame& f, Sprite& g) {
  play_sound_call(f, sound_id::swing, 0.85, g.exact_x, 0, {type_id::NPC, type_id::N_Grask});
  Sprite& bomb = new_sprite(f, type_id::NPC, g.action_point_x(0), g.action_point_y(0), level_layer::sprites);
  value(bomb, N::type) = npc_kind::thrown_explosive;
  value(bomb, N::variable) = kGraskBombVariant;
  value(bomb, N::moving) = 1;
  value(bomb, N::speed2) = kBombUp;
  text(bomb, N::data) = "10,100,0,12,67";
  // The sprite's width carries his facing as its sign, since place_grask multiplies it by the
  // box's direction; the bomb leaves the way he is drawn.
  value(bomb, N::direction) = sign(g.get_width());
  // The farther the protagonist, the faster the bomb: at 400 px this gives 400 * 1.21 = 484.
  value(bomb, N::maxspeed) = std::abs(hero_x(f) - bomb.exact_x) * kBombReach;
  insert(f, Key::graskbomb, 0);
  heli_a_rise_on_throw(f, bomb);
}

// The frames are only noted inside the loop and acted on after it, so several sprites on the
// release frame still give one bomb. The end of the animation returns him to his feet with the
// clock at 0, a full wait before the next throw.
void grask_throw_events(GameFrame& f) {
  Sprite* releasing = nullptr;
  bool ended = false;
  each_grask(f, [&](Sprite& g, FrameObject&) {
    if (releasing == nullptr && g.get_frame() == kReleaseFrame) releasing = &g;
    if (g.get_frame() == kThrowEndFrame) ended = true;
  });
  if (releasing != nullptr && !has(f, Key::graskbomb)) release_bomb(f, *releasing);
  if (ended) {
    set_mode(f, Mode::on_foot);
    set(f, Key::grask_add, 0);
    remove(f, Key::graskbomb);
    show_on_every_grask(f, "Default");
  }
}

// --- taking cover ---

void grask_run_to_cover(GameFrame& f) {
  each_grask(f, [](Sprite& g, FrameObject&) {
    if (!g.animation_is("Run")) {
      g.set_animation("Run");
      g.restart_animation();
    }
  });
  // The position is set twice, on the object and in the box's own x and y values, because
  // place_grask draws him from the latter. A box above y 560 is put down on that height at once
  // and its vertical speed cleared.
  for_each_selected(boxes(f), [](FrameObject& b) {
    if (b.exact_y < kCoverY) {
      b.set_y(kCoverY);
      value(b, N::y) = kCoverY;
      value(b, N::speed2) = 0;
    }
    // The spot is chosen anew each tick, but running away from the middle never changes the
    // choice: from 3600 he goes right to 3872, from 3400 left to 3168.
    value(b, N::direction) = sign((b.exact_x >= kCoverMiddle ? kCoverRight : kCoverLeft) - b.exact_x);
    b.set_x(b.exact_x + dt() * kCoverRun * value(b, N::direction));
    value(b, N::x) = b.exact_x;
  });
  // Arrival counts within 16 px on either side, as a step rarely ends on the exact x. It moves
  // "grask_add" to 1, which ends the run.
  for (double spot : {kCoverRight, kCoverLeft}) {
    with_kept(f, type_id::NPC, SelectionStart::keep, [spot](FrameObject& b) { return std::abs(b.exact_x - spot) <= kCoverReach; },
              [&](InstanceList& there) {
                set(f, Key::grask_add, 1);
                show_on_every_grask(f, "Crouch");
                for_each_selected(there, [](FrameObject& b) {
                  b.set_y(kCoverY);
                  value(b, N::y) = kCoverY;
                  value(b, N::enabled) = 0;
                });
              });
  }
}

// Holds the crouch on frame 4 by forcing it again each tick. Once the helicopter hovers with its
// clock below the strafing mark, the step becomes 2 and the animation is let go to play the rise.
void grask_crouch_hold(GameFrame& f) {
  each_grask(f, [](Sprite& g, FrameObject&) {
    if (g.animation_is("Crouch") && g.get_frame() == kCrouchHoldFrame) g.force_frame(kCrouchHoldFrame);
  });
  if (get(f, Key::heli_mode) == as_number(HelicopterBossState::hovering) && get(f, Key::heli_mode4) < kStrafeStartTicks) {
    set(f, Key::grask_add, 2);
    each_grask(f, [](Sprite& g, FrameObject&) { g.resume_animation(); });
  }
}

// Waits for the rise to reach frame 7, then gives him back his weaknesses and a clock already a
// third full: with a throw time of 200 it starts at 66, so he throws sooner than after a normal
// throw.
void grask_crouch_rise(GameFrame& f) {
  bool risen = false;
  each_grask(f, [&](Sprite& g, FrameObject&) { risen = risen || (g.animation_is("Crouch") && g.get_frame() == kCrouchRiseFrame); });
  if (!risen) return;
  set_mode(f, Mode::on_foot);
  set(f, Key::grask_add, std::trunc(static_cast<float>(throw_time(f)) / kRiseClockShare));
  for_each_selected(boxes(f), [](FrameObject& b) { text(b, N::weaknesses) = kWeak; });
}

// Here "grask_add" is a step and not a clock: 0 runs to cover, 1 holds the crouch, 2 rises. The
// tests follow one another without else, so a step reached in one block is carried on by the next
// in the same tick. Health is refilled and the weaknesses cleared every tick, which must come
// before grask_crouch_rise puts the weaknesses back.
void grask_cover_events(GameFrame& f) {
  for_each_selected(boxes(f), [](FrameObject& b) {
    value(b, N::moving) = 0;
    value(b, N::health) = value(b, N::maxhealth);
    text(b, N::weaknesses).clear();
  });
  if (get(f, Key::grask_add) != 0) {
    // Past the run he gets his standing height back. The enabled value set here lasts only for the
    // rise, as the block for step 1 clears it again.
    for_each_selected(boxes(f), [](FrameObject& b) {
      value(b, N::enabled) = 1;
      value(b, N::height) = kStandHeight;
    });
  }
  if (get(f, Key::grask_add) == 0) {
    for_each_selected(boxes(f), [](FrameObject& b) {
      value(b, N::height) = kCoverHeight;
      value(b, N::enabled) = 0;
    });
    grask_run_to_cover(f);
  }
  if (get(f, Key::grask_add) == 1) {
    for_each_selected(boxes(f), [](FrameObject& b) { value(b, N::enabled) = 0; });
    grask_crouch_hold(f);
  }
  if (get(f, Key::grask_add) == 2) grask_crouch_rise(f);
  // The strafing run's marker over him follows him.
  SelectionGuard every_grask(f, type_id::N_Grask, SelectionStart::select_all);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, alt::Effects::type) == heli_effect::strafe_marker; },
      [&](FrameObject& e, int i) { e.set_x(partner(f, type_id::N_Grask, i)->exact_x); });
}

void grask_worry(GameFrame& f) {
  each_grask(f, [](Sprite& g, FrameObject&) {
    g.set_animation("Worry");
    g.force_frame(kWorryFrame);
  });
  for_each_selected(boxes(f), [](FrameObject& b) { value(b, N::moving) = 0; });
}

// Restarts only on a change; called every tick, an unconditional restart would keep the animation
// on its beginning.
void switch_to(Sprite& g, const char* animation) {
  if (g.animation_is(animation)) return;
  g.set_animation(animation);
  g.restart_animation();
}

void grask_animation_events(GameFrame& f) {
  each_grask(f, [](Sprite& g, FrameObject& b) {
    if (g.animation_is("Throw")) return;
    const bool in_air = value(b, N::air) != air_state::grounded;
    if (value(b, N::moving) != 0) switch_to(g, in_air ? "Fall" : "Run");
    else switch_to(g, in_air ? "Fall" : "Default");
  });
}

// Copies the boxes' values to what is drawn, the sprites and the Demo objects with id 1. The
// sprite is shown at twice its image width, negative when he faces left: an image 40 px wide with
// direction -1 gets -80. The colour is reset each tick but its alpha kept, which also ends the
// tint of a past hurt.
void place_grask(GameFrame& f) {
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
      [&](FrameObject& d, int i) {
        const FrameObject& b = *partner(f, type_id::NPC, i);
        d.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
      });
  each_grask(f, [](Sprite& g, FrameObject& b) {
    g.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
    g.set_width(static_cast<float>(g.image_width() * 2 * value(b, N::direction)));
    g.color = Color{255, 255, 255, g.color.a};
  });
}

// Must run after place_grask, which would wipe out both the offset and the tint. The offset is
// added to the box's position and not to the sprite's last one, so the shaking never drifts.
void grask_hurt_shake(GameFrame& f) {
  each_grask(f, [](Sprite& g, FrameObject& b) {
    const double hurt = value(b, N::vulnerable);
    if (hurt <= hurt_shake::after || hurt > hurt_shake::until) return;
    const int dy = random_int(17) - 8;
    const int dx = random_int(17) - 8;
    g.set_position(round_half_up(value(b, N::x)) + dx, round_half_up(value(b, N::y)) + dy);
    g.color = Color{kHurtTint.r, kHurtTint.g, kHurtTint.b, g.color.a};
  });
}

// --- the knock-down ---

void grask_knockdown_start(GameFrame& f) {
  // He is turned toward the protagonist because the flight back runs against his direction. The
  // rising state is needed too: grask_knockdown_events runs later in the same tick and would take
  // a grounded box for one that has landed. Speed and moving are cleared so that walking adds
  // nothing to the flight.
  for_each_selected(boxes(f), [&](FrameObject& b) {
    face_protagonist(f, b);
    value(b, N::speed2) = kKnockUp;
    value(b, N::air) = air_state::rising;
    text(b, N::weaknesses).clear();
    value(b, N::speed) = 0;
    value(b, N::moving) = 0;
  });
  show_on_every_grask(f, "Flip");
  play_sound_call(f, sound_id::clank, 1.5, first_grask_x(f), 0, {type_id::NPC});
  global_number(f, global_value::hit_stop_timer) = 4;
  with_kept(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) == 1; },
            [&](InstanceList&) { release_selected_menu_elements(f); });
}

// Undoes the step back just made when it ended in something solid, by the same 360 * dt in the
// other direction. With dt 0.02 that is 7.2 px back and 7.2 px forward, so he stays at the wall
// while he falls.
void grask_knockback_wall(GameFrame& f) {
  for_each_selected(boxes(f), [&](FrameObject& b) {
    if (!projectile::overlaps_any(f, b, group_id::Solids)) return;
    b.set_x(b.exact_x + value(b, N::direction) * kKnockBack * dt());
    value(b, N::x) = b.exact_x;
  });
}

// One kind of blow: the range of "hitby" values it covers, both ends included, the key that
// remembers its line was given, and the line's text id.
struct StunLine {
  double from, to;
  Key key;
  int text;
};
// The ranges don't overlap, so a blow fits at most one row: a "hitby" of 5 gives text 446, 3 gives
// 447, and 2 or less gives 444.
constexpr StunLine kStunLines[] = {
    {4, 6, Key::grask_stun_boom, 446},
    {-1e9, 2, Key::grask_stun_shot, 444},
    {3, 3, Key::grask_stun_wrench, 447},
};
constexpr int kEveryFourthLine = 445;

// Removes the stars and picks at most one line. A row is passed over while a text of speaker 2 is
// up, and its key then stays 0, so that line can still come at a later knock-down. Only
// knock-downs that gave no such line are counted; the fourth gives text 445 and starts the count
// again. The caller must set scratch_counter to 0 first, since a value left there would silence
// everything.
void grask_stun_lines(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::grask_stars; },
      [](FrameObject& e) { e.destroy(); });
  double& showing = global_number(f, global_value::scratch_amount);
  showing = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) == 2; }) > 0 ? 1 : 0;
  double& said = global_number(f, global_value::scratch_counter);
  for (const StunLine& line : kStunLines) {
    if (showing != 0 || said != 0 || get(f, line.key) != 0) continue;
    bool by_it = false;
    for_each_selected(boxes(f), [&](FrameObject& b) { by_it = by_it || (value(b, N::hitby) >= line.from && value(b, N::hitby) <= line.to); });
    if (!by_it) continue;
    set(f, line.key, 1);
    said = 1;
    request_line(f, line.text);
  }
  if (said != 0) return;
  add(f, Key::grask_stuns, 1);
  if (get(f, Key::grask_stuns) == kEveryFourth) {
    set(f, Key::grask_stuns, 0);
    request_line(f, kEveryFourthLine);
  }
}

// Runs on "grask_add": at 0 he flies back, from 1 on it is the clock of lying and getting up. The
// landing sets it to 1, so the stars, sounds and view shake come once.
void grask_knockdown_events(GameFrame& f) {
  if (get(f, Key::grask_add) == 0) {
    for_each_selected(boxes(f), [](FrameObject& b) {
      b.set_x(b.exact_x - value(b, N::direction) * kKnockBack * dt());
      value(b, N::x) = b.exact_x;
    });
    grask_knockback_wall(f);
  }
  if (get(f, Key::grask_add) == 0 && count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::air) == air_state::grounded; }) > 0) {
    set(f, Key::grask_add, 1);
    show_on_every_grask(f, "Lie");
    const FrameObject& first = *first_selected(boxes(f));
    Sprite* g = first_grask(f);
    Sprite& stars = new_sprite(f, type_id::Effects, first.exact_x, first.exact_y - kStunStarsHeight, g != nullptr && g->layer != nullptr ? g->layer->index : level_layer::sprites);
    value(stars, alt::Effects::type) = effect_kind::grask_stars;
    stars.set_animation("Stars");
    play_sound_call(f, sound_id::dizzy, 2, first_grask_x(f), -3);
    play_sound_call(f, sound_id::crumble, 1, first_grask_x(f), 0);
    shake_view(f, 6, 20);
  }
  if (get(f, Key::grask_add) >= 1) add(f, Key::grask_add, frame_units());
  // Setting the clock to the end of this window makes the block run once; otherwise the animation
  // would restart and a line be sought on every tick until 130.
  if (get(f, Key::grask_add) >= kGetUp && get(f, Key::grask_add) < kGetUpEnd) {
    set(f, Key::grask_add, kGetUpEnd);
    each_grask(f, [](Sprite& g, FrameObject&) {
      g.set_animation("Crouch");
      g.force_frame(kCrouchHoldFrame);
      g.resume_animation();
    });
    global_number(f, global_value::scratch_counter) = 0;
    grask_stun_lines(f);
  }
  // The health has to be full again before he is on foot, or the next tick would find it still at
  // 470 or less and knock him down anew. The throw clock resumes at 0.66 of the throw time: 130
  // gives 85, leaving 45 to wait.
  if (get(f, Key::grask_add) >= kBackOnFoot) {
    for_each_selected(boxes(f), [](FrameObject& b) {
      value(b, N::health) = value(b, N::maxhealth);
      text(b, N::weaknesses) = kWeakAfterKnock;
    });
    set(f, Key::grask_add, std::trunc(throw_time(f) * kKnockClockShare));
    set_mode(f, Mode::on_foot);
    show_on_every_grask(f, "Default");
  }
}

// While this is false his clock stands still rather than being reset. The two opening steps are
// not excluded, since it is his throws that bring the helicopter in.
bool helicopter_lets_him_throw(GameFrame& f) {
  const double m = get(f, Key::heli_mode);
  return m != as_number(HelicopterBossState::entrance) && m != as_number(HelicopterBossState::introduction) && m != as_number(HelicopterBossState::hit_reaction) &&
         get(f, Key::heli_mode4) < kStrafeStartTicks;
}

}  // namespace

// The order lets a change of mode act in the same tick. The knock-down test comes before the
// throw, so a blow during the wind-up ends it with no bomb released. The clock runs only on foot,
// and a throw it starts is handled right below. Drawing comes last, after everything that moves
// the boxes.
void grask_events(GameFrame& f) {
  if (mode(f) == as_number(Mode::on_foot) && throw_time(f) > get(f, Key::grask_add)) {
    for_each_selected(boxes(f), [](FrameObject& b) { value(b, N::moving) = 0; });
    grask_keep_distance(f);
  }
  if (mode(f) == as_number(Mode::taking_cover)) grask_cover_events(f);
  // A full 500 less one blow of 30 is 470, which already counts. The mode is excluded because
  // health stays low until he is back up, and the knock-down would start over every tick.
  if (mode(f) != as_number(Mode::knocked_down) &&
      count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::health) <= kKnockHealth; }) > 0) {
    set_mode(f, Mode::knocked_down);
    set(f, Key::grask_add, 0);
    grask_knockdown_start(f);
  }
  if (mode(f) == as_number(Mode::knocked_down)) grask_knockdown_events(f);
  if (mode(f) == as_number(Mode::on_foot) && helicopter_lets_him_throw(f)) {
    add(f, Key::grask_add, frame_units());
    grask_throw_timer(f);
  }
  if (mode(f) == as_number(Mode::throwing)) grask_throw_events(f);
  if (mode(f) == as_number(Mode::worried)) grask_worry(f);
  if (mode(f) == as_number(Mode::on_foot)) grask_animation_events(f);
  place_grask(f);
  grask_hurt_shake(f);
}

}  // namespace helicopter
