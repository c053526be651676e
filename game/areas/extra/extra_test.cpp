/*
 * Runs three game routines on small levels and checks the sprites, values and texts they leave
 * behind. Each test builds a LevelFixture, sets the globals, story values and sprites the routine
 * reads, and runs it through level.call. Results are then read from the placed sprites' own
 * pointers or from level.created. The order matters: the inputs, and the random seed where draws
 * are checked, have to be taken before the call.
 */
#include "game/areas/extra/extra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "tools/content/content_file_writer.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace extra_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Two props share frame 15, one inside the selection and one outside it, so a difference between
// them after the call can only come from the selection.
TEST(SkySprites, NightTintsAndWindowSwapsActOnTheCallersSelectionOnly) {
  LevelFixture level(LevelStart::game);
  level.step();
  Sprite* grey = level.place(type_id::RoomProp, 0, 0, 1);
  Sprite* blue = level.place(type_id::RoomProp, 0, 0, 1);
  Sprite* unselected = level.place(type_id::RoomProp, 0, 0, 1);
  // Props with the night sky's long animation "3" and its window animation "1".
  const uint16_t handle = static_cast<uint16_t>(placeholder_images().front().handle);
  // Static storage keeps the chain from table to direction to frames valid for as long as sprites
  // point into it. Both animations use the same 90 frames, so frame 85, expected after the swap to
  // "1", exists there too.
  static std::vector<AnimationFrame> frames(90, AnimationFrame{handle, 1.0f});
  static const AnimationDirection direction{1.0f, 0.0f, 0, 0, 90, frames.data()};
  static const Animation table[] = {{"3", 1, &direction}, {"1", 1, &direction}};
  Sprite* window = level.place(type_id::RoomProp, 0, 0, 1);
  for (Sprite* p : {grey, blue, unselected, window}) {
    p->set_animation_table(table, 2);
    p->set_animation("3");
  }
  grey->force_frame(15);
  blue->force_frame(42);
  unselected->force_frame(15);
  window->force_frame(30);
  // An alpha other than full shows that the night tint changes red, green and blue but leaves a
  // prop's own opacity alone.
  grey->color.a = 100;

  InstanceList& props = level.f.instances(type_id::RoomProp);
  // This narrowed list plays the caller's selection. The routine may narrow it further while it
  // works, but must hand back the same number of selected props.
  props.filter([&](FrameObject* o) { return o != unselected; });
  const int selected = props.selected_count();
  level.call(update_sky_sprites);
  EXPECT_EQ(props.selected_count(), selected);  // the caller's selection is back
  props.select_all();

  EXPECT_EQ(grey->color.r, 148);
  EXPECT_EQ(grey->color.b, 191);
  EXPECT_EQ(grey->color.a, 100);
  EXPECT_EQ(blue->color.g, 134);
  EXPECT_EQ(unselected->color.r, 255);
  EXPECT_EQ(window->get_animation_name(), "1");
  EXPECT_EQ(window->get_frame(), 85);
}

}  // namespace

namespace extra_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(QuadDrops, ARequestDropsEveryQuadOrNoneAtAll) {
  struct Case {
    const char* why;
    bool boss_rush;
    double character;
    double stack_slots;
    double demo;
    double course;
    double challenge;
    double count;
    int dropped;  // -1: refused
  };
  // Each refusal has a near twin that passes, so one changed field accounts for the result:
  // challenge 2 refuses where challenge 1 drops, and course 4 refuses only once a challenge is
  // added. A count of 5.9 drops 5, as the fraction is cut. In the boss rush 3 drops 3 while 4
  // drops none, so a request over the limit is refused whole. A count of -2 is accepted and drops
  // nothing.
  const Case cases[] = {
      {"plain", false, 0, 1, 0, 0, 0, 5.9, 5},
      {"another character", false, 1, 1, 0, 0, 0, 2, -1},
      {"another character in the boss rush", true, 1, 1, 0, 0, 0, 2, 2},
      {"no stack slots", false, 0, 0, 0, 0, 0, 2, -1},
      {"the demo", false, 0, 1, 1, 0, 0, 2, -1},
      {"challenge 2", false, 0, 1, 0, 0, 2, 2, -1},
      {"challenge 1", false, 0, 1, 0, 0, 1, 2, 2},
      {"last course at a challenge", true, 0, 1, 0, 4, 1, 2, -1},
      {"last course", true, 0, 1, 0, 4, 0, 2, 2},
      {"boss rush, 3", true, 0, 1, 0, 1, 0, 3, 3},
      {"boss rush, 4 is not cut to 3", true, 0, 1, 0, 1, 0, 4, -1},
      {"nothing to drop", false, 0, 1, 0, 0, 0, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LevelFixture level(LevelStart::bare);
    Sprite* mother = level.place(type_id::Mother, 0, 0);
    level.value(*mother, alt::Mother::character) = c.character;
    Sprite* protagonist = level.place(type_id::Tavik, 0, 0);
    // The boss rush is marked by the key being present, not by its value, which is why 0 is enough
    // here and the other cases leave the key out.
    if (c.boss_rush) level.story().set_double_if_absent("bossrush", 0);
    level.story().set_double_if_absent("stackslots", c.stack_slots);
    level.global(global_value::demo_mode) = c.demo;
    level.global(global_value::boss_rush_state) = c.course;
    level.global(global_value::challenge_level) = c.challenge;
    // A copy of the seed from before the call lets the loop below repeat the same draws. Taken
    // afterwards, it would start past them.
    uint32_t seed = random_seed();
    level.call([&] { drop_quads_call(level.f, 100, 200, c.count); });
    // The counter tells a refusal (1) from an accepted request that drops nothing (0); the number
    // of quads is 0 in both.
    EXPECT_EQ(level.global(global_value::scratch_counter), c.dropped < 0 ? 1 : 0);
    const std::vector<Sprite*> quads = level.created(type_id::Effects);
    // A wrong count ends the whole test here, since the draws below could no longer be matched to
    // quads.
    ASSERT_EQ(static_cast<int>(quads.size()), std::max(c.dropped, 0));
    EXPECT_EQ(level.value(*protagonist, alt::Tavik::quadreserve), std::max(c.dropped, 0));
    for (Sprite* q : quads) {  // the draws in their order: look, speed, direction, spin
      EXPECT_EQ(q->get_frame(), 1 + random_int(seed, 5));
      EXPECT_EQ(level.value(*q, alt::Effects::movespeed), 700 + random_int(seed, 200));
      EXPECT_EQ(level.value(*q, alt::Effects::movedir), random_int(seed, 360));
      // Centres the spin on zero: a draw of 0 gives -1600 and a draw of 1600 gives 0.
      EXPECT_EQ(level.value(*q, alt::Effects::angle), random_int(seed, 3200) - 1600);
      EXPECT_EQ(level.value(*q, alt::Effects::type), effect_kind::quad_pickup);
      EXPECT_EQ(q->layer->index, level_layer::hud);
    }
  }
}

TEST(TestBubble, ShownOncePerSceneAndOnlyInDebugMode) {
  for (bool debug : {false, true}) {
    // A new level for each round, so a bubble or a shown mark from one round can't affect the
    // other.
    LevelFixture level(LevelStart::bare);
    level.place(type_id::ViewAnchor, 0, 0);
    level.place(type_id::DialogueText, 0, 0);
    level.global(global_value::debug_mode) = debug ? 1 : 0;
    level.global(global_value::room_events_enabled) = 1;
    level.call([&] { show_speech_bubble_call(level.f, "Parry"); });
    const std::vector<Sprite*> bubbles = level.created(type_id::MenuElement);
    // Has to stop the test on a mismatch, because bubbles[0] is read below.
    ASSERT_EQ(bubbles.size(), debug ? 1u : 0u);
    if (!debug) continue;
    // The bubble shows the typewriter's tokens of the quoted label.
    FrameObject& anchor = level.first(type_id::ViewAnchor);
    EXPECT_NE(level.text(anchor, alt::ViewAnchor::dialogue_text).find("\"Parry\""), std::string::npos);
    // Without this check the comparison on the next line would also pass if both texts were empty.
    EXPECT_FALSE(level.text(*bubbles[0], alt::MenuElement::text).empty());
    EXPECT_EQ(level.text(*bubbles[0], alt::MenuElement::text), level.text(anchor, alt::ViewAnchor::dialogue_text_processed));
    EXPECT_EQ(bubbles[0]->layer->index, level_layer::top);
    // The mark is kept under the lower-case text, so "Parry" and "parry" share one key and the
    // second call adds no bubble.
    EXPECT_TRUE(level.scene().has("parry"));
    level.call([&] { show_speech_bubble_call(level.f, "parry"); });
    EXPECT_EQ(level.created(type_id::MenuElement).size(), 1u) << "the same text in any case shows once";
  }
}

}  // namespace
