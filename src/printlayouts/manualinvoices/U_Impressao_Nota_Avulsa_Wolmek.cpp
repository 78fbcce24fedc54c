#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Wolmek.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Wolmek {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

const std::string M = "###,###,##0.00";

const Tabela LinhaProduto = {
    {0, 7, Padrao, Se([](const Registro& r) { return !Nulo("CODIGO_PRODUTO")(r); }, ValorR("CODIGO_PRODUTO", "#####", 7))},
    {0, 64, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
    {0, 73, Padrao, Campo("Codigo_Classificacao", 4)},
    {0, 78, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 84, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
    {0, 91, Padrao, ValorR("PESO", "#####.00", 6)},
    {0, 104, Padrao, ValorR("VALOR_UNITARIO", M, 9)},
    {0, 125, Padrao, ValorR("VALOR_TOTAL", M, 10)},
    {0, 139, Padrao, Valor("ICMS", "#0")},
    {0, 144, Padrao, Valor("IPI", "#0.0")},
};

const Tabela LinhaServico = {
    {0, 8, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
    {0, 108, Padrao, ValorR("VALOR_UNITARIO", M, 9)},
    {0, 125, Padrao, ValorR("VALOR_TOTAL", M, 10)},
};

std::vector<std::string> SQLServicos() {
    return {" SELECT",
            "       NS.CODIGO_PRODUTO,",
            "       NS.DESCRICAO,",
            "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,",
            "       NS.PESO,",
            "       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
            "       NS.VALOR_TOTAL,",
            "       NS.INSS,",
            "       NS.IRRF,",
            "       NS.IPI,",
            "       NS.IPI_VALOR,",
            "       NS.ICMS,",
            "       NS.CODIGO_SITUACAO_TRIBUTARIA,",
            "       NS.CODIGO_UNIDADE_MEDIDA,",
            "       0 Codigo_Classificacao,",
            "       '' Classificacao_Fiscal,",
            "       TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM,",
            "       (CASE WHEN NS.CODIGO_NATUREZA_OPERACAO = TRUNC(NS.CODIGO_NATUREZA_OPERACAO)",
            "             THEN TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999')",
            "             ELSE TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999.9') END) NATUREZA_OPERACAO,",
            "       'S' TIPO",
            "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS",
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
            "   AND NS.TIPO = 'S'",
            " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO"};
}

// A carried page's voids: between the two areas always; on the service
// lines only where the note has no services, whose lines they would cover.
Tabela Asteriscos(bool servicos) {
    const std::string dez = U_Geral::ReplicaCaractere(U'*', 10), vinte = U_Geral::ReplicaCaractere(U'*', 20);
    Tabela t;
    auto poe = [&t](int l, int c, const std::string& s) { t.push_back({l, c, Padrao, Fixo(s)}); };
    if (servicos) {
        poe(42, 70, "******");
        poe(44, 70, "******");
    }
    for (int l : {47, 49})
        for (int c : {2, 20, 36, 50, 67}) poe(l, c, dez);
    if (!servicos) {
        for (const auto& [l, c] : {std::pair{52, 53}, {52, 67}, {54, 67}, {56, 15}, {56, 33}, {56, 44}, {56, 57}, {56, 71}})
            poe(l, c, dez);
        for (const auto& [l, c] : {std::pair{52, 2}, {54, 2}, {54, 44}}) poe(l, c, vinte);
        for (const auto& [l, c] : {std::pair{52, 63}, {54, 63}, {56, 2}}) poe(l, c, "**");
    }
    t.push_back({69, 71, Expandido, Numero("000000")});
    return t;
}

// The products' area from line 30 (26 on a carried page, its carried sum
// first) and the services' from 52, filled by turns: products while the
// page holds fewer than 10 of them, then up to five service lines, the
// last service held back until the products are done.
struct Areas {
    Nota& n;
    std::unique_ptr<db::TQuery> P, S;
    int linhaP = 30, linhaS = 52;
    int pagP = 0, pagS = 0;
    int restP = 0, restS = 0;
    double somaP = 0, somaS = 0, somaIR = 0;
    std::string resto;  // the current service's description still to print
    bool transporta = false;
    bool servicos = false;

    explicit Areas(Nota& nota) : n(nota) {
        P = n.Consulta(SQLItens("", false, "P"), "SEQ_NOTA");
        S = n.Consulta(SQLServicos(), "SEQ_NOTA");
        auto partes = [](int len) { return (len + 44) / 45; };
        for (; !P->Eof(); P->Next()) {
            const int len = rtl::Length(P->FieldByName("DESCRICAO").AsString());
            restP += 1 + (len > 45 ? std::min(partes(len), 4) : 0);
        }
        for (; !S->Eof(); S->Next(), ++restS) {
            const int len = rtl::Length(S->FieldByName("DESCRICAO").AsString());
            if (len > 45) restP += partes(len);
        }
        servicos = restS > 0;
        P->First();
        S->First();
    }

    static std::string Preparada(const db::TQuery& q) {
        return U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("DESCRICAO").AsString()));
    }

    void Produto() {
        somaP += P->FieldByName("VALOR_TOTAL").AsFloat();
        ImpressaoComum::Imprime(n.RDprint, LinhaProduto, Registro{P.get(), n.Numero}, linhaP);
        ++pagP;
        const std::string d = Preparada(*P);
        n.Escreve(linhaP, 16, rtl::Copy(d, 1, 45));
        for (int k = 1; k <= 3 && rtl::Length(d) > 45 * k; ++k) {
            ++linhaP;
            ++pagP;
            Passo();
            n.Escreve(linhaP, 16, rtl::Copy(d, 45 * k + 1, 45));
        }
        P->Next();
        ++linhaP;
        --restP;
    }

    void Servicos() {
        pagS = 0;
        while (!S->Eof() && pagS < 5) {
            if (!P->Eof() && restS == 1) break;  // the last service waits for the last products
            ++pagS;
            if (resto.empty()) {
                somaS += S->FieldByName("VALOR_TOTAL").AsFloat();
                ImpressaoComum::Imprime(n.RDprint, LinhaServico, Registro{S.get(), n.Numero}, linhaS);
                resto = Preparada(*S);
            }
            n.Escreve(linhaS, 20, rtl::Copy(resto, 1, 80));
            resto = rtl::Copy(resto, 81, rtl::Length(resto));
            if (rtl::Length(resto) >= 2) {
                if (pagS >= 5) {
                    // The rest goes on the next page; the carry line below it.
                    ++linhaS;
                    break;
                }
                ++linhaS;
                ++pagS;
                n.Escreve(linhaS, 20, U_Geral::RemoveAcentos(rtl::Copy(resto, 1, 80)));
                resto = rtl::Copy(resto, 81, rtl::Length(resto));
            }
            if (resto.empty()) {
                const double irrf = S->FieldByName("IRRF").AsFloat();
                if (irrf > 0) {
                    ++linhaS;
                    somaIR += irrf / 100 * S->FieldByName("VALOR_TOTAL").AsFloat();
                    // The rate as applied: a whole rate as "2", a broken one with its
                    // decimals ("1,5"), never rounded to a rate it was not.
                    n.Escreve(linhaS, 8,
                              "Imposto de Renda Retido na Fonte " + Mascara("#0.##", irrf) + "% : " + Mascara(M, somaIR),
                              Comp12);
                }
                S->Next();
            }
            ++linhaS;
            --restS;
        }
        transporta = !(P->Eof() && S->Eof() && resto.empty());
    }

    void Passo() {
        if (P->Eof() || pagP >= 10) Servicos();
        if (!transporta) return;
        if (somaP > 0) n.Escreve(linhaP, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", somaP));
        if (somaS > 0) n.Escreve(linhaS, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", somaS));
        ImpressaoComum::Imprime(n.RDprint, Asteriscos(servicos), n.DaNota());
        n.RDprint.Novapagina();
        ImprimeCabecalho(n, true);
        linhaP = 26;
        linhaS = 52;
        transporta = false;
        // A new page counts its own lines: with nothing carried (a first page
        // of goods worth 0,00) it holds a full page, not one line a page.
        pagP = 0;
        pagS = 0;
        if (somaP > 0) {
            n.Escreve(linhaP, 8, "DE TRANSPORTE ..... " + Mascara(M, somaP));
            pagP = 1;
            ++linhaP;
        }
        if (somaS > 0) {
            n.Escreve(linhaS, 2, "DE TRANSPORTE ..... " + Mascara(M, somaS));
            pagS = 1;
            ++linhaS;
        }
    }

    void Imprime() {
        while (!P->Eof() || !S->Eof()) {
            // The last product line waits while many services remain, but
            // only where the page is full enough to move on.
            if (!P->Eof() && (restP > 1 || (restP == 1 && restS <= 12) || pagP < 10)) Produto();
            Passo();
        }
    }
};

// The services' ISS rate, ISS and total.
void ImprimeISS(Nota& n) {
    std::unique_ptr<db::TQuery> s = n.Consulta({"SELECT SUM(I.valor_total) valor_total_servico,",
                                                "       MAX(I.iss) aliquota_iss",
                                                "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I",
                                                " WHERE I.sequencial_nota_saida = :Sequencial",
                                                "   AND tipo = 'S'"},
                                               "Sequencial");
    std::unique_ptr<db::TQuery> v = n.Consulta({"SELECT SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS",
                                                "  FROM KORVA_FIS.TRIBUTACAO_SAIDA",
                                                " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                                                "   AND CODIGO_TIPO_IMPOSTO = 11"},
                                               "SEQUENCIAL_NOTA_SAIDA");
    ImpressaoComum::Imprime(n.RDprint, {{56, 144, Padrao, ValorR("aliquota_iss", "#0.0", 10)},
                                        {62, 144, Padrao, ValorR("valor_total_servico", M, 10)}},
                            Registro{s.get(), n.Numero});
    ImpressaoComum::Imprime(n.RDprint, {{59, 144, Padrao, ValorR("Valor_ISS", M, 10)}}, Registro{v.get(), n.Numero});
}

void Itens(Nota& n) {
    Areas a(n);
    a.Imprime();
    if (a.servicos) ImprimeISS(n);
    // The observations from the line after the products, counted alone.
    n.Linha = a.linhaP + 1;
    n.Corpo = 0;
}

Layout Monta() {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.OrgaoPublico = true;
    L.UnidadeDoProduto = false;
    L.Linhas = 100;
    L.Colunas = 165;
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AntesDoDialogo;
    L.Previa = true;
    L.Setup = false;
    L.Cabecalho = TabelaCabecalho({.XX = {7, 102}, .Numero = {5, 100}, .Natureza = {12, 12}, .Operacao = {12, 58},
                                   .Nome = {15, 12}, .CGC = {15, 110}, .Emissao = {15, 144},
                                   .Endereco = {17, 12}, .Bairro = {17, 86}, .CEP = {17, 120}, .Saida = {17, 144},
                                   .Cidade = {19, 12}, .Fone = {19, 80}, .UF = {19, 97}, .Inscricao = {19, 104},
                                   .EstiloNumero = Expandido});
    L.Cabecalho.push_back({19, 114, Padrao,
                           [](const Registro&) { return rtl::FormatDateTime("hh:nn:ss", U_KORVA::RetornaDataServidor()); },
                           Paginas::Continuacao});
    L.Parcelas.Linha = 26;
    for (int c : {59, 85, 113, 139}) L.Parcelas.Lugares.push_back({0, c, c, c});
    L.Parcelas.LinhasCampo = {0, 2, 3};
    L.Parcelas.Larguras = {20, 20, 20};
    L.Itens = &Itens;
    L.ColunaObservacao = 16;
    L.ColunaObservacaoIcms = 16;
    L.LarguraCorpo = 133;
    L.LarguraIcms = 133;
    L.LinhasAntesDaClausula = 0;
    L.ColunaClausula = 0;
    L.Totais = TabelaCaixas({.BaseIcms = {66, 23}, .Icms = {66, 52}, .BaseSubstituicao = {66, 83},
                             .IcmsSubstituicao = {66, 111}, .TotalProdutos = {66, 141},
                             .Frete = {68, 23}, .Seguro = {68, 52}, .Despesas = {68, 83}, .IPI = {68, 111},
                             .Total = {68, 141},
                             .Transportadora = {71, 12}, .TipoFrete = {71, 93}, .Placa = {71, 98},
                             .CGCTransportadora = {71, 130},
                             .EnderecoTransportadora = {73, 12}, .CidadeTransportadora = {73, 87},
                             .UFTransportadora = {73, 114}, .IETransportadora = {73, 133},
                             .Volumes = {75, 15}, .Especie = {75, 30}, .PesoBruto = {75, 116}, .PesoLiquido = {75, 141},
                             .Substituicao = false, .LarguraPeso = 0, .PlacaComp12 = false, .MascaraPeso = "###.000",
                             .ConteudoFrete = CaixaFrete()});
    L.Adicional = Adicionais{.Linha = 78, .Coluna = 12, .Largura = 70, .Partes = 6};
    L.Impostos = Tributos{.Linha = 79,
                          .Colunas = {93, 97, 111, 129, 146},
                          .Titulo = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota",
                          .ColunaTitulo = 92};
    L.Classificacao = Classificacoes{.Linha = 85, .Colunas = {91, 107, 123, 139}};
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaWolmek(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Wolmek
