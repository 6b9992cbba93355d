/*
 * Cuts a path into folder, name and extension by plain string search, and lists a folder through
 * the Win32 find calls. The listing runs each found name through the splitter, so both share one
 * idea of what an extension is.
 */
#include "engine/app/PathUtil.h"

#include "platform/win/FileSystem.h"

#include <cstring>

void SplitPath(const char* path, std::string& folder, std::string& name, std::string& extension) {
    // The outputs are emptied before path is read, so path must not point into one of them.
    folder.clear();
    name.clear();
    extension.clear();
    if (!path) return;
    std::string p = path;
    std::string drive;
    size_t start = 0;
    if (p.size() >= 2 && p[1] == ':') {
        drive = p.substr(0, 2);
        start = 2;
    }
    size_t lastSep = p.find_last_of("\\/");
    size_t nameStart = (lastSep == std::string::npos || lastSep < start) ? start : lastSep + 1;
    std::string dir = p.substr(start, nameStart - start);
    std::string file = p.substr(nameStart);
    // Searching the file part alone keeps a dot in a folder name from counting: "C:\v1.2\a.b.txt"
    // gives "C:\v1.2\", "a.b" and ".txt".
    size_t dot = file.rfind('.');
    std::string base = dot == std::string::npos ? file : file.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    // Like the runtime's bounded split: a part that does not fit leaves every part empty.
    if (dir.size() > 255 || base.size() > 255 || ext.size() > 255) return;
    folder = drive + dir;
    name = base;
    extension = ext;
}

void ListFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "*" + extension).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string dir, name, ext;
        SplitPath(data.cFileName, dir, name, ext);
        // The pattern can also match a file's short 8.3 name, so "*.htm" may find "page.html"; the
        // exact comparison rejects it.
        if (extension == ".*" || ext == extension) out.push_back(folder + data.cFileName);
    } while (FindNextFileA(search, &data));
    FindClose(search);
}
