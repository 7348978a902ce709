#pragma once

#include <GLES2/gl2.h>

#include <source_location>

namespace engine {

/// Throws `base::Error` if a GL call has failed since the last check. Asking stalls the driver, so
/// only debug builds do.
#ifdef NDEBUG
inline void checkGl() {}
#else
void checkGl(std::source_location origin = std::source_location::current());
#endif

} // namespace engine
