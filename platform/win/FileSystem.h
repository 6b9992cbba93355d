#pragma once
// Files, folders, copies and listings with Windows-style paths.
//
// "\" is a path separator everywhere (paths are built as "%s\%s"); every call here turns it
// into "/" before touching the file system. Names stay case-sensitive, as Linux has them.

#include "platform/win/WinTypes.h"

#include <cstdio>
#include <string>
#include <string_view>

using HRESULT = int32_t;

inline constexpr int MAX_PATH = 260;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_FLAG_CREATE = 0x8000;
inline constexpr int ERROR_SUCCESS = 0;
inline constexpr int ERROR_ALREADY_EXISTS = 183;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes = 0;
    char cFileName[MAX_PATH] = {};
};

// The common application-data folder: $ZELL_DATA_HOME when set, else $XDG_DATA_HOME, else
// ~/.local/share. With CSIDL_FLAG_CREATE the folder is created when missing.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path);
// Creates the whole chain of folders; ERROR_SUCCESS or ERROR_ALREADY_EXISTS on success.
int SHCreateDirectoryExA(HWND owner, const char* path, const void* security);
BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists);

// Files only (folders are skipped); the pattern is a folder plus a "*"-style name pattern,
// matched with letter case significant. Entries come in the order the folder gives them.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

HANDLE CreateFileA(const char* name, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);

namespace platform {

// "\" -> "/".
std::string NativePath(std::string_view path);

// The folder that stands for the common application-data folder (see SHGetFolderPathA).
std::string CommonAppDataRoot();

bool CreateDirectories(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);

// fopen with a Windows-style path; on failure errno says why (EISDIR for a folder opened to read).
FILE* OpenFile(const std::string& path, const char* mode);
// On failure errno says why (ENOENT: there is no such file).
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes a temporary file beside the target, flushes it to the disk and renames it over the
// target, then flushes the folder: a crash or a power loss at any moment leaves either the old
// file or the new one, never a torn or empty one. A path that is a symbolic link is written
// through to the file it names (the link stays a link), and an existing file keeps its
// permissions. On failure the old file is untouched and errno says why.
bool WriteFileAtomic(const std::string& path, std::string_view data);

}  // namespace platform
