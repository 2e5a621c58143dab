/*
 * Effect time bookkeeping: Update counts the time down by the frame time, and Finish pushes it
 * below zero.
 */
#include "FX/FXBase.h"

#include "Core/FrameGlobals.h"

bool FXBase::IsFinished()
{
    return timeLeft <= 0.0f;
}

void FXBase::Finish()
{
    // A negative time left makes IsFinished true at once, before any further Update.
    timeLeft = -1.0f;
}

void FXBase::Update()
{
    timeLeft -= g_frameTime;
    if (timeLeft < 0.0f) {
        timeLeft = 0.0f;
    }
}

void FXBase::Render() { }

void FXBase::Start() { }

void FXBase::OnFinished() { }
