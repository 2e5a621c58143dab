#pragma once

// The base of every timed effect: a lifetime in milliseconds and a draw layer.
// Effects live on the heap and are owned by the effect host (FX/FXHost.h),
// which starts, updates, draws, finishes and deletes them.
class FXBase {
public:
    FXBase() = default;
    FXBase(const FXBase&) = delete;
    FXBase& operator=(const FXBase&) = delete;
    virtual ~FXBase() = default;

    // True once the time is used up (time left <= 0).
    virtual bool IsFinished();
    // Ends the effect at the next host update.
    virtual void Finish();
    // Advances the time by the frame time, never below 0.
    virtual void Update();
    virtual void Render();
    // Called when the effect becomes active (at once, or when its delay ends).
    virtual void Start();
    // Called by the host when the effect has finished, just before deleting
    // it; game effects put their landing action here.
    virtual void OnFinished();

    // Sets time left and lifetime together (lifetime must not be 0).
    void SetLifetime(float ms)
    {
        timeLeft = ms;
        lifetime = ms;
    }
    // 0 when the effect starts, 1 when its time is used up (1 for a lifetime
    // of 0, which an animation of unknown length can give).
    float Progress() const { return lifetime > 0.0f ? 1.0f - timeLeft / lifetime : 1.0f; }

    float timeLeft = 0.0f; // milliseconds
    float lifetime = 1.0f; // milliseconds; a divisor, never 0 while running
    int layer = 0;         // 0..8
    // Spine draws stay in the shared batch and text goes to the font's
    // deferred batches, flushed once per layer.
    bool batched = false;
};
