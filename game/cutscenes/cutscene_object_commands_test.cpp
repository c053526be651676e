/*
 * Plays short scene files through the cutscene engine on a level fixture and checks what the
 * object commands leave in the room. A test writes its lines with SceneFileWriter, starts the
 * scene, places or moves the objects those lines refer to, and only then runs it, since a command
 * looks its object up when its line runs. Expected positions are therefore sums of the line's
 * offsets and the places set after the start. The last test plays no scene: it checks the
 * character table and its lookup by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_type_id.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace cutscene_object_commands_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace cutscene_test;

// Layers as numbers, for the lines that give a layer number where others give the layer's name.
constexpr int kSpritesLayer = level_layer::sprites;
constexpr int kFrontLayer = level_layer::front;

// Returns the first effect carrying the id, or null when the creating line made none; callers
// assert on null before they read the position.
FrameObject* effect_with_cutscene_id(LevelFixture& level, double id) {
  for (FrameObject* o : level.all(type_id::Effects)) {
    if (level.value(*o, alt::Effects::cutscene) == id) return o;
  }
  return nullptr;
}

// Finds the index by comparing addresses, as an object holds a pointer to its layer and not a
// number; -1 means the pointer matches no layer of the frame.
int layer_of(LevelFixture& level, const FrameObject& o) {
  for (int i = 0; i < level.f.layer_count(); ++i) {
    if (&level.f.layer(i) == o.layer) return i;
  }
  return -1;
}

// "get_pos" holds a point for the next line; a creator puts its object there whatever its own x
// and y; a random register as a coordinate counts from the view's top-left corner.
TEST(CutsceneObjectCommands, CreatorsTakeTheHeldPositionOrARandomRegister) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  // Stores 37 under the name the next line uses as its x. With the view at x 1000 the effect lands
  // at 1037, while its y is a plain number and stays 300, not counted from the view.
  s.at(0, "random1", {37, 0, 0});
  s.at(0, "create_effect", {"Sprites", "random1", 300, "#cutscene,1"});
  // Offsets 5 and 6 are added to the first NPC with id 4, which stands at 10, 20: the next effect
  // belongs at 15, 26, not at the line's 0, 0.
  s.at(0, "get_pos", {"npc", 4, 5, 6});
  s.at(0, "create_effect", {"Sprites", 0, 0, "#cutscene,2"});
  s.at(0, "get_pos", {"topleft", 0, 100, 50});
  s.at(0, "create_effect", {kFrontLayer, 999, 999, "#cutscene,3"});
  // The point held for the effect before must be used up by now: y stays the line's own 80. The
  // property list is applied after placing, so its X turns 70 into 90.
  s.at(0, "create_npc", {"Sprites", 70, 80, "X,90"});
  s.at(0, "create_demo", {"Sprites", 5, 6, "#id,9"});
  s.at(0, "create_particles", {"Sprites", 11, 12, ""});
  s.at(0, "end");
  start(level, s);
  level.first(type_id::ViewAnchor).set_position(1000, 2000);
  for (auto [x, y] : {std::pair{10, 20}, std::pair{30, 40}}) {
    level.value(*level.place(type_id::NPC, x, y), alt::NPC::cutscene) = 4;  // two share the id: the first is taken
  }
  // Counted before the run so that the check measures only what the particle line adds, whatever
  // the level already holds.
  const size_t randoms = level.all(type_id::Randoms).size();
  run(level);
  const FrameObject* random_x = effect_with_cutscene_id(level, 1);
  ASSERT_NE(random_x, nullptr);
  EXPECT_EQ(random_x->exact_x, 1037);
  EXPECT_EQ(random_x->exact_y, 300);
  const FrameObject* at_npc = effect_with_cutscene_id(level, 2);
  ASSERT_NE(at_npc, nullptr);
  EXPECT_EQ(at_npc->exact_x, 15);
  EXPECT_EQ(at_npc->exact_y, 26);
  const FrameObject* at_view = effect_with_cutscene_id(level, 3);
  ASSERT_NE(at_view, nullptr);
  EXPECT_EQ(at_view->exact_x, 1100);
  EXPECT_EQ(at_view->exact_y, 2050);
  EXPECT_EQ(layer_of(level, *at_view), kFrontLayer);  // a layer number works for effects
  // Two NPCs were placed by hand before the run, so the one the scene created is the last in the
  // list.
  const FrameObject& npc = *level.all(type_id::NPC).back();
  EXPECT_EQ(npc.exact_x, 90);
  EXPECT_EQ(npc.exact_y, 80);
  const FrameObject& demo = level.first(type_id::Demo);
  EXPECT_EQ(level.value(const_cast<FrameObject&>(demo), alt::Demo::id), 9);
  EXPECT_EQ(demo.exact_x, 5);
  EXPECT_EQ(level.all(type_id::Randoms).size(), randoms + 1);
}

// Column 10 becomes the box's text id and column 11 its element id, which is written only when it
// is not 0. The first box thus gets 12 and 3, and the second leaves its element id to the box.
TEST(CutsceneObjectCommands, MakeTextOpensABoxAtTheHeldPosition) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "make_text", {"Text", 40, 50, 12, 3});
  // The axes are held and tested separately, 0 counting as nothing held. The second box therefore
  // takes x from the view plus 7 but y from its own line.
  s.at(0, "get_pos", {"topleft", 0, 7, 0});
  s.at(0, "make_text", {"Text", 40, 50, 13, 0});
  s.at(0, "end");
  start(level, s);
  run(level);
  std::vector<FrameObject*> boxes = level.all(type_id::MenuElement);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(level.value(*boxes[0], alt::MenuElement::text_id), 12);
  EXPECT_EQ(level.value(*boxes[0], alt::MenuElement::element_id), 3);
  EXPECT_EQ(boxes[0]->exact_x, 40);
  EXPECT_EQ(level.value(*boxes[1], alt::MenuElement::element_id), 0);  // the box takes the next id itself
  EXPECT_EQ(boxes[1]->exact_x, level.first(type_id::ViewAnchor).exact_x + 7);
  EXPECT_EQ(boxes[1]->exact_y, 50);  // the held y is 0: the line's own
}

// The first cell of an edit line is the id and the second the property list. Editors of single
// objects look up no id, so their lines give 0.
TEST(CutsceneObjectCommands, EditorsFindTheirObjectByTheLinesId) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  // Opacity is a percentage of 255: 50 gives 127.5, cut to an alpha of 127.
  s.at(0, "edit_npc", {4, "Opacity,50"});
  s.at(0, "edit_effect", {6, "X,321"});
  s.at(0, "edit_demo", {8, "#movex,300"});
  s.at(0, "edit_tavik", {0, "Animation,Walk"});
  s.at(0, "edit_scroll", {0, "X,300"});
  s.at(0, "end");
  start(level, s);
  FrameObject& first = *level.place(type_id::NPC, 0, 0);
  FrameObject& second = *level.place(type_id::NPC, 0, 0);
  level.value(first, alt::NPC::cutscene) = 4;
  level.value(second, alt::NPC::cutscene) = 4;
  FrameObject& effect = *level.place(type_id::Effects, 0, 0);
  level.value(effect, alt::Effects::cutscene) = 6;
  FrameObject& demo = *level.place(type_id::Demo, 0, 0);
  level.value(demo, alt::Demo::id) = 8;
  FrameObject& box = level.first(type_id::Mother);
  // A value other than 0 beforehand, so that the 0 expected after the run shows that changing the
  // animation starts its frames again.
  level.value(box, alt::Mother::animframe) = 5;
  FrameObject& camera = level.first(type_id::Scroll);
  const double camera_x = camera.exact_x;
  run(level);
  EXPECT_EQ(first.color.a, 127);
  EXPECT_EQ(second.color.a, 255);  // only the first with the id
  EXPECT_EQ(effect.exact_x, 321);
  EXPECT_EQ(level.value(demo, alt::Demo::movex), 300);
  EXPECT_EQ(static_cast<Sprite&>(level.first(type_id::Tavik)).get_animation_name(), "Walk");
  EXPECT_EQ(level.value(box, alt::Mother::animframe), 0);
  EXPECT_EQ(camera.exact_x, camera_x);  // "X" only switches the camera's collisions off
}

// "pos" runs on every pass of its span: the movement box slides, an NPC with no end point is put
// at its start point (its own x/y values), an effect slides along x only.
TEST(CutsceneObjectCommands, PosSlidesOverTheLinesSpan) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  // The movement box and the camera have no id, so the motion starts one column earlier than for
  // an NPC or an effect: start 0, 0 and end 640, 0 here, against id 4 and start 11, 22 in the next
  // line.
  s.span(100, 200, "pos", {"tavik", 0, 0, 640, 0});
  s.span(100, 200, "pos", {"npc", 4, 11, 22, 0, 0});
  s.span(100, 200, "pos", {"effect", 6, 100, 0, 300, 0});
  // Jumps the clock to just before the span, which saves running a hundred passes first.
  s.at(0, "set_time", {99});
  s.at(300, "end");
  start(level, s);
  FrameObject& npc = *level.place(type_id::NPC, 0, 0);
  level.value(npc, alt::NPC::cutscene) = 4;
  FrameObject& effect = *level.place(type_id::Effects, 0, 70);
  level.value(effect, alt::Effects::cutscene) = 6;
  auto* counter = level.place<TextHolder>(type_id::ValueText, 0, 0);
  FrameObject& box = level.first(type_id::Mother);
  const double box_y = box.exact_y;
  run(level, 2);  // the clock reaches 100
  EXPECT_EQ(box.exact_x, 0);
  // Fifty passes bring the clock from 100 to 150, half of the span: the box is at 640 / 2 = 320
  // and the effect at 100 + 200 / 2 = 200.
  run(level, 50);
  EXPECT_EQ(key(level, "cutscene"), 150);
  EXPECT_EQ(box.exact_x, 320);
  EXPECT_EQ(level.value(box, alt::Mother::x), 320);
  EXPECT_EQ(box.exact_y, box_y);
  // The "tavik" form also writes its column 11, the end y of 0 here, into the value texts.
  EXPECT_EQ(counter->text, "0");
  EXPECT_EQ(level.value(npc, alt::NPC::x), 11);
  EXPECT_EQ(level.value(npc, alt::NPC::y), 22);
  EXPECT_EQ(npc.exact_x, 0);
  EXPECT_EQ(effect.exact_x, 200);
  EXPECT_EQ(effect.exact_y, 70);
  // The clock is now at 210, past the span but before the end line at 300: the objects must rest
  // at their end points and not slide on.
  run(level, 60);
  EXPECT_EQ(box.exact_x, 640);
  EXPECT_EQ(effect.exact_x, 300);
}

// The cells are name, layer, x, y and the id of the scene actors to place along with the
// character; 0 names none here. Names are matched with their case, and a number as name reads as
// empty text, so the last two lines create nothing and only log.
TEST(CutsceneObjectCommands, MakeCharacterCreatesByNameAndPlacesTheActors) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "make_character", {"Elite", "Sprites", 100, 200, 0});
  s.at(0, "get_pos", {"tavik", 0, 0, 0});
  s.at(0, "make_character", {"Silver", kSpritesLayer, 100, 200, 3});
  s.at(0, "make_character", {"elite", "Sprites", 0, 0, 0});
  s.at(0, "make_character", {12, "Sprites", 0, 0, 0});
  s.at(0, "end");
  start(level, s);
  level.first(type_id::Mother).set_position(500, 300);
  std::vector<FrameObject*> actors;
  // Both actors share id 3 and both must move, unlike the editors, which stop at the first match.
  for (int i = 0; i < 2; ++i) {
    actors.push_back(level.place(type_id::Demo, 0, 0));
    level.value(*actors.back(), alt::Demo::id) = 3;
  }
  // Drops what the start has logged, because the check below compares the whole log.
  level.clear_log();
  run(level);
  FrameObject& elite = level.first(type_id::N_Elite);
  EXPECT_EQ(elite.exact_x, 100);
  EXPECT_EQ(elite.exact_y, 200);
  EXPECT_EQ(layer_of(level, elite), kSpritesLayer);
  FrameObject& silver = level.first(type_id::N_Silver);
  EXPECT_EQ(silver.exact_x, 600);  // the held position plus the offsets
  EXPECT_EQ(silver.exact_y, 500);
  for (FrameObject* actor : actors) {  // the raw offsets, whatever the register holds
    EXPECT_EQ(actor->exact_x, 100);
    EXPECT_EQ(actor->exact_y, 200);
    EXPECT_EQ(level.value(*actor, alt::Demo::uid), -1);
  }
  EXPECT_EQ(level.all(type_id::N_Elite).size(), 1u);
  EXPECT_EQ(level.log(),
            "Dynamic create: N_Elite\nDynamic create: N_Silver\nDynamic create: N_elite\nNo match found: N_elite\n"
            "Dynamic create: N_\nNo match found: N_\n");
}

// Type ids must rise strictly from entry to entry, which also rules out a type listed twice. The
// lookup needs the exact name, case included, and answers -1 for a name outside the table, even
// that of another object type such as Demo.
TEST(CharactersByName, TheTableNamesItsOwnTypesInTypeOrder) {
  int previous = -1;
  for (int i = 0; i < kCharacterCount; ++i) {
    const CharacterEntry& entry = character_table()[i];
    EXPECT_EQ(get_object_type_id(entry.key), entry.type_id) << entry.key;
    EXPECT_GT(entry.type_id, previous) << entry.key;
    previous = entry.type_id;
  }
  EXPECT_EQ(character_type_id("N_Yeska"), type_id::N_Yeska);
  EXPECT_EQ(character_type_id("N_yeska"), -1);
  // The boss display keeps its own name: "N_" and its name find nothing.
  EXPECT_EQ(character_type_id("R_Oduzereze"), type_id::R_Oduzereze);
  EXPECT_EQ(character_type_id("N_Oduzereze"), -1);
  EXPECT_EQ(character_type_id("Demo"), -1);
}

}  // namespace
