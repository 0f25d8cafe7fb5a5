/*
 * Copies the catalogue's car templates and cullerCube into the director; a field added to the
 * catalogue needs its line here.
 */
#include "game/vehicles/CarCatalog.h"

#include "game/director/GameManager.h"

void CarCatalog::handTo(GameManager& gm) const {
  gm.garageCars = garageCars;
  gm.O_driftCar = O_driftCar;
  gm.O_Lambo = O_Lambo;
  gm.O_Rampy = O_Rampy;
  gm.O_Buggati = O_Buggati;
  gm.O_MuscleCar = O_MuscleCar;
  gm.O_Delorean = O_Delorean;
  gm.O_Formula = O_Formula;
  gm.cullerCube = cullerCube;
}
