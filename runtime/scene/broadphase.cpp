#include "runtime/scene/broadphase.h"

#include <algorithm>
#include <cstdint>

#include "runtime/scene/collision.h"
#include "runtime/scene/frame_object.h"

int ProxyTable::take_id() {
  if (!free_ids_.empty()) {
    const int id = free_ids_.back();
    free_ids_.pop_back();
    return id;
  }
  proxies_.emplace_back();
  // Never more free ids than ids: room for all of them now, while the table grows anyway, so that
  // giving one back never takes from the heap.
  free_ids_.reserve(proxies_.capacity());
  return static_cast<int>(proxies_.size() - 1);
}

void ProxyTable::free_id(int id) {
  BroadphaseProxy& p = at(id);
  p.object = nullptr;
  p.grid = nullptr;
  free_ids_.push_back(id);
}

ProxyTable& shared_proxy_table() {
  // Leaked: layers of the static frames object give their proxies back during static teardown.
  static ProxyTable* table = new ProxyTable();
  return *table;
}

void remove_proxy(int id, const FrameObject* owner) {
  ProxyTable& table = shared_proxy_table();
  if (!table.is_live(id)) return;
  BroadphaseProxy& p = table.at(id);
  if (p.object != owner || p.grid == nullptr) return;
  p.grid->remove(id);
}

void move_proxy(int id, const FrameObject* owner, const Box& box) {
  ProxyTable& table = shared_proxy_table();
  if (!table.is_live(id)) return;
  BroadphaseProxy& p = table.at(id);
  if (p.object != owner || p.grid == nullptr) return;
  p.grid->move(id, box);
}

BroadphaseGrid::~BroadphaseGrid() { release(); }

// Places of a small room's grid: a fight crowds a one-screen arena's few cells with far more than
// four shots and puffs each.
constexpr size_t kPlacesAtLeast = 1024;
// A grid of few cells shares this many ids of room among them, up to kCellMostReserved a cell
// (and never less than the grid's start capacity).
constexpr size_t kCellIdsBudget = size_t{1} << 16;
constexpr size_t kCellMostReserved = 512;

void BroadphaseGrid::init(int frame_width, int frame_height, ProxyTable& table) {
  release();
  table_ = &table;
  // 64-bit so that a huge size cannot overflow the rounding; at least one cell even for a frame
  // whose size is still 0 when its layers are made.
  auto cells_for = [](int size) {
    const int64_t n = (int64_t(size) + kCellSize - 1) / kCellSize;
    return static_cast<int>(std::clamp<int64_t>(n, 1, kMaxCellsPerAxis));
  };
  columns_ = cells_for(frame_width);
  rows_ = cells_for(frame_height);
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
  // Room for a crowd in every cell of a room of ordinary size, so that objects crossing into
  // cells they never were in, or a fight's shower of shots and sparks gathering in one cell, do
  // not take from the heap in the middle of play.
  if (cells_.size() <= kReservedCellsUpTo) {
    const size_t each = std::clamp(kCellIdsBudget / cells_.size(), kCellStartCapacity, kCellMostReserved);
    for (auto& cell : cells_) cell.reserve(each);
    places_.reserve(std::max(cells_.size() * 4, kPlacesAtLeast));
  }
  stamp_ = 0;
}

void BroadphaseGrid::release() {
  if (table_ != nullptr) {
    for (auto& cell : cells_) {
      for (int id : cell) {
        BroadphaseProxy& p = table_->at(id);
        // An id met again in another cell is already free.
        if (p.object != nullptr && p.grid == this) table_->free_id(id);
      }
    }
  }
  cells_.clear();
  cells_.shrink_to_fit();
  places_.release();
  columns_ = 0;
  rows_ = 0;
  table_ = nullptr;
}

Box BroadphaseGrid::raw_cells_of(const Box& box) {
  // Integer division truncates toward zero, so -10 and 20 both fall in cell 0.
  return Box{box.x1 / kCellSize, box.y1 / kCellSize, box.x2 / kCellSize, box.y2 / kCellSize};
}

CellRange BroadphaseGrid::clamp_cells(const Box& raw) const {
  CellRange r;
  r.col_start = std::clamp(raw.x1, 0, columns_ - 1);
  r.row_start = std::clamp(raw.y1, 0, rows_ - 1);
  // raw + 1 computed wide: a box edge near INT_MAX must not overflow.
  r.col_end = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(columns_, int64_t(raw.x2) + 1)));
  r.row_end = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(rows_, int64_t(raw.y2) + 1)));
  return r;
}

CellRange BroadphaseGrid::cell_range(const Box& box) const { return clamp_cells(raw_cells_of(box)); }

void BroadphaseGrid::enter(int id, const CellRange& range, const CellRange* except) {
  for (int row = range.row_start; row < range.row_end; ++row) {
    for (int col = range.col_start; col < range.col_end; ++col) {
      if (except != nullptr && except->contains(col, row)) continue;
      std::vector<int>& cell = cell_at(col, row);
      places_.insert(place_key(id, col, row), static_cast<int>(cell.size()));
      cell.push_back(id);
    }
  }
}

void BroadphaseGrid::leave(int id, const CellRange& range, const CellRange* except) {
  for (int row = range.row_start; row < range.row_end; ++row) {
    for (int col = range.col_start; col < range.col_end; ++col) {
      if (except != nullptr && except->contains(col, row)) continue;
      std::vector<int>& cell = cell_at(col, row);
      const uint64_t key = place_key(id, col, row);
      const int place = places_.find(key);
      if (place < 0) continue;
      // The cell's order is not kept: the last id fills the hole.
      const int moved = cell.back();
      cell[static_cast<size_t>(place)] = moved;
      cell.pop_back();
      places_.erase(key);
      if (moved != id) places_.update(place_key(moved, col, row), place);
    }
  }
}

int BroadphaseGrid::add(FrameObject* object, const Box& box) {
  if (table_ == nullptr) init(0, 0);
  const int id = table_->take_id();
  BroadphaseProxy& p = table_->at(id);
  p.stamp = stamp_;
  p.object = object;
  p.grid = this;
  p.raw_cells = raw_cells_of(box);
  p.range = clamp_cells(p.raw_cells);
  enter(id, p.range, nullptr);
  return id;
}

void BroadphaseGrid::move(int id, const Box& box) {
  if (table_ == nullptr || !table_->is_live(id)) return;
  BroadphaseProxy& p = table_->at(id);
  if (p.grid != this) return;
  const Box raw = raw_cells_of(box);
  if (raw == p.raw_cells) return;
  p.raw_cells = raw;
  const CellRange range = clamp_cells(raw);
  if (range == p.range) return;
  const CellRange old = p.range;
  leave(id, old, &range);
  enter(id, range, &old);
  p.range = range;
}

void BroadphaseGrid::remove(int id) {
  if (table_ == nullptr || !table_->is_live(id)) return;
  BroadphaseProxy& p = table_->at(id);
  if (p.grid != this) return;
  leave(id, p.range, nullptr);
  table_->free_id(id);
}

void BroadphaseGrid::query(const Box& q, std::vector<FrameObject*>& out) {
  if (table_ == nullptr) return;
  const CellRange range = cell_range(q);
  ++stamp_;
  for (int row = range.row_start; row < range.row_end; ++row) {
    for (int col = range.col_start; col < range.col_end; ++col) {
      for (int id : cell_at(col, row)) {
        BroadphaseProxy& p = table_->at(id);
        if (p.stamp == stamp_) continue;  // already seen in an earlier cell
        p.stamp = stamp_;
        const FrameObject* o = p.object;
        if (o == nullptr || (o->flags & kDrawableMask) != kDrawableBits) continue;
        if (o->collision != nullptr) {
          const Box& b = o->collision->box;
          if (q.x1 >= b.x2 || q.y1 >= b.y2 || b.x1 >= q.x2 || b.y1 >= q.y2) continue;
        } else if (!(q.x1 < o->x + o->width && q.y1 < o->y + o->height && o->x < q.x2 && o->y < q.y2)) {
          continue;
        }
        out.push_back(p.object);
      }
    }
  }
}
