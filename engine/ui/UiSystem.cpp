#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiGlRenderer.h"

namespace gx {

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) { registerCommands(); }

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  canvases_.emplace_back(canvas);
  // Hidden panels too: their labels should not cost an atlas rebuild the first time they show.
  for (const Text* text : canvas.object().getAllInChildren<Text>(true)) drawer().addGlyphs(text->text);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::liveCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_) {
    // A canvas inside another canvas is an ordinary branch of the outer one.
    Object* parent = c->object().parent();
    if (c->isActiveAndEnabled() && !(parent && parent->getInParent<Canvas>())) out.push_back(c.get());
  }
  return out;
}

void UiSystem::relayout(glm::vec2 screen) { layout_.build(liveCanvases(), screen); }

void UiSystem::beginFrame() {
  relayout(glm::vec2(runtime_.device().screen));
  events_.process(runtime_.input().touches(), layout_);
  feedText();
}

void UiSystem::feedText() {
  InputField* now = selected() ? selected()->get<InputField>() : nullptr;
  InputField* before = editing_ ? editing_->get<InputField>() : nullptr;
  if (before && before != now) before->endEdit();
  editing_.reset(now ? &now->object() : nullptr);
  runtime_.input().setFlag(Input::kTextEditing, false);
  if (!now || !now->isActiveAndEnabled()) return;
  if (!now->editing()) now->beginEdit();
  if (!now->editing()) return;  // not interactable
  runtime_.input().setFlag(Input::kTextEditing, true);
  const Input& input = runtime_.input();
  if (!input.textThisFrame().empty()) now->type(input.textThisFrame());
  if (input.keyPressedThisFrame(Key::Backspace)) now->eraseLast();
  if (input.keyPressedThisFrame(Key::Return)) {
    now->endEdit();
    events_.setSelected(nullptr);
    editing_.reset();
    runtime_.input().setFlag(Input::kTextEditing, false);
  }
}

std::string UiSystem::selectedName() const { return selected() ? selected()->name() : std::string(); }

void UiSystem::setSelected(Object* object) { events_.setSelected(object); }

void UiSystem::addGlyphs(std::string_view utf8) { drawer().addGlyphs(utf8); }

UiDrawer& UiSystem::drawer() {
  if (!drawer_) {
    drawer_ = std::make_unique<UiDrawer>();
    // Every text the game can show is in the atlas from the start, so showing one never
    // costs a rebuild in the middle of play.
    for (const auto& entry : runtime_.texts().entries()) drawer_->addGlyphs(entry.second);
  }
  return *drawer_;
}

void UiSystem::drawOverlay(glm::ivec2 viewportPixels) {
  // Laid out again for what the game changed during the frame.
  relayout(glm::vec2(viewportPixels));
  UiDrawer& d = drawer();
  d.updateFonts(layout_);
  if (!gl_) gl_ = std::make_unique<UiGlRenderer>(d);
  gl_->syncFonts();
  gl_->render(d.build(layout_, viewportPixels));
}

void UiSystem::releaseGpu() { gl_.reset(); }

OverlayCensus UiSystem::overlayCensus() const { return gl_ ? gl_->census() : OverlayCensus{}; }

namespace {

bool within(const Object* hit, const Object& element) {
  for (const Object* o = hit; o; o = o->parent())
    if (o == &element) return true;
  return false;
}

std::optional<bool> parseOnOff(const std::string& v) {
  if (v == "on" || v == "1" || v == "true") return true;
  if (v == "off" || v == "0" || v == "false") return false;
  return std::nullopt;
}

}  // namespace

Object* UiSystem::reachable(const std::string& name, std::string& problem) {
  // What the frame's code switched on since the last layout is reachable at once.
  relayout(glm::vec2(runtime_.device().screen));
  Object* o = runtime_.world().find(name);
  const RectTransform* rect = o ? o->get<RectTransform>() : nullptr;
  if (!rect || !o->activeInHierarchy()) {
    problem = fmt::format("no active interface element \"{}\"", name);
    return nullptr;
  }
  // A finger on its centre must land on it: a veil or a panel on top keeps the player out.
  const glm::vec2 centre = rect->localToScreen((rect->rectMin() + rect->rectMax()) * 0.5f);
  if (!within(layout_.hitTest(centre), *o)) {
    problem = fmt::format("\"{}\" is hidden under another element", name);
    return nullptr;
  }
  return o;
}

CommandResult UiSystem::setControl(const std::string& name, const std::string& value) {
  std::string problem;
  Object* o = reachable(name, problem);
  if (!o) return CommandResult::fail(problem);
  if (auto* slider = o->get<Slider>()) {
    if (!slider->isInteractable()) return CommandResult::fail(fmt::format("slider \"{}\" is switched off", name));
    float v = 0.f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v)) {
      return CommandResult::fail(fmt::format("\"{}\" is not a number", value));
    }
    // As a drag to that point would: clamped to the range, the handlers told of a change.
    slider->setValue(v);
    return CommandResult::done(fmt::format("{}", slider->value()));
  }
  if (auto* toggle = o->get<Toggle>()) {
    if (!toggle->isInteractable()) return CommandResult::fail(fmt::format("toggle \"{}\" is switched off", name));
    std::optional<bool> on = parseOnOff(value);
    if (!on) return CommandResult::fail("a toggle is set on or off");
    toggle->setIsOn(*on);
    return CommandResult::done(*on ? "on" : "off");
  }
  return CommandResult::fail(fmt::format("\"{}\" is neither a slider nor a toggle", name));
}

CommandResult UiSystem::typeInto(const std::string& name, const std::string& text) {
  std::string problem;
  Object* o = reachable(name, problem);
  if (!o) return CommandResult::fail(problem);
  auto* field = o->get<InputField>();
  if (!field) return CommandResult::fail(fmt::format("\"{}\" is not a text field", name));
  if (!field->isInteractable()) return CommandResult::fail(fmt::format("text field \"{}\" is switched off", name));
  // Tapped, typed into and closed with Return, as the keyboard does it.
  events_.setSelected(o);
  field->beginEdit();
  field->type(text);
  field->endEdit();
  events_.setSelected(nullptr);
  editing_.reset();
  return CommandResult::done(field->text());
}

void UiSystem::registerCommands() {
  Console& c = runtime_.console();
  c.add("ui", "tap NAME | set NAME VALUE | type NAME TEXT | select", [this](const Console::Args& a) {
    if (a.size() == 2 && a[0] == "tap") {
      // What the frame's code switched on since the last layout is tappable at once.
      relayout(glm::vec2(runtime_.device().screen));
      Object* o = runtime_.world().find(a[1]);
      const RectTransform* rect = o ? o->get<RectTransform>() : nullptr;
      if (!rect) return CommandResult::fail(fmt::format("no active interface element \"{}\"", a[1]));
      // A real touch at the element's centre, so whatever lies on top of it gets it.
      constexpr int kTapFinger = 98;
      glm::vec2 centre = rect->localToScreen((rect->rectMin() + rect->rectMax()) * 0.5f);
      runtime_.input().touchDown(kTapFinger, centre);
      runtime_.input().touchUp(kTapFinger);
      return CommandResult::done();
    }
    if (a.size() == 3 && a[0] == "set") return setControl(a[1], a[2]);
    if (a.size() >= 3 && a[0] == "type") {
      std::string text = a[2];
      for (size_t i = 3; i < a.size(); ++i) text += " " + a[i];
      return typeInto(a[1], text);
    }
    if (a.size() == 1 && a[0] == "select") return CommandResult::done(selectedName());
    return CommandResult::fail("usage: ui tap NAME | ui set NAME VALUE | ui type NAME TEXT | ui select");
  });
  c.addState("ui", [this] { return nlohmann::json{{"selected", selectedName()}}; });
}

}  // namespace gx
