// The summoner boss's ending after the creature's defeat: body part 5 trembles, the tether's
// segments drop and burst on the floor, part 5 sinks and fades, the summoner's flash dies out, the
// view fades to black, and the fight closes: in the story with cutscene 2, in the boss rush with
// the return to the hub.

#include <algorithm>
#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace summoner {

namespace {

namespace P = alt::BossPart::SummonerCreature;

// The creature's body parts the ending moves, by their part number.
enum class EndingPart : int { tether = 4, hanging_body = 5 };

constexpr double kTetherFrom = 110, kStillAt = 300, kFallFrom = 500, kFadeFrom = 550, kFlashFadeFrom = 710,
                 kCoverFrom = 940, kCoverJump = 1000, kStoryEndFrom = 1200, kStoryEndTo = 1300;
constexpr double kFloorY = 598, kTetherGravity = 1000, kSinkTurn = 20, kSinkGrowth = 0.4, kFadeRate = 0.5;

bool is_part(const FrameObject& p, EndingPart which) {
  return !p.is_destroyed() && value(p, P::part_number) == static_cast<double>(which);
}

template <class Fn>
int with_parts(GameFrame& f, EndingPart which, Fn fn) {
  return with_kept(f, type_id::BossPart, SelectionStart::select_all, [&](FrameObject& p) { return is_part(p, which); },
                   [&](InstanceList& list) { fn(list); });
}

void creature_part5_fall(GameFrame& f, InstanceList& parts) {
  const double clock = get(f, Key::rbehave2);
  if (state_is(f, FightState::defeated)) {
    for_each_selected(parts, [](FrameObject& p) { value(p, P::tremble) = random_int(9) - 4; });
  }
  if (clock < kFallFrom) return;
  for_each_selected(parts, [](FrameObject& p) { value(p, P::tremble) = 0; });
  for_each_selected(parts, [](FrameObject& p) { value(p, P::angle_offset) += kSinkTurn * dt(); });
  for_each_selected(parts, [&](FrameObject& p) { value(p, P::mount_offset_y) += (clock - kFallFrom) * kSinkGrowth * dt(); });
  if (clock < kFadeFrom) return;
  const int alpha = std::clamp(trunc_i32((kPercent - (clock - kFadeFrom) * kFadeRate) / kPercent * kOpaque), 0, kOpaque);
  for_each_selected(parts, [&](FrameObject& p) { p.color.a = static_cast<uint8_t>(alpha); });
}

void creature_tether_splash(GameFrame& f, const FrameObject& segment) {
  const double x = segment.exact_x, y = segment.exact_y;
  goo_splash(f, x, y, &segment.color, {type_id::BossPart});
  play_channel_sound_call(f, sound_id::crash, 0.85, x, -5, sound_channel::enemy_burst, {type_id::BossPart});
  play_channel_sound_call(f, sound_id::splash, 1.4, x, -4, sound_channel::shot, {type_id::BossPart});
  spawn_effect_call(f, "Sprites", x, y + 16, property_text({"Animation,Goop Blast,#AnimDestroy,1"}), {type_id::BossPart});
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 5;
}

void creature_tether_fall(GameFrame& f) {
  if (get(f, Key::rbehave2) >= kTetherFrom) {
    with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, P::orbit_phase) == 0; },
              [](InstanceList& loose) {
                for_each_selected(loose, [](FrameObject& p) { value(p, P::orbit_phase) = 1; });
                for_each_selected(loose, [](FrameObject& p) { value(p, P::limb_direction) = random_int(240) - 120; });
                for_each_selected(loose, [](FrameObject& p) { value(p, P::limb_direction_speed) = random_int(150); });
              });
  }
  with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, P::orbit_phase) == 1; },
            [&](InstanceList& falling) {
              for_each_selected(falling, [](FrameObject& p) { value(p, P::limb_direction_speed) += kTetherGravity * dt(); });
              for_each_selected(falling, [](FrameObject& p) {
                p.set_position(p.exact_x + value(p, P::limb_direction) * dt(), p.exact_y + value(p, P::limb_direction_speed) * dt());
              });
              for_each_selected(falling, [&](FrameObject& p) {
                if (p.exact_y < kFloorY) return;
                p.set_y(kFloorY);
                p.destroy();
                creature_tether_splash(f, p);
              });
            });
}

}  // namespace

void summoner_boss_ending(GameFrame& f, bool& own_group) {
  if (state_is(f, FightState::defeated) && get(f, Key::rbehave2) >= kStillAt) {
    set(f, Key::rbehave, static_cast<double>(FightState::ending));
    set(f, Key::rbehave2, kFallFrom);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (!is_part(p, EndingPart::hanging_body)) return;
      value(p, P::swing_angle) = 0;
      value(p, P::angle_offset) = 0;
      value(p, P::tremble) = 0;
    });
  }
  with_parts(f, EndingPart::hanging_body, [&](InstanceList& parts) { creature_part5_fall(f, parts); });
  with_parts(f, EndingPart::tether, [&](InstanceList&) { creature_tether_fall(f); });
  const double clock = get(f, Key::rbehave2);
  if (clock >= kFlashFadeFrom) {
    for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
      double& flash = value(o, alt::N_Obrenn::flash_scale);
      flash -= kFadeRate * dt();
      if (flash < 0) flash = 0;
    });
  }
  if (clock >= kCoverFrom && clock < kCoverJump) {
    set(f, Key::rbehave2, kCoverJump);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y,
                      property_text({"#Type,16,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,0,#Opacity,0,"
                                     "#SubOpacity,-60,#Cutscene,99"}));
  }
  const double now = get(f, Key::rbehave2);
  if (story_has(f, "bossrush")) {
    if (now >= kFallFrom && now < kStoryEndTo) end_fight_for_boss_rush(f, own_group, true);
    return;
  }
  if (now >= kStoryEndFrom && now < kStoryEndTo) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
    f.scene_variables()->clear();
    Hashtable& story = *f.story_flags();
    story.set_double("stackactive", story.get_number("stackslots"));
    start_cutscene_call(f, 2);
    own_group = false;
  }
}

}  // namespace summoner
