// One SVG file, checked and joined with the shared parts it uses. It renders itself in any pose.
#pragma once

#include "Documents.h"
#include "Image.h"
#include "Pose.h"

#include <optional>

namespace bake {

class Drawing {
public:
    explicit Drawing(const fs::path& file);

    bool hasPortrait() const { return portrait_.has_value(); }
    Image render(Pose pose, int scale) const;
    Image renderPortrait(const Pose& pose, int scale) const;

private:
    Image renderView(const Pose& pose, const std::string& viewBox, Size pixels) const;

    pugi::xml_document document_;
    Size size_;
    std::string viewBox_;
    std::optional<std::string> portrait_;
};

} // namespace bake
