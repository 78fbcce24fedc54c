/*
 * Prints a list of notes on a fixed form and records each one as printed.
 * ImpressaoNotaSaidaBrastel hands the joined query and ImprimeNota to PorLista, and ImprimeNota
 * takes one note from numbering to the database update. The fixed parts are tables of form line,
 * column, style and content, filled from a record; instalments, rows and observations are loops
 * over the screen's own queries. While the rows print, n.Linha is the shared cursor, and Itens
 * closes a full page and heads the next one itself. The update comes last and stores the number
 * the screen holds at that moment, so nothing may move that number on earlier.
 */
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"

#include <memory>
#include <string>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/ImpressaoNotaSaida.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Brastel {

using namespace ImpressaoComum;
using ImpressaoNotaSaida::Nota;

namespace {

// Handed to the shared helpers that run SQL for this form; the statements written here carry the
// same comment in their text, so a change has to be made in both places.
const char* const kMarca = "/*PRG #6467*/";
const char* const kValor = "###,###,##0.00";

// Each note once, however many loading-list rows of its order it has.
const char* const kSql[] = {
    "SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA,",
    "N.NOTA_SAIDA,",
    "N.SITUACAO,",
    "P.CODIGO_EMPRESA,",
    "P.SEQUENCIAL_PEDIDO,",
    "N.DATA_SAIDA,",
    "N.DATA_EMISSAO,",
    "N.TOTAL_PRODUTOS,",
    "N.VALOR_TOTAL,",
    "N.OBSERVACOES,",
    "N.DESCONTO,",
    "N.FRETE,",
    "N.DESPESAS_ACESSORIAS,",
    "N.OBSERVACOES_CORPO,",
    "N.OBSERVACOES_ADICIONAIS,",
    "N.QUANTIDADE_VOLUMES,",
    "N.ESPECIE_VOLUMES,",
    "N.MARCA,",
    "DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "N.PESO_BRUTO,",
    "N.PESO_LIQUIDO,",
    "C.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.ENDERECO ||' '|| C.NUMERO,PR.NOME||'-'||PR.ENDERECO) ENDERECO_CLIENTE,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.BAIRRO,' ') BAIRRO_CLIENTE,",
    "C.CGC    CGC_CLIENTE,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.INSCRICAO_ESTADUAL,PR.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.FONE,PR.FONE) FONE_CLIENTE,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.CIDADE,PR.CIDADE) CIDADE_CLIENTE,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.CEP,PR.CEP) CEP_CLIENTE,",
    "C.TIPO_PESSOA,",
    "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.UF,PR.UF) UF_CLIENTE,",
    "C.SUFRAMA,",
    "T.SEQUENCIAL_TRANSPORTADORA,",
    "(CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) "
    "RAZAO_SOCIAL_TRANSPORTADORA,",
    " DECODE(R.NOME_MOTORISTA, NULL, F.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA,",
    " ((CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) ||' - '|| "
    "DECODE(R.NOME_MOTORISTA, NULL, F.NOME, R.NOME_MOTORISTA)) TRANSPORTATORA_E_MOTORISTA,",
    "T.ENDERECO ||' '|| T.NUMERO ENDERECO_TRANSPORTADORA,",
    "T.BAIRRO  BAIRRO_TRANSPORTADORA,",
    "T.CIDADE CIDADE_TRANSPORTADORA,",
    "T.UF UF_TRANSPORTADORA,",
    "T.CGC CGC_TRANSPORTADORA,",
    "T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "P.PEDIDO_CLIENTE,",
    "P.OBSERVACAO_NOTA,",
    "P.DESCONTO_ESPECIAL,",
    "P.NUMERO_PEDIDO,",
    "R.PLACA_VEICULO,",
    "KORVA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
    "KORVA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
    "KORVA_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,",
    "KORVA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
    "KORVA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
    "KORVA_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI",
    "FROM KORVA_MAT.NOTA_SAIDA N,",
    "     KORVA_FIN.CLIENTE C,",
    "     KORVA_AGR.PROPRIEDADE_RURAL PR,",
    "     KORVA_VEN.TRANSPORTADORA T,",
    "     KORVA_VEN.PEDIDO P,",
    "     KORVA_VEN.ROMANEIO R",
    "   , KORVA_RH.FUNCIONARIO F",
    "WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
    "  AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_ROMANEIO I",
    "               WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    "                 AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
    "                 AND I.TIPO_ITEM IN ('GE','EX'))",
    "  AND T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA",
    "  AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
    "  AND PR.ID_PROPRIEDADE_RURAL (+) = N.ID_PROPRIEDADE_RURAL",
    "  AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA",
};

// Joins the pieces with a line break after each. The break also separates words: the piece ending
// in "FUNCIONARIO F" is followed by one starting with "WHERE", and without it they would fuse into
// "FWHERE". The order is tied to the note only by the EXISTS test, so a note without a
// loading-list item of type GE or EX is not listed; carrier, property and driver are outer joins
// and may be absent.
std::string Sql() {
    std::string s;
    for (const char* l : kSql) s += std::string(l) + "\n";
    return s;
}

// Built on the first call and kept. Itens prints it again after each page break with the same
// record, so a continued page is headed like the first.
const Tabela& Cabecalho() {
    static const Tabela t = ImpressaoNotaSaida::CabecalhoLista({63, 2, 34, 2, 64, 87, 2, 48, 73, 87, 2, 60, 64});
    return t;
}

// Both footers: the order number and the ministry registration.
const Tabela& AmbosRodapes() {
    static const Tabela t{
        {39, 8, Padrao, Junta({Fixo("Nr. Pedido: "), Campo("NUMERO_PEDIDO")})},
        {40, 78, Padrao, Fixo(RegistroMinisterio)},
    };
    return t;
}

// Fills the boxes of a page that continues, where Totais is not printed. It covers the same form
// lines as Totais (42, 44, 47, 49 and 51), so a box moved there has to be moved here as well.
const Tabela& Asteriscos() {
    static const Tabela t = [] {
        Tabela a;
        auto poe = [&a](int linha, std::initializer_list<std::pair<int, const char*>> celulas) {
            for (const auto& [c, texto] : celulas) a.push_back({linha, c, Padrao, Fixo(texto)});
        };
        // Both value lines take the same five cells, which makes ten entries before the carrier
        // and volume boxes are added.
        for (int linha : {42, 44}) poe(linha, {{8, "******"}, {24, "******"}, {50, "******"}, {70, "******"}, {82, "******"}});
        poe(47, {{4, "****************"}, {58, "**"}, {60, "********"}, {75, "***"}});
        poe(49, {{4, "****************"}, {48, "****************"}, {71, "***"}, {75, "*********"}});
        poe(51, {{10, "***"}, {20, "*****"}, {72, "*******"}, {85, "*******"}});
        return a;
    }();
    return t;
}

// Printed once, after the last row. Boxes this form has no field for get a fixed "0,00". The
// freight type arrives from the query already turned into 1 for 'C' and 2 for anything else. The
// carrier's tax number is not in the table, because ImprimeNota gets it from a helper and writes
// it at 47, 75 itself.
const Tabela& Totais() {
    static const Tabela t{
        {42, 3, Padrao, Valor("base_icms", kValor)},
        {42, 22, Padrao, Valor("imposto_icms", kValor)},
        {42, 50, Padrao, Fixo("0,00")},
        {42, 70, Padrao, Fixo("0,00")},
        {42, 82, Padrao, Valor("total_produtos", kValor)},
        {44, 3, Padrao, Valor("frete", kValor)},
        {44, 22, Padrao, Fixo("0,00")},
        {44, 50, Padrao, Fixo("0,00")},
        {44, 70, Padrao, Fixo("0,00")},
        {44, 82, Padrao, Valor("valor_total", kValor)},
        {47, 4, Comp17, Campo("TRANSPORTATORA_E_MOTORISTA")},
        {47, 58, Padrao, Campo("tipo_frete")},
        {47, 60, Padrao, Campo("placa_veiculo")},
        {49, 4, Padrao, Campo("endereco_transportadora")},
        {49, 48, Padrao, Campo("cidade_transportadora")},
        {49, 71, Padrao, Campo("uf_transportadora")},
        {49, 75, Padrao, Campo("inscricao_estadual_transp")},
        {51, 10, Padrao, Campo("quantidade_volumes")},
        {51, 20, Padrao, Campo("especie_volumes")},
        {51, 72, Padrao, ValorAD("Peso_Bruto", "#,##0.000", 9)},
        {51, 85, Padrao, ValorAD("Peso_Liquido", "#,##0.000", 9)},
    };
    return t;
}

const Tabela& Produto() {
    static const Tabela t{
        {0, 2, Padrao, Campo("CODIGO_PRODUTO")},
        {0, 8, Comp17, Junta({Campo("NOME_PRODUTO", 25), Fixo("/"), Campo("NOME_LINHA", 20)})},
        {0, 48, Padrao, Campo("codigo_situacao_tributaria")},
        {0, 52, Padrao, Campo("codigo_unidade_medida")},
        {0, 55, Padrao, ValorAD("QUANTIDADE", ",0.00", 6)},
        {0, 65, Padrao, ValorAD("VALOR_UNITARIO", "#,##0.000000", 12)},
        {0, 79, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "##,###,##0.00#", 14)},
        {0, 92, Padrao, AD(Taxa("ALIQUOTA_ICMS", "##%"), 5)},
    };
    return t;
}

// Overload of the table above: this one tests a row. When the id is zero, Itens still counts the
// row as a line but prints nothing and adds nothing to the carried total.
bool Produto(db::TQuery& q) { return q.FieldByName("Id_Item_Saida_Produto").AsFloat() != 0; }

// The index the note's titles are kept in, at the issue date: 1 for "REAL",
// none when the note has no title.
double FatorIndice(Nota& n) {
    // The pointer owns the query, so it is released on each of the returns below.
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr, {"SELECT /*PRG #6467*/ korva_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,",
                  "       i.descricao", "  FROM korva_fin.titulo_receber t,", "       korva_mat.nota_saida n,",
                  "       korva_ven.pedido p,", "       korva_fin.indice i,", "       korva_fin.relacionamento_titulo_receber r",
                  " WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber",
                  "   AND r.sequencial_pedido         = p.sequencial_pedido",
                  "   AND p.sequencial_pedido         = n.sequencial_pedido",
                  "   AND t.codigo_indice             = i.codigo_indice",
                  "   AND n.sequencial_nota_saida     = :p_sequencial_nota_saida"}));
    q->ParamByName("p_sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    q->ParamByName("p_data_base").SetAsDateTime(n.Dados.FieldByName("data_emissao").AsDateTime());
    q->Open();
    // Only the first row is read, and Parcelas applies its index to all the instalments it prints.
    // An amount of 1500 at an index of 2.5 prints as 3750; at 1 it prints unchanged.
    if (q->Eof()) return 0;
    if (rtl::UpperCase(q->FieldByName("descricao").AsString()) == "REAL") return 1;
    return q->FieldByName("valor_indice").AsFloat();
}

// The first four titles, down the left column and then the right one.
void Parcelas(Nota& n) {
    // The query belongs to the screen and is reused from note to note, so it is closed before the
    // new key is set and opened again to fetch this note's titles.
    db::TQuery& q = *n.Tela.Q_TituloNota;
    q.Close();
    q.ParamByName("Sequencial_Nota_Saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    const double g = FatorIndice(n);
    int c = 0;
    // The form has four places, so any later title is left out.
    for (q.First(); !q.Eof() && c < 4; q.Next()) {
        // The counter runs through the positions as 17 left, 18 left, 17 right, 18 right for 0, 1,
        // 2 and 3. The line must be taken before the next statement, which tests the counter and
        // then raises it.
        const int linha = 17 + c % 2;
        const bool direita = c++ >= 2;
        const std::string valor = Mascara(kValor, q.FieldByName("valor_parcela").AsFloat() * g);
        Escreve(n.RDprint, linha, direita ? 50 : 2, q.FieldByName("numero_titulo").AsString());
        Escreve(n.RDprint, linha, direita ? 65 : 17, q.FieldByName("vencimento").AsString());
        // The amount is padded on the left so that its last digit stays put: from 31 with 15
        // characters it ends on column 45, from 78 with 21 it ends on 98.
        Escreve(n.RDprint, linha, direita ? 78 : 31, U_Geral::AlinhaDireita(valor, direita ? 21 : 15));
    }
    q.Close();
}

// The rows, the product's observation on one or two condensed lines below
// it; a page breaks by the count of the rows' lines against the estimate
// made before (a row without an item counted, printed nowhere).
void Itens(Nota& n, const Registro& nota) {
    // Needs the item query already opened for this note by ImprimeNota. It is read twice: once to
    // estimate the lines, once to print them.
    db::TQuery& q = *n.Tela.Q_Item_Pedido;
    int e = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const db::TField& obs = q.FieldByName("OBSERVACAO_PRODUTO");
        // A row takes one line, an observation of up to 55 characters one more, a longer one two
        // more. Three products with no observation, one of 40 and one of 80 characters give 1 + 2
        // + 3 = 6. An empty observation that is not null still takes a line, here and in the
        // printing loop; the two rules have to change together.
        e += 1 + (obs.IsNull() ? 0 : rtl::Length(obs.AsString()) <= 55 ? 1 : 2);
    }
    Transporte t;
    t.ColunaDe = 1;
    t.ColunaPara = 28;
    t.Regra = RegraDe::Positivo;
    int k = 0, x = 0;
    n.Linha = 21;
    for (q.First(); !q.Eof(); q.Next()) {
        // When the brought-forward total was printed it has used up a line, so the cursor moves on
        // and x lowers the page's limit from 15 to 14.
        if (t.ImprimeDe(n.RDprint, n.Linha)) {
            x = 1;
            ++n.Linha;
        }
        ++k;
        if (Produto(q)) {
            Imprime(n.RDprint, Produto(), Registro{&q, n.Tela.numero_nota_inicial}, n.Linha);
            ++n.Linha;
            const db::TField& obs = q.FieldByName("OBSERVACAO_PRODUTO");
            if (!obs.IsNull()) {
                const std::string o = obs.AsString();
                Escreve(n.RDprint, n.Linha++, 7, rtl::Copy(o, 1, 55), Comp17);
                ++k;
                if (rtl::Length(o) > 55) {
                    // The second line holds characters 56 to 175; anything after that is not
                    // printed.
                    Escreve(n.RDprint, n.Linha++, 7, rtl::Copy(o, 56, 120), Comp17);
                    ++k;
                }
            }
            // Added before the page test below, so a total carried from this page includes the row
            // just printed.
            t.Total += q.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
        }
        if (k > 15 - x && e > 15 && k < e) {
            ++n.Linha;
            t.ImprimePara(n.RDprint, n.Linha);
            Imprime(n.RDprint, AmbosRodapes(), nota);
            Imprime(n.RDprint, Asteriscos(), nota);
            // Everything belonging to the closed page is written before this call; what follows
            // lands on the new page.
            n.RDprint.Novapagina();
            Imprime(n.RDprint, Cabecalho(), nota);
            n.Linha = 22;
            // Only the page's count restarts. The estimate e stays that of the whole note.
            k = 0;
        }
    }
}

// The packaging declaration, in slices of 60 on 53 to 59, condensed.
void Declaracao(Nota& n) {
    const std::string d = std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) "
                                      "para suportar ") +
                          "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
                          "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" +
                          EnderecoEmbalagem;
    // The slices start at characters 1, 61, 121 and so on up to 361, and the last is cut to 40, so
    // the form takes 400 characters of the text. Cuts fall by position, even inside a word;
    // special characters are replaced after slicing, so the cuts count the original text.
    for (int i = 0; i < 7; ++i)
        Escreve(n.RDprint, 53 + i, 2, U_Geral::TrocaCaracteresEspeciais(rtl::Copy(d, 1 + 60 * i, i < 6 ? 60 : 40)),
                Comp17);
}

// The printed state, with the number on the stock entries of the order's
// lots; the block commits.
void Grava(Nota& n) {
    // With the screen's form control on, the update also sets the series to 'U'; otherwise the
    // series is left alone.
    const bool formulario = n.Tela.controla_formulario != 0;
    std::vector<std::string> l{formulario ? "BEGIN                       " : "BEGIN              ",
                               "UPDATE /*PRG #6467*/ KORVA_MAT.NOTA_SAIDA "};
    if (formulario) {
        l.push_back("   SET SITUACAO = 'I' ,");
        l.push_back("       SERIE = 'U' ");
    } else {
        l.push_back("   SET SITUACAO = 'I' ");
    }
    // The loop goes by the note's order, so it reaches the stock entries of the lots of every item
    // of that order.
    for (const char* s : {" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
                          "FOR reg IN (                       ",
                          " SELECT /*PRG #6467*/ l.sequencial_conta_corrente",
                          "   FROM korva_ven.item_pedido_lote l, ",
                          "        korva_ven.item_pedido i,      ",
                          "        korva_mat.nota_saida n        ",
                          "  WHERE l.sequencial_item_pedido = i.sequencial_item_pedido ",
                          "    AND i.sequencial_pedido      = n.sequencial_pedido      ",
                          "    AND n.sequencial_nota_saida  = :sequencial_nota_saida  ) LOOP "})
        l.push_back(s);
    l.push_back(std::string(66, ' '));
    l.push_back("    UPDATE /*PRG #6467*/ korva_ven.conta_corrente_produto         ");
    l.push_back("       SET documento = :nota_saida                                ");
    l.push_back("     WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;  ");
    l.push_back(std::string(66, ' '));
    l.push_back("END LOOP;                                                         ");
    // One commit closes both updates. An error in either raises before it is reached, so the block
    // never commits the printed state without the stock entries' document number.
    l.push_back("COMMIT;                                                           ");
    l.push_back("END;                                                              ");
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, l));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    // The stored number is the one the screen holds for this note, so the shared after-save step
    // has to come later. That step is also skipped when ExecSQL throws.
    q->ParamByName("nota_saida").SetAsFloat(n.Tela.numero_nota_inicial);
    q->ExecSQL();
    ImpressaoNotaSaida::AvancaAposGravar(n);
}

void ImprimeNota(Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    // Comes first because the steps below depend on the number: the record for the tables is taken
    // after it, and Grava stores it at the end.
    ImpressaoNotaSaida::NumeraEmTransacao(n, kMarca);
    db::TQuery& itens = *t.Q_Item_Pedido;
    itens.Close();
    itens.ParamByName("seq_nota").SetAsFloat(n.Numero("sequencial_nota_saida"));
    itens.Open();
    const Registro nota = n.DaNota();
    Imprime(n.RDprint, Cabecalho(), nota);
    Parcelas(n);
    Itens(n, nota);

    db::TQuery& obs = *t.Q_Obs_Drovani;
    obs.Close();
    obs.ParamByName("seq_nota").SetAsFloat(n.Numero("sequencial_nota_saida"));
    obs.Open();
    int o = 33;
    for (obs.First(); !obs.Eof(); obs.Next())
        Escreve(n.RDprint, ++o, 2, U_KORVA::JuntaLinhas(obs.FieldByName("Observacao").AsString()));
    obs.Close();

    Imprime(n.RDprint, AmbosRodapes(), nota);
    Imprime(n.RDprint, Totais(), nota);
    Escreve(n.RDprint, 47, 75, ImpressaoNotaSaida::CGCTransportadora(n, kMarca));
    Escreve(n.RDprint, 54, 10, U_KORVA::JuntaLinhas(n.Texto("OBSERVACAO_NOTA")));
    Declaracao(n);
    // Last on purpose: an exception in a printing step above leaves the note without this update.
    Grava(n);
}

}  // namespace

// Both pointers are followed at once, so the caller must pass the address of a pointer to an
// existing screen.
void ImpressaoNotaSaidaBrastel(TF_Nota_Faturada** F) {
    TF_Nota_Faturada& t = **F;
    rdprint::TRDprint& rd = *t.RDprint3;
    ImpressaoNotaSaida::ConfiguraTamanho(rd, 66, 80, rdprint::S12cpp);
    ImpressaoNotaSaida::PorLista(t, rd, Sql(), true, ImprimeNota, "N");
}

}  // namespace U_Impressao_Nota_Saida_Brastel
