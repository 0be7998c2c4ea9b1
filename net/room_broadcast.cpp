/*
 * Builds the text a host announces and takes a received one apart again. SafeRoomName replaces the
 * separator in the room name before BroadcastText joins the fields, so a ";" typed there can't
 * shift the ones after it. RoomBook::Add stores the sender's address in front of the text, and
 * ParseEntry reads such a string from left to right.
 */
#include "net/room_broadcast.h"

#include <charconv>

#include "engine/core/utf8.h"

namespace room {

namespace {

constexpr std::string_view kFullWidthSemicolon = "\xEF\xBC\x9B";  // U+FF1B

// The length of the well-formed UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

std::string_view Piece(std::string_view text, std::size_t& at) {
  if (at > text.size()) return {};
  const std::size_t end = text.find(';', at);
  const std::string_view piece = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() + 1 : end + 1;
  return piece;
}

}  // namespace

std::string SafeRoomName(std::string_view raw) {
  // Discovery carries well-formed text only.
  const std::string valid = eng::ToValidUtf8(raw);
  const std::string_view name = valid;
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < name.size() && chars < kMaxRoomNameChars; ++chars) {
    if (name[i] == ';') {
      out += kFullWidthSemicolon;
      ++i;
      continue;
    }
    std::size_t length = SequenceLength(static_cast<unsigned char>(name[i]));
    if (i + length > name.size()) length = name.size() - i;
    out.append(name.substr(i, length));
    i += length;
  }
  return out;
}

std::string BroadcastText(std::string_view sceneName, std::string_view roomName, int nowPlayer, int maxPlayer) {
  std::string text(sceneName);
  text += ';';
  text += SafeRoomName(roomName);
  text += ';';
  text += std::to_string(nowPlayer);
  text += ';';
  text += std::to_string(maxPlayer);
  text += ';';
  return text;
}

int ParseCount(std::string_view text) {
  // from_chars takes a leading "-" but not a "+", so one "+" is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return 0;
  return value;
}

RoomEntry ParseEntry(std::string_view entry) {
  RoomEntry out;
  std::size_t at = 0;
  // Each Piece call moves `at` past what it returned, so these reads must stay in the order of the
  // fields.
  out.ip = Piece(entry, at);
  out.sceneName = Piece(entry, at);
  out.roomName = Piece(entry, at);
  out.nowPlayer = ParseCount(Piece(entry, at));
  out.maxPlayer = ParseCount(Piece(entry, at));
  return out;
}

bool RoomBook::Add(std::string_view fromAddress, std::string_view data) {
  // A repeat from a known sender is dropped even if its text has changed, until Clear empties the
  // book.
  if (Find(fromAddress) || entries_.size() >= kMaxRooms) return false;
  std::string entry(fromAddress);
  entry += ';';
  entry += data;
  entries_.push_back(std::move(entry));
  return true;
}

// The pointer leads into entries_, so a later Add or Clear can invalidate it.
const std::string* RoomBook::Find(std::string_view address) const {
  for (const std::string& entry : entries_) {
    // The ";" after the address keeps "A1" from matching an entry of "A12"; the size test makes
    // that index valid.
    if (entry.size() > address.size() && entry.compare(0, address.size(), address) == 0 &&
        entry[address.size()] == ';')
      return &entry;
  }
  return nullptr;
}

}  // namespace room
