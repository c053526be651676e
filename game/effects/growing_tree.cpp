// The growing tree of the scenes: a base (an effect) that widens and carries the trunk (a gadget)
// 120 pixels to its right and 70 above it, the trunk that grows to full size swinging ever less
// and throws goop when it sprouts, and six pieces of the "Mother Tree" picture held around the
// trunk, turning and growing with it and shedding leaves. Base, trunk and pieces find each other
// by the link id in the base's and pieces' `variable` and the trunk's id.

#include <algorithm>
#include <string>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace G = alt::Gadget;
namespace T = alt::Gadget::SwayingTrunk;

// The base widens at 200 pixels a second to twice its image.
constexpr double kBaseGrowth = 200;
constexpr double kTrunkRight = 120;
constexpr double kTrunkAbove = 70;
// The pieces are the frames 2 to 7 of the tree's picture.
constexpr int kFirstPiece = 2;
constexpr int kPieceCount = 6;
constexpr int kTrunkLeft = 2;
constexpr int kTrunkRightSide = 3;
constexpr int kBehindTrunk = 6;

// Where each piece hangs: its radius from the trunk's origin and its angle off the trunk's (for
// the two low pieces, which do not turn, a sideways offset instead).
struct PiecePlace {
  double radius;
  double angle;
};
constexpr PiecePlace kPiecePlaces[kPieceCount] = {{0, 32}, {0, -24}, {142, -96}, {274, -82}, {236, -80}, {236, -80}};

// The trunk sprouts swinging 45 degrees at 360 degrees a second from a quarter turn, and settles
// to 3 degrees (losing 8 a second) at 120 a second (losing 80 a second squared).
constexpr double kSetUp = 5;
constexpr double kSproutPhase = 90;
constexpr double kSproutSwing = 45;
constexpr double kSproutSpeed = 360;
constexpr double kSettledSwing = 3;
constexpr double kSwingLoss = 8;
constexpr double kSettledSpeed = 120;
constexpr double kSpeedLoss = 80;
// The trunk grows twice the remaining way a second, plus a little so that it arrives.
constexpr double kGrowthRate = 2;
constexpr double kGrowthCreep = 0.15;
constexpr int kSproutGoop = 20;
constexpr double kGoopDrop = 60;
constexpr int kGoopDirections = 1600;
constexpr int kGoopGravityRange = 1600;
constexpr int kGoopGravity = -600;
constexpr int kGoopSpinRange = 200;
constexpr int kGoopSpin = 50;
constexpr int kGoopPictures = 4;
// A low piece hangs 70 pixels below the trunk's origin and wobbles 3 pixels in size.
constexpr double kLowPieceDrop = 70;
constexpr double kWobble = 3;
// The upper pieces swing 30 degrees behind the trunk.
constexpr double kSwingLag = 30;
// Leaves every 20 to 99 ticks from anywhere over the piece.
constexpr int kLeafGravityRange = 200;
constexpr int kLeafGravity = 100;
constexpr int kLeafTicksRange = 80;
constexpr double kLeafTicks = 20;

// The first gadget (of any kind) whose id is the link; null when none is.
FrameObject* linked_trunk(GameFrame& f, double link) {
  return flourish::first_where(f, type_id::Gadget, [link](FrameObject& g) { return value(g, G::id) == link; });
}

template <class Fn>
void each_linked(GameFrame& f, double link, Fn fn) {
  for_each_of_kind(f, type_id::Gadget, G::id, link, fn);
}

void tree_piece_setup(Sprite& piece, int number, bool hidden, FrameObject& trunk) {
  const PiecePlace& place = kPiecePlaces[number - kFirstPiece];
  value(piece, E::variable2) = place.radius;
  value(piece, E::variable3) = place.angle;
  if (number == kTrunkLeft || number == kTrunkRightSide) {
    piece.move_to_front();
    if (hidden) piece.set_visible(false);
  }
  if (number == kBehindTrunk) piece.move_behind(trunk);
}

void growing_tree_make_pieces(GameFrame& f, double link, bool hidden) {
  FrameObject& trunk = *linked_trunk(f, link);
  double number = 1;
  for (int i = 0; i < kPieceCount; ++i) {
    number += 1;
    Sprite* piece = create_object_as<Sprite>(type_id::Effects, 0, 0);
    f.create_object(piece, level_layer::back);
    value(*piece, E::type) = effect_kind::tree_piece;
    value(*piece, E::variable) = value(trunk, G::id);
    piece->set_animation("Mother Tree");
    piece->force_frame(trunc_i32(number));
    value(*piece, E::variable6) = number;
    tree_piece_setup(*piece, trunc_i32(number), hidden, trunk);
  }
}

void growing_tree_link_check(GameFrame& f, Sprite& base) {
  bool hidden = false;
  each_linked(f, value(base, E::variable), [&](FrameObject& g) { hidden = hidden || value(g, T::hides_base) == 1; });
  if (hidden) base.set_visible(false);
  if (value(base, E::variable2) == 0) {
    value(base, E::variable2) = 1;
    growing_tree_make_pieces(f, value(base, E::variable), hidden);
  }
}

void swaying_trunk_goop(GameFrame& f, FrameObject& trunk) {
  const int direction = random_int(kGoopDirections) - kGoopDirections / 2;
  const int gravity = kGoopGravity - random_int(kGoopGravityRange);
  const int spin = kGoopSpin + random_int(kGoopSpinRange);
  const int picture = 1 + random_int(kGoopPictures);
  spawn_effect_call(f, "Collisions", trunk.exact_x, trunk.exact_y + kGoopDrop,
                         "Animation,Goop " + int_to_string(picture) + ",#Resize,-100,#Angle," + int_to_string(spin) +
                             ",#MoveSpeed,-2000,#Gravity," + int_to_string(gravity) +
                             ",Back,Width*,2.5,Height*,2.5,#MoveDir," + int_to_string(direction), {type_id::Gadget});
}

template <class Test, class Fn>
void each_trunk(GameFrame& f, Test test, Fn fn) {
  for_each_where(f, type_id::Gadget, SelectionStart::keep, test, fn);
}

void size_piece(Sprite& piece, const FrameObject& trunk) {
  const double scale = value(trunk, T::growth_scale);
  piece.set_width(static_cast<float>(piece.image_width() * 2 * scale + value(piece, E::variable4)));
  piece.set_height(static_cast<float>(piece.image_height() * 2 * scale + value(piece, E::variable5)));
}

void tree_piece_jitter(Sprite& piece, const FrameObject& trunk) {
  const double phase = value(trunk, T::swing_phase);
  if (value(piece, E::variable6) == kTrunkLeft) {
    value(piece, E::variable4) = kWobble * sin_deg(phase);
    value(piece, E::variable5) = kWobble * sin_deg(phase - 90);
  } else if (value(piece, E::variable6) == kTrunkRightSide) {
    value(piece, E::variable4) = kWobble * sin_deg(phase - 45);
    value(piece, E::variable5) = kWobble * sin_deg(phase + 45);
  }
}

// A lagging sway for a piece whose height wobble lies between 4 and 6 (5 excepted). No piece of
// the tree has one: only the two low pieces wobble, within 3 pixels, and they never come here.
// It stays for trees that give their pieces a larger wobble.
void tree_piece_lag_sway(Sprite& piece, const FrameObject& trunk) {
  const double wobble = value(piece, E::variable5);
  if (wobble > 4 && wobble < 6 && wobble != 5) {
    piece.set_angle(static_cast<float>(value(trunk, T::swing_amplitude) * sin_deg(value(trunk, T::swing_phase) - 50)));
  }
}

void tree_piece_attach(Sprite& piece, FrameObject& trunk) {
  if (value(piece, E::variable2) == 0) {
    piece.set_position(trunk.exact_x + value(piece, E::variable3), trunk.exact_y + kLowPieceDrop);
    tree_piece_jitter(piece, trunk);
  } else {
    piece.set_angle(static_cast<float>(value(trunk, T::swing_amplitude) *
                                       sin_deg(value(trunk, T::swing_phase) - kSwingLag)));
    tree_piece_lag_sway(piece, trunk);
  }
  size_piece(piece, trunk);
}

void shed_leaf(GameFrame& f, Sprite& piece) {
  const int left = piece.get_box_edge(BoxEdge::left);
  const int top = piece.get_box_edge(BoxEdge::top);
  const int gravity = kLeafGravity + random_int(kLeafGravityRange);
  const int dy = random_int(piece.get_box_edge(BoxEdge::bottom) - top);
  const int dx = random_int(piece.get_box_edge(BoxEdge::right) - left);
  spawn_effect_call(f, "Back", left + dx, top + dy,
                    projectile::ListText(f, "AnimFrame,118,#Gravity,")
                        << gravity << ",#MoveSpeed,-2000,#Opacity,400,#SubOpacity,500");
  value(piece, E::variable8) -= kLeafTicks + random_int(kLeafTicksRange);
}

}  // namespace

void growing_tree_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& base = sprite_of(object);
  const double widest = 2.0 * base.image_width();
  if (base.get_width() < widest) {
    base.set_width(static_cast<float>(std::min(base.get_width() + kBaseGrowth * dt(), widest)));
    if (base.image_width() != 0) {
      base.set_height(static_cast<float>(base.image_height() * base.get_width() / base.image_width()));
    }
  }
  bool linked = false;
  each_linked(f, value(base, E::variable), [&](FrameObject& g) {
    linked = true;
    g.set_position(base.exact_x + kTrunkRight, base.exact_y - kTrunkAbove);
  });
  if (linked) growing_tree_link_check(f, base);
}

void swaying_trunk_group(GameFrame& f) {
  InstanceList& gadgets = f.instances(type_id::Gadget);
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return value(g, G::setup_stage) < kSetUp; },
      [&](InstanceList& sprouting) {
        for_each_selected(sprouting, [](FrameObject& g) {
          value(g, G::setup_stage) = kSetUp;
          value(g, T::swing_phase) = kSproutPhase;
          value(g, T::swing_amplitude) = kSproutSwing;
          value(g, T::phase_speed) = kSproutSpeed;
        });
        FrameObject& first = *first_selected(sprouting);
        for (int i = 0; i < kSproutGoop; ++i) swaying_trunk_goop(f, first);
      });
  each_trunk(
      f, [](FrameObject& g) { return value(g, T::swing_phase) >= kFullTurn; },
      [](FrameObject& g) { value(g, T::swing_phase) -= kFullTurn; });
  each_trunk(
      f, [](FrameObject& g) { return value(g, T::growth_scale) < 1; },
      [](FrameObject& g) {
        double& scale = value(g, T::growth_scale);
        scale = std::min(scale + (1 - scale) * dt() * kGrowthRate + dt() * kGrowthCreep, 1.0);
      });
  each_trunk(
      f, [](FrameObject& g) { return value(g, T::swing_amplitude) > kSettledSwing; },
      [](FrameObject& g) {
        value(g, T::swing_amplitude) = std::max(value(g, T::swing_amplitude) - kSwingLoss * dt(), kSettledSwing);
      });
  each_trunk(
      f, [](FrameObject& g) { return value(g, T::phase_speed) > kSettledSpeed; },
      [](FrameObject& g) {
        value(g, T::phase_speed) = std::max(value(g, T::phase_speed) - kSpeedLoss * dt(), kSettledSpeed);
      });
  for_each_selected(gadgets, [](FrameObject& g) {
    Sprite& trunk = sprite_of(g);
    trunk.set_width(static_cast<float>(trunk.image_width() * 2 * value(g, T::growth_scale)));
    trunk.set_height(static_cast<float>(trunk.image_height() * 2 * value(g, T::growth_scale)));
  });
}

void tree_piece_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& piece = sprite_of(object);
  value(piece, E::variable8) += frame_units();
  if (value(piece, E::variable8) >= 0) shed_leaf(f, piece);
  FrameObject* trunk = linked_trunk(f, value(piece, E::variable));
  if (trunk == nullptr) return;
  const double angle = trunk->get_angle() + value(piece, E::variable3);
  const double radius = value(piece, E::variable2);
  const double scale = value(*trunk, T::growth_scale);
  piece.set_position(round_half_up(trunk->exact_x + radius * cos_deg(angle) * scale),
                     round_half_up(trunk->exact_y + radius * sin_deg(angle) * scale));
  tree_piece_attach(piece, *trunk);
}
