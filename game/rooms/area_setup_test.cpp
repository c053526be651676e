/*
 * Runs finish_room_load on a level fixture and checks what it leaves behind: backdrops and rain
 * layers, the songs that start, and a marker prop turned into a decoration. Each test writes its
 * inputs (area row, story keys, scene keys, room width) before it calls finish(), because the load
 * reads them during that call. Music shows in two places: the channel recorder lists the songs
 * played, and column 3 of the music table holds the requested change of layer. The load also
 * removes keys it has used, so a repeated call needs them set again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>
#include <memory>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/rooms/recording_channels.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace area_setup_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using Op = RecordingChannels::Op;

// A level made ready for set-up calls: the constructor's commit gives made() a fresh start, and
// the recorder is created after the first step, so it holds nothing from before.
class SetUpStage : public LevelFixture {
 public:
  SetUpStage() : LevelFixture(LevelStart::game) {
    step();
    commit();
    channels = std::make_unique<RecordingChannels>(f);
    music = f.first_data<Array>(type_id::MusicTable);
    // With this mark at 0, start_room_music would call scan_music_folder; with it set, the names
    // written below are the ones that song numbers lead to.
    music->set_double2(4, 4, 1);  // the music folder was scanned
    for (int s = 1; s <= 40; ++s) music->set_string2(1, s, "song" + std::to_string(s));
    // Keys that already exist keep their value. A bgm_lock of 0 matters most here, since any other
    // number stops the area music from starting.
    for (const char* key : {"bgm_channel", "bgm_freq", "bgm_1", "bgm_2", "bgm_3", "bgm_4", "bgm_lock"}) {
      story().set_int_if_absent(key, 0);
    }
  }
  // The row has to be stored first: finish_room_load takes no row argument and reads it from the
  // location object when it builds the backdrops.
  void finish(int row) {
    value(first(type_id::LocationObject), alt::LocationObject::area_row) = row;
    call(finish_room_load);
  }
  // What the code made since the last commit, of any kind of object.
  std::vector<FrameObject*> made(int type) const {
    std::vector<FrameObject*> out;
    for (FrameObject* o : f.new_objects()) {
      if (o->type_id == type) out.push_back(o);
    }
    return out;
  }
  std::unique_ptr<RecordingChannels> channels;
  // Borrowed from the frame, not owned; tests read the requested layer, frequency and fade from
  // it.
  Array* music = nullptr;
};

TEST(AreaSetUp, EachAreaRowBuildsItsBackdropsAndSharedRowsBuildBoth) {
  struct Case {
    int row;
    // Expected number of new objects by type; a 0 entry checks that the row does not build that
    // type.
    std::map<int, size_t> counts;
  };
  const Case cases[] = {
      {13, {{type_id::SkyBand, 2}, {type_id::IsleBackdropB, 2}, {type_id::IsleBackdropA, 1}, {type_id::IsleBackdropE, 1},
            {type_id::Effects, 0}}},
      {14, {{type_id::SkyBand, 0}, {type_id::IsleBackdropB, 0}, {type_id::IsleBackdropE, 1}, {type_id::Effects, 1}}},
      {3, {{type_id::SkyBand, 4}, {type_id::VillageBackdropB, 1}, {type_id::VillageBackdropC, 1}, {type_id::VillageParallax, 1}}},
      {4, {{type_id::SkyBand, 3}, {type_id::VillageBackdropB, 0}, {type_id::VillageBackdropC, 1}}},
      {6, {{type_id::SkyBand, 5}, {type_id::ParallaxLayerA, 1}, {type_id::ParallaxLayerD, 1}}},
      {18, {{type_id::StraitSprite, 22}, {type_id::StraitBackdropB, 2}}},
      {21, {{type_id::SkyBand, 0}, {type_id::Effects, 0}}},
  };
  for (const Case& c : cases) {
    // A new level for each row keeps one row's backdrops out of the next row's counts.
    SetUpStage level;
    level.finish(c.row);
    for (const auto& [type, n] : c.counts) EXPECT_EQ(level.made(type).size(), n) << "row " << c.row << " type " << type;
  }
}

TEST(AreaSetUp, BackdropsTakeTheRoomSizeTileScaleAndOffsets) {
  SetUpStage level;
  // Set before finish(), as the backdrop takes its width from the room while it is being built.
  level.f.width = 2560;
  level.finish(1);
  ASSERT_EQ(level.made(type_id::FirstAreaBackdropC).size(), 1u);
  auto* c = dynamic_cast<TiledBackdrop*>(level.made(type_id::FirstAreaBackdropC)[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->get_width(), 2560);
  EXPECT_EQ(c->get_height(), 256);
  EXPECT_EQ(c->tile_scale_x, 2);
  EXPECT_EQ(c->tile_scale_y, 2);
  Sprite* band2 = level.created(type_id::SkyBand)[1];
  EXPECT_EQ(band2->color.r, 0);
  EXPECT_EQ(band2->color.g, 92);
  EXPECT_EQ(band2->color.b, 144);
  EXPECT_EQ(band2->get_frame(), 2);
}

TEST(AreaSetUp, RainLayersFollowTheRainKey) {
  SetUpStage level;
  level.story().set_int_if_absent("rain", 2);
  level.finish(0);
  EXPECT_EQ(level.made(type_id::RainLayerA).size(), 1u);
  EXPECT_EQ(level.made(type_id::RainLayerB).size(), 0u);
  // Starts a new count, so the checks below see only what the second set-up makes.
  level.commit();
  level.story().set_int("rain", 1);
  level.finish(0);
  ASSERT_EQ(level.made(type_id::RainLayerB).size(), 1u);
  EXPECT_EQ(level.made(type_id::RainLayerB)[0]->layer, &level.f.layer(level_layer::text));
  EXPECT_EQ(level.made(type_id::RainLayerB)[0]->color.a, 127);
}

// After the midway point the first half's song gives way; a cutscene holds the area music back
// unless the scene asks for it.
TEST(AreaSetUp, TheAreaMusicStartsFromTheZonesRow) {
  // The row splits into name text 4151, song 23 and frequency 1.5. Because "-midway" is present,
  // song 23 is swapped for 34.
  SetUpStage level;
  level.story().set_string_if_absent("set_area_and_music", "x,4151,23,1.5");
  level.story().set_int_if_absent("-midway", 1);
  level.finish(0);
  EXPECT_EQ(level.global_text(global_text::area_name_text), "4151");
  ASSERT_FALSE(level.channels->of(Op::play).empty());
  EXPECT_EQ(level.channels->of(Op::play)[0].name, "song34");
  EXPECT_EQ(level.music->get2(3, 1).as_number(), 1);  // the main layer requested
  EXPECT_EQ(level.music->get2(3, 2).as_number(), 1.5);
  // The fade-out rate that a room load passes, 2 levels a second.
  EXPECT_EQ(level.music->get2(3, 4).as_number(), 2);
  EXPECT_FALSE(level.story().has("set_area_and_music"));

  SetUpStage scene;
  scene.value(scene.first(type_id::Mother), alt::Mother::cutscene) = 1;
  scene.story().set_string_if_absent("set_area_and_music", "x,4151,5,1");
  scene.finish(0);
  EXPECT_TRUE(scene.channels->of(Op::play).empty());
  // The held-back call removed the row as well, so it is written again; this time
  // "transition_music" lifts the hold and is used up.
  scene.story().set_string_if_absent("set_area_and_music", "x,4151,5,1");
  scene.scene().set_int_if_absent("transition_music", 1);
  scene.finish(0);
  ASSERT_FALSE(scene.channels->of(Op::play).empty());
  EXPECT_EQ(scene.channels->of(Op::play)[0].name, "song5");
  EXPECT_FALSE(scene.scene().has("transition_music"));
}

TEST(AreaSetUp, ALoadedGameGetsItsSavedSongLayersBack) {
  SetUpStage level;
  // Presence alone marks a loaded game, so the value 0 serves.
  level.scene().set_int_if_absent("loadedsomething", 0);
  // These keys exist from the constructor, so they are overwritten here; an if-absent call would
  // leave them at 0. Layer 3 stays 0 and adds no play to the list below.
  level.story().set_int("bgm_1", 4);
  level.story().set_string("bgm_2", "song6");  // layers 2 to 4 keep their song's name
  level.story().set_int("bgm_4", 8);
  level.story().set_int("bgm_channel", 62);
  level.story().set_double("bgm_freq", 1.25);
  level.story().set_string_if_absent("set_music", "400,1,2,3");  // not for a loaded game
  level.finish(0);
  std::vector<std::string> names;
  for (const auto& c : level.channels->of(Op::play)) names.push_back(c.name + "@" + std::to_string(c.channel));
  // The main layer's restart comes first, with no song loaded yet.
  EXPECT_EQ(names, (std::vector<std::string>{"@59", "song4@58", "song6@60", "song8@62"}));
  // Marks above 60 have 59 taken off: 62 - 59 = 3.
  EXPECT_EQ(level.music->get2(3, 1).as_number(), 3);  // channel mark 62: layer 3
  EXPECT_EQ(level.music->get2(3, 2).as_number(), 1.25);
  EXPECT_FALSE(level.scene().has("loadedsomething"));
  // Removed although it was not played, so it cannot start its songs at a later room load.
  EXPECT_FALSE(level.story().has("set_music"));
}

TEST(AreaSetUp, EyeMarkersBecomeMirroredEyeDecorations) {
  SetUpStage level;
  Sprite* marker = level.place(type_id::RoomProp, 300, 200, level_layer::front);
  marker->set_animation("9");
  marker->force_frame(101);
  // A negative width mirrors the marker, and the decoration made from it must keep that sign.
  marker->set_width(-static_cast<float>(marker->image_width()));
  level.finish(0);
  ASSERT_EQ(level.created(type_id::AnimatedDecor).size(), 1u);
  Sprite* eyes = level.created(type_id::AnimatedDecor)[0];
  EXPECT_EQ(eyes->get_animation_name(), "EyesC2");
  EXPECT_LT(eyes->get_width(), 0);
  EXPECT_EQ(eyes->layer, &level.f.layer(level_layer::front));
  EXPECT_TRUE(marker->is_destroyed());
}

}  // namespace
