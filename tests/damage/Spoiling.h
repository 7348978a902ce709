#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>
#include <vector>

namespace damage {

/// The ways in which a file of the application folder goes bad.
enum class Spoil {
    Missing,
    /// Zero bytes.
    Empty,
    /// The first half of its bytes.
    Half,
    /// Bytes of chance, as many as it had.
    Garbage,
    /// Still well formed, but with the second half of its entries gone (XML and JSON only).
    Cut,
    /// Still well formed, but with its last tenth of entries gone (XML and JSON only).
    Tail,
};

const char* nameOf(Spoil spoil);

/// What a file kept of what it held; nothing when it is to be missing.
std::optional<base::Bytes> spoiled(const std::string& path, const base::Bytes& bytes, Spoil spoil);

/// Whether `Cut` means anything for the file.
bool canCut(const std::string& path);

/// The files of the baked application folder, relative to it, without the programs.
std::vector<std::string> shippedFiles();
base::Bytes shippedBytes(const std::string& path);

/// Whether the whole set is to be tried: every file in every way.
bool everything();

} // namespace damage
