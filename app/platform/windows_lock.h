// A Windows slim reader/writer lock held exclusively for one scope. The
// Windows code uses it rather than std::mutex, which MinGW's win32 thread
// model lacks.
#pragma once

#include <windows.h>

class ExclusiveHold {
public:
    explicit ExclusiveHold(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~ExclusiveHold() { ReleaseSRWLockExclusive(&lock_); }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

private:
    SRWLOCK& lock_;
};
