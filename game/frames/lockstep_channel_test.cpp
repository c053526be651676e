// The lockstep channel's own protocol (game/frames/lockstep_channel.h), driven through a socket
// pair in this process: the test writes the player's answer before the pass that reads it, and
// reads back the screen lines the game wrote. What the channel must refuse, the lines it must
// still take, and every way its wait for the player has to end.

#include "game/frames/lockstep_channel.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/game_manager.h"

namespace lockstep_channel_test {

using level_test::LevelFixture;
using level_test::LevelStart;

class LockstepChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_), 0);
    // The quit requests the channel posts and looks for are SDL's events, as in the game.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  // The channel, the environment and the quit requests it posted: as before the test.
  void TearDown() override {
    close_lockstep_channel();
    ::unsetenv("QUORVANE_LOCKSTEP");
    if (sockets_[0] >= 0) ::close(sockets_[0]);
    ::close(sockets_[1]);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  // The channel opened on the game's end of the pair (one socket twice), or on `spec`.
  void open(const std::string& spec = "") {
    const std::string game_end = std::to_string(sockets_[1]);
    ::setenv("QUORVANE_LOCKSTEP", spec.empty() ? (game_end + "," + game_end).c_str() : spec.c_str(), 1);
    level.call([] { open_lockstep_channel(); });
  }
  // The player's side says `text` (read by the next pass that stops).
  void say(const std::string& text) const {
    ASSERT_EQ(::write(sockets_[0], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void step(long pass) {
    level.call([&] { step_lockstep_channel(level.f, pass); });
  }
  // What the game wrote to the player since the last look.
  std::string screens() const {
    std::string out;
    char chunk[65536];
    ssize_t n;
    while ((n = ::recv(sockets_[0], chunk, sizeof chunk, MSG_DONTWAIT)) > 0) out.append(chunk, static_cast<size_t>(n));
    return out;
  }
  static bool quit_requested() { return SDL_HasEvent(SDL_QUIT) == SDL_TRUE; }

  LevelFixture level{LevelStart::bare};
  int sockets_[2] = {-1, -1};
};

// The seed and a forced death stay the script's, however the line spaces its words; the line is
// said in the log, and the pass still goes on the player's next answer.
TEST_F(LockstepChannel, RefusesTheSeedAndAForcedDeathWhateverWhitespaceStandsAroundTheWord) {
  open();
  const uint32_t seed = game_manager().random_seed;
  long pass = 0;
  for (const std::string line : {"seed 7", "seed\t7", "\tseed 7", "  seed   7", "kill", "\tkill", " kill "}) {
    say(line + "\ngo\n");
    step(pass++);
    EXPECT_EQ(level.log_count("Lockstep channel: refused \"" + line + "\" (a player cannot)"), 1u) << level.log();
  }
  EXPECT_EQ(game_manager().random_seed, seed);
  EXPECT_EQ(level.log_count("forced death"), 0u);
  EXPECT_FALSE(quit_requested()) << level.log();
}

// A player's side that ends its lines with CR LF is answered as one that ends them with LF: each
// line is taken, and "go" lets the pass go, so the next pass stops again.
TEST_F(LockstepChannel, TakesLinesEndedByCrLf) {
  open();
  say("report\r\nlook 5\r\ngo\r\n");
  step(0);
  say("go\r\n");
  step(1);
  EXPECT_EQ(level.log_count("Lockstep channel:"), 0u) << level.log();
  EXPECT_EQ(level.log_count("Input script: pass 0 "), 1u) << level.log();
  const std::string written = screens();
  EXPECT_EQ(written.find("screen 0 "), 0u) << written;
  EXPECT_NE(written.find("\nscreen 1 "), std::string::npos) << written;
  EXPECT_NE(written.find(" look5 "), std::string::npos) << "the look asked for on pass 0: " << written;
  EXPECT_FALSE(quit_requested());
}

// Lines that are no answers (random bytes, say) would hold the game on one pass for ever: the
// first is said cut short, the others not, and after eight in a row the channel closes and the
// run quits. An answer between them starts the count again.
TEST_F(LockstepChannel, ClosesAfterEightLinesInARowThatAreNoAnswersSayingOnlyTheFirst) {
  open();
  const std::string junk(200, 'x');
  say("nonsense\nreport\n");
  for (int i = 0; i < 7; ++i) say(junk + "\n");
  say("go\n");
  step(0);
  EXPECT_FALSE(quit_requested()) << "seven in a row, then an answer: " << level.log();
  for (int i = 0; i < 100; ++i) say(junk + "\n");
  step(1);
  EXPECT_EQ(level.log_count("Lockstep channel: not an answer: "), 3u) << level.log().substr(0, 2000);
  EXPECT_EQ(level.log_count("Lockstep channel: not an answer: nonsense\n"), 1u);
  EXPECT_EQ(level.log_count("Lockstep channel: not an answer: " + std::string(80, 'x') + "... (200 characters)\n"), 2u);
  EXPECT_EQ(level.log_count("Lockstep channel closed: 8 lines in a row were no answers\n"), 1u) << level.log();
  EXPECT_TRUE(quit_requested());
}

// A look names an object type by its number: a bare look, a word, a number with more after it or
// past the types is no answer, said in the log.
TEST_F(LockstepChannel, RefusesALookThatNamesNoObjectType) {
  open();
  long pass = 0;
  for (const std::string line : {"look", "look abc", "look 5x", "look -1", "look 4294967301", "unlook", "look 99999"}) {
    say(line + "\ngo\n");
    step(pass++);
    EXPECT_EQ(level.log_count("Lockstep channel: no object type in \"" + line + "\""), 1u) << level.log();
  }
  EXPECT_EQ(screens().find(" look"), std::string::npos) << "no type is looked at";
}

// QUORVANE_LOCKSTEP names two descriptors, each a whole number an int holds: 4294967297 is not
// descriptor 1. What is not is said, and the run plays without a player (no line is written).
TEST_F(LockstepChannel, TakesOnlyTwoDescriptorNumbersInRange) {
  const std::string fd = std::to_string(sockets_[1]);
  for (const std::string& spec : std::vector<std::string>{"4294967297," + fd, fd + ",4294967297", fd, "," + fd, fd + ",", "-1," + fd, fd + ",+" + fd,
                                 " " + fd + "," + fd, fd + "," + fd + "," + fd, "99999," + fd}) {
    open(spec);
    EXPECT_EQ(level.log_count("QUORVANE_LOCKSTEP=" + spec + " does not name two open descriptors"), 1u) << level.log();
    step(0);
  }
  EXPECT_EQ(screens(), "");
  EXPECT_FALSE(quit_requested());
}

// SIGTERM while the game waits on a silent player ends the wait at once: the channel closes and
// the game quits through its normal shutdown (the main loop reads the quit request).
TEST_F(LockstepChannel, ATerminationSignalEndsTheWaitForASilentPlayer) {
  open();
  const pthread_t game = ::pthread_self();
  std::thread terminator([game] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::pthread_kill(game, SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  step(0);
  const auto waited = std::chrono::steady_clock::now() - start;
  terminator.join();
  EXPECT_LT(waited, std::chrono::seconds(2));
  EXPECT_EQ(level.log_count("Lockstep channel closed: the game was asked to end\n"), 1u) << level.log();
  EXPECT_TRUE(quit_requested());
}

// A termination that comes while the game plays (no wait under way) is noticed at the next pass.
TEST_F(LockstepChannel, ATerminationSignalBetweenPassesQuitsAtTheNextPass) {
  open();
  say("until 5\n");
  step(0);
  ::raise(SIGTERM);
  step(1);
  EXPECT_EQ(level.log_count("Lockstep channel closed: the game was asked to end\n"), 1u) << level.log();
  EXPECT_TRUE(quit_requested());
}

// A player that neither answers nor reads does not keep the game from a quit request already
// waiting (the run's last pass, the window's close).
TEST_F(LockstepChannel, AQuitRequestEndsTheWaitForASilentPlayer) {
  open();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  step(0);
  EXPECT_EQ(level.log_count("Lockstep channel closed: the game quits and the player's side is silent\n"), 1u) << level.log();
}

// The player's side gone: the end of its answer, or a write the system refuses, closes the channel
// with the reason, and the run quits.
TEST_F(LockstepChannel, APlayersSideThatEndsOrCannotBeWrittenClosesTheChannelWithTheReason) {
  open();
  ::shutdown(sockets_[0], SHUT_WR);
  step(0);
  EXPECT_EQ(level.log_count("Lockstep channel closed: the player's side ended\n"), 1u) << level.log();
  EXPECT_TRUE(quit_requested());
  close_lockstep_channel();
  SDL_FlushEvent(SDL_QUIT);
  open();
  ::close(sockets_[0]);
  sockets_[0] = -1;
  step(0);
  EXPECT_EQ(level.log_count("Lockstep channel closed: the player's side could not be written (Broken pipe)\n"), 1u)
      << level.log();
  EXPECT_TRUE(quit_requested());
}

}  // namespace lockstep_channel_test
