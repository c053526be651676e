#pragma once
// A uniform grid of 256-pixel cells per layer, so drawing finds the objects that meet the view
// without walking the whole layer. The grid holds proxies, not objects: a proxy names its object
// and remembers which cells it occupies. Proxies of every grid live in one shared table and their
// ids are recycled last in, first out. Overlap tests do not use the grid; the event code pairs
// objects itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/scene/slot_index.h"

class FrameObject;
class BroadphaseGrid;

// An axis-aligned box in layer coordinates; x2 and y2 are exclusive.
struct Box {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// A run of cells: columns [col_start, col_end) and rows [row_start, row_end).
struct CellRange {
  int col_start = 0;
  int row_start = 0;
  int col_end = 0;
  int row_end = 0;
  friend bool operator==(const CellRange&, const CellRange&) = default;
  bool contains(int col, int row) const {
    return col >= col_start && col < col_end && row >= row_start && row < row_end;
  }
};

struct BroadphaseProxy {
  FrameObject* object = nullptr;  // null while the id is free
  BroadphaseGrid* grid = nullptr; // the grid whose cells hold the id; null while free
  Box raw_cells;                  // box edges / 256, truncated toward zero, before clamping
  CellRange range;                // the clamped cells the id is entered in
  uint32_t stamp = 0;             // stamp of the last query of its grid that reported it
};

// The one table of proxies shared by every grid: an id stays meaningful when an object changes
// layers, and a collision shape can leave its grid knowing only its id.
class ProxyTable {
 public:
  BroadphaseProxy& at(int id) { return proxies_[static_cast<size_t>(id)]; }
  const BroadphaseProxy& at(int id) const { return proxies_[static_cast<size_t>(id)]; }
  bool is_live(int id) const {
    return id >= 0 && static_cast<size_t>(id) < proxies_.size() &&
           proxies_[static_cast<size_t>(id)].object != nullptr;
  }
  int take_id();         // a free id (last freed first) or a new one
  void free_id(int id);  // the proxy must already be out of every cell
  size_t size() const { return proxies_.size(); }

 private:
  std::vector<BroadphaseProxy> proxies_;
  std::vector<int> free_ids_;
};

// The table every layer of the game uses.
ProxyTable& shared_proxy_table();

// Removes the proxy of `owner` from whatever grid holds it. Ids that are free or that were
// recycled for another object are left alone, so a shape that outlives its layer's grid is safe.
void remove_proxy(int id, const FrameObject* owner);
// Moves the proxy of `owner` to the cells of `box` (no-op for stale ids, as above).
void move_proxy(int id, const FrameObject* owner, const Box& box);

class BroadphaseGrid {
 public:
  static constexpr int kCellSize = 256;
  // Frames of the game are a few thousand pixels; a size read from a damaged level file must not
  // make the grid allocate without bound. Boxes beyond the last cell land in the edge cells.
  static constexpr int kMaxCellsPerAxis = 512;
  // Cells of a grid of at most this many start with room for this many ids.
  static constexpr size_t kReservedCellsUpTo = 16384;
  static constexpr size_t kCellStartCapacity = 64;

  BroadphaseGrid() = default;
  ~BroadphaseGrid();
  BroadphaseGrid(const BroadphaseGrid&) = delete;
  BroadphaseGrid& operator=(const BroadphaseGrid&) = delete;

  // Sizes the grid for a frame of this size (at least one cell, even for a size of 0).
  void init(int frame_width, int frame_height, ProxyTable& table = shared_proxy_table());
  // Frees every proxy still entered and the cells; the grid can be initialised again.
  void release();

  int add(FrameObject* object, const Box& box);
  void move(int id, const Box& box);
  void remove(int id);
  // Appends each visible, live object on a visible layer whose box meets q, once.
  void query(const Box& q, std::vector<FrameObject*>& out);
  CellRange cell_range(const Box& box) const;

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool initialised() const { return table_ != nullptr; }
  const std::vector<int>& cell(int col, int row) const {
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
  }
  uint32_t stamp() const { return stamp_; }

 private:
  static Box raw_cells_of(const Box& box);
  CellRange clamp_cells(const Box& raw) const;
  std::vector<int>& cell_at(int col, int row) {
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
  }
  void enter(int id, const CellRange& range, const CellRange* except);
  void leave(int id, const CellRange& range, const CellRange* except);

  ProxyTable* table_ = nullptr;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<int>> cells_;
  // Where each id stands in each cell it is in: leaving a cell finds it at once, so a cell crowded
  // with thousands of objects is not searched once for each of them.
  static constexpr uint64_t kNoPlace = ~0ull;
  SlotIndex<uint64_t, kNoPlace> places_;
  uint64_t place_key(int id, int col, int row) const {
    return uint64_t(uint32_t(id)) << 32 | uint32_t(row * columns_ + col);
  }
  uint32_t stamp_ = 0;  // unsigned: a long run of queries wraps instead of overflowing
};
