#pragma once
// Failures of the file layer on demand, for tests: a full disk, a read-only folder, a file left
// by another user or a process out of descriptors, without mounting anything. Every file access
// of platform/win asks here first; with nothing injected every call goes through.

namespace platform {

enum class FileOp {
    Open,          // opening a file to read it
    Create,        // opening or creating a file to write it (the temporary file of a whole-file write)
    Read,          // reading a file's bytes
    Write,         // writing a file's bytes
    Fsync,         // flushing a written file, or its folder after a rename, to the disk
    Rename,        // putting a written file in place of the old one
    Copy,          // the copy of a default file into the data folder
    CreateFolder,  // making one folder of a chain
};

// The nth call of this kind from now on (1: the next one) fails with the error, once.
void InjectFileFault(FileOp op, int nth, int error);
// Every call of this kind from now on fails with the error (a full disk stays full).
void InjectPersistentFileFault(FileOp op, int error);
void ClearFileFaults();

// For the file layer: true when this call is to fail; errno is then set to the error.
bool FileFaultHits(FileOp op);

}  // namespace platform
