/*
 * Logs each BaseScene override that the application or the scene switch calls, as name.Operation,
 * into a vector that other scenes can share, so a test can check the order across scenes. Enter,
 * Leave, Activate, RenderUnderlay and OnResize still forward to BaseScene after logging; the rest
 * only log, and MouseDown returns no element. Mouse positions are logged as truncated integers.
 */
#pragma once
#include "Scene/BaseScene.h"

#include <functional>
#include <string>
#include <vector>

// A scene that logs each operation the application and the switch call on it.
class RecordingScene : public BaseScene {
public:
    RecordingScene(std::string name, std::vector<std::string>* log, SceneId id = SceneId::Temp)
        : BaseScene(id),
          m_name(std::move(name)),
          m_log(log)
    {
    }

    void Enter() override
    {
        Log("Enter");
        // onEnter runs after Enter is logged but before BaseScene::Enter, so a test can act in
        // between.
        if (onEnter)
            onEnter();
        BaseScene::Enter();
    }
    void Leave(bool back) override
    {
        Log(back ? "Leave(back)" : "Leave");
        BaseScene::Leave(back);
    }
    void Activate() override
    {
        Log("Activate");
        BaseScene::Activate();
    }
    void ReleaseControls() override { Log("ReleaseControls"); }
    void Render(const ColorF&) override { Log("Render"); }
    void RenderUnderlay(const ColorF& tint) override
    {
        Log("RenderUnderlay");
        BaseScene::RenderUnderlay(tint);
    }
    GUIElement* MouseDown(float x, float y) override
    {
        Log("MouseDown " + Point(x, y));
        return nullptr;
    }
    void MouseMove(float x, float y) override { Log("MouseMove " + Point(x, y)); }
    void MouseUp(float x, float y) override { Log("MouseUp " + Point(x, y)); }
    void MouseCancel() override { Log("MouseCancel"); }
    void KeyDown(int key) override { Log("KeyDown " + std::to_string(key)); }
    void Char(char16_t unit) override { Log("Char " + std::to_string(int(unit))); }
    void OnResize() override
    {
        Log("OnResize");
        BaseScene::OnResize();
    }
    void OnQuit() override { Log("OnQuit"); }

    std::function<void()> onEnter;

private:
    static std::string Point(float x, float y)
    {
        // Truncates toward zero: (12.7, -3.2) logs as 12,-3.
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }
    void Log(const std::string& what)
    {
        // A null log drops entries, so a scene can be built without one.
        if (m_log)
            m_log->push_back(m_name + "." + what);
    }

    std::string m_name;
    // Not owned; must outlive the scene.
    std::vector<std::string>* m_log;
};
