// The cost distribution of a direct-application item: its lines over
// accounts and cost objects, shown for the current item, added and removed
// by hand with the account, cost-object and value checks, and the three
// builders the posting runs when the user distributed nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using xmlimport_detail::EmEdicao;
using xmlimport_detail::Editando;

using xmlimport_detail::DescricaoContaContabil;
using xmlimport_detail::DescricaoObjetoCusto;

namespace {

// A product code as the integer it stands for, 0 for a text that is none.
int64_t Inteiro(const std::string& Texto) { return rtl::StrToInt64Def(rtl::Trim(Texto), 0); }

// Half-even on the decimal value before it becomes a double: 0.125 gives 0.12 and 0.135 gives
// 0.14.
double Arredonda(const oraemu::Decimal& v) { return v.RoundHalfEven(2).ToDouble(); }

// The shares of a builder rounded each to the cent, the last taking what
// the others left of `Inteiro`, so that the lines add up to it (three
// thirds of 100.00 are 33.33, 33.33 and 33.34).
void UltimaLevaOResto(std::vector<oraemu::Decimal>& Partes, const oraemu::Decimal& Inteiro) {
    // back() needs at least one part, so an empty list stays empty and the amount goes to nobody.
    if (Partes.empty()) return;
    oraemu::Decimal outras;
    // The last part's own value is left out of the sum and overwritten below. A single part
    // therefore takes the whole amount, and three parts rounded up to 0.67 out of 2.00 end as
    // 0.67, 0.67 and 0.66.
    for (size_t k = 0; k + 1 < Partes.size(); ++k) outras = outras + Partes[k];
    Partes.back() = Inteiro - outras;
}

}  // namespace

// ---- the current item's lines ---------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraDistribuicao(const std::string& Produto, bool Direta) {
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // A direct item without a product yet has nothing to filter by, so it is treated as not
    // direct. In that case the filter keeps its former state and only the group box is hidden.
    Direta = Direta && !rtl::Trim(Produto).empty();
    if (Direta) xmlimport_detail::FiltraPorProduto(dist, Produto);
    GBDistribuicao->SetVisible(Direta);
}

// Runs on every move of the item cursor, in the builders' loops too. For a direct item with a
// product it filters the distribution table again, so code that needs all the lines must lift the
// filter after moving the cursor, not before.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataAfterScroll(db::TDataSet& DataSet) {
    const int direta = DataSet.FieldByName("AplicacaoDireta").AsInteger();
    MostraDistribuicao(DataSet.FieldByName("ProdutoPara").AsString(), direta == 1);
    // The direct-application column can be edited only while the item's flag is 0.
    cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing = direta == 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoFilterRecord(db::TDataSet& DataSet, bool& Accept) {
    // Compared as numbers, so "00123" and "123" are the same product, and texts that are no number
    // all count as 0. The result depends on where the item cursor stands.
    Accept = Inteiro(DataSet.FieldByName("ProdutoPara").AsString()) ==
             Inteiro(RxMemoryData->FieldByName("ProdutoPara").AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoAfterOpen(db::TDataSet& DataSet) {
    // A column that is absent or not numeric is skipped. Only the display changes; the stored
    // values keep their decimals.
    for (const char* c : {"Valor", "VALOR_DISTRIBUIDO", "A_DISTRIBUIR", "VALOR_DESPESA", "QUANTIDADE_OS_MANUTENCAO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",0.00";
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoNewRecord(db::TDataSet& DataSet) {
    // Both trip deductions start at 0, so a line that never passes through the trip dialog still
    // has a number in them.
    DataSet.FieldByName("VIAGEM_DESCONTAR_ADIANTAMENTO").SetAsFloat(0);
    DataSet.FieldByName("VIAGEM_DESCONTAR_COMISSAO").SetAsFloat(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoBeforePost(db::TDataSet& DataSet) {
    // Raising here keeps the line from being posted. Only a line with an account needs a value:
    // the blank line BIncluirDistribuicaoClick posts, value 0 and no account, gets through, while
    // a builder's line with an account and a part of 0.00 is refused.
    if (DataSet.FieldByName("Valor").AsFloat() == 0 && DataSet.FieldByName("CodigoContaContabil").AsFloat() > 0)
        throw rtl::Exception("É necessário informar o Valor! ");
}

// The memory tables' edits need no guard of their own.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataBeforeInsert(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataBeforeEdit(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataBeforeDelete(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoBeforeInsert(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoBeforeEdit(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoBeforeDelete(db::TDataSet&) {}

// ---- the account and cost-object checks --------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoContaContabilChange(db::TField& Sender) {
    const std::string conta = rtl::Trim(Sender.AsString());
    // A cleared or zero account is no error. The check ends here and the description already on
    // the line stays.
    if (conta.empty() || conta == "0") return;
    const std::optional<rtl::Variant> descricao = DescricaoContaContabil(conta, CodigoEmpresa);
    // Both ways out stop the change. The multi-CTe import gets an exception carrying the text,
    // with no box to answer; otherwise the user reads the message and the silent abort ends the
    // edit without a second one.
    if (!descricao) {
        const char* texto = "Conta Contábil não existe!";
        if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) throw rtl::Exception(texto);
        vcl::Application->MessageBox(texto, ".:: Informação ::.", vcl::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // The line is reached through the sender because this handler also serves
    // RxMDistribuicaoCustoAux. Writing the description does not run the check again, as the event
    // hangs on the code field.
    db::TDataSet& linha = *Sender.DataSet();
    EmEdicao(linha);
    linha.FieldByName("ContaContabil").SetValue(*descricao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoObjetoCustoChange(db::TField& Sender) {
    // Only a blank code is let through. A "0" is looked up like any other code, which is why
    // InsereLinhaDistribuicao writes the cost object only when it is above 0.
    if (rtl::Trim(Sender.AsString()).empty()) return;
    const std::optional<rtl::Variant> descricao = DescricaoObjetoCusto(rtl::Trim(Sender.AsString()));
    if (!descricao) throw rtl::Exception("Objeto de Custo não existe!");
    db::TDataSet& linha = *Sender.DataSet();
    EmEdicao(linha);
    linha.FieldByName("ObjetoCusto").SetValue(*descricao);
}

// ---- adding and removing lines ------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NovaLinhaDistribuicao() {
    db::TDataSet& item = *RxMemoryData;
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // Append runs RxMDistribuicaoCustoNewRecord and leaves the line in insert state; posting it is
    // up to the caller.
    dist.Append();
    dist.FieldByName("Valor").SetAsFloat(0);
    // These come from the item under the cursor, so the item must be the current one before the
    // call. ProdutoPara is what the filter matches, and together with id_item it is what
    // ValorTotalDistribuicaoDespesa uses to tell the item's lines apart.
    dist.FieldByName("id_item").SetValue(item.FieldByName("id_item").Value());
    dist.FieldByName("ProdutoPara").SetValue(item.FieldByName("ProdutoPara").Value());
    dist.FieldByName("CodigoAlmoxarifado").SetValue(item.FieldByName("CodigoAlmoxarifado").Value());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InsereLinhaDistribuicao(const rtl::Variant& Conta,
                                                                      const std::optional<rtl::Variant>& DescricaoConta,
                                                                      const rtl::Variant& ObjetoCusto,
                                                                      const std::optional<rtl::Variant>& DescricaoObjeto,
                                                                      double Valor) {
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    NovaLinhaDistribuicao();
    // Writing the account runs its check, which brings its description.
    dist.FieldByName("CodigoContaContabil").SetValue(Conta);
    // Written after the code, so a description passed in replaces the one the check found. With
    // nullopt the looked-up text stays.
    if (DescricaoConta) dist.FieldByName("ContaContabil").SetValue(*DescricaoConta);
    // Null, empty and 0 all mean no cost object. The field is then left untouched, since writing 0
    // would make its check look up a code "0".
    if (!ObjetoCusto.IsNullOrEmpty() && ObjetoCusto.AsFloat() > 0)
        dist.FieldByName("CodigoObjetoCusto").SetAsString(rtl::FloatToStr(ObjetoCusto.AsFloat()));
    if (DescricaoObjeto) dist.FieldByName("ObjetoCusto").SetValue(*DescricaoObjeto);
    dist.FieldByName("Valor").SetAsFloat(Valor);
    // The value has to be set by now, because RxMDistribuicaoCustoBeforePost refuses a line that
    // has an account and a value of 0.
    dist.Post();
}

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValorTotalDistribuicaoDespesa() {
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // The walk below would move the cursor off a line still being entered, so during an edit the
    // answer is 0 and not a sum. Callers must ask before they append a line.
    if (!dist.Active() || Editando(dist) || dist.IsEmpty()) return 0;
    db::TDataSet& item = *RxMemoryData;
    // Added up as decimals, so that cents do not pick up binary rounding errors along the way.
    oraemu::Decimal total;
    // The filter matches the product alone, so two items with the same product show each other's
    // lines. The item id keeps those out of the sum.
    for (dist.First(); !dist.Eof(); dist.Next())
        if (dist.FieldByName("id_item").AsInteger() == item.FieldByName("id_item").AsInteger() &&
            dist.FieldByName("ProdutoPara").AsString() == item.FieldByName("ProdutoPara").AsString())
            total = total + oraemu::Decimal::Of(dist.FieldByName("VALOR_DESPESA").AsFloat());
    // The cursor ends on the last line, not on the one it came from.
    dist.Last();
    return total.ToDouble();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(rtl::TObject*) {
    // Taken before NovaLinhaDistribuicao, as the total reads 0 once the new line is in insert
    // state.
    const double distribuido = ValorTotalDistribuicaoDespesa();
    // What remains of the item as the posting will compare it, its freight
    // and ICMS ST included.
    const double restante = (xmlimport_detail::ADistribuirDoItem(*RxMemoryData, ParteComImpostos()) -
                             oraemu::Decimal::Of(distribuido))
                                .ToDouble();
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    NovaLinhaDistribuicao();
    // The column is looked for first, so a category query that is closed or lacks it simply means
    // no trip dialog.
    if (q_CategoriaEntrada->Active() && q_CategoriaEntrada->FindField("UTILIZA_DESPESA_VIAGEM") &&
        q_CategoriaEntrada->FieldByName("UTILIZA_DESPESA_VIAGEM").AsInteger() == 1) {
        // The line is entered in the trip-expense dialog, which shows the
        // item's trip expenses so far and what remains.
        dist.FieldByName("VALOR_DISTRIBUIDO").SetAsFloat(distribuido);
        // With 100.00 to distribute and 30.00 of trip expenses on the item's lines, the dialog
        // gets 30.00 as distributed and 70.00 as remaining.
        dist.FieldByName("A_DISTRIBUIR").SetAsFloat(restante);
        // The guard releases the dialog on every way out, also when ShowModal raises.
        auto* dialogo = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3>(this);
        std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3,
                        void (*)(TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3*)>
            guarda(dialogo, [](TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3* f) { f->Release(); });
        dialogo->ShowModal();
    }
    // The dialog's result is not read; the state of the table decides. If the line was posted or
    // cancelled in the meantime, there is nothing left to post.
    if (!Editando(dist)) return;
    dist.Post();
    // Focusing a control that cannot take the focus raises an error in the VCL, hence the question
    // first. The account column is then selected, ready for typing.
    if (cxGrid5->CanFocus()) cxGrid5->SetFocus();
    cxGridDBDistribuicaoFinanceira->SetFocusedColumn(cxGrid5DBCodigoContaContabil);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(rtl::TObject*) {
    // Delete on an empty table would raise, so the click does nothing there. Otherwise the current
    // line goes without a confirmation.
    if (!RxMDistribuicaoCusto->IsEmpty()) RxMDistribuicaoCusto->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeResultadoDistribuicao(int Tipo, const char* Campo) {
    std::string resultado;
    PesquisaGrade(Tipo, resultado);
    // An empty result leaves the line as it was and does not even put it in edit.
    if (resultado.empty()) return;
    EmEdicao(*RxMDistribuicaoCusto);
    // Written through the field, so the same check runs as for a typed code and fills in the
    // description or refuses the code.
    RxMDistribuicaoCusto->FieldByName(Campo).SetAsString(resultado);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid5DBCodigoContaContabilPropertiesButtonClick(rtl::TObject*,
                                                                                                int) {
    // The search type and the field belong together: 8 with the account here, 9 with the cost
    // object below. The result goes straight into the named field.
    PoeResultadoDistribuicao(8, "CodigoContaContabil");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid5DBCodObjetoCustoPropertiesButtonClick(rtl::TObject*, int) {
    PoeResultadoDistribuicao(9, "CodigoObjetoCusto");
}

// ---- the builders of the posting -----------------------------------------------------------------------

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValorDaParte(const oraemu::Decimal& Rateio,
                                                            const oraemu::Decimal& Base) {
    // Works on the item under the cursor, so the caller must have moved there first.
    return xmlimport_detail::ParteADistribuirDoItem(*RxMemoryData, ParteComImpostos(), Base, Rateio).ToDouble();
}

std::vector<oraemu::Decimal> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PartesDoItem(
    const std::vector<oraemu::Decimal>& Rateios, const oraemu::Decimal& Base) {
    std::vector<oraemu::Decimal> partes;
    for (const oraemu::Decimal& rateio : Rateios) partes.push_back(oraemu::Decimal::Of(ValorDaParte(rateio, Base)));
    // The whole is computed with the same tax setting and base as the parts, so the last line
    // absorbs only their rounding. Without shares the result is empty and no line is created.
    UltimaLevaOResto(partes, xmlimport_detail::ADistribuirDoItem(*RxMemoryData, ParteComImpostos(), Base));
    return partes;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GeraDistribuicaoOrdemCompra() {
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    dist.SetFiltered(false);
    // Tested once, before the loop adds lines of its own, and with the filter off: a single line
    // on any item means the user has distributed something and stops the whole build.
    if (!dist.IsEmpty() || rtl::Trim(Memo_OrdemCompra->Lines.Text()).empty()) return;
    xmlimport_detail::ValoresPesquisa v;
    // Gives the text for the IN list and fills `v` with the values of its parameters, which are
    // bound again for each item below.
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
    if (ordens.empty()) return;
    db::TDataSet& item = *RxMemoryData;
    auto I = [&item](const char* c) { return oraemu::Decimal::Of(item.FieldByName(c).AsFloat()); };
    for (item.First(); !item.Eof(); item.Next()) {
        if (item.FieldByName("AplicacaoDireta").AsInteger() != 1) continue;
        db::TQuery& q = *Q_RateioCusto;
        // One query object serves all the items, so it is closed and its text cleared before the
        // next statement is built.
        q.Close();
        q.SQL().Clear();
        // Per material, account and cost object, the group's share of the
        // material's total over the listed orders: the order items' own cost
        // split for direct orders, else their requests'.
        const std::string descricoes = ", (SELECT E.DESCRICAO FROM KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = "
                                       "X.CODIGO_EMPENHO) DESC_EMPENHO, (SELECT O.DESCRICAO FROM KORVA_GER.OBJETO_CUSTO "
                                       "O WHERE O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO) DESC_OBJETO_CUSTO ";
        // In the request variant the left join keeps order items without a request; they form a
        // group with no account and no cost object. ORDER BY 2, 3 sorts by account and cost
        // object, which also settles which group comes last and takes the rounding difference.
        if (ordemCompraDireta != 0)
            q.SQL().Add("SELECT X.*" +
                        descricoes +
                        "FROM (SELECT ITC.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO, SUM(IT.VALOR) "
                        "VALOR_TOTAL FROM KORVA_MAT.ITEM_COMPRA_CUSTO IT, KORVA_MAT.ITEM_COMPRA ITC WHERE "
                        "IT.ID_ITEM_COMPRA = ITC.ID_ITEM_COMPRA AND ITC.CODIGO_MATERIAL = :codigo_material AND "
                        "ITC.ANO_ORDEM_COMPRA || '/' || ITC.NUMERO_ORDEM_COMPRA IN (" +
                        ordens + ") GROUP BY ITC.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO) X "
                                 "ORDER BY 2, 3");
        else
            q.SQL().Add("SELECT X.*" +
                        descricoes +
                        "FROM (SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) "
                        "VALOR_TOTAL FROM KORVA_MAT.ITEM_COMPRA I LEFT JOIN KORVA_MAT.SOLICITACAO_COMPRA S ON "
                        "S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA WHERE I.CODIGO_MATERIAL = :codigo_material AND "
                        "I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (" +
                        ordens + ") GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO) X ORDER BY 2, 3");
        for (const auto& [nome, valor] : v) q.ParamByName(nome).SetValue(valor);
        q.ParamByName("codigo_material").SetAsString(rtl::Trim(item.FieldByName("ProdutoPara").AsString()));
        q.Open();
        // The share of each group in the material's total, of the whole item.
        oraemu::Decimal soma;
        // The first pass adds up the groups and the second divides by that sum: groups of 300.00
        // and 100.00 give 0.75 and 0.25. A sum of zero skips the second pass, so nothing is
        // divided by zero and the item gets no lines.
        for (q.First(); !q.Eof(); q.Next()) soma = soma + oraemu::Decimal::Of(q.FieldByName("VALOR_TOTAL").AsFloat());
        std::vector<oraemu::Decimal> rateios;
        for (q.First(); !q.Eof() && !soma.IsZero(); q.Next())
            rateios.push_back(
                oraemu::Decimal::Divide(oraemu::Decimal::Of(q.FieldByName("VALOR_TOTAL").AsFloat()), soma));
        const std::vector<oraemu::Decimal> partes = PartesDoItem(rateios, I("ProdutoValor"));
        size_t grupo = 0;
        // The loop is bounded by the parts, not by Eof. There is one part per row in the same
        // order, so `grupo` and the query advance together.
        for (q.First(); grupo < partes.size(); q.Next())
            InsereLinhaDistribuicao(q.FieldByName("CODIGO_EMPENHO").Value(), q.FieldByName("DESC_EMPENHO").Value(),
                                    q.FieldByName("CODIGO_OBJETO_CUSTO").Value(),
                                    q.FieldByName("DESC_OBJETO_CUSTO").Value(), partes[grupo++].ToDouble());
        cxGridDBDistribuicaoFinanceira->SetFocusedColumn(cxGrid5DBCodigoContaContabil);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GeraDistribuicaoMultiCTe() {
    if (!U_Nota_Entrada_Flags::ImportacaoMultiCTe) return;
    RxMDistribuicaoCusto->SetFiltered(false);
    // The one line belongs to the first item, whose id, product and warehouse
    // NovaLinhaDistribuicao copies.
    RxMemoryData->First();
    // The account still goes through its check, which in this mode raises for an unknown code and
    // shows no box. The descriptions passed here then replace the looked-up ones.
    InsereLinhaDistribuicao(rtl::Variant(MultiCte_CONTA), rtl::Variant(MultiCte_DESCR_CONTA_CONTABIL_MC),
                            rtl::Variant(MultiCte_OBJETO_CUSTO), rtl::Variant(MultiCte_DESCR_OBJETO_CUSTO_MC),
                            Arredonda(oraemu::Decimal::Of(RxMemoryData->FieldByName("ProdutoValor").AsFloat())));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GeraDistribuicaoFrete() {
    db::TQuery& cat = *q_CategoriaEntrada;
    // Null when the category query is closed or has no such column, so each use tests the pointer
    // before reading it.
    auto C = [&cat](const char* c) -> db::TField* { return cat.Active() ? cat.FindField(c) : nullptr; };
    if (!C("FRETE") || C("FRETE")->AsInteger() != 1) return;
    db::TDataSet& item = *RxMemoryData;
    // The net value of all the items, direct or not; the lines built below share it out.
    oraemu::Decimal total;
    for (item.First(); !item.Eof(); item.Next())
        total = total + oraemu::Decimal::Of(item.FieldByName("ProdutoValorLiquido").AsFloat());
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // Every freight line is attached to this first item, since NovaLinhaDistribuicao copies from
    // the current one.
    item.First();
    // Unfiltered after the scroll, which shows only the first item's
    // material: a line of any item stops the build.
    dist.SetFiltered(false);
    if (!dist.IsEmpty()) return;
    // Without the column the variant is empty, and InsereLinhaDistribuicao leaves the cost object
    // blank.
    const rtl::Variant objeto = C("OBJETO_CUSTO_FRETE") ? C("OBJETO_CUSTO_FRETE")->Value() : rtl::Variant();
    const bool doReferenciado = C("OBTER_CONTA_DOC_REFERENCIADO") && C("OBTER_CONTA_DOC_REFERENCIADO")->AsInteger() != 0;
    if (doReferenciado) {
        db::TDataSet& doc = *RxMemoryDocRelacionados;
        // rfind at position 0 asks whether the type begins with "E". Only the current related
        // document is looked at, and if it does not fit, the build ends with no line and does not
        // fall back to EMPENHO_FRETE.
        if (!doc.Active() || doc.IsEmpty() || doc.FieldByName("tipo_doc").AsString().rfind("E", 0) != 0) return;
        // The referenced inbound invoice's items by their stock accounts, each
        // by its part of what those items total: the invoice's own total also
        // holds its ICMS ST, freight and other charges, which no item carries.
        // Items of total 0 (an ICMS transfer) have no parts to give.
        foundation_detail::Consulta q;
        // The window sum runs over the rows the joins kept, so an item whose material group has no
        // stock account drops out and the percentages of the rest still add up to 100. NULLIF
        // turns a total of 0 into a null percentage and not a division error.
        q.Linha("SELECT CC.CONTA, I.VALOR_TOTAL / NULLIF(SUM(I.VALOR_TOTAL) OVER (), 0) * 100 PERC")
            .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M,")
            .Linha("       KORVA_MAT.GRUPO_CONTA_CONTABIL G, KORVA_FIS.CONTA_CONTABIL CC")
            .Linha(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .Linha("   AND I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL")
            .Linha("   AND G.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA")
            .Linha("   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO AND CC.CODIGO_CONTA_CONTABIL = G.CONTA_ESTOQUE")
            .Linha(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(doc.FieldByName("sequencial_nota").Value());
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        q.Open();
        // Each account its part rounded to the cent, the last the cent the
        // others' rounding left of the freight.
        std::vector<rtl::Variant> contas;
        std::vector<oraemu::Decimal> partes;
        for (q.First(); !q.Eof(); q.Next()) {
            // Skipped before either list grows, so `contas` and `partes` keep the same length and
            // order.
            if (q.FieldByName("PERC").IsNull()) continue;
            // For a freight of 200.00, an item with 12.5 percent gets 12.5 * 200.00 / 100 = 25.00.
            const oraemu::Decimal parte = oraemu::Decimal::Divide(
                oraemu::Decimal::Of(q.FieldByName("PERC").AsFloat()) * total, oraemu::Decimal::Of(int64_t(100)));
            contas.push_back(q.FieldByName("CONTA").Value());
            partes.push_back(parte.RoundHalfEven(2));
        }
        // The total is rounded first, so the last part also comes out in whole cents: 10.00 over
        // three equal items is 3.33, 3.33 and 3.34.
        UltimaLevaOResto(partes, total.RoundHalfEven(2));
        // One line per invoice item: two items on the same account give two lines. No description
        // is passed, so the account check brings it.
        for (size_t k = 0; k < partes.size(); ++k)
            InsereLinhaDistribuicao(contas[k], std::nullopt, objeto, std::nullopt, partes[k].ToDouble());
        return;
    }
    // With no freight account on the category nothing is built, and the distribution stays empty.
    if (!C("EMPENHO_FRETE") || C("EMPENHO_FRETE")->IsNull()) return;
    InsereLinhaDistribuicao(C("EMPENHO_FRETE")->Value(), std::nullopt, objeto, std::nullopt, Arredonda(total));
}

// ---- binding -------------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaEventosDistribuicao() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // From here on a scroll of the items refreshes the filter, the group box and the editable
    // column.
    RxMemoryData->AfterScroll = rtl::Bind(this, &T::RxMemoryDataAfterScroll);
    RxMemoryData->BeforeInsert = rtl::Bind(this, &T::RxMemoryDataBeforeInsert);
    RxMemoryData->BeforeEdit = rtl::Bind(this, &T::RxMemoryDataBeforeEdit);
    RxMemoryData->BeforeDelete = rtl::Bind(this, &T::RxMemoryDataBeforeDelete);
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    dist.AfterOpen = rtl::Bind(this, &T::RxMDistribuicaoCustoAfterOpen);
    dist.OnFilterRecord = rtl::Bind(this, &T::RxMDistribuicaoCustoFilterRecord);
    dist.OnNewRecord = rtl::Bind(this, &T::RxMDistribuicaoCustoNewRecord);
    dist.BeforePost = rtl::Bind(this, &T::RxMDistribuicaoCustoBeforePost);
    dist.BeforeInsert = rtl::Bind(this, &T::RxMDistribuicaoCustoBeforeInsert);
    dist.BeforeEdit = rtl::Bind(this, &T::RxMDistribuicaoCustoBeforeEdit);
    dist.BeforeDelete = rtl::Bind(this, &T::RxMDistribuicaoCustoBeforeDelete);
    // The auxiliary table shares only the two code checks. The filter, the new-record defaults and
    // the value check belong to the main table alone.
    for (db::TDataSet* t : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux}) {
        t->FieldByName("CodigoContaContabil").OnChange = rtl::Bind(this, &T::RxMDistribuicaoCustoCodigoContaContabilChange);
        t->FieldByName("CodigoObjetoCusto").OnChange = rtl::Bind(this, &T::RxMDistribuicaoCustoCodigoObjetoCustoChange);
    }
    // Called by hand for a table that is already open, whose AfterOpen would not fire again and
    // whose formats would stay unset.
    RxMDistribuicaoCustoAfterOpen(dist);
    BIncluirDistribuicao->OnClick = rtl::Bind(this, &T::BIncluirDistribuicaoClick);
    BExcluirDistribuicao->OnClick = rtl::Bind(this, &T::BExcluirDistribuicaoClick);
    cxGrid5DBCodigoContaContabil->PropertiesAs<vcl::TcxButtonEditProperties>()->OnButtonClick =
        rtl::Bind(this, &T::cxGrid5DBCodigoContaContabilPropertiesButtonClick);
    cxGrid5DBCodObjetoCusto->PropertiesAs<vcl::TcxButtonEditProperties>()->OnButtonClick =
        rtl::Bind(this, &T::cxGrid5DBCodObjetoCustoPropertiesButtonClick);
    // F3 in the distribution grid: the focused column's lookup.
    cxGridDBDistribuicaoFinanceira->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        // The column is read at the moment of the key press, so the lookup follows the focus.
        xmlimport_detail::F3NaColuna(Key, cxGridDBDistribuicaoFinanceira->FocusedColumn());
    };
}
