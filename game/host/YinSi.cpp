/*
 * Hands the service screen's buttons on to AndroidTool, where Hide is YinSiButton, More is
 * MoreGame and Quit is QuitGame, and registers them by name.
 */
#include "game/host/YinSi.h"

#include "game/host/AndroidTool.h"

void YinSi::Hide() { AndroidTool::single().YinSiButton(); }
void YinSi::KeFu() { AndroidTool::single().KeFu(); }
void YinSi::More() { AndroidTool::single().MoreGame(); }
void YinSi::Quit() { AndroidTool::single().QuitGame(); }

void YinSi::defineOperations(gx::Operations<YinSi>& ops) {
  ops.add("Hide", &YinSi::Hide);
  ops.add("KeFu", &YinSi::KeFu);
  ops.add("More", &YinSi::More);
  ops.add("Quit", &YinSi::Quit);
}
