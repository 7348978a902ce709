#pragma once

/// Repairs of records that older versions saved. They run on the loaded record before the world
/// is built, and reach storage with the next save.
namespace game::Fixaction {

void postGetUser();

/// Moves a player back to a level whose next target takes at most an hour.
void january2ndAdvancedTooFar();

} // namespace game::Fixaction
