#pragma once

#include "engine/ui/ProgressBar.h"

namespace prototype {

/// The preloader's bar, in a trough that is always black at half opacity.
class ProgressBar : public engine::ProgressBar {
public:
    ProgressBar(int width, int height) : engine::ProgressBar(width, height) {}
};

} // namespace prototype
