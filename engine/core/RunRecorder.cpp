/*
 * Turns a live run into a file with one JSON object per line: a header, the frames, then the end
 * state. Observers set on the runtime, its input and its console gather outside input in pending_;
 * at the start of each frame that list goes out with the frame's length and is emptied. finish()
 * takes the observers back before it writes the last line, and the runtime must outlive the
 * recorder because both steps use it.
 */
#include "engine/core/RunRecorder.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RunRecordFormat.h"
#include "engine/core/RunRecording.h"

namespace gx {

namespace {

// The player's starting preferences and saves: a replay starts from them, not from whatever
// the machine that plays it has.
nlohmann::json startingData(const std::filesystem::path& folder) {
  // An empty folder must still give {}: left null, the value would be refused by
  // RunRecording::read, which wants an object.
  nlohmann::json data = nlohmann::json::object();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !RunRecording::carriedFile(name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    data[name] = record_format::toHex(bytes);
  }
  return data;
}

}  // namespace

std::unique_ptr<RunRecorder> RunRecorder::start(Runtime& rt, const std::filesystem::path& file,
                                                const nlohmann::json& options, std::string* error) {
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    if (error) *error = fmt::format("cannot write the recording {}", file.string());
    return nullptr;
  }
  const nlohmann::json header = {{"gravlox", "recording"},
                                 {"version", kVersion},
                                 {"seed", rt.random().seed()},
                                 {"options", options},
                                 {"data", startingData(rt.data().root())}};
  // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw; the indent of
  // -1 keeps the object on one line.
  out << header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  std::unique_ptr<RunRecorder> recorder(new RunRecorder(rt, std::move(out)));
  recorder->listen();
  Log::info(fmt::format("recording the run into {} (play it again with --replay)", file.string()));
  return recorder;
}

RunRecorder::RunRecorder(Runtime& rt, std::ofstream out)
    : rt_(rt), out_(std::move(out)), pending_(std::make_unique<nlohmann::json>(nlohmann::json::array())) {}

RunRecorder::~RunRecorder() { finish(); }

void RunRecorder::listen() {
  // Only what comes from outside: a command's own touches and a frame's own doings are made
  // again when the recording plays.
  auto outside = [this] { return !rt_.inFrame() && !rt_.console().executing(); };
  rt_.input().setObserver([this, outside](const InputEvent& e) {
    if (outside()) pending_->push_back(record_format::eventJson(e));
  });
  rt_.console().setObserver([this](std::string_view line) {
    if (!rt_.inFrame()) pending_->push_back({{"t", "cmd"}, {"s", line}});
  });
  // No test for outside here: postMessage makes it before it calls the observer.
  rt_.setMessageObserver([this](const std::string& object, const std::string& operation, const std::string& text) {
    pending_->push_back({{"t", "msg"}, {"object", object}, {"op", operation}, {"s", text}});
  });
  rt_.setFrameObserver([this](float dt) { writeFrame(dt); });
}

void RunRecorder::writeFrame(float dt) {
  nlohmann::json line = {{"dt", dt}};
  if (!pending_->empty()) line["in"] = std::move(*pending_);
  *pending_ = nlohmann::json::array();
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // A run that ends in a crash still leaves the frames before it.
  if (++frames_ % 60 == 0) out_.flush();
}

void RunRecorder::finish() {
  // The destructor calls this again after an explicit finish(), and a second end line would make
  // the recording unreadable.
  if (finished_) return;
  finished_ = true;
  rt_.input().setObserver({});
  rt_.console().setObserver({});
  rt_.setMessageObserver({});
  rt_.setFrameObserver({});
  nlohmann::json line = {{"end", rt_.console().state()}};
  // Input that came after the last frame has no frame line to go with, so it travels with the end
  // state.
  if (!pending_->empty()) line["in"] = std::move(*pending_);
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
  // A stream stays failed after its first failed write, so this one test covers the lines written
  // earlier too.
  if (!out_) Log::error("the recording could not be written to the end");
}

}  // namespace gx
