/*
 * Starts a timer that calls Again by name, and Again starts the next one.
 */
#include "game/host/TimerADCon.h"

void TimerADCon::onStart() { invoke("Again", kPeriod); }

void TimerADCon::Again() { invoke("Again", kPeriod); }

void TimerADCon::defineOperations(gx::Operations<TimerADCon>& ops) { ops.add("Again", &TimerADCon::Again); }
