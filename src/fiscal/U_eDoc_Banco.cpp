// The manager-server screen's own database steps: the server's printing of
// the taxable unit chosen by the items of the selection, and whether return
// invoices take part in the company's bank slips.
#include "billing/edoc/U_eDocCancelamento.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"

void TF_eDoc::ConfiguraImpressaoUnidadeTributada() {
    auto q = NovaConsulta({"SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA I",
                           " WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                           "   AND I.UNIDADE_MEDIDA <> I.UNIDADE_TRIBUTAVEL"});
    q->Open();
    const bool segundaUnidade = q->Fields(0).AsInteger() > 0;
    // This installation prints the taxable unit on every DANFE.
    const std::string flag = segundaUnidade || U_KORVA::RetornaNomeInstalacao() == "TRUSMEL" ? "1" : "0";
    // The bare path goes to the manager server of the client's previous request.
    validaException(IdHTTP1->Get("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=" + flag));
}

bool TF_eDoc::DevolucaoEntradaBoleto(double CodigoEmpresa) {
    auto q = NovaConsulta({"SELECT NVL(DEVOLUCAO_ENTRADA_BOLETO ,0) DEVOLUCAO_ENTRADA_BOLETO",
                           "  FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    q->Open();
    return !q->IsEmpty() && q->Fields(0).AsInteger() == 1;
}

// ---- the database side of a cancellation ---------------------------------------------------------

void TF_eDoc::cancelarNotaBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento) {
    U_eDoc::TDadosCancelamento& d = U_eDoc::DadosCancelamento;
    // The dialog tells whether it worked per invoice, while it lives.
    if (F_eDocCancelamento) d.vVariosDocumentosComLeitor = F_eDocCancelamento->vVariosDocumentosComLeitor;
    TRespostasCancelamento respostas{d.justificativa,         d.reimprime,
                                     d.motivo,                d.id_recepcao_produto,
                                     d.sequencial_pedido_destino, d.vVariosDocumentosComLeitor,
                                     d.confirmado};
    cancelarNotaBancoCom(id_nota_fiscal, data_cancelamento, respostas);
}

void TF_eDoc::cancelarCTeBanco(int id_cte, const std::string& data_cancelamento) {
    cancelarCTeBancoCom(id_cte, data_cancelamento, U_eDoc::DadosCancelamento.justificativa);
}
