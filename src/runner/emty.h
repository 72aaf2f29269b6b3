#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The police chaser. It closes in at the start of every run and after each stumble, stays
// close for a few seconds and then drops back; a stumble while it is close lets it catch the
// runner. Its animator's parameters are "play" (running), "jump" and "cut" (the grab).
class emty : public engine::Component {
public:
    static inline engine::Instance<emty> emtyplayer;
    static inline int die = 1;                // stumbles; the one that makes it 2 is a catch
    static inline bool alowcallhere = true;   // a stumble may be counted now
    static inline bool isactac = false;       // still running up to the runner
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::GameObject> playertaget;  // the runner

    engine::Ref<engine::Animator> amin;
    engine::Ref<engine::GameObject> con;  // the visible chaser, the child "police"

    void Awake() override;
    void LateUpdate() override;

    void startatact();
    engine::Coroutine alowcalltheactact();
    engine::Coroutine animationrunplay();
    engine::Coroutine intheplay();
    void OnanimationCash();
    void exittheactack();
    void Agan();
    void ResutTranformemty();
    void actac();
    void actacisfolowplayer();
    void jump();
    void ExitJump();
    void OnthePause();
    void OntheResume();

private:
    void setBool(const char* name, bool value);
    // Runs up: the follow distance shrinks each frame, up to 100 frames, until it is 2.
    engine::Coroutine approach();
};
