#include "assets/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

#include "common/Text.h"

namespace assets {

namespace {

const double kPi = 3.14159265358979323846;

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool parseWave(const std::string& name, Wave& wave) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine},   {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"noise", Wave::Noise}, {"pluck", Wave::Pluck},   {"bell", Wave::Bell}};
    auto it = waves.find(name);
    if (it == waves.end()) return false;
    wave = it->second;
    return true;
}

// One cycle of a wave at phase p (0..1).
double oscillate(Wave wave, double p, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw:
            return 0.7 * (2 * p - 1);
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return ((noise >> 8) & 0xffff) / 32768.0 - 1.0;
        case Wave::Pluck:
            return 0.7 * std::sin(2 * kPi * p) + 0.3 * std::sin(4 * kPi * p);
        case Wave::Bell:
            return 0.6 * std::sin(2 * kPi * p) + 0.25 * std::sin(2 * kPi * p * 2.76) +
                   0.15 * std::sin(2 * kPi * p * 5.4);
    }
    return 0;
}

}  // namespace

double pitchFrequency(const std::string& pitch) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (pitch.size() < 2) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = semis[letter - 'A'];
    size_t i = 1;
    if (pitch[i] == '#') {
        ++semi;
        ++i;
    } else if (pitch[i] == 'b') {
        --semi;
        ++i;
    }
    if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) return 0;
    const int octave = pitch[i] - '0';
    const int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parseScore(const std::string& text, Score& score, std::string& error) {
    score = Score();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A comment starts at a "#" that begins the line or follows a blank ("F#5" is a pitch).
        size_t hash = raw.find('#');
        while (hash != std::string::npos && hash > 0 && raw[hash - 1] != ' ' && raw[hash - 1] != '\t')
            hash = raw.find('#', hash + 1);
        std::string line = tools::trim(raw.substr(0, hash));
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string name = tools::trim(line.substr(0, colon));
            auto voice = std::find_if(score.voices.begin(), score.voices.end(),
                                      [&](const ScoreVoice& v) { return v.name == name; });
            if (voice == score.voices.end()) return fail("notes for an undeclared voice '" + name + "'");
            std::istringstream notes(line.substr(colon + 1));
            std::string token;
            while (notes >> token) {
                const size_t slash = token.find('/');
                ScoreNote note;
                if (slash == std::string::npos || !parseNumber(token.substr(slash + 1), note.beats) ||
                    note.beats <= 0)
                    return fail("bad note '" + token + "' (PITCH/BEATS)");
                const std::string pitch = token.substr(0, slash);
                if (pitch != "r") {
                    const size_t tilde = pitch.find('~');
                    note.freq = pitchFrequency(pitch.substr(0, tilde));
                    note.freqTo =
                        tilde == std::string::npos ? note.freq : pitchFrequency(pitch.substr(tilde + 1));
                    if (note.freq <= 0 || note.freqTo <= 0) return fail("bad pitch '" + pitch + "'");
                }
                voice->notes.push_back(note);
            }
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "tempo") {
            std::string v;
            words >> v;
            if (!parseNumber(v, score.tempo) || score.tempo <= 0) return fail("bad tempo");
        } else if (word == "loop") {
            std::string v;
            words >> v;
            score.loop = v == "1" || v == "true" || v == "yes";
        } else if (word == "voice") {
            ScoreVoice voice;
            std::string wave, volume, decay;
            words >> voice.name >> wave >> volume >> decay;
            if (voice.name.empty() || !parseWave(wave, voice.wave))
                return fail("voice needs a name and a wave (sine square triangle saw noise pluck bell)");
            if (!volume.empty() &&
                (!parseNumber(volume, voice.volume) || voice.volume < 0 || voice.volume > 1))
                return fail("voice volume must be 0..1");
            if (!decay.empty() && (!parseNumber(decay, voice.decay) || voice.decay < 0))
                return fail("bad voice decay");
            score.voices.push_back(voice);
        } else {
            return fail("unknown word '" + word + "'");
        }
    }
    bool anyNote = false;
    for (const auto& v : score.voices) anyNote = anyNote || !v.notes.empty();
    if (!anyNote) {
        lineNo = 0;
        return fail("the score has no notes");
    }
    return true;
}

std::vector<float> renderScore(const Score& score, int sampleRate) {
    const double beatSeconds = 60.0 / score.tempo;
    double longest = 0;
    for (const auto& v : score.voices) {
        double beats = 0;
        for (const auto& n : v.notes) beats += n.beats;
        longest = std::max(longest, beats * beatSeconds);
    }
    // Held notes and decays ring a little past the last beat; a loop's ring goes round to its start.
    const double tail = 0.35;
    const size_t loopFrames = static_cast<size_t>(longest * sampleRate);
    std::vector<double> mix(static_cast<size_t>((longest + tail) * sampleRate) + 1, 0.0);
    uint32_t noise = 12345;
    for (const auto& v : score.voices) {
        double start = 0;
        for (const auto& n : v.notes) {
            const double length = n.beats * beatSeconds;
            if (n.freq > 0) {
                const size_t first = static_cast<size_t>(start * sampleRate);
                const bool decaying = v.decay > 0 || v.wave == Wave::Pluck || v.wave == Wave::Bell;
                const double decay = v.decay > 0 ? v.decay : length * 0.6;
                const double ring = decaying ? length + tail : length;
                const size_t count = static_cast<size_t>(ring * sampleRate);
                double phase = 0;
                for (size_t k = 0; k < count && first + k < mix.size(); ++k) {
                    const double t = double(k) / sampleRate;
                    const double f = n.freq + (n.freqTo - n.freq) * std::min(1.0, t / length);
                    phase += f / sampleRate;
                    phase -= std::floor(phase);
                    // Attack 8 ms, release 40 ms before the note ends (held) or exponential decay.
                    double env = std::min(1.0, t / 0.008);
                    if (decaying) {
                        env *= std::exp(-t / decay);
                        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / tail);
                    } else {
                        env *= std::min(1.0, std::max(0.0, (length - t) / 0.04));
                    }
                    mix[first + k] += v.volume * env * oscillate(v.wave, phase, noise);
                }
            }
            start += length;
        }
    }
    if (score.loop && loopFrames > 0) {
        for (size_t i = loopFrames; i < mix.size(); ++i) mix[i % loopFrames] += mix[i];
        mix.resize(loopFrames);
    }
    std::vector<float> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(std::tanh(mix[i] * 1.2) * 0.9);
    return out;
}

}  // namespace assets
