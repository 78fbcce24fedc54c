// What the posting teaches the database and how it groups the items: the
// supplier's product codes linked to the own materials; a run of items of
// one own product and one remittance note as one record of RxMemoryDataAux,
// the line an item record is written from; the units' conversions and the
// category's CFOP and tax-situation translations the next document maps by.
#include <map>
#include <optional>
#include <tuple>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"


namespace {

using oraemu::Decimal;

// Rates are taken from one item of the group, never added: two items at
// 18 % are a group at 18 %. The retained-ST and FCP rates follow the main
// ones (the older screen's items have none of them).
const char* const Aliquotas[] = {"AliquotaIPI",
                                 "AliquotaPis",
                                 "AliquotaCofins",
                                 "AliquotaIcms",
                                 "AliquotaIcmsST",
                                 "ALIQUOTA_ICMS_ST_RETIDO",
                                 "ALIQUOTA_RED_ICMS_ST_RETIDO",
                                 "ALIQUOTA_CALCULO_FCP_ST",
                                 "ALIQUOTA_CALCULO_FCP_ST_RET"};
// Bases and amounts, summed over the group.
const char* const Somas[] = {"BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS",
                             "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BaseCalculoIcms", "ValorIcms",
                             "DescontoItem", "DespesasAcessorias", "BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
                             "BASE_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"};
// What a group counts: the lines' quantities and the boxes the clerk typed
// on each line, added up over the lines whose quantity counts, or the
// flagged line's own ("Agrupar Qtde").
const char* const Contagens[] = {"ProdutoQtde", "QuantidadeConvertida", "QtdeCxPc"};

using xmlimport_detail::NumeroCampo;
using xmlimport_detail::TextoCampo;
// A field the screen's items lack (the older screen keeps no remittance
// notes, boxes, withheld ST or FCP) reads as nothing and is not carried.
double Chave(const db::TDataSet& d, const char* c) {
    // A missing field, a blank and a text that is no number all read as 0, so no item is refused
    // here. AgrupaItensGravacao compares these results as group keys: items without a remittance
    // note share the key 0 and are then grouped by product alone.
    const db::TField* f = d.FindField(c);
    return f ? rtl::StrToFloatDef(rtl::Trim(f->AsString()), 0) : 0;
}
// Tells whether the data set has the column at all, not whether the current record has a value in
// it. The item set and the group set are asked separately, since a column may exist in just one of
// them.
bool Tem(const db::TDataSet& d, const char* c) { return d.FindField(c) != nullptr; }
bool Agrupado(const db::TDataSet& d) {
    // Null and blank are ruled out before AsBoolean is reached, so an item whose flag was never
    // set counts as not flagged.
    const db::TField& f = d.FieldByName("AgruparMaterial");
    return !f.IsNull() && !f.AsString().empty() && f.AsBoolean();
}

// An IPI situation as the translation stores it: three digits, "049" for none.
std::string SituacaoIPI(const std::string& Codigo) {
    // A code of blanks alone counts as none. The existence test and the write must both use this
    // result: a "49" looked up as it stands would not find the row stored as "049".
    const std::string c = rtl::Trim(Codigo);
    return c.empty() ? "049" : xmlimport_detail::TresDigitos(c);
}

// One translation of the category: the Para code of an existing row
// replaced, else a new row under its own sequence.
struct Traducao {
    // These names are concatenated into the SQL because a table, column or sequence name cannot be
    // a bind parameter. They come from the constants below, while the values from the document are
    // bound.
    const char* Tabela;
    const char* ColunaId;
    const char* Sequencia;
    const char* De;
    const char* Para;
};
// Looks for a row of this category with the given De code. De must already be in its stored form,
// because the comparison is plain equality in the database.
bool ExisteTraducao(const Traducao& t, double Categoria, const rtl::Variant& De) {
    foundation_detail::Consulta q;
    q.Linha(std::string("SELECT 1 FROM ") + t.Tabela + " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND " + t.De +
            " = :DE");
    q.ParamByName("CATEGORIA").SetAsFloat(Categoria);
    q.ParamByName("DE").SetValue(De);
    q.Open();
    return !q.IsEmpty();
}
// Existe is handed in instead of being looked up here, so that a caller can act between the test
// and the write, as the IPI step of GravaMemoriaMapeamento does. It must be the answer for the
// same category and De.
void GravaTraducao(const Traducao& t, double Categoria, bool Existe, const rtl::Variant& De, const rtl::Variant& Para) {
    foundation_detail::Consulta q;
    // Both statements use the same three parameter names, so one set of bindings below serves
    // either. The update touches the Para column alone; the row keeps its id, and a sequence
    // number is drawn just for an insert.
    if (Existe)
        q.Linha(std::string("UPDATE ") + t.Tabela + " SET " + t.Para + " = :PARA")
            .Linha(std::string(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND ") + t.De + " = :DE");
    else
        q.Linha(std::string("INSERT INTO ") + t.Tabela + " (" + t.ColunaId + ", SEQUENCIAL_CATEGORIA_ENTRADA, " + t.De +
                ", " + t.Para + ")")
            .Linha(std::string(" VALUES (") + t.Sequencia + ".NEXTVAL, :CATEGORIA, :DE, :PARA)");
    q.ParamByName("CATEGORIA").SetAsFloat(Categoria);
    q.ParamByName("DE").SetValue(De);
    q.ParamByName("PARA").SetValue(Para);
    q.ExecSQL();
}
// The five strings are matched to the struct by position and share one type, so the compiler would
// accept De and Para swapped. The translation would then be learned backwards.
const Traducao CFOP{"KORVA_MAT.DEPARA_NATUREZA_OPERACAO", "ID_DEPARA_NATUREZA_OPERACAO",
                    "KORVA_MAT.SQ_DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                    "CODIGO_NATUREZA_OPERACAO_PARA"};
const Traducao ICMS{"KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA", "ID_DEPARA_ST", "KORVA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA",
                    "CODIGO_ST_DE", "CODIGO_ST_PARA"};
const Traducao IPI{"KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI", "ID_DEPARA_ST_IPI", "KORVA_MAT.SQ_DEPARA_ST_IPI",
                   "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA"};
const Traducao PISCOFINS{"KORVA_MAT.DEPARA_ST_PIS_COFINS", "ID_DEPARA_ST_PIS_COFINS", "KORVA_MAT.SQ_DEPARA_ST_PIS_COFINS",
                         "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA"};

// Blank text becomes a null variant, not 0. Any other text must be a number, as StrToFloat raises
// on what it cannot convert.
rtl::Variant Numero(const std::string& Texto) {
    return Texto.empty() ? rtl::Variant() : rtl::Variant(rtl::StrToFloat(Texto));
}

}  // namespace

// Turns the items of RxMemoryData into the group records of RxMemoryDataAux in one pass. The outer
// loop opens a record on the first item of a run, the inner loop reads the run to its end, and the
// totals are written after that.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AgrupaItensGravacao() {
    db::TDataSet& d = *RxMemoryData;
    db::TDataSet& g = *RxMemoryDataAux;
    // Brings the items of one product next to each other. The grouping depends on it, because a
    // group ends at the first item with another key and is not reopened.
    RxMemoryData->SortOnFields("ProdutoPara; AgruparMaterial", false);
    // The group set is built anew at each call, so groups of an earlier call do not mix with
    // these.
    g.Close();
    RxMemoryDataAux->CreateDataSet();
    db::TQuery& cat = *q_CategoriaEntrada;
    // An option counts as 0 when the category query is not open or does not have the column.
    auto opcao = [&cat](const char* c) {
        return cat.Active() && cat.FindField(c) ? cat.FieldByName(c).AsInteger() : 0;
    };
    const bool exigeQuantidade = ExigeQuantidadeGravacao(opcao("DEVOLUCAO"), opcao("NOTA_COMPLEMENTO"));
    const bool cte = TipoDocumento() == "CTe";
    d.First();
    while (!d.Eof()) {
        const double produto = Chave(d, "ProdutoPara"), remessa = Chave(d, "SequencialNotaSaida");
        FormatoIcmsStRetido = rtl::Variant();
        // Tested on the run's first item, before a record is appended for it. A flagged item may
        // have a zero quantity, and the test is skipped altogether when the category's options do
        // not demand one.
        if (exigeQuantidade && d.FieldByName("QuantidadeConvertida").AsFloat() == 0 && !Agrupado(d))
            RecusaCampo("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                        "que a quantidade esteja preenchida! Por Favor Verifique os itens!",
                        "Informação");
        g.Append();
        // Taken while the cursor is still on the run's first item, so the group's id_item and
        // conversion factor are that item's. The cost distribution filter at the end of the group
        // relies on this id_item.
        for (const char* c : {"id_item", "ProdutoPara", "DescricaoProdutoPara", "FatorConversao", "QuantidadeCompra",
                              "AplicacaoDireta"})
            if (Tem(d, c)) g.FieldByName(c).SetValue(d.FieldByName(c).Value());
        btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
        if (vImpostoEntradaAutomatico)
            for (const char* c : {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS"})
                g.FieldByName(c).SetValue(d.FieldByName(c).Value());
        // The remittance note always takes part in the grouping key, but it is stored on the group
        // just when this setting is on.
        if (vRealizaApontamentoRetornoNotaRemessa == 1)
            g.FieldByName("SequencialNotaSaida").SetValue(d.FieldByName("SequencialNotaSaida").Value());
        std::map<std::string, Decimal> aliquota, soma, conta;
        // Each call overwrites the rates taken before, so the time of the call decides which item
        // they come from.
        auto tomaAliquotas = [&] {
            for (const char* c : Aliquotas)
                if (Tem(d, c)) aliquota[c] = NumeroCampo(d, c);
        };
        // For a CTe the rates are those of the first item; for other documents the call inside the
        // loop leaves those of the last. With items at 18 and then 12, a CTe group gets 18 and
        // another group 12.
        if (cte) tomaAliquotas();
        Decimal valor, reducao;
        // The freight of the items whose quantity counts: every such item's
        // freight is in the document's total, so the group carries their sum.
        std::optional<Decimal> frete;
        rtl::Variant formatoUltimo;
        // This loop is what moves the cursor on. When it ends, d stands on the first item of the
        // next run or at the end, so whatever the group needs from its items must be collected
        // inside.
        for (; !d.Eof() && Chave(d, "ProdutoPara") == produto && Chave(d, "SequencialNotaSaida") == remessa; d.Next()) {
            // The value is summed over flagged items too, unlike the quantity below.
            valor = valor + NumeroCampo(d, "ProdutoValor");
            const bool agrupado = Agrupado(d);
            // A flagged item replaces the count reached so far instead of adding to it. Quantities
            // 10 and 5 followed by a flagged 12 give 10, 15 and then 12.
            for (const char* c : Contagens)
                if (Tem(d, c)) conta[c] = agrupado ? NumeroCampo(d, c) : conta[c] + NumeroCampo(d, c);
            const double almox = d.FieldByName("CodigoAlmoxarifado").AsFloat();
            // An unflagged item always sets the warehouse, even to 0; a flagged one does so just
            // when it has one, so a blank there does not erase what another item gave.
            // UltimoAlmoxarifado follows the last one written and keeps it after the group is
            // done.
            if (!agrupado || almox > 0) {
                g.FieldByName("CodigoAlmoxarifado").SetValue(d.FieldByName("CodigoAlmoxarifado").Value());
                UltimoAlmoxarifado = almox;
            }
            // The same rule for the units: a flagged item without a unit leaves the earlier one in
            // place.
            for (const char* c : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
                if (!agrupado || !d.FieldByName(c).AsString().empty()) g.FieldByName(c).SetValue(d.FieldByName(c).Value());
            // The translated codes come from the last unflagged item of the run. A flagged item
            // contributes neither codes nor freight.
            if (!agrupado) {
                for (const char* c : {"CfopPara", "IcmsPara", "CofinsPara", "IpiPara"})
                    g.FieldByName(c).SetValue(d.FieldByName(c).Value());
                frete = frete.value_or(Decimal()) + NumeroCampo(d, "ValorFrete");
            }
            if (!cte) tomaAliquotas();
            // Overwritten at each item, so the last one's reduction stays, for a CTe as well.
            reducao = NumeroCampo(d, "ReducaoIcms");
            // Bases and amounts are added for flagged items too; the flag affects the counts, not
            // the taxes.
            for (const char* c : Somas)
                if (Tem(d, c)) soma[c] = soma[c] + NumeroCampo(d, c);
            // Held in a variable because the cursor has left the run by the time the group's
            // format is written.
            if (Tem(d, "FORMATO_ICMS_ST_RETIDO")) formatoUltimo = d.FieldByName("FORMATO_ICMS_ST_RETIDO").Value();
        }
        g.FieldByName("ProdutoValor").SetAsFloat(valor.ToDouble());
        // Here the group set is the one asked for the column. A count its items did not have is
        // written as zero, since the map creates an empty entry on first access.
        for (const char* c : Contagens)
            if (Tem(g, c)) g.FieldByName(c).SetAsFloat(conta[c].ToDouble());
        const Decimal qtde = conta["ProdutoQtde"];
        for (const char* c : Aliquotas)
            if (Tem(g, c)) g.FieldByName(c).SetAsFloat(aliquota[c].ToDouble());
        // A run of flagged items alone leaves frete without a value, and the field is then not
        // written at all, which differs from a freight of zero.
        if (frete) g.FieldByName("ValorFrete").SetAsFloat(frete->ToDouble());
        g.FieldByName("ReducaoIcms").SetAsFloat(reducao.ToDouble());
        // The sums go in first, as the PIS and COFINS step below may overwrite an amount that came
        // to zero: a rate of 2 on a base of 500 writes 10.
        for (const char* c : Somas)
            if (Tem(g, c)) g.FieldByName(c).SetAsFloat(soma[c].ToDouble());
        // With automatic taxes the last item's format is kept, even when it is null. Otherwise the
        // format follows from the summed ST amount: 1 when it is positive, null when not.
        if (db::TField* formato = g.FindField("FORMATO_ICMS_ST_RETIDO")) {
            if (vImpostoEntradaAutomatico)
                formato->SetValue(formatoUltimo);
            else if (soma["ValorIcmsST"].Sign() > 0)
                formato->SetAsFloat(1);
            else
                formato->Clear();
        }
        // PIS and COFINS without value take rate × base, where the screen
        // asks for it.
        for (auto [campo, taxa, base] : {std::tuple{"ValorPIS", "AliquotaPis", "BaseCalculoPIS"},
                                         {"ValorCofins", "AliquotaCofins", "BaseCalculoCofins"}})
            if (PisCofinsPelaTaxaNoGrupo() && soma[campo].IsZero() && aliquota[taxa].Sign() > 0)
                g.FieldByName(campo).SetAsFloat(
                    Decimal::Divide(aliquota[taxa] * soma[base], Decimal::Of(int64_t(100))).ToDouble());
        // Summed value over counted quantity. Items worth 100, 50 and 30 with a counted quantity
        // of 12 give 180 / 12 = 15. A quantity of zero or less gives 0 and avoids the division.
        g.FieldByName("ProdutoUnitario").SetAsFloat(qtde.Sign() > 0 ? Decimal::Divide(valor, qtde).ToDouble() : 0);
        g.Post();
        // The filter is off while its text changes. After the last group it stays on, so
        // RxMDistribuicaoCusto shows just the rows of that group's id_item until the filter is
        // changed again.
        RxMDistribuicaoCusto->SetFiltered(false);
        RxMDistribuicaoCusto->SetFilter("id_item = " + g.FieldByName("id_item").AsString());
        RxMDistribuicaoCusto->SetFiltered(true);
    }
}

// Prepares the three statements once, then for each item looks up the link between supplier and
// own material and either updates its code or inserts a new link. It moves the cursor of
// RxMemoryData to the end.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaVinculosFornecedor() {
    db::TQuery& busca = *q_buscaMaterialFornecedor;
    xmlimport_detail::PoeSQL(busca, {"SELECT MF.CODIGO_MATERIAL, M.NOME DESCRICAO, MF.CODIGO_MATERIAL_FORNECEDOR,",
                      "       MF.SEQUENCIAL_MATERIAL_FORNECEDOR",
                      "  FROM KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_MAT.MATERIAL M",
                      " WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
                      "   AND MF.CODIGO_MATERIAL = korva.so_numero(:CODIGO_MATERIAL)",
                      "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"});
    // The digits of the supplier's code, unless another link of the same
    // supplier and material holds them already (where the screen guards it).
    const bool guarda = GuardaCodigoFornecedor();
    // The two forms do not have the same parameters: the supplier and the own material are named
    // in the guarded one alone. The binding in the loop therefore depends on the same flag. When
    // the guard finds the code on another link, the update changes no row and raises nothing.
    if (guarda)
        xmlimport_detail::PoeSQL(*Q_AlteraMatFornec,
                  {"BEGIN",
                   "  UPDATE KORVA_MAT.MATERIAL_FORNECEDOR",
                   "     SET CODIGO_MATERIAL_FORNECEDOR = KORVA.SO_NUMERO(:CODIGO_MATERIAL)",
                   "   WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL_MATERIAL_FORNECEDOR",
                   "     AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.MATERIAL_FORNECEDOR X",
                   "                      WHERE X.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                   "                        AND X.CODIGO_MATERIAL = :CODIGO_MATERIAL_PARA",
                   "                        AND X.CODIGO_MATERIAL_FORNECEDOR = KORVA.SO_NUMERO(:CODIGO_MATERIAL));",
                   "END;"});
    else
        xmlimport_detail::PoeSQL(*Q_AlteraMatFornec,
                  {"UPDATE KORVA_MAT.MATERIAL_FORNECEDOR",
                   "   SET CODIGO_MATERIAL_FORNECEDOR = KORVA.SO_NUMERO(:CODIGO_MATERIAL)",
                   " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL_MATERIAL_FORNECEDOR"});
    // The unit is read from the material's own record, not from the document. The material is
    // therefore bound twice, as CODIGO_MATERIAL for the new row and as MATERIAL for the subselect.
    xmlimport_detail::PoeSQL(*Q_InsereMatFornec,
              {"INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR,",
               "       CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)",
               "VALUES (KORVA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :DESCRICAO,",
               "        (SELECT M.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :MATERIAL),",
               "        KORVA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR))"});
    db::TDataSet& d = *RxMemoryData;
    for (d.First(); !d.Eof(); d.Next()) {
        const std::string de = d.FieldByName("ProdutoDe").AsString();
        // Just the digits of the code are stored, so a code like "ABC" would leave nothing to link
        // by and the item is passed over.
        if (U_Geral::SomenteNumeros(de).empty()) continue;
        const std::string para = TextoCampo(d, "ProdutoPara");
        busca.Close();
        busca.ParamByName("CODIGO_MATERIAL").SetAsString(para);
        busca.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
        busca.Open();
        if (!busca.IsEmpty()) {
            // When the supplier has several links to the material, the first row returned is the
            // one compared and changed. If it holds 10, a second row holds 25 and the document
            // says 25, the guarded statement keeps the first from becoming a second 25.
            busca.First();
            if (busca.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString() == de) continue;
            db::TQuery& u = *Q_AlteraMatFornec;
            // In this statement CODIGO_MATERIAL carries the supplier's code, whereas in the insert
            // below it is the own material. The own material goes into CODIGO_MATERIAL_PARA here.
            u.ParamByName("CODIGO_MATERIAL").SetAsString(de);
            u.ParamByName("SEQUENCIAL_MATERIAL_FORNECEDOR")
                .SetValue(busca.FieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR").Value());
            if (guarda) {
                u.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
                u.ParamByName("CODIGO_MATERIAL_PARA").SetValue(busca.FieldByName("CODIGO_MATERIAL").Value());
            }
            u.ExecSQL();
        } else {
            db::TQuery& i = *Q_InsereMatFornec;
            i.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
            // StrToFloat raises on blank or non-numeric text, so an item that reaches the insert
            // must already have its own product.
            i.ParamByName("CODIGO_MATERIAL").SetAsFloat(rtl::StrToFloat(para));
            i.ParamByName("MATERIAL").SetAsString(para);
            i.ParamByName("DESCRICAO").SetAsString(d.FieldByName("DescricaoProdutoPara").AsString());
            i.ParamByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(de);
            i.ExecSQL();
        }
    }
    busca.Close();
}

// Learns from each item in two parts: the unit's conversion factor, then the tax translations of
// the entry category. Each write is preceded by an existence test, so repeating a document
// replaces what was learned instead of duplicating it. Nothing is rolled back here when a step
// raises; that is left to the caller.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaMemoriaMapeamento() {
    const double categoria = double(edt_CategoriaEntrada->Value());
    db::TDataSet& d = *RxMemoryData;
    // A learned unit goes in with unidade_default 0, so it never becomes the material's default
    // and its factor stays open to the update below.
    xmlimport_detail::PoeSQL(*Q_InsereConversao, {"INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (codigo_material, unidade_medida_conversao,",
                                   "       fator_conversao, unidade_default)",
                                   "VALUES (:codigo_material, :unidade_medida_conversao, :fator_conversao, 0)"});
    // The factor of the material's default unit stays as it is.
    xmlimport_detail::PoeSQL(*Q_AtualizaConversao,
              {"UPDATE KORVA_MAT.CONVERSAO_UNIDADE SET fator_conversao = :fator_conversao",
               " WHERE codigo_material = :codigo_material AND unidade_medida_conversao = :unidade_medida_conversao",
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.CONVERSAO_UNIDADE X",
               "                    WHERE X.codigo_material = :codigo_material",
               "                      AND X.unidade_medida_conversao = :unidade_medida_conversao",
               "                      AND X.unidade_default = 1)"});
    for (d.First(); !d.Eof(); d.Next()) {
        const std::string produto = TextoCampo(d, "ProdutoPara");
        // A unit learned is kept as the screen looks it up.
        const std::string unidade = UnidadeConsultada(TextoCampo(d, "UnidadeMedida"));
        // An item without a unit teaches no conversion but still goes on to the translations.
        if (!unidade.empty()) {
            foundation_detail::Consulta q;
            q.Linha("SELECT 1 FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL")
                .Linha("   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO");
            q.ParamByName("CODIGO_MATERIAL").SetAsString(produto);
            q.ParamByName("UNIDADE_MEDIDA_CONVERSAO").SetAsString(unidade);
            q.Open();
            // Both statements use the same parameter names, so the choice is made once and the
            // bindings follow. A default unit also takes the update path, where the statement's
            // own condition leaves its row unchanged.
            db::TQuery& c = q.IsEmpty() ? *Q_InsereConversao : *Q_AtualizaConversao;
            c.ParamByName("codigo_material").SetAsString(produto);
            c.ParamByName("unidade_medida_conversao").SetAsString(unidade);
            c.ParamByName("fator_conversao").SetValue(d.FieldByName("FatorConversao").Value());
            c.ExecSQL();
        }
        // Placed after the conversion on purpose: a flagged item still teaches its unit, but no
        // tax translation. This matches the grouping, which takes the translated codes from
        // unflagged items.
        if (Agrupado(d)) continue;
        // Both CFOP codes are bound as numbers, so "5102" goes in as 5102; the situation codes
        // below stay text and keep their leading zeros.
        const rtl::Variant cfop = Numero(TextoCampo(d, "CfopDe"));
        GravaTraducao(CFOP, categoria, ExisteTraducao(CFOP, categoria, cfop), cfop, Numero(TextoCampo(d, "CfopPara")));
        std::string icms = TextoCampo(d, "IcmsDe");
        // Items without an ICMS situation share the row "000" of the category. Just the De side
        // gets this default; the Para code is stored as the item has it.
        if (icms.empty()) icms = "000";
        GravaTraducao(ICMS, categoria, ExisteTraducao(ICMS, categoria, rtl::Variant(icms)), rtl::Variant(icms),
                      rtl::Variant(TextoCampo(d, "IcmsPara")));
        const std::string ipi = SituacaoIPI(TextoCampo(d, "IpiDe"));
        const bool existeIPI = ExisteTraducao(IPI, categoria, rtl::Variant(ipi));
        // Just a De code new to the category is checked against the fiscal table; one already
        // translated goes straight to its update. The test comes before the write, so an unknown
        // code is not stored as a translation, though this item's conversion, CFOP and ICMS have
        // been written by then.
        if (!existeIPI && ConfereSituacaoIPIMemoria()) {
            foundation_detail::Consulta q;
            // The fiscal table may hold the code as the document gives it
            // ("49") or padded as the translation stores it ("049").
            q.Linha("SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI IN (:CODIGO, :DOCUMENTO)");
            q.ParamByName("CODIGO").SetAsString(ipi);
            q.ParamByName("DOCUMENTO").SetAsString(rtl::Trim(TextoCampo(d, "IpiDe")));
            q.Open();
            if (q.IsEmpty())
                throw rtl::Exception(" - Operação não realizada! A situaçao tributária de IPI(" + ipi +
                                     ") nao esta cadastrada!");
        }
        // The Para side is normalised as well, so an item with no translated IPI situation teaches
        // "049".
        GravaTraducao(IPI, categoria, existeIPI, rtl::Variant(ipi), rtl::Variant(SituacaoIPI(TextoCampo(d, "IpiPara"))));
        // One code serves PIS and COFINS.
        const std::string cofins = TextoCampo(d, "CofinsDe");
        // Unlike ICMS and IPI, a blank code here has no default and teaches nothing.
        if (!cofins.empty())
            GravaTraducao(PISCOFINS, categoria, ExisteTraducao(PISCOFINS, categoria, rtl::Variant(cofins)),
                          rtl::Variant(cofins), rtl::Variant(TextoCampo(d, "CofinsPara")));
    }
}
