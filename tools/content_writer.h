// What the build-time content tools (role_content, enemy_content,
// effect_content) share: reading a CSV table of content/Configs with its
// columns by name, writing a file only when its bytes change, and the small
// JSON pieces their
// templates and animator controllers are made of.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gen {

namespace fs = std::filesystem;

struct Table {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;

  int Column(const std::string& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] == column) return static_cast<int>(i);
    }
    return -1;
  }
};

inline std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  if (!text.empty() && text.back() == by) parts.emplace_back();
  return parts;
}

inline std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF) s.erase(0, 3);  // byte-order mark
  return s;
}

inline bool ReadTable(const fs::path& folder, const std::string& name, Table& table, std::string& error) {
  const fs::path file = folder / "Configs" / (name + ".csv");
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  table.name = file.string();
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty()) continue;
    if (header) {
      table.columns = Split(line, ',');
      header = false;
    } else {
      table.rows.push_back(Split(line, ','));
    }
  }
  return true;
}

// The cell of `column`, or an error naming the table and column.
class Cells {
 public:
  Cells(const Table& table, std::string& error) : table_(table), error_(error) {}
  std::string Get(const std::vector<std::string>& row, const std::string& column) {
    const int i = table_.Column(column);
    if (i < 0) {
      if (error_.empty()) error_ = table_.name + ": no column \"" + column + "\"";
      return {};
    }
    return static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)] : std::string();
  }
  int Int(const std::vector<std::string>& row, const std::string& column) {
    return Number(row, column, 0, [](const std::string& c) { return std::stoi(c); });
  }
  float Float(const std::vector<std::string>& row, const std::string& column) {
    return Number(row, column, 0.0f, [](const std::string& c) { return std::stof(c); });
  }

 private:
  template <class T, class Parse>
  T Number(const std::vector<std::string>& row, const std::string& column, T blank, Parse parse) {
    const std::string cell = Get(row, column);
    try {
      return cell.empty() ? blank : parse(cell);
    } catch (...) {
      if (error_.empty()) error_ = table_.name + ": column \"" + column + "\" holds \"" + cell + "\", not a number";
      return blank;
    }
  }

  const Table& table_;
  std::string& error_;
};

// Writes `text` to `file`; `tool` names the writer in an error.
inline bool Write(const fs::path& file, const std::string& text, const char* tool) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Unchanged files keep their time, so the copies of the game's content
  // that depend on them are not redone for nothing.
  {
    std::ifstream old(file, std::ios::binary);
    if (old) {
      std::ostringstream was;
      was << old.rdbuf();
      if (was.str() == text) return true;
    }
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "%s: cannot write %s\n", tool, file.string().c_str());
  return static_cast<bool>(out);
}

// The stamp that stands for a tool's files in the build: written every run,
// unlike the files themselves, so the build sees that the tool has run.
inline bool Stamp(const fs::path& file, const char* tool) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "written\n";
  out.close();
  if (!out) std::fprintf(stderr, "%s: cannot write %s\n", tool, file.string().c_str());
  return static_cast<bool>(out);
}

inline std::string Q(const std::string& s) { return "\"" + s + "\""; }

// A colour from a name: every weapon, role and monster looks a little different.
inline std::string Tint(const std::string& name, float base) {
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.2f, %.2f, %.2f]", base + 0.3f * ((h & 255) / 255.0f),
                base + 0.3f * (((h >> 8) & 255) / 255.0f), base + 0.3f * (((h >> 16) & 255) / 255.0f));
  return buf;
}

inline std::string Join(const std::vector<std::string>& parts, const std::string& by) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? by : "") + parts[i];
  return out;
}

// ---- animator controllers ----

inline std::string Transition(const std::string& to, const std::string& conditions, const std::string& extra = "") {
  return "{\"to\": " + Q(to) + (conditions.empty() ? "" : ", \"conditions\": [" + conditions + "]") + extra + "}";
}
inline std::string If(const std::string& parameter, const char* mode = "If") {
  return "{\"parameter\": " + Q(parameter) + ", \"mode\": \"" + mode + "\"}";
}

// ---- effects and sounds ----

inline std::string Particles(const std::string& color, float lifetime, int burst, float speed, float size) {
  char buf[400];
  std::snprintf(buf, sizeof buf,
                "{\"type\": \"ParticleSystem\", \"fields\": {\"duration\": %.2f, \"loop\": false, \"playOnAwake\": true, "
                "\"startLifetime\": %.2f, \"startSpeed\": %.1f, \"startSize\": %.2f, \"startColor\": %s, \"emissionRate\": 0, "
                "\"burstCount\": %d, \"maxParticles\": %d}}",
                lifetime, lifetime, speed, size, color.c_str(), burst, burst);
  return buf;
}

inline std::string Effect(const std::string& name, const std::string& components) {
  return "{\n  \"name\": " + Q(name) + ",\n  \"components\": [\n    " + components + "\n  ]\n}\n";
}

// How a sound template's source plays: 3D where it stands or 2D (heard the
// same wherever it stands: the interface sounds, rain), once when played or
// in a loop, from its activation on or only when played.
struct SoundStyle {
  bool threeD = true;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  float maxDistance = 40;
};

// A sound template the game plays by id: one audio source over a synthesised clip.
inline std::string SoundTemplate(const std::string& id, const std::string& clip, float pitchValue, const SoundStyle& style) {
  char pitch[32];
  std::snprintf(pitch, sizeof pitch, "%.3f", pitchValue);
  char space[96];
  std::snprintf(space, sizeof space, ", \"spatialBlend\": 1, \"minDistance\": 2, \"maxDistance\": %g", style.maxDistance);
  char volume[32];
  std::snprintf(volume, sizeof volume, ", \"volume\": %.2f", style.volume);
  return "{\n  \"name\": " + Q(id) + ",\n  \"components\": [\n    {\"type\": \"AudioSource\", \"fields\": {\"clip\": {\"asset\": " +
         Q(clip) + "}, \"pitch\": " + pitch + (style.volume != 1 ? volume : "") + (style.loop ? ", \"loop\": true" : "") +
         ", \"playOnAwake\": " + (style.playOnAwake ? "true" : "false") + (style.threeD ? space : ", \"spatialBlend\": 0") +
         "}}\n  ]\n}\n";
}

// The same, 3D or 2D, played once on demand.
inline std::string SoundTemplate(const std::string& id, const std::string& clip, float pitchValue, bool threeD = true) {
  SoundStyle style;
  style.threeD = threeD;
  return SoundTemplate(id, clip, pitchValue, style);
}

// A table's Path cell ("Audio\SFX\Prefab\") as a folder of the assets.
inline std::string Folder(std::string path) {
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

}  // namespace gen
