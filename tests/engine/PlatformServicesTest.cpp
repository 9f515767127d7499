/*
 * Exercises the simulated purchase store, ads, haptics and analytics recorders, and the decimal
 * type used for prices. These services are reached through static functions and keep state between
 * calls, so the fixture resets them around each test. The purchase tests script the store, call
 * Initialize with a listener, and then buy through the controller that the listener received.
 * Answers come back as text lines in the listener, while the store keeps its own list of the calls
 * it got, so both sides can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/services/AdsBackend.h"
#include "engine/services/Decimal.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/services/SimulatedStore.h"

using namespace Engine;
using namespace Engine::Purchasing;

namespace {

class PlatformServicesTest : public ::testing::Test {
protected:
    // Resetting before the test gives known defaults, such as transaction numbers that start at
    // sim-1 and an ad mode that closes at once. Log output to stderr is off because several tests
    // provoke failures on purpose.
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Haptics::ResetForTests();
        PublisherAnalytics::ResetForTests();
        AdsBackend::ResetForTests();
        Purchasing::Purchasing::ResetForTests();
    }
    // The listener is a local of the test body and is already destroyed here, so purchasing is
    // reset before the next test can use it.
    void TearDown() override {
        Purchasing::Purchasing::ResetForTests();
        Log::SetStderrEnabled(true);
    }
};

// Writes every answer of the store as a line.
class ListenerLog final : public IStoreListener {
public:
    std::vector<std::string> lines;
    // Both pointers are borrowed from the store and stay null until initialisation succeeds, so a
    // test must not use them after a failed Initialize.
    IStoreController* controller = nullptr;
    IExtensionProvider* extensions = nullptr;
    // What ProcessPurchase returns: Complete finishes the purchase at once, Pending leaves it open
    // until it is confirmed.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
        controller = &c;
        extensions = &e;
        lines.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason r) override {
        lines.push_back(std::string("init failed ") + ToString(r));
    }
    // The overload with a message adds it after a comma, so a line shows which of the two
    // overloads was called.
    void OnInitializeFailed(InitializationFailureReason r, const std::string& m) override {
        lines.push_back(std::string("init failed ") + ToString(r) + ", " + m);
    }
    // Logs the id used by the store, not the product's own id, so a test can see which store's
    // name was picked.
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) override {
        lines.push_back("purchased " + e.purchasedProduct.definition.storeSpecificId + " " +
                        e.purchasedProduct.transactionID);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        lines.push_back("failed " + p.definition.id + " " + ToString(r));
    }
    // The description's text follows a colon, which tells this overload apart from the one with
    // only a reason.
    void OnPurchaseFailed(const Product& p, const PurchaseFailureDescription& d) override {
        lines.push_back("failed " + p.definition.id + " " + ToString(d.reason) + ": " + d.message);
    }
};

// One product has a separate id for each of two stores, the other has none. With the store name
// set to GooglePlay, gems is sold as g.gems; with no name set, as gems.
ConfigurationBuilder TwoProducts() {
    ConfigurationBuilder config;
    config.AddProduct("gems", ProductType::Consumable, {{"GooglePlay", "g.gems"}, {"AppleAppStore", "a.gems"}});
    config.AddProduct("noads", ProductType::NonConsumable);
    return config;
}

TEST_F(PlatformServicesTest, SimulatedPurchaseReachesTheListener) {
    auto& store = Simulated();
    store.SetStoreName("GooglePlay");
    // The metadata is scripted before Initialize, so the listener sees it on the product. The
    // localised string uses a comma, but the decimal is parsed with a point. The other product is
    // left alone and shows the default price.
    store.SetProductMetadata("noads", {"2,49 €", "No ads", "", "EUR", Decimal::Parse("2.49")});
    const auto services = Purchasing::Purchasing::InitializeServices("production");
    EXPECT_TRUE(services.Succeeded());
    ListenerLog listener;
    Purchasing::Purchasing::Initialize(listener, TwoProducts());
    // The check directly after Initialize works because the simulated store answers during the
    // call, not later.
    ASSERT_NE(listener.controller, nullptr);

    const Product* noads = listener.controller->FindProduct("noads");
    ASSERT_NE(noads, nullptr);
    EXPECT_EQ(noads->metadata.isoCurrencyCode, "EUR");
    EXPECT_EQ(noads->metadata.localizedPrice.ToString(), "2.49");
    EXPECT_EQ(listener.controller->FindProduct("gems")->metadata.localizedPriceString, "$0.99");
    EXPECT_EQ(listener.controller->FindProduct("missing"), nullptr);

    // No outcome is queued, so this purchase succeeds.
    listener.controller->InitiatePurchase("gems");
    // A queued outcome is used up by one purchase, so each failure is queued just before the
    // purchase it belongs to.
    store.QueuePurchaseOutcome(PurchaseOutcome::Fail(PurchaseFailureReason::UserCancelled));
    listener.controller->InitiatePurchase("noads");
    store.QueuePurchaseOutcome(
        PurchaseOutcome::FailWithDescription(PurchaseFailureReason::PaymentDeclined, "card expired"));
    listener.controller->InitiatePurchase("noads");
    listener.controller->InitiatePurchase("missing");
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"initialized", "purchased g.gems sim-1",
                                                         "failed noads UserCancelled",
                                                         "failed noads PaymentDeclined: card expired",
                                                         "failed missing ProductUnavailable"}));
    EXPECT_EQ(store.Environment(), "production");
    // The purchase of an unknown product is listed too: the call reaches the store and is answered
    // with ProductUnavailable.
    EXPECT_EQ(store.Calls(), (std::vector<std::string>{"initialize services production", "initialize 2 products",
                                                       "purchase gems", "purchase noads", "purchase noads",
                                                       "purchase missing"}));
}

TEST_F(PlatformServicesTest, PendingPurchasesWaitForConfirmationAndHeldAnswersWait) {
    auto& store = Simulated();
    ListenerLog listener;
    listener.answer = PurchaseProcessingResult::Pending;
    Purchasing::Purchasing::Initialize(listener, TwoProducts());
    // Holding starts only after Initialize, so the controller has already arrived and just the
    // purchase answers wait.
    store.SetHoldAnswers(true);
    listener.controller->InitiatePurchase("gems");
    EXPECT_EQ(listener.lines.size(), 1u);  // only "initialized"
    store.DeliverHeldAnswers();
    EXPECT_EQ(listener.lines.back(), "purchased gems sim-1");
    // The listener answered Pending, so the product stays on this list after delivery, until it is
    // confirmed.
    EXPECT_EQ(store.PendingPurchases(), std::vector<std::string>{"gems"});
    listener.controller->ConfirmPendingPurchase(*listener.controller->FindProduct("gems"));
    EXPECT_TRUE(store.PendingPurchases().empty());

    // A listener that went away gets nothing, even from answers held before it left.
    listener.controller->InitiatePurchase("gems");
    // The second purchase is still held when the listener leaves. Delivering it adds nothing, so
    // the two lines are still "initialized" and the first purchase.
    Purchasing::Purchasing::Detach(listener);
    store.DeliverHeldAnswers();
    EXPECT_EQ(listener.lines.size(), 2u);
}

TEST_F(PlatformServicesTest, FailuresOfInitialisationAndRestoreAreScripted) {
    auto& store = Simulated();
    // The first text is the error itself and the second the inner error, which is checked on its
    // own below.
    store.SetServicesInitializationError("no network", "socket closed");
    const auto services = Purchasing::Purchasing::InitializeServices("production");
    EXPECT_FALSE(services.Succeeded());
    EXPECT_EQ(services.innerError, "socket closed");

    ListenerLog listener;
    store.SetInitializationFailure(InitializationFailureReason::AppNotKnown, "bad key");
    Purchasing::Purchasing::Initialize(listener, TwoProducts());
    EXPECT_EQ(listener.lines, std::vector<std::string>{"init failed AppNotKnown, bad key"});
    EXPECT_FALSE(store.IsInitialized());

    // Clearing the scripted failure lets the same listener initialise on a second try. This is
    // also what sets its extensions pointer, which the restore call needs.
    store.SetInitializationFailure(std::nullopt);
    Purchasing::Purchasing::Initialize(listener, TwoProducts());
    std::string restored;
    store.SetRestoreAnswer(false, "not signed in");
    // The callback writes to a local by reference and has run by the time RestoreTransactions
    // returns, so the result can be read on the next line.
    listener.extensions->GetAppleExtensions().RestoreTransactions(
        [&](bool ok, std::string message) { restored = (ok ? "ok " : "failed ") + message; });
    EXPECT_EQ(restored, "failed not signed in");
}

TEST_F(PlatformServicesTest, DecimalKeepsItsScaleAndRejectsOtherText) {
    struct Case {
        const char* text;
        const char* printed;
    };
    // The number of decimals is kept, so 1.50 does not print as 1.5, and a missing leading zero is
    // added.
    const Case cases[] = {{"0.99", "0.99"}, {"1.50", "1.50"}, {"-2.5", "-2.5"}, {"3", "3"}, {".5", "0.5"}};
    for (const auto& c : cases) EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.printed) << c.text;
    // Comparison goes by value and ignores the scale.
    EXPECT_EQ(Decimal::Parse("1.5"), Decimal::Parse("1.500"));
    // Exponents are refused although they are common in number text, and so is the last entry,
    // which is all digits but 20 of them long.
    for (const char* bad : {"", "-", "1.2.3", "1e5", "abc", "12345678901234567890"})
        EXPECT_THROW((void)Decimal::Parse(bad), std::invalid_argument) << bad;
}

TEST_F(PlatformServicesTest, AnalyticsStandInRecordsLevelEvents) {
    PublisherAnalytics::LevelStarted(3);
    PublisherAnalytics::LevelFailed(3, {{"reason", "moves"}});
    PublisherAnalytics::ShowPrivacyView();
    EXPECT_EQ(PublisherAnalytics::Recorder().Descriptions(),
              (std::vector<std::string>{"level started 3", "level failed 3", "privacy view"}));
    // The parameters do not show in the description, so they are checked on the recorded call.
    EXPECT_EQ(PublisherAnalytics::Recorder().Calls()[1].parameters.size(), 1u);
}

TEST_F(PlatformServicesTest, HapticsRecordEveryPlayAndReportNoSupportByDefault) {
    EXPECT_FALSE(Haptics::IsSupported());
    // Plays are recorded even though support was just reported as missing, so callers can be
    // tested without a device.
    Haptics::Play(HapticType::MediumImpact);
    Haptics::Play(HapticType::HeavyImpact, false);
    ASSERT_EQ(Haptics::Recorder().Calls().size(), 2u);
    EXPECT_EQ(Haptics::Recorder().Calls()[1].type, HapticType::HeavyImpact);
    EXPECT_FALSE(Haptics::Recorder().Calls()[1].fallbackToVibration);
}

TEST_F(PlatformServicesTest, SimulatedAdsCloseAsScripted) {
    auto& ads = AdsBackend::Simulated();
    int interstitialsClosed = 0;
    std::vector<bool> rewards;
    // In the default mode an ad closes during the call that shows it, and a rewarded one counts as
    // watched.
    AdsBackend::Current().ShowInterstitial([&] { ++interstitialsClosed; });
    AdsBackend::Current().ShowRewarded([&](bool watched) { rewards.push_back(watched); });
    EXPECT_EQ(interstitialsClosed, 1);

    // Now the callback waits. ClosePending(false) ends the ad as not watched, which adds the
    // second entry, false.
    ads.SetClose(SimulatedAdClose::Held);
    AdsBackend::Current().ShowRewarded([&](bool watched) { rewards.push_back(watched); });
    EXPECT_EQ(ads.PendingCount(), 1u);
    ads.ClosePending(false);
    EXPECT_EQ(rewards, (std::vector<bool>{true, false}));

    // In this mode the callback is dropped, so even ClosePending leaves the count at 1.
    ads.SetClose(SimulatedAdClose::Never);
    AdsBackend::Current().ShowInterstitial([&] { ++interstitialsClosed; });
    ads.ClosePending();
    EXPECT_EQ(interstitialsClosed, 1);

    // The banner height follows the screen size, so that is set first: 192 is a tenth of 1920. The
    // fixture does not reset Screen, so the test does so at its end.
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(AdsBackend::Current().BannerHeight(), 192.0f);
    AdsBackend::Current().ShowBanner();
    EXPECT_TRUE(ads.IsBannerShowing());
    EXPECT_EQ(ads.Calls().back(), "show banner");
    Screen::ResetForTests();
}

}  // namespace
