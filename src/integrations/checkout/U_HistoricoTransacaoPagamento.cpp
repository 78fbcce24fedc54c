#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento = nullptr;

namespace {

constexpr const char* kHistorico[] = {
    "SELECT DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento',",
    "              'P', 'Consulta Pré-Autorização', 'F', 'Consulta Faturamento',",
    "              'V', 'Captura de Valor', '') OPERACAO,",
    "       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,",
    "       CASE H.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado'",
    "                     WHEN 4 THEN 'Expirado' WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado'",
    "                     WHEN 7 THEN 'Autorizado' ELSE 'Chargeback' END STATUS,",
    "       M.SIGNIFICADO MOTIVO",
    "  FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H",
    "  LEFT JOIN KORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO",
    " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
    " ORDER BY H.DATA, H.DATA_EVENTO",
};

}  // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_HistoricoTransacaoPagamento");
    SetCaption("Histórico Transação Pagamento");
    Position = poScreenCenter;
    ClientWidth = 900;
    ClientHeight = 420;
    ClearOnFree(F_HistoricoTransacaoPagamento);

    Q_HistoricoTransacaoPagamento = Make<db::TQuery>(this, "Q_HistoricoTransacaoPagamento");
    Q_HistoricoTransacaoPagamento->SetDatabaseName("Data_Base");
    for (const char* l : kHistorico) Q_HistoricoTransacaoPagamento->SQL().Add(l);
    Q_HistoricoTransacaoPagamento->AfterOpen =
        rtl::Bind(this, &TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen);
    DS_HistoricoTransacaoPagamento = Make<db::TDataSource>(this, "DS_HistoricoTransacaoPagamento");
    DS_HistoricoTransacaoPagamento->SetDataSet(Q_HistoricoTransacaoPagamento);

    cxGridTransacao = Make<TcxGrid>(this, this, "cxGridTransacao").Align(alClient);
    cxGridTransacaoDBTableView1 = Make<TcxGridDBTableView>(this, cxGridTransacao, "cxGridTransacaoDBTableView1");
    Make<TcxGridLevel>(this, cxGridTransacao, "cxGridTransacaoLevel1")->SetGridView(cxGridTransacaoDBTableView1);
    cxGridTransacaoDBTableView1->DataController.SetDataSource(DS_HistoricoTransacaoPagamento);
    cxGridTransacaoDBTableView1->OptionsData.Inserting = false;
    cxGridTransacaoDBTableView1->OptionsData.Deleting = false;
    cxGridTransacaoDBTableView1->OptionsData.Editing = false;
    cxGridTransacaoDBTableView1->OptionsView.GroupByBox = false;
    cxGridTransacaoDBTableView1->OptionsView.ColumnAutoWidth = true;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;  // 0: fitted
    } colunas[] = {{"OPERACAO", "Operação", 0}, {"DATA", "Data", 0},   {"DATA_EVENTO", "Data Evento", 0},
                   {"VIGENCIA_AUTORIZACAO", "Vigência", 0}, {"VALOR", "Valor", 0}, {"STATUS", "Status", 85},
                   {"MOTIVO", "Motivo", 190}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, cxGridTransacaoDBTableView1,
                                          std::string("cxGridTransacaoDBTableView1") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::HeaderAlignmentHorz, taCenter)
                        .Get();
        if (c.Largura) col->Width = c.Largura;
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = false;
        if (std::string(c.Campo) == "MOTIVO") col->SetPropertiesClass<TcxMemoProperties>().ReadOnly = true;
    }

    OnShow = rtl::Bind(this, &TF_HistoricoTransacaoPagamento::FormShow);
}

void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido) {
    VSequencialPedido = ASequencialPedido;
}

void TF_HistoricoTransacaoPagamento::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_HistoricoTransacaoPagamento->Close();
    Q_HistoricoTransacaoPagamento->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento->Open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(db::TDataSet& DataSet) {
    if (auto* valor = dynamic_cast<db::TNumericField*>(DataSet.FindField("VALOR"))) valor->DisplayFormat = ",0.00";
}
