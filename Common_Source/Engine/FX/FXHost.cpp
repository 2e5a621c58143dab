/*
 * Runs the effect host. Effects enter through AddEffect, either started at once or held in the
 * delayed list. Update retires finished effects and counts delays down, and RenderLayer draws the
 * effects by layer. The Play helpers take a pooled Spine instance, work out a lifetime when given
 * 0, set up the effect and hand it to Add. The removal paths move effects out of the lists before
 * they are destroyed.
 */
#include "FX/FXHost.h"

#include "Core/FrameGlobals.h"
#include "FX/AnimationFX.h"
#include "FX/BezierSplineFX.h"
#include "Font/Font.h"
#include "Render/RenderTypes.h"
#include "SpineAnimation/SpineAnimation.h"

GameFXHost g_fxHost;

namespace {

constexpr float kLoopingLifetimeMs = 86400000.0f; // 24 hours

// Effects' animations stop themselves when they complete.
bool StopOnCompletion(void*)
{
    return true;
}

} // namespace

FXHost::~FXHost()
{
    Clear();
}

void FXHost::AddEffect(std::unique_ptr<FXBase> fx, float delayMs)
{
    if (!fx) {
        return;
    }
    // A delay of 0, a negative delay or NaN fails this test, so the effect starts at once.
    if (delayMs > 0.0f) {
        m_delayed.push_back(DelayedFX {std::move(fx), delayMs});
        return;
    }
    FXBase* raw = fx.get();
    m_active.push_back(std::move(fx));
    // Start runs after the push, so anything Start does to the host already finds the effect in
    // the active list.
    raw->Start();
}

void FXHost::Update()
{
    // Indexes, not iterators: OnFinished, Update and Start may add effects.
    for (size_t i = m_active.size(); i-- > 0;) {
        if (i >= m_active.size()) {
            continue; // an OnFinished cleared the host
        }
        FXBase* fx = m_active[i].get();
        // The check comes before Update. An effect whose time runs out in an Update is drawn once
        // at progress 1 and retired in the next frame.
        if (fx->IsFinished()) {
            fx->OnFinished();
            // OnFinished may clear the host or remove effects. The entry is erased only if index i
            // still holds this same effect.
            if (i < m_active.size() && m_active[i].get() == fx) {
                m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
            }
        } else {
            fx->Update();
        }
    }

    for (size_t i = m_delayed.size(); i-- > 0;) {
        if (i >= m_delayed.size()) {
            continue;
        }
        // For example, a 100 ms delay at 16 ms frames still has 4 ms left after six updates and
        // becomes active on the seventh.
        m_delayed[i].delay -= g_frameTime;
        if (m_delayed[i].delay <= 0.0f) {
            // The effect is moved out before the erase, so erasing the entry does not destroy it.
            // Being appended after the active walk, it is first updated in the next frame.
            std::unique_ptr<FXBase> fx = std::move(m_delayed[i].fx);
            m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
            FXBase* raw = fx.get();
            m_active.push_back(std::move(fx));
            raw->Start();
        }
    }
}

SpineAnimation* FXHost::TakeAnimation(const std::string& animationName)
{
    SpineAnimation* instance = SpineAnimation::Get(animationName);
    if (instance) {
        instance->SetCompletionCallback(&StopOnCompletion, nullptr);
    }
    return instance;
}

AnimationFX* FXHost::PlayAnimation(float lifetimeMs, int layer, PointF position, const std::string& animationName,
                                   const std::string& skin, const std::string& animation, float delayMs, bool loop)
{
    SpineAnimation* instance = TakeAnimation(animationName);
    if (!instance) {
        return nullptr;
    }
    // A lifetime of 0 is replaced: a looping animation gets the 24 hour constant, and any other
    // gets the animation's own duration.
    if (lifetimeMs == 0.0f) {
        lifetimeMs = loop ? kLoopingLifetimeMs : SpineAnimation::GetDuration(animationName, animation);
    }
    auto fx = std::make_unique<AnimationFX>();
    fx->layer = layer;
    fx->SetLifetime(lifetimeMs);
    fx->Setup(instance, skin, animation, position, loop);
    // Ownership passes to the host, and the raw pointer returned stays valid only while the effect
    // lives there.
    return Add(std::move(fx), delayMs);
}

BezierSplineFX* FXHost::PlaySplineAnimation(float lifetimeMs, const std::vector<PointF>& controlPoints,
                                            const std::string& animationName, const std::string& skin,
                                            const std::string& animation, float delayMs)
{
    SpineAnimation* instance = TakeAnimation(animationName);
    if (!instance) {
        return nullptr;
    }
    if (lifetimeMs == 0.0f) {
        lifetimeMs = SpineAnimation::GetDuration(animationName, animation);
    }
    auto fx = std::make_unique<BezierSplineFX>();
    fx->layer = 7;
    fx->SetLifetime(lifetimeMs);
    fx->controlPoints = controlPoints;
    fx->RebuildPoints();
    // An empty path starts at (0, 0), which is also what Evaluate returns for it.
    const PointF start = controlPoints.empty() ? PointF {} : controlPoints.front();
    fx->Setup(instance, skin, animation, start, false);
    return Add(std::move(fx), delayMs);
}

void FXHost::Clear()
{
    // Moved out first so that a destructor touching the host sees empty lists.
    std::vector<std::unique_ptr<FXBase>> active;
    std::vector<DelayedFX> delayed;
    active.swap(m_active);
    delayed.swap(m_delayed);
}

size_t FXHost::RemoveIf(const std::function<bool(const FXBase&)>& pick)
{
    // Taken out of the lists first and deleted last, so that a destructor
    // touching the host sees consistent lists.
    std::vector<std::unique_ptr<FXBase>> gone;
    // The walk goes backwards so that each erase leaves the entries still to be checked in place.
    for (size_t i = m_active.size(); i-- > 0;) {
        if (pick(*m_active[i])) {
            gone.push_back(std::move(m_active[i]));
            m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = m_delayed.size(); i-- > 0;) {
        if (m_delayed[i].fx && pick(*m_delayed[i].fx)) {
            gone.push_back(std::move(m_delayed[i].fx));
            m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The removed effects are destroyed when gone goes out of scope, after the count is taken.
    return gone.size();
}

void FXHost::DestroyActive()
{
    Clear();
    FreeLists();
}

void FXHost::FreeLists()
{
    Clear();
    m_active.shrink_to_fit();
    m_delayed.shrink_to_fit();
}

void FXHost::RenderLayer(int layer)
{
    // Indexes: a Render that adds an effect must not invalidate the walk.
    for (size_t i = 0; i < m_active.size(); ++i) {
        FXBase* fx = m_active[i].get();
        if (fx->layer == layer) {
            fx->Render();
        }
    }
}

void RenderFXLayer(int layer)
{
    g_fxHost.RenderLayer(layer);
}

void RenderFXLayers()
{
    for (int layer = 1; layer <= 6; ++layer) {
        // The deferred text is reset before layer 6 draws, so the flush after that layer carries
        // the text queued during it.
        if (layer == 6 && g_fontsLoaded) {
            Font::ClearDeferred();
        }
        g_fxHost.RenderLayer(layer);
        // Only layers 2 to 4 flush the Spine batch, and only when vertices are waiting.
        if (layer >= 2 && layer <= 4 && g_spineBatchVertexCount > 0) {
            // Batched Spine effects of one layer go out in one draw call.
            SpineAnimation::FlushBatch(kBlendNormal, g_spineBatchTexture, false);
        }
        if (layer == 6 && g_fontsLoaded) {
            // The text of every batched text effect, one draw per page.
            if (Font* font = Font::Current()) {
                Font::Flush(font, false);
            }
        }
    }
}
