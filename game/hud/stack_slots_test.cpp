#include <gtest/gtest.h>

#include "game/kit/function_groups.h"
#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace stack_slots_test {

using hud_test::pieces;
using level_test::LevelFixture;

struct Stacks {
  LevelFixture level{level_test::LevelStart::game};
  Stacks(double slots, double active) {
    hud_test::start(level);
    Hashtable& story = level.story();
    story.set_double("stackslots", slots);
    story.set_double("stackactive", active);
    story.set_double("stackslot1", 2);
    story.set_double("stackslot2", 3);
    story.set_double("stackslot3", 4);
  }
  Sprite& piece(double kind) { return *pieces(level, kind).at(0); }
  double story(const char* key) { return level.story().get_number(key); }
  int sounds_of(int sound) { return hud_test::sounds_played(level, sound); }
};

// Three slots, one active: slot 1 shows its item's active frame (2i - 1) and pulses grey as the
// last active slot; slots 2 and 3 show their spent frames (2i); cursor and charge bar stand over
// slot 2, 40 pixels right of slot 1.
TEST(StackSlots, IconsShowActiveAndSpentSlots) {
  Stacks t(3, 1);
  t.level.run(2);
  EXPECT_EQ(t.piece(hud_piece_kind::stack_slot_1).get_frame(), 3);
  EXPECT_EQ(t.piece(hud_piece_kind::stack_slot_2).get_frame(), 6);
  EXPECT_EQ(t.piece(hud_piece_kind::stack_slot_3).get_frame(), 8);
  EXPECT_LE(t.piece(hud_piece_kind::stack_slot_1).color.r, 255);
  EXPECT_EQ(t.piece(hud_piece_kind::stack_slot_2).color.r, 255);
  EXPECT_TRUE(t.piece(hud_piece_kind::stack_cursor).is_visible());
  EXPECT_TRUE(t.piece(hud_piece_kind::stack_frame).is_visible());
  EXPECT_EQ(t.piece(hud_piece_kind::stack_cursor).exact_x - t.piece(hud_piece_kind::stack_slot_1).exact_x, 40);
  EXPECT_EQ(t.piece(hud_piece_kind::stack_charge_bar).get_height(), 6);

  // No slots: everything hidden.
  t.level.story().set_double("stackslots", 0);
  t.level.story().set_double("stackactive", 0);
  t.level.step();
  for (double kind : {hud_piece_kind::stack_frame, hud_piece_kind::stack_slot_1, hud_piece_kind::stack_cursor,
                      hud_piece_kind::stack_charge_bar}) {
    EXPECT_FALSE(t.piece(kind).is_visible()) << kind;
  }
}

// A full meter (1000) re-activates one slot after 15/60 s with sound 129 and a burst; the charge
// beyond 1000 carries over, and is dropped once every slot is active again.
TEST(StackSlots, FullMeterRevivesASlotAfterACountdown) {
  Stacks t(2, 1);
  t.level.story().set_double("stackcharge", 1450);
  t.level.step();
  EXPECT_EQ(t.story("stackcharge"), 450);
  EXPECT_TRUE(t.level.story().has("revivestackslot"));
  EXPECT_EQ(t.piece(hud_piece_kind::stack_charge_bar).get_width(), 30);
  t.level.run(13);
  EXPECT_EQ(t.story("stackactive"), 1);
  t.level.run(2);
  EXPECT_EQ(t.story("stackactive"), 2);
  EXPECT_FALSE(t.level.story().has("revivestackslot"));
  EXPECT_EQ(t.sounds_of(129), 1);
  t.level.step();
  EXPECT_EQ(t.story("stackcharge"), 0);
  int bursts = 0;
  for (FrameObject* e : t.level.all(type_id::Effects)) bursts += value(*e, alt::Effects::type) == -88044 ? 1 : 0;
  EXPECT_EQ(bursts, 1);
}

// A charge completed during a cutscene waits 30/60 s, counted only once the cutscene is over.
TEST(StackSlots, ReviveWaitsForTheCutscene) {
  Stacks t(3, 1);
  FrameObject& mother = t.level.first(type_id::Mother);
  t.level.value(mother, alt::Mother::cutscene) = 1;
  t.level.story().set_double("stackcharge", 1000);
  t.level.run(40);
  EXPECT_EQ(t.story("revivestackslot"), 30);
  t.level.value(mother, alt::Mother::cutscene) = -1;
  t.level.run(29);
  EXPECT_EQ(t.story("stackactive"), 1);
  t.level.run(2);
  EXPECT_EQ(t.story("stackactive"), 2);
}

// Half a second after a slot is spent the HUD warns once (sound 130 and a red flash), and only
// while the protagonist lives.
TEST(StackSlots, SpendWarningFiresOnceWhileAlive) {
  for (double health : {50.0, 0.0}) {
    Stacks t(3, 2);
    t.level.value(t.piece(hud_piece_kind::stack_cursor), alt::HudPiece::StackCursor::spend_warning) = 1;
    t.level.value(t.level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = health;
    t.level.run(28);
    EXPECT_EQ(t.sounds_of(130), 0) << health;
    t.level.run(20);
    EXPECT_EQ(t.sounds_of(130), health > 0 ? 1 : 0) << health;
  }
}

// A slot's item is read from the one lower-case key, whatever spelling wrote it.
TEST(StackSlots, ItemKeysAreReadInLowerCase) {
  Stacks t(1, 1);
  t.level.story().set_double("StackSlot1", 15);  // uncached writes lower-case their key
  t.level.step();
  EXPECT_EQ(t.piece(hud_piece_kind::stack_slot_1).get_frame(), 29);
  t.level.call([&] { count_stack_slot_item_call(t.level.f, 15); });
  EXPECT_EQ(t.level.global(global_value::scratch_state), 1);
}

}  // namespace
