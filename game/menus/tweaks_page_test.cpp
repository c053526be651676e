// The tweaks pages: the rows of both lists, equipping a tweak into a stack slot, crafting with its
// components and achievements, the end of the page with the roulette tweak, and the way a player
// meets them: a workbench, the lore page, then crafting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gadgets/gadgets.h"
#include "game/menus/menu_test_support.h"
#include "game/menus/stack_slot_and_crafting_rows.h"
#include "game/menus/tweaks_page.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/steam_api.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace tweaks_page_test {

using level_test::LevelFixture;
using namespace menu_test;

// A started Level whose tweak and recipe tables are cleared, with a page's list keys in the scene.
struct Tables {
  LevelFixture level{level_test::LevelStart::game};

  explicit Tables(double page) {
    hud_test::start(level);
    for (int row = 1; row <= tweaks().size_y(); ++row) {
      for (int column = 1; column <= 9; ++column) tweaks().set_double2(column, row, 0);
    }
    for (int row = 1; row <= craft().size_y(); ++row) craft().set_double2(4, row, 0);
    Hashtable& scene = level.scene();
    set(scene, "newpause", page);
    set(scene, "choicemenucount2", 0);
    scene.set_string_if_absent("slotorder", "");
    scene.set_string_if_absent("slotorder2", "");
  }
  static void set(Hashtable& table, const std::string& key, double v) {
    table.set_double_if_absent(key, v);
    table.set_double(key, v);
  }
  Array& tweaks() { return *level.f.first_data<Array>(type_id::TweakTable); }
  Array& craft() { return *level.f.first_data<Array>(type_id::CraftTable); }
  Array& stock() { return *level.f.first_data<Array>(type_id::InventoryTable); }
  void tweak(int row, double owned, double equipped) {
    tweaks().set_double2(1, row, owned);
    tweaks().set_double2(4, row, equipped);
  }
  void build() {
    level.global(global_value::scratch_counter) = 0;
    level.call(build_tweak_rows);
    level.commit();
  }
  std::string text(const char* key) { return level.scene().get_string(key); }
  std::vector<FrameObject*> live(int type, alt::ValueSlot slot, double v) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type)) {
      if (!o->is_destroyed() && value(*o, slot) == v) out.push_back(o);
    }
    return out;
  }
  double view_x() { return hud::anchor(level.f).exact_x; }
  double view_y() { return hud::anchor(level.f).exact_y; }
};

// Owned counts are read as integers; a count box for tweaks owned more than once (never row 1),
// showing the free copies; a tweak with every copy in use is greyed; "slotorder" maps list rows
// back to tweak rows, and each tweak remembers its list row.
TEST(TweakRows, ListTheOwnedTweaksWithTheirFreeCopies) {
  Tables t(pause_page::tweaks);
  t.tweak(1, 3, 0);    // row 0: never a count box
  t.tweak(2, 1, 0);    // row 1: owned once, no box
  t.tweak(3, 2, 1);    // row 2: box 1
  t.tweak(4, 1.5, 0);  // row 3: owned once
  t.tweak(5, 0.9, 0);  // not owned
  t.tweak(6, 3, 3);    // row 4: box 0, grey
  t.build();
  EXPECT_EQ(t.text("slotorder"), "1,2,3,4,6,");
  EXPECT_EQ(key(t.level, "choicemenucount2"), 5);
  EXPECT_EQ(t.tweaks().get2(5, 6).number(), 4);
  std::vector<FrameObject*> boxes = t.live(type_id::Textbox, alt::Textbox::link_code, -500);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(value(*boxes[0], alt::Textbox::box_id), -502);
  EXPECT_EQ(value(*boxes[0], alt::Textbox::text_id), 1);
  EXPECT_EQ(value(*boxes[1], alt::Textbox::box_id), -504);
  EXPECT_EQ(value(*boxes[1], alt::Textbox::text_id), 0);
  EXPECT_EQ(boxes[1]->exact_x, t.view_x() - 150);
  EXPECT_EQ(value(*boxes[1], alt::Textbox::row), trunc_i32(t.view_x() + 792));
  std::vector<FrameObject*> icons = t.live(type_id::PromptIcon, alt::PromptIcon::slot, 4);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(sprite_of(*icons[0]).get_frame(), 6);
  EXPECT_EQ(icons[0]->color.r, 127);
  EXPECT_EQ(icons[0]->exact_y, trunc_i32(t.view_y() + 292 + 200));
}

// Recipes offered in rows 4 and 9: the first names components 1 (column 6) and 2 (column 9) and
// can be made; the second needs component 3 twice with one in stock. Pictures stand right to left
// from 794, one step per named component.
TEST(TweakRows, ListTheOfferedRecipesAndMarkTheBlockedOnes) {
  Tables t(pause_page::crafting);
  for (int c = 1; c <= 4; ++c) t.stock().set_double2(4, c, 1);
  t.craft().set_double2(4, 4, 1);
  t.craft().set_double2(1, 4, 7);
  t.tweaks().set_double2(6, 7, 1);
  t.tweaks().set_double2(9, 7, 2);
  t.craft().set_double2(4, 9, 2);
  t.craft().set_double2(1, 9, 8);
  t.tweaks().set_double2(6, 8, 3);
  t.tweaks().set_double2(7, 8, 3);
  t.build();
  EXPECT_EQ(t.text("slotorder"), "4,9,");
  EXPECT_EQ(t.text("slotorder2"), "0,1,");
  EXPECT_EQ(key(t.level, "craftcount3"), 2);
  EXPECT_FALSE(has(t.level, "nostackstock"));
  std::vector<double> xs;
  for (FrameObject* p : hud_test::pieces(t.level, hud_piece_kind::recipe_component_picture)) {
    if (p->exact_y == trunc_i32(t.view_y() + 334)) xs.push_back(p->exact_x - t.view_x());
  }
  EXPECT_EQ(xs, (std::vector<double>{794, 774}));
  EXPECT_EQ(hud_test::pieces(t.level, hud_piece_kind::recipe_heading).size(), 1u);

  // The blocked row is dimmed once the list is read.
  t.level.global(global_value::scratch_counter) = 0;
  t.level.call(read_slot_order);
  std::vector<FrameObject*> blocked = t.live(type_id::PromptIcon, alt::PromptIcon::slot, 1);
  ASSERT_EQ(blocked.size(), 1u);
  EXPECT_EQ(blocked[0]->color.g, 101);
}

TEST(TweakRows, AnEmptyCraftingPageShowsOnePlaceholderRow) {
  Tables t(pause_page::crafting);
  t.build();
  EXPECT_EQ(key(t.level, "choicemenucount2"), 1);
  EXPECT_TRUE(has(t.level, "nostackstock"));
  EXPECT_EQ(t.text("slotorder"), "");
  std::vector<FrameObject*> rows = t.live(type_id::MenuElement, alt::MenuElement::element_id, -500);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(value(*rows[0], alt::MenuElement::text_id), 3519);
}

// Page 10's tweak list with the cursor on a tweak row, after slot `slot` (0-based) was chosen.
struct Equip : Tables {
  Equip(double slot, double list_row) : Tables(pause_page::tweaks) {
    Hashtable& scene = level.scene();
    scene.set_string("slotorder", "2,3,");
    tweaks().set_double2(5, 2, 0);
    tweaks().set_double2(5, 3, 1);
    set(scene, "whatmenu", 1);
    set(scene, "choicemade0", slot);
    set(scene, "choicemade1", list_row);
    set(scene, "choicemenu", list_row);
    set(scene, "choicemenu2", 0);
    for (double row : {0.0, 1.0}) {
      Sprite* box = level.place(type_id::Textbox, 0, 0, level_layer::hud);
      level.value(*box, alt::Textbox::box_id) = -500 - row;
    }
  }
  void choose() { level.call(handle_tweak_choice); }
  double slot_key(int n) { return level.story().get_number("stackslot" + std::to_string(n)); }
  double box(double row) { return value(*live(type_id::Textbox, alt::Textbox::box_id, -500 - row)[0], alt::Textbox::text_id); }
};

// Slot 1 holds tweak 2; tweak 3 (two copies, none in use) goes into it: the equipped counts move,
// both rows' boxes show their free copies, the slot holds 3 and the cursor is back on the slot.
TEST(TweakEquipping, EquippingMovesTheCountsAndTheSlot) {
  Equip t(0, 1);
  t.tweak(2, 1, 1);
  t.tweak(3, 2, 0);
  t.level.story().set_double("stackslot1", 2);
  t.choose();
  EXPECT_EQ(t.tweaks().get2(4, 2).number(), 0);
  EXPECT_EQ(t.tweaks().get2(4, 3).number(), 1);
  EXPECT_EQ(t.box(0), 1);
  EXPECT_EQ(t.box(1), 1);
  EXPECT_EQ(t.slot_key(1), 3);
  EXPECT_EQ(key(t.level, "whatmenu"), 0);
  EXPECT_EQ(key(t.level, "choicemenu"), 0);
  EXPECT_EQ(key(t.level, "choicemenu2"), 1);
  EXPECT_FALSE(has(t.level, "choicemade0"));
  EXPECT_FALSE(t.level.story().has("tweak_was_used"));
}

// A refused choice: the slot already holds the tweak (back to the slots), or every copy is in use
// (the list stays). Each plays the refusal on channel 40 and changes nothing.
TEST(TweakEquipping, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    double held;
    double in_use;
    double list_after;
  };
  for (const Case c : {Case{"already in the slot", 3, 1, 0}, Case{"every copy in use", 2, 2, 1}}) {
    SCOPED_TRACE(c.what);
    Equip t(0, 1);
    t.tweak(2, 1, 1);
    t.tweak(3, 2, c.in_use);
    t.level.story().set_double("stackslot1", c.held);
    t.choose();
    EXPECT_EQ(t.tweaks().get2(4, 3).number(), c.in_use);
    EXPECT_EQ(t.slot_key(1), c.held);
    EXPECT_EQ(key(t.level, "whatmenu"), c.list_after);
    EXPECT_FALSE(has(t.level, "choicemade1"));
    EXPECT_GE(hud_test::sounds_played(t.level, 128, 39), 1);
  }
}

// A save without the slot's key: the tweak still goes into the slot, and no tweak row 0 is touched.
// The challenge level 2 remembers that a tweak was used.
TEST(TweakEquipping, AMissingSlotKeyIsCreated) {
  Equip t(1, 1);
  t.tweak(3, 1, 0);
  t.level.story().remove("stackslot2");
  t.level.global(global_value::challenge_level) = 2;
  t.choose();
  EXPECT_TRUE(t.level.story().has("stackslot2"));
  EXPECT_EQ(t.slot_key(2), 3);
  EXPECT_EQ(t.tweaks().get2(4, 3).number(), 1);
  EXPECT_TRUE(t.level.story().has("tweak_was_used"));
}

// Crafting's confirmation of recipe row 4, which makes tweak 5 from component 2 twice.
struct Craft : Tables {
  Craft() : Tables(pause_page::crafting) {
    steam_stand_in() = SteamStandIn{};
    steam_stand_in().client_running = true;
    steam_stand_in().app_id = 1;
    init_steam();
    if (level.all(type_id::Achievements).empty()) level.place(type_id::Achievements, 0, 0);
    level.scene().set_string("slotorder", "4,9,");
    craft().set_double2(1, 4, 5);
    craft().set_double2(4, 4, 1);
    tweaks().set_double2(6, 5, 2);
    tweaks().set_double2(8, 5, 2);
    tweaks().set_double2(9, 5, -1);
    stock().set_double2(4, 2, 3);
    set(level.scene(), "whatmenu", 2);
    set(level.scene(), "choicemenu2", 0);
    set(level.scene(), "choicemenu", 0);
    set(level.scene(), "choicemenulimit", 1);
  }
  ~Craft() {
    steam_stand_in() = SteamStandIn{};
    init_steam();
  }
  void answer(double yes) {
    set(level.scene(), "choicemade2", yes);
    level.call(run_craft_confirm);
  }
  bool granted(const char* id) { return steam_stand_in().achievements.count(id) == 1; }
};

TEST(Crafting, ConfirmingMakesTheTweakFromItsComponents) {
  Craft t;
  t.tweak(1, 50, 0);   // rows 1 and 16 do not count towards the 26
  t.tweak(16, 50, 0);
  t.tweak(2, 24, 0);   // 24 + the new copy of tweak 5 = 25
  // A developer sees each grant's bubble, with the text the reward gives it.
  t.level.global(global_value::debug_mode) = 1;
  t.level.global(global_value::room_events_enabled) = 1;
  t.answer(1);
  EXPECT_TRUE(t.level.scene().has("Make a tweak."));
  EXPECT_FALSE(t.level.scene().has("BARDELKIN"));
  EXPECT_EQ(t.tweaks().get2(1, 5).number(), 1);
  EXPECT_EQ(t.craft().get2(4, 4).number(), 0);
  EXPECT_EQ(t.stock().get2(4, 2).number(), 1);
  EXPECT_EQ(key(t.level, "rememberpurchase"), 5);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::result_notice);
  EXPECT_TRUE(t.granted("SOLVAR_BRINT"));
  EXPECT_FALSE(t.granted("BARDELKIN"));

  t.level.scene().remove("endpause");
  t.level.scene().set_string("slotorder", "4,");
  t.craft().set_double2(4, 4, 1);
  t.answer(1);  // the total of tweaks 2 to 15 reaches 26
  EXPECT_TRUE(t.granted("BARDELKIN"));
  EXPECT_TRUE(t.level.scene().has("BARDELKIN"));
}

// Answer "no": back on the recipe row that was chosen, nothing made.
TEST(Crafting, AnsweringNoReturnsToTheRecipe) {
  Craft t;
  Tables::set(t.level.scene(), "choicemenu2", 1);
  Tables::set(t.level.scene(), "choicemenucount2", 2);
  t.answer(0);
  EXPECT_FALSE(has(t.level, "choicemade2"));
  EXPECT_FALSE(has(t.level, "choiceback"));
  EXPECT_EQ(key(t.level, "whatmenu"), 1);
  EXPECT_EQ(key(t.level, "choicemenu"), 1);
  EXPECT_EQ(key(t.level, "choicemenulimit"), 1);
  EXPECT_EQ(t.tweaks().get2(1, 5).number(), 0);
  EXPECT_FALSE(has(t.level, "endpause"));
}

// A blocked recipe, or the placeholder row, is refused in the list.
TEST(Crafting, BlockedRecipesAreRefused) {
  for (const char* blocked : {"1,", "placeholder"}) {
    SCOPED_TRACE(blocked);
    Tables t(pause_page::crafting);
    const bool placeholder = std::string(blocked) == "placeholder";
    t.level.scene().set_string("slotorder", placeholder ? "" : "4,");
    t.level.scene().set_string("slotorder2", placeholder ? "" : blocked);
    if (placeholder) Tables::set(t.level.scene(), "nostackstock", 0);
    Tables::set(t.level.scene(), "whatmenu", 1);
    Tables::set(t.level.scene(), "choicemade1", 0);
    t.level.call(handle_recipe_choice);
    EXPECT_FALSE(has(t.level, "choicemade1"));
    EXPECT_EQ(key(t.level, "whatmenu"), 1);
    EXPECT_EQ(hud_test::sounds_played(t.level, 128, 39), 1);
  }
}

// The end of the page: with no active slot holding the roulette tweak its mode ends and its slow
// step is undone; with one, a draw is made once and kept.
TEST(TweaksPage, TheEndStartsOrStopsTheRoulette) {
  Tables t(pause_page::tweaks);
  Hashtable& story = t.level.story();
  Tables::set(story, "roulette_mode", 0);
  Tables::set(story, "roulette_type", 6);
  double& step = t.level.value(t.level.first(type_id::Mother), alt::Mother::multix);
  step = 0.13;
  t.level.global(global_value::scratch_state) = 0;
  t.level.call(end_tweaks_page);
  EXPECT_FALSE(story.has("roulette_mode"));
  EXPECT_EQ(step, 1);

  story.remove("roulette_type");
  story.remove("roulette_time");
  uint32_t seed = random_seed();
  const int time = 20 + random_int(seed, 41);
  const int type = random_int(seed, 12);
  t.level.global(global_value::scratch_state) = 1;
  t.level.call(end_tweaks_page);
  EXPECT_TRUE(story.has("roulette_mode"));
  EXPECT_EQ(story.get_number("roulette_time"), time);
  EXPECT_EQ(story.get_number("roulette_type"), type);
  t.level.call(end_tweaks_page);
  EXPECT_EQ(story.get_number("roulette_time"), time);
}

// At a workbench for the first time: the lore page, which holds for 2.5 s of reading and then
// leads on to crafting; crafting's list shows the offered recipe.
TEST(TweaksPage, AFirstWorkbenchShowsTheLoreThenCrafting) {
  Tables t(pause_page::crafting);
  t.level.scene().remove("newpause");
  t.craft().set_double2(4, 3, 1);
  t.craft().set_double2(1, 3, 4);
  t.level.story().remove("firstworkbench");
  t.level.run(kUntilPausable);
  FrameObject* mother = &t.level.first(type_id::Mother);
  Sprite* bench = t.level.place(type_id::Gadget, mother->exact_x, mother->exact_y);
  t.level.value(*bench, alt::Gadget::kind) = gadget_kind::workbench;
  // The prompt marks the bench while the protagonist stands at it; here the mark is set directly.
  t.level.value(*bench, alt::Gadget::Workbench::at) = 1;
  t.level.value(t.level.first(type_id::ControlState), alt::ControlState::Play::hold_interact) = 0;
  t.level.call([&] {
    SelectionGuard kind(t.level.f, type_id::Gadget, SelectionStart::select_all);
    keep_selected(t.level.f.instances(type_id::Gadget), [&](FrameObject* g) { return g == bench; });
    value(*first_of(t.level.f, type_id::ControlState), alt::ControlState::hold_vertical) = 1;
    workbench_group(t.level.f);
  });
  EXPECT_EQ(key(t.level, "newpause"), pause_page::tweak_lore);
  t.level.run(60);
  EXPECT_EQ(pause_code(t.level), 28);
  t.level.run(60, control_bit::confirm);  // within the reading time: nothing
  EXPECT_EQ(pause_code(t.level), 28);
  EXPECT_FALSE(has(t.level, "endpause"));
  t.level.run(60);
  t.level.step(control_bit::confirm);
  t.level.run(80);
  EXPECT_EQ(key(t.level, "newpause"), pause_page::crafting);
  EXPECT_EQ(pause_code(t.level), 12);
  EXPECT_EQ(t.text("slotorder"), "3,");
  EXPECT_EQ(key(t.level, "whatmenu"), 1);
}

}  // namespace

namespace tweaks_page_test {

// The shared menu routines count stack slots and show the debug bubble through the copy of the
// frame they run in: on the title only the title's own function groups run.
TEST(TweaksPage, TheTitlesMenusCountAndAnnounceThroughTheTitlesGroups) {
  level_test::LevelFixture title(level_test::LevelStart::title);
  title.begin();
  title.global(global_value::scratch_amount) = 7;
  title.global(global_value::scratch_state) = 7;
  title.call([&] { menu::count_stack_slot_item(title.f, stack_slot_item::roulette); });
  EXPECT_EQ(title.global(global_value::scratch_amount), 3);  // the three slots walked
  EXPECT_EQ(title.global(global_value::scratch_state), 0);   // none holds the roulette
  title.global(global_value::debug_mode) = 1;
  title.global(global_value::room_events_enabled) = 1;
  title.call([&] { menu::show_speech_bubble(title.f, "Key"); });
  EXPECT_EQ(title.created(type_id::MenuElement).size(), 1u);
}

}  // namespace
