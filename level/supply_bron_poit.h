// One airdrop area: its drop points (a crate stands at one of them) and the
// marker shown while a crate waits there.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class Supply;
class SupplyFactory;

class SupplyBronPoit : public eng::Component {
 public:
  // Closes the area and takes the owner.
  void Init(SupplyFactory* owner);
  // No crate waits here any more: the marker goes.
  void Close();
  // Places `crate` at a drawn drop point; the index drawn.
  int AirdropSuply(Supply& crate);
  // Places `crate` at the drop point the host chose (index checked by the caller).
  void NetAirdropSuply(Supply& crate, int index);

  std::vector<eng::Ref<eng::Transform>> points;
  eng::Ref<eng::Object> area;
  bool isUse = false;
  eng::Ref<SupplyFactory> sf;

 private:
  void Place(Supply& crate, int index);
};
