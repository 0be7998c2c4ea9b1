#include "maincity/money_task.h"

void MoneyTask::Init(UIMainCity* /*view*/) {}
void MoneyTask::Open() {}
void MoneyTask::UpdatePriceColor() {}
