/*
 * Builds and tears down one run and drives its main loop. Each frame() delivers the messages that
 * postMessage() queued, advances the clock, runs as many fixed physics steps as the elapsed time
 * pays for, then lets the systems and the world update, draw and clean up in a set order. inFrame_
 * and console_.executing() separate what the game does itself from what comes from outside, which
 * is how recordings leave out the former.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeCommands.h"
#include "engine/core/TextSafety.h"

namespace gx {

namespace {
Runtime* gCurrent = nullptr;

uint64_t clockSeed() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
             std::chrono::system_clock::now().time_since_epoch().count();
  uint64_t seed = static_cast<uint64_t>(now);
  // Zero is kept free, because in RuntimeConfig it asks for a clock seed and a recording with seed
  // 0 is refused.
  return seed == 0 ? 1 : seed;
}

std::filesystem::path chooseDataDir(const std::filesystem::path& requested) {
  return requested.empty() ? DataFolder::defaultPath() : requested;
}
}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      data_(chooseDataDir(config_.dataDir)),
      random_(config_.seed != 0 ? config_.seed : clockSeed()),
      sequences_(time_),
      scenes_(*this) {
  if (gCurrent) Log::warn("a second runtime was started; it replaces the first as the current one");
  gCurrent = this;
  if (config_.logToFile) Log::openFile(data_.file("gravlox.log"));
  prefs_ = std::make_unique<Prefs>(data_.file("prefs.json"));
  analytics_ = std::make_unique<Analytics>(data_.file("analytics.jsonl"));
  world_ = std::make_unique<World>(*this);
  Log::info(fmt::format("seed {} (replay with --seed {})", random_.seed(), random_.seed()));
  registerRuntimeCommands(*this);
}

Runtime::~Runtime() {
  // The hooks run while the world is whole, the world goes while the systems still exist, and the
  // preferences are flushed after both so that changes made on the way are kept.
  runQuitHooks();
  world_.reset();
  systems_.clear();
  prefs_->flush();
  if (config_.logToFile) Log::closeFile();
  // Ending a runtime that another has replaced leaves the newer one current.
  if (gCurrent == this) gCurrent = nullptr;
}

int Runtime::addQuitHook(std::function<void()> hook) {
  quitHooks_.emplace_back(++nextQuitHook_, std::move(hook));
  return nextQuitHook_;
}

void Runtime::runQuitHooks() {
  // A hook may take itself back (or another) while they run.
  const auto hooks = std::move(quitHooks_);
  quitHooks_.clear();
  // Because the list was moved out, a second call does not run these again, and a hook taken back
  // during this loop is still called.
  for (const auto& [id, hook] : hooks) hook();
}

void Runtime::removeQuitHook(int id) {
  std::erase_if(quitHooks_, [id](const auto& h) { return h.first == id; });
}

Runtime& Runtime::current() { return *gCurrent; }
bool Runtime::exists() { return gCurrent != nullptr; }

void Runtime::postMessage(std::string objectName, std::string operation, std::string text) {
  // A host can send any bytes; from here on every text the game quotes is valid UTF-8.
  Message m{TextSafety::validUtf8(objectName), TextSafety::validUtf8(operation), TextSafety::validUtf8(text)};
  if (messageObserver_ && !inFrame_ && !console_.executing()) messageObserver_(m.object, m.operation, m.text);
  messages_.push_back(std::move(m));
}

void Runtime::deliverMessages() {
  // A dropped message is quoted in the log only so far: a host once sent 300 KB of it.
  constexpr std::size_t kQuoted = 120;
  std::vector<Message> batch;
  // Messages that operations post during delivery land in the emptied queue and wait for the next
  // frame, so the loop never walks a changing vector.
  batch.swap(messages_);
  for (const auto& m : batch) {
    Object* target = world_->findAny(m.object);
    if (!target) {
      Log::error(fmt::format("message {}(\"{}\") for \"{}\": there is no such object; dropped",
                             TextSafety::shortened(m.operation, kQuoted), TextSafety::shortened(m.text, kQuoted),
                             TextSafety::shortened(m.object, kQuoted)));
      continue;
    }
    bool delivered = false;
    for (const auto& c : target->components()) {
      const Operation* op = c->type().operations.find(m.operation);
      if (!op) continue;
      if (op->callWithText) {
        op->callWithText(*c, m.text);
      } else {
        op->call(*c);
      }
      delivered = true;
      // Only the first component that has the operation gets the message.
      break;
    }
    if (!delivered) {
      Log::error(fmt::format("message {}(\"{}\") for \"{}\": nothing there takes it; dropped",
                             TextSafety::shortened(m.operation, kQuoted), TextSafety::shortened(m.text, kQuoted),
                             TextSafety::shortened(m.object, kQuoted)));
    }
  }
}

void Runtime::sceneChanged() {
  // Time still owed to the old scene is dropped, so the new one does not begin by paying it off in
  // physics steps.
  physicsAccumulator_ = 0.0;
  for (auto& s : systems_) s->sceneChanged();
}

glm::mat4 Runtime::drawnPose(const Object& o) const {
  return poseSource_ ? poseSource_->drawnPose(o) : o.transform().localToWorld();
}

void Runtime::frame(float unscaledDelta) {
  if (frameObserver_) frameObserver_(unscaledDelta);
  inFrame_ = true;
  // Messages from outside (the host) land between frames.
  deliverMessages();
  time_.beginFrame(unscaledDelta);
  world_->runPendingStarts();

  physicsAccumulator_ += static_cast<double>(time_.deltaTime());
  const double step = static_cast<double>(time_.fixedDeltaTime());
  int steps = 0;
  // With a step of 0.02 s and 0.05 s gathered, two steps run and about 0.01 s stays for later,
  // which makes the step fraction below about 0.5. The 1e-9 lets a sum that falls short only by
  // rounding still count as a full step.
  while (physicsAccumulator_ + 1e-9 >= step) {
    // Past the limit the remaining time is thrown away, so a slow frame slows physics down instead
    // of owing the next frames ever more steps.
    if (++steps > Time::kMaxStepsPerFrame) {
      physicsAccumulator_ = 0.0;
      break;
    }
    physicsAccumulator_ -= step;
    time_.setInPhysicsStep(true);
    for (auto& s : systems_) s->beforePhysicsStep();
    world_->runPhysicsStep();
    for (auto& s : systems_) s->physicsStep(time_.fixedDeltaTime());
    time_.setInPhysicsStep(false);
    world_->runPendingStarts();
  }
  time_.setStepFraction(static_cast<float>(physicsAccumulator_ / step));

  input_.beginFrame();
  for (auto& s : systems_) s->beginFrame();
  world_->runPendingStarts();
  world_->runFrame();
  scheduler_.runDue(time_.time());
  sequences_.resumeDue();
  for (auto& s : systems_) s->animate(time_.deltaTime());
  world_->runAfterFrame();
  for (auto& s : systems_) s->visibility();
  for (auto& s : systems_) s->draw();
  sequences_.resumeEndOfFrame();
  world_->flushRemovals();
  scenes_.update();
  for (auto& s : systems_) s->endFrame();
  // A slider dragged across frames changes a preference every frame; the file is written
  // at most once a second (and at exit), not sixty times.
  // A folder that cannot be written is tried again less and less often, up to once a minute.
  if (prefs_->dirty() && time_.unscaledTime() - lastPrefsFlush_ >= prefsFlushInterval_) {
    // Each failure doubles the wait, 1, 2, 4 and so on up to 64 seconds, and one success sets it
    // back to 1.
    prefsFlushInterval_ = prefs_->flush() ? kPrefsFlushInterval : std::min(prefsFlushInterval_ * 2.0, 64.0);
    lastPrefsFlush_ = time_.unscaledTime();
  }
  inFrame_ = false;
}

}  // namespace gx
