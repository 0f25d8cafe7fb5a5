/*
 * Checks the bank's clock text, its balance and the pickups that pay into it. The money tests
 * start from the fixture's 100 and read the balance back through Bank::Instance.
 */
#include <gtest/gtest.h>

#include "game/economy/MoneyTrigger.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

TEST(BankClock, WeekdayFiveSpacesAndUnpaddedHourAndMinute) {
  struct Case {
    int wday, hour, minute;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, 0, "Mon     0:0"}, {6, 12, 7, "Sat     12:7"}, {2, 9, 5, "Tue     9:5"}, {0, 23, 40, "Sun     23:40"}};
  for (const Case& c : cases) {
    // The braces zero the fields that are not set here. tm_wday counts from Sunday as 0, so 6 is
    // Saturday.
    std::tm t{};
    t.tm_wday = c.wday;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    EXPECT_EQ(Bank::FormatTime(t), c.text);
  }
}

TEST(Bank, StartsAt100AndDeductsWithoutChecking) {
  OnFootFixture f;
  EXPECT_EQ(Bank::Instance->MyMoney, 100);
  EXPECT_EQ(f.ui().moneyText->text, "100$");
  Bank::Instance->CollectMoney(300);
  // 100 plus 300 less 1000 leaves -600: the bank lets the balance go below zero, so a caller that
  // cares must check first.
  Bank::Instance->DeductMoney(1000);
  EXPECT_EQ(Bank::Instance->MyMoney, -600);
  EXPECT_EQ(f.ui().moneyText->text, "-600$");
}

TEST(MoneyTrigger, PaysOutInsideTwoMetresOnlyAndIsGone) {
  struct Case {
    float distance;
    bool pays;
  };
  // The two distances sit on either side of the limit, and exactly 2 m already counts as out of
  // reach.
  for (const Case c : {Case{1.99f, true}, Case{2.00f, false}}) {
    OnFootFixture f;
    const glm::vec3 at = f.player().transform().position() + glm::vec3(c.distance, 0.f, 0.f);
    gx::Object& cash = f.world().create("Money_1");
    cash.transform().setPosition(at);
    cash.add<MoneyTrigger>();
    f.ctx.frames(2);
    const int gained = Bank::Instance->MyMoney - 100;
    if (c.pays) {
      EXPECT_GE(gained, 10);
      EXPECT_LE(gained, 35);
      EXPECT_EQ(f.world().find("Money_1"), nullptr);
    } else {
      EXPECT_EQ(gained, 0);
      EXPECT_NE(f.world().find("Money_1"), nullptr);
    }
  }
}

TEST(MoneyTrigger, TwoPickupsInReachBothPayInOneFrame) {
  OnFootFixture f;
  const glm::vec3 p = f.player().transform().position();
  for (float dx : {0.5f, -0.5f}) {
    gx::Object& cash = f.world().create("Money_2");
    cash.transform().setPosition(p + glm::vec3(dx, 0.f, 0.f));
    cash.add<MoneyTrigger>();
  }
  f.ctx.frames(1);
  // 120 is the starting 100 plus the least payout of 10 from each. Both share a name, so finding
  // none means that both are gone.
  EXPECT_GE(Bank::Instance->MyMoney, 120);
  EXPECT_EQ(f.world().find("Money_2"), nullptr);
}

}  // namespace
