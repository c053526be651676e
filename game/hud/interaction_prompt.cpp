// The interaction prompt: when the protagonist stands at something it can use (chests, doors, the
// workbench, key locks, trigger zones), an arrow pops up over its head and fades out when it steps
// away, moves or is busy. The gadgets it stands at are marked for the gadget groups (a chest opens
// only while marked). The small arrows of the dialogue panels are pinned to their panels' corner.

#include <cmath>

#include "game/hud/hud.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/move_states.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The gadgets that take the prompt are the padlocks (while a key is held), the save statues and
// vents, the chests and the workbench; a chest's value 12 of -1 marks one that needs a carried
// key box. Open chests show frame 2 or 7.
constexpr double kNeedsKeyBox = -1;
constexpr int kOpenFrameA = 2;
constexpr int kOpenFrameB = 7;
constexpr double kWorkbenchReach = 40;
constexpr double kKeyLockReach = 48;
constexpr double kKeyLockAboveFeet = 48;
// A door 100 pixels wide is in reach up to 40 pixels either side of its centre.
constexpr double kDoorReachDivisor = 2.5;
constexpr double kZoneReachDivisor = 1.5;
constexpr double kLadderZoneSlack = 4;
// The carried key box an item box of value 12 = -1 waits for: an NPC lifted (value 20 = 3) with
// value 23 = 100.
constexpr double kKeyBoxNpc = 100;

// The trigger zones with a prompt are the kinds from the bed to the key pickup (item pickups and
// signs only when their record's field 2 is positive) and from the scare zone to the carry spot,
// level within 4 pixels (the carry spot asks for prompt state 3).

// Arrow states (value 10) and looks.
constexpr double kHidden = 0;
constexpr double kPromptShown = 1;
// Spared by the reset at the start of update_prompt and turned into kPromptShown after the tests,
// so an arrow given 2 survives one pass without a reason to show, then hides in the next.
constexpr double kKeptOnePass = 2;
constexpr double kShownLadder = 3;
// Multiples of the image size. A 16-pixel image starts 96 high and 56 wide and settles at 32 by
// 32; at the speeds below the height takes 0.08 s and the width about 0.034 s.
constexpr double kPopHeight = 6;
constexpr double kPopWidth = 3.5;
constexpr double kRestScale = 2;
constexpr double kShrinkHeightSpeed = 800;
constexpr double kShrinkWidthSpeed = 700;
constexpr double kFadeInSpeed = 4800;  // percent per second
constexpr double kFadeOutSpeed = 1600;
constexpr double kArrowAbove = 112;
constexpr double kCarryingRaise = 64;  // over what the protagonist carries

// The panel arrows sit 12 pixels in from the panel's right edge and 14 up from its bottom.
constexpr double kPanelArrowRight = 12;
constexpr double kPanelArrowBottom = 14;

double box_centre_x(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::left)) + static_cast<float>(o.get_box_edge(BoxEdge::right))) / 2.0f;
}

// The reach is the full image width on each side of the box centre. Heights must be equal, with no
// slack; a gadget waiting for a key box is compared by its own y, the others by their bottom edge.
bool stands_at_gadget(const FrameObject& mother, FrameObject& gadget) {
  const double reach = sprite_of(gadget).image_width();
  if (value(gadget, alt::Gadget::value12) == kNeedsKeyBox) {
    return mother.exact_y == gadget.exact_y && std::fabs(mother.exact_x - box_centre_x(gadget)) <= reach;
  }
  return mother.exact_y == gadget.get_box_edge(BoxEdge::bottom) && std::fabs(mother.exact_x - box_centre_x(gadget)) <= reach;
}

// Measured from the bench's own x, not from its box centre as the other gadgets are.
bool stands_at_workbench(const FrameObject& mother, const FrameObject& bench) {
  return mother.exact_y == bench.get_box_edge(BoxEdge::bottom) && std::fabs(mother.exact_x - bench.exact_x) <= kWorkbenchReach;
}

// A mirrored door has a negative width; without fabs its reach would be negative and no position
// would match.
bool stands_at_door(const FrameObject& mother, FrameObject& door) {
  return mother.exact_y == door.get_box_edge(BoxEdge::bottom) &&
         std::fabs(mother.exact_x - box_centre_x(door)) <= std::fabs(hud::width_of(door)) / kDoorReachDivisor;
}

// A zone 60 wide with 5 in field 10 reaches 5 + 60 / 1.5 = 45 pixels from its centre. The ladder
// flag only loosens the height test, from equal to within 4 pixels.
bool stands_at_zone(const FrameObject& mother, FrameObject& zone, bool ladder) {
  const double bottom = zone.get_box_edge(BoxEdge::bottom);
  const bool level = ladder ? mother.exact_y >= bottom - kLadderZoneSlack && mother.exact_y <= bottom + kLadderZoneSlack
                            : mother.exact_y == bottom;
  const double reach = string_to_int(get_token_default(text(zone, alt::TriggerZone::record), 10)) +
                       zone.get_width() / kZoneReachDivisor;
  return level && std::fabs(mother.exact_x - box_centre_x(zone)) <= reach;
}

double zone_kind(FrameObject& zone) { return value(zone, alt::TriggerZone::kind); }

// Each test writes one state to all the arrows, so the last one to match wins and the order of the
// blocks is part of the behaviour: reset, places to stand at, lift, busy protagonist, key box
// chest, then drawing. Mother and Tavik are dereferenced at once, so both must exist.
void update_prompt(GameFrame& f, InstanceList& arrows) {
  Hashtable* scene = f.scene_variables();
  FrameObject& mother = *first_of(f, type_id::Mother);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  // Only the presence of the entry counts; its value is not read.
  const bool lift = scene != nullptr && scene->has_cached(HT_SLOT(), "checklift");
  auto set_all = [&](double state) { hud::each(arrows, [state](FrameObject& o) { value(o, alt::HudPiece::PromptArrow::state) = state; }); };

  const bool paused = global_number(f, global_value::pause_menu_code) != pause_page::none;
  hud::each(arrows, [&](FrameObject& o) {
    if (paused) {
      sprite_of(o).stop_animation();
    } else {
      sprite_of(o).resume_animation();
    }
    if (value(o, alt::HudPiece::PromptArrow::state) != kKeptOnePass) value(o, alt::HudPiece::PromptArrow::state) = kHidden;
  });

  const bool demo = global_number(f, global_value::demo_mode) == 1;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g, int) {
    const double kind = value(g, alt::Gadget::kind);
    // Chests that wait for a key box are left to their own test further down, after the busy
    // check.
    if ((kind != gadget_kind::puff_vent && kind != gadget_kind::chest) || value(g, alt::Gadget::value12) == kNeedsKeyBox) return;
    if (!stands_at_gadget(mother, g)) return;
    set_all(kPromptShown);
    value(g, alt::Gadget::value7) = 1;
    // In demo mode a vent takes back both the arrow and the mark just set, so it is neither
    // prompted nor marked.
    if (demo && kind == gadget_kind::puff_vent) {
      set_all(kHidden);
      value(g, alt::Gadget::value7) = 0;
    }
    // This hides only the arrow: an open chest keeps value 7 at 1.
    if (kind == gadget_kind::chest && value(g, alt::Gadget::value7) == 1) {
      const int frame = sprite_of(g).get_frame();
      if (frame == kOpenFrameA || frame == kOpenFrameB || value(g, alt::Gadget::value12) < 0) set_all(kHidden);
    }
  });
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g, int) {
    if (value(g, alt::Gadget::kind) != gadget_kind::workbench || !stands_at_workbench(mother, g)) return;
    set_all(kPromptShown);
    value(g, alt::Gadget::value8) = 1;
  });
  const bool boss_rush = f.story_flags() != nullptr && f.story_flags()->has_cached(HT_SLOT(), story_flag::bossrush);
  for_each_instance(f, type_id::Door, [&](FrameObject& door, int) {
    if (value(door, alt::Door::locked) == 0 && stands_at_door(mother, door) && !boss_rush) set_all(kPromptShown);
  });
  // Reach is a circle of 48 around a point 48 above Tavik's y. A padlock 30 across and 30 up from
  // that point is 42.4 away and counts; one at 40 and 30 is 50 away and does not.
  if (value(hud::anchor(f), alt::ViewAnchor::keys_held) > 0) {
    const double hx = tavik.exact_x;
    const double hy = tavik.exact_y - kKeyLockAboveFeet;
    bool in_reach = false;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g, int) {
      if (value(g, alt::Gadget::kind) == gadget_kind::padlock && std::hypot(g.exact_x - hx, g.exact_y - hy) <= kKeyLockReach) in_reach = true;
    });
    if (in_reach) set_all(kPromptShown);
  }
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& zone, int) {
    const double kind = zone_kind(zone);
    // A range test: a kind added between bed and key_pickup gets the prompt without further code.
    if (kind < trigger_zone_kind::bed || kind > trigger_zone_kind::key_pickup || !stands_at_zone(mother, zone, false)) return;
    const bool needs_field = kind == trigger_zone_kind::item_pickup || kind == trigger_zone_kind::sign;
    if (!needs_field || string_to_int(get_token_default(text(zone, alt::TriggerZone::record), 2)) > 0) set_all(kPromptShown);
  });
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& zone, int) {
    const double kind = zone_kind(zone);
    if (kind < trigger_zone_kind::scare_zone || kind > trigger_zone_kind::carry_spot || !stands_at_zone(mother, zone, true)) return;
    set_all(kind == trigger_zone_kind::carry_spot ? kShownLadder : kPromptShown);
  });

  // Must come after the reset, which would otherwise hide the arrow in this same pass.
  hud::each(arrows, [](FrameObject& o) {
    if (value(o, alt::HudPiece::PromptArrow::state) == kKeptOnePass) value(o, alt::HudPiece::PromptArrow::state) = kPromptShown;
  });
  // Overrides the tests above, but a busy protagonist still hides the arrow in the next step.
  if (lift) set_all(kPromptShown);
  if (value(mother, alt::Mother::stop) != 0 || value(mother, alt::Mother::move1) != special_state::normal ||
      value(mother, alt::Mother::movestate) == movestate::crouch) {
    set_all(kHidden);
  }

  // Looks only at the NPCs the caller left selected, while the gadget loops visit every instance
  // whatever the selection.
  const bool carried_key_box =
      count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) {
        return value(o, alt::NPC::liftable) == lift_state::carried && value(o, alt::NPC::variable) == kKeyBoxNpc;
      }) > 0;
  // Runs after the busy check on purpose of order: placed before it, the prompt would be wiped
  // whenever move1 is not normal.
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g, int) {
    if (value(g, alt::Gadget::kind) != gadget_kind::chest || value(g, alt::Gadget::value12) != kNeedsKeyBox) return;
    if (!stands_at_gadget(mother, g) || !carried_key_box) return;
    set_all(kPromptShown);
    value(g, alt::Gadget::value7) = 1;
  });

  bool any_hidden = false;
  hud::each(arrows, [&](FrameObject& o) { any_hidden |= value(o, alt::HudPiece::PromptArrow::state) == kHidden; });
  // The workbench was marked before the busy check could hide the arrow. Clearing here keeps its
  // mark in step with the final state; values other than 1 are left alone.
  if (any_hidden) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g, int) {
      if (value(g, alt::Gadget::kind) == gadget_kind::workbench && value(g, alt::Gadget::value8) == 1) value(g, alt::Gadget::value8) = 0;
    });
  }

  const double dt = ::dt();
  hud::each(arrows, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    double& opacity = value(o, alt::HudPiece::opacity);
    if (value(o, alt::HudPiece::PromptArrow::state) >= kPromptShown) {
      // Zero opacity means the arrow is starting afresh, so it gets the large pop size. One shown
      // again halfway through its fade keeps its present size and does not pop.
      if (opacity <= 0) {
        hud::set_height(o, kPopHeight * s.image_height());
        hud::set_width(o, kPopWidth * s.image_width());
      }
      const double rest_h = kRestScale * s.image_height();
      const double rest_w = kRestScale * s.image_width();
      // max stops the shrink at the rest size: with rest 32, height 40 and a step of 1/60 s, 40 -
      // 13.3 would give 26.7, so 32 is used.
      if (s.get_height() > rest_h) hud::set_height(o, std::max(s.get_height() - kShrinkHeightSpeed * dt, rest_h));
      if (s.get_width() > rest_w) hud::set_width(o, std::max(s.get_width() - kShrinkWidthSpeed * dt, rest_w));
      opacity = std::min(opacity + kFadeInSpeed * dt, static_cast<double>(kFullOpacity));
      s.set_animation(lift ? "Arrow2" : "Arrow");
    } else if (value(o, alt::HudPiece::PromptArrow::state) == kHidden) {
      // Fading from 100 to 0 takes 1/16 s, three times as long as fading in. The faded value is
      // cleared only once nothing is left to see.
      opacity = std::max(opacity - kFadeOutSpeed * dt, 0.0);
      if (opacity == 0) value(o, alt::HudPiece::PromptArrow::faded) = 0;
    }
    // The arrow sits 112 above Mother, or 176 while she carries. It follows her while hidden too,
    // so it is already in place when it pops up.
    const double raise = value(mother, alt::Mother::move1) == special_state::carry ? kCarryingRaise : 0;
    o.set_position(mother.exact_x, mother.exact_y - kArrowAbove - raise);
    o.color.a = hud::alpha_from_percent(opacity);
  });
}

// Goes through all panel arrows, selected or not. The first panel with the same owner id wins; an
// arrow that finds none stays where it was.
void pin_panel_arrows(GameFrame& f) {
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& arrow, int) {
    if (!hud::is_kind(arrow, hud_piece_kind::panel_arrow)) return;
    const double owner = value(arrow, alt::HudPiece::PanelArrow::owner);
    InstanceList& panels = f.instances(type_id::MenuPanel);
    for (int i = 0; i < panels.size(); ++i) {
      FrameObject& panel = *panels.instance(i);
      if (value(panel, alt::MenuPanel::owner_id) != owner) continue;
      // A panel with its right edge at 300 and its bottom at 200 puts the arrow at (288, 186).
      arrow.set_position(panel.get_box_edge(BoxEdge::right) - kPanelArrowRight, panel.get_box_edge(BoxEdge::bottom) - kPanelArrowBottom);
      arrow.move_in_front(panel);
      break;
    }
  });
}

}  // namespace

// The marks are cleared first because update_prompt only adds them; otherwise a chest would stay
// marked after the protagonist walked off. Marking happens only inside with_pieces, so with no
// prompt arrow selected the gadgets end the pass unmarked. The panel arrows are pinned either way.
void run_prompt_arrow_group(GameFrame& f) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& g) {
        const double kind = value(g, alt::Gadget::kind);
        return kind == gadget_kind::puff_vent || kind == gadget_kind::chest;
      },
      [](FrameObject& g) { value(g, alt::Gadget::value7) = 0; });
  hud::with_pieces(f, hud_piece_kind::prompt_arrow, [&](InstanceList& arrows) {
    hud::each(arrows, [](FrameObject& o) { o.move_to_front(); });
    update_prompt(f, arrows);
  });
  pin_panel_arrows(f);
}
