// City room 15, where the protagonist meets the tree creature and the creature fight begins: the
// scenes' talk bubbles, the full-view tints, the encounter's room side, the developer skip, the
// scene keys and texts the room answers, and the room's state built on its first pass.

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/areas/extra/boss_rush.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

namespace {

namespace B = alt::BossPart::CityCreature;

constexpr double kTreeX = 4480, kTreeY = 592;
constexpr double kSceneCreatureX = 6408, kSceneCreatureY = 594;
constexpr double kTintMargin = 32, kTintPercent = 60;
constexpr int kTreeGadgetFrame = 62, kTreePropBefore = 61;
constexpr std::array<std::string_view, 6> kTalkKeys = {"citytalk1", "citytalk2", "citytalk3",
                                                       "citytalk4", "citytalk5", "citytalk6"};

// Each key is a one-shot request whose value is the text to show. The counter advances for absent
// keys too, so the actor follows from the key's place in the list: "citytalk3" belongs to actor 6.
void talk_bubbles(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  double n = 0;
  for (const std::string_view key : kTalkKeys) {
    n += 1;
    if (!story.has(key)) continue;
    const double actor_id = n + 3;
    FrameObject* actor = first_of_kind(f, type_id::Demo, alt::Demo::id, actor_id);
    if (actor != nullptr) {
      Sprite& bubble = new_sprite(f, type_id::MenuElement, actor->exact_x - 80, actor->exact_y - 232, level_layer::text);
      value(bubble, alt::MenuElement::text_id) = trunc_i32(story.get_number(key));
      value(bubble, alt::MenuElement::forcescroll) = 1;
    }
    // The key goes even when its actor was not found, so that line is dropped and does not pop up
    // later.
    story.remove(key);
  }
}

void place_tints(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_instance(f, type_id::TintOverlay, [&](FrameObject& t) {
    // Tints are 64 larger than the view in both directions, so starting 32 before the anchor
    // leaves a border of 32 on every side.
    t.set_position(anchor.exact_x - kTintMargin, anchor.exact_y - kTintMargin);
  });
  for_each_instance(f, type_id::TintOverlay, [](FrameObject& t) {
    // Opacity is a percentage and is turned into alpha again in each pass, so other code need only
    // change the value: 60 gives about 153 of 255.
    const float alpha = static_cast<float>(value(t, alt::TintOverlay::opacity)) / 100.0f * 255.0f;
    t.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
  });
}

void debug_skip(GameFrame& f) {
  if (!is_key_pressed(SDLK_g)) return;
  // With this flag set, crossing the meeting line no longer starts the encounter, and first_update
  // no longer builds the scene's creature.
  f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "-mother", 1);
  start_cutscene_call_flag(f, 2, 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  make_city_tint(f, kTintPercent);
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    // Actors 11, 12, 16 and 17 are marked through their destroy value, as at the end of their
    // leaps, while the boss parts above are destroyed directly.
    if ((id >= 11 && id <= 12) || (id >= 16 && id <= 17)) value(d, alt::Demo::destroy) = 1;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).animation_is("Seltrine Spout")) e.destroy();
  });
}

void grow_props_to_tree(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    // Only a prop on exactly the preceding frame changes, so calling this again on a prop already
    // switched does nothing.
    Sprite& prop = sprite_of(p);
    if (prop.animation_is("9") && prop.get_frame() == kTreePropBefore) prop.force_frame(kTreeGadgetFrame);
  });
}

// The tree picture and its gadget; `half` for the tree as it grows in the scene.
void make_mother_tree(GameFrame& f, bool grown) {
  // One fresh id goes into both the effect's variable and the gadget's id, which ties the pair
  // together. The gadget is made even when make_effect returns null.
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  Sprite* tree = make_effect(f, kTreeX, kTreeY, level_layer::back);
  if (tree != nullptr) {
    value(*tree, alt::Effects::type) = effect_kind::growing_tree;
    value(*tree, alt::Effects::variable) = next_id;
    tree->set_animation("Mother Tree");
    tree->force_frame(1);
    // The size is taken from the current picture, so the animation and frame must be set before it
    // is halved.
    if (!grown) {
      tree->set_width(static_cast<float>(tree->image_width()) / 2);
      tree->set_height(static_cast<float>(tree->image_height()) / 2);
    }
  }
  Sprite& gadget = new_sprite(f, type_id::Gadget, kTreeX, kTreeY, level_layer::back);
  value(gadget, alt::Gadget::kind) = gadget_kind::swaying_trunk;
  // A grown tree starts at stage 5 with its values preset, because it did not go through the scene
  // that grows it from stage 1.
  value(gadget, alt::Gadget::setup_stage) = grown ? 5 : 1;
  if (grown) {
    value(gadget, alt::Gadget::value7) = 1;
    value(gadget, alt::Gadget::value8) = 3;
    value(gadget, alt::Gadget::value11) = 120;
  }
  value(gadget, alt::Gadget::id) = next_id;
  gadget.force_frame(kTreeGadgetFrame);
}

void scene_events(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (has(f, Key::tree)) {
    remove(f, Key::tree);
    make_mother_tree(f, false);
    grow_props_to_tree(f);
  }
  if (has(f, Key::stern)) {
    remove(f, Key::stern);
    shake_view(scroll, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  // No key is consumed here: the shake and the sound repeat in every pass in which last_text_id
  // still holds this text.
  if (global_number(f, global_value::last_text_id) == city_text::tree_quake) {
    shake_view(scroll, 15);
    play_sound_call(f, sound_id::splat, 0.15, 0, -6);
  }
  // Once one of these two actors has stopped, it is put back on "Default" with both ends of its
  // animation range at 1.
  for (const double id : {152.0, 105.0}) {
    for_each_instance(f, type_id::Demo, [id](FrameObject& d) {
      if (value(d, alt::Demo::stopped) <= 0 || value(d, alt::Demo::id) != id) return;
      text(d, alt::Demo::animation) = "Default";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 1;
      value(d, alt::Demo::animend) = 1;
    });
  }
  // The volley: each timer fires every 4, 10 and 16 ticks. A "shoot1" without "shoot2" reads the
  // second timer as 0, subtracts nothing from it and so fires its shot in every pass until
  // "shoot4" ends the volley.
  if (has(f, Key::shoot1)) {
    // dt() * 60 turns seconds into ticks, so the rate of fire does not depend on the frame rate.
    add(f, Key::shoot1, dt() * 60);
    add(f, Key::shoot2, dt() * 60);
    add(f, Key::shoot3, dt() * 60);
    // The channel-sound call numbers its channels from 1.
    if (get(f, Key::shoot1) >= 0) {
      // Subtracting the interval, not resetting the timer, keeps the remainder: 0.5 becomes -3.5,
      // and the shots stay 4 ticks apart on average.
      add(f, Key::shoot1, -4);
      play_channel_sound_call(f, sound_id::rocket_blast, 1.1, 0, -5, sound_channel::from_number(30));
    }
    if (get(f, Key::shoot2) >= 0) {
      add(f, Key::shoot2, -10);
      play_channel_sound_call(f, sound_id::rocket_blast, 0.9, 4016, -5, sound_channel::from_number(31));
    }
    if (get(f, Key::shoot3) >= 0) {
      add(f, Key::shoot3, -16);
      play_channel_sound_call(f, sound_id::rocket_blast, 1.2, 4890, -5, sound_channel::from_number(32));
    }
  }
  // The end is handled after the timers, so a last shot can still sound in the pass that brings
  // "shoot4".
  if (has(f, Key::shoot4)) {
    remove(f, Key::shoot1);
    remove(f, Key::shoot2);
    remove(f, Key::shoot3);
    remove(f, Key::shoot4);
  }
  if (has(f, Key::tree_end)) remove(f, Key::tree_end);
}

void first_update(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (!story.has_cached(HT_SLOT(), "-mother")) {
    load_cutscene_scripts_call2(f, "city_mother", "city_mother2");
    // The creature of the scene is two pictures at one position, a head on frame 1 and a body on
    // frame 18. Their kind, scene, is what scene_part looks for, and the part index tells them
    // apart when the body alone is wanted.
    for (const auto& part : {std::pair{1, creature_part::scene_head_index}, std::pair{18, creature_part::scene_body_index}}) {
      Sprite& p = new_sprite(f, type_id::BossPart, kSceneCreatureX, kSceneCreatureY, level_layer::back);
      p.set_animation("Mother");
      p.force_frame(part.first);
      value(p, B::kind) = creature_part::scene;
      value(p, B::part_index) = part.second;
    }
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.set_visible(false);
    });
  }
  // On a later visit the growing scene is not replayed: its result is built directly, with the
  // props switched, the spouts gone and the tree at full size.
  if (story.has_cached(HT_SLOT(), "-mother2")) {
    grow_props_to_tree(f);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Seltrine Spout")) e.destroy();
    });
    make_mother_tree(f, true);
  }
}

}  // namespace

// The 0, 0 position is provisional, as place_tints moves every tint to the view. The alpha is set
// here as well, because place_tints has already run in a pass where the encounter or the skip
// creates a tint.
void make_city_tint(GameFrame& f, double percent) {
  Sprite& tint = new_sprite(f, type_id::TintOverlay, 0, 0, level_layer::far);
  tint.set_width(static_cast<float>(global_number(f, global_value::view_width) + 64));
  tint.set_height(static_cast<float>(global_number(f, global_value::view_height) + 64));
  value(tint, alt::TintOverlay::opacity) = percent;
  const float alpha = static_cast<float>(percent) / 100.0f * 255.0f;
  tint.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
}

void city_room15_events(GameFrame& f) {
  // The functions called below dereference the story flags without a test of their own, so this
  // check has to stay ahead of them.
  if (f.story_flags() == nullptr || f.scene_variables() == nullptr) return;
  talk_bubbles(f);
  place_tints(f);
  creature_encounter_events(f);
  if (global_number(f, global_value::debug_mode) == 1) debug_skip(f);
  scene_events(f);
  // This comes after the encounter, which does not start the meeting while level_started is 0. The
  // scene parts therefore exist before the protagonist can trigger it.
  if (global_number(f, global_value::level_started) == 0) first_update(f);
}

// The room side of the creature encounter in room 15: the meeting starts when the protagonist walks
// far enough in, the scene's actors and the creature's two scene parts move together while the
// meeting plays, the scene's keys animate the leap, the rise and the first attack, and the fight
// is handed over by switching its byte on. The boss rush and the skip shorten the meeting.
namespace {

namespace D = alt::Demo;

// The walk's target lies 8 past the trigger line, so the protagonist still steps forward when the
// meeting begins.
constexpr double kMeetingLine = 3648, kMeetingSpot = 3656;
// These are readings of the cutscene clock, not positions.
constexpr double kRiseStart = 1920, kRiseEnd = 2100, kLeapEnd = 2000, kRushSkipEnd = 445;
constexpr double kFallenY = 850;

bool scene_part(const FrameObject& p) { return value(p, B::kind) == creature_part::scene; }
bool actor_is(const FrameObject& d, double id) { return value(d, D::id) == id; }

// The actors of an id, each with its partner of a second list (the caller's selection of it).
template <class Fn>
void each_actor(GameFrame& f, double id, int other_type, Fn fn) {
  // The callback receives the actor and whatever partner picks for its place k in the other type's
  // current selection. Callers narrow that selection first, so that "the part" means a scene part.
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [id](FrameObject& d) { return actor_is(d, id); },
      [&](FrameObject& d, int k) { fn(d, *partner(f, other_type, k)); });
}

// N_Corner objects that actor 12 drives.
int keep_driven_corners(GameFrame& f) {
  // A corner stays selected if the uid of an actor 12 equals its identity value. This narrows the
  // N_Corner selection as a side effect, which is why both callers hold a SelectionGuard around
  // it.
  return keep_selected(f.instances(type_id::N_Corner), [&](FrameObject& corner) {
    bool driven = false;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (!actor_is(d, 12)) return;
      driven = driven || value(d, D::uid) == corner.get_identity_value();
    });
    return driven;
  });
}

void encounter_actor_setup(GameFrame& f) {
  // Inside the callback BossPart is narrowed to the scene's body, so the partner calls below place
  // things relative to the body and never the head.
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all,
      [](FrameObject& p) { return scene_part(p) && value(p, B::part_index) == creature_part::scene_body_index; },
      [&](InstanceList&) {
        {
          SelectionGuard corners(f, type_id::N_Corner, SelectionStart::select_all);
          // The count comes first so that the corners are not narrowed at all when there is no
          // actor 12.
          if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return actor_is(d, 12); }) > 0 &&
              keep_driven_corners(f) > 0) {
            for_each_selected(f.instances(type_id::N_Corner),
                              [&](FrameObject& c, int k) { c.move_behind(*partner(f, type_id::BossPart, k)); });
          }
        }
        if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return actor_is(d, 10); }) > 0) {
          for_each_instance(f, type_id::N_Mother, [&](FrameObject& m, int k) { m.move_behind(*partner(f, type_id::BossPart, k)); });
          for_each_instance(f, type_id::Demo, [](FrameObject& d) {
            if (!actor_is(d, 10)) return;
            text(d, D::animation) = "Sit";
            value(d, D::nextanim) = 0;
          });
        }
        each_actor(f, 11, type_id::BossPart, [](FrameObject& d, FrameObject& body) {
          // These offsets are the reverse of those in prefight_follow. A body at (6408, 594) puts
          // actor 11 at (6498, 366), and following that actor gives (6408, 594) again, so the
          // creature does not jump when the meeting starts. Change both together.
          d.set_position(body.exact_x + 90, body.exact_y - 228);
        });
      });
}

void prefight_follow(GameFrame& f) {
  // The creature is carried by actor 11.
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return actor_is(d, 11); },
      [&](InstanceList&) {
        // The parts must move before anything else in this function, since the actors below are
        // placed from the parts' new positions. The caller has already narrowed the selection to
        // scene parts.
        for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& part, int k) {
          const FrameObject& carrier = *partner(f, type_id::Demo, k);
          part.set_position(carrier.exact_x - 90, carrier.exact_y + 228);
        });
      });
  {
    SelectionGuard corners(f, type_id::N_Corner, SelectionStart::select_all);
    if (keep_driven_corners(f) > 0) {
      each_actor(f, 12, type_id::BossPart, [](FrameObject& d, FrameObject& part) {
        d.set_position(part.exact_x - 10, part.exact_y - 244);
      });
    }
  }
  each_actor(f, 10, type_id::BossPart, [](FrameObject& d, FrameObject& part) {
    d.set_position(part.exact_x + 22, part.exact_y - 244);
  });
  // Actors 16 and 17 take only their x from the creature; their height is left alone.
  each_actor(f, 16, type_id::BossPart, [](FrameObject& d, FrameObject& part) { d.set_x(part.exact_x - 360); });
  each_actor(f, 17, type_id::BossPart, [](FrameObject& d, FrameObject& part) { d.set_x(part.exact_x - 200); });
}

void hand_over_fight(GameFrame& f) {
  // Switching the fight on also ends prefight_follow, which the encounter calls only while it is
  // off. From the next pass actors 11 and 12 are no longer tied to the creature.
  set_creature_fight_on(f, true);
  for_each_instance(f, type_id::N_Mother, [](FrameObject& m) { m.set_layer(level_layer::sprites); });
}

void leapers_jump(GameFrame& f) {
  for_each_instance(f, type_id::TintOverlay, [](FrameObject& t) {
    double& percent = value(t, alt::TintOverlay::opacity);
    // The tint deepens by 50 percent a second, so one that starts at 0 reaches 60 after 1.2
    // seconds. The test precedes the step, so it may end slightly above 60.
    if (percent >= 60) return;
    percent += dt() * 50;
    const float alpha = static_cast<float>(percent) / 100.0f * 255.0f;
    t.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
  });
  const double fall = get(f, Key::leapers);
  const bool over = get(f, CutsceneKey::cutscene) >= kLeapEnd;
  bool twelve = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    const double id = value(d, D::id);
    if (id != 11 && id != 12) return;
    // The key holds the vertical speed. It starts at -330 and the caller adds 1000 a second, so
    // the pair rises for about a third of a second and then falls, actor 11 drifting right and
    // actor 12 left.
    d.set_position(d.exact_x + (id == 11 ? 1 : -1) * dt() * 200, d.exact_y + fall * dt());
    if (!over) return;
    value(d, D::destroy) = 1;
    twelve = twelve || id == 12;
  });
  // Only actor 12 ends the leap: without it the key keeps growing.
  if (twelve) remove(f, Key::leapers);
}

void rising_parts(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::select_all, scene_part, [&](InstanceList& parts) {
    // This runs in every pass from clock 1920 on, for as long as scene parts exist. The turning
    // and trembling therefore go on after 2100, when the climb stops.
    for_each_selected(parts, [](FrameObject& p) { sprite_of(p).set_angle(static_cast<float>(sprite_of(p).get_angle() - dt() * 2)); });
    for_each_selected(parts, [](FrameObject& p) {
      // The jitter is applied to the picture's own size, not to the current one, so it does not
      // build up: the part stays around twice its natural width.
      sprite_of(p).set_width(static_cast<float>(2 * sprite_of(p).image_width() + random_int(20) - 10));
    });
    for_each_selected(parts, [](FrameObject& p) {
      sprite_of(p).set_height(static_cast<float>(2 * sprite_of(p).image_height() + random_int(20) - 10));
    });
    for_each_selected(parts, [](FrameObject& p) {
      // The body goes in the first of these passes, leaving the head to rise alone.
      if (value(p, B::part_index) == creature_part::scene_body_index) p.destroy();
    });
    if (get(f, CutsceneKey::cutscene) < kRiseEnd) {
      for_each_selected(parts, [](FrameObject& p) { p.set_y(p.exact_y - dt() * 8); });
    }
  });
}

void stones_debris(GameFrame& f) {
  // Drawing the numbers into locals first fixes the order of the random calls, which a single
  // expression would leave to the implementation.
  const int a = random_int(400) - 200;
  const int g = -500 - random_int(800);
  const int d = random_int(1600) - 800;
  const int dx = random_int(200);
  std::string list = "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,";
  list += std::to_string(d) + ",#Gravity," + std::to_string(g) + ",#MoveSpeed,-3000,#Angle," + std::to_string(a);
  // The spot comes from mainx and mainy, so stones_event must set them before it calls this. With
  // mainx 5000 and dx 150 the piece starts at x 5050.
  spawn_effect_call(f, "Front", get(f, Key::mainx) - 100 + dx, get(f, Key::mainy),
                    list);
}

void stones_event(GameFrame& f) {
  // This limits the event to one pass: a key that arrives as 0 becomes 1, and in the next pass the
  // encounter sees 1, removes it and sets the creature to waiting.
  add(f, Key::stones, 1);
  insert(f, Key::leapers2, -500);
  // The rider's position, lowered by 100, becomes the starting point of the fight's creature, and
  // the ball and jump keys start from the same place.
  const FrameObject& rider = *first_of(f, type_id::N_Mother);
  set(f, Key::mainx, rider.exact_x);
  set(f, Key::mainy, rider.exact_y + 100);
  set(f, Key::ballx, get(f, Key::mainx));
  set(f, Key::bally, get(f, Key::mainy));
  set(f, Key::ball, 2);
  set(f, Key::ball2, 1);
  set(f, Key::ball3, 10);
  set(f, Key::animvar2, 1);
  set(f, Key::summon, 0);
  set(f, Key::jumpgox, get(f, Key::mainx));
  play_sound_call(f, sound_id::egg_crack, 0.65, rider.exact_x, -5);
  play_sound_call(f, sound_id::boom, 0.75, rider.exact_x, -5);
  if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) {
        return value(d, D::id) >= 16 && value(d, D::id) <= 17;
      }) > 0) {
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, D::id) < 16 || value(d, D::id) > 17) return;
      text(d, D::animation) = "Hurt";
      value(d, D::nextanim) = 0;
      value(d, D::forceframe2) = 1;
    });
    for_each_instance(f, type_id::N_Elite, [](FrameObject& e) { e.set_layer(level_layer::front); });
  }
  // Once the scene parts are gone, rising_parts and prefight_follow have nothing left to move.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (scene_part(p)) p.destroy();
  });
  for (int i = 0; i < 5; ++i) creature_dust_spray(f);
  for (int i = 0; i < 9; ++i) stones_debris(f);
}

void leapers2_flight(GameFrame& f) {
  const double fall = get(f, Key::leapers2);
  bool landed = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, D::id) < 16 || value(d, D::id) > 17) return;
    // The speed starts at -500 and grows by 1000 a second, so the actors climb for half a second,
    // about 125 units, before they drop.
    d.set_position(d.exact_x - dt() * 400, d.exact_y + fall * dt());
  });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, D::id) < 16 || value(d, D::id) > 17 || d.exact_y < kFallenY) return;
    value(d, D::destroy) = 1;
    // Either actor reaching 850 ends the flight, because removing the key stops the movement of
    // both.
    landed = true;
  });
  if (landed) remove(f, Key::leapers2);
}

void skip_fight_setup(GameFrame& f) {
  // The caller raises the counter before calling, so 1 means the first pass of a skip. The
  // handover and the tint happen in that pass alone, which avoids stacking a second tint.
  if (get(f, Key::skipped) == 1) {
    insert(f, Key::behave, as_number(CreatureBehaviour::waiting));
    insert(f, Key::summon, 0);
    hand_over_fight(f);
    make_city_tint(f, 60);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (scene_part(p)) p.destroy();
  });
}

}  // namespace

void creature_encounter_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  FrameObject& mother = protagonist(f);
  const bool rush = story.has_cached(HT_SLOT(), story_flag::bossrush);
  const bool entering = global_number(f, global_value::level_started) == 0;
  if (entering && rush) place_for_boss_rush(f, kMeetingSpot);
  const double clock = get(f, CutsceneKey::cutscene);
  // Moving the clock to 99999 takes it out of the window between 1 and 445, so the shortcut does
  // not repeat.
  if (rush && value(mother, alt::Mother::cutscene) == 1 && clock > 1 && clock < kRushSkipEnd) {
    set(f, CutsceneKey::cutscene, 99999);
    set(f, CutsceneKey::cutscene_skip, 99998);
    insert(f, CutsceneKey::stoptext, 1);
    set(f, CutsceneKey::stoptext, 1);
  }
  // Setting "-mother" below makes this test fail from then on, so the meeting starts once.
  if (!entering && !story.has_cached(HT_SLOT(), "-mother") && mother.exact_x >= kMeetingLine) {
    // The checkpoint is written before the encounter is marked, so a reload replays it.
    save_game_call(f, -1);
    story.set_int_if_absent_cached(HT_SLOT(), "-mother", 1);
    story.set_int_cached(HT_SLOT(), story_flag::objective, city_text::objective);
    start_cutscene_call_flag(f, 1, 0);
    value(mother, alt::Mother::move1) = special_state::walk_to_place;
    value(mother, alt::Mother::move3) = kMeetingSpot;
    encounter_actor_setup(f);
  }
  // This already holds in the pass that starts the meeting, since the flag was set just above.
  if (story.has_cached(HT_SLOT(), "-mother") && !creature_fight_on(f)) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, scene_part, [&](InstanceList&) { prefight_follow(f); });
  }
  if (global_number(f, global_value::last_text_id) == city_text::meeting_roar) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    change_music_call(f, 4, 0.25, 1, 0.5);
  }
  if (has(f, Key::quaker)) {
    remove(f, Key::quaker);
    // The value ends up one past the wait: a tremors_wait of 10 gives 11.
    story.set_double_cached(HT_SLOT(), "tremors", story.get_number_cached(HT_SLOT(), "tremors_wait") + 1);
  }
  if (has(f, Key::oedipuss)) {
    remove(f, Key::oedipuss);
    // The leap begins in this same pass, because the leapers block comes further down. The tint
    // made below starts at 0 and is deepened by leapers_jump; a boss rush gets none here.
    insert(f, Key::leapers, -330);
    hand_over_fight(f);
    if (!rush) make_city_tint(f, 0);
  }
  if (has(f, Key::leapers)) {
    add(f, Key::leapers, dt() * 1000);
    for_each_instance(f, type_id::N_Corner, [](FrameObject& c) { c.set_layer(level_layer::front); });
    leapers_jump(f);
  }
  if (get(f, CutsceneKey::cutscene) >= kRiseStart) rising_parts(f);
  // This must stay ahead of the stones_event call. In the other order the key would go from 0 to 1
  // and be removed within one pass.
  if (get(f, Key::stones) >= 1) {
    remove(f, Key::stones);
    insert(f, Key::behave, as_number(CreatureBehaviour::waiting));
  }
  if (has(f, Key::stones)) stones_event(f);
  if (has(f, Key::leapers2)) {
    add(f, Key::leapers2, dt() * 1000);
    for_each_instance(f, type_id::N_Corner, [](FrameObject& c) { c.set_layer(level_layer::front); });
    leapers2_flight(f);
  }
  // A skip spans three passes. A key that arrives as 0 becomes 1 and sets up the fight, then
  // becomes 2, and in the third pass this block removes it and shows the parts of kinds below
  // ball.
  if (get(f, Key::skipped) >= 2) {
    remove(f, Key::skipped);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (value(p, B::kind) < creature_part::ball) p.set_visible(true);
    });
  }
  if (has(f, Key::skipped)) {
    add(f, Key::skipped, 1);
    // Dropping the key cancels a flight in progress, so a skipped scene does not keep moving
    // actors 16 and 17.
    remove(f, Key::leapers2);
    skip_fight_setup(f);
  }
}
