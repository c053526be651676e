/*
 * Checks how a Frame keeps its objects from creation to removal and how frame_step orders that
 * work. create_object puts an object on its layer and queues it, add_new_objects enters it in its
 * type and group lists, destroy queues it for removal, and flush_destroyed or clear_instances
 * frees it. Probe::alive counts living objects throughout, so a leak or a double free shows as a
 * wrong count. RecordingData and TestFrame can write to one shared log, from which the order of a
 * step is read.
 */
#include "runtime/scene/frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/scene/frame_step.h"

namespace frame_test {

constexpr int kGroupA = kFirstGroupListId + 2;
constexpr int kGroupB = kFirstGroupListId + 5;
// Type and group lists are reached through one range of ids, the groups from kFirstGroupListId up;
// the 0 ends the array.
const int kTwoGroups[] = {kGroupA, kGroupB, 0};

// An object kind that counts how many of it are alive, to see what the frame frees.
class Probe : public FrameObject {
 public:
  Probe(int type, uint32_t extra_flags = 0) : FrameObject(0, 0, type) {
    flags |= extra_flags;
    ++alive;
  }
  ~Probe() override { --alive; }
  static int alive;
};
// The count outlives each test, so a Probe left behind by one would upset the counts of the next.
int Probe::alive = 0;

// Records the order in which the step calls the descriptor and the frame.
struct Calls {
  std::vector<std::string> log;
};

class RecordingData : public FrameData {
 public:
  explicit RecordingData(Calls& calls) : calls_(calls) {}
  void on_start(Frame& f) override {
    calls_.log.push_back("start" + std::to_string(f.frame_counter));
    // create_object drops an object when the frame has no layer, so a frame without one gets it
    // here, before its first events.
    if (f.layer_count() == 0) f.add_layer("only", 1.0, 1.0, true);
  }
  void on_first_frame(Frame&) override { calls_.log.push_back("first"); }
  void on_pre_update(Frame&) override { calls_.log.push_back("pre"); }
  void handle_events(Frame& f) override {
    calls_.log.push_back("events" + std::to_string(f.frame_counter));
    if (on_events) on_events(f);
  }
  std::function<void(Frame&)> on_events;

 private:
  Calls& calls_;
};

class TestFrame : public Frame {
 public:
  explicit TestFrame(Calls* calls = nullptr) : calls_(calls) {}
  void set_frame_index(int) override {}
  // Stands in for the object update with a log entry; with a null log, as in the fixture, it does
  // nothing.
  void update_objects() override {
    if (calls_ != nullptr) calls_->log.push_back("update");
  }

 private:
  Calls* calls_;
};

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    frame.width = frame.height = 2048;
    // Indexes 0 to 10 give the clamping test a known last layer. Coefficients of 1.0 keep the
    // layer offsets at 0 wherever the view scrolls.
    for (int i = 0; i < 11; ++i) frame.add_layer("L" + std::to_string(i), 1.0, 1.0, true);
  }
  ~FrameTest() override {
    // Survivors outlive clear_instances by design; the test hands them back itself.
    frame.clear_instances();
    // After the clear a survivor is listed under its type and no longer under its groups, so
    // walking every list frees it once. A leftover group entry would free it a second time.
    for (int id = 0; id < kTypeListCount; ++id) {
      InstanceList& list = frame.instances(id);
      for (int i = 0; i < list.size(); ++i) list.instance(i)->dealloc();
      list.reset_to_empty();
    }
    EXPECT_EQ(Probe::alive, 0);
  }
  bool listed(int id, const FrameObject* o) {
    InstanceList& list = frame.instances(id);
    for (int i = 0; i < list.size(); ++i) {
      if (list.instance(i) == o) return true;
    }
    return false;
  }
  // The depth list is circular with the layer's bare link as head, so the walk stops on meeting
  // the head again, at once for an empty layer.
  static bool on_layer(const Layer& l, const FrameObject* o) {
    for (const DepthLink* link = l.sentinel.next; link != &l.sentinel; link = link->next) {
      if (link == o) return true;
    }
    return false;
  }

  TestFrame frame;
};


TEST_F(FrameTest, CreatedObjectsAreOnTheirLayerAtOnceAndListedAfterTheCommit) {
  Probe* p = new Probe(5);
  p->groups = kTwoGroups;
  EXPECT_EQ(frame.create_object(p, 3), p);
  EXPECT_EQ(p->frame, &frame);
  EXPECT_EQ(p->layer, &frame.layer(3));
  EXPECT_TRUE(on_layer(frame.layer(3), p));
  EXPECT_FALSE(listed(5, p));
  EXPECT_EQ(frame.instances(5).first(), nullptr);

  frame.add_new_objects();
  EXPECT_TRUE(listed(5, p));
  EXPECT_TRUE(listed(kGroupA, p));
  EXPECT_TRUE(listed(kGroupB, p));
  EXPECT_EQ(frame.instances(kGroupB).selected_count(), 1);
  EXPECT_TRUE(frame.new_objects().empty());
}

TEST_F(FrameTest, LayerIndexesAreClamped) {
  Probe* high = new Probe(1);
  Probe* low = new Probe(1);
  // With eleven layers, 99 is brought down to 10 and -4 up to 0.
  frame.create_object(high, 99);
  frame.create_object(low, -4);
  EXPECT_EQ(high->layer, &frame.layer(10));
  EXPECT_EQ(low->layer, &frame.layer(0));
  testing::internal::CaptureStdout();
  Probe* named = new Probe(1);
  // Names are compared lower-cased, so l7 finds L7 without a message; the captured log must hold
  // the miss of nope and nothing else.
  frame.create_object_layer_name(named, "l7");
  frame.create_object_layer_value(new Probe(1), Value(std::string("nope")));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(named->layer, &frame.layer(7));
  EXPECT_EQ(log, "Could not find layer: nope\n");
  frame.add_new_objects();
}

TEST_F(FrameTest, DestroyedObjectsStayUntilTheNextFlush) {
  Probe* keep = new Probe(2);
  Probe* gone = new Probe(2);
  gone->groups = kTwoGroups;
  frame.create_object(keep, 0);
  frame.create_object(gone, 1);
  frame.add_new_objects();

  gone->destroy();
  gone->destroy();  // queued once
  EXPECT_EQ(frame.destroyed_objects().size(), 1u);
  EXPECT_TRUE(gone->is_destroyed());
  EXPECT_TRUE(listed(2, gone));
  EXPECT_TRUE(on_layer(frame.layer(1), gone));

  // The flush has to take the object out of its type list, its group lists and its layer; an entry
  // left in one of them would point at freed memory.
  frame.flush_destroyed();
  EXPECT_EQ(Probe::alive, 1);
  EXPECT_EQ(frame.instances(2).size(), 1);
  EXPECT_EQ(frame.instances(kGroupA).size(), 0);
  EXPECT_EQ(frame.layer(1).object_count, 0);

  // The stand-in of an empty list, in no frame, is never marked: every empty list shows it.
  default_sprite_object().destroy();
  EXPECT_FALSE(default_sprite_object().is_destroyed());
  EXPECT_TRUE(frame.destroyed_objects().empty());
}

TEST_F(FrameTest, ObjectMadeAndDestroyedInOneEventIsCommittedThenRemoved) {
  Probe* p = new Probe(3);
  frame.create_object(p, 0);
  // The object is destroyed while it still waits to be listed. The commit must list it and leave
  // the freeing to the flush; freeing it in both would take alive to -1.
  p->destroy();
  frame.add_new_objects();
  EXPECT_TRUE(listed(3, p));  // the commit after the event lists it
  EXPECT_TRUE(on_layer(frame.layer(0), p));
  frame.flush_destroyed();
  EXPECT_EQ(frame.instances(3).size(), 0);
  EXPECT_EQ(Probe::alive, 0);
}

TEST(FrameWithoutLayers, CreationIsLoggedAndTheObjectDropped) {
  TestFrame frame;
  Probe* p = new Probe(4);
  testing::internal::CaptureStdout();
  FrameObject* back = frame.create_object(p, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot create object without a layer: 4\n");
  // The caller may still set it up during its event; nothing lists or draws it.
  ASSERT_EQ(back, p);
  back->set_position(10, 20);
  // Destroying the dropped object as well must still free it exactly once: alive ends at 0, not at
  // 1 or -1.
  back->destroy();
  frame.add_new_objects();
  EXPECT_EQ(frame.instances(4).size(), 0);
  frame.flush_destroyed();
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(FrameTest, FrameChangeKeepsOnlySurvivorsWithTheirContents) {
  Probe* a = new Probe(7, kFlagSurvivesFrameChange);
  // b shares its type with survivors but lacks the flag, so it goes: the flag decides object by
  // object.
  Probe* b = new Probe(7);
  Probe* c = new Probe(7, kFlagSurvivesFrameChange);
  Probe* other = new Probe(9);
  Probe* doomed = new Probe(7, kFlagSurvivesFrameChange);
  a->groups = kTwoGroups;
  for (Probe* p : {a, b, c, other, doomed}) frame.create_object(p, 2);
  frame.add_new_objects();
  a->alterables->strings[3] = "kept";
  c->alterables->values[1] = 42.0;
  doomed->destroy();  // destroyed before the change: it goes even though its type survives
  // Still queued and in no list, yet the clear has to free it too: of the six probes only a and c
  // remain.
  Probe* uncommitted = new Probe(9);
  frame.create_object(uncommitted, 0);
  frame.pending_frame_index = 1;
  frame.frame_counter = 12;
  // A centre of 900.0 puts view_left at 260, so the 0 expected after the clear proves a reset.
  frame.set_display_center_x(900.0);

  frame.clear_instances();
  EXPECT_EQ(Probe::alive, 2);
  InstanceList& list = frame.instances(7);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.first(), a);
  EXPECT_EQ(list.instance(1), c);
  EXPECT_EQ(list.selected_count(), 2);
  EXPECT_EQ(a->layer, nullptr);
  EXPECT_EQ(a->alterables->strings[3], "kept");
  EXPECT_EQ(c->alterables->values[1], 42.0);
  EXPECT_EQ(frame.instances(kGroupA).size(), 0);  // no longer a member of its groups
  EXPECT_EQ(frame.instances(9).size(), 0);
  EXPECT_EQ(frame.layer_count(), 0);
  EXPECT_EQ(frame.pending_frame_index, -1);
  EXPECT_EQ(frame.frame_counter, 0);
  EXPECT_EQ(frame.view_left, 0);
  EXPECT_EQ(frame.width, 2048);  // the size stays

  // A survivor in a frame without its layer answers depth and layer operations by doing nothing.
  a->move_to_front();
  a->set_layer(0);
  EXPECT_EQ(a->layer, nullptr);
}

TEST_F(FrameTest, ViewFollowsTheDisplayCentreTruncatingTowardZero) {
  struct Case {
    double centre;
    int left;
  };
  // The results fit truncate(centre - 639.5): 639.4 gives -0.1 and so 0, 100.0 gives -539.5 and so
  // -539, 1000.7 gives 361.2 and so 361. The view is not held inside the frame, so it may be
  // negative.
  for (const Case& c : {Case{640.0, 0}, Case{639.4, 0}, Case{100.0, -539}, Case{1000.7, 361}}) {
    frame.set_display_center_x(c.centre);
    EXPECT_EQ(frame.view_left, c.left) << c.centre;
  }
  frame.set_display_center_y(0.0);
  EXPECT_EQ(frame.view_top, -359);
  testing::internal::CaptureStdout();
  // A negative size is taken as given, and width2 and height2 receive the same numbers.
  frame.set_size(3000, -5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set frame size: 3000 -5\n");
  EXPECT_EQ(frame.width2, 3000);
  EXPECT_EQ(frame.height2, -5);
}

TEST(FrameStep, RunsTheHandlersInOrderAndRemovesBeforeTheEvents) {
  Calls calls;
  TestFrame frame(&calls);
  RecordingData data(calls);
  frame.frame_data = &data;
  Probe* p = nullptr;
  // The first events commit the object themselves before destroying it, so it is still listed when
  // the step ends and the next step's flush has something to remove.
  data.on_events = [&](Frame& f) {
    if (f.frame_counter == 0) {
      p = new Probe(1);
      f.create_object(p, 0);
      f.add_new_objects();
      p->destroy();
    } else if (f.frame_counter == 1) {
      // Destroyed during the previous step, gone before these events.
      calls.log.push_back("count" + std::to_string(f.instances(1).size()));
    }
  };
  frame.last_key = 65;
  EXPECT_TRUE(frame_step(frame, 0.25));
  EXPECT_EQ(frame.frame_counter, 1);
  EXPECT_EQ(frame.last_key, -1);
  EXPECT_EQ(frame.instances(1).size(), 1);  // still listed (and drawn) at the end of its step
  // The flag changes only the result: the second step still runs its handlers, removes the object
  // and adds its time.
  frame.end_flag = true;
  EXPECT_FALSE(frame_step(frame, 0.5));
  EXPECT_EQ(frame.total_time, 0.75);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"start0", "update", "first", "events0", "pre",
                                                 "update", "events1", "count0"}));
  EXPECT_EQ(Probe::alive, 0);
  frame.clear_instances();
}

TEST(FrameStep, LayersFollowTheViewByTheirCoefficients) {
  TestFrame frame;
  // This reference is used after the second add_layer, so adding a layer must not move the earlier
  // ones in memory.
  Layer& world = frame.add_layer("world", 1.0, 1.0, true);
  Layer& far = frame.add_layer("far", 0.5, 0.25, true);
  frame.view_left = -3;
  frame.view_top = 101;
  frame.update_layer_scroll();
  EXPECT_EQ(frame.applied_scroll_x, -3);
  // A coefficient of 1.0 cancels the scroll, -3 - (-3) = 0, while 0.25 on 101 gives 25.25, cut to
  // 25, and an offset of 76.
  EXPECT_EQ(world.offset_x, 0);
  EXPECT_EQ(far.offset_x, -3 - (-1));  // truncate(-1.5) is -1
  EXPECT_EQ(far.offset_y, 101 - 25);
  frame.clear_instances();
}

}  // namespace frame_test
