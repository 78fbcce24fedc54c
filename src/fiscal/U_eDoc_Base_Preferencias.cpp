// The user's print preference both managers keep: one row of
// KORVA.USUARIO_PREFERENCIAS per user entity, loaded when the screen shows
// and held in edit (or insert) state; the TX2 printer line and the
// paper-form reports read it.
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"

using vcl::Make;

void TF_eDoc_Base::CriaPreferenciasUsuario() {
    Q_UsuarioPreferencias = ConsultaDaTela(
        "Q_UsuarioPreferencias",
        {"SELECT ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE",
         "  FROM KORVA.USUARIO_PREFERENCIAS", " WHERE ID_ENTIDADE = :id_entidade"});
    UPD_UsuarioPreferencias = Make<db::TUpdateSQL>(this, "UPD_UsuarioPreferencias").Get();
    UPD_UsuarioPreferencias->ModifySQL().Add(
        "UPDATE KORVA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, "
        "IMPRESSORA = :IMPRESSORA WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS");
    UPD_UsuarioPreferencias->InsertSQL().Add(
        "INSERT INTO KORVA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, "
        "ID_ENTIDADE) VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)");
    Q_UsuarioPreferencias->SetCachedUpdates(true);
    Q_UsuarioPreferencias->SetUpdateObject(UPD_UsuarioPreferencias);
    Q_UsuarioPreferencias->AfterInsert = rtl::Bind(this, &TF_eDoc_Base::Q_UsuarioPreferenciasAfterInsert);
    Q_UsuarioPreferencias->AfterPost = rtl::Bind(this, &TF_eDoc_Base::Q_UsuarioPreferenciasAfterPost);
    DSUsuarioPreferencias = Make<db::TDataSource>(this, "DSUsuarioPreferencias").Get();
    DSUsuarioPreferencias->SetDataSet(Q_UsuarioPreferencias);
}

namespace {

// The entity of the employee whose user name is the database user; 0
// when no employee has it.
double EntidadeDoUsuario() {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT MAX(F.ID_ENTIDADE) ID_ENTIDADE FROM KORVA_RH.FUNCIONARIO F");
    q.SQL().Add(" WHERE UPPER(F.USERNAME) = TRIM(USER)");
    q.Open();
    return q.FieldByName("ID_ENTIDADE").AsFloat();
}

}  // namespace

void TF_eDoc_Base::carregarPreferenciasUsuario() {
    vIdEntidadeUsuario = EntidadeDoUsuario();
    Q_UsuarioPreferencias->Close();
    Q_UsuarioPreferencias->ParamByName("id_entidade").SetAsFloat(vIdEntidadeUsuario);
    Q_UsuarioPreferencias->Open();
    if (Q_UsuarioPreferencias->IsEmpty())
        Q_UsuarioPreferencias->Insert();
    else
        Q_UsuarioPreferencias->Edit();
}

db::TQuery& TF_eDoc_Base::preferenciasUsuario() {
    if (!Q_UsuarioPreferencias->Active()) {
        // Read only: nothing of this screen will post it.
        Q_UsuarioPreferencias->ParamByName("id_entidade").SetAsFloat(EntidadeDoUsuario());
        Q_UsuarioPreferencias->Open();
    }
    return *Q_UsuarioPreferencias;
}

void TF_eDoc_Base::Q_UsuarioPreferenciasAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_USUARIO_PREFERENCIAS").SetAsFloat(U_KORVA::RetornaSequencia("KORVA.SQ_USUARIO_PREFERENCIAS"));
}

void TF_eDoc_Base::Q_UsuarioPreferenciasAfterPost(db::TDataSet& DataSet) {
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}
