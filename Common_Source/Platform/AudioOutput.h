#pragma once
#include <cstdint>
#include <string>

// The sound card as the sound back-end sees it: one output of 16-bit stereo
// frames at a fixed rate, pulled by a fill function on the audio thread.
namespace platform {

class AudioOutput {
public:
    // Writes frameCount stereo frames (2 x frameCount samples). Runs on the
    // audio thread, under the output's lock.
    using FillFunction = void (*)(void* user, int16_t* frames, int frameCount);

    AudioOutput() = default;
    // Closes the output: the fill function has stopped when this returns.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default output at rate Hz and starts it. Without a usable
    // device it opens the dummy driver instead, which consumes the output in
    // real time, so playback still advances while nothing is heard. False,
    // with the system's reason in *error, when neither opens.
    bool Open(int rate, FillFunction fill, void* user, std::string* error);
    bool IsOpen() const { return m_device != 0; }
    // The driver in use ("dummy" after the fallback); empty when none opened.
    const std::string& DriverName() const { return m_driver; }
    void Close();

    // Holds the output's lock for one change of what the fill function reads;
    // nothing while the output is closed.
    class Lock {
    public:
        explicit Lock(const AudioOutput& output);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        uint32_t m_device;
    };

private:
    static void Pull(void* self, uint8_t* stream, int length);
    bool OpenDevice(int rate);

    uint32_t m_device = 0;
    std::string m_driver;
    FillFunction m_fill = nullptr;
    void* m_user = nullptr;
};

} // namespace platform
