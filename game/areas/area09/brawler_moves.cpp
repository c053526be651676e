// The brawler's move of the moment ("me-move1"), run while he is in a move, and what the moves
// share: how a move ends, his weaknesses, facing, the gun, the slam's debris and held poses.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/number_text.h"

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
