// Items: points, selection, use and effects, beams, extra balls and tokens.
#include "game/items.h"

#include "fixture.h"
#include "game/hits.h"

namespace tabi::test {
namespace {

// Each test drives the item rules directly on the fixture's state instead of running whole play
// frames. Time passes just where a test calls ItemTimersAndBeams, which stands for one frame, so
// effects and stocks can be compared at an exact frame count. State carries over between calls
// within a test, which is why repeated uses add up.
class ItemsTest : public GameFixture {
 protected:
  // Overwrites the slot's stock with the number of uses, so whatever was there before is lost. A
  // new input is built for each use because UseItem consumes the click.
  void Use(std::int32_t slot, std::int32_t times = 1) {
    Playfield.SelectedItem = slot;
    Playfield.ItemStock[slot] = times;
    for (std::int32_t i = 0; i < times; ++i) {
      TPlayInput input{.LeftDown = true};
      UseItem(Ctx, input);
      EXPECT_FALSE(input.LeftDown);
    }
  }
};

TEST_F(ItemsTest, PowerThreeTimesLastsSevenHundredFramesAfterTheLastUse) {
  Use(ItemPower, 3);
  EXPECT_EQ(Playfield.BallPower, 4);
  // The timer counts from the last use, not the first. After 699 frames the power still holds its
  // full value (1 + 3 uses = 4); the 700th drops it straight to 1, not one step at a time.
  for (int frame = 0; frame < 699; ++frame) ItemTimersAndBeams(Playfield, Sound);
  EXPECT_EQ(Playfield.BallPower, 4);
  ItemTimersAndBeams(Playfield, Sound);
  EXPECT_EQ(Playfield.BallPower, 1);
  EXPECT_EQ(Playfield.ItemStock[ItemPower], 0);
}

TEST_F(ItemsTest, EffectsGrowStepByStepToTheirLimits) {
  struct Case {
    std::int32_t slot;
    // A pointer to member lets one loop check effects that live in different fields.
    std::int32_t TPlayfield::*field;
    std::vector<std::int32_t> steps;
  };
  for (const Case& c :
       {Case{ItemWideBar, &TPlayfield::BarSize, {4, 6, 8, 10, 11}},
        Case{ItemBeam, &TPlayfield::BeamInterval, {20, 15, 10, 10}}, Case{ItemBoost, &TPlayfield::BoostLevel, {1, 1}},
        Case{ItemPower, &TPlayfield::BallPower, {2, 3, 4, 5, 6, 6}}}) {
    std::vector<std::int32_t> got;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // One use per step, with no frames in between, so no timer can run out and the effects pile
      // up. The last steps show the limits: the bar goes 8, 10, then 11 instead of 12, and the
      // beam interval stops at 10.
      Use(c.slot);
      got.push_back(Playfield.*c.field);
    }
    EXPECT_EQ(got, c.steps) << "slot " << c.slot;
    EXPECT_EQ(Playfield.ItemTimer[c.slot], ItemTime);
  }
}

TEST_F(ItemsTest, UsingAnItemRestartsItsTimer) {
  Use(ItemGuide);
  // A nearly expired timer shows that a second use sets the full time again; adding to the rest
  // would give ItemTime + 5.
  Playfield.ItemTimer[ItemGuide] = 5;
  Use(ItemGuide);
  EXPECT_EQ(Playfield.ItemTimer[ItemGuide], ItemTime);
}

TEST_F(ItemsTest, SevenBallsStartsOnlyTheParkedOnes) {
  Ball(0) = TBall{8000, 15000, 100, 300};
  // Balls 1 to 20 are in flight, so the parked ones start at 21. The flying balls must keep their
  // place, which the check on ball 1 samples.
  for (std::int32_t i = 1; i <= 20; ++i) Ball(i) = TBall{5000, 5000, 100, 100};
  Use(ItemSevenBalls);
  for (std::int32_t i = 21; i < BallCount; ++i) {
    EXPECT_EQ(Ball(i).X, 8000);
    EXPECT_EQ(Ball(i).Y, 15000);
    // Only the length of the velocity is fixed, as the direction is drawn at random. It matches
    // the main ball's VY of 300, not its full speed of about 316; the tolerance of 1 absorbs
    // rounding of the components.
    EXPECT_NEAR(std::hypot(Ball(i).VX, Ball(i).VY), 300.0, 1.0);
  }
  EXPECT_EQ(Ball(1).X, 5000);
  EXPECT_EQ(Playfield.ItemStock[ItemSevenBalls], 0);
  EXPECT_EQ(Playfield.ItemTimer[ItemSevenBalls], 0);
}

TEST_F(ItemsTest, SpawnSpeedFollowsTheMainBallsVerticalSpeedUpTo400) {
  // The vertical speed of 1000 is above the limit, so the new balls get 400. The horizontal 700
  // plays no part.
  Ball(0) = TBall{8000, 15000, 700, 1000};
  SpawnBalls(Playfield, Random, 3);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_NEAR(std::hypot(Ball(i).VX, Ball(i).VY), 400.0, 1.0);
  EXPECT_TRUE(Ball(4).Parked());
}

TEST_F(ItemsTest, EmptyStockBuzzesAndConsumesTheClick) {
  Playfield.SelectedItem = ItemBeam;
  Playfield.ItemStock[ItemBeam] = 0;
  TPlayInput input{.LeftDown = true};
  UseItem(Ctx, input);
  // The click is used up even though nothing was in stock, so a later step cannot act on it again.
  EXPECT_FALSE(input.LeftDown);
  EXPECT_EQ(Playfield.ItemStock[ItemBeam], 0);
  EXPECT_EQ(Playfield.ItemTimer[ItemBeam], 0);
  // Comparing the whole list also proves that no other sound was played.
  EXPECT_EQ(Sound.Played, (std::vector<TPlayedSound>{{SoundBubuuv, 160}}));
}

TEST_F(ItemsTest, SlotSelectionByButtonWheelAndKeys) {
  struct Case {
    std::int32_t from;
    bool right;
    std::int32_t wheel;
    std::int32_t to;
  };
  // Wheel up goes to the lower slot and the right button to the higher one, wrapping between 0 and
  // 6. Given together they cancel out: from 2 the button leads to 3 and the wheel back to 2.
  for (const Case c : {Case{0, false, 1, 6}, Case{6, false, -1, 0}, Case{3, false, 1, 2}, Case{6, true, 0, 0},
                       Case{2, true, 0, 3}, Case{2, true, 1, 2}}) {
    Playfield.SelectedItem = c.from;
    Playfield.ItemSelectFlash = 0;
    TPlayInput input{.DirectionZ = c.wheel, .RightDown = c.right};
    SelectItemSlot(Playfield, input, Sound);
    EXPECT_EQ(Playfield.SelectedItem, c.to) << c.from << " " << c.right << " " << c.wheel;
    EXPECT_FALSE(input.RightDown);
    EXPECT_EQ(Playfield.ItemSelectFlash, 1);
  }
  // Drops the sounds of the loop above, so that the list holds just what the key press plays.
  Sound.Played.clear();
  SelectItemByKey(Playfield, 4, Sound);
  EXPECT_EQ(Playfield.SelectedItem, 4);
  EXPECT_EQ(Sound.Played, (std::vector<TPlayedSound>{{SoundChoicev, 160}}));
}

TEST_F(ItemsTest, TwentyLowVariantBlocksEarnAnItem) {
  for (std::int32_t x = 0; x < 20; ++x) Block(x, 0, 2, 3);
  SetUpStage();
  // One hit breaks each of these blocks, and each adds one to the progress of the item tied to
  // kind 2. The twentieth turns the progress into an item: the stock goes from its starting 1 to 2
  // and the progress returns to 0.
  for (std::int32_t x = 0; x < 20; ++x) HitCell(Ctx, x, 0, 1, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Playfield.ItemStock[ItemWideBar], 2);
  EXPECT_EQ(Playfield.ItemProgress[ItemWideBar], 0);
  EXPECT_EQ(Playfield.ItemGotFlash, 1);
  EXPECT_EQ(Playfield.ItemGotKind, ItemWideBar);
  EXPECT_EQ(Sound.Count(SoundGetitemv), 1);
}

TEST_F(ItemsTest, HighVariantBlockEarnsOnlyWithTheBoost) {
  // Two equal blocks are needed, one hit before the boost and one after it, because a broken block
  // cannot earn again.
  Block(0, 0, 3, 7);
  Block(1, 0, 3, 7);
  SetUpStage();
  HitCell(Ctx, 0, 0, 2, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Playfield.ItemProgress[ItemGuide], 0);
  EXPECT_EQ(Playfield.BoostFlash, 0);
  Use(ItemBoost);
  HitCell(Ctx, 1, 0, 2, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Playfield.ItemProgress[ItemGuide], 1);
  EXPECT_EQ(Playfield.BoostFlash, 1);
  EXPECT_EQ(Playfield.BoostKind, ItemGuide);
}

TEST_F(ItemsTest, FullStockEarnsNothing) {
  Block(0, 0, 0, 0);
  SetUpStage();
  Playfield.ItemStock[ItemPower] = 8;
  // One short of the twenty that earn an item. With a full stock the hit must not even move the
  // progress, or it would reach 20 here.
  Playfield.ItemProgress[ItemPower] = 19;
  HitCell(Ctx, 0, 0, 1, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Playfield.ItemStock[ItemPower], 8);
  EXPECT_EQ(Playfield.ItemProgress[ItemPower], 19);
}

TEST_F(ItemsTest, BeamVolleysLeaveBothEndsEveryIntervalPlusOneFrames) {
  Use(ItemBeam);  // interval 20
  std::vector<std::int32_t> volleys;
  // With an interval of 20 the first volley leaves in frame 20, counted from 0, and the next one
  // 21 frames later in frame 41. A third would come in frame 62, beyond this loop.
  for (std::int32_t frame = 0; frame < 50; ++frame) {
    ItemTimersAndBeams(Playfield, Sound);
    if (Playfield.MuzzleFlash == 1) volleys.push_back(frame);
    // Cleared by hand so that a value of 1 in the next frame can only come from a new volley.
    Playfield.MuzzleFlash = 0;
  }
  EXPECT_EQ(volleys, (std::vector<std::int32_t>{20, 41}));
  // The bar's centre is at 110 and its half width is 16, so the beams start at x 94 and 132. They
  // still stand at their starting height because this step fires beams but does not move them.
  EXPECT_EQ(Playfield.Beams[0], (TPoint{110 - 16, 212}));
  EXPECT_EQ(Playfield.Beams[1], (TPoint{110 + 16 + 6, 212}));
  EXPECT_EQ(Playfield.BeamMuzzles[1], (TPoint{110 + 16 + 4, 212}));
  // Two volleys of two beams each, while the sound is played once per volley.
  EXPECT_EQ(Playfield.NextBeam, 4);
  EXPECT_EQ(Sound.Count(SoundBeamv2), 2);
}

TEST_F(ItemsTest, BeamTimerEndRestoresTheInterval) {
  Use(ItemBeam);
  // The next step ends the effect. It must restore the interval and also clear the cooldown, or a
  // leftover wait would delay the next use of the item.
  Playfield.ItemTimer[ItemBeam] = 1;
  ItemTimersAndBeams(Playfield, Sound);
  EXPECT_EQ(Playfield.BeamInterval, 25);
  EXPECT_EQ(Playfield.BeamCooldown, 0);
}

TEST_F(ItemsTest, FireBeamReusesTheOldestOfTwelve) {
  // The twelve beams form a ring. The thirteenth shot, with i = 12 and x = 20 + 12 = 32,
  // overwrites slot 0 and leaves slot 1 as the next to be reused.
  for (std::int32_t i = 0; i < 13; ++i) FireBeam(Playfield, i % 2, 20 + i);
  EXPECT_EQ(Playfield.Beams[0].X, 32);
  EXPECT_EQ(Playfield.NextBeam, 1);
}

TEST_F(ItemsTest, BeamHitsEveryCellNearItsTipAndTheTopWallStopsIt) {
  Block(10, 5, 3, 7);
  Block(11, 5, 3, 7);
  SetUpStage();
  // Tip (104, 62): within 6 pixels of the centres (100, 60) and (108, 60).
  Playfield.Beams[0] = TPoint{103, 60};
  // Lies in wall cell (5, -1), which covers x 56 to 63 and y 8 to 15.
  Playfield.Beams[1] = TPoint{60, 12};
  BeamCollisions(Ctx);
  // Blocks of kind 3 start with two hits, so one left in each shows that the single beam struck
  // both before it went idle.
  EXPECT_EQ(Cell(10, 5).Hits, 1);
  EXPECT_EQ(Cell(11, 5).Hits, 1);
  EXPECT_EQ(Playfield.Beams[0].Y, IdleY);
  EXPECT_EQ(Playfield.Beams[1].Y, IdleY);
  // A wall flashes when struck, but its hit count does not wear down.
  EXPECT_EQ(Cell(5, -1).Hits, WallHits);
  EXPECT_EQ(Cell(5, -1).Flash, 1);
}

TEST_F(ItemsTest, TokenScoresGrowWithTheChainAndAMissResetsOnlyTheChain) {
  std::vector<std::int32_t> points;
  auto catchOne = [&] {
    Playfield.Tokens[0] = TPoint{110, 216};
    // Measures the gain of this catch alone, so the total may keep growing between calls.
    const std::int32_t before = Session.Score;
    CatchTokens(Playfield, Session, Settings, Sound);
    points.push_back(Session.Score - before);
    EXPECT_EQ(Playfield.Tokens[0].Y, IdleY);
  };
  for (int i = 0; i < 3; ++i) catchOne();
  // The values fit 200 x chain x life gauge: 1 x 1, 2 x 2 and 3 x 3 while both grow together.
  EXPECT_EQ(points, (std::vector<std::int32_t>{200, 800, 1800}));
  EXPECT_EQ(Playfield.ScorePopups[0].CellX, 110 / 8 - 2);
  EXPECT_EQ(Playfield.ScorePopups[0].CellY, 25);
  Playfield.Tokens[5] = TPoint{50, 226};
  MissTokens(Playfield, Session);
  EXPECT_EQ(Playfield.Tokens[5].Y, IdleY);
  EXPECT_EQ(Session.TokenChain, 0);
  EXPECT_EQ(Session.LifeGauge, 3);
  catchOne();
  // The chain restarts at 1 but the gauge goes on from 3 to 4, so the catch is worth 200 x 1 x 4 =
  // 800.
  EXPECT_EQ(points.back(), 800);
}

TEST_F(ItemsTest, TokenIsCaughtOnlyOverTheBar) {
  struct Case {
    std::int32_t x, y;
    bool caught;
  };
  // Pairs of the last position inside and the first one outside on each side: x from 86 to 133 and
  // y from 213 to 220 are caught with the bar at 110.
  for (const Case c : {Case{86, 216, true}, Case{85, 216, false}, Case{133, 216, true}, Case{134, 216, false},
                       Case{110, 212, false}, Case{110, 213, true}, Case{110, 220, true}, Case{110, 221, false}}) {
    Playfield.Tokens[0] = TPoint{c.x, c.y};
    CatchTokens(Playfield, Session, Settings, Sound);
    EXPECT_EQ(Playfield.Tokens[0].Y == IdleY, c.caught) << c.x << "," << c.y;
  }
}

TEST_F(ItemsTest, StageClearCollectsTheTokensInTheAir) {
  Playfield.Tokens[2] = TPoint{40, 100};
  // Below the bar's catching range, so clearing the stage leaves it where it is and it earns
  // nothing.
  Playfield.Tokens[3] = TPoint{40, 228};
  CollectTokensAtClear(Playfield, Session, Settings, Sound);
  EXPECT_EQ(Playfield.Tokens[2].Y, IdleY);
  EXPECT_EQ(Playfield.Tokens[3].Y, 228);
  EXPECT_EQ(Session.Score, 200);
  EXPECT_EQ(Playfield.ScorePopups[0].CellY, 100 / 8 - 2);
}

}  // namespace
}  // namespace tabi::test
