#pragma once
#include "FX/FXBase.h"
#include "Render/PointF.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class AnimationFX;
class BezierSplineFX;
class SpineAnimation;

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

    // A Spine animation from the pool played at a point: lifetime 0 means
    // 24 hours when looping, else the animation's own length. Returns the
    // effect (already handed to the host; adjust its scale, rotation or
    // batched flag), or null when the animation name was never loaded.
    AnimationFX* PlayAnimation(float lifetimeMs, int layer, PointF position, const std::string& animationName,
                               const std::string& skin, const std::string& animation, float delayMs, bool loop);
    // A Spine animation carried along the control points, on layer 7, not
    // looping; lifetime 0 means the animation's own length. Null when the
    // animation name was never loaded.
    BezierSplineFX* PlaySplineAnimation(float lifetimeMs, const std::vector<PointF>& controlPoints,
                                        const std::string& animationName, const std::string& skin,
                                        const std::string& animation, float delayMs);

    // An idle pool instance for an effect, set to stop itself when a one-shot
    // animation completes (so the effect ends with it); null when the name
    // was never loaded. Effects that take their own instance use this.
    static SpineAnimation* TakeAnimation(const std::string& animationName);

    // Deletes every active and delayed effect without OnFinished.
    void Clear();
    // Deletes the active and delayed effects the predicate picks, without
    // OnFinished; returns how many went.
    size_t RemoveIf(const std::function<bool(const FXBase&)>& pick);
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
class GameFXHost : public FXHost { };

extern GameFXHost g_fxHost;

// Layers 1 to 6 of g_fxHost, drawn between the scene's underlay and the scene.
// Batched effects belong on layers 2, 3, 4 (Spine regions, flushed after each
// of them with the page they were batched on) and 6 (text, flushed after it).
void RenderFXLayers();
// One layer of g_fxHost with no flush (layer 0 is drawn by the board, 7 and 8
// after the scene, 5 again by the level-end popup).
void RenderFXLayer(int layer);
