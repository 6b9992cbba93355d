// The input hook under the game's heaviest scene: the 18 x 22 field's ball zones, a top bar and
// a menu of buttons (about 420 zones). A pointer move walks them all; a click walks down to the
// first opaque zone; the frame drains what was queued to the zones' owners.
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/scene/Actor.h"
#include "engine/scene/InputDispatch.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

namespace F = InputZoneFlags;

class Sink : public Actor {
public:
    int OnMouse(int code, int value) override {
        benchmark::DoNotOptimize(received += code + value);
        return 1;
    }
    long long received = 0;
};

struct Scene {
    Scene() {
        SetInputMode(INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD);
        for (int r = 0; r < 18; ++r)
            for (int c = 0; c < 22; ++c) {
                auto& h = zones.emplace_back(std::make_unique<InputZoneHandle>());
                h->Attach(F::LEFT_UP | F::ENTER | F::LEAVE, &sink, 100, r * 22 + c);
                h->SetBounds(40 + c * 30, 40 + r * 30, 69 + c * 30, 69 + r * 30);
            }
        for (int b = 0; b < 24; ++b) {
            auto& h = zones.emplace_back(std::make_unique<InputZoneHandle>());
            h->Attach(0x41E, &sink, 300 + b, 1000 + b);
            h->SetBounds(700, b * 24, 790, b * 24 + 20);
        }
    }
    Sink sink;
    std::vector<std::unique_ptr<InputZoneHandle>> zones;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Send(UINT msg, WPARAM w, LPARAM l) {
    LRESULT result = msg;
    InputMessageHook(nullptr, msg, w, l, &result);
}

void BM_MoveWalkOverTheField(benchmark::State& state) {
    TheScene();
    int i = 0;
    for (auto _ : state) {
        const int x = 40 + (i * 7) % 660, y = 40 + (i * 13) % 540;
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        ++i;
        if (TheInputEventRing().Count() > 200) TheInputEventRing().Clear();
    }
    TheInputEventRing().Clear();
}
BENCHMARK(BM_MoveWalkOverTheField);

void BM_ClickThenDrain(benchmark::State& state) {
    TheScene();
    int i = 0;
    for (auto _ : state) {
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(40 + (i * 31) % 660, 40 + (i * 17) % 540));
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        Send(WM_LBUTTONUP, 0, 0);
        DispatchInputEvents();
        ++i;
    }
}
BENCHMARK(BM_ClickThenDrain);

}  // namespace

BENCHMARK_MAIN();
