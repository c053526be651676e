#pragma once
// What the screen shows a live player before a pass, as the lockstep channel says it
// (game/frames/lockstep_channel.h): the report's fields, and the sprites of the object types the
// player looks at, as the next draw draws them.

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/reports.h"

namespace demo_route {

// A sprite the screen shows, as the channel lists it: its hot spot and box in the room, the
// animation it plays and the frame of it, and whether it is drawn facing left.
struct ShownSprite {
  double x = 0, y = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::string animation;
  int frame = 0;
  bool mirrored = false;
  double middle_x() const { return (left + right) / 2.0; }
  double middle_y() const { return (top + bottom) / 2.0; }
};

// What the screen shows before a pass: the report's fields, and the sprites of the types looked at.
class Screen {
 public:
  Screen() = default;
  explicit Screen(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word >> pass_;
    std::string rest;
    std::getline(in, rest);
    report_ = Report("pass " + std::to_string(pass_) + rest);
  }
  long pass() const { return pass_; }
  const Report& report() const { return report_; }
  std::string field(const std::string& name) const { return report_.field(name); }
  bool in_play() const { return report_.field("frame") == "1" && !report_.room().empty(); }
  bool in_scene() const { return report_.in_scene(); }
  const std::string& room() const { return report_.room(); }
  // The protagonist's feet in the room.
  double x() const { return std::atof(report_.field("at").c_str()); }
  double y() const { return report_.y(); }
  double health() const { return std::atof(report_.field("health").c_str()); }
  // The health the boss bar shows, or -1 with no bar up.
  double boss_bar() const {
    const std::string bar = report_.field("boss_bar");
    return bar.empty() || bar == "none" ? -1 : std::atof(bar.c_str());
  }
  std::vector<ReportedNpc> npcs() const { return npcs_in(report_); }
  // The dialogue texts on screen.
  std::set<int> texts() const {
    std::set<int> out;
    std::istringstream ids(report_.field("texts"));
    for (std::string id; std::getline(ids, id, ',');) {
      if (id != "-") out.insert(std::atoi(id.c_str()));
    }
    return out;
  }
  bool shows_text(int id) const { return texts().count(id) != 0; }
  // The sprites of `type` in the view (the player looks at the type with Hands::look).
  std::vector<ShownSprite> sprites(int type) const {
    std::vector<ShownSprite> out;
    const std::string list = report_.field("look" + std::to_string(type));
    if (list.empty() || list == "-") return out;
    std::istringstream in(list);
    for (std::string one; std::getline(in, one, ';');) {
      std::istringstream f(one);
      std::string part;
      std::vector<std::string> parts;
      while (std::getline(f, part, ':')) parts.push_back(part);
      if (parts.size() != 9) continue;
      ShownSprite s;
      s.x = std::atof(parts[0].c_str());
      s.y = std::atof(parts[1].c_str());
      s.left = std::atoi(parts[2].c_str());
      s.top = std::atoi(parts[3].c_str());
      s.right = std::atoi(parts[4].c_str());
      s.bottom = std::atoi(parts[5].c_str());
      s.animation = parts[6];
      s.frame = std::atoi(parts[7].c_str());
      s.mirrored = parts[8] == "1";
      out.push_back(s);
    }
    return out;
  }
  // The protagonist's figure is drawn facing left (mirrored); false when it is not in the view or
  // the player does not look at it (Hands::look(type_id::Tavik)).
  bool faces_left() const {
    const std::vector<ShownSprite> figure = sprites(type_id::Tavik);
    return !figure.empty() && figure.front().mirrored;
  }
  // The death screen's return page, its cursor on Try Again.
  bool offers_try_again() const {
    return report_.field("frame") == "0" && report_.field("page") == "8" && report_.field("row") == "0" &&
           texts().count(kTryAgainText) != 0;
  }
  static constexpr int kTryAgainText = 3927;

 private:
  long pass_ = -1;
  Report report_;
};

// The shot the HUD's gun picture shows, its frame (1 the standard shot, 2 the bombs); 0 while it
// is not drawn or the player does not look at the HUD (Hands::look(type_id::HudPiece)).
inline int hud_shot(const Screen& s) {
  for (const ShownSprite& piece : s.sprites(type_id::HudPiece)) {
    if (piece.animation == "NewGun") return piece.frame;
  }
  return 0;
}
inline constexpr int kHudBombs = 2;

}  // namespace demo_route
