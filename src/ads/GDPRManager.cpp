/*
 * Runs a consent dialog that halts game time while it is open and records the answer. OnEnable
 * sets the time scale to zero and clears the tick, IAccept sets the tick, and OK acts only once it
 * is set: it stores 1, closes the dialog and calls AdsMNGR to load adverts. The static functions
 * build the storage key and the dialog texts.
 */
#include "ads/GDPRManager.h"

#include <cstdio>

#include "ads/AdsMNGR.h"
#include "engine/analytics/Analytics.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/web/Url.h"
#include "engine/web/Web.h"

namespace {

// Time scale of the game once a dialog that held it still closes.
constexpr float kResumeTimeScale = 0.8f;

void show(const engine::Ref<engine::Image>& image, const std::shared_ptr<const engine::Sprite>& picture) {
    if (image) image->sprite = picture;
}

}  // namespace

// GDPRASK writes 0 under this same key to withdraw, so a change here moves both answers together.
// An identifier "abc" gives "abcGDPR".
std::string GDPRManager::consentKey() { return engine::Config().applicationId + "GDPR"; }

std::string GDPRManager::consentStatement(std::string_view company) {
    return "I hereby consent to " + std::string(company) +
           " disclosure of my device's advertising ID to ad network companies, so they can server targeted and "
           "better ads in this game based on my personal preferences.";
}

std::string GDPRManager::withdrawalNote(std::string_view company) {
    return "By Checking this box above i understand that i can anytime withdraw my consent from privacy settings, "
           "and can find more information regarding my data privacy and identity of advertising network companies "
           "in " +
           std::string(company);
}

std::string GDPRManager::withdrawQuestion(std::string_view company) {
    return "You have Currently Given your consent to " + std::string(company) +
           "'s disclosure of the advertising ID of your device to advertising network companies for the purpose of "
           "serving targeted advertisements in the game based on your personal preferences.\n"
           "Are you sure you want to withdraw your consent ? ";
}

void GDPRManager::Start() {
    if (DEV) DEV->text = engine::Config().companyName;
}

void GDPRManager::OnEnable() {
    // Logs the scale as it was before it is set to zero below; %g drops trailing zeros, so 1.0 is
    // written as 1.
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(engine::Time::timeScale));
    engine::Log::info(scale);
    engine::Time::timeScale = 0;
    // The withdraw dialog can open this one again, and a tick from an earlier opening must not
    // count.
    Accepted = false;
    show(IAcceptBTN, IAcceptNotChecked);
    show(okBTN, OkGrey);
}

// Sets a fixed scale; the one in force when the dialog opened is not restored.
void GDPRManager::OnDisable() { engine::Time::timeScale = kResumeTimeScale; }

void GDPRManager::IAccept() {
    show(IAcceptBTN, IAcceptChecked);
    show(okBTN, OkGreen);
    Accepted = true;
}

void GDPRManager::OK() {
    if (!Accepted) return;
    // A privacy choice is on storage as soon as it is made.
    engine::Store().SetInt(consentKey(), 1);
    engine::Store().Save();
    // Game time resumes through OnDisable when the dialog closes.
    gameObject().SetActive(false);
    engine::Analytics::CustomEvent("GDPR_Accipted:OK", {{"GDPR_Accipted", std::string("OK")}});
    if (AdsMNGR::Instance) AdsMNGR::Instance->RecBanner();
}

void GDPRManager::PrivacyPolicyUrl() {
    // A web page in the browser, nothing else: the store's market scheme is not for this link.
    const auto verdict = engine::Url::check(PPLink, {"http", "https"});
    // A refused link only leaves its reason in the log, and no browser opens.
    if (verdict != engine::Url::Verdict::Allowed) {
        engine::Log::info("Privacy policy: " + engine::Url::describe(verdict, PPLink));
        return;
    }
    engine::web().openURL(PPLink);
}
