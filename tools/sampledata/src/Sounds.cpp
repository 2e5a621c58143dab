// Sound effects and music loops, synthesised and encoded as Ogg Vorbis with a
// fixed stream serial number per file, so every run gives the same bytes.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DataSet.h"
#include "Generators.h"
#include "Sound/SoundFiles.h"

namespace {

// Sample rate of every buffer and of each encoded stream; times in seconds become sample counts by
// multiplying by it.
constexpr int kRate = 44100;

// Sample buffer that voices mix into by adding to what is already there; it starts silent, and
// each channel holds Size() samples.
struct Pcm {
    int channels = 1;
    std::vector<float> left, right; // right only for stereo
    explicit Pcm(double seconds, int ch = 1) : channels(ch)
    {
        // The length truncates to whole samples: 0.06 s gives 2646.
        left.assign(static_cast<size_t>(seconds * kRate), 0.f);
        if (ch == 2)
            right.assign(left.size(), 0.f);
    }
    size_t Size() const { return left.size(); }
};

// Folds in each byte with an xor and then a multiply, so a given name gives the same value on
// every run.
uint32_t Hash(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Clearing the top bit keeps the result non-negative when Encode casts it to int for
    // ogg_stream_init.
    return h & 0x7FFFFFFF;
}

// A deterministic noise source.
struct NoiseGen {
    uint32_t state;
    // The seed is scrambled by a multiply, and seed 0 still gives state 1; a shift-xor state of
    // zero would stay zero forever.
    explicit NoiseGen(uint32_t seed) : state(seed * 2654435761u + 1) { }
    float Next()
    {
        // Three shift-xor steps advance the state, so the same seed always replays the same
        // sequence.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits, scaled and shifted, give values from -1 (at 0) to just over 1 (about
        // 1.0000001 at 0xFFFFFF).
        return (state & 0xFFFFFF) / float(0x7FFFFF) - 1.f;
    }
};

// Returns the whole Ogg Vorbis file as bytes, or an empty string when the encoder rejects the
// channel count, rate or quality; callers pass 0.2 for effects and 0.1 for music.
std::string Encode(const Pcm& pcm, const std::string& name, float quality)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    std::string bytes;
    if (vorbis_encode_init_vbr(&vi, pcm.channels, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return bytes;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The stream serial comes from the file name, so a given name always gets the same serial.
    ogg_stream_init(&os, static_cast<int>(Hash(name)));
    ogg_packet header, comments, codebooks;
    // The three header packets go in before any audio, and the flush below puts them on pages of
    // their own, so audio starts on a fresh page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto append = [&](const ogg_page& p) {
        bytes.append(reinterpret_cast<const char*>(p.header), p.header_len);
        bytes.append(reinterpret_cast<const char*>(p.body), p.body_len);
    };
    while (ogg_stream_flush(&os, &page) != 0)
        append(page);

    // Samples are handed over in chunks of 2048: a 2646-sample click goes as 2048, then 598, then
    // a final pass of zero.
    const size_t chunk = 2048;
    for (size_t pos = 0;; pos += chunk) {
        // Past the end n becomes 0; that pass reports zero samples written, which marks the end of
        // the stream so the encoder releases its last blocks, and then the loop stops.
        const size_t n = pos < pcm.Size() ? std::min(chunk, pcm.Size() - pos) : 0;
        if (n > 0) {
            // The buffer is not interleaved: it has one float array per channel.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = pcm.left[pos + i];
                if (pcm.channels == 2)
                    buffer[1][i] = pcm.right[pos + i];
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        // Drains every block ready so far: it analyses the block, hands it to the bitrate manager,
        // moves each finished packet into the stream, and writes out each page that fills.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0)
                    append(page);
            }
        }
        if (n == 0)
            break;
    }
    // Writes out what is left on the last partial page; without this the file would end short.
    while (ogg_stream_flush(&os, &page) != 0)
        append(page);
    // Frees the encoder state in reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bytes;
}

// ----------------------------------------------------------------- voices

double Freq(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A struck tone: a few harmonics with exponential decay; "bright" adds upper
// partials. Oscillators and envelopes run as recurrences (no sin/exp per sample).
void Bell(Pcm& p, double start, double freq, double length, double gain, double bright = 0.5, double pan = 0)
{
    // Start and length truncate to whole samples.
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    struct Partial {
        double ratio, amp, decay;
    };
    // A fundamental plus two slightly stretched upper partials; bright scales only the upper two,
    // so bright 0 leaves a plain decaying sine.
    const Partial partials[3] = {{1.0, 1.0, 5.0}, {2.01, bright * 0.5, 13.0}, {3.02, bright * 0.25, 17.0}};
    // For each partial, re/im is the rotating phasor, cr/ci is the rotation for one sample, env is
    // the current envelope and k is its per-sample factor.
    double re[3], im[3], cr[3], ci[3], env[3], k[3];
    for (int h = 0; h < 3; ++h) {
        const double w = 2 * M_PI * freq * partials[h].ratio / kRate;
        re[h] = 0;
        im[h] = partials[h].amp; // starts at sin(0) with amplitude on the imaginary axis
        cr[h] = std::cos(w);
        ci[h] = std::sin(w);
        env[h] = 1;
        // k is chosen so that after length seconds the envelope has fallen to exp(-decay): the
        // fundamental ends near e^-5 ≈ 0.007, and the upper partials fall faster.
        k[h] = std::exp(-partials[h].decay / length / kRate);
    }
    const double attackSamples = 0.004 * kRate;
    // Linear stereo pan: pan 0 gives 0.7 × gain on each side, and pan 0.35 gives 0.455 × gain on
    // the left and 0.945 × gain on the right.
    const float gl = static_cast<float>(gain * (1 - pan) * 0.7), gr = static_cast<float>(gain * (1 + pan) * 0.7);
    const size_t size = p.Size();
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        for (int h = 0; h < 3; ++h) {
            // A complex multiply by (cr + i·ci) turns the phasor by one sample's angle; nr holds
            // the new real part until im has been computed from the old one.
            const double nr = re[h] * cr[h] - im[h] * ci[h];
            im[h] = re[h] * ci[h] + im[h] * cr[h];
            re[h] = nr;
            v += re[h] * env[h];
            env[h] *= k[h];
        }
        // A linear fade-in over the first 4 ms (176.4 samples) keeps the onset from clicking.
        if (i < attackSamples)
            v *= i / attackSamples;
        // The modulo applies to effects too, so a note longer than its buffer spills onto the
        // start; Size() must not be zero.
        const size_t at = (s0 + i) % size; // music wraps around the loop
        if (p.channels == 2) {
            p.left[at] += static_cast<float>(v) * gl;
            p.right[at] += static_cast<float>(v) * gr;
        } else {
            // Mono buffers ignore pan and leave out the 0.7 factor.
            p.left[at] += static_cast<float>(v * gain);
        }
    }
}

// A tone whose pitch glides from f0 to f1; wave 0 sine, 1 square-ish, 2 saw-ish.
void Glide(Pcm& p, double start, double f0, double f1, double length, double gain, int wave = 0)
{
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    double phase = 0;
    // Unlike Bell, this stops at the end of the buffer instead of wrapping, and it writes only the
    // left channel.
    for (size_t i = 0; i < n && s0 + i < p.Size(); ++i) {
        const double u = double(i) / n;
        // An exponential sweep moves the pitch evenly in musical steps: going from 620 to 930 Hz,
        // it is about 759 Hz halfway. f0 must not be zero.
        const double f = f0 * std::pow(f1 / f0, u);
        // Phase is summed sample by sample rather than computed as f·t, so the changing frequency
        // causes no jumps in the wave.
        phase += 2 * M_PI * f / kRate;
        double v = std::sin(phase);
        // tanh with 4× drive flattens the sine toward a square; wave 2 instead adds the second and
        // third harmonics.
        if (wave == 1)
            v = std::tanh(4 * v) * 0.6;
        else if (wave == 2)
            v = v + 0.5 * std::sin(2 * phase) + 0.33 * std::sin(3 * phase);
        // The envelope rises over the first 1/40 of the length, then falls as (1-u)²; at u = 0.5
        // it is 0.25.
        const double env = std::min(1.0, u * 40) * (1 - u) * (1 - u);
        p.left[s0 + i] += static_cast<float>(v * env * gain);
    }
}

// Filtered noise: cutoff moves from c0 to c1 (0..1 of a one-pole filter).
void NoiseBurst(Pcm& p, double start, double length, double gain, double c0, double c1, uint32_t seed, double decay = 3)
{
    // The seed fixes the noise, so each effect passes its own seed to get a distinct texture that
    // still repeats run to run.
    NoiseGen g(seed);
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    double y = 0;
    for (size_t i = 0; i < n && s0 + i < p.Size(); ++i) {
        const double u = double(i) / n;
        const double c = c0 + (c1 - c0) * u;
        // A one-pole low-pass: c near 1 passes almost raw noise, while a small c smooths it toward
        // a dull rumble.
        y += c * (g.Next() - y);
        // Reaches full level at u = 1/60, then decays to exp(-decay) at the end, about 0.05 for
        // the default of 3.
        const double env = std::min(1.0, u * 60) * std::exp(-u * decay);
        p.left[s0 + i] += static_cast<float>(y * env * gain);
    }
}

void Normalise(Pcm& p, float peak)
{
    // Starting at 1e-6 keeps a silent buffer from causing a division by zero.
    float m = 1e-6f;
    for (float v : p.left)
        m = std::max(m, std::fabs(v));
    for (float v : p.right)
        m = std::max(m, std::fabs(v));
    // Scales every sample so the loudest one equals peak; the gains inside a recipe therefore only
    // set the balance between its voices.
    const float k = peak / m;
    for (float& v : p.left)
        v *= k;
    for (float& v : p.right)
        v *= k;
}

// ----------------------------------------------------------------- effects

using Recipe = std::function<void(Pcm&)>;

// One sound effect: the output file name, the buffer length in seconds, and the voices that fill
// the buffer.
struct Effect {
    std::string name;
    double seconds;
    Recipe recipe;
};

// The recipes run later, in GenerateSounds, each on a fresh mono buffer of its own length.
std::vector<Effect> Effects()
{
    std::vector<Effect> e;
    e.push_back({"click.ogg", 0.06, [](Pcm& p) { Bell(p, 0, 2200, 0.05, 1, 0.2); NoiseBurst(p, 0, 0.02, 0.3, 0.6, 0.3, 1); }});
    e.push_back({"chip_select.ogg", 0.12, [](Pcm& p) { Glide(p, 0, 620, 930, 0.11, 1); }});
    e.push_back({"chip_swap.ogg", 0.2, [](Pcm& p) { NoiseBurst(p, 0, 0.18, 1, 0.05, 0.4, 2, 2); Glide(p, 0, 300, 520, 0.16, 0.3); }});
    e.push_back({"chip_swap_back.ogg", 0.25, [](Pcm& p) { NoiseBurst(p, 0, 0.22, 1, 0.4, 0.05, 3, 2); Glide(p, 0, 520, 260, 0.22, 0.4); }});
    // Matches climb a pentatonic scale with the length of the cascade.
    const int scale[] = {0, 2, 4, 7, 9, 12, 14};
    for (int k = 0; k < 7; ++k) {
        // k and scale are captured by value because the lambda runs after Effects has returned.
        // chip_match1 is at Freq(3) ≈ 523 Hz and chip_match4 at Freq(10) ≈ 784 Hz.
        e.push_back({"chip_match" + std::to_string(k + 1) + ".ogg", 0.45, [k, scale](Pcm& p) {
                         const double f = Freq(3 + scale[k]);
                         Bell(p, 0, f, 0.42, 1, 0.7);
                         // A second, quieter note a fifth above, 40 ms later.
                         Bell(p, 0.04, f * 1.5, 0.3, 0.4, 0.4);
                     }});
    }
    for (int k = 0; k < 3; ++k) {
        e.push_back({"chip_add" + std::to_string(k + 1) + ".ogg", 0.12, [k](Pcm& p) {
                         // Each chip_addN falls an octave, starting 30 Hz higher per step:
                         // 240→120, 270→135, 300→150 Hz.
                         Glide(p, 0, 240 + 30 * k, 120 + 15 * k, 0.1, 1);
                         NoiseBurst(p, 0, 0.03, 0.25, 0.3, 0.1, 10 + k);
                     }});
    }
    e.push_back({"bonus_apply1.ogg", 0.45, [](Pcm& p) { Glide(p, 0, 1800, 260, 0.42, 0.8, 2); NoiseBurst(p, 0, 0.3, 0.3, 0.7, 0.1, 20); }});
    e.push_back({"bonus_apply5.ogg", 0.4, [](Pcm& p) {
                     NoiseBurst(p, 0, 0.15, 1, 0.1, 0.6, 21, 2);
                     NoiseBurst(p, 0.17, 0.15, 1, 0.1, 0.6, 22, 2);
                     Glide(p, 0, 900, 1400, 0.3, 0.3);
                 }});
    for (int k = 0; k < 3; ++k) {
        // bonus_apply7, 8 and 9 last 0.6, 0.8 and 1.0 s, each with 0.05 s of spare buffer.
        const double len = 0.6 + 0.2 * k;
        e.push_back({"bonus_apply" + std::to_string(7 + k) + ".ogg", len + 0.05, [k, len](Pcm& p) {
                         NoiseBurst(p, 0, len, 1, 0.5, 0.02, 30 + k, 4);
                         Glide(p, 0, 110 - 15 * k, 40, len, 0.9);
                     }});
    }
    e.push_back({"bonus_apply10.ogg", 0.6, [](Pcm& p) {
                     for (int i = 0; i < 6; ++i)
                         NoiseBurst(p, i * 0.09, 0.09, 0.8, 0.08 + 0.05 * (i % 2), 0.3, 40 + i, 1);
                     Glide(p, 0, 500, 800, 0.55, 0.25, 1);
                 }});
    e.push_back({"bonus_birth.ogg", 0.5, [](Pcm& p) {
                     for (int i = 0; i < 4; ++i)
                         Bell(p, i * 0.07, Freq(15 + 4 * i), 0.25, 0.7, 0.8);
                 }});
    e.push_back({"drop_fly.ogg", 0.5, [](Pcm& p) { Glide(p, 0, 400, 1400, 0.48, 0.8); }});
    e.push_back({"totem_fly.ogg", 0.9, [](Pcm& p) {
                     for (int i = 0; i < 3; ++i)
                         Bell(p, 0.05 * i, Freq(7 + 4 * i), 0.85, 0.5, 0.9);
                     NoiseBurst(p, 0, 0.8, 0.15, 0.8, 0.9, 50, 1);
                 }});
    e.push_back({"m3_endfly.ogg", 0.25, [](Pcm& p) { Bell(p, 0, Freq(27), 0.24, 1, 0.9); }});
    e.push_back({"m3_show_level_goal.ogg", 0.6, [](Pcm& p) { Bell(p, 0, Freq(3), 0.3, 1); Bell(p, 0.16, Freq(10), 0.42, 1); }});
    e.push_back({"m3_action_ready.ogg", 0.6, [](Pcm& p) {
                     Bell(p, 0, Freq(15), 0.5, 0.7, 0.9);
                     Bell(p, 0.03, Freq(19), 0.5, 0.6, 0.9);
                     Bell(p, 0.06, Freq(22), 0.5, 0.6, 0.9);
                 }});
    e.push_back({"action_hammer.ogg", 0.4, [](Pcm& p) { Glide(p, 0, 160, 50, 0.3, 1); NoiseBurst(p, 0, 0.12, 0.8, 0.6, 0.1, 60); }});
    e.push_back({"action_lightning.ogg", 0.7, [](Pcm& p) {
                     for (int i = 0; i < 7; ++i)
                         NoiseBurst(p, i * 0.08 + 0.01 * (i % 3), 0.06, 1, 0.9, 0.5, 70 + i, 6);
                     Glide(p, 0, 90, 60, 0.65, 0.5);
                 }});
    e.push_back({"action_color_bomb.ogg", 0.9, [](Pcm& p) {
                     NoiseBurst(p, 0, 0.5, 0.7, 0.05, 0.5, 80, 2);
                     for (int i = 0; i < 3; ++i)
                         Bell(p, 0.3, Freq(3 + 4 * i), 0.55, 0.6, 0.8);
                 }});
    e.push_back({"m3_shuffle_field.ogg", 0.7, [](Pcm& p) {
                     for (int i = 0; i < 10; ++i)
                         Bell(p, i * 0.06, 900 + 140 * (i % 4), 0.05, 0.6, 0.1);
                 }});
    e.push_back({"m3_level_start.ogg", 0.7, [](Pcm& p) {
                     for (int i = 0; i < 3; ++i)
                         Bell(p, i * 0.12, Freq(3 + 4 * i - (i == 2)), 0.4, 0.8);
                 }});
    // Plays the notes one step apart; only the last one rings long (0.8 s instead of 0.35 s). In
    // m3_level_complete the fifth note starts at 0.48 s and ends at 1.28 s, inside the 1.3 s
    // buffer.
    auto fanfare = [](Pcm& p, const std::vector<int>& notes, double step) {
        for (size_t i = 0; i < notes.size(); ++i)
            Bell(p, i * step, Freq(notes[i]), i + 1 == notes.size() ? 0.8 : 0.35, 0.8, 0.6);
    };
    e.push_back({"m3_level_complete.ogg", 1.3, [fanfare](Pcm& p) { fanfare(p, {3, 7, 10, 15, 19}, 0.12); }});
    e.push_back({"m3_level_failed.ogg", 1.1, [fanfare](Pcm& p) { fanfare(p, {10, 6, 3, -2}, 0.18); }});
    e.push_back({"scene_levelend_complete.ogg", 1.4, [fanfare](Pcm& p) { fanfare(p, {15, 19, 22, 27}, 0.1); }});
    e.push_back({"scene_levelend_failed.ogg", 1.2, [fanfare](Pcm& p) { fanfare(p, {6, 5, 3}, 0.25); }});
    e.push_back({"map_upgrade.ogg", 1.0, [](Pcm& p) {
                     for (int i = 0; i < 3; ++i)
                         NoiseBurst(p, i * 0.15, 0.08, 0.8, 0.5, 0.1, 90 + i, 5);
                     Bell(p, 0.5, Freq(15), 0.45, 0.8, 0.9);
                 }});
    e.push_back({"rope_hit.ogg", 0.2, [](Pcm& p) { NoiseBurst(p, 0, 0.15, 1, 0.15, 0.05, 100, 4); Glide(p, 0, 200, 150, 0.1, 0.4); }});
    e.push_back({"rope_break.ogg", 0.35, [](Pcm& p) { NoiseBurst(p, 0, 0.3, 1, 0.4, 0.05, 101, 3); Glide(p, 0, 400, 120, 0.25, 0.4, 2); }});
    e.push_back({"box_hit.ogg", 0.2, [](Pcm& p) { Glide(p, 0, 180, 120, 0.15, 1); NoiseBurst(p, 0, 0.05, 0.6, 0.4, 0.1, 102); }});
    e.push_back({"box_break.ogg", 0.5, [](Pcm& p) {
                     for (int i = 0; i < 4; ++i)
                         NoiseBurst(p, i * 0.06, 0.12, 0.9, 0.35, 0.05, 103 + i, 4);
                     Glide(p, 0, 150, 70, 0.3, 0.6);
                 }});
    e.push_back({"metal_hit.ogg", 0.4, [](Pcm& p) { Bell(p, 0, 820, 0.35, 1, 1.0); Bell(p, 0, 1370, 0.25, 0.5, 1.0); }});
    e.push_back({"metal_break.ogg", 0.6, [](Pcm& p) {
                     Bell(p, 0, 760, 0.5, 1, 1.0);
                     Bell(p, 0.08, 1130, 0.4, 0.7, 1.0);
                     NoiseBurst(p, 0, 0.4, 0.5, 0.7, 0.2, 110, 3);
                 }});
    e.push_back({"truck_break.ogg", 0.6, [](Pcm& p) { NoiseBurst(p, 0, 0.5, 1, 0.3, 0.05, 111, 3); Bell(p, 0.05, 520, 0.4, 0.6, 1); }});
    e.push_back({"truck_move.ogg", 0.6, [](Pcm& p) {
                     Glide(p, 0, 70, 90, 0.55, 0.7, 1);
                     Bell(p, 0.4, 1200, 0.15, 0.3, 0.2);
                 }});
    e.push_back({"boxgen_generate.ogg", 0.6, [](Pcm& p) {
                     Glide(p, 0, 200, 600, 0.3, 0.6, 1);
                     Glide(p, 0.3, 600, 300, 0.25, 0.5, 1);
                     NoiseBurst(p, 0.45, 0.1, 0.6, 0.3, 0.1, 120);
                 }});
    return e;
}

// ----------------------------------------------------------------- music

struct Tune {
    // Output file name; its hash also seeds the hats and the Ogg serial.
    std::string name;
    double bpm;
    int root;                           // semitones from A4 of the key's root
    std::vector<std::vector<int>> bars; // chord of each bar, semitones from the root
    double lead;                        // loudness of the arpeggio
};

// Renders one loop of tune.bars.size() bars in 4/4 time and adds it to data, encoded.
void Music(DataSet& data, const Tune& tune)
{
    // At 84 bpm a beat is 0.714 s and a bar 2.857 s, so the 8-bar menu tune lasts about 22.9 s.
    const double beat = 60.0 / tune.bpm;
    const double bar = beat * 4;
    const size_t bars = tune.bars.size();
    // The buffer is mono, so the pan values passed to Bell below have no effect and the
    // right-channel branches are not taken.
    Pcm p(bar * bars, 1);
    NoiseGen hat(Hash(tune.name));
    for (size_t b = 0; b < bars; ++b) {
        const auto& chord = tune.bars[b];
        // Pad notes last 1.1 bars, and the last bar's tails wrap onto the start, so the loop joins
        // without a gap.
        const double t0 = b * bar;
        // Pad: the chord, soft and long.
        for (size_t i = 0; i < chord.size(); ++i)
            Bell(p, t0, Freq(tune.root + chord[i] - 12), bar * 1.1, 0.18, 0.2, (i - 1.0) * 0.4);
        // Bass on beats 1 and 3.
        Bell(p, t0, Freq(tune.root + chord[0] - 24), beat * 1.6, 0.45, 0.3, 0);
        // Beat 3 plays the fifth above the bass root (+7 semitones).
        Bell(p, t0 + 2 * beat, Freq(tune.root + chord[0] - 24 + 7), beat * 1.6, 0.35, 0.3, 0);
        // Arpeggio in eighths, up and down the chord.
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            // The pattern indexes the chord modulo its size, and the second half of the bar is an
            // octave up: on I = {0, 4, 7}, k = 5 picks pattern 2, giving 7 + 12 = 19.
            const int note = chord[pattern[k] % chord.size()] + (k >= 4 ? 12 : 0);
            Bell(p, t0 + k * beat / 2, Freq(tune.root + note), beat * 0.9, tune.lead, 0.7, k % 2 ? 0.35 : -0.35);
        }
        // Soft hats on the off-beats.
        for (int k = 0; k < 4; ++k) {
            // Each hat starts half a beat after beat k and lasts 50 ms (2205 samples).
            const size_t s0 = static_cast<size_t>((t0 + k * beat + beat / 2) * kRate);
            const size_t n = static_cast<size_t>(0.05 * kRate);
            double y = 0;
            for (size_t i = 0; i < n; ++i) {
                // y low-passes the noise; subtracting it from a fresh sample leaves mostly the
                // high part. The envelope falls to e^-5 over the 50 ms.
                y += 0.8 * (hat.Next() - y);
                const float v = static_cast<float>((hat.Next() - y) * 0.06 * std::exp(-double(i) / n * 5));
                p.left[(s0 + i) % p.Size()] += v;
                if (p.channels == 2)
                    p.right[(s0 + i) % p.Size()] += v;
            }
        }
    }
    // Music peaks at 0.7 and uses a lower encoder quality than the effects.
    Normalise(p, 0.7f);
    data.Add(tune.name, Encode(p, tune.name, 0.1f));
}

} // namespace

// Each effect is rendered into its own mono buffer, normalised to 0.8 and encoded; after that come
// the four music loops, then the name checks.
void GenerateSounds(DataSet& data)
{
    for (const auto& effect : Effects()) {
        Pcm p(effect.seconds);
        effect.recipe(p);
        Normalise(p, 0.8f);
        data.Add(effect.name, Encode(p, effect.name, 0.2f));
    }
    // Triads as semitones above the key root: I, IV and V are major (4 then 3 semitones), while vi
    // and ii are minor (3 then 4).
    const std::vector<int> I = {0, 4, 7}, IV = {5, 9, 12}, V = {7, 11, 14}, vi = {9, 12, 16}, ii = {2, 5, 9};
    // Root -2 puts the menu tune's key two semitones below A4.
    Music(data, {"music_menu.ogg", 84, -2, {I, vi, IV, V, I, vi, ii, V}, 0.22});
    Music(data, {"music_gameplay1.ogg", 112, 0, {I, V, vi, IV, I, V, IV, V}, 0.2});
    Music(data, {"music_gameplay2.ogg", 104, 3, {vi, IV, I, V, vi, IV, ii, V}, 0.2});
    Music(data, {"music_gameplay3.ogg", 120, -4, {I, IV, vi, V, I, IV, V, I}, 0.2});

    // Every sound the engine's tables name must exist.
    for (const char* name : g_effectSoundFiles)
        if (!data.Has(name))
            data.Fail(std::string("no sound ") + name);
    // The checks run after generation, and each missing name gets its own data.Fail message.
    for (const char* name : g_eventSoundFiles)
        if (!data.Has(name))
            data.Fail(std::string("no sound ") + name);
    for (const char* name : g_musicFiles)
        if (!data.Has(name))
            data.Fail(std::string("no music ") + name);
    // The map-upgrade file is a single name, so it is checked apart from the three tables.
    if (!data.Has(g_mapUpgradeSoundFile))
        data.Fail("no sound map_upgrade.ogg");
}
