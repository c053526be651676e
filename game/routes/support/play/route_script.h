#pragma once
// The script of a route run on the game binary: keys built in the order they are played, with
// stops at which the game reports its state and writes its picture. Each route run
// (game/routes/*_test.cpp) builds its own; reports.h reads the reports back, title_keys.h holds
// the title's keys, screen_checks.h what every run's screens are checked for.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>


namespace demo_route {

// The route's passes, at 60 a second, and the seconds it may take on a loaded machine with the
// sanitizers (CTest gives the case 1800).
inline constexpr int kRouteTimeLimit = 1500;

// The environment of a run that plays the script file `script` of its folder, headless, and
// quits after `passes` (the game's own quit request, as a closed window's).
inline std::string script_run(const std::string& script, long passes) {
  return "SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=" + script + " QUORVANE_QUIT_AFTER_PASSES=" + std::to_string(passes);
}

// The seed a route run's random generator starts from, before the first pass, and the only one it
// is given: QUORVANE_ROUTE_SEED when that holds a whole number, kRouteSeed when not (a scripted run
// would start from 0, a player's game from the clock). A route's win holds whatever it is.
inline constexpr int kRouteSeed = 7;
inline int route_seed() {
  const char* text = std::getenv("QUORVANE_ROUTE_SEED");
  if (text == nullptr || *text == '\0') return kRouteSeed;
  char* end = nullptr;
  const long seed = std::strtol(text, &end, 10);
  EXPECT_TRUE(*end == '\0' && seed >= 0 && seed <= 0x7fffffff) << "QUORVANE_ROUTE_SEED=" << text << " is not a seed";
  return *end == '\0' && seed >= 0 && seed <= 0x7fffffff ? static_cast<int>(seed) : kRouteSeed;
}

// A script built in the order it is played: each step starts where the last one ended.
class RouteScript {
 public:
  RouteScript() { out_ << "0 seed " << route_seed() << "\n"; }
  long now() const { return pass_; }
  RouteScript& wait(long passes) {
    pass_ += passes;
    return *this;
  }
  // On to a given pass of the run (a step already past it stays where it is).
  RouteScript& until(long pass) { return wait(std::max(0L, pass - pass_)); }
  RouteScript& down(int key) {
    out_ << pass_ << " down " << key << "\n";
    return *this;
  }
  RouteScript& up(int key) {
    out_ << pass_ << " up " << key << "\n";
    return *this;
  }
  // The key held for `passes`, then let go.
  RouteScript& hold(int key, long passes) { return down(key).wait(passes).up(key).wait(1); }
  RouteScript& tap(int key) { return hold(key, 2); }
  // Two keys held together, the second pressed `after` passes into the first.
  RouteScript& hold_with(int key, long passes, int second, long after, long second_passes) {
    out_ << pass_ + after << " down " << second << "\n" << pass_ + after + second_passes << " up " << second << "\n";
    return hold(key, passes);
  }
  RouteScript& kill() {
    out_ << pass_ << " kill\n";
    return wait(1);
  }
  // The game's whole state into the log ("Game state, ...: " lines), in the same pass.
  RouteScript& dump_state() {
    out_ << pass_ << " state\n";
    return *this;
  }
  // A stop: the game's state reported, the picture taken.
  RouteScript& stop(const std::string& name) {
    stops_[name] = pass_;
    out_ << pass_ << " report\n" << pass_ << " capture " << name << ".png\n";
    return wait(1);
  }
  // The same, then a pass on.
  RouteScript& state() { return dump_state().wait(1); }
  // A line of the script at a given pass ("report", "state", "capture name.png"); the script's own
  // pass stays where it is.
  RouteScript& at(long pass, const std::string& what) {
    out_ << pass << " " << what << "\n";
    return *this;
  }
  // Lines of a script written elsewhere, taken as they stand ("title:" and "level:" lines).
  RouteScript& lines(const std::string& text) {
    out_ << text;
    return *this;
  }
  long pass_of(const std::string& name) const { return stops_.at(name); }
  const std::map<std::string, long>& stops() const { return stops_; }
  std::string text() const { return out_.str(); }

 private:
  long pass_ = 0;
  std::ostringstream out_;
  std::map<std::string, long> stops_;
};

// A report every `every` passes over the script's next `passes`, the script staying where it is.
inline void watch(RouteScript& r, long passes, long every = 10) {
  std::ostringstream out;
  for (long pass = r.now(); pass < r.now() + passes; pass += every) out << pass << " report\n";
  r.lines(out.str());
}

// The keys of play (the default bindings).
inline constexpr int kLeft = SDLK_LEFT, kRight = SDLK_RIGHT, kUp = SDLK_UP, kDown = SDLK_DOWN;
inline constexpr int kWrench = SDLK_z, kJump = SDLK_x, kShoot = SDLK_c, kPause = SDLK_RETURN;
// The arm gun cools down in 8 ticks after a shot: C held to it fires once every this many passes.
inline constexpr long kArmGunShotEvery = 9;

}  // namespace demo_route
