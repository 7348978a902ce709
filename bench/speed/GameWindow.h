#pragma once

#include "Bare.h"

#include <filesystem>

namespace speed {

/// Runs the shipped game in a window of the desktop, in the save folder that XDG_DATA_HOME names,
/// and plays the busiest scene in it for the task. `since` is when its process was started. With a
/// folder for pictures, it saves what the window shows in the scene and after each step.
int runGameWindow(Task task, double since, const std::filesystem::path& pictures = {});

/// Starts the game in an empty save folder, makes the record that of the busiest scene, saves it
/// and ends.
int prepareGameSave();

} // namespace speed
