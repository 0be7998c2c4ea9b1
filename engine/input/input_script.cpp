/*
 * Reads a text script of timed input events into a list, or stops at the first mistake with an
 * error that names the place. ReadInputScript loads the file within a size cap and hands its text
 * to ParseInputScript, which cuts it into lines for a Reader. The Reader takes a frame number and
 * an event word from the line, then lets Text, WaitLog or the table-driven Event read the rest. It
 * also remembers the last accepted frame, since frames may repeat but not go back. A failed read
 * gives back no events, even those read before the mistake.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "engine/core/utf8.h"
#include "engine/input/key_names.h"

namespace eng {
namespace {

// The values an event takes, in the order the script writes them.
enum class Value { Key, Pointer, X, Y, ScrollX, ScrollY, DeltaX, DeltaY, Width, Height };

// One row of the table that drives Event. The length of `values` is the exact number of words the
// event takes, and their order is the order Fill stores them in, so `usage` has to be kept in step
// by hand.
struct EventForm {
  std::string_view name;
  InputEventType type;
  std::initializer_list<Value> values;
  std::string_view usage;  // for errors
};

// `text` takes the rest of its line and is read apart from this table.
const EventForm kForms[] = {
    {"key-down", InputEventType::KeyDown, {Value::Key}, "KEY"},
    {"key-up", InputEventType::KeyUp, {Value::Key}, "KEY"},
    {"pointer-down", InputEventType::PointerDown, {Value::Pointer, Value::X, Value::Y}, "ID X Y"},
    {"pointer-move", InputEventType::PointerMove, {Value::Pointer, Value::X, Value::Y}, "ID X Y"},
    {"pointer-up", InputEventType::PointerUp, {Value::Pointer, Value::X, Value::Y}, "ID X Y"},
    {"pointer-cancel", InputEventType::PointerCancel, {Value::Pointer}, "ID"},
    {"scroll", InputEventType::Scroll, {Value::X, Value::Y, Value::ScrollX, Value::ScrollY}, "X Y DX DY"},
    {"mouse-move", InputEventType::MouseMotion, {Value::DeltaX, Value::DeltaY}, "DX DY"},
    {"right-down", InputEventType::MouseButtonDown, {}, ""},
    {"right-up", InputEventType::MouseButtonUp, {}, ""},
    {"focus-lost", InputEventType::FocusLost, {}, ""},
    {"resize", InputEventType::Resize, {Value::Width, Value::Height}, "WIDTH HEIGHT"},
    {"quit", InputEventType::Quit, {}, ""},
};
constexpr std::string_view kTextEvent = "text";
// `wait-log` takes a text, quoted when it holds blanks, and is read apart too.
constexpr std::string_view kWaitLogEvent = "wait-log";
// The largest window side a script may ask for.
constexpr int kMaxScreenSide = 16384;

// Names a number in error messages as the usage texts do. Keys, pointer ids and sizes have
// messages of their own in Fill and do not come here.
std::string_view Label(Value v) {
  switch (v) {
    case Value::X: return "X";
    case Value::Y: return "Y";
    case Value::ScrollX: return "DX";
    case Value::ScrollY: return "DY";
    case Value::DeltaX: return "DX";
    case Value::DeltaY: return "DY";
    default: return "value";
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of `rest`, taken off its front.
std::string_view NextWord(std::string_view& rest) {
  // From "  12 quit" this returns "12" and leaves " quit". An empty result means that nothing but
  // blanks was left, which the callers use as their end mark.
  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

// The whole word must be the number: "12x" and "1.5" stop early and are refused, and from_chars
// takes neither a leading plus nor a value too large for T. Both bounds are allowed values.
template <typename T>
std::optional<T> Whole(std::string_view word, T min, T max) {
  T n{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || n < min || n > max) return std::nullopt;
  return n;
}

std::optional<float> Number(std::string_view word) {
  float n = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  // from_chars also reads "inf" and "nan", so the finite check is needed on top of the whole-word
  // check.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(n)) return std::nullopt;
  return n;
}

std::string Quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

std::string KnownEvents() {
  std::string list;
  for (const EventForm& form : kForms) list += std::string(form.name) + ", ";
  // The two events read apart from the table are added by hand; a new one of that kind must be
  // added here too.
  return list + std::string(kTextEvent) + ", " + std::string(kWaitLogEvent);
}

// Builds the result line by line. After Line returns false the caller must stop, because a later
// good line would add events beside the error. Take moves the result out, so it comes last.
class Reader {
 public:
  explicit Reader(std::string name) { result_.script.name = std::move(name); }

  // False, with the error set, at the first bad line.
  bool Line(std::string_view line, int number) {
    line_ = number;
    // Lines are cut at the newline, so a file with Windows line ends leaves a carriage return
    // here, which would otherwise become part of the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::string_view frameWord = NextWord(rest);
    // Blank lines and comment lines count as read and leave the last frame as it was.
    if (frameWord.empty() || frameWord.front() == '#') return true;
    const auto frame = Whole<std::int64_t>(frameWord, 1, kMaxScriptFrame);
    if (!frame) {
      return Fail("the frame " + Quoted(frameWord) + " is not a whole number from 1 to " +
                  std::to_string(kMaxScriptFrame));
    }
    // Equal frames pass, so several events can share a frame in script order: 5, 5, 9 is fine,
    // while 9 followed by 5 is an error.
    if (*frame < lastFrame_) {
      return Fail("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(lastFrame_) +
                  " of line " + std::to_string(lastLine_) + "; frames never go back");
    }
    const std::string_view eventWord = NextWord(rest);
    if (eventWord.empty() || eventWord.front() == '#') return Fail("frame " + std::to_string(*frame) + " has no event");
    ScriptedInput input;
    input.frame = *frame;
    input.line = number;
    // A wait-log line fills `wait` and leaves the event at its defaults; the other two fill the
    // event and leave `wait` alone.
    const bool read = eventWord == kTextEvent      ? Text(rest, input.event)
                      : eventWord == kWaitLogEvent ? WaitLog(rest, input.wait)
                                                   : Event(eventWord, rest, input.event);
    if (!read) return false;
    // Reached only when the whole line was read, so a half-filled event does not enter the script.
    result_.script.events.push_back(std::move(input));
    lastFrame_ = *frame;
    lastLine_ = number;
    return true;
  }

  // A failure that is not about one line.
  void FailFile(std::string what) {
    // Without a line number, unlike Fail, since the trouble is with the file as a whole.
    result_.error = result_.script.name + ": " + std::move(what);
    result_.script.events.clear();
  }

  InputScriptReadResult Take() { return std::move(result_); }

 private:
  // Returns false in every case, so that callers can report and leave in one statement.
  bool Fail(std::string what) {
    result_.error = result_.script.name + ":" + std::to_string(line_) + ": " + std::move(what);
    result_.script.events.clear();
    return false;
  }

  // Everything after the word and its blanks is the text, '#' included.
  bool Text(std::string_view rest, InputEvent& e) {
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    // Blanks alone do not count as text. Blanks after the text are kept as part of it.
    if (rest.empty()) return Fail("text needs the text to type");
    // ToValidUtf8 gives well-formed text back unchanged, so any difference means there were bad
    // bytes.
    if (ToValidUtf8(rest) != rest) return Fail("the text is not UTF-8");
    e.type = InputEventType::Text;
    e.text = std::string(rest);
    return true;
  }

  // TEXT [LIMIT_FRAMES]: the text is one word, or everything between two
  // double quotes (blanks and '#' included).
  bool WaitLog(std::string_view rest, std::optional<LogWait>& wait) {
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    std::string_view text;
    if (!rest.empty() && rest.front() == '"') {
      // The search starts after the opening quote. The next quote ends the text, as there is no
      // escape, so quoted text cannot hold a quote itself.
      const std::size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) return Fail("wait-log: the text \"" + std::string(rest.substr(1)) +
                                                       " has no closing quote");
      // For "a b" 30 with its quotes, close is 4: the three characters from 1 are the text, and "
      // 30" is left for the limit.
      text = rest.substr(1, close - 1);
      rest.remove_prefix(close + 1);
      if (!rest.empty() && !IsBlank(rest.front())) return Fail("wait-log: a blank must follow the quoted text");
    } else {
      text = NextWord(rest);
      // An unquoted '#' starts a comment, so the text counts as absent and the check below reports
      // it. An empty pair of quotes ends there too.
      if (!text.empty() && text.front() == '#') text = {};
    }
    if (text.empty()) return Fail("wait-log needs the text of the log line to wait for");
    if (ToValidUtf8(text) != text) return Fail("wait-log: the text is not UTF-8");
    std::vector<std::string_view> words;
    // Collects all the words up to a comment, not just the first, so that the error can give their
    // number.
    for (std::string_view w = NextWord(rest); !w.empty() && w.front() != '#'; w = NextWord(rest)) words.push_back(w);
    if (words.size() > 1) {
      // The text itself is counted too: a text followed by 5 and 6 is reported as 3 values.
      return Fail("wait-log takes TEXT [LIMIT_FRAMES], not " + std::to_string(words.size() + 1) + " values");
    }
    LogWait w{std::string(text), kDefaultLogWaitFrames};
    if (!words.empty()) {
      const auto limit = Whole<std::int64_t>(words[0], 1, kMaxScriptFrame);
      if (!limit) {
        return Fail("wait-log: the limit " + Quoted(words[0]) + " is not a whole number of frames from 1 to " +
                    std::to_string(kMaxScriptFrame));
      }
      w.limitFrames = *limit;
    }
    wait = std::move(w);
    return true;
  }

  // Finds the table row for the word, checks the number of values and then stores them one by one
  // through Fill.
  bool Event(std::string_view word, std::string_view rest, InputEvent& e) {
    const EventForm* form = nullptr;
    for (const EventForm& f : kForms) {
      if (f.name == word) form = &f;
    }
    if (!form) return Fail("unknown event " + Quoted(word) + " (known: " + KnownEvents() + ")");
    e.type = form->type;
    // The left button presses as pointer 0; the button events are the right one's.
    if (e.type == InputEventType::MouseButtonDown || e.type == InputEventType::MouseButtonUp) {
      e.button = MouseButton::Right;
    }
    std::vector<std::string_view> words;
    for (std::string_view w = NextWord(rest); !w.empty() && w.front() != '#'; w = NextWord(rest)) words.push_back(w);
    // This must come before the loop below, which indexes `words` by the row's values without a
    // check of its own.
    if (words.size() != form->values.size()) {
      const std::string takes = form->values.size() == 0 ? "no values" : std::string(form->usage);
      return Fail(std::string(word) + " takes " + takes + ", not " + std::to_string(words.size()) + " value" +
                  (words.size() == 1 ? "" : "s"));
    }
    std::size_t i = 0;
    for (Value v : form->values) {
      if (!Fill(v, words[i++], word, e)) return false;
    }
    return true;
  }

  // Converts one word and stores it in the event field that belongs to `v`. The event name is
  // passed in just for the error text.
  bool Fill(Value v, std::string_view w, std::string_view event, InputEvent& e) {
    const std::string where = std::string(event) + ": ";
    switch (v) {
      case Value::Key:
        e.key = KeyFromName(w);
        // Key::None doubles as the answer for an unknown name. Fail returns false, so the
        // expression is true for a known key only.
        return e.key != Key::None || Fail(where + "unknown key " + Quoted(w));
      case Value::Pointer: {
        const auto id = Whole<int>(w, 0, kMaxScriptPointer);
        if (!id) {
          return Fail(where + "the pointer id " + Quoted(w) + " is not a whole number from 0 to " +
                      std::to_string(kMaxScriptPointer));
        }
        e.pointerId = *id;
        return true;
      }
      case Value::Width:
      case Value::Height: {
        // Sizes are read as whole numbers and stored as floats, which hold integers of this range
        // exactly.
        const auto side = Whole<int>(w, 1, kMaxScreenSide);
        if (!side) return Fail(where + "the size " + Quoted(w) + " is not a whole number of pixels from 1 to " +
                               std::to_string(kMaxScreenSide));
        (v == Value::Width ? e.size.x : e.size.y) = static_cast<float>(*side);
        return true;
      }
      // The six values left are plain numbers, fractions and negatives included, and exactly one
      // of the tests below matches.
      default: {
        const auto n = Number(w);
        if (!n) return Fail(where + "the " + std::string(Label(v)) + " " + Quoted(w) + " is not a number");
        if (v == Value::X) e.position.x = *n;
        if (v == Value::Y) e.position.y = *n;
        if (v == Value::ScrollX) e.scroll.x = *n;
        if (v == Value::ScrollY) e.scroll.y = *n;
        if (v == Value::DeltaX) e.delta.x = *n;
        if (v == Value::DeltaY) e.delta.y = *n;
        return true;
      }
    }
  }

  InputScriptReadResult result_;
  int line_ = 0;
  // Starts at the lowest frame a script may name, so the first event cannot fail the order check.
  std::int64_t lastFrame_ = 1;
  int lastLine_ = 0;
};

}  // namespace

InputScriptReadResult ParseInputScript(std::string_view text, std::string name) {
  Reader reader(std::move(name));
  // Some editors begin a UTF-8 file with a byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Counts every line from 1, blank and comment lines included, so that errors match what an
  // editor shows.
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a newline `end` is npos and substr takes all that is left, so a last line with no
    // line end is still read. Empty text gives a script with no events and no error.
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!reader.Line(line, ++number)) break;
  }
  return reader.Take();
}

InputScriptReadResult ReadInputScript(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  // Checked before opening, because some standard libraries open a folder as a stream and fail
  // only on reading, which would pass for an empty script. With `ec` given, a missing path yields
  // false instead of throwing and is reported below.
  if (std::filesystem::is_directory(path, ec)) {
    Reader reader(name);
    reader.FailFile("is a folder, not an input script");
    return reader.Take();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Reader reader(name);
    reader.FailFile(std::filesystem::exists(path, ec) ? "cannot be opened for reading" : "no such file");
    return reader.Take();
  }
  // Read in pieces up to the cap, so that a device file (/dev/zero) or a
  // wrong, huge file ends in an error rather than in exhausted memory.
  std::string text;
  char piece[1 << 16];
  // The last, short read sets the fail state but still delivers bytes, which gcount shows. A file
  // of 70000 bytes comes as 65536 and then 4464; the next read delivers none and ends the loop.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Checked after each piece, so the text outgrows the cap by one piece at most. A file of
    // exactly the cap is accepted.
    if (text.size() > kMaxScriptBytes) {
      Reader reader(name);
      // The shift by 20 turns bytes into MiB for the message.
      reader.FailFile("is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB, too large for an input script");
      return reader.Take();
    }
  }
  return ParseInputScript(text, name);
}

}  // namespace eng
