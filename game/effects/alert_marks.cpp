// Alert marks over characters and the marks that follow an NPC.
//
// An alert mark (kind 3) pops in with a squash and stretch, rises a little, waits, holds while its
// "variable9" lasts and fades. With the animation "Warning" it sits over the protagonist; any other
// mark with a pending sound sits over the NPC whose id is its "movedir" and goes when that NPC has
// no health left. Kinds -788 and 9 stay over their NPC; kind 9 also pulses in width.

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::each;

// A mark sits one and a half character heights above the character's feet.
constexpr double kAnchorHeights = 1.5;
// "variable" of an alert mark: its one sound is pending, then played.
constexpr double kSoundPending = 1;
constexpr double kSoundPlayed = 2;
// The sound of a mark over an NPC (1-based channel 55, a little louder than normal) and of the
// protagonist's warning.
constexpr double kNpcAlertFrequency = 1.4;
constexpr double kNpcAlertVolume = 3;
constexpr double kWarningFrequency = 2.2;
constexpr double kWarningVolume = -4;

// The pop-in tween, by the mark's age in ticks: squashed flat and wide on its first pass, stretched
// tall over ticks 1-4, settling over ticks 5-8 and held at twice its image from 8 to 12.
constexpr double kSquashHeight = 0.2;
constexpr double kSquashWidth = 2;
constexpr double kStretchEnd = 4;
constexpr double kStretchPerSecond = 1500;
constexpr double kSettleEnd = 8;
constexpr double kSettleHeightPerSecond = 500;
constexpr double kSettleWidthPerSecond = 250;
constexpr double kPopEnd = 12;
// It rises fast during the pop and slower until tick 16.
constexpr double kPopRisePerSecond = 50;
constexpr double kRiseEnd = 16;
constexpr double kRisePerSecond = 25;
// It waits at tick 70 while its hold time lasts, and fades from tick 80 in about a ninth of a second.
constexpr double kHoldAge = 70;
constexpr double kHoldAgeEnd = 79;
constexpr double kFadeAge = 80;
constexpr double kFade = 900;

// The pulsing mark: 750 degrees of phase a second, 6 pixels of width at its widest.
constexpr double kPulsePerSecond = 750;
constexpr double kPulseWidth = 6;

void move_to_anchor(Sprite& mark, Sprite& character) {
  mark.set_position(character.exact_x, character.exact_y - kAnchorHeights * character.get_height());
}

// Moves the mark over the first NPC whose id is its "movedir"; returns it (null when none).
Sprite* follow_npc(GameFrame& f, Sprite& mark) {
  const double id = value(mark, E::movedir);
  FrameObject* npc = flourish::first_where(f, type_id::NPC, [&](FrameObject& n) { return value(n, alt::NPC::id) == id; });
  if (npc != nullptr) move_to_anchor(mark, sprite_of(*npc));
  return as_sprite(npc);
}

// alert_mark_npc_sound_step: the mark goes once one of its NPCs has no health; a pending sound
// plays panned at the first of them.
void alert_mark_npc_sound_step(GameFrame& f, Sprite& mark, Sprite& npc) {
  const double id = value(mark, E::movedir);
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) {
        return value(n, alt::NPC::id) == id && value(n, alt::NPC::health) <= 0;
      }) > 0) {
    mark.destroy();
  }
  if (value(mark, E::variable) == kSoundPending) {
    play_channel_sound_call(f, sound_id::npc_alert, kNpcAlertFrequency, npc.exact_x, kNpcAlertVolume, sound_channel::npc_alert,
                            {type_id::NPC, type_id::Effects});
    value(mark, E::variable) = kSoundPlayed;
  }
}

void alert_mark_npc_step(GameFrame& f) {
  each(f, [&](Sprite& mark) {
    // follow_npc_alert_step
    if (Sprite* npc = follow_npc(f, mark)) alert_mark_npc_sound_step(f, mark, *npc);
  });
  // Marks whose NPC was not found still sound once, unpanned.
  each(f, [](Sprite& m) { return value(m, E::variable) == kSoundPending; }, [&](Sprite& mark) {
    play_channel_sound_call(f, sound_id::npc_alert, kNpcAlertFrequency, 0, kNpcAlertVolume, sound_channel::npc_alert,
                            {type_id::Effects});
    value(mark, E::variable) = kSoundPlayed;
  });
}

bool aged_between(Sprite& s, double low, double high) {
  const double life = value(s, E::life);
  return life >= low && life <= high;
}

}  // namespace

void alert_mark_group(GameFrame& f) {
  each(f, [](Sprite& m) { return value(m, E::life) == 0; }, [](Sprite& m) {
    m.set_height(static_cast<float>(kSquashHeight * m.get_height()));
    m.set_width(static_cast<float>(kSquashWidth * m.get_width()));
  });
  flourish::with_effects(
      f, [](Sprite& m) { return value(m, E::variable) >= kSoundPending && !m.animation_is("Warning"); },
      [&](InstanceList&) { alert_mark_npc_step(f); });
  flourish::with_effects(f, [](Sprite& m) { return m.animation_is("Warning"); }, [&](InstanceList&) {
    Sprite& mother = sprite_of(*first_of(f, type_id::Mother));
    each(f, [&](Sprite& m) { move_to_anchor(m, mother); });
    // alert_mark_player_sound_step
    each(f, [](Sprite& m) { return value(m, E::variable) == kSoundPending; }, [&](Sprite& m) {
      play_sound_call(f, sound_id::warning, kWarningFrequency, mother.exact_x, kWarningVolume, {type_id::Effects});
      value(m, E::variable) = kSoundPlayed;
    });
  });
  each(f, [](Sprite& m) { return value(m, E::life) > 0 && value(m, E::life) <= kStretchEnd; }, [](Sprite& m) {
    m.set_height(static_cast<float>(m.get_height() + kStretchPerSecond * dt()));
    m.set_width(static_cast<float>(m.get_width() - kStretchPerSecond * dt()));
  });
  each(f, [](Sprite& m) { return value(m, E::life) > kStretchEnd && value(m, E::life) <= kSettleEnd; },
       [](Sprite& m) {
         m.set_height(static_cast<float>(m.get_height() - kSettleHeightPerSecond * dt()));
         m.set_width(static_cast<float>(m.get_width() + kSettleWidthPerSecond * dt()));
       });
  each(f, [](Sprite& m) { return aged_between(m, kSettleEnd, kPopEnd); }, [](Sprite& m) {
    m.set_height(static_cast<float>(2.0 * m.image_height()));
    m.set_width(static_cast<float>(2.0 * m.image_width()));
  });
  each(f, [](Sprite& m) { return aged_between(m, 0, kPopEnd); },
       [](Sprite& m) { m.set_y(m.exact_y - kPopRisePerSecond * dt()); });
  each(f, [](Sprite& m) { return aged_between(m, 0, kRiseEnd); },
       [](Sprite& m) { m.set_y(m.exact_y - kRisePerSecond * dt()); });
  each(f, [](Sprite& m) { return value(m, E::variable9) > 0 && aged_between(m, kHoldAge, kHoldAgeEnd); },
       [](Sprite& m) {
         value(m, E::variable9) -= frame_units();
         value(m, E::life) = kHoldAge;
       });
  each(f, [](Sprite& m) { return value(m, E::life) >= kFadeAge; }, [](Sprite& m) { value(m, E::subopacity) = kFade; });
}

void follow_npc_mark_group(GameFrame& f, FrameObject& mark) { follow_npc(f, sprite_of(mark)); }

void pulsing_npc_mark_group(GameFrame& f) {
  each(f, [&](Sprite& m) { follow_npc_mark_group(f, m); });
  each(f, [](Sprite& m) { value(m, E::variable) += kPulsePerSecond * dt(); });
  // wrap_pulse_phase
  each(f, [](Sprite& m) { return value(m, E::variable) >= kFullTurn; },
       [](Sprite& m) { value(m, E::variable) -= kFullTurn; });
  each(f, [](Sprite& m) {
    set_width_in_proportion(m, 2.0 * m.image_width() + kPulseWidth * sin_deg(value(m, E::variable)));
  });
}
