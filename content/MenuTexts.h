/*
 * Holds the menu's wording, mostly Chinese, as compile-time strings grouped by home screen,
 * settings and service screen. Being inline constexpr, they can be included from many source files
 * without duplicate definitions.
 */
#pragma once

// Every text the main menu shows, in one place.
namespace menu_texts {

inline constexpr const char* kTitle = "GRAVLOX";
// The Chinese literals depend on the file being saved and compiled in the same encoding, or they
// come out garbled.
inline constexpr const char* kTagline = "城市沙盒 · 自由探索";
inline constexpr const char* kPlay = "开始游戏";
inline constexpr const char* kDeer = "小鹿模式";
inline constexpr const char* kDeerLocked = "免费解锁";
inline constexpr const char* kSettings = "设置";
inline constexpr const char* kService = "客服";
inline constexpr const char* kMoreGames = "更多游戏";
inline constexpr const char* kPrivacy = "隐私";
inline constexpr const char* kQuit = "退出";
inline constexpr const char* kFollow = "关注我们";
inline constexpr const char* kStarting = "准备出发…";

// Same word as kSettings, kept apart so the panel's heading and the button's caption can change
// separately.
inline constexpr const char* kSettingsTitle = "设置";
inline constexpr const char* kDone = "完成";
inline constexpr const char* kQuality = "画质";
inline constexpr const char* kQualityHint = "画质越高越精美，也越耗电";
inline constexpr const char* kQualityLow = "流畅";
inline constexpr const char* kQualityMedium = "均衡";
inline constexpr const char* kQualityHigh = "精致";
inline constexpr const char* kResolution = "分辨率";
inline constexpr const char* kSensitivity = "视角灵敏度";
inline constexpr const char* kShadows = "阴影";
inline constexpr const char* kShadowsHint = "建筑与人物的影子";
inline constexpr const char* kFps = "显示帧率";
inline constexpr const char* kFpsHint = "在屏幕角落显示每秒帧数";
inline constexpr const char* kSlowMo = "击杀慢动作";
inline constexpr const char* kSlowMoHint = "击倒路人时放慢时间";
// A promise to the player: settings save themselves and take effect on entering the game. Keep it
// in step with how they are applied.
inline constexpr const char* kAppliesNextTime = "设置会自动保存，进入游戏后生效";

inline constexpr const char* kServiceTitle = "服务与支持";
inline constexpr const char* kPrivacyPolicy = "隐私政策";
inline constexpr const char* kContactService = "联系客服";
inline constexpr const char* kQuitGame = "退出游戏";
inline constexpr const char* kClose = "关闭";

}  // namespace menu_texts
