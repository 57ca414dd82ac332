#pragma once
// The one engine a fuzzer keeps for all its inputs. Its event log keeps nothing in memory, as in the
// program: millions of inputs each logging a warning would otherwise grow it until the run is out of
// memory.
#include "engine/base/event_log.h"
#include "engine/core/engine.h"

inline stage::Engine& fuzzEngine() {
    static stage::Engine engine;
    static const bool quiet = (stage::EventLog::shared().setKeepInMemory(false), true);
    (void)quiet;
    return engine;
}
