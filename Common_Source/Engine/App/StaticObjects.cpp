// The application's own global objects, defined in one file so that they are built
// in this order before the entry point and destroyed in reverse after it (C++
// orders globals only within one file). Their constructors touch no file,
// window or OpenGL. The globals of the other engine services are defined with
// their classes and are equally inert until started.
#include "App/Application.h"
#include "App/HttpSession.h"
#include "App/MainThreadQueue.h"

HttpSession g_winHttpHandle("BWEngine/1.0");
MainThreadQueue g_mainThreadQueue;
// Last of the application's objects: the folders, empty until RunApplication sets them.
std::string g_gameDataDirectory;
std::string g_userDirectory;
