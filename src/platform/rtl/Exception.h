#pragma once
// Exceptions with Delphi semantics: every error of the system derives from
// rtl::Exception and carries a message; EAbort is the silent abort.
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    // Platform class name, as Delphi's E.ClassName.
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

#define RTL_EXCEPTION_CLASS(Name, Base)                                  \
    class Name : public Base {                                           \
    public:                                                              \
        using Base::Base;                                                \
        const char* ClassName() const noexcept override { return #Name; } \
    }

// Raised by handlers that refuse an action; the application swallows it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EAbort"; }
};

RTL_EXCEPTION_CLASS(EConvertError, Exception);
RTL_EXCEPTION_CLASS(EVariantError, Exception);
RTL_EXCEPTION_CLASS(EListError, Exception);
RTL_EXCEPTION_CLASS(EInOutError, Exception);
RTL_EXCEPTION_CLASS(EFOpenError, Exception);
RTL_EXCEPTION_CLASS(EFCreateError, Exception);
RTL_EXCEPTION_CLASS(EInvalidOp, Exception);  // a float that fits no integer

// Delphi's Abort: throws the silent EAbort.
[[noreturn]] void Abort();

// Runs every step in order, each one also after an earlier one failed (a
// work step followed by cleanups that must run whatever happened), then
// raises the first failure again: the cause the user has to see. Failures
// of later steps are dropped.
void RunAll(std::initializer_list<std::function<void()>> steps);

// A problem the platform works around but a person should hear of (a
// settings file that could not be read). The forms layer shows it as a
// warning; without one it goes to standard error.
void ReportProblem(const std::string& text);
using TProblemReporter = std::function<void(const std::string&)>;
void SetProblemReporter(TProblemReporter reporter);  // empty: standard error

// The system's error number as a clerk reads it, in Portuguese (the C
// library's own text only for the rare ones without a translation here).
std::string ErroDoSistema(int erro);

}  // namespace rtl
