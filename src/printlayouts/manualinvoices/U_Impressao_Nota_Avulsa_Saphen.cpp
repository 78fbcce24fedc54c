#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Saphen.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Parvel.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Saphen {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

std::string CompletaEspacos(const std::string& Texto, int Tamanho, const std::string& Lado) {
    const int falta = Tamanho - rtl::Length(Texto);
    if (falta <= 0) return Texto;
    const std::string brancos(size_t(falta), ' ');
    return Lado == "D" ? brancos + Texto : Texto + brancos;
}

namespace {

const std::string M = "###,###,##0.00";

std::string Direita(const std::string& t, int n) { return CompletaEspacos(t, n, "D"); }
std::string Esquerda(const std::string& t, int n) { return CompletaEspacos(t, n, "E"); }

// The skeleton's notes with the payment condition and the collection kind.
OpcoesNotas Notas() {
    OpcoesNotas o;
    o.HoraSaida = false;
    o.ICMSST = Substituicao::Nenhuma;
    o.Empresa = false;
    o.NomeComCodigo = false;
    o.Colunas = {"       CP.DESCRICAO DESCRICAO_PAGAMENTO, ", "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, "};
    o.Tabelas = {"KORVA_VEN.CONDICAO_PAGAMENTO CP", "KORVA_FIN.ESPECIE_COBRANCA EC"};
    o.Condicoes = {"CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)    = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO",
                   "EC.ID_ESPECIE_COBRANCA (+)             = NOTA_SAIDA.ID_ESPECIE_COBRANCA"};
    return o;
}

// The two areas' queries: the note's items of one type, then its discounts
// (only with an item of that type). The items go by their key's number:
// ordered by its text, item 10 would print before item 9. The products give
// their unit twice; read through V.* the second one needs a name of its own
// (the union's names are its first branch's), or the database refuses the
// statement as ambiguous.
std::vector<std::string> SQLItens(bool Produtos) {
    const char* tipo = Produtos ? "'P'" : "'S'";
    std::vector<std::string> s = {"SELECT V.* FROM (", "SELECT", "TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO,",
                                  "'I' TIPO,", "NS.CODIGO_PRODUTO,",
                                  Produtos ? "LTRIM(NS.DESCRICAO) DESCRICAO," : "NS.DESCRICAO,",
                                  "DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,", "NS.PESO,",
                                  Produtos ? "(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,"
                                           : "NS.VALOR_UNITARIO VALOR_UNITARIO,",
                                  "NS.VALOR_TOTAL,", "NS.INSS,", "NS.IRRF,", "NS.ISS,", "NS.IPI,"};
    if (Produtos)
        s.insert(s.end(), {"NS.ICMS,", "NS.CODIGO_SITUACAO_TRIBUTARIA,", "NS.CODIGO_UNIDADE_MEDIDA,", "NS.CODIGO_UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA_2"});
    else
        s.push_back("NS.ICMS");
    s.insert(s.end(), {"FROM KORVA_MAT.ITEM_NOTA_SERVICO NS", "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
                       std::string("AND TIPO = ") + tipo, "UNION ALL", "SELECT", "DISTINCT '' SEQUENCIAL_ITEM_NOTA_SERVICO,",
                       "'D' TIPO,", "'' CODIGO_PRODUTO,",
                       "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **' ,'' ) DESCRICAO,",
                       "0 QUANTIDADE,", "0 PESO,", "D.PERCENTUAL VALOR_UNITARIO,", "D.VALOR      VALOR_TOTAL,", "0 INSS,",
                       "0 IRRF,", "0 ISS,", "0 IPI,"});
    if (Produtos)
        s.insert(s.end(), {"0 ICMS,", "'' CODIGO_SITUACAO_TRIBUTARIA,", "'' CODIGO_UNIDADE_MEDIDA,", "'' CODIGO_UNIDADE_MEDIDA"});
    else
        s.push_back("0 ICMS");
    s.insert(s.end(), {"FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D, KORVA_MAT.ITEM_NOTA_SERVICO I",
                       "WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA", "AND D.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
                       std::string("AND I.TIPO = ") + tipo, ") V", "ORDER BY TO_NUMBER(V.SEQUENCIAL_ITEM_NOTA_SERVICO)"});
    return s;
}

bool Desconto(db::TQuery& q) { return q.FieldByName("TIPO").AsString() == "D"; }

std::string Percentual(db::TQuery& q) { return Direita(Mascara("##0.00%", q.FieldByName("VALOR_UNITARIO").AsFloat()), 10); }
std::string ValorDesconto(db::TQuery& q) { return Direita(Mascara(M, q.FieldByName("VALOR_TOTAL").AsFloat()), 10); }

// The body observation at a line of the areas: one line down for a text of
// up to 90 characters, four for a longer one, then up to four pieces of 90.
void Corpo(Nota& n, int& linha) {
    const std::string t = U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_CORPO").AsString());
    if (rtl::Length(t) <= 90) {
        ++linha;
        n.Escreve(linha, 7, t);
        return;
    }
    linha += 4;
    for (int k = 0; k < 4; ++k) n.Escreve(linha + k, 7, rtl::Copy(t, 90 * k + 1, 90));
}

// A page the note continues after: asterisks over the totals, carrier and
// volume boxes, the note's number on the stub.
Tabela Asteriscos() {
    Tabela t;
    Estrelas(t, 58, {8, 24, 50, 70, 82}, 6);
    Estrelas(t, 60, {8, 24, 50, 70, 82}, 6);
    Estrelas(t, 63, {4}, 16);
    Estrelas(t, 63, {56}, 1);
    Estrelas(t, 63, {60, 75}, 8);
    Estrelas(t, 65, {4, 48}, 16);
    Estrelas(t, 65, {70}, 2);
    Estrelas(t, 65, {75}, 9);
    Estrelas(t, 67, {10}, 3);
    Estrelas(t, 67, {20}, 5);
    Estrelas(t, 67, {72, 85}, 7);
    t.push_back({84, 87, Padrao, NumeroSeis()});
    return t;
}

const ProdutosEServicos& Areas() {
    static const ProdutosEServicos A = [] {
        ProdutosEServicos a;
        a.SQLProdutos = SQLItens(true);
        a.SQLServicos = SQLItens(false);
        a.LinhaProdutos = 26;
        a.LinhaServicos = 42;
        a.LinhasProdutos = 12;
        a.LinhasServicos = 13;  // the block goes on while 12 or fewer stand on the page
        a.ColunaDescricao = 8;
        a.ColunaServico = 5;
        a.PrimeiraPeca = 45;
        a.LarguraPeca = 45;
        a.MaximoDescricao = 225;
        a.LarguraServico = 45;
        a.SegundaPecaNaPaginaCheia = true;
        a.PecaEstimativa = 45;
        a.MaximoEstimativa = 4;
        a.ColunaDeProdutos = 2;
        a.TextoIR.clear();
        a.Estilo = Padrao;
        a.EstiloDescricao = Padrao;
        a.Peca = [](const std::string& t) { return Esquerda(U_Geral::RemoveAcentos(t), 38); };
        // A discount among the products shows only on a note without services.
        a.LinhaPropria = [](Nota& n, db::TQuery& q, bool servicos) {
            if (!Desconto(q)) return false;
            if (!servicos) {
                n.Escreve(n.Linha, 8, U_Geral::RemoveAcentos(U_KORVA::JuntaLinhas(q.FieldByName("DESCRICAO").AsString())));
                n.Escreve(n.Linha, 74, Percentual(q));
                n.Escreve(n.Linha, 84, ValorDesconto(q));
            }
            return true;
        };
        a.ServicoProprio = [](Nota& n, db::TQuery& q, int linha) {
            if (!Desconto(q)) return false;
            const std::string d = U_KORVA::JuntaLinhas(q.FieldByName("DESCRICAO").AsString());
            n.Escreve(linha + 1, 8, Esquerda(U_Geral::RemoveAcentos(rtl::Copy(d, 1, 36)), 38));
            n.Escreve(linha + 1, 65, Percentual(q));
            n.Escreve(linha + 1, 74, ValorDesconto(q));
            return true;
        };
        a.AposServicos = &Corpo;
        a.Produto = {
            {0, 1, Padrao, Se([](const Registro& r) { return !Nulo("CODIGO_PRODUTO")(r); }, ValorR("CODIGO_PRODUTO", "######", 6))},
            {0, 57, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
            {0, 62, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
            {0, 65, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
            {0, 74, Padrao, ValorR("VALOR_UNITARIO", "###,##0.0000", 10)},
            {0, 84, Padrao, ValorR("VALOR_TOTAL", M, 10)},
            {0, 95, Padrao, ValorR("ICMS", "#0", 2)},
        };
        a.Servico = {
            {0, 50, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
            {0, 65, Padrao, ValorR("VALOR_UNITARIO", "###,##0.0000", 10)},
            {0, 74, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        };
        a.Asteriscos = Asteriscos();
        Estrelas(a.AsteriscosServicos, 53, {86}, 6);
        Estrelas(a.AsteriscosServicos, 48, {86}, 6);
        return a;
    }();
    return A;
}

// The payment condition and the first six titles in three pairs of columns
// on lines 21 and 22; a note without titles prints neither.
void Parcelas(Nota& n) {
    std::unique_ptr<db::TQuery> t =
        n.Consulta({"SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR",
                    "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T",
                    "WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER",
                    "AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA",
                    "ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"},
                   "SEQUENCIAL_NOTA_SAIDA");
    if (t->IsEmpty() || t->RecordCount() <= 0) return;
    n.Escreve(21, 1, "Condicao.:" + n.Dados.FieldByName("DESCRICAO_PAGAMENTO").AsString());
    for (int k = 0; !t->Eof() && k < 6; t->Next(), ++k) {
        const int linha = 21 + k % 2, par = k / 2;
        n.Escreve(linha, 28 + 23 * par, ImpressaoComum::TextoCampo(t->FieldByName("Data_Vencimento")));
        n.Escreve(linha, 36 + 23 * par, Direita(Mascara(M, t->FieldByName("Valor").AsFloat()), 13));
    }
}

// A text in pieces of 46 at column 7 from the line, a line each; what
// passes 209 characters is not printed.
void ImprimeObservacao(const std::string& Texto, int& Linha, rdprint::TRDprint& RDprint) {
    const std::string t = U_KORVA::JuntaLinhas(Texto);
    for (const auto& [inicio, tamanho] : {std::pair{1, 46}, {47, 46}, {93, 46}, {139, 46}, {185, 25}}) {
        const std::string peca = rtl::Copy(t, inicio, tamanho);
        if (peca.empty()) continue;
        Escreve(RDprint, Linha, 7, peca);
        ++Linha;
    }
}

// From line 70: the ICMS groups' observations of the note's category (else
// its additional observation), then the tax observations of its tax rows.
void Rodape(Nota& n) {
    int linha = 70;
    std::string texto;
    {
        std::unique_ptr<db::TQuery> q = n.Consulta(
            {"SELECT DISTINCT ig.observacao observacao", "FROM korva_ven.item_grupo_icms ig,", "korva_mat.item_nota_servico i,",
             "korva_mat.nota_saida n", "WHERE n.sequencial_categoria_pedido = ig.sequencial_categoria_pedido",
             "AND n.sequencial_nota_saida       = i.sequencial_nota_saida",
             "AND n.sequencial_nota_saida       = :p_sequencial_nota_saida"},
            "p_sequencial_nota_saida");
        for (; !q->Eof(); q->Next()) {
            const std::string o = U_KORVA::JuntaLinhas(q->FieldByName("observacao").AsString());
            texto += texto.empty() ? o : "/" + o;
        }
    }
    if (texto.empty() && !n.Dados.FieldByName("OBSERVACOES_ADICIONAIS").IsNull())
        texto = U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_ADICIONAIS").AsString());
    const int tamanho = rtl::Length(texto);
    if (tamanho > 0 && tamanho <= 48) {
        n.Escreve(linha++, 7, texto);
    } else if (tamanho > 48) {
        // Whole pieces: none of the text's characters falls between two.
        for (const auto& [inicio, quantidade, acima] :
             {std::tuple{1, 45, 0}, {46, 45, 45}, {91, 45, 90}, {136, 42, 135}}) {
            if (tamanho <= acima) break;
            n.Escreve(linha++, 7, rtl::Copy(texto, inicio, quantidade), Comp12);
        }
    }
    try {
        std::unique_ptr<db::TQuery> q = n.Consulta(
            {"SELECT DISTINCT", "o.sequencial_natureza_operacao,", "o.observacao", "FROM korva_mat.observacao_imposto o",
             ",korva_fis.tributacao_saida  trib", "WHERE o.sequencial_natureza_operacao = trib.codigo_natureza_operacao",
             "AND o.codigo_tipo_imposto          = trib.codigo_tipo_imposto",
             "AND trib.sequencial_nota_saida     = :sequencial_nota_saida"},
            "sequencial_nota_saida");
        for (; !q->Eof(); q->Next()) ImprimeObservacao(q->FieldByName("observacao").AsString(), linha, n.RDprint);
    } catch (const std::exception&) {
        // The tax observations are a courtesy of the form: the note goes on.
    }
}

// Titles, both areas with the body observation, the services' and the
// products' totals, then the foot.
void Itens(Nota& n) {
    Parcelas(n);
    int servicos = 0, produtos = 0;
    ImprimeProdutosEServicos(n, Areas(), 0, &servicos, &produtos);
    if (produtos > 0) Corpo(n, n.Linha);
    if (servicos > 0) {
        n.Escreve(53, 84, Direita(Mascara(M, U_Impressao_Nota_Avulsa_Parvel::TotalServicos(n)), 10));
        n.Escreve(48, 84, Direita(Mascara(M, U_Impressao_Nota_Avulsa_Parvel::ValorISS(n)), 10));
    }
    n.Escreve(58, 82, Mascara(M, U_Impressao_Nota_Avulsa_Parvel::TotalProdutos(n)));
    Rodape(n);
    n.Linha = 0;
    n.Corpo = 0;
}

// The state registration as the database formats it for the customer's
// person type and state.
Conteudo Inscricao() {
    return [](const Registro& r) {
        std::unique_ptr<db::TQuery> q(NovaQuery(
            nullptr, {"Select korva.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL"}));
        q->ParamByName("inscricao").SetAsString(r.Dados->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString());
        q->ParamByName("tipo_pessoa").SetAsString(r.Dados->FieldByName("TIPO_PESSOA").AsString());
        q->ParamByName("uf").SetAsString(r.Dados->FieldByName("UF_CLIENTE").AsString());
        q->Open();
        return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
    };
}

Tabela Cabecalho() {
    const Conteudo operacao = Junta({Campo("CODIGO_NATUREZA_OPERACAO"), Fixo("-"), Campo("DESCRICAO_NATUREZA_OPERACAO")});
    return {
        {3, 86, Padrao, Numero("000000")},
        {4, 63, Padrao, Fixo("XX")},
        {11, 1, Padrao, Corta(operacao, 30), Paginas::Primeira},
        {11, 1, Padrao, Corta(operacao, 25), Paginas::Continuacao},
        {11, 33, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {14, 2, Padrao, Campo("NOME_CLIENTE")},
        {14, 63, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {14, 86, Padrao, Campo("DATA_EMISSAO")},
        {16, 2, Padrao, Campo("ENDERECO_CLIENTE")},
        {16, 49, Padrao, Campo("BAIRRO_CLIENTE")},
        {16, 73, Padrao, Campo("CEP_CLIENTE")},
        {16, 86, Padrao, Campo("DATA_SAIDA")},
        {18, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {18, 45, Padrao, Campo("FONE_CLIENTE")},
        {18, 59, Padrao, Campo("UF_CLIENTE")},
        {18, 63, Padrao, Inscricao()},
    };
}

Tabela Totais() {
    return {
        {58, 8, Padrao, Valor("BASE_ICMS", M)},
        {58, 24, Padrao, Valor("IMPOSTO_ICMS", M)},
        {58, 50, Padrao, Fixo("0,00")},
        {58, 70, Padrao, Fixo("0,00")},
        {60, 8, Padrao, Valor("FRETE", M)},
        {60, 24, Padrao, Fixo("0,00")},
        {60, 50, Padrao, Valor("DESPESAS_ACESSORIAS", M)},
        {60, 70, Padrao, Valor("VALOR_TOTAL_IPI", M)},
        {60, 82, Padrao, Valor("VALOR_TOTAL", M)},
        {63, 4, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {63, 56, Padrao, Campo("TIPO_FRETE")},
        {63, 60, Padrao, Campo("PLACA_VEICULO")},
        {63, 75, Padrao, Campo("CGC_TRANSPORTADORA")},
        {65, 4, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {65, 48, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {65, 70, Padrao, Campo("UF_TRANSPORTADORA")},
        {65, 75, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {67, 10, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {67, 20, Padrao, Campo("ESPECIE_VOLUMES")},
        {67, 72, Padrao, Valor("PESO_BRUTO", "###.000")},
        {67, 85, Padrao, Valor("PESO_LIQUIDO", "###.000")},
    };
}

Layout Monta() {
    Layout L;
    L.Notas = Notas();
    L.GravaSequencia = false;
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AposAbrir;
    L.Setup = false;
    L.Previa = true;
    L.ZeraTag = true;
    L.Linhas = 88;
    L.Colunas = 166;
    L.LPP = rdprint::Oito;
    L.Fonte = rdprint::S12cpp;
    L.Cabecalho = Cabecalho();
    L.Itens = &Itens;
    L.AbreItens = false;
    L.PartesCorpo = 0;
    L.PartesIcms = 0;  // its own foot
    L.Totais = Totais();
    L.Canhoto = {{84, 87, Padrao, Numero("000000")}};
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaSaphen(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Saphen
