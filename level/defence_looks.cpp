/*
 * Helpers that take an empty reference as a part left out, so callers need no checks of their own,
 * plus the network questions, answered from FightingNetworking's flags.
 */
#include "level/defence_looks.h"

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"

namespace defence {

void Show(const eng::Ref<eng::Object>& part, bool on) {
  if (eng::Object* o = part.get()) o->SetActive(on);
}

// An empty part counts as hidden.
bool Shown(const eng::Ref<eng::Object>& part) { return part && part->activeSelf(); }

void PlaceOver(const eng::Ref<eng::RectTransform>& ring, const eng::Vector3& world) {
  eng::RectTransform* r = ring.get();
  eng::Camera* camera = eng::Camera::main();
  if (!r || !camera) return;
  r->transform().SetPosition(camera->WorldToScreenPoint(world));
}

bool Network() { return FightingNetworking::Instance().isUnet; }

bool Decides() {
  const FightingNetworking& net = FightingNetworking::Instance();
  // Offline isServer is not asked, so a lone player decides whatever that flag holds.
  return !net.isUnet || net.isServer;
}

eng::Ref<eng::Object> MakeHidden(const std::string& path, eng::Object& parent, const std::string& owner) {
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error(owner + ": the template \"" + path + "\" is missing; it shows no ring");
    return {};
  }
  eng::Object& go = eng::Instantiate(*tmpl, &parent.transform());
  // Hidden right after it is made; Show turns it on when a ring is wanted.
  go.SetActive(false);
  return eng::Ref<eng::Object>(go);
}

}  // namespace defence
