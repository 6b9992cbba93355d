#pragma once
// Messages of the profile store that the player never sees ("Cant load ini file : ...").
// The newest few are kept so a developer or a test can tell why a file was not used.

#include <string>
#include <vector>

void NoteProfileMessage(std::string text);
const std::vector<std::string>& ProfileMessages();
void ClearProfileMessages();
