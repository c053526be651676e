// The constant table of pack pixel shaders: real bytecode from the assembler, and hand-built
// tables for what a damaged pack can hold.

#include "runtime/platform/shader_constants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/content/shader_writer.h"

namespace shader_constants_test {

void put_u32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void put_u16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}

// A table body (after the tag) with the given stored names at registers 0, 1, 2, ...:
// header 28 bytes, infos at 28, one shared type info, then the names.
std::vector<uint8_t> table_body(const std::vector<std::string>& names) {
  std::vector<uint8_t> t;
  const size_t info = 28;
  const size_t type = info + 20 * names.size();
  size_t name_at = type + 12;
  put_u32(t, 0, 28);
  put_u32(t, 12, uint32_t(names.size()));
  put_u32(t, 16, uint32_t(info));
  put_u16(t, type + 4, 1);  // rows
  put_u16(t, type + 6, 4);  // columns
  put_u16(t, type + 8, 1);  // elements
  for (size_t i = 0; i < names.size(); ++i) {
    put_u32(t, info + 20 * i, uint32_t(name_at));
    put_u16(t, info + 20 * i + 4, 2);  // float4 registers
    put_u16(t, info + 20 * i + 6, uint16_t(i));
    put_u16(t, info + 20 * i + 8, 1);
    put_u32(t, info + 20 * i + 12, uint32_t(type));
    t.resize(name_at + names[i].size() + 1, 0);
    std::memcpy(t.data() + name_at, names[i].data(), names[i].size());
    name_at += names[i].size() + 1;
  }
  t.resize((t.size() + 3) / 4 * 4, 0);
  return t;
}

// ps_2_0, an unrelated comment, the table comment, end.
std::vector<uint8_t> bytecode(const std::vector<uint8_t>& body) {
  std::vector<uint8_t> c;
  put_u32(c, 0, 0xFFFF0200);
  put_u32(c, 4, 0x0001FFFE);  // a one-token comment to skip
  put_u32(c, 8, 0x12345678);
  const uint32_t tokens = uint32_t(body.size() / 4 + 1);
  put_u32(c, 12, tokens << 16 | 0xFFFE);
  put_u32(c, 16, 0x42415443);
  c.insert(c.end(), body.begin(), body.end());
  put_u32(c, c.size(), 0x0000FFFF);
  return c;
}

TEST(ShaderConstants, AssembledTableAnswersNamesWithoutTheirPrefix) {
  std::string error;
  const std::vector<uint8_t> ps = assemble_shader(
      "ps_2_0\n"
      "dcl t0.xy\n"
      "dcl_2d s0\n"
      "texld r0, t0, s0\n"
      "mul r0, r0, c2\n"
      "mov oC0, r0\n",
      {{"texture", ShaderInput::Kind::Sampler2D, 0}, {"fAmplitude", ShaderInput::Kind::Float4, 2}},
      &error);
  ASSERT_FALSE(ps.empty()) << error;
  std::vector<ShaderConstant> table;
  ASSERT_TRUE(parse_constant_table(ps.data(), ps.size(), table));
  EXPECT_EQ(find_shader_constant(table, "texture"), 0);
  EXPECT_EQ(find_shader_constant(table, "fAmplitude"), 2);
  EXPECT_EQ(find_shader_constant(table, "$fAmplitude"), -1);
  EXPECT_EQ(find_shader_constant(table, "missing"), -1);
  const ShaderConstant* amp = nullptr;
  for (const ShaderConstant& c : table) {
    if (c.name == "$fAmplitude") amp = &c;
  }
  ASSERT_NE(amp, nullptr);
  EXPECT_EQ(amp->register_count, 1u);
  EXPECT_EQ(amp->rows, 1u);
  EXPECT_EQ(amp->columns, 4u);
  EXPECT_EQ(amp->bytes, 16u);
}

TEST(ShaderConstants, EmptyStoredNameIsSkipped) {
  const std::vector<uint8_t> code = bytecode(table_body({"", "xcolor"}));
  std::vector<ShaderConstant> table;
  ASSERT_TRUE(parse_constant_table(code.data(), code.size(), table));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(find_shader_constant(table, "color"), 1);
  EXPECT_EQ(find_shader_constant(table, ""), -1);
}

TEST(ShaderConstants, OffsetsAreBoundedByTheComment) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>& body);
  };
  const Case cases[] = {
      {"intact", [](std::vector<uint8_t>&) {}},
      {"header size", [](std::vector<uint8_t>& b) { put_u32(b, 0, 32); }},
      {"count", [](std::vector<uint8_t>& b) { put_u32(b, 12, 0x40000000); }},
      {"info offset", [](std::vector<uint8_t>& b) { put_u32(b, 16, 0xFFFFFFF0); }},
      {"name offset", [](std::vector<uint8_t>& b) { put_u32(b, 28, uint32_t(b.size())); }},
      {"type offset", [](std::vector<uint8_t>& b) { put_u32(b, 28 + 12, uint32_t(b.size() - 4)); }},
      {"unterminated name",
       [](std::vector<uint8_t>& b) {
         while (!b.empty() && b.back() == 0) b.pop_back();
         b.push_back('z');
         while (b.size() % 4) b.push_back('z');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> body = table_body({"xcolor"});
    c.damage(body);
    const std::vector<uint8_t> code = bytecode(body);
    std::vector<ShaderConstant> table;
    const bool intact = std::string(c.what) == "intact";
    EXPECT_EQ(parse_constant_table(code.data(), code.size(), table), intact);
    EXPECT_EQ(find_shader_constant(table, "color"), intact ? 0 : -1);
  }
}

TEST(ShaderConstants, CommentsAndCodeCutShortGiveNoTable) {
  std::vector<uint8_t> code = bytecode(table_body({"xcolor"}));
  std::vector<ShaderConstant> table;
  // Cut inside the table comment: its length now runs past the end.
  EXPECT_FALSE(parse_constant_table(code.data(), 40, table));
  // No table before the end token.
  std::vector<uint8_t> plain;
  put_u32(plain, 0, 0xFFFF0200);
  put_u32(plain, 4, 0x0000FFFF);
  EXPECT_FALSE(parse_constant_table(plain.data(), plain.size(), table));
  EXPECT_FALSE(parse_constant_table(nullptr, 0, table));
  EXPECT_TRUE(table.empty());
}

// What may reach the shader compiler. A structure in the constant table is refused: the
// compiler follows member offsets recursively, and a damaged table (a structure whose members
// point back at the table) ran it out of stack.
TEST(ShaderConstants, OnlyWellFormedBytecodeGoesToTheCompiler) {
  std::string error;
  const std::vector<uint8_t> assembled = assemble_shader(
      "ps_2_0\ndcl t0.xy\ndcl_2d s0\ntexld r0, t0, s0\nmov oC0, r0\n",
      {{"texture", ShaderInput::Kind::Sampler2D, 0}}, &error);
  ASSERT_FALSE(assembled.empty()) << error;
  const std::vector<uint8_t> table = bytecode(table_body({"xcolor"}));
  const size_t type_at = 20 + 28 + 20;  // the body's type info, after the header and one info
  struct Case {
    const char* what;
    std::vector<uint8_t> code;
    bool accepted;
  };
  std::vector<Case> cases = {
      {"assembled", assembled, true},
      {"hand-made table", table, true},
      {"structure members", table, false},
      {"structure class", table, false},
      {"damaged table", table, false},
      {"no end token", {table.begin(), table.end() - 4}, false},
      {"comment past the end", {table.begin(), table.begin() + 40}, false},
      {"geometry version", table, false},
      {"nothing", {}, false},
  };
  put_u16(cases[2].code, type_at + 10, 3);
  put_u16(cases[3].code, type_at, 5);
  put_u32(cases[4].code, 20 + 12, 0x40000000);  // constant count
  put_u32(cases[7].code, 0, 0xFFFD0200);
  for (const Case& c : cases) {
    EXPECT_EQ(shader_bytecode_well_formed(c.code.data(), c.code.size()), c.accepted) << c.what;
  }
}

}  // namespace
