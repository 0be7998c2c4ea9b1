#!/bin/sh
# scripts/check-includes on small trees: a clean one passes; one with an
# upward include, an engine cycle, an internal reached from the game and a
# library header in game code fails, naming each file and line.
set -eu
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" >"$tree/$1"; }

put engine/base/log.h '#pragma once'
put engine/core/engine.h '#include "engine/base/log.h"'
put engine/physics/detail/world_impl.h '#include <btBulletDynamicsCommon.h>'
put engine/physics/world.cpp '#include "engine/physics/detail/world_impl.h"'
put app/data/data_center.h '#include "engine/core/engine.h"'
put hud/panel.cpp '#include "app/data/data_center.h"
#include <vector>
#include <glm/glm.hpp>'
put tests/app/panel_test.cpp '#include "hud/panel.cpp"
#include "engine/physics/detail/world_impl.h"
#include <SDL.h>'
"$check" --quiet "$tree" || { echo "a clean tree failed"; exit 1; }

put app/data/user_model.cpp '#include "engine/core/engine.h"
#include "app/shell/app_logger_agent.h"'
put app/shell/app_logger_agent.h '#pragma once'
put engine/base/ref.h '#include "engine/core/engine.h"'
put hud/world_panel.cpp '#include "engine/physics/detail/world_impl.h"'
put level/spawner.cpp '#include <SDL.h>'
put engine/audio/mixer.h '#include "engine/net/peer.h"'
put engine/net/peer.h '#include "engine/audio/mixer.h"'
if out=$("$check" --quiet "$tree" 2>&1); then echo "a tree that breaks the layers passed"; exit 1; fi
for expected in \
  'app/data/user_model.cpp:2: game data (app/data/) includes "app/shell/app_logger_agent.h"' \
  'engine/base/ref.h:1: engine/base includes engine/core, which sits above it' \
  'hud/world_panel.cpp:1: "engine/physics/detail/world_impl.h" is an engine internal' \
  'level/spawner.cpp:1: <SDL.h> is a library header' \
  'engine modules include each other in a cycle: audio, net' \
  'engine modules include each other in a cycle: base, core'; do
  case "$out" in
    *"$expected"*) ;;
    *) echo "missing: $expected"; echo "$out"; exit 1 ;;
  esac
done
