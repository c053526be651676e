#pragma once
// A route run played as a player plays: the game binary stops before each pass, says what its
// screen shows (game/frames/lockstep_channel.h) and takes the keys a player answers with. The
// title's keys and a walk that meets no enemy can stay a RouteScript, played beside it; a fight,
// whose enemy draws its choices from the random generator, is played by a `LivePlayer` that looks
// and answers, so that its win holds whatever the run's seed is (QUORVANE_ROUTE_SEED).

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/play/live_screen.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"

extern char** environ;

namespace demo_route {

// A player's hands at one pass: the keys pressed and let go before it, the stops to keep.
class Hands {
 public:
  explicit Hands(long pass) : pass_(pass) {}
  void press(int key) {
    if (held_.insert(key).second) out_ << "down " << key << "\n";
  }
  void release(int key) {
    if (held_.erase(key) != 0) out_ << "up " << key << "\n";
  }
  bool holding(int key) const { return held_.count(key) != 0; }
  // Exactly these keys held from this pass on.
  void hold_only(std::initializer_list<int> keys) {
    const std::set<int> wanted(keys);
    for (auto it = held_.begin(); it != held_.end();) {
      if (wanted.count(*it) == 0) {
        out_ << "up " << *it << "\n";
        it = held_.erase(it);
      } else {
        ++it;
      }
    }
    for (int key : wanted) press(key);
  }
  void release_all() { hold_only({}); }
  // Left or Right held (`key`; 0: neither), the other let go; every other key as it is.
  void walk(int key) {
    for (int side : {kLeft, kRight}) {
      if (side != key) release(side);
    }
    if (key != 0) press(key);
  }
  // The key down now and up `passes` later (a tap: two passes).
  void tap(int key, long passes = 2) {
    press(key);
    releases_[pass_ + passes].insert(key);
  }
  // A report line in the run's log at this pass.
  void report() { out_ << "report\n"; }
  // A stop of the run, as a script's stop: the report and the picture of the pass about to be
  // played, kept under `name` (the stop's pass is the next one).
  void stop(const std::string& name) {
    out_ << "capture " << name << ".png\n";
    stop_names_[pass_ + 1] = name;
  }
  // The game's whole state dumped to the run's log at this pass (live_reports.h reads it back).
  void dump_state() { out_ << "state\n"; }
  void look(int type) { out_ << "look " << type << "\n"; }
  // A line of the channel as it stands, for the channel's own tests.
  void raw(const std::string& line) { out_ << line << "\n"; }
  void unlook(int type) { out_ << "unlook " << type << "\n"; }
  // No stop before `pass` (the keys held stay held); taps due earlier are let go first.
  void wait_until(long pass) { next_ = std::max(next_, pass); }
  void wait(long passes) { wait_until(pass_ + passes); }
  // The player is done: the run ends.
  void finish() { finished_ = true; }

 private:
  friend class LiveRun;
  long pass_;
  long next_ = 0;
  bool finished_ = false;
  std::ostringstream out_;
  std::set<int> held_;
  std::map<long, std::set<int>> releases_;
  std::map<long, std::string> stop_names_;
};

// A player: called before every pass the run stops on, with what the screen shows.
class LivePlayer {
 public:
  virtual ~LivePlayer() = default;
  virtual void play(const Screen& screen, Hands& hands) = 0;
};

// Right or Left held toward the room's x until the protagonist's feet are within `within` of it;
// true (both let go) once they are.
inline bool walk_to(const Screen& s, Hands& h, double x, double within = 8) {
  const double off = x - s.x();
  if (std::abs(off) <= within) {
    h.release(kLeft);
    h.release(kRight);
    return true;
  }
  h.release(off > 0 ? kLeft : kRight);
  h.press(off > 0 ? kRight : kLeft);
  return false;
}

// A fight's tries, as a player has them: a death shows the death screen, whose return page opens
// on Try Again; Return there starts again at the run's last checkpoint. `on_death_screen` answers
// that page (once it offers Try Again) and counts the death; a win within `kTries` tries is the
// player's win.
class Tries {
 public:
  static constexpr int kTries = 3;
  // True while the death screen shows (the frame is the title's: call it only once play began):
  // the player's keys are let go, and Return is tapped once Try Again is offered.
  bool on_death_screen(const Screen& s, Hands& h) {
    if (s.frame() != 0) {
      in_death_ = false;
      return false;
    }
    if (!in_death_) {
      in_death_ = true;
      answered_ = false;
      ++deaths_;
      h.release_all();
    }
    if (!answered_ && deaths_ < kTries && s.offers_try_again()) {
      h.tap(SDLK_RETURN);
      answered_ = true;
    }
    return true;
  }
  int deaths() const { return deaths_; }
  bool out_of_tries() const { return deaths_ >= kTries; }

 private:
  int deaths_ = 0;
  bool in_death_ = false, answered_ = false;
};

class SlotRoute;

// Runs the game binary in `folder` with `environment`, playing `player` through the channel;
// the log comes back (the game's own output, as run_game gives it). A test plays a live run only
// through its fixture (SlotRoute::play_live), which checks every run's screens: the run itself is
// not a test's to call.
class LiveRun {
 public:
  struct Result {
    int exit_code = -1;
    std::string log;
    std::map<std::string, long> stops;  // the player's stops and their passes
    long last_pass = -1;
  };

 private:
  friend class SlotRoute;

  static Result run(const std::filesystem::path& game, const std::filesystem::path& folder, const std::string& environment,
                    LivePlayer& player, int seconds) {
    Result result;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
      ADD_FAILURE() << "socketpair: " << std::strerror(errno);
      return result;
    }
    const std::filesystem::path log = folder / "live.log";
    const std::string command = "cd '" + folder.string() +
                                "' && SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 QUORVANE_DRAW_EVERY=0 QUORVANE_LOCKSTEP=3,3 " +
                                environment + " exec timeout -k 10 " + std::to_string(seconds) + " '" + game.string() +
                                "' >'" + log.string() + "' 2>&1";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 3);  // dup2 clears close-on-exec
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(sockets[1]);
    if (spawned != 0) {
      ::close(sockets[0]);
      ADD_FAILURE() << "could not start the game: " << std::strerror(spawned);
      return result;
    }
    converse(sockets[0], player, result, seconds);
    ::close(sockets[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log, std::ios::binary);
    result.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
  }

  // Reads screens and answers them until the game ends its side.
  static void converse(int socket, LivePlayer& player, Result& result, int seconds) {
    std::string buffer;
    Hands hands(0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 20);
    for (;;) {
      size_t end;
      while ((end = buffer.find('\n')) == std::string::npos) {
        pollfd p{socket, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char chunk[65536];
        const ssize_t n = ::read(socket, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the game has ended
        buffer.append(chunk, static_cast<size_t>(n));
      }
      const Screen screen(buffer.substr(0, end));
      buffer.erase(0, end + 1);
      result.last_pass = screen.pass();
      hands.pass_ = screen.pass();
      hands.out_.str("");
      // The taps due by now are let go, and the stops a capture asked for are reported.
      for (auto due = hands.releases_.begin(); due != hands.releases_.end() && due->first <= screen.pass();) {
        for (int key : due->second) hands.release(key);
        due = hands.releases_.erase(due);
      }
      const auto stop = hands.stop_names_.find(screen.pass());
      if (stop != hands.stop_names_.end()) {
        hands.out_ << "report\n";
        result.stops[stop->second] = screen.pass();
        hands.stop_names_.erase(stop);
      }
      if (hands.next_ <= screen.pass()) player.play(screen, hands);
      if (hands.finished_) {
        hands.out_ << "quit\ngo\n";
      } else {
        // The next stop: the player's own, and never past a tap's release or a stop's report.
        long next = std::max(hands.next_, screen.pass() + 1);
        if (!hands.releases_.empty()) next = std::min(next, hands.releases_.begin()->first);
        if (!hands.stop_names_.empty()) next = std::min(next, hands.stop_names_.begin()->first);
        hands.out_ << "until " << next << "\n";
      }
      const std::string answer = hands.out_.str();
      size_t sent = 0;
      while (sent < answer.size()) {
        const ssize_t n = ::send(socket, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
      }
    }
  }
};

// The report of a live run's stop; an empty one when the run made none of that name.
inline Report live_stop(const LiveRun::Result& run, const std::map<long, Report>& seen, const std::string& name) {
  const auto stop = run.stops.find(name);
  if (stop == run.stops.end()) return Report();
  const auto found = seen.find(stop->second);
  return found == seen.end() ? Report() : found->second;
}

}  // namespace demo_route
