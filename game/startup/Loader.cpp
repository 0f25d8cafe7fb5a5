/*
 * Runs the loading screen around the IsLoading flag: StartLoading raises it, and onFrame fades the
 * screen and music in while it is up and out once it is down. Nothing in Loader lowers the flag;
 * MenuUI does so from its onStart when the menu has arrived. The load itself runs in LoadSequence,
 * beside the per-frame animation.
 */
#include "game/startup/Loader.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

void Loader::onCreate() {
  Instance = *this;
  aud = object().get<gx::AudioSource>();
}

void Loader::onStart() { SelectScene(); }

void Loader::SelectScene() {
  // The pair shown last is hidden before a new one is picked, as otherwise both could be visible
  // together.
  if (backG) {
    backG->setActive(false);
    if (tovo) tovo->setActive(false);
  }
  if (backgrounds.empty() || tovos.empty()) return;
  gx::Random& random = runtime().random();
  // The result indexes the list directly, so this relies on range leaving out its upper bound.
  backG = backgrounds[static_cast<size_t>(random.range(0, static_cast<int>(backgrounds.size())))];
  tovo = tovos[static_cast<size_t>(random.range(0, static_cast<int>(tovos.size())))];
  if (backG) {
    // onFrame shrinks and turns the picture during a load, and the same one can be picked again,
    // so it starts afresh here.
    backG->transform().setLocalScale(glm::vec3(1.f));
    backG->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
  if (tovo) {
    glm::vec3 p = tovo->transform().localPosition();
    tovo->transform().setLocalPosition({-265.f, p.y, p.z});
  }
  if (backG) backG->setActive(true);
  if (tovo) tovo->setActive(true);
}

void Loader::StartLoading(int scene, int delay) {
  // A request made during a load is dropped; it is neither queued nor put in place of the running
  // one.
  if (IsLoading) return;
  SelectScene();
  IsLoading = true;
  if (aud) {
    aud->stop();
    aud->play();
  }
  startSequence(LoadSequence(scene, delay));
}

gx::Sequence Loader::LoadSequence(int scene, int delay) {
  co_await gx::waitSeconds(static_cast<float>(delay));
  auto load = runtime().scenes().loadInBackground(scene);
  // The condition captures the handle by value and so keeps its own copy while it is polled.
  auto loaded = [load] { return load->done(); };
  co_await gx::waitUntil(loaded);
}

void Loader::onFrame() {
  const float dt = runtime().time().deltaTime();
  if (IsLoading) {
    // At 10 per second the screen fades in about a tenth of a second, while the volume needs a
    // full second from 0 to 1.
    group = gx::math::moveTowards(group, 1.f, 10.f * dt);
    if (aud) aud->volume = gx::math::moveTowards(aud->volume, 1.f, dt);
    if (tovo) tovo->transform().translate({slideSpeed * dt, 0.f, 0.f}, gx::Space::Self);
    if (backG) {
      gx::Transform& t = backG->transform();
      t.setLocalScale(gx::math::moveTowards(t.localScale(), glm::vec3(0.8f), 0.01f * dt));
      t.rotate(backR * dt, gx::Space::Self);
    }
    if (loadingIcon) loadingIcon->transform().rotate({0.f, 0.f, 200.f * dt}, gx::Space::Self);
  } else {
    group = gx::math::moveTowards(group, 0.f, 10.f * dt);
    if (aud) {
      aud->volume = gx::math::moveTowards(aud->volume, 0.f, dt);
      // Faded out, the tune need not go on playing to nobody until the next load.
      if (aud->volume <= 0.f && aud->isPlaying()) aud->stop();
    }
  }
}
