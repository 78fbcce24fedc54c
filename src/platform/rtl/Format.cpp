// Delphi's Format over Variant arguments.
#include <cstdio>

#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include "rtl/detail/Internal.h"

namespace rtl {

namespace {

struct Formatter {
    std::string_view fmt;
    const std::vector<Variant>& args;
    const TFormatSettings& fs;
    size_t next = 0;

    [[noreturn]] void Invalid() const {
        throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
    }

    const Variant& Arg() {
        if (next >= args.size()) throw EConvertError("No argument for format '" + std::string(fmt) + "'");
        return args[next++];
    }

    int64_t IntArg() {
        const Variant& a = Arg();
        if (a.Type() != VarType::Integer) Invalid();
        return a.AsInteger();
    }

    double FloatArg() {
        const Variant& a = Arg();
        if (a.Type() != VarType::Integer && a.Type() != VarType::Double && a.Type() != VarType::DateTime) Invalid();
        return a.AsFloat();
    }

    // Reads digits or '*' at fmt[i]; -1 when neither is there.
    int Number(size_t& i) {
        if (i < fmt.size() && fmt[i] == '*') {
            ++i;
            return int(IntArg());
        }
        if (i >= fmt.size() || fmt[i] < '0' || fmt[i] > '9') return -1;
        int v = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            if (v < 100000) v = v * 10 + (fmt[i] - '0');
            ++i;
        }
        return v;
    }

    std::string Run() {
        std::string out;
        for (size_t i = 0; i < fmt.size(); ++i) {
            const char c = fmt[i];
            if (c != '%') {
                out.push_back(c);
                continue;
            }
            if (++i >= fmt.size()) Invalid();
            if (fmt[i] == '%') {
                out.push_back('%');
                continue;
            }
            int width = Number(i);
            if (i < fmt.size() && fmt[i] == ':') {
                if (width < 0) Invalid();
                next = size_t(width);
                ++i;
                width = -1;
            }
            bool left = false;
            if (i < fmt.size() && fmt[i] == '-') {
                left = true;
                ++i;
            }
            if (width < 0) width = Number(i);
            int prec = -1;
            if (i < fmt.size() && fmt[i] == '.') {
                ++i;
                prec = Number(i);
                if (prec < 0) prec = 0;
            }
            if (i >= fmt.size()) Invalid();
            std::string s = Convert(fmt[i], prec);
            const int len = Length(s);
            if (width > len) s = left ? PadRight(s, width) : PadLeft(s, width);
            out += s;
        }
        return out;
    }

    std::string Convert(char type, int prec) {
        switch (type) {
            case 'd': case 'D': case 'u': case 'U': {
                const int64_t v = IntArg();
                uint64_t mag;
                bool neg = false;
                if (type == 'u' || type == 'U')
                    mag = (v < 0 && v >= INT32_MIN) ? uint64_t(uint32_t(int32_t(v))) : uint64_t(v);
                else
                    neg = v < 0, mag = neg ? 0 - uint64_t(v) : uint64_t(v);
                std::string d = std::to_string(mag);
                if (prec > int(d.size())) d.insert(0, size_t(prec) - d.size(), '0');
                return neg ? "-" + d : d;
            }
            case 'x': case 'X': {
                const int64_t v = IntArg();
                const uint64_t u = (v < 0 && v >= INT32_MIN) ? uint64_t(uint32_t(int32_t(v))) : uint64_t(v);
                return IntToHex(int64_t(u), prec < 0 ? 0 : prec);
            }
            case 'e': case 'E':
                return FloatToStrF(FloatArg(), TFloatFormat::ffExponent, prec < 0 ? 15 : prec, 3, fs);
            case 'f': case 'F':
                return FloatToStrF(FloatArg(), TFloatFormat::ffFixed, 15, prec < 0 ? 2 : prec, fs);
            case 'g': case 'G':
                return FloatToStrF(FloatArg(), TFloatFormat::ffGeneral, prec < 0 ? 15 : prec, 0, fs);
            case 'n': case 'N':
                return FloatToStrF(FloatArg(), TFloatFormat::ffNumber, 15, prec < 0 ? 2 : prec, fs);
            case 'm': case 'M':
                return FloatToStrF(FloatArg(), TFloatFormat::ffCurrency, 15, prec < 0 ? fs.CurrencyDecimals : prec,
                                   fs);
            case 's': case 'S': {
                const Variant& a = Arg();
                std::string s;
                if (a.Type() == VarType::Double)
                    s = FloatToStr(a.AsFloat(), fs);
                else if (a.Type() == VarType::DateTime)
                    s = DateTimeToStr(a.AsDateTime(), fs);
                else
                    s = VarToStr(a);
                return prec >= 0 ? Copy(s, 1, prec) : s;
            }
            default:
                Invalid();
        }
    }
};

}  // namespace

std::string Format(std::string_view fmt, const std::vector<Variant>& args, const TFormatSettings& fs) {
    return Formatter{fmt, args, fs}.Run();
}

}  // namespace rtl
