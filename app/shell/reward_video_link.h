// Links the HUD's rewarded-video port to the shell's wrapper (`Example`).
#pragma once

void LinkRewardVideoPort();
