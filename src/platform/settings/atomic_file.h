#pragma once
// Crash-safe replacement of a small file: after a power cut or SIGKILL at any
// moment the target holds either its old or its new complete contents.

#include <filesystem>
#include <string>
#include <string_view>

namespace ashblade {

/// The temporary file a replacement of `target` is written to before it is
/// renamed over `target` ("<target>.tmp", same folder so the rename is atomic).
/// A file by this name left behind by a killed process is an unfinished write.
std::filesystem::path atomicWriteTempPath(const std::filesystem::path& target);

/// Replaces `target` with `bytes`: writes the temporary file, fsyncs it, renames
/// it over `target` and fsyncs the folder so the rename itself is durable.
/// The folder must exist. Returns false and sets `error` to a message naming
/// the failing file and the system's reason; the temporary file is then removed
/// and `target` is left as it was.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace ashblade
