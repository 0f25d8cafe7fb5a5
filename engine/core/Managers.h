#pragma once

#include <typeindex>

#include "engine/core/PromisedManagers.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace gx {

// The two ways to reach a manager `T` (a class with a `static Ref<T> Instance`).
//
// need<T>(): the caller counts on it. Null if it is missing; then, if the live scene promises
// it, one error names the manager and this call, and the caller goes on without it.
template <class T>
T* need(const char* file = __builtin_FILE(), int line = __builtin_LINE(), const char* function = __builtin_FUNCTION()) {
  if (T* manager = T::Instance.get()) return manager;
  if (Runtime::exists()) Runtime::current().world().promised().reportMissing(typeid(T), {file, line, function});
  return nullptr;
}

// maybe<T>(): the caller is fine either way, in any scene (console readings, teardown, a
// menu that also runs before the game exists). Never logs.
template <class T>
T* maybe() {
  return T::Instance.get();
}

}  // namespace gx
