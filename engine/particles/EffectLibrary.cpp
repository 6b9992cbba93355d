#include "engine/particles/EffectLibrary.h"

#include "engine/app/Engine.h"
#include "engine/app/PathUtil.h"
#include "engine/particles/EffectFileReader.h"
#include "engine/scene/FXSprite.h"
#include "platform/win/FileSystem.h"
#include "platform/win/ReportOnce.h"

#include <utility>

EffectLibrary& EffectLibrary::Instance() {
    static EffectLibrary library;
    return library;
}

const EffectTemplates* EffectLibrary::Find(const std::string& name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void EffectLibrary::Set(const std::string& name, EffectTemplates templates) {
    entries_[name] = std::move(templates);
}

namespace {

// The listing gives folder + name; the library and the sprites know the bare name.
std::string BareFileName(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

void LoadEffectLibrary() {
    std::vector<std::string> files;
    ListFiles(files, GetFxFolder(), ".fx");
    for (const std::string& path : files) {
        EffectTemplates templates;
        ReadEffectFile(path, templates);
        EffectLibrary::Instance().Set(BareFileName(path), std::move(templates));
    }
}

void WarmUpEffects() {
    std::vector<std::string> files;
    ListFiles(files, GetFxFolder(), ".fx");
    FXSprite sprite;
    for (const std::string& path : files) {
        sprite.Load(BareFileName(path));
        sprite.Clear();
    }
}

void CopyEffectTemplates(const std::string& name, std::vector<const Emitter*>& sequence) {
    if (!sequence.empty()) return;
    const EffectTemplates* templates = EffectLibrary::Instance().Find(name);
    if (!templates) {
        // The effect stays empty. Only a file that is not there is a fault: before the library
        // is read (at the loading bar) every name is still unknown.
        const std::string path = GetFxFolder() + name;
        if (!name.empty() && !platform::IsRegularFile(path)) platform::ReportOnce("zell: missing effect file " + path);
        return;
    }
    for (const std::unique_ptr<Emitter>& e : *templates) sequence.push_back(e.get());
}
