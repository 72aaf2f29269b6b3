/*
 * Decides in which frame each command of a script is released. For every frame, `due` walks
 * forward from the next unreleased command and asks `ready` about it, stopping at the first that
 * must wait, so commands keep the script's order. Releasing one records the frame, which later
 * `after` lines count from, and clears the start of any wait. Frames must be passed in rising
 * order from 1, since 0 marks "nothing yet" in that state.
 */
#include "app/ScriptPlayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace app {
namespace {

enum class Sight { Missing, Hidden, Shown };

// True when one object is the other or an ancestor of it, so a label on a button does not count as
// covering it. Siblings are not related.
bool related(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::Transform* t = &a.transform(); t; t = t->parent())
        if (&t->gameObject() == &b) return true;
    for (const engine::Transform* t = &b.transform(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

// An interface element is on screen when it is active and nothing of another panel covers its
// middle: the main menu stands ready under the loading screen, but the player cannot see it yet.
bool onScreen(const engine::GameObject& o, const std::vector<engine::GameObject*>& order) {
    if (!o.activeInHierarchy()) return false;
    const auto* rect = o.GetComponent<engine::UIRect>();
    // Without a rectangle there is no middle to test, so being active is enough.
    if (!rect) return true;
    const engine::GameObject* top = engine::EventSystem::topmostAt(rect->screenRect().center(), order);
    return !top || related(*top, o);
}

// Shown when any object of that name is on screen.
Sight sightOf(engine::World& world, const std::string& name) {
    Sight sight = Sight::Missing;
    std::vector<engine::GameObject*> order;
    engine::EventSystem::of(world).drawOrder(order);
    for (const auto& o : world.objects()) {
        if (!o || o->isPendingDestroy() || o->name != name) continue;
        if (onScreen(*o, order)) return Sight::Shown;
        // Keeps looking, as a later object of the same name may be on screen.
        sight = Sight::Hidden;
    }
    return sight;
}

}  // namespace

bool ScriptPlayer::ready(std::size_t index, std::uint64_t frame, engine::World& world) {
    using K = ScriptWait::Kind;
    const ScriptWait& wait = script_.waits()[index];
    switch (wait.kind) {
        case K::AtFrame: {
            const std::uint64_t at = script_.commands()[index].frame;
            // Frames do not come back, so waiting on would stall the script for good; it fails
            // here instead.
            if (at < frame)
                throw script_.errorAt(index, "frame " + std::to_string(at) + " had passed when the line before ran, in frame " +
                                                 std::to_string(previousFrame_) + "; wait with 'after FRAMES' instead");
            return at == frame;
        }
        // Before the first command previousFrame_ is 0, so an opening "after 10" runs in frame 10.
        // "after 0" runs in the same frame as the line before.
        case K::AfterFrames: return previousFrame_ + wait.frames <= frame;
        case K::UntilShown:
        case K::UntilHidden: {
            if (waitingSince_ == 0) waitingSince_ = frame;
            const Sight sight = sightOf(world, wait.object);
            const bool wantShown = wait.kind == K::UntilShown;
            // A missing object counts as not shown, so it satisfies a wait for hidden at once.
            if ((sight == Sight::Shown) == wantShown) return true;
            // The first look counts as one frame: with a limit of 3 starting in frame 10, frames
            // 10 and 11 return false and frame 12 is the last chance before the error.
            if (frame - waitingSince_ + 1 < wait.frames) return false;
            const std::string what = sight == Sight::Missing ? "no object named '" + wait.object + "' is in the scene"
                                                             : "'" + wait.object + "' was still " + (wantShown ? "hidden" : "shown");
            throw script_.errorAt(index, "waited " + std::to_string(wait.frames) + " frames, from frame " +
                                             std::to_string(waitingSince_) + ", and " + what);
        }
    }
    return false;
}

void ScriptPlayer::due(std::uint64_t frame, engine::World& world, std::vector<InputCommand>& out) {
    const auto& commands = script_.commands();
    while (next_ < commands.size() && ready(next_, frame, world)) {
        InputCommand c = commands[next_++];
        c.frame = frame;
        out.push_back(std::move(c));
        previousFrame_ = frame;
        // Cleared so that the next `when` counts its timeout from its own first look.
        waitingSince_ = 0;
    }
}

}  // namespace app
