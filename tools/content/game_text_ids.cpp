#include "tools/content/game_text_ids.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// ---- tokens ----

enum class Kind { name, number, text, punct };

// A token's text is a view into its file's code, which the file keeps.
struct Token {
  Kind kind;
  std::string_view text;
  int line;
};

bool name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

struct Lexed {
  std::vector<Token> tokens;
  std::vector<std::string> includes;  // the quoted #include paths
};

// The file's tokens without comments and preprocessor lines; a string literal's token holds its
// contents (raw strings too), a character literal is dropped.
Lexed lex(std::string_view code) {
  Lexed out;
  int line = 1;
  bool line_start = true;
  const size_t n = code.size();
  for (size_t i = 0; i < n;) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
      ++i;
      line_start = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
      continue;
    }
    if (c == '#' && line_start) {
      size_t end = i;
      while (end < n && code[end] != '\n') {
        if (code[end] == '\\' && end + 1 < n && code[end + 1] == '\n') ++line, ++end;
        ++end;
      }
      const std::string_view directive = code.substr(i, end - i);
      const size_t quote = directive.find('"');
      if (directive.find("include") != std::string::npos && quote != std::string::npos) {
        const size_t close = directive.find('"', quote + 1);
        if (close != std::string::npos) out.includes.emplace_back(directive.substr(quote + 1, close - quote - 1));
      }
      i = end;
      continue;
    }
    line_start = false;
    if (c == '/' && i + 1 < n && code[i + 1] == '/') {
      while (i < n && code[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && code[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(code[i] == '*' && code[i + 1] == '/')) {
        if (code[i] == '\n') ++line;
        ++i;
      }
      i += 2;
      continue;
    }
    if (c == 'R' && i + 1 < n && code[i + 1] == '"') {
      const size_t open = code.find('(', i + 2);
      if (open != std::string::npos) {
        const std::string close = ")" + std::string(code.substr(i + 2, open - i - 2)) + "\"";
        const size_t end = code.find(close, open);
        const size_t stop = end == std::string::npos ? n : end;
        const int at = line;
        line += static_cast<int>(std::count(code.begin() + static_cast<long>(i), code.begin() + static_cast<long>(stop), '\n'));
        out.tokens.push_back({Kind::text, code.substr(open + 1, stop - open - 1), at});
        i = end == std::string::npos ? n : end + close.size();
        continue;
      }
    }
    if (name_start(c)) {
      size_t end = i;
      while (end < n && name_char(code[end])) ++end;
      // An encoding prefix of a literal (u8"...") belongs to the literal.
      if (end < n && (code[end] == '"' || code[end] == '\'') && end - i <= 2) {
        i = end;
        continue;
      }
      // A shared story flag by its name (story_flag::objective) is its key, whose text the name is
      // (game/objects/story_flag_names.h).
      const size_t count = out.tokens.size();
      if (count >= 2 && out.tokens[count - 2].kind == Kind::name && out.tokens[count - 2].text == "story_flag" &&
          out.tokens[count - 1].kind == Kind::punct && out.tokens[count - 1].text == "::") {
        out.tokens.resize(count - 2);
        out.tokens.push_back({Kind::text, code.substr(i, end - i), line});
      } else {
        out.tokens.push_back({Kind::name, code.substr(i, end - i), line});
      }
      i = end;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) != 0 || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(code[i + 1])) != 0)) {
      size_t end = i;
      while (end < n && (name_char(code[end]) || code[end] == '.' || code[end] == '\'' ||
                         ((code[end] == '+' || code[end] == '-') && (code[end - 1] == 'e' || code[end - 1] == 'E')))) {
        ++end;
      }
      out.tokens.push_back({Kind::number, code.substr(i, end - i), line});
      i = end;
      continue;
    }
    if (c == '"' || c == '\'') {
      // The contents as written (an escape keeps its backslash).
      size_t end = i + 1;
      while (end < n && code[end] != c && code[end] != '\n') end += code[end] == '\\' && end + 1 < n ? 2 : 1;
      if (c == '"') out.tokens.push_back({Kind::text, code.substr(i + 1, std::min(end, n) - i - 1), line});
      i = end + 1;
      continue;
    }
    static constexpr std::string_view kPairs[] = {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=", "/=", "++", "--"};
    std::string_view punct = code.substr(i, 1);
    for (std::string_view p : kPairs) {
      if (code.compare(i, 2, p) == 0) punct = code.substr(i, 2);
    }
    out.tokens.push_back({Kind::punct, punct, line});
    i += punct.size();
  }
  return out;
}

bool is(const Token& t, std::string_view text) { return t.kind != Kind::text && t.text == text; }

bool keyword(const std::string& s) {
  static const std::set<std::string> kWords = {"if",     "for",      "while",   "switch",   "catch",  "return", "sizeof",
                                               "alignof", "decltype", "static_assert", "noexcept", "throw", "new", "delete",
                                               "else",   "do",       "case",    "using",    "namespace", "operator"};
  return kWords.count(s) != 0;
}

// ---- the files, their functions and constants ----

struct Function {
  std::string name;  // empty for a lambda not given a name
  std::vector<std::string> params;
  size_t name_at = 0;          // the name's token (a lambda's closing bracket)
  size_t open = 0, close = 0;  // the body's braces (token indexes)
  bool lambda = false;
};

struct File {
  std::string path;
  std::unique_ptr<std::string> code;  // the tokens' texts point into it
  bool header = false;
  Lexed lexed;
  std::vector<size_t> match;  // the index of each bracket's partner
  std::vector<Function> functions;
  std::set<std::string> declared;  // functions a header declares without a body
  std::set<std::string> menu_aliases;  // names that stand for alt::MenuElement here
};

const std::vector<Token>& tokens(const File& f) { return f.lexed.tokens; }

std::vector<size_t> match_brackets(const std::vector<Token>& t) {
  std::vector<size_t> match(t.size(), std::string::npos);
  std::vector<size_t> open;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != Kind::punct) continue;
    const std::string_view s = t[i].text;
    if (s == "(" || s == "[" || s == "{") {
      open.push_back(i);
    } else if ((s == ")" || s == "]" || s == "}") && !open.empty()) {
      match[open.back()] = i;
      match[i] = open.back();
      open.pop_back();
    }
  }
  return match;
}

// The names of a parameter list between the brackets (exclusive): the last name of each
// comma-separated part before its default value.
std::vector<std::string> parameter_names(const File& f, size_t from, size_t to) {
  std::vector<std::string> names;
  const std::vector<Token>& t = tokens(f);
  std::string last;
  bool defaulted = false;
  for (size_t i = from; i < to; ++i) {
    if (t[i].kind == Kind::punct && (t[i].text == "(" || t[i].text == "[" || t[i].text == "{") && f.match[i] != std::string::npos) {
      i = f.match[i];
      continue;
    }
    if (is(t[i], ",")) {
      names.push_back(last);
      last.clear();
      defaulted = false;
      continue;
    }
    if (is(t[i], "=")) defaulted = true;
    if (!defaulted && t[i].kind == Kind::name) last = t[i].text;
  }
  if (!last.empty() || !names.empty()) names.push_back(last);
  if (names.size() == 1 && names[0] == "void") names.clear();
  return names;
}

void index_functions(File& f) {
  const std::vector<Token>& t = tokens(f);
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (!is(t[i + 1], "(") || f.match[i + 1] == std::string::npos) continue;
    const bool lambda = is(t[i], "]");
    if (!lambda && (t[i].kind != Kind::name || keyword(std::string(t[i].text)))) continue;
    if (!lambda && i > 0 && (is(t[i - 1], ".") || is(t[i - 1], "->"))) continue;
    size_t j = f.match[i + 1] + 1;
    while (j < t.size() && t[j].kind == Kind::name && (t[j].text == "const" || t[j].text == "noexcept" || t[j].text == "override" ||
                                                       t[j].text == "mutable" || t[j].text == "final")) {
      ++j;
    }
    if (j < t.size() && is(t[j], "->")) {
      while (j < t.size() && !is(t[j], "{") && !is(t[j], ";")) ++j;
    }
    if (j >= t.size()) continue;
    if (is(t[j], ";") && f.header && !lambda) {
      f.declared.emplace(t[i].text);
      continue;
    }
    if (!is(t[j], "{") || f.match[j] == std::string::npos) continue;
    Function fn;
    fn.params = parameter_names(f, i + 2, f.match[i + 1]);
    fn.name_at = i;
    fn.lambda = lambda;
    fn.open = j;
    fn.close = f.match[j];
    if (!lambda) {
      // A definition follows a type (or ends a qualified name); a call followed by a block does not
      // occur in the game's code but a statement's start would give no type before it.
      if (i == 0 || !(t[i - 1].kind == Kind::name || is(t[i - 1], "&") || is(t[i - 1], "*") || is(t[i - 1], ">") ||
                      is(t[i - 1], "::"))) {
        continue;
      }
      fn.name = t[i].text;
    } else {
      // `auto name = [...](...) {`: the lambda takes the name it is given.
      const size_t open = f.match[i];
      if (open != std::string::npos && open >= 2 && is(t[open - 1], "=") && t[open - 2].kind == Kind::name) fn.name = t[open - 2].text;
    }
    f.functions.push_back(std::move(fn));
  }
}

File read_file(const SourceFile& source) {
  File f;
  f.path = source.path;
  f.header = source.path.ends_with(".h");
  f.code = std::make_unique<std::string>(source.code);
  f.lexed = lex(*f.code);
  f.match = match_brackets(f.lexed.tokens);
  index_functions(f);
  const std::vector<Token>& t = tokens(f);
  f.menu_aliases.insert("MenuElement");
  // `namespace M = alt::MenuElement;` and `using M = alt::MenuElement;`
  for (size_t i = 0; i + 4 < t.size(); ++i) {
    if ((is(t[i], "namespace") || is(t[i], "using")) && t[i + 1].kind == Kind::name && is(t[i + 2], "=")) {
      size_t j = i + 3;
      std::string last;
      while (j < t.size() && !is(t[j], ";")) {
        if (t[j].kind == Kind::name) last = t[j].text;
        ++j;
      }
      if (last == "MenuElement") f.menu_aliases.emplace(t[i + 1].text);
    }
  }
  return f;
}

// ---- following values ----

using Ids = std::set<int>;

struct Place {
  size_t file;
  size_t at;  // token index of the value's first token
};

class Scan {
 public:
  explicit Scan(const std::vector<SourceFile>& sources) {
    for (const SourceFile& s : sources) files_.push_back(read_file(s));
    for (size_t i = 0; i < files_.size(); ++i) {
      by_path_[files_[i].path] = i;
      const std::vector<Token>& t = tokens(files_[i]);
      for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind == Kind::name) names_[std::string(t[k].text)][i].push_back(k);
      }
    }
    visible_.resize(files_.size());
  }

  GameTextScan run() {
    for (size_t fi = 0; fi < files_.size(); ++fi) {
      find_sinks(fi);
      find_table_rows(fi);
      find_filled_tables(fi);
      find_zone_rows(fi);
    }
    // Helpers whose parameter becomes a text id: follow every call that reaches them, until no
    // new one turns up; then the keys a box reads, to the numbers written under them.
    while (!pending_params_.empty() || !pending_keys_.empty()) {
      if (!pending_params_.empty()) {
        const Pending next = pending_params_.back();
        pending_params_.pop_back();
        follow_calls(next.name, next.index, next.member, next.file, next.local);
        continue;
      }
      const std::string key = pending_keys_.back();
      pending_keys_.pop_back();
      follow_key_writes(key);
    }
    GameTextScan out;
    for (const auto& [id, where] : named_) out.named.push_back({id, where});
    out.unfollowed.assign(unfollowed_.begin(), unfollowed_.end());
    out.text_keys.assign(keys_.begin(), keys_.end());
    return out;
  }

 private:
  const File& file(size_t i) const { return files_[i]; }
  const Token& tok(const Place& p) const { return files_[p.file].lexed.tokens[p.at]; }

  std::string where(const Place& p, size_t end) const {
    const std::vector<Token>& t = tokens(file(p.file));
    std::string expr;
    for (size_t i = p.at; i < end && i < t.size() && expr.size() < 60; ++i) {
      if (!expr.empty() && (t[i].kind == Kind::name || t[i].kind == Kind::number) &&
          (t[i - 1].kind == Kind::name || t[i - 1].kind == Kind::number)) {
        expr += ' ';
      }
      expr += t[i].kind == Kind::text ? "\"" + std::string(t[i].text) + "\"" : std::string(t[i].text);
    }
    return file(p.file).path + ":" + std::to_string(tok(p).line) + " " + expr;
  }

  void name(int id, const std::string& place) {
    if (id > 0) named_.emplace(id, place);
  }

  // `value(x, Q::text_id) = <value>;` with Q standing for MenuElement.
  void find_sinks(size_t fi) {
    const std::vector<Token>& t = tokens(file(fi));
    for (size_t i = 2; i + 3 < t.size(); ++i) {
      if (!is(t[i], "text_id") || !is(t[i - 1], "::") || t[i - 2].kind != Kind::name) continue;
      bool menu = false;
      for (size_t v : visible_from(fi)) menu = menu || file(v).menu_aliases.count(std::string(t[i - 2].text)) != 0;
      if (!menu) continue;
      if (!is(t[i + 1], ")") || !is(t[i + 2], "=")) continue;
      const size_t end = statement_end(fi, i + 3);
      follow_value(Place{fi, i + 3}, end, where(Place{fi, i + 3}, end), 0);
    }
  }

  size_t statement_end(size_t fi, size_t from) const {
    const std::vector<Token>& t = tokens(file(fi));
    size_t i = from;
    while (i < t.size() && !is(t[i], ";") && !is(t[i], "}") && !is(t[i], ")") && !is(t[i], "]") && !is(t[i], ",")) {
      if (t[i].kind == Kind::punct && (t[i].text == "(" || t[i].text == "[" || t[i].text == "{") && file(fi).match[i] != std::string::npos) {
        i = file(fi).match[i];
      }
      ++i;
    }
    return i;
  }

  // The innermost function whose body holds the token, and those around it, innermost first.
  std::vector<const Function*> enclosing(size_t fi, size_t at) const {
    std::vector<const Function*> out;
    for (const Function& fn : file(fi).functions) {
      if (fn.open < at && at < fn.close) out.push_back(&fn);
    }
    std::sort(out.begin(), out.end(), [](const Function* a, const Function* b) { return a->open > b->open; });
    return out;
  }

  // The value from p up to end (exclusive), taken apart: a conditional's two results, a sum, a
  // conversion's argument, a number, a name, an element of a list, a key read from a table.
  void follow_value(const Place& p, size_t end, const std::string& origin, int depth) {
    const Ids ids = value_of(p, end, origin, depth);
    for (int id : ids) name(id, origin);
  }

  Ids value_of(const Place& p, size_t end, const std::string& origin, int depth) {
    const File& f = file(p.file);
    const std::vector<Token>& t = tokens(f);
    Ids out;
    if (p.at >= end || depth > 12) return out;
    // Brackets round the whole value.
    if (is(t[p.at], "(") && f.match[p.at] + 1 == end) return value_of(Place{p.file, p.at + 1}, end - 1, origin, depth + 1);
    // a ? b : c (the first ? and its : at the outer level)
    size_t question = std::string::npos, colon = std::string::npos;
    int nested = 0;
    for (size_t i = p.at; i < end; ++i) {
      if (t[i].kind == Kind::punct && (t[i].text == "(" || t[i].text == "[" || t[i].text == "{") && f.match[i] != std::string::npos) {
        i = f.match[i];
        continue;
      }
      if (is(t[i], "?")) {
        if (question == std::string::npos) question = i;
        else ++nested;
      }
      if (is(t[i], ":") && question != std::string::npos) {
        if (nested == 0) {
          colon = i;
          break;
        }
        --nested;
      }
    }
    if (question != std::string::npos && colon != std::string::npos) {
      Ids a = value_of(Place{p.file, question + 1}, colon, origin, depth + 1);
      Ids b = value_of(Place{p.file, colon + 1}, end, origin, depth + 1);
      out.insert(a.begin(), a.end());
      out.insert(b.begin(), b.end());
      return out;
    }
    // a + b, a - b: every sum of the two sides' values.
    for (size_t i = end; i-- > p.at + 1;) {
      if (t[i].kind == Kind::punct && (t[i].text == ")" || t[i].text == "]" || t[i].text == "}") && f.match[i] != std::string::npos) {
        i = f.match[i];
        continue;
      }
      if (is(t[i], "+") || is(t[i], "-")) {
        const Ids a = value_of(p, i, origin, depth + 1);
        const Ids b = value_of(Place{p.file, i + 1}, end, origin, depth + 1);
        for (int x : a) {
          for (int y : b) out.insert(is(t[i], "+") ? x + y : x - y);
        }
        return out;
      }
    }
    const Token& first = t[p.at];
    if (is(first, "-")) return out;  // below zero: no text
    if (first.kind == Kind::number) {
      if (p.at + 1 == end) {
        const double v = std::atof(std::string(first.text).c_str());
        if (v == static_cast<int>(v)) out.insert(static_cast<int>(v));
      }
      return out;
    }
    if (first.kind == Kind::text) {
      // A list of ids in a text ("3087,3089,0,3100").
      for (int id : numbers_in(std::string(first.text))) out.insert(id);
      return out;
    }
    if (first.kind != Kind::name) {
      unfollowed_.insert(origin);
      return out;
    }
    // The qualified name from here; an object's method (`story->get_number(...)`) or member
    // (`line.text_id`) after it.
    size_t i = p.at;
    std::string last(t[i].text);
    while (i + 2 < end && is(t[i + 1], "::") && t[i + 2].kind == Kind::name) {
      i += 2;
      last = t[i].text;
    }
    // Along a chain of members and calls (`f.scene_variables()->get_string_cached(...)`): a chain
    // that ends in a call is that call; one that ends in a member is a row's field.
    {
      size_t j = i;
      bool chained = false;
      while (j + 1 < end) {
        if (is(t[j + 1], "(") && f.match[j + 1] != std::string::npos && f.match[j + 1] + 1 < end &&
            (is(t[f.match[j + 1] + 1], ".") || is(t[f.match[j + 1] + 1], "->"))) {
          j = f.match[j + 1];
          continue;
        }
        if ((is(t[j + 1], ".") || is(t[j + 1], "->")) && j + 2 < end && t[j + 2].kind == Kind::name) {
          j += 2;
          chained = true;
          continue;
        }
        break;
      }
      if (chained) {
        if (j + 1 == end) return member_value(Place{p.file, p.at}, end, origin, depth);
        // `text.c_str()`: the text itself.
        if (t[j].text == "c_str" && j >= 2 && j + 3 == end) return value_of(p, j - 1, origin, depth + 1);
        i = j;
        last = t[j].text;
      }
    }
    // Conversions and the helpers that hand a number through: their (first) argument.
    static const std::set<std::string> kThrough = {"static_cast",   "trunc_i32",     "trunc",  "as_number", "double", "int",
                                                   "round_half_up", "string_to_int", "atoi",   "get_token_default"};
    if (i + 1 < end && (is(t[i + 1], "(") || is(t[i + 1], "<"))) {
      size_t open = i + 1;
      if (is(t[open], "<")) {
        while (open < end && !is(t[open], ">")) ++open;
        ++open;
      }
      if (open < end && is(t[open], "(") && f.match[open] != std::string::npos && f.match[open] < end + 1) {
        const std::vector<std::pair<size_t, size_t>> args = arguments(p.file, open);
        if (last == "string" && args.empty()) return out;  // an empty text names nothing
        if (kThrough.count(last) != 0 && !args.empty()) return value_of(Place{p.file, args[0].first}, args[0].second, origin, depth + 1);
        // random_int(n): 0 to n - 1; std::clamp(x, low, high): low to high.
        auto one = [&](size_t k) -> std::optional<int> {
          if (k >= args.size()) return std::nullopt;
          const Ids v = value_of(Place{p.file, args[k].first}, args[k].second, origin, depth + 1);
          if (v.size() != 1) return std::nullopt;
          return *v.begin();
        };
        std::optional<int> low, high;
        if (last == "random_int" && args.size() == 1 && (high = one(0))) low = 0, *high -= 1;
        if (last == "clamp" && args.size() == 3) low = one(1), high = one(2);
        if (low.has_value() && high.has_value()) {
          for (int v = *low; v <= *high && v - *low < 1000; ++v) out.insert(v);
          return out;
        }
        // A key read from a table: the numbers written under it.
        const std::optional<std::string> key = read_key(p.file, open, f.match[open]);
        if (key.has_value()) {
          text_key(*key);
          return out;
        }
        // A helper of the game's own: what it returns.
        std::optional<Ids> returned = returned_by(p.file, last, origin, depth);
        if (returned.has_value()) return *returned;
      }
      unfollowed_.insert(origin);
      return out;
    }
    // name[...]: an element of a list of numbers.
    if (i + 1 < end && is(t[i + 1], "[")) {
      const std::optional<Ids> list = list_named(p.file, last);
      if (list.has_value()) return *list;
      unfollowed_.insert(origin);
      return out;
    }
    if (i + 1 != end) {
      unfollowed_.insert(origin);
      return out;
    }
    // A parameter or local of the functions round it (a name without a qualifier).
    if (i == p.at) {
      for (const Function* fn : enclosing(p.file, p.at)) {
        const auto param = std::find(fn->params.begin(), fn->params.end(), last);
        if (param != fn->params.end()) {
          follow_parameter(*fn, static_cast<size_t>(param - fn->params.begin()), "", p.file, origin);
          return out;
        }
        std::optional<Ids> local = local_value(p.file, *fn, p.at, last, origin, depth);
        if (local.has_value()) return *local;
      }
    }
    const std::string qualifier = i >= p.at + 2 ? std::string(t[i - 2].text) : std::string();
    const std::optional<Ids> constant = constant_named(p.file, last, qualifier, origin, depth);
    if (constant.has_value()) return *constant;
    unfollowed_.insert(origin);
    return out;
  }

  void follow_parameter(const Function& fn, size_t index, const std::string& member, size_t fi, const std::string& origin) {
    // What a helper returns from its own parameter depends on the call; such a return is not
    // followed (its callers pass their own values).
    if (fn.name.empty() || returning_ > 0) {
      unfollowed_.insert(origin);
      return;
    }
    text_param(fn.name, index, member, fi, fn.lambda);
  }

  // ---- rows of tables: `for (const Comment& c : kComments) ... c.text_id` ----

  struct Field {
    std::string name, type;
    bool array = false;
  };
  struct Row {
    size_t file, open;  // the row's opening brace
    std::string type;
  };

  // The fields of `struct name { ... }`, in order.
  std::optional<std::vector<Field>> fields_of(size_t fi, const std::string& type) const {
    auto in_file = [&](size_t in) -> std::optional<std::vector<Field>> {
      const File& f = file(in);
      const std::vector<Token>& t = tokens(f);
      for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (!(is(t[i], "struct") || is(t[i], "class")) || !is(t[i + 1], type) || !is(t[i + 2], "{")) continue;
        const size_t close = f.match[i + 2];
        std::vector<Field> fields;
        std::vector<size_t> part;
        for (size_t k = i + 3; k < close; ++k) {
          if (t[k].kind == Kind::punct && (t[k].text == "(" || t[k].text == "{" || t[k].text == "[") && f.match[k] != std::string::npos) {
            part.push_back(k);
            k = f.match[k];
            part.push_back(k);
            continue;
          }
          if (!is(t[k], ";")) {
            part.push_back(k);
            continue;
          }
          // One declaration: `type a, b;`, `type a[2];`, `type a = 0;` (no function).
          bool function = false;
          for (size_t q : part) function = function || is(t[q], "(");
          if (!function && !part.empty() && t[part[0]].kind == Kind::name) {
            std::string field_type(t[part[0]].text);
            for (size_t q = 0; q + 2 < part.size() && is(t[part[q + 1]], "::"); q += 2) field_type = t[part[q + 2]].text;
            std::string last_name;
            bool array = false, defaulted = false;
            for (size_t q = 1; q <= part.size(); ++q) {
              if (q == part.size() || is(t[part[q]], ",")) {
                if (!last_name.empty()) fields.push_back({last_name, field_type, array});
                last_name.clear();
                array = defaulted = false;
                continue;
              }
              const Token& x = t[part[q]];
              if (is(x, "=")) defaulted = true;
              if (is(x, "[")) array = true;
              if (!defaulted && !array && x.kind == Kind::name) last_name = x.text;
            }
          }
          part.clear();
        }
        return fields;
      }
      return std::nullopt;
    };
    for (size_t in : visible_from(fi)) {
      if (auto found = in_file(in)) return found;
    }
    for (size_t in = 0; in < files_.size(); ++in) {
      if (auto found = in_file(in)) return found;
    }
    return std::nullopt;
  }

  // The elements of a braced list (each an argument range).
  std::vector<size_t> elements(size_t fi, size_t open) const {
    std::vector<size_t> out;
    for (const auto& [a, b] : arguments(fi, open)) {
      if (a < b) out.push_back(a);
    }
    return out;
  }

  // The value range of field `member` of a row, or nothing.
  std::optional<std::pair<size_t, size_t>> field_of(const Row& row, const std::string& member, Field* which) const {
    const std::optional<std::vector<Field>> fields = fields_of(row.file, row.type);
    if (!fields.has_value()) return std::nullopt;
    const std::vector<std::pair<size_t, size_t>> args = arguments(row.file, row.open);
    const std::vector<Token>& t = tokens(file(row.file));
    for (size_t k = 0; k < args.size(); ++k) {
      // designated: `.text_id = 3001`
      const auto [a, b] = args[k];
      if (a + 2 < b && is(t[a], ".") && is(t[a + 1], member) && is(t[a + 2], "=")) {
        for (const Field& fd : *fields) {
          if (fd.name == member && which != nullptr) *which = fd;
        }
        return std::pair{a + 3, b};
      }
    }
    for (size_t k = 0; k < fields->size() && k < args.size(); ++k) {
      if ((*fields)[k].name != member) continue;
      if (which != nullptr) *which = (*fields)[k];
      return args[k];
    }
    return std::nullopt;
  }

  // The rows a value stands for: a table (`kComments`, `kLines[i]`), one row (`kRoom15`), a
  // loop's or a local's row over one of those, a row's field that holds rows (`a.replies[...]`).
  std::optional<std::vector<Row>> rows_of(const Place& p, size_t end, int depth) {
    const File& f = file(p.file);
    const std::vector<Token>& t = tokens(f);
    if (depth > 8 || p.at >= end || t[p.at].kind != Kind::name) return std::nullopt;
    size_t i = p.at;
    while (i + 2 < end && is(t[i + 1], "::") && t[i + 2].kind == Kind::name) i += 2;
    const std::string name(t[i].text);
    size_t after = i + 1;
    // The rows of the name itself.
    std::optional<std::vector<Row>> rows;
    if (i == p.at) {
      for (const Function* fn : enclosing(p.file, p.at)) {
        for (size_t k = fn->open + 1; k < p.at && !rows; ++k) {
          if (!is(t[k], name) || t[k].kind != Kind::name || k < 2) continue;
          const bool declared = t[k - 1].kind == Kind::name || is(t[k - 1], "&") || is(t[k - 1], "*");
          if (!declared) continue;
          std::string type;
          for (size_t q = k - 1; q > fn->open && (t[q].kind == Kind::name || is(t[q], "&") || is(t[q], "*") || is(t[q], "::")); --q) {
            if (t[q].kind == Kind::name && t[q].text != "const" && t[q].text != "auto" && type.empty()) type = t[q].text;
          }
          if (k + 1 < t.size() && (is(t[k + 1], "[") || (is(t[k + 1], "=") && k + 2 < t.size() && is(t[k + 2], "{")))) {
            // A table of the function's own: `static const Demo kDemos[] = {...}`.
            rows = table_at(p.file, k);
            if (rows) break;
            continue;
          }
          if (k + 1 < t.size() && (is(t[k + 1], ":") || is(t[k + 1], "="))) {
            const size_t from = k + 2;
            size_t range_end = statement_end(p.file, from);
            if (is(t[k + 1], ":")) {
              // for (const T& name : table): up to the loop's closing bracket
              size_t open = k;
              while (open > fn->open && !is(t[open], "(")) --open;
              range_end = f.match[open];
            }
            std::optional<std::vector<Row>> inner = rows_of(Place{p.file, from}, range_end, depth + 1);
            if (inner.has_value()) {
              if (!type.empty()) {
                for (Row& r : *inner) r.type = type;
              }
              rows = inner;
            }
          }
        }
        if (rows) break;
      }
    }
    if (!rows) {
      for (size_t in : visible_from(p.file)) {
        const std::vector<Token>& u = tokens(file(in));
        for (size_t k = 1; k + 2 < u.size() && !rows; ++k) {
          if (!is(u[k], name) || u[k].kind != Kind::name || u[k - 1].kind != Kind::name || !enclosing(in, k).empty()) continue;
          rows = table_at(in, k);
        }
        if (rows) break;
      }
    }
    if (!rows) return std::nullopt;
    // What follows: `[...]` picks one of them (any), `.field` goes into each.
    while (after < end) {
      if (is(t[after], "[") && f.match[after] != std::string::npos) {
        after = f.match[after] + 1;
        continue;
      }
      if (is(t[after], ".") && after + 1 < end && t[after + 1].kind == Kind::name) {
        const std::string member(t[after + 1].text);
        std::vector<Row> next;
        for (const Row& r : *rows) {
          Field fd;
          const auto range = field_of(r, member, &fd);
          if (!range.has_value() || !is(tokens(file(r.file))[range->first], "{")) return std::nullopt;
          const size_t open = range->first;
          if (fd.array) {
            for (size_t e : elements(r.file, open)) {
              if (is(tokens(file(r.file))[e], "{")) next.push_back({r.file, e, fd.type});
            }
          } else {
            next.push_back({r.file, open, fd.type});
          }
        }
        rows = next;
        after += 2;
        continue;
      }
      return std::nullopt;
    }
    return rows;
  }

  // The rows of the table (or the one row) declared at token k: `Type name[] = {{...}, ...}`,
  // `Type name{...}`, `Type name = {...}`.
  std::optional<std::vector<Row>> table_at(size_t in, size_t k) const {
    const File& g = file(in);
    const std::vector<Token>& u = tokens(g);
    if (k < 1 || u[k - 1].kind != Kind::name) return std::nullopt;
    const std::string type(u[k - 1].text);
    size_t j = k + 1;
    bool array = false;
    if (j < u.size() && is(u[j], "[")) {
      array = true;
      j = g.match[j] + 1;
    }
    if (j < u.size() && is(u[j], "=")) ++j;
    if (j >= u.size() || !is(u[j], "{") || g.match[j] == std::string::npos) return std::nullopt;
    std::vector<Row> found;
    if (array) {
      for (size_t e : elements(in, j)) {
        if (is(u[e], "{")) found.push_back({in, e, type});
      }
    } else {
      found.push_back({in, j, type});
    }
    return found;
  }

  // `row.member` (the last member of a chain): each row's field.
  Ids member_value(const Place& p, size_t end, const std::string& origin, int depth) {
    const std::vector<Token>& t = tokens(file(p.file));
    Ids out;
    size_t dot = end - 2;  // the last `.member`
    if (!(is(t[dot], ".") || is(t[dot], "->"))) {
      unfollowed_.insert(origin);
      return out;
    }
    const std::string member(t[end - 1].text);
    // A member of a parameter: followed where the function is called.
    if (dot == p.at + 1 && t[p.at].kind == Kind::name) {
      for (const Function* fn : enclosing(p.file, p.at)) {
        const auto param = std::find(fn->params.begin(), fn->params.end(), t[p.at].text);
        if (param != fn->params.end()) {
          follow_parameter(*fn, static_cast<size_t>(param - fn->params.begin()), member, p.file, origin);
          return out;
        }
      }
    }
    const std::optional<std::vector<Row>> rows = rows_of(p, dot, depth + 1);
    if (!rows.has_value()) {
      unfollowed_.insert(origin);
      return out;
    }
    for (const Row& r : *rows) {
      const auto range = field_of(r, member, nullptr);
      if (!range.has_value()) continue;
      const Ids v = value_of(Place{r.file, range->first}, range->second, origin, depth + 1);
      out.insert(v.begin(), v.end());
    }
    return out;
  }

  size_t argument_end(size_t fi, size_t from, size_t close) const {
    const std::vector<Token>& t = tokens(file(fi));
    size_t i = from;
    while (i < close && !is(t[i], ",")) {
      if (t[i].kind == Kind::punct && (t[i].text == "(" || t[i].text == "[" || t[i].text == "{") && file(fi).match[i] != std::string::npos) {
        i = file(fi).match[i];
      }
      ++i;
    }
    return i;
  }

  // The arguments of the call whose bracket opens at `open`: (first, end) token ranges.
  std::vector<std::pair<size_t, size_t>> arguments(size_t fi, size_t open) const {
    std::vector<std::pair<size_t, size_t>> out;
    const size_t close = file(fi).match[open];
    if (close == std::string::npos) return out;
    size_t from = open + 1;
    while (from < close) {
      const size_t end = argument_end(fi, from, close);
      out.emplace_back(from, end);
      from = end + 1;
    }
    return out;
  }

  // `get_number(...)`, `get_number_cached(HT_SLOT(), "key")` and the like: the key.
  std::optional<std::string> read_key(size_t fi, size_t open, size_t close) const {
    const std::vector<Token>& t = tokens(file(fi));
    const std::string_view fn = t[open - 1].text;
    if (!fn.starts_with("get_number") && !fn.starts_with("get_value") && !fn.starts_with("get_int") && !fn.starts_with("get_string")) {
      return std::nullopt;
    }
    for (size_t i = open + 1; i < close; ++i) {
      if (t[i].kind != Kind::text) continue;
      // "choices" + n: every key that begins so ("choices0", "choices1", ...).
      if (i + 1 < close && is(t[i + 1], "+")) return std::string(t[i].text) + "*";
      return std::string(t[i].text);
    }
    return std::nullopt;
  }

  // The values a function visible here returns (each `return value;` of its own body).
  std::optional<Ids> returned_by(size_t fi, const std::string& fn, const std::string& origin, int depth) {
    if (depth > 8) return std::nullopt;
    std::optional<Ids> out;
    for (size_t in : visible_from(fi)) {
      const File& g = file(in);
      const std::vector<Token>& t = tokens(g);
      for (const Function& d : g.functions) {
        if (d.lambda || d.name != fn) continue;
        for (size_t k = d.open + 1; k < d.close; ++k) {
          if (!is(t[k], "return")) continue;
          // Not a return of a lambda inside it.
          if (enclosing(in, k).front() != &d) continue;
          const size_t end = statement_end(in, k + 1);
          ++returning_;
          const Ids v = value_of(Place{in, k + 1}, end, origin, depth + 1);
          --returning_;
          if (!out) out = Ids();
          out->insert(v.begin(), v.end());
        }
      }
      if (out) return out;
    }
    return out;
  }

  static std::vector<int> numbers_in(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
      if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
      const bool whole = (i == 0 || !name_char(text[i - 1])) && (end == text.size() || !name_char(text[end]));
      if (whole) out.push_back(std::atoi(text.c_str() + i));
      i = end;
    }
    return out;
  }

  // A local of the function declared before `at`: `type name = value;`, a loop's variable over a
  // braced list (`for (const double h : {4034, 4036})`) or counted from one number to another
  // (`for (int n = 1; n <= 56; ++n)`).
  std::optional<Ids> local_value(size_t fi, const Function& fn, size_t at, const std::string& local, const std::string& origin,
                                 int depth) {
    const File& f = file(fi);
    const std::vector<Token>& t = tokens(f);
    std::optional<Ids> found;
    for (size_t i = fn.open + 1; i < at; ++i) {
      if (!is(t[i], local) || t[i].kind != Kind::name || i < 1) continue;
      // A declaration follows its type.
      const Token& before = t[i - 1];
      const bool declared = before.kind == Kind::name || is(before, "&") || is(before, "*") || is(before, ">");
      if (!declared || (before.kind == Kind::name && (before.text == "return" || before.text == "else"))) continue;
      if (i + 1 < at && is(t[i + 1], ":")) {
        // for (... name : {a, b, c}), or over a list the function names (`texts`)
        size_t list = std::string::npos;
        if (i + 2 < t.size() && is(t[i + 2], "{") && f.match[i + 2] != std::string::npos) {
          list = i + 2;
        } else if (i + 3 < t.size() && t[i + 2].kind == Kind::name && is(t[i + 3], ")")) {
          for (size_t k = fn.open + 1; k < i && list == std::string::npos; ++k) {
            if (!is(t[k], t[i + 2].text) || t[k].kind != Kind::name || k + 3 >= t.size()) continue;
            size_t j = k + 1;
            if (is(t[j], "[") && f.match[j] != std::string::npos) j = f.match[j] + 1;
            if (is(t[j], "=")) ++j;
            if (is(t[j], "{") && f.match[j] != std::string::npos) list = j;
          }
        }
        Ids ids;
        if (list != std::string::npos) {
          for (const auto& [a, b] : arguments(fi, list)) {
            const Ids one = value_of(Place{fi, a}, b, origin, depth + 1);
            ids.insert(one.begin(), one.end());
          }
        } else {
          unfollowed_.insert(origin);
        }
        found = ids;
        continue;
      }
      if (i + 1 < at && (is(t[i + 1], "=") || is(t[i + 1], "{"))) {
        size_t from = i + 2, end;
        if (is(t[i + 1], "{")) {
          end = f.match[i + 1];
        } else {
          end = statement_end(fi, from);
        }
        if (end == std::string::npos) continue;
        Ids ids = value_of(Place{fi, from}, end, origin, depth + 1);
        // for (int n = A; n <= B; ...) or n < B
        if (i >= 3 && is(t[i - 2], "(") && i - 3 < t.size() && is(t[i - 3], "for") && end + 3 < t.size() && is(t[end], ";") &&
            is(t[end + 1], local) && (is(t[end + 2], "<=") || is(t[end + 2], "<")) && ids.size() == 1) {
          const size_t bound_end = statement_end(fi, end + 3);
          const Ids bound = value_of(Place{fi, end + 3}, bound_end, origin, depth + 1);
          if (bound.size() == 1) {
            const int from_value = *ids.begin();
            const int to_value = *bound.begin() - (is(t[end + 2], "<") ? 1 : 0);
            ids.clear();
            for (int v = from_value; v <= to_value && v - from_value < 1000; ++v) ids.insert(v);
          }
        }
        found = ids;
      }
    }
    return found;
  }

  // The files whose names a file may use: itself and the headers it includes (directly, or one
  // step further through a header of its own directory).
  const std::vector<size_t>& visible_from(size_t fi) const {
    if (!visible_[fi].empty()) return visible_[fi];
    std::vector<size_t>& out = visible_[fi];
    out.push_back(fi);
    for (const std::string& inc : file(fi).lexed.includes) {
      const std::string path = inc.starts_with("game/") ? inc.substr(5) : inc;
      const auto at = by_path_.find(path);
      if (at == by_path_.end()) continue;
      out.push_back(at->second);
      for (const std::string& inner : file(at->second).lexed.includes) {
        const std::string p2 = inner.starts_with("game/") ? inner.substr(5) : inner;
        const auto again = by_path_.find(p2);
        if (again != by_path_.end()) out.push_back(again->second);
      }
    }
    return out;
  }

  // The name of the namespace, enum or struct whose braces hold token k ("" at file scope).
  std::string scope_name(size_t in, size_t k) const {
    const File& f = file(in);
    const std::vector<Token>& t = tokens(f);
    size_t i = k;
    while (i-- > 0) {
      if (is(t[i], "}") && f.match[i] != std::string::npos) {
        i = f.match[i];
        continue;
      }
      if (!is(t[i], "{")) continue;
      for (size_t q = i; q-- > 0 && q + 8 > i;) {
        if (is(t[q], ";") || is(t[q], "}") || is(t[q], "{")) break;
        if (is(t[q], "namespace") || is(t[q], "enum") || is(t[q], "struct") || is(t[q], "class")) {
          size_t n = q + 1;
          if (n < i && (is(t[n], "class") || is(t[n], "struct"))) ++n;
          return n < i && t[n].kind == Kind::name ? std::string(t[n].text) : std::string();
        }
      }
      return std::string();
    }
    return std::string();
  }

  // `name = number` (or `name{number}`, `name = "list"`) where the name is defined: in the file or
  // the headers it includes, else the one value the name has wherever it is defined.
  std::optional<Ids> constant_named(size_t fi, const std::string& name, const std::string& qualifier, const std::string& origin,
                                    int depth) {
    const auto found = names_.find(name);
    if (found == names_.end()) return std::nullopt;
    auto defined_in = [&](size_t in) -> std::optional<Ids> {
      const File& f = file(in);
      const std::vector<Token>& t = tokens(f);
      const auto places = found->second.find(in);
      if (places == found->second.end()) return std::nullopt;
      for (size_t i : places->second) {
        if (i < 1 || i + 2 >= t.size()) continue;
        // `ns::name` is the one defined inside `ns` (a namespace, an enum).
        if (!qualifier.empty() && scope_name(in, i) != qualifier) continue;
        const bool declared = t[i - 1].kind == Kind::name || is(t[i - 1], ",") || is(t[i - 1], "{") || is(t[i - 1], "*") ||
                              is(t[i - 1], "&") || is(t[i - 1], ">");
        if (!declared) continue;
        if (t[i - 1].kind == Kind::name && (t[i - 1].text == "return" || t[i - 1].text == "case")) continue;
        if (!enclosing(in, i).empty()) continue;  // a constant is defined outside any function
        size_t from = i + 2, end;
        if (is(t[i + 1], "=")) {
          end = statement_end(in, from);
          // an enum's member ends at its comma or the closing brace; so does statement_end
        } else if (is(t[i + 1], "{") && f.match[i + 1] != std::string::npos) {
          end = f.match[i + 1];
        } else {
          continue;
        }
        // Adjacent texts form one ("3087," "3089").
        if (t[from].kind == Kind::text) {
          std::string joined;
          for (size_t k = from; k < end && t[k].kind == Kind::text; ++k) joined += t[k].text;
          Ids ids;
          for (int id : numbers_in(joined)) ids.insert(id);
          return ids;
        }
        return value_of(Place{in, from}, end, origin, depth + 1);
      }
      return std::nullopt;
    };
    for (size_t in : visible_from(fi)) {
      std::optional<Ids> ids = defined_in(in);
      if (ids.has_value()) return ids;
    }
    std::optional<Ids> only;
    for (const auto& [in, places] : found->second) {
      std::optional<Ids> ids = defined_in(in);
      if (!ids.has_value()) continue;
      if (only.has_value() && *only != *ids) return std::nullopt;
      only = ids;
    }
    return only;
  }

  // `name[] = {1, 2, 3}` or `name = {1, 2, 3}` (an array of numbers): its numbers.
  std::optional<Ids> list_named(size_t fi, const std::string& name) const {
    for (size_t in : visible_from(fi)) {
      const File& f = file(in);
      const std::vector<Token>& t = tokens(f);
      for (size_t i = 1; i + 3 < t.size(); ++i) {
        if (t[i].kind != Kind::name || t[i].text != name) continue;
        size_t j = i + 1;
        if (is(t[j], "[")) j = f.match[j] + 1;
        if (j >= t.size() || !is(t[j], "=") || !is(t[j + 1], "{")) continue;
        const size_t close = f.match[j + 1];
        Ids ids;
        for (size_t k = j + 2; k < close; ++k) {
          if (t[k].kind == Kind::number) ids.insert(std::atoi(std::string(t[k].text).c_str()));
          else if (!is(t[k], ",")) return std::nullopt;  // not a plain list of numbers
        }
        return ids;
      }
    }
    return std::nullopt;
  }

  void text_param(const std::string& fn, size_t index, const std::string& member, size_t fi, bool local) {
    const std::string key = fn + "#" + std::to_string(index) + "#" + member + "#" + file(fi).path;
    if (!params_seen_.insert(key).second) return;
    pending_params_.push_back({fn, index, member, fi, local});
  }

  void text_key(const std::string& key) {
    if (keys_.insert(key).second) pending_keys_.push_back(key);
  }

  // Every call of the helper that the defining file's code can see: its argument `index`.
  void follow_calls(const std::string& fn, size_t index, const std::string& member, size_t defined, bool local) {
    // Where the helper is declared: the defining file, or a header naming it that others include.
    std::set<std::string> headers;
    if (!local) {
      // A header's declaration is of this definition when the defining file includes it.
      const std::vector<size_t> seen = visible_from(defined);
      for (size_t h : seen) {
        if (file(h).header && file(h).declared.count(fn) != 0) headers.insert(file(h).path);
      }
      if (file(defined).header) headers.insert(file(defined).path);
    }
    size_t params = 0;
    for (const Function& d : file(defined).functions) {
      if (d.name == fn) params = std::max(params, d.params.size());
    }
    for (size_t fi = 0; fi < files_.size(); ++fi) {
      bool sees = fi == defined;
      if (!sees && !headers.empty()) {
        for (size_t v : visible_from(fi)) sees = sees || headers.count(file(v).path) != 0;
      }
      if (!sees) continue;
      const std::vector<Token>& t = tokens(file(fi));
      for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Kind::name || t[i].text != fn || !is(t[i + 1], "(")) continue;
        if (i > 0 && (is(t[i - 1], ".") || is(t[i - 1], "->"))) continue;
        if (is_definition(fi, i)) continue;
        // Another function of the name that takes fewer arguments is not this one.
        if (arguments(fi, i + 1).size() > params) continue;
        follow_call_argument(fi, i, index, member);
      }
    }
  }

  // The helper's own header (a definition or a declaration), not a call of it.
  bool is_definition(size_t fi, size_t at) const {
    for (const Function& d : file(fi).functions) {
      if (!d.lambda && d.name_at == at) return true;
    }
    const std::vector<Token>& t = tokens(file(fi));
    const size_t close = file(fi).match[at + 1];
    const bool after_type = at > 0 && ((t[at - 1].kind == Kind::name && t[at - 1].text != "return") || is(t[at - 1], "&") ||
                                       is(t[at - 1], "*") || is(t[at - 1], ">") || is(t[at - 1], "::"));
    return after_type && close != std::string::npos && close + 1 < t.size() && is(t[close + 1], ";") && enclosing(fi, at).empty();
  }

  void follow_call_argument(size_t fi, size_t at, size_t index, const std::string& member) {
    const std::vector<std::pair<size_t, size_t>> args = arguments(fi, at + 1);
    if (index >= args.size()) return;
    const std::string origin = where(Place{fi, at}, file(fi).match[at + 1] + 1);
    const auto [from, end] = args[index];
    if (member.empty()) {
      follow_value(Place{fi, from}, end, origin, 0);
      return;
    }
    // The argument is a row: its field, wherever the row comes from (a parameter in turn, too).
    const std::vector<Token>& t = tokens(file(fi));
    if (end == from + 1 && t[from].kind == Kind::name) {
      for (const Function* fn : enclosing(fi, from)) {
        const auto param = std::find(fn->params.begin(), fn->params.end(), t[from].text);
        if (param != fn->params.end()) {
          follow_parameter(*fn, static_cast<size_t>(param - fn->params.begin()), member, fi, origin);
          return;
        }
      }
    }
    const std::optional<std::vector<Row>> rows = rows_of(Place{fi, from}, end, 0);
    if (!rows.has_value()) {
      unfollowed_.insert(origin);
      return;
    }
    for (const Row& r : *rows) {
      const auto range = field_of(r, member, nullptr);
      if (range.has_value()) follow_value(Place{r.file, range->first}, range->second, origin, 0);
    }
  }

  // The rows of trigger zones that the code writes: a talk zone's ("5,4003,0,0,Varrowyn,100,2":
  // kind 5, the text the zone opens when the protagonist talks there, its offsets, the
  // character's name), wherever it stands, and an item zone's that the code puts into a zone's
  // record ("4,10,3590": kind 4, the item, the caption shown when it is taken).
  void find_zone_rows(size_t fi) {
    const File& f = file(fi);
    const std::vector<Token>& t = tokens(f);
    auto number = [](const std::string& x) {
      return !x.empty() && std::all_of(x.begin(), x.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-'; });
    };
    for (size_t i = 0; i < t.size(); ++i) {
      const Token& row = t[i];
      if (row.kind != Kind::text || !(row.text.starts_with("5,") || row.text.starts_with("4,"))) continue;
      std::vector<std::string> fields;
      for (size_t start = 0; start <= row.text.size();) {
        const size_t comma = std::min(row.text.find(',', start), row.text.size());
        fields.emplace_back(row.text.substr(start, comma - start));
        start = comma + 1;
      }
      const std::string where = f.path + ":" + std::to_string(row.line) + " \"" + std::string(row.text) + "\"";
      const bool talk = fields[0] == "5" && fields.size() >= 5 && number(fields[1]) && number(fields[2]) && number(fields[3]) &&
                        !fields[4].empty() && name_start(fields[4][0]);
      if (talk) name(std::atoi(fields[1].c_str()), where);
      // `text(zone, Z::record) = "4,10,3590"`
      const bool into_record = i >= 3 && is(t[i - 1], "=") && is(t[i - 2], ")") && is(t[i - 3], "record");
      if (fields[0] == "4" && fields.size() == 3 && number(fields[1]) && number(fields[2]) && into_record) {
        name(std::atoi(fields[2].c_str()), where);
      }
    }
  }

  // Constant tables of the code that the game copies into a table of its own, from whose columns
  // boxes read their text ids: the numbers at the listed places of each row.
  void find_filled_tables(size_t fi) {
    static const std::map<std::string, std::vector<size_t>> kFilled = {
        {"kTweakCells", {1, 2}},  // the tweak table's rows: each tweak's name and description
    };
    const File& f = file(fi);
    const std::vector<Token>& t = tokens(f);
    for (size_t i = 0; i + 2 < t.size(); ++i) {
      const auto filled = kFilled.find(std::string(t[i].text));
      if (t[i].kind != Kind::name || filled == kFilled.end() || !enclosing(fi, i).empty() || !is(t[i + 1], "=")) continue;
      size_t open = i + 2;
      // `{{ {...}, {...} }}`: the rows are inside the braces that hold nothing else.
      while (is(t[open], "{") && elements(fi, open).size() == 1 && is(t[elements(fi, open)[0]], "{") &&
             !elements(fi, elements(fi, open)[0]).empty() && is(t[elements(fi, elements(fi, open)[0])[0]], "{")) {
        open = elements(fi, open)[0];
      }
      if (!is(t[open], "{")) continue;
      for (size_t row : elements(fi, open)) {
        if (!is(t[row], "{")) continue;
        const std::vector<std::pair<size_t, size_t>> cells = arguments(fi, row);
        const std::string origin = f.path + ":" + std::to_string(t[row].line) + " " + std::string(t[i].text);
        for (size_t k : filled->second) {
          if (k < cells.size()) follow_value(Place{fi, cells[k].first}, cells[k].second, origin, 0);
        }
      }
    }
  }

  // Rows handed whole to a function group that keeps them in a table the game shows from:
  // `numbers_call(f, group, {}, {a, b, ...})` with the text at the listed place of the row.
  void find_table_rows(size_t fi) {
    static const std::map<std::string, size_t> kRowTexts = {
        {"add_credit_line_group", 1},  // the credits' rows: column 2 of the CreditsTable, the line the roll shows
    };
    const std::vector<Token>& t = tokens(file(fi));
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (!is(t[i], "numbers_call") || !is(t[i + 1], "(")) continue;
      const std::vector<std::pair<size_t, size_t>> args = arguments(fi, i + 1);
      if (args.size() < 4 || args[1].second != args[1].first + 1) continue;
      const auto row = kRowTexts.find(std::string(t[args[1].first].text));
      if (row == kRowTexts.end() || !is(t[args[3].first], "{")) continue;
      const std::vector<std::pair<size_t, size_t>> numbers = arguments(fi, args[3].first);
      if (row->second >= numbers.size()) continue;
      const std::string origin = where(Place{fi, i}, file(fi).match[i + 1] + 1);
      follow_value(Place{fi, numbers[row->second].first}, numbers[row->second].second, origin, 0);
    }
  }

  // The numbers written under a key: `("key", value)` in a call, and `rep(value, {"key", ...})`.
  void follow_key_writes(const std::string& key) {
    for (size_t fi = 0; fi < files_.size(); ++fi) {
      const std::vector<Token>& t = tokens(file(fi));
      for (size_t i = 1; i + 2 < t.size(); ++i) {
        if (t[i].kind != Kind::text) continue;
        if (key.ends_with("*") ? !t[i].text.starts_with(key.substr(0, key.size() - 1)) : t[i].text != key) continue;
        if (is(t[i + 1], ",") && (is(t[i - 1], "(") || is(t[i - 1], ","))) {
          // set_double_cached(HT_SLOT(), "key", value): the writers' names start with "set" or "insert"
          size_t open = i - 1;
          while (open > 0 && !(is(t[open], "(") && file(fi).match[open] != std::string::npos && file(fi).match[open] > i)) --open;
          const std::string_view writer = open > 0 ? t[open - 1].text : std::string_view();
          // The writers: set_..., insert..., replace_... (a change by an amount, add_..., names no text).
          if (!writer.starts_with("set") && !writer.starts_with("insert") && !writer.starts_with("replace")) continue;
          const size_t end = argument_end(fi, i + 2, file(fi).match[open]);
          const Place p{fi, i + 2};
          follow_value(p, end, where(Place{fi, open - 1}, file(fi).match[open] + 1), 0);
          continue;
        }
        // rep(value, {"a", "key"}): the story points' replacements.
        size_t brace = i;
        while (brace > 0 && !is(t[brace], "{")) --brace;
        if (brace < 3 || !is(t[brace - 1], ",")) continue;
        size_t open = brace - 2;
        int skip = 0;
        while (open > 0) {
          if (is(t[open], ")")) ++skip;
          if (is(t[open], "(")) {
            if (skip == 0) break;
            --skip;
          }
          --open;
        }
        if (open == 0 || !is(t[open - 1], "rep")) continue;
        const size_t end = argument_end(fi, open + 1, file(fi).match[open]);
        follow_value(Place{fi, open + 1}, end, where(Place{fi, open - 1}, file(fi).match[open] + 1), 0);
      }
    }
  }

  std::vector<File> files_;
  std::map<std::string, size_t> by_path_;
  // Where each name stands: file, then its tokens.
  std::unordered_map<std::string, std::map<size_t, std::vector<size_t>>> names_;
  mutable std::vector<std::vector<size_t>> visible_;
  int returning_ = 0;
  std::multimap<int, std::string> named_;
  std::set<std::string> unfollowed_;
  std::set<std::string> keys_;
  std::set<std::string> params_seen_;
  struct Pending {
    std::string name;
    size_t index;
    std::string member;  // the argument's field that is the text ("" for the argument itself)
    size_t file;
    bool local;  // a named lambda: called in its own file only
  };
  std::vector<Pending> pending_params_;
  std::vector<std::string> pending_keys_;
};

}  // namespace

GameTextScan scan_game_text_ids(const std::vector<SourceFile>& files) { return Scan(files).run(); }

std::vector<SourceFile> game_source_files(const std::filesystem::path& folder) {
  std::vector<SourceFile> out;
  if (!std::filesystem::is_directory(folder)) return out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::filesystem::path& path = entry.path();
    const std::string name = path.filename().string();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    if (name.find("_test") != std::string::npos || path.string().find("/testing/") != std::string::npos) continue;
    if (path.string().find("/routes/") != std::string::npos) continue;
    std::ifstream in(path);
    out.push_back({std::filesystem::relative(path, folder).generic_string(), std::string{std::istreambuf_iterator<char>(in), {}}});
  }
  std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return out;
}
