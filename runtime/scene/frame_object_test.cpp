/*
 * Checks FrameObject alone and on a small frame: exact against rounded positions, the collision
 * box and grid proxy that follow them, identities, edges, shader parameters and recycled
 * alterables. Objects that need no layer are held by a unique_ptr or handed back through dealloc.
 * Those given to a frame belong to it from then on, so these tests keep a raw pointer and end with
 * clear_instances, which frees them.
 */
#include "runtime/scene/frame_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

#include "runtime/scene/collision.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/shader_parameters.h"

namespace frame_object_test {

class TestFrame : public Frame {
 public:
  void set_frame_index(int) override {}
};

// A plain object with a box shape, as tiled backdrops have.
class BoxObject : public FrameObject {
 public:
  // The shape is built while width and height are still 0, so it can take its size only from a
  // later box update.
  BoxObject(int x_, int y_, int w, int h) : FrameObject(x_, y_, 9), shape(this) {
    width = w;
    height = h;
    collision = &shape;
  }
  BackdropCollision shape;
};

// Lets doubles be compared by representation, since == calls -0.0 and 0.0 equal.
uint64_t bits_of(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}


TEST(FrameObject, ConstructionDefaults) {
  std::unique_ptr<FrameObject> o(new FrameObject(3, -4, 17));
  EXPECT_EQ(o->x, 3);
  EXPECT_EQ(o->exact_y, -4.0);
  EXPECT_EQ(o->flags, 5u);
  EXPECT_EQ(o->type_id, 17);
  EXPECT_EQ(o->color, kWhite);
  EXPECT_EQ(color_to_int(o->color), -1);
  ASSERT_NE(o->alterables, nullptr);
  EXPECT_EQ(o->alterables->values[63], 0.0);
  EXPECT_TRUE(o->alterables->cells[0].is_number());
}

TEST(FrameObject, IntegerPositionRoundsHalfUpByTruncation) {
  struct Case {
    double to;
    int expect;
  };
  std::unique_ptr<FrameObject> o(new FrameObject(0, 0, 1));
  // Traced through truncate(v + 0.5): -0.7 gives -0.2 and so 0, -1.6 gives -1.1 and so -1, 2.5
  // gives 3.0. Rounding down instead would turn the two negative cases into -1 and -2.
  for (const Case& c : {Case{10.49, 10}, Case{10.2, 10}, Case{-0.7, 0}, Case{-1.6, -1}, Case{2.5, 3}}) {
    o->set_x(c.to);
    EXPECT_EQ(o->x, c.expect) << c.to;
    EXPECT_EQ(o->exact_x, c.to);
    o->set_y(c.to);
    EXPECT_EQ(o->y, c.expect) << c.to;
  }
}

TEST(FrameObject, BoxAndGridFollowOnlyRoundedMoves) {
  TestFrame frame;
  frame.width = frame.height = 1024;
  frame.add_layer("a", 1.0, 1.0, true);
  frame.add_layer("b", 1.0, 1.0, true);
  BoxObject* o = new BoxObject(0, 0, 32, 16);
  frame.create_object(o, 0);
  ASSERT_NE(o->shape.proxy_id, -1);
  EXPECT_EQ(o->shape.box, (Box{0, 0, 32, 16}));
  EXPECT_EQ(shared_proxy_table().at(o->shape.proxy_id).grid, &frame.layer(0).grid);

  o->set_x(10.49);
  EXPECT_EQ(o->shape.box, (Box{10, 0, 42, 16}));
  o->shape.box.x1 = 11;  // a move that does not change the rounded position leaves the box alone
  o->set_x(10.2);
  EXPECT_EQ(o->shape.box.x1, 11);
  o->shape.box.x1 = 10;
  // 299.6 + 0.5 truncates to 300, so the box ends at 300 + 32 and 300 + 16. The proxy's cell range
  // has to follow in the same move, or it would still describe the old place.
  o->set_position(300.0, 299.6);
  EXPECT_EQ(o->shape.box, (Box{300, 300, 332, 316}));
  EXPECT_EQ(shared_proxy_table().at(o->shape.proxy_id).range.col_start, 1);

  o->set_layer(1);
  ASSERT_NE(o->shape.proxy_id, -1);
  EXPECT_EQ(shared_proxy_table().at(o->shape.proxy_id).grid, &frame.layer(1).grid);
  EXPECT_EQ(o->get_width(), 32);
  EXPECT_EQ(o->get_box_edge(BoxEdge::bottom), 316);

  frame.add_new_objects();
  frame.clear_instances();
}

// Positions from texts ("X,2147483648" reads as INT32_MIN) move across the whole int range;
// the box follows without overflowing and comes back exactly.
TEST(FrameObject, MovesAcrossTheIntRangeKeepTheBoxInRange) {
  TestFrame frame;
  frame.width = frame.height = 1024;
  frame.add_layer("a", 1.0, 1.0, true);
  BoxObject* o = new BoxObject(100, 50, 32, 16);
  frame.create_object(o, 0);
  o->shape.update_box();

  o->set_x(2147483648.0);
  EXPECT_EQ(o->x, std::numeric_limits<int>::min());
  EXPECT_EQ(o->shape.box.x1, std::numeric_limits<int>::min());
  // 2147483647 + 16 does not fit an int, so the bottom edge stops at the limit and the box is
  // shorter than the object for now.
  o->set_y(2147483647.0);
  EXPECT_EQ(o->shape.box.y2, std::numeric_limits<int>::max());
  o->set_position(100.0, 2147483648.0);
  o->set_x(-2147483648.0);
  // The clipping must not cost the box its height: back at 50 the bottom has to read 50 + 16 = 66,
  // so the size cannot be taken from clipped edges.
  o->set_position(100.0, 50.0);
  EXPECT_EQ(o->shape.box, (Box{100, 50, 132, 66}));

  frame.add_new_objects();
  frame.clear_instances();
}

TEST(FrameObject, PositionTextKeepsTheExactBits) {
  std::unique_ptr<FrameObject> a(new FrameObject(0, 0, 1));
  std::unique_ptr<FrameObject> b(new FrameObject(0, 0, 1));
  // 0.1 + 0.2 is not the double nearest 0.3, and -0.0 differs from 0.0 only in its sign bit, so
  // both values would expose a text form that rounds.
  a->set_position(0.1 + 0.2, -0.0);
  const std::string text = a->position_to_string();
  ASSERT_EQ(text.size(), 16u);
  b->set_position_from_string(text);
  EXPECT_EQ(bits_of(b->exact_x), bits_of(0.1 + 0.2));
  EXPECT_EQ(bits_of(b->exact_y), bits_of(-0.0));
  b->set_position_from_string("short");  // not a stored position: ignored
  EXPECT_EQ(bits_of(b->exact_x), bits_of(0.1 + 0.2));
}

TEST(FrameObject, IdentitiesAreUniqueAndNeverComeBack) {
  std::set<uint32_t> seen;
  for (int i = 0; i < 100; ++i) {
    // Made and freed at once: the allocator hands the same memory back, the serial moves on.
    FrameObject* o = new FrameObject(0, 0, 1);
    const double id = o->get_identity_value();
    // An upper word of 0x40000000 is that of 2.0, so the serial fills the low mantissa bits:
    // serial 1 would read as 2 + 2^-51. The number therefore stays finite and close to 2 whatever
    // the serial.
    EXPECT_EQ(bits_of(id) >> 32, 0x40000000u);
    EXPECT_TRUE(std::isfinite(id));
    EXPECT_TRUE(seen.insert(static_cast<uint32_t>(bits_of(id))).second);
    o->dealloc();
  }
}

TEST(FrameObject, BoxEdgesWithoutAShapeUsePositionSizeAndLayerOffset) {
  TestFrame frame;
  Layer& l = frame.add_layer("a", 1.0, 1.0, true);
  FrameObject* o = new FrameObject(100, 50, 1);
  o->width = 32;
  o->height = 8;
  frame.add_object(o, &l);
  EXPECT_EQ(o->get_box_edge(BoxEdge::right), 132);
  l.offset_x = 7;
  l.offset_y = -2;
  EXPECT_EQ(o->get_box_edge(BoxEdge::left), 107);
  EXPECT_EQ(o->get_box_edge(BoxEdge::bottom), 56);
  frame.clear_instances();
}

// A box across the whole int range (a damaged room or script sizes a zone so): sizes and edges
// with the layer's offset and the scroll saturate at the limits instead of overflowing.
TEST(FrameObject, SizesAndEdgesOfAWholeRangeBoxSaturate) {
  TestFrame frame;
  Layer& l = frame.add_layer("a", 1.0, 1.0, true);
  BoxObject* o = new BoxObject(0, 0, 1, 1);
  frame.add_object(o, &l);
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The width would be 2^32 - 1, hence kMax. With the offsets, left gains 7 and still fits, right
  // would pass kMax, top would fall below kMin, and bottom loses 7.
  o->shape.box = Box{kMin, kMin, kMax, kMax};
  l.offset_x = 7;
  l.offset_y = -7;
  frame.applied_scroll_x = -9;
  EXPECT_EQ(o->get_width(), kMax);
  EXPECT_EQ(o->get_height(), kMax);
  EXPECT_EQ(o->get_box_edge(BoxEdge::left), kMin + 7);
  EXPECT_EQ(o->get_box_edge(BoxEdge::right), kMax);
  EXPECT_EQ(o->get_box_edge(BoxEdge::top), kMin);
  EXPECT_EQ(o->get_box_edge(BoxEdge::bottom), kMax - 7);
  // The scroll is subtracted as well: kMin + 7 - (-9) = kMin + 16.
  const FrameBox b = o->get_frame_box();
  EXPECT_EQ(b.x1, kMin + 16);
  EXPECT_EQ(b.x2, kMax);
  EXPECT_FALSE(o->is_outside_view());
  frame.clear_instances();
}

TEST(FrameObject, ShaderParameterChannelsPackIntoASignedColour) {
  std::unique_ptr<FrameObject> o(new FrameObject(0, 0, 1));
  // A missing parameter acts as 0xff000000 before one byte is replaced: channel 3 set to 128 gives
  // 0x80000000, channel 0 set to 0xff gives 0xff0000ff. The packed value is kept as a signed
  // number in a double, so the second reads -16776961.
  o->set_shader_parameter(20, 3, 128);
  ASSERT_NE(o->shader_params, nullptr);
  EXPECT_EQ(o->shader_params->get_or(20, 1.0), -2147483648.0);
  o->set_shader_parameter(21, 0, 0x1ff);  // only the low byte counts
  EXPECT_EQ(o->shader_params->get_or(21, 0.0), static_cast<double>(0xff0000ff - 0x100000000));

  o->width = -5;
  o->set_shader_flip_parameter();
  EXPECT_EQ(o->shader_params->get_or(362, 0.0), 255.0);

  // A full map takes no further key and writes nothing outside its slots.
  for (int key = 100; o->shader_params->used_count() < ShaderParameters::kSlotCount; ++key) {
    o->set_shader_parameter(key, 0, 1);
  }
  o->set_shader_parameter(999, 2, 9);
  EXPECT_EQ(o->shader_params->find(999), nullptr);
}

TEST(AlterablesPool, BlocksAreRecycledClean) {
  AlterablesPool pool;
  Alterables* a = pool.get();
  EXPECT_EQ(pool.total(), 32);
  a->strings[5] = "text";
  a->values[5] = 3.0;
  a->cells[5].set_string("cell");
  // A string, a value and a cell are all dirtied first, so a pool that forgot to reset one of the
  // three would show it in the reused block.
  pool.release(a);
  Alterables* again = pool.get();
  EXPECT_EQ(again, a);  // last in, first out
  EXPECT_EQ(again->strings[5], "");
  EXPECT_EQ(again->values[5], 0.0);
  EXPECT_TRUE(again->cells[5].is_number());
  // These 32 calls and the block held in again make 33 in use, one more than the first refill
  // holds: 32 + 64 = 96.
  for (int i = 1; i < 33; ++i) pool.get();
  EXPECT_EQ(pool.total(), 96);  // the 33rd block in use refills 64
  EXPECT_EQ(pool.next_refill(), 128);
}

TEST(FrameObject, GenericAngleIsLoggedAndNeutral) {
  std::unique_ptr<FrameObject> o(new FrameObject(0, 0, 1));
  testing::internal::CaptureStdout();
  EXPECT_EQ(o->get_angle(), 0.0);
  o->set_angle(12.5f);
  const std::string log = testing::internal::GetCapturedStdout();
  // rfind from position 0 is a prefix test; the angle's own formatting in the second message is
  // left unchecked.
  EXPECT_EQ(log.rfind("get angle generic not implemented\n", 0), 0u);
  EXPECT_NE(log.find("set angle generic not implemented: "), std::string::npos);
}

}  // namespace frame_object_test
