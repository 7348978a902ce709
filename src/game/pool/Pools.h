#pragma once

#include "game/util/GameImage.h"
#include "game/util/GameMovieClip.h"

#include <functional>

namespace game {

class NiceText;

/// Put a pooled object out of sight.
void park(GameImage& image);
void park(GameMovieClip& clip);
void park(NiceText& text);

/// Reuses the display objects that appear by the dozen. They never leave their layer: one that
/// comes back is parked, and the last one back is the next one out.
template <class T>
class Pool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    /// Makes nothing itself, and keeps whatever is returned to it.
    Pool() = default;

    /// Makes one object at once, and more on demand up to the maximum.
    Pool(Factory factory, int maximum) : create(std::move(factory)), maximum(maximum), size(1) {
        freeList.push_back(create());
        park(*freeList.back());
    }

    /// Null when none is free and no more may be made.
    std::shared_ptr<T> checkOut() {
        std::shared_ptr<T> object;
        if (!freeList.empty()) {
            object = std::move(freeList.back());
            freeList.pop_back();
        } else if (size < maximum) {
            ++size;
            object = create();
        } else {
            return nullptr;
        }
        ++checked_out_count;
        object->visible = true;
        return object;
    }

    void checkIn(T& object) {
        --checked_out_count;
        park(object);
        freeList.push_back(std::static_pointer_cast<T>(object.shared_from_this()));
    }

    /// A user that makes an object of its own counts it in here.
    int checked_out_count = 0;

private:
    Factory create;
    int maximum = 0;
    int size = 0;
    std::vector<std::shared_ptr<T>> freeList;
};

using PoolText = Pool<NiceText>;
using PoolImage = Pool<GameImage>;
using PoolMovieClip = Pool<GameMovieClip>;

} // namespace game
