// Reads the desktop's font configuration on a thread of its own while the
// application connects to the desktop, so that the first window built
// finds it ready.
#pragma once

#include <thread>

class FontConfigWarmUp {
public:
    // Starts reading; does nothing where fonts are not configured by
    // fontconfig.
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read; call before the first font
    // is used.
    void Wait();

private:
    std::thread reader_;
};
