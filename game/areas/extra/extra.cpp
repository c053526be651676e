#include "game/areas/extra/extra.h"

#include <string>

#include "game/areas/extra/boss_rush.h"
#include "game/dialogue/dialogue.h"
#include "game/kit/event_kit.h"
#include "game/kit/kit_hooks.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The boss rush refuses drops of more than three quads, and its fourth course any drop at a
// challenge level; challenge level 2 never drops quads.
constexpr double kBossRushMostQuads = 3;
constexpr double kNoQuadsChallenge = 2;
// A quad: one of five looks, flying out at 700-899 pixels a second, spinning up to 1600 degrees
// a second either way.
constexpr int kQuadLooks = 5;
constexpr double kQuadSpeed = 700;
constexpr int kQuadSpeedSpread = 200;
constexpr int kQuadSpinSpread = 3200;
constexpr double kQuadSpinHalf = 1600;
// The debug bubble's look: bubble 5, locked, font 2, typed at once, shown for 15, with its label.
constexpr const char* kBubbleMarkup = "{bub05}{lock}{font02}{skip1000}{life015}{dye01}TEST (ignore){dye00} // \"";

bool quads_refused(GameFrame& f, double count) {
  Hashtable* story = f.story_flags();
  const bool boss_rush = story != nullptr && story->has_cached(HT_SLOT(), story_flag::bossrush);
  const double stack_slots = story != nullptr ? story->get_number_cached(HT_SLOT(), "stackslots") : 0;
  const double challenge = global_number(f, global_value::challenge_level);
  const double character = value(*first_of(f, type_id::Mother), alt::Mother::character);
  return (!boss_rush && character != player_character::protagonist) || stack_slots <= 0 ||
         global_number(f, global_value::demo_mode) == 1 ||
         (boss_rush && global_number(f, global_value::boss_rush_state) == boss_rush_course::last && challenge >= 1) ||
         challenge == kNoQuadsChallenge || (boss_rush && count > kBossRushMostQuads);
}

// One quad at (P1, P2), counted in the protagonist's reserve at once.
void drop_quad(GameFrame& f) {
  Sprite* quad = create_object_as<Sprite>(type_id::Effects, trunc_i32(param(f, 1)), trunc_i32(param(f, 2)));
  f.create_object(quad, level_layer::hud);
  value(*quad, alt::Effects::type) = effect_kind::quad_pickup;
  quad->set_animation("Quad");
  quad->force_frame(1 + random_int(kQuadLooks));
  value(*quad, alt::Effects::movespeed) = kQuadSpeed + random_int(kQuadSpeedSpread);
  value(*quad, alt::Effects::movedir) = random_int(360);
  value(*quad, alt::Effects::angle) = random_int(kQuadSpinSpread) - kQuadSpinHalf;
  value(*first_of(f, type_id::Tavik), alt::Tavik::quadreserve) += 1;
}

}  // namespace

void drop_quads_body(GameFrame& f) {
  const double count = param(f, 3);
  if (quads_refused(f, count)) {
    global_number(f, global_value::scratch_counter) = 1;
    return;
  }
  if (global_number(f, global_value::scratch_counter) != 0) return;
  for (int i = trunc_i32(count); i > 0; --i) drop_quad(f);
}

void show_speech_bubble(GameFrame& f) {
  if (level_flag_on(f, level_flag::function_groups_active)) show_speech_bubble_body(f);
}

void show_speech_bubble_body(GameFrame& f) {
  const std::string& label = text_param(f, 1);
  Hashtable* scene = f.scene_variables();
  if (global_number(f, global_value::debug_mode) != 1 || global_number(f, global_value::room_events_enabled) != 1 ||
      scene == nullptr || scene->has(label)) {
    return;
  }
  Sprite* bubble = create_object_as<Sprite>(type_id::MenuElement, 0, 0);
  f.create_object(bubble, level_layer::top);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  text(anchor, alt::ViewAnchor::dialogue_text) = kBubbleMarkup + label + "\"";
  {
    const std::string kept = label;
    const int32_t count = f.params.count;
    f.params.count = 0;
    skip_text_body(f);
    set_text_param(f, 1, kept);
    f.params.count = count;
  }
  text(*bubble, alt::MenuElement::text) = text(anchor, alt::ViewAnchor::dialogue_text_processed);
  scene->set_int_if_absent(text_param(f, 1), 0);
}

void boss_rush_group(GameFrame& f) {
  run_extra_groups(f, {rush_summoner_boss_events, "rush_summoner_boss_events", rush_mass_attack_boss_events,
                       "rush_mass_attack_boss_events"});
}

namespace {

constexpr Color kNightGrey{148, 169, 191, 255};
constexpr Color kNightBlue{14, 134, 254, 255};

void tint_keeping_alpha(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}

// Runs fn on the props of the caller's selection whose frame passes the test, then gives the
// caller its selection back.
template <class Test, class Fn>
void on_props_where(GameFrame& f, Test test, Fn fn) {
  for_each_where(
      f, type_id::RoomProp, SelectionStart::keep, [&](FrameObject& o) { return test(sprite_of(o).get_frame()); }, fn);
}

}  // namespace

void update_sky_sprites(GameFrame& f) {
  on_props_where(f, [](int n) { return n >= 14 && n <= 17; },
                 [](FrameObject* o) { tint_keeping_alpha(*o, kNightGrey); });
  on_props_where(f, [](int n) { return n == 18 || n == 42 || n == 43; },
                 [](FrameObject* o) { tint_keeping_alpha(*o, kNightBlue); });
  // The three lit windows go dark: each frame has its night twin in animation "1".
  struct Swap {
    int day_frame;
    int night_frame;
  };
  for (Swap swap : {Swap{29, 81}, Swap{30, 85}, Swap{31, 84}}) {
    on_props_where(
        f, [&](int n) { return n == swap.day_frame; },
        [&](FrameObject& o) {
          sprite_of(o).set_animation("1");
          sprite_of(o).force_frame(swap.night_frame);
        });
  }
}

// The kit's quad drop (drop_quads) and speech-bubble wrapper (show_speech_bubble_call) run these.
[[maybe_unused]] const bool kExtraHooked =
    (kit_hooks().drop_quads_body = drop_quads_body, kit_hooks().show_speech_bubble = show_speech_bubble, true);
