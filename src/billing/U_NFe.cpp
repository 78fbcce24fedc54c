/*
 * Writes electronic invoices as bar-separated text and gathers them into batch files. MontaNota
 * turns the fields of one note into its records, in the fixed order of the layout;
 * TLoteNFe::Adiciona stores that text in the database and keeps it, and Grava writes the kept
 * texts as one file under a name made from the note range. TitulosDaNota fills the bill's fields
 * and has to run before MontaNota for them to appear. The other functions read the configuration,
 * the company and the notes for the report, and compose the reference text. The kind of note
 * decides throughout between outbound and inbound tables.
 */
#include "billing/U_NFe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace U_NFe {

namespace {

// Builds the records of one note; fields come from the current row.
class TRegistros {
public:
    // Keeps a reference and appends to it, so the string has to outlive this object.
    explicit TRegistros(std::string& Saida) : saida_(Saida) {}

    // Writes a whole record: the id, each field followed by a bar, then the end mark. With
    // modFrete "1", record X becomes "X|1|" and a carriage return.
    void Registro(std::string_view Id, const TCampos& Linha, std::initializer_list<std::string_view> Campos) {
        Abre(Id);
        Campos_(Linha, Campos);
        Fecha();
    }
    // Apart from Registro, for records whose fields come from more than one source or from a list
    // built at run time, as H and N do.
    void Abre(std::string_view Id) {
        saida_ += Id;
        saida_ += '|';
    }
    void Campos_(const TCampos& Linha, std::initializer_list<std::string_view> Campos) {
        // A bar typed in a name or text would split its field in two and
        // shift every later one: the layout cannot carry it, so it goes as
        // a blank, as the quotation marks do.
        for (auto Campo : Campos) {
            std::string v = Valor(Linha, Campo);
            std::replace(v.begin(), v.end(), '|', ' ');
            saida_ += v;
            saida_ += '|';
        }
    }
    // A carriage return alone ends a record, with no line feed.
    void Fecha() { saida_ += '\r'; }

    // A field missing from the row gives one blank, so its place in the record is kept; a field
    // present but empty stays empty.
    static std::string Valor(const TCampos& Linha, std::string_view Campo) {
        auto it = Linha.find(Campo);
        return it == Linha.end() ? std::string(" ") : it->second;
    }

private:
    std::string& saida_;
};

// A situation code compared as a number (" 7", "07" and "7" alike); -1 when
// it is not one.
int ComoNumero(std::string_view Codigo) {
    std::string_view s = Codigo;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // Four characters at most, after the blanks are cut, so the sum below cannot pass 9999.
    if (s.empty() || s.size() > 4) return -1;
    int n = 0;
    for (char c : s) {
        // A sign, a point or a letter makes the whole code invalid, so "4a" gives -1 and not 4.
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Stops the note instead of writing a record whose fields would not fit the situation; the message
// quotes the code as it came.
[[noreturn]] void SituacaoInvalida(std::string_view Imposto, std::string_view Codigo) {
    throw rtl::Exception("Situação tributária de " + std::string(Imposto) + " sem registro no layout da NF-e: \"" +
                         std::string(Codigo) + "\"");
}

// Chooses the field list by the situation code, then writes the one N record of the item. The
// codes in text must match exactly, while 40, 41 and 50 are compared as numbers.
void Icms(TRegistros& R, const TCampos& Item) {
    const std::string Cst = TRegistros::Valor(Item, "CST");
    // The substitution fields, shared by 10, 30, 70 and 90 and placed after the item's own ICMS
    // fields.
    static const std::initializer_list<std::string_view> St = {"modBCST", "pMVast",  "pRedBCST",
                                                               "vBCST",   "pICMSST", "vICMSST"};
    std::vector<std::string_view> Campos;
    auto Mais = [&](std::initializer_list<std::string_view> c) { Campos.insert(Campos.end(), c.begin(), c.end()); };
    const int n = ComoNumero(Cst);
    if (Cst == "00") {
        Mais({"CST", "modBC", "vBC", "pICMS", "vICMS"});
    } else if (Cst == "10") {
        Mais({"CST", "modBC", "vBC", "pICMS", "vICMS"});
        Mais(St);
    } else if (Cst == "20" || Cst == "51") {
        Mais({"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    } else if (Cst == "30") {
        Mais({"CST"});
        Mais(St);
    } else if (Cst == "60") {
        Mais({"CST", "vBCST", "vICMSST"});
    } else if (Cst == "70" || Cst == "90") {
        Mais({"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
        Mais(St);
    } else if (n == 40 || n == 41 || n == 50) {
        Mais({"CST"});
    } else {
        SituacaoInvalida("ICMS", Cst);
    }
    // Reached only with a known situation, so no N record is begun for a code that is refused. The
    // digits of the record's id come from the row's TAG_N.
    R.Abre("N" + TRegistros::Valor(Item, "TAG_N"));
    R.Campos_(Item, {"orig"});
    // One field at a time, because Campos_ takes a braced list and this one is known only at run
    // time; the bars come out the same.
    for (auto c : Campos) R.Campos_(Item, {c});
    R.Fecha();
}

// PIS (Q) and COFINS (S) share their rows; only the field names differ.
struct TContribuicao {
    // All but Imposto and Grupo are keys into the item's row. They are filled by position, so the
    // order here must match the two constants below.
    std::string_view Imposto, Grupo, Tag, Cst, vBC, Aliq, Valor, qBCProd, vAliqProd;
};
const TContribuicao Pis{"PIS", "Q", "TAG_Q", "CST_PIS", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd"};
const TContribuicao Cofins{"COFINS",  "S",       "TAG_S",         "CST_CONFINS",     "vBC_COFINS",
                           "pCOFINS", "vCOFINS", "qBCProd_COFINS", "vAliqProd_COFINS"};

// Returns the situation as a number, for the R records.
int Contribuicao(TRegistros& R, const TCampos& Item, const TContribuicao& C) {
    const std::string Cst = TRegistros::Valor(Item, C.Cst);
    const int n = ComoNumero(Cst);
    // The id joins the group letter to the row's own tag digits; only the extra record of
    // situation 99 has fixed digits.
    const std::string Id = std::string(C.Grupo) + TRegistros::Valor(Item, C.Tag);
    switch (n) {
        case 1:
        case 2: R.Registro(Id, Item, {C.Cst, C.vBC, C.Aliq, C.Valor}); break;
        // Charged by quantity: base quantity and value per unit take the place of base and rate.
        case 3: R.Registro(Id, Item, {C.Cst, C.qBCProd, C.vAliqProd, C.Valor}); break;
        case 4:
        case 6:
        case 7:
        case 8:
        case 9: R.Registro(Id, Item, {C.Cst}); break;
        case 99:
            // Needs two records: the situation with the value first, then base and rate under Q07
            // or S07.
            R.Registro(Id, Item, {C.Cst, C.Valor});
            R.Registro(std::string(C.Grupo) + "07", Item, {C.vBC, C.Aliq});
            break;
        // Also reached when the field is missing or blank, since ComoNumero then gives -1.
        default: SituacaoInvalida(C.Imposto, Cst);
    }
    return n;
}

// Writes the records of one item from H to S. M, N, Q and S are first written bare, as headings of
// the groups that follow.
void Item(TRegistros& R, const TCampos& It, int nItem) {
    R.Abre("H");
    // The item number is not in the row, so it goes through a row of its own to get the same
    // formatting.
    R.Campos_(TCampos{{"nItem", std::to_string(nItem)}}, {"nItem"});
    R.Campos_(It, {"infAdProd"});
    R.Fecha();
    R.Registro("I", It,
               {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd",
                "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
    R.Registro("M", It, {});
    R.Registro("N", It, {});
    Icms(R, It);
    // The IPI group is written only when the row asks for it with exactly "SIM".
    if (TRegistros::Valor(It, "CRIA_TAG_O") == "SIM") {
        R.Registro("O", It, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
        const std::string CstIpi = TRegistros::Valor(It, "CST_IPI");
        // These four situations carry a value, so they take O07 and, with base and rate, O10; any
        // other code goes alone in O08.
        if (CstIpi == "00" || CstIpi == "49" || CstIpi == "50" || CstIpi == "99") {
            R.Registro("O07", It, {"CST_IPI", "vIPI"});
            R.Registro("O10", It, {"vBCIPI", "pIPI"});
        } else {
            R.Registro("O08", It, {"CST_IPI"});
        }
    }
    R.Registro("Q", It, {});
    // Situation 7 of PIS leaves out the R records; the rest repeat the PIS value, base and rate
    // there.
    if (Contribuicao(R, It, Pis) != 7) {
        R.Registro("R", It, {"vPIS"});
        R.Registro("R02", It, {"vBC_PIS", "pPIS"});
    }
    R.Registro("S", It, {});
    Contribuicao(R, It, Cofins);
}

// True for an empty text as well, since nothing other than a blank is found in it.
bool SoBrancos(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// The order of the calls is the order of the records in the text, so a new record has to go in at
// its place. The flags of NF decide on the optional groups: filled lists of references or titles
// are not written while their flag is false.
std::string MontaNota(const TNFeNota& NF) {
    std::string Texto;
    TRegistros R(Texto);
    const TCampos& N = NF.Nota;
    R.Registro("A", N, {"versao", "id"});
    R.Registro("B", N,
               {"cUF", "cNF", "natOp", "indPag", "mod", "serie", "nNF", "dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp",
                "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi", "verProc"});
    if (NF.ComReferencias) {
        for (const auto& Ref : NF.Referencias) {
            // A referenced document without an access key is a paper note.
            if (SoBrancos(TRegistros::Valor(Ref, "refNFe")))
                R.Registro("B14", Ref, {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"});
            else
                R.Registro("B13", Ref, {"refNFe"});
        }
    }
    R.Registro("C", N, {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    R.Registro("C02", N, {"CNPJ"});
    R.Registro("C05", N, {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    R.Registro("E", N, {"xNomedest", "IEdest", "ISUF"});
    // The row supplies the digits of the recipient's id record, so the same call serves either
    // form of it.
    R.Registro("E" + TRegistros::Valor(N, "TAG_E02_03"), N, {"CNPJdest"});
    R.Registro("E05", N,
               {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest",
                "cPaisdest", "xPaisdest", "fonedest"});
    if (NF.ComEntrega)
        R.Registro("G", N,
                   {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});
    // Items are numbered from 1 in the order of the list, whatever their rows say.
    int nItem = 0;
    for (const auto& It : NF.Itens) Item(R, It, ++nItem);
    R.Registro("W", N, {});
    R.Registro("W02", N,
               {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
                "vCOFINS", "vOutro", "vNF"});
    R.Registro("X", N, {"modFrete"});
    // A copy of the carrier's fields, because the note is const and IE_TRANS may have to change
    // before it is written.
    TCampos Transp{{"xNome_TRANS", TRegistros::Valor(N, "xNome_TRANS")},
                   {"IE_TRANS", TRegistros::Valor(N, "IE_TRANS")},
                   {"xEnder_TRANS", TRegistros::Valor(N, "xEnder_TRANS")},
                   {"UF_TRANS", TRegistros::Valor(N, "UF_TRANS")},
                   {"xMun_TRANS", TRegistros::Valor(N, "xMun_TRANS")}};
    // An exempt carrier goes with a blank registration instead of the word.
    if (Transp["IE_TRANS"] == "ISENTO") Transp["IE_TRANS"] = " ";
    R.Registro("X03", Transp, {"xNome_TRANS", "IE_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS"});
    // The source already holds "X04|" or "X05|" and the digits.
    Texto += TRegistros::Valor(N, "CPF_CNPJ_TRANS");
    Texto += "|\r";
    R.Registro("X18", N, {"placa", "UF_placa", "RNTC"});
    R.Registro("X26", N, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (NF.ComLacre) R.Registro("X33", N, {"nLacre"});
    if (NF.ComFatura) {
        R.Registro("Y", N, {});
        R.Registro("Y02", N, {"NFAT", "VOrig", "VDesc", "VLiq"});
        for (const auto& T : NF.Titulos) R.Registro("Y07", T, {"NDup", "DVenc", "VDup"});
    }
    R.Registro("Z", N, {"infAdFisco", "infCpl"});
    // Done once over the finished text, so it covers the parts appended without Campos_ too.
    return U_Geral::TrocaCaracteresEspeciais(Texto);
}

// First record of every batch, with the number of notes after it: three notes give "NOTA
// FISCAL|3|".
std::string Cabecalho(int Quantidade) { return "NOTA FISCAL|" + std::to_string(Quantidade) + "|\r"; }

// The stored copy has a header of its own with count 1, so it is a complete batch of one note.
std::string CopiaArmazenada(std::string_view TextoNota) { return Cabecalho(1) + std::string(TextoNota); }

// One header for all: the texts must come without headers, as MontaNota returns them.
std::string MontaLote(const std::vector<std::string>& TextosNotas) {
    std::string Lote = Cabecalho(static_cast<int>(TextosNotas.size()));
    for (const auto& T : TextosNotas) Lote += T;
    return Lote;
}

// The kinds kept as outbound notes; any other kind is looked up and stored as inbound.
bool TipoSaida(std::string_view Tipo) { return Tipo == "F" || Tipo == "A" || Tipo == "DE"; }

void GravaCopiaArmazenada(std::string_view Tipo, double Nota, std::string_view TextoNota) {
    const bool Saida = TipoSaida(Tipo);
    const std::string Tabela = Saida ? "KORVA_MAT.ARQUIVO_TEXTO_NFE" : "KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA";
    const std::string Chave = Saida ? "SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_ENTRADA";
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // Update first, insert only when no row was touched: generating a note again replaces its copy
    // instead of adding a second one. The block does not commit.
    for (const std::string& l :
         {std::string("BEGIN"),
          "  UPDATE /*PRG #8110*/ " + Tabela + " SET NFE = :NFE, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER",
          "   WHERE " + Chave + " = :NOTA;", std::string("  IF SQL%ROWCOUNT = 0 THEN"),
          "    INSERT INTO " + Tabela + " (" + Chave + ", NFE, DATA_CRIACAO, USUARIO_CRIACAO)",
          std::string("    VALUES (:NOTA, :NFE, SYSDATE, USER);"), std::string("  END IF;"), std::string("END;")})
        q.SQL().Add(l);
    // Both parameters occur twice in the block but are set once, by name.
    q.ParamByName("NFE").SetValue(CopiaArmazenada(TextoNota));
    q.ParamByName("NOTA").SetValue(Nota);
    q.ExecSQL();
}

// For kind F in environment 2 a starting number above -1 replaces the note's own and moves on by
// one: with 100 the call returns 100 and leaves 101 for the next note. In every other case the
// counter is untouched.
double NumeroDaNota(std::string_view Tipo, double& NumeroInicial, int Ambiente, double NumeroProprio) {
    if (Tipo == "F" && NumeroInicial > -1 && Ambiente == 2) return NumeroInicial++;
    return NumeroProprio;
}

std::string NomeArquivoLote(double Menor, double Maior, std::string_view Usuario, rtl::TDateTime Data,
                            std::string_view ParteRomaneio) {
    auto Limpa = [](std::string_view s) {
        std::string r;
        for (char c : s)
            if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos) r += c;
        return r;
    };
    // Through a whole number, since to_string on a double would give "120.000000".
    auto Inteiro = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return "NFe_" + Inteiro(Menor) + "-" + Inteiro(Maior) + "_" + Limpa(Usuario) + "_" +
           rtl::FormatDateTime("ddmmyyyyhhnnss", Data) + Limpa(ParteRomaneio) + ".txt";
}

// The text becomes ANSI only here, on its way to disk.
void GravaArquivoLote(std::string_view Pasta, std::string_view Nome, const std::vector<std::string>& TextosNotas) {
    // The web emitter reads the folder: the batch appears whole under its
    // name or not at all.
    rtl::WriteFileText(std::string(Pasta) + "\\" + std::string(Nome), rtl::ToAnsi(MontaLote(TextosNotas)));
}

// Gives number, series and recipient of one note, ready for the report, or nothing when the query
// finds no row. Number and series are padded with zeros: note 123 of series 1 comes as "000000123"
// and "001". The customer and supplier queries use inner joins, so a missing partner also gives
// nothing; the last one uses outer joins and still returns the note.
std::optional<TNotaEncontrada> BuscaNotaParaRelatorio(std::string_view Tipo, double Chave) {
    // Outbound kinds by outbound note, inbound ones by inbound note; the
    // recipient is the customer, the supplier (returns to it) or the
    // partner's entity.
    std::string Sql;
    const std::string Numero = "LPAD(TO_CHAR(N.NOTA_SAIDA), 9, '0') NOTA, LPAD(N.SERIE, 3, '0') SERIE, ";
    const std::string NumeroEntrada = "LPAD(TO_CHAR(N.NOTA_ENTRADA), 9, '0') NOTA, LPAD(N.SERIE, 3, '0') SERIE, ";
    if (Tipo == "F" || Tipo == "A")
        Sql = "SELECT /*PRG #8110*/ " + Numero +
              "SUBSTR(C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL, 1, 40) DESTINATARIO "
              "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA "
              "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE ORDER BY N.SERIE, N.NOTA_SAIDA";
    else if (Tipo == "DE")
        Sql = "SELECT /*PRG #8110*/ " + Numero +
              "SUBSTR(F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL, 1, 40) DESTINATARIO "
              "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.FORNECEDOR F "
              "WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
              "ORDER BY N.SERIE, N.NOTA_SAIDA";
    else if (Tipo == "DS")
        Sql = "SELECT /*PRG #8110*/ " + NumeroEntrada +
              "SUBSTR(C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL, 1, 40) DESTINATARIO "
              "FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_FIN.CLIENTE C WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
              "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE ORDER BY N.SERIE, N.NOTA_ENTRADA";
    else
        Sql = "SELECT /*PRG #8110*/ " + NumeroEntrada +
              "SUBSTR(E.ID_ENTIDADE || ' - ' || E.NOME, 1, 40) DESTINATARIO "
              "FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE E "
              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR "
              "AND E.ID_ENTIDADE(+) = F.ID_ENTIDADE ORDER BY N.SERIE, N.NOTA_ENTRADA";
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(Sql);
    q.ParamByName("NOTA").SetValue(Chave);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    // The key is kept as FloatToStr writes it, the form NotasSemTexto compares with.
    return TNotaEncontrada{rtl::FloatToStr(Chave), q.FieldByName("NOTA").AsString(),
                           q.FieldByName("SERIE").AsString(), q.FieldByName("DESTINATARIO").AsString()};
}

TMnota NotasSemTexto(const std::vector<TNotaEncontrada>& Encontradas, const std::vector<double>& Geradas) {
    TMnota Lista;
    for (const auto& N : Encontradas) {
        // Both sides are texts made by FloatToStr, so equal keys compare equal.
        const bool Gerada = std::any_of(Geradas.begin(), Geradas.end(),
                                        [&](double g) { return rtl::FloatToStr(g) == N.Chave; });
        if (!Gerada) Lista.push_back({N.Chave, "Nota: " + N.Nota, "Série: " + N.Serie, "Destinatário: " + N.Destinatario});
    }
    return Lista;
}

// The keys of the notes must already be in KORVA.CLAUSULA_IN under CHAVE 1. The company comes from
// the note with the lowest key that has one; with none, from RetornaEmpresa.
rtl::Variant EmpresaDasNotas(std::string_view Tipo) {
    const bool Saida = TipoSaida(Tipo);
    const std::string Chave = Saida ? "N.SEQUENCIAL_NOTA_SAIDA" : "N.SEQUENCIAL_NOTA_ENTRADA";
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG #8110*/ N.CODIGO_EMPRESA FROM " +
                std::string(Saida ? "KORVA_MAT.NOTA_SAIDA N" : "KORVA_MAT.NOTA_ENTRADA N"));
    q.SQL().Add(" WHERE " + Chave + " IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)");
    q.SQL().Add("   AND N.CODIGO_EMPRESA IS NOT NULL ORDER BY " + Chave);
    q.Open();
    return q.IsEmpty() ? U_KORVA::RetornaEmpresa() : q.FieldByName("CODIGO_EMPRESA").Value();
}

TConfiguracaoNFe LeConfiguracao(const rtl::Variant& Empresa) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG #8110*/ P.PASTA_DESTINO_NFE, P.IDENTIFICACAO_AMBIENTE_NFE, TRIM(P.IP_NFE) IP_NFE, "
                "TRIM(TO_CHAR(P.PORTA_NFE)) PORTA_NFE, P.TIPO_EMISSOR, P.IMPRIME_DANFE_CONFERENCIA ");
    q.SQL().Add("FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("CODIGO_EMPRESA").SetValue(Empresa);
    q.Open();
    TConfiguracaoNFe C;
    // A company without parameters gets the defaults of the structure, not an error.
    if (q.IsEmpty()) return C;
    auto Inteiro = [&](const char* campo) {
        const auto& f = q.FieldByName(campo);
        // A null number reads as 0.
        return f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
    };
    C.Pasta = q.FieldByName("PASTA_DESTINO_NFE").AsString();
    C.Ambiente = Inteiro("IDENTIFICACAO_AMBIENTE_NFE");
    C.Ip = q.FieldByName("IP_NFE").AsString();
    C.Porta = q.FieldByName("PORTA_NFE").AsString();
    C.TipoEmissor = Inteiro("TIPO_EMISSOR");
    // Only a stored 1 turns this on; null or any other number leaves it off.
    C.Conferencia = Inteiro("IMPRIME_DANFE_CONFERENCIA") == 1;
    return C;
}

// Counted in characters: the text is still UTF-8 here.
std::string CortaTextoExtra(std::string_view Texto) { return rtl::LeftStr(Texto, static_cast<int>(kMaxTextoExtra)); }

// The heading depends on the kind of the note and, for A and DE, on the type of the first
// reference. DS needs no such type, and a combination not listed gives an empty text.
std::string PrefixoReferencias(std::string_view Tipo, std::string_view PrimeiroTipo) {
    if (Tipo == "DS") return "Entrada devolução referente a:";
    if (Tipo == "A") {
        if (PrimeiroTipo == "D") return "Saída devolução referente a:";
        if (PrimeiroTipo == "C") return "Nota Complementar referente a:";
    }
    if (Tipo == "DE" && PrimeiroTipo == "C") return "Nota Complementar referente a:";
    return "";
}

std::string TextoComReferencias(std::string_view TextoExtra, std::string_view Prefixo) {
    // The outer trim removes the joining blank when either part is empty. The cut comes last, so
    // the limit holds for the joined text and what is lost is its end.
    return CortaTextoExtra(rtl::Trim(rtl::Trim(TextoExtra) + " " + rtl::Trim(Prefixo)));
}

namespace {
// Cents as "0.00": amounts add up in whole cents so the bill's total is the
// sum of its instalments to the cent.
std::string Centavos(long long c) {
    // The sign is taken off first, because quotient and remainder of a negative number would both
    // carry it: -150 gives "-1.50".
    const char* sinal = c < 0 ? "-" : "";
    if (c < 0) c = -c;
    std::string d = std::to_string(c % 100);
    // Cents below ten get their zero: 5 gives "0.05".
    return sinal + std::to_string(c / 100) + "." + (d.size() < 2 ? "0" + d : d);
}
}  // namespace

void TLoteNFe::Adiciona(double Nota, double NumeroFatura, double Romaneio, const std::string& TextoNota) {
    // Stored before the batch changes: if this throws, the note is not counted in the range, the
    // texts or the generated keys.
    GravaCopiaArmazenada(tipo_, Nota, TextoNota);
    menor_ = std::min(menor_, NumeroFatura);
    maior_ = std::max(maior_, NumeroFatura);
    // Replaced at each note of kind F, so the file name shows the value of the last one added.
    if (tipo_ == "F") parteRomaneio_ = "(Romaneio_" + rtl::FloatToStr(Romaneio) + ")";
    textos_.push_back(TextoNota);
    geradas_.push_back(Nota);
}

// Changes nothing in the batch; returns the file name without the folder.
std::string TLoteNFe::Grava(std::string_view Pasta, std::string_view Usuario, rtl::TDateTime Data) const {
    const std::string Nome = NomeArquivoLote(menor_, maior_, Usuario, Data, parteRomaneio_);
    GravaArquivoLote(Pasta, Nome, textos_);
    return Nome;
}

// Fills the titles and the four bill fields of NF from the note's receivables. It does not set
// ComFatura, without which MontaNota writes none of them.
void TitulosDaNota(double Nota, double NumeroFatura, TNFeNota& NF) {
    // Titles linked to the note count, and those linked to its order while the link names no note.
    // Cents example: three titles of 33.4 each round to 33, 99 in all, while their sum of 100.2
    // rounds to 100; the last title takes the missing cent and becomes 34.
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l :
         // Each title in reais to the cent, the last (by instalment, then due
         // date) taking what the rounding left, as the NF-e's invoice view
         // does: the duplicatas add up to the converted whole.
         {"SELECT /*PRG #8110*/ X.NUMERO_TITULO, X.VENCIMENTO, X.DESCONTO,",
          "       ROUND(X.EXATOS) + CASE WHEN ROW_NUMBER() OVER (ORDER BY X.PARCELA DESC, X.DATA_VENCIMENTO DESC,",
          "                                                      X.SEQUENCIAL_TITULO_RECEBER DESC) = 1",
          "                              THEN ROUND(SUM(X.EXATOS) OVER ()) - SUM(ROUND(X.EXATOS)) OVER () ELSE 0 END CENTAVOS",
          "  FROM (",
          "SELECT T.NUMERO_TITULO, T.PARCELA, T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER,",
          "       TO_CHAR(CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL",
          "               ELSE T.DATA_VENCIMENTO END, 'YYYY-MM-DD') VENCIMENTO,",
          "       T.VALOR * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 1) * 100 EXATOS,",
          "       NVL(T.DESCONTO, 0) DESCONTO",
          "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_FIN.TITULO_RECEBER T,",
          "       KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO TC",
          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "   AND (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
          "        OR (RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND RT.SEQUENCIAL_NOTA_SAIDA IS NULL))",
          "   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
          "   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
          "   AND R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE",
          "   AND TC.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO",
          "   AND NVL(TC.COMPOSICAO, ' ') <> 'R') X",
          " ORDER BY X.DATA_VENCIMENTO, X.NUMERO_TITULO"})
        q.SQL().Add(l);
    q.ParamByName("NOTA").SetValue(Nota);
    q.Open();
    long long Original = 0;
    // each title's discount is a percentage of that title: summed as
    // percentages, three titles at 2 % would take 6 % off the whole bill
    long long Desc = 0;
    // Emptied first, so that a second call on the same note does not double the titles.
    NF.Titulos.clear();
    for (; !q.Eof(); q.Next()) {
        const long long c = q.FieldByName("CENTAVOS").AsInteger();
        // Added up from the same rounded cents that go into VDup, so VOrig equals the sum of the
        // instalments.
        Original += c;
        // in exact decimal, half away from zero, as the title's slip takes it:
        // 15,00 at 2,3 % is 0,35 off, not the 0,34 a binary product rounds to
        Desc += U_Geral::Percentual(oraemu::Decimal::Of(static_cast<int64_t>(c)),
                                    U_Geral::Exato(q.FieldByName("DESCONTO").AsFloat()))
                    .Round(0)
                    .ToInt64()
                    .value_or(0);
        NF.Titulos.push_back({{"NDup", q.FieldByName("NUMERO_TITULO").AsString()},
                              {"DVenc", q.FieldByName("VENCIMENTO").AsString()},
                              {"VDup", Centavos(c)}});
    }
    // Set even when no title was found; the amounts are then "0.00" and the discount a blank.
    NF.Nota["NFAT"] = std::to_string(static_cast<long long>(NumeroFatura));
    NF.Nota["VOrig"] = Centavos(Original);
    // No discount goes as a blank field rather than "0.00".
    NF.Nota["VDesc"] = Desc == 0 ? " " : Centavos(Desc);
    // Titles of 100.00 and 50.00 at 2 % give 200 and 100 cents off: VOrig "150.00", VDesc "3.00",
    // VLiq "147.00".
    NF.Nota["VLiq"] = Centavos(Original - Desc);
}

}  // namespace U_NFe
