#pragma once
#include <string>

class GameServices;

// The application: the whole run of the game.

// Ends the message loop (the quit message, or the automatic-test runner).
extern bool g_quitRequested;
// The folders given to the file system.
extern std::string g_gameDataDirectory;
extern std::string g_userDirectory;

// Creates and shows the window, sets the data and user folders, runs the
// game's start-up work (RunStartupStep), makes the first scene current, picks
// the language and runs the message loop; then the current scene's OnQuit,
// the engine's shutdown and the window's teardown. Returns 0 (1 when no
// window could be created at all).
int RunApplication(GameServices& game);

// The working folder followed by "/data".
std::string GetDataDirectory();
// The application-data folder followed by "/Brindleworks/Pinecone1", both
// levels created when missing (a failure to create is not an error).
std::string GetUserDirectory();

// Until g_quitRequested: one waiting message dispatched, or else one frame
// (update and render with a current scene, only the main-thread queue
// without one) and the buffer swap. Never sleeps, never blocks.
void RunMessageLoop();

// Frame update and frame render, in the fixed service order.
void UpdateFrame();
void RenderFrame();

// Releases the engine's resources in order; nothing is saved.
void ShutdownEngine();
