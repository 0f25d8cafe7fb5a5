#pragma once

#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace gx {

// Where a call into a manager was written, caught by the compiler at the call.
struct CallSite {
  const char* file;
  int line;
  const char* function;
};

// The managers the live scene says it has. The city has every one, so one that is missing
// there is a fault and is logged; a half scene built by a test promises only what it builds,
// and a call into any other stays a quiet skip. A scene being built promises for itself:
// its promises hold from the moment its objects go live.
class PromisedManagers {
 public:
  template <class... T>
  void promise() {
    (promise(std::type_index(typeid(T))), ...);
  }
  void promise(std::type_index manager);
  template <class T>
  bool promises() const {
    return promises(std::type_index(typeid(T)));
  }
  bool promises(std::type_index manager) const;

  // Scene changes, called by the world: the old scene's teardown runs under no promise (its
  // managers go in any order), the new one's objects come to life under their own.
  void beginBuild();
  void leaveScene();
  void enterBuiltScene();

  // One error line naming the manager and the first call that finds it missing in this
  // scene; that caller and every later one go on without it.
  void reportMissing(std::type_index manager, const CallSite& site);
  // What was reported in this run, "Manager folder/file.cpp:line" each: the log keeps only
  // its last lines, so a long run's first fault would be gone from it.
  const std::vector<std::string>& reported() const { return reported_; }

  // The class name as the code spells it.
  static std::string nameOf(std::type_index manager);

 private:
  std::set<std::type_index> live_;
  std::set<std::type_index> staged_;
  bool building_ = false;
  std::set<std::type_index> missingHere_;
  std::vector<std::string> reported_;
};

}  // namespace gx
