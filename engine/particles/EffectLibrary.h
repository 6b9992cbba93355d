#pragma once
// Every effect file of the effect folder, read once at loading time: file name (with its
// extension, without the folder) -> the emitter templates read from it. Templates are never
// attached to the particle system and never changed; effect sprites copy them.

#include "engine/particles/Emitter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using EffectTemplates = std::vector<std::unique_ptr<Emitter>>;

class EffectLibrary {
public:
    static EffectLibrary& Instance();

    // Null when the name was not loaded.
    const EffectTemplates* Find(const std::string& name) const;
    void Set(const std::string& name, EffectTemplates templates);
    void Clear() { entries_.clear(); }
    const std::map<std::string, EffectTemplates>& Entries() const { return entries_; }

private:
    std::map<std::string, EffectTemplates> entries_;
};

// The effect folder ("./fx/" until the engine's start reads [Game] FXSystemPath) and the
// [Debug] psLiveUpdate switch; the engine's start hands both down from the settings.
void SetEffectSettings(const std::string& fxFolder, bool liveUpdate);
std::string GetFxFolder();
bool IsFxLiveUpdate();

// The names (with their extension, without the folder) of the effect folder's ".fx" files,
// in listing order.
std::vector<std::string> ListEffectFiles();
// Reads every ".fx" file of the effect folder (GetFxFolder, used as it stands), in listing
// order, into the library.
void LoadEffectLibrary();
// When the sequence is empty and the library holds the name: the library's templates (not
// copies). Otherwise nothing.
void CopyEffectTemplates(const std::string& name, std::vector<const Emitter*>& sequence);

