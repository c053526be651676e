/*
 * Pins the two services of object_type_id.h: each colour component is clamped by itself, and a
 * type name is found only by an exact match, checked against the table's own rows and a few fixed
 * ids.
 */
#include "game/objects/object_type_id.h"

#include <gtest/gtest.h>

#include "game/objects/object_type_table.h"

namespace object_type_id_test {

TEST(MakeColor, ClampsEachComponentOnItsOwn) {
  EXPECT_EQ(make_color(300, -5, 128, 255), (Color{255, 0, 128, 255}));
  EXPECT_EQ(make_color(255, 255, 255, 255), kWhite);
  EXPECT_EQ(make_color(0, 256, -1, 1000), (Color{0, 255, 0, 255}));
}

TEST(GetObjectTypeId, EveryTypeNameGivesItsOwnId) {
  for (const ObjectTypeRow& row : object_type_rows()) EXPECT_EQ(get_object_type_id(row.name), row.id) << row.name;
  EXPECT_EQ(get_object_type_id("Demo"), 3);
  EXPECT_EQ(get_object_type_id("Randoms"), 33);
  EXPECT_EQ(get_object_type_id("Mother"), 67);
  EXPECT_EQ(get_object_type_id("NPC"), 86);
  EXPECT_EQ(get_object_type_id("Effects"), 87);
  EXPECT_EQ(get_object_type_id("Scroll"), 161);
}

TEST(GetObjectTypeId, AnythingElseIsMinusOne) {
  for (const char* name : {"", "npc", "NPC ", "N_", "Tavi", "Taviks", "Pausables", "Solids", "Actors",
                           "RoomBackdrops", "portraitcard"}) {
    EXPECT_EQ(get_object_type_id(name), -1) << '"' << name << '"';
  }
  // The explicit length 6 keeps the trailing zero byte in the key; without it this would be
  // "Tavik", id 116.
  EXPECT_EQ(get_object_type_id(std::string_view("Tavik\0", 6)), -1);
}

}  // namespace
