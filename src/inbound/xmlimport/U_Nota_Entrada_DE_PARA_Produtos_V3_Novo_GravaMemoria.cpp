// The posting's grouping of the items: a run of items of one own product
// and one remittance note becomes one record of RxMemoryDataAux, the line
// an item record is written from.
#include <map>
#include <tuple>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

using U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML;

namespace {

using oraemu::Decimal;

const char* const Aliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};
// Summed over the group; the retained-ST and FCP rates too, as the amounts.
const char* const Somas[] = {"BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS",
                             "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BaseCalculoIcms", "ValorIcms",
                             "DescontoItem", "DespesasAcessorias", "ALIQUOTA_ICMS_ST_RETIDO",
                             "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
                             "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
                             "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"};

Decimal Num(const db::TDataSet& d, const char* c) { return Decimal::Of(d.FieldByName(c).AsFloat()); }
double Chave(const db::TDataSet& d, const char* c) {
    return rtl::StrToFloatDef(rtl::Trim(d.FieldByName(c).AsString()), 0);
}
bool Agrupado(const db::TDataSet& d) {
    const db::TField& f = d.FieldByName("AgruparMaterial");
    return !f.IsNull() && !f.AsString().empty() && f.AsBoolean();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AgrupaItensGravacao() {
    db::TDataSet& d = *RxMemoryData;
    db::TDataSet& g = *RxMemoryDataAux;
    RxMemoryData->SortOnFields("ProdutoPara; AgruparMaterial", false);
    g.Close();
    RxMemoryDataAux->CreateDataSet();
    db::TQuery& cat = *q_CategoriaEntrada;
    auto opcao = [&cat](const char* c) {
        return cat.Active() && cat.FindField(c) ? cat.FieldByName(c).AsInteger() : 0;
    };
    const bool exigeQuantidade = opcao("DEVOLUCAO") == 0 && opcao("NOTA_COMPLEMENTO") == 0;
    const bool cte = TipoDocumentoXML == "CTe";
    d.First();
    while (!d.Eof()) {
        const double produto = Chave(d, "ProdutoPara"), remessa = Chave(d, "SequencialNotaSaida");
        FormatoIcmsStRetido = rtl::Variant();
        if (exigeQuantidade && d.FieldByName("QuantidadeConvertida").AsFloat() == 0 && !Agrupado(d))
            throw rtl::Exception("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                                 "que a quantidade esteja preenchida! Por Favor Verifique os itens!");
        g.Append();
        for (const char* c : {"id_item", "ProdutoPara", "DescricaoProdutoPara", "FatorConversao", "QuantidadeConvertida",
                              "QuantidadeCompra", "AplicacaoDireta", "QtdeCxPc"})
            g.FieldByName(c).SetValue(d.FieldByName(c).Value());
        btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
        if (vImpostoEntradaAutomatico)
            for (const char* c : {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS"})
                g.FieldByName(c).SetValue(d.FieldByName(c).Value());
        if (vRealizaApontamentoRetornoNotaRemessa == 1)
            g.FieldByName("SequencialNotaSaida").SetValue(d.FieldByName("SequencialNotaSaida").Value());
        std::map<std::string, Decimal> aliquota, soma;
        if (cte)
            for (const char* c : Aliquotas) aliquota[c] = Num(d, c);
        Decimal valor, qtde, convertida, reducao;
        rtl::Variant formatoUltimo;
        for (; !d.Eof() && Chave(d, "ProdutoPara") == produto && Chave(d, "SequencialNotaSaida") == remessa; d.Next()) {
            valor = valor + Num(d, "ProdutoValor");
            const bool agrupado = Agrupado(d);
            if (agrupado) {
                qtde = Num(d, "ProdutoQtde");
                convertida = Num(d, "QuantidadeConvertida");
            } else {
                qtde = qtde + Num(d, "ProdutoQtde");
                convertida = convertida + Num(d, "QuantidadeConvertida");
            }
            const double almox = d.FieldByName("CodigoAlmoxarifado").AsFloat();
            if (!agrupado || almox > 0) {
                g.FieldByName("CodigoAlmoxarifado").SetValue(d.FieldByName("CodigoAlmoxarifado").Value());
                UltimoAlmoxarifado = almox;
            }
            for (const char* c : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
                if (!agrupado || !d.FieldByName(c).AsString().empty()) g.FieldByName(c).SetValue(d.FieldByName(c).Value());
            if (!agrupado)
                for (const char* c : {"ValorFrete", "CfopPara", "IcmsPara", "CofinsPara", "IpiPara"})
                    g.FieldByName(c).SetValue(d.FieldByName(c).Value());
            if (!cte)
                for (const char* c : Aliquotas) aliquota[c] = Num(d, c);
            reducao = Num(d, "ReducaoIcms");
            for (const char* c : Somas) soma[c] = soma[c] + Num(d, c);
            formatoUltimo = d.FieldByName("FORMATO_ICMS_ST_RETIDO").Value();
        }
        g.FieldByName("ProdutoValor").SetAsFloat(valor.ToDouble());
        g.FieldByName("ProdutoQtde").SetAsFloat(qtde.ToDouble());
        g.FieldByName("QuantidadeConvertida").SetAsFloat(convertida.ToDouble());
        for (const char* c : Aliquotas) g.FieldByName(c).SetAsFloat(aliquota[c].ToDouble());
        g.FieldByName("ReducaoIcms").SetAsFloat(reducao.ToDouble());
        for (const char* c : Somas) g.FieldByName(c).SetAsFloat(soma[c].ToDouble());
        if (vImpostoEntradaAutomatico)
            g.FieldByName("FORMATO_ICMS_ST_RETIDO").SetValue(formatoUltimo);
        else if (soma["ValorIcmsST"].Sign() > 0)
            g.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(1);
        else
            g.FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
        // PIS and COFINS without value take rate × base.
        for (auto [campo, taxa, base] : {std::tuple{"ValorPIS", "AliquotaPis", "BaseCalculoPIS"},
                                         {"ValorCofins", "AliquotaCofins", "BaseCalculoCofins"}})
            if (soma[campo].IsZero() && aliquota[taxa].Sign() > 0)
                g.FieldByName(campo).SetAsFloat(
                    Decimal::Divide(aliquota[taxa] * soma[base], Decimal::Of(int64_t(100))).ToDouble());
        g.FieldByName("ProdutoUnitario").SetAsFloat(qtde.Sign() > 0 ? Decimal::Divide(valor, qtde).ToDouble() : 0);
        g.Post();
        RxMDistribuicaoCusto->SetFiltered(false);
        RxMDistribuicaoCusto->SetFilter("id_item = " + g.FieldByName("id_item").AsString());
        RxMDistribuicaoCusto->SetFiltered(true);
    }
}
