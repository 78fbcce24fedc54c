// KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_DOVOZEDA: the invoices of a meat
// trader's load, one per distribution of the trader's order to a customer,
// taxed and with their receivable titles by the package's own TRIBUTACAO
// and GERA_TITULO, and their NF-e records as billing writes them. Runs in the caller's transaction and commits nothing.
#include <string>
#include <vector>

#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/KORVA_VEN/FaturamentoPedido.h"
#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "oraemu/Decimal.h"
#include "rtl/CNumbers.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

namespace dovozeda_nota {

using oraemu::Decimal;

rtl::Variant Primeiro(oraemu::Engine& engine, const std::string& sql, oraemu::Params p = {}) {
    auto r = engine.Execute(sql, p);
    return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
}

Decimal Dec(const rtl::Variant& v) { return Decimal::Of(v.IsNullOrEmpty() ? 0.0 : v.AsFloat()); }
rtl::Variant Valor(const Decimal& d) { return rtl::Variant(d.ToDouble()); }

// One distribution and the trader's order it comes from.
struct Distribuicao {
    rtl::Variant Id, Cliente, Condicao, Especie, Pedido, Empresa, Categoria, Agente, Transportadora, TipoFrete;
};

std::vector<Distribuicao> Distribuicoes(oraemu::Engine& engine, const rtl::Variant& romaneio) {
    oraemu::Params p{{"ROMANEIO", romaneio, false}};
    auto r = engine.Execute(
        "SELECT D.ID_DISTRIBUICAO_DOVOZEDA, D.CODIGO_CLIENTE,"
        "       NVL(D.SEQUENCIAL_CONDICAO_PAGAMENTO, P.SEQUENCIAL_CONDICAO_PAGAMENTO),"
        "       NVL(D.ID_ESPECIE_COBRANCA, P.ID_ESPECIE_COBRANCA), P.SEQUENCIAL_PEDIDO,"
        "       NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), P.SEQUENCIAL_CATEGORIA_PEDIDO, P.CODIGO_REPRESENTANTE,"
        "       NVL(R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_TRANSPORTADORA), P.TIPO_FRETE"
        "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R"
        " WHERE P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO"
        "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        "   AND EXISTS (SELECT 1 FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I"
        "                WHERE I.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA"
        "                  AND (NVL(I.QUANTIDADE, 0) > 0 OR NVL(I.PESO_DOVOZEDA, 0) > 0))"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N"
        "                    WHERE N.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA"
        "                      AND NVL(N.SITUACAO, ' ') <> 'C')"
        " ORDER BY P.SEQUENCIAL_PEDIDO, D.ID_DISTRIBUICAO_DOVOZEDA",
        p);
    std::vector<Distribuicao> lista;
    for (const auto& l : r.Rows) lista.push_back({l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9]});
    return lista;
}

// A distribution's invoice takes the species and series of the trader's
// own invoice on the load and the next number of that series: the NF-e
// series of the company numbers by the NF-e generator, which also skips
// the voided and reserved numbers.
void Numera(oraemu::Engine& engine, const Distribuicao& d, const rtl::Variant& romaneio, rtl::Variant& numero,
            rtl::Variant& especie, rtl::Variant& serie) {
    oraemu::Params p{{"PEDIDO", d.Pedido, false}, {"ROMANEIO", romaneio, false}};
    auto r = engine.Execute(
        "SELECT ESPECIE, SERIE FROM KORVA_MAT.NOTA_SAIDA"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO = :ROMANEIO AND ID_DISTRIBUICAO_DOVOZEDA IS NULL"
        " ORDER BY SEQUENCIAL_NOTA_SAIDA DESC",
        p);
    especie = r.Rows.empty() || r.Rows[0][0].IsNullOrEmpty() ? rtl::Variant("NF") : r.Rows[0][0];
    serie = r.Rows.empty() ? rtl::Variant() : r.Rows[0][1];
    numero = NumeroNaSerieNFe(engine, d.Empresa, especie, serie);
    if (!numero.IsNullOrEmpty()) return;
    oraemu::Params s{{"EMPRESA", d.Empresa, false}, {"ESPECIE", especie, false}, {"SERIE", serie, false}};
    numero = Primeiro(engine,
                      "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA"
                      " WHERE CODIGO_EMPRESA = :EMPRESA AND NVL(ESPECIE, ' ') = NVL(:ESPECIE, ' ')"
                      "   AND NVL(SERIE, ' ') = NVL(:SERIE, ' ')",
                      s);
}

// The discount percent of the trader's order line a distributed product's
// unit value was taken from: among the order's lines of the product and
// those of the compositions it is a child of (the distribution prices a
// child at its parent line's value), the line of that value, else the
// highest, as the distribution takes the highest; 0 without a line.
rtl::Variant DescontoDaLinha(oraemu::Engine& engine, const rtl::Variant& pedido, const rtl::Variant& produto,
                             const rtl::Variant& unitario) {
    oraemu::Params p{{"PEDIDO", pedido, false}, {"PRODUTO", produto, false}, {"UNITARIO", unitario, false}};
    const rtl::Variant desconto = Primeiro(
        engine,
        "SELECT NVL(T.DESCONTO, 0)"
        "  FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, NVL(IP.VALOR_UNITARIO, 0) VALOR_UNITARIO, IP.DESCONTO"
        "          FROM KORVA_VEN.ITEM_PEDIDO IP"
        "         WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO AND IP.SEQUENCIAL_PRODUTO = :PRODUTO"
        "        UNION ALL"
        "        SELECT IP.SEQUENCIAL_ITEM_PEDIDO, NVL(IP.VALOR_UNITARIO, 0) VALOR_UNITARIO, IP.DESCONTO"
        "          FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.COMPOSICAO C"
        "         WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO AND C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        "           AND C.SEQUENCIAL_PRODUTO_FILHO = :PRODUTO) T"
        " ORDER BY CASE WHEN T.VALOR_UNITARIO = :UNITARIO THEN 0 ELSE 1 END, T.VALOR_UNITARIO DESC,"
        "          T.SEQUENCIAL_ITEM_PEDIDO",
        p);
    return desconto.IsNullOrEmpty() ? rtl::Variant(0) : desconto;
}

void Fatura(oraemu::Engine& engine, const Distribuicao& d, const rtl::Variant& romaneio, const rtl::Variant& data) {
    rtl::Variant numero, especie, serie;
    Numera(engine, d, romaneio, numero, especie, serie);
    // from the notes' sequence, as the notes made by hand are numbered
    const rtl::Variant nota = ChaveLivre(engine, "KORVA_MAT.SQ_NOTA_SAIDA", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
    oraemu::Params h{{"NOTA", nota, false},           {"NUMERO", numero, false},
                     {"ESPECIE", especie, false},     {"SERIE", serie, false},
                     {"PEDIDO", d.Pedido, false},     {"EMPRESA", d.Empresa, false},
                     {"CLIENTE", d.Cliente, false},   {"CATEGORIA", d.Categoria, false},
                     {"TRANSPORTADORA", d.Transportadora, false}, {"CONDICAO", d.Condicao, false},
                     {"TIPO_FRETE", d.TipoFrete, false}, {"ROMANEIO", romaneio, false},
                     {"DATA", data, false},           {"DISTRIBUICAO", d.Id, false}};
    engine.Execute(
        "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ESPECIE, SERIE, SEQUENCIAL_PEDIDO,"
        " CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE, FRETE, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO,"
        " DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO,"
        " ID_DISTRIBUICAO_DOVOZEDA)"
        " VALUES (:NOTA, :NUMERO, :ESPECIE, :SERIE, :PEDIDO, :EMPRESA, :CLIENTE, :CATEGORIA, :TRANSPORTADORA,"
        " :CONDICAO, NVL(:TIPO_FRETE, 'C'), 0, :ROMANEIO, 'A', 'G', :DATA, :DATA, 0, 0, 0, 0, 0, :DISTRIBUICAO)",
        h);

    // A line with a distributed weight is billed by that weight, the others
    // by the quantity, at the distribution's unit value less the discount of
    // the order line that value came from, to the cent with a half cent to
    // the even cent, as billing a list stores its items and the note detail
    // values them again.
    oraemu::Params i{{"DISTRIBUICAO", d.Id, false}};
    auto itens = engine.Execute(
        "SELECT I.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE, 0), NVL(I.PESO_DOVOZEDA, 0), NVL(I.VALOR_UNITARIO, 0),"
        "       NVL(PR.PESO_LIQUIDO, 0), NVL(PR.PESO_BRUTO, NVL(PR.PESO_LIQUIDO, 0))"
        "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I, KORVA_VEN.PRODUTO PR"
        " WHERE I.ID_DISTRIBUICAO_DOVOZEDA = :DISTRIBUICAO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "   AND (NVL(I.QUANTIDADE, 0) > 0 OR NVL(I.PESO_DOVOZEDA, 0) > 0)"
        " ORDER BY I.ID_DISTRIBUICAO_DOVOZEDA_ITEM",
        i);
    Decimal volumes, liquido, bruto, produtos;
    for (const auto& it : itens.Rows) {
        const Decimal quantidade = Dec(it[1]), pesoDistribuido = Dec(it[2]), unitario = Dec(it[3]);
        const bool porPeso = pesoDistribuido.Sign() > 0;
        const Decimal peso = porPeso ? pesoDistribuido : (quantidade * Dec(it[4])).Round(3);
        const Decimal pesoBruto = porPeso ? pesoDistribuido : (quantidade * Dec(it[5])).Round(3);
        const Decimal desconto = Dec(DescontoDaLinha(engine, d.Pedido, it[0], it[3]));
        const Decimal valor =
            Decimal::Divide((porPeso ? pesoDistribuido : quantidade) * unitario * (Decimal::Of(int64_t{100}) - desconto),
                            Decimal::Of(int64_t{100}))
                .RoundHalfEven(2);
        oraemu::Params s{{"NOTA", nota, false},
                         {"PRODUTO", it[0], false},
                         {"QUANTIDADE", it[1], false},
                         {"PESO", Valor(peso), false},
                         {"BRUTO", Valor(pesoBruto), false},
                         {"UNITARIO", it[3], false},
                         {"UNIDADE", rtl::Variant(porPeso ? "P" : "U"), false},
                         {"DESCONTO", Valor(desconto), false},
                         {"VALOR", Valor(valor), false}};
        engine.Execute(
            "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
            " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, PESO_BRUTO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO,"
            " VALOR_TOTAL)"
            " VALUES (KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL, :NOTA, :PRODUTO, :QUANTIDADE, :PESO, :BRUTO,"
            " :UNITARIO, :UNIDADE, :DESCONTO, :VALOR)",
            s);
        volumes = volumes + quantidade;
        liquido = liquido + peso;
        bruto = bruto + pesoBruto;
        produtos = produtos + valor;
    }
    oraemu::Params v{{"NOTA", nota, false},           {"VOLUMES", Valor(volumes), false},
                     {"LIQUIDO", Valor(liquido), false}, {"BRUTO", Valor(bruto), false},
                     {"PRODUTOS", Valor(produtos), false}};
    engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = :VOLUMES, PESO_LIQUIDO = :LIQUIDO,"
                   " PESO_BRUTO = :BRUTO, TOTAL_PRODUTOS = :PRODUTOS, VALOR_TOTAL = :PRODUTOS"
                   " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                   v);

    // Taxes and titles as billing makes them for every invoice.
    oraemu::Params t{{"NOTA", nota, false}};
    engine.Execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:NOTA); END;", t);
    oraemu::Params g{{"NOTA", nota, false},
                     {"AGENTE", d.Agente, false},
                     {"ESPECIE", d.Especie, false},
                     {"CONDICAO", d.Condicao, false}};
    engine.Execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:NOTA, :AGENTE, :ESPECIE, :CONDICAO); END;", g);

    // The NF-e record the fiscal-document run sends, written whole as
    // billing writes its invoices': in typing, an exit document of model 55
    // in the invoice's series (a series of digits: the record's series is a
    // number), with its items, recipient, totals and access key.
    const rtl::Variant nfe = Primeiro(engine, "SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM KORVA_NFE.NOTA_FISCAL");
    MontaRegistroNFe(engine, nota, nfe, SerieDoRegistro(serie));
}

}  // namespace dovozeda_nota

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA_DOVOZEDA) {
    // GERA_NOTA_DOVOZEDA(sequencial_romaneio, data): an invoice dated `data`
    // (without it, the list's billing date, as FATURAMENTO's) per distribution with items of the load's orders
    // not billed yet; ORA-20001 when there is none, so that a trader's load
    // is never billed without its customers' invoices.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_DOVOZEDA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant romaneio = Arg(args, 0, "GERA_NOTA_DOVOZEDA");
            const rtl::Variant data =
                DataDoFaturamento(engine, romaneio, args.size() > 1 ? args[1].Value : rtl::Variant());
            const auto distribuicoes = dovozeda_nota::Distribuicoes(engine, romaneio);
            if (distribuicoes.empty())
                throw oraemu::EOracleError(20001, "Romaneio " + rtl::VarToStr(romaneio) +
                                                      " não possui distribuição com itens para faturar.");
            for (const auto& d : distribuicoes) dovozeda_nota::Fatura(engine, d, romaneio, data);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
