#pragma once
// Game state kept in short separated strings ("3,120,40", "key+lock") is split with these.
// The separator is the first character of the delimiter; an empty delimiter splits nothing, so
// the whole text is the one token.

#include <string>

// The n-th token, counting from 1; "" when n < 1 or the text has fewer tokens.
std::string get_token(const std::string& text, int n, const std::string& delimiter);
std::string get_token_default(const std::string& text, int n);  // delimiter ","
// Separators plus one; the empty text counts 1.
int count_tokens(const std::string& text, const std::string& delimiter);
int count_tokens_default(const std::string& text);
