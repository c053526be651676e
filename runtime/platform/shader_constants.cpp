/*
 * Walks Direct3D 9 shader bytecode as little-endian 32-bit tokens, finds the comment that holds a
 * constant table and copies its entries into ShaderConstant records. parse_constant_table stops at
 * the first such comment and fills the caller's vector, while shader_bytecode_well_formed goes on
 * through the code and parses tables into a throwaway vector. Both rely on parse_table for the
 * bounds checks inside a table. Name lookups are linear scans over a filled vector.
 */
#include "runtime/platform/shader_constants.h"

#include <cstring>
#include <string_view>

namespace {

constexpr uint32_t kEndToken = 0x0000FFFF;
constexpr uint32_t kCommentOpcode = 0xFFFE;
constexpr uint32_t kCtabTag = 0x42415443;  // "CTAB"
constexpr size_t kHeaderSize = 28;
constexpr size_t kConstantInfoSize = 20;
constexpr size_t kTypeInfoSize = 12;  // class, type, rows, columns, elements, struct members

// Assembles the value byte by byte, so alignment and host byte order do not matter. The caller
// must have checked that four bytes are there.
uint32_t read_u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t read_u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Parses the table body (after the tag) of `size` bytes.
bool parse_table(const uint8_t* table, size_t size, std::vector<ShaderConstant>& out) {
  if (size < kHeaderSize || read_u32(table) != kHeaderSize) return false;
  const uint32_t count = read_u32(table + 12);
  const uint32_t info_offset = read_u32(table + 16);
  // Offset first, or the subtraction would wrap. Dividing the room avoids overflow: size 100 and
  // info_offset 28 allow 72 / 20 = 3 entries, whereas a count of 0x40000000 times 20 wraps to 0 in
  // 32 bits.
  if (info_offset > size || count > (size - info_offset) / kConstantInfoSize) return false;
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* info = table + info_offset + i * kConstantInfoSize;
    const uint32_t name_offset = read_u32(info);
    const uint32_t type_offset = read_u32(info + 12);
    // Both offsets count from the start of the table. A type_offset equal to size passes the
    // second test but fails the third, which needs 12 bytes.
    if (name_offset >= size || type_offset > size || size - type_offset < kTypeInfoSize) {
      return false;
    }
    const void* end = std::memchr(table + name_offset, 0, size - name_offset);
    if (!end) return false;  // a name that runs off the comment
    ShaderConstant c;
    c.name.assign(reinterpret_cast<const char*>(table + name_offset),
                  static_cast<const uint8_t*>(end) - (table + name_offset));
    c.register_set = read_u16(info + 4);
    c.register_index = read_u16(info + 6);
    c.register_count = read_u16(info + 8);
    const uint8_t* type = table + type_offset;
    c.type_class = read_u16(type);
    c.rows = read_u16(type + 4);
    c.columns = read_u16(type + 6);
    c.elements = read_u16(type + 8);
    c.struct_members = read_u16(type + 10);
    c.bytes = c.rows * c.columns * c.elements * 4;
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace

bool parse_constant_table(const uint8_t* code, size_t size, std::vector<ShaderConstant>& out) {
  out.clear();
  const size_t tokens = size / 4;
  // Token 0 is the version.
  for (size_t i = 1; i < tokens;) {
    const uint32_t token = read_u32(code + i * 4);
    if (token == kEndToken) return false;
    if ((token & 0xFFFF) != kCommentOpcode) {
      ++i;
      continue;
    }
    // The mask drops the top bit: 0x0001FFFE gives length 1, so the walk moves on by two tokens.
    const size_t length = (token >> 16) & 0x7FFF;  // in tokens
    const size_t available = tokens - (i + 1);
    if (length > available) return false;  // a comment that runs past the end of the code
    if (length >= 1 && read_u32(code + (i + 1) * 4) == kCtabTag) {
      // The length includes the tag, so a length of 10 leaves a body of 36 bytes, starting two
      // tokens after the comment token.
      if (!parse_table(code + (i + 2) * 4, (length - 1) * 4, out)) {
        // parse_table may have appended entries before it met the bad one.
        out.clear();
        return false;
      }
      return true;
    }
    i += 1 + length;
  }
  return false;
}

bool shader_bytecode_well_formed(const uint8_t* code, size_t size) {
  constexpr uint32_t kVertexShader = 0xFFFE;
  constexpr uint32_t kPixelShader = 0xFFFF;
  constexpr uint32_t kStructureClass = 5;
  const size_t tokens = size / 4;
  if (tokens < 2) return false;
  const uint32_t version = read_u32(code);
  // For example, 0xFFFF0200 splits into kind 0xFFFF and major 2.
  const uint32_t kind = version >> 16;
  const uint32_t major = (version >> 8) & 0xFF;
  if ((kind != kVertexShader && kind != kPixelShader) || major < 1 || major > 3) return false;
  // Instruction lengths are not encoded before shader model 2, so every token that looks like a
  // comment is checked as one; real instruction tokens never do.
  bool ended = false;
  for (size_t i = 1; i < tokens; ++i) {
    const uint32_t token = read_u32(code + i * 4);
    if (token == kEndToken) ended = true;
    if ((token & 0xFFFF) != kCommentOpcode) continue;
    const size_t length = (token >> 16) & 0x7FFF;
    if (length > tokens - (i + 1)) return false;
    if (length >= 1 && read_u32(code + (i + 1) * 4) == kCtabTag) {
      std::vector<ShaderConstant> table;
      if (!parse_table(code + (i + 2) * 4, (length - 1) * 4, table)) return false;
      for (const ShaderConstant& c : table) {
        if (c.type_class == kStructureClass || c.struct_members != 0) return false;
      }
    }
  }
  return ended;
}

int find_shader_constant(const std::vector<ShaderConstant>& table, const char* name) {
  const std::string_view wanted(name ? name : "");
  for (const ShaderConstant& c : table) {
    // A stored name must have its prefix character before anything can match after it.
    if (c.name.empty()) continue;
    // The empty check above keeps substr(1) in range. Among equal names the first entry wins.
    if (std::string_view(c.name).substr(1) == wanted) return int(c.register_index);
  }
  return -1;
}

std::vector<ShaderConstant>& shader_constants() {
  static std::vector<ShaderConstant> table;
  return table;
}

int find_shader_constant(const char* name) {
  return find_shader_constant(shader_constants(), name);
}
