#pragma once
// The software GL driver behind a window's renderer keeps allocations for the life of the
// process and is unloaded with the video subsystem, after which the leak check can no longer
// name its frames (nor be told to pass over them). While a test runs that renderer, what is
// allocated is left out of the leak check; the app's own code is checked headless.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

class DriverAllocations {
  public:
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace test_support
