/*
 * Moves the runner through a run and carries out its moves. Update advances it by translation and
 * holds it inside the track, while the rigid body supplies the sideways and vertical motion. A
 * lane change records where it began and which way it goes, CheckStop repeats the push until a
 * lane width is covered, and backtotruposison then settles the runner on the lane. Jumps also
 * change the world's gravity. The flags in Manageritem tell the moves whether a board, sneakers or
 * a flight is active. takeStartPose has to come before a run, because it finds the body, model and
 * animator.
 */
#include "runner/Playermuving.h"

#include <algorithm>
#include <cmath>

#include "audio/Soundmanager.h"
#include "engine/core/Show.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "runner/IkEmty.h"
#include "runner/emty.h"
#include "runner/pose/CharacterPose.h"
#include "save/managerdata.h"
#include "track/Manageritem.h"
#include "track/TrackLayout.h"
#include "ui/UImanager.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Vector3;
using engine::math::Clamp;

namespace {

void swipeSound() {
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlaySwipe();
}

}  // namespace

void Playermuving::ResetClassWide() {
    speedmuving = 15;
    isplay = false;
    player = nullptr;
}

void Playermuving::setCapsuleShape(const CapsuleShape& shape) {
    if (!capsule) return;
    capsule->center = shape.center;
    capsule->radius = shape.radius;
    capsule->height = shape.height;
}

bool Playermuving::flying() const { return Manageritem::baycoin || Manageritem::baylongcoin; }

// Without an animator this does nothing, so the moves can call it before a model has been chosen.
void Playermuving::setBool(const char* name, bool value) {
    if (animationPlayer) animationPlayer->SetBool(name, value);
}

// Without a body the speed reads as zero, so the loops that wait for sideways motion to die down
// end at once.
Vector3 Playermuving::velocity() const { return rb ? rb->velocity : Vector3(0, 0, 0); }

void Playermuving::setVelocity(const Vector3& v) {
    if (rb) rb->velocity = v;
}

// ---- creation and the choice of character and board ----

void Playermuving::Awake() {
    capsule = GetComponent<engine::CapsuleCollider>();
    // A lane change, its stop check and the settling into the lane recur all run long.
    engine::Coroutine::keepFrames(1, [this] { return changeLane(0); });
    engine::Coroutine::keepFrames(1, [this] { return jumptoleftorright({}); });
    engine::Coroutine::keepFrames(1, [this] { return CheckStop(); });
    engine::Coroutine::keepFrames(1, [this] { return backtotruposison(); });
    takeStartPose();
}

// Runs on creation and again from loadinganimation, and leaves the runner idle with its jump
// allowed.
void Playermuving::takeStartPose() {
    // This has to come first: it sets playermodol, whose rotation and position are stored just
    // below.
    setTranformitem();
    head = gameObject().FindChild("head");
    if (playermodol) {
        rotationanimation = playermodol->transform().eulerAngles();
        posisonanimation = playermodol->transform().position();
    }
    // Getscore measures the run's distance from this z. A restart further along the track moves it
    // again in the camera rig's folowTaget.
    savethetranformcheckformuvingvoin = transform().position().z;
    rb = GetComponent<engine::Rigidbody>();
    SetFLyLong(false);
    show(baycao, false);
    show(van, false);
    SetVan(false);
    allowcall = true;
    touchtheship = false;
    alowjupm = true;
    isplay = false;
    player = this;
    loaddatavan();
}

void Playermuving::poseFigures() {
    for (const auto& model : Allplayer)
        if (auto* pose = model ? model->GetComponent<CharacterPose>() : nullptr) pose->placeOwed();
}

// Shows the model named after the current character, hides the others, and points playermodol and
// animationPlayer at the shown one. Without a manager everything stays as it was.
void Playermuving::setTranformitem() {
    if (!managerdata::manager) return;
    // The sneakers are placed from where the figures' feet are.
    poseFigures();
    const std::string chosen = managerdata::manager->Getnowcharacter();
    for (const auto& model : Allplayer) {
        if (!model) continue;
        if (model->name != chosen) {
            model->SetActive(false);
            continue;
        }
        model->SetActive(true);
        // Each figure wears the sneakers on its own feet.
        if (chosen == "nvchinh") {
            playermodol = gameObject().FindChild("nvchinh");
            if (giayleft && tagettranformgiayleft) {
                giayleft->transform().setPosition(tagettranformgiayleft->transform().position() + Vector3(0.2f, 0, 0));
                giayleft->transform().SetParent(&tagettranformgiayleft->transform());
            }
            if (giayrigh && tagettranformgiayright) {
                giayrigh->transform().setPosition(tagettranformgiayright->transform().position() + Vector3(0.2f, 0, 0));
                giayrigh->transform().SetParent(&tagettranformgiayright->transform());
            }
        } else if (chosen == "nvgirl") {
            playermodol = gameObject().FindChild("nvgirl");
        } else if (chosen == "nvgau") {
            playermodol = gameObject().FindChild("nvgau");
            if (giayleft && tagettranformgiayleftgau) {
                engine::Transform& shoe = giayleft->transform();
                const Vector3 own = shoe.eulerAngles();
                shoe.setPosition(tagettranformgiayleftgau->transform().position() + Vector3(0.1f, 0, 0));
                // The shoe takes its pitch from the foot and keeps its own yaw; only the roll gets
                // the extra 30 degrees.
                shoe.setEulerAngles({tagettranformgiayleftgau->transform().eulerAngles().x, own.y, own.z + 30});
                shoe.SetParent(&tagettranformgiayleftgau->transform());
            }
            if (giayrigh && tagettranformgiayrightgau) {
                giayrigh->transform().setPosition(tagettranformgiayrightgau->transform().position() +
                                                  Vector3(0.2f, 0, 0));
                giayrigh->transform().SetParent(&tagettranformgiayrightgau->transform());
            }
        }
    }
    animationPlayer = playermodol ? playermodol->GetComponent<engine::Animator>() : nullptr;
    // Every parameter the runner's moves set, known before the run so a move finds its place.
    if (animationPlayer)
        animationPlayer->DeclareBools({"play", "again", "die", "cash", "cut", "down", "jump", "nam", "downhavevan", "van",
                                       "bay", "flylong", "rungiay", "touchship", "muvinftoright", "muvingtolef",
                                       "phaitruot", "traitruot"});
}

// Collects the boards under the four holders and shows, in each list, the board whose name is the
// one in use. Without a manager the lists are filled but no board is switched.
void Playermuving::loaddatavan() {
    auto list = [](const engine::Ref<GameObject>& holder, std::vector<engine::Ref<GameObject>>& into) {
        if (!holder) return;
        for (engine::Transform* child : holder->transform().children()) into.emplace_back(&child->gameObject());
    };
    list(vantranform, vantranformlist);
    list(vantranformgau, vantranformlistgau);
    list(vantranformgirl, vantranformlistgirl);
    list(vantranformdown, vantranformdownlist);
    if (!managerdata::manager) return;
    const std::string chosen = managerdata::manager->Getvanuser();
    for (const auto* boards : {&vantranformlist, &vantranformlistgau, &vantranformlistgirl, &vantranformdownlist})
        for (const auto& board : *boards)
            if (board) board->SetActive(board->name == chosen);
}

void Playermuving::SetVan(bool value) {
    show(van, value);
    show(vangirl, value);
    show(vangau, value);
}

void Playermuving::SetFLyLong(bool style) {
    show(baycaodai, style);
    show(baycaodai1, style);
    show(baycaodai2, style);
}

// ---- the frame ----

void Playermuving::FixedUpdate() {
    // The runner's forward motion is its own translation; its body moves it only sideways and up
    // and down. What contacts leave along the track (a ramp sliding it back) is not kept, or the
    // runner would glide backwards over flat ground for ever.
    if (rb) rb->velocity.z = 0;
}

void Playermuving::Update() {
    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime;
    if (isplay) {
        // Scoring at time scale 0 would shrink the score: after 100 units the formula would give 8
        // instead of the 399 it gives at scale 0.8.
        if (engine::Time::timeScale != 0) Getscore(engine::Time::timeScale);
        // At speed 15 and a frame of 0.02 s the runner advances 0.3 units. checkdie gets the same
        // step, so the two stay level along the track.
        const float step = speedmuving * dt;
        if (checkdie) checkdie->transform().Translate({0, 0, step});
        Vector3 p = t.position() + t.forward() * step;
        p.x = Clamp(p.x, -3.5f, 3.5f);
        p.y = Clamp(p.y, 0.5f, 25);
        // On a board checkdie is put right at the runner's new position, which also brings it
        // along sideways and in height.
        if (Manageritem::van && checkdie) checkdie->transform().setPosition(p);
        // Higher than 9 units, in flight or while delayleftright is set, the sideways range
        // narrows from 3.5 on either side to the outer lanes.
        if (p.y > 9) p.x = Clamp(p.x, track::kLeftLane, track::kRightLane);
        if (flying() || delayleftright) {
            p.x = Clamp(p.x, track::kLeftLane, track::kRightLane);
            p.y = Clamp(p.y, -2.5f, 15);
        }
        t.setPosition(p);
        if (!Manageritem::van) {
            show(downvan, false);
            // The model stands one unit below the runner's own position. On a board this line is
            // skipped, so an offset such as the lift in setalowvan is not overwritten.
            if (playermodol) playermodol->transform().setPosition(p + Vector3(0, -1, 0));
        }
        return;
    }
    Vector3 p = t.position();
    // Outside a run a runner that has sunk a little is put back at ground height, before the wider
    // limits below apply.
    if (p.y < 0.78f) p.y = track::kGroundHeight;
    // Near the beginning of the track, the model is returned to its menu spot after every 20
    // seconds spent waiting outside a run.
    if (p.z < 10) {
        timeagainanimation += dt;
        if (timeagainanimation >= 20) {
            playagainanimation();
            timeagainanimation = 0;
        }
    }
    p.x = Clamp(p.x, -3, 5);
    p.y = Clamp(p.y, -2, 4);
    t.setPosition(p);
}

void Playermuving::Getscore(float value) {
    // Pushed back behind the start of the run (a board's rescue steps back a unit), the runner
    // scores nothing rather than less.
    const float distance = std::max(0.0f, transform().position().z - savethetranformcheckformuvingvoin);
    // The score is worked out from the whole distance each time, not added up, so a change of time
    // scale rescales the entire run. For 100 units at scale 0.8 the factor is 1.1, its cube 1.331
    // and the score 399; at scale 0.6 it is 218.
    const float factor = value + 0.3f;
    const float score = distance * 3.0f * factor * factor * factor;
    UImanager::coinmuving = static_cast<int>(score);
}

// ---- lane change ----

Coroutine Playermuving::Muvingleft() { return changeLane(1); }
Coroutine Playermuving::Muvingright() { return changeLane(-1); }

// Direction 1 pushes one way across the track and -1 the other. The coroutine waits out the
// previous change, records the new start, gives the push and leaves stopping to CheckStop.
Coroutine Playermuving::changeLane(int direction) {
    const float side = static_cast<float>(direction);
    // Multiplying by the side lets one comparison serve both directions: with -1, an x of
    // -kRightLane gives kRightLane, and the push further out is refused.
    if (delayleftright && side * transform().position().x >= track::kRightLane) {
        co_await engine::seconds(0.001f);
        co_return;
    }
    // The speed of 0 set by PauseGame also falls below this limit, so a swipe during a pause
    // changes nothing.
    if (speedmuving <= 10) co_return;
    swipeSound();
    co_await engine::seconds(0.001f);
    // A lane change still moving (or a bounce) finishes first; with sneakers or in flight one
    // that has reached an outer lane is cut off at once.
    bool stopPrevious = true;
    for (int i = 0; velocity().x > 1 || velocity().x < -1;) {
        const bool powered = Manageritem::baycoin || Manageritem::giay || Manageritem::baylongcoin;
        const float x = transform().position().x;
        if (powered && (x == track::kLeftLane || x == track::kRightLane)) break;
        // The limit keeps a sideways motion that does not die down from holding up this change for
        // good.
        if (++i >= 1000) {
            stopPrevious = false;
            break;
        }
        co_await engine::seconds(0.001f);
    }
    if (stopPrevious) {
        const Vector3 v = velocity();
        setVelocity({0, v.y, v.z});
    }
    if (!(Manageritem::baycoin && Manageritem::baylongcoin)) transform().Translate({0, 0, 0.2f}, engine::Space::World);
    const Vector3 p = transform().position();
    // Read only after the wait, so the distance is measured from where the previous change really
    // ended.
    poinstart = p.x;
    float vy = velocity().y;
    // The height decides the vertical speed: at 4.1 the runner gets a hop of 5, at 6 it is pressed
    // down at 3.5 unless flying, and at 3.9 or lower it keeps the speed it had.
    if (p.y > 3.9f && p.y < 4.3f) {
        vy = 5;
    } else if (p.y >= 4.3f) {
        vy = flying() ? 0.0f : -3.5f;
    }
    setVelocity({side * mainvectory, vy, 0});
    // A side hit that came after the last stop check had ended must not end this one's.
    touchtheship = false;
    // CheckStop reads this to repeat the push with the same sign, so it has to be set before that
    // coroutine starts.
    stylemuving = direction > 0 ? 1 : 0;
    lastvectoryx = side * mainvectory;
    std::string look = direction > 0 ? "amintoright" : "amintoleft";
    if (Manageritem::van) look += "van";
    StartCoroutine(jumptoleftorright(look));
    StartCoroutine(CheckStop());
}

Coroutine Playermuving::jumptoleftorright(std::string style) {
    const char* parameter = nullptr;
    float hold = 0;
    if (style == "amintoright") {
        parameter = "muvinftoright";
        hold = 0.3f;
    } else if (style == "amintoleft") {
        parameter = "muvingtolef";
        hold = 0.25f;
    } else if (style == "amintorightvan") {
        parameter = "phaitruot";
        hold = 0.4f;
    } else if (style == "amintoleftvan") {
        parameter = "traitruot";
        hold = 0.4f;
    }
    // An empty or unknown style ends here without touching the animator.
    if (!parameter) co_return;
    setBool(parameter, true);
    co_await engine::seconds(hold);
    setBool(parameter, false);
}

// Checks the lane change at most 20 times, at least 0.02 s apart, which gives it about 0.4 s. It
// ends on reaching the lane, on a side hit or when the checks run out.
Coroutine Playermuving::CheckStop() {
    // Something that stops the sideways motion (a roll, a jump) is overridden by a fresh push.
    auto rekick = [this] {
        const float vx = velocity().x;
        // A fresh push also clears the vertical speed, so it is given only when the sideways speed
        // has dropped below 1.
        if (vx > -1 && vx < 1) setVelocity({stylemuving == 1 ? mainvectory : -mainvectory, 0, 0});
    };
    distince = 0;
    int i = 0;
    rekick();
    co_await engine::seconds(0.02f);
    for (;;) {
        // Holding the runner to the target lane; the distance is exact once it is held there.
        Vector3 p = transform().position();
        // A fast frame can carry the runner past the target lane, so it is pulled back to exactly
        // one lane width from the start.
        if (p.x <= poinstart - track::kLaneWidth || p.x >= poinstart + track::kLaneWidth) {
            p.x = Clamp(p.x, poinstart - track::kLaneWidth, poinstart + track::kLaneWidth);
            transform().setPosition(p);
            distince = track::kLaneWidth;
        } else {
            distince = std::fabs(p.x - poinstart);
        }
        if (distince >= track::kLaneWidth) {
            setVelocity({0, 0, 0});
            StartCoroutine(backtotruposison());
            co_return;
        }
        // A side hit ends the check without settling on a lane. The flag is used up here, so one
        // hit ends one check.
        if (touchtheship) {
            touchtheship = false;
            co_return;
        }
        if (++i > 19) co_return;
        rekick();
        co_await engine::seconds(0.02f);
    }
}

// Waits up to 300 physics steps for the sideways speed to fall to 1 or less, then snaps to the
// nearest lane. If the runner is still moving after that, it is not snapped, but its rotation is
// straightened all the same.
Coroutine Playermuving::backtotruposison() {
    int i = 0;
    while (velocity().x > 1 || velocity().x < -1) {
        if (++i >= 300) break;
        co_await engine::fixedStep();
    }
    engine::Transform& t = transform();
    const float vx = velocity().x;
    if (vx >= -1 && vx <= 1) {
        Vector3 p = t.position();
        p.x = track::nearestLane(p.x);
        t.setPosition(p);
    }
    if (t.rotation() != engine::Quaternion(1, 0, 0, 0)) t.setRotation(engine::Quaternion(1, 0, 0, 0));
}

// ---- jump and roll ----

void Playermuving::Jump() {
    if (flying() || !alowjupm) return;
    setBool("cash", false);
    setBool("die", false);
    // Blocks a second jump in the air until something sets the flag again.
    alowjupm = false;
    transform().Translate({0, 0, 0.2f}, engine::Space::World);
    swipeSound();
    jupamin();
    if (emty* chaser = emty::emtyplayer.get()) chaser->jump();
    if (!Manageritem::giay) {
        // With speed 15 against gravity 40 the jump peaks at 15 * 15 / 80, about 2.8 units, after
        // 0.375 s.
        setVelocity({0, 15, 0});
        engine::Physics::setGravity({0, -40, 0});
    } else {
        // Speed 27 against gravity 15 would rise about 24 units, so delayforjumpdow is started to
        // cut the climb short.
        setVelocity({0, 27, 0});
        engine::Physics::setGravity({0, -15, 0});
        StartCoroutine(delayforjumpdow());
    }
    setBool("down", false);
    StartCoroutine(FixJump());
}

Coroutine Playermuving::delayforjumpdow() {
    for (int i = 0; i < 200; ++i) {
        co_await engine::seconds(0.001f);
        // Seven units above the stored height the climb is stopped dead and ordinary gravity takes
        // over for the fall. With a stored height of 1 that happens at 8.
        if (transform().position().y >= tranformlimzcheckjump + 7) {
            setVelocity({0, 0, 0});
            engine::Physics::setGravity({0, -9.8f, 0});
            co_return;
        }
    }
}

Coroutine Playermuving::FixJump() {
    // A lift-off the ground swallowed in its first frames is given again.
    for (int i = 0; i < 20; ++i) {
        co_await engine::seconds(0.0001f);
        // An upward speed above 1 counts as having left the ground, so a jump that worked ends the
        // retries at the first check.
        if (velocity().y > 1) {
            alowjupm = false;
            co_return;
        }
        setVelocity({0, 15, 0});
    }
}

Coroutine Playermuving::Muvingdow() {
    swipeSound();
    if (flying()) co_return;
    setBool("die", false);
    // The low capsule lets the runner pass under obstacles while it rolls.
    setCapsuleShape(lowShape);
    if (!Manageritem::van) {
        setBool("nam", true);
    } else {
        show(downvan, true);
        SetVan(false);
        setBool("downhavevan", true);
    }
    if (!Manageritem::giay) {
        // The downward push makes a roll in the air drop the runner quickly. It also clears the
        // sideways speed, which a running CheckStop then restores.
        setVelocity({0, -10, 0});
        co_await engine::seconds(0.5f);
        setCapsuleShape(standingShape);
    } else {
        setVelocity({0, -15, 0});
        co_await engine::seconds(0.5f);
    }
    // Asked again after the wait, because the board may have been lost during the roll and must
    // not reappear then. In a run Update hides the low board in that case.
    if (Manageritem::van) {
        SetVan(true);
        show(downvan, false);
    }
    setBool("nam", false);
    setBool("downhavevan", false);
}

// ---- hoverboard from the stock ----

Coroutine Playermuving::delayfordestroiitemmain() {
    if (!managerdata::manager || managerdata::manager->getvan() <= 0) co_return;
    // On a board already, the new bar's hand-over puts the runner on the next board: one board
    // spent, not two.
    if (!Manageritem::van) setalowvan();
    if (UImanager* ui = UImanager::uimanager.get()) ui->StartCoroutine(ui->delayslideritem(0, "van"));
    co_await engine::seconds(0.001f);
}

// Takes one board from the stock and shows the runner standing on it. Manageritem::van is not set
// here.
void Playermuving::setalowvan() {
    if (managerdata::manager) managerdata::manager->savevan(-1);
    SetVan(true);
    setBool("van", true);
    gocquay = transform().eulerAngles();
    if (playermodol) playermodol->transform().Translate({0, 0.3f, 0}, engine::Space::World);
}

// ---- start, restart, pause and the menu ----

void Playermuving::placeOnStartLine() {
    engine::Transform& t = transform();
    // The z is kept, so a run can also restart from further along the track.
    t.setPosition({0, 0.8f, t.position().z});
    posisonanimation = t.position() + Vector3(0, -1, 0);
    if (checkdie) checkdie->transform().setPosition(t.position());
    if (playermodol) playermodol->transform().setPosition(posisonanimation);
    // Only the yaw is cleared, so the model faces straight ahead with the pitch and roll it was
    // stored with.
    rotationanimation.y = 0;
    if (playermodol) playermodol->transform().setEulerAngles(rotationanimation);
    // Root motion would add the animation's own movement to the positions set by this class.
    if (animationPlayer) animationPlayer->applyRootMotion = false;
}

void Playermuving::intheplaysceenmain() {
    placeOnStartLine();
    setBool("play", true);
    setBool("again", false);
    show(biinhxit, false);
    show(biinhxit2, false);
}

void Playermuving::muvingtomodelonthestart() {
    if (playermodol) playermodol->transform().LookAt({0, 0.2f, -3.3f});
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    setBool("play", true);
}

void Playermuving::clicontheplayagainseleckey() {
    setBool("play", true);
    setBool("die", false);
    setBool("again", false);
}

void Playermuving::OurtCut() { setBool("cash", false); }

// With the speeds at zero and gravity off, a runner paused in mid-jump hangs where it is. The
// chaser is paused along with it.
void Playermuving::PauseGame() {
    speedmuving = 0;
    setVelocity({0, 0, 0});
    if (rb) rb->useGravity = false;
    if (animationPlayer) animationPlayer->setEnabled(false);
    if (emty* chaser = emty::emtyplayer.get()) chaser->OnthePause();
}

void Playermuving::ExitPause() {
    if (emty* chaser = emty::emtyplayer.get()) chaser->OntheResume();
    // The speed from before the pause is not restored, so a jump interrupted by it continues as a
    // fall.
    setVelocity({0, 0, 0});
    if (animationPlayer) animationPlayer->setEnabled(true);
    // A long flight resumes without gravity and at its own speed of 28. Otherwise the runner
    // resumes at 15, whatever its speed was before.
    if (!Manageritem::baylongcoin) {
        if (rb) rb->useGravity = true;
        speedmuving = 15;
    } else {
        speedmuving = 28;
    }
}

// Moves only the model to a fixed spot in the world; the runner's own object stays where it is.
void Playermuving::playagainanimation() {
    if (!playermodol) return;
    playermodol->transform().setPosition({-1.25f, 0, -7});
    playermodol->transform().setEulerAngles(rotationanimation);
}

void Playermuving::OpenMenu3D() {
    if (animationPlayer) animationPlayer->setEnabled(false);
    playagainanimation();
}

void Playermuving::loadinganimation() {
    if (animationPlayer) animationPlayer->setEnabled(true);
    playagainanimation();
    // The character may have changed since the last run, so the chaser's grab point is chosen
    // again.
    if (IkEmty* hands = IkEmty::IKMAGNET.get()) hands->sEttaget();
    takeStartPose();
    loaddatavan();
    setTranformitem();
    StartCoroutine(holdModelOnMenu());
}

Coroutine Playermuving::holdModelOnMenu() {
    // Five placements, about 0.1 s in all, undo whatever moves the model just after loading.
    for (int i = 0; i < 5; ++i) {
        co_await engine::seconds(0.02f);
        playagainanimation();
    }
}

void Playermuving::runamin() {
    setBool("jump", false);
    if (emty* chaser = emty::emtyplayer.get()) chaser->ExitJump();
}
void Playermuving::jupamin() { setBool("jump", true); }

void Playermuving::gamelost() {
    setBool("die", true);
    // From the next frame Update takes its idle branch, so the runner stops advancing and scoring.
    isplay = false;
}

void Playermuving::fixanimation() { setBool("again", true); }
