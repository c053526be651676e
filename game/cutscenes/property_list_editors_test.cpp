/*
 * Runs the property-list editors on a level fixture and checks the objects they leave behind. The
 * two table tests pair a list with a check and build a new level for each row, so no edit carries
 * over into the next. The other tests follow state that outlives one call: the held position in
 * the scene table, which a creator or editor uses up, and the choice of which character "Visible"
 * and "Invisible" act on. The edits go through one helper that fills the parameter block, while
 * the creator, which takes four parameters, is set up by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace property_list_editors_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// P1 matters only to the NPC and effect editors, which pick objects by identity; the movement box,
// protagonist and camera editors read T2 alone, so their tests pass 0.
void edit(LevelFixture& level, FunctionGroup editor, double identity, const std::string& list) {
  GameFrame& f = level.f;
  set_param(f, 1, identity);
  set_text_param(f, 2, list);
  f.params.count = 2;
  level.call([&] { editor(f); });
}

// The NPC editor's vocabulary: the walk reads key, value pairs; keys without a value make the next
// token a key again; unknown keys skip their value; integers stop at the first other character.
TEST(PropertyListEditors, NpcListTable) {
  struct Case {
    const char* list;
    std::function<void(LevelFixture&, Sprite&)> check;
  };
  // The object starts at x 400, so a check for 400 means the list never touched it. A lone "X"
  // still counts as a pair whose missing value reads as 0, while an empty list applies nothing.
  const Case cases[] = {
      {"X,10,Visible,Y,20",
       [](LevelFixture&, Sprite& o) {
         // "Visible" takes no value, so the editor hands "Y" back to the walk as a key; otherwise
         // "Y" would be swallowed and 20 read as a key.
         EXPECT_EQ(o.exact_x, 10);
         EXPECT_EQ(o.exact_y, 20);
         EXPECT_TRUE(o.is_visible());
       }},
      {"Foo,1,X,5", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.exact_x, 5); }},
      {"X", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.exact_x, 0); }},
      {"X,10.7,AnimSpeed,1.5,Width,12px,Angle,22.5",
       [](LevelFixture&, Sprite& o) {
         // X, AnimSpeed and Width are read as integers, so 10.7 gives 10, 1.5 gives 1 and "12px"
         // gives 12. Angle is read as a real and keeps its fraction.
         EXPECT_EQ(o.exact_x, 10);
         EXPECT_EQ(o.speed, 1.0f);
         EXPECT_EQ(o.get_width(), 12);
         EXPECT_EQ(o.get_angle(), 22.5);
       }},
      {"", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.exact_x, 400); }},
      {"Opacity,50", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.color.a, 127); }},
      {"Opacity,150", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.color.a, 255); }},
      {"Opacity,-10", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.color.a, 0); }},
      {"Opacity,50,Filter,255",
       [](LevelFixture&, Sprite& o) {
         // Filter sets the colour channels and must leave the alpha from Opacity alone. Red sits
         // in the lowest byte of the number, so 255 is pure red, and 16711680 (255 * 65536) in the
         // next row is pure blue.
         EXPECT_EQ(o.color.r, 255);
         EXPECT_EQ(o.color.g, 0);
         EXPECT_EQ(o.color.b, 0);
         EXPECT_EQ(o.color.a, 127);
       }},
      {"Filter,16711680", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.color.b, 255); EXPECT_EQ(o.color.r, 0); }},
      {"#Speed,2.5,!memory,abc",
       [](LevelFixture& l, Sprite& o) {
         // "#" stores a number and "!" a string. The name after the mark is found despite its
         // capital, whereas plain keys compare exactly, as the " X,5,x,6" row shows.
         EXPECT_EQ(l.value(o, alt::NPC::speed), 2.5);
         EXPECT_EQ(l.text(o, alt::NPC::memory), "abc");
       }},
      {" X,5,x,6", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.exact_x, 400); }},
      {"Invisible,Back,X,3",
       [](LevelFixture&, Sprite& o) {
         EXPECT_FALSE(o.is_visible());
         EXPECT_EQ(o.exact_x, 3);
       }},
      // Keys of other vocabularies are unknown here: "Destroy" skips "X" and "5" is read as a key.
      {"Destroy,X,5", [](LevelFixture&, Sprite& o) { EXPECT_FALSE(o.is_destroyed()); EXPECT_EQ(o.exact_x, 400); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    LevelFixture level(LevelStart::game);
    Sprite& npc = *level.place<Sprite>(type_id::NPC, 400, 500);
    edit(level, edit_npc_objects, npc.get_identity_value(), c.list);
    c.check(level, npc);
  }
}

// Effects know the NPC keys plus a few more. "Destroy" is applied here but still consumes the
// token after it, so "X" is lost, "5" becomes an unknown key and x stays 400. "Width*" with an
// empty value multiplies by 0.
TEST(PropertyListEditors, EffectListTable) {
  struct Case {
    const char* list;
    std::function<void(LevelFixture&, Sprite&)> check;
  };
  const Case cases[] = {
      {"Destroy,X,5", [](LevelFixture&, Sprite& o) { EXPECT_TRUE(o.is_destroyed()); EXPECT_EQ(o.exact_x, 400); }},
      {"Width*,2", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.get_width(), 2 * o.image_width()); }},
      {"Width*,", [](LevelFixture&, Sprite& o) { EXPECT_EQ(o.get_width(), 0); }},
      {"Behind,NoSuchType,X,7",
       [](LevelFixture& l, Sprite& o) {
         // An unknown type name is logged and does not stop the walk: the pair is consumed and
         // "X,7" still applies.
         EXPECT_EQ(o.exact_x, 7);
         EXPECT_NE(l.log().find("Behind: no object type named NoSuchType"), std::string::npos) << l.log();
       }},
      {"#variable,4", [](LevelFixture& l, Sprite& o) { EXPECT_EQ(l.value(o, alt::Effects::variable), 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    LevelFixture level(LevelStart::game);
    Sprite& effect = *level.place<Sprite>(type_id::Effects, 400, 500);
    edit(level, edit_effect_objects, effect.get_identity_value(), c.list);
    c.check(level, effect);
  }
}

// A held position is used up by the editors that place: here only its y, which an NPC also
// takes into its own "y" value.
TEST(PropertyListEditors, TheHeldPositionPlacesAndIsUsedUp) {
  LevelFixture level(LevelStart::game);
  Sprite& npc = *level.place<Sprite>(type_id::NPC, 400, 500);
  Sprite& other = *level.place<Sprite>(type_id::NPC, 10, 10);
  // A held coordinate of 0 means none is held, so x stays 400 and the NPC's own "x" value is not
  // written.
  level.scene().set_int_if_absent("cutscene_x", 0);
  level.scene().set_int_if_absent("cutscene_y", 250);
  // The list runs first and sets y to 1; the held 250 is applied afterwards and wins.
  edit(level, edit_npc_objects, npc.get_identity_value(), "Y,1");
  EXPECT_EQ(npc.exact_x, 400);
  EXPECT_EQ(npc.exact_y, 250);
  EXPECT_EQ(level.value(npc, alt::NPC::y), 250);
  EXPECT_EQ(level.value(npc, alt::NPC::x), 0);
  EXPECT_EQ(level.scene().get_number("cutscene_y"), 0);
  EXPECT_EQ(other.exact_y, 10);  // only the object with the identity

  // A creator: its object on the named layer at the parameters, the list, then the held position.
  level.scene().set_int("cutscene_x", 640);
  GameFrame& f = level.f;
  set_text_param(f, 1, "Front");
  // The creation coordinates are truncated to 12 and 34. The list then sets x to 1 and the held
  // 640 replaces that, while y stays 34 because the earlier edit reset the held y to 0.
  set_param(f, 2, 12.9);
  set_param(f, 3, 34.2);
  set_text_param(f, 4, "X,1,#id,5,Height,30,Opacity,10");
  f.params.count = 4;
  level.call([&] { create_demo_with_properties(f); });
  // The new object joins its lists only at the commit, so looking it up before this would not find
  // it.
  level.commit();
  Sprite& demo = static_cast<Sprite&>(level.first(type_id::Demo));
  EXPECT_EQ(demo.exact_x, 640);
  EXPECT_EQ(demo.exact_y, 34);
  EXPECT_EQ(level.value(demo, alt::Demo::id), 5);
  EXPECT_EQ(demo.get_height(), 30);
  EXPECT_EQ(demo.color.a, 255);  // not a key of new scene actors
  EXPECT_EQ(demo.layer, &f.layer(3));
}

TEST(PropertyListEditors, TheProtagonistsEditors) {
  LevelFixture level(LevelStart::game);
  level.step();
  Sprite& tavik = static_cast<Sprite&>(level.first(type_id::Tavik));
  Sprite& box = static_cast<Sprite&>(level.first(type_id::Mother));
  Sprite& camera = static_cast<Sprite&>(level.first(type_id::Scroll));
  // The movement box: its animation keys go to the protagonist's sprite.
  level.value(box, alt::Mother::animframe) = 9;
  // Only the "Animation" key resets the box's animframe, here from 9 to 0. "X" and "#speed" in the
  // same list act on the box itself.
  edit(level, edit_mother, 0, "Animation,Walk,X,77,#speed,3");
  EXPECT_EQ(tavik.get_animation_name(), "Walk");
  EXPECT_EQ(level.value(box, alt::Mother::animframe), 0);
  EXPECT_EQ(box.exact_x, 77);
  EXPECT_EQ(level.value(box, alt::Mother::speed), 3);
  // The protagonist: "Invisible" and "Visible" act through the alpha of the character played.
  edit(level, edit_protagonist, 0, "Invisible,Width,50");
  EXPECT_EQ(tavik.color.a, 0);
  EXPECT_NEAR(tavik.get_width(), 50, 1e-4);
  Sprite& companion = *level.place<Sprite>(type_id::N_Yeska, 0, 0);
  // The companion's alpha changes only when the box's character selects it and its active_form is
  // 1, so both are set before the edit.
  level.value(companion, alt::N_Yeska::active_form) = 1;
  level.value(box, alt::Mother::character) = player_character::shotgun_companion;
  edit(level, edit_protagonist, 0, "Invisible");
  EXPECT_EQ(companion.color.a, 0);
  edit(level, edit_protagonist, 0, "Visible");
  EXPECT_EQ(companion.color.a, 255);
  // The protagonist keeps the alpha of 0 from the first edit, since "Visible" now reaches only the
  // companion.
  EXPECT_EQ(tavik.color.a, 0);
  // The camera controller: "X" and "Y" leave its position alone.
  const double x = camera.exact_x;
  // 300 is consumed as the value of "X" without moving the camera; "Visible" takes no value, so
  // "#speed" is still read as a key.
  edit(level, edit_scroll, 0, "X,300,Visible,#speed,4");
  EXPECT_EQ(camera.exact_x, x);
  EXPECT_EQ(level.value(camera, alt::Scroll::speed), 4);
}

TEST(PropertyListEditors, AClosedGateEditsNothing) {
  LevelFixture level(LevelStart::game);
  Sprite& npc = *level.place<Sprite>(type_id::NPC, 400, 500);
  // With this flag off the editor returns before it selects an object or reads the list.
  level.set_flag(level_flag::spawn_groups_active, false);
  edit(level, edit_npc_objects, npc.get_identity_value(), "X,1");
  EXPECT_EQ(npc.exact_x, 400);
}

}  // namespace
