#pragma once
// A hook at namespace scope that another unit fills when the program loads
// (a RegistroAberturas.cpp, foundation/Aberturas.h). A plain std::function
// there is built by its own unit's dynamic initialisation, which may run
// after the registering unit's and empty it again; this holder is constant
// initialised, so declare it constinit and no load order can wipe it:
//
//     using TAbreExemplo = std::function<void(double Chave)>;
//     extern constinit Gancho::TGancho<TAbreExemplo> AbreExemplo;
//
// (TGancho<void(double Chave)> is the same hook.)
// It reads and assigns as the std::function it holds: empty until set,
// tested with `if (Hook)`, called with `Hook(args)`, emptied with
// `Hook = nullptr`; `Hook.Atual()` is a copy of what it holds, to be put back
// later (tests put stand-ins there).
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace Gancho {

template <class Assinatura>
class TGancho;

template <class R, class... Args>
class TGancho<R(Args...)> {
public:
    using Funcao = std::function<R(Args...)>;

    constexpr TGancho() noexcept = default;
    TGancho(const TGancho&) = delete;
    TGancho& operator=(const TGancho&) = delete;

    // An empty function empties the hook.
    TGancho& operator=(Funcao f) {
        if (!f) funcao_.reset();
        else if (funcao_) *funcao_ = std::move(f);
        else funcao_ = std::make_unique<Funcao>(std::move(f));
        return *this;
    }
    TGancho& operator=(std::nullptr_t) noexcept {
        funcao_.reset();
        return *this;
    }

    explicit operator bool() const noexcept { return funcao_ && *funcao_; }
    Funcao Atual() const { return funcao_ ? *funcao_ : Funcao(); }

    // Calling an empty hook throws std::bad_function_call, as the function would.
    R operator()(Args... args) const {
        if (!funcao_) throw std::bad_function_call();
        return (*funcao_)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Funcao> funcao_;
};

template <class R, class... Args>
class TGancho<std::function<R(Args...)>> : public TGancho<R(Args...)> {
public:
    using TGancho<R(Args...)>::operator=;
};

}  // namespace Gancho
