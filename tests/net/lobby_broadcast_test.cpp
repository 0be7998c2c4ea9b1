// The room broadcast: what a host announces and what a listener keeps of it.
#include <gtest/gtest.h>

#include <string>

#include "net/room_broadcast.h"

namespace {

TEST(RoomBroadcast, TheHostWritesEveryFieldFollowedByASemicolon) {
  EXPECT_EQ(room::BroadcastText("Net2004", "Room1", 1, 4), "Net2004;Room1;1;4;");
}

TEST(RoomBroadcast, RoomNamesAreMadeSafeForTheFormat) {
  struct Case {
    const char* name;
    std::string given;
    std::string sent;
  };
  // One character but three bytes in UTF-8, which lets the cases below tell a limit in characters
  // from a limit in bytes.
  const std::string fullWidth = "\xEF\xBC\x9B";
  const Case cases[] = {
      {"plain", "Room1", "Room1"},
      {"semicolons become full-width", "a;b;", "a" + fullWidth + "b" + fullWidth},
      {"24 characters kept", std::string(30, 'x'), std::string(24, 'x')},
      {"characters, not bytes", std::string(10, ';') + "\xE6\x88\xBF\xE9\x97\xB4" + std::string(20, 'y'),
       [&] {
         // 10 replaced semicolons, 2 characters of three bytes and 12 of the 20 "y" make 24
         // characters in 48 bytes. A limit of 24 bytes would have stopped within the semicolons.
         std::string s;
         for (int i = 0; i < 10; ++i) s += fullWidth;
         return s + "\xE6\x88\xBF\xE9\x97\xB4" + std::string(12, 'y');
       }()},
      {"damaged UTF-8 is repaired", "a\xFF", "a\xEF\xBF\xBD"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(room::SafeRoomName(c.given), c.sent);
  }
  // A name with ";" no longer shifts the counts of the broadcast.
  const room::RoomEntry back = room::ParseEntry("127.0.0.2;" + room::BroadcastText("Net1004", "a;3;9", 1, 4));
  // Unreplaced, the name "a;3;9" would split into the name "a" and the counts 3 and 9.
  EXPECT_EQ(back.nowPlayer, 1);
  EXPECT_EQ(back.maxPlayer, 4);
}

TEST(RoomBroadcast, AnEntrySplitsIntoAddressSceneNameAndCounts) {
  struct Case {
    const char* entry;
    room::RoomEntry parsed;
  };
  // A count must be a number over its whole field: letters, blanks around it, an empty field or a
  // value too large for an int give 0, while a negative number is kept. Missing fields stay empty
  // or 0, and fields after the fifth are ignored.
  const Case cases[] = {
      {"127.0.0.2;Net2004;Room1;1;4;", {"127.0.0.2", "Net2004", "Room1", 1, 4}},
      {"127.0.0.2;Net1004;R;x;4;", {"127.0.0.2", "Net1004", "R", 0, 4}},
      {"127.0.0.2;Net1004;R;1000000000000;4;", {"127.0.0.2", "Net1004", "R", 0, 4}},
      {"127.0.0.2;Net1004;R;;-2;", {"127.0.0.2", "Net1004", "R", 0, -2}},
      {"127.0.0.2;Net1004;R; 1;4 ;", {"127.0.0.2", "Net1004", "R", 0, 0}},
      {"127.0.0.2;Net1004", {"127.0.0.2", "Net1004", "", 0, 0}},
      {"127.0.0.2;Net1004;R;1;4;extra;9;", {"127.0.0.2", "Net1004", "R", 1, 4}},
      {"", {"", "", "", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const room::RoomEntry got = room::ParseEntry(c.entry);
    EXPECT_EQ(got.ip, c.parsed.ip);
    EXPECT_EQ(got.sceneName, c.parsed.sceneName);
    EXPECT_EQ(got.roomName, c.parsed.roomName);
    EXPECT_EQ(got.nowPlayer, c.parsed.nowPlayer);
    EXPECT_EQ(got.maxPlayer, c.parsed.maxPlayer);
  }
}

TEST(RoomBroadcast, TheBookKeepsTheFirstTextOfEachOf64Senders) {
  room::RoomBook book;
  EXPECT_TRUE(book.Add("127.0.0.2", "Net1004;A;1;4;"));
  // The refused text also leaves the first one in place, as the Find below shows.
  EXPECT_FALSE(book.Add("127.0.0.2", "Net2004;B;1;4;"));
  EXPECT_TRUE(book.Add("127.0.0.20", "Net2004;C;1;4;"));  // not taken for a prefix of another address
  ASSERT_NE(book.Find("127.0.0.2"), nullptr);
  EXPECT_EQ(*book.Find("127.0.0.2"), "127.0.0.2;Net1004;A;1;4;");
  EXPECT_EQ(*book.Find("127.0.0.20"), "127.0.0.20;Net2004;C;1;4;");
  EXPECT_EQ(book.Find("127.0.0.3"), nullptr);

  book.Clear();
  // Dividing by 256 and taking the remainder gives 1000 different senders, so it is the limit that
  // turns the later ones away and not the rule of one text per sender.
  for (int sender = 0; sender < 1000; ++sender)
    book.Add("10.0." + std::to_string(sender / 256) + "." + std::to_string(sender % 256), "Net1004;R;1;4;");
  ASSERT_EQ(book.entries().size(), room::kMaxRooms);
  EXPECT_EQ(book.entries().front(), "10.0.0.0;Net1004;R;1;4;");
  // Senders count from 0, so the 64th is number 63. A full book refuses newcomers and does not
  // push out its oldest entries.
  EXPECT_EQ(book.entries().back(), "10.0.0.63;Net1004;R;1;4;");
}

}  // namespace
