// The order detail's defaults and checks: the payment species to propose,
// the freight mode and charge, the registry-check switch, the sales team,
// the species check of an existing order, the credit request and the
// commission tab.
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

using namespace pedido_detalhe;




}  // namespace

// Tries three sources in turn and stops at the first that yields a species: the customer's own
// list, the customer's latest order of the same category and company, then the general parameter.
// The payment condition filters only the first source, while category and company count only for
// the second.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria,
                                                             double codigoCliente, double codigoEmpresa) {
    db::TQuery q(nullptr);
    // NVL makes an unset PADRAO count as 0, so with the descending order a species marked 1 comes
    // first and is the one read below. With rows 4 (unset) and 9 (PADRAO 1), the result is 9.
    Sql(q, {" SELECT /*PRG#270*/ COUNT(DISTINCT(E.ID_ESPECIE_COBRANCA)) OVER() ESPECIE_COBRANCA, ",
            "       E.ID_ESPECIE_COBRANCA, E.DESCRICAO, EC.PADRAO, ",
            "       SUM(NVL(EC.PADRAO,0)) OVER() TOTAL_PADRAO",
            "  FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC",
            " WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA",
            "   AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, "
            ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1",
            "   AND EC.CODIGO_CLIENTE = :CODIGO_CLIENTE",
            " ORDER BY NVL(EC.PADRAO,0) DESC"});
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(sequencialCondicaoPagamento);
    q.ParamByName("CODIGO_CLIENTE").SetAsFloat(codigoCliente);
    q.Open();
    double especie = 0;
    // Empty here means no species of the customer is permitted under this payment condition; the
    // customer may still have species listed.
    if (!q.IsEmpty()) {
        especie = Campo(&q, "ID_ESPECIE_COBRANCA");
    } else {
        db::TQuery u(nullptr);
        // The subquery repeats the customer, category, company and SITUACAO conditions so that the
        // latest date is taken among the same orders the outer query reads. Without them a newer
        // order of another category would set the date and the outer query could find nothing.
        Sql(u, {"SELECT P.SEQUENCIAL_PEDIDO  , P.ID_ESPECIE_COBRANCA",
                " FROM KORVA_VEN.PEDIDO P  ",
                " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                "  AND SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO  ",
                "  AND SITUACAO                    = 'F'  ",
                "  AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                "  AND DATA_CRIACAO = (SELECT MAX(P2.DATA_CRIACAO) FROM KORVA_VEN.PEDIDO P2",
                "                       WHERE P2.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                "                         AND P2.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
                "                         AND P2.SITUACAO = 'F'",
                "                         AND P2.CODIGO_EMPRESA = :CODIGO_EMPRESA)"});
        u.ParamByName("CODIGO_CLIENTE").SetAsFloat(codigoCliente);
        u.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(codigoCategoria);
        u.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
        u.Open();
        especie = u.IsEmpty() ? 0 : Campo(&u, "ID_ESPECIE_COBRANCA");
    }
    // Zero stands for no species found, so a row whose species reads as 0 also falls through to
    // the parameter.
    if (especie == 0) especie = Campo(Lista()->Q_Parametros, "ID_ESPECIE_COBRANCA_PADRAO");
    return especie;
}

// Checks the species of an existing order each time the form is activated. An order being inserted
// is passed over, since its species may not be chosen yet.
void TF_DigitacaoPedidoDetalhe::FormActivate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    if (!MainTable || Inserindo()) return;
    // The boxes show entity codes; the species tables are keyed by the
    // customer's and the representative's own codes.
    const double cliente = Campo(MainTable, "CODIGO_CLIENTE");
    const double especie = Campo(MainTable, "ID_ESPECIE_COBRANCA");
    const double representante = Campo(MainTable, "CODIGO_REPRESENTANTE");
    db::TQuery q(nullptr);
    Sql(q, {"SELECT * FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", "WHERE CODIGO_CLIENTE = :CLIENTE"});
    q.ParamByName("CLIENTE").SetAsFloat(cliente);
    q.Open();
    // Any nonzero parameter value turns the authorisation check off.
    if (Campo(Lista()->Q_Parametros, "BUSCA_ESPECIE_COBRANCA_VENDA") != 0) return;
    db::TQuery v(nullptr);
    // Customer rows take precedence: one row for any species is enough to make the customer's list
    // decide, and the representative's list counts only when there is none. A customer listed for
    // species 3 and 5 with an order on 7 is refused, even if the representative has 7.
    if (q.IsEmpty()) {
        Sql(v, {"SELECT * FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES", "WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA",
                "AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"});
        v.ParamByName("CODIGO_REPRESENTANTE").SetAsFloat(representante);
    } else {
        Sql(v, {"SELECT /*PRG# 0263*/ * FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA", "   AND CODIGO_CLIENTE = :CLIENTE"});
        v.ParamByName("CLIENTE").SetAsFloat(cliente);
    }
    v.ParamByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
    v.Open();
    if (!v.IsEmpty()) return;
    vcl::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", vcl::mtError, {vcl::mbOK}, 0);
    // The species box and its button are opened before the abort so the user can correct the
    // refused species at once.
    DBEdit11->SetEnabled(true);
    DBEdit11->ReadOnly = false;
    DBEdit11->Color = vcl::clWhite;
    B_EspeciePagamento->SetEnabled(true);
    if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
    // EAbort is the silent exception by convention, so the activation stops with no second message
    // after the one above.
    throw rtl::EAbort();
}

// Reopens the query for the order's current company and customer, so both must be set on the order
// before the call. The query is refreshed for existing orders too, but only an order being
// inserted receives the defaults.
void TF_DigitacaoPedidoDetalhe::buscaModalidadeFretePadrao() {
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    Q_ModalidadePadrao->ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    Q_ModalidadePadrao->Open();
    if (Q_ModalidadePadrao->IsEmpty() || !Inserindo()) return;
    Q_ModalidadePadrao->First();
    const rtl::Variant modalidade = Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE").Value();
    dblkModalidadeFrete->SetKeyValue(modalidade);
    MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetValue(modalidade);
    // Called by hand after the field is written, because the handler reads the mode from
    // MainTable. It also settles whether the charge box is enabled, which the next test looks at.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    // The default is withheld only when the box is both disabled and read-only; one of the two
    // alone does not stop it. Anything other than 1 in the default is stored as 0.
    if (!(!chkCobrarFrete->Enabled() && chkCobrarFrete->ReadOnly))
        MainTable->FieldByName("COBRAR_FRETE_VENDA").SetAsFloat(Campo(Q_ModalidadePadrao, "COBRAR_FRETE_VENDA") == 1 ? 1 : 0);
}

// Only modes 0 and 3 leave the freight charge open to the user; every other mode sets the flag to
// 0 and disables the box.
void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(rtl::TObject* Sender) {
    const double modalidade = Campo(MainTable, "CODIGO_MODALIDADE_FRETE");
    if (modalidade != 0 && modalidade != 3) {
        // An empty flag is written too: the order is stored as not charging.
        if (MainTable->FieldByName("COBRAR_FRETE_VENDA").IsNull() || Campo(MainTable, "COBRAR_FRETE_VENDA") != 0) {
            // Must come before the write, as a dataset field accepts a value only in edit or
            // insert state. The test above keeps an order whose flag is already 0 from being put
            // into edit for nothing.
            EditaCabecalho();
            MainTable->FieldByName("COBRAR_FRETE_VENDA").SetAsFloat(0);
        }
        chkCobrarFrete->SetEnabled(false);
    } else {
        // A closed order keeps the box disabled even in modes 0 and 3.
        chkCobrarFrete->SetEnabled(Campo(MainTable, "FECHADO") == 0);
    }
    // Brings the freight amount box into line with the flag even when this method did not change
    // it.
    cxDBCheckBox1PropertiesChange(Sender);
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(rtl::TObject*) {
    // The box also changes when the list closes its query (a refresh after
    // the save): there is no order to follow then.
    if (!MainTable || !MainTable->Active()) return;
    if (Campo(MainTable, "COBRAR_FRETE_VENDA") != 1) {
        edtValorFrete->ReadOnly = true;
        edtValorFrete->Color = vcl::clBtnFace;
        // The amount is cleared only while the order is being edited, so merely showing an order
        // that does not charge freight leaves its stored value alone.
        if (Editando() && Campo(MainTable, "VALOR_FRETE") > 0) MainTable->FieldByName("VALOR_FRETE").SetAsFloat(0);
    } else if (Campo(MainTable, "FECHADO") == 0) {
        edtValorFrete->ReadOnly = false;
        edtValorFrete->Color = vcl::clWhite;
    }
}

// Two switches must agree: the one for the order process by company and client, then the one of
// the order category.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (!U_KORVA::ConsultaSefazProcesso("PEDIDO", Campo(MainTable, "CODIGO_EMPRESA"),
                                        Campo(MainTable, "ID_ENTIDADE_CLIENTE")))
        return false;
    // Category 0 means there is no category to ask, so the first switch decides alone.
    if (categoriaPedido == 0) return true;
    db::TQuery q(nullptr);
    // A category with no flag set counts as 1 and keeps the check on; a flag of any other value,
    // or a category that does not exist, gives no row and turns it off.
    Sql(q, {"SELECT 1", "  FROM KORVA_VEN.CATEGORIA_PEDIDO C", " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA_PEDIDO",
            "   AND NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1"});
    q.ParamByName("CATEGORIA_PEDIDO").SetAsFloat(categoriaPedido);
    q.Open();
    return !q.IsEmpty();
}

// Returns a team code only when the choice is unambiguous, and an empty string when there is no
// team or more than one.
std::string TF_DigitacaoPedidoDetalhe::buscaEquipeVendaUsuario(double codigoRepresentante) {
    db::TQuery q(nullptr);
    // A representative code of 0 makes decode compare the column with itself, which lifts that
    // filter and leaves the teams of the connected database user. The count covers distinct team
    // codes over the whole result, so the first row is enough to know it.
    Sql(q, {"SELECT distinct eqp.id_equipe_venda, ", "       eqp.codigo_equipe_venda, ", "       eqp.descricao, ",
            "       count(distinct eqp.codigo_equipe_venda) over() qtde",
            "  FROM korva_ven.equipe_venda eqp, korva_ven.equipe_venda_membro eqp_membro,",
            "       korva_ven.equipe_venda_usuario eqp_usuario",
            " WHERE eqp_membro.id_equipe_venda = eqp.id_equipe_venda",
            "   AND eqp_usuario.id_equipe_venda = eqp.id_equipe_venda",
            "   AND eqp_membro.codigo_representante = decode(:codigo_representante, 0, eqp_membro.codigo_representante, "
            ":codigo_representante) ",
            "   AND eqp_usuario.username        = USER "});
    q.ParamByName("codigo_representante").SetAsFloat(codigoRepresentante);
    q.Open();
    if (q.IsEmpty() || Campo(&q, "qtde") != 1) return "";
    return q.FieldByName("codigo_equipe_venda").AsString();
}

// The abort after the message keeps the request from running for an order without a customer.
void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(rtl::TObject*) {
    if (MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull()) {
        vcl::MessageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", vcl::mtInformation, {vcl::mbOK}, 0);
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        throw rtl::EAbort();
    }
    // The request is reached through a pointer that may be unset; the click then does nothing.
    if (U_DigitacaoPedidoDetalhe::SolicitaCredito) U_DigitacaoPedidoDetalhe::SolicitaCredito(*this);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(db::TDataSet& DataSet) {
    // A column that is absent or not numeric makes the cast yield null and is skipped, so the
    // query may leave some of these out. The format changes only the displayed text.
    for (const char* c : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = "###,###0.00";
}

// True only for an order that has an origin order and no outbound note of type 1 in situation 'A'.
// One such note is enough for false, whatever the state of the order's other notes.
bool TF_DigitacaoPedidoDetalhe::pedidoFilhoSemNotaAutorizada() {
    if (MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
    db::TQuery q(nullptr);
    // The order's outbound notes are found by the order: its row counts
    // them, it does not hold their key.
    Sql(q, {"select 1 nota ", "  from korva_nfe.nota_fiscal n, korva_mat.nota_saida ns ",
            " where ns.sequencial_pedido = :sequencial_pedido ", "   and n.id_nota_fiscal = ns.id_nota_fiscal ",
            "   and n.tipo_documento = 1   ", "   and n.situacao = 'A'     "});
    q.ParamByName("sequencial_pedido").SetValue(MainTable->FieldByName("sequencial_pedido").Value());
    q.Open();
    return q.IsEmpty();
}
