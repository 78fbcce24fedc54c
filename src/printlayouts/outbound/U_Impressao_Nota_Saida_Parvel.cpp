#include "printlayouts/outbound/U_Impressao_Nota_Saida_Parvel.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "printlayouts/outbound/FormaParcelas.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Parvel {

using namespace ImpressaoComum;
using FormaParcelas::E;
using FormaParcelas::Forma;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kMascara = "###,###,##0.00";
const char* const kCat = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

const db::TField& F(const Registro& r, const char* campo) { return r.Dados->FieldByName(campo); }
bool Kg(const Registro& r) { return F(r, "CODIGO_UNIDADE_MEDIDA").AsString() == "KG"; }

std::unique_ptr<db::TQuery> Consulta(const std::vector<std::string>& linhas) {
    return std::unique_ptr<db::TQuery>(NovaQuery(nullptr, linhas));
}

// Line 59: the ICMS taken off a public-body sale, or the reduced bases by rate.
void LinhaIcms(Nota& n) {
    rdprint::TRDprint& rd = n.RDprint;
    n.Linha = 59;
    if (n.Numero("VENDA_ORGAO_PUBLICO") != 0) {
        auto q = Consulta({" SELECT SUM(V.VALOR_ICMS) VALOR_ICMS",
                           "   FROM (",
                           "          SELECT ROUND(((IP.BASE_CALCULO - ROUND((IP.BASE_CALCULO * (IG.REDUCAO/100)),2)) * "
                           "(IG.ALIQUOTA / 100 )),2) VALOR_ICMS",
                           "            FROM KORVA_VEN.ITEM_GRUPO_ICMS IG,   ",
                           "                 KORVA_MAT.ESTADO ES,            ",
                           "                 KORVA_VEN.ITEM_SAIDA_PRODUTO IP,",
                           "                 KORVA_MAT.NOTA_SAIDA NS,        ",
                           "                 KORVA_VEN.PEDIDO PE,            ",
                           "                 KORVA_FIN.CLIENTE CL,           ",
                           "                 KORVA_VEN.PRODUTO PR            ",
                           "           WHERE IP.SEQUENCIAL_NOTA_SAIDA       = :sequencial_nota_saida         ",
                           "             AND PR.SEQUENCIAL_PRODUTO          = IP.SEQUENCIAL_PRODUTO          ",
                           "             AND NS.SEQUENCIAL_NOTA_SAIDA       = IP.SEQUENCIAL_NOTA_SAIDA       ",
                           "             AND ES.UF                          = CL.UF                          ",
                           "             AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO ",
                           "             AND IG.SEQUENCIAL_GRUPO_ICMS       = PR.SEQUENCIAL_GRUPO_ICMS       ",
                           "             AND CL.CODIGO_CLIENTE              = NS.CODIGO_CLIENTE              ",
                           "             AND IG.DESTINO                     = ES.CODIGO_REGIAO_UF            ",
                           "             AND NS.SEQUENCIAL_PEDIDO           = PE.SEQUENCIAL_PEDIDO           ",
                           "             AND IG.ALIQUOTA                     > 0 ",
                           "        )V"});
        q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        if (!q->IsEmpty() && q->FieldByName("VALOR_ICMS").AsFloat() > 0)
            Escreve(rd, 59, 2, "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", q->FieldByName("VALOR_ICMS").AsFloat()),
                    Comp12);
    } else {
        auto q = Consulta({" SELECT V.ALIQUOTA,",
                           "        'Base C.Reduz.' || V.aliquota || '%.R$' OBSERVACAO, ",
                           "        SUM(V.BASE_CALCULO) BASE_CALCULO",
                           "   FROM (",
                           "          SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO",
                           "            FROM KORVA_VEN.ITEM_GRUPO_ICMS,",
                           "                 KORVA_MAT.ESTADO,",
                           "                 KORVA_VEN.ITEM_SAIDA_PRODUTO,",
                           "                 KORVA_MAT.NOTA_SAIDA,",
                           "                 KORVA_VEN.PEDIDO,",
                           "                 KORVA_FIN.CLIENTE,",
                           "                 KORVA_VEN.PRODUTO,",
                           "                 KORVA_FIS.TRIBUTACAO_SAIDA ",
                           "           WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                           "             AND PRODUTO.SEQUENCIAL_PRODUTO                  = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO ",
                           "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA ",
                           "             AND ESTADO.UF                                   = CLIENTE.UF ",
                           "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ",
                           "             AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
                           "             AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE ",
                           "             AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF ",
                           "             AND NOTA_SAIDA.SEQUENCIAL_PEDIDO                = PEDIDO.SEQUENCIAL_PEDIDO ",
                           "             AND RTRIM(TRIBUTACAO_SAIDA.OBSERVACOES) IS NOT NULL ",
                           "             AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
                           "             AND TRIBUTACAO_SAIDA.ALIQUOTA > 0 ",
                           "             AND ITEM_GRUPO_ICMS.REDUCAO   > 0 ",
                           "        )V GROUP BY ALIQUOTA "});
        q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        int deslocamento = 0;
        for (; !q->Eof(); q->Next()) {
            Escreve(rd, 59, 2 + deslocamento, q->FieldByName("observacao").AsString(), Comp17);
            Escreve(rd, 59, 15 + deslocamento, CompletaEsquerda(Mascara(kMascara, q->FieldByName("base_calculo").AsFloat()), 10),
                    Comp17);
            deslocamento = 25;
        }
    }
    n.Linha = 60;
}

// The ICMS line, then the groups' observations off a whole base in slices
// of 70, and the authorisation text of a note of several sheets.
void AposItens(Nota& n, int P) {
    LinhaIcms(n);
    TF_Nota_Faturada& t = n.Tela;
    db::TQuery& obs = *t.Q_Observacao;
    obs.Close();
    obs.SQL().Clear();
    obs.SQL().SetText(t.Q_Observacao_MetodoC->SQL().Text());
    obs.ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    obs.Open();
    if (n.Numero("total_produtos") != n.Numero("BASE_ICMS")) {
        ImpressaoNotaSaida::Observacoes o;
        o.Largura = 70;
        o.Partes = 3;
        o.Coluna = 2;
        o.Estilo = Comp17;
        for (obs.First(); !obs.Eof(); obs.Next())
            ImpressaoNotaSaida::ImprimeObservacaoPartes(n, obs.FieldByName("OBSERVACAO").AsString(), o);
    }
    if (P > 1) Escreve(n.RDprint, 37, 8, kCat);
}

Forma Parvel() {
    Forma M;
    M.Pagina = {72, 83, rdprint::Seis, rdprint::S10cpp, true};
    M.PortaPorTipo = true;
    M.Itens = &TF_Nota_Faturada::Q_Item_Nota_Parvel;
    M.Cabecalho = FormaParcelas::CabecalhoParvel();
    M.CabecalhoPrimeira = {{18, 74, Padrao, FormaParcelas::HoraServidor()}};
    M.Selo = {19, 14};
    M.LinhaParcelas = 21;
    M.ColunasParcela = {{8, 19}, {34, 45}, {60, 71}};
    M.Folhas = FormaParcelas::Folhas(11, 24);
    // A product sold by the kilo names its quantity after the description
    // and shows its weight; any other its quantity.
    M.Produto = {
        {0, 2, Comp12, E("CODIGO_PRODUTO", "#####", 5)},
        {0, 8, Comp12,
         Escolhe(Kg, Junta({Campo("DESCRICAO", 20), Fixo(" - "), Valor("QUANTIDADE", "00#.###")}), Campo("DESCRICAO", 27))},
        {0, 31, Comp12, Campo("CODIGO_NATUREZA_OPERACAO", 25)},
        {0, 36, Comp12, Campo("CODIGO_CLASSIFICACAO", 4)},
        {0, 40, Comp12, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 44, Comp12, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 45, Comp12, Escolhe(Kg, E("PESO_LIQUIDO", "##,###.000", 12), E("QUANTIDADE", "##,###.000", 12))},
        {0, 55, Comp12, E("VALOR_UNITARIO", kMascara, 9)},
        {0, 65, Comp12, E("TOTAL_ITEM", kMascara, 10)},
    };
    M.ProdutoSemSuframa = {{0, 76, Comp12, E("ALIQUOTA_ICMS", "#0", 2)}};
    M.EstiloTexto = Comp12;
    M.EstiloObservacao = Comp17;
    M.ColunaSelo = 8;
    M.ColunaTexto = 8;
    M.Continuacao = {{37, 8, Comp12, Fixo(kCat)}};
    const std::string d(10, '*');
    FormaParcelas::Asteriscos(M, {{47, 49}, {2, 20, 36, 50, 67}, 52, {{2, std::string(20, '*')}, {53, d}, {63, "**"}, {67, d}},
                                  54, {2, 44, 63, 67}, 56, {2, 15, 33, 44, 57, 71}});
    M.MarcaContinua = {65, 13};
    M.Rodape = {
        {69, 24, Comp17, Campo("NOME_CLIENTE", 60)},
        {69, 57, Padrao, E("valor_total", "#0.00", 10)},
        {69, 71, Expandido, Numero("000000")},
    };
    M.AposItens = AposItens;
    FormaParcelas::DefineTotais(M, {47, {3, 20, 70}, 49, {3, 36, 50, 70}, 52, {2, 50, 53, 65}, Comp12, 54,
                                    {2, 44, 63, 66}, 56, {6, 19, 33, 56, 70}});
    // The seller and the order under the volumes.
    M.Totais.insert(M.Totais.end(), {
        {57, 13, Comp17,
         Junta({Fixo("Vendedor: "), Campo("NOME_FANTASIA_REPRESENTANTE", 30), Campo("FONE_REPRESENTANTE")})},
        {58, 7, Comp17, Campo("Numero_Pedido")},
        {58, 28, Comp17, Campo("codigo_representante")},
        {58, 35, Padrao, Junta({Fixo("Seq."), Valor("ORDEM_CARREGAMENTO", "000")})},
    });
    M.MarcaUltima = {65, 13};
    // Four to a line from the counter (one lower on a note of several sheets).
    M.Classificacoes = [](Nota& n, db::TDataSet& ncm, int P) {
        if (P > 1) ++n.Linha;
        ImprimeClassificacoes(n.RDprint, ncm, n.Linha, {2, 18, 34, 50}, 8, Comp17);
    };
    return M;
}

}  // namespace

void ImpressaoNotaSaidaParvel(TF_Nota_Faturada** F) {
    static const Forma forma = Parvel();
    FormaParcelas::Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Parvel
