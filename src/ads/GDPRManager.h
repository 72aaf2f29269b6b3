#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"

// The consent dialog: the game stands still behind it until the player ticks the box and
// confirms; only then may adverts be requested. Each opening starts with the box empty.
class GDPRManager : public engine::Component {
public:
    // Scene editor: the pictures of the box and of the confirm button, the two widgets that
    // show them, the privacy-policy page and the company name line.
    std::shared_ptr<const engine::Sprite> IAcceptChecked;
    std::shared_ptr<const engine::Sprite> IAcceptNotChecked;
    std::shared_ptr<const engine::Sprite> OkGreen;
    std::shared_ptr<const engine::Sprite> OkGrey;
    engine::Ref<engine::Image> IAcceptBTN;
    engine::Ref<engine::Image> okBTN;
    std::string PPLink;
    engine::Ref<engine::Text> DEV;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The consent box was pressed; there is no untick.
    void IAccept();
    // The confirm button: with the box ticked, stores the consent, closes and asks for adverts.
    void OK();
    // Opens the privacy-policy page in the player's browser.
    void PrivacyPolicyUrl();

    // The store entry holding the answer: the game's identifier followed directly by "GDPR";
    // 1 consent given, 0 (or absent) not given.
    static std::string consentKey();

    // The three texts of the dialogs, with the company name C.
    static std::string consentStatement(std::string_view company);
    static std::string withdrawalNote(std::string_view company);
    static std::string withdrawQuestion(std::string_view company);

private:
    bool Accepted = false;
};
