#include "hosts/options/option_reader.h"

#include <algorithm>
#include <iomanip>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/number_text.h"

namespace {

// The stream's usual six digits would turn 1234567 into 1.23457e+06. Fifteen show any 32-bit whole
// number in full and still print 0.1 as 0.1.
std::string Bound(double v) {
  std::ostringstream out;
  out << std::setprecision(15) << v;
  return out.str();
}

std::string NumberRange(const char* kind, double lo, double hi, double most) {
  // An upper bound at the type's own maximum is no real limit, so it is left out: "of at least 1"
  // rather than "from 1 to 2147483647".
  if (hi >= most) return std::string(kind) + " of at least " + Bound(lo);
  return std::string(kind) + " from " + Bound(lo) + " to " + Bound(hi);
}

std::optional<bool> TruthValue(const std::string& word) {
  for (const char* yes : {"true", "yes", "on", "1"})
    if (word == yes) return true;
  for (const char* no : {"false", "no", "off", "0"})
    if (word == no) return false;
  // Kept apart from false, so that Flag can refuse a word such as maybe. Case counts: True is
  // refused as well.
  return std::nullopt;
}

// The option's name at the start of one of CLI11's messages ("--scale: ...").
std::string LeadingName(const std::string& message) {
  const size_t colon = message.find(':');
  return colon == std::string::npos ? std::string() : message.substr(0, colon);
}

}  // namespace

OptionReader::OptionReader(std::string kind) : kind_(std::move(kind)) {
  app_.set_help_flag();  // the entry shows the help, written by hand
  app_.allow_extras();   // reported as unknown options, one at a time
  // Defaults reach only options added later, so this has to come before the first one.
  app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* OptionReader::Value(const std::string& name, const std::string& what,
                                 std::function<bool(const std::string&)> take) {
  // The unused reason stays empty, which leaves the message without its last part.
  return ValueWithReason(
      name, what, [take = std::move(take)](const std::string& v, std::string&) { return take(v); });
}

CLI::Option* OptionReader::ValueWithReason(
    const std::string& name, const std::string& what,
    std::function<bool(const std::string&, std::string&)> take) {
  Wants(name, what);
  auto callback = [this, name, what, take = std::move(take)](const std::string& value) {
    std::string why;
    if (take(value, why)) return;
    // For example: option --scale needs a whole number from 1 to 8 (got '9'). A reason, when there
    // is one, follows the value after a colon.
    failure_ = "option " + name + " needs " + what + " (got '" + value + "'" +
               (why.empty() ? "" : ": " + why) + ")";
    throw CLI::ValidationError(name, failure_);
  };
  // Applied in the order of the command line, so that of two options that
  // set the same thing the later one counts.
  return app_.add_option_function<std::string>(name, callback)->trigger_on_parse();
}

template <typename Whole>
CLI::Option* OptionReader::WholeNumber(const std::string& name, Whole& into, Whole lo, Whole hi) {
  return Value(name, NumberRange("a whole number", lo, hi, std::numeric_limits<Whole>::max()),
               [&into, lo, hi](const std::string& v) {
                 Whole n = 0;
                 // Tested on the local n, so a refused value leaves the variable as it was.
                 if (!ParseNumber(v, n) || n < lo || n > hi) return false;
                 into = n;
                 return true;
               });
}

CLI::Option* OptionReader::Number(const std::string& name, int& into, int lo, int hi) {
  return WholeNumber(name, into, lo, hi);
}

CLI::Option* OptionReader::Number(const std::string& name, uint32_t& into, uint32_t lo,
                                  uint32_t hi) {
  return WholeNumber(name, into, lo, hi);
}

CLI::Option* OptionReader::Number(const std::string& name, double& into, double lo, double hi) {
  return Value(name, NumberRange("a number", lo, hi, std::numeric_limits<double>::max()),
               [&into, lo, hi](const std::string& v) {
                 double n = 0;
                 if (!ParseNumber(v, n) || !(n >= lo && n <= hi)) return false;  // NaN fails both
                 into = n;
                 return true;
               });
}

CLI::Option* OptionReader::Text(const std::string& name, std::string& into,
                                const std::string& what) {
  return Value(name, what, [&into](const std::string& v) {
    // Refuses an empty value, as in --out= with nothing after it.
    if (v.empty()) return false;
    into = v;
    return true;
  });
}

CLI::Option* OptionReader::Flag(const std::string& name, bool& into, bool whenGiven) {
  const std::string what = "true or false, or no value";
  Wants(name, what);
  auto callback = [this, &into, whenGiven, name, what](const std::string& value) {
    if (const std::optional<bool> on = TruthValue(value)) {
      // With whenGiven false, as suits an option that turns something off, true stores false and
      // false stores true.
      into = *on ? whenGiven : !whenGiven;
      return;
    }
    failure_ = "option " + name + " takes " + what + " (got '" + value + "')";
    throw CLI::ValidationError(name, failure_);
  };
  return app_.add_flag(name)->each(callback)->trigger_on_parse();
}

bool OptionReader::Read(const std::vector<std::string>& args, std::string& error) {
  // "--" ends the options; the program takes no other words.
  const auto end = std::find(args.begin(), args.end(), "--");
  if (end != args.end() && end + 1 != args.end()) {
    error = "unexpected argument '" + *(end + 1) + "' after --: no file names are taken but as option values";
    return false;
  }
  std::vector<std::string> reversed(std::make_reverse_iterator(end), args.rend());  // CLI11 takes them backwards
  failure_.clear();
  try {
    app_.parse(reversed);
  } catch (const CLI::ParseError& e) {
    error = Explain(e);
    return false;
  }
  const std::vector<std::string> extra = app_.remaining();
  if (!extra.empty()) {
    error = "unknown " + (kind_.empty() ? std::string() : kind_ + " ") + "option '" +
            extra.front() + "'";
    return false;
  }
  return true;
}

std::string OptionReader::Explain(const CLI::ParseError& e) const {
  // The callback's own sentence comes first. The cases below pick names out of CLI11's wording,
  // and a message that does not fit them is returned unchanged.
  if (!failure_.empty()) return failure_;
  const std::string message = e.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    const std::string name = LeadingName(message);
    const auto want = wants_.find(name);
    if (want != wants_.end()) return "option " + name + " needs " + want->second;
  }
  if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr) {
    // "Could not convert: --fullscreen = maybe"
    const std::string prefix = "Could not convert: ";
    const size_t equals = message.find(" = ");
    if (message.rfind(prefix, 0) == 0 && equals != std::string::npos) {
      // The prefix is 19 characters long, so in the example the name runs from 19 to the equals
      // position 31, and the value starts 3 further on, at 34.
      const std::string name = message.substr(prefix.size(), equals - prefix.size());
      const auto want = wants_.find(name);
      if (want != wants_.end())
        return "option " + name + " takes " + want->second + " (got '" +
               message.substr(equals + 3) + "')";
    }
  }
  if (dynamic_cast<const CLI::RequiresError*>(&e) != nullptr) {
    // "--png requires --dump"
    const size_t at = message.find(" requires ");
    // In the example at is 5, and the ten characters of " requires " put the second name at 15.
    if (at != std::string::npos)
      return "option " + message.substr(0, at) + " needs " + message.substr(at + 10);
  }
  return message;
}
