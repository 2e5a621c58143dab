/*
 * Builds in-memory test assets: Ogg Vorbis files encoded with libvorbis from float frames, sine
 * tones passed through that encoder, and a small tracker module written byte by byte. EncodeOgg
 * runs the encoder in its usual order (headers, analysis buffers, blocks, bitrate packets, Ogg
 * pages). AppendPage copies each finished page into one byte vector. Callers get the whole file
 * contents in memory, ready to hand to a loader, and no files are read or written.
 */
#include "SoundTestData.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

namespace sound_test {

namespace {

// The header bytes must come before the body bytes, and pages are appended in the order the stream
// emits them, which is the layout of the file.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate)
{
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // If encoder setup fails the result is an empty vector, so callers can check for empty instead
    // of getting a partial file.
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);

    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing right after the three header packets puts them on pages of their own, ahead of any
    // audio page.
    while (ogg_stream_flush(&os, &page) != 0) {
        AppendPage(out, page);
    }

    // Integer division drops a trailing partial frame: 5 floats in stereo give 2 frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    size_t written = 0;
    bool eos = false;
    while (!eos) {
        // Audio is fed in chunks of at most 1024 frames. For example, 2500 frames go in as 1024,
        // 1024 and 452, then a zero-length write marks the end of input.
        const size_t n = std::min<size_t>(1024, frames - written);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = interleaved[(written + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            written += n;
        }
        // Each pass drains every block and packet the encoder has ready, so pages leave in order.
        // The loop ends once a page carries the end-of-stream flag.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) {
                        eos = true;
                    }
                }
            }
        }
        // If the final zero-length write produced no end-of-stream page through pageout, flushing
        // forces out whatever is buffered and the loop ends.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page) != 0) {
                AppendPage(out, page);
            }
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<uint8_t> MakeToneOgg(int frames, int channels, int rate, float frequency, float amplitude)
{
    std::vector<float> pcm(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int i = 0; i < frames; ++i) {
        // Every channel gets the same sample. At 440 Hz and a rate of 44100, one cycle spans about
        // 100 frames.
        const float v = amplitude * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / static_cast<float>(rate));
        for (int c = 0; c < channels; ++c) {
            pcm[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
        }
    }
    return EncodeOgg(pcm, channels, rate);
}

std::vector<uint8_t> MakeModule()
{
    constexpr int kSampleBytes = 256;
    // The buffer is zero-filled, so every header field not set below stays zero.
    std::vector<uint8_t> mod(1084 + 1024 + kSampleBytes, 0);
    std::memcpy(mod.data(), "test module", 11);
    // Sample 1: length, volume 64, loop over the whole sample (lengths in words).
    uint8_t* s1 = mod.data() + 20;
    std::memcpy(s1, "square", 6);
    s1[22] = 0;
    s1[23] = kSampleBytes / 2;
    s1[25] = 64;
    s1[28] = 0;
    s1[29] = kSampleBytes / 2;
    for (int i = 1; i < 31; ++i) {
        mod[20 + 30 * i + 29] = 1; // unused samples: repeat length 1 word
    }
    mod[950] = 1;   // song length: one order
    mod[951] = 127; // restart byte
    mod[952] = 0;   // order 0 plays pattern 0
    std::memcpy(mod.data() + 1080, "M.K.", 4);
    // Pattern 0, row 0, channel 0: sample 1 at period 428 (C-3).
    uint8_t* note = mod.data() + 1084;
    // The sample number's high nibble shares the first byte with the period's top bits, and its
    // low nibble goes in the third byte. For sample 1 and period 428 the four bytes are 1, 172,
    // 16, 0.
    note[0] = static_cast<uint8_t>((1 & 0xF0) | (428 >> 8));
    note[1] = static_cast<uint8_t>(428 & 0xFF);
    note[2] = static_cast<uint8_t>((1 & 0x0F) << 4);
    note[3] = 0;
    uint8_t* data = mod.data() + 1084 + 1024;
    for (int i = 0; i < kSampleBytes; ++i) {
        // Runs of 16 bytes alternate between -100 and 100 as signed bytes, giving a square wave
        // with a period of 32 bytes.
        data[i] = static_cast<uint8_t>((i / 16) % 2 ? 100 : static_cast<uint8_t>(-100));
    }
    return mod;
}

} // namespace sound_test
