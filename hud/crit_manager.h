// Critical-hit markers over enemies, pooled, each back after 1 s.
#pragma once

#include "engine/core/component.h"

class CritManager : public eng::Component {};
