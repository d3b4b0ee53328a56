// A part rated below the plot's bias ceiling (the lowest the other plotted parts take, whatever
// ceiling an earlier step left) joining a comparison of parts: the common bias keeps its share
// of slot 1's rating, and the message that says the bias changes stands only where the bias does
// change; what that share leaves above a part's derated rating comes down to it, said as such.
#include <gtest/gtest.h>

#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "platform/host/HeadlessHost.h"
#include "selection/PartNumberSlots.h"

using namespace lunor;

namespace {

const char* const kChanging = "Changing bias voltage to accomodate lower voltage rating.";

TEST(CommonBiasTest, ALowerRatedPartLowersTheBiasOnlyWhereItSaysSo) {
  struct Case {
    const char* what;
    vb::Single slotOneRating, bias, ceiling, joining;
    vb::Integer typedParts;  // part numbers of the command line or the chooser's box still placed
    bool said;
    vb::Single biasAfter, ceilingAfter;
  } cases[] = {
      {"50 V part at 25 V, a 16 V part joins", 50, 25, 50, 16, 0, true, 8, 16},
      {"a small bias keeps its share too", 50, 2, 50, 16, 0, true, 0.64f, 16},
      {"a part at or above the ceiling", 50, 25, 50, 50, 0, false, 25, 50},
      {"a common bias of 0 V stays, unsaid", 50, 0, 50, 6.3f, 0, false, 0, 6.3f},
      {"a ceiling left by an earlier plot never raises the bias", 10, 5, 50, 25, 0, false, 5,
       10},
      {"a percentage of the rating leaves no ceiling behind", 100, 95, 0, 16, 0, true, 15.2f, 16},
      {"nor does a ceiling left lower by an earlier plot", 100, 95, 6.3f, 16, 0, true, 15.2f,
       16},
      {"part numbers typed together wait for their common bias", 16, 8, 16, 6.3f, 2, false, 8,
       16},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    vb::ScopedHost host;
    if (c.said) host.ExpectMsgBox(kChanging, vb::vbOK);
    PieceCount = 2;
    RatedV(1) = c.slotOneRating;
    RatedV(2) = c.joining;
    BiasV(1) = BiasV(2) = c.bias;
    MaxBiasV = c.ceiling;
    CmdPNCount = c.typedParts;
    LowerCommonBiasFor(2);
    EXPECT_TRUE(host.AllAnswered()) << c.what;
    EXPECT_EQ(host.Log().size(), c.said ? 1u : 0u) << c.what;
    EXPECT_FLOAT_EQ(BiasV(1), c.biasAfter) << c.what;
    EXPECT_FLOAT_EQ(BiasV(2), c.biasAfter) << c.what;
    EXPECT_FLOAT_EQ(MaxBiasV, c.ceilingAfter) << c.what;
  }
}

TEST(CommonBiasTest, WhatTheShareLeavesAboveADeratedRatingComesDownToIt) {
  ResetProgramState();
  vb::ScopedHost host;
  host.ExpectMsgBox(kChanging, vb::vbOK);
  host.ExpectMsgBox("Tantalum Piece #2 at 125\xB0" "C derating required.", vb::vbOK,
                    "Bias Chaging!");
  PieceCount = 2;
  PN(1) = "C0402C101J1GAC";
  CapType(1) = "C";
  RatedV(1) = 100;
  PN(2) = "W610D106M016AT";
  CapType(2) = "W";
  RatedV(2) = 16;
  TempC(1) = TempC(2) = 125;
  BiasV(1) = BiasV(2) = 95;
  LowerCommonBiasFor(2);
  EXPECT_TRUE(host.AllAnswered());
  // 95 % of 100 V is 15.2 V of 16 V, above the 10.72 V the part takes at 125 degC.
  EXPECT_NEAR(BiasV(1), 16 * (1 - 0.33), 1e-4);
  EXPECT_FLOAT_EQ(BiasV(2), BiasV(1));
}

}  // namespace
