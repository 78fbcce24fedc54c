#pragma once
// The "try ... finally" of the screens: a clean-up that runs when the scope
// ends, on every path. A clean-up may fail (a database call, a refresh that
// fires events, a print that writes to a port); a destructor must not let
// that failure out while another error unwinds the stack, so:
// - leaving normally, an error of the clean-up goes on to the caller, as it
//   would from a "finally" block;
// - leaving by an exception, that first error is the one the caller gets,
//   and the clean-up's own error is dropped.
// Several clean-ups in one scope are several objects: they run in reverse
// order of declaration, each whatever became of the others.
#include <exception>
#include <functional>
#include <utility>

namespace rtl {

class TFinally {
public:
    explicit TFinally(std::function<void()> cleanup)
        : cleanup_(std::move(cleanup)), exceptions_(std::uncaught_exceptions()) {}
    ~TFinally() noexcept(false) {
        if (!cleanup_) return;
        if (std::uncaught_exceptions() <= exceptions_) {
            cleanup_();
            return;
        }
        try {
            cleanup_();
        } catch (...) {
            // The error already on its way out is the one reported; letting
            // this one out too would end the program.
        }
    }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    std::function<void()> cleanup_;
    int exceptions_;
};

}  // namespace rtl
