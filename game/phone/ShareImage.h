#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gx {
class RectTransform;
class Text;
class UiImage;
}  // namespace gx

// The camera app's photo: the screen captured into the game's own folder, shown in the
// preview, and shared from there. What is shared is a copy the platform hands out; the
// photo in the game's folder stays private.
class ShareImage : public gx::Component {
 public:
  bool isProcessing = false;
  std::string shareText, gameLink, subject;
  std::string imageName = "TovoSelfie.jpg";
  gx::Ref<gx::UiImage> image;
  // The frame round the photo, fitted to it with this margin.
  gx::Ref<gx::RectTransform> frame;
  float frameMargin = 10.f;
  // The largest the preview shows the photo, in interface units; the photo keeps its shape.
  glm::vec2 imageBox{1280.f, 720.f};
  // The preview's line: where the shared picture went, or why it did not.
  gx::Ref<gx::Text> status;
  std::string url;

  void CaptureScreenShot();
  void ShowScreenShot();
  void ShareScreenShot();
  // A photo has been taken and can be shared.
  bool prepared() const { return prepared_; }

  static void defineOperations(gx::Operations<ShareImage>& ops);

 private:
  gx::Sequence capture();
  void say(const std::string& text);
  bool prepared_ = false;
};
