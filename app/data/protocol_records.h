// Request and response records of a login and record service that the game
// never calls; no wire form is defined for them. Kept so that code written
// against them still has its types.
#pragma once

#include <string>

struct BaseProtocol {
  std::string id;  // message id
  std::string sign;
  std::string session;
};

struct BaseRequest : BaseProtocol {};
struct BaseResponse : BaseProtocol {};

struct LoginRequest : BaseRequest {
  LoginRequest() { id = "login"; }
  std::string sdkId;
};

struct LoginResponse : BaseResponse {
  std::string userId;
  std::string gameUrl;
};

struct GetFullDataRequest : BaseRequest {
  std::string userId;
};

// The player's stored records as one message.
struct GetFullDataResponse : BaseResponse {
  std::string userId;
  int isFirstGame = 0;
  int userLevel = 0;
  std::string language;
  std::string curRole;
  std::string oneWeapon;
  std::string twoWeapon;
  std::string films;
  std::string roles;
  std::string weapons;
  std::string maps;
  std::string userSign;
  int leftGameTimes = 0;
  int defGameTimes = 0;
  int defMaxWave = 0;
  int deadTimes = 0;
  int hungerDeadTimes = 0;
  int oilBoomDeadTimes = 0;
  int poisoningDeadTimes = 0;
  int reviveTimes = 0;
  int repTowerTimes = 0;
  int badWeatherTimes = 0;
  int shanDianTimes = 0;
  int oilBoomTimes = 0;
  int finishMoneyTaskTimes = 0;
  int drinkBuyTimes = 0;
  int doubleRewardTimes = 0;
  std::string killMonsterTimes;
  std::string killedByMonsterTimes;
  std::string leftMapHours;
  std::string leftMapScores;
};
