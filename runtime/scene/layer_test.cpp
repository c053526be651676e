#include "runtime/scene/layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/platform/log.h"
#include "runtime/scene/frame.h"

namespace layer_test {

class TestFrame : public Frame {
 public:
  void set_frame_index(int) override {}
};

// A frame with a few layers and helpers to put plain objects on them.
class LayerTest : public ::testing::Test {
 protected:
  LayerTest() {
    frame.width = frame.height = 1024;
    for (int i = 0; i < 3; ++i) frame.add_layer("Layer" + std::to_string(i), 1.0, 1.0, true);
  }
  ~LayerTest() override {
    frame.clear_instances();
    for (FrameObject* o : loose) o->dealloc();
  }
  FrameObject* place(int layer_index = 0) {
    FrameObject* o = new FrameObject(0, 0, 1);
    frame.add_object(o, &frame.layer(layer_index));
    return o;
  }
  FrameObject* unplaced() {
    loose.push_back(new FrameObject(0, 0, 1));
    return loose.back();
  }
  static std::vector<FrameObject*> order(Layer& l) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : l) out.push_back(o);
    return out;
  }
  static std::vector<DepthKey> keys(Layer& l) {
    std::vector<DepthKey> out;
    for (FrameObject* o : l) out.push_back(o->depth_key);
    return out;
  }

  TestFrame frame;
  std::vector<FrameObject*> loose;
};

constexpr DepthKey kStart = 2147483647;
constexpr DepthKey kStep = 100000;


TEST_F(LayerTest, KeysStartMidRangeAndStepFromEitherEnd) {
  FrameObject* a = place();
  FrameObject* b = place();
  FrameObject* c = place();
  EXPECT_EQ(keys(frame.layer(0)), (std::vector<DepthKey>{kStart, kStart + kStep, kStart + 2 * kStep}));
  c->move_to_back();
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{c, a, b}));
  EXPECT_EQ(c->depth_key, kStart - kStep);
  a->move_to_front();
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{c, b, a}));
  EXPECT_EQ(frame.layer(0).object_count, 3);
  EXPECT_EQ(a->get_layer_position(), 3);
  EXPECT_EQ(c->get_layer_position(), 1);
}

TEST_F(LayerTest, LoneObjectMovedToBackKeepsTheStartKey) {
  FrameObject* a = place();
  a->move_to_back();
  EXPECT_EQ(a->depth_key, kStart);
  EXPECT_EQ(frame.layer(0).object_count, 1);
}

TEST_F(LayerTest, MoveBehindAndInFrontRenumberWhenNeighboursTouch) {
  FrameObject* a = place();
  FrameObject* b = place();
  FrameObject* c = place();
  b->depth_key = a->depth_key + 1;
  c->move_behind(*b);
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{a, c, b}));
  EXPECT_EQ(keys(frame.layer(0)), (std::vector<DepthKey>{kStart, kStart + kStep, kStart + 2 * kStep}));

  // Room between neighbours: the key goes just behind the other, no renumbering.
  a->move_in_front(*c);
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{c, a, b}));
  EXPECT_EQ(a->depth_key, b->depth_key - 1);

  // Now a and b touch: putting c in front of a renumbers, and says so even in a log that leaves
  // the game's own bookkeeping lines out.
  log_show_details(false);
  testing::internal::CaptureStdout();
  c->move_in_front(*a);
  const std::string log = testing::internal::GetCapturedStdout();
  log_show_details(true);
  EXPECT_EQ(log, "move_front flush: " + std::to_string(kStart + 2 * kStep) + " " +
                     std::to_string(kStart + 2 * kStep - 1) + "\n");
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{a, c, b}));
  EXPECT_EQ(keys(frame.layer(0)), (std::vector<DepthKey>{kStart, kStart + kStep, kStart + 2 * kStep}));

  // Relative to itself, or to the neighbour it already sits by: nothing changes.
  const auto before = keys(frame.layer(0));
  c->move_behind(*c);
  a->move_behind(*c);
  b->move_in_front(*c);
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{a, c, b}));
  EXPECT_EQ(keys(frame.layer(0)), before);
}

TEST_F(LayerTest, MovingRelativeToAnObjectOnAnotherLayerChangesLayerFirst) {
  FrameObject* a = place(0);
  FrameObject* b = place(2);
  FrameObject* c = place(2);
  a->move_behind(*c);
  EXPECT_EQ(a->layer, &frame.layer(2));
  EXPECT_EQ(order(frame.layer(2)), (std::vector<FrameObject*>{b, a, c}));
  EXPECT_EQ(frame.layer(0).object_count, 0);
  EXPECT_EQ(frame.layer(2).object_count, 3);
}

TEST_F(LayerTest, BackgroundObjectsStayWhereTheyAre) {
  FrameObject* a = place(0);
  FrameObject* bg = place(0);
  FrameObject* other = place(1);
  bg->flags |= kFlagBackground;
  bg->move_to_back();
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{a, bg}));
  testing::internal::CaptureStdout();
  bg->set_layer(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot move background object layer\n");
  // A refused layer change must not leave the object linked among the other layer's objects.
  testing::internal::CaptureStdout();
  bg->move_in_front(*other);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(bg->layer, &frame.layer(0));
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{a, bg}));
  EXPECT_EQ(order(frame.layer(1)), (std::vector<FrameObject*>{other}));
}

TEST_F(LayerTest, DepthOperationsOnObjectsWithoutALayerDoNothing) {
  FrameObject* placed = place(0);
  FrameObject* outside = unplaced();
  outside->reset_outside_frame();  // like the default first instance of an empty list
  FrameObject* survivor = unplaced();
  survivor->frame = &frame;
  survivor->layer = nullptr;  // like an object that lived through a frame change

  for (FrameObject* o : {outside, survivor}) {
    o->move_to_front();
    o->move_to_back();
    o->set_layer(1);
    o->move_behind(*placed);
    o->move_in_front(*placed);
    placed->move_behind(*o);
    placed->move_in_front(*o);
  }
  EXPECT_TRUE(is_default_layer(outside->layer));
  EXPECT_EQ(survivor->layer, nullptr);
  EXPECT_EQ(placed->layer, &frame.layer(0));
  EXPECT_EQ(order(frame.layer(0)), (std::vector<FrameObject*>{placed}));
  EXPECT_EQ(frame.layer(1).object_count, 0);
  EXPECT_EQ(outside->get_layer_position(), 0);
}

TEST_F(LayerTest, SetLayerClampsAndPutsTheObjectInFront) {
  FrameObject* a = place(0);
  FrameObject* b = place(2);
  a->exact_x = 3.4;
  a->set_layer(11);
  EXPECT_EQ(a->layer, &frame.layer(2));
  EXPECT_EQ(order(frame.layer(2)), (std::vector<FrameObject*>{b, a}));
  EXPECT_EQ(a->exact_x, 0.0);  // the exact position snaps to the integer one
  a->set_layer(-3);
  EXPECT_EQ(a->layer, &frame.layer(0));
  EXPECT_EQ(frame.layer(2).object_count, 1);
}

TEST_F(LayerTest, HiddenLayersMarkTheirObjects) {
  frame.layer(1).visible = false;
  FrameObject* a = place(0);
  EXPECT_TRUE(a->flags & kFlagOnVisibleLayer);
  a->set_layer(1);
  EXPECT_FALSE(a->flags & kFlagOnVisibleLayer);
}

TEST_F(LayerTest, LayerNamesMatchWithoutRegardToCase) {
  frame.layer(2).name = "Layer1";  // a second layer of the same name
  EXPECT_EQ(frame.get_layer_index("layer1"), 1);
  EXPECT_EQ(frame.get_layer_index("LAYER2"), 0);  // renamed away: not found
  testing::internal::CaptureStdout();
  EXPECT_EQ(frame.get_layer_index("Nowhere"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find layer: Nowhere\n");
  EXPECT_EQ(frame.get_layer_index_value(Value(std::string("LAYER1"))), 1);
  EXPECT_EQ(frame.get_layer_index_value(Value(7.9)), 7);
}

TEST_F(LayerTest, LayersStayPutWhileMoreAreAdded) {
  FrameObject* a = place(0);
  Layer* first = &frame.layer(0);
  for (int i = 0; i < 40; ++i) frame.add_layer("more", 1.0, 1.0, true);
  EXPECT_EQ(&frame.layer(0), first);
  EXPECT_EQ(a->layer, first);
  EXPECT_EQ(frame.layer(42).index, 42);
}

TEST_F(LayerTest, OrderHoldsBeyondTwentyOneThousandObjects) {
  // Spaced by 100000 from the start key, the keys of more than 21,475 objects wrapped past the
  // top of the unsigned 32-bit range and the frontmost objects sorted behind the rest. Up to
  // that count the spacing stays 100000.
  {
    for (int i = 0; i < 21475; ++i) place(2);
    Layer& full = frame.layer(2);
    full.renumber_depth();
    EXPECT_EQ(full.front()->depth_key, kStart + 21474u * kStep);
  }
  constexpr int kCount = 21600;
  for (int i = 0; i < kCount; ++i) place(1);
  Layer& l = frame.layer(1);
  l.renumber_depth();
  FrameObject* back = l.back();
  back->move_to_front();  // a key past the last renumbered one
  DepthKey previous = 0;
  int seen = 0;
  for (FrameObject* o : l) {
    if (seen > 0) {
      ASSERT_LT(previous, o->depth_key) << "at position " << seen;
    }
    previous = o->depth_key;
    ++seen;
  }
  EXPECT_EQ(seen, kCount);
  EXPECT_EQ(l.front(), back);
}

}  // namespace layer_test
