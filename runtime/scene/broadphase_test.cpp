#include "runtime/scene/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/scene/collision.h"
#include "runtime/scene/frame_object.h"

namespace broadphase_test {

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

// A fight's shower of shots and sparks gathers in one cell of a room a few screens wide: the cell
// takes hundreds of ids without growing its storage in the middle of play. A room of thousands
// of cells still reserves the start capacity in each.
TEST(BroadphaseGrid, ACellOfAFewScreensRoomTakesACrowdWithoutGrowing) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280 * 3, 720 * 3, table);
  const int* storage = g.cell(2, 2).data();
  std::vector<std::unique_ptr<Boxed>> crowd;
  std::vector<int> ids;
  for (int i = 0; i < 400; ++i) {
    crowd.push_back(std::make_unique<Boxed>(520 + i % 40, 530 + i % 30, 8, 8));
    ids.push_back(g.add(&crowd.back()->object, crowd.back()->shape.box));
  }
  EXPECT_EQ(g.cell(2, 2).size(), 400u);
  EXPECT_EQ(g.cell(2, 2).data(), storage) << "the cell's storage grew";
  for (int id : ids) g.remove(id);

  g.init(256 * 200, 256 * 60, table);
  EXPECT_GE(g.cell(0, 0).capacity(), BroadphaseGrid::kCellStartCapacity);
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

// Cells find an id's place without searching; their contents must stay exactly those of the plain
// rule (append on entering, the last id fills the hole on leaving) through crowded adds, moves
// across and within cells, and removals.
TEST(BroadphaseGrid, CellsKeepThePlainRulesOrder) {
  ProxyTable table;
  BroadphaseGrid g;
  g.init(1280, 768, table);  // 5 x 3 cells
  Boxed o(0, 0, 1, 1);
  std::vector<std::vector<int>> model(static_cast<size_t>(g.columns() * g.rows()));
  std::vector<std::pair<int, CellRange>> live;  // id and its cells
  auto model_enter = [&](int id, const CellRange& r, const CellRange* except) {
    for (int row = r.row_start; row < r.row_end; ++row)
      for (int col = r.col_start; col < r.col_end; ++col)
        if (except == nullptr || !except->contains(col, row)) model[static_cast<size_t>(row * 5 + col)].push_back(id);
  };
  auto model_leave = [&](int id, const CellRange& r, const CellRange* except) {
    for (int row = r.row_start; row < r.row_end; ++row)
      for (int col = r.col_start; col < r.col_end; ++col) {
        if (except != nullptr && except->contains(col, row)) continue;
        std::vector<int>& cell = model[static_cast<size_t>(row * 5 + col)];
        *std::find(cell.begin(), cell.end(), id) = cell.back();
        cell.pop_back();
      }
  };
  uint32_t seed = 11;
  auto draw = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % n);
  };
  auto random_box = [&] {
    const int x = draw(1400) - 60, y = draw(900) - 60;
    return Box{x, y, x + 1 + draw(700), y + 1 + draw(500)};
  };
  for (int round = 0; round < 3000; ++round) {
    const int action = draw(10);
    if (action < 4 || live.empty()) {
      const Box box = random_box();
      const int id = g.add(&o.object, box);
      model_enter(id, g.cell_range(box), nullptr);
      live.emplace_back(id, g.cell_range(box));
    } else if (action < 8) {
      auto& [id, range] = live[static_cast<size_t>(draw(static_cast<uint32_t>(live.size())))];
      const Box box = random_box();
      const CellRange to = g.cell_range(box);
      g.move(id, box);
      if (to != range) {
        model_leave(id, range, &to);
        model_enter(id, to, &range);
        range = to;
      }
    } else {
      const size_t k = static_cast<size_t>(draw(static_cast<uint32_t>(live.size())));
      g.remove(live[k].first);
      model_leave(live[k].first, live[k].second, nullptr);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (int row = 0; row < g.rows(); ++row)
      for (int col = 0; col < g.columns(); ++col)
        ASSERT_EQ(g.cell(col, row), model[static_cast<size_t>(row * 5 + col)]) << round << " cell " << col << "," << row;
  }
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
