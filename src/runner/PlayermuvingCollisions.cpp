// What the runner does when it touches something: landing, the bounce off the side of an
// obstacle, the stumble that calls the chaser, the crash, the hoverboard rescue, coins and the
// camera zones; and the runner's part of the revive and of the reset after a lost run.
#include <algorithm>
#include <string>
#include <string_view>

#include "audio/Soundmanager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/Camerafolow.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "track/Tags.h"
#include "track/TrackLayout.h"
#include "ui/UImanager.h"

using engine::Collider;
using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;
using engine::math::Clamp;

namespace {

// The sides of trains, barrier posts, bridge piers and poles: a side hit, not a crash.
bool sideHit(std::string_view tag) { return tag == tags::kShip || tag == tags::kShipnotdie || tag == tags::kThanhchan || tag == tags::kCau; }

// Does nothing when there is no Soundmanager; the other small helpers here check their target the
// same way, so contacts also work in a scene without sound, camera or chaser.
void siren() {
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayPoliceSound();
}

void shakeCamera() {
    if (Camerafolow* camera = Camerafolow::camfolowplayer.get()) camera->StartCoroutine(camera->Effect());
}

void rigHeight(float height) {
    if (Perencamera* rig = Perencamera::managerscen.get()) rig->height = height;
}

// The chaser counts the stumble (a catch at the second), ignores the other contacts of the same
// hit for a moment and closes in.
void callChaser() {
    emty* chaser = emty::emtyplayer.get();
    if (!chaser) return;
    chaser->startatact();
    chaser->StartCoroutine(chaser->alowcalltheactact());
    chaser->StartCoroutine(chaser->animationrunplay());
}

}  // namespace

// ---- solid contacts ----

void Playermuving::OnCollisionEnter(const engine::Collision& hit) {
    // The run flag is tested on entry alone. A crash or a rescue clears it, so further contacts of
    // the same hit are dropped here, while the rest of a call already under way still runs.
    if (!isplay || !hit.gameObject) return;
    // A copy: the reactions below may end the run and change the scene.
    const std::string tag = hit.gameObject->tag;
    const bool side = sideHit(tag);
    const float y = transform().position().y;
    // Whatever the runner lands on is ground for the next jump; below 5 a flight's landing is over.
    if (y < 5) delayleftright = false;
    // Any contact during a run allows the next jump, at any height and with any tag, so this
    // stands before the height test below.
    alowjupm = true;
    setBool("down", true);
    if (tag == tags::kWall) runamin();
    // High above the track (in flight) a contact only allows the next jump.
    if (y >= 7) return;
    if (tag == tags::kMai) {
        runamin();
        Manageritem::baycoin = false;
    }
    // The siren sounds even in flight, but only a runner on the track pays for the contact: with a
    // board the rescue takes it, without one the run ends. The power-up effects go and the chaser
    // is called before enterthedie stops the run.
    if (tag == tags::kDie) {
        siren();
        if (!flying()) {
            show(downvan, false);
            if (!Manageritem::van) {
                ExitAllItem();
                shakeCamera();
                callChaser();
                enterthedie();
            } else {
                StartCoroutine(checkhaveitemvan());
            }
        }
    }
    if (side) {
        shakeCamera();
        StartCoroutine(delayanimationwentouchtheship());
        // The lane change is reversed at its own speed and any vertical motion is dropped. After a
        // change at +15 the runner moves at -15 and backlastpositionright watches for the starting
        // x; after -15 it is the mirror image. A value of 0 starts neither bounce.
        setVelocity({-lastvectoryx, 0, 0});
        if (lastvectoryx > 0) StartCoroutine(backlastpositionright());
        if (lastvectoryx < 0) StartCoroutine(backlastpositionleft());
        // The lane change's stop check sees this and leaves the motion to the bounce.
        touchtheship = true;
    }
    // The front of a train counts here but is no side hit: it ends the long-flight flag and,
    // without a board, starts backtotruposison, yet it never uses up a board. checkhaveitemvan
    // returns at once when there is no board.
    if (side || tag == tags::kHeadship) {
        Manageritem::baylongcoin = false;
        if (!Manageritem::van) StartCoroutine(backtotruposison());
        if (side) StartCoroutine(checkhaveitemvan());
    }
    // Gravity stays off while the runner touches this surface; OnCollisionExit turns it back on.
    if (tag == tags::kUpcamera) {
        backtodie();
        if (rb) rb->useGravity = false;
    }
    // The stumble: the contacts of one hit count once, and on a board the chaser stays away.
    if (side && !flying() && emty::emtyplayer && emty::alowcallhere) {
        siren();
        // A rescue started above clears the board flag only after its waits, about 0.31 s later,
        // so the board that absorbs this hit still keeps the chaser away.
        if (!Manageritem::van) callChaser();
    }
}

// Unlike the enter handler, this one has no run check, so it also acts between runs. While contact
// with a wall or a train's front lasts, it keeps renewing the right to jump and the running
// animation.
void Playermuving::OnCollisionStay(const engine::Collision& hit) {
    if (!hit.gameObject) return;
    const std::string_view tag = hit.gameObject->tag;
    if (tag == tags::kWall || tag == tags::kHeadship) {
        alowjupm = true;
        runamin();
    }
    if (tag == tags::kTaungang) backtodie();
}

void Playermuving::OnCollisionExit(const engine::Collision& hit) {
    // Not tied to the run flag: gravity must come back even if the run ended while the runner was
    // still touching the surface.
    if (hit.gameObject && hit.gameObject->tag == tags::kUpcamera && rb) rb->useGravity = true;
}

// ---- trigger volumes: taken whether or not a run is in progress ----

bool Playermuving::firstInside(Collider& volume) {
    // A coin or pickup can be destroyed while the runner is inside it. Entries whose reference has
    // gone empty are removed first, so they leave no stale count behind.
    std::erase_if(insideVolumes, [](const Inside& in) { return !in.volume; });
    for (Inside& in : insideVolumes)
        if (in.volume == &volume) return ++in.colliders == 1;
    // The first collider in stores a count of 1 and returns true. A side detector entering the
    // same volume raises it to 2 and returns false, so one coin is not collected twice.
    insideVolumes.push_back({&volume, 1});
    return true;
}

bool Playermuving::lastOutside(Collider& volume) {
    const auto it = std::find_if(insideVolumes.begin(), insideVolumes.end(),
                                 [&](const Inside& in) { return in.volume == &volume; });
    // An exit with no recorded entry counts as the last one, so the zone's reset still happens.
    // Otherwise the count falls: from 2 to 1 gives false, from 1 to 0 removes the entry and gives
    // true.
    if (it == insideVolumes.end()) return true;
    if (--it->colliders > 0) return false;
    insideVolumes.erase(it);
    return true;
}

void Playermuving::OnTriggerEnter(Collider& other) {
    // Later colliders of the runner entering the same volume are ignored, which keeps coins,
    // pickups and camera zones to one reaction per visit.
    if (!firstInside(other)) return;
    GameObject& volume = other.gameObject();
    const std::string_view tag = volume.tag;
    if (tag == tags::kCoin) {
        collectCoin(volume);
    } else if (tag == tags::kBackmap) {
        rigHeight(1);
        if (Makesupway* track = Makesupway::makemap.get()) track->StartCoroutine(track->CreaTeCoinInmap5());
    } else if (tag == tags::kDown) {
        setBool("jump", true);
    } else if (tag == tags::kDowleft) {
        rigHeight(0);
    } else {
        // The result is not used. A flight pickup that was refused stays in place and is offered
        // again only after all the runner's colliders have left it and one enters anew.
        OnPickup(volume);
    }
}

void Playermuving::OnTriggerStay(Collider& other) {
    GameObject& volume = other.gameObject();
    // A crash or a rescue sets the camera height to 3; as long as the runner stays in this zone,
    // each report puts it back to 1.
    if (volume.tag == tags::kBackmap) rigHeight(1);
    // Removal only: the coin was already counted by collectCoin on entry, so nothing is added here
    // or on exit.
    if (volume.tag == tags::kCoin) GameObject::Destroy(&volume);
}

void Playermuving::OnTriggerExit(Collider& other) {
    if (!lastOutside(other)) return;
    GameObject& volume = other.gameObject();
    if (volume.tag == tags::kBackmap || volume.tag == tags::kDowleft) rigHeight(3);
    if (volume.tag == tags::kCoin) GameObject::Destroy(&volume);
}

void Playermuving::collectCoin(GameObject& coin) {
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayCoinSound();
    // The burst is parented to the runner so that it travels along instead of staying behind where
    // the coin was.
    if (GameObject* burst = GameObject::Instantiate(destroicoin, coin.transform().position(), transform().rotation()))
        burst->transform().SetParent(&transform());
    // Two coin names end the flights: collecting "coinend" ends the short one and "coinendtem2"
    // the long one. Renaming these coins would leave the runner without that way down.
    if (coin.name == "coinend") StartCoroutine(exitdelaydestroiitem());
    if (coin.name == "coinendtem2") StartCoroutine(exitdelaydestroiitemlong());
    GameObject::Destroy(&coin);
    // A coin is worth 1, or 2 while double coins run.
    UImanager::coin += Manageritem::x2coin ? 2 : 1;
}

// ---- the crash ----

void Playermuving::fall(bool reported) {
    // The revive window's version leaves the velocity alone and skips the loss report below;
    // everything else is the same for both.
    if (reported) setVelocity({0, 0, 0});
    rigHeight(3);
    // With the run flag off, OnCollisionEnter ignores later contacts, so they cannot report the
    // loss again.
    isplay = false;
    if (emty* chaser = emty::emtyplayer.get()) chaser->OnanimationCash();
    if (reported && UImanager::uimanager) UImanager::uimanager->Lost();
    setBool("die", true);
    setBool("jump", false);
    setBool("cut", false);
    setBool("again", false);
}

void Playermuving::enterthedie() { fall(true); }

void Playermuving::Enterdieinfart() { fall(false); }

// Moves the checkdie marker to the runner's present position; it neither ends the run nor changes
// the pose.
void Playermuving::backtodie() {
    if (checkdie) checkdie->transform().setPosition(transform().position());
}

Coroutine Playermuving::DelaytoFixAnimation() {
    // Sets the pose again ten times, 0.1 s apart, so other animator changes in that second do not
    // last. It stops early once a run is in progress, or it would force the dead pose on a running
    // figure.
    for (int i = 0; i < 10; ++i) {
        if (isplay) co_return;
        setBool("cut", true);
        setBool("die", true);
        setBool("again", false);
        co_await engine::seconds(0.1f);
    }
}

Coroutine Playermuving::OntheCasth() {
    setBool("cash", true);
    co_return;
}

void Playermuving::Inthecatch() {
    if (!playermodol) return;
    playermodol->transform().setEulerAngles({0, 180, 0});
    // The model is placed in world space relative to the runner: with the runner at (0, 1, 50) it
    // stands at (-0.5, 0, 49.4).
    playermodol->transform().setPosition(transform().position() + Vector3(-0.5f, -1, -0.6f));
}

// ---- side hits ----

Coroutine Playermuving::backlastpositionright() { return bounceBack(1); }
Coroutine Playermuving::backlastpositionleft() { return bounceBack(-1); }

// The velocity set in OnCollisionEnter does the moving; this loop only keeps x within the lane
// being left and stops the motion at its start. Overshoot is clamped to poinstart exactly, so the
// end test is met.
Coroutine Playermuving::bounceBack(int direction) {
    const float side = static_cast<float>(direction);
    for (int i = 0;; ++i) {
        Vector3 p = transform().position();
        p.x = side > 0 ? Clamp(p.x, poinstart, poinstart + track::kLaneWidth) : Clamp(p.x, poinstart - track::kLaneWidth, poinstart);
        transform().setPosition(p);
        // Multiplying by the direction lets one test serve both ways: from poinstart 0, direction
        // 1 ends at x <= 0 and direction -1 at x >= 0. The limit of 1000 rounds ends the loop if
        // something holds the runner off its lane.
        if (side * p.x <= side * poinstart || i >= 1000) {
            setVelocity({0, 0, 0});
            co_return;
        }
        co_await engine::seconds(0.001f);
    }
}

Coroutine Playermuving::delayanimationwentouchtheship() {
    setBool("touchship", true);
    co_await engine::seconds(0.1f);
    setBool("touchship", false);
}

// ---- the hoverboard rescue ----

Coroutine Playermuving::checkhaveitemvan() {
    // alowcallvan stays false for the whole rescue (0.01 + 0.3 + 0.5 s), so the several contacts
    // of one crash spend one board.
    if (!Manageritem::van || !alowcallvan) co_return;
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayAgain();
    alowcallvan = false;
    isplay = false;
    // One unit back along the track takes the runner off what it hit, before it is lifted to a
    // height of 3.5.
    transform().Translate({0, 0, -1}, engine::Space::World);
    // The track clears what lies ahead and lets the run go on.
    if (Makesupway* track = Makesupway::makemap.get())
        track->StartCoroutine(track->MuvingbackAllemtyWenhaveitemVan(true));
    Vector3 p = transform().position();
    p.y = 3.5f;
    transform().setPosition(p);
    if (Camerafolow* camera = Camerafolow::camfolowplayer.get()) camera->Intanceectff();
    co_await engine::seconds(0.01f);
    rigHeight(3);
    if (capsule) capsule->setEnabled(true);
    if (rb) rb->useGravity = true;
    co_await engine::seconds(0.3f);
    touchtheship = false;
    // The board flag falls only now, after the first waits; the half second that follows still
    // blocks another rescue.
    Manageritem::van = false;
    setBool("van", false);
    if (playermodol) playermodol->transform().setEulerAngles(gocquay);
    show(van, false);
    SetVan(false);
    co_await engine::seconds(0.5f);
    alowcallvan = true;
}

// ---- revive and the next run ----

void Playermuving::playnowthehere() {
    setBool("play", true);
    for (const char* off : {"again", "die", "flylong", "van", "bay"}) setBool(off, false);
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    // Raised by 4 first, since the model is then placed 1 below the runner's new position. With
    // collider and gravity back on, the runner drops onto whatever is beneath.
    transform().Translate({0, 4, 0}, engine::Space::World);
    if (playermodol) {
        playermodol->transform().setEulerAngles(rotationanimation);
        playermodol->transform().setPosition(transform().position() + Vector3(0, -1, 0));
    }
    if (capsule) capsule->setEnabled(true);
    if (rb) rb->useGravity = true;
    touchtheship = false;
}

Coroutine Playermuving::playagain(int vlalue) {
    engine::Time::timeScale = 1;
    setBool("again", false);
    setBool("play", true);
    setBool("die", false);
    // Taken before placeOnStartLine moves the runner, because the distance depends on where the
    // run ended. From (0, 0, 60) it is 40 to z 100 plus 40, so 80; from z 250 with checkshowx at
    // 400 it is 150 + 40 = 190.
    const Vector3 at = transform().position();
    // How far the track moves on past the cleared stretch ahead.
    tranformformuvingwendie =
        (at.z >= 100 ? Makesupway::checkshowx - at.z : glm::distance(at, Vector3(0, 0, 100))) + 40;
    Makesupway* track = Makesupway::makemap.get();
    if (track) track->StartCoroutine(track->MuvingbackAllemtyWendie());
    // There is no wait before this goes back to 1, so only the calls made in between can see -1.
    Makesupway::backtobehigh = -1;
    placeOnStartLine();
    // Uses the runner's new z: at z 0 the call needs checkshowx above 30.
    if (track && Makesupway::checkshowx > transform().position().z + 30) track->randumtheemty();
    OurtCut();
    transform().Translate({0, 1, 0}, engine::Space::World);
    Makesupway::backtobehigh = 1;
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    co_await engine::seconds(0.5f);
    if (rb) rb->useGravity = true;
    if (capsule) capsule->setEnabled(true);
    if (head)
        if (auto* headCollider = head->GetComponent<Collider>()) headCollider->setEnabled(true);
    // With a distance of 80 the score origin moves on by 130. A value other than 0 or 1 leaves the
    // origin as it is.
    if (vlalue == 1) savethetranformcheckformuvingvoin += tranformformuvingwendie + 50;
    if (vlalue == 0) savethetranformcheckformuvingvoin = transform().position().z;
    if (emty* chaser = emty::emtyplayer.get()) chaser->Agan();
    if (playermodol) playermodol->transform().setEulerAngles(rotationanimation);
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    touchtheship = false;
    posisonanimation.x = 0;
    posisonanimation.y = 0;
}
