#include "platform/speaker_gate.h"

#include <gtest/gtest.h>

#include "hosting/virtual_host.h"

namespace {

TEST(SpeakerGate, TheHostHearsOnlyWhatCanBeHeardAndNeverBackInTime) {
  platform::VirtualHost host;
  platform::SpeakerGate gate(host);
  gate.writePort(0x01, 1000, 10);  // the channel's gate alone
  gate.writePort(0x02, 1000, 20);  // the speaker's data alone
  gate.toneChanged(2000, 30);      // a new tone on a silent speaker
  EXPECT_TRUE(host.speakerLog.empty());
  gate.writePort(0x4F, 2000, 40);  // both bits, with others that do not matter
  gate.toneChanged(2000, 50);      // the same tone again
  gate.toneChanged(3000, 45);      // written by a late handler: heard no earlier than the last
  gate.writePort(0x4C, 3000, 60);
  ASSERT_EQ(host.speakerLog.size(), 3u);
  EXPECT_EQ(host.speakerLog[0].time, 40u);
  EXPECT_EQ(host.speakerLog[0].divisor, 2000u);
  EXPECT_EQ(host.speakerLog[1].time, 50u);
  EXPECT_EQ(host.speakerLog[1].divisor, 3000u);
  EXPECT_EQ(host.speakerLog[2].time, 60u);
  EXPECT_FALSE(host.speakerLog[2].sounding);
  EXPECT_EQ(gate.port(), 0x4C);
}

}  // namespace
