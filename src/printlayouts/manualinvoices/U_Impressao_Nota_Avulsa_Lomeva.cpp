#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Lomeva.h"

#include <memory>

#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Lomeva.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Lomeva {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

std::unique_ptr<db::TQuery> AbreNotas(rtl::TComponent*) {
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr,
        {"SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, ",
         "       NOTA_SAIDA.NOTA_SAIDA, ",
         "       NOTA_SAIDA.DATA_SAIDA, ",
         "       NOTA_SAIDA.DATA_EMISSAO, ",
         "       NOTA_SAIDA.TOTAL_PRODUTOS, ",
         "       NOTA_SAIDA.VALOR_TOTAL, ",
         "       NOTA_SAIDA.OBSERVACOES, ",
         "       NOTA_SAIDA.DESCONTO, ",
         "       NOTA_SAIDA.FRETE, ",
         "       NOTA_SAIDA.DESPESAS_ACESSORIAS, ",
         "       NOTA_SAIDA.OBSERVACOES_CORPO, ",
         "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, ",
         "       NOTA_SAIDA.QUANTIDADE_VOLUMES, ",
         "       NOTA_SAIDA.ESPECIE_VOLUMES, ",
         "       NOTA_SAIDA.MARCA, ",
         "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, ",
         "       NOTA_SAIDA.PESO_BRUTO, ",
         "       NOTA_SAIDA.PESO_LIQUIDO, ",
         "       NOTA_SAIDA.VALOR_IPI, ",
         "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE, ",
         "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, ",
         "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) CGC_CLIENTE, ",
         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ",
         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.FONE) FONE_CLIENTE, ",
         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
         "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
         "       CLIENTE.TIPO_PESSOA, ",
         "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, ",
         "       CLIENTE.SUFRAMA, ",
         "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, ",
         "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN '' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, ",
         "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, ",
         "       TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA, ",
         "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, ",
         "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, ",
         "       TRANSPORTADORA.UF UF_TRANSPORTADORA, ",
         "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, ",
         "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, ",
         "       NOTA_SAIDA.PLACA_VEICULO, ",
         "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO, ",
         "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO, ",
         "       KORVA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS, ",
         "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS, ",
         "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS, ",
         "       KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI, ",
         "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA ",
         "  FROM KORVA_MAT.NOTA_SAIDA, ",
         "       KORVA_FIN.CLIENTE, ",
         "       KORVA_VEN.TRANSPORTADORA, ",
         "       KORVA_VEN.CATEGORIA_PEDIDO, ",
         "       KORVA_FIN.TIPO_CLIENTE ",
         " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
         "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
         "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
         "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"}));
    q->Open();
    return q;
}

// The setting is read at each note, so a configuration without it fails at
// the first. Whatever it says, the form shows the note's own number: the
// form has no sequence of its own to print instead.
double Numeracao(const Nota& n) {
    U_KORVA::RetornaConfiguracao("controla_formulario");
    return n.Dados.FieldByName("NOTA_SAIDA").AsFloat();
}

// The items, then the ICMS groups' observations, by product code.
std::vector<std::string> SQLItens() {
    std::vector<std::string> s = {"SELECT V.* FROM ("};
    const std::vector<std::string> i = SQLItensEObservacoes(true, true);
    s.insert(s.end(), i.begin(), i.end());
    s.insert(s.end(), {") V", "ORDER BY V.CODIGO_PRODUTO"});
    return s;
}

// The titles two a line from line 17, as many as there are, by due date
// (the first due date or the current one, as the configuration says). The
// date's text would sort 05/03 before 10/02: the order is the date's own.
// Returns the last line they printed on (0: none).
int Titulos(Nota& n) {
    std::unique_ptr<db::TQuery> t = n.Consulta(
        {"SELECT V.* FROM (",
         "SELECT COUNT(N.SEQUENCIAL_NOTA_SAIDA) OVER() TOTAL_TITULOS,",
         "       T.NUMERO_TITULO,",
         "       T.VALOR VALOR_PARCELA,",
         "       decode(C.impressao_vencimento_fat, 'O', TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL), TO_CHAR(T.DATA_VENCIMENTO)) VENCIMENTO,",
         "       decode(C.impressao_vencimento_fat, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_ORDEM",
         "  FROM KORVA_MAT.NOTA_SAIDA N,",
         "       KORVA_FIN.TITULO_RECEBER T,",
         "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
         "       KORVA.CONFIG_KORVA C",
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
         "   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
         "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
         ") V",
         "ORDER BY V.DATA_ORDEM"},
        "SEQUENCIAL_NOTA_SAIDA");
    const std::string m = "###,###,##0.00";
    int linha = 17, ultima = 0;
    for (int k = 1; !t->Eof(); t->Next(), k = 3 - k) {
        const int c = k == 1 ? 0 : 1;
        ultima = linha;
        n.Escreve(linha, c ? 70 : 2, t->FieldByName("NUMERO_TITULO").AsString());
        n.Escreve(linha, c ? 89 : 24, t->FieldByName("VENCIMENTO").AsString());
        n.Escreve(linha, c ? 108 : 44, U_Geral::AlinhaDireita(Mascara(m, t->FieldByName("VALOR_PARCELA").AsFloat()), 21));
        if (c) ++linha;
    }
    return ultima;
}

Tabela Asteriscos() {
    Tabela t;
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123}) t.push_back({linha, coluna, Padrao, Fixo("******")});
    for (const auto& [linha, coluna, run] : std::initializer_list<std::tuple<int, int, const char*>>{
             {47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"}, {47, 114, "********"},
             {49, 6, "****************"}, {49, 65, "****************"}, {49, 102, "***"}, {49, 114, "*********"},
             {51, 6, "***"}, {51, 28, "*****"}, {51, 103, "*******"}, {51, 127, "*******"}})
        t.push_back({linha, coluna, Padrao, Fixo(run)});
    t.push_back({63, 124, Padrao, NumeroSeis()});
    return t;
}

// The titles, then the rows below them: 14 lines a page, 13 after "DE
// TRANSPORTE", which waits for the first row that leaves the carried total
// above 0.
void Itens(Nota& n) {
    const int titulos = Titulos(n);
    n.T.ColunaPara = 28;
    n.T.ColunaDe = 10;
    n.T.Regra = RegraDe::PositivoAdiado;
    static const ItensEObservacoes A{.Linhas = 14, .Cursor = 21, .CursorContinuacao = 20, .ColunaDescricao = 10,
                                     .LarguraDescricao = 50, .PartesDescricao = 4, .ColunaObservacao = 7,
                                     .Asteriscos = Asteriscos()};
    ImprimeItensEObservacoes(n, SQLItens(), A, titulos);
    n.Linha = 36;
    n.Corpo = 0;
}

// Marked printed, with form control also series "U"; every note, also one
// printed before, each committed by itself so a later failure leaves it
// written.
void Grava(const Nota& n) {
    const bool zero = U_KORVA::FormularioSemControle();
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    const bool propria = !banco->InTransaction();
    if (propria) banco->StartTransaction();
    try {
        std::unique_ptr<db::TQuery> q(NovaQuery(
            nullptr, zero ? std::vector<std::string>{"UPDATE KORVA_MAT.NOTA_SAIDA", "SET SITUACAO = 'I'",
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :1"}
                          : std::vector<std::string>{"UPDATE KORVA_MAT.NOTA_SAIDA", "SET SITUACAO = 'I' ,", "SERIE = 'U'",
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :1"}));
        q->ParamByName("1").SetAsFloat(n.Sequencial());
        q->ExecSQL();
        if (propria) banco->Commit();
    } catch (...) {
        if (propria && banco->InTransaction()) banco->Rollback();
        throw;
    }
}

Conteudo Hora() {
    return [](const Registro&) { return rtl::FormatDateTime("hh:nn:ss", rtl::Now()); };
}

Tabela Cabecalho() {
    return {
        {2, 90, Padrao, Fixo("X")},
        {3, 124, Padrao, NumeroSeis()},
        {7, 2, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 25), Paginas::Primeira},
        {7, 2, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 30), Paginas::Continuacao},
        {7, 47, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {10, 90, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {10, 125, Padrao, Campo("DATA_EMISSAO")},
        {12, 2, Padrao, Campo("ENDERECO_CLIENTE")},
        {12, 65, Padrao, Campo("BAIRRO_CLIENTE")},
        {12, 104, Padrao, Campo("CEP_CLIENTE")},
        {12, 125, Padrao, Campo("DATA_SAIDA", 10)},
        {14, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {14, 84, Padrao, Campo("UF_CLIENTE")},
        {14, 90, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {14, 126, Padrao, Hora()},
    };
}

// The outbound form's boxes, the carrier's number as stored.
Tabela Totais() {
    Tabela t = U_Impressao_Nota_Saida_Lomeva::Totais("VALOR_IPI");
    t.push_back({47, 107, Padrao, Campo("CGC_TRANSPORTADORA")});
    return t;
}

Layout Monta() {
    Layout L;
    L.AbreNotas = &AbreNotas;
    L.Numeracao = &Numeracao;
    L.GravaDepois = false;
    L.Gravacao = &Grava;
    L.Setup = false;
    // The job ends before the error passes on: a preview shows what was composed;
    // on paper only the finished notes print, a half note would waste a numbered form.
    L.AposFalha = ImpressaoComum::PreviaAposFalha::Mostra;
    L.Linhas = 66;
    L.Colunas = 140;
    L.LPP = rdprint::Seis;
    L.Fonte = rdprint::S17cpp;
    L.Cabecalho = Cabecalho();
    L.Item = {
        {0, 1, Padrao, AD(Campo("CODIGO_PRODUTO"), 8)},
        {0, 62, Padrao, Campo("CODIGO_CLASSIFICACAO")},
        {0, 67, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 74, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
        {0, 84, Padrao, ValorAD("QUANTIDADE", ",0.00", 6)},
        {0, 95, Padrao, ValorAD("VALOR_UNITARIO", "#,##0.00####", 12)},
        {0, 115, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 14)},
        {0, 132, Padrao, AD(Taxa("ALIQUOTA_ICMS", "##%"), 5)},
    };
    L.Itens = &Itens;
    L.AbreItens = false;
    // The body observation in four lines of 90 from line 36, apart from the
    // items' cursor.
    L.ColunaObservacao = 7;
    L.LarguraCorpo = 90;
    L.PartesCorpo = 4;
    L.PartesIcms = 0;
    L.Totais = Totais();
    L.Canhoto = {{63, 124, Padrao, NumeroSeis()}};
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaLomeva(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Lomeva
