#pragma once
// The city creature's fight (the city's room "15+") played as a player plays it, through the
// lockstep channel (live_play.h), by what the screen shows: the open head, the body's parts and the
// rider on its saddle; with the room's places. The run from the city's door through the meeting is
// city_creature_run.h's, what the runs read back city_reports.h's.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route::city_creature {

// The rider's box: its kind in the "npcs" list of a report, and its health at the fight's start.
inline constexpr int kRider = 6000;
inline constexpr double kRiderHealth = 5000;

// The height the lowest drawn edge of the body's parts stays below while it stands or walks on the
// floor (its feet reach some 570 to 640 as they step); a leap lifts them well above it.
inline constexpr int kPartsOnTheFloor = 560;

// The rider's drawn height above which it is off its saddle in a hop (it rides at some 420, and
// summons at some 310).
inline constexpr double kRiderHigh = 250;

// The head's box: its kind, and its health whole; 110 off it bring the head down, which makes it
// whole again at once.
inline constexpr int kHeadBox = 5998;
inline constexpr double kHeadWhole = 1110;

// The city's room "15+": start point 47 and the villager's door 10 bring him in by its door
// (x 3200); the usurper's item zone stands at x 3330; past x 3648 the meeting saves a checkpoint
// and its scene hands the creature's fight over. The arena's walls keep his feet from x 3504 to
// 5472, its floor at y 592.
inline constexpr int kCityDoor = 3200, kUsurperZone = 3330, kPastTheMeeting = 3700, kFloor = 592;
inline constexpr int kArenaLeft = 3504, kArenaRight = 5472;

// The creature fought as its row says, by what the screen shows: the open head (its "Mother Head"
// sprite, the yellow target under it, shows only while it vomits), the body's parts and the rider
// on its saddle. When the head opens, a walk in under it on the body's side, 35 px short of the
// head's middle, a tap toward it to face it and Z every 14 passes while it stays open (a blast or a
// goop that throws him off is walked back). When the head has dropped and the rider hangs from it
// (its "Ear Hang" pose), a walk under the rider, Up held and C held 50 passes and let go: the
// usurper's beam pulls it down and the companion punches a seed in. Between vomits, at Relaxed, he
// stands. At Normal (keep_away) he keeps 400 px from the rider (over the body's middle), and behind
// it past the tail's end, away toward the side of the arena with room, from the punch on too (the
// body forms again under the rider); meets the open head from in front of it, crouching under its
// blasts (strike_in_front); breaks the summoned rock or runs from its hurl (answer_rock); walks off
// the line of a rock risen from below once it stops to aim at him, until it has dashed by
// (off_the_dash); runs from where a leap will land (off_the_landing); and waits toward the arena's
// middle while the creature is out past a wall (out_of_the_arena). Four seeds win.
class CreatureFight {
 public:
  explicit CreatureFight(bool keep_away = false) : keep_away_(keep_away) {}
  void look(Hands& h) const {
    for (int type : {type_id::Effects, type_id::N_Mother, type_id::BossPart, type_id::Tavik}) h.look(type);
  }
  // After a death's Try Again: the meeting's scene plays again and hands the fight over.
  void again() {
    mode_ = Mode::idle;
    fight_from_ = -1;
    swings_.clear();
    first_open_ = first_hang_ = first_fall_ = first_punch_ = -1;
    rock_seen_ = charge_from_ = leap_from_ = -1;
    dashers_.clear();
    dodge_way_ = 0;
    rider_seen_x_ = 0;
  }
  bool won() const { return won_; }
  long fight_from() const { return fight_from_; }
  // The passes the head first showed open, was first struck (its box hurt: the head turns red),
  // first dropped with the rider hanging, and the rider first fell and was first punched.
  long first_open() const { return first_open_; }
  long first_hang() const { return first_hang_; }
  long first_fall() const { return first_fall_; }
  long first_punch() const { return first_punch_; }
  // The open head as drawn (its "Mother Head" sprite, the yellow target under it), none while it
  // is shut.
  static std::optional<ShownSprite> head_shown(const Screen& s) {
    std::optional<ShownSprite> head;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Mother_Head") head = e;
    }
    return head;
  }
  // The passes of the swings at the open head.
  const std::vector<long>& swings() const { return swings_; }
  // Plays the fight once its bar is up and no scene holds him; true once the bar, seen up, is gone.
  bool play(const Screen& s, Hands& h) {
    if (won_) return true;
    if (!s.in_play() || s.room() != "city 15+") return h.wait(5), false;
    const double bar = s.boss_bar();
    if (fight_from_ < 0) {
      if (bar <= 0 || s.in_scene()) return h.wait(3), false;
      fight_from_ = s.pass();
      look(h);
      return h.wait(1), false;
    }
    if (bar <= 0 && s.health() > 0) {
      won_ = true;
      h.release_all();
      return true;
    }
    const std::vector<ShownSprite> riders = s.sprites(type_id::N_Mother);
    const std::optional<ShownSprite> open_head = head_shown(s);
    const ShownSprite* head = open_head ? &*open_head : nullptr;
    const ShownSprite* rider = riders.empty() ? nullptr : &riders[0];
    if (rider != nullptr && rider->animation == "Fall" && first_fall_ < 0) first_fall_ = s.pass();
    if (rider != nullptr && rider->animation == "Punched" && first_punch_ < 0) first_punch_ = s.pass();
    if (mode_ == Mode::beam) return beam(s, h), false;
    const std::optional<std::pair<int, int>> body = body_span(s);
    if (keep_away_ && answer_rock(s, h, body)) return false;
    // In front of the open head its blasts come first: he keeps his crouch under them.
    if (keep_away_ && head == nullptr && off_the_dash(s, h)) return false;
    // The rider keeps its "Ride_Down" pose a while after the body has landed and walks on: a leap
    // is on while the body's drawn parts are off the floor.
    const std::optional<int> lowest = parts_bottom(s);
    // A hop near a wall, and the ball form, carry the rider in the plain "Ride" pose far above its
    // saddle.
    const bool hopping = rider != nullptr && rider->animation == "Ride" && rider->y < kRiderHigh;
    const bool leaping = rider != nullptr && (hopping || ((rider->animation == "Ride_Up" || rider->animation == "Ride_Down") &&
                                                          (!lowest || *lowest < kPartsOnTheFloor)));
    if (!leaping) leap_from_ = -1;
    if (rider != nullptr) rider_seen_x_ = rider->x;
    if (keep_away_ && !leaping && head == nullptr && out_of_the_arena(s, h, rider)) return false;
    if (keep_away_ && leaping && head == nullptr) return off_the_landing(s, h, *rider), false;
    if (head == nullptr && open_seen_ >= 0 && s.pass() - head_seen_ > 5) {
      open_seen_ = -1;
      h.release(kDown);
    }
    if (head != nullptr && body) {
      if (open_seen_ < 0) open_seen_ = s.pass();
      head_seen_ = s.pass();
      if (keep_away_) return strike_in_front(s, h, *head, *body), false;
      return strike(s, h, *head, *body), false;
    }
    if (rider != nullptr && rider->animation == "Ear_Hang") {
      if (first_hang_ < 0) first_hang_ = s.pass();
      // The beam is the usurper's charged shot: chosen again if the rock took the standard one.
      if (s.bullet() != 3) {
        h.tap(SDLK_v, 2);
        return h.wait(4), false;
      }
      mode_ = Mode::under;
      if (walk_to(s, h, rider->x, 8)) {
        h.press(kUp);
        mode_ = Mode::beam;
        beam_from_ = s.pass();
      }
      return h.wait(1), false;
    }
    mode_ = Mode::idle;
    // The body forms again under the rider once it is punched and summons: away from it then too
    // (while it falls he stays where the beam's swap put him).
    const bool riding_or_down = rider != nullptr && (rider->animation.rfind("Ride", 0) == 0 || rider->animation == "Punched" ||
                                                     rider->animation == "Summon");
    if (keep_away_ && riding_or_down) return away_from(s, h, rider->x, body), false;
    h.release(kLeft);
    h.release(kRight);
    return h.wait(2), false;
  }

 private:
  enum class Mode { idle, to_head, swing, under, beam };
  // The lowest drawn edge of the body's parts, none while none is in the view.
  static std::optional<int> parts_bottom(const Screen& s) {
    std::optional<int> lowest;
    for (const ShownSprite& p : s.sprites(type_id::BossPart)) lowest = std::max(lowest.value_or(p.bottom), p.bottom);
    return lowest;
  }
  // The union of the body's parts, left to right.
  static std::optional<std::pair<int, int>> body_span(const Screen& s) {
    const std::vector<ShownSprite> parts = s.sprites(type_id::BossPart);
    if (parts.empty()) return std::nullopt;
    int left = parts[0].left, right = parts[0].right;
    for (const ShownSprite& p : parts) {
      left = std::min(left, p.left);
      right = std::max(right, p.right);
    }
    return std::pair{left, right};
  }
  void strike(const Screen& s, Hands& h, const ShownSprite& head, std::pair<int, int> body) {
    constexpr double kShort = 35, kWithin = 15;
    constexpr long kSwingEvery = 14;
    if (first_open_ < 0) first_open_ = s.pass();
    const double hx = head.middle_x();
    const int facing = hx > (body.first + body.second) / 2.0 ? 1 : -1;  // the way the head looks
    const double stand = hx - facing * kShort;
    if (std::abs(s.x() - stand) > kWithin) {
      walk_to(s, h, stand, 10);
      mode_ = Mode::to_head;
      return h.wait(1);
    }
    h.release(kLeft);
    h.release(kRight);
    if ((facing == 1) == s.faces_left()) {
      h.tap(facing == 1 ? kRight : kLeft, 1);
      return h.wait(2);
    }
    if (s.pass() - swung_at_ >= kSwingEvery) {
      h.tap(kWrench, 3);
      swung_at_ = s.pass();
      swings_.push_back(s.pass());
    }
    mode_ = Mode::swing;
    h.wait(1);
  }
  // At Normal: in front of the open head, facing it from a little under the wrench's reach, Z
  // while no blast is due; down in a crouch while a blast is due or one is drawn between him and
  // the head (the blasts fly straight on from the head at its height, over a crouch). The first
  // blast comes 45 passes after the head opens, the next ones every 70.
  void strike_in_front(const Screen& s, Hands& h, const ShownSprite& head, std::pair<int, int> body) {
    constexpr double kFront = 95, kWithin = 12, kBombTall = 118;
    constexpr long kFirstBlast = 45, kBlastEvery = 70, kCrouchBefore = 3, kSwingEvery = 14, kSwingLasts = 24;
    if (first_open_ < 0) first_open_ = s.pass();
    const double hx = head.middle_x();
    const int facing = hx > (body.first + body.second) / 2.0 ? 1 : -1;
    const double stand = hx + facing * kFront;
    const long since = s.pass() - open_seen_;
    auto blast_within = [&](long passes) {
      for (int k = 0; k < 4; ++k) {
        const long due = kFirstBlast + k * kBlastEvery - since;
        if (due >= -2 && due <= passes) return true;
      }
      return false;
    };
    bool drawn = false;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default" || e.frame != 4 || e.bottom - e.top < kBombTall) continue;
      const double toward = (e.middle_x() - s.x()) * -facing;
      drawn = drawn || (toward >= -30 && toward <= kFront + 80 && e.middle_y() > 420 && e.middle_y() < 580);
    }
    if (drawn || blast_within(kCrouchBefore)) {
      h.release(kLeft);
      h.release(kRight);
      h.press(kDown);
      return h.wait(1);
    }
    h.release(kDown);
    if (std::abs(s.x() - stand) > kWithin) {
      walk_to(s, h, stand, 8);
      return h.wait(1);
    }
    h.release(kLeft);
    h.release(kRight);
    if ((facing == 1) != s.faces_left()) {
      h.tap(facing == 1 ? kLeft : kRight, 1);
      return h.wait(1);
    }
    if (s.pass() - swung_at_ >= kSwingEvery && !blast_within(kSwingLasts)) {
      h.tap(kWrench, 3);
      swung_at_ = s.pass();
      swings_.push_back(s.pass());
    }
    h.wait(1);
  }
  // The summoned rock (the big "Default2" picture of frame 111): it rises from below the view in
  // front of the body, hovers while it turns to him, creeps at his head and is hurled straight on
  // at it; from its turn on one charged standard shot breaks it, and the charged shot flies only
  // straight up or level. When it hovers on his side of the body, he goes under it with the
  // standard shot chosen (V), Up and C held, lets go once it has hovered (kBreakableAfter passes
  // from its first sight) and again after every new charge while it stays. When it hovers past the
  // body, he keeps kFar from it with room behind him, and runs on away as it is hurled (once it has
  // crept a while, it leaps on by more than kHurled a pass): it bursts on the floor where his head
  // was. The rock is gone once it has not been drawn for kGone passes.
  bool answer_rock(const Screen& s, Hands& h, const std::optional<std::pair<int, int>>& body) {
    constexpr int kRockFrame = 111, kRockWide = 200;
    constexpr long kBreakableAfter = 110, kHurledAfter = 300, kCharge = 50, kShotFlies = 20, kGone = 12;
    constexpr double kPastFront = 70, kWall = 40, kOffBody = 70, kUnder = 90, kHurled = 20, kFar = 700, kRunRoom = 260;
    const ShownSprite* rock = nullptr;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      const bool wider = rock == nullptr || e.right - e.left > rock->right - rock->left;
      if (e.animation == "Default2" && e.frame == kRockFrame && e.right - e.left >= kRockWide && wider) rock = &e;
    }
    if (rock == nullptr && (rock_seen_ < 0 || s.pass() - rock_was_at_ > kGone)) {
      if (rock_seen_ < 0) return false;
      rock_seen_ = -1;
      h.release(kShoot);
      h.release(kUp);
      return false;
    }
    if (rock_seen_ < 0) {
      rock_seen_ = s.pass();
      charge_from_ = run_from_ = -1;
      h.release_all();
    }
    const long since = s.pass() - rock_seen_;
    if (rock != nullptr) {
      const double rx = rock->middle_x(), ry = rock->middle_y();
      const bool leapt = std::hypot(rx - rock_was_x_, ry - rock_was_y_) > kHurled * std::max<long>(1, s.pass() - rock_was_at_);
      if (since >= kHurledAfter && leapt && run_from_ < 0) run_from_ = s.pass();
      rock_was_x_ = rx;
      rock_was_y_ = ry;
      rock_was_at_ = s.pass();
    }
    // Where his feet may go on his side of the body (the side of its middle while he stands under
    // its drawn legs or tail: never into the body, whose box knocks him back each time). Where that
    // side leaves no room, the wall's end of it.
    const double middle = body ? (body->first + body->second) / 2.0 : s.x();
    const bool right_of = body && (s.x() >= body->second || (s.x() > body->first && s.x() >= middle));
    double low = kArenaLeft + kWall, high = kArenaRight - kWall;
    if (body && !right_of) high = std::min(high, body->first - kOffBody);
    if (body && right_of) low = std::max(low, body->second + kOffBody);
    const auto within = [&](double x, double from, double to) {
      return from <= to ? std::clamp(x, from, to) : (right_of ? high : low);
    };
    const double ahead = rock_was_x_ >= middle ? 1 : -1;
    const double under = within(rock_was_x_ + ahead * kPastFront, low, high);
    const int toward = rock_was_x_ > s.x() ? 1 : -1;
    if (std::abs(under - rock_was_x_) > kUnder || run_from_ >= 0) {
      h.release(kShoot);
      h.release(kUp);
      charge_from_ = -1;
      if (run_from_ >= 0) {
        walk_to(s, h, toward > 0 ? low : high, 10);
        return h.wait(1), true;
      }
      const double far = toward > 0 ? within(rock_was_x_ - kFar, low + kRunRoom, high) : within(rock_was_x_ + kFar, low, high - kRunRoom);
      walk_to(s, h, far, 10);
      return h.wait(1), true;
    }
    if (s.bullet() != 1) {
      h.release(kShoot);
      h.tap(SDLK_v, 2);
      return h.wait(4), true;
    }
    if (!walk_to(s, h, under, 10)) {
      h.release(kUp);
      return h.wait(1), true;
    }
    h.press(kUp);
    if (charge_from_ < 0) {
      charge_from_ = s.pass();
      h.press(kShoot);
    } else if (s.pass() - charge_from_ >= kCharge && since >= kBreakableAfter && h.holding(kShoot)) {
      h.release(kShoot);
      charge_from_ = s.pass() + kShotFlies;  // a new charge once the shot has flown
    } else if (!h.holding(kShoot) && s.pass() >= charge_from_) {
      charge_from_ = s.pass();
      h.press(kShoot);
    }
    return h.wait(1), true;
  }
  // The rocks the creature raises from below the view (the city's dashers): each rises, slows,
  // stops and holds still for some 40 passes, aimed at his middle, then dashes straight on along
  // that line until it leaves the view or breaks on a wall. From its stop until it is gone he
  // walks across its line (away from it, or toward it where a wall or the body leaves no room)
  // until kClear lies between its line and his middle, and waits there.
  bool off_the_dash(const Screen& s, Hands& h) {
    constexpr double kStill = 0.6, kDriftMatch = 40, kDashMatch = 120, kClear = 95, kMiddleUp = 45, kWall = 40, kBodyRoom = 60, kNoRoom = 150;
    std::vector<Dasher> now;
    for (const ShownBody& b : s.bodies_in_view()) {
      if (b.kind != npc_kind::city_dasher) continue;
      Dasher d{b.x, b.y, -1, 0, 0};
      for (const Dasher& was : dashers_) {
        const double moved = std::hypot(was.x - b.x, was.y - b.y);
        if (moved > (was.aimed_from >= 0 ? kDashMatch : kDriftMatch)) continue;
        // Aimed, it keeps its line through the hold and the dash.
        if (was.aimed_from >= 0) d = {b.x, b.y, was.aimed_from, was.aim_x, was.aim_y};
        if (was.aimed_from < 0 && moved < kStill) d = {b.x, b.y, s.pass(), s.x(), s.y() - kMiddleUp};
      }
      now.push_back(d);
    }
    dashers_ = now;
    const Dasher* aimed = nullptr;
    for (const Dasher& d : dashers_) {
      if (d.aimed_from >= 0) aimed = &d;
    }
    if (aimed == nullptr) {
      if (dodge_way_ != 0) h.walk(0);
      dodge_way_ = 0;
      return false;
    }
    // How far his middle lies from the line the dasher will fly along, were he at x.
    const double dx = aimed->aim_x - aimed->x, dy = aimed->aim_y - aimed->y, len = std::max(1.0, std::hypot(dx, dy));
    auto off_line = [&](double x) {
      const double px = x - aimed->x, py = s.y() - kMiddleUp - aimed->y;
      const double along = (px * dx + py * dy) / len;
      if (along < 0) return 1e9;
      return std::abs(px * dy - py * dx) / len;
    };
    if (off_line(s.x()) >= kClear) {
      h.walk(0);
      return h.wait(1), true;
    }
    const std::optional<std::pair<int, int>> body = body_span(s);
    auto room = [&](int way) {
      double edge = way > 0 ? kArenaRight - kWall : kArenaLeft + kWall;
      if (body && way > 0 && s.x() < body->first) edge = std::min(edge, body->first - kBodyRoom);
      if (body && way < 0 && s.x() > body->second) edge = std::max(edge, body->second + kBodyRoom);
      return way * (edge - s.x());
    };
    const int away = aimed->x < s.x() ? 1 : -1;
    if (dodge_way_ == 0) dodge_way_ = room(away) < kNoRoom && room(-away) > room(away) ? -away : away;
    h.release(kDown);
    h.walk(dodge_way_ > 0 ? kRight : kLeft);
    return h.wait(1), true;
  }
  // A charge may take the creature out past a wall (the rider beyond it, or out of the view): from
  // there it leaps back low over the wall's side of the arena to its place there (kBackLeft,
  // kBackRight), so he waits kBackClear on from that place, toward the arena's middle.
  bool out_of_the_arena(const Screen& s, Hands& h, const ShownSprite* rider) {
    constexpr double kBackLeft = 3812, kBackRight = 5148, kBackClear = 260, kMiddle = (kArenaLeft + kArenaRight) / 2.0;
    const double x = rider == nullptr ? rider_seen_x_ : rider->x;
    const bool out = x != 0 && (x < kArenaLeft + (rider == nullptr ? kBackClear : 0) || x > kArenaRight - (rider == nullptr ? kBackClear : 0));
    if (!out) return false;
    const double wait_at = rider_seen_x_ < kMiddle ? std::max(s.x(), kBackLeft + kBackClear) : std::min(s.x(), kBackRight - kBackClear);
    walk_to(s, h, wait_at, 10);
    h.wait(1);
    return true;
  }
  // A leap (the rider rises and falls in "Ride_Up" and "Ride_Down", the body off the floor) lands
  // where he stood as it rose: from there he runs kClear on at once, away from the rider where the
  // wall leaves room, else toward it, under it while it is high. A leap back from beyond a wall (a
  // charge took it out of the arena) lands at a place of the arena's own (kBackLeft, kBackRight):
  // he keeps kBackClear from that place, on the side nearer to him that has room.
  void off_the_landing(const Screen& s, Hands& h, const ShownSprite& rider) {
    constexpr double kClear = 300, kWall = 40, kBackLeft = 3812, kBackRight = 5148, kBackClear = 210;
    if (leap_from_ < 0) {
      leap_from_ = s.pass();
      const bool back = rider.x < kArenaLeft || rider.x > kArenaRight;
      const double lands = back ? (rider.x < kArenaLeft ? kBackLeft : kBackRight) : s.x();
      const double clear = back ? kBackClear : kClear;
      int away = back ? (s.x() >= lands ? 1 : -1) : (s.x() >= rider.x ? 1 : -1);
      const double to = lands + away * clear;
      if (to < kArenaLeft + kWall || to > kArenaRight - kWall) away = -away;
      leap_to_ = std::clamp(lands + away * clear, double(kArenaLeft + kWall), double(kArenaRight - kWall));
      leap_away_ = away;
    }
    h.release(kDown);
    if (leap_away_ * (s.x() - leap_to_) >= 0) {
      h.walk(0);
      return h.wait(1);
    }
    walk_to(s, h, leap_to_, 8);
    h.wait(1);
  }
  void beam(const Screen& s, Hands& h) {
    constexpr long kCharge = 50, kUpAfter = 15;
    const long d = s.pass() - beam_from_;
    if (d >= 1 && d < kCharge + 1) h.press(kShoot);
    if (d >= kCharge + 1) h.release(kShoot);
    if (d >= kCharge + 1 + kUpAfter) {
      h.release(kUp);
      mode_ = Mode::idle;
    }
    h.wait(1);
  }
  // Behind the creature (on its tail's side: the body's parts are drawn mirrored while it faces
  // left) he keeps kPastTail beyond the tail's drawn end as well: a tail slam sweeps it along the
  // floor a little further than it lies.
  void away_from(const Screen& s, Hands& h, double middle, const std::optional<std::pair<int, int>>& body) {
    constexpr double kKeep = 400, kCornered = 40, kPastTail = 140;
    const double off = s.x() - middle;
    double keep = kKeep;
    if (body) {
      int left = 0;
      const std::vector<ShownSprite> parts = s.sprites(type_id::BossPart);
      for (const ShownSprite& p : parts) left += p.mirrored ? 1 : -1;
      const int facing = left > 0 ? -1 : 1;
      const double tail_end = facing > 0 ? body->first : body->second;
      if (off * facing < 0) keep = std::max(keep, std::abs(tail_end - middle) + kPastTail);
    }
    if (std::abs(off) >= keep) {
      h.release(kLeft);
      h.release(kRight);
      return h.wait(2);
    }
    const int away = off > 0 ? 1 : -1;
    const double room = away > 0 ? kArenaRight - s.x() : s.x() - kArenaLeft;
    if (room < kCornered) {
      h.release(kLeft);
      h.release(kRight);
      return h.wait(2);
    }
    walk_to(s, h, s.x() + away * 200, 5);
    h.wait(2);
  }
  // A dasher in view: its place, and from the pass it first held still the point it aims at.
  struct Dasher {
    double x, y;
    long aimed_from;
    double aim_x, aim_y;
  };
  std::vector<Dasher> dashers_;
  int dodge_way_ = 0;  // the way he walks off the aimed dasher's line, 0 while none is aimed
  bool keep_away_;
  Mode mode_ = Mode::idle;
  bool won_ = false;
  long rock_seen_ = -1, charge_from_ = -1, run_from_ = -1, rock_was_at_ = 0, leap_from_ = -1;
  int leap_away_ = 1;
  double rider_seen_x_ = 0;
  double leap_to_ = 0;
  double rock_was_x_ = 0, rock_was_y_ = 0;
  long fight_from_ = -1, swung_at_ = -100, beam_from_ = 0, open_seen_ = -1, head_seen_ = -1;
  long first_open_ = -1, first_hang_ = -1, first_fall_ = -1, first_punch_ = -1;
  std::vector<long> swings_;
};

}  // namespace demo_route::city_creature
