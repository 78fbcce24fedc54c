// KORVA_VEN.PKG_NOTA_SAIDA, the billing of a loading list: FATURAMENTO
// turns the list's approved orders into outbound invoices with items, boxes,
// taxes, totals, receivable titles and their NF-e records; TRIBUTACAO taxes
// one invoice; GERA_TITULO cuts its receivable titles by the payment
// condition. All run in the caller's transaction and commit nothing.
#include <map>
#include <string>
#include <vector>

#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/KORVA_VEN/FaturamentoPedido.h"
#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "oraemu/Decimal.h"
#include "rtl/CNumbers.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

namespace {

using oraemu::Decimal;

rtl::Variant Um(oraemu::Engine& engine, const char* sql, oraemu::Params p = {}) {
    auto r = engine.Execute(sql, p);
    return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
}

double Numero(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

Decimal Dec(const rtl::Variant& v) { return Decimal::Of(Numero(v)); }

rtl::Variant Valor(const Decimal& d) { return rtl::Variant(d.ToDouble()); }

// The next key of a table whose rows the stand-ins number themselves.
rtl::Variant ProximaChave(oraemu::Engine& engine, const std::string& tabela, const std::string& coluna) {
    return engine.Execute("SELECT NVL(MAX(" + coluna + "), 0) + 1 FROM " + tabela).Rows[0][0];
}

// The company's next NF-e number, from the database's generator.
rtl::Variant NumeroNFe(oraemu::Engine& engine, const rtl::Variant& empresa) {
    return Um(engine, "SELECT KORVA_MAT.GERAR_NUMERO_NFE(:EMPRESA, 'NS') FROM DUAL", {{"EMPRESA", empresa, false}});
}

struct Numeracao {
    rtl::Variant Numero, Especie, Serie;
};

// Number, species and series of a new invoice of the company in the order
// category: the NF-e number in production for a category with fiscal value,
// the category's own sequence for one without, else the printed-form number.
Numeracao NumeraNota(oraemu::Engine& engine, const rtl::Variant& empresa, const rtl::Variant& categoria) {
    oraemu::Params p{{"EMPRESA", empresa, false}, {"CATEGORIA", categoria, false}};
    auto r = engine.Execute(
        "SELECT NVL(P.UTILIZA_NFE, 0), NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 0), P.ESPECIE, P.SERIE,"
        "       NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0), C.ESPECIE, C.SERIE,"
        "       (SELECT NVL(MAX(N.NOTA_SAIDA), 0) + 200 FROM KORVA_MAT.NOTA_SAIDA N"
        "         WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.ESPECIE = 'NF')"
        "  FROM (SELECT 1 X FROM DUAL) D"
        "  LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA"
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        p);
    const auto& l = r.Rows[0];
    Numeracao n{l[7], rtl::Variant("NF"), rtl::Variant()};
    const bool nfeProducao = Numero(l[0]) == 1 && Numero(l[1]) == 1;
    if (nfeProducao && Numero(l[4]) != 1) return {NumeroNFe(engine, empresa), l[2], l[3]};
    if (nfeProducao) {
        oraemu::Params s{{"EMPRESA", empresa, false}, {"ESPECIE", l[5], false}, {"SERIE", l[6], false}};
        return {Um(engine,
                   "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA "
                   " WHERE CODIGO_EMPRESA = :EMPRESA AND ESPECIE = :ESPECIE AND SERIE = :SERIE",
                   s),
                l[5], l[6]};
    }
    const rtl::Variant formulario = Um(engine, "SELECT CONTROLA_FORMULARIO FROM KORVA.CONFIG_KORVA");
    n.Serie = rtl::Variant(Numero(formulario) == 0 ? "U" : "-");
    return n;
}

// ---- TRIBUTACAO -------------------------------------------------------------------------

// An item as the taxation reads it: its value, the last two digits of its
// ICMS situation and its rates, with the IPI and substitution rates of its
// group.
struct ItemTributado {
    rtl::Variant Id, Cfop;
    std::string Cst;
    Decimal Valor, Aliquota, Reducao, AliquotaIpi, Mva, AliquotaSt;
    // CST 00, 10, 20, 70: taxed (20 and 70 on the reduced base)
    bool Tributado() const { return Cst == "00" || Cst == "10" || Cst == "20" || Cst == "70"; }
    bool Reduzido() const { return Cst == "20" || Cst == "70"; }
    // CST 10, 30, 70 also carry the substitution
    bool ComSubstituicao() const { return Cst == "10" || Cst == "30" || Cst == "70"; }
};

const Decimal kCem = Decimal::Of(int64_t{100});

// The ICMS base of an item from its base before the reduction (its value
// less its share of the note's discounts plus its share of the freight the
// note charges), reduced for CST 20 and 70. Each item's base to the cent,
// as its NF-e item states it: the note's base is the sum of its items'
// (the tax service refuses a total base that is not their sum).
Decimal BaseIcms(const ItemTributado& i, const Decimal& semReducao) {
    return (i.Reduzido() ? Porcento(semReducao, kCem - i.Reducao) : semReducao).Round(2);
}

// A tax line of the note: tax type (1 ICMS, 2 IPI), kind of taxation (1
// taxed, 2 exempt, 3 other, 5 substitution), nature and rate, with the sum
// of its items' bases and of their taxes.
struct LinhaTributo {
    rtl::Variant Cfop;
    Decimal Base, Imposto;
};
struct ChaveLinha {
    int Tipo, Tributacao;
    double Cfop;
    Decimal Aliquota;
    bool operator<(const ChaveLinha& o) const {
        // ICMS lines first, then the substitution's, then the IPI's; each by
        // kind, nature and rate, the order the lines have always been written in
        const auto ordem = [](const ChaveLinha& k) { return k.Tipo == 2 ? 2 : k.Tributacao == 5 ? 1 : 0; };
        if (ordem(*this) != ordem(o)) return ordem(*this) < ordem(o);
        if (Tributacao != o.Tributacao) return Tributacao < o.Tributacao;
        if (Cfop != o.Cfop) return Cfop < o.Cfop;
        return Compare(Aliquota, o.Aliquota) < 0;
    }
};

// The line's base to the cent. Its tax is its items' own, each item's base
// at the rate to the cent (the substitution's less the item's own ICMS,
// never below zero), as its NF-e item states it: the states check each
// item's tax against its base and the tax service the total against the
// items.
Decimal BaseDaLinha(const LinhaTributo& l) { return l.Base.Round(2); }

// The tax codes of the note's items from their ICMS groups (for the order
// category and the customer's destination region), then its tax lines, its
// nature of operation and its totals. An item without a group stops the
// taxation: an invoice without its CST and CFOP is not a fiscal document.
// `codigosGravados`: the items were written with their group's codes (the
// billing's own notes), which the update would only write again.
// `itensNFeApos`, when given, is the NF-e items' last key before the note's
// record is made: each item also takes the key of the NF-e item the record
// will give it (the next ones, in the items' order) in the same write.
void Tributa(oraemu::Engine& engine, const rtl::Variant& nota, bool codigosGravados = false,
             const rtl::Variant& itensNFeApos = rtl::Variant()) {
    oraemu::Params p{{"NOTA", nota, false}};
    const ParcelasDoTotal parcelas = ParcelasDoTotalDaNota(engine, nota);

    // Each item without its CFOP takes its group's codes in one statement;
    // then the first item left without a CFOP (no group, or a group without
    // one) stops the taxation. Its caller's block undoes the statement with
    // the error, as every caller reaches this through a block of its own.
    static const char* const kGrupo =
        " G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
        "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
        "   AND G.DESTINO = (SELECT ES.CODIGO_REGIAO_UF FROM KORVA_FIN.CLIENTE CL, KORVA_MAT.ESTADO ES"
        "                     WHERE CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND ES.UF = CL.UF)";
    if (!codigosGravados) {
        engine.Execute(
            std::string("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO I"
                        "   SET (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO) ="
                        "       (SELECT NVL(G.CODIGO_SITUACAO_TRIBUTARIA, '040'), G.CODIGO_NATUREZA_OPERACAO,"
                        "               NVL(G.ALIQUOTA, 0), NVL(G.REDUCAO, 0)"
                        "          FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS G"
                        "         WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                        "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND") +
                kGrupo + ") WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND I.CODIGO_NATUREZA_OPERACAO IS NULL",
            p);
    }
    // An item typed with its CFOP still owes what its group has and it was
    // typed without: a note made by hand writes the CST and the CFOP, so its
    // rate and reduction come from the group; the note detail writes the
    // CFOP, rate and reduction, so its CST does. What was typed stays.
    engine.Execute(std::string("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO I"
                               "   SET (CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO) ="
                               "       (SELECT NVL(I.CODIGO_SITUACAO_TRIBUTARIA, G.CODIGO_SITUACAO_TRIBUTARIA),"
                               "               NVL(I.ALIQUOTA_ICMS, NVL(G.ALIQUOTA, 0)),"
                               "               NVL(I.ALIQUOTA_REDUCAO, NVL(G.REDUCAO, 0))"
                               "          FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS G"
                               "         WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                               "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND") +
                       kGrupo +
                       ") WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA"
                       "   AND (I.ALIQUOTA_ICMS IS NULL OR I.CODIGO_SITUACAO_TRIBUTARIA IS NULL)"
                       "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS G"
                       "                WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                       "                  AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND" +
                       kGrupo + ")",
                   p);
    auto semGrupo = engine.Execute(
        "SELECT PR.DESCRICAO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PRODUTO PR"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.CODIGO_NATUREZA_OPERACAO IS NULL",
        p);
    if (!semGrupo.Rows.empty())
        throw oraemu::EOracleError(20001, "Não existe Item Grupo ICMS cadastrado para o produto " +
                                              rtl::VarToStr(semGrupo.Rows[0][0]) + " e a categoria da nota.");

    // Each item's value, ICMS situation and rates, with the IPI and
    // substitution rates of its group, in key order.
    auto lidos = engine.Execute(
        std::string("SELECT I.ID_ITEM_SAIDA_PRODUTO, I.CODIGO_NATUREZA_OPERACAO,"
                    "       SUBSTR(NVL(I.CODIGO_SITUACAO_TRIBUTARIA, '040'), -2), NVL(I.VALOR_TOTAL, 0),"
                    "       NVL(I.ALIQUOTA_ICMS, 0), NVL(I.ALIQUOTA_REDUCAO, 0), NVL(G.ALIQUOTA_IPI, 0),"
                    "       NVL(G.MVA_SUBSTITUICAO, 0), NVL(G.ALIQUOTA_SUBSTITUICAO, 0)") +
            kItensComGrupoIcms + " ORDER BY I.ID_ITEM_SAIDA_PRODUTO",
        p);
    std::vector<ItemTributado> itens;
    itens.reserve(lidos.Rows.size());
    for (const auto& r : lidos.Rows)
        itens.push_back({r[0], r[1], rtl::VarToStr(r[2]), Dec(r[3]), Dec(r[4]), Dec(r[5]), Dec(r[6]), Dec(r[7]),
                         Dec(r[8])});

    // Products and the discounts the note's total takes off, read at once.
    oraemu::Params q{{"NOTA", nota, false}, {"SEM_ES", rtl::Variant(parcelas.SemDescontoEspecial ? 1 : 0), false}};
    auto somas = engine.Execute(
        "SELECT (SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA),"
        "       (SELECT NVL(SUM(VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO"
        "         WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND (:SEM_ES = 0 OR NVL(TIPO, ' ') <> 'ES'))"
        "  FROM DUAL",
        q);
    const Decimal produtos = Dec(somas.Rows[0][0]), descontos = Dec(somas.Rows[0][1]);

    // The lines per tax, kind, nature and rate: every item's ICMS (40, 41,
    // 50 exempt, anything untaxed other) and its IPI on the operation's
    // value, the item's value net of its discount share and with its
    // freight share (the IPI is due on the freight charged to the buyer and
    // not on an unconditional discount), the ICMS with the IPI the total
    // charges for a recipient without state registration (IpiNaBaseDoIcms:
    // the IPI is out of it only between contributors), the substitution on
    // the net value with the IPI and the freight share raised by the
    // margin, at the internal rate less the operation's own ICMS. The shares
    // are those its NF-e item carries: what the note's total takes off and
    // charges, shared by value as the record shares it.
    std::map<ChaveLinha, LinhaTributo> linhasDaNota;
    std::vector<Decimal> baseIpi(itens.size()), icmsDoItem(itens.size()), ipiDoItem(itens.size());
    std::vector<Decimal> baseDoItem(itens.size());  // a taxed item's, before its reduction
    std::vector<Decimal> valores;
    for (const ItemTributado& i : itens) valores.push_back(i.Valor);
    const auto rateia = [&valores](const Decimal& total) {
        return total.Sign() > 0 ? RateiaNoCentavo(total, valores) : std::vector<Decimal>(valores.size());
    };
    const std::vector<Decimal> fretes = rateia(Dec(parcelas.Frete).Round(2));
    const std::vector<Decimal> descontosDoItem = rateia(descontos.Round(2));
    const bool ipiNaBase = IpiNaBaseDoIcms(engine, nota, parcelas);
    for (size_t n = 0; n < itens.size(); ++n) {
        const ItemTributado& i = itens[n];
        const double cfop = Numero(i.Cfop);
        const int trib = i.Tributado() ? 1 : (i.Cst == "40" || i.Cst == "41" || i.Cst == "50") ? 2 : 3;
        const Decimal aliquota = i.Tributado() ? i.Aliquota : Decimal();
        LinhaTributo& icms = linhasDaNota[{1, trib, cfop, aliquota}];
        const Decimal daOperacao = i.Valor - descontosDoItem[n] + fretes[n];
        if (i.AliquotaIpi.Sign() > 0) {
            LinhaTributo& ipi = linhasDaNota[{2, 1, cfop, i.AliquotaIpi}];
            baseIpi[n] = daOperacao.Round(2);
            ipi.Base = ipi.Base + baseIpi[n];
            ipi.Cfop = i.Cfop;
            ipiDoItem[n] = Porcento(baseIpi[n], i.AliquotaIpi).Round(2);
            ipi.Imposto = ipi.Imposto + ipiDoItem[n];
        }
        const Decimal semReducao = ipiNaBase ? daOperacao + ipiDoItem[n] : daOperacao;
        if (i.Tributado()) baseDoItem[n] = semReducao;
        const Decimal base = BaseIcms(i, semReducao);
        icms.Base = icms.Base + base;
        icms.Cfop = i.Cfop;
        icmsDoItem[n] = Porcento(base, aliquota).Round(2);
        icms.Imposto = icms.Imposto + icmsDoItem[n];
        if (i.ComSubstituicao() && i.AliquotaSt.Sign() > 0) {
            LinhaTributo& st = linhasDaNota[{1, 5, cfop, i.AliquotaSt}];
            const Decimal base = BaseDaSubstituicao(i.Valor - descontosDoItem[n], parcelas.Ipi ? ipiDoItem[n] : Decimal(),
                                                    fretes[n], i.Mva);
            const Decimal devido = Porcento(base, i.AliquotaSt).Round(2) - icmsDoItem[n];
            st.Base = st.Base + base;
            if (devido.Sign() > 0) st.Imposto = st.Imposto + devido;
            st.Cfop = i.Cfop;
        }
    }
    engine.Execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p);
    Decimal ipi, substituicao;
    const ChaveLinha* natureza = nullptr;  // the largest ICMS line, the first nature of equals
    const LinhaTributo* daNatureza = nullptr;
    for (const auto& [chave, linha] : linhasDaNota) {
        const Decimal imposto = linha.Imposto;
        oraemu::Params l{{"NOTA", nota, false},
                         {"TIPO", rtl::Variant(static_cast<long long>(chave.Tipo)), false},
                         {"TRIB", rtl::Variant(static_cast<long long>(chave.Tributacao)), false},
                         {"CFOP", linha.Cfop, false},
                         {"BASE", Valor(BaseDaLinha(linha)), false},
                         {"ALIQUOTA", Valor(chave.Aliquota), false},
                         {"IMPOSTO", Valor(imposto), false}};
        engine.Execute(
            "INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO,"
            " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)"
            " VALUES (:NOTA, :TIPO, :TRIB, :CFOP, :BASE, :ALIQUOTA, :IMPOSTO)",
            l);
        if (chave.Tipo == 2) {
            ipi = ipi + imposto;
        } else if (chave.Tributacao == 5) {
            substituicao = substituicao + imposto;
        } else {
            const int maior = daNatureza ? Compare(BaseDaLinha(linha), BaseDaLinha(*daNatureza)) : 1;
            if (maior > 0 || (maior == 0 && chave.Cfop < natureza->Cfop)) {
                natureza = &chave;
                daNatureza = &linha;
            }
        }
    }
    // Each item keeps its ICMS and IPI for its NF-e, in one write: a taxed
    // item its ICMS base before the reduction (none for any other), which
    // its NF-e item reduces as the line did; the IPI rate and value also
    // where the invoice layouts print them.
    const bool comItemNFe = !itensNFeApos.IsNullOrEmpty();
    const std::string grava = std::string("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO = :BASE_ICMS,"
                                          " ALIQUOTA_ICMS_NFE = :ALIQUOTA_ICMS,"
                                          " VALOR_ICMS_NFE = :ICMS, ALIQUOTA_IPI_NFE = :ALIQUOTA_IPI,"
                                          " BASE_CALCULO_IPI = :BASE_IPI, VALOR_IPI_NFE = :IPI,"
                                          " ALIQUOTA_IPI = :ALIQUOTA_IPI, VALOR_IPI = :IPI") +
                              (comItemNFe ? ", ID_ITEM_NOTA = :ITEM_NFE" : "") + " WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM";
    for (size_t n = 0; n < itens.size(); ++n) {
        const ItemTributado& i = itens[n];
        oraemu::Params u{{"BASE_ICMS", Valor(baseDoItem[n].Round(2)), false},
                         {"ALIQUOTA_ICMS", Valor(i.Tributado() ? i.Aliquota : Decimal()), false},
                         {"ICMS", Valor(icmsDoItem[n]), false},
                         {"ALIQUOTA_IPI", Valor(i.AliquotaIpi), false},
                         {"BASE_IPI", Valor(baseIpi[n].Round(2)), false},
                         {"IPI", Valor(ipiDoItem[n]), false},
                         {"ITEM", i.Id, false}};
        if (comItemNFe)
            u.push_back({"ITEM_NFE", rtl::Variant(itensNFeApos.AsFloat() + static_cast<double>(n + 1)), false});
        engine.Execute(grava, u);
    }
    rtl::Variant cfop, descricao;
    if (natureza) {
        cfop = daNatureza->Cfop;
        oraemu::Params d{{"CFOP", cfop, false}};
        descricao = Um(engine, "SELECT MAX(DESCRICAO) FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CFOP", d);
    }

    // Totals: products less discounts plus freight, IPI and substitution, as
    // the note screens add them up for the company's line of business.
    Decimal total = produtos - descontos + Dec(parcelas.Frete);
    if (parcelas.Ipi) total = total + ipi;
    if (parcelas.Substituicao) total = total + substituicao;
    oraemu::Params t{{"NOTA", nota, false},
                     {"PRODUTOS", Valor(produtos), false},
                     {"TOTAL", Valor(total), false},
                     {"IPI", Valor(ipi), false},
                     {"CFOP", cfop, false},
                     {"DESCRICAO", descricao, false}};
    // the note's IPI is its tax lines' whether or not the total adds it
    engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :PRODUTOS, VALOR_TOTAL = :TOTAL, VALOR_IPI = :IPI,"
                   " CODIGO_NATUREZA_OPERACAO = :CFOP, DESCRICAO_NATUREZA_OPERACAO = :DESCRICAO"
                   " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                   t);
}

// ---- GERA_TITULO ------------------------------------------------------------------------

// One receivable title per instalment of the condition, numbered
// "<note>-<instalment>", due that many days after the note's issue, each
// the instalment's share of the note's total rounded to the cent; the last
// one takes what the rounding left, so that the titles add up to the total.
// An instalment that rounds to nothing gets no title (an open title of
// R$ 0,00 can be neither collected nor settled): the titles written are
// numbered one after the other, as the NF-e's duplicatas are.
void GeraTitulos(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& agente,
                 const rtl::Variant& especie, const rtl::Variant& condicao) {
    oraemu::Params p{{"NOTA", nota, false}};
    auto n = engine.Execute(
        "SELECT N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.CODIGO_CLIENTE, NVL(N.DATA_EMISSAO, TRUNC(SYSDATE)),"
        "       NVL(N.VALOR_TOTAL, 0), N.SEQUENCIAL_PEDIDO,"
        "       (SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "         WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
        "  FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
        p);
    if (n.Rows.empty()) throw oraemu::EOracleError(20001, "Nota fiscal de saída " + rtl::VarToStr(nota) + " não encontrada.");
    if (Numero(n.Rows[0][6]) > 0)
        throw oraemu::EOracleError(20001, "A nota " + rtl::VarToStr(n.Rows[0][1]) + " já possui títulos a receber.");
    const auto& nt = n.Rows[0];
    const Decimal total = Dec(nt[4]);
    if (total.Sign() <= 0) return;

    oraemu::Params c{{"CONDICAO", condicao, false}};
    auto parcelas = engine.Execute(
        "SELECT PC.NUMERO_PARCELA, NVL(PC.QUANTIDADE_DIAS, 0), PC.PERCENTUAL"
        "  FROM KORVA_VEN.PARCELA_CONDICAO PC, KORVA_VEN.CONDICAO_PAGAMENTO CP"
        " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
        "   AND (PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
        "        OR (PC.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
        "            AND PC.CODIGO_CONDICAO_PAGAMENTO = CP.CODIGO_CONDICAO_PAGAMENTO))"
        " ORDER BY PC.NUMERO_PARCELA",
        c);
    struct Parcela {
        Decimal Dias, Percentual;
        bool TemPercentual;
    };
    std::vector<Parcela> lista;
    bool todasComPercentual = true;
    for (const auto& r : parcelas.Rows) {
        lista.push_back({Dec(r[1]), Dec(r[2]), !r[2].IsNullOrEmpty()});
        todasComPercentual = todasComPercentual && !r[2].IsNullOrEmpty();
    }
    if (lista.empty()) lista.push_back({Decimal::Of(int64_t(0)), Decimal::Of(int64_t(100)), true});  // cash: one title

    const Decimal cem = Decimal::Of(int64_t(100));
    Decimal acumulado;
    // The collection kind gives its titles their kind and commitment.
    oraemu::Params e{{"E", especie, false}};
    auto cobranca = engine.Execute(
        "SELECT EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO"
        "  FROM KORVA_FIN.ESPECIE_COBRANCA EC"
        " WHERE EC.ID_ESPECIE_COBRANCA = :E",
        e);
    const std::vector<rtl::Variant> dadosCobranca =
        cobranca.Rows.empty() ? std::vector<rtl::Variant>(2) : cobranca.Rows[0];
    // A kind the company collects through one account of its own puts the
    // titles on that account and its agency's bank, where the slips are drawn.
    oraemu::Params pc{{"E", especie, false}, {"EMPRESA", nt[0], false}};
    auto contas = engine.Execute(
        "SELECT AG.CODIGO_BANCO, CC.SEQUENCIAL_CONTA_CORRENTE"
        "  FROM KORVA_FIN.PARAMETROS_COBRANCA PC, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG"
        " WHERE PC.CODIGO_EMPRESA = :EMPRESA AND PC.ID_ESPECIE_COBRANCA = :E"
        "   AND CC.SEQUENCIAL_CONTA_CORRENTE = PC.SEQUENCIAL_CONTA_CORRENTE"
        "   AND AG.SEQUENCIAL_AGENCIA (+) = CC.SEQUENCIAL_AGENCIA",
        pc);
    const std::vector<rtl::Variant> conta =
        contas.Rows.size() == 1 ? contas.Rows[0] : std::vector<rtl::Variant>(2);
    int parcela = 0;
    for (size_t k = 0; k < lista.size(); ++k) {
        Decimal valor;
        if (k + 1 == lista.size()) {
            valor = total - acumulado;
        } else if (todasComPercentual) {
            valor = (total * Decimal::Divide(lista[k].Percentual, cem)).Round(2);
        } else {
            valor = Decimal::Divide(total, Decimal::Of(int64_t(lista.size()))).Round(2);
        }
        acumulado = acumulado + valor;
        if (valor.Sign() == 0) continue;
        ++parcela;
        // From the sequence every other creator of titles draws from: a
        // title typed by hand after the billing must not find its key taken.
        const rtl::Variant titulo =
            ChaveLivre(engine, "KORVA_FIN.SQ_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
        oraemu::Params t{{"TITULO", titulo, false},
                         {"EMPRESA", nt[0], false},
                         {"NUMERO", rtl::Variant(nt[1].AsString() + "-" + std::to_string(parcela)), false},
                         {"PARCELA", rtl::Variant(int64_t(parcela)), false},
                         {"CLIENTE", nt[2], false},
                         {"AGENTE", agente, false},
                         {"ESPECIE", especie, false},
                         {"ESPECIE_TITULO", dadosCobranca[0], false},
                         {"EMPENHO", dadosCobranca[1], false},
                         {"EMISSAO", nt[3], false},
                         {"DIAS", Valor(lista[k].Dias), false},
                         {"VALOR", Valor(valor), false},
                         {"BANCO", conta[0], false},
                         {"CONTA", conta[1], false},
                         {"NOTA", nota, false}};
        // Written with who and when, as the creation trigger would fill them:
        // a row the trigger leaves as it is is not written twice.
        engine.Execute(
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
            " NUMERO_TITULO, PARCELA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,"
            " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, VALOR_RECEBIDO, SITUACAO, ORIGEM,"
            " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_BANCO,"
            " SEQUENCIAL_CONTA_CORRENTE, USUARIO_CRIACAO, DATA_CRIACAO)"
            " VALUES (:TITULO, :EMPRESA, :EMPRESA, :NUMERO, :PARCELA, :CLIENTE, :AGENTE, :ESPECIE,"
            " :EMISSAO, :EMISSAO + :DIAS, :EMISSAO + :DIAS, :VALOR, 0, 'A', 'F', :NOTA, :ESPECIE_TITULO,"
            " :EMPENHO, :BANCO, :CONTA, USER, SYSDATE)",
            t);
        // The link's key from the sequence a hand-typed title's link draws.
        oraemu::Params r{{"ID",
                          ChaveLivre(engine, "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB",
                                     "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "ID_RELACIONAMENTO_TITULO_RECEB"),
                          false},
                         {"TITULO", titulo, false},
                         {"PEDIDO", nt[5], false},
                         {"NOTA", nota, false}};
        engine.Execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                       " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)"
                       " VALUES (:ID, :TITULO, :PEDIDO, :NOTA)",
                       r);
    }
}

// ---- FATURAMENTO ------------------------------------------------------------------------

// One invoice for one approved order of the loading list: header, an item
// per shipped order item with its weighed boxes, taxes and totals, titles,
// the NF-e record in typing, and the order billed.
void FaturaPedido(oraemu::Engine& engine, const std::vector<rtl::Variant>& pedido, const rtl::Variant& romaneio,
                  const rtl::Variant& data, bool gruposUnicos) {
    // pedido: SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO,
    // carrier, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,
    // TIPO_FRETE, VALOR_FRETE
    const Numeracao num = NumeraNota(engine, pedido[1], pedido[3]);
    // from the notes' sequence, as the notes made by hand are numbered
    const rtl::Variant nota = ChaveLivre(engine, "KORVA_MAT.SQ_NOTA_SAIDA", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA");

    // Items sold by the unit are worth their quantity, the others their
    // weight, at the order's price less the item's discount, to the cent;
    // numbered in the order items' order, each with its weighed boxes in
    // theirs. A product sold in kilos (its weight unit, else its unit, is
    // KG) is priced by the kilo even when the order counts it in boxes: it
    // is billed as a weight item, its boxes as its quantity and its weight
    // as what it is worth, as the order values it.
    oraemu::Params i{{"PEDIDO", pedido[0], false}, {"NOTA", nota, false}};
    static const std::string kDosItensExpedidos =
        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "   AND NVL(I.CANCELADO, 0) = 0 AND NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0";
    static const std::string kItensExpedidos = kDosItensExpedidos + " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

    // The note's volumes and weights (exact sums), and the kind of volume
    // and brand of the first of its items (in the items' order) whose
    // product has one: the order's shipped items give them in one row, so
    // the header is written whole.
    static const std::string kVolumes =
        "SELECT A.VOLUMES, A.LIQUIDO, A.BRUTO,"
        "       (SELECT P1.ESPECIE_VOLUME FROM KORVA_VEN.ITEM_PEDIDO I1, KORVA_VEN.PRODUTO P1"
        "         WHERE I1.SEQUENCIAL_ITEM_PEDIDO = A.ITEM_ESPECIE AND P1.SEQUENCIAL_PRODUTO = I1.SEQUENCIAL_PRODUTO),"
        "       (SELECT P2.MARCA FROM KORVA_VEN.ITEM_PEDIDO I2, KORVA_VEN.PRODUTO P2"
        "         WHERE I2.SEQUENCIAL_ITEM_PEDIDO = A.ITEM_MARCA AND P2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO)"
        "  FROM (SELECT NVL(SUM(NVL(I.QUANTIDADE_EXPEDIDO, 0)), 0) VOLUMES, NVL(SUM(NVL(I.QUANTIDADE_PESO, 0)), 0) LIQUIDO,"
        "               NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, 0)), 0) BRUTO,"
        "               MIN(CASE WHEN PR.ESPECIE_VOLUME IS NOT NULL THEN I.SEQUENCIAL_ITEM_PEDIDO END) ITEM_ESPECIE,"
        "               MIN(CASE WHEN PR.MARCA IS NOT NULL THEN I.SEQUENCIAL_ITEM_PEDIDO END) ITEM_MARCA"
        "        " + kDosItensExpedidos + ") A";
    const auto cabecalho = engine.Execute(kVolumes, i);
    const auto& v = cabecalho.Rows[0];
    const Decimal volumes = Dec(v[0]), liquido = Dec(v[1]), bruto = Dec(v[2]);
    const rtl::Variant especieVolumes = v[3], marca = v[4];
    oraemu::Params h{{"NOTA", nota, false},
                     {"NUMERO", num.Numero, false},
                     {"ESPECIE", num.Especie, false},
                     {"SERIE", num.Serie, false},
                     {"PEDIDO", pedido[0], false},
                     {"EMPRESA", pedido[1], false},
                     {"CLIENTE", pedido[2], false},
                     {"CATEGORIA", pedido[3], false},
                     {"TRANSPORTADORA", pedido[4], false},
                     {"CONDICAO", pedido[5], false},
                     {"TIPO_FRETE", pedido[8], false},
                     {"FRETE", pedido[9], false},
                     {"ROMANEIO", romaneio, false},
                     {"DATA", data, false},
                     {"VOLUMES", Valor(volumes), false},
                     {"LIQUIDO", Valor(liquido), false},
                     {"BRUTO", Valor(bruto), false},
                     {"ESPECIE_VOLUMES", especieVolumes, false},
                     {"MARCA", marca, false}};
    engine.Execute(
        "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ESPECIE, SERIE, SEQUENCIAL_PEDIDO,"
        " CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE, FRETE, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO,"
        " DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, ESPECIE_VOLUMES,"
        " MARCA)"
        " VALUES (:NOTA, :NUMERO, :ESPECIE, :SERIE, :PEDIDO, :EMPRESA, :CLIENTE, :CATEGORIA, :TRANSPORTADORA,"
        " :CONDICAO, NVL(:TIPO_FRETE, 'C'), NVL(:FRETE, 0), :ROMANEIO, 'A', 'G', :DATA, :DATA, 0, 0, :VOLUMES,"
        " :LIQUIDO, :BRUTO, :ESPECIE_VOLUMES, :MARCA)",
        h);

    // With one ICMS group at most per product group, category and region,
    // each item is written with the codes its taxation would give it (those
    // of its group, or none), so that it is not written again; otherwise the
    // taxation takes them as it does for a note taxed by hand.
    static const char* const kCodigosDoGrupo =
        "           FROM KORVA_VEN.ITEM_PEDIDO I"
        "           JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "           LEFT JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
        "                 AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"
        "                 AND G.DESTINO = (SELECT ES.CODIGO_REGIAO_UF FROM KORVA_FIN.CLIENTE CL, KORVA_MAT.ESTADO ES"
        "                                   WHERE CL.CODIGO_CLIENTE = :CLIENTE AND ES.UF = CL.UF)"
        "          WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"
        "            AND NVL(I.CANCELADO, 0) = 0 AND NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0"
        // in key order as the order's index holds its items: no sort
        "          ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
    // An item keeps its order item's discount percent and is worth its
    // quantity at the price less that discount, as the order shows it and
    // the hand-made invoice, the note detail and the NF-e value it. Its value
    // is rounded to the cent with a half cent to the even cent, as the
    // note's item form and the hand-made invoice round theirs: ROUND alone
    // takes it away from zero (values are never negative).
    static const std::string kValor =
        "CASE WHEN X.UNIDADE = 'U' THEN X.QUANTIDADE ELSE X.PESO END * X.UNITARIO * (100 - X.DESCONTO) / 100";
    static const std::string kValorAoCentavoPar =
        "ROUND(" + kValor + ", 2) - CASE WHEN MOD(" + kValor + " * 100, 2) = 0.5 THEN 0.01 ELSE 0 END";
    const std::string itemSql =
        std::string("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, PESO_BRUTO, VALOR_UNITARIO,"
                    " TIPO_UNIDADE_MEDIDA, DESCONTO, SEQUENCIAL_CONTA_CORRENTE, VALOR_TOTAL") +
        (gruposUnicos ? ", CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO" : "") +
        ")"
        " SELECT KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL, :NOTA, X.SEQUENCIAL_ITEM_PEDIDO,"
        "        X.SEQUENCIAL_PRODUTO, X.QUANTIDADE, X.PESO, X.BRUTO, X.UNITARIO, X.UNIDADE, X.DESCONTO, X.CONTA,"
        "        " + kValorAoCentavoPar +
        (gruposUnicos ? ", CASE WHEN X.GRUPO IS NOT NULL THEN NVL(X.CST, '040') END, X.CFOP,"
                        "  CASE WHEN X.GRUPO IS NOT NULL THEN NVL(X.ALIQUOTA, 0) END,"
                        "  CASE WHEN X.GRUPO IS NOT NULL THEN NVL(X.REDUCAO, 0) END"
                      : "") +
        "   FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO,"
        "                NVL(I.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE, NVL(I.QUANTIDADE_PESO, 0) PESO,"
        "                NVL(I.QUANTIDADE_PESO_BRUTO, 0) BRUTO, NVL(I.VALOR_UNITARIO, 0) UNITARIO,"
        "                NVL(I.DESCONTO, 0) DESCONTO,"
        "                CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, 'P') = 'U'"
        "                      AND NVL(NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA), ' ') <> 'KG'"
        "                     THEN 'U' ELSE 'P' END UNIDADE,"
        "                I.SEQ_CONTA_CORRENTE_ENTRADA CONTA" +
        (gruposUnicos ? std::string(", G.SEQUENCIAL_CATEGORIA_PEDIDO GRUPO, G.CODIGO_SITUACAO_TRIBUTARIA CST,"
                                    " G.CODIGO_NATUREZA_OPERACAO CFOP, G.ALIQUOTA, G.REDUCAO") +
                            kCodigosDoGrupo
                      : kItensExpedidos) +
        ") X";
    oraemu::Params ic{{"PEDIDO", pedido[0], false},
                      {"NOTA", nota, false},
                      {"CATEGORIA", pedido[3], false},
                      {"CLIENTE", pedido[2], false}};
    engine.Execute(itemSql, ic);
    oraemu::Params l{{"NOTA", nota, false}};
    engine.Execute(
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO,"
        " ID_ITEM_PEDIDO_LOTE, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO)"
        " SELECT KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE.NEXTVAL,"
        "        L.ID_ITEM_SAIDA_PRODUTO, L.ID_ITEM_PEDIDO_LOTE, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO"
        "   FROM (SELECT S.ID_ITEM_SAIDA_PRODUTO, C.ID_ITEM_PEDIDO_LOTE, C.ID_LOTE, C.PESO, C.NUMERO_CAIXA,"
        "                C.DATA_PRODUCAO"
        "           FROM KORVA_VEN.ITEM_SAIDA_PRODUTO S, KORVA_VEN.ITEM_PEDIDO_LOTE C"
        "          WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA AND C.SEQUENCIAL_ITEM_PEDIDO = S.SEQUENCIAL_ITEM_PEDIDO"
        // one sort of the note's boxes, not one per item after reading the
        // items in key order from the note's index
        "          ORDER BY S.ID_ITEM_SAIDA_PRODUTO + 0, C.ID_ITEM_PEDIDO_LOTE) L",
        l);

    // The items take their NF-e items' keys with their taxes: the record
    // made below gives them the keys after the last one.
    const rtl::Variant itensNFeApos = UltimoItemNFe(engine);
    Tributa(engine, nota, gruposUnicos, itensNFeApos);
    GeraTitulos(engine, nota, pedido[6], pedido[7], pedido[5]);

    // The NF-e record keeps the series as a number (the printed-form
    // letters have none) and is an outbound document (1) of the billing (F).
    const rtl::Variant nfe = ProximaChave(engine, "KORVA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL");
    MontaRegistroNFe(engine, nota, nfe, SerieDoRegistro(num.Serie), itensNFeApos);
    MarcaPedidoFaturado(engine, pedido[0], data);
}

}  // namespace

rtl::Variant DataDoFaturamento(oraemu::Engine& engine, const rtl::Variant& romaneio, const rtl::Variant& data) {
    if (!data.IsNullOrEmpty()) return Um(engine, "SELECT TRUNC(:D) FROM DUAL", {{"D", data, false}});
    const rtl::Variant empresa =
        Um(engine, "SELECT CODIGO_EMPRESA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
           {{"ROMANEIO", romaneio, false}});
    return Um(engine, "SELECT KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:EMPRESA) FROM DUAL",
              {{"EMPRESA", empresa, false}});
}

void MarcaPedidoFaturado(oraemu::Engine& engine, const rtl::Variant& pedido, const rtl::Variant& data) {
    oraemu::Params o{{"PEDIDO", pedido, false}, {"DATA", data, false}};
    engine.Execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :DATA WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                   o);
}

ParcelasDoTotal ParcelasDoTotalDaNota(oraemu::Engine& engine, const rtl::Variant& nota) {
    oraemu::Params p{{"NOTA", nota, false}};
    auto cab = engine.Execute(
        "SELECT UPPER(E.RAMO_ATIVIDADE), NVL(C.FRETE_VALOR_FIXO, 0), NVL(N.FRETE, 0), UPPER(CFG.CALCULO_FATURAMENTO)"
        "  FROM KORVA_MAT.NOTA_SAIDA N"
        "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
        "  LEFT JOIN KORVA.CONFIG_KORVA CFG ON 1 = 1"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
        p);
    if (cab.Rows.empty()) throw oraemu::EOracleError(20001, "Nota fiscal de saída " + rtl::VarToStr(nota) + " não encontrada.");
    const auto& c = cab.Rows[0];
    const std::string ramo = c[0].IsNullOrEmpty() ? "" : c[0].AsString();
    const bool metodoD = !c[3].IsNullOrEmpty() && c[3].AsString() == "METODO_D";
    ParcelasDoTotal r;
    // A meat plant's adds IPI and substitution, and the freight when its
    // category charges a fixed freight; any other company either the IPI
    // (METODO_D) or the freight.
    if (ramo == "FRIG" || ramo == "SOAP") {
        r.Frete = Numero(c[1]) == 1 ? c[2] : rtl::Variant(0);
        r.Ipi = r.Substituicao = r.SemDescontoEspecial = true;
    } else {
        r.Frete = metodoD ? rtl::Variant(0) : c[2];
        r.Ipi = metodoD;
    }
    return r;
}

namespace {

// An order P the billing bills: approved, with a shipped item.
const char* const kAFaturar =
    "P.SITUACAO = 'A'"
    " AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "              AND NVL(I.CANCELADO, 0) = 0 AND NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0)";

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA_FATURAMENTO) {
    // FATURAMENTO(sequencial_romaneio[, data]): every approved order of the
    // loading list with shipped items becomes an invoice dated `data`
    // (without it, the billing date of the list's company: the day still
    // open when the loads are billed after midnight). ORA-20001 when the
    // list has nothing to bill, unless it is a list of a meat plant's group
    // that another list of it bills.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant romaneio = Arg(args, 0, "FATURAMENTO");
            oraemu::Params p{{"ROMANEIO", romaneio, false}};
            const rtl::Variant data =
                DataDoFaturamento(engine, romaneio, args.size() > 1 ? args[1].Value : rtl::Variant());
            auto pedidos = engine.Execute(
                "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), P.CODIGO_CLIENTE,"
                "       P.SEQUENCIAL_CATEGORIA_PEDIDO, NVL(R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_TRANSPORTADORA),"
                "       P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_REPRESENTANTE, P.ID_ESPECIE_COBRANCA,"
                "       P.TIPO_FRETE, P.VALOR_FRETE"
                "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R"
                " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                "   AND " + std::string(kAFaturar) +
                " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO",
                p);
            if (pedidos.Rows.empty()) {
                // A meat plant bills a master list and each of its children
                // in one transaction, and a list of the group may have
                // nothing of its own (its orders sit in the others, or are
                // cancelled, pending or billed before): it passes while
                // another list of the group has something to bill or was
                // billed on this date. Any other list with nothing to bill is
                // refused, so that a billing that billed nothing does not
                // pass for done.
                oraemu::Params g{{"ROMANEIO", romaneio, false}, {"DATA", data, false}};
                const auto grupo = engine.Execute(
                    std::string("SELECT 1 FROM KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E, KORVA_VEN.ROMANEIO G,"
                                "       KORVA_VEN.PEDIDO P"
                                " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND E.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                                "   AND E.RAMO_ATIVIDADE IN ('FRIG', 'SOAP')"
                                "   AND NVL(G.SEQUENCIAL_ROMANEIO_MESTRE, G.SEQUENCIAL_ROMANEIO) ="
                                "       NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)"
                                "   AND G.SEQUENCIAL_ROMANEIO <> R.SEQUENCIAL_ROMANEIO"
                                "   AND P.SEQUENCIAL_ROMANEIO = G.SEQUENCIAL_ROMANEIO"
                                "   AND ((P.SITUACAO = 'F' AND P.DATA_FATURAMENTO = :DATA) OR (") +
                        kAFaturar + "))",
                    g);
                if (grupo.Rows.empty())
                    throw oraemu::EOracleError(20001, "Romaneio " + rtl::VarToStr(romaneio) +
                                                          " não possui pedidos aprovados com itens expedidos para faturar.");
                return rtl::Variant();
            }
            // A meat plant's list of a meat trader or marked for
            // distribution, outside the automatic distribution, is invoiced
            // by hand after the billing: its orders are billed, without notes.
            auto manual = engine.Execute(
                "SELECT 1 FROM KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E, KORVA_VEN.PARAMETROS PA"
                " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND E.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                "   AND UPPER(E.RAMO_ATIVIDADE) IN ('FRIG', 'SOAP') AND PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                "   AND NVL(PA.DISTRIBUICAO_DOVOZEDA, ' ') <> 'A' AND " +
                    ListaDovozedaOuDistribuicao("R"),
                p);
            // Read once for the list: no two ICMS groups share a product
            // group, category and region (see FaturaPedido).
            const bool gruposUnicos =
                manual.Rows.empty() &&
                engine
                    .Execute("SELECT 1 FROM KORVA_VEN.ITEM_GRUPO_ICMS G"
                             " WHERE G.SEQUENCIAL_GRUPO_ICMS IS NOT NULL AND G.DESTINO IS NOT NULL"
                             " GROUP BY G.SEQUENCIAL_GRUPO_ICMS, G.SEQUENCIAL_CATEGORIA_PEDIDO, G.DESTINO"
                             " HAVING COUNT(*) > 1")
                    .Rows.empty();
            for (const auto& pedido : pedidos.Rows) {
                if (manual.Rows.empty())
                    FaturaPedido(engine, pedido, romaneio, data, gruposUnicos);
                else
                    MarcaPedidoFaturado(engine, pedido[0], data);
            }
            return rtl::Variant();
        });

    // TRIBUTACAO(sequencial_nota_saida): the note's tax lines, nature of
    // operation and totals anew from its items.
    oraemu::RegisterRoutine("KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                Tributa(engine, Arg(args, 0, "TRIBUTACAO"));
                                return rtl::Variant();
                            });

    // GERA_TITULO(sequencial_nota_saida, agente, especie, sequencial_condicao).
    oraemu::RegisterRoutine("KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                const char* nome = "GERA_TITULO";
                                GeraTitulos(engine, Arg(args, 0, nome), Arg(args, 1, nome), Arg(args, 2, nome),
                                            Arg(args, 3, nome));
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
