/*
 * Checks the steps that turn scene keys into sounds or state changes, and the steps behind the
 * area key, the hover and the gas. Each test fills a fresh Stage with keys or values, runs a step
 * and reads back the recorded sounds, the scene and the objects. The sound and gas steps are
 * called directly, while the lamp and area-key steps are reached through root() and the hover
 * through group(), since these work on the selected gadgets.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadget_cues_test {

using gadget_test::kDt;
using gadget_test::Stage;

TEST(GadgetCues, EachDoorCueSoundsOnceAtItsXAndGoes) {
  Stage s;
  // An x of 0 still sounds, because the step asks whether the key exists and not what it holds.
  s.level.scene().set_double_if_absent("dooropener", 0);
  s.level.scene().set_double_if_absent("dooropener2", 640);
  s.level.call(door_opener_cues);
  ASSERT_EQ(s.level.sounds().size(), 2u);
  EXPECT_EQ(s.level.sounds()[0].sound, sound_id::crash);
  EXPECT_FLOAT_EQ(s.level.sounds()[0].frequency, 1.2f);
  // The step goes ordinary, quick, slow; with no dooropener3 in the scene, the slow door's swing
  // comes straight after the crash.
  EXPECT_EQ(s.level.sounds()[1].sound, sound_id::swing);
  EXPECT_FALSE(s.level.scene().has("dooropener"));
  EXPECT_FALSE(s.level.scene().has("dooropener2"));
}

TEST(GadgetCues, RedBlocksSoundOnTheirOwnChannels) {
  Stage s;
  s.level.scene().set_double_if_absent("redblock_death", 500);
  s.level.call(red_block_cue);
  ASSERT_EQ(s.level.sounds().size(), 2u);
  for (const level_test::PlayedSound& played : s.level.sounds()) {
    EXPECT_EQ(played.channel, played.sound == sound_id::crash ? 50 : 49) << "channels 51 and 50 counted from 1";
  }
  EXPECT_EQ(s.sounds_of(63), 1);
  EXPECT_FALSE(s.level.scene().has("redblock_death"));
}

TEST(GadgetCues, GeneratorCuesPlayInTheirOrderAndABatteryClearsTheRequest) {
  Stage s;
  s.level.f.total_time = 3;  // past the electrified battery's clock, which has no key anyway
  s.level.scene().set_int_if_absent("gen_on", 0);
  s.level.scene().set_int_if_absent("gen_off", 0);
  s.level.scene().set_int_if_absent("batteried", 0);
  s.level.text(s.tavik(), alt::Tavik::interact) = "4,battery";
  s.level.call(battery_and_generator_cues);
  // gen_on gives two sounds, door then electric, and gen_off gives one; batteried is silent and
  // only clears the interact text.
  ASSERT_EQ(s.level.sounds().size(), 3u);
  EXPECT_EQ(s.level.sounds()[0].sound, sound_id::door);
  EXPECT_FLOAT_EQ(s.level.sounds()[0].frequency, 1.6f);
  EXPECT_EQ(s.level.sounds()[1].sound, sound_id::electric);
  EXPECT_FLOAT_EQ(s.level.sounds()[2].frequency, 0.7f);
  EXPECT_EQ(s.level.text(s.tavik(), alt::Tavik::interact), "");
  for (const char* key : {"gen_on", "gen_off", "batteried"}) EXPECT_FALSE(s.level.scene().has(key)) << key;
}

TEST(GadgetCues, OnlyTheFirstLampsChestIsTestedAndThenAllTheLampsGoRed) {
  Stage s;
  Sprite* a = s.gadget(gadget_kind::pulley);
  Sprite* b = s.gadget(gadget_kind::pulley);
  for (Sprite* lamp : {a, b}) s.v(lamp, alt::Gadget::Pulley::lamp) = 1;
  s.v(a, alt::Gadget::Pulley::lamp_chest) = 3;
  s.v(b, alt::Gadget::Pulley::lamp_chest) = 5;
  // The second lamp belongs to chest 5, yet this key does nothing: the step builds the key name
  // from the first selected lamp, here disable_bulbchest_3.
  s.level.scene().set_int_if_absent("disable_bulbchest_5", 0);
  s.root();
  EXPECT_EQ(a->color.g, 255) << "chest 5 is not the first lamp's";
  s.level.scene().set_int_if_absent("disable_bulbchest_3", 0);
  s.root();
  EXPECT_EQ(a->color.g, 87);
  EXPECT_EQ(b->color.g, 87);
  // This lamp held 5, but once the first lamp's key is found the step resets every selected lamp.
  EXPECT_EQ(s.v(b, alt::Gadget::Pulley::lamp_chest), 0);
  EXPECT_FALSE(s.level.scene().has("disable_bulbchest_3"));
}

TEST(GadgetCues, TheRoomsAreaKeyComesFromItsPlaceGadget) {
  Stage s;
  Sprite* carrier = s.gadget(gadget_kind::place_gadget);
  // The step copies up to the first comma, so 21 is dropped; a text without a comma would be taken
  // whole.
  s.level.text(*carrier, alt::Gadget::params) = "mountain,21";
  s.root();
  EXPECT_EQ(global_cell_value(s.level.f, global_cell::scratch_list).text_or_empty(), "mountain");
}

TEST(GadgetCues, HoveringGadgetsDrawAFigureEight) {
  namespace H = alt::Gadget::GuideFlyHover;
  Stage s;
  Sprite* fly = s.gadget(gadget_kind::guide_fly_hover);
  s.v(fly, H::hover_centre_x) = 100;
  s.v(fly, H::hover_centre_y) = 200;
  // At 90 degrees x is 100 + 8 * cos 90 = 100 and y is 200 + 4 * sin 180 = 200, where the figure
  // crosses itself.
  s.v(fly, H::hover_angle) = 90;
  s.group(figure_eight_hover, gadget_kind::guide_fly_hover);
  EXPECT_EQ(fly->exact_x, 100) << "cos 90 is exactly 0";
  EXPECT_EQ(fly->exact_y, 200) << "sin 180 is exactly 0";
  // The angle advances only after the position is set, so the position above belongs to 90
  // degrees.
  EXPECT_DOUBLE_EQ(s.v(fly, H::hover_angle), 90 + 300 * kDt);
}

TEST(GadgetCues, GasLeavesTheProtagonistOncePerPass) {
  Stage s;
  // The step acts only on a gas value of exactly 1; with another value idle would keep its 3.
  s.v(&s.tavik(), alt::Tavik::gas) = 1;
  s.v(&s.tavik(), alt::Tavik::idle) = 3;
  s.level.call(protagonist_gas_reset);
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::gas), 0);
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::idle), 0);
}

}  // namespace
