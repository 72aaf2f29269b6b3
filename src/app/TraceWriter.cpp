/*
 * Turns the game's current state into one line of JSON per traced frame. frame() drops the frames
 * between intervals and writes what line() builds; line() can also be called alone, and then no
 * interval applies. The helpers each add one key to the object that line() has opened, so they
 * only work between its begin() and end(). They read class-wide fields and current instances at
 * the moment of the call, so nothing is remembered from frame to frame.
 */
#include "app/TraceWriter.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "app/FlowPanels.h"
#include "app/JsonLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "runner/folow.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

namespace app {
namespace {

// A single-precision value as its shortest decimal form, so 0.8f reads 0.8 and not 0.800000011920929.
double num(float v) {
    // to_chars writes no terminator, so one byte is held back for the '\0' that strtod needs.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// Written as an array in the order x, y, z; the enclosing object must be open.
void vec(JsonLine& j, std::string_view name, const engine::Vector3& v) {
    j.key(name).openArray();
    j.value(num(v.x));
    j.value(num(v.y));
    j.value(num(v.z));
    j.closeArray();
}

void runner(JsonLine& j) {
    const Playermuving* p = Playermuving::player.get();
    // The key is written even without a runner, so a reader finds null instead of a missing field.
    if (!p) return j.key("runner").null();
    j.key("runner").openObject();
    vec(j, "position", p->transform().position());
    // The body and the capsule are looked up separately from the runner, and each becomes null
    // alone when it is absent.
    if (const engine::Rigidbody* rb = p->rb.get())
        vec(j, "velocity", rb->velocity);
    else
        j.key("velocity").null();
    j.field("isplay", Playermuving::isplay);
    j.field("speedmuving", num(Playermuving::speedmuving));
    j.field("alowjupm", p->alowjupm);
    if (const engine::CapsuleCollider* c = p->capsule.get()) {
        j.key("capsule").openObject();
        vec(j, "center", c->center);
        j.field("radius", num(c->radius));
        j.field("height", num(c->height));
        j.closeObject();
    } else {
        j.key("capsule").null();
    }
    j.field("scoreOrigin", num(p->savethetranformcheckformuvingvoin));
    j.closeObject();
}

void items(JsonLine& j) {
    j.key("items").openObject();
    j.field("giay", Manageritem::giay);
    j.field("x2coin", Manageritem::x2coin);
    j.field("hutcoin", Manageritem::hutcoin);
    j.field("baycoin", Manageritem::baycoin);
    j.field("van", Manageritem::van);
    j.field("baylongcoin", Manageritem::baylongcoin);
    j.field("box", Manageritem::box);
    j.field("usingbayitembuy", Manageritem::usingbayitembuy);
    j.closeObject();
}

void chaser(JsonLine& j) {
    j.key("chaser").openObject();
    j.field("die", emty::die);
    j.field("isactac", emty::isactac);
    j.field("distance", num(folow::distance));
    j.closeObject();
}

void cameraRig(JsonLine& j) {
    const Perencamera* rig = Perencamera::managerscen.get();
    if (!rig) return j.key("cameraRig").null();
    j.key("cameraRig").openObject();
    vec(j, "position", rig->transform().position());
    j.field("height", num(rig->height));
    j.closeObject();
}

void panels(JsonLine& j) {
    // Null means there is no UImanager; an empty array means there is one but no panel is showing.
    // A panel counts only when it is active in the hierarchy, so one under an inactive parent is
    // left out.
    if (!UImanager::uimanager) return j.key("panels").null();
    j.key("panels").openArray();
    for (const FlowPanel& panel : flowPanels(UImanager::uimanager.get(), inthepanelpause::pauses.get()))
        if (panel.object && panel.object->activeInHierarchy()) j.value(panel.name);
    j.closeArray();
}

}  // namespace

// An interval of 0 becomes 1, because frame() divides by it. When the open fails the constructor
// throws, so the destructor never sees a null file.
TraceWriter::TraceWriter(const std::filesystem::path& file, std::uint64_t every)
    : out_(std::fopen(file.c_str(), "wb")), every_(every == 0 ? 1 : every) {
    if (!out_) throw std::runtime_error("cannot write the trace " + file.string());
}

TraceWriter::~TraceWriter() { std::fclose(out_); }

void TraceWriter::frame(std::uint64_t frame) {
    // With an interval of 3, frames 0, 3 and 6 are written.
    if (frame % every_ != 0) return;
    // The reference points at the writer's reused line, so it has to be written out before line()
    // runs again.
    const std::string& text = line(frame);
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
}

const std::string& TraceWriter::line(std::uint64_t frame) {
    using engine::Time;
    // One JsonLine serves every call. The order of the calls below is the order of the keys in the
    // output.
    JsonLine& j = line_;
    j.begin();
    j.field("frame", frame);
    j.field("realTime", Time::unscaledTime);
    j.field("time", Time::time);
    j.field("timeScale", num(Time::timeScale));
    vec(j, "gravity", engine::Physics::gravity());
    runner(j);
    j.field("coinmuving", UImanager::coinmuving);
    j.field("coin", UImanager::coin);
    items(j);
    chaser(j);
    cameraRig(j);
    panels(j);
    return j.end();
}

}  // namespace app
