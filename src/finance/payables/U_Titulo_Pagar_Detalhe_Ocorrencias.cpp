// The "Ocorrências" tab of the payable title's edit screen: the occurrences
// recorded on the title, their rules and the observation viewer.
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/ValorNumerico.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using U_Titulo_Pagar_Detalhe_Ocorrencia::LeTipo;
using vcl::Make;

void TF_Titulo_Pagar_Detalhe::MontaAbaOcorrencias() {
    using Self = TF_Titulo_Pagar_Detalhe;
    Q_HistoricoOcorrencia->SQL().SetText(
        "SELECT /*PRG #4043*/ H.*, O.descricao descricao_ocorrencia, O.campo_modificacao, O.ID_OCORRENCIA_PAGAR,\n"
        "       substr(H.observacao, 1, 250) observacao_mostrar, OL.id_ocorrencia_logistica\n"
        "  FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O, KORVA_FIN.OCORRENCIA_LOGISTICA OL\n"
        " WHERE O.ID_OCORRENCIA_PAGAR (+) = H.ID_OCORRENCIA_PAGAR\n"
        "   AND OL.id_historico_ocorrencia (+) = H.id_historico_ocorrencia\n"
        "   AND H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        " ORDER BY H.data_criacao, H.sequencial_titulo_pagar");
    Upd_HistoricoOcorrencia->InsertSQL().SetText(
        "INSERT /*PRG #4043*/ INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,\n"
        "       SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\n"
        "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO,\n"
        "       :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    Upd_HistoricoOcorrencia->ModifySQL().SetText(
        "UPDATE /*PRG #4043*/ KORVA_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO,\n"
        "       COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    Upd_HistoricoOcorrencia->DeleteSQL().SetText(
        "DELETE /*PRG #4043*/ FROM KORVA_FIN.HISTORICO_OCORRENCIA\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    const char* colunas[][2] = {{"Id", "ID_HISTORICO_OCORRENCIA"},    {"Data", "DATA"},
                                {"Usuário", "USUARIO"},              {"Ocorrência", "ID_OCORRENCIA_PAGAR"},
                                {"Descrição", "DESCRICAO_OCORRENCIA"}, {"Complemento", "COMPLEMENTO"},
                                {"Observação", "OBSERVACAO_MOSTRAR"}};
    for (auto& c : colunas) {
        vcl::TColumn* col = DBGrid4->Columns.Add();
        col->FieldName = c[1];
        col->Title.SetCaption(c[0]);
    }
    DBGrid4->PopupMenu = MenuDosBotoes(
        this, "PopupMenuOcorrencia",
        {{&Adiciona2, "Adiciona2", "Adiciona", vcl::ShortCut(vcl::VK_INSERT, {}), b_add_ocorrencia},
         {&Exclui2, "Exclui2", "Exclui", vcl::ShortCut(vcl::VK_DELETE, {vcl::ssCtrl}), b_del_ocorrencia}});
    b_add_ocorrencia->OnClick = rtl::Bind(this, &Self::b_add_ocorrenciaClick);
    b_del_ocorrencia->OnClick = rtl::Bind(this, &Self::b_del_ocorrenciaClick);
    DBGrid4->OnCellClick = [this](vcl::TColumn* Column) { DBGrid4CellClick(Column); };
    Q_HistoricoOcorrencia->AfterInsert = rtl::Bind(this, &Self::Q_HistoricoOcorrenciaAfterInsert);
    Q_HistoricoOcorrencia->BeforePost = rtl::Bind(this, &Self::Q_HistoricoOcorrenciaBeforePost);
    Q_HistoricoOcorrencia->BeforeDelete = rtl::Bind(this, &Self::Q_HistoricoOcorrenciaBeforeDelete);
}

// A title being edited and not paid is stored before its occurrences change:
// with the intermediate save in a return of goods, else with the screen's.
void TF_Titulo_Pagar_Detalhe::GravaAntesDaOcorrencia() {
    db::TQuery& t = Titulo();
    const bool pago = !t.FieldByName("DATA_BAIXA").IsNull();
    if (Inserindo() || (!pago && t.State() == db::dsEdit)) {
        if (Devolucao()) Gravar(MainTable);
        else Grava();
        if (!Editando()) t.Edit();
    }
}

void TF_Titulo_Pagar_Detalhe::ReabreOcorrencias() {
    Q_HistoricoOcorrencia->Close();
    Vincula(*Q_HistoricoOcorrencia, {{"sequencial_titulo_pagar", Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    Q_HistoricoOcorrencia->Open();
}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(rtl::TObject*) {
    GravaAntesDaOcorrencia();
    if (F_Titulo_Pagar_Detalhe_Ocorrencia) F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    // An occurrence may have changed the title on the server.
    recarregaTitulo();
    if (!Editando()) Titulo().Edit();
    ReabreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(rtl::TObject*) {
    db::TQuery& h = *Q_HistoricoOcorrencia;
    if (!h.Active() || h.IsEmpty()) return;
    auto direitos = Abre({"SELECT /*PRG #4043*/ NVL(F.PERMITE_EXCLUIR_OCORRENCIA, 0) PERMITE_EXCLUIR_OCORRENCIA,",
                          "       KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:ID_OCORRENCIA_PAGAR) PERMISSAO",
                          "  FROM KORVA_RH.FUNCIONARIO F", " WHERE F.USERNAME = USER"},
                         {{"ID_OCORRENCIA_PAGAR", h.FieldByName("ID_OCORRENCIA_PAGAR").Value()}});
    const bool comLinha = !direitos->IsEmpty();
    if (!comLinha || Num(direitos->FieldByName("PERMITE_EXCLUIR_OCORRENCIA").Value()) == 0)
        Informacao("Usuário não possui permissão para excluir a Ocorrência !");
    if (Num(direitos->FieldByName("PERMISSAO").Value()) == 0)
        Erro("Operação não permitida! Usuário: \"" + U_KORVA::RetornaUsuario() +
             "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!");
    GravaAntesDaOcorrencia();
    if (const double logistica = Num(h.FieldByName("ID_OCORRENCIA_LOGISTICA").Value()); logistica > 0)
        Informacao("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" +
                   h.FieldByName("ID_OCORRENCIA_LOGISTICA").AsString() +
                   "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.");
    if (Devolucao()) h.Delete();
    else if (F_Titulo_Pagar_Detalhe_Ocorrencia) F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    recarregaTitulo();
    if (!Editando()) Titulo().Edit();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(vcl::TColumn* Column) {
    if (!Column || Column->Index() != 4) return;
    db::TQuery& h = *Q_HistoricoOcorrencia;
    if (!h.Active() || h.IsEmpty()) return;
    const std::string texto = h.FieldByName("OBSERVACAO_MOSTRAR").AsString();
    if (texto.empty()) return;
    auto viewer = std::make_unique<TF_Titulo_Pagar_Ocorrencia>(nullptr);
    viewer->mObservacao->Lines.SetText(texto);
    viewer->ShowModal();
    viewer.reset();
    if (h.State() == db::dsBrowse) h.Edit();
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_HISTORICO_OCORRENCIA")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_HISTORICO_OCORRENCIA"));
    DataSet.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    DataSet.FieldByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    const rtl::TDateTime agora = U_KORVA::RetornaDataServidor();
    DataSet.FieldByName("DATA").SetAsDateTime(rtl::DateOf(agora));
    DataSet.FieldByName("DATA_CRIACAO").SetAsDateTime(agora);
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::TDataSet& DataSet) {
    auto foca = [] {
        if (F_Titulo_Pagar_Detalhe_Ocorrencia) Foca(F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1);
    };
    const auto tipo = LeTipo(DataSet.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    if (tipo.permissao == 0) {
        foca();
        U_Titulo_Pagar_Detalhe_Ocorrencia::ErroPermissao(tipo.descricao);
    }
    const db::TField& c = DataSet.FieldByName("COMPLEMENTO");
    if (c.IsNull() || c.AsString().empty()) {
        foca();
        Advertencia("Por Favor informe o Complemento!");
    }
    // The title's save and the payee's receipts sum a numeric complement
    // with the session's TO_NUMBER: one it cannot read would fail them all.
    if (tipo.tem_complemento == 1 && tipo.tipo_complemento == "N" &&
        !foundation_detail::NumeroDaSessao(c.AsString())) {
        if (F_Titulo_Pagar_Detalhe_Ocorrencia) Foca(F_Titulo_Pagar_Detalhe_Ocorrencia->DedureMaskEdit1);
        Erro(foundation_detail::ValorNumericoInvalido(c.AsString()));
    }
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::TDataSet& DataSet) {
    if (!DataSet.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull() && DataSet.FieldByName("ORIGEM").AsString() == "A" &&
        DataSet.FieldByName("OBSERVACAO").AsString().rfind("(CVF)", 0) == 0)
        Erro("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias "
             "Fixo. Por favor verifique.");
    if (LeTipo(DataSet.FieldByName("ID_OCORRENCIA_PAGAR").Value()).atualiza_titulo != 1) return;
    const rtl::Variant ultima =
        Valor({"SELECT /*PRG #4043*/ MAX(H.DATA_CRIACAO) FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O",
               " WHERE O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR AND NVL(O.ATUALIZA_TITULO, 0) = 1",
               "   AND H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"},
              {{"SEQUENCIAL_TITULO_PAGAR", DataSet.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    const db::TField& criacao = DataSet.FieldByName("DATA_CRIACAO");
    if (ultima.IsNull() || criacao.IsNull() || ultima.AsDateTime() != criacao.AsDateTime())
        Erro("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
             "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
             "excluída.");
}
