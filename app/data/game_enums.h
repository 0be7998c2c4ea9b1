// The enumerations every subsystem shares. Their values are stored, sent to
// peers and written in the configuration tables, so members and numbers stay
// exactly as they are; every one is 32 bits wide.
//
// The event hub carries propType: foundation/event_payloads.h declares it
// ahead as `enum class propType : int`, and this definition keeps that
// underlying type.
#pragma once

#include <cstdint>

// The running game mode (GameArgs.Mode), set by the fight stage from the level id.
enum class GameMode : int { Film = 0, Survival = 1, Defense = 2, Wifi = 3, Wifi_Survival = 4, Wifi_Defense = 5, BossChallenge = 6 };

// Kind of a pick-up or shop item.
enum class propType : int { Food = 0, Battery = 1, Drink = 2, Grenade = 3, Drug = 4, Ammo = 5, Gemp = 6 };

// Kind of a drop item of the drop layer; not the same list as propType.
enum class PropType : int { None = -1, Drug = 0, Gemp = 1, MAX = 2 };

// Buffs start at 1: the buff table's Id column holds these numbers.
enum class BuffType : int {
  Revive = 1,
  SubSpeed = 2,
  GrowBlind = 3,
  Dizzy = 4,
  Poisoning = 5,
  ImmuSubSpeedOnRain = 6,
  StealMoney = 7,
  BrokenTendon = 8,
};

// The role property a buff works on (the buff table's Prop column).
enum class RolePropType : int { None = 0, Attack = 1, Defense = 2, Hp = 3, MaxHp = 4, MoveSpeed = 5, NoSubSpeed = 666 };

// Rank of a monster (the monster table's Type column).
enum class MonsterType : int { Ordinary = 0, Elite = 1, Boss = 2, Specia = 3 };

// Size of a dropped coin or gem pile.
enum class GoldType : int { XS = 0, S = 1, M = 2, L = 3, XL = 4, XXL = 5, GemS = 6, GemL = 7, GemXL = 8 };

enum class DayType : int { Sun = 0, Moon = 1 };

// Part of the day of the level clock's lighting.
enum class TimeType : int { BeforeDawn = 0, EarlyMorning = 1, Morning = 2, Noon = 3, Afternoon = 4, Dusk = 5, Evening = 6 };

// The distribution channel of the build.
enum class PlatformType : int { IOS = 0, Googleplay = 1, TapTap = 2, HYKB = 3, WDJ = 4 };

// The fixed fight sounds of the sound manager.
enum class FightSound : int {
  Revive = 0,
  Hunger1 = 1,
  Hunger2 = 2,
  EquipGrenade = 3,
  GrowGreande = 4,
  CancelGrenade = 5,
  BatteryPickup = 6,
  CanPickup = 7,
  DrugPickup = 8,
  AmmoPickup = 9,
  DrinkPickup = 10,
  GrenadePickup = 11,
  GemPickup = 12,
};

// Kind of a floating health bar; the kind's name also names its template.
enum class HpBarType : int { Enemy = 1, Boss = 2, MainPlayer = 3, OtherPlayer = 4, FriendPlayer = 5 };

enum class WallSide : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// Flight path of a launched skill effect.
enum class LFSubType : int { Beeline = 0, Parabola = 1, StraightBounce = 2, Chain = 3 };

enum class SkillEftAtkType : int { Enemy = 0, All = 1 };

enum class SkillEftCastProc : int { None = 0, Casting = 1, Over = 2 };

// Kind of a floating battle number.
enum class FlowFontType : int { PlayerOnHurt = 0, MonsterOnHurt = 1, OnCrit = 2, AddHp = 3 };

// The lobby window shown.
enum class SetLobbyUIWnd : int { AllClose = 0, Lobby = 1, Room_Server = 2, Room_Client = 3 };

enum class NetFightingMode : int { NoNet = 0, Survival = 1, DedfMode = 2 };

// Device speed tier.
enum class RecommendSpeen : int { Max = 1, Hight = 2, Medium = 3, Low = 4, Bad = 5, No = 6 };

enum class SyncSpeed : int { Max = 1, Hight = 2, Medium = 3, Low = 4 };

static_assert(sizeof(GameMode) == sizeof(std::int32_t) && sizeof(propType) == sizeof(std::int32_t) &&
              sizeof(BuffType) == sizeof(std::int32_t) && sizeof(PlatformType) == sizeof(std::int32_t));
