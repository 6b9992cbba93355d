#include "engine/particles/EffectLibrary.h"

#include "engine/app/PathUtil.h"
#include "engine/particles/EffectFileReader.h"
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
    // Replacing an entry destroys its old emitters.
    entries_[name] = std::move(templates);
}

namespace {

std::string fxFolder = "./fx/";
bool fxLiveUpdate = false;

// The listing gives folder + name; the library and the sprites know the bare name.
std::string BareFileName(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

void SetEffectSettings(const std::string& folder, bool liveUpdate) {
    fxFolder = folder;
    fxLiveUpdate = liveUpdate;
}

std::string GetFxFolder() { return fxFolder; }

bool IsFxLiveUpdate() { return fxLiveUpdate; }

std::vector<std::string> ListEffectFiles() {
    std::vector<std::string> files;
    ListFiles(files, GetFxFolder(), ".fx");
    for (std::string& path : files) path = BareFileName(path);
    return files;
}

void LoadEffectLibrary() {
    for (const std::string& name : ListEffectFiles()) {
        EffectTemplates templates;
        ReadEffectFile(GetFxFolder() + name, templates);
        EffectLibrary::Instance().Set(name, std::move(templates));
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
