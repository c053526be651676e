// The brawler's moves: the dispatcher of "me-move1" and what the moves share, then the moves one
// after another: fire, leap and pull, slam, run and punch, jump and fire.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"

// The brawler's move of the moment ("me-move1"), run while he is in a move, and what the moves
// share: how a move ends, his weaknesses, facing, the gun, the slam's debris and held poses.

namespace brawler {

namespace {

// The moves in the dispatcher's order, each on the move read just before it: a move that ends in
// one that comes later hands over in the same pass. The weaknesses are reset between the two runs.
using MoveStep = void (*)(GameFrame&);
constexpr StateStep<Move, MoveStep> kAttackMoves[] = {
    {Move::fire, brawler_move_fire},
    {Move::leap_pull, brawler_move_leap},
    {Move::slam, brawler_move_slam},
    {Move::run_punch, brawler_move_punch},
};
constexpr StateStep<Move, MoveStep> kHeldMoves[] = {
    {Move::recovery, brawler_move_recover},
    {Move::jump_fire, brawler_move_jump},
    {Move::grabbed, brawler_move_grabbed},
};

}  // namespace

void run_brawler_moves(GameFrame& f) {
  // The first fight's storey-change clock keeps running through a move.
  if (!second_fight(f) && get(f, Key::floorx) != 0) add(f, Key::behave2, dt() * 60);
  const auto move = [&f] { return fight_keys::state<Move>(f, Key::move1); };
  run_steps_in_order(kAttackMoves, move, f);
  if (!move_is(f, Move::recovery) && !move_is(f, Move::jump_fire) && !move_is(f, Move::grabbed))
    set_weaknesses(f, kNormalWeaknesses);
  run_steps_in_order(kHeldMoves, move, f);
}

void set_weaknesses(GameFrame& f, const char* set) {
  each_boss(f, [&](FrameObject& n) { text(n, N::weaknesses) = set; });
}

void end_move(GameFrame& f, double clock) {
  f.params.count = 0;
  {
    SelectionGuard guard(f, {type_id::NPC, type_id::N_Black2}, SelectionStart::select_all);
    reset_brawler_moves(f);
  }
  set_behaviour(f, Behaviour::chase);
  set(f, Key::behave2, 0);  // not a state: a clock
  set(f, Key::behave3, clock);
}

void face_x(GameFrame& f, double x) {
  each_boss(f, [&](FrameObject& n) { value(n, N::direction) = sign(x - n.exact_x); });
}

void face_protagonist(GameFrame& f) { face_x(f, protagonist(f).exact_x); }

double boss_half_height(GameFrame& f) {
  return static_cast<double>(static_cast<float>(sprite_of(boss(f)).get_height()) / 2.0f);
}


void fire_gun(GameFrame& f, double a, double echo_volume, const char* shot, const char* smoke) {
  const FrameObject& b = boss(f);
  // The channels counted from 1: the blast on 46, its echo on 47.
  play_channel_sound_call(f, sound_id::blast, 0.9, b.exact_x, -10, sound_channel::from_number(46), {type_id::NPC});
  play_channel_sound_call(f, sound_id::finale, 0.6, b.exact_x, echo_volume, sound_channel::from_number(47), {type_id::NPC});
  const double px = b.exact_x, py = b.exact_y - 56;
  const double c = cos_deg(a), s = sin_deg(a);
  const std::string angle = number_to_string(a);
  spawn_effect_call(f, "Back", px + c * 32, py + s * 32, property_text({shot, angle}), {type_id::NPC});
  spawn_effect_call(f, "Back", px + c * 24, py + s * 24, property_text({smoke, angle}), {type_id::NPC});
  spawn_effect_call(f, "Back", px + c * 24, py + s * 24, property_text({"AnimFrame,4,#Opacity,150,#SubOpacity,1000"}),
                    {type_id::NPC});
}

void spawn_slam_debris(GameFrame& f, SavedLists saved) {
  const int g = random_int(900);
  const int d = random_int(800);
  const int piece = random_int(2);
  const std::string& list =
      property_text({"AnimFrame,", int_to_string(10 + piece), ",#MoveSpeed,-1600,#MoveDir,", int_to_string(d - 400),
                     ",#Gravity,", int_to_string(-400 - g), ",#Angle,800,#Opacity,600,#SubOpacity,500,Filter,12632256"});
  const int k = random_int(33);
  const FrameObject& b = boss(f);
  spawn_effect_call(f, "Sprites", b.exact_x - 16 + k, b.exact_y, list, saved);
}

void hold_pose(GameFrame& f, int frame) {
  each_body(f, [&](Sprite& s) {
    if (s.get_frame() > frame) s.force_frame(frame);
  });
}

void release_pose(GameFrame& f, int frame) {
  each_body(f, [&](Sprite& s) {
    if (s.get_frame() != frame) return;
    s.force_frame(frame + 1);
    s.resume_animation();
  });
}

bool body_shows(GameFrame& f, const char* animation, int frame) {
  bool shows = false;
  each_body(f, [&](Sprite& s) {
    shows = shows || ((animation == nullptr || s.animation_is(animation)) && s.get_frame() == frame);
  });
  return shows;
}

bool finish_slam_pose(GameFrame& f) {
  release_pose(f, 11);
  if (!body_shows(f, nullptr, 13)) return false;
  end_move(f, 20);
  return true;
}

}  // namespace brawler

// The brawler's fire move: he turns to the protagonist, takes aim and fires a fan of three shots,
// each 22.5 degrees further round, with smoke, a muzzle flash and a shake at each.

namespace {

using namespace brawler;

// The clock: aim fixed at 20 (to 100), a shot at 110 (back to 80), 300 after the third, end at 340.
enum class FireStep : int { aim_fixed = 20, aimed = 100, reload = 80, shoot = 110, fired = 300, done = 340 };
// After the third shot the recoil plays this long before the boss stands idle again.
constexpr double kRecoilTicks = 20;
constexpr double kFanStep = 22.5;

// The angle from 56 above the boss to 48 above the protagonist, each point cut to whole pixels.
double aim_angle(GameFrame& f) {
  const FrameObject& b = boss(f);
  const FrameObject& m = protagonist(f);
  const double dx = std::trunc(m.exact_x) - std::trunc(b.exact_x);
  const double dy = std::trunc(m.exact_y - 48) - std::trunc(b.exact_y - 56);
  return std::atan2(dy, dx) * kDegreesPerRadian;
}

// Straight up is no aim for the gun: it snaps to 45 degrees off the vertical on the right side.
void snap_fire_aim(GameFrame& f) {
  const double a = get(f, Key::move4);
  if (a >= -90 && a < -45) set(f, Key::move4, -45);  // not a state: an aim angle
  if (get(f, Key::move4) >= -135 && get(f, Key::move4) < -90) set(f, Key::move4, -135);  // not a state: an aim angle
  add(f, Key::move4, value(boss(f), N::direction) * kFanStep);
}

void fire_aimed_shot(GameFrame& f) {
  if (get(f, Key::move3) < 3) {
    set(f, Key::move2, as_number(FireStep::reload));
    add(f, Key::move3, 1);
    shake_view(f, 5);
    fire_gun(f, get(f, Key::move4), -4, "#Type,73,Invisible,#Death,220,#MoveSpeed,800,#MoveDir,",
             "Animation,Smoke 2,#MoveSpeed,500,#MoveDir,");
    add(f, Key::move4, -value(boss(f), N::direction) * kFanStep);
    each_body(f, [](Sprite& s) {
      s.force_frame(4);
      s.resume_animation();
    });
  }
  if (get(f, Key::move3) == 3) set(f, Key::move2, as_number(FireStep::fired));
}

void set_fire_aim_frame(GameFrame& f) {
  const double a = get(f, Key::move6);
  if (a >= -145 && a <= -35) each_body(f, [](Sprite& s) { s.force_frame(3); });
  if (a >= 35 && a <= 145) each_body(f, [](Sprite& s) { s.force_frame(1); });
}

void end_fire(GameFrame& f) { end_move(f, -random_int(60)); }

}  // namespace

namespace brawler {

void brawler_move_fire(GameFrame& f) {
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    const FrameObject& b = boss(f);
    play_sound_call(f, sound_id::shell, 0.7, b.exact_x, -4, {type_id::NPC});
    spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                      property_text({"AnimFrame,7,Width,100,Height,100,#Resize,2500,Filter,5759741,#SubOpacity,300"}),
                      {type_id::NPC});
    each_body(f, [](Sprite& s) { s.set_animation("Fury Fire"); });
    set(f, Key::move6, aim_angle(f));
  }
  add(f, Key::move2, dt() * 60);
  const auto clock = [&] { return get(f, Key::move2); };
  if (clock() < as_number(FireStep::aim_fixed)) face_protagonist(f);
  if (clock() >= as_number(FireStep::aim_fixed) && clock() < 50) {
    set(f, Key::move2, as_number(FireStep::aimed));
    set(f, Key::move4, aim_angle(f));
    set(f, Key::move6, aim_angle(f));
    snap_fire_aim(f);
  }
  if (clock() >= as_number(FireStep::shoot) && clock() < as_number(FireStep::fired)) fire_aimed_shot(f);
  if (clock() < as_number(FireStep::fired) && get(f, Key::move3) == 0) {
    each_body(f, [](Sprite& s) { s.force_frame(2); });
    set_fire_aim_frame(f);
  }
  // The recoil of the third shot played, the boss lowers the gun.
  if (get(f, Key::move3) == 3 && clock() >= as_number(FireStep::fired) + kRecoilTicks) {
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Fire")) show_from_start(s, "Fury Idle");
    });
  }
  if (clock() >= as_number(FireStep::done)) end_fire(f);
  if (get(f, Key::floorx) != 0 && clock() >= as_number(FireStep::aim_fixed)) {
    end_fire(f);
    if (has(f, Key::seedfull)) set(f, Key::behave3, -60);  // not a state: a clock
  }
}

}  // namespace brawler

// The brawler's leap: from the storey above, he leaps onto the floor panel over the protagonist's
// head, lands with a thud and dust, and rips the panel up.

namespace {

using namespace brawler;
namespace P = alt::Gadget::FloorPanel;

// The clock: 1 in the air, 2 on landing, the pull from 20, 100 once pulled, the end at 180.
enum class LeapStep : int { start = 0, airborne = 1, landed = 2, pull = 20, pulled = 100, done = 180 };

bool is_panel(const FrameObject& g) {
  return value(g, alt::Gadget::kind) == gadget_kind::knock_loose_block;
}

// The jump toward the first panel the protagonist stands below; every such panel is marked.
void start_leap_path(GameFrame& f) {
  with_kept(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& g) { return is_panel(g) && value(g, P::below_panel) == 1; },
      [&](InstanceList& panels) {
        FrameObject& g = *first_selected(panels);
        const FrameObject& b = boss(f);
        start_brawler_bezier(f, curve_jump::Peak::given, 3,
                             {.from_x = b.exact_x,
                              .from_y = b.exact_y,
                              .to_x = g.exact_x,
                              .to_y = static_cast<double>(g.get_box_edge(BoxEdge::top)),
                              .peak_x = curve_jump::midway_single_ends(g.exact_x, b.exact_x),
                              .peak_y = b.exact_y - 160});
        for_each_selected(panels, [](FrameObject& p) { value(p, P::leap_target) = 1; });
      });
}

void land(GameFrame& f) {
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Land"); });
  add(f, Key::move2, 1);
  const FrameObject& b = boss(f);
  play_sound_call(f, sound_id::thump, 0.7, b.exact_x, 1, {type_id::NPC});
  play_sound_call(f, sound_id::from_number(92), 1.7, b.exact_x, 0, {type_id::NPC});
  spawn_random_call(f, "Sprites", b.exact_x, b.exact_y, property_text({"#Value2,3"}), {type_id::NPC});
  shake_view(f, 10);
}

// At the third frame of the pull the marked panels come loose, each toward its boss's side.
void pull_floor_panel(GameFrame& f) {
  each_body(f, [](Sprite& s) {
    if (!s.animation_is("Fury Pull")) show_from_start(s, "Fury Pull");
  });
  if (!body_shows(f, "Fury Pull", 3)) return;
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return is_panel(g) && value(g, P::leap_target) == 1; },
      [&](InstanceList& panels) {
        set(f, Key::move2, as_number(LeapStep::pulled));
        for_each_selected(panels, [](FrameObject& p) { value(p, P::below_panel) = 0; });
        for_each_selected(panels, [](FrameObject& p) { value(p, P::pulled) = 1; });
        for_each_selected(panels, [&](FrameObject& p, int i) {
          value(p, P::leap_target) = value(*partner(f, type_id::NPC, i), N::direction);
        });
        global_number(f, global_value::slow_motion_timer) = 25;
      });
}

}  // namespace

namespace brawler {

void brawler_move_leap(GameFrame& f) {
  if (get(f, Key::move2) == as_number(LeapStep::start)) {
    add(f, Key::move2, 1);
    play_sound_call(f, sound_id::gong, 0.7, boss(f).exact_x, -3, {type_id::NPC});
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Leap"); });
    face_protagonist(f);
    start_leap_path(f);
  }
  if (get(f, Key::move2) == as_number(LeapStep::airborne) && get(f, Key::along) == 1) land(f);
  if (get(f, Key::move2) >= as_number(LeapStep::landed)) {
    add(f, Key::move2, dt() * 60);
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Land") && s.get_frame() > 4) s.force_frame(4);
    });
    if (get(f, Key::move2) >= as_number(LeapStep::pull) && get(f, Key::move2) < as_number(LeapStep::pulled)) pull_floor_panel(f);
  }
  each_body(f, [](Sprite& s) {
    if (s.animation_is("Fury Pull") && s.get_frame() == 8) show_from_start(s, "Fury Idle");
  });
  if (get(f, Key::move2) >= as_number(LeapStep::done)) end_move(f, 20);
}

}  // namespace brawler

// The brawler's slam: shrinking rings while he gathers himself, then the slam that shakes and
// flashes the screen, throws debris and knocks out the electric traps level with him (their bolts
// flare); blue puffs while he stays down, a second flash that brings the traps back, and he rises.

namespace {

using namespace brawler;
namespace E = alt::Effects;
namespace T = alt::Gadget::ElectricTrap;

constexpr double kEvery = 0.08;
// How far above or below the boss a trap is knocked out.
constexpr double kTrapReach = 160;
constexpr int kDebrisPieces = 12;
constexpr const char* kBluePuff = "Animation,Blue Puff,#MoveDir,-90,AnimSpeed,20,#MoveSpeed,";

bool is_trap(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::electric_trap; }
bool is_bolt(const FrameObject& e) { return value(e, E::type) == effect_kind::inert_24; }

void keep_trap_live(FrameObject& g) {
  value(g, T::clock) = value(g, T::live_length);
  value(g, T::off_phase) = 1;
}

void spawn_slam_marker(GameFrame& f) {
  const FrameObject& b = boss(f);
  Sprite& m = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(m, E::type) = effect_kind::alert_mark;
  value(m, E::variable) = 1;
  value(m, E::x) = b.exact_x;
  value(m, E::y) = b.exact_y - sprite_of(boss(f)).get_height();
  m.force_frame(33);
}

void view_flash(GameFrame& f, const char* list, SavedLists saved) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Collisions", view.exact_x, view.exact_y, property_text({list}), saved);
}

// The bolts of the selected traps, the n-th bolt paired with the n-th trap: fn on each.
template <class Fn>
void each_paired_bolt(GameFrame& f, Fn fn) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  int n = 0;
  keep_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    if (!is_bolt(e)) return false;
    const FrameObject* trap = partner(f, type_id::Gadget, n++);
    return trap != nullptr && value(e, E::variable) == value(*trap, alt::Gadget::id);
  });
  for_each_selected(f.instances(type_id::Effects), fn);
}

void flare_gadget_bolts(GameFrame& f) {
  each_paired_bolt(f, [](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    bolt.set_height(static_cast<float>(6 * bolt.image_height()));
    bolt.set_layer(level_layer::front);
    bolt.set_visible(true);
    bolt.resume_animation();
  });
}

void slam_impact(GameFrame& f) {
  set_shake_speed(f, 15);
  shake_view(f, 40);
  const SavedLists boss_lists = {type_id::NPC, type_id::N_Black2};
  const double bx = boss(f).exact_x, by = boss(f).exact_y;
  play_sound_call(f, sound_id::electric, 0.7, bx, -4, boss_lists);
  play_sound_call(f, sound_id::boom, 0.6, bx, -2, boss_lists);
  spawn_effect_call(f, "Front", bx, by, property_text({"AnimFrame,12,#Life,0,#Death,2"}), boss_lists);
  spawn_random_call(f, "Front", bx, by, property_text({"#Value2,2,#Grey,1,#Value5,1400"}), boss_lists);
  view_flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,30,#Opacity,30,#SubOpacity,30,Filter,16770317",
             boss_lists);
  view_flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5,Opacity,50", boss_lists);
  for (int i = 0; i < kDebrisPieces; ++i) spawn_slam_debris(f, boss_lists);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [&, n = 0](FrameObject& g) mutable {
        const double y = partner(f, type_id::NPC, n++)->exact_y;
        return is_trap(g) && g.exact_y >= y - kTrapReach && g.exact_y <= y + kTrapReach;
      },
      [&](InstanceList& traps) {
        for_each_selected(traps, [](FrameObject& g) { value(g, trap_knocked_out) = 1; });
        flare_gadget_bolts(f);
      });
}

void puff(GameFrame& f, double x, double y, SavedLists saved) {
  const int s = random_int(1000) + 800;
  spawn_effect_call(f, "Back", x, y, property_text({kBluePuff, int_to_string(s)}), saved);
}

void slam_puffs(GameFrame& f) {
  const int s = random_int(1000) + 800;
  const int dy = random_int(64);
  const int dx = random_int(65);
  const FrameObject& b = boss(f);
  spawn_effect_call(f, "Back", b.exact_x - 32 + dx, b.exact_y - dy, property_text({kBluePuff, int_to_string(s)}),
                    {type_id::NPC});
}

void clear_gadget_knockouts(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_trap(g)) value(g, trap_knocked_out) = 0;
  });
}

}  // namespace

namespace brawler {

void restore_bolt_gadgets(GameFrame& f) {
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return is_trap(g) && value(g, trap_knocked_out) == 1; },
      [&](InstanceList& traps) {
        for_each_selected(traps, [](FrameObject& g) { value(g, T::off_phase) = 1; });
        for_each_selected(traps, [](FrameObject& g) { value(g, trap_knocked_out) = 0; });
        for_each_selected(traps, [](FrameObject& g) { value(g, T::clock) = value(g, T::live_length); });
        // The count is taken first, so the puffs made in the walk do not join it.
        int n = 0;
        const int count = f.instances(type_id::Effects).size();
        for (int i = 0; i < count; ++i) {
          FrameObject* e = f.instances(type_id::Effects).instance(i);
          if (!is_bolt(*e)) continue;
          const FrameObject* trap = partner(f, type_id::Gadget, n++);
          if (trap == nullptr || value(*e, E::variable) != value(*trap, alt::Gadget::id)) continue;
          e->set_visible(false);
          puff(f, e->exact_x, e->exact_y + 32, {type_id::NPC, type_id::Effects, type_id::Gadget});
        }
      });
}

void brawler_move_slam(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    play_sound_call(f, sound_id::electric, 1.3, boss(f).exact_x, -6, {type_id::NPC});
    spawn_slam_marker(f);
  }
  add(f, Key::move2, dt() * 60);
  if (second_fight(f)) add(f, Key::move2, dt() * 35);
  const auto clock = [&] { return get(f, Key::move2); };
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_trap(g) && (clock() < as_number(SlamStep::impact) || value(g, trap_knocked_out) == 0)) keep_trap_live(g);
  });
  if (clock() < as_number(SlamStep::rings_end) && a.slam_ring.due(f.total_time, kEvery)) {
    const FrameObject& b = boss(f);
    spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                      property_text({"AnimFrame,12,Width,640,Height,640,#Resize,-2500,#Variable,1,#SubOpacity,300,Filter,16770317"}),
                      {type_id::NPC});
  }
  if (clock() >= as_number(SlamStep::gather) && clock() < 50) set(f, Key::move2, as_number(SlamStep::gathered));
  if (clock() >= as_number(SlamStep::slam)) {
    each_body(f, [](Sprite& s) {
      if (!s.animation_is("Fury Slam")) {
        s.set_animation("Fury Slam");
        s.restart_animation();
      }
    });
  }
  if (clock() >= as_number(SlamStep::slam) && clock() < as_number(SlamStep::impact) && body_shows(f, "Fury Slam", 8)) {
    set(f, Key::move2, as_number(SlamStep::impact));
    slam_impact(f);
  }
  if (clock() >= as_number(SlamStep::impact)) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (!is_trap(g) || value(g, trap_knocked_out) != 1) return;
      value(g, T::clock) = 0;
      value(g, T::off_phase) = 0;
    });
  }
  if (clock() >= as_number(SlamStep::impact) && clock() < as_number(SlamStep::down) && a.slam_puff.due(f.total_time, kEvery)) slam_puffs(f);
  if (clock() >= as_number(SlamStep::slam) && clock() < as_number(SlamStep::rise)) hold_pose(f, 11);
  if (clock() >= as_number(SlamStep::flash) && clock() < as_number(SlamStep::down)) {
    set(f, Key::move2, as_number(SlamStep::down));
    view_flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,30,#Opacity,30,#SubOpacity,90,Filter,16770317",
               {type_id::NPC});
    restore_bolt_gadgets(f);
  }
  if (get(f, Key::floorx) != 0 && clock() >= as_number(SlamStep::impact) && clock() < as_number(SlamStep::down))
    set(f, Key::move2, as_number(SlamStep::down));
  if (clock() >= as_number(SlamStep::rise) && finish_slam_pose(f)) clear_gadget_knockouts(f);
}

}  // namespace brawler

// The brawler's run and punch: a warning ring, he faces the protagonist, runs at him, stops within
// reach and throws a punch that lunges and sends a shock wave along the floor, dragging a hit
// behind it while it lasts.

namespace {

using namespace brawler;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// The clock: the run from 30 (held at 100), the punch at 101, its hit at 200, the end at 270.
enum class PunchStep : int { face = 30, running = 100, punching = 101, hit = 200, done = 270 };
constexpr double kRunPunchReach = 128;
constexpr double kRunSpeed = 900;
// The dust thrown back from his feet while he runs.
constexpr double kDustEvery = 0.05;

bool is_wave(FrameObject& e) {
  return sprite_of(e).animation_is("Default2") && sprite_of(e).get_frame() == 98;
}

void start_run(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { value(n, N::moving) = 1; });
  each_boss(f, [](FrameObject& n) { value(n, N::maxspeed) = kRunSpeed; });
  set(f, Key::move2, as_number(PunchStep::running));
  each_body(f, [](Sprite& s) {
    s.set_animation("Fury Run");
    s.restart_animation();
    s.set_animation_speed(14);
  });
}

// Within reach, the running boss stops and punches (unless he is punching already).
void stop_within_reach(GameFrame& f) {
  const double mx = protagonist(f).exact_x;
  SelectionGuard guard(f, {type_id::NPC, type_id::N_Black2}, SelectionStart::keep);
  if (keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return std::abs(n.exact_x - mx) <= kRunPunchReach; }) == 0) return;
  InstanceList& bodies = f.instances(type_id::N_Black2);
  bodies.select_all();
  if (keep_selected(bodies, [](FrameObject& b) { return !sprite_of(b).animation_is("Fury Punch"); }) == 0) return;
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { value(n, N::moving) = 0; });
  add(f, Key::move2, 1);
  for_each_selected(bodies, [](FrameObject& b) {
    sprite_of(b).set_animation("Fury Punch");
    sprite_of(b).restart_animation();
  });
}

void punch_hit(GameFrame& f, double pan_x) {
  const double run_limit = value(protagonist(f), alt::Mother::maxspeed) + 200;
  each_boss(f, [&](FrameObject& n) { value(n, N::maxspeed) = run_limit; });
  set(f, Key::move2, as_number(PunchStep::hit));
  const SavedLists boss_lists = {type_id::NPC, type_id::N_Black2};
  play_sound_call(f, sound_id::gong, 0.5, pan_x, 0, boss_lists);
  play_sound_call(f, sound_id::electric, 1.2, pan_x, -5, boss_lists);
  play_sound_call(f, sound_id::roar, 0.9, pan_x, -3, boss_lists);
  const FrameObject& b = boss(f);
  const double d = value(b, N::direction);
  spawn_effect_call(f, "Front", b.exact_x - d * 140, b.exact_y - 42,
                    property_text({"Animation,Default2,AnimFrame,98,Width*,", number_to_string(d),
                                   ",#MoveSpeed,1500,#Damager,10,#Opacity,1000,#SubOpacity,4000,#MoveDir,",
                                   number_to_string(90 - d * 90)}),
                    boss_lists);
  spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y - 16,
                    property_text({"AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,200,#SubOpacity,1500,Filter,"
                                   "16701791,Back"}),
                    boss_lists);
  shake_view(f, 8);
  each_boss(f, [](FrameObject& n) { value(n, N::speed) = value(n, N::direction) * 400; });
}

// The waves run at their boss's height and drag a hit along; a faded wave flashes once.
void drag_waves(GameFrame& f) {
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_wave, [&](InstanceList& waves) {
    for_each_selected(waves, [&](FrameObject& w, int i) { w.set_y(partner(f, type_id::NPC, i)->exact_y - 42); });
    Sprite& first = sprite_of(*first_selected(waves));
    Sprite& hit = *make_random(f, trunc_i32(first.exact_x), trunc_i32(first.exact_y), level_layer::sprites);
    hit.set_height(static_cast<float>(0.6 * first.get_height()));
    hit.set_width(static_cast<float>(0.8 * first.get_width()));
    value(hit, R::value2) = 10;
    value(hit, R::value3) = 2;
    spawn_effect_for_low_effects(f);
  });
}

// The dust from his feet while he runs at the protagonist.
void run_dust(GameFrame& f) {
  if (!f.state<Area09State>().punch_dust.due(f.total_time, kDustEvery)) return;
  const FrameObject& b = boss(f);
  const double d = value(b, N::direction);
  const int rise = random_int(40);
  spawn_effect_call(f, "Front", b.exact_x - d * 32, b.exact_y - 38 - rise,
                    property_text({"Animation,Blue Puff,#MoveSpeed,600,#AnimDestroy,1,#MoveDir,", number_to_string(90 + d * 90)}),
                    {type_id::NPC});
}

}  // namespace

namespace brawler {

void brawler_move_punch(GameFrame& f) {
  const auto clock = [&] { return get(f, Key::move2); };
  if (clock() == 0) {
    const FrameObject& b = boss(f);
    spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                      property_text({"AnimFrame,5,Width,640,Height,640,#Resize,-2500,Filter,255,#SubOpacity,300,#Angle,700"}),
                      {type_id::NPC});
    play_sound_call(f, sound_id::from_number(96), 1.5, b.exact_x, -2, {type_id::NPC});
  }
  if (clock() != as_number(PunchStep::running)) add(f, Key::move2, dt() * 60);
  if (clock() < as_number(PunchStep::face)) face_protagonist(f);
  if (clock() >= as_number(PunchStep::face) && clock() < as_number(PunchStep::running)) start_run(f);
  if (clock() == as_number(PunchStep::running)) {
    run_dust(f);
    stop_within_reach(f);
  }
  if (clock() > as_number(PunchStep::running) && clock() < as_number(PunchStep::hit)) {
    FrameObject* hitting = nullptr;
    each_body(f, [&](Sprite& s) {
      if (hitting == nullptr && s.get_frame() == 5) hitting = &s;
    });
    if (hitting != nullptr) punch_hit(f, hitting->exact_x);
  }
  drag_waves(f);
  each_body(f, [](Sprite& s) {
    if (s.animation_is("Fury Punch") && s.get_frame() == 10) {
      s.set_animation("Fury Idle");
      s.restart_animation();
    }
  });
  if (clock() >= as_number(PunchStep::done)) end_move(f, 50);
  if (get(f, Key::floorx) != 0 && clock() >= 20) end_move(f, 50);
}

}  // namespace brawler

// The brawler's jump and fire: he crouches, leaps high across the arena's centre line, turns at
// the top and fires one shot down into the arena, then falls ever faster back to the height he
// left from. He cannot be hurt while in the air.

namespace {

using namespace brawler;

// The clock: the crouch at 20 (to 100), the take-off at 110 (200 while in the air), the top of the
// leap (350, falling), the landing (600).
enum class JumpStep : int { crouch = 20, crouched = 100, take_off = 110, airborne = 200, falling = 350, landed = 600 };
// The leap's speed, how far beyond the centre line it lands, and how far below the view's top.
constexpr double kLeapSpeed = 1.5, kBeyondCentre = 500, kBelowViewTop = 160;
// The fall gains this many pixels per second in each second (8 per tick of the clock).
constexpr double kFallGain = 8;

void crouch(GameFrame& f) {
  const FrameObject& b = boss(f);
  spawn_random_call(f, "Back", b.exact_x, b.exact_y, property_text({"#Value2,3"}), {type_id::NPC});
  spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                    property_text({"AnimFrame,7,Width,120,Height,120,#Resize,500,#SubOpacity,100,Filter,10025880"}),
                    {type_id::NPC});
  set(f, Key::move2, as_number(JumpStep::crouched));
  face_x(f, get(f, Key::center));
}

void take_off(GameFrame& f) {
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Jump"); });
  set(f, Key::move2, as_number(JumpStep::airborne));
  play_sound_call(f, sound_id::gong, 0.55, 0, -4, {type_id::NPC});
  const FrameObject& b = boss(f);
  const double d = value(b, N::direction);
  start_brawler_bezier(f, curve_jump::Peak::arched, kLeapSpeed,
                       {.from_x = b.exact_x,
                        .from_y = b.exact_y,
                        .to_x = get(f, Key::center) + d * kBeyondCentre,
                        .to_y = first_of(f, type_id::ViewAnchor)->exact_y + kBelowViewTop});
  set_weaknesses(f, kShieldedWeaknesses);
}

void jump_shot(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { value(n, N::direction) = -value(n, N::direction); });
  set(f, Key::move4, kQuarterTurn - value(boss(f), N::direction) * 62);
  shake_view(f, 8);
  fire_gun(f, get(f, Key::move4), -2, "#Type,73,#Variable8,1,Invisible,#MoveSpeed,800,#MoveDir,",
           "Animation,Smoke 2,#MoveSpeed,500,Width*,1.5,Height*,1.5,#MoveDir,");
  each_body(f, [](Sprite& s) {
    s.set_animation("Fury Fire");
    s.force_frame(4);
    s.resume_animation();
  });
}

// The landing comes on the first pass the boss's box is back at or below the height he left.
void jump_land(GameFrame& f) {
  const double ground = get(f, Key::move5);
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  if (keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return n.exact_y >= ground; }) == 0) return;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    value(n, N::y) = ground;
    place_at(n, n.exact_x, ground);
  });
  play_sound_call(f, sound_id::thump, 0.75, boss(f).exact_x, -2, {type_id::NPC});
  set(f, Key::move2, as_number(JumpStep::landed));
  spawn_random_call(f, "Front", boss(f).exact_x, boss(f).exact_y, property_text({"#Value2,3"}), {type_id::NPC});
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Land"); });
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { text(n, N::weaknesses) = kNormalWeaknesses; });
}

}  // namespace

namespace brawler {

void brawler_move_jump(GameFrame& f) {
  const auto clock = [&] { return get(f, Key::move2); };
  if (clock() == 0) {
    set(f, Key::move5, boss(f).exact_y);
    each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 0; });
  }
  add(f, Key::move2, dt() * 60);
  if (clock() >= as_number(JumpStep::crouch) && clock() < 50) crouch(f);
  if (clock() >= as_number(JumpStep::take_off) && clock() < as_number(JumpStep::airborne)) take_off(f);
  if (clock() >= as_number(JumpStep::airborne) && clock() < as_number(JumpStep::falling) && get(f, Key::along) == 1) {
    set(f, Key::move2, as_number(JumpStep::falling));
    jump_shot(f);
  }
  if (clock() >= as_number(JumpStep::falling) && clock() < as_number(JumpStep::landed)) {
    const double gain = (clock() - as_number(JumpStep::falling)) * kFallGain * dt();
    each_boss(f, [&](FrameObject& n) { value(n, N::y) += gain; });
    jump_land(f);
  }
  if (clock() >= as_number(JumpStep::landed) && body_shows(f, nullptr, 6)) end_move(f, 40);
}

}  // namespace brawler
