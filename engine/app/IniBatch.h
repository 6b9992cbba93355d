#pragma once
// One save written as one file: while an IniBatch lives, every settings write (WriteIniString,
// WriteIniSection, WriteIniSectionLines and the profile-string functions under them) changes
// only the cached copy of its file, and reads see the new values. Commit then writes each file
// the batch touched once, atomically, so a crash mid-save leaves the old record or the new one,
// never a mix of both.
//
// A batch that is destroyed without Commit, or whose Commit failed, drops its files from the
// cache: the next read shows what the disk holds, never values that did not reach it.
//
// A batch made while another one lives joins it: the outermost batch alone writes or drops
// anything; an inner batch's Commit writes nothing and returns false only when a write was
// already refused, and its destruction drops nothing.

class IniBatch {
public:
    IniBatch();
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Writes the touched files; false when a write was refused or failed (each is reported once
    // on standard error).
    bool Commit();
    // Like Commit, but the disk is written by a background thread, so a save costs the caller
    // only the capture of the new text. Any later access to those files waits for their writes
    // first; a write that fails there is reported and the cache forgets the file. False when a
    // write of the batch was already refused.
    bool CommitInBackground();

private:
    bool ended = false;
};
