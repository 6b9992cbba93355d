/*
 * Brackets settings writes in a platform batch that is ended exactly once; after a failed commit,
 * another attempt just returns false.
 */
#include "engine/app/IniBatch.h"

#include "platform/win/IniFile.h"

IniBatch::IniBatch() { platform::BeginIniBatch(); }

IniBatch::~IniBatch() {
    if (!ended) platform::EndIniBatch(false);
}

bool IniBatch::Commit() {
    if (ended) return false;
    ended = true;
    return platform::EndIniBatch(true);
}

bool IniBatch::CommitInBackground() {
    if (ended) return false;
    ended = true;
    return platform::EndIniBatchInBackground();
}
