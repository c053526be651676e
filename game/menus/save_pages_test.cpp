// Saving from the menus as a player meets it: the statue's offer, the save page's five slots with
// the summary of the one under the cursor, the overwrite question, the write and the notice after
// it, the title's load list, and a write that fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/common/save_slot_summaries.h"
#include "game/kit/spawners.h"
#include "game/menus/menu_test_support.h"
#include "runtime/scene/array_object.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/hashtable_writer.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace save_pages_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace menu_test;

// A save record whose play clock reads `hours`:`minutes`:`seconds`.
HashtableFileWriter save_record(int hours, int minutes, int seconds, bool new_game_plus) {
  HashtableFileWriter w;
  w.add_text("status", std::to_string(seconds) + "," + std::to_string(minutes) + "," + std::to_string(hours) + ",0,0,0,3601");
  w.add_number("newgameplus", new_game_plus ? 1 : 0);
  w.add_integer("cutsc1", 1);
  return w;
}

// A started game with five slots on disk: 1 a save, 2 a New Game+ save, 3 a save at 5:12:33, 4 a
// damaged file, 5 empty; the last save went to `last`.
struct SaveSlots {
  LevelFixture level{LevelStart::game};

  explicit SaveSlots(double last = 3) {
    std::filesystem::create_directories("data");
    EXPECT_TRUE(save_record(1, 0, 0, false).write("data\\save1"));
    EXPECT_TRUE(save_record(2, 30, 0, true).write("data\\save2"));
    EXPECT_TRUE(save_record(5, 12, 33, false).write("data\\save3"));
    std::ofstream("data/save4") << "not a table";
    hud_test::start(level);
    level.run(kUntilPausable);
    if (last > 0) {
      level.story().set_double_if_absent("lastsaveslot", last);
      level.story().set_double("lastsaveslot", last);
    }
  }
  void open(double page) {
    level.scene().set_double_if_absent("newpause", page);
    level.run(kUntilChoices);
  }
  // The cursor put on a slot's row, then a confirm.
  void choose(double slot) {
    level.scene().set_double("choicemenu", slot - 1);
    level.step(control_bit::confirm);
  }
  std::vector<FrameObject*> live(int type, alt::ValueSlot slot, double v) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type)) {
      if (!o->is_destroyed() && level.value(*o, slot) == v) out.push_back(o);
    }
    return out;
  }
  double text_of(double element) {
    const auto found = live(type_id::MenuElement, alt::MenuElement::element_id, element);
    return found.empty() ? -1 : level.value(*found.back(), alt::MenuElement::text_id);
  }
  double box(double id) { return level.value(*live(type_id::Textbox, alt::Textbox::box_id, id).at(0), alt::Textbox::text_id); }
  double marked(double id) { return level.value(*live(type_id::Textbox, alt::Textbox::box_id, id).at(0), alt::Textbox::below_ten); }
  bool file(const char* name) { return std::filesystem::exists(name); }
  int refusals() {
    int n = 0;
    for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == sound_id::back && s.channel == sound_channel::menu_choice;
    return n;
  }
};

// The page opens on the last slot saved: its number icon, the summary of its clock (single digits
// marked) and description; slots that hold a save show their icon, a New Game+ slot its own
// picture, a damaged file says so.
TEST(SavePage, OpensOnTheLastSlotWithItsSummary) {
  SaveSlots t;
  t.open(pause_page::save);
  EXPECT_EQ(pause_code(t.level), pause_page::opened(pause_page::save));
  EXPECT_EQ(key(t.level, "choicemenu"), 2);
  auto number = t.live(type_id::PromptIcon, alt::PromptIcon::kind, 1);
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(sprite_of(*number[0]).get_frame(), 14);
  EXPECT_EQ(t.box(-500), 5);
  EXPECT_EQ(t.marked(-500), 1);
  EXPECT_EQ(t.box(-501), 12);
  EXPECT_EQ(t.marked(-501), 0);
  EXPECT_EQ(t.box(-502), 33);
  EXPECT_EQ(t.text_of(-554), 3601);

  t.level.run(40);  // the rows settle and get their icons
  std::vector<double> shown;
  for (FrameObject* icon : t.live(type_id::PromptIcon, alt::PromptIcon::kind, 0)) {
    if (icon->is_visible()) shown.push_back(t.level.value(*icon, alt::PromptIcon::slot) - 3);
  }
  EXPECT_EQ(shown, (std::vector<double>{1, 2, 3, 4}));
  for (FrameObject* row : menu_pieces(t.level)) {
    const double id = t.level.value(*row, alt::HudPiece::piece_id);
    if (id >= 4 && id <= 8) {
      EXPECT_EQ(sprite_of(*row).animation_is("SaveSlots2"), id == 5) << id;
    }
  }

  // Down onto the damaged slot: the summary and description follow the cursor.
  t.level.step(control_bit::down);
  t.level.step();
  EXPECT_EQ(key(t.level, "choicemenu"), 3);
  EXPECT_EQ(t.box(-500), 0);
  EXPECT_EQ(t.text_of(-554), kDamagedSaveText);
}

// An empty slot is written at once and the notice follows; without a press the notice ends the
// pause by itself.
TEST(SavePage, AnEmptySlotIsWrittenAtOnceThenTheNoticeEndsThePause) {
  SaveSlots t;
  t.open(pause_page::save);
  t.choose(5);
  EXPECT_TRUE(t.file("data/save5"));
  EXPECT_EQ(t.level.story().get_number("lastsaveslot"), 5);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::save_notice);
  EXPECT_FALSE(has(t.level, "makesave"));
  EXPECT_EQ(key(t.level, "whatmenu"), 0);  // no question asked
  bool saved_sound = false;
  for (const level_test::PlayedSound& s : t.level.sounds()) saved_sound = saved_sound || s.sound == sound_id::save_written;
  EXPECT_TRUE(saved_sound);

  t.level.run(60);
  ASSERT_EQ(key(t.level, "newpause"), pause_page::save_notice);
  EXPECT_EQ(t.text_of(-552), 3554);
  t.level.run(250);
  EXPECT_EQ(pause_code(t.level), pause_page::none);
}

// An occupied slot asks first, with the cursor on yes; no goes back to the slot with the slots'
// hint; yes writes it.
TEST(SavePage, AnOccupiedSlotAsksBeforeItIsOverwritten) {
  SaveSlots t;
  t.open(pause_page::save);
  const auto before = std::filesystem::last_write_time("data/save1");
  t.choose(1);
  EXPECT_EQ(key(t.level, "whatmenu"), 1);
  EXPECT_EQ(key(t.level, "choicemenu"), 1);
  EXPECT_EQ(key(t.level, "choicemenulimit"), 1);
  EXPECT_FALSE(has(t.level, "endpause"));
  t.level.run(2);
  EXPECT_EQ(t.text_of(-556), 3553);

  t.level.scene().set_double("choicemenu", 0);
  t.level.step(control_bit::confirm);
  EXPECT_EQ(key(t.level, "whatmenu"), 0);
  EXPECT_EQ(key(t.level, "choicemenu"), 0);
  EXPECT_EQ(key(t.level, "choicemenulimit"), 4);
  EXPECT_EQ(t.text_of(-556), 3552);
  EXPECT_EQ(std::filesystem::last_write_time("data/save1"), before);

  t.level.run(2);
  t.choose(4);  // the damaged file can be written over, after the question
  ASSERT_EQ(key(t.level, "whatmenu"), 1);
  t.level.run(2);  // the confirm let go
  t.level.step(control_bit::confirm);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::save_notice);
  EXPECT_EQ(t.level.story().get_number("lastsaveslot"), 4);
  EXPECT_GT(std::filesystem::file_size("data/save4"), std::string("not a table").size());  // a whole table now
}

// Backing out of the slots returns to the statue, or after the end results closes the pause; the
// pause control and Escape close it only from clock 60.
TEST(SavePage, BackingOutReturnsToTheStatueUnlessAfterTheEndResults) {
  for (bool end_results : {false, true}) {
    SaveSlots t;
    if (end_results) t.level.scene().set_double_if_absent("newgame+", 1);
    t.open(pause_page::save);
    t.level.step(control_bit::cancel);
    EXPECT_EQ(key(t.level, "endpause"), end_results ? pause_page::none : pause_page::statue) << end_results;
  }
  SaveSlots t;
  t.open(pause_page::save);
  t.level.value(t.level.first(type_id::ControlState), alt::ControlState::hold_button_80) = 1;
  t.level.call([&] { save_page_group(t.level.f); });
  EXPECT_FALSE(has(t.level, "endpause"));  // the clock is below 60
  t.level.scene().set_double("menucreation", 60);
  t.level.value(t.level.first(type_id::ControlState), alt::ControlState::hold_button_80) = 1;
  t.level.call([&] { save_page_group(t.level.f); });
  EXPECT_EQ(key(t.level, "endpause"), pause_page::none);
  EXPECT_EQ(t.level.value(t.level.first(type_id::ControlState), alt::ControlState::hold_button_80), 10);
}

// The title's load list: an occupied slot is loaded; an empty or damaged one is refused with a
// sound; a load is one choice, never read again as a choice of slot 1.
TEST(SavePage, TheLoadListLoadsAnOccupiedSlotAndRefusesOthers) {
  for (double slot : {5.0, 4.0}) {
    SaveSlots t;
    t.level.scene().set_double_if_absent("menu", 3);
    t.open(pause_page::save);
    t.choose(slot);
    EXPECT_EQ(t.refusals(), 1) << slot;
    EXPECT_FALSE(has(t.level, "endpause"));
    EXPECT_FALSE(has(t.level, "choicemade0"));
  }
  SaveSlots t(0);
  std::filesystem::remove("data/save1");  // slot 1 empty: a second reading of the choice would refuse it
  t.level.scene().set_double_if_absent("menu", 3);
  t.open(pause_page::save);
  EXPECT_EQ(t.text_of(-552), 3920);
  t.choose(3);
  EXPECT_EQ(key(t.level, "loadedfile"), 3);
  EXPECT_EQ(key(t.level, "applied"), 1);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::none);
  EXPECT_FALSE(has(t.level, "choicemade0"));
  EXPECT_EQ(t.refusals(), 0);
  EXPECT_EQ(t.text_of(-556), 3921);
}

// The title's first pass, then its save page opened as the pause menu opens it there.
void open_save_page_on_title(LevelFixture& title) {
  title.step();
  title.scene().set_double_if_absent("menu", 3);
  title.scene().set_double("menu", 3);
  title.scene().set_double_if_absent("newpause", pause_page::save);
  title.global(global_value::pause_menu_code) = pause_page::save;
}

// On the title the load list reads the five slots through the title's own group, the Level's
// groups being off there.
TEST(SavePage, TheTitlesLoadListReadsTheSlotsThroughTheTitle) {
  TempWorkingFolder folder("qv_title_load");
  LevelFixture title{LevelStart::title};
  std::filesystem::create_directories("data");
  EXPECT_TRUE(save_record(5, 12, 33, false).write("data\\save3"));
  open_save_page_on_title(title);
  title.run(3);
  Array* slots = title.f.first_data<Array>(type_id::SaveSlotTable);
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->get2(save_slot_field::in_use, 3).as_number(), 1);
}

// A save the page makes on the title goes through the title's own save group.
TEST(SavePage, OnTheTitleAPagesSaveIsWrittenThroughTheTitle) {
  TempWorkingFolder folder("qv_title_save");
  LevelFixture title{LevelStart::title};
  std::filesystem::create_directories("data");
  open_save_page_on_title(title);
  title.run(2);
  title.story().set_double_if_absent("lastsaveslot", 2);
  title.scene().set_double_if_absent("makesave", 1);
  title.step();
  EXPECT_FALSE(has(title, "makesave"));
  EXPECT_TRUE(std::filesystem::exists("data/save2"));
}

// A write that fails is logged and the notice says so instead of confirming it. A line still
// standing in the view (the statue's own "Not saved", shown as its checkpoint failed, waits for a
// press) goes as the notice says it: the failure is said once, not twice over each other.
TEST(SavePage, AFailedWriteShowsItsOwnNotice) {
  SaveSlots t;
  std::filesystem::create_directories("data/save5");  // a folder where the file would go
  std::ofstream("data/save5/keep") << "x";
  const auto lines = [&t] {
    size_t n = 0;
    for (FrameObject* o : t.level.all(type_id::MenuElement)) n += !o->is_destroyed() && t.level.value(*o, alt::MenuElement::element_id) >= 0;
    return n;
  };
  Sprite& standing = new_sprite(t.level.f, type_id::MenuElement, 600, 300, level_layer::hud);
  t.level.value(standing, alt::MenuElement::text_id) = 3923;
  t.open(pause_page::save);
  ASSERT_EQ(lines(), 1u);
  t.choose(5);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::save_notice);
  EXPECT_NE(t.level.log().find("Save slot not written"), std::string::npos);
  t.level.run(60);
  EXPECT_EQ(t.text_of(-552), 3923);
  EXPECT_FALSE(has(t.level, "savefailed"));
  EXPECT_EQ(lines(), 0u) << "the standing line stays under the notice";
}

// The notice: a confirm before clock 50 is ignored, from 50 it ends the page at once.
TEST(SaveNotice, AConfirmEndsItOnlyFromClock50) {
  SaveSlots t;
  t.level.scene().set_double_if_absent("newpause", pause_page::save_notice);
  t.level.run(20);
  ASSERT_EQ(pause_code(t.level), pause_page::opened(pause_page::save_notice));
  t.level.step(control_bit::confirm);
  EXPECT_FALSE(has(t.level, "endpause"));
  t.level.run(40);
  t.level.step(control_bit::confirm);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::none);
}

// The statue: without stack slots one option (saving), the second plate standing without its
// label; with them a second (tweaks). The statue's kind chosen before the page opens picks the
// banner.
TEST(StatuePage, OffersSavingAndTweaksOnceThereAreStackSlots) {
  for (double slots : {0.0, 2.0}) {
    SaveSlots t;
    t.level.story().set_double_if_absent("stackslots", slots);
    t.level.story().set_double("stackslots", slots);
    t.level.scene().set_double_if_absent("statuetype", 2);
    t.open(pause_page::statue);
    EXPECT_EQ(key(t.level, "statuetype"), 2);
    EXPECT_EQ(key(t.level, "choicemenulimit"), slots > 0 ? 1 : 0);
    EXPECT_EQ(t.live(type_id::MenuElement, alt::MenuElement::element_id, -551).size(), slots > 0 ? 1u : 0u);
    bool banner = false;
    bool second_plate = false;  // the second option's piece stands, with its label only once offered
    for (FrameObject* piece : menu_pieces(t.level)) {
      banner = banner || (t.level.value(*piece, alt::HudPiece::piece_id) == 6 && sprite_of(*piece).get_frame() == 34);
      second_plate = second_plate || (t.level.value(*piece, alt::HudPiece::piece_id) == 2 && piece->is_visible());
    }
    EXPECT_TRUE(banner) << slots;
    EXPECT_TRUE(second_plate) << slots;
    t.level.step(control_bit::down);
    t.level.step(control_bit::confirm);
    EXPECT_EQ(key(t.level, "endpause"), slots > 0 ? pause_page::tweaks : pause_page::save) << slots;
  }
}

// Its first row opens the save page, whose back returns to the statue.
TEST(StatuePage, SavingAndBackingOutComesBackToTheStatue) {
  SaveSlots t;
  t.open(pause_page::statue);
  t.level.step(control_bit::confirm);
  t.level.run(60);
  ASSERT_EQ(key(t.level, "newpause"), pause_page::save);
  t.level.run(kUntilChoices);
  t.level.step(control_bit::cancel);
  t.level.run(60);
  EXPECT_EQ(key(t.level, "newpause"), pause_page::statue);
}

}  // namespace

namespace save_pages_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace menu_test;

// A started game with a page asked for.
struct Page {
  LevelFixture level{LevelStart::game};
  Page() {
    hud_test::start(level);
    level.run(kUntilPausable);
  }
  double& hold(alt::ValueSlot slot) { return level.value(level.first(type_id::ControlState), slot); }
  std::vector<FrameObject*> texts(double id) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type_id::MenuElement)) {
      if (!o->is_destroyed() && level.value(*o, alt::MenuElement::element_id) == id) out.push_back(o);
    }
    return out;
  }
};

// The controls picture for the controller in use; none for an unknown prompt kind.
TEST(DemoPage, ShowsTheControlsOfTheControllerInUse) {
  struct Case {
    double prompts, switch_pad, frame;
  };
  for (const Case& c : {Case{0, 0, 51}, Case{1, 0, 52}, Case{1, 1, 53}, Case{2, 0, -1}}) {
    Page t;
    t.level.global(global_value::pad_prompt_kind) = c.prompts;
    t.level.global(global_value::pad_is_switch) = c.switch_pad;
    t.level.scene().set_double_if_absent("newpause", pause_page::demo);
    t.level.run(12);
    std::vector<int> frames;
    for (Sprite* piece : menu_pieces(t.level)) frames.push_back(piece->get_frame());
    if (c.frame < 0) {
      EXPECT_TRUE(frames.empty());
      EXPECT_EQ(key(t.level, "menucreation2"), 0);
    } else {
      EXPECT_EQ(frames, std::vector<int>{static_cast<int>(c.frame)}) << c.prompts << c.switch_pad;
    }
  }
}

// One of the two demo buttons alone does nothing; both together end the demo; a fresh press of
// another closes the page, one held from before does not.
TEST(DemoPage, ClosesOnAFreshPressAndEndsTheDemoOnBothButtons) {
  Page t;
  t.level.scene().set_double_if_absent("newpause", pause_page::demo);
  t.level.run(12);
  t.hold(alt::ControlState::hold_button_10) = 1;
  t.level.call([&] { run_demo_page(t.level.f); });
  t.hold(alt::ControlState::hold_button_10) = 0;
  t.hold(alt::ControlState::hold_button_20) = 12;  // held since before
  t.level.call([&] { run_demo_page(t.level.f); });
  EXPECT_FALSE(has(t.level, "endpause"));
  t.hold(alt::ControlState::hold_button_10) = 1;
  t.hold(alt::ControlState::hold_button_100) = 1;
  t.level.call([&] { run_demo_page(t.level.f); });
  EXPECT_EQ(key(t.level, "endpause"), pause_page::none);
  EXPECT_EQ(t.level.global(global_value::demo_mode), 2);
}

// A received item: its title and description, no icon, and on any way out the notice's keys go.
TEST(PurchasePage, AReceivedItemShowsItsTextsAndItsKeysGoOnEveryExit) {
  for (bool by_pause : {false, true}) {
    Page t;
    Hashtable& scene = t.level.scene();
    scene.set_double_if_absent("gotelse1", 4200);
    scene.set_double_if_absent("gotelse2", 3597);
    scene.set_double_if_absent("gotelse3", 1);
    scene.set_double_if_absent("newpause", pause_page::result_notice);
    t.level.run(kUntilChoices);
    ASSERT_EQ(t.texts(-552).size(), 1u);
    EXPECT_EQ(t.level.value(*t.texts(-552)[0], alt::MenuElement::text_id), 4200);
    ASSERT_EQ(t.texts(-551).size(), 1u);
    EXPECT_EQ(t.level.value(*t.texts(-551)[0], alt::MenuElement::text_id), 3597);
    for (FrameObject* icon : t.level.all(type_id::PromptIcon)) EXPECT_NE(t.level.value(*icon, alt::PromptIcon::kind), 2);
    if (by_pause) {
      t.level.step(control_bit::button_80);
    } else {
      t.level.run(320);
    }
    EXPECT_EQ(key(t.level, "endpause"), pause_page::none) << by_pause;
    EXPECT_FALSE(has(t.level, "gotelse1"));
    EXPECT_FALSE(has(t.level, "gotelse3"));
  }
}

// A tweak made: its name from TweakTable, its icon shown beside it (and no other icon), the tweak
// description, then back to crafting.
TEST(PurchasePage, AMadeTweakShowsItsNameAndIconThenReturnsToCrafting) {
  Page t;
  t.level.f.first_data<Array>(type_id::TweakTable)->set_double2(2, 5, 4321);
  Sprite* other = t.level.place<Sprite>(type_id::PromptIcon, 0, 0, level_layer::hud);
  other->set_visible(false);
  t.level.scene().set_double_if_absent("rememberpurchase", 5);
  t.level.scene().set_double_if_absent("newpause", pause_page::result_notice);
  t.level.run(kUntilChoices);
  EXPECT_EQ(t.level.value(*t.texts(-552).at(0), alt::MenuElement::text_id), 4321);
  EXPECT_EQ(t.level.value(*t.texts(-551).at(0), alt::MenuElement::text_id), 3518);
  int icons = 0;
  for (FrameObject* icon : t.level.all(type_id::PromptIcon)) {
    if (t.level.value(*icon, alt::PromptIcon::kind) != 2) continue;
    ++icons;
    EXPECT_TRUE(icon->is_visible());
    EXPECT_EQ(sprite_of(*icon).get_frame(), 5);
  }
  EXPECT_EQ(icons, 1);
  EXPECT_FALSE(other->is_visible());
  t.level.run(320);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::crafting);
}

}  // namespace
