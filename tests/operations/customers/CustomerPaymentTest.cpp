/*
 * Checks how a customer's payment is broken into money objects and how these are spread over time.
 * The split is tested alone as a plain calculation, then a real customer pays into a real pile
 * while a subscriber notes the value and time of each object received. Times are measured from
 * just before the payment starts, in frames of 0.01 s.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "tests/operations/customers/HotelFixture.h"

using namespace operations_test;

namespace {

TEST(CustomerPaymentSplit, ObjectsSumToThePaymentAndNoneIsWorthNothing) {
    struct Case {
        int amount, visual;
        std::vector<int> values;
    };
    // In the second row 22 over 5 gives 4 each, and the remaining 2 become a sixth object, so the
    // visual count is a target and not an upper limit.
    const std::vector<Case> cases = {
        {20, 5, {4, 4, 4, 4, 4}},
        {22, 5, {4, 4, 4, 4, 4, 2}},
        {5, 5, {1, 1, 1, 1, 1}},
        {3, 5, {1, 1, 1}},  // fewer coins than objects: one object per coin
        {1, 5, {1}},
        {7, 1, {7}},
        {7, 0, {7}},  // no visual count still pays
        {0, 5, {}},
        {-4, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Customer::SplitPayment(c.amount, c.visual), c.values) << c.amount << " in " << c.visual;
}

struct CustomerPayment : HotelWorld {
    struct Throw {
        double at;
        int value;
    };
    // Pays `amount` into a pile and returns each object's value and time, and when the payment ended.
    std::vector<Throw> Pay(int amount, double& endedAt) {
        testing_support::LogCapture quiet;  // the lone customer finds no room
        Customer& customer = MakeCustomer("payer");
        engine::GameObject& pileObject = Build("[" + MoneyPileJson("payerPile", "[2, 0, 2]") + "]");
        auto& pile = *pileObject.GetComponent<MultiColumnResourceStack>();
        customer.SetMoneyStack(&pile);
        std::vector<Throw> throws;
        const double start = engine::Time::timeAsDouble();
        // Subscribed before the payment starts, so the first object, due at time 0, is noted as
        // well.
        pile.ObjectReceived().Subscribe([&](ResourceObject* coin) { throws.push_back({engine::Time::timeAsDouble() - start, coin->Value()}); });
        // A negative time means the payment has not ended; the loop below runs until it changes.
        endedAt = -1;
        customer.PayMoney(amount, [&] { endedAt = engine::Time::timeAsDouble() - start; });
        // At most 200 frames of 0.01 s, or 2 s, which is more than the longest payment tested
        // needs.
        for (int i = 0; i < 200 && endedAt < 0; ++i) tw.Step(1, 0.01f);
        return throws;
    }
};

TEST_F(CustomerPayment, ThrowsAreAFifthOfASecondApartAndThePaymentEndsOneIntervalAfterTheLast) {
    struct Case {
        int amount;
        std::vector<int> values;
        double end;
    };
    // The end follows from the number of objects: six for 22 leave at 0, 0.2 and so on up to 1.0,
    // and the payment ends at 1.2.
    for (const Case& c : {Case{20, {4, 4, 4, 4, 4}, 1.0}, Case{22, {4, 4, 4, 4, 4, 2}, 1.2}, Case{3, {1, 1, 1}, 0.6}}) {
        SCOPED_TRACE(c.amount);
        double ended = 0;
        const std::vector<Throw> throws = Pay(c.amount, ended);
        ASSERT_EQ(throws.size(), c.values.size());
        for (size_t i = 0; i < throws.size(); ++i) {
            EXPECT_EQ(throws[i].value, c.values[i]);
            // The tolerance is one 0.01 s frame plus a little for rounding.
            EXPECT_NEAR(throws[i].at, 0.2 * static_cast<double>(i), 0.011) << "object " << i;
        }
        EXPECT_NEAR(ended, c.end, 0.011);
        // The next case builds objects with the same names, so these have to be gone before it
        // looks them up.
        engine::Destroy(Object("payer"));
        engine::Destroy(Object("payerPile"));
        tw.Step();
    }
}

}  // namespace
