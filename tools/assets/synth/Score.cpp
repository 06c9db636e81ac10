/*
 * Turns the text of a score into voices whose notes lie on one beat timeline. parseScore reads
 * line by line: a line with a colon holds notes for a voice, any other starts with a command word.
 * Notes are first gathered per section and voice, timed from the section's top; after the last
 * line the sections are joined in form order into score.voices. Order matters in the text: a voice
 * must be declared before its notes, and a form line may name only sections that already have note
 * lines. The first error ends the parse with a message.
 */
#include "synth/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "common/Text.h"

namespace synth {

namespace {

// The whole text must be a number: strtod has to stop at the terminator, and isfinite turns away
// "inf", "nan" and overflow. out may be overwritten even when this returns false.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// "2", "0.5" or a fraction "1/3".
bool parseBeats(const std::string& text, double& out) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return parseNumber(text, out);
    double a = 0, b = 0;
    // b <= 0 also rules out a division by zero; out is left alone when a fraction fails.
    if (!parseNumber(text.substr(0, slash), a) || !parseNumber(text.substr(slash + 1), b) || b <= 0)
        return false;
    out = a / b;
    return true;
}

// Waves and drums share one table: the drum flag tells which of wave and hit counts, and the other
// is only a filler (Sine or Kick).
struct WaveName {
    const char* name;
    bool drum;
    Wave wave;
    Drum hit;
};

// The drum rows carry Wave::Sine, which keeps drums out of the wave-specific envelopes in
// parseScore.
const WaveName kWaves[] = {
    {"sine", false, Wave::Sine, Drum::Kick},      {"triangle", false, Wave::Triangle, Drum::Kick},
    {"saw", false, Wave::Saw, Drum::Kick},        {"square", false, Wave::Square, Drum::Kick},
    {"pulse", false, Wave::Pulse, Drum::Kick},    {"noise", false, Wave::Noise, Drum::Kick},
    {"pluck", false, Wave::Pluck, Drum::Kick},    {"bell", false, Wave::Bell, Drum::Kick},
    {"epiano", false, Wave::Epiano, Drum::Kick},  {"organ", false, Wave::Organ, Drum::Kick},
    {"chime", false, Wave::Chime, Drum::Kick},    {"kick", true, Wave::Sine, Drum::Kick},
    {"snare", true, Wave::Sine, Drum::Snare},     {"hat", true, Wave::Sine, Drum::Hat},
    {"openhat", true, Wave::Sine, Drum::OpenHat}, {"clap", true, Wave::Sine, Drum::Clap},
    {"tom", true, Wave::Sine, Drum::Tom},         {"shaker", true, Wave::Sine, Drum::Shaker},
    {"block", true, Wave::Sine, Drum::Block},
};

// Built from the table, so the message for a bad voice line lists just the names setWave accepts.
std::string waveList() {
    std::string list;
    for (const auto& w : kWaves) list += std::string(list.empty() ? "" : " ") + w.name;
    return list;
}

bool setWave(const std::string& name, Voice& voice) {
    for (const auto& w : kWaves) {
        if (name != w.name) continue;
        voice.isDrum = w.drum;
        voice.wave = w.wave;
        voice.drum = w.hit;
        return true;
    }
    return false;
}

// A voice's key=value setting; false when the key is unknown or the value is out of range.
bool setVoiceOption(Voice& v, const std::string& key, const std::string& value, std::string& why) {
    // Keys with text values come first, since everything below them must parse as a number. The
    // comma in the error returns assigns the message, then returns false.
    if (key == "vowel") {
        if (value.empty() || value.find_first_not_of("aeiou") != std::string::npos)
            return why = "vowel is a run of a e i o u", false;
        v.vowels = value;
        return true;
    }
    if (key == "filter") {
        if (value == "lp")
            v.filterMode = FilterMode::LowPass;
        else if (value == "bp")
            v.filterMode = FilterMode::BandPass;
        else if (value == "hp")
            v.filterMode = FilterMode::HighPass;
        else
            return why = "filter is lp, bp or hp", false;
        return true;
    }
    double x = 0;
    if (!parseNumber(value, x)) return why = "bad value of " + key, false;
    struct Range {
        const char* key;
        double* field;
        double low, high;
    } ranges[] = {
        {"attack", &v.envelope.attack, 0, 10},
        {"decay", &v.envelope.decay, 0, 30},
        {"sustain", &v.envelope.sustain, 0, 1},
        {"release", &v.envelope.release, 0, 10},
        {"cutoff", &v.cutoff, 0, 20000},
        {"res", &v.resonance, 0, 1},
        {"env", &v.filterEnv, -20000, 20000},
        {"fdecay", &v.filterDecay, 0.001, 30},
        {"vib", &v.vibratoRate, 0, 20},
        {"vibdepth", &v.vibratoDepth, 0, 2},
        {"vibdelay", &v.vibratoDelay, 0, 10},
        {"detune", &v.detuneCents, 0, 100},
        {"width", &v.pulseWidth, 0.05, 0.95},
        {"pan", &v.pan, -1, 1},
        {"reverb", &v.reverbSend, 0, 1},
        {"echo", &v.delaySend, 0, 1},
        {"tune", &v.tune, 0.25, 4},
        {"swarm", &v.swarm, 0, 200},
    };
    // Bounds are inclusive, and a value outside them is refused, not clamped: res=1 passes,
    // res=1.1 fails and leaves the field alone.
    for (const auto& r : ranges) {
        if (key != r.key) continue;
        if (x < r.low || x > r.high) return why = key + " is out of range", false;
        *r.field = x;
        return true;
    }
    return why = "unknown setting '" + key + "'", false;
}

// -1 means the word is no dynamic mark, so the caller goes on to read it as a note.
double dynamicMark(const std::string& word) {
    static const std::map<std::string, double> marks = {{"pp", 0.3},  {"p", 0.45}, {"mp", 0.6},
                                                        {"mf", 0.75}, {"f", 0.9},  {"ff", 1.0}};
    auto it = marks.find(word);
    return it == marks.end() ? -1 : it->second;
}

// Expands "[ ... ]*N" groups (nesting allowed); false on an unbalanced bracket.
bool expandRepeats(const std::vector<std::string>& tokens, std::vector<std::string>& out) {
    // An opening bracket puts a new list on top; its closing bracket appends that list N times to
    // the one below. "[ a b ]*2 c" gives a b a b c. The bottom list becomes the output, and out is
    // untouched on failure.
    std::vector<std::vector<std::string>> stack(1);
    for (const auto& t : tokens) {
        if (t == "[") {
            stack.emplace_back();
        } else if (t[0] == ']') {
            if (stack.size() < 2) return false;
            double times = 1;
            // A bare "]" plays the group once. The limit of 64 is per group, so nested groups
            // multiply beyond it; a fraction is cut, making 2.5 two repeats.
            if (t.size() > 1 && (t[1] != '*' || !parseNumber(t.substr(2), times) || times < 1 || times > 64))
                return false;
            std::vector<std::string> group = std::move(stack.back());
            stack.pop_back();
            for (int i = 0; i < int(times); ++i)
                stack.back().insert(stack.back().end(), group.begin(), group.end());
        } else {
            stack.back().push_back(t);
        }
    }
    // A list still lying above the bottom one is a bracket that was not closed.
    if (stack.size() != 1) return false;
    out = std::move(stack[0]);
    return true;
}

}  // namespace

// Returns 0 for anything but a letter, an optional # or b, and a single octave digit. A4 is 5 * 12
// + 9 = 69 and so 440 Hz; Cb4 comes to 59, the same as B3.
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

// score is reset first and filled as lines are read, so after a failure it may hold part of the
// text's content.
bool parseScore(const std::string& text, Score& score, std::string& error) {
    score = Score();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Returns false so that each check can leave with a single return statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // Notes of each section (in the order they are named), each voice's from the section's top.
    std::vector<std::string> sectionOrder{""};
    // The unnamed section takes notes that come before any section line. The outer vector is
    // indexed like score.voices.
    std::map<std::string, std::vector<std::vector<Note>>> sections;
    std::string section;
    std::vector<std::string> form;
    int loopMarker = -1;  // index into form where the loop starts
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
                                      [&](const Voice& v) { return v.name == name; });
            if (voice == score.voices.end()) return fail("notes for an undeclared voice '" + name + "'");
            auto& lists = sections[section];
            // Voices are only appended to the score, so growing the lists keeps the earlier
            // indices right.
            lists.resize(score.voices.size());
            std::vector<Note>& notes = lists[static_cast<size_t>(voice - score.voices.begin())];
            double at = 0;
            // A further line for the same voice and section carries on where its last note ended.
            for (const auto& n : notes) at = std::max(at, n.start + n.beats);
            std::istringstream words(line.substr(colon + 1));
            std::vector<std::string> tokens, flat;
            for (std::string t; words >> t;) tokens.push_back(t);
            if (!expandRepeats(tokens, flat)) return fail("unbalanced [ ]*N");
            double dynamic = 1.0;  // a mark scales the line's velocities from here on
            for (const auto& token : flat) {
                // Marks are read after the groups are expanded, so one inside a group comes round
                // with each repeat and stays in force beyond it, until the next mark or the end of
                // the line.
                const double mark = dynamicMark(token);
                if (mark > 0) {
                    // f gives 0.9 / 0.8 = 1.125, so a note written with @0.6 is stored with 0.675;
                    // the cap below holds louder results at 1.
                    dynamic = mark / 0.8;
                    continue;
                }
                const size_t slash = token.find('/');
                Note note;
                note.start = at;
                std::string beats = slash == std::string::npos ? "" : token.substr(slash + 1);
                const size_t atSign = beats.find('@');
                if (atSign != std::string::npos) {
                    if (!parseNumber(beats.substr(atSign + 1), note.velocity) || note.velocity < 0 ||
                        note.velocity > 1)
                        return fail("bad velocity in '" + token + "'");
                    beats = beats.substr(0, atSign);
                }
                note.velocity = std::min(1.0, note.velocity * dynamic);
                if (slash == std::string::npos || !parseBeats(beats, note.beats) || note.beats <= 0)
                    return fail("bad note '" + token + "' (PITCH/BEATS)");
                const std::string pitch = token.substr(0, slash);
                // The 1 only tells a drum hit from a rest, whose freqs stay empty.
                if (pitch == "x" && voice->isDrum) {
                    note.freqs.push_back(1);
                } else if (pitch != "r") {
                    const size_t tilde = pitch.find('~');
                    std::istringstream chord(pitch.substr(0, tilde));
                    for (std::string p; std::getline(chord, p, '+');) note.freqs.push_back(pitchFrequency(p));
                    if (tilde != std::string::npos) {
                        // glide is the ratio of the target to the chord's first note: C4~C5 gives
                        // 2. A bad target or first note gives 0, which the check below refuses.
                        const double to = pitchFrequency(pitch.substr(tilde + 1));
                        note.glide = note.freqs.empty() || note.freqs[0] <= 0 ? 0 : to / note.freqs[0];
                    }
                    const bool bad =
                        note.freqs.empty() || note.glide <= 0 ||
                        std::any_of(note.freqs.begin(), note.freqs.end(), [](double f) { return f <= 0; });
                    if (bad) return fail("bad pitch '" + pitch + "'");
                }
                // Rests are stored too: they move the time on and count towards the section's
                // length.
                at += note.beats;
                notes.push_back(note);
            }
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        std::string v;
        if (word == "tempo") {
            words >> v;
            if (!parseNumber(v, score.tempo) || score.tempo <= 0) return fail("bad tempo");
        } else if (word == "loop") {
            words >> v;
            // Any other word, or none, means no loop and is not an error.
            score.loop = v == "1" || v == "true" || v == "yes";
        } else if (word == "seed") {
            double s = 0;
            words >> v;
            if (!parseNumber(v, s) || s < 0) return fail("bad seed");
            score.seed = static_cast<unsigned>(s);
        } else if (word == "reverb" || word == "delay") {
            std::string a, b;
            words >> a >> b;
            double x = 0, y = 0;
            // The second value may reach 1 for reverb but only 0.9 for delay; a delay of 0 beats
            // is refused, while a reverb size of 0 passes.
            if (!parseNumber(a, x) || !parseNumber(b, y) || x < 0 || y < 0 ||
                y > (word == "reverb" ? 1 : 0.9) || (word == "reverb" && x > 1) ||
                (word == "delay" && x <= 0))
                return fail(word == "reverb" ? "reverb SIZE DAMPING (0..1)"
                                             : "delay BEATS FEEDBACK (0..0.9)");
            if (word == "reverb") {
                score.reverbSize = x;
                score.reverbDamping = y;
            } else {
                score.delayBeats = x;
                score.delayFeedback = y;
            }
        } else if (word == "voice") {
            Voice voice;
            std::string wave;
            words >> voice.name >> wave;
            if (voice.name.empty() || !setWave(wave, voice))
                return fail("voice needs a name and a wave (" + waveList() + ")");
            if (std::any_of(score.voices.begin(), score.voices.end(),
                            [&](const Voice& other) { return other.name == voice.name; }))
                return fail("voice '" + voice.name + "' is declared twice");
            // Positional volume and decay, then key=value settings over the wave's own shape.
            int positional = 0;
            double decay = 0;
            std::vector<std::string> settings;
            for (std::string t; words >> t;) {
                if (t.find('=') != std::string::npos) {
                    settings.push_back(t);
                    continue;
                }
                // The first plain value is the volume and the second the decay; a third one, or
                // one that follows a KEY=VALUE setting, is an error.
                if (positional == 0 &&
                    (!parseNumber(t, voice.volume) || voice.volume < 0 || voice.volume > 1))
                    return fail("voice volume must be 0..1");
                if (positional == 1 && (!parseNumber(t, decay) || decay < 0)) return fail("bad voice decay");
                if (positional > 1 || !settings.empty()) return fail("voice settings are KEY=VALUE");
                ++positional;
            }
            // Values are attack, decay, sustain, release. Later steps win: the wave's own
            // envelope, then a positional decay above 0, then the named settings. A decay of 0.3
            // also gives a release of 0.3, while 2 gives 0.4.
            if (voice.wave == Wave::Pluck) voice.envelope = {0.002, 0.6, 0.0, 0.25};
            if (voice.wave == Wave::Bell) voice.envelope = {0.002, 1.6, 0.0, 0.9};
            if (voice.wave == Wave::Epiano) voice.envelope = {0.003, 1.0, 0.15, 0.3};
            if (voice.wave == Wave::Chime) voice.envelope = {0.001, 30, 1.0, 2.0};
            if (decay > 0) voice.envelope = {0.004, decay, 0.0, std::min(decay, 0.4)};
            for (const auto& t : settings) {
                const size_t eq = t.find('=');
                std::string why;
                if (!setVoiceOption(voice, t.substr(0, eq), t.substr(eq + 1), why)) return fail(why);
            }
            score.voices.push_back(voice);
        } else if (word == "master") {
            words >> v;
            if (v != "on" && v != "off") return fail("master on|off");
            score.master = v == "on";
        } else if (word == "section") {
            words >> section;
            if (section.empty()) return fail("section needs a name");
            // Naming a section again goes back to it: it keeps its place in the order, and new
            // notes follow the old ones.
            if (std::find(sectionOrder.begin(), sectionOrder.end(), section) == sectionOrder.end())
                sectionOrder.push_back(section);
        } else if (word == "form") {
            form.clear();
            loopMarker = -1;
            for (std::string s; words >> s;) {
                if (s == "|") {
                    loopMarker = static_cast<int>(form.size());
                    continue;
                }
                if (!sections.count(s)) return fail("form names an unknown section '" + s + "'");
                form.push_back(s);
            }
        } else {
            return fail("unknown word '" + word + "'");
        }
    }
    // Without a form, the sections that have note lines play once in the order first named, the
    // unnamed one leading.
    if (form.empty())
        for (const auto& s : sectionOrder)
            if (sections.count(s)) form.push_back(s);
    // Lay the sections end to end.
    double offset = 0;
    for (size_t f = 0; f < form.size(); ++f) {
        if (int(f) == loopMarker) score.loopStartBeats = offset;
        auto& lists = sections[form[f]];
        // A section written before the last voices were declared has too few lists.
        lists.resize(score.voices.size());
        // The longest voice sets the section's length; the others wait for it before the next
        // section starts.
        double length = 0;
        for (const auto& notes : lists)
            for (const auto& n : notes) length = std::max(length, n.start + n.beats);
        for (size_t v = 0; v < lists.size(); ++v)
            for (Note n : lists[v]) {
                // n is a copy, so a section that the form names twice keeps its own times for the
                // next round.
                n.start += offset;
                score.voices[v].notes.push_back(n);
            }
        offset += length;
    }
    score.lengthBeats = offset;
    bool anyNote = false;
    // Rests have no freqs, so a score of nothing but rests counts as empty.
    for (const auto& v : score.voices)
        for (const auto& n : v.notes) anyNote = anyNote || !n.freqs.empty();
    if (!anyNote) {
        lineNo = 0;
        return fail("the score has no notes");
    }
    return true;
}

}  // namespace synth
