// The processes dialog of an item's social-security retention: the rows of
// the kind, the suspension each refers to and the amount not withheld.
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/items/detail/Item.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

const char* const kRows =
    "SELECT /*PRG #1757*/ IP.ID_ITEM_ENTRADA_PROCESSO, IP.SEQUENCIAL_ITEM_ENTRADA, IP.ID_REINF_PROCESSO_SUSPENSAO,\n"
    "       IP.TIPO, IP.VALOR, P.NUMERO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO, S.CODIGO_SUSPENSAO,\n"
    "       ISU.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO\n"
    "  FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO IP, KORVA_FIS.REINF_PROCESSO_SUSPENSAO S, KORVA_FIS.REINF_PROCESSO P,\n"
    "       KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO ISU, KORVA_FIS.V_REINF_TIPO_PROCESSO TP\n"
    " WHERE IP.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada AND IP.TIPO = :tipo\n"
    "   AND S.ID_REINF_PROCESSO_SUSPENSAO(+) = IP.ID_REINF_PROCESSO_SUSPENSAO\n"
    "   AND P.ID_REINF_PROCESSO(+) = S.ID_REINF_PROCESSO\n"
    "   AND ISU.CODIGO(+) = S.CODIGO_INDICATIVO_SUSPENSAO\n"
    "   AND TP.CODIGO(+) = P.CODIGO_TIPO_PROCESSO\n"
    // the processes of the companies that stand for this one: the heads of
    // which it is a non-affiliate branch, else itself
    "   AND (IP.ID_REINF_PROCESSO_SUSPENSAO IS NULL OR P.CODIGO_EMPRESA IN (\n"
    "        SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
    "         WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa AND F.COLIGADA = 0\n"
    "        UNION\n"
    "        SELECT E.CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA E\n"
    "         WHERE E.CODIGO_EMPRESA = :codigo_empresa\n"
    "           AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.FILIAL F2\n"
    "                            WHERE F2.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA AND F2.COLIGADA = 0)))\n"
    " ORDER BY IP.ID_ITEM_ENTRADA_PROCESSO";

// Every suspension of every process.
const char* const kSuspensoes =
    "SELECT /*PRG #1757*/ S.ID_REINF_PROCESSO_SUSPENSAO \"ID\", P.NUMERO_PROCESSO \"Numero Processo\","
    " S.CODIGO_SUSPENSAO \"Indicativo Suspensão\","
    " DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') \"Tipo Processo\","
    " P.INICIO_VALIDADE \"Inicio Validade\", P.FIM_VALIDADE \"Fim Validade\""
    " FROM KORVA_FIS.REINF_PROCESSO P, KORVA_FIS.REINF_PROCESSO_SUSPENSAO S"
    " WHERE S.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO ORDER BY P.NUMERO_PROCESSO, S.ID_REINF_PROCESSO_SUSPENSAO";

bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(rtl::TComponent* AOwner,
                                                                               double pCodigoEmpresa,
                                                                               const std::string& pTipo,
                                                                               double pSequencialItemEntrada)
    : TF_Single_Form5(AOwner),
      FSequencialItemEntrada(pSequencialItemEntrada),
      FCodigoEmpresa(pCodigoEmpresa),
      FTipo(pTipo) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Item_Processos;
    SetName("F_Nota_Entrada_Detalhe_Item_Processos");
    SetCaption("Valores não retidos por Processos Administrativos/Judiciais");
    Position = poScreenCenter;
    ClientWidth = 820;
    ClientHeight = 300;
    qryItemProcesso = inbound_detail::ConsultaForm(this, "qryItemProcesso", {kRows});
    updItemProcesso = Make<db::TUpdateSQL>(this, "updItemProcesso");
    updItemProcesso->InsertSQL().SetText(
        "INSERT /*PRG #1757*/ INTO KORVA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA,"
        " ID_REINF_PROCESSO_SUSPENSAO, TIPO, VALOR) VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA,"
        " :ID_REINF_PROCESSO_SUSPENSAO, :TIPO, :VALOR)");
    updItemProcesso->ModifySQL().SetText(
        "UPDATE /*PRG #1757*/ KORVA_MAT.ITEM_ENTRADA_PROCESSO SET ID_REINF_PROCESSO_SUSPENSAO ="
        " :ID_REINF_PROCESSO_SUSPENSAO, VALOR = :VALOR WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
    updItemProcesso->DeleteSQL().SetText(
        "DELETE /*PRG #1757*/ FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO ="
        " :OLD_ID_ITEM_ENTRADA_PROCESSO");
    qryItemProcesso->SetCachedUpdates(true);
    qryItemProcesso->SetUpdateObject(updItemProcesso);
    qryItemProcesso->BeforePost = rtl::Bind(this, &Self::qryItemProcessoBeforePost);
    qryItemProcesso->AfterPost = rtl::Bind(this, &Self::qryItemProcessoAfterPost);
    qryItemProcesso->AfterDelete = rtl::Bind(this, &Self::qryItemProcessoAfterPost);
    qryItemProcesso->AfterOpen = [](db::TDataSet& d) {
        if (auto* v = dynamic_cast<db::TNumericField*>(&d.FieldByName("VALOR"))) v->DisplayFormat = "R$ ,0.00";
        // the unified process number, its separators not stored
        d.FieldByName("NUMERO_PROCESSO").EditMask = "9999999\\.99\\.9999\\.9\\.99\\.9999;0;_";
    };
    dsItemProcesso = Make<db::TDataSource>(this, "dsItemProcesso");
    dsItemProcesso->SetDataSet(qryItemProcesso);

    pnlBotoes = Make<TPanel>(this, this, "pnlBotoes").Align(alRight).Width(100);
    btnAdiciona = Make<TSpeedButton>(this, pnlBotoes, "btnAdiciona").Caption("Adiciona").Bounds(5, 40, 90, 24);
    btnExclui = Make<TSpeedButton>(this, pnlBotoes, "btnExclui").Caption("Exclui").Bounds(5, 68, 90, 24);
    grdProcesso = Make<TcxGrid>(this, this, "grdProcesso").Align(alClient);
    grdProcessoDBTableView1 = Make<TcxGridDBTableView>(this, grdProcesso, "grdProcessoDBTableView1");
    grdProcessoDBTableView1->DataController.SetDataSource(dsItemProcesso);
    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"Processo", "NUMERO_PROCESSO", 170}, Coluna{"Tipo", "DESCRICAO_TIPO_PROCESSO", 100},
                            Coluna{"Código Indicativo", "CODIGO_SUSPENSAO", 100},
                            Coluna{"Indicativo de Suspensão", "DESCRICAO_INDICATIVO_SUSPENSAO", 200},
                            Coluna{"Data Decisão", "DATA_DECISAO", 80}, Coluna{"Valor Retido", "VALOR", 90}}) {
        auto* col = Make<TcxGridDBColumn>(this, grdProcessoDBTableView1,
                                          std::string("grdProcessoDBTableView1") + c.campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.titulo))
                        .Get();
        col->DataBinding.FieldName = c.campo;
        col->Width = c.largura;
        col->Options.Editing = std::string(c.campo) == "VALOR";
        if (std::string(c.campo) == "NUMERO_PROCESSO") colProcesso = col;
    }
    auto& botao = colProcesso->SetPropertiesClass<TcxButtonEditProperties>();
    botao.ReadOnly = true;
    botao.OnButtonClick = [this](rtl::TObject* s, int b) { colProcessoPropertiesButtonClick(s, b); };
    Make<TcxGridLevel>(this, grdProcesso, "grdProcessoLevel1")->SetGridView(grdProcessoDBTableView1);

    OnShow = rtl::Bind(this, &Self::FormShow);
    btnAdiciona->OnClick = rtl::Bind(this, &Self::btnAdicionaClick);
    btnExclui->OnClick = rtl::Bind(this, &Self::btnExcluiClick);
    B_Sair->OnClick = rtl::Bind(this, &Self::B_SairClick);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    qryItemProcesso->Close();
    qryItemProcesso->ParamByName("sequencial_item_entrada").SetAsFloat(FSequencialItemEntrada);
    qryItemProcesso->ParamByName("codigo_empresa").SetAsFloat(FCodigoEmpresa);
    qryItemProcesso->ParamByName("tipo").SetAsString(FTipo);
    qryItemProcesso->Open();
}

double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() {
    oraemu::Decimal total;
    db::TQuery& q = *qryItemProcesso;
    if (!q.Active()) return 0;
    for (q.First(); !q.Eof(); q.Next()) total = total + inbound_item::Valor(q, "VALOR");
    return total.ToDouble();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::btnAdicionaClick(rtl::TObject*) {
    db::TQuery& q = *qryItemProcesso;
    if (Editando(q)) q.Post();
    q.Append();
    q.FieldByName("ID_ITEM_ENTRADA_PROCESSO").SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO"));
    q.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(FSequencialItemEntrada);
    q.FieldByName("TIPO").SetAsString(FTipo);
    colProcessoPropertiesButtonClick(btnAdiciona, 0);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::btnExcluiClick(rtl::TObject*) {
    db::TQuery& q = *qryItemProcesso;
    if (q.State() == db::dsInsert) {
        q.Cancel();
    } else if (!q.IsEmpty()) {
        q.Delete();
    }
    if (grdProcesso->CanFocus()) grdProcesso->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::colProcessoPropertiesButtonClick(rtl::TObject*, int) {
    db::TQuery& q = *qryItemProcesso;
    const rtl::Variant id = PesquisaGlobal5()->Open(kSuspensoes, 1, 2, 1, pgSingle);
    if (id.IsNullOrEmpty()) {
        if (Editando(q)) q.Cancel();
        return;
    }
    if (!Editando(q)) q.Edit();
    q.FieldByName("ID_REINF_PROCESSO_SUSPENSAO").SetValue(id);
    foundation_detail::Consulta c;
    c.Linha("SELECT /*PRG #1757*/ P.NUMERO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO, S.CODIGO_SUSPENSAO,")
        .Linha("       ISU.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO")
        .Linha("  FROM KORVA_FIS.REINF_PROCESSO_SUSPENSAO S, KORVA_FIS.REINF_PROCESSO P,")
        .Linha("       KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO ISU, KORVA_FIS.V_REINF_TIPO_PROCESSO TP")
        .Linha(" WHERE S.ID_REINF_PROCESSO_SUSPENSAO = :id AND P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO")
        .Linha("   AND ISU.CODIGO(+) = S.CODIGO_INDICATIVO_SUSPENSAO AND TP.CODIGO(+) = P.CODIGO_TIPO_PROCESSO");
    c.ParamByName("id").SetValue(id);
    c.Open();
    for (const char* campo : {"NUMERO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
                              "DESCRICAO_INDICATIVO_SUSPENSAO", "DATA_DECISAO"})
        q.FieldByName(campo).SetValue(c.IsEmpty() ? rtl::Variant() : c.FieldByName(campo).Value());
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(db::TDataSet& q) {
    if (!q.FieldByName("ID_REINF_PROCESSO_SUSPENSAO").IsNull() && inbound_item::Valor(q, "VALOR").Sign() <= 0) {
        vcl::MessageDlg("O valor retido não foi informado", vcl::mtError, {vcl::mbOK}, 0);
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterPost(db::TDataSet&) {
    qryItemProcesso->ApplyUpdates();
    qryItemProcesso->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(rtl::TObject*) {
    if (qryItemProcesso->State() == db::dsEdit || (qryItemProcesso->State() == db::dsInsert && qryItemProcesso->Modified()))
        qryItemProcesso->Post();
    Close();
}
