// KORVA_NFE.PKG_NOTA_FISCAL: the fiscal document's bank-slip line, the
// rebuild of an invoice's NF-e record, its emission form and its cancellation.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "erpdb/routines/KORVA_FIS/TotaisMdfe.h"
#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/Routines.h"
#include "erpdb/routines/TituloRecebido.h"
#include "oraemu/Decimal.h"
#include "rtl/CNumbers.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

char DigitoChave(const std::string& chave43) {
    int soma = 0, peso = 2;
    for (size_t i = chave43.size(); i-- > 0;) {
        soma += (chave43[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return char('0' + (dv >= 10 ? 0 : dv));
}

std::string ChaveNaFormaEmissao(std::string chave, long long forma) {
    if (chave.size() != 44 || forma < 1 || forma > 9 ||
        chave.find_first_not_of("0123456789") != std::string::npos)
        return chave;
    chave[34] = char('0' + forma);
    chave[43] = DigitoChave(chave.substr(0, 43));
    return chave;
}

// The note, its customer and the customer's state come first, so that they
// are read once for the note and not again for every item (each is found by
// its key: the rows are the same).
#define FAT_ITENS_COM_GRUPO_ICMS                                                                                   \
    "  FROM KORVA_MAT.NOTA_SAIDA N" \
    "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE" \
    "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = CL.UF" \
    "  JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA" \
    "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO" \
    "  LEFT JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS" \
    "        AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO" \
    "        AND G.DESTINO = ES.CODIGO_REGIAO_UF"
const char* const kItensComGrupoIcms = FAT_ITENS_COM_GRUPO_ICMS " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA";

std::string BaseIcmsDoItemNFe(const std::string& cst, const std::string& valor, const std::string& reducao) {
    const std::string situacao = "SUBSTR(NVL(" + cst + ", '040'), -2)";
    return "CASE WHEN " + situacao + " IN ('00', '10', '20', '70') THEN ROUND(CASE WHEN " + situacao +
           " IN ('20', '70') THEN (" + valor + ") * (100 - NVL(" + reducao + ", 0)) / 100 ELSE " + valor +
           " END, 2) ELSE 0 END";
}

std::string IcmsDoItemNFe(const std::string& cst, const std::string& valor, const std::string& reducao,
                          const std::string& aliquota) {
    const std::string situacao = "SUBSTR(NVL(" + cst + ", '040'), -2)";
    return BaseIcmsDoItemNFe(cst, valor, reducao) + " BASE, CASE WHEN " + situacao +
           " IN ('00', '10', '20', '70') THEN NVL(" + aliquota + ", 0) ELSE 0 END ALIQUOTA";
}

std::string CfopDoItemNFe(const std::string& natureza) { return "TO_CHAR(TRUNC(" + natureza + "))"; }

std::string DescricaoDoItemNFe(const std::string& produto) {
    return "SUBSTR(NVL(" + produto + ".DESCRICAO_FATURAMENTO, " + produto + ".DESCRICAO), 1, 120)";
}

std::string NcmDoItemNFe(const std::string& classificacao) {
    return "LPAD(TRIM(REPLACE(" + classificacao + ".CODIGO_NCM, '.', '')), 8, '0')";
}

std::string UnidadeEQuantidadeDoItemNFe(const std::string& item, const std::string& produto) {
    // A weight item with no unit of its own is stated by its weight, so its
    // unit is the one the product is weighed in (a box product weighed in
    // kilos gives kilos, not boxes); a count keeps its own or the product's unit.
    const std::string pelaPeso = "NVL(" + item + ".TIPO_UNIDADE_MEDIDA, 'P') <> 'U' AND " + item +
                                 ".CODIGO_UNIDADE_MEDIDA IS NULL";
    return "CASE WHEN " + pelaPeso + " THEN NVL(" + produto + ".CODIGO_UNIDADE_PESO, NVL(" + produto +
           ".CODIGO_UNIDADE_MEDIDA, 'KG')) ELSE NVL(" + item + ".CODIGO_UNIDADE_MEDIDA, NVL(" + produto +
           ".CODIGO_UNIDADE_MEDIDA, 'KG')) END UNIDADE,"
           " CASE WHEN " + pelaPeso + " THEN NVL(" + item + ".PESO, 0) ELSE NVL(" + item +
           ".QUANTIDADE, 0) END QTD, ROUND(NVL(" + item + ".VALOR_UNITARIO, 0) * (1 - NVL(" + item +
           ".DESCONTO, 0) / 100), 10) UNITARIO";
}

namespace {

// The columns of an NF-e item that its invoice item gives, their values
// over the invoice's items (X), and those items (of :NOTA, with :IPI when
// the note's total adds the IPI). The commercial unit, quantity and price
// are those the item's rebuild writes (UnidadeEQuantidadeDoItemNFe); the
// customer's order number, order item and product code come from the
// item's order.
const char* const kColunasDoItem =
    "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
    " NCM, CFOP, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL,"
    " VALOR_UNITARIO_COMERCIAL, UNIDADE_TRIBUTAVEL,"
    " QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_TRIBUTAVEL, INDICADOR_TOTAL, SITUACAO_ICMS, MODALIDADE_BC, BASE_ICMS,"
    " ALIQUOTA_ICMS, VALOR_ICMS, REDUCAO_BC, MODALIDADE_BC_ST, MVA_ST, ALIQUOTA_ICMS_ST, ENQUADRAMENTO_IPI, CST_IPI, GRUPO_IPI, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, CST_PIS, CST_COFINS,"
    " SEQUENCIAL_ITEM_PEDIDO, PEDIDO_CLIENTE, ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE";
const char* const kValoresDoItem =
    "X.SEQUENCIAL_PRODUTO,"
    "        X.CODIGO_PRODUTO, X.DESCRICAO, X.NCM, X.CFOP, X.UNIDADE, X.QTD, X.UNITARIO, X.VALOR, X.UNIDADE,"
    "        X.QTD, X.UNITARIO, X.UNIDADE, X.QTD, X.UNITARIO, 1, X.SITUACAO, 3, X.BASE, X.ALIQUOTA,"
    "        NVL(X.ICMS, ROUND(X.BASE * X.ALIQUOTA / 100, 2)),"
    "        X.REDUCAO, CASE WHEN X.ALIQUOTA_ST > 0 THEN 4 END, CASE WHEN X.ALIQUOTA_ST > 0 THEN X.MVA END,"
    "        CASE WHEN X.ALIQUOTA_ST > 0 THEN X.ALIQUOTA_ST END,"
    "        '999', CASE WHEN X.ALIQUOTA_IPI > 0 THEN '50' ELSE '53' END,"
    "        CASE WHEN X.ALIQUOTA_IPI > 0 THEN '07' END, CASE WHEN X.ALIQUOTA_IPI > 0 THEN NVL(X.BASE_IPI, 0) END,"
    "        CASE WHEN X.ALIQUOTA_IPI > 0 THEN X.ALIQUOTA_IPI END,"
    "        CASE WHEN X.ALIQUOTA_IPI > 0 THEN NVL(X.VALOR_IPI, 0) END, '06', '06', X.SEQUENCIAL_ITEM_PEDIDO,"
    "        X.PEDIDO_CLIENTE, X.ITEM_PEDIDO_CLIENTE, X.CODIGO_PRODUTO_CLIENTE";
std::string ItensDaNota() {
    return std::string(
               "(SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO,"
               "                TO_CHAR(PR.CODIGO_PRODUTO) CODIGO_PRODUTO, ") +
           DescricaoDoItemNFe("PR") + " DESCRICAO, " + NcmDoItemNFe("CF") + " NCM, " + CfopDoItemNFe("I.CODIGO_NATUREZA_OPERACAO") + " CFOP, " + UnidadeEQuantidadeDoItemNFe("I", "PR") +
           ", I.VALOR_TOTAL VALOR, NVL(I.CODIGO_SITUACAO_TRIBUTARIA, '040') SITUACAO, " +
           IcmsDoItemNFe("I.CODIGO_SITUACAO_TRIBUTARIA", "NVL(I.VALOR_TOTAL, 0)", "I.ALIQUOTA_REDUCAO", "I.ALIQUOTA_ICMS") +
           ", NVL(I.ALIQUOTA_REDUCAO, 0) REDUCAO, NVL(G.MVA_SUBSTITUICAO, 0) MVA, I.VALOR_ICMS_NFE ICMS,"
               "                CASE WHEN :IPI = 1 THEN NVL(I.ALIQUOTA_IPI_NFE, 0) ELSE 0 END ALIQUOTA_IPI,"
               "                I.BASE_CALCULO_IPI BASE_IPI, I.VALOR_IPI_NFE VALOR_IPI,"
               "                CASE WHEN SUBSTR(NVL(I.CODIGO_SITUACAO_TRIBUTARIA, '040'), -2) IN ('10', '30', '70')"
               "                     THEN NVL(G.ALIQUOTA_SUBSTITUICAO, 0) ELSE 0 END ALIQUOTA_ST,"
               "                P.PEDIDO_CLIENTE, TO_CHAR(IP.CODIGO_ITEM_PEDIDO_CLIENTE) ITEM_PEDIDO_CLIENTE,"
               "                IP.CODIGO_PRODUTO_CLIENTE " +
           // the customer's order data by the item's order item, one lookup each
           FAT_ITENS_COM_GRUPO_ICMS
           "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL"
           "  LEFT JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
           "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA" +
           // in key order as the note's index holds its items: no sort
           " ORDER BY I.ID_ITEM_SAIDA_PRODUTO)";
}

// What the note's total adds (its freight) or takes off (its discounts),
// shared over the record's items in `coluna` by their value to the cent
// (RateiaNoCentavo, as the taxation shares it), so that the items add up to
// the header (the tax service checks the total against its items). With
// nothing to share the items carry none, also when a rebuild finds a share
// an earlier one left; items `novos`, just written without the column, carry
// none already.
void RateiaPorValor(oraemu::Engine& engine, const rtl::Variant& nfe, const oraemu::Decimal& total,
                    const std::string& coluna, bool novos) {
    oraemu::Params p{{"NFE", nfe, false}};
    if (total.Sign() <= 0) {
        if (novos) return;
        engine.Execute("UPDATE KORVA_NFE.ITEM_NOTA SET " + coluna + " = NULL WHERE ID_NOTA_FISCAL = :NFE AND " + coluna +
                           " IS NOT NULL",
                       p);
        return;
    }
    auto itens = engine.Execute(
        "SELECT ID_ITEM_NOTA, NVL(VALOR_TOTAL, 0) FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NFE"
        " ORDER BY ID_ITEM_NOTA",
        p);
    if (itens.Rows.empty()) return;
    std::vector<oraemu::Decimal> valores;
    for (const auto& r : itens.Rows) valores.push_back(oraemu::Decimal::Of(r[1].AsFloat()));
    // Without a value to go by, the first item carries it all.
    const std::vector<oraemu::Decimal> partes = RateiaNoCentavo(total, valores);
    const std::string grava = "UPDATE KORVA_NFE.ITEM_NOTA SET " + coluna + " = :PARTE WHERE ID_ITEM_NOTA = :ITEM";
    for (size_t i = 0; i < partes.size(); ++i) {
        oraemu::Params u{{"PARTE", rtl::Variant(partes[i].ToDouble()), false}, {"ITEM", itens.Rows[i][0], false}};
        engine.Execute(grava, u);
    }
}

// An amount of the database (null as none) to the cent.
oraemu::Decimal EmCentavos(const rtl::Variant& v) { return oraemu::Decimal::Of(NumOuZero(v)).Round(2); }

// Each item's substitution base (BaseDaSubstituicao, over its value less
// its discount share, its IPI and its freight share as the record states
// them) and its substitution: when the note's total carries it, the ST
// line the note books for its nature and rate over the items of that
// nature and rate, each its own (its base at the rate to the cent less its
// own ICMS), as the line books their sum;
// a line booked otherwise leaves the difference on the largest item by
// base, so that the items add up to what the note's total carries (the tax
// service refuses a total that is not the sum of its parts). A total
// without the substitution (not a meat plant's) leaves it off its items:
// the record states what the note and its titles charge.
void RateiaSubstituicao(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                        const ParcelasDoTotal& parcelas) {
    oraemu::Params p{{"NOTA", nota, false}, {"NFE", nfe, false}};
    // by the CFOP the record's items state: a nature's variants share it
    using Linha = std::pair<std::string, double>;  // CFOP and rate
    std::map<Linha, oraemu::Decimal> linhas;
    if (parcelas.Substituicao) {
        const std::string cfop = CfopDoItemNFe("CODIGO_NATUREZA_OPERACAO");
        auto l = engine.Execute(
            "SELECT " + cfop + ", ALIQUOTA, NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 5"
            " GROUP BY " + cfop + ", ALIQUOTA",
            p);
        // without an ST line the taxation found no item under substitution
        if (l.Rows.empty()) return;
        for (const auto& r : l.Rows)
            linhas[{rtl::VarToStr(r[0]), r[1].AsFloat()}] = oraemu::Decimal::Of(r[2].AsFloat()).Round(2);
    }
    auto itens = engine.Execute(
        "SELECT ID_ITEM_NOTA, CFOP, ALIQUOTA_ICMS_ST, NVL(VALOR_TOTAL, 0) - NVL(VALOR_DESCONTO, 0), NVL(VALOR_IPI, 0),"
        "       NVL(VALOR_FRETE, 0),"
        "       NVL(MVA_ST, 0), NVL(VALOR_ICMS, 0) FROM KORVA_NFE.ITEM_NOTA"
        " WHERE ID_NOTA_FISCAL = :NFE AND ALIQUOTA_ICMS_ST > 0 ORDER BY ID_ITEM_NOTA",
        p);
    // the items of each nature and rate, in key order
    std::map<Linha, std::vector<size_t>> porLinha;
    std::vector<oraemu::Decimal> bases, partes(itens.Rows.size());
    for (size_t n = 0; n < itens.Rows.size(); ++n) {
        const auto& i = itens.Rows[n];
        const auto valor = [&i](size_t c) { return oraemu::Decimal::Of(i[c].AsFloat()); };
        bases.push_back(BaseDaSubstituicao(valor(3), valor(4), valor(5), valor(6)));
        porLinha[{rtl::VarToStr(i[1]), i[2].AsFloat()}].push_back(n);
    }
    for (const auto& [chave, doItem] : porLinha) {
        const auto linha = linhas.find(chave);
        // a line that books none leaves none to its items
        if (linha == linhas.end() || linha->second.Sign() <= 0) continue;
        const oraemu::Decimal aliquota = oraemu::Decimal::Of(chave.second);
        std::vector<oraemu::Decimal> daLinha, pesos;
        for (size_t n : doItem) {
            const oraemu::Decimal proprio =
                Porcento(bases[n], aliquota).Round(2) - oraemu::Decimal::Of(itens.Rows[n][7].AsFloat());
            daLinha.push_back(proprio.Sign() > 0 ? proprio : oraemu::Decimal());
            pesos.push_back(bases[n]);
        }
        SobraNoMaior(daLinha, pesos, linha->second);
        for (size_t k = 0; k < doItem.size(); ++k) partes[doItem[k]] = daLinha[k];
    }
    for (size_t n = 0; n < itens.Rows.size(); ++n) {
        oraemu::Params u{{"BASE", rtl::Variant(bases[n].ToDouble()), false},
                         {"ST", rtl::Variant(partes[n].ToDouble()), false},
                         {"ITEM", itens.Rows[n][0], false}};
        engine.Execute("UPDATE KORVA_NFE.ITEM_NOTA SET BASE_ICMS_ST = :BASE, VALOR_ICMS_ST = :ST WHERE ID_ITEM_NOTA = :ITEM",
                       u);
    }
}

// The discounts the note's total takes off (a meat plant's without its
// bonus ones) shared over the record's items, and each taxed item's ICMS
// base again over its value less its discount share plus its freight
// share, with its IPI where it enters the base (IpiNaBaseDoIcms), reduced
// for CST 20 and 70, to the cent: the base the taxation taxed the item on,
// as the tax service checks vBC against vProd, vDesc, vFrete and vIPI.
// `itensNovos`: the items were just written, without their discount
// shares. Returns the discounts.
oraemu::Decimal RateiaDescontos(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                                const ParcelasDoTotal& parcelas, bool itensNovos) {
    oraemu::Params d{{"NOTA", nota, false}, {"SEM_ES", rtl::Variant(parcelas.SemDescontoEspecial ? 1 : 0), false}};
    const oraemu::Decimal desconto = EmCentavos(
        engine.Execute("SELECT NVL(SUM(D.VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D"
                       " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA AND (:SEM_ES = 0 OR NVL(D.TIPO, ' ') <> 'ES')",
                       d)
            .Rows[0][0]);
    RateiaPorValor(engine, nfe, desconto, "VALOR_DESCONTO", itensNovos);
    // Items just written took the base over their value alone, which is
    // this one when there is neither a discount, a freight nor an IPI to add.
    const bool comIpi = IpiNaBaseDoIcms(engine, nota, parcelas);
    if (itensNovos && desconto.Sign() <= 0 && EmCentavos(parcelas.Frete).Sign() <= 0 && !comIpi) return desconto;
    oraemu::Params b{{"NFE", nfe, false}};
    engine.Execute("UPDATE KORVA_NFE.ITEM_NOTA SET BASE_ICMS = " +
                       BaseIcmsDoItemNFe("SITUACAO_ICMS",
                                         std::string("NVL(VALOR_TOTAL, 0) - NVL(VALOR_DESCONTO, 0) + NVL(VALOR_FRETE, 0)") +
                                             (comIpi ? " + NVL(VALOR_IPI, 0)" : ""),
                                         "REDUCAO_BC") +
                       " WHERE ID_NOTA_FISCAL = :NFE",
                   b);
    return desconto;
}

// The header's totals as its items' sums, its discounts `desconto` (shared
// over its items by RateiaDescontos), and its total the note's, as
// re-taxing the note leaves it; `chave`, when given, as its access key in
// the same write.
void SomaOsItensNoRegistro(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                           const oraemu::Decimal& desconto, const rtl::Variant& chave) {
    oraemu::Params p{{"NOTA", nota, false}, {"NFE", nfe, false}, {"DESCONTO", rtl::Variant(desconto.ToDouble()), false}};
    if (!chave.IsNullOrEmpty()) p.push_back({"CHAVE", chave, false});
    engine.Execute(
        std::string("UPDATE KORVA_NFE.NOTA_FISCAL NF SET"
                    " (VALOR_BASE_ICMS, VALOR_ICMS, VALOR_BASE_ICMS_ST, VALOR_ICMS_ST, VALOR_PRODUTOS, VALOR_FRETE,"
                    "  VALOR_IPI) ="
                    " (SELECT NVL(SUM(BASE_ICMS), 0), NVL(SUM(VALOR_ICMS), 0), NVL(SUM(BASE_ICMS_ST), 0),"
                    "         NVL(SUM(VALOR_ICMS_ST), 0), NVL(SUM(VALOR_TOTAL), 0), NVL(SUM(VALOR_FRETE), 0),"
                    "         NVL(SUM(VALOR_IPI), 0)"
                    "    FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL),"
                    " VALOR_DESCONTO = :DESCONTO,"
                    " VALOR_TOTAL = (SELECT N.VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA N"
                    "                 WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA)") +
            (chave.IsNullOrEmpty() ? "" : ", CHAVE_ACESSO = :CHAVE") + " WHERE NF.ID_NOTA_FISCAL = :NFE",
        p);
}

// The note's freight, discounts and substitution shared over the record's
// items (`itensNovos`: just written, without their shares) and the header's
// totals summed from them: a rebuild of the items, with their new values,
// takes the freight the note's total now charges and the ST its lines now
// book, spread as billing spreads them, so that the header's freight, the
// items' ICMS bases and the note's total agree.
void RateiaESomaOsItens(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                        const ParcelasDoTotal& parcelas, bool itensNovos, const rtl::Variant& chave) {
    RateiaPorValor(engine, nfe, EmCentavos(parcelas.Frete), "VALOR_FRETE", itensNovos);
    const oraemu::Decimal desconto = RateiaDescontos(engine, nota, nfe, parcelas, itensNovos);
    RateiaSubstituicao(engine, nota, nfe, parcelas);
    SomaOsItensNoRegistro(engine, nota, nfe, desconto, chave);
}

}  // namespace

oraemu::Decimal Porcento(const oraemu::Decimal& valor, const oraemu::Decimal& taxa) {
    return oraemu::Decimal::Divide(valor * taxa, oraemu::Decimal::Of(int64_t{100}));
}

oraemu::Decimal BaseDaSubstituicao(const oraemu::Decimal& valor, const oraemu::Decimal& ipi, const oraemu::Decimal& frete,
                                   const oraemu::Decimal& mva) {
    return Porcento(valor + ipi + frete, oraemu::Decimal::Of(int64_t{100}) + mva).Round(2);
}

std::string DestinatarioSemInscricaoEstadual(const std::string& entidade, const std::string& cliente) {
    return "KORVA.SO_NUMERO(NVL(" + entidade + ".INSCRICAO_ESTADUAL, " + cliente + ".INSCRICAO_ESTADUAL)) IS NULL";
}

bool IpiNaBaseDoIcms(oraemu::Engine& engine, const rtl::Variant& nota, const ParcelasDoTotal& parcelas) {
    if (!parcelas.Ipi) return false;
    oraemu::Params p{{"NOTA", nota, false}};
    auto r = engine.Execute("SELECT CASE WHEN " + DestinatarioSemInscricaoEstadual("E", "C") +
                                " THEN 1 ELSE 0 END FROM KORVA_MAT.NOTA_SAIDA N"
                                "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                                "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
                                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                            p);
    return !r.Rows.empty() && r.Rows[0][0].AsInteger() == 1;
}

rtl::Variant SerieDoRegistro(const rtl::Variant& serie) {
    const std::string s = rtl::Trim(rtl::VarToStr(serie));
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return rtl::Variant();
    return rtl::Variant(rtl::CStod(s));
}

rtl::Variant UltimoItemNFe(oraemu::Engine& engine) {
    return engine.Execute("SELECT NVL(MAX(ID_ITEM_NOTA), 0) FROM KORVA_NFE.ITEM_NOTA").Rows[0][0];
}

void MontaRegistroNFe(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                      const rtl::Variant& serie, const rtl::Variant& ligadosApos) {
    oraemu::Params p{{"NOTA", nota, false}, {"NFE", nfe, false}, {"SERIE", serie, false}};
    // An outbound document (1) of the billing (F) in typing, with the
    // invoice's number, dates, totals and weights. Recipient from the
    // customer's entity (its town's IBGE code by name and state, its
    // country's BACEN code and upper-case name; abroad, state "EX", its
    // document also as its foreign id, as typed but for blanks: letters and
    // separators belong to a foreign id), the billing address as its mail,
    // the list's carrier, the freight mode the note's order was sold with
    // (without one, by the note's kind: C by the issuer, F by the
    // recipient), the volumes' kind, count and brand as the invoice has
    // them, the ICMS withheld on the order's freight (its service value,
    // base, rate, value and CFOP, due in the issuer's town, where the load
    // leaves from) when there is one and no other live record of the
    // order's notes declares it already (the order's one freight service:
    // a trader's load bills one order on several notes, and each declared
    // withholding counts): the header is written whole, its
    // nature, street, district and town cut to the NF-e's 60 characters,
    // naming its invoice as the service and EPEC queries join it. The
    // vehicle (its plate as the tax service takes it, without "-", blanks
    // and dots) and the seal are the loading list's, or its master list's
    // when the load was transhipped, as the trailer the text names. The
    // fiscal model is also kept as its EFD model row: the managers' lists
    // and the fiscal books read the model through it.
    engine.Execute(
        "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SERIE, ESPECIE, MODELO,"
        " ID_MODELO_DOCUMENTO_EFD, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL,"
        " VALOR_PRODUTOS, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, NATUREZA_OPERACAO, USUARIO_CRIACAO,"
        " DATA_CRIACAO, ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, DEST_INDICADOR_IE, INSCRICAO_ESTADUAL_DEST,"
        " LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, CEP_DEST,"
        " TELEFONE_DEST, DEST_EMAIL, DEST_ID_ESTRANGEIRO, DEST_CODIGO_PAIS, PAIS_DEST,"
        " MODALIDADE_FRETE, ID_ENTIDADE_TRANSP, NOME_TRANSP, ESPECIE_VOLUMES, FINALIDADE_EMISSAO, CODIGO_NUMERICO,"
        " SEQUENCIAL_NOTA, PLACA_VEICULO, UF_VEICULO, LACRE, MARCA_VOLUMES, VALOR_SERVICO_TRANSP,"
        " VALOR_BASE_RETENCAO_TRANSP, ALIQUOTA_RETENCAO_TRANSP, VALOR_ICMS_RETIDO_TRANSP, CFOP_TRANSP,"
        " MUNICIPIO_FG_TRANSP)"
        " SELECT :NFE, N.NOTA_SAIDA, N.CODIGO_EMPRESA, :SERIE, N.ESPECIE, '55',"
        "        (SELECT MIN(MD.ID_MODELO_DOCUMENTO_EFD) FROM KORVA_FIS.MODELO_DOCUMENTO_EFD MD WHERE MD.CODIGO = '55'),"
        "        'D', 1, 1, 'F', N.DATA_EMISSAO,"
        "        N.DATA_SAIDA, N.VALOR_TOTAL, N.TOTAL_PRODUTOS, N.PESO_LIQUIDO, N.PESO_BRUTO, N.QUANTIDADE_VOLUMES,"
        "        SUBSTR(N.DESCRICAO_NATUREZA_OPERACAO, 1, 60), USER, SYSDATE,"
        "        E.ID_ENTIDADE, NVL(C.RAZAO_SOCIAL, E.NOME), KORVA.SO_NUMERO(NVL(E.CPF_CNPJ, C.CGC)),"
        "        CASE WHEN " + DestinatarioSemInscricaoEstadual("E", "C") + " THEN 9 ELSE 1 END,"
        "        KORVA.SO_NUMERO(NVL(E.INSCRICAO_ESTADUAL, C.INSCRICAO_ESTADUAL)), SUBSTR(NVL(E.ENDERECO, C.ENDERECO), 1, 60),"
        "        NVL(E.NUMERO, NVL(C.NUMERO, 'SN')), SUBSTR(NVL(E.BAIRRO, C.BAIRRO), 1, 60),"
        "        (SELECT TO_CHAR(MIN(CI.CODIGO_MUNICIPIO_IBGE)) FROM KORVA_FIN.CIDADE CI"
        "          WHERE UPPER(CI.DESCRICAO) = UPPER(NVL(E.CIDADE, C.CIDADE))"
        "            AND CI.UF = NVL(E.UF, C.UF)),"
        "        SUBSTR(NVL(E.CIDADE, C.CIDADE), 1, 60), NVL(E.UF, C.UF), KORVA.SO_NUMERO(NVL(E.CEP, C.CEP)),"
        "        KORVA.SO_NUMERO(NVL(E.FONE, C.FONE)),"
        "        (SELECT MIN(EM.EMAIL) FROM KORVA_VEN.ENTIDADE_EMAIL EM"
        "          WHERE EM.ID_ENTIDADE = E.ID_ENTIDADE AND EM.TIPO_MAIL = 'FA'),"
        "        CASE WHEN NVL(E.UF, C.UF) = 'EX' THEN REPLACE(NVL(E.CPF_CNPJ, C.CGC), ' ', '') END,"
        "        TO_CHAR(PA.CODIGO_PAIS), UPPER(PA.NOME),"
        "        NVL(P.CODIGO_MODALIDADE_FRETE, DECODE(N.TIPO_FRETE, 'C', 0, 'F', 1, 9)), T.ID_ENTIDADE, T.RAZAO_SOCIAL,"
        "        N.ESPECIE_VOLUMES, 1,"
        "        MOD(:NFE * 7919 + N.NOTA_SAIDA * 104729, 90000000) + 10000000, N.SEQUENCIAL_NOTA_SAIDA,"
        "        " ERPDB_PLACA_SEM_MASCARA("L.PLACA_VEICULO") ", L.UF_PLACA,"
        "        L.NUMERO_LACRE, N.MARCA, RT.FRETE_VALOR_SERVICO_RETENCAO, RT.FRETE_BASE_ICMS_RETENCAO,"
        "        RT.FRETE_ALIQUOTA_ICMS_RETENCAO, RT.FRETE_VALOR_ICMS_RETENCAO, "
        "        " + CfopDoItemNFe("RT.FRETE_CFOP_RETENCAO") + ","
        "        CASE WHEN RT.SEQUENCIAL_PEDIDO IS NOT NULL THEN EP.CODIGO_MUNICIPIO END"
        "   FROM KORVA_MAT.NOTA_SAIDA N"
        "   LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
        "   LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
        "   LEFT JOIN KORVA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS"
        "   LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
        "   LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "   LEFT JOIN KORVA_VEN.PEDIDO RT ON RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "         AND NVL(RT.FRETE_VALOR_ICMS_RETENCAO, 0) <> 0"
        "         AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA O, KORVA_NFE.NOTA_FISCAL FO"
        "                          WHERE O.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "                            AND O.SEQUENCIAL_NOTA_SAIDA <> N.SEQUENCIAL_NOTA_SAIDA"
        "                            AND NVL(O.SITUACAO, ' ') <> 'C'"
        "                            AND FO.ID_NOTA_FISCAL = O.ID_NOTA_FISCAL AND NVL(FO.SITUACAO, ' ') <> 'C'"
        "                            AND NVL(FO.VALOR_ICMS_RETIDO_TRANSP, 0) <> 0)"
        "   LEFT JOIN KORVA_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "   LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
        "   LEFT JOIN KORVA_VEN.ROMANEIO L ON L.SEQUENCIAL_ROMANEIO = DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1,"
        "             NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO), R.SEQUENCIAL_ROMANEIO)"
        "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
        p);
    engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :NFE WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p);

    // The items: quantity by the unit the item is sold by, the ICMS of its
    // situation as the taxation stored it with the item (its items add up to
    // the note's), else on its base (20 and 70 reduced; 10, 30 and 70 with the
    // substitution's margin and rate, its base and value set after, with the
    // freight), the IPI the
    // taxation stored with the item (taxed, 50) when the note's total adds
    // it, else not taxed (53), PIS and COFINS at the zero rate that meat
    // sales carry.
    const ParcelasDoTotal parcelas = ParcelasDoTotalDaNota(engine, nota);
    engine.Execute("DELETE FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NFE", p);
    // The items' keys go on from the table's last one, read apart: an insert
    // whose rows read its own table has them copied aside before writing.
    oraemu::Params itens{{"NFE", nfe, false},
                         {"NOTA", nota, false},
                         {"IPI", rtl::Variant(parcelas.Ipi ? 1 : 0), false},
                         {"ULTIMO", UltimoItemNFe(engine), false}};
    engine.Execute(std::string("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ") + kColunasDoItem +
                       ") SELECT :ULTIMO + ROWNUM, :NFE, " + kValoresDoItem + " FROM " + ItensDaNota() + " X",
                   itens);
    // Each invoice item names its NF-e item (the insert's order), so that
    // rebuilding the item later finds it instead of adding another.
    const bool ligados = !ligadosApos.IsNullOrEmpty() && ligadosApos.AsFloat() == itens[3].Value.AsFloat();
    auto ordem = ligados ? oraemu::ExecResult() : engine.Execute(
        std::string("SELECT I.ID_ITEM_SAIDA_PRODUTO") + kItensComGrupoIcms + " ORDER BY I.ID_ITEM_SAIDA_PRODUTO", itens);
    const int64_t ultimo = itens[3].Value.AsInteger();
    for (size_t i = 0; i < ordem.Rows.size(); ++i) {
        oraemu::Params l{{"ID", rtl::Variant(static_cast<double>(ultimo + 1 + static_cast<int64_t>(i))), false},
                         {"ITEM", ordem.Rows[i][0], false}};
        engine.Execute("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ID_ITEM_NOTA = :ID WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM", l);
    }

    // A note numbered on the printed form (homologation, a series of
    // letters) goes as the company's NF-e series.
    if (serie.IsNullOrEmpty()) {
        auto padrao = engine.Execute(
            "SELECT P.SERIE FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PARAMETROS P"
            " WHERE NF.ID_NOTA_FISCAL = :NFE AND NF.SERIE IS NULL AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",
            p);
        if (!padrao.Rows.empty() && !padrao.Rows[0][0].IsNullOrEmpty()) {
            const std::string s = rtl::Trim(padrao.Rows[0][0].AsString());
            if (!s.empty() && s.size() <= 3 && s.find_first_not_of("0123456789") == std::string::npos) {
                oraemu::Params q{{"NFE", nfe, false}, {"SERIE", rtl::Variant(rtl::CStod(s)), false}};
                engine.Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SERIE = :SERIE WHERE ID_NOTA_FISCAL = :NFE", q);
            }
        }
    }

    // The access key.
    auto k = engine.Execute(
        "SELECT ES.CODIGO_ORGAO_SEFAZ, TO_CHAR(NF.DATA_EMISSAO, 'YYMM'), KORVA.SO_NUMERO(EM.CGC),"
        "       NVL(NF.MODELO, '55'), NVL(NF.SERIE, 0), NF.NUMERO_DOCUMENTO, NVL(NF.FORMA_EMISSAO, 1), NF.CODIGO_NUMERICO"
        "  FROM KORVA_NFE.NOTA_FISCAL NF"
        "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NF.CODIGO_EMPRESA"
        "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = EM.UF"
        " WHERE NF.ID_NOTA_FISCAL = :NFE",
        p);
    auto digitos = [](const rtl::Variant& v, size_t n) -> std::string {
        std::string s = v.IsNullOrEmpty() ? std::string() : v.AsString();
        const size_t ponto = s.find('.');
        if (ponto != std::string::npos) s.resize(ponto);
        if (s.size() > n || s.find_first_not_of("0123456789") != std::string::npos) return {};
        return std::string(n - s.size(), '0') + s;
    };
    std::string chave43;
    if (!k.Rows.empty()) {
        const auto& r = k.Rows[0];
        chave43 = digitos(r[0], 2) + digitos(r[1], 4) + digitos(r[2], 14) + digitos(r[3], 2) + digitos(r[4], 3) +
                  digitos(r[5], 9) + digitos(r[6], 1) + digitos(r[7], 8);
    }
    // Without the state's code, the tax number or the number there is no key.
    const bool comChave = chave43.size() == 43;

    // The header's totals are its items' sums, its freight and discounts
    // those the note's total charges and takes off, shared over its items;
    // the note's total stands. The key goes in the same write (the totals
    // do not enter it). The items were written above without their freight
    // and discount shares: with nothing to share there is nothing to clear.
    RateiaESomaOsItens(engine, nota, nfe, parcelas, true,
                       comChave ? rtl::Variant(chave43 + DigitoChave(chave43)) : rtl::Variant());
}

void SomaOsItensNoRegistroNFe(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe) {
    RateiaESomaOsItens(engine, nota, nfe, ParcelasDoTotalDaNota(engine, nota), false, rtl::Variant());
}

bool RegistroNFeAberto(oraemu::Engine& engine, const rtl::Variant& nfe) {
    oraemu::Params p{{"NFE", nfe, false}};
    return engine
               .Execute("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NFE"
                        "   AND NVL(SITUACAO, 'D') IN ('D', 'P', 'R')",
                        p)
               .Rows[0][0]
               .AsInteger() > 0;
}

const ItensDaNotaDeSaida* ItensDaOrigem(const std::string& origem) {
    static constexpr ItensDaNotaDeSaida kFaturada{"KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO"};
    static constexpr ItensDaNotaDeSaida kAvulsa{"KORVA_MAT.ITEM_NOTA_SERVICO", "SEQUENCIAL_ITEM_NOTA_SERVICO"};
    return origem == "F" ? &kFaturada : origem == "A" ? &kAvulsa : nullptr;
}

namespace {

// A record still open follows its invoice as it was changed after billing:
// its weights, volumes, their kind and brand ("Alterar Volumes", the note's
// totals), and it drops the items its invoice (billed or manual) no longer
// has, its totals summed again. An authorised, cancelled or denied record
// stays as it was issued.
void AtualizaRegistroAberto(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                            const std::string& origem) {
    if (!RegistroNFeAberto(engine, nfe)) return;
    oraemu::Params p{{"NOTA", nota, false}, {"NFE", nfe, false}};
    engine.Execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET (PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA_VOLUMES) ="
        " (SELECT N.PESO_LIQUIDO, N.PESO_BRUTO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA"
        "    FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA)"
        " WHERE ID_NOTA_FISCAL = :NFE",
        p);
    const ItensDaNotaDeSaida* itens = ItensDaOrigem(origem);
    if (!itens) return;
    auto fora = engine.Execute(
        std::string("DELETE FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NFE"
                    "   AND ID_ITEM_NOTA NOT IN (SELECT S.ID_ITEM_NOTA FROM ") +
            itens->Tabela +
            " S"
            "                             WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA AND S.ID_ITEM_NOTA IS NOT NULL)",
        p);
    if (fora.RowsAffected > 0) SomaOsItensNoRegistroNFe(engine, nota, nfe);
}

}  // namespace

void CancelaTitulosEmAberto(oraemu::Engine& engine, const std::string& notas, oraemu::Params& p) {
    CancelaTitulosSemRecebimento(engine, TitulosDasNotas(notas), p);
}

std::string ListaDovozedaOuDistribuicao(const std::string& romaneio) {
    return "(NVL(" + romaneio + ".DISTRIBUIR, ' ') = 'C'"
           " OR EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE RP,"
           "                   KORVA_FIN.TIPO_COMISSAO TC"
           "             WHERE P.SEQUENCIAL_ROMANEIO = " + romaneio + ".SEQUENCIAL_ROMANEIO"
           "               AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
           "               AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
           "               AND RP.ID_ENTIDADE = C.ID_ENTIDADE"
           "               AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO"
           "               AND TC.COMPOSICAO = 'R'))";
}

ERPDB_ROUTINES(KORVA_NFE, PKG_NOTA_FISCAL) {
    // LINHA_DIGITAVEL_NOTA(sequencial_nota_saida): the digitable line of the
    // slip of the outbound note's first title (lowest instalment) that has
    // one; null without one.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "LINHA_DIGITAVEL_NOTA"), false}};
            auto r = engine.Execute(
                "SELECT T.LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER T "
                "WHERE T.SEQUENCIAL_NOTA_SAIDA = :NOTA "
                "AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL "
                "ORDER BY T.PARCELA, T.SEQUENCIAL_TITULO_RECEBER",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
    // GERAR_NFE(sequencial_nota, origem, emitir): (re)builds the NF-e record
    // of a note. A billed or manual invoice ('F', 'A') is its outbound note:
    // the record is created and linked when the invoice has none, an open
    // one follows the invoice's weights, volumes and items, and its
    // referenced documents become the keys of KORVA_MAT.NOTA_SAIDA_DOCUMENTOS
    // of the invoice. Any other origin keys its note elsewhere (an inbound
    // note, a return), so its record is the one issued for that note and
    // origin, taken as it stands.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "GERAR_NFE"), false}, {"ORIGEM", Arg(args, 1, "GERAR_NFE"), false}};
            const std::string origem = rtl::VarToStr(p[1].Value);
            if (origem != "F" && origem != "A") {
                auto e = engine.Execute(
                    "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :NOTA AND ORIGEM = :ORIGEM", p);
                if (e.Rows[0][0].AsInteger() == 0)
                    throw oraemu::EOracleError(20001, "Nota fiscal " + rtl::VarToStr(p[0].Value) + " de origem " + origem +
                                                          " não encontrada.");
                return rtl::Variant();
            }
            auto r = engine.Execute(
                "SELECT S.ID_NOTA_FISCAL, S.SERIE FROM KORVA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA", p);
            if (r.Rows.empty()) throw oraemu::EOracleError(20001, "Nota fiscal de saída não encontrada.");
            rtl::Variant id = r.Rows[0][0];
            if (id.IsNullOrEmpty()) {
                // Written whole, as billing writes its invoices' records: a
                // bare row would reach the managers without its type, model,
                // recipient, items or key.
                id = engine.Execute("SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM KORVA_NFE.NOTA_FISCAL").Rows[0][0];
                MontaRegistroNFe(engine, p[0].Value, id, SerieDoRegistro(r.Rows[0][1]));
                // the record is written as billing's ('F'); a manual invoice's is 'A'
                if (origem != "F") {
                    oraemu::Params o{{"ID", id, false}, {"ORIGEM", p[1].Value, false}};
                    engine.Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = :ORIGEM WHERE ID_NOTA_FISCAL = :ID", o);
                }
            } else {
                AtualizaRegistroAberto(engine, p[0].Value, id, origem);
            }
            oraemu::Params d{{"ID", id, false}};
            engine.Execute("DELETE FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA WHERE ID_NOTA_FISCAL = :ID", d);
            oraemu::Params i{{"ID", id, false}, {"NOTA", Arg(args, 0, "GERAR_NFE"), false}};
            engine.Execute(
                "INSERT INTO KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, CHAVE_ACESSO) "
                "SELECT DISTINCT :ID, D.CHAVE_ACESSO FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D "
                " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA AND D.CHAVE_ACESSO IS NOT NULL",
                i);
            return rtl::Variant();
        });

    // SETARFORMAEMISSAO(id_nota, forma_emissao, justificativa): the emission
    // form of the NF-e; a contingency form keeps its justification and time.
    // A key already assigned follows the form (its 35th digit and the check
    // digit), so that key and document agree.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "SETARFORMAEMISSAO";
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false},
                             {"FORMA", Arg(args, 1, nome), false},
                             {"JUSTIFICATIVA", args.size() > 2 ? args[2].Value : rtl::Variant(), false}};
            engine.Execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
                "CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :FORMA = 1 THEN NULL ELSE :JUSTIFICATIVA END, "
                "CONTINGENCIA_DATA = CASE WHEN :FORMA = 1 THEN NULL ELSE SYSDATE END "
                "WHERE ID_NOTA_FISCAL = :NOTA",
                p);
            auto chave = engine.Execute("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA", p);
            const rtl::Variant forma = Arg(args, 1, nome);
            if (!chave.Rows.empty() && !chave.Rows[0][0].IsNullOrEmpty() && !forma.IsNullOrEmpty()) {
                const std::string k = chave.Rows[0][0].AsString();
                const std::string nova = ChaveNaFormaEmissao(k, forma.AsInteger());
                if (nova != k) {
                    oraemu::Params c{{"NOTA", Arg(args, 0, nome), false}, {"CHAVE", rtl::Variant(nova), false}};
                    engine.Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE WHERE ID_NOTA_FISCAL = :NOTA", c);
                }
            }
            return rtl::Variant();
        });

    // CANCELAR_NFE(id_nota_fiscal, reimprime, justificativa, data, motivo,
    // id_recepcao_fisica, sequencia_pedido_destino): the invoice cancelled
    // ('C') with the cancellation data, its outbound note cancelled and the
    // note's titles nothing was received on too, the NF-e taken off the
    // manifests in typing that carry it; a note of a list for
    // distribution or of a meat trader frees its boxes unless reprinted. The
    // callers of an NF-e run it in the transaction they undo when the tax
    // service does not confirm.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "CANCELAR_NFE";
            auto opcional = [&args](size_t i) { return args.size() > i ? args[i].Value : rtl::Variant(); };
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false},
                             {"REIMPRIME", opcional(1), false},
                             {"JUSTIFICATIVA", opcional(2), false},
                             {"DATA", opcional(3), false},
                             {"MOTIVO", opcional(4), false},
                             {"RECEPCAO", opcional(5), false},
                             {"PEDIDO_DESTINO", opcional(6), false}};
            auto existe = engine.Execute("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA", p);
            if (existe.Rows.empty() || existe.Rows[0][0].AsInteger() == 0)
                throw oraemu::EOracleError(20001, "Nota fiscal não encontrada para cancelamento");
            // Recorded again without the dialog's answers, it keeps those stored.
            engine.Execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = :DATA, "
                "JUSTIFICATIVA_CANCELAMENTO = NVL(:JUSTIFICATIVA, JUSTIFICATIVA_CANCELAMENTO), "
                "MOTIVO_CANCELAMENTO = NVL(:MOTIVO, MOTIVO_CANCELAMENTO), "
                "REIMPRIME_NOTA = NVL(:REIMPRIME, REIMPRIME_NOTA), ID_RECEPCAO_FISICA = NVL(:RECEPCAO, ID_RECEPCAO_FISICA), "
                "SEQUENCIAL_PEDIDO_DESTINO = NVL(:PEDIDO_DESTINO, SEQUENCIAL_PEDIDO_DESTINO) WHERE ID_NOTA_FISCAL = :NOTA",
                p);
            engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :NOTA", p);
            CancelaTitulosEmAberto(engine, "SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :NOTA",
                                   p);
            TiraDosMdfeEmDigitacao(engine, {p[0].Value});
            // Not reprinted, a note made by hand from a list's boxes gives
            // them back to the list (DISTRIBUIDO 0, no item), as the invoiced
            // notes' cancellation does, so that the next note may take them;
            // a reprint keeps them for the note that follows. The stored
            // answer decides: recorded again without the dialog's, the
            // cancellation keeps the first one's.
            const auto reimprime =
                engine.Execute("SELECT NVL(REIMPRIME_NOTA, 0) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA", p);
            if (reimprime.Rows.empty() || reimprime.Rows[0][0].AsFloat() != 1)
                engine.Execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                               " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO "
                               "   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ROMANEIO R "
                               "  WHERE S.ID_NOTA_FISCAL = :NOTA AND I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA "
                               "    AND R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO AND " +
                                   ListaDovozedaOuDistribuicao("R") + ")",
                               p);
            return rtl::Variant();
        });

    // DENEGAR_NFE_FACADE(id_nota_fiscal): the tax service denied the use of
    // the NF-e: it becomes "G" and its outbound note "R" (denied). The sale
    // is over and its number spent, so the note's titles nothing was
    // received on are cancelled and the NF-e taken off the manifests in
    // typing as a cancellation's are.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "DENEGAR_NFE_FACADE"), false}};
            engine.Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :NOTA", p);
            engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = :NOTA", p);
            CancelaTitulosEmAberto(engine, "SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :NOTA",
                                   p);
            TiraDosMdfeEmDigitacao(engine, {p[0].Value});
            return rtl::Variant();
        });

    // VALIDAREGRATRANSPORTADORA(id_nota_fiscal): contracted freight (modes 0,
    // 1 and 2) needs the carrier on the NF-e. The seller's or the buyer's own
    // transport (3, 4) has nobody contracted to carry the goods, and without
    // transport (9) nothing is carried.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "VALIDAREGRATRANSPORTADORA"), false}};
            auto r = engine.Execute(
                "SELECT NVL(MODALIDADE_FRETE, 9), ID_ENTIDADE_TRANSP, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL "
                "WHERE ID_NOTA_FISCAL = :NOTA",
                p);
            const auto contratado = [](int64_t modalidade) { return modalidade >= 0 && modalidade <= 2; };
            if (!r.Rows.empty() && contratado(r.Rows[0][0].AsInteger()) && r.Rows[0][1].IsNullOrEmpty())
                throw oraemu::EOracleError(
                    20001, "NFe " + r.Rows[0][2].AsString() +
                               ": a modalidade de frete " + r.Rows[0][0].AsString() +
                               " exige a transportadora. Informe a transportadora ou a modalidade 9 (Sem Frete).");
            return rtl::Variant();
        });

    // ATUALIZA_LINHA_DIGITAVEL(sequencial_romaneio, codigo_empresa): the
    // NF-e records of the company's invoices of the loading list and of its
    // child lists take the digitable line of their first slip (the one
    // LINHA_DIGITAVEL_NOTA gives); a record whose invoice has no slip keeps
    // what it had.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "ATUALIZA_LINHA_DIGITAVEL";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}, {"EMPRESA", Arg(args, 1, nome), false}};
            engine.Execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL NF "
                "   SET LINHA_DIGITAVEL = NVL(KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA("
                "                                 (SELECT MIN(S.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA S "
                "                                   WHERE S.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)), "
                "                             NF.LINHA_DIGITAVEL) "
                " WHERE NF.ID_NOTA_FISCAL IN (SELECT NS.ID_NOTA_FISCAL "
                "                               FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ROMANEIO R "
                "                              WHERE R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
                "                                AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO "
                "                                AND NS.CODIGO_EMPRESA = :EMPRESA)",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
