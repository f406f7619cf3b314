#pragma once
// Calls to a ladder server through the game's remoting client, waited for.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/remoting/connection.h"

namespace laddercalls {

using platform::Array;
using platform::Value;
using platform::remoting::Connection;
using platform::remoting::Fault;

// What one call answered.
struct Outcome {
  bool answered = false;
  bool ok = false;
  Value result;
  std::string fault;
};

inline void settle() {
  ASSERT_TRUE(platform::remoting::awaitAnswers(10000));
  platform::remoting::deliverAnswers();
}

inline Outcome callNow(Connection& c, const std::string& method, Array args) {
  Outcome out;
  c.callWith(
      method, [&](const Value& v) { out = {true, true, v, {}}; },
      [&](const Fault& f) { out = {true, false, {}, f.description}; }, std::move(args));
  settle();
  return out;
}

inline Array withName(const std::string& name, std::initializer_list<double> five) {
  Array a{Value(name)};
  for (double v : five) a.emplace_back(v);
  return a;
}

// The five calls of a registration, as the game sends them.
inline void registerPlayer(Connection& c, const std::string& name, std::initializer_list<double> ids) {
  ASSERT_TRUE(callNow(c, "quelvark.creatphp", withName(name, ids)).ok);
  ASSERT_TRUE(callNow(c, "quelvark.yxxl", withName(name, {1000, 1100, 1200, 1300, 1400})).ok);
  ASSERT_TRUE(callNow(c, "quelvark.yxfq", withName(name, {10, 20, 30, 40, 50})).ok);
  ASSERT_TRUE(callNow(c, "quelvark.yxwl", withName(name, {100, 110, 120, 130, 140})).ok);
  ASSERT_TRUE(callNow(c, "quelvark.yxhj", withName(name, {5, 6, 7, 8, 9})).ok);
}

inline const Array& rowsOf(const Outcome& o) { return o.result["serverInfo"]["initialData"].asArray(); }

}  // namespace laddercalls
