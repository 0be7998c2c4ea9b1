// The player's defaults: made once per start, right after the tables have
// loaded. On the first start it writes the first-run save; on every later
// start it loads the stored choices into UserArgs. Both paths then make every
// configured role owned, every configured weapon at least level 1 and the
// survival maps "1001" to "1004" open.
#pragma once

#include <string>

#include "foundation/mvc.h"

class UserModel : public ModelBase {
 public:
  // All the work happens here, as the application root expects.
  UserModel();

  std::string Name() const override { return "M_UserModel"; }

  void InitUserModel();
  void NewPlayerInit();
  void OldPlayerInit();

 private:
  // The stored choices into UserArgs, each name checked against the tables.
  void LoadRunArgs(bool withLanguage);
  void OwnEverything();
};
