// The final boss. Its fight comes with the area; what stands today is the pose reset its fight
// calls while the boss's group flag (level_flag::final_boss) is set.

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::BossPart::FinalBoss;

// The parts by their kind (value 14): the anchor of the arms and the two that leave a trail (14,
// between them, does not).
constexpr double kAnchorKind = 18;
constexpr double kFirstTrailKind = 13, kLastTrailKind = 15, kUntrailedKind = 14;
// The arm roots (role 1) follow the part of kind 10 after a reset.
constexpr double kArmRootRole = 1, kArmRootParent = 10;
constexpr double kMoveRate = 25, kTurnRate = 8;
// The arm roots' height: a bob of 48 pixels on the animation's sine, 160 below the body's key.
constexpr double kBob = 48, kBelowBody = 160;
// The pieces' pose frames: one on frame 13 hides in front of the boss; one on 14 shows again as 12.
constexpr int kHiddenFrame = 13, kReturningFrame = 14, kShownFrame = 12;

bool arm_root(FrameObject& o) { return value(o, role) == kArmRootRole; }
bool leaves_trail(FrameObject& o) {
  const double k = value(o, kind);
  return k >= kFirstTrailKind && k <= kLastTrailKind && k != kUntrailedKind;
}

}  // namespace

void section10_animate_boss_parts(GameFrame& f) {
  if (section_group_runs(f, finale_section_on(f), level_flag::final_boss)) reset_final_boss_pose(f);
}

void reset_final_boss_pose(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double wanim_sine = 0;
  double wbody = 0;
  if (scene != nullptr) {
    scene->set_double_cached(HT_SLOT(), "wanim_add", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var1", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var2", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var3", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_sine", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerp", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerpx", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerpy", 0);
  }
  const int part = type_id::BossPart;
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return value(o, kind) == kAnchorKind; },
      [](FrameObject& o) {
        value(o, section_fraction) = 0;
        value(o, side) = 0;
      });
  for_each_instance(f, part, [](FrameObject& o) {
    value(o, move_rate) = kMoveRate;
    value(o, turn_rate) = kTurnRate;
    value(o, angle_term_b) = 0;
  });
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& o) {
        return value(o, alt::Gadget::kind) == gadget_kind::pulley && value(o, alt::Gadget::GrabPoint::grab_point) == 1;
      },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::marker_41; },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(f, part, SelectionStart::keep, arm_root, [](FrameObject& o) { value(o, parent_kind) = kArmRootParent; });
  if (scene != nullptr) {
    wanim_sine = scene->get_number_cached(HT_SLOT(), "wanim_sine");
    wbody = scene->get_number_cached(HT_SLOT(), "wbody");
  }
  for_each_where(f, part, SelectionStart::keep, arm_root, [&](FrameObject& o) {
    value(o, target_y) = kBob * sin_deg(2 * wanim_sine + 90 + 90 * value(o, side)) + wbody + kBelowBody;
    value(o, angle_offset) = 0;
    value(o, trail_timer) = 0;
  });
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return arm_root(o) && sprite_of(o).get_frame() != kHiddenFrame; },
      [](FrameObject& o) { o.set_layer(level_layer::back); });
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == kHiddenFrame; },
      [](FrameObject& o) {
        o.set_visible(false);
        o.set_layer(level_layer::front);
        o.move_to_front();
      });
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == kReturningFrame; },
      [](FrameObject& o) {
        o.set_visible(true);
        sprite_of(o).force_frame(kShownFrame);
      });
  for_each_where(
      f, part, SelectionStart::keep, leaves_trail, [](FrameObject& o) { value(o, trail_timer) = 0; });
}
