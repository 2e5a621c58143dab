/*
 * Hands out the installed game services, or do-nothing defaults when none are installed.
 */
#include "Services/GameServices.h"

GameServices* g_gameServices = nullptr;

GameServices& CurrentGameServices()
{
    static GameServices defaults;
    return g_gameServices ? *g_gameServices : defaults;
}
