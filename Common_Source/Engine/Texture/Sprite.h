#pragma once
#include "Render/RenderTypes.h"

#include <memory>
#include <string>
#include <vector>

class ConfigFile;
class Texture;

// A sprite frame-animation description: a texture with a grid of frames
// (SizeX x SizeY), a time in milliseconds and a colour. Read at start-up from
// the files of "sprites.preload" into one registry sorted by name.
//   <Sprite> { Name = glow  Texture = glow.png  SizeX = 4  SizeY = 2  Time = 800  Color = 255, 200, 0 }
class Sprite {
public:
    Sprite();

    // Registers every "<Sprite>" section of a stored-scrambled description
    // file; a missing file registers nothing.
    static void LoadFile(const std::string& file);
    // A sprite built from a section body; when the name is registered already,
    // the existing one is kept and returned.
    static Sprite* Register(const ConfigFile& section);
    // The registered sprite of the name, or null.
    static Sprite* Find(const std::string& name);
    static const std::vector<std::unique_ptr<Sprite>>& GetAll();
    // Frees every sprite.
    static void DeleteAll();

    // Reads the keys and resolves the texture through the texture cache.
    void Parse(const ConfigFile& section);
    // texture = Find(texture name), or FindVariant(texture name, suffix) when
    // that finds one.
    void UseTextureVariant(const std::string& suffix);

    std::string name;
    int sizeX = 1;
    int sizeY = 1;
    int time = 500;
    std::string textureName;
    Texture* texture = nullptr;
    ColorF color; // opaque white unless "Color" gives three or four numbers
};
