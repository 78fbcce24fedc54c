/*
 * Rewrites the screen's print query so that the rural property's data replaces the customer's,
 * then prints every note it lists. Imprime sets up the printer and gives PorLista the new query
 * with ImprimeNota as the step for one note; ImprimeNota leaves the paging of the rows to
 * FolhasNota::Itens and supplies callbacks for counting, valuing, printing and closing. A Forma
 * carries what differs between forms: the product row, the print manager and the property's tax
 * number. That last flag steers both the query and the heading and must be the same for the two. A
 * query of another shape throws before any note is printed.
 */
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"

#include <array>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/FolhasNota.h"
#include "printlayouts/outbound/ImpressaoNotaSaida.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Holvar {

namespace {

// The items the property takes over, by the alias they replace.
const std::array<std::pair<const char*, const char*>, 8> kPropriedade{{
    {"ENDERECO_CLIENTE", "NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE"},
    {"BAIRRO_CLIENTE", "NVL(PROPRIEDADE_RURAL.BAIRRO,CLIENTE.BAIRRO) BAIRRO_CLIENTE"},
    {"CGC_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)) CGC_CLIENTE"},
    {"INSCRICAO_ESTADUAL_CLIENTE",
     "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) "
     "INSCRICAO_ESTADUAL_CLIENTE"},
    {"FONE_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE))FONE_CLIENTE"},
    {"CIDADE_CLIENTE", "NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE"},
    {"CEP_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE"},
    {"UF_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE"},
}};

// Shared by all four checks in SqlImpressao, so the message does not tell which part of the query
// was not found.
const char* const kMensagem = "A consulta de impressão das notas não tem a forma esperada.";

// The characters an Oracle name may hold. The dot is not one, so a qualified name ends in a word
// of its own. The cast is needed because isalnum is undefined for negative values, which accented
// bytes can be.
bool Palavra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// Where the word `w` stands outside parentheses and quotes from `de` on
// (case-insensitive, whole word); npos when nowhere.
size_t Fora(const std::string& s, const std::string& w, size_t de = 0) {
    // Only the text is raised to upper case, so `w` must be passed in upper case. Positions found
    // in the copy are used on the original, which relies on both having the same length.
    const std::string u = rtl::UpperCase(s);
    int nivel = 0;
    bool aspas = false;
    // Scans from the beginning even when `de` is further on, because the nesting and quote state
    // at `de` depend on everything before it. In "SELECT (SELECT 1 FROM T) A FROM N" the inner
    // FROM is met at depth 1 and passed over, and the outer one is returned. A doubled quote
    // inside a literal switches the state twice and leaves it as it was.
    for (size_t i = 0; i < u.size(); ++i) {
        const char c = u[i];
        if (c == '\'') aspas = !aspas;
        if (aspas) continue;
        if (c == '(') ++nivel;
        if (c == ')') --nivel;
        if (nivel == 0 && i >= de && u.compare(i, w.size(), w) == 0 && (i == 0 || !Palavra(u[i - 1])) &&
            (i + w.size() >= u.size() || !Palavra(u[i + w.size()])))
            return i;
    }
    return std::string::npos;
}

// The select list split at its commas outside parentheses and quotes.
std::vector<std::string> Itens(const std::string& lista) {
    // Starts with one item, so back() is valid from the first character and an empty list gives
    // one empty item. "NVL(A,B) C, D" splits into "NVL(A,B) C" and " D"; only the separating
    // commas are dropped, so joining with commas restores the list.
    std::vector<std::string> itens(1);
    int nivel = 0;
    bool aspas = false;
    for (char c : lista) {
        if (c == '\'') aspas = !aspas;
        if (!aspas && c == '(') ++nivel;
        if (!aspas && c == ')') --nivel;
        if (!aspas && nivel == 0 && c == ',')
            itens.emplace_back();
        else
            itens.back() += c;
    }
    return itens;
}

// The alias an item ends with (its last word).
std::string Apelido(const std::string& item) {
    // Walks back from the end to the first character that is no part of a word: "CLIENTE.CEP"
    // gives CEP, and "NVL(X,Y)FONE_CLIENTE" gives FONE_CLIENTE although no blank stands before it.
    // An item ending in a parenthesis gives an empty alias.
    const std::string t = rtl::TrimRight(item);
    size_t i = t.size();
    while (i > 0 && Palavra(t[i - 1])) --i;
    return rtl::UpperCase(t.substr(i));
}

}  // namespace

// Works on the text alone and does not run the query. It needs the tables under the names CLIENTE
// and NOTA_SAIDA, since the inserted expressions use them, and throws as soon as one of its
// anchors is missing.
std::string SqlImpressao(std::string_view Base, bool CnpjPropriedade) {
    const std::string base(Base);
    const size_t select = Fora(base, "SELECT");
    const size_t from = Fora(base, "FROM");
    if (select == std::string::npos || from == std::string::npos) throw rtl::Exception(kMensagem);
    // The list after SELECT (and the change tag right behind it).
    const size_t inicio = select + 6;
    std::vector<std::string> itens = Itens(base.substr(inicio, from - inicio));
    size_t trocados = 0;
    for (std::string& item : itens)
        for (const auto& [apelido, novo] : kPropriedade)
            if (Apelido(item) == apelido) {
                // The line break and indent around the item stay.
                const size_t texto = item.find_first_not_of(" \t\r\n");
                const size_t fim = item.find_last_not_of(" \t\r\n") + 1;
                // The extra CNPJ_PR column travels inside the same list item behind its own comma.
                // The item then ends in an alias that is not in the table, so the rest of the
                // inner loop does not replace it again.
                item = item.substr(0, texto) + novo +
                       (CnpjPropriedade && apelido == std::string("CGC_CLIENTE") ? ", PROPRIEDADE_RURAL.CNPJ CNPJ_PR" : "") +
                       item.substr(fim);
                ++trocados;
            }
    // Each of the eight aliases is expected once. One missing gives 7 and one repeated gives 9,
    // and either stops the printing rather than mixing customer and property data.
    if (trocados != kPropriedade.size()) throw rtl::Exception(kMensagem);
    std::string lista;
    for (size_t i = 0; i < itens.size(); ++i) lista += (i ? "," : "") + itens[i];

    // From here on positions count from FROM, not from the start of the query.
    std::string resto = base.substr(from);
    const size_t cliente = Fora(resto, "KORVA_FIN.CLIENTE");
    if (cliente == std::string::npos) throw rtl::Exception(kMensagem);
    // Past the customer's alias, if it has one.
    size_t fim = cliente + std::string("KORVA_FIN.CLIENTE").size();
    const size_t alias = resto.find_first_not_of(" \t\r\n", fim);
    // The next word is the alias unless it is WHERE; a comma means there is none.
    // "KORVA_FIN.CLIENTE CLIENTE, X" becomes "KORVA_FIN.CLIENTE CLIENTE,
    // KORVA_COOP.PROPRIEDADE_RURAL, X".
    if (alias != std::string::npos && Palavra(resto[alias]) && Fora(resto, "WHERE", alias) != alias) {
        fim = alias;
        while (fim < resto.size() && Palavra(resto[fim])) ++fim;
    }
    resto.insert(fim, ", KORVA_COOP.PROPRIEDADE_RURAL");
    // Looked up only after the table was inserted, because the insertion shifts everything behind
    // it.
    const size_t where = Fora(resto, "WHERE");
    const size_t carrier = Fora(resto, "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA", where);
    // The new condition goes in front of the AND that leads to the carrier's condition. If the
    // carrier's condition came first after WHERE, no AND would lie between them and the check
    // below would throw.
    const size_t e = carrier == std::string::npos ? carrier : rtl::UpperCase(resto.substr(0, carrier)).rfind("AND");
    if (where == std::string::npos || e == std::string::npos || e < where) throw rtl::Exception(kMensagem);
    // The text opens with AND and ends in a blank, so it fits between two conditions. The (+)
    // keeps notes without a property in the list; for them the NVL expressions fall back to the
    // customer.
    resto.insert(e, "AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+) ");
    return base.substr(0, inicio) + lista + resto;
}


using namespace ImpressaoComum;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kValor = "###,###,##0.00";

// The customer's tax number: the company pattern for a legal person (and,
// on the newer form, for a note whose rural property has a tax number of
// its own, which CGC_CLIENTE then holds), else the person pattern. The
// person type comes from the customer's row (the table's auxiliary row).
Conteudo NumeroCliente(bool cnpjPropriedade) {
    // The flag is captured by value because the function returned outlives this call.
    return [cnpjPropriedade](const Registro& r) {
        std::string tipo = r.Auxiliar && !r.Auxiliar->Eof() ? r.Auxiliar->FieldByName("tipo_pessoa").AsString() : "";
        // The flag is tested first: on the older form the query has no CNPJ_PR column, and the
        // field must not be asked for. With no customer row the type is empty, so the person
        // pattern applies unless the property's number turns it to "J".
        if (cnpjPropriedade && tipo != "J" && !r.Dados->FieldByName("CNPJ_PR").AsString().empty()) tipo = "J";
        return CortaCGC(r.Dados->FieldByName("CGC_CLIENTE").AsString(), tipo == "J" ? "J" : "F");
    };
}

// Every form's heading, lines 3 to 15.
Tabela Cabecalho(bool cnpjPropriedade) {
    return {
        {3, 130, Padrao, NumeroSeis()},
        {3, 104, Padrao, Fixo("X")},
        {8, 24, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 25)},
        {8, 50, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {11, 24, Padrao, Junta({Campo("CODIGO_CLIENTE"), Fixo("- "), Campo("RAZAO_SOCIAL_CLIENTE")})},
        {11, 101, Padrao, NumeroCliente(cnpjPropriedade)},
        {11, 126, Padrao, Campo("DATA_EMISSAO")},
        {13, 24, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 109, Padrao, Campo("CEP_CLIENTE")},
        {13, 126, Padrao, TrechoCampo("DATA_SAIDA", 1, 10)},
        {15, 24, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 75, Padrao, Campo("FONE_CLIENTE")},
        {15, 92, Padrao, Campo("UF_CLIENTE")},
        {15, 102, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {15, 126, Padrao, TrechoCampo("DATA_SAIDA", 11, 20)},
    };
}

// The texts "S/N" and "-" stand for no customer order; for them the whole reference is left out,
// its label included.
bool PedidoCliente(const Registro& r) {
    const std::string p = r.Dados->FieldByName("PEDIDO_cliente").AsString();
    return p != "S/N" && p != "-";
}

// What both footers print, the continued form's and the last one's.
const Tabela& AmbosRodapes() {
    static const Tabela t{
        {50, 64, Padrao, Fixo("DIVERSAS")},
        {50, 83, Padrao, Campo("Numero_Pedido")},
        {51, 55, Padrao, Se(PedidoCliente, Junta({Fixo("Ref. Pedido Nº "), Campo("PEDIDO_cliente")}))},
        {53, 78, Padrao, Fixo(PostoFiscal)},
        {59, 78, Padrao, Campo("Representante_Fantasia")},
        {64, 124, Padrao, NumeroSeis()},
    };
    return t;
}

// A continued form's value, carrier and volume boxes under asterisks.
const Tabela& Asteriscos() {
    // Each call puts one text at several columns of a form line: the first adds five cells on 41.
    // Printed only on forms that continue, in the boxes RodapeFinal fills on the last one.
    static const Tabela t = [] {
        Tabela a;
        auto poe = [&a](int linha, std::initializer_list<int> colunas, const char* texto) {
            for (int c : colunas) a.push_back({linha, c, Padrao, Fixo(texto)});
        };
        poe(41, {24, 52, 72, 94, 115}, "******");
        poe(43, {24, 52, 94, 115}, "******");
        poe(46, {24}, "****************");
        poe(46, {95}, "*******");
        poe(46, {114}, "********");
        poe(48, {24}, "****************");
        poe(48, {81}, "*******");
        poe(48, {114}, "*********");
        poe(50, {30}, "***");
        poe(50, {46}, "*****");
        poe(50, {102, 119}, "*******");
        return a;
    }();
    return t;
}

bool Proprio(const Registro& r) { return r.Dados->FieldByName("tipo_transporte").AsString() == "PR"; }
bool IcmsFrete(const Registro& r) {
    const db::TField& f = r.Dados->FieldByName("valor_icms_frete");
    return !f.IsNull() && f.AsFloat() != 0;
}

// The last form's observations, totals, transport, volumes and the freight
// ICMS notice.
const Tabela& RodapeFinal() {
    // The product total and the note total both start at 105 with a width of 21, so their last
    // digits stand on column 125, one below the other.
    static const Tabela t{
        {39, 45, Padrao, Campo("OBSERVACOES")},
        {41, 24, Padrao, ValorAD("base_icms", kValor, 15)},
        {41, 41, Padrao, ValorAD("imposto_icms", kValor, 15)},
        {41, 72, Padrao, ValorAD("base_icms_substituicao", kValor, 15)},
        {41, 94, Padrao, ValorAD("imposto_icms_substituicao", kValor, 15)},
        {41, 105, Padrao, ValorAD("total_produtos", kValor, 21)},
        {43, 24, Padrao, ValorAD("frete", kValor, 15)},
        {43, 52, Padrao, Fixo("0,00")},
        {43, 94, Padrao, Fixo("0,00")},
        {43, 105, Padrao, ValorAD("valor_total", kValor, 21)},
        {44, 65, Padrao, Se(Proprio, Fixo("CARGA PROPRIA"))},
        {46, 24, Padrao, Campo("razao_social_transportadora")},
        {46, 91, Padrao, Se([](const Registro& r) { return !Proprio(r); }, Campo("tipo_frete"))},
        {46, 95, Padrao, Campo("placa_veiculo")},
        {46, 109, Padrao, Campo("uf_transportadora")},
        {46, 114, Padrao, Campo("cgc_transportadora")},
        {48, 24, Padrao, Campo("endereco_transportadora")},
        {48, 81, Padrao, Campo("cidade_transportadora")},
        {48, 114, Padrao, Campo("inscricao_estadual_transp")},
        {50, 30, Padrao, Campo("quantidade_volumes")},
        {50, 46, Padrao, Campo("especie_volumes")},
        {50, 102, Padrao, ValorAD("Peso_Bruto", "#,##0.000", 9)},
        {50, 119, Padrao, ValorAD("Peso_Liquido", "#,##0.000", 9)},
        {58, 24, Padrao,
         Se(IcmsFrete, Junta({Fixo("ICMS do Frete R$ "), Valor("valor_icms_frete", kValor),
                              Fixo(" , a ser recolhido em conta")}))},
        {59, 24, Padrao, Se(IcmsFrete, Fixo(" grafica."))},
    };
    return t;
}

const Tabela& Desconto() {
    static const Tabela t{
        {0, 33, Padrao, Campo("NOME_PRODUTO", 35)},
        {0, 101, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", kValor, 11)},
    };
    return t;
}

// Decides how a row is counted, whether it adds to the carried total and which table prints it.
// The three callbacks in ImprimeNota share this test so that they agree about each row.
bool Produto(db::TQuery& q) { return q.FieldByName("Id_Item_Saida_Produto").AsFloat() != 0; }

// The order's first title under the first heading: the note's number with
// the title's part after its first "-", its due date and amount.
void LinhaTitulo(Nota& n) {
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr,
        {" SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(C.IMPRESSAO_VENCIMENTO_FAT, 'O', "
         "T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, ",
         "         T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA",
         " FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T, KORVA.CONFIG_KORVA C ",
         " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER ",
         " AND   R.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO ", " ORDER BY T.DATA_VENCIMENTO  "}));
    q->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(n.Numero("SEQUENCIAL_PEDIDO"));
    q->Open();
    // Rows come by due date, so the one read is the title due first; an order without titles
    // prints nothing. The sort uses the current due date even when the configuration has the
    // original one printed.
    if (q->Eof()) return;
    const std::string titulo = q->FieldByName("numero_titulo").AsString();
    const size_t traco = titulo.find('-');
    // For note 5678 a title "1234-A" prints as "5678-A", "12-3-A" as "5678-3-A", and "1234", which
    // has no dash, as "5678-1234". The amount is written without a mask, so it is not padded to
    // two decimals.
    n.RDprint.Imp(16, 45,
                  "Titulo : " + NumeroSimples(n.Tela.numero_nota_inicial) + "-" +
                      (traco == std::string::npos ? titulo : titulo.substr(traco + 1)) + "  VENC : " +
                      ImpressaoComum::TextoCampo(q->FieldByName("Data_Vencimento")) + " Valor : " +
                      rtl::FloatToStr(q->FieldByName("Valor").AsFloat()),
                  vcl::clNone);
}

void ImprimeNota(const Forma& F, Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    // Has to precede the record and the title line, since both take the note's number from what
    // the screen holds after it.
    ImpressaoNotaSaida::NumeraEmTransacao(n);
    std::unique_ptr<db::TQuery> pessoa(
        NovaQuery(nullptr, {"select tipo_pessoa from korva_fin.cliente where codigo_cliente = :codigo_cliente"}));
    pessoa->ParamByName("codigo_cliente").SetAsFloat(n.Numero("codigo_cliente"));
    pessoa->Open();
    db::TQuery& itens = *t.Q_Item_Nota_Holvar;
    itens.Close();
    itens.ParamByName("seq_nota").SetAsFloat(n.Numero("sequencial_nota_saida"));
    itens.Open();

    Registro nota = n.DaNota();
    // A borrowed pointer: `pessoa` keeps ownership and must live as long as `nota` is printed
    // from, which here is to the end of the function. NumeroCliente reads the person type through
    // it.
    nota.Auxiliar = pessoa.get();
    const Tabela cabecalho = Cabecalho(F.CnpjPropriedade);
    Imprime(n.RDprint, cabecalho, nota);
    LinhaTitulo(n);

    // Twenty rows a form (19 after the carried total), discount and
    // observation rows counting twice; only products add to the total.
    FolhasNota::Folhas folhas;
    folhas.Linhas = 20;
    folhas.Inicio = 18;
    folhas.Transporte.ColunaPara = folhas.Transporte.ColunaDe = 32;
    folhas.Transporte.Regra = ImpressaoComum::RegraDe::NaoZero;  // a negative total is carried too
    // The count must match what the row callback uses up: an observation is 2 here, and the
    // callback moves the cursor on by the extra line itself.
    folhas.Conta = [](db::TQuery& q) { return Produto(q) ? 1 : 2; };
    folhas.Valor = [](db::TQuery& q) { return Produto(q) ? q.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat() : 0.0; };
    FolhasNota::Passos passos;
    passos.Linha = [&F](Nota& n, db::TQuery& q) {
        const Registro item{&q, n.Tela.numero_nota_inicial};
        if (Produto(q)) {
            Imprime(n.RDprint, F.Produto, item, n.Linha);
        } else if (q.FieldByName("Observacao").IsNull()) {
            Imprime(n.RDprint, Desconto(), item, n.Linha);
        } else {
            // An observation takes the row's line and the next.
            Escreve(n.RDprint, n.Linha, 24, U_KORVA::JuntaLinhas(q.FieldByName("Observacao").AsString()));
            ++n.Linha;
        }
    };
    // Callbacks hold references to locals of this function, so they may be called only while it
    // runs, as Itens does below.
    passos.FechaFolha = [&nota](Nota& n, int, int) {
        Imprime(n.RDprint, Asteriscos(), nota);
        Imprime(n.RDprint, AmbosRodapes(), nota);
    };
    passos.Cabecalho = [&](Nota& n) { Imprime(n.RDprint, cabecalho, nota); };
    FolhasNota::Itens(n, itens, folhas, passos);

    // Follows the rows wherever they ended, so its place varies with the note; without an
    // observation the cursor stays where it was.
    const db::TField& obs = n.Dados.FieldByName("Observacao_Nota");
    if (!obs.IsNull()) {
        ++n.Linha;
        Escreve(n.RDprint, n.Linha, 24, U_KORVA::JuntaLinhas(obs.AsString()));
        ++n.Linha;
    }
    Imprime(n.RDprint, RodapeFinal(), nota);
    Imprime(n.RDprint, AmbosRodapes(), nota);
}

}  // namespace

// Sets only the product row and leaves the flags at the defaults of Forma. The total ends on
// column 132 (122 + 11 - 1) and the rate starts on 133, so neither can grow without moving the
// other.
Forma Holvar() {
    Forma F;
    F.Produto = {
        {0, 20, Padrao, Campo("CODIGO_GRUPO")},
        {0, 24, Padrao, ValorAD("CODIGO_PRODUTO", "######", 7)},
        {0, 33, Padrao, Campo("NOME_PRODUTO", 25)},
        {0, 60, Padrao, ValorAD("QUANTIDADE", "###", 3)},
        {0, 65, Padrao, Fixo("PC")},
        {0, 89, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 93, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
        {0, 95, Padrao, ValorAD("PESO_LIQUIDO", "##0.000#", 10)},
        {0, 107, Padrao, ValorAD("VALOR_UNITARIO", kValor, 10)},
        {0, 122, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", kValor, 11)},
        {0, 133, Padrao, AD(Taxa("ALIQUOTA_ICMS", "###%"), 5)},
    };
    return F;
}

void Imprime(const Forma& F, TF_Nota_Faturada** Tela) {
    TF_Nota_Faturada& t = **Tela;
    rdprint::TRDprint& rd = *t.RDprint1;
    ImpressaoNotaSaida::ConfiguraTamanho(rd, 68, 80, rdprint::S17cpp);
    // Set after the shared size set-up, so that this line density is the one in force when the job
    // starts.
    rd.TamanhoQteLPP = rdprint::Oito;
    // Only ever switched on here; a form without the flag leaves the printer's setting as it finds
    // it.
    if (F.UsaGerenciadorImpr) rd.UsaGerenciadorImpr = true;
    // The query is rewritten while the arguments are evaluated, so a text that does not fit throws
    // before PorLista starts. The callback keeps a reference to F, which must outlive the job.
    ImpressaoNotaSaida::PorLista(t, rd, SqlImpressao(t.sql_impressao, F.CnpjPropriedade), false,
                                 [&F](Nota& n) { ImprimeNota(F, n); });
}

// The static form lives until the program ends, which meets the lifetime Imprime needs for the
// reference it captures.
void ImpressaoNotaSaidaHolvar(TF_Nota_Faturada** F) {
    static const Forma forma = Holvar();
    Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Holvar
