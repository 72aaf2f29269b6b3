#include "app/TraceWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Time.h"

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
    const std::string text = t.dump();
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
}

}  // namespace app
