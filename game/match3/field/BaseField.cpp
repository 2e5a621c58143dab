/*
 * Runs the base board's per-frame panel timers, derives the board rectangle from a centre point
 * and reaches the one current board.
 */
#include "BaseField.h"

#include "Core/FrameGlobals.h"
#include "Match3Field.h"

std::unique_ptr<BaseField> g_currentField;

void BaseField::Update()
{
    const float dt = g_frameTime;
    auto lower = [dt](float& t) {
        t -= dt;
        if (t < 0.0f)
            t = 0.0f;
    };
    // This is read before lowering, so the fade starts only on the frame the hold reaches zero.
    const bool holding = goalHoldTimer > 0.0f;
    lower(tutorialFadeTimer);
    lower(goalHoldTimer);
    lower(goalFadeTimer);
    if (holding && goalHoldTimer == 0.0f)
        goalFadeTimer = fadeDuration;
}

void BaseField::SetCenter(PointF point)
{
    const float t = g_tileSize;
    left = point.x - 6.0f * t;
    right = point.x + 6.0f * t;
    top = point.y - 4.5f * t;
    bottom = point.y + 4.5f * t;
}

Match3Field* CurrentMatch3Field()
{
    return g_currentField ? g_currentField->AsMatch3Field() : nullptr;
}

void DeleteMatch3Field()
{
    g_currentField.reset();
}
