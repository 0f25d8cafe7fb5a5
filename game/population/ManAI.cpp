#include "game/population/ManAI.h"

bool ManAI::GetScared() {
  if (health != 100) return false;
  const bool wasRunning = isRunning;
  scared = true;
  isRunning = true;
  return wasRunning;
}
