#pragma once
// Text storage that outlives the objects. When an object's alterables go back to their pool, the
// buffers its texts had grown past the short-string room are kept here (a bounded number), and the
// long texts of new objects are written into them: a dialogue box opened and closed over and over,
// or an enemy spawned again and again with its memory key and weakness list, writes its texts
// without allocating once the game has run a while. Main thread only, like the objects.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TextBank {
 public:
  // Keeps at most `limit` buffers; the room for them is taken at once, and `ready` of them start
  // with a room step each, so that the first long texts a game writes take no allocation either.
  explicit TextBank(size_t limit, size_t ready = 0);
  TextBank(const TextBank&) = delete;
  TextBank& operator=(const TextBank&) = delete;

  // Takes the buffer of a text that is going away when it has grown past the short-string room
  // and the bank has a place for it; `text` is left empty either way.
  void keep(std::string& text);
  // Gives `text` room for `length` characters, its content unchanged: the most recently kept
  // buffer that is large enough takes the content (and the text's own buffer is kept in its
  // place); only when no kept buffer is large enough does the text grow, to a whole number of
  // room steps, so that the buffer serves later texts of about its size.
  void give_room(std::string& text, size_t length);
  // `text` becomes `with`, in room given as above.
  void assign(std::string& text, std::string_view with);

  size_t kept() const { return buffers_.size(); }

 private:
  std::vector<std::string> buffers_;
  size_t limit_;
};

// The bank that the objects' alterables fill as they go back to their pool.
TextBank& text_bank();
