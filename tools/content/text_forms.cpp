#include "tools/content/text_forms.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Lines without their line ends (a file's last line end opens no line of its own).
std::vector<std::string_view> lines_of(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::vector<std::string_view> lines = split(text, '\n');
  for (std::string_view& line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  return lines;
}

// A cell and what it holds: a number when the whole cell reads as one, else a text.
struct Cell {
  bool is_number = false;
  double number = 0.0;
  std::string text;
};

Cell read_cell(std::string_view cell) {
  Cell out;
  if (!cell.empty() && cell.front() == '"') {
    out.text = std::string(cell.substr(1));
    return out;
  }
  out.text = std::string(cell);
  if (out.text.empty()) return out;
  char* end = nullptr;
  const double v = std::strtod(out.text.c_str(), &end);
  if (end == out.text.c_str() + out.text.size()) {
    out.is_number = true;
    out.number = v;  // a value beyond double's range reads as an infinity, as it should here
  }
  return out;
}

}  // namespace

ArrayFileWriter array_from_grid_text(std::string_view text) {
  ArrayFileWriter w;
  const std::vector<std::string_view> lines = lines_of(text);
  for (size_t y = 0; y < lines.size(); ++y) {
    const std::vector<std::string_view> cells = split(lines[y], '\t');
    for (size_t x = 0; x < cells.size(); ++x) {
      const Cell c = read_cell(cells[x]);
      const int ax = static_cast<int>(x) + 1, ay = static_cast<int>(y) + 1;
      if (c.is_number) {
        w.set_number(ax, ay, 1, c.number);
      } else {
        w.set_text(ax, ay, 1, c.text);
      }
    }
  }
  return w;
}

HashtableFileWriter hashtable_from_key_text(std::string_view text) {
  HashtableFileWriter w;
  for (std::string_view line : lines_of(text)) {
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const std::string key(line.substr(0, equals));
    const Cell c = read_cell(equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1));
    if (c.is_number) {
      w.add_number(key, c.number);
    } else {
      w.add_text(key, c.text);
    }
  }
  return w;
}
