/*
 * Keeps one TextureEntry per name in a map that owns it, and strings the same entries on a raw
 * linked list. Loading and blank creation both build an entry, measure its surface and finish in
 * Enter. Particle ids lead to a name and from there to an entry, so an id never holds a texture
 * itself. Removal tells the renderer to forget the texture first, then drops the entry and raises
 * the generation that outsiders compare.
 */
#include "engine/render/TextureBank.h"

#include "engine/app/FormattedText.h"
#include "engine/render/Gfx.h"
#include "platform/gfx/D3DX8.h"
#include "platform/win/ReportOnce.h"

#include <vector>

CTextureBank TextureBankInstance;

CTextureBank* Gfx_GetTextureBank() { return &TextureBankInstance; }

namespace {

// The pixels of a texture's one level, locked while this lives.
class LockedLevel {
public:
    // A null texture counts as a failed lock, so Row may be used only after Result reports
    // success.
    LockedLevel(IDirect3DTexture8* texture, DWORD flags) : texture_(texture) {
        result_ = texture ? texture->LockRect(0, &rect_, nullptr, flags) : E_FAIL;
    }
    ~LockedLevel() {
        // Only a lock that succeeded is undone; this also covers a null texture.
        if (SUCCEEDED(result_)) texture_->UnlockRect(0);
    }
    LockedLevel(const LockedLevel&) = delete;
    LockedLevel& operator=(const LockedLevel&) = delete;
    HRESULT Result() const { return result_; }
    uint32_t* Row(int y) const {
        // Pitch is in bytes and can exceed width * 4, so the offset is added before the cast. With
        // a pitch of 512, row 2 starts at byte 1024.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rect_.pBits) + static_cast<ptrdiff_t>(y) * rect_.Pitch);
    }

private:
    IDirect3DTexture8* texture_;
    D3DLOCKED_RECT rect_{};
    HRESULT result_;
};

// The surface can be larger than the image it holds, so both sizes are kept. The 1 x 1 fallback
// keeps the sizes nonzero.
void MeasureSurface(TextureEntry& entry) {
    D3DSURFACE_DESC desc;
    if (entry.texture && SUCCEEDED(entry.texture->GetLevelDesc(0, &desc))) {
        entry.surfaceWidth = static_cast<int>(desc.Width);
        entry.surfaceHeight = static_cast<int>(desc.Height);
    } else {
        entry.surfaceWidth = entry.surfaceHeight = 1;
    }
}

}  // namespace

CTextureBank::~CTextureBank() { ReleaseAll(); }

// The name must not be in the map yet: overwriting an entry would free it while the list still
// links to it. Both callers check this first. The raw pointer stays good after the move, since
// only ownership changes hands.
void CTextureBank::Enter(const std::string& name, std::unique_ptr<TextureEntry> entry) {
    entry->next = head_;
    head_ = entry.get();
    entries_[name] = std::move(entry);
}

HRESULT CTextureBank::LoadFromFile(const std::string& name, int* width, int* height, bool colorKey) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (entries_.count(name)) return D3D_OK;
    IDirect3DDevice8* device = Gfx_GetDevice();
    if (!device) return D3DERR_INVALIDCALL;
    D3DXIMAGE_INFO info;
    IDirect3DTexture8* texture = nullptr;
    // One mip level and no filtering, so the image is not stretched to fit its surface. With
    // colorKey set, opaque black turns transparent; a key of 0 switches keying off.
    HRESULT hr = D3DXCreateTextureFromFileExA(device, name.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                              D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                              colorKey ? 0xFF000000u : 0u, &info, nullptr, &texture);
    if (FAILED(hr)) return hr;
    auto entry = std::make_unique<TextureEntry>();
    entry->texture = D3DPtr<IDirect3DTexture8>(texture);
    entry->imageWidth = static_cast<int>(info.Width);
    entry->imageHeight = static_cast<int>(info.Height);
    MeasureSurface(*entry);
    if (width) *width = entry->imageWidth;
    if (height) *height = entry->imageHeight;
    Enter(name, std::move(entry));
    return D3D_OK;
}

HRESULT CTextureBank::CreateBlank(const std::string& name, int width, int height) {
    if (entries_.count(name)) return D3D_OK;
    IDirect3DDevice8* device = Gfx_GetDevice();
    if (!device) return D3DERR_INVALIDCALL;
    // Checked before the casts to UINT, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) return D3DERR_INVALIDCALL;
    IDirect3DTexture8* texture = nullptr;
    HRESULT hr = D3DXCreateTexture(device, static_cast<UINT>(width), static_cast<UINT>(height), 1, 0, D3DFMT_A8R8G8B8,
                                   D3DPOOL_MANAGED, &texture);
    if (FAILED(hr)) return hr;
    auto entry = std::make_unique<TextureEntry>();
    entry->texture = D3DPtr<IDirect3DTexture8>(texture);
    entry->imageWidth = width;
    entry->imageHeight = height;
    MeasureSurface(*entry);
    Enter(name, std::move(entry));
    return D3D_OK;
}

// The pointer is good until the entry is released; a caller that keeps it can compare Generation.
TextureEntry* CTextureBank::FindEntry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

// Looks the name up on each call, so the id of a released texture gives null and not a stale
// pointer.
IDirect3DTexture8* CTextureBank::GetTextureById(int id) const {
    auto name = particleNames_.find(id);
    if (name == particleNames_.end()) return nullptr;
    TextureEntry* entry = FindEntry(name->second);
    return entry ? entry->texture.Get() : nullptr;
}

// Keeps only the part after the last slash, so "fx/old/spark.png" becomes
// "./pic/particles/spark.png" and equal file names from different folders share one id. The first
// id is 1.
int CTextureBank::GetParticleTextureId(const std::string& fileName) {
    std::string name = fileName;
    if (!name.empty()) {
        size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        name = "./pic/particles/" + name;
    }
    auto found = particleIds_.find(name);
    if (found != particleIds_.end()) return found->second;
    int id = ++lastParticleId_;
    // Recorded before loading, so a texture that fails to load still has an id and is not tried
    // again on the next request.
    particleIds_[name] = id;
    particleNames_[id] = name;
    if (!FindEntry(name)) {
        int w, h;
        if (FAILED(LoadFromFile(name, &w, &h, false))) {
            // The particles are drawn untextured; standard error says once which file was missing.
            platform::ReportOnce(
                "zell: " + FormattedText("Stipple : CTextureBank : Can't initialize texture : %s !", name.c_str()).ToString());
        }
    }
    return id;
}

void CTextureBank::Release(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    TextureEntry* entry = it->second.get();
    // Walks the links themselves, so removing the head needs no special case.
    for (TextureEntry** link = &head_; *link; link = &(*link)->next)
        if (*link == entry) {
            *link = entry->next;
            break;
        }
    // Must come before the erase, which destroys the entry.
    Gfx_ForgetTexture(entry->texture.Get());
    entries_.erase(it);
    ++generation_;
}

void CTextureBank::ReleaseAll() {
    for (TextureEntry* e = head_; e; e = e->next) Gfx_ForgetTexture(e->texture.Get());
    head_ = nullptr;
    entries_.clear();
    particleIds_.clear();
    particleNames_.clear();
    // Numbering restarts, so ids handed out earlier must not be used again.
    lastParticleId_ = 0;
    ++generation_;
}

HRESULT CTextureBank::CopyRect(const std::string& destination, const std::string& source, int dx, int dy, int sx,
                               int sy, int width, int height) {
    TextureEntry* dst = FindEntry(destination);
    TextureEntry* src = FindEntry(source);
    if (!dst || !src) return E_FAIL;
    // Both locks last until the function returns, on whichever path.
    LockedLevel to(dst->texture.Get(), 0);
    if (FAILED(to.Result())) return to.Result();
    LockedLevel from(src->texture.Get(), D3DLOCK_READONLY);
    if (FAILED(from.Result())) return from.Result();
    // Negative places and sizes are outside as well.
    if (dx < 0 || dy < 0 || sx < 0 || sy < 0 || width < 0 || height < 0) return E_FAIL;
    if (dx > dst->surfaceWidth || dy > dst->surfaceHeight) return E_FAIL;
    // Summed in 64 bits so that large arguments cannot wrap. The source rectangle must fit whole:
    // on a 128 wide source, sx 100 passes with width 28 and fails with 29.
    if (static_cast<int64_t>(sx) + width > src->surfaceWidth || static_cast<int64_t>(sy) + height > src->surfaceHeight)
        return E_FAIL;
    // The destination is clipped instead: dx 120 and width 20 on a 128 wide surface copy 8
    // columns.
    for (int r = 0; r < height && sy + r < src->surfaceHeight && dy + r < dst->surfaceHeight; ++r) {
        const uint32_t* in = from.Row(sy + r);
        uint32_t* out = to.Row(dy + r);
        for (int i = 0; i < width && sx + i < src->surfaceWidth && dx + i < dst->surfaceWidth; ++i) {
            uint32_t p = in[sx + i];
            // A pixel with zero alpha leaves the destination as it was; any other replaces it
            // whole, alpha included, without blending.
            if (p >> 24) out[dx + i] = p;
        }
    }
    return D3D_OK;
}
