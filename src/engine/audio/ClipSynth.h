#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks for sounds made from oscillators and noise, so a game can ship no sound files:
// notes and noise bursts are mixed into a score, which becomes a clip's samples. Synthesis is deterministic
// and never touches the game's random generator, so a seeded run replays the same whether or not
// its sounds were made.
namespace engine::synth {

constexpr int kSampleRate = 44100;

// The frequency of a MIDI note number (69 is the A above middle C, 440 Hz).
double midi(int note);

enum class Wave { Sine, Soft, Saw, Triangle };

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

// A mono buffer that notes are mixed into; a looping buffer wraps tails round to its start so
// the loop point is seamless.
class Score {
public:
    Score(int rate, double seconds, bool wrap);
    // How many samples a score of that length holds.
    static std::size_t frames(int rate, double seconds);

    void add(const Tone& t);
    void add(const Hiss& h, Noise& noise);
    // Scales the whole score so its loudest sample reaches `peak`.
    void normalize(double peak);
    std::vector<float> take() &&;

private:
    double onePole(double cutoff) const;
    long startSample(double start) const;
    void write(long at, double value);

    int rate_;
    std::vector<float> samples_;
    bool wrap_;
};

}  // namespace engine::synth
