#pragma once

// Ctrl+C or a kill ends the run the way the quit button does: between frames, with every
// destructor run, so the last change to the preferences is written.
class QuitSignal {
 public:
  static void install();
  static bool raised();
};
