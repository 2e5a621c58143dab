#include "Sound/OggDecoder.h"

#include "Core/Diagnostics.h"
#include "Sound/Resampler.h"

#include <libopenmpt/libopenmpt.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kOutputRate = AudioMixer::kRate;
constexpr int kDecodeChunk = 2048;

// libvorbisfile reads the file through these callbacks over a byte buffer.
struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

size_t ReadMemory(void* ptr, size_t size, size_t count, void* source)
{
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) {
        return 0;
    }
    const size_t items = std::min(count, (r->size - r->position) / size);
    std::memcpy(ptr, r->data + r->position, items * size);
    r->position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<ogg_int64_t>(r->position);
        break;
    case SEEK_END:
        base = static_cast<ogg_int64_t>(r->size);
        break;
    default:
        return -1;
    }
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r->size)) {
        return -1;
    }
    r->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source)
{
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};

// An open Ogg Vorbis decoder over a reader; closed on destruction.
class VorbisFile {
public:
    VorbisFile() { std::memset(&m_vf, 0, sizeof m_vf); }
    ~VorbisFile()
    {
        if (m_open) {
            ov_clear(&m_vf);
        }
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    bool Open(MemoryReader* reader, const char* who)
    {
        // A failed open cleans up after itself.
        const int error = ov_open_callbacks(reader, &m_vf, nullptr, 0, kMemoryCallbacks);
        m_open = error == 0;
        if (!m_open) {
            Report(Severity::Error, "Sound",
                   "%s: not a playable Ogg Vorbis file (libvorbisfile error %d)\n", who, error);
        }
        return m_open;
    }
    long Rate()
    {
        const vorbis_info* info = ov_info(&m_vf, -1);
        return info ? info->rate : 0;
    }
    int Channels()
    {
        const vorbis_info* info = ov_info(&m_vf, -1);
        return info ? info->channels : 0;
    }
    // Decodes up to kDecodeChunk frames as stereo floats appended to out.
    // Returns the frames added, 0 at the end, below 0 on a hard error.
    long DecodeStereo(std::vector<float>& out)
    {
        for (int attempt = 0; attempt < 8; ++attempt) {
            float** pcm = nullptr;
            int section = 0;
            const long n = ov_read_float(&m_vf, &pcm, kDecodeChunk, &section);
            if (n == OV_HOLE) {
                continue; // a gap in the data: go on with what follows
            }
            if (n <= 0) {
                return n;
            }
            const vorbis_info* info = ov_info(&m_vf, -1);
            const int channels = info ? info->channels : 1;
            const float* left = pcm[0];
            const float* right = channels > 1 ? pcm[1] : pcm[0];
            const size_t start = out.size();
            out.resize(start + 2 * static_cast<size_t>(n));
            float* frames = out.data() + start;
            for (long i = 0; i < n; ++i) {
                frames[2 * i] = left[i];
                frames[2 * i + 1] = right[i];
            }
            return n;
        }
        return -1;
    }
    bool Rewind() { return ov_pcm_seek(&m_vf, 0) == 0; }
    // The frames the file holds, from its last page; 0 when unknown.
    size_t TotalFrames()
    {
        const ogg_int64_t total = ov_pcm_total(&m_vf, -1);
        return total > 0 ? static_cast<size_t>(total) : 0;
    }

private:
    OggVorbis_File m_vf;
    bool m_open = false;
};

int16_t FloatToPcm16(float v)
{
    const long s = std::lrint(v * 32767.0f);
    return static_cast<int16_t>(std::clamp(s, -32768L, 32767L));
}

// Streams the file at its own rate, converted to the output rate when the two
// differ. The track loops inside the decoder feed, so the resampler never sees
// an end: its filter runs on across the loop point without a click.
class OggStream : public MusicSource {
public:
    bool Open(const uint8_t* bytes, size_t length)
    {
        m_bytes.assign(bytes, bytes + length);
        m_reader.data = m_bytes.data();
        m_reader.size = m_bytes.size();
        if (!m_file.Open(&m_reader, "OpenOggStream")) {
            return false;
        }
        const long fileRate = m_file.Rate();
        if (!resampling::CheckRate(fileRate, "OpenOggStream")) {
            return false;
        }
        const int rate = static_cast<int>(fileRate);
        m_resampled = rate != kOutputRate;
        if (m_resampled && !m_resampler.Open(rate, kOutputRate, "OpenOggStream")) {
            return false;
        }
        m_buffer.reserve(2 * kDecodeChunk);
        // A file cut before its first audio packet would otherwise play as
        // endless silence.
        if (!Refill()) {
            Report(Severity::Error, "Sound", "OpenOggStream: the file holds no audio\n");
            return false;
        }
        return true;
    }

    bool Restart() override
    {
        if (!m_file.Rewind()) {
            return false;
        }
        m_buffer.clear();
        m_position = 0;
        m_resampler.Reset();
        return true;
    }

    int Read(float* out, int frames) override
    {
        if (m_resampled) {
            return m_resampler.Read(out, frames, m_feed);
        }
        int done = 0;
        while (done < frames) {
            if (m_position >= m_buffer.size() && !Refill()) {
                return done;
            }
            const size_t n = std::min(static_cast<size_t>(frames - done), (m_buffer.size() - m_position) / 2);
            std::memcpy(out + 2 * done, m_buffer.data() + m_position, n * 2 * sizeof(float));
            m_position += 2 * n;
            done += static_cast<int>(n);
        }
        return done;
    }

private:
    // Decodes the next chunk, going back to the start at the end (the track
    // loops). False when nothing more can be decoded.
    bool Refill()
    {
        m_buffer.clear();
        m_position = 0;
        long n = m_file.DecodeStereo(m_buffer);
        if (n == 0 && m_file.Rewind()) {
            n = m_file.DecodeStereo(m_buffer);
        }
        return n > 0;
    }

    // Hands the resampler the decoded chunk (only the direct path reads
    // m_buffer in parts). The vectors swap, so their storage is reused and
    // the audio thread does not allocate.
    bool FeedResampler(std::vector<float>& frames)
    {
        if (m_buffer.empty() && !Refill()) {
            return false;
        }
        frames.swap(m_buffer);
        m_buffer.clear();
        return true;
    }

    std::vector<uint8_t> m_bytes;
    MemoryReader m_reader;
    VorbisFile m_file;
    std::vector<float> m_buffer; // decoded stereo frames at the file's rate
    size_t m_position = 0;       // next float in m_buffer
    bool m_resampled = false;
    StereoResampler m_resampler;
    const StereoResampler::Feed m_feed = [this](std::vector<float>& frames) { return FeedResampler(frames); };
};

class ModuleTrack : public MusicSource {
public:
    ~ModuleTrack() override
    {
        if (m_module) {
            openmpt_module_destroy(m_module);
        }
    }
    bool Open(const uint8_t* bytes, size_t length)
    {
        int error = 0;
        m_module = openmpt_module_create_from_memory2(bytes, length, openmpt_log_func_silent, nullptr,
                                                      openmpt_error_func_ignore, nullptr, &error, nullptr,
                                                      nullptr);
        if (!m_module) {
            return false;
        }
        openmpt_module_set_repeat_count(m_module, -1); // loop forever
        return true;
    }
    bool Restart() override
    {
        openmpt_module_set_position_seconds(m_module, 0.0);
        return true;
    }
    int Read(float* out, int frames) override
    {
        int done = 0;
        while (done < frames) {
            const size_t n = openmpt_module_read_interleaved_float_stereo(
                m_module, kOutputRate, static_cast<size_t>(frames - done), out + 2 * done);
            if (n == 0) {
                break;
            }
            done += static_cast<int>(n);
        }
        return done;
    }

private:
    openmpt_module* m_module = nullptr;
};

} // namespace

std::unique_ptr<SampleData> DecodeOggSample(const uint8_t* bytes, size_t length)
{
    if (!bytes || length == 0) {
        return nullptr;
    }
    // The decoder reads a private copy, so the caller may drop its bytes.
    std::vector<uint8_t> copy(bytes, bytes + length);
    MemoryReader reader;
    reader.data = copy.data();
    reader.size = copy.size();
    VorbisFile file;
    if (!file.Open(&reader, "DecodeOggSample")) {
        return nullptr;
    }
    const long rate = file.Rate();
    if (!resampling::CheckRate(rate, "DecodeOggSample")) {
        return nullptr;
    }
    std::vector<float> frames;
    // Decoded into one block of the whole sound's size, not grown as it goes;
    // a broken file's claim is bounded by what its bytes could hold (the
    // vector grows past that bound should the sound really be longer).
    frames.reserve(2 * std::min(file.TotalFrames(), 32 * length));
    long n;
    while ((n = file.DecodeStereo(frames)) > 0) {
    }
    // Headers alone (a file cut before its first audio packet) are no sound.
    if (frames.empty()) {
        Report(Severity::Error, "Sound", "DecodeOggSample: the file holds no audio\n");
        return nullptr;
    }
    frames = ResampleStereo(frames, static_cast<int>(rate), kOutputRate, "DecodeOggSample");
    if (frames.empty()) {
        return nullptr;
    }
    auto sample = std::make_unique<SampleData>();
    if (file.Channels() == 1) {
        // Both sides are the same: one value a frame is kept.
        sample->channels = 1;
        sample->pcm.resize(frames.size() / 2);
        for (size_t i = 0; i < sample->pcm.size(); ++i)
            sample->pcm[i] = FloatToPcm16(frames[2 * i]);
    } else {
        sample->pcm.resize(frames.size());
        std::transform(frames.begin(), frames.end(), sample->pcm.begin(), FloatToPcm16);
    }
    return sample;
}

std::unique_ptr<MusicSource> OpenOggStream(const uint8_t* bytes, size_t length)
{
    if (!bytes || length == 0) {
        return nullptr;
    }
    auto stream = std::make_unique<OggStream>();
    if (!stream->Open(bytes, length)) {
        return nullptr;
    }
    return stream;
}

std::unique_ptr<MusicSource> OpenModule(const uint8_t* bytes, size_t length)
{
    if (!bytes || length == 0) {
        return nullptr;
    }
    auto module = std::make_unique<ModuleTrack>();
    if (!module->Open(bytes, length)) {
        return nullptr;
    }
    return module;
}
