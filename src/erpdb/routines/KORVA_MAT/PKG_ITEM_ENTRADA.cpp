// KORVA_MAT.PKG_ITEM_ENTRADA: the DIFAL base and value of an inbound item,
// computed in the database's NUMBER arithmetic and rounded with ROUND (half
// away from zero), as the item screen stores them; the item's fixed assets.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "erpdb/routines/EntregaOrdem.h"
#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "oraemu/Decimal.h"

namespace erpdb::routines {

namespace {

// The asset data of INCLUIR_BEM in its argument order (see there).
using DadosBem = std::vector<rtl::Variant>;
constexpr size_t kArgumentosIncluirBem = 27;

// One register row per unit row of the item that has no asset yet, codes
// from the initial one upwards by the unit's place, in the invoice's
// company; each such unit row gets its asset.
void IncluiBens(oraemu::Engine& engine, const DadosBem& a) {
    oraemu::Params n{{"NOTA", a[0], false}, {"ITEM", a[2], false}};
    const auto empresa =
        engine.Execute("SELECT CODIGO_EMPRESA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA", n);
    const rtl::Variant codigoEmpresa = empresa.Rows.empty() ? rtl::Variant() : empresa.Rows[0][0];
    const auto unidades = engine.Execute(
        "SELECT U.ID_ITEM_ENTRADA_BEM, U.NUMERO_SERIE, B.ID_BEM FROM KORVA_MAT.ITEM_ENTRADA_BEM U, KORVA_FIS.BEM B"
        " WHERE U.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND B.ID_BEM (+) = U.ID_BEM ORDER BY U.ID_ITEM_ENTRADA_BEM",
        n);
    const double inicial = NumOuZero(a[18]);
    for (size_t k = 0; k < unidades.Rows.size(); ++k) {
        if (!unidades.Rows[k][2].IsNull()) continue;
        const rtl::Variant id = ChaveLivre(engine, "KORVA_FIS.SQ_BEM", "KORVA_FIS.BEM", "ID_BEM");
        oraemu::Params b{{"ID", id, false},
                         {"CODIGO", rtl::Variant(inicial + double(k)), false},
                         {"EMPRESA", codigoEmpresa, false},
                         {"ITEM", a[2], false},
                         {"DESCRICAO", a[3], false},
                         {"COMPLEMENTO", a[4], false},
                         {"CATEGORIA", a[5], false},
                         {"MARCA", a[6], false},
                         {"MODELO", a[7], false},
                         {"SERIE", unidades.Rows[k][1], false},
                         {"VALOR", a[8], false},
                         {"BASE", a[9], false},
                         {"VIDA", a[10], false},
                         {"TAXA", a[11], false},
                         {"ACUMULADA", a[12], false},
                         {"OBJETO", a[13], false},
                         {"LOCAL", a[14], false},
                         {"RESPONSAVEL", a[15], false},
                         {"OBSERVACAO", a[17], false},
                         {"CIAP", a[19], false},
                         {"CPIS", a[20], false},
                         {"APIS", a[21], false},
                         {"CCOFINS", a[22], false},
                         {"ACOFINS", a[23], false},
                         {"PARCELAS", a[25], false},
                         {"ORIGINAL", a[26], false}};
        engine.Execute(
            "INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO,"
            " COMPLEMENTO, ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, NUMERO_SERIE, VALOR_AQUISICAO,"
            " VALOR_BASE_DEPRECIACAO, VIDA_UTIL, TAXA_DEPRECIACAO, VALOR_DEPRECIACAO_ACUMULADA,"
            " CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, OBSERVACAO_LOCAL, VALOR_BASE_CIAP, CREDITA_PIS,"
            " ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS, NUMERO_PARCELA_CIAP, VALOR_ORIGINAL_CIAP)"
            " VALUES (:ID, :CODIGO, :EMPRESA, :ITEM, :DESCRICAO, :COMPLEMENTO, :CATEGORIA, :MARCA, :MODELO,"
            " :SERIE, :VALOR, :BASE, :VIDA, :TAXA, :ACUMULADA, TO_NUMBER(:OBJETO), TO_NUMBER(:LOCAL),"
            " :RESPONSAVEL, :OBSERVACAO, :CIAP, :CPIS, :APIS, :CCOFINS, :ACOFINS, :PARCELAS, :ORIGINAL)",
            b);
        oraemu::Params u{{"BEM", id, false}, {"UNIDADE", unidades.Rows[k][0], false}};
        engine.Execute("UPDATE KORVA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = :BEM WHERE ID_ITEM_ENTRADA_BEM = :UNIDADE", u);
    }
}

// The fixed assets an inbound item brings: its unit rows in
// KORVA_MAT.ITEM_ENTRADA_BEM and the register rows of KORVA_FIS.BEM.
void RegistraBens() {
    // GERA_ITEM_ENTRADA_BEM(item, quantidade): the item's unit rows number
    // exactly the (whole) quantity: rows added at the end, the last removed
    // with the assets the item made for them. Once the item is stored with
    // an initial code and asset data (a description, category, brand or
    // model, or a CIAP credit), its units without an asset get theirs from
    // the item's columns, as INCLUIR_BEM makes them.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERA_ITEM_ENTRADA_BEM";
            const rtl::Variant item = Arg(args, 0, nome);
            const long long quantidade = std::max(0LL, static_cast<long long>(std::floor(NumOuZero(Arg(args, 1, nome)))));
            oraemu::Params p{{"ITEM", item, false}};
            auto ids = engine.Execute(
                "SELECT ID_ITEM_ENTRADA_BEM FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"
                " ORDER BY ID_ITEM_ENTRADA_BEM",
                p);
            const long long tem = static_cast<long long>(ids.Rows.size());
            for (long long k = tem; k < quantidade; ++k) {
                oraemu::Params l{{"ID", ChaveLivre(engine, "KORVA_MAT.SQ_ITEM_ENTRADA_BEM", "KORVA_MAT.ITEM_ENTRADA_BEM",
                                                   "ID_ITEM_ENTRADA_BEM"),
                                  false},
                                 {"ITEM", item, false}};
                engine.Execute("INSERT INTO KORVA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA)"
                               " VALUES (:ID, :ITEM)",
                               l);
            }
            for (long long k = tem - 1; k >= quantidade; --k) {
                oraemu::Params l{{"ID", ids.Rows[size_t(k)][0], false}, {"ITEM", item, false}};
                engine.Execute("DELETE FROM KORVA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND ID_BEM ="
                               " (SELECT ID_BEM FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = :ID)",
                               l);
                engine.Execute("DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = :ID", l);
            }
            // the item's data in INCLUIR_BEM's order; the unit price is each asset's value
            const auto dados = engine.Execute(
                "SELECT SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_UND, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO_BEM,"
                " COMPLEMENTO_BEM, ID_CATEGORIA_BEM, ID_MARCA_BEM, ID_MODELO_BEM, VALOR_UNITARIO_ITEM,"
                " VALOR_BASE_DEPRECIACAO_BEM, VIDA_UTIL_BEM, TAXA_DEPRECIACAO_BEM, VALOR_DEPRECIACAO_ACUMULADA,"
                " CODIGO_OBJETO_CUSTO_BEM, ID_LOCAL_BEM, RESPONSAVEL_BEM, ID_BEM, OBSERVACAO_LOCAL_BEM,"
                " CODIGO_BEM_INICIAL, VALOR_BASE_CIAP_BEM, CREDITA_PIS, ALIQUOTA_PIS, CREDITA_COFINS,"
                " ALIQUOTA_COFINS, ID_AGREGADO, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM"
                "  FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND CODIGO_BEM_INICIAL IS NOT NULL"
                "   AND (DESCRICAO_BEM IS NOT NULL OR ID_CATEGORIA_BEM IS NOT NULL OR CODIGO_MARCA_BEM IS NOT NULL"
                "        OR CODIGO_MODELO_BEM IS NOT NULL OR NVL(GERAR_CIAP_BEM, 0) = 1)",
                p);
            if (!dados.Rows.empty()) IncluiBens(engine, dados.Rows[0]);
            return rtl::Variant();
        });
    // EXCLUIR_BEM(item): the assets the item created leave the register and
    // its unit rows lose their link.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ITEM", Arg(args, 0, "EXCLUIR_BEM"), false}};
            engine.Execute("DELETE FROM KORVA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", p);
            engine.Execute("UPDATE KORVA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", p);
            return rtl::Variant();
        });
    // INCLUIR_BEM(nota, quantidade, item, descricao, complemento, categoria,
    // marca, modelo, valor, base_depreciacao, vida_util, taxa, acumulada,
    // objeto_custo, local, responsavel, id_bem, observacao, codigo_inicial,
    // base_ciap, credita_pis, aliquota_pis, credita_cofins, aliquota_cofins,
    // agregado, parcelas_ciap, original_ciap): the assets of the item's unit
    // rows that have none (all of them after EXCLUIR_BEM), from these values.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            DadosBem a;
            for (size_t k = 0; k < kArgumentosIncluirBem; ++k) a.push_back(Arg(args, k, "INCLUIR_BEM"));
            IncluiBens(engine, a);
            return rtl::Variant();
        });
}

// The order items among `itens` (ID_ITEM_COMPRA and CODIGO_MATERIAL first)
// that the note already holds, so that generating again brings none twice:
// the note's quantity of each material falls on that material's items of
// its orders still open to it as the orders' receipt splits it, with the
// items of the other orders first when one order is generated (they came
// in by their own generation), and an order item any of it falls on is in
// the note, whatever the clerk has made of its quantity since. What an
// item can still take is its QUANTIDADE less what the receipt stored of
// the other notes: QUANTIDADE_RECEBIDA less the note's own share in the
// receipt's split (ParteDaNota), not below nothing, as the stored receipt
// holds that share once the note has been received (an imported note is
// at once); another note counts as far as a receipt has stored it.
std::set<long long> ItensJaNaNota(oraemu::Engine& engine, const oraemu::Params& p, const oraemu::ExecResult& itens) {
    const bool umaOrdem = p.size() >= 3;
    std::set<std::string> materiais;
    for (const auto& c : itens.Rows) materiais.insert(c[1].AsString());
    std::set<long long> ja;
    std::optional<std::map<long long, oraemu::Decimal>> propria;  // the note's share in the receipt
    for (const std::string& material : materiais) {
        oraemu::Params m = p;
        m.push_back({"MATERIAL", rtl::Variant(material), false});
        const oraemu::Decimal naNota = Quantidade(
            engine
                .Execute("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                         " AND CODIGO_MATERIAL = :MATERIAL",
                         m)
                .Rows[0][0]);
        if (naNota.Sign() <= 0) continue;
        const auto daOrdem = engine.Execute(
            std::string("SELECT C.ID_ITEM_COMPRA, NVL(C.QUANTIDADE, 0), NVL(C.QUANTIDADE_RECEBIDA, 0), ") +
                kFatorItemCompra + ", " +
                (umaOrdem ? "CASE WHEN C.ANO_ORDEM_COMPRA = :ANO AND C.NUMERO_ORDEM_COMPRA = :ORDEM THEN 1 ELSE 0 END"
                          : "1") +
                "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.ITEM_COMPRA C"
                " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                "   AND C.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA"
                "   AND C.CODIGO_MATERIAL = :MATERIAL"
                " ORDER BY C.ID_ITEM_COMPRA",
            m);
        if (!propria) propria = ParteDaNota(engine, p[0].Value);
        struct Aberto {
            long long id;
            bool daOrdemGerada;
            ItemEntregue item;
        };
        std::vector<Aberto> abertos;
        for (const auto& l : daOrdem.Rows) {
            const auto daNota = propria->find(l[0].AsInteger());
            oraemu::Decimal outras = Quantidade(l[2]);
            if (daNota != propria->end()) outras = outras - daNota->second;
            const oraemu::Decimal livre = outras.Sign() > 0 ? Quantidade(l[1]) - outras : Quantidade(l[1]);
            if (livre.Sign() > 0) abertos.push_back({l[0].AsInteger(), l[4].AsInteger() != 0, {livre, Fator(l[3])}});
        }
        std::stable_partition(abertos.begin(), abertos.end(), [](const Aberto& a) { return !a.daOrdemGerada; });
        std::vector<ItemEntregue> livres;
        for (const Aberto& a : abertos) livres.push_back(a.item);
        const std::vector<oraemu::Decimal> partes = Reparte(naNota, livres);
        for (size_t k = 0; k < partes.size(); ++k)
            if (partes[k].Sign() > 0) ja.insert(abertos[k].id);
    }
    return ja;
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_ITEM_ENTRADA) {
    RegistraBens();
    // CALCULA_BASE_DIF_ALIQUOTA(forma, valor_mercadoria, diferencial,
    // aliq_origem, aliq_interno, libera, base): a released base is the one
    // typed; "U" (single base) the goods value; "D" (double base) the goods
    // value without the origin ICMS, grossed up by the internal rate; null
    // for any other form.
    {
        const std::string nome = "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Function,
            [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"FORMA", Arg(args, 0, nome), false},  {"VALOR", Arg(args, 1, nome), false},
                                 {"ORIGEM", Arg(args, 3, nome), false}, {"INTERNO", Arg(args, 4, nome), false},
                                 {"LIBERA", Arg(args, 5, nome), false}, {"BASE", Arg(args, 6, nome), false}};
                (void)Arg(args, 2, nome);  // the rate difference takes no part in the base
                return engine
                    .Execute("SELECT CASE WHEN NVL(:LIBERA, 0) = 1 THEN :BASE "
                             "            WHEN :FORMA = 'U' THEN :VALOR "
                             "            WHEN :FORMA = 'D' THEN "
                             "                 ROUND((NVL(:VALOR, 0) - NVL(:VALOR, 0) * NVL(:ORIGEM, 0) / 100) "
                             "                       / (1 - NVL(:INTERNO, 0) / 100), 2) "
                             "       END FROM DUAL",
                             p)
                    .Rows[0][0];
            },
            oraemu::RoutineType::Number);
    }
    // CALCULA_VALOR_DIF_ALIQUOTA(forma, valor_mercadoria, base, diferencial,
    // aliq_interno, aliq_origem): "U" the rate difference on the base, none
    // when an internal rate is given below the origin's (nothing is due then,
    // though the difference comes unsigned); "D" the internal ICMS on the
    // base less the origin ICMS on the goods value, never below 0; null for
    // any other form.
    {
        const std::string nome = "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Function,
            [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"FORMA", Arg(args, 0, nome), false},   {"VALOR", Arg(args, 1, nome), false},
                                 {"BASE", Arg(args, 2, nome), false},    {"DIFERENCIAL", Arg(args, 3, nome), false},
                                 {"INTERNO", Arg(args, 4, nome), false}, {"ORIGEM", Arg(args, 5, nome), false}};
                return engine
                    .Execute("SELECT CASE WHEN :FORMA = 'U' AND NVL(:INTERNO, 0) > 0 AND :INTERNO < NVL(:ORIGEM, 0) THEN 0 "
                             "            WHEN :FORMA = 'U' THEN "
                             "                 ROUND(NVL(:BASE, 0) * NVL(:DIFERENCIAL, 0) / 100, 2) "
                             "            WHEN :FORMA = 'D' THEN "
                             "                 GREATEST(ROUND(NVL(:BASE, 0) * NVL(:INTERNO, 0) / 100 "
                             "                                - NVL(:VALOR, 0) * NVL(:ORIGEM, 0) / 100, 2), 0) "
                             "       END FROM DUAL",
                             p)
                    .Rows[0][0];
            },
            oraemu::RoutineType::Number);
    }
    // ATUALIZAR_DISTRIBUICAO_FINANC(item, desconto_antigo, despesas_antigas,
    // desconto_novo, despesas_novas): the change of the item's net value
    // spread over its cost objects in proportion to their values, in cents
    // (an exact half cent to the even cent, as a cost distribution's shares
    // go), the rounding on the largest; each part also moves the note's line
    // carried from the items (NOTA_ENTRADA_CUSTO, ORIGEM 'A') of the same
    // commitment and cost object, the first of them when there are several.
    {
        const std::string nome = "KORVA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Procedure, [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"ITEM", Arg(args, 0, nome), false}};
                auto dec = [&](size_t i) { return oraemu::Decimal::Of(NumOuZero(Arg(args, i, nome))); };
                const oraemu::Decimal variacao = oraemu::Decimal::Of(Centavos((dec(4) - dec(2)) - (dec(3) - dec(1))));
                if (variacao.IsZero()) return rtl::Variant();
                auto linhas = engine.Execute(
                    "SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, NVL(O.VALOR, 0), O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPENHO,"
                    " O.CODIGO_OBJETO_CUSTO FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O,"
                    " KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM"
                    " AND O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                    " AND O.CODIGO_MATERIAL = TO_NUMBER(I.CODIGO_MATERIAL)"
                    " AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO ORDER BY NVL(O.VALOR, 0) DESC,"
                    " O.ID_OBJETO_CUSTO_ITEM_ENTRADA",
                    p);
                oraemu::Decimal total;
                for (const auto& l : linhas.Rows) total = total + oraemu::Decimal::Of(NumOuZero(l[1]));
                if (linhas.Rows.empty() || total.IsZero()) return rtl::Variant();
                oraemu::Decimal distribuido;
                std::vector<oraemu::Decimal> partes;
                for (const auto& l : linhas.Rows) {
                    partes.push_back(oraemu::Decimal::Of(CentavosPar(
                        oraemu::Decimal::Divide(variacao * oraemu::Decimal::Of(NumOuZero(l[1])), total))));
                    distribuido = distribuido + partes.back();
                }
                partes[0] = partes[0] + (variacao - distribuido);
                for (size_t k = 0; k < partes.size(); ++k) {
                    oraemu::Params u{{"ID", linhas.Rows[k][0], false},
                                     {"PARTE", rtl::Variant(partes[k].ToDouble()), false}};
                    engine.Execute("UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = NVL(VALOR, 0) + :PARTE"
                                   " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID",
                                   u);
                    oraemu::Params c{{"NOTA", linhas.Rows[k][2], false},
                                     {"EMPENHO", linhas.Rows[k][3], false},
                                     {"OBJETO", linhas.Rows[k][4], false},
                                     {"PARTE", rtl::Variant(partes[k].ToDouble()), false}};
                    engine.Execute(
                        "UPDATE KORVA_MAT.NOTA_ENTRADA_CUSTO SET VALOR = NVL(VALOR, 0) + :PARTE"
                        " WHERE ID_NOTA_ENTRADA_CUSTO = (SELECT MIN(C.ID_NOTA_ENTRADA_CUSTO)"
                        " FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C WHERE C.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND C.ORIGEM = 'A'"
                        " AND NVL(C.CODIGO_EMPENHO, -1) = NVL(:EMPENHO, -1)"
                        " AND NVL(C.CODIGO_OBJETO_CUSTO, -1) = NVL(:OBJETO, -1))",
                        c);
                }
                return rtl::Variant();
            });
    }
    // GERA_ITEM_ENTRADA(nota[, ano, ordem]): one item of the note per order
    // item of that order (with the note alone, of every order linked to it)
    // that the note does not hold yet (ItensJaNaNota), for the order item's
    // balance (ordered less received): bought in the order's unit at its
    // unit value, entered in stock in the material's unit by the unit's
    // conversion (QUANTIDADE the stock quantity, or the balance when the
    // unit has no conversion, as the item's save takes it; the unit cost
    // per stock unit), with the order
    // item's discount, freight, IPI and total (in proportion to the balance
    // when part has come already). The IPI goes as the item screen keeps
    // it by the note category's credit: credited, the NF-e's IPI on the
    // goods and freight; otherwise the IPI the cost takes. The receiving
    // warehouse is the order item's, else the material's; direct
    // application 'A' gives 1, 'E' 0, else the material's.
    {
        const std::string nome = "KORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA";
        oraemu::RegisterRoutine(nome, oraemu::RoutineKind::Procedure, [nome](oraemu::Engine& engine,
                                                                              oraemu::RoutineArgs& args) {
            const bool umaOrdem = args.size() >= 3;
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
            if (umaOrdem) {
                p.push_back({"ANO", Arg(args, 1, nome), false});
                p.push_back({"ORDEM", Arg(args, 2, nome), false});
            }
            auto itens = engine.Execute(
                "SELECT C.ID_ITEM_COMPRA, C.CODIGO_MATERIAL,"
                "       NVL(C.QUANTIDADE, 0) - NVL(C.QUANTIDADE_RECEBIDA, 0), NVL(C.QUANTIDADE, 0),"
                "       NVL(C.CODIGO_UNIDADE_MEDIDA, M.CODIGO_UNIDADE_MEDIDA), NVL(C.VALOR_UNITARIO, 0),"
                "       NVL(C.DESCONTO_VALOR, 0), NVL(C.FRETE, 0), NVL(C.VALOR_IPI, 0), NVL(C.VALOR_TOTAL, 0),"
                "       NVL(C.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO),"
                "       DECODE(C.TIPO_APLICACAO, 'A', 1, 'E', 0, M.APLICACAO_DIRETA), M.CODIGO_UNIDADE_MEDIDA,"
                "       KORVA_MAT.F_FATOR_CONVERSAO_COMPRA(TO_NUMBER(C.CODIGO_MATERIAL),"
                "                                          NVL(C.CODIGO_UNIDADE_MEDIDA, M.CODIGO_UNIDADE_MEDIDA))"
                "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.ITEM_COMPRA C, KORVA_MAT.MATERIAL M"
                " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA" +
                    std::string(umaOrdem ? " AND OE.ANO_ORDEM_COMPRA = :ANO AND OE.NUMERO_ORDEM_COMPRA = :ORDEM" : "") +
                    "   AND C.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA"
                    "   AND M.CODIGO_MATERIAL (+) = C.CODIGO_MATERIAL"
                    "   AND NVL(C.QUANTIDADE, 0) - NVL(C.QUANTIDADE_RECEBIDA, 0) > 0"
                    " ORDER BY C.ANO_ORDEM_COMPRA, C.NUMERO_ORDEM_COMPRA, C.ID_ITEM_COMPRA",
                p);
            // a new item of the note credits the IPI when its category does
            oraemu::Params n{p[0]};
            const bool creditaIpi =
                engine
                    .Execute("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C"
                             " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                             "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
                             "   AND NVL(C.CREDITA_IPI, 0) = 1",
                             n)
                    .Rows[0][0]
                    .AsInteger() > 0;
            const std::set<long long> jaNaNota = ItensJaNaNota(engine, p, itens);
            for (const auto& c : itens.Rows) {
                if (jaNaNota.count(c[0].AsInteger())) continue;
                const double saldo = NumOuZero(c[2]), pedido = NumOuZero(c[3]), unitario = NumOuZero(c[5]);
                const double mercadoria = Centavos(oraemu::Decimal::Of(saldo) * oraemu::Decimal::Of(unitario));
                // The order item's value in proportion to the balance, to the
                // cent.
                auto proporcional = [&](const rtl::Variant& valor) {
                    const double v = NumOuZero(valor);
                    if (pedido <= 0 || saldo == pedido) return rtl::Variant(v);
                    const oraemu::Decimal parte = oraemu::Decimal::Divide(
                        oraemu::Decimal::Of(v) * oraemu::Decimal::Of(saldo), oraemu::Decimal::Of(pedido));
                    return rtl::Variant(Centavos(parte));
                };
                // Stock units per unit bought; without a conversion the stock
                // quantity is left to the clerk and the balance stands in.
                const bool converte = !c[13].IsNullOrEmpty() && NumOuZero(c[13]) > 0;
                const oraemu::Decimal fator = oraemu::Decimal::Of(converte ? NumOuZero(c[13]) : 1.0);
                const rtl::Variant estoque =
                    converte ? rtl::Variant((oraemu::Decimal::Of(saldo) * fator).ToDouble()) : rtl::Variant();
                const rtl::Variant ipi = proporcional(c[8]);
                const rtl::Variant frete = proporcional(c[7]);
                const bool ipiCreditado = creditaIpi && NumOuZero(ipi) > 0;
                oraemu::Params i{{"NOTA", p[0].Value, false},
                                 {"MATERIAL", c[1], false},
                                 {"QUANTIDADE", converte ? estoque : c[2], false},
                                 {"COMPRA", c[2], false},
                                 {"ESTOQUE", estoque, false},
                                 {"UNIDADE", c[4], false},
                                 {"UNIDADE_ENTRADA", c[12], false},
                                 {"UNITARIO_ITEM", c[5], false},
                                 {"UNITARIO", rtl::Variant(oraemu::Decimal::Divide(oraemu::Decimal::Of(unitario),
                                                                                   fator).ToDouble()),
                                  false},
                                 {"DESCONTO", proporcional(c[6]), false},
                                 {"FRETE", frete, false},
                                 {"CREDITA_IPI", rtl::Variant(creditaIpi ? 1 : 0), false},
                                 {"IPI", rtl::Variant(ipiCreditado ? 0.0 : NumOuZero(ipi)), false},
                                 {"IPI_NFE", rtl::Variant(ipiCreditado ? NumOuZero(ipi) : 0.0), false},
                                 {"BASE_IPI",
                                  ipiCreditado ? rtl::Variant(Centavos(oraemu::Decimal::Of(mercadoria) +
                                                                       oraemu::Decimal::Of(NumOuZero(frete))))
                                               : rtl::Variant(),
                                  false},
                                 {"MERCADORIA", rtl::Variant(mercadoria), false},
                                 {"TOTAL", proporcional(c[9]), false},
                                 {"ALMOXARIFADO", c[10], false},
                                 {"APLICACAO", c[11], false}};
                engine.Execute(
                    "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                    " CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, CODIGO_UNIDADE_MEDIDA,"
                    " UNIDADE_ENTRADA, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_DESCONTO_ITEM, VALOR_FRETE,"
                    " CREDITA_IPI, VALOR_IPI, VALOR_IPI_NFE, BASE_CALCULO_IPI, VALOR_MERCADORIA, VALOR_TOTAL,"
                    " CODIGO_ALMOXARIFADO, APLICACAO_DIRETA)"
                    " VALUES (KORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :NOTA, :MATERIAL, :QUANTIDADE, :COMPRA, :ESTOQUE,"
                    " :UNIDADE, :UNIDADE_ENTRADA, :UNITARIO_ITEM, :UNITARIO, :DESCONTO, :FRETE, :CREDITA_IPI, :IPI,"
                    " :IPI_NFE, :BASE_IPI, :MERCADORIA, :TOTAL, :ALMOXARIFADO, :APLICACAO)",
                    i);
            }
            return rtl::Variant();
        });
    }
    // CALCULA_DIFAL_CTE(sequencial_nota_entrada): 1 for a CT-e (model "57")
    // whose issuer is of another state than the receiving company, so that
    // the DIFAL of an interstate freight is open from its first item; else 0.
    {
        const std::string nome = "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Function,
            [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
                return engine
                    .Execute("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, "
                             "       KORVA_FIS.EMPRESA E, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C, "
                             "       KORVA_FIS.MODELO_DOCUMENTO_EFD MD, KORVA_FIS.MODELO_DOCUMENTO_EFD MDC "
                             " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                             "   AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
                             "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                             "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA "
                             "   AND MD.ID_MODELO_DOCUMENTO_EFD(+) = N.ID_MODELO_DOCUMENTO_EFD "
                             "   AND MDC.ID_MODELO_DOCUMENTO_EFD(+) = C.ID_MODELO_DOCUMENTO_EFD "
                             "   AND NVL(MD.CODIGO, MDC.CODIGO) = '57' AND F.UF <> E.UF",
                             p)
                    .Rows[0][0];
            },
            oraemu::RoutineType::Number);
    }
    // CALCULAR_IMPOSTOS_PREVIDENCIA(base, aliquota, valor_principal in out,
    // base_15, aliquota_15, base_20, aliquota_20, base_25, aliquota_25,
    // valor_adicional in out): the principal retention is the base at the
    // rate, the additional one the sum of the three special-retirement bases
    // at their rates, each to the cent (half away from zero) in the
    // database's decimal arithmetic.
    {
        const std::string nome = "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Procedure, [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"B", Arg(args, 0, nome), false},    {"A", Arg(args, 1, nome), false},
                                 {"B15", Arg(args, 3, nome), false},  {"A15", Arg(args, 4, nome), false},
                                 {"B20", Arg(args, 5, nome), false},  {"A20", Arg(args, 6, nome), false},
                                 {"B25", Arg(args, 7, nome), false},  {"A25", Arg(args, 8, nome), false}};
                (void)Arg(args, 9, nome);
                const auto r = engine.Execute(
                    "SELECT ROUND(NVL(:B, 0) * NVL(:A, 0) / 100, 2),"
                    "       ROUND((NVL(:B15, 0) * NVL(:A15, 0) + NVL(:B20, 0) * NVL(:A20, 0)"
                    "              + NVL(:B25, 0) * NVL(:A25, 0)) / 100, 2) FROM DUAL",
                    p);
                args[2].Value = r.Rows[0][0];
                args[9].Value = r.Rows[0][1];
                return rtl::Variant();
            });
    }
}

}  // namespace erpdb::routines
