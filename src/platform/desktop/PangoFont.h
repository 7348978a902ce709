#pragma once

#include "platform/DeviceFont.h"

#include <future>
#include <memory>

namespace desktop {

class TextShaper;

/// The device font of the desktop: Noto Sans, with its sister fonts for the other scripts. Lines
/// are compact and evenly spaced whatever fonts they use. The fonts are looked up in the
/// background from the moment it is made.
class PangoFont : public platform::DeviceFont {
public:
    PangoFont();
    ~PangoFont() override;

    platform::TextMetrics measure(const std::string& html,
                                  const platform::TextStyle& style) override;
    platform::RenderedText render(const std::string& html, const platform::TextStyle& style,
                                  double scale) override;

private:
    TextShaper& shaper();

    /// Not to be touched before the start-up is over.
    std::unique_ptr<TextShaper> readyShaper;
    std::shared_future<void> startUp;
};

} // namespace desktop
