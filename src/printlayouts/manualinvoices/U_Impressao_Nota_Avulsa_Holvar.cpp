#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Holvar.h"

#include <memory>

#include "boundary/U_TelasHost.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Holvar.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Holvar {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

constexpr int Linhas = 14;  // rows a page holds (one less after "DE TRANSPORTE")

// The recipient's six columns from the property, bound as texts.
const char* const ColunasPropriedade[][2] = {{"ENDERECO", "ENDERECO_CLIENTE"}, {"BAIRRO", "BAIRRO_CLIENTE"},
                                             {"INSCRICAO_PRODUTOR", "INSCRICAO_ESTADUAL_CLIENTE"},
                                             {"CIDADE", "CIDADE_CLIENTE"}, {"CEP", "CEP_CLIENTE"}, {"UF", "UF_CLIENTE"}};

std::vector<std::string> SQLNotas(bool Propriedade, bool CNPJ) {
    std::vector<std::string> s = {
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, ",
        "       NOTA_SAIDA.NOTA_SAIDA, ",
        "       NOTA_SAIDA.SERIE, ",
        "       NOTA_SAIDA.DATA_SAIDA, ",
        "       NOTA_SAIDA.DATA_EMISSAO, ",
        "       NOTA_SAIDA.TOTAL_PRODUTOS, ",
        "       NOTA_SAIDA.VALOR_TOTAL, ",
        "       NOTA_SAIDA.VALOR_IPI, ",
        "       NOTA_SAIDA.FRETE, ",
        "       NOTA_SAIDA.DESPESAS_ACESSORIAS, ",
        "       NOTA_SAIDA.OBSERVACOES_CORPO, ",
        "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, ",
        "       NOTA_SAIDA.QUANTIDADE_VOLUMES, ",
        "       NOTA_SAIDA.ESPECIE_VOLUMES, ",
        "       NOTA_SAIDA.SITUACAO, ",
        "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, ",
        "       NOTA_SAIDA.PESO_BRUTO, ",
        "       NOTA_SAIDA.PESO_LIQUIDO, ",
        "       NOTA_SAIDA.CODIGO_EMPRESA, ",
        "       NOTA_SAIDA.PLACA_VEICULO, ",
        "       CLIENTE.CODIGO_CLIENTE, ",
        "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE, ",
        "       CLIENTE.TIPO_PESSOA, "};
    if (Propriedade) {
        for (const auto& c : ColunasPropriedade) s.push_back(std::string("       :P_") + c[0] + " " + c[1] + ", ");
    } else {
        s.insert(s.end(), {"       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO  ENDERECO_CLIENTE, ",
                           "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
                           "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ",
                           "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
                           "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
                           "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, "});
    }
    s.insert(s.end(), {
        CNPJ ? "       DECODE(CLIENTE.UF,'EX','',:P_CNPJ) CGC_CLIENTE, " : "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) CGC_CLIENTE, ",
        "       DECODE(CLIENTE.UF,'EX','',CLIENTE.FONE) FONE_CLIENTE, ",
        "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, ",
        "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN '' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, ",
        "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO  ENDERECO_TRANSPORTADORA, ",
        "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, ",
        "       TRANSPORTADORA.UF UF_TRANSPORTADORA, ",
        "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, ",
        "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, ",
        "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, ",
        "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO, ",
        "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO, ",
        "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS, ",
        "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS, ",
        "       KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO, ",
        "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO, ",
        "       KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI ",
        "  FROM KORVA_MAT.NOTA_SAIDA, ",
        "       KORVA_FIN.CLIENTE, ",
        "       KORVA_VEN.TRANSPORTADORA, ",
        "       KORVA_VEN.CATEGORIA_PEDIDO, ",
        "       KORVA_FIN.TIPO_CLIENTE ",
        " WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE",
        "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
        "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
        "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"});
    return s;
}

// The notes, every selected one whatever its origin, addressed to the
// screen's rural property when it names one.
std::unique_ptr<db::TQuery> AbreNotas(rtl::TComponent* Tela) {
    auto* tela = dynamic_cast<TF_Nota_Avulsa*>(Tela);
    std::unique_ptr<db::TQuery> p(NovaQuery(
        nullptr, {"select p.endereco, nvl(p.bairro,'.') bairro, NVL(p.inscricao_estadual,p.inscricao_produtor) inscricao_produtor, ",
                  "       nvl(p.cidade,'.') cidade, p.cep, nvl(p.uf,'.') uf, p.cnpj ",
                  "  from korva_coop.propriedade_rural p",
                  " where p.id_propriedade_rural  = :propriedade"}));
    p->ParamByName("propriedade").SetAsFloat(tela ? tela->propriedade : 0);
    p->Open();
    const bool propriedade = !p->IsEmpty();
    const bool cnpj = propriedade && !p->FieldByName("cnpj").AsString().empty();
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, SQLNotas(propriedade, cnpj)));
    // Bound, not spliced: the property's texts are data, whatever they hold.
    if (propriedade)
        for (const auto& c : ColunasPropriedade)
            q->ParamByName(std::string("P_") + c[0]).SetAsString(p->FieldByName(c[0]).AsString());
    if (cnpj) q->ParamByName("P_CNPJ").SetAsString(p->FieldByName("cnpj").AsString());
    q->Open();
    return q;
}

// With form control off, a note printed for the first time takes the
// company's next number and is written back (with the state it is
// addressed to and its titles renumbered) in one transaction, committed
// before its page; any other note prints its own number and writes nothing.
double Numeracao(const Nota& n) { return NumeracaoDoFormulario(n); }


// "Titulo : " with the note's number and the first title's part after its
// "-", due date and amount; no line for a note without titles.
void LinhaTitulo(Nota& n) {
    std::unique_ptr<db::TQuery> t = n.Consulta(
        {" SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA",
         " FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T ",
         " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER ",
         " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA ",
         " ORDER BY T.DATA_VENCIMENTO  "},
        "SEQUENCIAL_NOTA_SAIDA");
    if (t->IsEmpty()) return;
    const std::string numero = t->FieldByName("NUMERO_TITULO").AsString();
    const int traco = rtl::Pos("-", numero);
    n.Escreve(16, 45, "Titulo : " + NumeroSimples(n.Numero) + "-" +
                          (traco ? rtl::Copy(numero, traco + 1, rtl::Length(numero)) : numero) + "  VENC : " +
                          ImpressaoComum::TextoCampo(t->FieldByName("DATA_VENCIMENTO")) + " Valor : " +
                          rtl::FloatToStr(t->FieldByName("VALOR").AsFloat()));
}

Tabela Numero() { return {{64, 124, Padrao, NumeroSeis()}}; }

// The boxes of a carried page, the fiscal post's line and the number.
Tabela Asteriscos(const Tabela& Posto) {
    Tabela t;
    for (const auto& [linha, coluna, run] :
         std::initializer_list<std::tuple<int, int, const char*>>{
             {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 115, "******"},
             {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 115, "******"},
             {46, 24, "****************"}, {46, 95, "***"}, {46, 114, "********"},
             {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
             {50, 30, "***"}, {50, 46, "*****"}, {50, 64, "DIVERSAS"}, {50, 83, "*******"}, {50, 102, "*******"},
             {50, 119, "*******"}})
        t.push_back({linha, coluna, Padrao, Fixo(run)});
    t.insert(t.end(), Posto.begin(), Posto.end());
    const Tabela numero = Numero();
    t.insert(t.end(), numero.begin(), numero.end());
    return t;
}

Tabela PostoFiscal() {
    return {{53, 78, Padrao, [](const Registro&) { return U_Impressao_Nota_Devolucao_Holvar::PostoFiscal(); }}};
}

// The rows: an item a line, its description's further pieces of 40 (to
// 200) on lines of their own; an ICMS-group observation after a blank
// line, in comp17, 55 characters then the next 100; 14 rows a page.
void Itens(Nota& n, bool IPI) {
    LinhaTitulo(n);
    n.T.ColunaPara = 32;
    n.T.ColunaDe = 32;
    n.T.Regra = RegraDe::NaoZero;
    static const ItensEObservacoes A{.Linhas = Linhas, .Cursor = 19, .CursorContinuacao = 18, .ColunaDescricao = 33,
                                     .LarguraDescricao = 40, .PartesDescricao = 5, .ColunaObservacao = 24,
                                     .Asteriscos = Asteriscos(PostoFiscal())};
    ImprimeItensEObservacoes(n, SQLItensEObservacoes(IPI, false, "ITEM_GRUPO_ICMS.DESTINO || NULL"), A);
    n.Linha = 35;
    n.Corpo = 0;
}

Tabela Cabecalho() {
    auto cep = [](const Registro& r) { return CortaCEP(r.Dados->FieldByName("CEP_CLIENTE").AsString()); };
    return {
        {3, 104, Padrao, Fixo("X")},
        {3, 130, Padrao, NumeroSeis()},
        {8, 24, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 25)},
        {8, 50, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {11, 24, Padrao, Junta({Campo("CODIGO_CLIENTE"), Fixo("- "), Campo("RAZAO_SOCIAL_CLIENTE")})},
        {11, 101, Padrao, Campo("CGC_CLIENTE")},
        {11, 126, Padrao, Campo("DATA_EMISSAO")},
        {13, 24, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 109, Padrao, Campo("CEP_CLIENTE"), Paginas::Primeira},
        {13, 109, Padrao, cep, Paginas::Continuacao},
        {13, 126, Padrao, Campo("DATA_SAIDA", 10)},
        {15, 24, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 75, Padrao, Campo("FONE_CLIENTE")},
        {15, 92, Padrao, Campo("UF_CLIENTE")},
        {15, 102, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {15, 126, Padrao, TrechoCampo("DATA_SAIDA", 11, 20)},
    };
}

Tabela Totais() {
    const std::string m = "###,###,##0.00";
    Tabela t = {
        {41, 24, Padrao, ValorAD("BASE_ICMS", m, 15)},
        {41, 41, Padrao, ValorAD("IMPOSTO_ICMS", m, 15)},
        {41, 72, Padrao, ValorAD("BASE_ICMS_SUBSTITUICAO", m, 15)},
        {41, 102, Padrao, ValorAD("IMPOSTO_ICMS_SUBSTITUICAO", m, 15)},
        {41, 105, Padrao, ValorAD("TOTAL_PRODUTOS", m, 21)},
        {43, 24, Padrao, ValorAD("FRETE", m, 15)},
        {43, 52, Padrao, Fixo("0,00")},
        {43, 94, Padrao, ValorAD("VALOR_IPI", m, 12)},
        {43, 105, Padrao, ValorAD("VALOR_TOTAL", m, 21)},
        {46, 24, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {46, 91, Padrao, Campo("TIPO_FRETE")},
        {46, 95, Padrao, Campo("PLACA_VEICULO")},
        {46, 109, Padrao, Campo("UF_TRANSPORTADORA")},
        {46, 114, Padrao, Campo("CGC_TRANSPORTADORA")},
        {48, 24, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {48, 81, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {48, 114, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {50, 30, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {50, 46, Padrao, Campo("ESPECIE_VOLUMES")},
        {50, 64, Padrao, Fixo("DIVERSAS")},
        {50, 102, Padrao, ValorAD("PESO_BRUTO", "#,##0.000", 9)},
        {50, 119, Padrao, ValorAD("PESO_LIQUIDO", "#,##0.000", 9)},
    };
    const Tabela posto = PostoFiscal();
    t.insert(t.end(), posto.begin(), posto.end());
    return t;
}

}  // namespace

Layout Monta(Tabela Item, bool IPI) {
    Layout L;
    L.AbreNotas = &AbreNotas;
    L.Numeracao = &Numeracao;
    L.GravaDepois = false;
    L.Setup = false;
    L.Linhas = 68;
    L.Colunas = 80;
    L.LPP = rdprint::Oito;
    L.Fonte = rdprint::S17cpp;
    L.Cabecalho = Cabecalho();
    L.Item = std::move(Item);
    L.Itens = [IPI](Nota& n) { Itens(n, IPI); };
    // The body observation in four lines of 80 from line 35; the additional
    // observations do not print.
    L.ColunaObservacao = 33;
    L.LarguraCorpo = 80;
    L.PartesCorpo = 4;
    L.PartesIcms = 0;
    L.Totais = Totais();
    L.Canhoto = Numero();
    return L;
}

void ImpressaoNotaAvulsaHolvar(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta(
        {
            {0, 24, Padrao, AD(Campo("CODIGO_PRODUTO"), 7)},
            {0, 89, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
            {0, 93, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
            {0, 95, Padrao, ValorAD("QUANTIDADE", ",0.00", 10)},
            {0, 105, Padrao, ValorAD("VALOR_UNITARIO", "#,##0.00####", 12)},
            {0, 120, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 11)},
            {0, 133, Padrao, AD(Taxa("ALIQUOTA_ICMS", "###%"), 5)},
        },
        false);
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Holvar
