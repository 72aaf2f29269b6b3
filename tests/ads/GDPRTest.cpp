/*
 * Drives the consent dialogs inside the loaded scene and reads back what each step left in the
 * settings store, the game clock, the analytics log and the advert network's call log. Tests reach
 * the dialogs either through clicks by button name, which also exercise the wiring, or by calling
 * the manager directly. Consent passes from the tick to the confirm button, then to the store and
 * on to the advert requests; withdrawal goes the opposite way. The last test runs the game in a
 * child process that is killed, so only what had reached the disk can count.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <sqlite3.h>

#include "AdsGame.h"
#include "ads/GDPRASK.h"
#include "ads/GDPRManager.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "engine/web/Web.h"
#include "ui/FlowFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::EventSystem;
using engine::ads::Network;

namespace {

// The consent dialogs over the advert manager, with adverts switched on by the server.
class Consent : public AdsGame {
protected:
    // The logs are cleared last, after the scene has been built, so the counts and call lists in
    // the tests hold only what the dialogs cause. The fatal assertion comes before the first use
    // of either object, because the lines after it dereference them.
    void SetUp() override {
        startWith("1\nA\nB\nC");
        dialog = object("GdprMng");
        ask = object("GdprAsk");
        ASSERT_TRUE(dialog && ask);
        gdpr = dialog->GetComponent<GDPRManager>();
        box = object("IAcceptBTN")->GetComponent<engine::Image>();
        ok = object("okBTN")->GetComponent<engine::Image>();
        Network::clearCalls();
        engine::Analytics::clear();
    }

    // What the store file on disk holds for the consent entry, read past the game's store.
    std::optional<int> consentOnDisk() const {
        // Opens a second, read-only connection, so a value still waiting in the game's own store
        // object does not show up here. The result stays empty when the file cannot be opened, the
        // query cannot be prepared or the entry has no row, which keeps "absent" apart from a
        // stored 0.
        sqlite3* db = nullptr;
        std::optional<int> value;
        if (sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            // Built by hand instead of with consentKey(), so a changed key makes the disk check
            // fail.
            const std::string key = std::string(kAppId) + "GDPR";
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings_entries WHERE key = ?1", -1, &stmt, nullptr) ==
                SQLITE_OK) {
                // SQLITE_TRANSIENT makes SQLite take its own copy of the key, and -1 means the
                // text runs up to its terminator.
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
            }
            // Also reached when preparing failed: the statement is then null, which
            // sqlite3_finalize accepts.
            sqlite3_finalize(stmt);
        }
        // Closing is needed after a failed open too, since SQLite usually hands back a handle even
        // then.
        sqlite3_close(db);
        return value;
    }

    // As the game flow does at the end of the loading screen without consent.
    void openDialog() {
        dialog->SetActive(true);
        frames(1);
    }

    // Compares which sprite is in use, and needs both the box and the button in their starting
    // state.
    bool showsEmptyBox() const { return box->sprite == gdpr->IAcceptNotChecked && ok->sprite == gdpr->OkGrey; }

    engine::GameObject* dialog = nullptr;
    engine::GameObject* ask = nullptr;
    GDPRManager* gdpr = nullptr;
    engine::Image* box = nullptr;
    engine::Image* ok = nullptr;
};

TEST_F(Consent, KeyIsTheApplicationIdentifierFollowedByGDPR) {
    EXPECT_EQ(GDPRManager::consentKey(), "com.example.runnerGDPR");
}

TEST_F(Consent, OpenDialogFreezesTheGameAndRequestsNothingUntilConfirmed) {
    // A known scale makes the log line predictable: the dialog logs the scale it found, here 1,
    // before setting it to 0.
    engine::Time::timeScale = 1;
    openDialog();
    EXPECT_TRUE(loggedExactly("1"));  // the time scale before
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(showsEmptyBox());
    // If both sprites were the same object, the empty-box check would also pass for a ticked box.
    ASSERT_NE(gdpr->IAcceptNotChecked, gdpr->IAcceptChecked);

    // Confirming before the tick does nothing; the game stays still.
    ASSERT_EQ(EventSystem::get().click("OK"), EventSystem::ClickResult::Pressed);
    // Taken after the click, so the 30 frames that follow prove that frames keep running while
    // game time does not advance.
    const double frozenAt = engine::Time::time;
    frames(30);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::Time::time, frozenAt);
    EXPECT_FALSE(engine::Store().HasKey(GDPRManager::consentKey()));
    EXPECT_EQ(engine::Analytics::count("GDPR_Accipted:OK"), 0u);
    EXPECT_TRUE(Network::calls().empty());
}

TEST_F(Consent, TickThenConfirmStoresConsentAtOnceAndRequestsTheBanner) {
    openDialog();
    ASSERT_EQ(EventSystem::get().click("IAccept"), EventSystem::ClickResult::Pressed);
    EXPECT_EQ(box->sprite, gdpr->IAcceptChecked);
    EXPECT_EQ(ok->sprite, gdpr->OkGreen);
    EventSystem::get().click("IAccept");  // no untick
    EXPECT_EQ(box->sprite, gdpr->IAcceptChecked);

    // No frame runs between this click and the disk check below, so the write has to be finished
    // before the click returns.
    ASSERT_EQ(EventSystem::get().click("OK"), EventSystem::ClickResult::Pressed);
    EXPECT_EQ(engine::Store().GetInt(GDPRManager::consentKey()), 1);
    EXPECT_EQ(consentOnDisk(), 1);
    EXPECT_FALSE(dialog->activeSelf());
    // The game resumes at 0.8, not at 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.8f);
    ASSERT_EQ(engine::Analytics::count("GDPR_Accipted:OK"), 1u);
    // The count asserted above guarantees that the list is not empty, and back() also requires
    // this event to be the latest one.
    const auto& event = engine::Analytics::events().back();
    EXPECT_EQ(event.params, (engine::AnalyticsParams{{"GDPR_Accipted", std::string("OK")}}));
    // The whole list is compared, so an extra, missing or reordered call fails. The closing Hide
    // keeps the new banner out of sight until something shows it.
    EXPECT_EQ(callNames(), (std::vector<std::string>{"Banner.Create", "Banner.LoadAd", "Interstitial.Create",
                                                     "Interstitial.LoadAd", "Banner.Hide"}));
    // The B is the third line of the configuration served in SetUp.
    EXPECT_EQ(callsNamed("Banner.Create")[0].unitId, "pfx-B");
}

// Consent was already given in the first round, yet the second opening must drop the old tick.
// Confirming again without a new tick therefore leaves the dialog open.
TEST_F(Consent, EveryOpeningStartsWithTheBoxEmpty) {
    openDialog();
    gdpr->IAccept();
    gdpr->OK();
    openDialog();
    EXPECT_TRUE(showsEmptyBox());
    gdpr->OK();
    EXPECT_TRUE(dialog->activeSelf());
}

// The banner is loaded and visible first; otherwise its disappearance after the withdrawal would
// prove nothing.
TEST_F(Consent, WithdrawingStoresZeroTakesTheBannerAwayAndAsksAgain) {
    openDialog();
    gdpr->IAccept();
    gdpr->OK();
    loadAdverts();
    ads().showbaner();
    ASSERT_TRUE(bannerVisible());

    ask->SetActive(true);  // the settings panel's privacy button
    frames(1);
    ASSERT_EQ(EventSystem::get().click("Yes"), EventSystem::ClickResult::Pressed);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(engine::Store().GetInt(GDPRManager::consentKey(), -1), 0);
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(showsEmptyBox());
    EXPECT_FALSE(bannerVisible());
    EXPECT_EQ(callsNamed("Banner.Destroy").size(), 1u);
    // Asking for the banner once more must not bring it back after consent is gone.
    ads().showbaner();
    EXPECT_FALSE(bannerVisible());
}

TEST_F(Consent, DecliningToWithdrawOnlyClosesTheQuestion) {
    // Consent is written straight into the store, bypassing the dialog, so the advert log starts
    // empty and any call found at the end would come from the question.
    engine::Store().SetInt(GDPRManager::consentKey(), 1);
    ask->SetActive(true);
    frames(1);
    ASSERT_EQ(EventSystem::get().click("No"), EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(engine::Store().GetInt(GDPRManager::consentKey()), 1);
    EXPECT_TRUE(Network::calls().empty());
}

TEST_F(Consent, TextsNameTheCompanyExactlyAsWritten) {
    // The expected texts are spelled out in full, so any change of wording, spacing or line break
    // fails.
    EXPECT_EQ(GDPRManager::consentStatement("Acme Games"),
              "I hereby consent to Acme Games disclosure of my device's advertising ID to ad network companies, so "
              "they can server targeted and better ads in this game based on my personal preferences.");
    EXPECT_EQ(GDPRManager::withdrawalNote("Acme Games"),
              "By Checking this box above i understand that i can anytime withdraw my consent from privacy "
              "settings, and can find more information regarding my data privacy and identity of advertising "
              "network companies in Acme Games");
    EXPECT_EQ(GDPRManager::withdrawQuestion("Acme Games"),
              "You have Currently Given your consent to Acme Games's disclosure of the advertising ID of your device "
              "to advertising network companies for the purpose of serving targeted advertisements in the game "
              "based on your personal preferences.\nAre you sure you want to withdraw your consent ? ");

    // The dialogs carry them, and show the company once first opened.
    EXPECT_EQ(object("GdprTxt1")->GetComponent<engine::Text>()->text, GDPRManager::consentStatement(kCompany));
    EXPECT_EQ(object("GdprTxt2")->GetComponent<engine::Text>()->text, GDPRManager::withdrawalNote(kCompany));
    EXPECT_EQ(object("GdprTxt3")->GetComponent<engine::Text>()->text, GDPRManager::withdrawQuestion(kCompany));
    openDialog();
    ask->SetActive(true);
    frames(1);
    EXPECT_EQ(dialog->FindChild("Panel/DEV")->GetComponent<engine::Text>()->text, kCompany);
    EXPECT_EQ(ask->FindChild("Panel/DEV")->GetComponent<engine::Text>()->text, kCompany);
}

TEST_F(Consent, PrivacyLinkOpensOnlyAWebPage) {
    openDialog();
    ASSERT_EQ(EventSystem::get().click("PrivacyPolicyUrl"), EventSystem::ClickResult::Pressed);
    EXPECT_EQ(engine::web().urlOpener().openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    for (const char* refused : {"market://details?id=com.example.runner", "file:///etc/passwd", "javascript:x"}) {
        // The link is replaced on the live component and the handler called directly. The count
        // below stays at 1, the web page opened before the loop, and the refused address must not
        // reach the log either.
        gdpr->PPLink = refused;
        gdpr->PrivacyPolicyUrl();
    }
    EXPECT_EQ(engine::web().urlOpener().openedUrls().size(), 1u);
    EXPECT_FALSE(engine::Log::contains("passwd"));
}

using ConsentAcrossLaunches = FlowFixture;

// A privacy choice survives a game killed moments after it, and the next start asks again.
TEST_F(ConsentAcrossLaunches, AWithdrawalSurvivesAKillRightAfterIt) {
    // No open database may cross the fork.
    engine::InstallStore(std::make_unique<engine::SettingsStore>());
    // The child gets a copy of this process, and the two share only the store file from here on.
    // What the parent reads later must therefore have come through the disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        openStore();
        toMenu();  // a returning player who has consented
        ui().showGdprAsk();
        frames(1);
        // A failed check in the child is invisible to the parent's test run, so it becomes exit
        // code 3, which the WIFSIGNALED check below rejects. _exit skips the exit handlers and
        // buffered output inherited from the parent.
        if (HasFailure() || EventSystem::get().click("Yes") != EventSystem::ClickResult::Pressed) ::_exit(3);
        frames(30);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only death by SIGKILL counts: it proves the child got past the withdrawal and ended without
    // destructors or an orderly close of the store.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // Opened only after waitpid has returned, so the child can no longer be writing.
    openStore();
    EXPECT_EQ(engine::Store().GetInt(GDPRManager::consentKey(), -1), 0);
    loadShort(false);
    EXPECT_GT(framesUntil([&] { return shown(ui().GdprMng); }), 0);
}

}  // namespace
