// A screen's game-wide handle lives exactly as long as the screen that published it.

#include <gtest/gtest.h>

#include <memory>

#include "game/kit/ScreenHandle.h"

namespace {

struct Piece {};
Piece* handle = nullptr;  // stands for DV_Hand, hnd_View_1_HandSpa[k], ...

TEST(ScreenHandle, IsSetWhileItsScreenLivesAndClearedWhenItGoes) {
  Piece piece;
  {
    ScreenHandle<Piece> holder;
    EXPECT_EQ(holder.publish(handle, &piece), &piece);
    EXPECT_EQ(handle, &piece);
    EXPECT_EQ(holder.get(), &piece);
  }
  EXPECT_EQ(handle, nullptr);
}

TEST(ScreenHandle, AScreenThatGoesLeavesANewerScreensPieceInPlace) {
  Piece older;
  Piece newer;
  auto first = std::make_unique<ScreenHandle<Piece>>();
  first->publish(handle, &older);
  {
    ScreenHandle<Piece> second;  // the next screen is built before the old one is destroyed
    second.publish(handle, &newer);
    first.reset();
    EXPECT_EQ(handle, &newer);
  }
  EXPECT_EQ(handle, nullptr);
}

TEST(ScreenHandle, PublishingAgainWithdrawsTheFirstHandle) {
  Piece* other = nullptr;
  Piece a;
  Piece b;
  ScreenHandle<Piece> holder;
  holder.publish(handle, &a);
  holder.publish(other, &b);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(other, &b);
}

}  // namespace
