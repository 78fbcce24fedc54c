#pragma once
// The inconsistencies of an online accounting run. No stand-in routine of
// this database records any: RegistraInconsistenciaContabil is the hook
// through which an accounting routine (the tests register one) keeps what
// it finds before failing with its CTB_ONLINE error; GRAVA_INCONSISTENCIA
// then writes what was kept into KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO
// for the error handler to list.
#include <string>

#include "oraemu/Engine.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

struct InconsistenciaContabil {
    rtl::Variant Empresa;  // CODIGO_EMPRESA
    rtl::TDateTime Data;
    std::string Chave, Especie, Documento, Descricao;
};

// Keeps an inconsistency of the run under way in the session (a rollback
// does not lose it), until GRAVA_INCONSISTENCIA writes it or
// ZERA_INCONSISTENCIA drops it.
void RegistraInconsistenciaContabil(oraemu::Engine& engine, InconsistenciaContabil inconsistencia);

}  // namespace erpdb::routines
