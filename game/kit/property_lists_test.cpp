/*
 * Runs property lists on objects in a bare level and checks the resulting object fields and
 * scratch keys. ListRun builds a fresh level with two sprites and starts each run the way the
 * spawners must, with start_property_run before the loop. The vocabulary test is a table of lists
 * with a check for each; the others cover random scatter, cutscene position, the cutscene mark,
 * Randoms and the Demo editor. Depth checks count layer positions from 1 at the back.
 */
#include "game/kit/property_lists.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace property_lists_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A Level frame holding an NPC and then, in front of it on the same layer, the object the list
// configures (at 40, 50, alpha 77, "life" 7).
struct ListRun {
  explicit ListRun(int type) {
    // The order of the two place calls matters: the NPC gets layer position 1 and the object 2,
    // which the Back, Front and Behind checks count on.
    npc = level.place(type_id::NPC, 0, 0);
    object = level.place(type, 40, 50);
    // Values that the lists under test do not produce by themselves, so an alpha still at 77 shows
    // that it was kept, and a life of 0 that "#Life,0" was applied.
    object->color.a = 77;
    ::value(*object, alt::Effects::life) = 7;
    width = object->width;
    height = object->height;
  }
  // Both calls are needed for every list: without the first, the switch and the counter would go
  // on from the run before.
  void effects(const std::string& list) {
    level.call(start_property_run);
    level.call(effect_property_loop, *object, list);
  }
  void randoms(const std::string& list) {
    level.call(start_property_run);
    level.call(random_property_loop, *object, list);
  }
  // This member hides the free function of the same name, hence the :: inside the struct.
  double value(alt::ValueSlot slot) const { return ::value(*object, slot); }
  double scene_number(const char* key) { return level.scene().get_number(key); }

  LevelFixture level{LevelStart::bare};
  Sprite* npc = nullptr;
  Sprite* object = nullptr;
  int width = 0, height = 0;  // as the type made it
};

struct Case {
  const char* list;
  std::function<void(ListRun&)> check;
};

// Every list gets its own ListRun, so no position, scratch key or depth carries over from one case
// to the next.
TEST(PropertyLists, EffectsVocabulary) {
  using namespace alt::Effects;
  const Case cases[] = {
      {"", [](ListRun& r) {
         EXPECT_EQ(r.object->x, 40);
         // The loop takes no step for an empty list, so the counter stays at the 0 that the start
         // gave it.
         EXPECT_EQ(r.scene_number("tokencount"), 0.0);
       }},
      {"#Type,31,Invisible", [](ListRun& r) {
         EXPECT_EQ(r.value(type), effect_kind::puff_emitter);
         EXPECT_FALSE(r.object->is_visible());
         // The counter moves on every token, values included, so three tokens leave it at 3.
         EXPECT_EQ(r.scene_number("tokencount"), 3.0);
       }},
      {"Animation,Smoke 2,Back", [](ListRun& r) {  // a value may hold spaces
         EXPECT_TRUE(r.object->animation_is("Smoke 2"));
         // "Back" is token 3 and has no value after it; it still applies and puts the object
         // behind the NPC.
         EXPECT_EQ(r.object->get_layer_position(), 1);
         EXPECT_EQ(r.scene_number("variable"), 1.0);
       }},
      {"AnimFrame,3,#Life,0,#Death,2", [](ListRun& r) {
         EXPECT_EQ(r.object->get_frame(), 3);
         EXPECT_EQ(r.value(life), 0.0);
         EXPECT_EQ(r.value(death), 2.0);
       }},
      {"Invisible,Width,61", [](ListRun& r) {  // a valueless key, then a pair
         EXPECT_FALSE(r.object->is_visible());
         EXPECT_EQ(r.object->width, 61);
       }},
      {"Invisible,Width,61,Visible", [](ListRun& r) {  // the last key pairs with an empty value
         EXPECT_EQ(r.object->width, 61);
         EXPECT_TRUE(r.object->is_visible());
       }},
      {"X,12.7,Angle,12.7", [](ListRun& r) {
         // "X" is read as an integer and drops the .7, while "Angle" keeps it in single precision,
         // so the expected angle is the float widened to double.
         EXPECT_EQ(r.object->exact_x, 12.0);
         EXPECT_EQ(r.object->get_angle(), double(12.7f));
       }},
      {"Opacity,50", [](ListRun& r) { EXPECT_EQ(r.object->color.a, 127); }},
      {"Opacity,150", [](ListRun& r) { EXPECT_EQ(r.object->color.a, 255); }},
      {"Opacity,-10", [](ListRun& r) { EXPECT_EQ(r.object->color.a, 0); }},
      {"Filter,255", [](ListRun& r) {
         // 255 fills only the lowest byte, which is red; the alpha of 77 comes through unchanged.
         const Color c = r.object->color;
         EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{255, 0, 0, 77}));
       }},
      {"Width*,0.5,Height*,2", [](ListRun& r) {
         EXPECT_EQ(r.object->width, r.width / 2);
         EXPECT_EQ(r.object->height, r.height * 2);
       }},
      {"x,5,#type,8,!String,hello", [](ListRun& r) {  // keys are exact; alterable names are not
         // "x" is no key, so it does nothing and 5 is passed over as its value; "#type" still
         // finds the alterable.
         EXPECT_EQ(r.object->x, 40);
         EXPECT_EQ(r.value(type), effect_kind::firefly);
         EXPECT_EQ(text(*r.object, alt::Effects::string), "hello");
       }},
      {"#NoSuchName,4,Y,9", [](ListRun& r) { EXPECT_EQ(r.object->y, 9); }},
      {"Behind,NoSuchType,InFront,Tavik", [](ListRun& r) {  // unknown name; type without instances
         // Both keys take their value and change nothing, so the object stays in front of the NPC.
         EXPECT_EQ(r.object->get_layer_position(), 2);
       }},
      {"Behind,NPC", [](ListRun& r) { EXPECT_LT(r.object->get_layer_position(), r.npc->get_layer_position()); }},
      {"AnimSpeed,3,AnimPlay,Front", [](ListRun& r) {
         EXPECT_EQ(r.object->speed, 3.0f);
         EXPECT_EQ(r.object->get_layer_position(), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ListRun run(type_id::Effects);
    run.effects(c.list);
    c.check(run);
  }
}

TEST(PropertyLists, RandomScatterDrawsOnceAndMovesByAWholeAmount) {
  for (uint32_t seed : {1u, 99u, 123456u}) {
    ListRun run(type_id::Effects);
    random_seed() = seed;
    uint32_t expected = seed;
    // Draws from a local copy of the seed, which predicts the number the list will draw without
    // touching the global one.
    const int dx = random_int(expected, 100);
    run.effects("RandomX,100");
    // Start 40, minus half of 100, plus the draw.
    EXPECT_EQ(run.object->exact_x, 40 - 50 + dx);
    // Equal seeds mean that the list drew exactly once; a second draw would have moved the global
    // seed on.
    EXPECT_EQ(random_seed(), expected);
  }
}

TEST(PropertyLists, CutscenePositionIsADefaultForEffectsAndAnOverrideForHitBoxes) {
  ListRun run(type_id::Effects);
  // The key has to be created first, because plain setters change only existing keys. By the
  // second half it exists, reset to 0 by the first run, so set_int is enough there.
  run.level.scene().set_int_if_absent("cutscene_x", 300);
  run.effects("X,100");
  EXPECT_EQ(run.object->x, 100);
  EXPECT_EQ(run.scene_number("cutscene_x"), 0.0);

  run.level.scene().set_int("cutscene_x", 300);
  set_param(run.level.f, 1, 2);
  set_param(run.level.f, 2, 5);
  set_param(run.level.f, 3, 6);
  set_text_param(run.level.f, 4, "X,100");
  spawn_hitbox(run.level.f);
  // Stops the test here if nothing was made, since the next line indexes the list.
  ASSERT_EQ(run.level.created(type_id::Randoms).size(), 1u);
  EXPECT_EQ(run.level.created(type_id::Randoms)[0]->x, 300);
}

TEST(PropertyLists, MovementBoxInCutsceneMarksWhatIsMade) {
  ListRun run(type_id::Effects);
  Sprite* mother = run.level.place(type_id::Mother, 0, 0);
  // The object starts with no mark; this switch on the Mother is what makes the Effects loop set
  // it to 1.
  value(*mother, alt::Mother::cutscene) = 1;
  run.effects("X,1");
  EXPECT_EQ(run.value(alt::Effects::cutscenemade), 1.0);
}

TEST(PropertyLists, RandomsIgnoreTheKeysTheyDoNotKnow) {
  ListRun run(type_id::Randoms);
  // "Opacity" is unknown to Randoms and takes 50 as its value; "Front" is then read as a key and
  // is unknown too, so alpha and depth stay.
  run.randoms("Opacity,50,Front");
  EXPECT_EQ(run.object->color.a, 77);
  EXPECT_EQ(run.object->get_layer_position(), 2);

  // An unknown valueless key swallows the next token: X becomes its value, 5 a key.
  ListRun swallowed(type_id::Randoms);
  swallowed.randoms("AnimPlay,X,5");
  EXPECT_EQ(swallowed.object->x, 40);

  ListRun typed(type_id::Randoms);
  set_param(typed.level.f, 1, 2);
  // With an empty list no token can set the type, so the value checked below comes from the
  // spawner itself.
  set_text_param(typed.level.f, 4, "");
  spawn_random(typed.level.f);
  ASSERT_EQ(typed.level.created(type_id::Randoms).size(), 1u);
  EXPECT_EQ(value(*typed.level.created(type_id::Randoms)[0], alt::Randoms::type), random_type::generator);
}

TEST(PropertyLists, DemoEditorActsOnTheDemoWithTheIdentityAndItsActor) {
  using namespace alt::Demo;
  LevelFixture level(LevelStart::bare);
  Sprite* demo = level.place(type_id::Demo, 10, 10);
  Sprite* other = level.place(type_id::Demo, 20, 20);
  Sprite* actor = level.place(type_id::N_Yeska, 0, 0);
  Sprite* bystander = level.place(type_id::N_Yeska, 0, 0);
  // Without actors in the group the editor would have none to pair, and the visibility checks
  // could not tell anything.
  ASSERT_FALSE(level.f.instances(group_id::Actors).empty());
  // This link is what pairs the Demo with its actor; the bystander has the same type but another
  // identity.
  value(*demo, uid) = actor->get_identity_value();
  // Both start hidden, so "Visible" has an effect to show on one and must leave the other as it
  // is.
  actor->set_visible(false);
  bystander->set_visible(false);

  level.call([&] {
    edit_demo_properties_call(level.f, demo->get_identity_value(), "#FrameTrigger,3,X,77,Visible", {type_id::Demo});
  });
  EXPECT_EQ(value(*demo, frametrigger), 3.0);
  EXPECT_EQ(value(*demo, frametriggerdone), -1.0);
  EXPECT_EQ(demo->x, 77);
  EXPECT_EQ(other->x, 20);
  EXPECT_TRUE(actor->is_visible());
  EXPECT_FALSE(bystander->is_visible());
  // The narrowing to one Demo does not outlast the call: both are selected afterwards.
  EXPECT_EQ(level.f.instances(type_id::Demo).selected_count(), 2);

  // Back to 0, so a -1 written by the second call would show.
  value(*demo, frametriggerdone) = 0;
  level.call([&] {
    edit_demo_properties_call(level.f, demo->get_identity_value(), "#frametrigger,4,Angle,30", {type_id::Demo});
  });
  EXPECT_EQ(value(*demo, frametrigger), 4.0);
  EXPECT_EQ(value(*demo, frametriggerdone), 0.0);
  // "Angle" is not in the Demo editor's vocabulary, so the 30 is passed over.
  EXPECT_EQ(demo->get_angle(), 0.0);
}

}  // namespace
