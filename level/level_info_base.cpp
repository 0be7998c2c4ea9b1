/*
 * Copies four fields of a level's row, but points at its obstacle rows in place.
 */
#include "level/level_info_base.h"

#include "app/data/data_center.h"

LevelInfoBase::LevelInfoBase(std::string_view xmlName) {
  const LevelInfoArgs* row = DataCenter::Instance().GetLevelInfo(xmlName);
  if (!row) return;  // logged by the data centre
  info.Name = row->Name;
  info.SceneIndex = row->SceneIndex;
  info.SceneLv = row->SceneLv;
  info.IsOpen = row->IsOpen;
}

void LevelInfoBase::InitEnvironmentArgs(std::string_view xmlName) {
  obstacleInfolist = DataCenter::Instance().GetObstacleArgs(xmlName);
  if (!obstacleInfolist) return;
  // Taken by reference so that the reset reaches the shared rows and counts from an earlier use do
  // not carry over.
  for (ObstacleArgs& row : *obstacleInfolist) row.m_number = 0;
}
