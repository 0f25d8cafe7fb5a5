/*
 * Takes a photo in stages. CaptureScreenShot starts a sequence that asks the renderer to save the
 * next frame, waits for its answer and then schedules ShowScreenShot, which loads the file into
 * the preview. ShareScreenShot hands the saved file to the platform. The url member carries the
 * path between these steps, and isProcessing keeps two captures from overlapping.
 */
#include "game/phone/ShareImage.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/phone/ITovo.h"

void ShareImage::defineOperations(gx::Operations<ShareImage>& ops) {
  // The delayed invoke in capture uses this name, so the two strings must match.
  ops.add("ShowScreenShot", &ShareImage::ShowScreenShot);
}

void ShareImage::CaptureScreenShot() {
  if (isProcessing) return;
  startSequence(capture());
}

gx::Sequence ShareImage::capture() {
  isProcessing = true;
  const std::filesystem::path file = runtime().data().file(imageName);
  // 0 while the frame is being drawn, then 1 saved or -1 not.
  auto result = std::make_shared<int>(0);
  if (auto* renderer = runtime().system<gx::Renderer>()) {
    // The callback shares ownership of the result, so it can still write to it if the sequence is
    // gone.
    renderer->captureNextFrame(file, [result](bool saved) { *result = saved ? 1 : -1; });
  } else {
    *result = -1;
  }
  auto finished = [result] { return *result != 0; };
  co_await gx::waitUntil(finished);
  isProcessing = false;
  if (*result < 0) {
    // The camera stays up for the next try.
    gx::Log::warn(fmt::format("ShareImage: the photo could not be saved as {}", file.string()));
    if (auto* phone = object().get<ITovo>()) phone->note(gx::text("phone.CaptureFailed"));
    co_return;
  }
  url = file.string();
  invoke("ShowScreenShot", 0.5f);
  prepared_ = true;
}

void ShareImage::ShowScreenShot() {
  std::shared_ptr<gx::Image> photo = gx::Image::load(url);
  ITovo* phone = object().get<ITovo>();
  // An empty picture is refused here, before its size is divided by.
  if (!photo || photo->size().x <= 0 || photo->size().y <= 0) {
    if (phone) phone->note(gx::text("phone.CaptureFailed"));
    return;
  }
  if (image) {
    image->picture = photo;
    if (auto* rect = image->object().get<gx::RectTransform>()) {
      const glm::vec2 size(photo->size());
      // The smaller ratio wins, so both sides fit: a 1000 by 1000 photo in the default box gives
      // min(1.28, 0.72) and shows at 720 by 720, its frame at 740 by 740.
      const float fit = std::min(imageBox.x / size.x, imageBox.y / size.y);
      rect->sizeDelta = size * fit;
      if (frame) frame->sizeDelta = rect->sizeDelta + glm::vec2(2.f * frameMargin);
    }
  }
  say("");
  if (phone) phone->ShowShareScreen(true);
}

void ShareImage::ShareScreenShot() {
  if (!prepared_) {
    gx::Log::info("ShareImage: no photo taken yet; nothing to share");
    return;
  }
  auto* platform = runtime().system<gx::Platform>();
  const auto where = platform ? platform->sharePicture(url, shareText, gameLink) : std::nullopt;
  say(where ? gx::formatText("phone.Saved", where->string()) : gx::text("phone.ShareFailed"));
}

void ShareImage::say(const std::string& text) {
  if (!text.empty()) gx::Log::info(text);
  if (status) status->text = text;
}
