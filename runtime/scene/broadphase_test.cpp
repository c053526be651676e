#include "runtime/scene/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/scene/collision.h"
#include "runtime/scene/frame_object.h"

namespace {

// A drawable object with a box shape.
struct Boxed {
  FrameObject object;
  BackdropCollision shape;
  Boxed(int x, int y, int w, int h) : object(x, y, 1), shape(&object) {
    object.flags |= kFlagOnVisibleLayer;
    object.collision = &shape;
    object.width = w;
    object.height = h;
    shape.update_box();
  }
  ~Boxed() { object.collision = nullptr; }
};

std::vector<std::pair<int, int>> cells_of(const BroadphaseGrid& g, int id) {
  std::vector<std::pair<int, int>> out;
  for (int r = 0; r < g.rows(); ++r) {
    for (int c = 0; c < g.columns(); ++c) {
      const auto& cell = g.cell(c, r);
      const auto n = std::count(cell.begin(), cell.end(), id);
      EXPECT_LE(n, 1) << "id twice in one cell";
      if (n == 1) out.emplace_back(c, r);
    }
  }
  return out;
}

TEST(BroadphaseGrid, SizesFromTheFrameWithAtLeastOneCell) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280, 720, table);
  EXPECT_EQ(g.columns(), 5);
  EXPECT_EQ(g.rows(), 3);
  g.init(0, 0, table);
  EXPECT_EQ(g.columns(), 1);
  EXPECT_EQ(g.rows(), 1);
  g.init(-5, 2000000000, table);
  EXPECT_EQ(g.columns(), 1);
  EXPECT_EQ(g.rows(), BroadphaseGrid::kMaxCellsPerAxis);
}

TEST(BroadphaseGrid, ClampsBoxesIntoCells) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280, 720, table);
  Boxed o(0, 0, 1, 1);
  const struct { Box box; CellRange range; } cases[] = {
      {{-10, -10, 20, 20}, {0, 0, 1, 1}},       // truncation toward zero keeps it in cell 0
      {{0, 0, 256, 10}, {0, 0, 2, 1}},          // right edge exactly 256 reaches column 1
      {{5000, 100, 5100, 200}, {4, 0, 5, 1}},   // right of the grid: the last column
      {{-900, -900, -600, -600}, {0, 0, 1, 1}}, // left of it: the first
      {{300, 300, 600, 600}, {1, 1, 3, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.cell_range(c.box), c.range) << c.box.x1 << "," << c.box.y1;
    const int id = g.add(&o.object, c.box);
    std::vector<std::pair<int, int>> expected;
    for (int r = c.range.row_start; r < c.range.row_end; ++r)
      for (int col = c.range.col_start; col < c.range.col_end; ++col) expected.emplace_back(col, r);
    EXPECT_EQ(cells_of(g, id), expected);
    g.remove(id);
    EXPECT_TRUE(cells_of(g, id).empty());
  }
}

TEST(BroadphaseGrid, MovesTouchOnlyTheCellsThatDiffer) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280, 720, table);
  Boxed a(0, 0, 1, 1);
  Boxed b(0, 0, 1, 1);
  const int ia = g.add(&a.object, Box{0, 0, 300, 10});  // cells (0,0), (1,0)
  const int ib = g.add(&b.object, Box{0, 0, 10, 10});   // cell (0,0), after a
  g.move(ia, Box{260, 0, 600, 10});                     // cells (1,0), (2,0)
  EXPECT_EQ(cells_of(g, ia), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
  EXPECT_EQ(cells_of(g, ib), (std::vector<std::pair<int, int>>{{0, 0}}));
  g.move(ia, Box{270, 5, 610, 15});  // same raw cells: nothing changes
  EXPECT_EQ(cells_of(g, ia), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
}

TEST(BroadphaseGrid, RecyclesIdsLastFreedFirst) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280, 720, table);
  Boxed a(0, 0, 1, 1);
  const int i0 = g.add(&a.object, Box{0, 0, 1, 1});
  const int i1 = g.add(&a.object, Box{0, 0, 1, 1});
  g.remove(i0);
  g.remove(i1);
  EXPECT_EQ(g.add(&a.object, Box{0, 0, 1, 1}), i1);
  EXPECT_EQ(g.add(&a.object, Box{0, 0, 1, 1}), i0);
}

TEST(BroadphaseGrid, QueryReportsEachDrawableObjectOnce) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280, 720, table);
  Boxed spanning(200, 200, 100, 100);  // four cells
  Boxed hidden(10, 10, 5, 5);
  hidden.object.flags &= ~kFlagVisible;
  Boxed destroyed(10, 10, 5, 5);
  destroyed.object.flags |= kFlagDestroyed;
  Boxed placed_hidden(10, 10, 5, 5);
  placed_hidden.object.flags &= ~kFlagOnVisibleLayer;
  Boxed outside(1000, 600, 10, 10);  // in a queried cell, but beyond the query box
  for (Boxed* o : {&spanning, &hidden, &destroyed, &placed_hidden, &outside}) {
    o->shape.proxy_id = g.add(&o->object, o->shape.box);
  }
  std::vector<FrameObject*> found;
  g.query(Box{0, 0, 900, 600}, found);
  EXPECT_EQ(found, std::vector<FrameObject*>{&spanning.object});
  // A second query reports it again: the stamp advanced.
  found.clear();
  g.query(Box{0, 0, 1280, 720}, found);
  ASSERT_EQ(found.size(), 2u);
  for (Boxed* o : {&spanning, &hidden, &destroyed, &placed_hidden, &outside}) {
    g.remove(o->shape.proxy_id);
    EXPECT_TRUE(cells_of(g, o->shape.proxy_id).empty());
    o->shape.proxy_id = -1;
  }
}

TEST(BroadphaseGrid, ShapesFollowTheirObjectsAndLeaveTheSharedGrid) {
  BroadphaseGrid g;
  g.init(1280, 720);  // the shared table, as layers use it
  int id = -1;
  {
    Boxed o(10, 10, 20, 20);
    o.shape.proxy_id = id = g.add(&o.object, o.shape.box);
    o.object.set_position(700, 10);
    EXPECT_EQ(cells_of(g, id), (std::vector<std::pair<int, int>>{{2, 0}}));
  }
  // The shape's destructor gave the id back.
  EXPECT_FALSE(shared_proxy_table().is_live(id));
  EXPECT_TRUE(cells_of(g, id).empty());
}

TEST(BroadphaseGrid, ReleaseFreesProxiesAndStaleShapesStayHarmless) {
  BroadphaseGrid g;
  g.init(1280, 720);
  Boxed o(10, 10, 300, 20);
  o.shape.proxy_id = g.add(&o.object, o.shape.box);
  const int id = o.shape.proxy_id;
  g.release();
  EXPECT_FALSE(shared_proxy_table().is_live(id));
  // The id is reused by another object; the stale shape must not remove that one.
  BroadphaseGrid g2;
  g2.init(1280, 720);
  Boxed other(0, 0, 10, 10);
  other.shape.proxy_id = g2.add(&other.object, other.shape.box);
  EXPECT_EQ(other.shape.proxy_id, id);
  o.shape.leave_grid();
  EXPECT_TRUE(shared_proxy_table().is_live(id));
  std::vector<FrameObject*> found;
  g2.query(Box{0, 0, 100, 100}, found);
  EXPECT_EQ(found.size(), 1u);
}

}  // namespace
