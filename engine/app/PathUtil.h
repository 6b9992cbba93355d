#pragma once
// Splitting paths and listing the files of a folder.

#include <string>
#include <vector>

// folder = drive + directory with its trailing separator; name without extension; extension
// with its dot. Each part keeps at most 255 characters.
void SplitPath(const char* path, std::string& folder, std::string& name, std::string& extension);

// Appends folder + file name for every file of the folder whose extension equals the given
// one exactly (dot included, letter case significant), or every file for ".*". The folder
// must end with a separator. Order is the file system's; nothing is sorted.
void ListFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension);
