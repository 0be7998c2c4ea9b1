// The records that travel with a scene switch.
#pragma once

// Held by the stage manager: where the current switch goes.
struct StageArgs {
  int LeaveSceneId = -1;  // build index active when the last load was asked for; nothing reads it
  int EnterSceneId = 0;   // build index to load
  // From the request of a switch through the loading scene until that scene
  // has reported its load.
  bool IsAsynchronous = false;
};

// The payload of the registry events "E_ExitScene" and "E_EnterScene".
struct SceneArgs {
  int beforeSceneID = 0;
  int nextSceneID = 0;
};
