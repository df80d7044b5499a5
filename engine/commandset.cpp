#include "engine/commandset.h"

#include <atomic>

#include "engine/script/scriptparser.h"

namespace {
// Set at load time, before any thread runs a parser; atomic so that a late
// registration is still seen whole.
std::atomic<ScriptCommandDispatcher*> registeredSet{nullptr};
}  // namespace

void setEngineCommandSet(ScriptCommandDispatcher* set) { registeredSet.store(set, std::memory_order_release); }

ScriptCommandDispatcher* engineCommandSet() { return registeredSet.load(std::memory_order_acquire); }

void attachEngineCommandSet(ZorvScriptParser& parser) { parser.setDispatcher(engineCommandSet()); }
