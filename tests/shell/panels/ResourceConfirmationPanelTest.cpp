/*
 * Checks the dialog that stands between a request to spend gems and the spending. A request
 * announces itself through PurchaseEvents::GemSpent at once; with the confirmation switch on, its
 * action and the deduction wait for Yes, and with the switch off both happen inside the call. The
 * fixture notes announcements, actions and toasts in separate lists. The action writes down the
 * balance it saw, which shows whether it ran before or after the gems were taken.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_shop/offers/PurchaseEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/ResourceConfirmationPanel.h"
#include "shell/panels/ToastMessageManager.h"
#include "tests/shell/panels/PanelsFixture.h"

using namespace panels_test;

namespace {

// The tests look at its address in the spends list, to see that the announcement carries the very
// consumer of the request.
struct Item : IGemProductConsumer {
    std::string OfferDetails() const override { return "Hat"; }
    ::GemProductGroup GemProductGroup() const override { return GemProductGroup::Outfit; }
};

struct ResourceConfirmationPanelTest : PanelsWorld {
    ResourceConfirmationPanelTest() {
        // A "ref" names an object by its JSON id, with a component after the slash: "text/Text" is
        // the Text on the object whose id is "text".
        Build(R"([{"id": "dialog", "name": "Dialog", "components": [{"type": "ResourceConfirmationPanel", "fields": {
            "_confirmationEnabled": {"asset": "assets/confirm.json"}, "_confirmationText": "Spend {0}?",
            "_body": {"ref": "body"}, "_confirmationTextReference": {"ref": "text/Text"},
            "_yesButton": {"ref": "yes/Button"}, "_noButton": {"ref": "no/Button"}}}],
          "children": [{"id": "body", "name": "Body", "children": [
            {"id": "text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"id": "yes", "name": "Yes", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"id": "no", "name": "No", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]}])");
        // Read after Build, which creates the panel that Instance returns.
        dialog = ResourceConfirmationPanel::Instance();
        spent = PurchaseEvents::GemSpent.Subscribe([this](IGemProductConsumer* c) { spends.push_back(c); });
        toast = ToastMessageManager::MessageReceived.Subscribe([this](const std::string& m, glm::vec2) { toasts.push_back(m); });
        gems->SetAmount(100);
    }
    // Both events are static and outlive the fixture, while the handlers capture this. Left
    // subscribed, they would write into a destroyed fixture during a later test.
    ~ResourceConfirmationPanelTest() override {
        PurchaseEvents::GemSpent.Unsubscribe(spent);
        ToastMessageManager::MessageReceived.Unsubscribe(toast);
    }
    // Searches by object name ("Yes"), not by JSON id ("yes"). The result is dereferenced
    // unchecked, so the button must exist.
    engine::Button& ButtonOf(const char* id) { return *Get<engine::Button>(id); }
    // A request whose action notes the gems it saw.
    void Request(int amount) {
        // The action reads the balance when it runs, not when the request is made.
        dialog->SendRequest(gems, amount, &item, [this, amount] {
            actions.push_back("bought for " + std::to_string(amount) + " with " + std::to_string(gems->Amount()));
        });
    }

    ResourceConfirmationPanel* dialog = nullptr;
    Item item;
    std::vector<IGemProductConsumer*> spends;
    std::vector<std::string> actions, toasts;
    engine::EventHandle spent, toast;
};

// The action sees the full 100 and the deduction follows, 100 - 30 = 70, all before SendRequest
// returns.
TEST_F(ResourceConfirmationPanelTest, OffTheActionRunsThenTheAmountIsTakenInsideTheRequest) {
    // The dialog was built with the switch on, so a change made after that has to count at the
    // next request.
    confirm->SetValue(false);
    Request(30);
    EXPECT_EQ(actions, std::vector<std::string>{"bought for 30 with 100"});
    EXPECT_EQ(gems->Amount(), 70);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(spends, std::vector<IGemProductConsumer*>{&item});
}

TEST_F(ResourceConfirmationPanelTest, AskedTheDialogShowsThePriceAndSpendsOnlyAtYes) {
    EXPECT_FALSE(dialog->IsShowing()) << "hidden from the start";
    Request(30);
    EXPECT_TRUE(dialog->IsShowing());
    // The hole {0} takes the amount followed by a sprite tag whose name matches the resource id
    // "gems", not the display name "Gems".
    EXPECT_EQ(Get<engine::Text>("Text")->text(), "Spend 30<sprite name=\"gems\">?");
    EXPECT_EQ(gems->Amount(), 100);
    EXPECT_EQ(spends.size(), 1u) << "announced at the request";

    ButtonOf("Yes").Press();
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(actions, std::vector<std::string>{"bought for 30 with 100"});
    EXPECT_EQ(gems->Amount(), 70);
    // Press reaches the button although the dialog is hidden, so the first Yes must have dropped
    // the pending request; otherwise the balance would fall to 40.
    ButtonOf("Yes").Press();
    EXPECT_EQ(gems->Amount(), 70) << "a Yes runs its request once";
}

// The Yes belongs to the second request alone. Had the declined 50 stayed pending as well, the
// balance would end at 20 instead of 70.
TEST_F(ResourceConfirmationPanelTest, ADeclinedRequestNeverRuns) {
    Request(50);
    ButtonOf("No").Press();
    EXPECT_FALSE(dialog->IsShowing());
    Request(30);
    ButtonOf("Yes").Press();
    EXPECT_EQ(actions, std::vector<std::string>{"bought for 30 with 100"});
    EXPECT_EQ(gems->Amount(), 70);
    // The declined request counts here too, because the announcement is made when asking, not when
    // paying.
    EXPECT_EQ(spends.size(), 2u);
}

// The dialog holds one pending request: the 30 takes the place of the 50, so a single Yes leaves
// 70. Both were announced.
TEST_F(ResourceConfirmationPanelTest, ASecondRequestWhileShowingReplacesThePendingOne) {
    Request(50);
    Request(30);
    ButtonOf("Yes").Press();
    EXPECT_EQ(actions, std::vector<std::string>{"bought for 30 with 100"});
    EXPECT_EQ(gems->Amount(), 70);
    EXPECT_EQ(spends.size(), 2u);
}

// The balance is checked again at Yes. The 80 fits the 100 held when asking but not the 50 left at
// the answer, so neither action nor deduction happens, the dialog closes and a toast names the
// resource by its display name.
TEST_F(ResourceConfirmationPanelTest, GemsSpentElsewhereWhileAskingAreNeverOverdrawn) {
    Request(80);
    gems->SetAmount(50);
    ButtonOf("Yes").Press();
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(gems->Amount(), 50);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(toasts, std::vector<std::string>{"Not Enough Gems"});
}

using ResourceConfirmationTextTest = PanelsWorld;

// Uses the plain world, so that the dialog built here is the one Instance returns. "{1}" asks for
// a second value where one is supplied, and the text falls back to the bare price.
TEST_F(ResourceConfirmationTextTest, AConfirmationTextThatIsNoFormatIsReportedAndThePriceShown) {
    Build(R"([{"id": "dialog", "name": "Dialog", "components": [{"type": "ResourceConfirmationPanel", "fields": {
        "_confirmationText": "Spend {1}?", "_body": {"ref": "body"}, "_confirmationTextReference": {"ref": "body/Text"}}}],
      "children": [{"id": "body", "name": "Body", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}])");
    // Starts after Build and before the request, so the error it catches is one logged while the
    // request makes its text.
    testing_support::LogCapture log;
    gems->SetAmount(10);
    // A null consumer and a null action are accepted when asking.
    ResourceConfirmationPanel::Instance()->SendRequest(gems, 5, nullptr, nullptr);
    EXPECT_EQ(Get<engine::Text>("Body")->text(), "5<sprite name=\"gems\">");
    EXPECT_TRUE(log.Contains("'Spend {1}?' is not a format with one hole {0}"));
    EXPECT_TRUE(ResourceConfirmationPanel::Instance()->IsShowing()) << "without a switch asset it asks";
}

}  // namespace
