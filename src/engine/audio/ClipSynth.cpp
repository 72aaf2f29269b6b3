#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Wave { Sine, Soft, Saw, Triangle };

// One period of a smooth wave, sampled finely enough that reading between the points is exact to
// well below what a 16-bit output can tell; the start-up clips need millions of its values.
class WaveTable {
public:
    static constexpr int kPoints = 4096;
    explicit WaveTable(double (*shape)(double)) {
        for (int i = 0; i <= kPoints; ++i) points_[static_cast<std::size_t>(i)] = shape(static_cast<double>(i) / kPoints);
    }
    double at(double f) const {
        const double x = f * kPoints;
        const auto i = static_cast<std::size_t>(x);
        return points_[i] + (points_[i + 1] - points_[i]) * (x - static_cast<double>(i));
    }

private:
    std::array<double, kPoints + 1> points_{};
};

double sineShape(double f) { return std::sin(kTwoPi * f); }
// A rounded square: the hollow tone of old game consoles without the harsh edges.
double softShape(double f) { return std::tanh(4.0 * std::sin(kTwoPi * f)) / std::tanh(4.0); }

double oscillator(Wave wave, double phase) {
    static const WaveTable sine(sineShape);
    static const WaveTable soft(softShape);
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return sine.at(f);
        case Wave::Soft: return soft.at(f);
        case Wave::Saw: return 2.0 * f - 1.0;
        case Wave::Triangle: return 1.0 - 4.0 * std::fabs(f - 0.5);
    }
    return 0;
}

// Its own generator: the game's seeded one must not move because a sound was made.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

struct Tone {
    double start = 0;   // seconds
    double length = 0;  // seconds the note is held before it rings out
    double freq = 440;
    double freqEnd = 0;  // 0: no sweep; otherwise an exponential glide over the length
    Wave wave = Wave::Sine;
    double gain = 1;
    double attack = 0.005;
    double decay = 0;      // time constant of a percussive fade while held; 0: steady
    double release = 0.02;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

struct Hiss {
    double start = 0;
    double length = 0;
    double gain = 1;
    double attack = 0.002;
    double decay = 0;
    double low = 0;      // band of the noise in Hz; 0 for no high-pass
    double high = 8000;  // low-pass cutoff at the start
    double highEnd = 0;  // 0: fixed cutoff; otherwise it glides there over the length
};

// A mono buffer that notes are mixed into; a looping buffer wraps tails round to its start so
// the loop point is seamless.
class Score {
public:
    Score(int rate, double seconds, bool wrap)
        : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f), wrap_(wrap) {}

    void add(const Tone& t) {
        const double sweep = t.freqEnd > 0 ? std::log(t.freqEnd / t.freq) : 0;
        const auto total = static_cast<long>((t.length + t.release) * rate_);
        const long from = startSample(t.start);
        Decay decay(t.decay, rate_);
        double phase = 0;
        for (long i = 0; i < total; ++i) {
            const double time = static_cast<double>(i) / rate_;
            const double glide = sweep != 0 ? std::exp(sweep * std::min(1.0, time / std::max(t.length, 1e-6))) : 1.0;
            const double vibrato = t.vibratoDepth != 0 ? 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time) : 1.0;
            phase += t.freq * glide * vibrato / rate_;
            write(from + i, oscillator(t.wave, phase) * t.gain * envelope(time, t.length, t.attack, decay.next(), t.release));
        }
    }

    void add(const Hiss& h, Noise& noise) {
        const auto total = static_cast<long>((h.length + 0.01) * rate_);
        const long from = startSample(h.start);
        Decay decay(h.decay, rate_);
        double lowState = 0, highState = 0;
        for (long i = 0; i < total; ++i) {
            const double time = static_cast<double>(i) / rate_;
            const double cutoff = h.highEnd > 0 ? h.high * std::pow(h.highEnd / h.high, std::min(1.0, time / h.length)) : h.high;
            const double x = noise.next();
            highState += onePole(cutoff) * (x - highState);
            lowState += onePole(h.low) * (x - lowState);
            const double band = highState - (h.low > 0 ? lowState : 0);
            write(from + i, band * h.gain * envelope(time, h.length, h.attack, decay.next(), 0.01));
        }
    }

    void normalize(double peak) {
        float loudest = 0;
        for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
        if (loudest <= 0) return;
        const auto k = static_cast<float>(peak / loudest);
        for (float& s : samples_) s *= k;
    }

    AudioClipPtr take(std::string_view name) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = rate_;
        clip->samples = std::move(samples_);
        return clip;
    }

private:
    // exp(-time / seconds) sample by sample, by one multiplication each.
    class Decay {
    public:
        Decay(double seconds, int rate) : step_(seconds > 0 ? std::exp(-1.0 / (seconds * rate)) : 1.0) {}
        double next() {
            const double now = value_;
            value_ *= step_;
            return now;
        }

    private:
        double step_;
        double value_ = 1.0;
    };

    static double envelope(double time, double length, double attack, double decayed, double release) {
        double e = (attack > 0 ? std::min(1.0, time / attack) : 1.0) * decayed;
        if (time > length) e *= release > 0 ? std::max(0.0, 1.0 - (time - length) / release) : 0.0;
        return e;
    }
    double onePole(double cutoff) const { return cutoff > 0 ? 1.0 - std::exp(-kTwoPi * cutoff / rate_) : 0.0; }

    long startSample(double start) const { return static_cast<long>(std::lround(start * rate_)); }

    void write(long at, double value) {
        const auto size = static_cast<long>(samples_.size());
        if (wrap_) at %= size;
        if (at >= 0 && at < size) samples_[static_cast<std::size_t>(at)] += static_cast<float>(value);
    }

    int rate_;
    std::vector<float> samples_;
    bool wrap_;
};

// The chaser's two-tone siren.
AudioClipPtr siren(int rate) {
    Score s(rate, 1.9, false);
    for (int i = 0; i < 6; ++i)
        s.add(Tone{.start = i * 0.3, .length = 0.28, .freq = i % 2 ? 770.0 : 960.0, .wave = Wave::Triangle, .gain = 0.8,
                   .attack = 0.02, .release = 0.03, .vibratoHz = 7, .vibratoDepth = 0.01});
    s.normalize(0.8);
    return s.take("siren");
}

// Air rushing past on a lane change or a jump.
AudioClipPtr swipe(int rate) {
    Score s(rate, 0.3, false);
    Noise noise(7);
    s.add(Hiss{.length = 0.24, .gain = 1, .attack = 0.09, .decay = 0.06, .low = 300, .high = 900, .highEnd = 5000}, noise);
    s.normalize(0.7);
    return s.take("swipe");
}

// Two quick rising notes per coin; the pickup raises the pitch coin after coin.
AudioClipPtr coin(int rate) {
    Score s(rate, 0.32, false);
    s.add(Tone{.length = 0.06, .freq = midi(83), .wave = Wave::Soft, .gain = 0.6, .release = 0.005});
    s.add(Tone{.start = 0.06, .length = 0.22, .freq = midi(88), .wave = Wave::Soft, .gain = 0.6, .decay = 0.09, .release = 0.02});
    s.normalize(0.7);
    return s.take("coin");
}

// A heavy thump when the camera shakes.
AudioClipPtr impact(int rate) {
    Score s(rate, 0.5, false);
    Noise noise(11);
    s.add(Tone{.length = 0.4, .freq = 120, .freqEnd = 38, .gain = 1, .attack = 0.002, .decay = 0.14, .release = 0.05});
    s.add(Hiss{.length = 0.2, .gain = 0.8, .decay = 0.04, .high = 1400}, noise);
    s.normalize(0.95);
    return s.take("impact");
}

// A bright rising arpeggio with bell partials for a power-up.
AudioClipPtr pickup(int rate) {
    Score s(rate, 0.9, false);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.06;
        s.add(Tone{.start = start, .length = 0.5, .freq = midi(notes[i]), .gain = 0.5, .decay = 0.2, .release = 0.1});
        s.add(Tone{.start = start, .length = 0.3, .freq = midi(notes[i]) * 2.76, .gain = 0.12, .decay = 0.08, .release = 0.05});
    }
    s.normalize(0.75);
    return s.take("pickup");
}

// A short tick for interface buttons.
AudioClipPtr click(int rate) {
    Score s(rate, 0.06, false);
    Noise noise(3);
    s.add(Tone{.length = 0.04, .freq = 2100, .freqEnd = 1500, .gain = 0.8, .attack = 0.001, .decay = 0.01, .release = 0.01});
    s.add(Hiss{.length = 0.01, .gain = 0.3, .attack = 0.0005, .decay = 0.004, .low = 2000, .high = 9000}, noise);
    s.normalize(0.6);
    return s.take("click");
}

// A sweep upwards with a sparkle: the runner is back on its feet.
AudioClipPtr revive(int rate) {
    Score s(rate, 1.2, false);
    s.add(Tone{.length = 0.6, .freq = 330, .freqEnd = 1320, .wave = Wave::Triangle, .gain = 0.6, .attack = 0.03, .release = 0.1,
               .vibratoHz = 6, .vibratoDepth = 0.02});
    s.add(Tone{.start = 0.55, .length = 0.4, .freq = midi(88), .gain = 0.4, .decay = 0.15, .release = 0.2});
    s.add(Tone{.start = 0.65, .length = 0.4, .freq = midi(95), .gain = 0.35, .decay = 0.15, .release = 0.2});
    s.normalize(0.75);
    return s.take("revive");
}

// A short brass-like flourish for a new best score.
AudioClipPtr fanfare(int rate) {
    Score s(rate, 2.2, false);
    const int lead[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        s.add(Tone{.start = i * 0.15, .length = 0.13, .freq = midi(lead[i]), .wave = Wave::Soft, .gain = 0.5, .attack = 0.01,
                   .release = 0.03});
    s.add(Tone{.start = 0.45, .length = 0.35, .freq = midi(79), .wave = Wave::Soft, .gain = 0.5, .attack = 0.01, .release = 0.05,
               .vibratoHz = 5, .vibratoDepth = 0.006});
    for (int note : {72, 76, 79, 84})
        s.add(Tone{.start = 0.85, .length = 0.9, .freq = midi(note), .wave = Wave::Soft, .gain = 0.3, .attack = 0.02, .decay = 0.8,
                   .release = 0.4, .vibratoHz = 5, .vibratoDepth = 0.005});
    s.normalize(0.8);
    return s.take("fanfare");
}

// Four bars at 120 beats a minute over A minor, F, C and G: kick, snare, hats, bass, an
// arpeggio and a soft pad. Tails wrap round, so the loop point is seamless.
AudioClipPtr music(int rate) {
    constexpr double beat = 0.5;
    Score s(rate, 16 * beat, true);
    Noise noise(5);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int roots[4] = {45, 41, 48, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const double t = barStart + b * beat;
            s.add(Tone{.start = t, .length = 0.2, .freq = 150, .freqEnd = 45, .gain = 0.9, .attack = 0.001, .decay = 0.09, .release = 0.02});
            if (b % 2 == 1) {
                s.add(Hiss{.start = t, .length = 0.16, .gain = 0.5, .decay = 0.05, .low = 900, .high = 6000}, noise);
                s.add(Tone{.start = t, .length = 0.08, .freq = 190, .gain = 0.3, .decay = 0.04, .release = 0.02});
            }
        }
        for (int e = 0; e < 8; ++e) {
            const double t = barStart + e * beat / 2;
            s.add(Hiss{.start = t + beat / 4, .length = 0.04, .gain = 0.18, .decay = 0.015, .low = 7000, .high = 16000}, noise);
            s.add(Tone{.start = t, .length = 0.2, .freq = midi(roots[bar] + (e % 4 == 3 ? 12 : 0)), .wave = Wave::Saw, .gain = 0.3,
                       .decay = 0.18, .release = 0.03});
        }
        for (int i = 0; i < 16; ++i) {
            const int note = chords[bar][i % 3] + 12 + (i % 6 >= 3 ? 12 : 0);
            s.add(Tone{.start = barStart + i * beat / 4, .length = 0.1, .freq = midi(note), .wave = Wave::Soft, .gain = 0.1,
                       .decay = 0.07, .release = 0.04});
        }
        for (int note : chords[bar])
            s.add(Tone{.start = barStart, .length = 4 * beat - 0.3, .freq = midi(note), .wave = Wave::Triangle, .gain = 0.09,
                       .attack = 0.3, .release = 0.4});
    }
    s.normalize(0.7);
    return s.take("music");
}

using Maker = AudioClipPtr (*)(int);

const std::map<std::string_view, Maker>& makers() {
    static const std::map<std::string_view, Maker> table{
        {"music", music}, {"siren", siren},   {"swipe", swipe},   {"coin", coin},       {"impact", impact},
        {"pickup", pickup}, {"click", click}, {"revive", revive}, {"fanfare", fanfare},
    };
    return table;
}

std::map<std::string, AudioClipPtr, std::less<>>& bank() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

}  // namespace

const std::vector<std::string_view>& ClipSynth::names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, maker] : makers()) out.push_back(name);
        return out;
    }();
    return list;
}

AudioClipPtr ClipSynth::generate(std::string_view name, int sampleRate) {
    const auto found = makers().find(name);
    if (found == makers().end() || sampleRate <= 0) return nullptr;
    return found->second(sampleRate);
}

AudioClipPtr ClipSynth::clip(std::string_view name) {
    auto& clips = bank();
    if (const auto found = clips.find(name); found != clips.end()) return found->second;
    AudioClipPtr made = generate(name);
    if (made) clips.emplace(std::string(name), made);
    return made;
}

}  // namespace engine
