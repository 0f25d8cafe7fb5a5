#pragma once

namespace gx {

class Runtime;

// "cast [all|people|cars|weapons|props]": loads the cast's showroom, looking at that row.
void registerCastCommands(Runtime& rt);

}  // namespace gx
