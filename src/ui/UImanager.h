#pragma once
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/core/Show.h"
#include "engine/ui/Widgets.h"
#include "engine/runtime/Runtime.h"

// The game flow: the loading screen, the main menu, the start and the in-run display of a run,
// the loss with its revive offer, the results and the new best score, the restart in place and
// the way home. Screens are panels shown and hidden; their buttons call the public operations.
class managerdata;

class UImanager : public engine::Component {
public:
    static inline engine::Instance<UImanager> uimanager;
    static inline int coinmuving = 0;  // score of the run
    static inline int coin = 0;        // coins of the run
    static inline bool getvan = true;  // false for a while after a revive: no hoverboard by double tap
    static inline bool selectkey = false;  // the revive button was pressed in this revive window
    static inline int coinforuplv = 5000;  // score at which the game speeds up next
    static void ResetClassWide() {
        uimanager = nullptr;
        coinmuving = 0;
        coin = 0;
        getvan = true;
        selectkey = false;
        coinforuplv = 5000;
    }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // State of the flow.
    int needkey = 0;           // keys asked in this revive window
    bool Closebox = true;      // the mystery box panel may be closed
    bool alowopen = true;      // the mystery box may be opened
    bool DevMode = true;       // short loading: the menu comes at step 6 instead of 99
    int frameRate = 60;
    int checkthedie = 0;       // losses in this run, revives included; sets the revive price
    int savedcoin = 0;         // of this run's coins, those already added to the coins owned
    bool calll = false;        // the play-again button may act
    bool alowcall = false;     // a loss may open a new revive window
    bool showthenewsocore = false;  // this loss set a new best score
    int showbane = 0;          // revive windows opened since the last interstitial advert
    bool buyitemboxintheshop = false;  // the open mystery box was bought in the shop
    std::vector<engine::Ref<engine::GameObject>> showlisChaRacTer;  // models of the new-high-score screen
    float cahe = 0;            // engine seconds since the download cache was last cleared
    float deltaTime = 0;       // smoothed frame time for the frames-per-second display

    // Set by the scene.
    engine::Ref<engine::GameObject> showPlayeronlost;  // 3D character beside the results
    engine::Ref<engine::Text> cointxt;                 // in-run score
    engine::Ref<engine::Button> btnplay;               // the main menu's play button
    engine::Ref<engine::Text> yourcoinmuving;          // results: best score
    engine::Ref<engine::Text> yourcoinmuvingnow;       // results: this run's score, counting up
    engine::Ref<engine::Text> yourcoin;                // results: coins owned
    engine::Ref<engine::Text> yourcoinnow;             // results: this run's coins, counting up
    engine::Ref<engine::Text> yourkeytxt;              // results: keys owned
    engine::Ref<engine::Text> newsoccoretxt;           // the new best score
    engine::Ref<engine::Text> yourkey;                 // revive panel: keys owned
    engine::Ref<engine::Text> yourkeyneed;             // revive panel: keys asked
    engine::Ref<engine::Text> coinmain;                // in-run coins
    engine::Ref<engine::Animator> amin;                // the camera rig's animator, fetched at start
    engine::Ref<engine::GameObject> camerafolow;       // camera rig with the parameters "play" and "again"
    engine::Ref<engine::GameObject> paneloading;       // loading screen
    engine::Ref<engine::GameObject> panellost;         // results panel
    engine::Ref<engine::GameObject> panelseleckey;     // revive panel
    engine::Ref<engine::GameObject> panelcoin;         // in-run display
    engine::Ref<engine::GameObject> newcoinmaxmung;    // new-best-score banner
    engine::Ref<engine::Slider> timerforkey;           // revive countdown bar
    engine::Ref<engine::Slider> Ontheloading;          // loading progress bar
    engine::Ref<engine::Slider> timer;                 // developer time-scale slider
    // Power-up timer bars: hoverboard, magnet, double coins, sneakers, jetpack.
    engine::Ref<engine::Slider> timeriteam, timeriteamhut, timeriteamx2, timeriteamgiay, timeriteambay;
    engine::Ref<engine::Text> showhighscoreinpanellost;  // best score on the results panel
    engine::Ref<engine::Button> Playagainshowhide;       // the results panel's play-again button
    engine::Ref<engine::GameObject> GdprMng;             // consent dialog
    engine::Ref<engine::GameObject> GdprAsk;             // consent withdrawal dialog
    engine::Ref<engine::GameObject> UIHowToPlay;         // tutorial overlay
    engine::Ref<engine::GameObject> BtnPause;            // pause button
    engine::Ref<engine::GameObject> notinapkey;          // notice: the keys do not suffice
    engine::Ref<engine::GameObject> Lischaracter;        // parent of the new-high-score screen's models
    engine::Ref<engine::GameObject> opennewHideSocore;   // new-high-score screen
    engine::Ref<engine::GameObject> panelbox;            // mystery box panel
    engine::Ref<engine::Text> showvan, showvan1;         // main menu: hoverboards owned
    engine::Ref<engine::Text> showcoin, showkey;         // main menu: coins and keys owned
    engine::Ref<engine::GameObject> showbuyvaninthemain;  // main menu hoverboard purchase box
    engine::Ref<engine::GameObject> showsetting;         // settings panel
    engine::Ref<engine::GameObject> panelmain;           // main menu
    engine::Ref<engine::Image> notshowsound;             // mark shown while the sound is off
    engine::Ref<engine::Text> showsown;                  // sound switch caption
    engine::Ref<engine::GameObject> shoppanel;           // shop of upgrades and consumables
    engine::Ref<engine::Button> btnitemfly;              // in-run headstart button
    engine::Ref<engine::Text> SHOW;                      // frames per second
    engine::Ref<engine::Text> gettex;                    // distance left to the best score

    void Awake() override;
    void Start() override;
    void Update() override;

    // Start-up, loading and the main menu.
    void SetingInStart();
    engine::Coroutine Loadingonthestart();
    void awakemainmenu();

    // A run.
    void play();
    engine::Coroutine Playdelay();
    void Geetcoin();

    // The loss and the revive window.
    void Lost();
    engine::Coroutine delayforAgain();
    void ontheseleckey();
    void showNorinnapkey();
    void Hidenotinnapkey();
    engine::Coroutine Delayvankey();
    void playnowintheseleckey();
    // Keys asked for the revive after the n-th loss of a run: 1, 2, then 2 to the power n.
    static int revivePrice(int losses);

    // Results and the new best score.
    engine::Coroutine playopenmenumainsocore();
    void tabtabcontinued();
    engine::Coroutine taptocontinuedinthenewsocore();
    engine::Coroutine delayforcoinmuving(int value, int value1);
    void LoaDingcharacterOnshowNewHideSocore();
    void GetAllValueToPanelCoinLost();

    // After the results.
    void playAgain();
    engine::Coroutine playagain();
    void Again();
    void gotohome();
    void ExitGame();

    // Small operations bound to buttons and sliders.
    void Ontherchangetimer();
    void ShowCharacterLost(bool value);
    void showGdprAsk();

    // The sound switch.
    void changesound();
    void LoadDataSound();
    void cliconthesetting();
    void closeonthesetting();

    // Power-up timer bars (UImanagerBars.cpp): each bar is its power-up's clock, one tick per
    // 0.1 s of engine time. The frames of the five bars, in the order of the sliders; set by the scene.
    engine::Ref<engine::GameObject> panelslidervan, panelsliderhut, panelsliderx2, panelslidergiay, panelsliderbay;
    bool alowdelay = true;  // false while a second hoverboard takes over from the first
    int valuex2 = 0;        // the magnet bar's fill
    engine::Coroutine delayslideritem(int value, std::string nameitem);
    engine::Coroutine delayslideritemhut(int value);
    engine::Coroutine delayslideritemx2(int value);
    engine::Coroutine delayslideritemgiay(int value);
    engine::Coroutine delayslideritembay(int value);
    void DeleteAllSlider();
    // Ticks of an upgradable power-up at an upgrade level: 10 s, and 3 s more per level.
    static int Getvalueslider(int value);

    // The shop of upgrades and consumables, the main menu's hoverboard box and the in-run
    // headstart button (UImanagerShop.cpp). Set by the scene.
    engine::Ref<engine::GameObject> panel_main_shop;   // the page of upgrades and consumables
    engine::Ref<engine::GameObject> panel_Earm_Coin;   // the page of free coins
    engine::Ref<engine::Text> txtkeyinshop, txtcoininshop;  // the shop's balances
    engine::Ref<engine::Text> counHoverboard;          // hoverboards owned, on the shop's tile
    engine::Ref<engine::Text> showyouhaveHeadstar;     // headstarts owned, on the shop's tile
    engine::Ref<engine::Text> showtextog_facebook;     // caption of the free-coins page
    // Upgrade tiles, each with the children "Slider" (the level) and "txtseo" (the next price).
    engine::Ref<engine::Image> imgjetpack, imgSuperSneakers, imgSuperMagnet, imgX2Coin;
    engine::Ref<engine::Image> imgHoverboard, MysteryBox, imgheadstart;  // consumable tiles
    engine::Ref<engine::Animator> layoutamin;          // the tile enlarged now; none at first
    engine::Ref<engine::Slider> jetpackslider;         // level bar of the tile drawn last
    engine::Ref<engine::Text> gettx;                   // price text of the tile drawn last
    engine::Ref<engine::GameObject> panelshowitem;     // the headstart button's holder, parameter "clic"
    engine::Ref<engine::Text> CountItemFly;            // headstarts owned, on the button
    bool delayforgetitemfly = true;                    // the headstart button may act

    static constexpr int kHoverboardPrice = 300;
    static constexpr int kMysteryBoxPrice = 500;
    static constexpr int kHeadstartPrice = 2000;
    // Upgrades stop here; a level stored above it by an older game is used as it is.
    static constexpr int kTopLevel = 6;

    void onpenshop();
    void onpenshopEarm();
    void CloseShop();
    void BuyitemJetpack();
    void BuyitemSuperSneakers();
    void BuyitemSuperMagnet();
    void BuyitemX2();
    void ClicBuyHoverboardInShop();
    void ClicBuyMysteryBox();
    void ClicBuyHesdstart();
    void ClicItemJetpack();
    void ClicItemSuperSneakers();
    void ClicItemSuperMagnet();
    void ClicItemX2();
    void OpenBigMenuHoverboard();
    void OpenBigMenuMysteryBox();
    void OpenBigMenuHeadstart();
    void loaditem();
    void loadatherimg(engine::Image* img, int valuelv, int valueprice);
    void setanimation(engine::Image* animation);

    void openbuyvan();
    void closebuyvan();
    void clicthebtnbuyvan();

    void showitembuyflylong();
    engine::Coroutine timerforshowbtnitem();
    void ClicOnFly();
    engine::Coroutine GetFlyItem();
    void OnOpenFlyAgain();

private:
    // A label keeps its text when it already reads the same: the HUD writes its numbers every frame.
    static void write(const engine::Ref<engine::Text>& text, std::string_view value) {
        if (text && text->text != value) text->text.assign(value);
    }
    // `prefix` and then `value` in decimals.
    static void write(const engine::Ref<engine::Text>& text, long value, std::string_view prefix = {}) {
        char line[64];
        const std::size_t n = std::min(prefix.size(), sizeof line - 24);
        std::copy_n(prefix.data(), n, line);
        const char* end = std::to_chars(line + n, line + sizeof line, value).ptr;
        write(text, std::string_view(line, static_cast<std::size_t>(end - line)));
    }

    // The screens at start-up and back at the menu; `loading` starts the loading screen.
    void resetScreens(bool loading);
    void endLoading();
    // The revive paid with keys; false when the keys do not suffice.
    bool tryRevive();
    void endOfRun();
    // Shows the results panel with the best score, the balances and the run's counts running.
    void openResults();
    // The main menu's hoverboards, coins and keys.
    void showMenuBalances();
    // The shop's key and coin balances, and on every tile whether the coins reach its price.
    void showShopBalances();
    // Buys the next level of the upgrade kept under `level`, drawn on `tile`.
    void buyUpgrade(int (managerdata::*level)() const, void (managerdata::*raise)(int), engine::Image* tile);
    // The headstart button enabled or not, image and button together.
    void enableHeadstart(bool enabled);
};
