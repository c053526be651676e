#include "game/frames/lockstep_channel.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/frames/input_script.h"
#include "game/frames/script_report.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_hooks.h"
#include "runtime/platform/log.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/sprite.h"

namespace {

// A player's side that keeps sending what it cannot mean (random bytes, another program's output)
// would hold the game on one pass for ever and fill the log: after this many lines in a row that
// are no answers the channel closes.
constexpr int kNoAnswersInARow = 8;
// The share of a line that is no answer the log shows.
constexpr size_t kShownLineLength = 80;
// How long the channel waits on a silent player before it looks whether the game is asked to quit.
constexpr int kSilenceLookMs = 100;

// Set by SIGTERM or SIGINT while the channel is installed: the wait for the player ends, and the
// game quits through its normal shutdown.
volatile std::sig_atomic_t termination_asked = 0;

void on_termination(int) { termination_asked = 1; }

struct Channel {
  int in = -1, out = -1;
  bool open = false;
  bool installed = false;  // the termination handlers and the draw hook are the channel's
  long stop_at = 0;  // the next pass the game stops on
  int no_answers = 0;  // lines in a row that were no answers
  std::vector<int> looked;  // object types whose sprites each line lists, in the order asked
  std::string read_buffer;
  std::string line;  // the line being written (kept: no allocation per pass once it has grown)
  std::string capture_file;  // a capture asked for, taken once the next pass is drawn
  bool (*script_draws)() = nullptr;
  struct sigaction previous_term {}, previous_int {};
};

Channel& channel() {
  static Channel c;
  return c;
}

bool channel_draws_this_pass() {
  const Channel& c = channel();
  if (!c.capture_file.empty()) return true;
  return c.script_draws == nullptr || c.script_draws();
}

// A whole number from 0 that fits an int, the whole of `text` but for whitespace around it.
bool read_whole_number(std::string_view text, int& value) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const size_t last = text.find_last_not_of(" \t");
  const std::string_view digits = text.substr(first, last - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

// "<in>,<out>": two whole numbers, each a descriptor number (an int: 4294967297 is none, not 1).
bool read_descriptors(std::string_view text, int& in, int& out) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view first = text.substr(0, comma), second = text.substr(comma + 1);
  if (first.find_first_of(" \t") != std::string_view::npos || second.find_first_of(" \t") != std::string_view::npos) return false;
  return read_whole_number(first, in) && read_whole_number(second, out);
}

void close_channel(const std::string& why) {
  Channel& c = channel();
  if (!c.open) return;
  c.open = false;
  log_write_string("Lockstep channel closed: " + why + "\n");
}

std::string shown(const std::string& line) {
  if (line.size() <= kShownLineLength) return line;
  return line.substr(0, kShownLineLength) + "... (" + std::to_string(line.size()) + " characters)";
}

// Waits until `fd` is ready for `events` (or has ended); false, the channel closed, once the game
// is asked to end (a termination signal; a quit request while the player is silent).
bool wait_for(int fd, short events) {
  for (;;) {
    if (termination_asked != 0) {
      close_channel("the game was asked to end");
      return false;
    }
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, kSilenceLookMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) {
      close_channel(std::string("waiting for the player's side failed (") + std::strerror(errno) + ")");
      return false;
    }
    // A quit request already waits (the window's close, the run's last pass): a silent player
    // must not keep the game from it.
    if (ready == 0 && SDL_HasEvent(SDL_QUIT) == SDL_TRUE) {
      close_channel("the game quits and the player's side is silent");
      return false;
    }
  }
}

void write_all(const std::string& text) {
  Channel& c = channel();
  size_t done = 0;
  while (c.open && done < text.size()) {
    if (!wait_for(c.out, POLLOUT)) return;
    // A socket's peer that has gone must not end the game with a signal; a pipe is written plainly.
    ssize_t n = ::send(c.out, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == ENOTSOCK) n = ::write(c.out, text.data() + done, text.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n < 0) {
      close_channel(std::string("the player's side could not be written (") + std::strerror(errno) + ")");
      return;
    }
    if (n == 0) {
      close_channel("the player stopped reading");
      return;
    }
    done += static_cast<size_t>(n);
  }
}

// The next line of the player's answer, without its end (a CR before the LF too); false once the
// channel is closed.
bool read_line(std::string& line) {
  Channel& c = channel();
  while (c.open) {
    const size_t end = c.read_buffer.find('\n');
    if (end != std::string::npos) {
      const size_t length = end > 0 && c.read_buffer[end - 1] == '\r' ? end - 1 : end;
      line.assign(c.read_buffer, 0, length);
      c.read_buffer.erase(0, end + 1);
      return true;
    }
    // A player's answer is a few short lines; one that never ends is not one of ours.
    if (c.read_buffer.size() > 65536) {
      close_channel("a line of the player's answer has no end");
      return false;
    }
    if (!wait_for(c.in, POLLIN)) return false;
    char chunk[4096];
    const ssize_t n = ::read(c.in, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n < 0) {
      close_channel(std::string("the player's side could not be read (") + std::strerror(errno) + ")");
      return false;
    }
    if (n == 0) {
      close_channel("the player's side ended");
      return false;
    }
    c.read_buffer.append(chunk, static_cast<size_t>(n));
  }
  return false;
}

void append_number(std::string& out, long n) {
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%ld", n);
  out.append(digits, static_cast<size_t>(std::max(0, length)));
}

// Whether the next draw draws the object: it is drawable on a shown layer and its box meets the
// part of that layer the view shows (the layer's share of the scroll, as the drawing takes it).
bool drawn_in_view(const GameFrame& frame, const FrameObject& o) {
  if ((o.flags & kDrawableMask) != kDrawableBits || o.layer == nullptr || !o.layer->visible) return false;
  const int left = trunc_i32(frame.applied_scroll_x * o.layer->coef_x);
  const int top = trunc_i32(frame.applied_scroll_y * o.layer->coef_y);
  return o.get_box_edge(BoxEdge::right) >= left && o.get_box_edge(BoxEdge::left) <= left + kViewWidth &&
         o.get_box_edge(BoxEdge::bottom) >= top && o.get_box_edge(BoxEdge::top) <= top + kViewHeight;
}

// The sprites of `type` a player sees this pass, as the header lists them.
void append_looked(std::string& out, GameFrame& frame, int type) {
  out += " look";
  append_number(out, type);
  out += ' ';
  bool any = false;
  const InstanceList& list = frame.instances(type);
  for (int i = 0; i < list.size(); ++i) {
    FrameObject& o = *list.instance(i);
    if (!drawn_in_view(frame, o)) continue;
    if (any) out += ';';
    any = true;
    append_number(out, static_cast<long>(o.exact_x));
    out += ':';
    append_number(out, static_cast<long>(o.exact_y));
    for (BoxEdge edge : {BoxEdge::left, BoxEdge::top, BoxEdge::right, BoxEdge::bottom}) {
      out += ':';
      append_number(out, o.get_box_edge(edge));
    }
    out += ':';
    const auto* sprite = dynamic_cast<const Sprite*>(&o);
    std::string name = sprite != nullptr ? sprite->get_animation_name() : std::string();
    std::replace(name.begin(), name.end(), ' ', '_');
    out += name.empty() ? "-" : name;
    out += ':';
    append_number(out, sprite != nullptr ? sprite->get_frame() : 0);
    out += ':';
    out += sprite != nullptr && sprite->scale_x < 0 ? '1' : '0';
  }
  if (!any) out += '-';
}

void take_capture_asked(GameFrame& frame, long pass) {
  Channel& c = channel();
  if (c.capture_file.empty()) return;
  apply_instruction_now(frame, pass, "capture " + c.capture_file);
  c.capture_file.clear();
}

enum class Answer { pass_goes, taken, none };

// What one line of the player's answer does. Its first word is read as the script's reader reads
// it (any whitespace before and after), so that no spelling of a refused word gets through.
Answer answer(GameFrame& frame, long pass, const std::string& line, std::string& why_not) {
  Channel& c = channel();
  std::istringstream words(line);
  std::string word, rest;
  words >> word;
  std::getline(words >> std::ws, rest);
  if (word == "go" && rest.empty()) {
    c.stop_at = pass + 1;
    return Answer::pass_goes;
  }
  int to = 0;
  if (word == "until" && read_whole_number(rest, to)) {
    c.stop_at = std::max(pass + 1, static_cast<long>(to));
    return Answer::pass_goes;
  }
  if (word == "end" && rest.empty()) {
    c.stop_at = -1;
    return Answer::pass_goes;
  }
  if (word == "look" || word == "unlook") {
    int type = -1;
    if (!read_whole_number(rest, type) || type >= kObjectTypeCount) {
      why_not = "no object type in \"" + shown(line) + "\"";
      return Answer::none;
    }
    std::erase(c.looked, type);
    if (word == "look") c.looked.push_back(type);
    return Answer::taken;
  }
  if (word == "capture" && !rest.empty()) {
    c.capture_file = rest;
    return Answer::taken;
  }
  if (word == "seed" || word == "kill") {
    why_not = "refused \"" + shown(line) + "\" (a player cannot)";
    return Answer::none;
  }
  if (apply_instruction_now(frame, pass, line)) return Answer::taken;
  why_not = "not an answer: " + shown(line);
  return Answer::none;
}

// The lines of a termination that came while the game did not wait: the channel closes and the
// game quits, each pass until it has.
bool end_on_termination(GameFrame& frame, long pass) {
  if (!channel().installed || termination_asked == 0) return false;
  close_channel("the game was asked to end");
  apply_instruction_now(frame, pass, "quit");
  return true;
}

}  // namespace

void open_lockstep_channel() {
  const char* spec = std::getenv("QUORVANE_LOCKSTEP");
  if (spec == nullptr || *spec == '\0') return;
  Channel& c = channel();
  if (!read_descriptors(spec, c.in, c.out) || ::fcntl(c.in, F_GETFD) < 0 || ::fcntl(c.out, F_GETFD) < 0) {
    log_write_string(std::string("QUORVANE_LOCKSTEP=") + shown(spec) +
                     " does not name two open descriptors \"<in>,<out>\": the run plays without a player\n");
    return;
  }
  c.open = true;
  c.installed = true;
  c.script_draws = game_hooks().draws_this_pass;
  game_hooks().draws_this_pass = channel_draws_this_pass;
  // SDL's own handler is put back with SA_RESTART once it has run, and a read it restarts never
  // ends: while the channel may wait, a termination is the channel's to notice.
  termination_asked = 0;
  struct sigaction ours {};
  ours.sa_handler = on_termination;
  sigemptyset(&ours.sa_mask);
  ::sigaction(SIGTERM, &ours, &c.previous_term);
  ::sigaction(SIGINT, &ours, &c.previous_int);
}

void step_lockstep_channel(GameFrame& frame, long pass) {
  Channel& c = channel();
  take_capture_asked(frame, pass);
  if (end_on_termination(frame, pass)) return;
  if (!c.open || c.stop_at < 0 || pass < c.stop_at) return;
  c.line = "screen ";
  append_number(c.line, pass);
  c.line += ' ';
  c.line += report_fields(frame);
  for (int type : c.looked) append_looked(c.line, frame, type);
  c.line += '\n';
  write_all(c.line);
  std::string answer_line, why_not;
  while (read_line(answer_line)) {
    const Answer a = answer(frame, pass, answer_line, why_not);
    if (a == Answer::pass_goes) {
      c.no_answers = 0;
      return;
    }
    if (a == Answer::taken) {
      c.no_answers = 0;
      continue;
    }
    // The first of a row is said; the rest of it would only fill the log.
    if (c.no_answers++ == 0) log_write_string("Lockstep channel: " + why_not + "\n");
    if (c.no_answers >= kNoAnswersInARow) {
      close_channel(std::to_string(kNoAnswersInARow) + " lines in a row were no answers");
    }
  }
  // The player is gone (or the game asked to end): the run ends as a closed window ends it.
  apply_instruction_now(frame, pass, "quit");
}

void close_lockstep_channel() {
  Channel& c = channel();
  if (!c.installed) return;
  ::sigaction(SIGTERM, &c.previous_term, nullptr);
  ::sigaction(SIGINT, &c.previous_int, nullptr);
  game_hooks().draws_this_pass = c.script_draws;
  c = Channel();
  termination_asked = 0;
}
