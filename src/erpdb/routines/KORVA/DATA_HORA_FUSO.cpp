// KORVA.DATA_HORA_FUSO(data, fuso): a reading of the database's clock (a
// SYSDATE, or its day) as the tax layouts write a moment: the wall time of
// the state whose offset is `fuso` ("-04:00") and that offset, or, for a
// state without one, the reading and the offset the clock had at it. The
// clock keeps the machine's own zone, so writing its reading next to another
// zone's offset would name another instant; null stays null.
#include "erpdb/routines/Routines.h"

#include "edoc/Events.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, DATA_HORA_FUSO) {
    oraemu::RegisterRoutine("KORVA.DATA_HORA_FUSO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DATA_HORA_FUSO");
                                if (v.IsNull()) return rtl::Variant();
                                const rtl::Variant& fuso = Arg(args, 1, "DATA_HORA_FUSO");
                                return rtl::Variant(
                                    edoc::DataHoraComFuso(v.AsDateTime(), fuso.IsNull() ? "" : fuso.AsString()));
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
