// KORVA_NFE.PKG_ITEM_NOTA: the NF-e items of a note's source items.
#include <iterator>
#include <optional>
#include <string>

#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The NF-e record, the NF-e item and the outbound note of source item
// `item` of an outbound note's record of `origem` (ItensDaOrigem).
struct ItemDoRegistro {
    rtl::Variant Nfe, Id, Nota;
};

// Finds the item's NF-e item under its note's record; an item without
// one, or naming one that is gone, gets a new one, linked back. With
// `soAberto`, a record no longer open is left as it was issued and no item
// comes back.
std::optional<ItemDoRegistro> ItemNFeDoItem(oraemu::Engine& engine, const rtl::Variant& item, const std::string& origem,
                                            bool soAberto) {
    const ItensDaNotaDeSaida& itens = *ItensDaOrigem(origem);
    oraemu::Params p{{"ITEM", item, false}};
    auto r = engine.Execute(
        std::string("SELECT N.ID_NOTA_FISCAL, S.ID_ITEM_NOTA, "
                    "       (SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_ITEM_NOTA = S.ID_ITEM_NOTA), "
                    "       N.SEQUENCIAL_NOTA_SAIDA "
                    "  FROM ") +
            itens.Tabela + " S, KORVA_MAT.NOTA_SAIDA N WHERE S." + itens.Chave +
            " = :ITEM AND N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
        p);
    if (r.Rows.empty())
        throw oraemu::EOracleError(20001, "Item " + rtl::VarToStr(item) + " da nota de saída não encontrado.");
    ItemDoRegistro i{r.Rows[0][0], r.Rows[0][1], r.Rows[0][3]};
    if (i.Nfe.IsNullOrEmpty())
        throw oraemu::EOracleError(20001, "Item " + rtl::VarToStr(item) + ": a nota de saída não tem NF-e.");
    if (soAberto && !RegistroNFeAberto(engine, i.Nfe)) return std::nullopt;
    if (i.Id.IsNullOrEmpty() || r.Rows[0][2].AsInteger() == 0) {
        i.Id = engine.Execute("SELECT NVL(MAX(ID_ITEM_NOTA), 0) + 1 FROM KORVA_NFE.ITEM_NOTA").Rows[0][0];
        oraemu::Params n{{"ID", i.Id, false}, {"NFE", i.Nfe, false}, {"ITEM", item, false}};
        engine.Execute("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL) VALUES (:ID, :NFE)", n);
        engine.Execute(std::string("UPDATE ") + itens.Tabela + " SET ID_ITEM_NOTA = :ID WHERE " + itens.Chave + " = :ITEM",
                       n);
    }
    return i;
}

// A manual invoice's item rewritten from its service item as typed: code,
// description, unit, quantity, price, total, CFOP and ICMS.
void ItemDaNotaAvulsa(oraemu::Engine& engine, const rtl::Variant& servico, const ItemDoRegistro& i) {
    oraemu::Params p{{"ITEM", servico, false}, {"ID", i.Id, false}};
    auto v = engine.Execute(
        "SELECT TO_CHAR(S.CODIGO_PRODUTO), SUBSTR(S.DESCRICAO, 1, 120), S.CODIGO_UNIDADE_MEDIDA, S.QUANTIDADE, "
        "       S.VALOR_UNITARIO, S.VALOR_TOTAL, " + CfopDoItemNFe("S.CODIGO_NATUREZA_OPERACAO") + ", "
        "       NVL(LPAD(S.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), '040'), NVL(S.REDUCAO_BASE_ICMS, 0), "
        "       S.BASE_CALCULO_ICMS, S.ICMS, S.VALOR_ICMS "
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO S WHERE S.SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM",
        p);
    const auto& x = v.Rows.at(0);
    const char* nomes[] = {"CODIGO", "DESCRICAO", "UNIDADE", "QTD",     "UNITARIO", "TOTAL",
                           "CFOP",   "SITUACAO",  "REDUCAO", "BASE",    "ALIQUOTA", "ICMS"};
    for (size_t c = 0; c < std::size(nomes); ++c) p.push_back({nomes[c], x[c], false});
    engine.Execute(
        "UPDATE KORVA_NFE.ITEM_NOTA SET CODIGO_PRODUTO = NVL(:CODIGO, CODIGO_PRODUTO), DESCRICAO = :DESCRICAO, "
        "       UNIDADE_MEDIDA = :UNIDADE, UNIDADE_COMERCIAL = :UNIDADE, UNIDADE_TRIBUTAVEL = :UNIDADE, "
        "       QUANTIDADE = :QTD, QUANTIDADE_COMERCIAL = :QTD, QUANTIDADE_TRIBUTAVEL = :QTD, "
        "       VALOR_UNITARIO = :UNITARIO, VALOR_UNITARIO_COMERCIAL = :UNITARIO, "
        "       VALOR_UNITARIO_TRIBUTAVEL = :UNITARIO, VALOR_TOTAL = :TOTAL, INDICADOR_TOTAL = 1, CFOP = :CFOP, "
        "       SITUACAO_ICMS = :SITUACAO, REDUCAO_BC = :REDUCAO, BASE_ICMS = :BASE, ALIQUOTA_ICMS = :ALIQUOTA, "
        "       VALOR_ICMS = :ICMS "
        " WHERE ID_ITEM_NOTA = :ID",
        p);
}

}  // namespace

ERPDB_ROUTINES(KORVA_NFE, PKG_ITEM_NOTA) {
    // GERAR_ITEM_NFE(item, origem, emitir): (re)builds the NF-e item of one
    // source item. An outbound invoice item ('F') gets its NF-e item created
    // under the invoice's NF-e when it has none, and the item's product,
    // material, fiscal classification, CFOP, quantities, values and ICMS written anew
    // from the invoice item, as the invoice's own NF-e generation values it:
    // the product's billing description, the quantity is the weight unless
    // the item is sold by unit or in a unit of its own; the unit value less
    // the discount is kept to ten decimals; the total is the item's own, the
    // one the note, its titles and its record's total add up, or, for an item without
    // one, the quantity at the discounted price to the cent; its ICMS base
    // and rate are the billed record's (IcmsDoItemNFe) and its ICMS the one
    // the taxation stored with the item (its items add up to the note's
    // line), else the rate over the base. An item billed with IPI takes the
    // IPI base and value the taxation stored with the item (they follow its
    // discount and freight shares); its IPI rate, ST margin and rate stay
    // as billing wrote them; the note's freight, its discounts and its ST
    // lines are shared over the items again and the header's totals are
    // summed again, its total the note's. A manual invoice's service item
    // ('A') rewrites its NF-e item (created when it has none) from the
    // item as typed (ItemDaNotaAvulsa) and sums the header again the same
    // way, while its record is open: an authorised, cancelled or denied one
    // stays as it was issued. Other origins are taken as they stand.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERAR_ITEM_NFE";
            const rtl::Variant& item = Arg(args, 0, nome);
            const std::string origem = rtl::VarToStr(Arg(args, 1, nome));
            if (origem == "A") {
                if (const auto i = ItemNFeDoItem(engine, item, origem, true)) {
                    ItemDaNotaAvulsa(engine, item, *i);
                    SomaOsItensNoRegistroNFe(engine, i->Nota, i->Nfe);
                }
                return rtl::Variant();
            }
            if (origem != "F") return rtl::Variant();
            const ItemDoRegistro r = *ItemNFeDoItem(engine, item, origem, false);
            const rtl::Variant& nfe = r.Nfe;
            const rtl::Variant& id = r.Id;
            oraemu::Params q{{"ITEM", item, false}};
            auto v = engine.Execute(
                "SELECT X.SEQUENCIAL_ITEM_PEDIDO, X.SEQUENCIAL_PRODUTO, X.CODIGO_PRODUTO, X.DESCRICAO, X.NCM, X.CFOP, "
                "       X.UNIDADE, X.QTD, X.UNITARIO, X.TOTAL, X.SITUACAO, X.REDUCAO, X.ALIQUOTA, X.BASE, "
                "       NVL(X.ICMS_ITEM, ROUND(X.BASE * X.ALIQUOTA / 100, 2)) ICMS, X.CODIGO_MATERIAL, "
                "       X.BASE_CALCULO_IPI, X.VALOR_IPI_NFE "
                "  FROM (SELECT Z.*, " +
                    IcmsDoItemNFe("Z.CST_ITEM", "Z.TOTAL", "Z.REDUCAO", "Z.ALIQUOTA_ITEM") +
                "          FROM (SELECT Y.*, NVL(Y.VALOR_ITEM, ROUND(Y.QTD * Y.LIQUIDO, 2)) TOTAL "
                "          FROM (SELECT S.SEQUENCIAL_ITEM_PEDIDO, S.SEQUENCIAL_PRODUTO, "
                "                       TO_CHAR(PR.CODIGO_PRODUTO) CODIGO_PRODUTO, "
                "                       " + DescricaoDoItemNFe("PR") + " DESCRICAO, PR.CODIGO_MATERIAL, "
                "                       " + NcmDoItemNFe("CF") + " NCM, " + CfopDoItemNFe("S.CODIGO_NATUREZA_OPERACAO") + " CFOP, " +
                    UnidadeEQuantidadeDoItemNFe("S", "PR") +
                "                     , S.VALOR_TOTAL VALOR_ITEM, "
                "                       NVL(S.VALOR_UNITARIO, 0) * (1 - NVL(S.DESCONTO, 0) / 100) LIQUIDO, "
                "                       NVL(LPAD(S.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), '040') SITUACAO, "
                "                       S.CODIGO_SITUACAO_TRIBUTARIA CST_ITEM, "
                "                       NVL(S.ALIQUOTA_REDUCAO, 0) REDUCAO, S.ALIQUOTA_ICMS ALIQUOTA_ITEM, "
                "                       S.VALOR_ICMS_NFE ICMS_ITEM, S.BASE_CALCULO_IPI, S.VALOR_IPI_NFE "
                "                  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO S, KORVA_VEN.PRODUTO PR, "
                "                       KORVA_FIS.CLASSIFICACAO_FISCAL CF "
                "                 WHERE S.ID_ITEM_SAIDA_PRODUTO = :ITEM "
                "                   AND PR.SEQUENCIAL_PRODUTO(+) = S.SEQUENCIAL_PRODUTO "
                "                   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL) Y) Z) X",
                q);
            const auto& x = v.Rows.at(0);
            oraemu::Params u{{"ID", id, false},          {"NFE", nfe, false},       {"PEDIDO", x[0], false},
                             {"PRODUTO", x[1], false},   {"CODIGO", x[2], false},   {"DESCRICAO", x[3], false},
                             {"NCM", x[4], false},       {"CFOP", x[5], false},     {"UNIDADE", x[6], false},
                             {"QTD", x[7], false},       {"UNITARIO", x[8], false}, {"TOTAL", x[9], false},
                             {"SITUACAO", x[10], false}, {"REDUCAO", x[11], false}, {"ALIQUOTA", x[12], false},
                             {"BASE", x[13], false},     {"ICMS", x[14], false},    {"MATERIAL", x[15], false},
                             {"BASE_IPI", x[16], false}, {"IPI", x[17], false}};
            engine.Execute(
                "UPDATE KORVA_NFE.ITEM_NOTA SET ID_NOTA_FISCAL = :NFE, SEQUENCIAL_ITEM_PEDIDO = :PEDIDO, "
                "       SEQUENCIAL_PRODUTO = :PRODUTO, CODIGO_PRODUTO = :CODIGO, DESCRICAO = :DESCRICAO, NCM = :NCM, "
                "       CFOP = :CFOP, UNIDADE_MEDIDA = :UNIDADE, UNIDADE_COMERCIAL = :UNIDADE, "
                "       UNIDADE_TRIBUTAVEL = :UNIDADE, QUANTIDADE = :QTD, QUANTIDADE_COMERCIAL = :QTD, "
                "       QUANTIDADE_TRIBUTAVEL = :QTD, VALOR_UNITARIO = :UNITARIO, VALOR_UNITARIO_COMERCIAL = :UNITARIO, "
                "       VALOR_UNITARIO_TRIBUTAVEL = :UNITARIO, VALOR_TOTAL = :TOTAL, INDICADOR_TOTAL = 1, "
                "       SITUACAO_ICMS = :SITUACAO, REDUCAO_BC = :REDUCAO, ALIQUOTA_ICMS = :ALIQUOTA, "
                "       BASE_ICMS = :BASE, VALOR_ICMS = :ICMS, CODIGO_MATERIAL = :MATERIAL, "
                "       BASE_IPI = CASE WHEN ALIQUOTA_IPI > 0 THEN NVL(:BASE_IPI, 0) END, "
                "       VALOR_IPI = CASE WHEN ALIQUOTA_IPI > 0 THEN NVL(:IPI, 0) END "
                " WHERE ID_ITEM_NOTA = :ID",
                u);
            SomaOsItensNoRegistroNFe(engine, r.Nota, nfe);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
