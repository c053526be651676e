#include "game/objects/object_type_id.h"

#include <algorithm>
#include <array>

#include "game/objects/object_type_table.h"

namespace {

constexpr uint8_t clamp_component(int32_t v) {
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

struct NamedId {
  std::string_view name;
  int32_t id;
};

// Names sorted once, so a look-up is a binary search with an exact comparison: a string that is
// not a type name can never land on some type's id.
const std::array<NamedId, kObjectTypeCount>& sorted_names() {
  static const std::array<NamedId, kObjectTypeCount> names = [] {
    std::array<NamedId, kObjectTypeCount> out{};
    for (const ObjectTypeRow& row : object_type_rows()) out[static_cast<size_t>(row.id)] = {row.name, row.id};
    std::sort(out.begin(), out.end(), [](const NamedId& a, const NamedId& b) { return a.name < b.name; });
    return out;
  }();
  return names;
}

}  // namespace

Color make_color(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  return Color{clamp_component(red), clamp_component(green), clamp_component(blue), clamp_component(alpha)};
}

int32_t get_object_type_id(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = sorted_names();
  const auto it = std::lower_bound(names.begin(), names.end(), name,
                                   [](const NamedId& entry, std::string_view key) { return entry.name < key; });
  if (it == names.end() || it->name != name) return -1;
  return it->id;
}
