/*
 * Wraps malloc and free; a zero-size request asks for one byte.
 */
#include "Extension.h"

#include <cstdlib>

void* _spMalloc(std::size_t size)
{
    return std::malloc(size == 0 ? 1 : size);
}

void _spFree(void* pointer)
{
    std::free(pointer);
}
