#include "game/frames/lockstep_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

struct Channel {
  int in = -1, out = -1;
  bool open = false;
  long stop_at = 0;  // the next pass the game stops on
  std::vector<int> looked;  // object types whose sprites each line lists, in the order asked
  std::string read_buffer;
  std::string line;  // the line being written (kept: no allocation per pass once it has grown)
  std::string capture_file;  // a capture asked for, taken once the next pass is drawn
  bool (*script_draws)() = nullptr;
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

// "<in>,<out>": two whole numbers, each a descriptor this process holds open.
bool read_descriptors(const char* text, int& in, int& out) {
  const std::string_view t(text);
  const size_t comma = t.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == t.size() || t.size() > 20) return false;
  const auto number = [](std::string_view digits, int& value) {
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    value = std::atoi(std::string(digits).c_str());
    return true;
  };
  return number(t.substr(0, comma), in) && number(t.substr(comma + 1), out);
}

void close_channel(const char* why) {
  Channel& c = channel();
  if (!c.open) return;
  c.open = false;
  log_write_string(std::string("Lockstep channel closed: ") + why + "\n");
}

void write_all(const std::string& text) {
  Channel& c = channel();
  size_t done = 0;
  while (c.open && done < text.size()) {
    // A socket's peer that has gone must not end the game with a signal; a pipe is written plainly.
    ssize_t n = ::send(c.out, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == ENOTSOCK) n = ::write(c.out, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close_channel("the player stopped reading");
      return;
    }
    done += static_cast<size_t>(n);
  }
}

// The next line of the player's answer, without its end; false once the channel is closed.
bool read_line(std::string& line) {
  Channel& c = channel();
  while (c.open) {
    const size_t end = c.read_buffer.find('\n');
    if (end != std::string::npos) {
      line.assign(c.read_buffer, 0, end);
      c.read_buffer.erase(0, end + 1);
      return true;
    }
    // A player's answer is a few short lines; one that never ends is not one of ours.
    if (c.read_buffer.size() > 65536) {
      close_channel("a line of the player's answer has no end");
      return false;
    }
    char chunk[4096];
    const ssize_t n = ::read(c.in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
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

// One line of the player's answer; false once it lets the pass go.
bool answer(GameFrame& frame, long pass, const std::string& line) {
  Channel& c = channel();
  const size_t space = line.find(' ');
  const std::string_view word = std::string_view(line).substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  if (word == "go") {
    c.stop_at = pass + 1;
    return false;
  }
  if (word == "until") {
    const long to = std::atol(rest.c_str());
    c.stop_at = std::max(pass + 1, to);
    return false;
  }
  if (word == "end") {
    c.stop_at = -1;
    return false;
  }
  if (word == "look" || word == "unlook") {
    const int type = std::atoi(rest.c_str());
    if (type < 0 || type >= kObjectTypeCount) {
      log_write_string("Lockstep channel: no object type " + rest + "\n");
      return true;
    }
    std::erase(c.looked, type);
    if (word == "look") c.looked.push_back(type);
    return true;
  }
  if (word == "capture") {
    c.capture_file = rest;
    return true;
  }
  if (word == "seed" || word == "kill") {
    log_write_string("Lockstep channel: refused \"" + line + "\" (a player cannot)\n");
    return true;
  }
  if (!apply_instruction_now(frame, pass, line)) log_write_string("Lockstep channel: not an answer: " + line + "\n");
  return true;
}

}  // namespace

void open_lockstep_channel() {
  const char* spec = std::getenv("QUORVANE_LOCKSTEP");
  if (spec == nullptr || *spec == '\0') return;
  Channel& c = channel();
  if (!read_descriptors(spec, c.in, c.out) || ::fcntl(c.in, F_GETFD) < 0 || ::fcntl(c.out, F_GETFD) < 0) {
    log_write_string(std::string("QUORVANE_LOCKSTEP=") + spec +
                     " does not name two open descriptors \"<in>,<out>\": the run plays without a player\n");
    return;
  }
  c.open = true;
  c.script_draws = game_hooks().draws_this_pass;
  game_hooks().draws_this_pass = channel_draws_this_pass;
}

void step_lockstep_channel(GameFrame& frame, long pass) {
  Channel& c = channel();
  take_capture_asked(frame, pass);
  if (!c.open || c.stop_at < 0 || pass < c.stop_at) return;
  c.line = "screen ";
  append_number(c.line, pass);
  c.line += ' ';
  c.line += report_fields(frame);
  for (int type : c.looked) append_looked(c.line, frame, type);
  c.line += '\n';
  write_all(c.line);
  std::string answer_line;
  while (read_line(answer_line)) {
    if (!answer(frame, pass, answer_line)) return;
  }
  // The player is gone: the run ends as a closed window ends it.
  apply_instruction_now(frame, pass, "quit");
}
