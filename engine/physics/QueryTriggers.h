#pragma once

namespace gx {

// Whether a query sees trigger volumes. Shots and looks go through them by default.
enum class QueryTriggers { Ignore, Collide };

}  // namespace gx
