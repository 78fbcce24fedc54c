#include "printlayouts/returns/EsqueletoParvel.h"

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"

namespace EsqueletoParvel {

using namespace ImpressaoComum;
using ImpressaoNotaDevolucao::Layout;

namespace {

const db::TDataSet& Cabecalho(const Registro& r) { return r.Auxiliar ? *r.Auxiliar : *r.Dados; }
bool Estrangeiro(const Registro& r) { return Cabecalho(r).FieldByName("TIPO_PESSOA").AsString() == "E"; }

std::vector<std::string> SQLItens(bool ordenada) {
    const std::string d = "DEVOLUCAO_CLIENTE_ITEM.";
    std::vector<std::string> s = {"SELECT DISTINCT " + d + "ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM, "};
    for (const char* n : {"ID_DEVOLUCAO_CLIENTE_NOTA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO",
                          "CODIGO_ALMOXARIFADO", "SEQUENCIAL_CONTA_CORRENTE", "PESO", "SEQUENCIAL_CONTA_CORRENTE_CANC"})
        s.push_back("       " + d + n + " " + n + ", ");
    s.insert(s.end(), {
        "       (CASE WHEN NVL(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, PRODUTO.CODIGO_UNIDADE_MEDIDA) = 'KG' ",
        "             THEN " + d + "PESO * " + d + "VALOR_UNITARIO ",
        "             ELSE " + d + "QUANTIDADE * " + d + "VALOR_UNITARIO END) VALOR_TOTAL_PRODUTO, ",
        "       PRODUTO.CODIGO_PRODUTO, ",
        "       NVL(ITEM_PEDIDO.DESCRICAO_FATURAMENTO, PRODUTO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO, ",
        "       NVL(ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, ",
        "       DECODE(MOD(TRUNC(NA.CODIGO_NATUREZA_REVERSA * 10), 10), 0, TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999'), ",
        "              TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999.9')) CODIGO_NATUREZA_OPERACAO, ",
        "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL, ",
        "       DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA, ",
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ",
        "       ITEM_GRUPO_ICMS.OBSERVACAO, ",
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ",
        "       PRODUTO.EMBALAGEM, ",
        "       ITEM_SAIDA_PRODUTO.DESCONTO, ",
        "       NOTA_SAIDA.NOTA_SAIDA, ",
        "       0 VALOR_DESCONTO ",
    });
    const std::vector<std::string> origem = ImpressaoNotaDevolucao::OrigemItens(
        {"KORVA_VEN.ITEM_PEDIDO", "KORVA_MAT.NATUREZA_OPERACAO NA", "KORVA_FIS.CLASSIFICACAO_FISCAL CF"},
        {"   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO ",
         "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO,ITEM_PEDIDO.SEQUENCIAL_PRODUTO) ",
         "   AND NA.CODIGO_NATUREZA_OPERACAO (+) = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO ",
         "   AND PRODUTO.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL(+) "});
    s.insert(s.end(), origem.begin(), origem.end());
    s.insert(s.end(), {
        "UNION ALL ",
        "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ",
        "       NSD.VALOR VALOR_TOTAL_PRODUTO, ",
        "       NULL CODIGO_PRODUTO, ",
        "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ',",
        "                       'CO', 'DESCONTO CONCEDIDO.......:  ',",
        "                       'SF', 'DESCONTO DE ')||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00')||'% ' || "
        "DECODE(NSD.TIPO, 'SF', '(Art. 84 do anexo I do RICMS)')) DESCRICAO_PRODUTO,",
        "       NULL, NULL, NULL, NULL, NULL, NULL, 0 ALIQUOTA_ICMS, NULL, 0 DESCONTO, 0 NOTA_SAIDA, 0 VALOR_DESCONTO ",
        "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO NSD, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
        " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA ",
        "   AND NSD.TIPO <> 'ES' ",
        "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
        "UNION ALL ",
        "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ",
        "       'Cod. Suframa: ' || CLIENTE.SUFRAMA DESCRICAO_PRODUTO, ",
        "       NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0 ",
        "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN, KORVA_VEN.CATEGORIA_PEDIDO, KORVA_FIN.CLIENTE ",
        " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA ",
        "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
        "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO ",
        "   AND CATEGORIA_PEDIDO.VALIDA_SUFRAMA        = 1 ",
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
        "   AND CLIENTE.SUFRAMA IS NOT NULL ",
        "   AND CLIENTE.DATA_VALIDADE_SUFRAMA >= NOTA_SAIDA.DATA_EMISSAO "});
    if (ordenada) s.push_back("ORDER BY 11, 1 ");
    return s;
}

}  // namespace

Layout Base() {
    Layout L;
    L.Setup = true;
    L.Cabecalho.VolumesDosItens = true;
    L.Cabecalho.Substituicao = false;
    L.Cabecalho.EntidadeInterna = true;
    L.Numero = ImpressaoNotaDevolucao::Numeracao::NotaEntrada;
    L.SemGravacao = {"I", "C"};
    L.AvancaAntes = true;
    L.Obs.Linhas = 0;  // the return's own observation does not print
    L.Tributacao.reset();
    return L;
}

Layout BaseSuframa(int LinhaAntes, int LinhasPorPagina, bool Ordenada) {
    Layout L = Base();
    L.Cabecalho.ValidadeSuframa = true;
    L.SQLItens = [Ordenada] { return SQLItens(Ordenada); };
    L.Itens.Descontos = true;  // rows without product code are discount and SUFRAMA rows
    L.LinhaItens = LinhaAntes;
    L.LinhasContagem = LinhasPorPagina;
    L.LinhasQuebra = LinhasPorPagina;
    L.TesteAntes = false;
    const std::string pontos(43, '.');
    L.Transporte.TextoDe = "DE TRANSPORTE" + pontos;
    L.Transporte.ColunaDe = 8;
    L.Transporte.ColunaValorDe = 65;
    L.Transporte.LarguraDe = 10;
    L.Transporte.TextoPara = "A TRANSPORTAR" + pontos;
    L.Transporte.ColunaPara = 8;
    L.Transporte.ColunaValorPara = 66;
    L.Transporte.LarguraPara = 9;
    L.Transporte.DeContaLinha = false;
    L.Transporte.Regra = ImpressaoComum::RegraDe::Positivo;
    return L;
}

Conteudo CGCRecebedor() {
    return [](const Registro& r) {
        return Estrangeiro(r) ? std::string("00.000.000/0000-00")
                              : CortaCGC(r.Dados->FieldByName("CGC_CLIENTE").AsString(), r.Dados->FieldByName("TIPO_PESSOA").AsString());
    };
}

Conteudo InscricaoRecebedor() {
    return [](const Registro& r) {
        return Estrangeiro(r) ? std::string("ISENTO") : r.Dados->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
    };
}

Conteudo PesoBrutoEstrangeiro() { return Se(Estrangeiro, ValorR("PESO_BRUTO", "###.00", 10)); }

Conteudo CGCTransportadora() {
    return [](const Registro& r) {
        std::string cgc = r.Dados->FieldByName("CGC_TRANSPORTADORA").AsString();
        // No carrier, or none with a tax number: nothing to format.
        if (cgc.empty() || cgc == ".") return cgc;
        return U_KORVA::FormataCNPJ(cgc);
    };
}

Conteudo CodigoNatureza() {
    return [](const Registro& r) {
        const std::string c = rtl::Trim(r.Dados->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString());
        return rtl::Copy(c, 1, 1) + "." + rtl::Copy(c, 2, 15);
    };
}

bool Quilo(const Registro& r) { return r.Dados->FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG"; }

bool SemSuframa(const Registro& r) { return Cabecalho(r).FieldByName("SUFRAMA").AsString().empty(); }

}  // namespace EsqueletoParvel
