// What the player changes in a room with these gadgets (an opened chest, a roadblock opened for
// good, a broken rock) is written by the gadgets, saved, and read back by the room's placement
// when the save is continued.

#include <string>

#include "game/gadgets/gadgets.h"
#include "game/kit/function_groups.h"
#include "game/rooms/room_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadget_progress_test {

using namespace room_test;

bool of_kind(FrameObject& o, int kind) { return value(o, alt::Gadget::kind) == kind; }

TEST(GadgetProgress, AChestARoadblockAndARockStayAsLeftAfterASaveIsContinued) {
  RoomStage level;
  LevelFileWriter room = floor_room();
  LevelRecord chest = named(13, 900, 500, "2");
  chest.width = 1;
  LevelRecord rock = named(4, 1000, 480);
  rock.width = rock.height = 72;
  room.add(zone(300, kFloorTop, 32, 32, "1"));
  room.add(chest).add(named(8, 640, 300, "7,600,0,0,64,1,1,0")).add(rock);
  level.write(room, "29+");
  ASSERT_GT(level.load(), 0);
  level.set_story("stackslots", 1);
  auto gadget = [&](int kind) {
    auto found = level.live_where(type_id::Gadget, [&](FrameObject& o) { return of_kind(o, kind); });
    return found.empty() ? nullptr : found[0];
  };
  ASSERT_NE(gadget(gadget_kind::chest), nullptr);
  ASSERT_NE(gadget(gadget_kind::bashable_rock), nullptr);

  // The roadblock is opened, the rock broken, the chest opened.
  level.text(level.first(type_id::Tavik), alt::Tavik::interact) = "7,roadblock";
  Sprite* breaker = level.place(type_id::Randoms, 1000, 480);
  level.value(*breaker, alt::Randoms::HitBox::attack) = attack_kind::rock_breaker;
  level.run(20);
  FrameObject& c = *gadget(gadget_kind::chest);
  level.value(c, alt::Gadget::Chest::use_mark) = 1;
  for (alt::ValueSlot slot : {alt::Mother::stop, alt::Mother::movestate, alt::Mother::move1}) {
    level.value(level.first(type_id::Mother), slot) = 0;
  }
  level.value(level.first(type_id::ControlState), alt::ControlState::Play::hold_interact) = 1;
  level.call([&] {
    SelectionGuard guard(level.f, type_id::Gadget, SelectionStart::keep);
    keep_selected(level.f.instances(type_id::Gadget), [](FrameObject& o) { return of_kind(o, gadget_kind::chest); });
    chest_events(level.f);
  });
  const char* keys[] = {"7+roadblock", "chest+house+29+900+500", "boulders+house+29+"};
  for (const char* key : keys) ASSERT_TRUE(level.story().has(key)) << key;
  EXPECT_EQ(level.story().get_string("boulders+house+29+"), "480000,");

  level.call([&] { save_game_call(level.f, 1); });
  for (const char* key : keys) level.story().remove(key);
  level.global(global_value::restart_slot) = 1;
  // A trigger that named nothing here must not reach a roadblock of that id in the next room.
  level.text(level.first(type_id::Tavik), alt::Tavik::interact) = "99,roadblock";
  ASSERT_GT(level.request(""), 0);
  EXPECT_EQ(level.text(level.first(type_id::Tavik), alt::Tavik::interact), "");
  for (const char* key : keys) EXPECT_TRUE(level.story().has(key)) << key;

  EXPECT_EQ(gadget(gadget_kind::bashable_rock), nullptr) << "a broken rock stays broken";
  FrameObject* opened = gadget(gadget_kind::chest);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(sprite_of(*opened).get_frame(), 2);
  EXPECT_EQ(level.value(*opened, alt::Gadget::Chest::state), 1);
  FrameObject* roadblock = gadget(gadget_kind::roadblock);
  ASSERT_NE(roadblock, nullptr);
  for (int i = 0; i < 30 && level.value(*roadblock, alt::Gadget::Roadblock::open_state) != 2; ++i) level.step();
  EXPECT_EQ(level.value(*roadblock, alt::Gadget::Roadblock::open_state), 2);
  EXPECT_EQ(roadblock->exact_x, 704) << "at its far end from the start";
  EXPECT_EQ(sprite_of(*roadblock).get_frame(), 13);
}

}  // namespace
