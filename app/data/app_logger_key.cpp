/*
 * Reads the stored progress at each call, so keys are never stale.
 */
#include "app/data/app_logger_key.h"

#include "app/data/consts.h"
#include "app/data/recorder_center.h"

std::string AppLoggerKey::GetFilmLevelKey() {
  return std::to_string(RecorderCenter::Instance().GetInt(Consts::S_MaxFilm, 0));
}
