#pragma once
// Every texture of the program, by name (the image file's path, or a made-up name for a blank
// texture), and the small integer ids the particle system uses for its textures.

#include "platform/gfx/D3D8.h"

#include <map>
#include <memory>
#include <string>

struct TextureEntry {
    D3DPtr<IDirect3DTexture8> texture;
    int imageWidth = 0;
    int imageHeight = 0;
    // The top level as the device made it; 1 x 1 when it cannot be queried.
    int surfaceWidth = 1;
    int surfaceHeight = 1;
    TextureEntry* next = nullptr;  // the bank's list, newest first
};

class CTextureBank {
public:
    CTextureBank() = default;
    ~CTextureBank();
    CTextureBank(const CTextureBank&) = delete;
    CTextureBank& operator=(const CTextureBank&) = delete;

    // Both sizes are set to 0 first. A name already in the bank loads nothing and succeeds
    // with the sizes left at 0.
    HRESULT LoadFromFile(const std::string& name, int* width, int* height, bool colorKey);
    // A zero-filled (fully transparent) ARGB texture; a name already in the bank succeeds.
    HRESULT CreateBlank(const std::string& name, int width, int height);
    TextureEntry* FindEntry(const std::string& name) const;
    IDirect3DTexture8* GetTextureById(int id) const;
    int GetParticleTextureId(const std::string& fileName);
    void Release(const std::string& name);
    void ReleaseAll();
    HRESULT CopyRect(const std::string& destination, const std::string& source, int dx, int dy, int sx, int sy,
                     int width, int height);

    TextureEntry* Head() const { return head_; }
    // Grows whenever an entry leaves the bank, so cached entry pointers can be checked.
    uint64_t Generation() const { return generation_; }

private:
    void Enter(const std::string& name, std::unique_ptr<TextureEntry> entry);

    TextureEntry* head_ = nullptr;
    std::map<std::string, std::unique_ptr<TextureEntry>, std::less<>> entries_;
    std::map<std::string, int, std::less<>> particleIds_;
    std::map<int, std::string> particleNames_;
    int lastParticleId_ = 0;
    uint64_t generation_ = 1;
};

extern CTextureBank TextureBankInstance;
