// Writes network play's content: the lobby's and the fight's templates and
// their pictures (tools/net_lobby_content.cpp, tools/net_fight_content.cpp,
// tools/net_pictures_content.cpp; docs/net-content.md).
//
// Usage: net_content <content folder> <assets folder>
#include <cstdio>

#include "tools/content_writer.h"
#include "tools/net_content.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", netgen::kTool);
    return 2;
  }
  const gen::fs::path content = argv[1];
  const gen::fs::path assets = argv[2];
  const std::vector<std::string> roles = netgen::RoleNames(content);
  if (roles.empty()) return 1;
  bool ok = true;
  for (const netgen::File& f : netgen::LobbyFiles(roles)) ok = gen::Write(assets / f.path, f.text, netgen::kTool) && ok;
  for (const netgen::File& f : netgen::FightFiles()) ok = gen::Write(assets / f.path, f.text, netgen::kTool) && ok;
  ok = netgen::DrawNetPictures(content, assets) && ok;
  if (!ok) return 1;
  return gen::Stamp(assets / netgen::kTemplates / ".net_content.stamp", netgen::kTool) ? 0 : 1;
}
