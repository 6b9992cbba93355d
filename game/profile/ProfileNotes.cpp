/*
 * Keeps the notes in one list for the whole program, dropping the oldest once 32 are held, so
 * repeated failures cannot grow it.
 */
#include "game/profile/ProfileNotes.h"

namespace {

constexpr size_t KEPT_MESSAGES = 32;
std::vector<std::string> messages;

}  // namespace

void NoteProfileMessage(std::string text) {
    if (messages.size() >= KEPT_MESSAGES) messages.erase(messages.begin());
    messages.push_back(std::move(text));
}

const std::vector<std::string>& ProfileMessages() { return messages; }

void ClearProfileMessages() { messages.clear(); }
