// What a player sees and reaches on the game binary, read from its reports and captures: the
// layers the game lays over the whole view (the arm gun's ceremony's dimming, the fire fighter's
// red flash, the dream's stripes) cover all of the 1280 x 720 image; the menu pages, the quit
// question and the title's option and difficulty rows show lines of their own (no "text N"); the
// lines of the city's meeting and of the storm's first scene reach the screen and their fights
// still start; and the rooms the route reaches by a start point, a train, a scene or the title's
// boss rush are entered, the protagonist on their floor (the boat crash's scene, skipped, lets him
// go as the played one does). Each run starts where a player does: the
// title, a new game (the wrench, then on through the first rooms to the fights room, or through
// the start room's door to the sixth room), or a start point (6, 34, 47, 53, 54, 60, 61, 68).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/fights/nightmare_play.h"
#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "tools/content/dialogue_file_writer.h"

namespace whole_view_and_words_test {

using namespace demo_route;

class DemoRouteWholeView : public DoorWalkRoute {
 protected:
  Picture picture(const std::string& stop) const { return Picture(folder() / (stop + ".png")); }
};

// The redness of a rectangle: how far its red stands above the mean of its green and blue.
double redness(const Picture& p, const Rect& r) {
  const auto [red, green, blue] = p.mean_colour(r);
  return red - (green + blue) / 2;
}

// The arm gun's ceremonies: Down at a bullet kind's item zone plays the item's ceremony, whose
// darkened layer covers the whole view, every cell of it darker than before: the bombs in the
// fights room (from a new game, walked in through the first rooms to where he comes in, x 183, in
// the zone at x 160; the view at the room's left end), the usurper in the city's room 15 (x 3330,
// the view scrolled far into the room: from start point 47, a walk right from its door at x 3200).
TEST_F(DemoRouteWholeView, TheArmGunsCeremonyDimsEveryCellOfTheView) {
  const struct {
    const char* room;
    const char* name;
    int x;
    bool from_point;  // from start point 47, else from a new game
  } zones[] = {{"house 32+", "ceremony_house", kFightsRoomArrivalX, false}, {"city 15+", "ceremony_city", 3330, true}};
  for (const auto& z : zones) {
    const std::string name = z.name;
    SCOPED_TRACE(z.room);
    RouteScript r;
    if (!z.from_point) to_fights_room(r).wait(10);
    if (z.from_point) start_at_point(r, 47).hold(kRight, 17).wait(60);
    r.stop(name + "_before");
    r.tap(kDown).wait(60).stop(name);
    const std::string log = play(r, "");
    EXPECT_NEAR(feet_x(at_stop(reports(log), r, name + "_before")), z.x, 16) << "at the zone";
    const Report taken = at_stop(reports(log), r, name);
    EXPECT_EQ(taken.room(), z.room) << taken.line();
    EXPECT_EQ(taken.field("move1"), "17") << "the item's ceremony: " << taken.line();
    const Picture before = picture(name + "_before"), ceremony = picture(name);
    ASSERT_TRUE(before.full_size() && ceremony.full_size()) << log;
    for (const Rect& cell : view_cells(4, 3)) {
      SCOPED_TRACE("cell at " + std::to_string(cell.x0) + "," + std::to_string(cell.y0));
      EXPECT_LT(ceremony.brightness(cell)[0], 0.8 * before.brightness(cell)[0]);
    }
  }
}

// The fire fighter's room from its start point: past x 672 he drops in, and the ignition of his
// first move flashes the view red, every cell of it (the reddest of the captures around it).
TEST_F(DemoRouteWholeView, TheFireFightersFlashReddensEveryCellOfTheView) {
  RouteScript r;
  start_at_point(r, 53);
  r.hold(kRight, 60).wait(60).stop("fight");
  constexpr int kCaptures = 12;
  for (int i = 0; i < kCaptures; ++i) r.wait(4).stop("flash" + std::to_string(i));
  const std::string log = play(r, "whole-view-fire-");
  EXPECT_EQ(at_stop(reports(log), r, "fight").room(), "veldraneb 17+") << log;
  const Picture before = picture("fight");
  ASSERT_TRUE(before.full_size()) << log;
  const Rect whole{0, 0, kPictureWidth, kPictureHeight};
  int reddest = -1;
  double most = 0;
  for (int i = 0; i < kCaptures; ++i) {
    const double red = redness(picture("flash" + std::to_string(i)), whole);
    if (red > most) most = red, reddest = i;
  }
  ASSERT_GE(reddest, 0) << log;
  const Picture flash = picture("flash" + std::to_string(reddest));
  EXPECT_GT(redness(flash, whole), redness(before, whole) + 40) << "no red flash";
  for (const Rect& cell : view_cells(4, 4)) {
    SCOPED_TRACE("cell at " + std::to_string(cell.x0) + "," + std::to_string(cell.y0));
    EXPECT_GT(redness(flash, cell), redness(before, cell) + 30);
  }
}

// The nightmare from its start point: the dream's first stage draws its grey stripes across the
// top of the view, below the bars of the HUD. Each edge between two stripes runs from the left
// side of the image to the right: the brightness steps across it in every 80-pixel column right of
// the area's name (its banner stands before the stripes over the first five columns), allowing two
// for a glow. The stripes are translucent over the backdrop, whose placeholder hue changes with
// the content's other pictures, so the columns under the banner are not counted. The picture is
// taken once the walker, landed from its entry hop, has walked: the stage has begun, the view has come
// down onto the dream's band and the stripes stand opaque, whenever the run's seed starts the
// stage (the protagonist's drop into the bed takes longer at some seeds). The dream's nightmare
// backdrop flashes over the whole view for a few passes at random moments, hiding the stripes; a
// flash is followed by a pause of 20 timer units in which it stays hidden, so the picture is taken
// in that pause, just after a flash the player saw.
class PicturesTheWalker : public LivePlayer {
 public:
  void play(const Screen& s, Hands& h) override {
    constexpr long kWithinThePause = 8;
    if (stopped_at_ >= 0) return s.pass() > stopped_at_ + 5 ? h.finish() : h.wait(5);
    if (!looking_) {
      looking_ = true;
      h.look(type_id::DreamCreatureBody);
      h.look(type_id::NightmareBackdrop);
    }
    const bool flashing = !s.sprites(type_id::NightmareBackdrop).empty();
    if (flashing) last_flash_ = s.pass();
    const std::optional<ShownSprite> walker = dream_body(s);
    if (s.in_play() && s.room() == "house 22+" && walker && walker->animation == "Walk") walked_ = true;
    if (!walked_ || !s.in_play() || flashing || last_flash_ < 0 || s.pass() - last_flash_ > kWithinThePause) {
      return h.wait(1);
    }
    h.stop("stripes");
    stopped_at_ = s.pass();
  }

 private:
  bool looking_ = false;
  bool walked_ = false;
  long last_flash_ = -1;
  long stopped_at_ = -1;
};

TEST_F(DemoRouteWholeView, TheDreamsStripesRunAcrossTheWholeView) {
  RouteScript r;
  start_at_point(r, 68);
  PicturesTheWalker player;
  const LiveRun::Result run = play_live(r, player, 3000, "whole-view-dream-");
  const std::string& log = run.log;
  ASSERT_EQ(run.stops.count("stripes"), 1u) << "the walker showed" << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  EXPECT_EQ(live_stop(run, reports(log), "stripes").room(), "house 22+") << log;
  const Picture p = picture("stripes");
  ASSERT_TRUE(p.full_size()) << log;
  constexpr int kColumns = 16, kColumnWidth = kPictureWidth / kColumns, kUnderTheName = 5;
  constexpr int kFrom = 100, kTo = 440;  // below the HUD, down to the middle of the view
  // The step of brightness across row y in each column, and their median.
  const auto steps = [&](int y) {
    std::vector<double> out;
    for (int c = kUnderTheName; c < kColumns; ++c) {
      const int x0 = c * kColumnWidth, x1 = x0 + kColumnWidth;
      out.push_back(p.brightness({x0, y + 3, x1, y + 7})[0] - p.brightness({x0, y - 6, x1, y - 2})[0]);
    }
    return out;
  };
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  std::vector<double> medians;
  for (int y = kFrom - 1; y <= kTo + 1; ++y) medians.push_back(median(steps(y)));
  int edges = 0;
  for (int y = kFrom; y <= kTo; ++y) {
    const double m = medians[size_t(y - kFrom + 1)];
    if (std::abs(m) <= 10 || std::abs(m) < std::abs(medians[size_t(y - kFrom)]) ||
        std::abs(m) <= std::abs(medians[size_t(y - kFrom + 2)])) {
      continue;
    }
    ++edges;
    int across = 0;
    for (double s : steps(y)) across += (s * m > 0 && std::abs(s) >= std::abs(m) / 2) ? 1 : 0;
    EXPECT_GE(across, kColumns - kUnderTheName - 2)
        << "the edge at y " << y << " runs across " << across << " of " << kColumns - kUnderTheName << " columns";
  }
  EXPECT_GE(edges, 3) << "the stripes' edges";
}

}  // namespace

namespace whole_view_and_words_test {

// A played run's reports by stop name, with the log.
struct Played {
  std::string log;
  std::map<long, Report> at;
  const RouteScript* script = nullptr;
  Report stop(const std::string& name) const { return at_stop(at, *script, name); }
};

class DemoRouteMenuWords : public DoorWalkRoute {
 protected:
  Played run(const RouteScript& r) {
    Played p;
    p.log = play(r, "menu-words-");
    p.at = reports(p.log);
    p.script = &r;
    return p;
  }
  // Every text on screen at the named stops has a line of its own, and each stop shows those of
  // `wanted`.
  static void expect_lines(const Played& p, const std::vector<std::pair<std::string, std::vector<int>>>& stops) {
    const DialogueFileWriter dia = demo_dialogue();
    for (const auto& [name, wanted] : stops) {
      const Report r = p.stop(name);
      ASSERT_TRUE(r.found()) << name << "\n" << p.log;
      EXPECT_NE(r.field("texts"), "-") << name << ": " << r.line();
      EXPECT_EQ(texts_without_a_line(dia, r), "") << name << " shows \"text N\": " << r.line();
      const std::set<int> shown = texts_shown({{0, r}}, 0);
      for (int id : wanted) EXPECT_EQ(shown.count(id), 1u) << name << " lacks " << id << ": " << r.line();
    }
  }
};

// The title's options page lists its rows by their names (the volumes, the window's mode and
// scale, the controls pages, the input device, the swap of confirm and cancel), and the difficulty
// page of a new game its modes.
TEST_F(DemoRouteMenuWords, TheTitlesOptionRowsAndDifficultyRowsReadAsWords) {
  RouteScript r;
  skip_to_title(r).wait(40).stop("main");
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("options");
  r.tap(SDLK_ESCAPE).wait(60).stop("main_again");
  r.tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("difficulty");
  r.tap(kDown).wait(20).stop("difficulty_hard");
  const Played p = run(r);
  expect_lines(p, {{"main", {3817, 3818, 3819, 3820}},
                   {"options", {3831, 3832, 3833, 3834, 3836, 3837, 3838}},
                   {"difficulty", {3548, 3549}},
                   {"difficulty_hard", {3548, 3549}}});
  EXPECT_NE(p.stop("difficulty_hard").field("row"), p.stop("difficulty").field("row")) << p.stop("difficulty_hard").line();
  for (const char* name : {"options", "difficulty"}) {
    EXPECT_GT(std::atoi(p.stop(name).field("letters").c_str()), 20) << name << ": " << p.stop(name).line();
  }
  // The options page opens with its cursor on row 3, whose words start at x 704 with their middle
  // on 4 x 40 + 66 = 226: the cursor arrow, 10 above that middle and swaying from 8 to 36 pixels
  // left of the words, shows in its yellow at every step of its sway, with no row panel drawn over
  // it (nothing of a panel's border from 676 to 689 beside the words).
  const Picture options(folder() / "options.png");
  ASSERT_TRUE(options.full_size());
  EXPECT_GT(options.share({656, 208, 692, 224}, [](int red, int green, int blue) { return red >= 230 && green >= 180 && blue <= 130; }),
            0.02)
      << "the options page's cursor arrow";
  EXPECT_EQ(options.share({676, 220, 690, 236}, panel_border),
            0)
      << "a row's panel over the cursor arrow's sway";
}

// In play (a new game's start room, the wrench taken), the pause menu's main page, its tabs along
// the bottom (key items, tools and quit, the cursor starting on the middle one) and the quit
// question each show lines of their own.
TEST_F(DemoRouteMenuWords, ThePausePagesAndTheQuitQuestionReadAsWords) {
  RouteScript r;
  take_the_wrench(r).wait(60).tap(kPause).wait(90).stop("menu_words_pause");
  r.tap(kJump).wait(60).stop("menu_words_tools");
  r.tap(SDLK_ESCAPE).wait(90).tap(kPause).wait(90);
  r.tap(kLeft).wait(20).tap(kJump).wait(60).stop("menu_words_key_items");
  r.tap(SDLK_ESCAPE).wait(90).tap(kPause).wait(90);
  r.tap(kRight).wait(20).tap(kJump).wait(60).stop("menu_words_quit");
  r.tap(SDLK_ESCAPE).wait(90).stop("menu_words_closed");
  const Played p = run(r);
  // The main page: the objective, the tabs' labels (tools, key items, quit) and the question; the
  // tools page its title and the wrench's description, the key items page its title, each with
  // the middle tab's "Back".
  expect_lines(p, {{"menu_words_pause", {1725, 3557, 3558, 3559}},
                   {"menu_words_tools", {3570, 3571, 3556}},
                   {"menu_words_key_items", {3555, 3556}},
                   {"menu_words_quit", {4153}}});
  EXPECT_EQ(p.stop("menu_words_pause").field("newpause"), "25") << p.stop("menu_words_pause").line();
  EXPECT_EQ(p.stop("menu_words_tools").field("newpause"), "21") << p.stop("menu_words_tools").line();
  EXPECT_EQ(p.stop("menu_words_key_items").field("newpause"), "23") << p.stop("menu_words_key_items").line();
  EXPECT_EQ(p.stop("menu_words_closed").field("newpause"), "0") << "Escape closes the question and the page";
  // The question is asked: its words stand at (808, 454) on the quit tab, not on the main page.
  const Picture page(folder() / "menu_words_pause.png"), asked(folder() / "menu_words_quit.png");
  ASSERT_TRUE(page.full_size() && asked.full_size());
  const Rect question{800, 440, 1070, 470};
  EXPECT_GT(asked.brightness(question)[1], page.brightness(question)[1] + 20) << "the quit question's words";
  // The wrench's description shows its words on the tool panel, right of the icons (x 460 to 910,
  // at y 258), where the panel is plain without them.
  const Picture tools(folder() / "menu_words_tools.png");
  ASSERT_TRUE(tools.full_size());
  EXPECT_GT(tools.brightness({460, 245, 910, 272})[1], 20) << "the wrench's description in words";
}

// The lines of the city's meeting and of the storm's first scene reach the screen, and the fights
// their scenes hand over still start.
class DemoRouteSceneLines : public DoorWalkRoute {};

// The city's room 15 from its start point: walking right past x 3648 starts the meeting, whose
// roar (2710) shakes the view; the scene runs on past it and hands the creature's fight over: its
// bar shows. (A start point plays as a player's game, without the room's developer skip: the end
// scene's quake line is seen where the fight is won, city_reports.h.)
TEST_F(DemoRouteSceneLines, TheCitysMeetingRoarsAndTheCreaturesFightStarts) {
  RouteScript r;
  start_at_point(r, 47);
  const long from = r.now();
  watch(r, 700);
  r.hold(kRight, 90).wait(60).stop("roar");
  r.until(from + 600).stop("fight");
  r.until(from + 700);
  const std::string log = play(r, "scene-lines-city-");
  const std::map<long, Report> at = reports(log);
  const std::set<int> shown = texts_shown(at, from);
  EXPECT_EQ(shown.count(2710), 1u) << "the meeting's roar";
  const Report fight = at_stop(at, r, "fight");
  EXPECT_EQ(fight.room(), "city 15+") << fight.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << "the creature's fight: " << fight.line();
  EXPECT_EQ(fight.field("cutscene"), "-1") << "the meeting let go: " << fight.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"city 15+"})) << "the room loads once";
}

// The storm from its start point: walking left past x 3840 plays its first scene, whose line
// (3132) shakes the view; the scene runs on and starts the brawler's second fight: he is there
// (kind 1005) with his bar.
TEST_F(DemoRouteSceneLines, TheStormsFirstLineShowsAndTheBrawlersFightStarts) {
  RouteScript r;
  start_at_point(r, 60);
  const long from = r.now();
  watch(r, 600);
  r.hold(kLeft, 40);
  r.until(from + 600).stop("fight");
  const std::string log = play(r, "scene-lines-storm-");
  const std::map<long, Report> at = reports(log);
  EXPECT_EQ(texts_shown(at, from).count(3132), 1u) << "the storm's line";
  const Report fight = at_stop(at, r, "fight");
  EXPECT_EQ(fight.room(), "house 19+") << fight.line();
  EXPECT_TRUE(npc_in(fight, 1005).has_value()) << fight.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"house 19+"});
  // The room places the brawler, where his second fight starts him.
  EXPECT_EQ(log.find("placed no N_Black2"), std::string::npos) << "the storm's room placed no N_Black2";
}

}  // namespace

namespace whole_view_and_words_test {

// The rooms the route reaches otherwise than by a door: a start point of the developer page, the
// train of the sixth room, the island's scenes, the title's boss rush. Each is entered once, and
// the protagonist stands on its floor (the same height a second later).
class DemoRouteStartRooms : public DoorWalkRoute {
 protected:
  struct Walked {
    std::string log;
    std::map<long, Report> at;
  };
  Walked walked(const RouteScript& r, const std::string& prefix) {
    Walked w;
    w.log = play(r, prefix);
    w.at = reports(w.log);
    return w;
  }
  // The room a stop stands in, on its floor.
  static void expect_standing(const Walked& w, const RouteScript& r, const std::string& stop, const std::string& room) {
    const Report in = at_stop(w.at, r, stop), still = at_stop(w.at, r, stop + "_still");
    ASSERT_TRUE(in.found() && still.found()) << stop << "\n" << w.log;
    EXPECT_EQ(in.room(), room) << in.line();
    EXPECT_EQ(still.room(), room) << still.line();
    EXPECT_EQ(still.y(), in.y()) << "on the floor of " << room << ": " << still.line();
  }
  static void stand(RouteScript& r, const std::string& stop) { r.stop(stop).wait(60).stop(stop + "_still"); }
};

// The start points of rooms no other route run starts from: each leads into its room, and the
// protagonist stands on its floor once its scene has let him go or holds him there.
TEST_F(DemoRouteStartRooms, TheLaunchTheBoatCrashAndTheControlRoomsPointsLeadIntoTheirRooms) {
  const struct {
    int point;
    const char* room;
    long wait;  // passes for the room's scene to reach its floor
  } cases[] = {{61, "house 20+", 200}, {34, "mountain 44+", 600}, {54, "veldraneb 20+", 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    RouteScript r;
    start_at_point(r, c.point);
    watch(r, c.wait + 80);
    r.wait(c.wait);
    stand(r, "in");
    const Walked w = walked(r, "start-rooms-" + std::to_string(c.point) + "-");
    expect_standing(w, r, "in", c.room);
    const std::vector<std::string> loads = room_loads(w.log);
    ASSERT_FALSE(loads.empty()) << w.log;
    EXPECT_EQ(loads.front(), c.room);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), std::string(c.room)), 1) << "entered once";
  }
}

// The boat crash's scene from its start point, skipped: a Return shows the skip prompt and a
// second within five seconds skips the scene, which lets the protagonist go long before it would
// played (kCrashLetsGo passes): out of the scene ("cutscene" -1, as a played scene leaves it), he
// walks, and the story holds what the played scene leaves: the wreck ("omegaboat") and the party.
// While it shows, the prompt stands whole inside the view's bottom right on every frame of its
// animation (a frame every 5 passes): its word's "Sk" well left of the edge, not cut to it.
TEST_F(DemoRouteStartRooms, TheBoatCrashsSceneSkippedLetsHimGoAsWhenPlayed) {
  RouteScript r;
  start_at_point(r, 34);
  const long from = r.now();
  r.wait(100).tap(kPause).wait(15);
  constexpr int kPromptStops = 4, kPromptFramePasses = 5;
  for (int i = 0; i < kPromptStops; ++i) {
    if (i > 0) r.wait(kPromptFramePasses);
    r.stop("prompt" + std::to_string(i));
  }
  r.wait(kPromptFramePasses * (6 - kPromptStops)).tap(kPause).wait(120).stop("skipped");
  r.hold(kLeft, 60).wait(10).stop("walked").state();
  const Walked w = walked(r, "start-rooms-crash-skipped-");
  const Report skipped = at_stop(w.at, r, "skipped"), walked_on = at_stop(w.at, r, "walked");
  EXPECT_LT(r.pass_of("walked"), from + kCrashLetsGo);
  EXPECT_EQ(skipped.room(), "mountain 44+") << skipped.line();
  EXPECT_EQ(skipped.field("cutscene"), "-1") << skipped.line();
  EXPECT_EQ(walked_on.field("cutscene"), "-1") << walked_on.line();
  EXPECT_LT(feet_x(walked_on), kCrashRoomDoor) << walked_on.line();
  const size_t dump = w.log.rfind("Game state, story flags:");
  EXPECT_EQ(dumped_value(w.log, dump, "story flags", "omegaboat"), "1");
  EXPECT_EQ(dumped_value(w.log, dump, "story flags", "party"), "3");
  EXPECT_EQ(room_loads(w.log), std::vector<std::string>{"mountain 44+"});
  // The prompt hangs from the view's right edge, 24 pixels above its bottom, 96 wide: the white
  // letters of its word's first half lie between 1200 and 1240, and its right border stands
  // inside the view (where it comes to rest a few pixels past the edge, the border was cut off).
  const Rect first_letters{1200, 684, 1240, 708}, right_border{1262, 684, 1280, 708};
  for (int i = 0; i < kPromptStops; ++i) {
    const Picture prompt(folder() / ("prompt" + std::to_string(i) + ".png"));
    ASSERT_TRUE(prompt.full_size()) << i;
    EXPECT_GT(prompt.share(first_letters, [](int red, int green, int blue) { return std::min({red, green, blue}) >= 250; }),
              0.05)
        << "prompt" << i;
    EXPECT_GT(prompt.share(right_border, [](int red, int green, int blue) { return std::min({red, green, blue}) >= 190; }), 0.05)
        << "prompt" << i << ": its right border cut by the view's edge";
  }
}

// The sixth room's train, from a new game through the start room's door 1 (x 1000): Down at its
// door (x 940) rides to veldrane 43+, the station, where the protagonist stands on the floor; the
// train back (its door at x 640) brings him to the sixth room.
TEST_F(DemoRouteStartRooms, TheSixthRoomsTrainRidesToTheStationAndBack) {
  RouteScript r;
  to_sixth_room(r).hold(kRight, passes_to_walk(120, 940)).wait(10);
  watch(r, 1200);
  r.tap(kDown).wait(300);
  stand(r, "station");
  const long at = 400;  // the station's arrival point
  r.hold(at < 640 ? kRight : kLeft, passes_to_walk(at, 640)).wait(30).stop("back_door");
  r.tap(kDown).wait(300);
  stand(r, "home");
  const Walked w = walked(r, "start-rooms-train-");
  expect_standing(w, r, "station", "veldrane 43+");
  expect_standing(w, r, "home", "house 34+");
  EXPECT_EQ(room_loads(w.log), (std::vector<std::string>{"house 29+", "house 34+", "veldrane 43+", "house 34+"}));
}

}  // namespace

namespace whole_view_and_words_test {

// The helicopter to the island town from its start point (6), its flight skipped (Return twice):
// the island's landing asks Dunmo's questions (X answers each and moves the lines on), and its
// talk and the summon hand over to vesh 3+, where the story wakes the protagonist at x 1700, past
// the room's first screen, and he stands on its floor once its scene lets him go.
TEST_F(DemoRouteStartRooms, TheIslandsScenesLeadIntoItsThirdRoom) {
  RouteScript r;
  start_at_point(r, 6);
  r.wait(40).tap(SDLK_RETURN).wait(30).tap(SDLK_RETURN).wait(200);
  watch(r, 5000 - r.now(), 50);
  while (r.now() < 4750) r.wait(25).tap(kJump);
  r.until(5000);
  stand(r, "island");
  const Walked w = walked(r, "start-rooms-island-");
  expect_standing(w, r, "island", "vesh 3+");
  EXPECT_EQ(at_stop(w.at, r, "island").field("cutscene"), "-1") << at_stop(w.at, r, "island").line();
  EXPECT_EQ(feet_x(at_stop(w.at, r, "island")), 1700) << at_stop(w.at, r, "island").line();
  EXPECT_EQ(room_loads(w.log), (std::vector<std::string>{"house 5+", "vesh 1+", "vesh 3+"}));
}

// With the challenge mode unlocked (the settings' "challenge", which the end results write: the
// run plays on the disk the endings' run left, endings_test.cpp), the title's main page lists the
// boss rush (4224) between the new game and the options; its page lists the rounds (4225 to 4227,
// 4230), and the first round starts in the boss rush's hub, house 50+, which sends the protagonist
// on to the round's first boss.
TEST_F(DemoRouteStartRooms, TheBossRushsFirstRoundStartsInItsHub) {
  use_disk("endings");
  RouteScript r;
  skip_to_title(r).wait(40).stop("main");
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("rounds");
  r.tap(SDLK_RETURN).wait(60).stop("chosen");
  for (int i = 0; i < 3; ++i) r.tap(SDLK_RETURN).wait(60);
  watch(r, 600);
  r.wait(600).stop("playing");
  // The pause in the boss rush: its one option (Quit), whose confirm asks the quit question.
  r.tap(kPause).wait(90).stop("rush_pause").tap(kJump).wait(60).stop("rush_question");
  const Walked w = walked(r, "start-rooms-boss-rush-");
  const DialogueFileWriter dia = demo_dialogue();
  for (const char* name : {"main", "rounds"}) {
    EXPECT_EQ(texts_without_a_line(dia, at_stop(w.at, r, name)), "") << name << ": " << at_stop(w.at, r, name).line();
  }
  EXPECT_EQ(texts_shown({{0, at_stop(w.at, r, "main")}}, 0).count(4224), 1u) << at_stop(w.at, r, "main").line();
  EXPECT_EQ(texts_shown({{0, at_stop(w.at, r, "rounds")}}, 0).count(4225), 1u) << at_stop(w.at, r, "rounds").line();
  const std::vector<std::string> loads = room_loads(w.log);
  ASSERT_FALSE(loads.empty()) << w.log;
  EXPECT_EQ(loads.front(), "house 50+");
  EXPECT_EQ(at_stop(w.at, r, "playing").field("frame"), "1") << at_stop(w.at, r, "playing").line();
  // The boss rush's pause: its one box carries the quit label (3559), and its confirm asks the
  // quit question (4153), whose words stand at (808, 454) over the No and Yes; its clock stays
  // readable over the objective band.
  const Report paused = at_stop(w.at, r, "rush_pause");
  EXPECT_EQ(paused.field("newpause"), "25") << paused.line();
  EXPECT_EQ(texts_shown({{0, paused}}, 0).count(3559), 1u) << paused.line();
  const Picture page(folder() / "rush_pause.png"), asked(folder() / "rush_question.png");
  ASSERT_TRUE(page.full_size() && asked.full_size());
  const auto white = [](int red, int green, int blue) { return red > 220 && green > 220 && blue > 220; };
  EXPECT_GT(page.share({930, 630, 1020, 655}, white), 0.05) << "the quit box's label";
  // The run's clock at the view's top centre (its digits about y 80) stands clear of the
  // objective band below it: no edge of the band's panel crosses it.
  const auto panel_edge = [](int red, int green, int blue) { return red == 190 && green == 200 && blue == 250; };
  EXPECT_EQ(page.share({500, 40, 780, 96}, panel_edge), 0) << "the objective band's edge crosses the clock";
  EXPECT_GT(page.share({520, 64, 760, 94}, white), 0.05) << "the clock's digits";
  const Rect question{800, 440, 1070, 470};
  EXPECT_GT(asked.brightness(question)[1], page.brightness(question)[1] + 20) << "the quit question's words";
}

}  // namespace
