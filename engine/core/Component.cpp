/*
 * Handles the parts of a component's life that reach beyond its own fields: enable and disable
 * hooks, timed calls, sequences and their cleanup. Timed calls and sequences are held by the
 * runtime, reached through the owning object, so the destructor has to withdraw them. The
 * timed-call methods need an attached component, since they follow object_ unchecked.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace gx {

// The numbers run densely from 0, which lets ComponentType::is use them as vector indexes.
size_t nextKindIndex() {
  static size_t next = 0;
  return next++;
}

std::string demangledTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && out ? out.get() : mangled;
  // Game classes are known by their bare names in logs and scene data.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

Component::~Component() {
  if (object_) {
    Runtime& rt = object_->runtime();
    rt.scheduler().cancelAll(*this);
    rt.sequences().stopAll(*this);
  }
  endLifetime();
}

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The new flag is already stored at this point; on an inactive, dead or removed owner it changes
  // without any hook being called.
  if (!object_ || !object_->live() || removed_ || !object_->activeInHierarchy()) return;
  if (enabled && !enableCalled_) {
    // Set before the hook runs, so that a component that disables itself inside onEnable still
    // gets its onDisable.
    enableCalled_ = true;
    onEnable();
    object_->world().queueStart(*this);
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    onDisable();
  }
}

bool Component::invoke(std::string_view operation, float delay) {
  return invokeRepeating(operation, delay, 0.f);
}

bool Component::invokeRepeating(std::string_view operation, float firstDelay, float period) {
  const Operation* op = type_->operations.find(operation);
  // An operation that takes a text has no plain call, so it is refused here just like an unknown
  // name.
  if (!op || !op->call) {
    Log::error(fmt::format("{}: no operation \"{}\" to call later; nothing scheduled", type_->name, operation));
    return false;
  }
  Runtime& rt = runtime();
  // Negative delays and periods count as 0, so a period of 0 or less makes the same request as
  // invoke.
  rt.scheduler().schedule(*this, operation, *op, rt.time().time() + static_cast<double>(std::max(0.f, firstDelay)),
                          std::max(0.f, period));
  return true;
}

void Component::cancelInvoke(std::string_view operation) { runtime().scheduler().cancel(*this, operation); }
void Component::cancelInvoke() { runtime().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const {
  return runtime().scheduler().pending(*this, operation);
}

void Component::startSequence(Sequence sequence) {
  if (!object_ || !object_->live() || removed_ || !object_->activeInHierarchy()) {
    Log::error(fmt::format("{} on \"{}\": a sequence cannot start while the object is inactive", type_->name,
                           object_ ? object_->name() : std::string("?")));
    return;
  }
  runtime().sequences().start(*this, std::move(sequence));
}

void Component::stopAllSequences() {
  if (object_) runtime().sequences().stopAll(*this);
}

}  // namespace gx
