#include <cstdio>
#include <string>
#include <string_view>

#include "game/dialogue/dialogue.h"
#include "game/dialogue/text_markup.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/level.h"

// The tokenizer: a run-time text in the source form (ViewAnchor string 2) becomes a token list
// (ViewAnchor string 3), one step per byte of the text. Its read position and the flag that says
// a step has consumed a code live in the DialogueText object, so a step needs no arguments.

namespace {

// The source-form codes, in the order a step tests them, and how many bytes each copies. "{ask"
// and "{next" are measured from their backslash fields.
struct SourceCode {
  std::string_view prefix;
  int length;
};
constexpr int kMeasuredByFields = 0;
constexpr SourceCode kSourceCodes[] = {
    {"{pace", 10}, {"{skip", 10}, {"{dye", 7},  {"{type", 8}, {"{size", 10},
    {"{fade", 9},  {"{sound", 10}, {"{life", 9}, {"{lock}", 6}, {"{font", 8},
    {"{bub", 7},   {"{ask", kMeasuredByFields}, {"{next", kMeasuredByFields},
};
// "{ask\Q\}" is its fields' bytes plus these; "{next\A\B\C\}" likewise.
constexpr int kAskFrame = 7;
constexpr int kNextFrame = 10;

constexpr std::string_view kNewPrefix = "{new";
constexpr std::string_view kNewToken = "{new}";
constexpr char kLineFeed = '\n';

// The one-byte tests that still run after "{new" matched: the exclamation mark, the space and the
// bytes from the double quote to the slash.
bool tested_after_new_code(uint8_t byte) { return byte == '!' || byte == ' ' || (byte >= 0x22 && byte <= 0x2F); }

// How many bytes the code copies. "{ask" and "{next" take the lengths of their fields from the
// whole text split at its backslashes, so they come out right when their backslashes are the
// text's first ones.
int code_length(std::string_view source, const SourceCode& code) {
  if (code.length != kMeasuredByFields) return code.length;
  const std::string whole(source);
  auto field = [&](int n) { return static_cast<int>(get_token(whole, n, "\\").size()); };
  return code.prefix == "{ask" ? field(2) + kAskFrame : field(2) + field(3) + field(4) + kNextFrame;
}

bool starts_with_at(std::string_view source, int p, std::string_view prefix) {
  if (p < 1 || static_cast<size_t>(p - 1) > source.size()) return false;
  return source.substr(static_cast<size_t>(p - 1)).starts_with(prefix);
}

// The byte at 1-based position p, or -1 outside the text.
int byte_at(std::string_view source, int p) {
  if (p < 1 || static_cast<size_t>(p) > source.size()) return -1;
  return static_cast<uint8_t>(source[static_cast<size_t>(p - 1)]);
}

void append_glyph(std::string& out, int byte) {
  const int glyph = byte >= 0 ? glyph_number(static_cast<uint8_t>(byte)) : 0;
  if (glyph == 0) return;
  char digits[4];
  const int n = std::snprintf(digits, sizeof digits, "%d", glyph);
  out.append(digits, static_cast<size_t>(n));
}

// One step at the read position (every test reads the position afresh).
void tokenize_step(std::string_view source, std::string& out, double& code_flag, double& position) {
  if (code_flag == 1) code_flag = 0;
  for (const SourceCode& code : kSourceCodes) {
    const int p = trunc_i32(position);
    if (!starts_with_at(source, p, code.prefix)) continue;
    // The bytes from the code on, fewer where the text ends sooner.
    const int length = code_length(source, code);
    out.append(source.substr(static_cast<size_t>(p - 1), static_cast<size_t>(length)));
    code_flag = 1;
    position += length - 1;
  }
  if (code_flag == 0) {
    if (byte_at(source, trunc_i32(position)) == kLineFeed) out.append(kNewToken);
    bool new_code = false;
    if (starts_with_at(source, trunc_i32(position), kNewPrefix)) {
      out.append(kNewToken);
      code_flag = 1;
      position += static_cast<double>(kNewPrefix.size());
      new_code = true;
    }
    const int byte = byte_at(source, trunc_i32(position));
    if (!new_code || (byte >= 0 && tested_after_new_code(static_cast<uint8_t>(byte)))) append_glyph(out, byte);
  }
  if (static_cast<double>(source.size()) > position) out.push_back('|');
}

FrameObject& tokenizer_state(GameFrame& f) { return *first_of(f, type_id::DialogueText); }

void skip_text_whole(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  FrameObject& state = tokenizer_state(f);
  value(state, alt::DialogueText::read_position) = 0;
  text(anchor, alt::ViewAnchor::dialogue_text_processed).clear();
  const size_t n = text(anchor, alt::ViewAnchor::dialogue_text).size();
  for (size_t i = 0; i < n; ++i) typewriter_advance(f);
}

}  // namespace

void typewriter_step(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  FrameObject& state = tokenizer_state(f);
  tokenize_step(text(anchor, alt::ViewAnchor::dialogue_text), text(anchor, alt::ViewAnchor::dialogue_text_processed),
                value(state, alt::DialogueText::code_flag), value(state, alt::DialogueText::read_position));
}

void typewriter_advance(GameFrame& f) {
  value(tokenizer_state(f), alt::DialogueText::read_position) += 1;
  typewriter_step(f);
}

void skip_text_body(GameFrame& f) { skip_text_whole(f); }

void skip_text(GameFrame& f) { run_gated(f, level_flag::function_groups_active, skip_text_body); }

void skip_text_start(GameFrame& f) { run_gated(f, f.group_flags.start_function_groups_active, skip_text_whole); }
