#include "app/TraceWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "app/FlowPanels.h"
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

using Json = nlohmann::ordered_json;

// A single-precision value as its shortest decimal form, so 0.8f reads 0.8 and not 0.800000011920929.
Json num(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

Json vec(const engine::Vector3& v) { return Json::array({num(v.x), num(v.y), num(v.z)}); }

Json runner() {
    const Playermuving* p = Playermuving::player.get();
    if (!p) return nullptr;
    Json r;
    r["position"] = vec(p->transform().position());
    const engine::Rigidbody* rb = p->rb.get();
    r["velocity"] = rb ? vec(rb->velocity) : Json(nullptr);
    r["isplay"] = Playermuving::isplay;
    r["speedmuving"] = num(Playermuving::speedmuving);
    r["alowjupm"] = p->alowjupm;
    if (const engine::CapsuleCollider* c = p->capsule.get())
        r["capsule"] = Json{{"center", vec(c->center)}, {"radius", num(c->radius)}, {"height", num(c->height)}};
    else
        r["capsule"] = nullptr;
    r["scoreOrigin"] = num(p->savethetranformcheckformuvingvoin);
    return r;
}

Json items() {
    return Json{{"giay", Manageritem::giay},     {"x2coin", Manageritem::x2coin},     {"hutcoin", Manageritem::hutcoin},
                {"baycoin", Manageritem::baycoin}, {"van", Manageritem::van},          {"baylongcoin", Manageritem::baylongcoin},
                {"box", Manageritem::box},         {"usingbayitembuy", Manageritem::usingbayitembuy}};
}

Json chaser() { return Json{{"die", emty::die}, {"isactac", emty::isactac}, {"distance", num(folow::distance)}}; }

Json cameraRig() {
    const Perencamera* rig = Perencamera::managerscen.get();
    if (!rig) return nullptr;
    return Json{{"position", vec(rig->transform().position())}, {"height", num(rig->height)}};
}

Json panels() {
    if (!UImanager::uimanager) return nullptr;
    Json shown = Json::array();
    for (const FlowPanel& panel : flowPanels(UImanager::uimanager.get(), inthepanelpause::pauses.get()))
        if (panel.object && panel.object->activeInHierarchy()) shown.push_back(panel.name);
    return shown;
}

}  // namespace

TraceWriter::TraceWriter(const std::filesystem::path& file, std::uint64_t every)
    : out_(std::fopen(file.c_str(), "wb")), every_(every == 0 ? 1 : every) {
    if (!out_) throw std::runtime_error("cannot write the trace " + file.string());
}

TraceWriter::~TraceWriter() { std::fclose(out_); }

void TraceWriter::frame(std::uint64_t frame) {
    if (frame % every_ != 0) return;
    using engine::Time;
    Json t;
    t["frame"] = frame;
    t["realTime"] = Time::unscaledTime;
    t["time"] = Time::time;
    t["timeScale"] = num(Time::timeScale);
    t["gravity"] = vec(engine::Physics::gravity());
    t["runner"] = runner();
    t["coinmuving"] = UImanager::coinmuving;
    t["coin"] = UImanager::coin;
    t["items"] = items();
    t["chaser"] = chaser();
    t["cameraRig"] = cameraRig();
    t["panels"] = panels();
    const std::string text = t.dump();
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
}

}  // namespace app
