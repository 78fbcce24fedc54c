#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Sarvik.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Parvel.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "printlayouts/outbound/FormaParcelas.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Sarvik.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Sarvik {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

const std::string M = "###,###,##0.00";

// Parvel's products with the ICMS groups' observations as rows of their
// own (no item, no type), in the order the database gives them.
std::vector<std::string> SQLProdutos() {
    std::vector<std::string> s = U_Impressao_Nota_Avulsa_Parvel::SQLItens(true);
    s.pop_back();  // its order
    for (auto it = s.begin(); it != s.end(); ++it)
        if (*it == "P.Classificacao_Fiscal") {
            *it = "P.Classificacao_Fiscal,";
            s.insert(it + 1, "NULL OBSERVACOES_CORPO");
            break;
        }
    s.insert(s.end(), {"UNION ALL", "SELECT"});
    for (const char* c : {"NULL SEQUENCIAL_ITEM_NOTA_SERVICO,", "NULL TIPO,", "NULL CODIGO_PRODUTO,", "NULL DESCRICAO,",
                          "0 QUANTIDADE,", "NULL CODIGO_NATUREZA_OPERACAO,", "0 PESO,", "0 VALOR_UNITARIO,",
                          "0 VALOR_TOTAL,", "0 INSS,", "0 IRRF,", "0 IPI,", "0 IPI_VALOR,", "0 ICMS,",
                          "NULL CODIGO_SITUACAO_TRIBUTARIA,", "NULL CODIGO_UNIDADE_MEDIDA,", "NULL Codigo_Classificacao,",
                          "NULL Classificacao_Fiscal,", "V.OBSERVACOES_CORPO", "FROM (",
                          "SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACOES_CORPO"})
        s.push_back(c);
    for (const std::string& l : DeObservacoesIcms())
        s.push_back(U_KORVA::SubstituiTexto(l, ":sequencial_nota", ":seq_nota"));
    s.push_back(") V");
    return s;
}

// A page the note continues after: asterisks over the boxes, the stub.
Tabela Asteriscos() {
    Tabela t;
    Estrelas(t, 60, {3, 40, 77, 115, 145}, 10);
    Estrelas(t, 63, {3, 40, 77, 115, 145}, 10);
    Estrelas(t, 67, {3}, 20);
    Estrelas(t, 67, {89, 124}, 2);
    Estrelas(t, 67, {105, 135}, 10);
    Estrelas(t, 69, {3, 75}, 20);
    Estrelas(t, 69, {124}, 2);
    Estrelas(t, 69, {135}, 10);
    Estrelas(t, 72, {3}, 2);
    Estrelas(t, 72, {30, 45, 75, 105, 150}, 10);
    const Tabela canhoto = U_Impressao_Nota_Saida_Sarvik::CanhotoSarvik();
    t.insert(t.end(), canhoto.begin(), canhoto.end());
    return t;
}

const ProdutosEServicos& Areas() {
    static const ProdutosEServicos A = [] {
        ProdutosEServicos a;
        a.SQLProdutos = SQLProdutos();
        a.SQLServicos = U_Impressao_Nota_Avulsa_Parvel::SQLItens(false);
        a.LinhaProdutos = 31;
        a.LinhaServicos = 45;
        a.ColunaDescricao = 11;
        a.EstiloDescricao = Padrao;
        a.LinhaPropria = [](Nota&, db::TQuery& q, bool) { return q.FieldByName("TIPO").IsNull(); };
        a.Produto = {
            {0, 1, Padrao, Se([](const Registro& r) { return !Nulo("CODIGO_PRODUTO")(r); }, ValorR("CODIGO_PRODUTO", "#####", 5))},
            {0, 69, Padrao, ValorR("PESO", "##,###.000", 12)},
            {0, 87, Padrao, Campo("CODIGO_CLASSIFICACAO", 4)},
            {0, 93, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
            {0, 100, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
            {0, 103, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
            {0, 122, Padrao, ValorR("VALOR_UNITARIO", M, 9)},
            {0, 145, Padrao, ValorR("VALOR_TOTAL", M, 10)},
            {0, 160, Padrao, Valor("ICMS", "#0")},
        };
        a.Asteriscos = Asteriscos();
        return a;
    }();
    return A;
}

// A text in pieces of `largura` at column 1 from the cursor, a line each,
// as long as what is left is not blank.
void Pecas(Nota& n, const std::string& texto, int largura) {
    for (std::string resto = texto; !rtl::Trim(resto).empty(); resto = rtl::Copy(resto, largura + 1, rtl::Length(resto))) {
        n.Escreve(n.Linha, 1, rtl::Copy(resto, 1, largura));
        ++n.Linha;
    }
}

// Titles two a line from 25 (due dates at 90 and 149, amounts at 52 and
// 120), both areas (the products below the titles that reach them), then
// the body and ICMS observations below the items, the products' total and
// the additional observation.
void Itens(Nota& n) {
    const int titulos = U_Impressao_Nota_Avulsa_Parvel::ImprimeTitulos(n, 25, {{90, 52}, {149, 120}});
    ImprimeProdutosEServicos(n, Areas(), titulos);
    Pecas(n, U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_CORPO").AsString()), 150);
    std::unique_ptr<db::TQuery> o = n.Consulta(SQLObservacoesIcms("/*PRG#7962*/"), "sequencial_nota");
    for (; !o->Eof(); o->Next()) Pecas(n, U_KORVA::JuntaLinhas(o->FieldByName("OBSERVACAO").AsString()), 145);
    n.Escreve(60, 145, CompletaEsquerda(Mascara(M, U_Impressao_Nota_Avulsa_Parvel::TotalProdutos(n)), 10));
    if (!n.Dados.FieldByName("OBSERVACOES_ADICIONAIS").IsNull()) {
        const std::string a = U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_ADICIONAIS").AsString());
        n.Escreve(82, 26, rtl::Copy(a, 1, 60));
        n.Escreve(83, 26, rtl::Copy(a, 61, 60));
    }
    n.Linha = 0;
    n.Corpo = 0;
}

Tabela Cabecalho() {
    Tabela t = U_Impressao_Nota_Saida_Sarvik::CabecalhoSarvik();
    t.push_back({15, 110, Padrao, BlocosVantor::CGCCliente()});
    t.push_back({20, 152, Padrao, FormaParcelas::HoraServidor(), Paginas::Continuacao});
    return t;
}

Tabela Totais() {
    return {
        {60, 3, Padrao, ValorR("BASE_ICMS", M, 10)},
        {60, 40, Padrao, ValorR("IMPOSTO_ICMS", M, 10)},
        {63, 3, Padrao, ValorR("FRETE", M, 10)},
        {63, 60, Padrao, ValorR("DESPESAS_ACESSORIAS", M, 10)},
        {63, 110, Padrao, ValorR("VALOR_TOTAL_IPI", M, 10)},
        {63, 145, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        {67, 2, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {67, 89, Padrao, Campo("TIPO_FRETE")},
        {67, 105, Padrao, Campo("PLACA_VEICULO")},
        {67, 135, Padrao, U_Impressao_Nota_Avulsa_Parvel::CNPJTransportadora()},
        {69, 2, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {69, 75, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {69, 124, Padrao, Campo("UF_TRANSPORTADORA")},
        {69, 135, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {72, 6, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {72, 30, Padrao, Campo("ESPECIE_VOLUMES")},
        {72, 50, Padrao, Campo("MARCA")},
        {72, 90, Padrao, ValorR("PESO_BRUTO", "###.00", 10)},
        {72, 150, Padrao, ValorR("PESO_LIQUIDO", "###.00", 10)},
    };
}

Layout Monta() {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.Empresa = false;
    L.Notas.OrgaoPublico = true;  // selected as Parvel's notes select it; the form prints nothing of it
    L.GravaSoImpresso = true;
    L.BotaoConformePrevia = true;
    L.AposFalha = ImpressaoComum::PreviaAposFalha::Mostra;  // the job ends before the error passes on
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AntesDoDialogo;
    L.Linhas = 96;
    L.Colunas = 175;
    L.LPP = rdprint::Oito;
    L.Fonte = rdprint::S20cpp;
    L.UsaGerenciador = true;
    L.Previa = true;
    L.Cabecalho = Cabecalho();
    L.Itens = &Itens;
    L.AbreItens = false;
    L.PartesCorpo = 0;
    L.PartesIcms = 0;  // its own observations after the items
    L.Totais = Totais();
    L.Canhoto = U_Impressao_Nota_Saida_Sarvik::CanhotoSarvik();
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaSarvik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Sarvik
