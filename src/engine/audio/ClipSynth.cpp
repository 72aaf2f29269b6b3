/*
 * Mixes notes and noise bursts into a float buffer. Each add() works out a wave or filtered noise
 * sample by sample, shapes it with gain and envelope, and lets write() sum it into place. Sums may
 * pass 1, so normalize() belongs after the last add(), and take() comes last because it moves the
 * buffer out.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// One period of a smooth wave, sampled finely enough that reading between the points is exact to
// well below what a 16-bit output can tell; the start-up clips need millions of its values.
class WaveTable {
public:
    static constexpr int kPoints = 4096;
    explicit WaveTable(double (*shape)(double)) {
        // The extra point at the end gives at() a right-hand neighbour in the last interval: f =
        // 0.9999 falls between points 4095 and 4096. at() therefore needs f in [0, 1).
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
    // Only the fraction of the phase counts: 2.25 reads the wave at 0.25, where Saw gives -0.5 and
    // Triangle 0.
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return sine.at(f);
        case Wave::Soft: return soft.at(f);
        case Wave::Saw: return 2.0 * f - 1.0;
        case Wave::Triangle: return 1.0 - 4.0 * std::fabs(f - 0.5);
    }
    return 0;
}

// exp(-time / seconds) sample by sample, by one multiplication each.
class Decay {
public:
    // A step of 1 keeps the value steady when no decay is set. With 0.5 s at 44100 Hz the value
    // falls to 1/e, about 0.37, after 22050 samples.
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

// Rises linearly over the attack, follows `decayed` while held, then fades linearly to zero. With
// length 1 and release 0.02, time 1.01 gives half of `decayed`.
double envelope(double time, double length, double attack, double decayed, double release) {
    double e = (attack > 0 ? std::min(1.0, time / attack) : 1.0) * decayed;
    if (time > length) e *= release > 0 ? std::max(0.0, 1.0 - (time - length) / release) : 0.0;
    return e;
}

}  // namespace

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Score::Score(int rate, double seconds, bool wrap) : rate_(rate), samples_(frames(rate, seconds), 0.0f), wrap_(wrap) {}

// The constructor sizes its buffer through this too, so a frame count worked out beforehand
// matches the score made later.
std::size_t Score::frames(int rate, double seconds) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

void Score::add(const Tone& t) {
    // The glide is even in pitch, not in Hz: from 440 to 880 the halfway point is about 622 Hz.
    // After the held length it stays at freqEnd.
    const double sweep = t.freqEnd > 0 ? std::log(t.freqEnd / t.freq) : 0;
    const auto total = static_cast<long>((t.length + t.release) * rate_);
    const long from = startSample(t.start);
    Decay decay(t.decay, rate_);
    double phase = 0;
    for (long i = 0; i < total; ++i) {
        const double time = static_cast<double>(i) / rate_;
        const double glide = sweep != 0 ? std::exp(sweep * std::min(1.0, time / std::max(t.length, 1e-6))) : 1.0;
        const double vibrato = t.vibratoDepth != 0 ? 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time) : 1.0;
        // Phase is summed step by step, so a changing frequency bends the wave without a jump.
        phase += t.freq * glide * vibrato / rate_;
        write(from + i, oscillator(t.wave, phase) * t.gain * envelope(time, t.length, t.attack, decay.next(), t.release));
    }
}

void Score::add(const Hiss& h, Noise& noise) {
    const auto total = static_cast<long>((h.length + 0.01) * rate_);
    const long from = startSample(h.start);
    Decay decay(h.decay, rate_);
    double lowState = 0, highState = 0;
    for (long i = 0; i < total; ++i) {
        const double time = static_cast<double>(i) / rate_;
        const double cutoff = h.highEnd > 0 ? h.high * std::pow(h.highEnd / h.high, std::min(1.0, time / h.length)) : h.high;
        const double x = noise.next();
        // Two low-pass filters follow the same noise, and their difference is the band between
        // `low` and the cutoff.
        highState += onePole(cutoff) * (x - highState);
        lowState += onePole(h.low) * (x - lowState);
        const double band = highState - (h.low > 0 ? lowState : 0);
        write(from + i, band * h.gain * envelope(time, h.length, h.attack, decay.next(), 0.01));
    }
}

void Score::normalize(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent score has no peak to scale from and would divide by zero.
    if (loudest <= 0) return;
    const auto k = static_cast<float>(peak / loudest);
    for (float& s : samples_) s *= k;
}

std::vector<float> Score::take() && { return std::move(samples_); }

double Score::onePole(double cutoff) const { return cutoff > 0 ? 1.0 - std::exp(-kTwoPi * cutoff / rate_) : 0.0; }

long Score::startSample(double start) const { return static_cast<long>(std::lround(start * rate_)); }

void Score::write(long at, double value) {
    const auto size = static_cast<long>(samples_.size());
    // In a looping score of 44100 samples, position 44110 lands on 10. Without wrapping, a tail
    // past the end is dropped.
    if (wrap_) at %= size;
    if (at >= 0 && at < size) samples_[static_cast<std::size_t>(at)] += static_cast<float>(value);
}

}  // namespace engine::synth
