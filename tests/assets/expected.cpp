/*
 * Keeps the list of name tables that families add themselves to during static initialisation, and
 * expands numbered name patterns into rows. Only function pointers are stored, so a table is built
 * when a test calls it.
 */
#include "tests/assets/expected.h"

#include <cstdio>

namespace assets_test {

namespace {

// A function-local static is created on first use, so registration works whichever file's
// initialisers run first.
std::vector<std::pair<std::string, TableFn>>& tables() {
  static std::vector<std::pair<std::string, TableFn>> all;
  return all;
}

std::string format(const char* pattern, int a, int b) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

}  // namespace

bool registerTable(const char* family, TableFn table) {
  tables().emplace_back(family, table);
  return true;
}

std::vector<std::pair<std::string, TableFn>> registeredTables() { return tables(); }

void addRange(NameTable& t, const char* pattern, int first, int last, int width, int height) {
  // The pattern has one %d; printf ignores the spare 0.
  for (int i = first; i <= last; ++i) t.push_back({format(pattern, i, 0), width, height});
}

void addGrid(NameTable& t, const char* pattern, int a0, int a1, int b0, int b1, int width,
             int height) {
  for (int a = a0; a <= a1; ++a)
    for (int b = b0; b <= b1; ++b) t.push_back({format(pattern, a, b), width, height});
}

}  // namespace assets_test
