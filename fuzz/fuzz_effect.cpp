// The effect-file reader on arbitrary bytes, then a few simulation steps of what it read, so
// that values from a hostile file also go through spawning, curves and the vertex fill.
#include "engine/particles/EffectFileReader.h"
#include "engine/particles/tkParticleSystem.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::unique_ptr<Emitter>> templates;
    std::vector<std::string> reports;
    ReadEffectText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fx", templates, &reports,
                   false);

    static tkParticleSystem* system = [] {
        auto* s = new tkParticleSystem(platform::gfx::SharedNullDevice());
        s->FillIndexBuffer();
        return s;
    }();
    crt::srand(static_cast<uint32_t>(size));
    std::vector<std::unique_ptr<Emitter>> live;
    for (size_t i = 0; i < templates.size() && i < 8; ++i) {
        live.push_back(std::make_unique<Emitter>(*templates[i]));
        live.back()->SetPosition(400, 300);
        live.back()->AttachToSystem(system);
    }
    for (float dt : {0.03f, 0.5f, 0.0f, 0.03f}) {
        system->SetDeltaTime(dt);
        system->Update();
    }
    live.clear();
    system->Clear();
    return 0;
}
