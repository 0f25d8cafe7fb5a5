#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/host/AdCallBack.h"
#include "game/host/AdPacing.h"
#include "game/host/AndroidToolEnum.h"

namespace gx {
class HostActivity;
class Object;
class Runtime;
}  // namespace gx

// The only door to the host app: adverts, rewarded videos, service screens, quit. It keeps
// one pending reward callback per kind and runs it when the host reports the reward.
class AndroidTool : public gx::Component {
 public:
  static inline gx::Ref<AndroidTool> _single;
  static inline const std::string objName = "AndroidObj";
  static inline const std::string gameVideo1 = "GameVideo1";
  static inline const std::string gameVideo2 = "ChaPing";
  static inline const std::string gameVideo3 = "BtnChaPing";
  static inline const std::string gameVideo4 = "KeFu";
  static inline const std::string gameVideo5 = "MoreGame";
  static inline const std::string gameVideo6 = "U3DToAndroidExit";
  static inline const std::string gameVideo7 = "TimerAD";
  static inline const std::string gameVideo8 = "DeleteAllAD";
  static inline const std::string Version = "Version";
  static inline const std::string YinSi = "Hide";
  static inline const std::string Quit = "QuitGame";

  // The engine's player (the runtime) and the host activity reached through it.
  gx::Runtime* jc = nullptr;
  gx::HostActivity* jo = nullptr;
  std::map<int32_t, AdCallBack> actions;
  AdPacing pacing;

  // Made on first use, on its own object kept across every scene change.
  static AndroidTool& single();

  void onCreate() override;

  void CallAdEvent(AndroidToolEnum kind, AdCallBack callback);
  void AdSuccessCallBack(const std::string& message);
  void RemoveEvent(AndroidToolEnum kind, const AdCallBack& callback);

  void Ad1Func(AndroidToolEnum kind);
  void Ad2Func();
  void Ad3Func();
  void KeFu();
  void MoreGame();
  void ExitCallBack();
  void TimerAD();
  void DeleteAllAD();
  void IniVersion();
  void YinSiButton();
  void QuitGame();

  static void SetVersion(const std::string& channel);
  static std::string GetVersion();
  static void UpdateVersion(gx::Object* first, gx::Object* second);

  static void defineOperations(gx::Operations<AndroidTool>& ops);

 private:
  void receiveVersion(const std::string& channel);
  void callHost(const std::string& logLine, const std::string& method);
};
