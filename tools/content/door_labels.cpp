/*
 * Builds and reads the names of door label animations, with one table deciding which destinations
 * have a label. A request is cut at its commas and its area and room are looked up in that table;
 * a match is joined into a name, which door_label_parts can split again without consulting the
 * table.
 */
#include "tools/content/door_labels.h"

#include <sstream>

namespace {

// Area names must stay free of spaces, because door_label_parts ends the area at the first space
// after the prefix.
constexpr DoorTarget kTargets[] = {
    {"blocky", "5+"},      {"blocky", "12+"},    {"city", "15+"},      {"city", "26+"},      {"descent", "3+"},
    {"descent", "10+"},    {"desert", "4+"},     {"desert", "18+"},    {"desert", "23+"},    {"desert", "25+"},
    {"house", "2+"},       {"house", "5+"},      {"house", "6+"},      {"house", "9+"},      {"house", "10+"},     {"house", "17+"},     {"house", "18+"},
    {"house", "19+"},      {"house", "22+"},     {"house", "23+"},     {"house", "25+"},     {"house", "27+"},
    {"house", "29+"},      {"house", "30+"},     {"house", "32+"},     {"house", "33+"},     {"house", "34+"},
    {"house", "36+"},      {"house", "40+"},     {"house", "56+"},     {"midway", "7+"},     {"mountain", "5+"},
    {"mountain", "19+"},   {"mountain", "41+"},  {"mountain", "42+"},  {"mountain", "43+"},  {"mountain", "44+"},
    {"strait", "1+"},      {"strait", "2+"},     {"strait", "3+"},     {"strait", "6+"},     {"strait", "7+"},
    {"tower", "2+"},       {"tower", "6+"},      {"tower", "18+"},     {"tower", "19+"},     {"veldrane", "31+"},
    {"veldrane", "32+"},   {"veldrane", "33+"},   {"veldrane", "50+"},  {"veldraneb", "5+"},  {"veldraneb", "17+"}, {"veldraneb", "19+"},
    {"veldraneb", "20+"},  {"veldraneb", "26+"}, {"veldraneb", "27+"}, {"veldraneb", "28+"}, {"veldraneb", "31+"},
    {"vesh", "1+"},        {"vesh", "4+"},       {"vesh", "5+"},       {"vesh", "14+"},      {"vesh", "29+"},      {"wood", "20+"},
    {"wood", "22+"},       {"wood", "24+"},      {"wood", "33+"},      {"wood", "37+"},      {"wood", "42+"},
};

// Shared by the joining and the splitting code, so both change together; the trailing space is
// part of it.
constexpr const char* kPrefix = "to ";

}  // namespace

std::span<const DoorTarget> demo_door_targets() { return kTargets; }

std::string door_label_animation(const std::string& area, const std::string& room) { return kPrefix + area + " " + room; }

std::string door_label_for_request(const std::string& request) {
  std::istringstream in(request);
  std::string number, area, room;
  // Read only to step past the first field. A request with too few fields leaves area or room
  // empty, which matches no row.
  std::getline(in, number, ',');
  std::getline(in, area, ',');
  std::getline(in, room, ',');
  for (const DoorTarget& t : kTargets) {
    if (area == t.area && room == t.room) return door_label_animation(area, room);
  }
  return "";
}

bool door_label_parts(const std::string& animation, std::string& area, std::string& room) {
  const std::string prefix = kPrefix;
  if (animation.compare(0, prefix.size(), prefix) != 0) return false;
  // For "to house 34+" the search starts at 3 and finds the space at 8, giving "house" and "34+".
  const size_t space = animation.find(' ', prefix.size());
  if (space == std::string::npos) return false;
  area = animation.substr(prefix.size(), space - prefix.size());
  room = animation.substr(space + 1);
  // An empty half returns false, but by now both outputs have been overwritten; the earlier
  // returns leave them untouched.
  return !area.empty() && !room.empty();
}
