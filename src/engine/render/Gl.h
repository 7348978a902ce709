#pragma once

#include "base/Error.h"

#include <GLES2/gl2.h>

namespace engine {

/// Throws `base::Error` if a GL call has failed since the last check. Asking stalls the driver, so
/// only debug builds do.
#ifdef NDEBUG
inline void checkGl() {}
#else
void checkGl(base::Origin origin = base::Origin::current());
#endif

} // namespace engine
