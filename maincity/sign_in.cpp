#include "maincity/sign_in.h"

void SignIn::Init() {}
void SignIn::IntoCity() {}
