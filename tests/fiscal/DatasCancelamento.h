#pragma once
// The date each NF-e's database cancellation is called with, and a fixed
// clock for the steps of a test; the caller runs `RestauraRelogioERotinas`
// in a finally block.
#include <map>
#include <string>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "rtl/DateTime.h"

namespace fiscaltest {

// From now on the package's cancellation records its date per NF-e in `datas`.
inline void RegistraDatasDoCancelamento(std::map<int, std::string>& datas) {
    const oraemu::RoutineFn real = oraemu::FindRoutine("KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE")->Fn;
    oraemu::RegisterRoutine("KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE", oraemu::RoutineKind::Procedure,
                            [&datas, real](oraemu::Engine& e, oraemu::RoutineArgs& a) {
                                datas[a.at(0).Value.AsInteger()] =
                                    rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", a.at(3).Value.AsDateTime());
                                return real(e, a);
                            });
}

inline void RestauraRelogioERotinas() {
    rtl::SetClock({});
    erpdb::RegisterRoutines();
}

// Fixes the clock `minutos` after `base`; the time as the package records it.
inline std::string RelogioFixo(const rtl::TDateTime& base, int minutos) {
    const rtl::TDateTime t(base.Value + minutos / 1440.0);
    rtl::FixClock(t);
    return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", t);
}

}  // namespace fiscaltest
