// rtl's conversions and formats: the first byte picks the routine, the rest
// is its text (a format and a value where it takes two). Only the
// documented EConvertError-style exceptions may come out.
#include <vector>

#include "Fuzz.h"
#include "rtl/Base64.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace {

// Both settings are built once, on the first call, and live until the process ends, so the
// returned reference stays valid. The local one is a copy of rtl::FormatSettings as it stood at
// that call; a later change to the global does not reach it.
const rtl::TFormatSettings& Settings(unsigned which) {
    static const rtl::TFormatSettings local = rtl::FormatSettings, invariant = rtl::InvariantFormatSettings();
    return which ? invariant : local;
}

// Results are discarded, since only crashes and stray exceptions matter here. The settings are
// drawn before the routine number, so swapping these draws or renumbering the cases gives every
// saved input another meaning.
void One(fuzz::Input& in) {
    const rtl::TFormatSettings& fs = Settings(in.Pick(2));
    switch (in.Pick(14)) {
        case 0: {
            int i;
            int64_t l;
            std::string s = in.Rest();
            rtl::TryStrToInt(s, i);
            rtl::TryStrToInt64(s, l);
            rtl::StrToInt64Def(s, 0);
            rtl::StrToBoolDef(s, false);
            break;
        }
        case 1: {
            double d;
            std::string s = in.Rest();
            // The number is formatted only after a successful parse, because d holds no value
            // until then.
            if (rtl::TryStrToFloat(s, d, fs)) rtl::FloatToStr(d, fs);
            rtl::StrToCurrDef(s, 0, fs);
            break;
        }
        case 2: {
            std::string mask = in.Part();
            double v = in.Double();
            rtl::FormatFloat(mask, v, fs);
            rtl::FormatCurr(mask, v, fs);
            break;
        }
        case 3: {
            double v = in.Double();
            // The two draws are separate declarators and so run in written order. Inside the call
            // below their order would be unspecified, which is why just one draw, the format, is
            // left there.
            int precision = int(in.Pick(20)), digits = int(in.Pick(20));
            rtl::FloatToStrF(v, rtl::TFloatFormat(in.Pick(5)), precision, digits, fs);
            rtl::FloatToStr(v, fs);
            rtl::CurrToStr(v, fs);
            break;
        }
        case 4: {
            std::string format = in.Part();
            rtl::FormatDateTime(format, rtl::TDateTime(in.Double()), fs);
            break;
        }
        case 5: {
            rtl::TDateTime d;
            std::string s = in.Rest();
            if (rtl::TryStrToDate(s, d, fs)) rtl::DateToStr(d, fs);
            if (rtl::TryStrToDateTime(s, d, fs)) rtl::DateTimeToStr(d, fs);
            // StrToTime reports bad text by raising, which ends the case, so it comes after the
            // two Try calls and their formatting.
            rtl::StrToTime(s, fs);
            break;
        }
        case 6: {
            std::string format = in.Part();
            std::vector<rtl::Variant> args;
            // Builds zero to four arguments. Kind 3 ends the list early, and that break leaves the
            // loop, not the switch. Nothing matches the arguments to the format, so wrong counts
            // and types are tried too. The remainder keeps its sign: 1234567 gives 34567 and
            // -1234567 gives -34567.
            while (args.size() < 4) {
                unsigned kind = in.Pick(4);
                // a format's widths and precisions come from the program, not from its users:
                // integers stay small enough that '*' cannot ask for gigabytes
                if (kind == 0) args.emplace_back(static_cast<long long>(in.Int64() % 100000));
                else if (kind == 1) args.emplace_back(in.Double());
                else if (kind == 2) args.emplace_back(in.Part());
                else break;
            }
            rtl::Format(format, args, fs);
            break;
        }
        case 7: {
            std::string s = in.Rest();
            std::vector<uint8_t> bytes = rtl::DecodeBase64(s);
            rtl::EncodeBase64(bytes, in.Pick(2) ? 76 : 0);
            // Encodes the text's own bytes through a view, without a copy, so s must outlive the
            // call. It is reached only when DecodeBase64 accepted the text.
            rtl::EncodeBase64(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 76);
            break;
        }
        case 8: {
            std::string s = in.Part(), t = in.Rest();
            rtl::AnsiUpperCase(s);
            rtl::AnsiLowerCase(s);
            rtl::AnsiCompareText(s, t);
            rtl::FromU32(rtl::ToU32(s));
            rtl::StringReplace(s, t, "xy", in.Pick(4));
            rtl::Pos(t, s);
            break;
        }
        case 9: {
            std::string s = in.Part();
            // The cast through int8_t makes half the draws negative: 200 becomes -56. Positions
            // and counts thus cover -128 to 127, on both sides of the string's bounds.
            int a = int(int8_t(in.Pick(256))), b = int(int8_t(in.Pick(256)));
            rtl::Copy(s, a, b);
            rtl::MidStr(s, a, b);
            // The mask keeps the width within 0 to 63 even for a negative b: -56 gives 8 and -1
            // gives 63.
            rtl::PadLeft(s, b & 63, "ab");
            rtl::CharAt(s, a);
            rtl::AnsiDequotedStr(s, '\'');
            rtl::Trim(s);
            break;
        }
        case 10: {
            rtl::Variant v(in.Rest());
            rtl::VarToStr(v);
            // Text that is no number may raise here; the inner handler lets AsInteger still run on
            // the same value.
            try {
                v.AsFloat();
            } catch (const rtl::Exception&) {
            }
            v.AsInteger();
            break;
        }
        case 11: {
            rtl::Variant v(in.Double());
            rtl::VarToStr(v);
            v.AsInteger();
            v.AsString();
            break;
        }
        case 12: {
            rtl::TDateTime d(in.Double());
            int y, m, dd, h, n, s, z;
            rtl::DecodeDateTime(d, y, m, dd, h, n, s, z);
            // Through int16_t the month shift runs from -32768 to 32767, so a draw of 65535 steps
            // one month back.
            rtl::IncMonth(d, int(int16_t(in.Pick(65536))));
            rtl::DateToISO8601(d);
            break;
        }
        // Takes the one remaining draw, 13.
        default: {
            std::string s = in.Rest();
            rtl::StrToBool(s);
            break;
        }
    }
}

}  // namespace

// An exception of a type outside rtl::Exception leaves this function, and libFuzzer reports it as
// a crash with the input that caused it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    try {
        One(in);
    } catch (const rtl::Exception&) {  // EConvertError and the like, as documented
    }
    return 0;
}
