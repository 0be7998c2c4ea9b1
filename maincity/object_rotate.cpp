#include "maincity/object_rotate.h"

void ObjectRotate::OpenRotate() {}
void ObjectRotate::CloseRotate() {}
void ObjectRotate::RestStartAngle() {}
