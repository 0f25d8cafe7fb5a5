/*
 * Gives tests a component whose lifecycle and frame hooks append "label:what" strings to a vector
 * the test supplies, so the order of calls across several components can be asserted from one
 * list. Ping writes to the same list but is also registered as a named operation, which lets timed
 * calls reach it by string.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gx::test {

// Writes every hook it sees, with its own label, into a shared journal.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onPhysicsStep() override { note("step"); }
  void onFrame() override { note("frame"); }
  void onAfterFrame() override { note("after"); }
  void Ping() { note("ping"); }

  static void defineOperations(Operations<Recorder>& ops) { ops.add("Ping", &Recorder::Ping); }

  void note(const std::string& what) { journal_->push_back(label_ + ":" + what); }
  const std::string& label() const { return label_; }

 private:
  // Not owned: the vector must outlive the component, since onDestroy still writes to it.
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace gx::test
