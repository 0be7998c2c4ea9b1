// The layer's byte forms, frames and message ids.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/net/message_id.h"
#include "engine/net/net_frame.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_reader.h"
#include "engine/net/net_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(NetMessageId, IsTheStringHashOfClassKindAndName) {
  // Checked while compiling, so a change to the hash stops the build before any test runs.
  static_assert(eng::CommandId("LobbyPlayer", "CmdReady") == 246412140);
  static_assert(eng::ClientCallId("NetGamePlayer", "RpcShot") == -911972352);
  // The class is part of the hash, so two classes can use one method name. The line below shows
  // the same for the kind: a command and a client call of one name differ.
  EXPECT_NE(eng::CommandId("NetGamePlayer", "CmdChangeState"), eng::CommandId("NetEnemyManager", "CmdChangeState"));
  EXPECT_NE(eng::CommandId("A", "CmdX"), eng::ClientCallId("A", "CmdX"));
}

TEST(NetForms, PackedIntegersTakeOneToFiveBytesAndNegativeIntsSurvive) {
  struct Case {
    std::int32_t value;
    std::size_t bytes;
  };
  // Each byte carries seven bits, so 127 fits in one, 16383 (14 bits) in two, and 16384 needs a
  // third. Negative values are packed as unsigned 32-bit numbers, so -1 has all 32 bits set and
  // takes five bytes.
  for (Case c : {Case{0, 1}, Case{127, 1}, Case{128, 2}, Case{16383, 2}, Case{16384, 3}, Case{-1, 5},
                 Case{std::numeric_limits<std::int32_t>::min(), 5}, Case{std::numeric_limits<std::int32_t>::max(), 5}}) {
    eng::NetWriter w;
    w.WriteInt(c.value);
    EXPECT_EQ(w.size(), c.bytes) << c.value;
    eng::NetReader r(w.bytes());
    EXPECT_EQ(r.Int(), c.value);
    EXPECT_TRUE(r.ExpectEnd()) << r.error();
  }
}

TEST(NetForms, EveryFormReadsBackWhatWasWritten) {
  eng::NetWriter w;
  // The bytes carry no type tags, so the reads below have to follow the writes in the same order.
  w.WriteEnum(-3);
  w.WriteFloat(-0.5f);
  w.WriteBool(true);
  w.WriteString("Zombie 僵尸 \xF0\x9F\xA7\x9F");
  w.WriteVector3({1, -2, 3.5f});
  w.WriteQuaternion(eng::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
  w.WriteNetId({300});
  w.WriteObject(nullptr);
  eng::NetReader r(w.bytes());
  EXPECT_EQ(r.Enum(), -3);
  EXPECT_EQ(r.Float(), -0.5f);
  EXPECT_TRUE(r.Bool());
  EXPECT_EQ(r.String(), "Zombie 僵尸 \xF0\x9F\xA7\x9F");
  EXPECT_EQ(r.Vec3(), eng::Vector3(1, -2, 3.5f));
  eng::Quaternion q = r.Quat();
  // The constructor takes w first: 0.5 comes back as w, and 0.1, 0.2, 0.3 as x, y, z.
  EXPECT_EQ((std::vector<float>{q.x, q.y, q.z, q.w}), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(r.NetId().value, 300u);
  EXPECT_EQ(r.Object(), nullptr);
  EXPECT_TRUE(r.ExpectEnd()) << r.error();
}

// The writer accepts lengths that the reader refuses, so an overlong string can be made with it.
Bytes LongString(std::size_t n) {
  eng::NetWriter w;
  w.WriteString(std::string(n, 'a'));
  return w.bytes();
}

TEST(NetForms, MalformedInputFailsTheReaderWithAReason) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // WriteFloat lets NaN and infinity through; the check for finite values is made on reading.
  auto floatBytes = [](float f) {
    eng::NetWriter w;
    w.WriteFloat(f);
    return w.bytes();
  };
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(eng::NetReader&)> read;
    const char* reason;
  };
  // Four packed bytes carry 28 bits and leave four for the fifth, so 0x1F there sets a 33rd bit.
  // The string rows start with their length. 0xC3 needs a continuation byte and 0x28 is none; ED
  // A0 80 would be U+D800; C0 AF and E0 80 AF spell a slash in too many bytes; F4 90 80 80 would
  // be U+110000; E4 BD lacks its third byte.
  std::vector<Case> cases = {
      {"overlong packed", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, [](auto& r) { r.Int(); }, "longer than"},
      {"fifth byte past 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, [](auto& r) { r.Int(); }, "longer than 32 bits"},
      {"cut packed", {0x80}, [](auto& r) { r.Int(); }, "past the end"},
      {"bool of 2", {2}, [](auto& r) { r.Bool(); }, "not 0 or 1"},
      {"NaN", floatBytes(nan), [](auto& r) { r.Float(); }, "finite"},
      {"infinity", floatBytes(inf), [](auto& r) { r.Float(); }, "finite"},
      {"short enum", {1, 2, 3}, [](auto& r) { r.Enum(); }, "past the end"},
      {"bad UTF-8", {2, 0xC3, 0x28}, [](auto& r) { r.String(); }, "UTF-8"},
      {"lone surrogate", {3, 0xED, 0xA0, 0x80}, [](auto& r) { r.String(); }, "UTF-8"},
      {"overlong slash", {2, 0xC0, 0xAF}, [](auto& r) { r.String(); }, "UTF-8"},
      {"overlong three bytes", {3, 0xE0, 0x80, 0xAF}, [](auto& r) { r.String(); }, "UTF-8"},
      {"past U+10FFFF", {4, 0xF4, 0x90, 0x80, 0x80}, [](auto& r) { r.String(); }, "UTF-8"},
      {"cut sequence", {2, 0xE4, 0xBD}, [](auto& r) { r.String(); }, "UTF-8"},
      {"60,000-byte string", LongString(60000), [](auto& r) { r.String(); }, "longer than 1024"},
      {"string past the end", {5, 'a'}, [](auto& r) { r.String(); }, "past the end"},
      {"bytes left unread", {1, 7}, [](auto& r) { r.Int(); }, "left unread"},
  };
  for (const Case& c : cases) {
    eng::NetReader r(c.bytes);
    c.read(r);
    // Needed by the last case, where Int takes the 1 without fault and only the end check finds
    // the 7. In the other cases the read has already failed, and its first reason is kept.
    r.ExpectEnd();
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.what << ": " << r.error();
  }
  // 1,024 bytes is the longest string taken.
  Bytes bytes = LongString(1024);
  eng::NetReader longest(bytes);
  EXPECT_EQ(longest.String().size(), 1024u);
  EXPECT_TRUE(longest.ExpectEnd());
}

TEST(NetForms, AFailedReaderStaysFailedAndKeepsItsFirstReason) {
  // The 2 fails as a bool. The 5 alone would be a valid integer, so the 0 read for it shows that
  // the reader gives no more values after a fault.
  Bytes bytes{2, 5};
  eng::NetReader r(bytes);
  EXPECT_FALSE(r.Bool());
  EXPECT_EQ(r.Int(), 0) << "a read after the fault fails too";
  EXPECT_NE(r.error().find("not 0 or 1"), std::string::npos);
}

TEST(NetFrames, APacketSplitsIntoItsFramesAndALengthPastTheEndLosesTheRest) {
  eng::FrameBuilder a(eng::NetKind::Destroy);
  eng::Write(a.body(), eng::DestroyMessage{{5}});
  eng::FrameBuilder b(eng::NetKind::AddPlayer);
  Bytes packet = a.End();
  Bytes second = b.End();
  packet.insert(packet.end(), second.begin(), second.end());
  std::vector<eng::Frame> frames;
  std::string error;
  ASSERT_TRUE(eng::SplitFrames(packet, frames, error));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].kind, static_cast<std::uint16_t>(eng::NetKind::Destroy));
  // The body is just the packed id, and 5 fits in one byte.
  EXPECT_EQ(frames[0].body.size(), 1u);
  EXPECT_EQ(frames[1].kind, static_cast<std::uint16_t>(eng::NetKind::AddPlayer));

  Bytes broken = packet;
  // A third header that claims 200 body bytes where only one follows.
  broken.insert(broken.end(), {200, 0, 34, 0, 1});
  // Emptied so that the count below covers this call's frames alone.
  frames.clear();
  EXPECT_FALSE(eng::SplitFrames(broken, frames, error));
  EXPECT_EQ(frames.size(), 2u) << "the frames before the fault stay";
  EXPECT_NE(error.find("past the packet's end"), std::string::npos);
  frames.clear();
  // Three bytes cannot hold the four of a header.
  EXPECT_FALSE(eng::SplitFrames(Bytes{1, 0, 5}, frames, error)) << "a cut header";
}

TEST(NetFrames, PacketsAreCutAtFrameBoundariesOnly) {
  Bytes run;
  for (int i = 0; i < 5; ++i) {
    eng::FrameBuilder f(eng::NetKind::SceneChange);
    eng::Write(f.body(), eng::SceneChangeMessage{std::string(10, 'x')});
    Bytes frame = f.End();  // 4 + 11 bytes
    run.insert(run.end(), frame.begin(), frame.end());
  }
  std::vector<std::size_t> sizes;
  // Two frames of 15 bytes make 30, and a third would make 45, over the limit of 40, so the packet
  // is closed before it. Five frames thus go out as two, two and one.
  eng::PackFrames(run, 40, [&](std::span<const std::uint8_t> p) { sizes.push_back(p.size()); });
  EXPECT_EQ(sizes, (std::vector<std::size_t>{30, 30, 15}));
}

TEST(NetMessages, SpawnsRefuseIdZeroTooManyBehavioursAndLeftovers) {
  eng::SpawnMessage spawn;
  spawn.netId = {4};
  spawn.templateName = "Player";
  spawn.states = {{1, 2}, {}};
  eng::NetWriter w;
  eng::Write(w, spawn);
  eng::NetReader good(w.bytes());
  eng::SpawnMessage back;
  ASSERT_TRUE(eng::Read(good, back)) << good.error();
  EXPECT_EQ(back.templateName, "Player");
  // The empty second state survives, so the count and places of the behaviours are kept.
  EXPECT_EQ(back.states, spawn.states);

  Bytes extra = w.bytes();
  // Read itself insists on the end of the body; no separate ExpectEnd is called here.
  extra.push_back(0);
  eng::NetReader leftover(extra);
  EXPECT_FALSE(eng::Read(leftover, back));

  // Write puts out id zero without complaint, and the refusal comes from Read.
  spawn.netId = {0};
  eng::NetWriter zero;
  eng::Write(zero, spawn);
  eng::NetReader r0(zero.bytes());
  EXPECT_FALSE(eng::Read(r0, back));

  spawn.netId = {1};
  // Each state is empty and the id is valid, which leaves the count of 65 as the only fault.
  spawn.states.assign(65, {});
  eng::NetWriter many;
  eng::Write(many, spawn);
  eng::NetReader rm(many.bytes());
  EXPECT_FALSE(eng::Read(rm, back));
}

}  // namespace
