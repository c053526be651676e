#pragma once
// Writes array files ("ARR1.0") for demo content and tests, in the layout the game reads (see
// runtime/scene/array_object.cpp). The game has no array writer of its own. Positions are
// 1-based like the game's; rows may be ragged: each x has as many y as its highest y set, and
// each (x, y) as many z as its highest z set. Cells never set are written as the number 0.

#include <cstdint>
#include <string>
#include <vector>

class ArrayFileWriter {
 public:
  void set_integer(int x, int y, int z, int32_t value);
  void set_number(int x, int y, int z, double value);
  void set_text(int x, int y, int z, const std::string& text);
  // A record with a type the game does not know; it carries no payload.
  void set_unknown_type(int x, int y, int z, uint32_t type);
  // Makes sure x has at least count_y rows and each of them at least count_z cells.
  void reserve(int x, int count_y, int count_z);

  std::string bytes() const;
  // Writes the file (path as the game names files) through a temporary file; false on failure.
  bool write(const std::string& path) const;
  // Writes `folder`/`name`, making the folder first; false with a message on standard error when
  // either fails.
  bool write_into(const std::string& folder, const std::string& name) const;

 private:
  struct Cell {
    uint32_t type = 1;  // number 0 until set
    int32_t integer = 0;
    double number = 0.0;
    std::string text;
  };
  Cell& cell(int x, int y, int z);

  std::vector<std::vector<std::vector<Cell>>> cells_;  // [x][y][z], 0-based
};
