#pragma once
// The effect-file reader. An effect file (".fx") is whitespace-separated tokens: "Emitter"
// starts a new emitter with the defaults, every other keyword is followed by its operands.
// Effect files are outside input: unknown tokens are reported (the report is dropped) and
// skipped, a malformed operand ends the reading, and the emitters read so far stay.

#include "engine/particles/Emitter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Files beyond this size are read only up to it (effect files are a few kilobytes).
inline constexpr size_t MAX_EFFECT_FILE_BYTES = 1 << 20;

// Appends the emitters the file describes; a file that cannot be opened adds nothing. The
// sequence is not emptied first. What went wrong is said once per file on standard error.
void ReadEffectFile(const std::string& path, std::vector<std::unique_ptr<Emitter>>& out);

// The same on text already in memory; path only names the source in the reports. With
// reports, every report is appended there (tests, the fuzz target), else the first of the
// file goes to standard error. Without
// resolveTextures the texture names are kept but no texture is looked up (the fuzz target,
// which must not fill the texture bank with every name it invents). False when a malformed
// or missing operand ended the reading before the end of the text.
bool ReadEffectText(std::string_view text, const std::string& path, std::vector<std::unique_ptr<Emitter>>& out,
                    std::vector<std::string>* reports = nullptr, bool resolveTextures = true);
