#include <SDL.h>

int main(int, char**)
{
    // The application shell takes over from here.
    return 0;
}
