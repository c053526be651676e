// The workbench (Gadget kind 52): standing at it and pressing down or the interact control
// freezes the protagonist in a standing pose and opens the tweaks and crafting page; the very
// first use of a saved game opens the tweak lore page before it.

#include "game/kit/event_kit.h"
#include "game/common/player_hold.h"
#include "game/gadgets/gadgets.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Workbench;

// A down hold shorter than a sixth of a second (10 ticks) is a fresh press; the bench then uses it
// up by setting it to 10.
constexpr double kFreshDownPress = 10;
// The pose the protagonist is frozen in: "Stills" frame 12.
constexpr int kStandingStill = 12;
// Hold timers grow by 60 x dt per pass, so a press made in this pass holds at most one pass's
// step; a little slack keeps a rounded step a press too.
constexpr double kPressSlack = 1e-9;

bool press_this_pass(GameFrame& f) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  const double down = value(controls, alt::ControlState::hold_vertical);
  if (down > 0 && down < kFreshDownPress) return true;
  const double interact = value(controls, alt::ControlState::Play::hold_interact);
  return interact > 0 && interact <= frame_units() + kPressSlack;
}

void open_bench(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  value(*first_of(f, type_id::ControlState), alt::ControlState::hold_vertical) = kFreshDownPress;
  if (scene != nullptr) scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::crafting);
  zero_player_state(f);
  lock_player(f);
  if (!f.instances(type_id::Tavik).empty()) {
    Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
    tavik.set_animation("Stills");
    tavik.force_frame(kStandingStill);
  }
  value(*first_of(f, type_id::Mother), alt::Mother::move1) = special_state::locked_pose;
  if (story != nullptr && !story->has_cached(HT_SLOT(), "firstworkbench")) {
    story->set_double_if_absent_cached(HT_SLOT(), "firstworkbench", 0);
    if (scene != nullptr) scene->set_double_cached(HT_SLOT(), "newpause", pause_page::tweak_lore);
  }
}

}  // namespace

void workbench_group(GameFrame& f) {
  double& pressed = global_number(f, global_value::scratch_hit);
  pressed = press_this_pass(f) ? 1 : 0;
  if (pressed == 1 && global_number(f, global_value::demo_mode) == 0) {
    with_kept(
        f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return value(g, at) == 1; },
        [&](InstanceList&) { open_bench(f); });
  }
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject&) { return true; },
      [](FrameObject& g) { value(g, at) = 0; });
}
