#include "engine/anim/SSC_Dual.h"

#include "engine/anim/SlideShowLongCommand.h"

SSC_Dual::SSC_Dual(SlideShowCommand* first, SlideShowCommand* second, SlideShowCommand* third)
    : parts{first, second, third} {
    for (int i = 0; i < kParts; ++i)
        if (parts[i]) parts[i]->SetListener(this, i);
}

SSC_Dual::~SSC_Dual() {
    for (SlideShowCommand* part : parts)
        if (part) part->Kill();
}

bool SSC_Dual::Start() {
    unfinished = 0;
    for (SlideShowCommand* part : parts)
        if (part) part->SetTarget(target);

    // Only long commands have a duration to share; anything else keeps its own timing.
    auto* lead = dynamic_cast<SlideShowLongCommand*>(parts[0]);
    if (lead) {
        for (int i = 1; i < kParts; ++i)
            if (auto* follower = dynamic_cast<SlideShowLongCommand*>(parts[i]))
                follower->SetDuration(lead->GetDuration());
    }

    for (int i = 0; i < kParts; ++i) {
        running[i] = false;
        if (!parts[i]) continue;
        if (!parts[i]->Start()) {
            running[i] = true;
            ++unfinished;
        }
    }
    return unfinished == 0;
}

void SSC_Dual::Stop() {
    for (int i = 0; i < kParts; ++i) {
        running[i] = false;
        if (parts[i]) parts[i]->Stop();
    }
    unfinished = 0;
}

int SSC_Dual::OnMessage(int senderTag, int, int code, int) {
    // Long commands only ever send their end report; anything else (a code passed up by a
    // misplaced queue, a second report) must not count a part off twice.
    if (code != 0 || senderTag < 0 || senderTag >= kParts || !running[senderTag]) return 1;
    running[senderTag] = false;
    if (--unfinished == 0) Notify(0, 0, 0);
    return 1;
}
