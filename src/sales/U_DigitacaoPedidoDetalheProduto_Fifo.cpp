// The FIFO campaign of an order item: offered when the product takes part
// in a campaign the order may use, looked up, checked against the order's
// issue date, and the item priced again at the campaign.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"

using namespace pedido_detalhe;

namespace {

// A campaign is in force on the whole day of the order's issue.
const char* const kVigente = "   AND TRUNC(:DATA_EMISSAO) BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL";

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::OfereceCampanha() {
    db::TQuery* item = Item();
    if (item->FieldByName("CODIGO_PRODUTO").IsNull()) {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        return;
    }
    db::TQuery* pedido = Lista()->MainTable;
    db::TQuery q(this);
    Sql(q, {"SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO FROM KORVA_VEN.CAMPANHA_FIFO C",
            " WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA", kVigente,
            "   AND EXISTS (SELECT 1 FROM KORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE CR, KORVA_FIN.REPRESENTANTE R,",
            "                             KORVA_VEN.ENTIDADE E",
            "                WHERE CR.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO",
            "                  AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND E.ID_ENTIDADE = R.ID_ENTIDADE",
            "                  AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE)",
            "   AND EXISTS (SELECT 1 FROM KORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO CT, KORVA_VEN.TABELA_PRECO T",
            "                WHERE CT.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO",
            "                  AND T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO",
            "                  AND T.NUMERO_TABELA = :NUMERO_TABELA)",
            "   AND EXISTS (SELECT 1 FROM KORVA_VEN.CAMPANHA_FIFO_ITEM CI, KORVA_VEN.PRODUTO P",
            "                WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO",
            "                  AND P.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)"});
    for (const char* p : {"CODIGO_EMPRESA", "DATA_EMISSAO", "CODIGO_ENTIDADE_REPRESENTANTE", "NUMERO_TABELA"})
        q.ParamByName(p).SetValue(pedido->FieldByName(p).Value());
    q.ParamByName("CODIGO_PRODUTO").SetValue(item->FieldByName("CODIGO_PRODUTO").Value());
    q.Open();
    if (!q.IsEmpty()) {
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
        if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    } else {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        item->FieldByName("ID_CAMPANHA_FIFO").Clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(rtl::TObject* Sender) {
    if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    db::TQuery* pedido = Lista()->MainTable;
    const std::string produto = rtl::FormatFloat("0", Campo(Item(), "CODIGO_PRODUTO"));
    const std::string data = rtl::QuotedStr(rtl::FormatDateTime(rtl::FormatSettings.ShortDateFormat,
                                                                pedido->FieldByName("DATA_EMISSAO").AsDateTime()));
    const std::string empresa = rtl::FormatFloat("0", Campo(pedido, "CODIGO_EMPRESA"));
    const std::string sql =
        "SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO \"Código\", C.DESCRICAO \"Descrição\",\n"
        "       C.DATA_VIGENCIA_INICIAL \"Vigência Inicial\", C.DATA_VIGENCIA_FINAL \"Vigência Final\"\n"
        "  FROM KORVA_VEN.CAMPANHA_FIFO C\n"
        " WHERE EXISTS (SELECT 1 FROM KORVA_VEN.CAMPANHA_FIFO_ITEM CI, KORVA_VEN.PRODUTO P\n"
        "                WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND P.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO\n"
        "                  AND P.CODIGO_PRODUTO = " + produto + ")\n"
        "   AND TO_DATE(" + data + ", 'DD/MM/YYYY') BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL\n"
        "   AND C.CODIGO_EMPRESA = " + empresa + "\n"
        " ORDER BY C.DATA_VIGENCIA_INICIAL DESC";
    TF_PesquisaGlobal5* pesquisa = PesquisaGlobal5();
    pesquisa->SetCaption("Pesquisa Campanha FIFO");
    rtl::Variant campanha;
    {
        // The dialog serves every lookup after this one: its caption goes
        // back also when the list fails to open.
        rtl::TFinally legenda([pesquisa] { pesquisa->SetCaption("Pesquisa"); });
        campanha = pesquisa->Open(sql, 1, 2, 3, pgWordSearch);
    }
    if (campanha.IsNullOrEmpty()) return;
    if (Item()->State() == db::dsBrowse) Item()->Edit();
    Item()->FieldByName("ID_CAMPANHA_FIFO").SetValue(campanha);
    edtI_CamanhaFIFOExit(Sender);
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(rtl::TObject*) {
    db::TQuery* item = Item();
    const double campanha = Campo(item, "ID_CAMPANHA_FIFO");
    auto focaCampanha = [&] {
        if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    };
    if (item->State() == db::dsBrowse) item->Edit();
    if (campanha != 0) {
        const rtl::Variant descricao = U_KORVA::RetornaCampo("KORVA_VEN.CAMPANHA_FIFO", "DESCRICAO", "ID_CAMPANHA_FIFO",
                                                             "", rtl::Variant(campanha));
        if (!descricao.IsNullOrEmpty()) {
            const std::string produto = Texto(item, "CODIGO_PRODUTO");
            if (!CampanhaValidaProduto(produto)) {
                vcl::MessageDlg("Data de vigência da campanha " + rtl::FormatFloat("0", campanha) +
                                    " está fora da data de emissão deste pedido!",
                                vcl::mtWarning, {vcl::mbOK}, 0);
                focaCampanha();
                throw rtl::EAbort();
            }
            item->FieldByName("DESCRICAO_CAMPANHA").SetValue(descricao);
            item->FieldByName("VALOR_UNITARIO").SetAsFloat(RetornaPrecoTabela(produto));
        } else if (edtI_CamanhaFIFO->CanFocus()) {
            vcl::MessageDlg("Não foi localizado Campanha. Por favor verifique.", vcl::mtWarning, {vcl::mbOK}, 0);
            item->FieldByName("DESCRICAO_CAMPANHA").Clear();
            focaCampanha();
            throw rtl::EAbort();
        }
    } else {
        item->FieldByName("DESCRICAO_CAMPANHA").SetAsString("");
    }
    if (!item->FieldByName("CODIGO_PRODUTO").IsNull()) AbreDisponibilidade();
}

bool TF_DigitacaoPedidoDetalheProduto::CampanhaValidaProduto(const std::string& Produto) {
    db::TQuery* pedido = Lista()->MainTable;
    db::TQuery q(this);
    Sql(q, {"SELECT /*PRG# 271*/ 1 FROM KORVA_VEN.CAMPANHA_FIFO C, KORVA_VEN.CAMPANHA_FIFO_ITEM CI,",
            "       KORVA_VEN.PRODUTO P",
            " WHERE C.ID_CAMPANHA_FIFO = :ID_CAMPANHA_FIFO AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA", kVigente,
            "   AND CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND P.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO",
            "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"});
    q.ParamByName("ID_CAMPANHA_FIFO").SetValue(Item()->FieldByName("ID_CAMPANHA_FIFO").Value());
    for (const char* p : {"CODIGO_EMPRESA", "DATA_EMISSAO"}) q.ParamByName(p).SetValue(pedido->FieldByName(p).Value());
    q.ParamByName("CODIGO_PRODUTO").SetAsString(Produto);
    q.Open();
    return !q.IsEmpty();
}
