// The health stack slots inside the top-left HUD: up to three slots, each holding an item, active
// or spent. The protagonist's damage code spends active slots one at a time; a charge meter refills
// them one at a time. This shows which slots are active, marks the charging slot with a cursor
// and a charge bar, turns a full meter into a re-activated slot after a short countdown, and plays
// the matching sounds and bursts.

#include <cmath>

#include "game/kit/function_groups.h"
#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/numbers.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using hud::set_rgb;

// The item a slot holds: "stackslot1" .. "stackslot3", always spelt in lower case.
double slot_item(Hashtable& story, double slot) {
  // A slot number outside 1 to 3 gives item 0. The keys are written out one by one because each
  // cached read carries its own HT_SLOT().
  if (slot == 1) return story.get_number_cached(HT_SLOT(), "stackslot1");
  if (slot == 2) return story.get_number_cached(HT_SLOT(), "stackslot2");
  if (slot == 3) return story.get_number_cached(HT_SLOT(), "stackslot3");
  return 0;
}

// Each item has two frames in "Stacks": 2i - 1 active, 2i spent.
constexpr double kSlotSpacing = 40;
// A charging slot's icon pulses in grey from 350 down, jumping back by 160 at 190.
constexpr double kSlotPulseStart = 350;
// Grey levels per second. Falling from 350 to 255 takes about 0.32 s, during which the icon stays
// white; the grey part down to 190 takes about 0.22 s.
constexpr double kSlotPulseSpeed = 300;
constexpr double kSlotGreyFrom = 255;
constexpr double kSlotPulseFloor = 190;
constexpr double kSlotPulseJump = 160;

// The meter: 1000 re-activates a slot after 15/60 s, or 30/60 s after a cutscene.
constexpr double kFullCharge = 1000;
// Both delays are counted down with frame_units(), in sixtieths of a second.
constexpr double kReviveDelay = 15;
constexpr double kReviveDelayAfterCutscene = 30;
constexpr double kSoundOffsetX = 180;

// The cursor's requests (value 18) and the spend warning half a second after a slot is spent.
constexpr double kBurstCharge = 1;
constexpr double kBurstRevive = 2;
// The timer counts up in sixtieths of a second, and the warning may fire from 30 up to but not
// including 40.
constexpr double kWarnFrom = 30;
constexpr double kWarnUntil = 40;
constexpr double kFrontPasses = 3;
constexpr double kChargeBurstCooldown = 12;
constexpr double kReviveBurstCooldown = 25;

// The charge bar: 30 pixels full, 6 high, blinking white and grey in a 20/60 s cycle.
constexpr float kChargeBarFull = 30.0f;
constexpr double kChargeBarHeight = 6;
// The bar is white while the blink counter is below 16 and grey from 16 to 20.
constexpr double kChargeBlinkGrey = 16;
constexpr double kChargeBlinkCycle = 20;

// The bursts and the warning flash, made on the top layer and moved behind the HUD.
constexpr double kBurstBelowCentre = 4;
constexpr double kBurstParkedX = -100;
// The kind decides what a burst follows: this one is pinned to the cursor, the revive burst to the
// icon of the last active slot.
constexpr double kChargeBurst = -88043;  // also the spend warning
constexpr double kReviveBurst = -88044;

// How make_burst dresses an effect. A zero in angle, value12 or value8 leaves that property of the
// new effect untouched, while value9 and value7 are written even when zero.
struct BurstLook {
  double kind;
  const char* animation;  // null keeps the effect's own
  int frame;
  double scale;
  double angle;
  double value12, value9, value8, value7;
};
constexpr BurstLook kWarningLook{kChargeBurst, "Default2", 28, 0.2, 225, 0, 1100, 350, 120};
constexpr BurstLook kChargeLook{kChargeBurst, "Default3", 39, 2, 0, 600, -300, 150, 110};
constexpr BurstLook kReviveLook{kReviveBurst, nullptr, 8, 2, 0, 600, -1600, 0, 110};

struct Centre {
  double x;
  double y;
};
// The edges are averaged in single precision, so an odd box size gives a centre on a half pixel.
// Callers that need whole pixels truncate the result themselves.
Centre centre_of(const FrameObject& o) {
  const float cx = (static_cast<float>(o.get_box_edge(BoxEdge::left)) + static_cast<float>(o.get_box_edge(BoxEdge::right))) * 0.5f;
  const float cy = (static_cast<float>(o.get_box_edge(BoxEdge::top)) + static_cast<float>(o.get_box_edge(BoxEdge::bottom))) * 0.5f;
  return Centre{cx, cy};
}

// The position is truncated to whole pixels. Animation and frame are set before the scaling, which
// multiplies the size the sprite has at that moment. The burst is returned so that the caller can
// tint it, as the spend warning does.
Sprite& make_burst(GameFrame& f, double x, double y, const BurstLook& look) {
  Sprite* burst = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(burst, level_layer::top);
  value(*burst, alt::Effects::type) = look.kind;
  if (look.animation != nullptr) burst->set_animation(look.animation);
  burst->force_frame(look.frame);
  if (look.angle != 0) burst->set_angle(static_cast<float>(look.angle));
  burst->set_width(static_cast<float>(burst->get_width() * look.scale));
  burst->set_height(static_cast<float>(burst->get_height() * look.scale));
  if (look.value12 != 0) value(*burst, alt::Effects::angle) = look.value12;
  value(*burst, alt::Effects::resize) = look.value9;
  if (look.value8 != 0) value(*burst, alt::Effects::subopacity) = look.value8;
  value(*burst, alt::Effects::opacity) = look.value7;
  burst->move_to_back();
  return *burst;
}

// Effects of a burst kind follow the selected pieces they pair with, 4 pixels below the centre.
void pin_bursts(GameFrame& f, InstanceList& pieces, double kind) {
  // Counts the matching bursts, so the first is paired with piece 0, the second with piece 1, and
  // so on.
  int n = 0;
  for_each_where(
      f, type_id::Effects, SelectionStart::keep, [kind](FrameObject& o) { return value(o, alt::Effects::type) == kind; },
      [&](FrameObject& o) {
        const Centre c = centre_of(*pieces.paired(n++));
        o.set_position(c.x, c.y + kBurstBelowCentre);
      });
}

// Expects icons that the caller has just made visible, white and set to their active frame. The
// spent look is one frame further on, so without that reset each update would advance the frame
// again. With 3 slots and 1 active, slot 1 pulses and slots 2 and 3 go to their spent frames.
void update_stack_slot_icons(GameFrame& f, InstanceList& icons, double slots, double active) {
  hud::each(icons, [&](FrameObject& o) {
    const double number = value(o, alt::HudPiece::StackSlotIcon::slot);
    if (number > slots) o.set_visible(false);
    if (number <= slots && number > active) sprite_of(o).force_frame(sprite_of(o).get_frame() + 1);
    double& pulse = value(o, alt::HudPiece::StackSlotIcon::pulse);
    // Slots before the last active one are held at the start value, so the pulse begins with its
    // white part when one of them becomes the last.
    if (number < active) pulse = kSlotPulseStart;
    if (number == active) {
      pulse -= kSlotPulseSpeed * dt();
      // Above 255 the caller's white stands. The test also keeps the grey from exceeding what a
      // uint8_t can hold.
      if (pulse <= kSlotGreyFrom) {
        const auto g = static_cast<uint8_t>(trunc_i32(round_half_up(pulse)));
        set_rgb(o, g, g, g);
      }
      // Adding the jump rather than assigning 350 keeps the overshoot: 188 becomes 348.
      if (pulse <= kSlotPulseFloor) pulse += kSlotPulseJump;
    }
  });
  // Pins revive bursts to the slot that was re-activated last. With no active slot no icon
  // matches, since slots count from 1.
  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            [active](FrameObject& o) { return value(o, alt::HudPiece::StackSlotIcon::slot) == active; },
            [&](InstanceList& charging) { pin_bursts(f, charging, kReviveBurst); });
}

// Moves the cursor to the first spent slot, then handles the spend warning and the two burst
// requests. The bursts are pinned last, so that those made in this update already sit on the moved
// cursor.
void update_stack_cursor(GameFrame& f, InstanceList& cursors, double slots, double active) {
  const double health = value(hud::anchor(f), alt::ViewAnchor::health);
  const double ax = hud::anchor(f).exact_x;
  hud::each(cursors, [&](FrameObject& o) {
    if (active < slots) o.set_visible(true);
    if (value(o, alt::HudPiece::StackCursor::started) == 0) value(o, alt::HudPiece::StackCursor::started) = 1;
    if (value(o, alt::HudPiece::StackCursor::front_passes) < kFrontPasses) {
      o.move_to_front();
      value(o, alt::HudPiece::StackCursor::front_passes) += 1;
    }
    // The shift is added to the current x, so x must be back at its base before each update;
    // run_top_left_hud_group does that. With 1 active slot the offset 18 becomes 58, that of the
    // second icon. std::clamp needs slots to be at least 0.
    o.set_x(o.exact_x + kSlotSpacing * std::clamp(active, 0.0, slots));
    if (value(o, alt::HudPiece::StackCursor::burst_cooldown) > 0) value(o, alt::HudPiece::StackCursor::burst_cooldown) -= frame_units();
  });

  // The spend warning: half a second after a slot is spent, while the protagonist lives.
  double& warned = global_number(f, global_value::scratch_angle);
  // A timer of 0 is off; a positive value starts it. Started at 1 and advanced by 1 per update, it
  // reaches 30 on the 29th update.
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::HudPiece::StackCursor::spend_warning) > 0; },
            [&](InstanceList& spent) {
              hud::each(spent, [](FrameObject& o) { value(o, alt::HudPiece::StackCursor::spend_warning) += frame_units(); });
              warned = 0;
              hud::each(spent, [&](FrameObject& o) {
                double& timer = value(o, alt::HudPiece::StackCursor::spend_warning);
                // If health stays at 0 through the whole window, the timer runs past 40 and this
                // spend gives no warning.
                if (timer < kWarnFrom || timer >= kWarnUntil || !(health > 0)) return;
                // Zero takes the cursor out of the selection above, so one spend warns once.
                timer = 0;
                warned = 1;
              });
              // Tested after the loop, so there is one sound and one flash however many cursors
              // were due.
              if (warned == 1) {
                play_sound_call(f, sound_id::stack_warning, 1, ax + kSoundOffsetX, 0, {type_id::HudPiece});
                // The x is a placeholder: the flash shares the charge burst's kind, so pin_bursts
                // at the end of this function moves it onto the cursor.
                Sprite& flash = make_burst(f, kBurstParkedX, trunc_i32(centre_of(*first_selected(spent)).y), kWarningLook);
                set_rgb(flash, 255, 0, 0);
              }
            });

  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) { return value(o, alt::HudPiece::StackCursor::burst_request) == kBurstCharge; }, [&](InstanceList& asked) {
              // The request is cleared before the cooldown is looked at, so one that arrives
              // during a cooldown is dropped, not postponed.
              hud::each(asked, [](FrameObject& o) { value(o, alt::HudPiece::StackCursor::burst_request) = 0; });
              with_kept(f, type_id::HudPiece, SelectionStart::keep,
                        [](FrameObject& o) { return value(o, alt::HudPiece::StackCursor::burst_cooldown) <= 0; }, [&](InstanceList& ready) {
                          hud::each(ready, [](FrameObject& o) { value(o, alt::HudPiece::StackCursor::burst_cooldown) = kChargeBurstCooldown; });
                          const Centre c = centre_of(*first_selected(ready));
                          make_burst(f, c.x, c.y + kBurstBelowCentre, kChargeLook);
                        });
            });
  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) { return value(o, alt::HudPiece::StackCursor::burst_request) == kBurstRevive; }, [&](InstanceList& asked) {
              // A revive burst ignores any running cooldown and starts a longer one, which holds
              // back charge bursts for 25/60 s.
              hud::each(asked, [](FrameObject& o) {
                value(o, alt::HudPiece::StackCursor::burst_request) = 0;
                value(o, alt::HudPiece::StackCursor::burst_cooldown) = kReviveBurstCooldown;
              });
              // Stays parked until the next update, because update_stack_slot_icons, which pins
              // this kind, has already run in this one.
              make_burst(f, kBurstParkedX, trunc_i32(centre_of(*first_selected(asked)).y), kReviveLook);
            });
  pin_bursts(f, cursors, kChargeBurst);
}

void update_stack_charge_bar(InstanceList& bars, Hashtable& story, double slots, double active) {
  // While a slot is reviving, the full charge has already been taken off the meter, so the bar is
  // drawn full instead of showing the remainder. Otherwise a charge of 450 gives 13.5 pixels.
  const bool reviving = story.has_cached(HT_SLOT(), "revivestackslot");
  const float charge = static_cast<float>(story.get_number_cached(HT_SLOT(), "stackcharge"));
  hud::each(bars, [&](FrameObject& o) {
    if (active < slots) {
      o.set_visible(true);
      o.set_x(o.exact_x + active * kSlotSpacing);
      hud::set_width(o, reviving ? kChargeBarFull : charge / 1000.0f * kChargeBarFull);
      double& blink = value(o, alt::HudPiece::StackChargeBar::blink);
      blink += frame_units();
      set_rgb(o, 255, 255, 255);
      if (blink >= kChargeBlinkGrey) set_rgb(o, 127, 127, 127);
      if (blink >= kChargeBlinkCycle) blink -= kChargeBlinkCycle;
    }
    // Outside the visibility test, so these passes are used up even while the bar is hidden.
    if (value(o, alt::HudPiece::StackChargeBar::front_passes) < kFrontPasses) {
      o.move_to_front();
      value(o, alt::HudPiece::StackChargeBar::front_passes) += 1;
    }
  });
}

// The range runs over kinds 205 to 211 and so takes in the gun icon, 208. Its height is therefore
// set by this group, while run_top_left_hud_group sets its width.
bool is_stack_piece(FrameObject& o) {
  const double kind = value(o, alt::HudPiece::kind);
  return kind >= hud_piece_kind::stack_frame && kind <= hud_piece_kind::stack_slot_3;
}

}  // namespace

// The icons are drawn first, then the meter and countdown advance, then cursor and bar are placed.
// A slot revived here thus moves the cursor at once, while its icon changes on the next update.
void run_stack_slots_group(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  FrameObject& mother = *first_of(f, type_id::Mother);
  const bool cutscene = value(mother, alt::Mother::cutscene) == hud::kCutsceneRunning;
  // Read anew at each call, because the revive step below changes the active count halfway
  // through.
  auto slots = [&] { return story->get_number_cached(HT_SLOT(), "stackslots"); };
  auto active = [&] { return story->get_number_cached(HT_SLOT(), "stackactive"); };

  hud::for_each_piece(f, hud_piece_kind::stack_frame, [&](FrameObject& o) { o.set_visible(slots() != 0); });

  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) {
        const double kind = value(o, alt::HudPiece::kind);
        return kind >= hud_piece_kind::stack_slot_1 && kind <= hud_piece_kind::stack_slot_3;
      },
      [&](InstanceList& icons) {
        hud::each(icons, [&](FrameObject& o) {
          o.set_visible(true);
          const double item = slot_item(*story, value(o, alt::HudPiece::StackSlotIcon::slot));
          // Item 2 gives frame 3, item 15 gives frame 29, before the icon's own offset.
          sprite_of(o).force_frame(trunc_i32(item * 2 - 1 + value(o, alt::HudPiece::StackSlotIcon::frame_offset)));
          set_rgb(o, 255, 255, 255);
        });
        update_stack_slot_icons(f, icons, slots(), active());
      });

  // Done before the full-meter test, so no countdown starts while every slot is active, and no
  // charge is saved up for later.
  if (active() == slots()) story->set_double_cached(HT_SLOT(), "stackcharge", 0);
  if (story->get_number_cached(HT_SLOT(), "stackcharge") >= kFullCharge) {
    // Set only if absent, so a countdown already running is not restarted. The subtraction below
    // keeps the excess: 1450 leaves 450.
    story->set_double_if_absent_cached(HT_SLOT(), "revivestackslot", kReviveDelay);
    story->sub_double_cached(HT_SLOT(), "stackcharge", kFullCharge);
    if (cutscene) story->set_double_cached(HT_SLOT(), "revivestackslot", kReviveDelayAfterCutscene);
  }
  // The countdown stands still during a cutscene. Otherwise it loses its first step in the very
  // update that started it.
  if (story->has_cached(HT_SLOT(), "revivestackslot") && !cutscene) {
    story->sub_double_cached(HT_SLOT(), "revivestackslot", frame_units());
    if (story->get_number_cached(HT_SLOT(), "revivestackslot") <= 0) {
      // The key's presence is what marks a revive as pending. Left in place, it would re-activate
      // another slot on the next update and keep the bar full.
      story->remove("ReviveStackSlot");
      // The clamp keeps the active count within the slots even if their number fell during the
      // countdown.
      story->set_double_cached(HT_SLOT(), "stackactive", std::clamp(active() + 1, 0.0, slots()));
      play_sound_call(f, sound_id::revive, 1, hud::anchor(f).exact_x + kSoundOffsetX, 0, {type_id::HudPiece});
      // Must come before the cursor update below, which then makes the burst in this same update.
      hud::for_each_piece(f, hud_piece_kind::stack_cursor,
                          [](FrameObject& o) { value(o, alt::HudPiece::StackCursor::burst_request) = kBurstRevive; });
    }
  }

  hud::with_pieces(f, hud_piece_kind::stack_cursor, [&](InstanceList& cursors) {
    hud::each(cursors, [](FrameObject& o) { o.set_visible(false); });
    update_stack_cursor(f, cursors, slots(), active());
  });
  hud::with_pieces(f, hud_piece_kind::stack_charge_bar, [&](InstanceList& bars) {
    hud::each(bars, [](FrameObject& o) { o.set_visible(false); });
    update_stack_charge_bar(bars, *story, slots(), active());
  });

  const bool other_character = value(mother, alt::Mother::character) != player_character::protagonist && !story->has_cached(HT_SLOT(), story_flag::bossrush);
  // Runs last because the height follows the image of the frame chosen above. The later lines
  // override the earlier ones: the bar gets its fixed height, and for another character outside
  // the boss rush every piece is flattened to 0.
  for_each_where(f, type_id::HudPiece, SelectionStart::keep, is_stack_piece, [&](FrameObject& o) {
    hud::set_height(o, 2.0 * sprite_of(o).image_height());
    if (hud::is_kind(o, hud_piece_kind::stack_charge_bar)) hud::set_height(o, kChargeBarHeight);
    if (other_character) hud::set_height(o, 0);
  });
}
