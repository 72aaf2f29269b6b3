#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/JsonLine.h"

namespace app {

// The --trace file: one JSON object per traced frame with the state a tester follows through a
// run. Every field the trace knows is written here, so a new field is one line in one place.
class TraceWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    TraceWriter(const std::filesystem::path& file, std::uint64_t every);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Called after frame `frame` ran; writes it when it is one of every K-th.
    void frame(std::uint64_t frame);
    // The state after frame `frame` as one JSON object, as a trace line writes it; valid until
    // the next call.
    const std::string& line(std::uint64_t frame);

private:
    std::FILE* out_;
    std::uint64_t every_;
    JsonLine line_;
};

}  // namespace app
