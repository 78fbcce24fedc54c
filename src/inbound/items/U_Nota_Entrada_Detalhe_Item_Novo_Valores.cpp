// The inbound item's values: the roundings, the merchandise value and the
// item total, the unit price from the merchandise value, the unit cost over
// the invoice and its chain of complements, the invoice discount against
// the item discounts, the value fields, the credit boxes and the item's
// distributable value. Every amount is computed in exact decimal on the
// decimals the columns hold.
//
// Sound behaviour kept on purpose: the unit price is left unchanged when
// the purchase quantity is 0 or the discount is 100 % (no defined price);
// the walks over the complements remember the invoices seen and stop at one
// already counted, so that invoices complementing each other in a circle
// end the walk instead of hanging the screen.
#include <set>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaCustoMedio.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "oraemu/Decimal.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using oraemu::Decimal;

namespace {


void GravaExato(db::TDataSet& d, const char* campo, const Decimal& v) { d.FieldByName(campo).SetAsFloat(v.ToDouble()); }

// The "0.00" pattern and back: two decimals, halves away from zero on the
// decimal the value reads as.
Decimal Dec2(const Decimal& x) { return x.Round(2); }

int Flag(const db::TDataSet& d, const char* campo) { return int(Numero(d, campo)); }

// One invoice's line of the material, as the unit cost reads it.
struct LinhaCusto {
    Decimal mercadoria, totalProdutosNota, descontosNota, despesasNota, frete, ipi, valorIpi, icms, reducao, diferido,
        pis, cofins, st, stRetido, difal, quantidadeUnd, valorIcms;
    bool monofasica = false;
    int creditaIcms = 0, creditaIpi = 0, creditaPis = 0, creditaCofins = 0, creditaSt = 0;
};

LinhaCusto LeLinha(const db::TDataSet& r) {
    LinhaCusto l;
    l.mercadoria = Valor(r, "VALOR_MERCADORIA");
    l.totalProdutosNota = Valor(r, "TOTAL_PRODUTOS_NOTA");
    l.descontosNota = Valor(r, "DESCONTOS_NOTA");
    l.despesasNota = Valor(r, "DESPESAS_ACESSORIAS_NOTA");
    l.frete = Valor(r, "VALOR_FRETE");
    l.ipi = Valor(r, "IPI");
    l.valorIpi = Valor(r, "VALOR_IPI");
    l.icms = Valor(r, "ICMS");
    l.reducao = Valor(r, "REDUCAO_ICMS");
    l.diferido = Valor(r, "ICMS_DIFERIDO");
    l.pis = Valor(r, "VALOR_PIS_NFE");
    l.cofins = Valor(r, "VALOR_COFINS_NFE");
    l.st = Valor(r, "VALOR_ICMS_ST");
    l.stRetido = Valor(r, "VALOR_ICMS_ST_RETIDO");
    l.difal = Valor(r, "VALOR_DIFERENCIAL_ALIQUOTA");
    l.quantidadeUnd = Valor(r, "QUANTIDADE_UND");
    l.monofasica = U_NotaEntradaCustoMedio::SituacaoMonofasica(rtl::Trim(Texto(r, "CODIGO_SITUACAO_TRIBUTARIA")));
    l.valorIcms = U_NotaEntradaCustoMedio::CreditoIcmsMonofasico(r);
    l.creditaIcms = Flag(r, "CREDITA_ICMS");
    l.creditaIpi = Flag(r, "CREDITA_IPI");
    l.creditaPis = Flag(r, "CREDITA_PIS");
    l.creditaCofins = Flag(r, "CREDITA_COFINS");
    l.creditaSt = Flag(r, "CREDITA_ICMS_ST");
    return l;
}

// What one line adds to the cost: the merchandise with its IPI, freight,
// expenses, ST and DIFAL, less its share of the invoice discount and the
// taxes credited. The merchandise is already net of the item's own
// discount: a line whose invoice's discount is its items' own sum comes
// with no invoice discount to share.
Decimal CustoLinha(const LinhaCusto& r) {
    const Decimal share =
        r.totalProdutosNota.IsZero() ? Decimal() : Decimal::Divide(r.mercadoria * kCem, r.totalProdutosNota);
    const Decimal desconto = Dec2(Decimal::Divide(r.descontosNota * share, kCem));
    const Decimal despesas = Dec2(Decimal::Divide(r.despesasNota * share, kCem));
    const Decimal frete = Dec2(r.frete);
    const Decimal ipi = r.creditaIpi == 1 ? Dec2(U_Geral::Percentual(r.mercadoria, r.ipi)) : Decimal();
    Decimal icms;
    if (r.creditaIcms == 1 && r.monofasica) {
        icms = r.valorIcms;
    } else if (r.creditaIcms == 1) {
        icms = U_NotaEntradaCustoMedio::CreditoIcms(Dec2(r.mercadoria) - desconto, r.reducao, r.icms, r.diferido);
    }
    const Decimal pis = r.creditaPis == 1 ? Dec2(r.pis) : Decimal();
    const Decimal cofins = r.creditaCofins == 1 ? Dec2(r.cofins) : Decimal();
    const Decimal st = r.creditaSt == 1 ? Dec2(r.st) : Decimal();
    // The ST retained earlier enters only where no ST is charged now.
    const Decimal retido =
        r.creditaSt == 1 && r.stRetido.Sign() > 0 && r.st.IsZero() ? Dec2(r.stRetido) : Decimal();
    return Dec2(Dec2(r.mercadoria) + Dec2(r.valorIpi) - ipi - icms - pis - cofins - desconto + despesas + frete + st +
                retido + Dec2(r.difal));
}

// The discounts the invoice's stored items carry, item `SemItem` left out
// (0 leaves none out), plus `DescontoItem`. While it is above 0 the
// invoice's discount is the items' own sum (configurarCampoDesconto).
Decimal DescontosDosItens(const std::string& Base, const rtl::Variant& Nota, double SemItem, double DescontoItem) {
    foundation_detail::Consulta q(Base);
    q.Linha("SELECT /*PRG #1757*/ SUM(NVL(VALOR_DESCONTO_ITEM, 0)) DESCONTOS")
        .Linha("  FROM KORVA_MAT.ITEM_ENTRADA")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada")
        .Linha("   AND (:sequencial_item_entrada = 0 OR SEQUENCIAL_ITEM_ENTRADA <> :sequencial_item_entrada)");
    q.ParamByName("sequencial_nota_entrada").SetValue(Nota);
    q.ParamByName("sequencial_item_entrada").SetAsFloat(SemItem);
    q.Open();
    return Valor(q, "DESCONTOS") + U_Geral::Exato(DescontoItem);
}

// An invoice of the chain: its key, company, party and whether its
// category is a return.
struct Elo {
    rtl::Variant nota, empresa, cliFor, devolucao;
};

// The neighbour of the chain through `q` (complement or origin); false
// when there is none.
bool Vizinho(db::TQuery* q, Elo& e) {
    q->Close();
    q->ParamByName("empresa").SetValue(e.empresa);
    q->ParamByName("sequencial_nota_entrada").SetValue(e.nota);
    q->ParamByName("devolucao").SetValue(e.devolucao);
    q->ParamByName("cli_for").SetValue(e.cliFor);
    q->Open();
    if (q->IsEmpty()) return false;
    e = {q->FieldByName("sequencial_nota_entrada").Value(), q->FieldByName("codigo_empresa").Value(),
         q->FieldByName("cod_cli_for").Value(), q->FieldByName("devolucao").Value()};
    return true;
}

}  // namespace

// ---- the statements ----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::CriaConsultasValores() {
    // The party of an invoice: its customer for a return category, its
    // supplier otherwise.
    Q_NF_Complementar = inbound_detail::ConsultaForm(
        this, "Q_NF_Complementar",
        {"SELECT /*PRG #1757*/ N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE,",
         "       N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE,",
         "       DECODE(NVL(C.DEVOLUCAO, 0), 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) COD_CLI_FOR,",
         "       NVL(C.DEVOLUCAO, 0) DEVOLUCAO",
         "  FROM KORVA_MAT.NOTA_ENTRADA O, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
         " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada",
         "   AND O.CODIGO_EMPRESA = :empresa",
         "   AND N.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
         "   AND N.NOTA_COMPLEMENTO = O.NOTA_ENTRADA AND N.SERIE_COMPLEMENTO = O.SERIE",
         "   AND N.SEQUENCIAL_NOTA_ENTRADA <> O.SEQUENCIAL_NOTA_ENTRADA",
         "   AND DECODE(:devolucao, 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :cli_for",
         "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
         " ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"});
    Q_NF_Origem = inbound_detail::ConsultaForm(
        this, "Q_NF_Origem",
        {"SELECT /*PRG #1757*/ N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE,",
         "       DECODE(NVL(C.DEVOLUCAO, 0), 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) COD_CLI_FOR,",
         "       NVL(C.DEVOLUCAO, 0) DEVOLUCAO",
         "  FROM KORVA_MAT.NOTA_ENTRADA O, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
         " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada",
         "   AND O.CODIGO_EMPRESA = :empresa",
         "   AND N.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
         "   AND N.NOTA_ENTRADA = O.NOTA_COMPLEMENTO AND N.SERIE = O.SERIE_COMPLEMENTO",
         "   AND N.SEQUENCIAL_NOTA_ENTRADA <> O.SEQUENCIAL_NOTA_ENTRADA",
         "   AND DECODE(:devolucao, 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :cli_for",
         "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
         " ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"});
    Q_NF_Item = inbound_detail::ConsultaForm(
        this, "Q_NF_Item",
        {"SELECT /*PRG #1757*/ I.*, N.CODIGO_INDICE, N.DATA_EMISSAO, N.CODIGO_EMPRESA,",
         "       N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,",
         "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA",
         "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N",
         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada",
         "   AND TO_NUMBER(I.CODIGO_MATERIAL) = TO_NUMBER(:codigo_material)",
         "   AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
         " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"});
    // The value of the item's material still to hand out to cost objects:
    // what the item carries, with its share of the invoice discount when
    // neither this item (as edited) nor any other of the invoice has a
    // discount of its own, less what is already distributed. Only the
    // edited item's stored discount is left out of the others: another
    // line of the same material counts like any other item.
    Q_Total_Custo = inbound_detail::ConsultaForm(
        this, "Q_Total_Custo",
        {"SELECT /*PRG #1757*/ I.SEQUENCIAL_ITEM_ENTRADA, NVL(D.VALOR, 0) VALOR_DISTRIBUIDO,",
         "       NVL(ROUND(I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)",
         "                 - CASE WHEN N.TOTAL_PRODUTOS + N.VALOR_SERVICO > 0",
         "                        THEN N.DESCONTOS * ((I.VALOR_TOTAL * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO)) / 100)",
         "                        ELSE 0 END, 2) - NVL(D.VALOR, 0), 0) A_DISTRIBUIR_,",
         "       I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) VALOR_TOTAL, I.VALOR_MERCADORIA,",
         "       NVL(ROUND(I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)",
         "                 - CASE WHEN NVL(O.DESCONTOS_ITENS, 0) + :valor_desconto > 0 OR NVL(N.DESCONTOS, 0) = 0",
         "                          OR NVL(N.TOTAL_PRODUTOS + N.VALOR_SERVICO, 0) = 0 THEN 0",
         "                        ELSE ROUND(N.DESCONTOS * (I.VALOR_MERCADORIA * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO))",
         "                                   / 100, 2) END, 2) - NVL(D.VALOR, 0), 0) A_DISTRIBUIR,",
         "       I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0)",
         "         - CASE WHEN N.TOTAL_PRODUTOS + N.VALOR_SERVICO > 0",
         "                THEN N.DESCONTOS * ((I.VALOR_TOTAL * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO)) / 100)",
         "                ELSE 0 END VLR_AUX",
         "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N,",
         "       (SELECT SUM(VALOR) VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
         "         WHERE SEQUENCIAL_NOTA_ENTRADA = :nota_entrada AND CODIGO_MATERIAL = TO_NUMBER(:material)) D,",
         "       (SELECT SUM(NVL(VALOR_DESCONTO_ITEM, 0)) DESCONTOS_ITENS FROM KORVA_MAT.ITEM_ENTRADA",
         "         WHERE SEQUENCIAL_NOTA_ENTRADA = :nota_entrada",
         "           AND SEQUENCIAL_ITEM_ENTRADA <> NVL(:item, 0)) O",
         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota_entrada",
         "   AND TO_NUMBER(I.CODIGO_MATERIAL) = TO_NUMBER(:material)",
         "   AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Total_CustoBeforeOpen(db::TDataSet&) {
    const db::TDataSet& i = *MainTable;
    Q_Total_Custo->ParamByName("valor_desconto").SetAsFloat(Numero(i, "VALOR_DESCONTO_ITEM"));
    Q_Total_Custo->ParamByName("material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    Q_Total_Custo->ParamByName("nota_entrada").SetValue(i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_Total_Custo->ParamByName("item").SetValue(i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Total_CustoAfterOpen(db::TDataSet&) {
    inbound_detalhe::FormataCampo(Q_Total_Custo, "VALOR_DISTRIBUIDO", ",0.00");
    inbound_detalhe::FormataCampo(Q_Total_Custo, "A_DISTRIBUIR", ",0.00");
}

// ---- roundings -------------------------------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(double VR, int casasDecimais) {
    foundation_detail::Consulta q;
    q.Linha("select /*PRG #1757*/ round(:valor,:casas_decimais) valor from dual");
    q.ParamByName("valor").SetAsFloat(VR);
    q.ParamByName("casas_decimais").SetValue(casasDecimais);
    q.Open();
    return q.FieldByName("valor").AsFloat();
}

double TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(double Vr, uint8_t Casas) {
    return U_Geral::Arredonda(Vr, Casas);
}

// ---- merchandise value, total, unit price ---------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item() {
    db::TDataSet& i = *MainTable;
    const Decimal bruto =
        U_Geral::Exato(Redonda((Valor(i, "QUANTIDADE_CONVERSAO") * Valor(i, "VALOR_UNITARIO_ITEM")).ToDouble(), 2));
    if (Compare(Valor(i, "VALOR_DESCONTO_ITEM"), bruto) > 0) {
        vcl::MessageDlg("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.", vcl::mtWarning,
                        {vcl::mbOK});
        i.FieldByName("VALOR_DESCONTO_ITEM").SetAsFloat(0);
        if (DBEdit17->CanFocus()) DBEdit17->SetFocus();
    }
    const Decimal percentual = Valor(i, "PERCENTUAL_DESCONTO_ITEM");
    const Decimal desconto =
        !percentual.IsZero() ? U_Geral::Percentual(bruto, percentual) : Valor(i, "VALOR_DESCONTO_ITEM");
    if (!bruto.IsZero()) GravaExato(i, "VALOR_MERCADORIA", bruto - desconto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total() {
    db::TDataSet& i = *MainTable;
    // The parts as their columns keep them (to the cent): a merchandise of
    // 5.259,264 is stored as 5.259,26, and the total must agree with it.
    GravaExato(i, "VALOR_TOTAL",
               Dec2(Valor(i, "VALOR_MERCADORIA")) + Dec2(Valor(i, "VALOR_IPI")) + Dec2(Valor(i, "VALOR_ICMS_ST")));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item() {
    db::TDataSet& i = *MainTable;
    const Decimal mercadoria = Valor(i, "VALOR_MERCADORIA"), percentual = Valor(i, "PERCENTUAL_DESCONTO_ITEM"),
                  quantidade = Valor(i, "QUANTIDADE_CONVERSAO");
    if (mercadoria.Sign() <= 0 || Valor(i, "VALOR_UNITARIO_ITEM").Sign() > 0) return;
    if (quantidade.IsZero() || Compare(percentual, kCem) == 0) return;  // no price to derive
    const Decimal bruto = percentual.Sign() <= 0 ? mercadoria + Valor(i, "VALOR_DESCONTO_ITEM")
                                                 : Decimal::Divide(mercadoria * kCem, kCem - percentual);
    GravaExato(i, "VALOR_UNITARIO_ITEM", Decimal::Divide(bruto, quantidade));
}

// ---- unit cost ---------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario() {
    if (!MainEditando()) return;
    db::TDataSet& i = *MainTable;
    db::TDataSet& n = Nota();
    const std::string base = Nota().DatabaseName();
    const rtl::Variant origem = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const double origemNum = Numero(origem);
    rtl::Variant devolucao = 0;
    if (origemNum != 0) {
        const rtl::Variant d =
            U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "DEVOLUCAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                         n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        devolucao = Numero(d);
    }
    Elo e{origem, n.FieldByName("CODIGO_EMPRESA").Value(),
          n.FieldByName(Numero(devolucao) != 0 ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR").Value(), devolucao};

    // Forward to the last complement of the chain.
    std::set<double> vistas{origemNum};
    for (Elo prox = e; Vizinho(Q_NF_Complementar, prox) && vistas.insert(Numero(prox.nota)).second;) e = prox;

    // Backward, summing each invoice's cost of the material down to the
    // first invoice of the chain.
    Decimal total;
    std::vector<Decimal> quantidades;  // of the costed rows, the first invoice's first
    std::set<double> contadas;
    for (;;) {
        contadas.insert(Numero(e.nota));
        if (Numero(e.nota) != origemNum) {
            Q_NF_Item->Close();
            Q_NF_Item->ParamByName("sequencial_nota_entrada").SetValue(e.nota);
            Q_NF_Item->ParamByName("codigo_material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
            Q_NF_Item->Open();
            if (!Q_NF_Item->IsEmpty()) {
                LinhaCusto l = LeLinha(*Q_NF_Item);
                if (DescontosDosItens(base, e.nota, 0, 0).Sign() > 0) l.descontosNota = Decimal();
                CalculaDiferencialAliquota();
                total = Dec2(total + CustoLinha(l));
                quantidades.insert(quantidades.begin(), l.quantidadeUnd);
            }
        } else {
            // The header's totals travel with the item record.
            const std::pair<const char*, const char*> copias[] = {{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                                                  {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                                                  {"DESCONTOS_NOTA", "DESCONTOS"},
                                                                  {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                                                  {"FRETE_NOTA", "FRETE"}};
            for (auto [item, nota] : copias)
                if (db::TField* f = i.FindField(item)) f->SetValue(n.FieldByName(nota).Value());
            LinhaCusto l = LeLinha(i);
            l.totalProdutosNota = Valor(n, "TOTAL_PRODUTOS");
            l.descontosNota = Valor(n, "DESCONTOS");
            if (DescontosDosItens(base, origem, Numero(i, "SEQUENCIAL_ITEM_ENTRADA"), Numero(i, "VALOR_DESCONTO_ITEM"))
                    .Sign() > 0)
                l.descontosNota = Decimal();
            l.despesasNota = Valor(n, "DESPESAS_ACESSORIAS");
            CalculaDiferencialAliquota();
            l.difal = Valor(i, "VALOR_DIFERENCIAL_ALIQUOTA");
            total = Dec2(total + CustoLinha(l));
            quantidades.insert(quantidades.begin(), l.quantidadeUnd);
        }
        if (!Vizinho(Q_NF_Origem, e) || contadas.count(Numero(e.nota))) break;
    }
    const Decimal quantidade = U_NotaEntradaCustoMedio::QuantidadeDaCadeia(quantidades);

    Custo_medio_unit_old = i.FieldByName("VALOR_UNITARIO").Value();
    GravaExato(i, "VALOR_UNITARIO", Decimal::Divide(total, quantidade));
    Custo_medio_unit_new = i.FieldByName("VALOR_UNITARIO").Value();
    if (Numero(Custo_medio_unit_new) > 0) Base_Depreciacao_Bem();
}

// ---- the invoice discount against the item discounts ----------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada, double desconto_item,
                                                                const std::string& gravar_valor) {
    db::TQuery& n = Nota();
    const Decimal soma = DescontosDosItens(n.DatabaseName(), n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(),
                                           sequencial_item_entrada, desconto_item);
    if (F_Nota_Entrada_Detalhe_Novo) Habilita(F_Nota_Entrada_Detalhe_Novo->DBEdit8, soma.IsZero());
    if (gravar_valor == "S") {
        if (n.State() != db::dsEdit && n.State() != db::dsInsert) n.Edit();
        GravaExato(n, "DESCONTOS", soma);
    }
}

TF_Nota_Entrada_Detalhe_Item_Novo::DescontoNota TF_Nota_Entrada_Detalhe_Item_Novo::DescontoNotaAtual() {
    return {Nota().FieldByName("DESCONTOS").Value(),
            F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->DBEdit8->Enabled()};
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VoltaDescontoNota(const DescontoNota& d) {
    db::TQuery& n = Nota();
    if (n.State() != db::dsEdit && n.State() != db::dsInsert) n.Edit();
    n.FieldByName("DESCONTOS").SetValue(d.Valor);
    if (F_Nota_Entrada_Detalhe_Novo) Habilita(F_Nota_Entrada_Detalhe_Novo->DBEdit8, d.Livre);
}

// An item left unsaved: the invoice's discount goes back to the one typed
// by hand while no stored item carries a discount, otherwise it is their sum.
void TF_Nota_Entrada_Detalhe_Item_Novo::DescontoNotaSemOItem() {
    if (!descontoNotaAntes_) return;
    configurarCampoDesconto(0, 0, "N");
    if (descontoNotaAntes_->Livre && F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->DBEdit8->Enabled())
        VoltaDescontoNota(*descontoNotaAntes_);
    else
        configurarCampoDesconto(0, 0, "S");
    descontoNotaAntes_.reset();
}

// ---- the value fields ----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Enter(rtl::TObject*) {
    verificaBoletimNotaEntrada();
    LembraValor("VALOR_UNITARIO_ITEM", valor_unitario_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit(rtl::TObject*) {
    if (Travado(DBEdit3) || !MainEditando()) return;
    valor_unitario_new = ValorOuZero(*MainTable, "VALOR_UNITARIO_ITEM");
    Valor_Total_Item();
    Valor_Total();
    Valor_Unitario();
    AplicaAlteracao(valor_unitario_Old, valor_unitario_new,
                    {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                     chkLiberadoISS, chkLiberadaValorDesoneracao});
}

#define SEIS_CAIXAS chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS, chkLiberadoISS

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Enter(rtl::TObject*) {
    LembraValor("PERCENTUAL_DESCONTO_ITEM", desconto_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit(rtl::TObject*) {
    if (Travado(DBEdit12) || !MainEditando()) return;
    Valor_Total_Item();
    Valor_Total();
    Valor_Unitario();
    AlteraValor("PERCENTUAL_DESCONTO_ITEM", desconto_Old, desconto_New, {SEIS_CAIXAS});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Enter(rtl::TObject*) {
    verificaBoletimNotaEntrada();
    LembraValor("VALOR_MERCADORIA", valor_total_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit(rtl::TObject*) {
    if (Travado(DBEdit14) || !MainEditando()) return;
    Valor_Total();
    // Without stock movement the merchandise value leaves the unit cost alone.
    const bool estoque = F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Estoque == 1;
    if (estoque) {
        Valor_Unitario();
        Valor_Unitario_Item();
    }
    AlteraValor("VALOR_MERCADORIA", valor_total_Old, valor_total_New, {SEIS_CAIXAS}, estoque);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Enter(rtl::TObject*) { LembraValor("VALOR_IPI", valor_ipi_Old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit(rtl::TObject*) {
    if (Travado(DBEdit15) || !MainEditando()) return;
    Valor_Total();
    Valor_Unitario();
    valor_ipi_New = ValorOuZero(*MainTable, "VALOR_IPI");
    const bool mudou = !Iguais(valor_ipi_Old, valor_ipi_New);
    if (mudou)
        for (vcl::TDBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI}) ResetaCaixa(c);
    // The IPI value moves only the ICMS base and value and the IPI itself.
    const db::TDataSet& i = *MainTable;
    verifica_situacao(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                      Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, !chkLiberadaBaseICMS->Checked(),
                      !chkLiberadoICMS->Checked(), mudou, !chkLiberadoIPI->Checked(), false, false, false, false,
                      false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Enter(rtl::TObject*) {
    valorDescontoOld = MainTable->FieldByName("VALOR_DESCONTO_ITEM").Value();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit(rtl::TObject*) {
    if (Travado(DBEdit17) || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    valorDescontoNew = i.FieldByName("VALOR_DESCONTO_ITEM").Value();
    if (!Iguais(valorDescontoOld, valorDescontoNew)) {
        const double item = Numero(i, "SEQUENCIAL_ITEM_ENTRADA");
        if (!descontoNotaAntes_) descontoNotaAntes_ = DescontoNotaAtual();
        configurarCampoDesconto(item, Numero(valorDescontoNew), "S");
        Valor_Total_Item();
        // A discount above the gross value is dropped: the invoice's
        // discount is then the sum the items carry with the one this item
        // keeps. The refusal focuses this field again, whose Enter re-reads
        // the remembered value, so nothing here may rest on that.
        const double mantido = Numero(i, "VALOR_DESCONTO_ITEM");
        if (mantido != Numero(valorDescontoNew)) configurarCampoDesconto(item, mantido, "S");
        Valor_Total();
        Valor_Unitario();
    }
    AplicaAlteracao(valorDescontoOld, valorDescontoNew, {SEIS_CAIXAS});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Enter(rtl::TObject*) { LembraValor("VALOR_FRETE", valor_frete_Old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit(rtl::TObject*) {
    if (Travado(DBEdit46) || !MainEditando()) return;
    Valor_Total();
    Valor_Unitario();
    AlteraValor("VALOR_FRETE", valor_frete_Old, valor_frete_New, {SEIS_CAIXAS});
}

// ---- credit boxes, ST values, discount left out of the taxes ----------------------------------------------

namespace {
void Credito(TF_Nota_Entrada_Detalhe_Item_Novo& t, vcl::TDBCheckBox* caixa, const char* coluna) {
    db::TQuery* m = t.MainTable;
    if (!m || (m->State() != db::dsEdit && m->State() != db::dsInsert)) return;
    m->FieldByName(coluna).SetValue(caixa->Checked() ? 1 : 0);
    t.Valor_Unitario();
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick(rtl::TObject*) { Credito(*this, cbIcms, "CREDITA_ICMS"); }
void TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick(rtl::TObject*) { Credito(*this, cbIpi, "CREDITA_IPI"); }
void TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick(rtl::TObject*) { Credito(*this, cbPis, "CREDITA_PIS"); }
void TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick(rtl::TObject*) {
    Credito(*this, cbCofins, "CREDITA_COFINS");
}
void TF_Nota_Entrada_Detalhe_Item_Novo::CBICMSSTClick(rtl::TObject*) {
    Credito(*this, CBICMSST, "CREDITA_ICMS_ST");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(rtl::TObject*) {
    if (!MainEditando()) return;
    db::TDataSet& i = *MainTable;
    const int formato = int(Numero(i, "FORMATO_ICMS_ST_RETIDO"));
    if (formato == 1 || formato == 2)
        i.FieldByName("VALOR_ICMS_ST").SetValue(i.FieldByName("VALOR_ICMS_ST_RETIDO").Value());
    Valor_Total();
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(rtl::TObject*) {
    if (!Showing() || !MainEditando()) return;
    for (vcl::TDBCheckBox* c : {SEIS_CAIXAS}) ResetaCaixa(c);
    const db::TDataSet& i = *MainTable;
    verifica_situacao(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                      Texto(i, "SITUACAO_TRIBUTARIA_PIS"), true, true, true, true, true, true, true, true, true, true,
                      false);
}

#undef SEIS_CAIXAS
