#include "game/play/Counter.h"

#include "engine/app/FormattedText.h"
#include "engine/scene/LogicTick.h"
#include "game/pictures/Pictures.h"

#include <cstdlib>

namespace {

// Sums wrap instead of overflowing: a counter fed absurd amounts shows nonsense, never UB.
int32_t WrapAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) + b));
}

// The step one tick counts in for a pending amount at tick counter t, signed like pending.
int CounterStep(int32_t pending, int t) {
    if (pending == 0) return 0;
    const int64_t m = std::llabs(static_cast<int64_t>(pending));
    int s;
    if (m > 10000)
        s = 1000;
    else if (m > 1000)
        s = 100;
    else if (m > 100)
        s = t % 2 == 0 ? 10 : 0;
    else if (m > 20)
        s = t % 3 == 0 ? 5 : 0;
    else
        s = t % 4 == 0 ? 1 : 0;
    return pending < 0 ? -s : s;
}

}  // namespace

Counter::Counter() {
    label.SetLayer(COUNTER_LAYER);
    label.SetAlign(TextLabel::ALIGN_RIGHT);
    label.SetFont(GetFont1());
}

Counter::~Counter() = default;

void Counter::Tick() {
    if (pending == 0) return;
    // The tick counter has already been raised for this tick.
    const int s = CounterStep(pending, GetTickCounter());
    shown = WrapAdd(shown, s);
    pending = WrapAdd(pending, -static_cast<int64_t>(s));
    // Also on ticks that count nothing in.
    Refresh();
}

void Counter::Refresh() { label.SetText(FormattedText("%d", shown % 10000000).Text()); }

void Counter::Add(int k) { pending = WrapAdd(pending, k); }

int Counter::GetValue() const { return WrapAdd(shown, pending); }

void Counter::SetShown(int value) {
    shown = value;
    Refresh();
}

void Counter::SetPending(int value) { pending = value; }

void Counter::SetLabel(Pck* font, int layer, int x, int y) {
    label.SetFont(font);
    label.SetLayer(layer);
    label.SetPos(x, y);
}

void Counter::SetPosition(int x, int y) { label.SetPos(x, y); }

void Counter::SetAlpha(int alpha) { label.SetAlpha(alpha); }
