// The one thing the data centre asks of the network role flags.
#include "app/data/data_center.h"
#include "app/shell/fighting_networking.h"

int DataCenter::NetworkPlayerCount() { return FightingNetworking::Instance().allPlayerNum; }
