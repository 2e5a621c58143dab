#pragma once
// The parts of the executable's message loop and exit that the benchmarks
// starting the game in-process share (App/Application.cpp runs the same).
#include "App/Application.h"
#include "App/InputRouting.h"
#include "Platform/WindowMessages.h"
#include "Scene/BaseScene.h"
#include "Services/GameServices.h"
#include "Window/AppWindow.h"

namespace bench_game {

// The waiting window messages, as the loop routes them (a quit is ignored:
// the benchmark decides when to stop).
inline void RouteWaitingMessages()
{
    platform::WindowMessage message;
    while (platform::g_messagePump.Peek(&message)) {
        if (message.kind != platform::MessageKind::Quit)
            RouteWindowMessage(message);
    }
}

// The game's exit: the scene's quit, the engine's shutdown, the globals the
// benchmark set cleared.
inline void EndGame()
{
    if (g_currentScene)
        g_currentScene->OnQuit();
    ShutdownEngine();
    g_appWindow = nullptr;
    g_renderWindow = nullptr;
    g_gameServices = nullptr;
}

} // namespace bench_game
