#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace app {

// Rides on the runner for the automatic player and notes the last obstacle the runner ran into,
// so a crash in the summary has a cause. It only watches; it changes nothing.
class CrashWitness final : public engine::Component {
public:
    struct Contact {
        std::uint64_t frame = 0;
        std::string tag;
        std::string name;
    };

    void OnCollisionEnter(const engine::Collision& c) override;
    const Contact& last() const { return last_; }

private:
    Contact last_;
};

}  // namespace app
