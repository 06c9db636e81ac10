#pragma once
// The score format of the pack's music and sound effects.
//
//   tempo 96                     beats per minute (default 120)
//   loop 1                       the end runs on into the loop start (music)
//   seed 7                       noise and humanising (default 1)
//   reverb 0.5 0.4               the room's size and damping, 0..1
//   delay 0.75 0.35              echo time in beats and feedback
//   voice lead saw 0.3 0.4 cutoff=2400 res=0.3 env=1800 pan=-0.2 ...
//                                name, wave, volume 0..1, decay in seconds (0 or absent: held notes),
//                                then settings: attack decay sustain release (seconds, sustain 0..1),
//                                cutoff res env fdecay (low-pass Hz, 0..1, Hz the envelope adds,
//                                seconds), filter=lp|bp|hp, vib vibdepth vibdelay (Hz, semitones,
//                                seconds), detune (cents, a second oscillator), width (pulse),
//                                pan (-1..1), reverb and echo (send levels 0..1), tune (drums),
//                                vowel=iau (formants moving through the vowels over each note),
//                                swarm (hits a beat, scattered at random over a drum note: a crowd)
//   master off                   no compressor nor limiter: levelled by gain alone
//   section A                    the lines below belong to section A
//   lead: C5/1 E5/0.5 r/0.5 G4~C5/1 C4+E4+G4/2 [ x/0.5 r/0.5 ]*4 mf D5/1/3@0.9
//   form I | A A B A             the sections in order; the loop starts at "|"
//
// Waves: sine triangle saw square pulse noise pluck bell epiano organ chime, and the drums kick snare hat
// openhat clap tom shaker block. A note is PITCH/BEATS[@VELOCITY]; PITCH is a letter C..B, an optional
// # or b and an octave (A4 = 440 Hz), "r" a rest, "x" a drum hit, A~B a glide and A+B+C a chord;
// BEATS may be a fraction (1/3 for triplets); VELOCITY is 0..1 (0.8 when absent). pp p mp mf f ff
// give the plain notes after them on the line 0.3 0.45 0.6 0.75 0.9 1 and scale those with their own
// velocity alike. [ ... ]*N repeats. A section lasts as long as its longest voice.
#include <string>
#include <vector>

#include "synth/Drums.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Oscillator.h"

namespace synth {

struct Note {
    double start = 0;  // beats from the top
    double beats = 1;
    std::vector<double> freqs;  // one, or a chord; empty: a rest
    double glide = 1;           // frequency ratio reached at the end of the note
    double velocity = 0.8;
};

struct Voice {
    std::string name;
    bool isDrum = false;
    Wave wave = Wave::Sine;
    Drum drum = Drum::Kick;
    double volume = 0.3;
    EnvelopeShape envelope;
    FilterMode filterMode = FilterMode::LowPass;
    double cutoff = 0;  // 0: no filter
    double resonance = 0;
    double filterEnv = 0;
    double filterDecay = 0.3;
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0.25;
    double detuneCents = 0;
    double pulseWidth = 0.25;
    double pan = 0;
    double reverbSend = 0, delaySend = 0;
    double tune = 1;
    std::string vowels;  // formant path over each note, empty: none
    double swarm = 0;
    std::vector<Note> notes;
};

struct Score {
    double tempo = 120;
    bool loop = false;
    bool master = true;
    unsigned seed = 1;
    double reverbSize = 0.5, reverbDamping = 0.5;
    double delayBeats = 0.75, delayFeedback = 0.3;
    double loopStartBeats = 0;
    double lengthBeats = 0;
    std::vector<Voice> voices;
};

// Frequency of a pitch name such as "A4", "C#5" or "Bb3"; 0 when the text is not a pitch.
double pitchFrequency(const std::string& pitch);

// Parses a score; false with `error` naming the line on a mistake.
bool parseScore(const std::string& text, Score& score, std::string& error);

}  // namespace synth
