/*
 * Installs the game hooks before constructing the PineconeServices object, then returns whatever
 * RunApplication returns for it.
 */
#include "App/Application.h"
#include "shell/PineconeServices.h"

int main(int, char**)
{
    InstallGameHooks();
    PineconeServices game;
    return RunApplication(game);
}
