/*
 * Plants scene keys and gadgets on a fresh stage, runs one step of the game on them and reads back
 * the sounds, values and objects that came out. The bashed rocks and the padlocks go through
 * s.root(), so the conditions under which their reactions run are tested along with the reactions;
 * the vent and the countdown are called directly. The vent and countdown tests walk a table of
 * cases and build a new stage for each row, so no store or key carries over.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace small_gadget_reactions_test {

using gadget_test::Stage;

TEST(SmallGadgetReactions, BashedRocksCrumbleOnTheirChannelsShakeAndTheKeyGoes) {
  Stage s;
  // The number under the key is an x position, which rocks_bashed_feedback hands to both sounds.
  s.level.scene().set_double_if_absent("rocksbashed", 700);
  s.root();
  ASSERT_EQ(s.level.sounds().size(), 2u);
  EXPECT_EQ(s.level.sounds()[0].sound, 29);
  EXPECT_EQ(s.level.sounds()[0].channel, 44) << "channel 45 counted from 1";
  EXPECT_FLOAT_EQ(s.level.sounds()[0].frequency, 1.2f);
  EXPECT_EQ(s.level.sounds()[1].sound, 27);
  EXPECT_EQ(s.level.sounds()[1].channel, 45);
  FrameObject& scroll = s.level.first(type_id::Scroll);
  EXPECT_EQ(s.level.value(scroll, alt::Scroll::shake), 10);
  EXPECT_EQ(s.level.value(scroll, alt::Scroll::shakevel), 20);
  EXPECT_FALSE(s.level.scene().has("rocksbashed"));
}

// Padlocks mark the bolts and cogs whose x times y is their own, wherever those stand, and only
// while the room is starting.
TEST(SmallGadgetReactions, PadlocksMarkByTheProductOfThePositionWhileTheRoomStarts) {
  Stage s;
  // The padlock at (20, 30) has the product 600. So have 30 x 20 and 60 x 10, while 30 x 30 makes
  // 900 and stays unmarked.
  Sprite* cog_same_spot = s.gadget(gadget_kind::door_opener, 20, 30);
  Sprite* cog_mirrored = s.gadget(gadget_kind::door_opener, 30, 20);
  Sprite* bolt = s.gadget(gadget_kind::pulley, 60, 10);
  Sprite* elsewhere = s.gadget(gadget_kind::door_opener, 30, 30);
  s.gadget(gadget_kind::padlock, 20, 30);
  // The started room has to come first: after a starting pass the marks would already be 1 and the
  // check for 0 would prove nothing.
  s.level.global(global_value::level_started) = 1;
  s.root();
  EXPECT_EQ(s.v(cog_same_spot, alt::Gadget::DoorOpener::padlocked), 0) << "a started room links nothing";
  s.level.global(global_value::level_started) = 0;
  s.root();
  EXPECT_EQ(s.v(cog_same_spot, alt::Gadget::DoorOpener::padlocked), 1);
  EXPECT_EQ(s.v(cog_mirrored, alt::Gadget::DoorOpener::padlocked), 1);
  EXPECT_EQ(s.v(bolt, alt::Gadget::Pulley::padlocked), 1);
  EXPECT_EQ(s.v(elsewhere, alt::Gadget::DoorOpener::padlocked), 0);
}

TEST(SmallGadgetReactions, VentsPuffOnlyOnScreenAndSpendTheirStore) {
  // x is counted from the view's left edge; store and store_after are the vent's accumulator
  // before and after one call.
  struct Case {
    double x;
    bool hidden;
    double store;
    int puffs;
    double store_after;
  };
  const FrameObject* corner = nullptr;
  // A puff costs 15. In the first row 14 + 1 tick makes 15, which leaves 0; in the last nothing is
  // added, and 31 - 15 leaves 16 although that would pay for a second puff.
  const Case cases[] = {
      {300, false, 14, 1, 0},     // one tick on screen tips it over
      {300, true, 14, 0, 14},     // hidden: nothing builds up
      {-5000, false, 14, 0, 14},  // off screen
      {-5000, false, 31, 1, 16},  // a full store still puffs, one a pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + c.store);
    Stage s;
    corner = &s.level.first(type_id::ViewAnchor);
    Sprite* vent = s.gadget(gadget_kind::puff_vent, corner->exact_x + c.x, corner->exact_y + 300);
    vent->set_visible(!c.hidden);
    s.v(vent, alt::Gadget::PuffVent::accumulator) = c.store;
    s.each(puff_vent_update, vent);
    EXPECT_NEAR(s.v(vent, alt::Gadget::PuffVent::accumulator), c.store_after, 1e-9);
    ASSERT_EQ(s.made(type_id::Effects).size(), static_cast<size_t>(c.puffs));
    if (c.puffs == 1) {
      Sprite* puff = s.made(type_id::Effects)[0];
      EXPECT_EQ(s.level.value(*puff, alt::Effects::movedir), -90);
      EXPECT_GE(s.level.value(*puff, alt::Effects::movespeed), 100);
      EXPECT_LE(s.level.value(*puff, alt::Effects::movespeed), 400);
      // The puff's scale is random, so the test compares the two ratios with each other: width and
      // height must shrink alike.
      EXPECT_NEAR(puff->get_width() / puff->image_width(), puff->get_height() / puff->image_height(), 1e-3);
    }
  }
}

TEST(SmallGadgetReactions, ShowComponentsCountsDownAndACutsceneDropsIt) {
  struct Case {
    double ticks;
    double cutscene;
    bool stays;
    double after;
  };
  // With 30 one tick is taken off. With 1 the count reaches 0 and the key goes in the same call.
  // With -4 nothing is subtracted, but the closing check for 0 or less still removes the key.
  const Case cases[] = {{30, 0, true, 29}, {1, 0, false, 0}, {30, 1, false, 0}, {-4, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    Stage s;
    s.level.scene().set_double_if_absent("showcomponents", c.ticks);
    s.level.value(s.mother(), alt::Mother::cutscene) = c.cutscene;
    s.level.call(showcomponents_countdown);
    EXPECT_EQ(s.level.scene().has("showcomponents"), c.stays);
    if (c.stays) { EXPECT_NEAR(s.level.scene().get_number("showcomponents"), c.after, 1e-9); }
  }
}

}  // namespace
