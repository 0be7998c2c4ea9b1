/*
 * Helpers for checking templates, logging their faults and sending the blast's camera shake as an
 * event.
 */
#include "effects/blast_parts.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

std::string_view FirstMissing(std::initializer_list<std::pair<std::string_view, bool>> parts) {
  // The caller's order decides which name is reported when several parts are missing. The returned
  // view points at the caller's characters, so these must outlive it; string literals do.
  for (const auto& [name, present] : parts) {
    if (!present) return name;
  }
  return {};
}

void ReportTemplateFault(std::string_view kind, const eng::Object& copy, std::string_view fault,
                         std::string_view consequence) {
  eng::Log::Error(std::string(kind) + " \"" + std::string(copy.baseName()) + "\": " + std::string(fault) + "; " +
                  std::string(consequence));
}

void ReportMissingPart(std::string_view kind, const eng::Object& copy, std::string_view part,
                       std::string_view consequence) {
  // A part "effectA" becomes the fault "no effectA".
  ReportTemplateFault(kind, copy, "no " + std::string(part), consequence);
}

void ShakeAt(float duration, float strength, const eng::Vector3& where) {
  KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, duration, strength, where);
}
