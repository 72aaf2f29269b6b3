#include "runner/emty.h"

#include "engine/core/Transform.h"
#include "runner/IkEmty.h"
#include "runner/Playermuving.h"
#include "runner/folow.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

using engine::Coroutine;

namespace {

// Once the chaser has given up, it drops back this much each round, so it is 10 units
// behind (out of sight behind the camera) after the 100 rounds it is given.
constexpr float kDropBackStep = 0.08f;

}  // namespace

void emty::ResetClassWide() {
    emtyplayer = nullptr;
    die = 1;
    alowcallhere = true;
    isactac = false;
}

void emty::Awake() {
    emtyplayer = this;
    alowcallhere = true;
    amin = GetComponent<engine::Animator>();
    if (amin) amin->DeclareBools({"play", "cut", "jump"});
    // The chase at the start of every run.
    engine::Coroutine::keepFrames(1, [this] { return animationrunplay(); });
    isactac = false;
    con = gameObject().FindChild("police");
    die = 1;
}

// After the frame's follow has placed the chaser: before it, a runner on the move is always a
// frame's travel further ahead than the chaser's last place, and a chaser held 2 behind would
// never count as arrived.
void emty::LateUpdate() {
    if (!isactac || !playertaget) return;
    if (transform().position().z >= playertaget->transform().position().z - 2) {
        setBool("play", false);
        isactac = false;
    }
}

void emty::setBool(const char* name, bool value) {
    if (amin) amin->SetBool(name, value);
}

// ---- stumbles and the catch ----

void emty::startatact() {
    ++die;
    if (die != 2) return;
    OnanimationCash();
    // On a hoverboard the grab plays but the run goes on.
    if (!Manageritem::van) {
        if (UImanager::uimanager) UImanager::uimanager->Lost();
        if (Playermuving* runner = Playermuving::player.get()) {
            runner->enterthedie();
            runner->StartCoroutine(runner->DelaytoFixAnimation());
        }
    }
    die = 0;
}

Coroutine emty::alowcalltheactact() {
    // The contacts of one side hit come within a few physics steps: they count once.
    alowcallhere = false;
    co_await engine::seconds(0.1f);
    alowcallhere = true;
}

void emty::OnanimationCash() {
    setBool("cut", true);
    Playermuving* runner = Playermuving::player.get();
    if (runner) runner->StartCoroutine(runner->OntheCasth());
    // In the left lane the chaser grabs from the runner's right with its right hand; elsewhere
    // from the left with its left hand.
    const bool leftLane = runner && runner->transform().position().x <= -2;
    folow::distance = 0.5f;
    if (leftLane) {
        IkEmty::iklegth1 = 1;
        folow::height1 = 0.5f;
        if (runner) runner->Inthecatch();
        transform().setEulerAngles({0, -160, 0});
    } else {
        IkEmty::iklegth = 1;
        folow::height1 = -1.3f;
        if (runner) runner->Inthecatch();
        transform().setEulerAngles({0, 120, 0});
    }
}

// ---- the chase ----

Coroutine emty::approach() {
    for (int i = 0; i < 100 && folow::distance > 2; ++i) {
        folow::distance -= 0.2f;
        co_await engine::seconds(0.001f);
    }
}

Coroutine emty::intheplay() {
    if (con) con->SetActive(true);
    setBool("play", true);
    StartCoroutine(approach());
    co_return;
}

Coroutine emty::animationrunplay() {
    if (con) con->SetActive(true);
    const engine::CoroutineId running = StartCoroutine(approach());
    if (isRunning(running)) {
        auto approached = [this, running] { return !isRunning(running); };
        co_await engine::until(approached);
    }
    setBool("play", true);
    int i = 0;
    co_await engine::seconds(0.2f);
    while (i <= 30) {
        ++i;
        co_await engine::seconds(0.2f);
    }
    // A crash stopped the run while the chaser was close: it stays where it is.
    if (!Playermuving::isplay) co_return;
    die = 0;
    co_await engine::seconds(2);
    for (int round = 0; round < 100 && folow::distance < 10; ++round) {
        folow::distance += kDropBackStep;
        co_await engine::seconds(0.01f);
    }
    if (Playermuving::isplay && con) con->SetActive(false);
}

void emty::exittheactack() {
    die = 0;
    if (con) con->SetActive(false);
}

void emty::Agan() {
    transform().Translate({0, 0, -10}, engine::Space::World);
    isactac = true;
    alowcallhere = true;
    die = 1;
}

void emty::ResutTranformemty() {
    folow::distance = 10;
    IkEmty::iklegth = 0;
    IkEmty::iklegth1 = 0;
    folow::height1 = 0;
    transform().setEulerAngles({0, 0, 0});
    setBool("cut", false);
}

// ---- small controls ----

void emty::actac() { isactac = true; }
void emty::actacisfolowplayer() { setBool("play", true); }
void emty::jump() { setBool("jump", true); }
void emty::ExitJump() { setBool("jump", false); }

void emty::OnthePause() {
    if (amin) amin->setEnabled(false);
}

void emty::OntheResume() {
    if (amin) amin->setEnabled(true);
}
