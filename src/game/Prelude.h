#pragma once

#include "base/Numbers.h"
#include "base/Value.h"
#include "engine/Engine.h"
#include "platform/DeviceFont.h"

/// The words of the layers below that the whole game speaks.
namespace game {

using base::List;
using base::Map;
using base::roundHalfUp;
using base::toInt32;
using base::Value;

using engine::Action;
using engine::Color;
using engine::DisplayObject;
using engine::DisplayPtr;
using engine::Ease;
using engine::frameClock;
using engine::Point;
using engine::Rect;
using engine::Ref;
using engine::Sprite;
using engine::TouchEvent;
using engine::tweens;

using platform::TextAlign;

} // namespace game
