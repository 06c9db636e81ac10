/*
 * Renders a score into two float channels in one pass over its voices. Each voice is rendered in
 * mono into a scratch buffer, then panned and added to the dry, echo and room buses, which share
 * one time axis. The echo runs first and the reverb second, and both return onto the dry bus. The
 * result is either folded into a loop or trimmed as a one-shot, and only then measured and brought
 * to level. One random generator, seeded from the score, runs through all voices in order, so
 * adding a note or a drum hit shifts the later draws.
 */
#include "assets/Synth.h"

#include <algorithm>
#include <cmath>

#include "common/Loudness.h"
#include "synth/Effects.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/MasterBus.h"
#include "synth/Oscillator.h"
#include "synth/Random.h"

namespace assets {

namespace {

using namespace synth;

const double kTwoPi = 6.283185307179586;
// Makes up for Reverb scaling its input down to 0.015 before its combs.
const double kRoomWet = 2.2;
// renderScore reserves this much room after the score, so raising it also lengthens every buffer.
const double kMaxRing = 4.0;  // seconds a note may ring past its end

// All buses have the same length, the score plus its tail, so one index means the same moment in
// each. The room bus is mono; `voice` is the scratch buffer cleared for each voice.
struct Buses {
    explicit Buses(size_t n) : dryL(n), dryR(n), echoL(n), echoR(n), room(n), voice(n) {}
    std::vector<float> dryL, dryR, echoL, echoR, room, voice;
};

// Formants (Hz) of a e i o u, each with its band's share.
struct Vowel {
    // Lowest band first, the order in which renderNote lists the bands' shares.
    double f[3];
};

// 'u' has no case of its own: it and any unknown letter take the default.
Vowel vowelOf(char c) {
    switch (c) {
        case 'a':
            return {{850, 1220, 2810}};
        case 'e':
            return {{610, 2330, 2990}};
        case 'i':
            return {{310, 2790, 3310}};
        case 'o':
            return {{590, 920, 2710}};
        default:
            return {{370, 950, 2670}};
    }
}

// The formants at `position` 0..1 along a path of vowels.
Vowel vowelAt(const std::string& path, double position) {
    // A single vowel has no neighbour to blend with, and size() - 2 below would wrap around. The
    // path must not be empty, which renderNote checks before calling.
    if (path.size() == 1) return vowelOf(path[0]);
    const double x = std::min(1.0, std::max(0.0, position)) * double(path.size() - 1);
    // Held at the last pair so that i + 1 stays inside the path at position 1. For "aei" at 0.75,
    // x is 1.5, i is 1 and mix is 0.5: the first formant is halfway from 610 to 310, at 460 Hz.
    const size_t i = std::min(path.size() - 2, static_cast<size_t>(x));
    const double mix = x - double(i);
    const Vowel a = vowelOf(path[i]), b = vowelOf(path[i + 1]);
    Vowel v;
    for (int k = 0; k < 3; ++k) v.f[k] = a.f[k] + (b.f[k] - a.f[k]) * mix;
    return v;
}

// One tonal note into the voice buffer.
void renderNote(const Voice& v, const Note& note, double beatSeconds, double rate, uint32_t seed,
                std::vector<float>& out) {
    const double held = note.beats * beatSeconds;
    const Envelope envelope(v.envelope, rate);
    const double ring = std::min(kMaxRing, envelope.ringAfter());
    const size_t first = static_cast<size_t>(std::llround(note.start * beatSeconds * rate));
    const size_t count = static_cast<size_t>((held + ring) * rate);
    std::vector<Oscillator> oscillators;
    std::vector<double> detune;
    for (size_t i = 0; i < note.freqs.size(); ++i) {
        // Each oscillator gets its own seed. With detune on, every frequency adds two oscillators
        // in a row, an order the frequency lookup in the sample loop depends on.
        oscillators.emplace_back(v.wave, rate, seed + 7919u * uint32_t(i), v.pulseWidth);
        detune.push_back(1.0);
        if (v.detuneCents > 0) {
            oscillators.emplace_back(v.wave, rate, seed + 104729u + 7919u * uint32_t(i), v.pulseWidth);
            // 1200 cents make an octave, so 12 cents give a factor of 2^0.01, about 1.007.
            detune.push_back(std::pow(2.0, v.detuneCents / 1200.0));
        }
    }
    // Divides by the square root of the oscillator count so that chords and detuned pairs don't
    // grow much louder than single notes: three detuned notes are six oscillators, each at about
    // 0.41.
    const double gain = v.volume * note.velocity / std::sqrt(double(oscillators.size()));
    Filter filter(v.filterMode, rate);
    const bool filtered = v.cutoff > 0;
    Filter formants[3] = {Filter(FilterMode::BandPass, rate), Filter(FilterMode::BandPass, rate),
                          Filter(FilterMode::BandPass, rate)};
    // The glide runs evenly in pitch, not in Hz, so it is kept as a logarithm. A glide of 2 ends
    // an octave up and passes 1.414 halfway; a glide of 1 gives 0 and no bend.
    const double logGlide = std::log(note.glide);
    Envelope::Run levels(envelope, held, rate);
    // Factor per sample that takes the filter's extra cutoff down to 1/e after filterDecay
    // seconds.
    const double filterFall = std::exp(-1.0 / (v.filterDecay * rate));
    double filterEnv = v.filterEnv * (0.4 + 0.6 * note.velocity);
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        const double t = k / rate;
        const double level = levels.next();
        // Under -80 dB the rest of the ring is not worth computing. The check waits for the note's
        // end, so a quiet moment while it is held doesn't cut it short.
        if (t > held && level < 1e-4) break;
        double bend = logGlide != 0 ? std::exp(logGlide * std::min(1.0, t / held)) : 1.0;
        if (v.vibratoRate > 0 && t > v.vibratoDelay) {
            // The vibrato deepens over 0.3 s, and its sine is timed from the delay's end, so the
            // pitch doesn't jump when it sets in. The constant below is ln 2 / 12, which makes the
            // depth a number of semitones.
            const double depth = v.vibratoDepth * std::min(1.0, (t - v.vibratoDelay) / 0.3);
            bend *= std::exp(0.057762265 * depth * std::sin(kTwoPi * v.vibratoRate * (t - v.vibratoDelay)));
        }
        double s = 0;
        for (size_t o = 0; o < oscillators.size(); ++o)
            s += oscillators[o].next(note.freqs[o / (v.detuneCents > 0 ? 2 : 1)] * detune[o] * bend);
        if (filtered) {
            s = filter.process(s, v.cutoff + filterEnv, v.resonance);
            filterEnv *= filterFall;
        }
        if (!v.vowels.empty()) {
            static const double share[3] = {1.0, 0.5, 0.25};
            // Past the note's end t / held exceeds 1; vowelAt clamps it, so the last vowel sounds
            // through the ring.
            const Vowel vowel = vowelAt(v.vowels, t / held);
            double voiced = 0;
            for (int f = 0; f < 3; ++f) voiced += share[f] * formants[f].process(s, vowel.f[f], 0.8);
            s = voiced;
        }
        out[first + k] += static_cast<float>(gain * level * s);
    }
}

void renderVoice(const Voice& v, double beatSeconds, double rate, Random& random, std::vector<float>& out) {
    for (const Note& note : v.notes) {
        // Applies to drum notes as well. renderNote relies on it, since it divides by the root of
        // the oscillator count.
        if (note.freqs.empty()) continue;
        // swarm counts hits per beat: 4 over a note of 2 beats gives 8 hits, and there is at least
        // one.
        if (v.isDrum && v.swarm > 0) {
            // A crowd: hits at random over the note, each a little louder or softer, higher or lower.
            const int hits = std::max(1, static_cast<int>(std::lround(v.swarm * note.beats)));
            for (int h = 0; h < hits; ++h) {
                const double when = (note.start + random.unit() * note.beats) * beatSeconds;
                const double velocity = v.volume * note.velocity * (0.35 + 0.65 * random.unit());
                const double tune = v.tune * (0.8 + 0.4 * random.unit());
                addDrum(v.drum, velocity, tune, rate, random, out, static_cast<size_t>(when * rate));
            }
        } else if (v.isDrum) {
            // A little give in each hit, the same on every build.
            const double velocity = v.volume * note.velocity * (0.94 + 0.06 * random.unit());
            const size_t at = static_cast<size_t>(std::llround(note.start * beatSeconds * rate));
            addDrum(v.drum, velocity, v.tune, rate, random, out, at);
        } else {
            renderNote(v, note, beatSeconds, rate, random.next(), out);
        }
    }
}

// Mixes the ring past a loop's end back into its start (from loopStart on), then cuts it off.
void foldLoop(std::vector<float>& x, size_t length, size_t loopStart) {
    // Needs length > loopStart, or the modulo has no period. With length 100 and loopStart 40,
    // sample 100 lands on 40 and sample 165 on 45; a ring longer than the loop wraps round more
    // than once.
    const size_t period = length - loopStart;
    for (size_t i = length; i < x.size(); ++i) x[loopStart + (i - length) % period] += x[i];
    x.resize(length);
}

// A one-shot ends where what rings past the score falls under -80 dB.
void trimTail(Rendered& out, size_t scoreFrames) {
    // Walks back from the end, so silence inside the score stays, and both channels must be quiet
    // before a frame goes. The score's own length is never cut.
    size_t end = out.left.size();
    while (end > scoreFrames && std::fabs(out.left[end - 1]) < 1e-4f && std::fabs(out.right[end - 1]) < 1e-4f)
        --end;
    out.left.resize(end);
    out.right.resize(end);
}

void gain(Rendered& out, double factor) {
    for (auto* ch : {&out.left, &out.right})
        for (float& s : *ch) s = static_cast<float>(s * factor);
}

}  // namespace

Rendered renderScore(const Score& score, int sampleRate, const RenderOptions& options) {
    const double rate = sampleRate;
    const double beatSeconds = 60.0 / score.tempo;
    const size_t frames = static_cast<size_t>(std::llround(score.lengthBeats * beatSeconds * rate));
    // A loop start past the end becomes the end, which turns the loop off further down.
    const size_t loopStart =
        std::min(frames, static_cast<size_t>(std::llround(score.loopStartBeats * beatSeconds * rate)));
    bool echo = false, room = false;
    for (const auto& v : score.voices) {
        echo = echo || v.delaySend > 0;
        room = room || v.reverbSend > 0;
    }
    // Up to 10 s after the score: 4 for ringing notes and 3 for each effect in use.
    const double tail = kMaxRing + (room ? 3.0 : 0.0) + (echo ? 3.0 : 0.0);
    Buses bus(frames + static_cast<size_t>(tail * rate));
    Random random(score.seed * 2654435761u + 1u);
    for (const auto& v : score.voices) {
        std::fill(bus.voice.begin(), bus.voice.end(), 0.0f);
        renderVoice(v, beatSeconds, rate, random, bus.voice);
        double l = 1, r = 1;
        panGains(v.pan, l, r);
        for (size_t i = 0; i < bus.voice.size(); ++i) {
            const float s = bus.voice[i];
            if (s == 0.0f) continue;
            bus.dryL[i] += static_cast<float>(l * s);
            bus.dryR[i] += static_cast<float>(r * s);
            bus.echoL[i] += static_cast<float>(v.delaySend * l * s);
            bus.echoR[i] += static_cast<float>(v.delaySend * r * s);
            bus.room[i] += static_cast<float>(v.reverbSend * s);
        }
    }
    // Must come before the reverb, which reads what is added to bus.room here. If no voice sends
    // to the room, the reverb doesn't run and that share goes unheard.
    if (echo) {
        // The echoes go on into the room a little too.
        std::vector<float> wetL(bus.dryL.size()), wetR(bus.dryL.size());
        StereoDelay(rate, score.delayBeats * beatSeconds, score.delayFeedback)
            .process(bus.echoL, bus.echoR, wetL, wetR);
        for (size_t i = 0; i < wetL.size(); ++i) {
            bus.dryL[i] += 0.7f * wetL[i];
            bus.dryR[i] += 0.7f * wetR[i];
            bus.room[i] += 0.15f * (wetL[i] + wetR[i]);
        }
    }
    if (room) {
        std::vector<float> wetL(bus.dryL.size()), wetR(bus.dryL.size());
        // The mono room bus serves as both inputs; the two sides differ only through the reverb's
        // own tunings.
        Reverb(rate, score.reverbSize, score.reverbDamping).process(bus.room, bus.room, wetL, wetR);
        for (size_t i = 0; i < wetL.size(); ++i) {
            bus.dryL[i] += static_cast<float>(kRoomWet * wetL[i]);
            bus.dryR[i] += static_cast<float>(kRoomWet * wetR[i]);
        }
    }
    Rendered out;
    out.left = std::move(bus.dryL);
    out.right = std::move(bus.dryR);
    const bool loop = score.loop && frames > loopStart;
    // Folding comes before any measuring or limiting, so the level is set on the samples that will
    // be heard, with the ring already added to the loop.
    if (loop) {
        foldLoop(out.left, frames, loopStart);
        foldLoop(out.right, frames, loopStart);
        out.loopStart = loopStart;
    } else {
        trimTail(out, frames);
    }
    const double ceiling = std::pow(10.0, options.peakCeilingDb / 20.0);
    if (!score.master) {
        // Gain alone, as much as the target asks and the peaks allow.
        if (options.normalise) {
            const double now = options.momentary ? tools::maxMomentaryLoudness(out.left, out.right, rate)
                                                 : tools::integratedLoudness(out.left, out.right, rate);
            const double peak = tools::truePeakLinear(out.left, out.right);
            // A mix at or below -69 is treated as silence and not raised. From -20 to a target of
            // -16 the factor is 1.585, but with a peak of 0.9 and a ceiling of 0.794 the peak wins
            // and it becomes 0.88.
            double factor = now > -69 ? std::pow(10.0, (options.targetLufs - now) / 20.0) : 1.0;
            if (peak > 0) factor = std::min(factor, ceiling / peak);
            gain(out, factor);
        }
        return out;
    }
    MasterSettings master;
    compress(out.left, out.right, rate, master, loop);
    if (options.normalise) {
        // Gain to the target, limit, and again: the limiter takes a little loudness off the peaks.
        for (int pass = 0; pass < 6; ++pass) {
            const double now = options.momentary ? tools::maxMomentaryLoudness(out.left, out.right, rate)
                                                 : tools::integratedLoudness(out.left, out.right, rate);
            if (now <= -69) break;
            const double change = options.targetLufs - now;
            if (std::fabs(change) < 0.05) break;
            gain(out, std::pow(10.0, change / 20.0));
            limit(out.left, out.right, rate, ceiling, loop);
        }
    }
    // Needed even after the passes above: they are skipped without normalise, and can stop before
    // their first limit when the mix is silent or already on target.
    limit(out.left, out.right, rate, ceiling, loop);
    return out;
}

}  // namespace assets
