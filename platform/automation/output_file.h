#pragma once
// Writing a script's outputs (screenshots, state dumps) so that a failure is never taken for a
// success. Every write is checked, the flush and the close too: a full disk often shows only
// when buffered bytes are flushed, after every write call has succeeded.
//
// A file is written under a fresh name beside the target and then renamed over it, so an
// existing file is replaced, never written through: a hard link to a file elsewhere keeps that
// file as it was, and a failed write leaves the old output whole.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace plat {

// Writes every byte and flushes; an empty result, or the reason the stream refused.
std::string WriteToStream(std::ostream& out, std::string_view bytes);

// Writes the file as a whole; an empty result, or the reason ("No space left on device"). The
// folder must exist; a target that exists and is not a regular file is refused, never replaced.
std::string WriteOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace plat
