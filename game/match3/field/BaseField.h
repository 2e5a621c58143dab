#pragma once
// The abstract board that the in-level scene drives once per frame, and the
// one current board.
#include "FieldTypes.h"
#include "Render/PointF.h"

#include <memory>
#include <string>

class Match3Field;

class BaseField {
public:
    BaseField() = default;
    BaseField(const BaseField&) = delete;
    BaseField& operator=(const BaseField&) = delete;
    virtual ~BaseField() = default;

    virtual void LoadLevel() { }
    virtual void Reset() { }
    virtual void Start() { }
    // The three panel timers run down by the frame time.
    virtual void Update();
    virtual void Render() { }
    virtual void MouseDown(float, float) { }
    virtual void MouseUp(float, float) { }
    virtual void MouseMove(float, float) { }
    virtual void MouseCancel() { }
    virtual void KeyDown(int) { }
    virtual bool IsRunning() const { return false; }
    virtual bool IsStarting() const { return false; }
    virtual bool IsWon() const { return false; }
    virtual bool IsShowingGoals() const { return false; }
    virtual bool IsLosing() const { return false; }
    virtual void UpdateLayout() { }
    virtual void OnQuit() { }
    virtual bool CanPause() const { return false; }
    virtual float GetStateProgress() const { return 0.0f; }
    virtual float GetStateTime() const { return 0.0f; }
    virtual bool CanApplyInGameAction() const { return false; }
    virtual void ApplyInGameAction() { }
    virtual void CancelInGameAction() { }
    virtual void SelectInGameAction(int) { }
    virtual int GetSelectedInGameAction() const { return kNoInGameAction; }
    // The board rectangle: the point -/+ (6, 4.5) tiles.
    virtual void SetCenter(PointF point);
    virtual float GetCellMargin() const { return 0.0f; }
    virtual std::string GetTutorialKey() const { return {}; }
    virtual std::u16string GetTutorialText() const { return {}; }
    virtual float GetTutorialAlpha() const { return 0.0f; }
    virtual void AfterMouseDown() { }
    virtual void CancelSpeedUp() { }
    // The board as a Match3Field, or null: asked several times a frame, so a
    // virtual call rather than a dynamic_cast.
    virtual Match3Field* AsMatch3Field() { return nullptr; }

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float tutorialFadeTimer = 0.0f;
    float goalHoldTimer = 0.0f;
    float goalFadeTimer = 0.0f;
    float fadeDuration = 200.0f;
};

// The one board; replaced when a level loads, deleted at shutdown.
extern std::unique_ptr<BaseField> g_currentField;

// g_currentField when it is a Match3Field, else null.
Match3Field* CurrentMatch3Field();
// Destroys the current board, if any.
void DeleteMatch3Field();
