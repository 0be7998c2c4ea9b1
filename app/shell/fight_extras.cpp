/*
 * Takes the three fight options out of the argument list and leaves the other arguments in their
 * order for the next reader. Each option may come as "--name=value" or as two arguments, and
 * problems are collected as text instead of stopping the parse. When an option is repeated, the
 * last valid value wins.
 */
#include "app/shell/fight_extras.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts the text only if all of it is one number: "12" gives 12, while "12x", " 12", "+12", an
// empty text and a number too large for long long give none.
std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

FightExtras TakeFightExtras(std::vector<std::string>& args) {
  FightExtras extras;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (name != "--seed" && name != "--god" && name != "--hour") {
      rest.push_back(arg);
      continue;
    }
    if (name == "--god") {
      if (equals != std::string::npos)
        extras.errors.push_back("--god takes no value, not \"" + arg.substr(equals + 1) + "\"; the role is invincible");
      extras.god = true;
      continue;
    }
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // A next argument starting with "--" is taken as another option, so "--seed --god" reports a
      // seed without a value and still sets god. A single dash counts as a value: "--seed -5"
      // consumes "-5" and then fails the range check.
      value = args[++i];
    }
    if (!value) {
      extras.errors.push_back(name + " needs a value; left at its default");
      continue;
    }
    const std::optional<long long> n = WholeNumber(*value);
    if (name == "--seed") {
      // The upper bound is the largest 32-bit int, so the narrowing cast cannot change the number.
      if (n && *n >= 0 && *n <= 2147483647)
        extras.seed = static_cast<int>(*n);
      else
        extras.errors.push_back("--seed needs a whole number from 0 to 2147483647, not \"" + *value +
                                "\"; the fixed seed stays");
    } else {
      if (n && *n >= 0 && *n <= 23)
        extras.hour = static_cast<int>(*n);
      else
        extras.errors.push_back("--hour needs an hour from 0 to 23, not \"" + *value +
                                "\"; the clock starts at the level's own hour");
    }
  }
  // Replaced only after the loop, which holds references into the old list.
  args = std::move(rest);
  return extras;
}

std::string FightExtrasUsage() {
  return "  --seed N            seed both random sources with N (testing aid)\n"
         "  --god               the --fight role takes no damage (testing aid)\n"
         "  --hour H            the level clock starts at hour H, 0 to 23 (testing aid)\n";
}
