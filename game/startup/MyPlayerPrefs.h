#pragma once

#include <string>

// Names of the stored-preference keys that several screens share; the rest are written
// where they are used.
class MyPlayerPrefs {
 public:
  static inline const std::string Quality = "QT";
  static inline const std::string Resolution = "RES";
  static inline const std::string Sensitivity = "SNS";
  static inline const std::string Shadow = "SHD";
  static inline const std::string FPS = "FPS";
  static inline const std::string SMK = "SMK";
  static inline const std::string grenades = "NADE";
  static inline const std::string GarageCar = "GC";
  static inline const std::string SessionCount = "SC";
  static inline const std::string FirstStunt = "FSTUNT";
  static inline const std::string AutoSave = "AUTOSAVE";

  // A numbered key: the prefix and the number's decimal text, nothing between.
  static std::string Numbered(const std::string& prefix, int number) { return prefix + std::to_string(number); }
  // The car parked in a garage: a garage without an id of its own (0 or less) shares the
  // bare "GC" instead of making up "GC0" or "GC-1".
  static std::string GarageKey(int garageId) { return garageId > 0 ? Numbered(GarageCar, garageId) : GarageCar; }

  // Defaults that depend on the device: small phones start on low quality, and only
  // machines far beyond any phone start with shadows on.
  static int QualityDefault(int memoryMb) { return memoryMb < 2100 ? 1 : memoryMb < 4200 ? 2 : 3; }
  static int ShadowDefault(int memoryMb) { return memoryMb > 62999 ? 1 : 0; }
};
