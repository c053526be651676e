// What every demo room shows a player once he has come in, picture by picture: each thing has a
// look of its own (none keeps the numbered tile), no two kinds of gadget, nor two kinds of enemy,
// in one room share a picture (a cog that looked like the gate it opens, or a key box like the
// heavy box beside it, could not be told apart), and the villager and the credits' walkers stand
// on their floors.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_type_table.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/demo_rooms.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/placeholder_looks.h"

namespace room_looks_test {

// Passes after the room has come in: its gadgets are placed and their code has set their pictures.
// A room change is waited for at most kMostPassesToArrive passes.
constexpr int kPassesInRoom = 40, kMostPassesToArrive = 200;
constexpr const char* kVisitedFirst = "desert 25+";

bool in_group(int type, int group) {
  const int32_t* g = object_type_row(type).groups;
  for (; g != nullptr && *g != 0; ++g) {
    if (*g == group) return true;
  }
  return false;
}

// The Level's markers of the view's edges, which it keeps just outside the view.
constexpr int kOutsideTheView[] = {type_id::ViewEdgeTop, type_id::ViewEdgeLeft, type_id::ViewEdgeRight, type_id::ViewEdgeBottom};

// A sprite the room draws: shown, on a shown layer, not fully see-through, inside the room.
bool drawn_in_room(const GameFrame& f, const FrameObject& o) {
  if (!o.is_visible() || o.layer == nullptr || !o.layer->visible || o.layer->blend_color.a == 0 || o.color.a == 0) {
    return false;
  }
  const int half_w = std::abs(o.width) / 2, half_h = std::abs(o.height) / 2;
  return o.x + half_w > 0 && o.x - half_w < f.width && o.y + half_h > 0 && o.y - half_h < f.height;
}

struct Shown {
  std::string thing;  // what it is: the gadget's kind, or the type
  std::string where;  // type, animation and frame
  const PlaceholderImage* image;
};

// What a room shows, picture by picture: the pictures that keep their numbered tile, and the
// gadgets and enemies with their kinds.
struct RoomSurvey {
  std::vector<std::string> numbered;
  std::vector<Shown> shown;
  std::vector<std::string> in_the_air;  // story characters whose feet stand on nothing
  std::vector<std::string> plain;       // gadgets that show only the plain mark of no kind
};

// The types a character stands on.
constexpr int kFloors[] = {type_id::SolidWall,  type_id::SolidSlab,  type_id::SolidTileA, type_id::SolidTileB,
                           type_id::SolidTileC, type_id::SolidTileD, type_id::Platform};
constexpr int kFeetReach = 8;  // how far below his feet a floor may start
// The rooms whose story characters stand where the room puts them, on a floor: the villager's and
// the credits' walkers (elsewhere a scene or a fight places and moves its people).
constexpr std::string_view kPeopleOnFloors[] = {"house 40+", "house 25+"};

bool on_a_floor(level_test::LevelFixture& level, const FrameObject& who) {
  for (const int t : kFloors) {
    for (FrameObject* o : level.all(t)) {
      const int top = o->get_box_edge(BoxEdge::top);
      if (who.x >= o->get_box_edge(BoxEdge::left) && who.x <= o->get_box_edge(BoxEdge::right) && top >= who.y - 1 &&
          top <= who.y + kFeetReach) {
        return true;
      }
    }
  }
  return false;
}

class Looks {
 public:
  Looks() : content_(placeholder_content_file()) {}
  const PlaceholderImage* image(uint16_t handle) const {
    const auto found = std::lower_bound(content_.images.begin(), content_.images.end(), handle,
                                        [](const PlaceholderImage& p, uint16_t h) { return p.handle < h; });
    return found != content_.images.end() && found->handle == handle ? &*found : nullptr;
  }
  bool has_look(const PlaceholderImage& p) {
    auto [it, fresh] = looks_.try_emplace(p.handle, false);
    if (fresh) it->second = placeholder_has_look(p);
    return it->second;
  }
  bool plain_mark(const PlaceholderImage& p) {
    auto [it, fresh] = plain_.try_emplace(p.handle, false);
    if (fresh) it->second = placeholder_shows_plain_gadget_mark(p);
    return it->second;
  }
  const PackImage& picture(const PlaceholderImage& p) {
    auto [it, fresh] = pictures_.try_emplace(p.handle);
    if (fresh) it->second = placeholder_picture(p);
    return it->second;
  }

 private:
  PlaceholderContent content_;
  std::map<uint16_t, bool> looks_, plain_;
  std::map<uint16_t, PackImage> pictures_;
};

RoomSurvey survey(level_test::LevelFixture& level, Looks& looks) {
  RoomSurvey out;
  std::set<std::string> numbered;
  for (int t = 0; t < kObjectTypeCount; ++t) {
    if (std::find(std::begin(kOutsideTheView), std::end(kOutsideTheView), t) != std::end(kOutsideTheView)) continue;
    for (FrameObject* o : level.all(t)) {
      auto* s = dynamic_cast<Sprite*>(o);
      if (s == nullptr || s->direction == nullptr || s->frame >= s->direction->frame_count || !drawn_in_room(level.f, *o)) {
        continue;
      }
      const std::string where =
          std::string(object_type_row(t).name) + " \"" + s->get_animation_name() + "\" frame " + std::to_string(s->get_frame());
      const PlaceholderImage* image = looks.image(s->direction->frames[s->frame].image);
      if (image == nullptr || !looks.has_look(*image)) {
        if (numbered.insert(where).second) out.numbered.push_back(where);
        continue;
      }
      if (t == type_id::Gadget && looks.plain_mark(*image)) out.plain.push_back(where);
      if (t == type_id::Gadget) {
        const std::string animation = s->get_animation_name() == "Default" ? "" : " \"" + s->get_animation_name() + "\"";
        out.shown.push_back({"gadget kind " + std::to_string(int(value(*o, alt::Gadget::kind))) + animation, where, image});
      } else if (in_group(t, group_id::EnemyBodies)) {
        out.shown.push_back({object_type_row(t).name, where, image});
      }
      if (std::string(object_type_row(t).name).rfind("N_", 0) == 0 && !on_a_floor(level, *o)) {
        out.in_the_air.push_back(where + " at (" + std::to_string(o->x) + ", " + std::to_string(o->y) + ")");
      }
    }
  }
  return out;
}

// Enters `area` `name` from the room the Level is in and surveys it over its first passes (the
// last picture of it while it is the room: its own scene may send the protagonist on at once);
// none when the room is not entered.
std::optional<RoomSurvey> enter_and_survey(level_test::LevelFixture& level, Looks& looks, const std::string& area,
                                           const std::string& name) {
  FrameObject& location = level.first(type_id::LocationObject);
  const std::string room = area + " " + name;
  auto current = [&] {
    return level.text(location, alt::LocationObject::area) + " " + level.text(location, alt::LocationObject::room);
  };
  for (int pass = 0; pass < kMostPassesToArrive && current() != room; ++pass) {
    if (pass % kPassesInRoom == 0) {
      level.text(location, alt::LocationObject::room_change_request) = "1," + area + "," + name + ",1,0";
      level.value(location, alt::LocationObject::room_change_trigger) = 0;
    }
    level.step();
  }
  std::optional<RoomSurvey> seen;
  for (int pass = 0; pass < kPassesInRoom && current() == room; ++pass) {
    level.step();
    if (current() == room) seen = survey(level, looks);
  }
  return seen;
}

TEST(RoomLooks, EveryThingARoomShowsHasALookNoTwoKindsLookAlikeAndItsPeopleStandOnFloors) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  ASSERT_TRUE(write_demo_levels("."));
  Looks looks;
  std::vector<std::string> findings;
  int rooms = 0;
  // The rooms in the list's order, but the helicopter party's first: the fortress rooms before it
  // in the list hold the protagonist in them once their scenes have begun.
  std::vector<demo_rooms::RoomPiece> order(demo_rooms::room_pieces().begin(), demo_rooms::room_pieces().end());
  std::stable_partition(order.begin(), order.end(), [](const demo_rooms::RoomPiece& r) {
    return std::string(r.area) + " " + r.name == kVisitedFirst;
  });
  for (const demo_rooms::RoomPiece& r : order) {
    const std::string room = std::string(r.area) + " " + r.name;
    std::optional<RoomSurvey> seen = enter_and_survey(level, looks, r.area, r.name);
    if (!seen) {
      FrameObject& location = level.first(type_id::LocationObject);
      ADD_FAILURE() << room << " not reached (" << level.text(location, alt::LocationObject::area) << " "
                    << level.text(location, alt::LocationObject::room) << ")";
      continue;
    }
    ++rooms;
    for (const std::string& where : seen->numbered) findings.push_back(room + ": " + where + " shows its numbered tile");
    for (const std::string& where : seen->plain) findings.push_back(room + ": " + where + " shows only the plain gadget mark");
    if (std::find(std::begin(kPeopleOnFloors), std::end(kPeopleOnFloors), room) != std::end(kPeopleOnFloors)) {
      for (const std::string& where : seen->in_the_air) findings.push_back(room + ": " + where + " stands on nothing");
    }
    const std::vector<Shown>& shown = seen->shown;
    // Two things of different kinds whose pictures are the same pixels.
    std::set<std::string> reported;
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Shown &a = shown[i], &b = shown[j];
        if (a.thing == b.thing) continue;
        const PackImage &pa = looks.picture(*a.image), &pb = looks.picture(*b.image);
        if (pa.width != pb.width || pa.height != pb.height || pa.rgba != pb.rgba) continue;
        const std::string pair = std::min(a.thing, b.thing) + " / " + std::max(a.thing, b.thing);
        if (reported.insert(pair).second) {
          findings.push_back(room + ": " + a.thing + " (" + a.where + ") looks like " + b.thing + " (" + b.where + ")");
        }
      }
    }
  }
  EXPECT_EQ(rooms, static_cast<int>(demo_rooms::room_pieces().size()));
  std::string all;
  for (const std::string& f : findings) all += f + "\n";
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << all;
}

}  // namespace room_looks_test
