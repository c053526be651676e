#pragma once
// What the screen shows a live player before a pass, as the lockstep channel says it
// (game/frames/lockstep_channel.h): the report's fields, and the sprites of the object types the
// player looks at, as the next draw draws them.

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/reports.h"
#include "runtime/scene/frame.h"

namespace demo_route {

// A body the view shows: its kind, as its look tells it, and its place in the room.
struct ShownBody {
  int kind = 0;
  double x = 0, y = 0;
};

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

// What the screen shows before a pass. A player decides by what is drawn: his figure's place and
// the view, the HUD (health, the weapon, the boss bar), the pages and texts on screen, the bars of
// a scene that holds him, and the sprites and bodies in the view. The channel's line also carries
// values nothing draws (the special state, the water flag, every NPC's health and the ones out of
// view); those are kept for the checks after a run, behind `record()`, and no decision reads them.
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
  // The whole line as the channel sent it: for the checks after a run and their messages only.
  const Report& record() const { return report_; }
  const std::string& line() const { return report_.line(); }
  bool in_play() const { return report_.field("frame") == "1" && !report_.room().empty(); }
  // The frame on screen: 0 the title's menus (and the death screen's pages), 1 the level.
  int frame() const { return std::atoi(report_.field("frame").c_str()); }
  // The scene's bars are drawn: a scene holds him.
  bool in_scene() const { return report_.in_scene(); }
  const std::string& room() const { return report_.room(); }
  // The protagonist's feet in the room.
  double x() const { return std::atof(report_.field("at").c_str()); }
  double y() const { return report_.y(); }
  // His feet in the view, from its top-left: where the view lies over the room.
  double view_x() const { return report_.view_x(); }
  double view_y() const { return report_.view_y(); }
  double view_left() const { return x() - view_x(); }
  double view_top() const { return y() - view_y(); }
  double health() const { return std::atof(report_.field("health").c_str()); }
  // The figure played (0 the protagonist), as drawn.
  int character() const { return std::atoi(report_.field("character").c_str()); }
  // The shot the HUD shows chosen: its gun picture's frame (1 the standard shot, 2 the bombs).
  int bullet() const { return std::atoi(report_.field("bullet").c_str()); }
  // The level's page on screen: 0 none (play), else the pause, statue or save page drawn.
  int page() const { return std::atoi(report_.field("newpause").c_str()); }
  // The title's menu page and its cursor row (the title frame only).
  int menu_page() const { return std::atoi(report_.field("page").c_str()); }
  int menu_row() const { return std::atoi(report_.field("row").c_str()); }
  // The health the boss bar shows, or -1 with no bar up.
  double boss_bar() const { return shows_boss_bar() ? std::atof(report_.field("boss_bar").c_str()) : -1; }
  // A boss bar is up (its health can show below 0 as the fight ends).
  bool shows_boss_bar() const {
    const std::string bar = report_.field("boss_bar");
    return !bar.empty() && bar != "none";
  }
  // The bodies drawn in the view: their kind (by their look) and place; their health is not drawn.
  std::vector<ShownBody> bodies_in_view() const {
    std::vector<ShownBody> out;
    const double left = view_left(), top = view_top();
    for (const ReportedNpc& n : npcs_in(report_)) {
      if (n.x < left || n.x > left + kViewWidth || n.y < top || n.y > top + kViewHeight) continue;
      out.push_back({n.kind, n.x, n.y});
    }
    return out;
  }
  std::optional<ShownBody> body_in_view(int kind) const {
    for (const ShownBody& b : bodies_in_view()) {
      if (b.kind == kind) return b;
    }
    return std::nullopt;
  }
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
  // The animation his figure plays, as the channel names it (its spaces as underscores); empty when
  // it is not in the view or the player does not look at it.
  std::string pose() const {
    const std::vector<ShownSprite> figure = sprites(type_id::Tavik);
    return figure.empty() ? std::string() : figure.front().animation;
  }
  // His arm is drawn in its stroke: he is in the water (the player looks at type_id::PlayerArm).
  bool swims() const {
    const std::vector<ShownSprite> arm = sprites(type_id::PlayerArm);
    return !arm.empty() && arm.front().animation == "Swim";
  }
  // The death screen's return page, its cursor on Try Again.
  bool offers_try_again() const {
    return frame() == 0 && menu_page() == 8 && menu_row() == 0 && texts().count(kTryAgainText) != 0;
  }
  static constexpr int kTryAgainText = 3927;

 private:
  long pass_ = -1;
  Report report_;
};

}  // namespace demo_route
