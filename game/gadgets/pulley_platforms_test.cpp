/*
 * Drives a platform without a pulley, by passing drive_pulley_platforms the numbers a pulley would
 * report and then running the platform group. A drive lasts for one pass: it marks the platform,
 * the group moves it, and pass() clears the mark, so a pass with no drive before it sends the
 * platform home.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace pulley_platforms_test {

using gadget_test::Stage;
namespace P = alt::Gadget::PulleyPlatform;

struct PlatformStage : Stage {
  explicit PlatformStage(double direction = 0) {
    platform = gadget(gadget_kind::pulley_platform, 500, 400);
    v(platform, P::pulley) = 3;
    v(platform, P::track_length) = 200;
    v(platform, P::track_dir) = direction;
    mother().set_position(100, 100);  // away from the track
    // This pass does the set-up, which takes (500, 400) as the home position and makes the
    // obstacle box.
    pass();
  }
  void drive(double stop, double progress) {
    level.call([&] {
      numbers_call(level.f, drive_pulley_platforms, {type_id::Gadget}, {3, stop, progress}, 3);
    });
  }
  // The kind's group, then the per-pass clearing the root does after it.
  void pass() {
    group(pulley_platform_group, gadget_kind::pulley_platform);
    // If the mark stayed, the platform would keep to its last fraction and never return home.
    v(platform, P::driven) = 0;
  }
  Sprite* platform = nullptr;
};

TEST(PulleyPlatforms, APlatformFollowsItsPulleyAndStandsAtHomeOtherwise) {
  PlatformStage s;
  Sprite* box = s.made(type_id::ObstacleBox).at(0);
  EXPECT_EQ(s.v(box, alt::ObstacleBox::hangable), 1);
  s.level.commit();
  s.pass();
  EXPECT_EQ(box->exact_x, s.platform->get_box_edge(BoxEdge::left)) << "placed once it is listed";
  s.drive(0, 0.5);
  s.pass();
  EXPECT_EQ(s.platform->exact_x, 600);
  EXPECT_EQ(box->exact_x, s.platform->get_box_edge(BoxEdge::left)) << "its box follows";
  s.pass();
  EXPECT_EQ(s.platform->exact_x, 500) << "not driven: at home";
  // Progress 0.25 alone would give 550, but a stop above 0 sets stay_far, which overrides the
  // fraction and which no later drive clears.
  s.drive(1, 0.25);
  s.pass();
  EXPECT_EQ(s.platform->exact_x, 700) << "a stop keeps it at the far end";
  s.drive(0, 0.1);
  s.pass();
  EXPECT_EQ(s.platform->exact_x, 700);
}

TEST(PulleyPlatforms, AVerticalTrackNeverMovesTheXAndNoDriveRunsWithTheGadgetsOff) {
  PlatformStage s(90);
  s.drive(0, 0.5);
  s.pass();
  EXPECT_EQ(s.platform->exact_x, 500);
  EXPECT_EQ(s.platform->exact_y, 500);
  s.level.set_flag(level_flag::gameplay_group_list, false);
  // Had this drive been taken, the platform would stand at 400 + 150 = 550; it is refused, so the
  // pass finds the platform undriven.
  s.drive(0, 0.75);
  s.pass();
  EXPECT_EQ(s.platform->exact_y, 400);
}

TEST(PulleyPlatforms, PushingTheProtagonistIntoAWallStepsBackAndAsksThePulleyToStop) {
  PlatformStage s;
  FrameObject& body = s.mother();
  body.set_position(s.platform->exact_x + 18, s.platform->exact_y + 10);  // feet sunk into its top
  ASSERT_TRUE(s.platform->overlaps(body));
  // The step back restores the body from these two values, so they have to match its position
  // beforehand.
  s.v(&body, alt::Mother::x) = body.exact_x;
  s.v(&body, alt::Mother::y) = body.exact_y;
  // A wall 5 pixels ahead of the protagonist; the platform moves 10.
  const double left = body.get_box_edge(BoxEdge::right) + 5, top = body.get_box_edge(BoxEdge::top);
  Sprite* wall = s.level.place(type_id::ObstacleBox, left, top, level_layer::collisions);
  wall->set_width(200);
  wall->set_height(static_cast<float>(body.get_box_edge(BoxEdge::bottom) - body.get_box_edge(BoxEdge::top)));
  place_by_box_corner(*wall, left, top);
  ASSERT_FALSE(wall->overlaps(body));
  s.drive(0, 0.05);
  s.pass();
  EXPECT_EQ(s.platform->exact_x, 500) << "back where it was";
  EXPECT_TRUE(s.level.scene().has("stopthepulley_3"));
}

}  // namespace
