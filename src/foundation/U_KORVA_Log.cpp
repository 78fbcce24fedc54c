// Audit log of user actions in KORVA.LOG_KORVA.
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"

namespace U_KORVA {

bool LogAuditoriaHabilitado = false;

void GravaLogAuditoria(const std::string& Log, std::string_view Acao, std::string_view Form) {
    rtl::Variant ativa = RetornaConfiguracao("ATIVA_LOG_AUDITORIA");
    if (ativa.IsNullOrEmpty() || ativa.AsFloat() != 0) return;
    if (RetornaUsuario() == "KORVA") return;  // the schema owner is not audited
    if (!LogAuditoriaHabilitado) return;
    foundation_detail::Consulta q;
    // Inside a save's transaction the entry goes with the save: a commit
    // here would store half of it, beyond its undo, and let go of its locks.
    const db::TDatabase* banco = q.Database();
    const bool dentroDeTransacao = banco && banco->InTransaction();
    q.Linha("begin");
    q.Linha(" begin");
    q.Linha("  insert into KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)");
    q.Linha("    values (USER, sysdate, :form, :action, :log ); ");
    if (!dentroDeTransacao) q.Linha("  commit;");
    q.Linha(" EXCEPTION WHEN others THEN");
    q.Linha("   null;");
    q.Linha(" end;");
    q.Linha("end;");
    q.ParamByName("form").SetAsString(Form);
    q.ParamByName("action").SetAsString(Acao);
    q.ParamByName("log").SetAsString(Log);
    q.ExecSQL();
}

}  // namespace U_KORVA
