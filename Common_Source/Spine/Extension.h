#pragma once
// Memory and platform hooks of the skeletal runtime. The runtime allocates the
// buffers it hands across the C-style boundary with _spMalloc and frees them
// with _spFree; the program supplies the three hooks below.
#include <cstddef>

struct spAtlasPage;

void* _spMalloc(std::size_t size);
void _spFree(void* pointer);

// Supplied by the program: the bytes of a file in a _spMalloc buffer (the
// caller frees it with _spFree), null when the file is missing or empty.
char* _spUtil_readFile(const char* path, int* length);
// Supplied by the program: give the page its texture (renderer object) and,
// when known, the texture's pixel size.
void _spAtlasPage_createTexture(spAtlasPage* page, const char* path);
// Supplied by the program: release what _spAtlasPage_createTexture made.
void _spAtlasPage_disposeTexture(spAtlasPage* page);
