// The one thing the data centre asks of the network role flags.
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"

int DataCenter::NetworkPlayerCount() { return FightingNetworking::Instance().allPlayerNum; }
