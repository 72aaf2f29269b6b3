#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/runtime/Runtime.h"

// Side of the track an obstacle is placed on.
enum class stylecreate { left = 0, betten = 1, righ = 2 };

// Where a coin row starts: a lane on the ground, a lane over the trains, or where the last row ended.
enum class stylecreatecoinposisition { left = 0, bettwen = 1, right = 2, leftup = 3, betwenup = 4, rightup = 5, foritemfle = 6 };

// How a coin row runs: straight, a diagonal to either side, or an arc over an obstacle.
enum class stylecreatecoin { line = 0, backtolef = 1, backtoright = 2, up = 3 };

// Where a pickup lies: a lane on the ground or over the trains, the height of the last pickup, or
// high up where only a jump from a roof reaches.
enum class createitemposition {
    lef = 0,
    righ = 1,
    betten = 2,
    lefup = 3,
    righup = 4,
    bettenup = 5,
    jumpleft = 6,
    jupmrifht = 7,
    jumpbetten = 8,
    jumpupleft = 9,
    jumpupright = 10,
    jumpupbetten = 11,
};

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// Keeps an endless railway ahead of the runner from a ring of pooled pieces, puts one of fifteen
// prebuilt obstacle groups in front of it every 80 units, lays the coins and pickups, and clears
// the way after a crash. Nothing is created for the track during a run: pieces and groups are
// only moved, shown and hidden.
class Makesupway : public engine::Component {
public:
    static inline engine::Instance<Makesupway> makemap;
    static inline float checkshowx = 100;  // the runner z at which the next piece is laid
    static inline float backtobehigh = 1;  // sign of the move that brings a drawn group ahead
    static inline bool isnewgame = false;  // this installation has never lost a run
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Track pieces, set by the scene.
    engine::Ref<engine::GameObject> Map1, Map2, Map4, Map5, Map6hamcho;
    engine::Prefab makesupwaymap3;  // the 40-unit piece; two copies fill each of three slots
    engine::Ref<engine::GameObject> tha1, th2, th3;  // scenery variants, one shown at a time
    engine::Ref<engine::GameObject> MapHowToPlay;    // the tutorial course of a first game
    engine::Ref<engine::GameObject> makesupway;      // the track root; start-up only lays while it exists
    ObjectList hidecoin;                             // hidden at every reset

    // Obstacle templates, set by the scene.
    engine::Prefab makeemtyshipdie1, makeemtyshipdie2;  // standing trains, ten of each in turn
    engine::Prefab makeemtyship;                        // low-set train with a ramp
    engine::Prefab makeemtyshipdiemuving;               // train that rolls towards the runner
    engine::Prefab makeembars_smore, makeembars_big, makeembars_biger;
    engine::Prefab makeembridge, makeembridgeleft, makeembridgerigh;
    engine::Prefab powerpoles;

    // Coin and pickup templates, set by the scene.
    engine::Prefab makeitemcoin;
    engine::Prefab makeitemx2coin, makeitemnhay, makeitemhutcoin, makeitembay, makeitembaylong, makeitemkey,
        makeitembox, makeitemvan;

    float muving = -300;     // how far every obstacle is pushed back at a reset
    float timedelay = 0.2f;  // seconds between the rows of a coin layout

    // Laying the track.
    engine::Vector3 location{0, 0, 0};  // z where the next piece goes
    float addlocation = 0;
    int valueofmap = 0;  // next slot of the ring of eight
    float checkshow = 0;  // the runner's z this frame
    float distinctplayer = 30;
    float distinct = 0;
    float DistanceTranslate = 0;
    int lasrandum = 0;  // the draw before, never drawn twice in a row
    bool call = true;   // at most one group every 0.5 s
    ObjectList map2, map21, map22;  // the pairs of 40-unit copies

    // Obstacle groups.
    ObjectList allemty;
    ObjectList mapemty1, mapemty2, mapemty3, mapemty4, mapemty5, mapemty6, mapemty7, mapemty8, mapemty9,
        mapemty10, mapemty11, mapemty12, mapemty13, mapemty14, mapemty15;
    engine::Prefab makeemtyshipdie;  // the standing-train template in use
    int cchangeship = 0;
    engine::Vector3 locationemty{0, 0, 0};

    // Coins and pickups.
    engine::Vector3 tranformcoin{0, 0, 0};
    engine::Vector3 tranformitem{0, 0, 0};
    ObjectList ManagerAllcoin;
    ObjectList ManagerAllitem;
    engine::Vector3 tranformiteflybt{0, 0, 0}, tranformiteflyl{0, 0, 0}, tranformiteflyr{0, 0, 0};
    bool AlowlcreatecoinforFly = true;
    engine::Ref<engine::GameObject> coinend;  // last coin of the latest jetpack trail
    bool ismakecoin = true;

    // Resets.
    bool alowback = true;

    void Awake() override;
    void Update() override;

    // Laying the track.
    engine::Coroutine CheckshowGameOject();
    engine::Coroutine randumallmap();
    void randumtheemty();
    engine::Coroutine Randummap(int group);
    void Getthac();

    // Obstacle groups. emty4 starts the chain that builds all fifteen, one step per frame.
    engine::Coroutine emty4(float tranformz);
    void Addallitem(const ObjectList& group);
    // Room in `allemty` for every obstacle of the fifteen groups.
    void makeRoomForGroups();
    // Builds the coin layouts and keeps frames for their rows, before any run lays them.
    void prepareCoinLayouts();
    void Enable();
    // Group N's list, or null for a number that names no group.
    ObjectList* mapemty(int group);

    // Coins and pickups.
    engine::Coroutine Createcoinformap(int map, float tranormzz);
    engine::Coroutine Createitem(int value, float tranformz, stylecreatecoin style, stylecreatecoinposisition styleposison);
    engine::Coroutine createallitem(float transformz, createitemposition stylecreate);
    engine::Coroutine CreaTeCoinInmap5();
    engine::Coroutine CreateCoinWenDie(float ztranform);
    engine::Coroutine creacoinforitemfly(float tranformzst);
    engine::Coroutine createcoinforitemflylong(float tranformzst);

    // Resets.
    engine::Coroutine MuvingbackAllemtyWendie();
    engine::Coroutine MuvingbackAllemtyWenhaveitemVan(bool checkvan);
    engine::Coroutine Delaydestroi();
    // The runner calls this when a flight ends; the track keeps nothing that a flight changed.
    void Backshipitem() {}

    // One row or pickup of a coin layout.
    struct CoinPlacement;

private:
    float delayy = 0;  // wait between the steps of a group build; 0 is one frame

    int drawgroup(int count);
    bool behindrunner(const engine::GameObject* piece) const;
    void placeopeninggroup(int group);
    engine::Coroutine gateopen();
    engine::Coroutine emty(int group, float tranformz);
    void createemty(std::string_view name, stylecreate style, std::string_view namemap);
    ObjectList* findmapemty(std::string_view namemap);
    void lay(const engine::Prefab& prefab, const engine::Vector3& at, ObjectList* into);
    engine::Coroutine layout(const std::vector<CoinPlacement>* placements, float basez);
    void smoothbend(ObjectList& trail, int from, int to);
    void movegroupsback();
    void clearahead();
    void runneron(float past);
    engine::Coroutine allowbackagain();
};
