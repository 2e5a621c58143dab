#pragma once
#include "FX/FXBase.h"

#include <memory>
#include <type_traits>
#include <vector>

// Owns every running effect: starts each at once or after a delay, updates it
// once per frame, draws it in its layer and, when it has finished, calls its
// OnFinished and deletes it.
class FXHost {
public:
    struct DelayedFX {
        std::unique_ptr<FXBase> fx;
        float delay; // milliseconds still to wait
    };

    FXHost() = default;
    FXHost(const FXHost&) = delete;
    FXHost& operator=(const FXHost&) = delete;
    virtual ~FXHost();

    // Once per frame: finished effects (last to first) get OnFinished and are
    // deleted, the others are updated; then delayed effects whose delay ran
    // out become active and are started. Effects added meanwhile are first
    // updated in the next frame.
    virtual void Update();

    // Hands an effect to the host. Set its lifetime, layer and path first.
    // delayMs > 0 keeps it waiting (neither updated nor drawn) that long;
    // otherwise it becomes active and is started at once. Returns the effect,
    // which stays owned by the host (null when given null).
    template <class T>
    T* Add(std::unique_ptr<T> fx, float delayMs = 0.0f)
    {
        static_assert(std::is_base_of<FXBase, T>::value, "effects derive from FXBase");
        T* raw = fx.get();
        AddEffect(std::unique_ptr<FXBase>(std::move(fx)), delayMs);
        return raw;
    }

    // Deletes every active and delayed effect without OnFinished.
    void Clear();
    // Shutdown: deletes every effect without OnFinished and releases the list
    // storage. Delayed effects go too: they may hold pooled animation
    // instances that are released right after this.
    void DestroyActive();
    // Releases the storage of both lists (they must be empty or are emptied).
    void FreeLists();

    // Draws every active effect of one layer, in list order.
    void RenderLayer(int layer);

    const std::vector<std::unique_ptr<FXBase>>& ActiveEffects() const { return m_active; }
    const std::vector<DelayedFX>& DelayedEffects() const { return m_delayed; }

private:
    void AddEffect(std::unique_ptr<FXBase> fx, float delayMs);

    std::vector<std::unique_ptr<FXBase>> m_active;
    std::vector<DelayedFX> m_delayed;
};

// The game's effect host (no behaviour of its own beyond FXHost).
class GameFXHost : public FXHost {};

extern GameFXHost g_fxHost;

// Layers 1 to 6 of g_fxHost, drawn between the scene's underlay and the scene,
// with the shared Spine batch flushed after layers 2, 3 and 4 and the font's
// deferred text after layer 6.
void RenderFXLayers();
// One layer of g_fxHost with no flush (layer 0 is drawn by the board, 7 and 8
// after the scene, 5 again by the level-end popup).
void RenderFXLayer(int layer);
