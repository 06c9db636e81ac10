#pragma once
// A small score format and a synthesiser for the pack's music and sound effects.
//
//   tempo 96                    beats per minute (default 120)
//   loop 1                      the end fades into the start (music)
//   voice lead square 0.3 0.4   name, wave, volume, decay in seconds (0 or absent: held notes)
//   lead: C5/1 E5/0.5 r/0.5 G4~C5/1
//
// Waves: sine, square, triangle, saw, noise, pluck, bell. A note is PITCH/BEATS; PITCH is a letter
// C..B, an optional # or b and an octave (A4 = 440 Hz), "r" a rest, and A~B a glide from A to B.
#include <string>
#include <vector>

namespace assets {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Pluck, Bell };

struct ScoreNote {
    double freq = 0;    // 0: rest
    double freqTo = 0;  // glide target (equal to freq when there is none)
    double beats = 1;
};

struct ScoreVoice {
    std::string name;
    Wave wave = Wave::Sine;
    double volume = 0.3;
    double decay = 0;
    std::vector<ScoreNote> notes;
};

struct Score {
    double tempo = 120;
    bool loop = false;
    std::vector<ScoreVoice> voices;
};

// Frequency of a pitch name such as "A4", "C#5" or "Bb3"; 0 when the text is not a pitch.
double pitchFrequency(const std::string& pitch);

// Parses a score; false with `error` naming the line on a mistake.
bool parseScore(const std::string& text, Score& score, std::string& error);

// Mono samples in -1..1 at `sampleRate`.
std::vector<float> renderScore(const Score& score, int sampleRate);

}  // namespace assets
