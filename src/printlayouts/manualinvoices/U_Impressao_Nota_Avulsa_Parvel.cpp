#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Parvel.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/outbound/FormaParcelas.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Parvel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {
const std::string M = "###,###,##0.00";
}  // namespace

// The two lists' common columns; the products add their classification.
std::vector<std::string> SQLItens(bool Produtos) {
    std::vector<std::string> s = {
        "SELECT",
        "TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO,",
        "'I' TIPO,",
        "NS.CODIGO_PRODUTO,",
        "NS.DESCRICAO,",
        "DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,",
        "DECODE(TRUNC(NS.CODIGO_NATUREZA_OPERACAO - TRUNC(NS.CODIGO_NATUREZA_OPERACAO),1),0,TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999')",
        ",TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999.9')) CODIGO_NATUREZA_OPERACAO,",
        "NS.PESO,",
        "(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
        "NS.VALOR_TOTAL,", "NS.INSS,", "NS.IRRF,", "NS.IPI,", "NS.IPI_VALOR,", "NS.ICMS,",
        "NS.CODIGO_SITUACAO_TRIBUTARIA,", "NS.CODIGO_UNIDADE_MEDIDA,"};
    if (Produtos)
        s.insert(s.end(), {"CF.Codigo_Classificacao Codigo_Classificacao,",
                           "P.Classificacao_Fiscal",
                           "FROM KORVA_MAT.ITEM_NOTA_SERVICO NS,",
                           "KORVA_VEN.PRODUTO P,",
                           "KORVA_FIS.CLASSIFICACAO_FISCAL CF",
                           "WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA",
                           "AND P.Codigo_Produto (+)          = NS.Codigo_Produto",
                           "AND CF.Id_Classificacao_Fiscal(+) = P.Id_Classificacao_Fiscal",
                           "AND NS.TIPO = 'P'",
                           "ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO"});
    else
        s.insert(s.end(), {"0 Codigo_Classificacao,",
                           "'' Classificacao_Fiscal",
                           "FROM KORVA_MAT.ITEM_NOTA_SERVICO NS",
                           "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
                           "AND NS.TIPO = 'S'",
                           "ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO"});
    return s;
}

namespace {

Tabela Asteriscos() {
    Tabela t;
    Estrelas(t, 47, {2, 20, 36, 50, 67}, 10);
    Estrelas(t, 49, {2, 20, 36, 50, 67}, 10);
    Estrelas(t, 52, {2}, 20);
    Estrelas(t, 52, {53, 67}, 10);
    Estrelas(t, 52, {63}, 2);
    Estrelas(t, 54, {2, 44}, 20);
    Estrelas(t, 54, {63}, 2);
    Estrelas(t, 54, {67}, 10);
    Estrelas(t, 56, {2}, 2);
    Estrelas(t, 56, {15, 33, 44, 57, 71}, 10);
    t.push_back({69, 71, Expandido, Numero("000000")});
    return t;
}

const ProdutosEServicos& Areas() {
    static const ProdutosEServicos A = [] {
        ProdutosEServicos a;
        a.SQLProdutos = SQLItens(true);
        a.SQLServicos = SQLItens(false);
        a.Produto = {
            {0, 2, Comp12, Se([](const Registro& r) { return !Nulo("CODIGO_PRODUTO")(r); }, ValorR("CODIGO_PRODUTO", "#####", 5))},
            {0, 31, Comp12, Campo("CODIGO_NATUREZA_OPERACAO", 25)},
            {0, 36, Comp12, Campo("CODIGO_CLASSIFICACAO", 4)},
            {0, 40, Comp12, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
            {0, 44, Comp12, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
            {0, 46, Comp12, ValorR("QUANTIDADE", "00#.###", 7)},
            {0, 55, Comp12, ValorR("VALOR_UNITARIO", M, 9)},
            {0, 65, Comp12, ValorR("VALOR_TOTAL", M, 10)},
            {0, 76, Comp12, Valor("ICMS", "#0")},
        };
        a.Asteriscos = Asteriscos();
        Estrelas(a.AsteriscosServicos, 42, {70}, 6);
        Estrelas(a.AsteriscosServicos, 44, {70}, 6);
        return a;
    }();
    return A;
}

// A text of the observations in pieces of 70 (at most four) from the
// cursor, each on its line; the cursor below the last.
void Pecas70(Nota& n, const std::string& texto) {
    for (int inicio = 1; inicio <= 211; inicio += 70) {
        const std::string peca = rtl::Copy(texto, inicio, 70);
        if (peca.empty()) continue;
        n.Escreve(n.Linha, 2, peca, Comp17);
        ++n.Linha;
    }
}

void Adicional(Nota& n) {
    Pecas70(n, U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_ADICIONAIS").AsString()));
}

std::unique_ptr<db::TQuery> Abre(const Nota& n, const std::vector<std::string>& sql, const char* parametro) {
    return n.Consulta(sql, parametro);
}

std::vector<std::string> DescontoIcms() {
    const std::vector<std::string> desconto = {"(SELECT NVL(SUM(A.PERCENTUAL),0) DESCONTO",
                                               "FROM KORVA_MAT.NOTA_SAIDA_DESCONTO A",
                                               "WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D"};
    auto parte = [&](const char* aliquota, bool iss) {
        std::vector<std::string> s = {
            // A missing base reduction is no reduction: left null, the item's
            // tax would drop out of the sum.
            "SELECT (I.VALOR_TOTAL - (I.VALOR_TOTAL * (NVL(I.REDUCAO_BASE_ICMS,0)/100)) - (I.VALOR_TOTAL * (D.DESCONTO/100)) ) BASE_CALCULO,",
            aliquota, "FROM KORVA_MAT.ITEM_NOTA_SERVICO I,", "KORVA_FIS.SITUACAO_TRIBUTARIA S,"};
        s.insert(s.end(), desconto.begin(), desconto.end());
        s.insert(s.end(), {"WHERE I.SEQUENCIAL_NOTA_SAIDA         = :sequencial_nota_saida",
                           "AND I.CODIGO_SITUACAO_TRIBUTARIA    = S.CODIGO_SITUACAO_TRIBUTARIA"});
        if (iss) s.push_back("AND I.ISS                           > 0");
        return s;
    };
    std::vector<std::string> s = {"SELECT SUM(X.VALOR_ICMS) VALOR_ICMS", "FROM (",
                                  "SELECT (ROUND(V.BASE_CALCULO * V.ALIQUOTA) / 100 ) VALOR_ICMS", "FROM ("};
    const auto icms = parte("I.ICMS ALIQUOTA", false);
    s.insert(s.end(), icms.begin(), icms.end());
    s.insert(s.end(), {"UNION ALL", "SELECT (ITEM.VALOR_TOTAL  - (ITEM.VALOR_TOTAL * (D.DESCONTO/100)) ) BASE_CALCULO,",
                       "ITEM.IPI ALIQUOTA", "FROM KORVA_MAT.ITEM_NOTA_SERVICO ITEM,", "KORVA.CONFIG_KORVA,",
                       "KORVA_FIS.SITUACAO_TRIBUTARIA S,"});
    s.insert(s.end(), desconto.begin(), desconto.end());
    s.insert(s.end(), {"WHERE ITEM.SEQUENCIAL_NOTA_SAIDA      = :sequencial_nota_saida",
                       "AND ITEM.VALOR_TOTAL                > 0",
                       "AND CONFIG_KORVA.RECUPERA_IPI       = 1",
                       "AND ITEM.CODIGO_SITUACAO_TRIBUTARIA = S.CODIGO_SITUACAO_TRIBUTARIA", "UNION ALL"});
    const auto iss = parte("I.ISS ALIQUOTA", true);
    s.insert(s.end(), iss.begin(), iss.end());
    s.insert(s.end(), {")V", ")X"});
    return s;
}

const std::vector<std::string> BaseReduzida = {
    "SELECT V.ALIQUOTA,",
    "'Base Calc.Reduzida' || V.aliquota || '%.R$' OBSERVACAO,",
    "SUM(V.BASE_CALCULO) BASE_CALCULO",
    "FROM (",
    "SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO",
    "FROM KORVA_VEN.ITEM_GRUPO_ICMS,",
    "KORVA_VEN.GRUPO_ICMS,",
    "KORVA_MAT.ESTADO,",
    "KORVA_MAT.ITEM_NOTA_SERVICO,",
    "KORVA_MAT.NOTA_SAIDA,",
    "KORVA_FIN.CLIENTE,",
    "KORVA_VEN.PRODUTO,",
    "KORVA_FIS.TRIBUTACAO_SAIDA",
    "WHERE ESTADO.UF                                   = CLIENTE.UF",
    "AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
    "AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
    "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota",
    "AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE",
    "AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO",
    "AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO",
    "AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF",
    "AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA",
    "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "AND ITEM_NOTA_SERVICO.REDUCAO_BASE_ICMS > 0",
    "AND TRIBUTACAO_SAIDA.ALIQUOTA > 0",
    "AND ITEM_GRUPO_ICMS.REDUCAO   > 0",
    ")V GROUP BY ALIQUOTA"};

const std::vector<std::string> ComProduto = {
    "SELECT DISTINCT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "FROM KORVA_MAT.NOTA_SAIDA,",
    "KORVA_MAT.ITEM_NOTA_SERVICO,",
    "KORVA_FIN.CLIENTE,",
    "KORVA_VEN.PRODUTO",
    "WHERE CLIENTE.CODIGO_CLIENTE                  = NOTA_SAIDA.CODIGO_CLIENTE",
    "AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "AND PRODUTO.CODIGO_PRODUTO                  = ITEM_NOTA_SERVICO.CODIGO_PRODUTO",
    "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota"};

// From line 59 down: the taxes of a public-body sale stated as discounted,
// or the reduced bases, or the additional observation; then the ICMS
// groups' observations.
void Observacoes(Nota& n) {
    n.Linha = 59;
    if (NaoZero("VENDA_ORGAO_PUBLICO")(n.DaNota())) {
        std::unique_ptr<db::TQuery> q = Abre(n, DescontoIcms(), "sequencial_nota_saida");
        if (!q->Eof() && q->FieldByName("VALOR_ICMS").AsFloat() > 0) {
            n.Escreve(n.Linha, 2, "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", q->FieldByName("VALOR_ICMS").AsFloat()),
                      Comp12);
            ++n.Linha;
        }
        // Below its last line: the ICMS observations must not cover it.
        Adicional(n);
    } else {
        std::unique_ptr<db::TQuery> q = Abre(n, BaseReduzida, "sequencial_nota");
        if (q->Eof()) {
            if (Abre(n, ComProduto, "sequencial_nota")->Eof()) Adicional(n);
        }
        for (; !q->Eof(); q->Next(), ++n.Linha) {
            n.Escreve(n.Linha, 2, q->FieldByName("OBSERVACAO").AsString(), Comp17);
            n.Escreve(n.Linha, 29, CompletaEsquerda(Mascara(M, q->FieldByName("BASE_CALCULO").AsFloat()), 10), Comp17);
        }
    }
    std::unique_ptr<db::TQuery> o = n.Consulta(SQLObservacoesIcms(""), "sequencial_nota");
    for (; !o->Eof(); o->Next()) Pecas70(n, U_KORVA::JuntaLinhas(o->FieldByName("OBSERVACAO").AsString()));
}

// Titles three a line from 21, both areas (the products below the titles
// that reach them), then the last page's blocks of the note's own.
void Itens(Nota& n) {
    const int titulos = ImprimeTitulos(n, 21, {{8, 19}, {34, 45}, {60, 71}});
    int servicos = 0;
    ImprimeProdutosEServicos(n, Areas(), titulos, &servicos);
    Observacoes(n);
    const std::string corpo = U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_CORPO").AsString());
    n.Escreve(36, 2, rtl::Copy(corpo, 1, 95), Comp12);
    n.Escreve(37, 2, rtl::Copy(corpo, 96, 95), Comp12);
    if (servicos > 0) {
        n.Escreve(44, 70, CompletaEsquerda(Mascara(M, TotalServicos(n)), 10));
        n.Escreve(42, 70, CompletaEsquerda(Mascara(M, ValorISS(n)), 10));
    }
    n.Escreve(47, 70, CompletaEsquerda(Mascara(M, TotalProdutos(n)), 10));
    n.Linha = 0;
    n.Corpo = 0;
}

// The outbound form's header; a continued page adds the server's time.
Tabela Cabecalho() {
    Tabela t = FormaParcelas::CabecalhoParvel();
    t.push_back({18, 74, Padrao, FormaParcelas::HoraServidor(), Paginas::Continuacao});
    return t;
}

Tabela Totais() {
    return {
        {47, 3, Padrao, ValorR("BASE_ICMS", M, 10)},
        {47, 20, Padrao, ValorR("IMPOSTO_ICMS", M, 10)},
        {49, 3, Padrao, ValorR("FRETE", M, 10)},
        {49, 36, Padrao, ValorR("DESPESAS_ACESSORIAS", M, 10)},
        {49, 50, Padrao, ValorR("VALOR_TOTAL_IPI", M, 10)},
        {49, 70, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        {52, 2, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {52, 50, Padrao, Campo("TIPO_FRETE")},
        {52, 53, Comp12, Campo("PLACA_VEICULO")},
        {52, 65, Padrao, CNPJTransportadora()},
        {54, 2, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {54, 44, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {54, 62, Padrao, Campo("UF_TRANSPORTADORA")},
        {54, 66, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {56, 6, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {56, 19, Padrao, Campo("ESPECIE_VOLUMES")},
        {56, 33, Padrao, Campo("MARCA")},
        {56, 56, Padrao, ValorR("PESO_BRUTO", "###.00", 10)},
        {56, 70, Padrao, ValorR("PESO_LIQUIDO", "###.00", 10)},
    };
}

Layout Monta() {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.Empresa = false;
    L.Notas.OrgaoPublico = true;
    L.GravaSoImpresso = true;
    L.BotaoConformePrevia = true;
    L.AposFalha = ImpressaoComum::PreviaAposFalha::Mostra;  // the job ends before the error passes on
    L.Linhas = 72;
    L.Colunas = 83;
    L.LPP = rdprint::Seis;
    L.Fonte = rdprint::S10cpp;
    L.UsaGerenciador = true;
    L.Previa = true;
    L.Cabecalho = Cabecalho();
    L.Itens = &Itens;
    L.AbreItens = false;
    L.PartesCorpo = 0;
    L.PartesIcms = 0;  // the form's own observations block
    L.Totais = Totais();
    L.Canhoto = {
        {69, 24, Comp17, Campo("NOME_CLIENTE", 60)},
        {69, 57, Padrao, ValorR("VALOR_TOTAL", "#0.00", 10)},
        {69, 71, Expandido, Numero("000000")},
    };
    return L;
}

}  // namespace

// "." as it stands, nothing when empty, any other through the conversion
// (which refuses a number without digits).
Conteudo CNPJTransportadora() {
    return [](const Registro& r) {
        std::string c = r.Dados->FieldByName("CGC_TRANSPORTADORA").AsString();
        if (c.empty() || c == ".") return c;
        return U_KORVA::FormataCNPJ(c);
    };
}

int ImprimeTitulos(Nota& n, int Linha, const std::vector<std::pair<int, int>>& Colunas) {
    std::unique_ptr<db::TQuery> t = n.Consulta(
        {"SELECT decode(c.impressao_vencimento_fat, 'O', t.data_vencimento_original, t.data_vencimento) data_vencimento,",
         "T.VALOR VALOR",
         "FROM KORVA.CONFIG_KORVA C, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
         "KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO ESP_TIT",
         "WHERE N.SEQUENCIAL_NOTA_SAIDA            = :SEQUENCIAL_NOTA_SAIDA",
         "AND R.SEQUENCIAL_NOTA_SAIDA            = N.SEQUENCIAL_NOTA_SAIDA",
         "AND T.SEQUENCIAL_TITULO_RECEBER        = R.SEQUENCIAL_TITULO_RECEBER",
         "AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO  = T.SEQUENCIAL_ESPECIE_TITULO",
         "ORDER BY T.DATA_VENCIMENTO"},
        "SEQUENCIAL_NOTA_SAIDA");
    int ultima = 0;
    for (size_t k = 0; !t->Eof(); t->Next(), ++k) {
        const int linha = Linha + int(k / Colunas.size());
        const auto [data, valor] = Colunas[k % Colunas.size()];
        n.Escreve(linha, data, ImpressaoComum::TextoCampo(t->FieldByName("DATA_VENCIMENTO")));
        n.Escreve(linha, valor, U_Geral::AlinhaDireita(Mascara(M, t->FieldByName("VALOR").AsFloat()), 10));
        ultima = linha;
    }
    return ultima;
}

double TotalServicos(const Nota& n) {
    return n.Consulta({"SELECT SUM(I.valor_total) valor_total_servico   FROM KORVA_MAT.ITEM_NOTA_SERVICO I           WHERE I.sequencial_nota_saida = :Sequencial     AND tipo = 'S'"},
                      "Sequencial")
        ->FieldByName("VALOR_TOTAL_SERVICO")
        .AsFloat();
}

// Tax type 11 is the ISS.
double ValorISS(const Nota& n) {
    return n.Consulta({"Select", "SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS", "FROM KORVA_FIS.TRIBUTACAO_SAIDA",
                       "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA", "AND CODIGO_TIPO_IMPOSTO = 11"},
                      "SEQUENCIAL_NOTA_SAIDA")
        ->FieldByName("VALOR_ISS")
        .AsFloat();
}

double TotalProdutos(const Nota& n) {
    return n.Consulta({"SELECT sum(valor_total) valor_total_produto", "FROM KORVA_MAT.ITEM_NOTA_SERVICO",
                       "WHERE sequencial_nota_saida = :Sequencial", "AND tipo = 'P'"},
                      "Sequencial")
        ->FieldByName("VALOR_TOTAL_PRODUTO")
        .AsFloat();
}

void ImpressaoNotaAvulsaParvel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Parvel
