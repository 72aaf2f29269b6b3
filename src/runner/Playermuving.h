#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

// The player's character on the three-lane track. Forward motion is a translation of the
// object each frame; sideways and vertical motion are the rigid body's velocity, so the
// physics resolves the ground, roofs and obstacles.
class Playermuving : public engine::Component {
public:
    static inline float speedmuving = 15;  // forward speed, units per second of engine time
    static inline bool isplay = false;     // a run is in progress
    static inline engine::Instance<Playermuving> player;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // The two shapes of the runner's capsule: standing, and low for rolls and sneakers.
    struct CapsuleShape {
        engine::Vector3 center;
        float radius;
        float height;
    };
    static constexpr CapsuleShape standingShape{{0, -0.08f, 0}, 0.46f, 1.77f};
    static constexpr CapsuleShape lowShape{{0, -0.45f, 0}, 0.46f, 1.0f};
    void setCapsuleShape(const CapsuleShape& shape);

    // Set by the scene.
    std::vector<engine::Ref<engine::GameObject>> Allplayer;
    engine::Ref<engine::GameObject> vantranform, vantranformgau, vantranformgirl, vantranformdown;
    engine::Ref<engine::GameObject> van, vangau, vangirl, downvan;
    engine::Ref<engine::GameObject> baycao, baycaodai, baycaodai1, baycaodai2;
    engine::Ref<engine::GameObject> biinhxit, biinhxit2, itemeffct;
    engine::Prefab destroicoin;
    engine::Prefab boxeffct;  // the burst where a mystery box is picked up
    engine::Ref<engine::GameObject> magnet, magnet1, magnet2;
    engine::Ref<engine::GameObject> giayleft, giayrigh;
    engine::Ref<engine::GameObject> tagettranformgiayleft, tagettranformgiayright;
    engine::Ref<engine::GameObject> tagettranformgiayleftgau, tagettranformgiayrightgau;
    engine::Ref<engine::GameObject> Rightcheck, LeftCheck;
    engine::Ref<engine::GameObject> checkdie;
    float tranformlimzcheckjump = 0;  // the sneaker jump stops rising 7 units above this
    engine::Ref<engine::GameObject> playermodol;  // the scene's choice; replaced by the saved character

    // Set by the runner itself.
    engine::Ref<engine::Animator> animationPlayer;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CapsuleCollider> capsule;
    float mainvectory = 15;  // sideways speed of a lane change
    float poinstart = 0;     // x where the current lane change began
    float lastvectoryx = 0;  // sideways velocity of the last lane change
    int stylemuving = 0;     // 1 towards +x, 0 towards -x
    float distince = 0;      // sideways distance covered by the current lane change
    bool alowjupm = true;
    bool delayleftright = false;  // after a flight: stay within the outer lanes
    bool touchtheship = false;    // the current lane change hit the side of an obstacle
    bool allowcall = true;        // a flight pickup may be taken
    bool alowcallvan = true;      // a hoverboard rescue may run
    float savethetranformcheckformuvingvoin = 0;  // z the score counts from
    float tranformformuvingwendie = 0;
    engine::Vector3 posisonanimation{0, 0, 0};
    engine::Vector3 rotationanimation{0, 0, 0};
    float timeagainanimation = 0;
    engine::Vector3 gocquay{0, 0, 0};
    std::vector<engine::Ref<engine::GameObject>> vantranformlist, vantranformlistgau, vantranformlistgirl,
        vantranformdownlist;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Lane changes: Muvingleft goes towards +x (the player's right), Muvingright towards -x.
    engine::Coroutine Muvingleft();
    engine::Coroutine Muvingright();
    void Jump();
    engine::Coroutine Muvingdow();

    void Getscore(float value);
    void intheplaysceenmain();
    void muvingtomodelonthestart();
    void clicontheplayagainseleckey();
    void OurtCut();
    void PauseGame();
    void ExitPause();
    void OpenMenu3D();
    void loadinganimation();
    void playagainanimation();
    void setTranformitem();
    // Each figure takes the pose a world that is never drawn owes it (see CharacterPose::felt).
    void poseFigures();
    void loaddatavan();
    void SetVan(bool value);
    void SetFLyLong(bool style);
    engine::Coroutine backtotruposison();
    void runamin();
    void jupamin();
    void gamelost();
    void fixanimation();

    // A hoverboard from the stock, when there is one (a double tap, or a board picked up).
    engine::Coroutine delayfordestroiitemmain();
    void setalowvan();

    // Power-ups on the runner (PlayermuvingPowerups.cpp).
    // A pickup touched by the runner: true when its tag names one (taken or, for a flight
    // that may not start yet, left in place).
    bool OnPickup(engine::GameObject& item);
    void GetGiay();
    void GetIkmagnet();
    // Ends a power-up: the animator parameter goes off, then the effect named by `nameitem`.
    void stopanimationitem(std::string nameitemanimation, std::string nameitem);
    engine::Coroutine delaydestroiitem();
    engine::Coroutine exitdelaydestroiitem();
    engine::Coroutine delaydestroiitemlong();
    engine::Coroutine exitdelaydestroiitemlong();
    engine::Coroutine EffectWenHavaeItem();
    void ExitAllItem();

    engine::Coroutine jumptoleftorright(std::string style);
    engine::Coroutine CheckStop();
    engine::Coroutine delayforjumpdow();
    engine::Coroutine FixJump();

    bool flying() const;

    // What the runner touches, by the other object's tag (PlayermuvingCollisions.cpp).
    void OnCollisionEnter(const engine::Collision& hit) override;
    void OnCollisionStay(const engine::Collision& hit) override;
    void OnCollisionExit(const engine::Collision& hit) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The crash: the run stops and the loss is reported. Also called by the chaser's catch.
    void enterthedie();
    // The dead pose again, without reporting the loss: the revive window has opened.
    void Enterdieinfart();
    void backtodie();
    // The revive paid with keys: the runner stands up above the track and runs on.
    void playnowthehere();
    // After the revive window closed without a revive: back on the start line of the next run;
    // 1 moves the score origin on past the cleared track, 0 puts it at the runner.
    engine::Coroutine playagain(int vlalue);
    // A hoverboard absorbs the crash or side hit, once every 0.81 s.
    engine::Coroutine checkhaveitemvan();
    // Back to where the lane change began, after a side hit: towards -x after a change towards
    // +x, and the mirror image.
    engine::Coroutine backlastpositionright();
    engine::Coroutine backlastpositionleft();
    engine::Coroutine delayanimationwentouchtheship();
    // Holds the dead pose while the chaser's grab plays out after a catch.
    engine::Coroutine DelaytoFixAnimation();
    // The chaser's grab: the runner is caught, facing the officer.
    engine::Coroutine OntheCasth();
    void Inthecatch();

private:
    // One lane towards +x (direction 1) or -x (direction -1).
    engine::Coroutine changeLane(int direction);
    // The creation steps after the character choice; the menu reload repeats them.
    void takeStartPose();
    engine::Coroutine holdModelOnMenu();
    // Runner and model on the start line of the track at the runner's z, model facing the track.
    void placeOnStartLine();
    // The crash, or with `reported` false the dead pose of the revive window.
    void fall(bool reported);
    // Undoes the last lane change: direction 1 after one towards +x, -1 after one towards -x.
    engine::Coroutine bounceBack(int direction);
    void collectCoin(engine::GameObject& coin);
    // The capsule and the side detectors each meet a volume: the runner reacts to the first of
    // its colliders that enters a volume and to the last that leaves it.
    bool firstInside(engine::Collider& volume);
    bool lastOutside(engine::Collider& volume);
    struct Inside {
        engine::Ref<engine::Collider> volume;
        int colliders;
    };
    std::vector<Inside> insideVolumes;
    void setBool(const char* name, bool value);
    engine::Vector3 velocity() const;
    void setVelocity(const engine::Vector3& v);
};
