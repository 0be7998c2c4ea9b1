// What the network play's content tool shares between its parts: the
// widgets its templates are made of and the list of roles it writes a head
// picture for. tools/net_content.cpp runs the parts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace netgen {

inline constexpr const char* kTool = "net_content";
// The folder of the templates and of their pictures.
inline constexpr const char* kTemplates = "_PreNet/";
inline constexpr const char* kPictures = "_PreNet/UI/";

// Templates and scenes lay out like the main city's.
inline constexpr gen::NodeLayout kLayout{false, true, 3};

// A picture of kPictures, tinted by `colour` (white keeps it as drawn).
inline std::string Picture(const std::string& name, const std::string& colour = "[1, 1, 1, 1]", bool hits = false) {
  return gen::Comp("Image", "\"sprite\": " + gen::Q(std::string(kPictures) + name) + ", \"color\": " + colour +
                                (hits ? "" : ", \"raycastTarget\": false"));
}
// A bar that code fills from 0 to 1 (starting empty).
inline std::string FillBar(const std::string& colour, int method = 0) {
  return gen::Comp("Image", "\"sprite\": " + gen::Q(std::string(kPictures) + "Bar") + ", \"color\": " + colour +
                                ", \"type\": 3, \"fillMethod\": " + std::to_string(method) +
                                ", \"fillAmount\": 0, \"raycastTarget\": false");
}
// A text that code or the language table fills.
inline std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour +
                               ", \"horizontalOverflow\": 1, \"verticalOverflow\": 1, \"raycastTarget\": false");
}
inline gen::Node Label(const std::string& name, double x, double y, double w, double h, int size, int alignment = 4) {
  return gen::Node{name, {}, {gen::Box(x, y, w, h), Words(size, alignment)}, {}};
}
// A button face with its label child "Text" (filled by code or by id).
inline gen::Node TextButton(const std::string& name, double x, double y, double w, double h, const std::string& face,
                            double ax = 0.5, double ay = 0.5) {
  gen::Node b{name, {}, {gen::Box(x, y, w, h, ax, ay), Picture(face, "[1, 1, 1, 1]", true), gen::Comp("Button")}, {}};
  b.Child(Label("Text", 0, 0, w - 12, h - 8, static_cast<int>(h * 0.4)));
  return b;
}
// A button that shows only a picture.
inline gen::Node IconButton(const std::string& name, double x, double y, double size, const std::string& icon,
                            double ax = 0.5, double ay = 0.5) {
  return gen::Node{name, {}, {gen::Box(x, y, size, size, ax, ay), Picture(icon, "[1, 1, 1, 1]", true), gen::Comp("Button")}, {}};
}
// A template file's text.
inline std::string TemplateText(const gen::Node& root) { return gen::Json(root, kLayout) + "\n"; }

// The slot's text, dark on the tag or disc the slot colour tints.
inline constexpr const char* kOnSlotColour = "[0.08, 0.09, 0.1, 1]";

// One file to write: a path under the assets folder and its text.
struct File {
  std::string path;
  std::string text;
};

// The lobby's templates: the persistent lobby object, the window, the info
// box, the room row, the room card and the room player.
std::vector<File> LobbyFiles(const std::vector<std::string>& roles);
// The fight's templates: the status cards, the two markers, the revive zone
// and its ring, the enemy transform and the player object.
std::vector<File> FightFiles();
// The pictures: frames, buttons, bars, markers and a head per role row of
// content/Configs/Role.csv. False, with the reason on stderr, when one fails.
bool DrawNetPictures(const std::filesystem::path& content, const std::filesystem::path& assets);
// The role rows' names, from content/Configs/Role.csv; empty, with the
// reason on stderr, when the table cannot be read.
std::vector<std::string> RoleNames(const std::filesystem::path& content);

}  // namespace netgen
