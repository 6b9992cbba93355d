/*
 * Shows ticks as minutes and seconds, dropping part seconds: 10000 ticks give 02:05.
 */
#include "game/play/TimeCounter.h"

#include "engine/app/FormattedText.h"

void TimeCounter::Refresh() {
    const int perMinute = TIMER_TICKS_PER_SECOND * 60;
    label.SetText(FormattedText("%02d:%02d", shown / perMinute, shown / TIMER_TICKS_PER_SECOND % 60).Text());
}
