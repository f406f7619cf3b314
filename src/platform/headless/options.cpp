/*
 * Reads the command line in one pass from left to right into an Options, so a repeated option
 * keeps its last value. The first bad argument ends the parse with nullopt and a message in
 * *error, which is left alone on success. Options that exclude each other are compared after the
 * pass, when all are known.
 */
#include "platform/headless/options.h"

#include <charconv>

namespace platform {

std::string usageText() {
  return "usage: cardleague [--headless] [--store DIR] [--seed N] [--lang TAG]\n"
         "                  [--script FILE|-] [--screenshot FILE] [--log FILE] [--window]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value is the next argument, unless that is missing, empty
    // or itself an option ("--…"; a lone "-" is a value: standard input).
    auto value = [&](std::string* into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = a + " needs a value";
        return false;
      }
      // Only a double dash counts as an option here: "--store -h" takes "-h" as the folder.
      if (args[i + 1].rfind("--", 0) == 0) {
        *error = a + " needs a value, not the option " + args[i + 1];
        return false;
      }
      *into = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--help" || a == "-h") {
      // Help does not end the parse, so a bad argument after it still fails.
      o.help = true;
    } else if (a == "--store") {
      if (!value(&o.storeDir)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(&o.lang)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(&o.script)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(&o.screenshot)) return std::nullopt;
    } else if (a == "--log") {
      if (!value(&o.logFile)) return std::nullopt;
    } else if (a == "--seed") {
      std::string s;
      if (!value(&s)) return std::nullopt;
      std::uint64_t n = 0;
      // from_chars takes no leading blanks and, for an unsigned type, no sign, so "-1" fails. A
      // number past 64 bits sets ec, and the end check refuses leftovers as in "12x".
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
      if (ec != std::errc() || end != s.data() + s.size()) {
        *error = "--seed takes a whole number, not '" + s + "'";
        return std::nullopt;
      }
      o.seed = n;
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (!o.script.empty() && !o.screenshot.empty()) {
    *error = "--screenshot cannot be combined with --script; a script takes its own with 'screenshot FILE'";
    return std::nullopt;
  }
  if (o.window && o.headless) {
    *error = "--window cannot be combined with --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace platform
