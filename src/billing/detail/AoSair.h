#pragma once
// Runs an action when the scope ends, on every path (the "finally" of the
// workspace's actions).
#include <utility>

namespace billing_detail {

template <class F>
class AoSair {
public:
    explicit AoSair(F f) : f_(std::move(f)) {}
    ~AoSair() { f_(); }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    F f_;
};

}  // namespace billing_detail
