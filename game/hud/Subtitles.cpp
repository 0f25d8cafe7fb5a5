/*
 * Watches the audio system's list of plays and shows a text line for those that have one. Each
 * frame takes the plays added since the last, keeps those with a text and within earshot, drops
 * lines whose time is up and rewrites the label and box. The component sits on the canvas and not
 * on the box, so hiding the box leaves the component itself active.
 */
#include "game/hud/Subtitles.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/HudBuilder.h"
#include "game/startup/Comfort.h"
#include "game/world/MainCamera.h"

Subtitles& Subtitles::build(gx::World& world, gx::Object& canvas) {
  // Low in the middle, between the stick and the jump button, where nothing else sits on
  // the widest screens or the narrowest.
  gx::Object& box = gx::anchoredRect(world, "Subtitles", canvas, {0.5f, 0.f}, {0.f, 110.f}, {720.f, 70.f});
  HudBuilder::image(box, {0.f, 0.f, 0.f, 0.6f}).raycastTarget = false;
  gx::Text& text = HudBuilder::label(HudBuilder::full(world, "Label", box), "", 40.f);
  text.raycastTarget = false;
  auto& subtitles = canvas.add<Subtitles>();
  subtitles.box = box;
  subtitles.label = text;
  box.setActive(false);
  return subtitles;
}

void Subtitles::onStart() {
  on = Comfort::read(runtime().prefs()).subtitles;
  // What sounded before the scene started is not news.
  if (const auto* audio = runtime().system<gx::AudioSystem>()) heard_ = audio->playCount();
}

void Subtitles::onFrame() {
  const gx::AudioSystem* audio = runtime().system<gx::AudioSystem>();
  if (!on || !audio || !label || !box) return;
  const double now = runtime().time().time();
  const auto& plays = audio->plays();
  // playCount() is a running total while plays() is a list that may hold fewer. With 10 heard and
  // a count of 13, the last three entries are new; the cap keeps the start of the loop inside the
  // list.
  const uint64_t fresh = std::min<uint64_t>(audio->playCount() - heard_, plays.size());
  heard_ = audio->playCount();
  const gx::TextTable& texts = runtime().texts();
  for (auto it = plays.end() - static_cast<std::ptrdiff_t>(fresh); it != plays.end(); ++it) {
    const std::string key = "subtitles." + it->clip;
    if (texts.has(key) && inEarshot(it->source.get())) add(texts.get(key), now + kShowSeconds);
  }
  std::erase_if(lines_, [now](const Line& l) { return l.until <= now; });
  std::string shown;
  for (const Line& l : lines_) shown += (shown.empty() ? "" : "\n") + l.text;
  // The text is written only when it differs, so an unchanged label is left alone.
  if (label->text != shown) label->text = shown;
  // One line makes 70, the height the box was built with, and two make 120.
  if (auto* rect = box->get<gx::RectTransform>()) rect->sizeDelta.y = 20.f + 50.f * static_cast<float>(lines_.size());
  box->setActive(!lines_.empty());
}

std::vector<std::string> Subtitles::lines() const {
  std::vector<std::string> out;
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}

// A repeated text is removed and added again at the end. As each line lasts equally long, the list
// stays ordered by expiry and its front is the one to drop when a third comes.
void Subtitles::add(const std::string& text, double until) {
  // A cue that repeats (a crowd's screams, the siren) stays one line and lasts longer.
  std::erase_if(lines_, [&text](const Line& l) { return l.text == text; });
  lines_.push_back({text, until});
  if (lines_.size() > kLines) lines_.erase(lines_.begin());
}

bool Subtitles::inEarshot(const gx::Object* source) const {
  const gx::AudioSource* voice = source ? source->get<gx::AudioSource>() : nullptr;
  // Sounds straight to the ears (the game's shared source) are always heard.
  if (!voice || voice->spatialBlend < 0.5f) return true;
  const gx::Object* ears = MainCamera::object(object().world());
  if (!ears) return true;
  // The sound's own range can only shorten the reach: a maxDistance of 12 gives 12, one of 100
  // gives 30. Without a camera to measure from, the sound counts as heard.
  const float reach = std::min(kEarshot, voice->maxDistance);
  return glm::distance(ears->transform().position(), source->transform().position()) <= reach;
}
