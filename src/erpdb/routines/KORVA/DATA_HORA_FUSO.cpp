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
    auto registra = [](const char* nome, std::string (*texto)(rtl::TDateTime, const std::string&)) {
        oraemu::RegisterRoutine(nome, oraemu::RoutineKind::Function,
                                [nome, texto](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                    const rtl::Variant& v = Arg(args, 0, nome);
                                    if (v.IsNull()) return rtl::Variant();
                                    const rtl::Variant& fuso = Arg(args, 1, nome);
                                    return rtl::Variant(texto(v.AsDateTime(), fuso.IsNull() ? "" : fuso.AsString()));
                                },
                                oraemu::RoutineType::String);
    };
    registra("KORVA.DATA_HORA_FUSO", edoc::DataHoraComFuso);
    // KORVA.DATA_DOCUMENTO_FUSO(data, fuso): a document's emission or
    // departure the same way, a value at midnight (a day) keeping its day.
    registra("KORVA.DATA_DOCUMENTO_FUSO", edoc::DataDocumentoComFuso);
}

}  // namespace erpdb::routines
