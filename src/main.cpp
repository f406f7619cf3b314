#include <cstdio>

int main() {
  std::puts("cardleague");
  return 0;
}
