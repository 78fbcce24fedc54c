// KORVA_FIS.PKG_MDFE: the cargo manifest of a billed loading list.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "edoc/AccessKey.h"
#include "erpdb/routines/KORVA_FIS/TotaisMdfe.h"
#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

// The cargo as typed on the load's transport page: its cargo type and
// predominant product, else the company's defaults the page offers, and its
// postal codes. The product gives its description, fiscal class and GTIN:
// the material's bar code, else the company's homologated EAN, else its
// packaging EAN, as the page shows it. The manifest holds the description's
// first 120 characters, and the code only as a GTIN of 8, 12, 13 or 14
// digits, the only ones the MDF-e takes (it goes without one otherwise).
void Carga(oraemu::Engine& engine, oraemu::Params& m) {
    engine.Execute(
        "UPDATE KORVA_FIS.MDFE M SET (TIPO_CARGA, CEP_INICIAL, CEP_FINAL) = "
        " (SELECT TO_NUMBER(NVL(TRIM(R.TIPO_CARGA), TRIM(P.TIPO_CARGA))), R.CEP_INICIAL, R.CEP_FINAL "
        "    FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PARAMETROS P "
        "   WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND P.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA) "
        " WHERE M.ID_MDFE = :ID",
        m);
    auto produto = engine.Execute(
        "SELECT NVL(R.SQ_PRODUTO_PREDOMINANTE, P.SEQ_PRODUTO_PREDOMINANTE), M.CODIGO_EMPRESA "
        "  FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R, KORVA_VEN.PARAMETROS P "
        " WHERE M.ID_MDFE = :ID AND R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO "
        "   AND P.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA",
        m);
    if (produto.Rows.empty() || produto.Rows[0][0].IsNullOrEmpty()) return;
    oraemu::Params p{{"ID", m[0].Value, false}, {"PRODUTO", produto.Rows[0][0], false},
                     {"EMPRESA", produto.Rows[0][1], false}};
    engine.Execute(
        "UPDATE KORVA_FIS.MDFE M SET (PRODUTO_PREDOMINANTE, ID_CLASSIFICACAO_FISCAL, CEAN) = "
        " (SELECT SUBSTR(X.DESCRICAO, 1, 120), X.ID_CLASSIFICACAO_FISCAL, "
        "         CASE WHEN LENGTH(X.GTIN) IN (8, 12, 13, 14) AND KORVA.SO_NUMERO(X.GTIN) = X.GTIN THEN X.GTIN END "
        "    FROM (SELECT P.DESCRICAO, CASE WHEN P.ID_CLASSIFICACAO_FISCAL > 0 THEN P.ID_CLASSIFICACAO_FISCAL END "
        "                 ID_CLASSIFICACAO_FISCAL, "
        "         NVL((SELECT MAX(TRIM(MA.CODIGO_BARRA)) FROM KORVA_MAT.MATERIAL MA "
        "               WHERE MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "                 AND MA.TIPO_MATERIAL = 'M' AND NVL(MA.PADRAO_CODIGO_BARRA, 'X') <> 'UI'), "
        "             NVL((SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM KORVA_VEN.PRODUTO_EAN PE, KORVA_MAT.EAN_HOMOLOGADO H "
        "                   WHERE PE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND PE.CODIGO_EMPRESA = :EMPRESA "
        "                     AND NVL(PE.PADRAO, 'X') <> 'UI' AND PE.NATUREZA = 'P' "
        "                     AND LENGTH(TRIM(PE.CODIGO_EAN)) = LENGTH(H.CONTRATO || LPAD(H.FAIXA_PRODUTO_INICIAL, "
        "                                                      H.PADRAO - LENGTH(H.CONTRATO), '0')) "
        "                     AND TRIM(PE.CODIGO_EAN) BETWEEN H.CONTRATO || LPAD(H.FAIXA_PRODUTO_INICIAL, "
        "                                                      H.PADRAO - LENGTH(H.CONTRATO), '0') "
        "                                                 AND H.CONTRATO || LPAD(H.FAIXA_PRODUTO_FINAL, "
        "                                                      H.PADRAO - LENGTH(H.CONTRATO), '0')), "
        "                 (SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM KORVA_VEN.PRODUTO_EAN PE "
        "                   WHERE PE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND PE.CODIGO_EMPRESA = :EMPRESA "
        "                     AND NVL(PE.PADRAO, 'X') <> 'UI' AND PE.NATUREZA = 'M'))) GTIN "
        "            FROM KORVA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO) X) "
        " WHERE M.ID_MDFE = :ID",
        p);
}

// The toll vouchers and freight payments the load's pages record as the
// transport documents declare them, each payment with its components and
// instalments, in the manifest's own columns: the CNPJs typed with their
// mask as their digits, the voucher's receipt as the digits of the MDF-e's
// purchase number (1 to 20 of them; a receipt with more goes without one),
// the vehicle combination as its number, and the instalment's value in the
// column the manifest's instalment keeps it in (VALOR_CONTRATO).
void ValesEPagamentos(oraemu::Engine& engine, const rtl::Variant& id) {
    // Keys go on from each table's last one, read apart from the insert
    // whose rows take them.
    auto ultima = [&](const char* tabela, const char* coluna) {
        const rtl::Variant v = engine.Execute(std::string("SELECT NVL(MAX(") + coluna + "), 0) FROM " + tabela).Rows[0][0];
        return rtl::Variant(v.IsNullOrEmpty() ? 0.0 : v.AsFloat());
    };
    oraemu::Params v{{"ID", id, false}, {"ULTIMO", ultima("KORVA_FIS.MDFE_VALE_PEDAGIO", "ID_MDFE_VALE_PEDAGIO"), false}};
    engine.Execute(
        "INSERT INTO KORVA_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, CNPJ_FORNECEDOR, NUMERO_COMPRA, "
        "  CNPJ_PAGADOR, VALOR, TIPO, COMBINACAO_VEICULAR) "
        "SELECT :ULTIMO + ROWNUM, :ID, X.FORNECEDOR, CASE WHEN LENGTH(X.COMPRA) <= 20 THEN X.COMPRA END, X.PAGADOR, "
        "       X.VALOR, X.TIPO, X.COMBINACAO "
        "  FROM (SELECT KORVA.SO_NUMERO(V.FORNECEDOR_CNPJ) FORNECEDOR, KORVA.SO_NUMERO(V.NUM_COMPROVANTE) COMPRA, "
        "               KORVA.SO_NUMERO(V.RESPONSAVEL_CNPJ) PAGADOR, V.VALOR, V.TIPO, "
        "               TO_NUMBER(TRIM(V.COMBINACAO_VEICULAR)) COMBINACAO "
        "          FROM KORVA_FIS.MDFE M, KORVA_FIS.ROMANEIO_VALE_PEDAGIO V "
        "         WHERE M.ID_MDFE = :ID AND V.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO "
        "         ORDER BY V.ID_ROMANEIO_VALE_PEDAGIO) X",
        v);
    oraemu::Params m{{"ID", id, false}};
    auto pagamentos = engine.Execute(
        "SELECT P.ID_ROMANEIO_PAGAMENTO_FRETE FROM KORVA_FIS.MDFE M, KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE P "
        " WHERE M.ID_MDFE = :ID AND P.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO "
        " ORDER BY P.ID_ROMANEIO_PAGAMENTO_FRETE",
        m);
    for (const auto& linha : pagamentos.Rows) {
        const rtl::Variant& origem = linha[0];
        const rtl::Variant pagamento(ultima("KORVA_FIS.MDFE_PAGAMENTO_FRETE", "ID_MDFE_PAGAMENTO_FRETE").AsFloat() + 1);
        oraemu::Params p{{"PAGAMENTO", pagamento, false}, {"ID", id, false}, {"ORIGEM", origem, false}};
        engine.Execute(
            "INSERT INTO KORVA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_RESPONSAVEL_PAGAMENTO, "
            "  TIPO_PAGAMENTO, CNPJ_EPEF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, VALOR_CONTRATO, "
            "  VALOR_ADIANTAMENTO, TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO, ANTECIPACAO_PARCELA) "
            "SELECT :PAGAMENTO, :ID, P.ID_RESPONSAVEL_PAGAMENTO, P.TIPO_PAGAMENTO, P.CNPJ_EPEF, P.CODIGO_BANCO, "
            "       P.AGENCIA, P.DIGITO_AGENCIA, P.CHAVE_PIX, P.VALOR_CONTRATO, P.VALOR_ADIANTAMENTO, "
            "       P.TRANSPORTE_ALTO_DESEMPENHO, P.PERMITE_ANTECIPAR_ADIANTAMENTO, P.ANTECIPACAO_PARCELA "
            "  FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE P WHERE P.ID_ROMANEIO_PAGAMENTO_FRETE = :ORIGEM",
            p);
        // Its components and instalments, in the order they were typed.
        const auto filhos = [&](const char* tabela, const char* chave, const char* colunas, const char* consulta) {
            oraemu::Params f{{"ULTIMO", ultima(tabela, chave), false},
                             {"PAGAMENTO", pagamento, false},
                             {"ORIGEM", origem, false}};
            engine.Execute(std::string("INSERT INTO ") + tabela + " (" + chave + ", ID_MDFE_PAGAMENTO_FRETE, " + colunas +
                               ") SELECT :ULTIMO + ROWNUM, :PAGAMENTO, X.* FROM (" + consulta + ") X",
                           f);
        };
        filhos("KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE", "ID_MDFE_COMPONENTES_PAG_FRETE",
               "TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO",
               "SELECT C.TIPO_COMPONENTE, C.VALOR_COMPONENTE, C.DESCRICAO FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE C "
               " WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ORIGEM ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE");
        filhos("KORVA_FIS.MDFE_PAGAMENTO_PRAZO", "ID_MDFE_PAGAMENTO_PRAZO", "DATA_VENCIMENTO, VALOR_CONTRATO",
               "SELECT Z.DATA_VENCIMENTO, Z.VALOR_PARCELA FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO Z "
               " WHERE Z.ID_ROMANEIO_PAGAMENTO_FRETE = :ORIGEM ORDER BY Z.ID_ROMANEIO_PAGAMENTO_PRAZO");
    }
}

// The fleet's equipment (KORVA_FRO.EQUIPAMENTO) of a plate, both compared
// as the manifest writes plates, whatever mask the fleet and the load typed.
const char* const kEquipamentoDaPlaca =
    "SELECT MIN(E.CODIGO_EQUIPAMENTO) FROM KORVA_FRO.EQUIPAMENTO E "
    " WHERE " ERPDB_PLACA_SEM_MASCARA("E.NUMERO_PLACA") " = " ERPDB_PLACA_SEM_MASCARA(":PLACA");

// The load's truck and trailers as the manifest declares them, from their
// equipment: the wheel set and body by the MDF-e's own codes, the tare and
// capacities in whole kilograms and cubic metres. The truck is the load's
// vehicle (else the equipment of its plate); each trailer plate of the load
// is a trailer (vehicles 2 and 3), its equipment found by the plate. Where
// the equipment does not say, the truck draws its trailers as a tractor
// ("03") or, alone, is declared "other" ("06") rather than a tractor with
// nothing behind it, which the tax service refuses; the body stays closed
// ("02"), the tare and a trailer's capacity 0.
void Veiculos(oraemu::Engine& engine, const rtl::Variant& id) {
    oraemu::Params m{{"ID", id, false}};
    auto carga = engine.Execute(
        "SELECT R.CODIGO_VEICULO, R.PLACA_VEICULO, "
        "       " ERPDB_PLACA_SEM_MASCARA("R.PLACA_CARRETA") ", " ERPDB_PLACA_SEM_MASCARA("R.PLACA_CARRETA2")
        "  FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R "
        " WHERE M.ID_MDFE = :ID AND R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO",
        m);
    if (carga.Rows.empty()) return;
    const auto& r = carga.Rows[0];
    auto equipamento = [&](const rtl::Variant& placa) {
        if (placa.IsNullOrEmpty()) return rtl::Variant();
        oraemu::Params e{{"PLACA", placa, false}};
        return engine.Execute(kEquipamentoDaPlaca, e).Rows[0][0];
    };
    auto codigo = [](const rtl::Variant& v, std::initializer_list<const char*> validos) -> std::string {
        const std::string c = rtl::Trim(rtl::VarToStr(v));
        for (const char* valido : validos)
            if (c == valido) return c;
        return "";
    };
    // The vehicle `n` of the manifest from its equipment (none: only the fallbacks).
    auto declara = [&](int n, const rtl::Variant& equip, const rtl::Variant& placa, const std::string& rodado) {
        const std::string v = "VEICULO" + std::to_string(n) + "_";
        std::vector<rtl::Variant> q(6);
        if (!equip.IsNullOrEmpty()) {
            oraemu::Params p{{"EQ", equip, false}};
            auto e = engine.Execute(
                "SELECT ROUND(E.TARA_KG), ROUND(E.CAPACIDADE_CARGA), ROUND(E.CAPACIDADE_M3), E.TIPO_RODADO, "
                "       E.TIPO_CARROCERIA, E.UF_PLACA FROM KORVA_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = :EQ",
                p);
            if (!e.Rows.empty()) q = e.Rows[0];
        }
        const std::string carroceria = codigo(q[4], {"00", "01", "02", "03", "04", "05"});
        const bool reboque = n > 1;
        oraemu::Params u{{"ID", id, false},
                         {"TARA", q[0].IsNullOrEmpty() ? rtl::Variant(0.0) : q[0], false},
                         {"KG", q[1].IsNullOrEmpty() && reboque ? rtl::Variant(0.0) : q[1], false},
                         {"M3", q[2], false},
                         {"CARROCERIA", rtl::Variant(carroceria.empty() ? std::string("02") : carroceria), false},
                         {"OUTRO", rtl::Variant(0.0), false}};
        std::string sql = "UPDATE KORVA_FIS.MDFE SET " + v + "TARA = :TARA, " + v + "CAPACIDADE_KG = :KG, " + v +
                          "CAPACIDADE_M3 = :M3, " + v + "TIPO_CARROCERIA = :CARROCERIA, " + v +
                          "OUTRO_PROPRIETARIO = :OUTRO";
        if (reboque) {
            u.push_back({"PLACA", placa, false});
            u.push_back({"UF", q[5], false});
            sql += ", " + v + "CODIGO = :PLACA, " + v + "PLACA = :PLACA, " + v + "UF = :UF";
        } else {
            const std::string tipo = codigo(q[3], {"01", "02", "03", "04", "05", "06"});
            u.push_back({"RODADO", rtl::Variant(tipo.empty() ? rodado : tipo), false});
            sql += ", " + v + "TIPO_RODADO = :RODADO";
        }
        engine.Execute(sql + " WHERE ID_MDFE = :ID", u);
    };
    std::vector<rtl::Variant> reboques;
    for (size_t k : {2u, 3u})
        if (!r[k].IsNullOrEmpty()) reboques.push_back(r[k]);
    declara(1, r[0].IsNullOrEmpty() ? equipamento(r[1]) : r[0], r[1], reboques.empty() ? "06" : "03");
    for (size_t k = 0; k < reboques.size(); ++k)
        declara(int(k) + 2, equipamento(reboques[k]), reboques[k], "");
}

// What the package fills in a new manifest beside its number: the issuer's
// address from the company (its street and town, which the company may hold
// longer, to the 60 characters of the manifest and its MDF-e), the
// environment, road modal, emission process and layout version, the load's
// truck and trailers, cargo, driver and seal, its toll vouchers and freight
// payments, the town where the load leaves and the access key.
void Completar(oraemu::Engine& engine, const rtl::Variant& id) {
    oraemu::Params m{{"ID", id, false}};
    engine.Execute(
        "UPDATE KORVA_FIS.MDFE M SET (EMITENTE_IE, EMITENTE_NOME_FANTASIA, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, "
        "  EMITENTE_COMPLEMENTO, EMITENTE_BAIRRO, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO, EMITENTE_CEP, "
        "  EMITENTE_UF, EMITENTE_UF_CODIGO_IBGE, EMITENTE_FONE, UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL) = "
        " (SELECT KORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL), E.NOME_FANTASIA, SUBSTR(E.ENDERECO, 1, 60), E.NUMERO, "
        "         E.COMPLEMENTO, E.BAIRRO, E.CODIGO_MUNICIPIO, SUBSTR(E.CIDADE, 1, 60), KORVA.SO_NUMERO(E.CEP), E.UF, "
        "         ES.CODIGO_ORGAO_SEFAZ, KORVA.SO_NUMERO(E.FONE), E.UF, E.UF "
        "    FROM KORVA_FIS.EMPRESA E, KORVA_MAT.ESTADO ES "
        "   WHERE E.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND ES.UF(+) = E.UF) "
        " WHERE M.ID_MDFE = :ID",
        m);
    engine.Execute(
        "UPDATE KORVA_FIS.MDFE M SET TIPO_AMBIENTE = NVL((SELECT MAX(P.IDENTIFICACAO_AMBIENTE_NFE) "
        "   FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA), 2), "
        " MODALIDADE_TRANSPORTE = 1, PROCESSO_EMISSAO = 0, PROCESSO_EMISSAO_VERSAO = '3.00', "
        " TOTAL_UNIDADE_MEDIDA_CARGA = '01', "
        " VEICULO1_CODIGO = (SELECT R.PLACA_VEICULO FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO), "
        " VEICULO1_UF = (SELECT R.UF_PLACA FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO) "
        " WHERE M.ID_MDFE = :ID",
        m);
    Veiculos(engine, id);
    Carga(engine, m);
    // The load's driver: the employee of the list with the tax number of his entity, else the typed name,
    // either to the 60 characters of the manifest and its MDF-e.
    engine.Execute(
        "INSERT INTO KORVA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) "
        "SELECT (SELECT NVL(MAX(ID_MDFE_MOTORISTA), 0) + 1 FROM KORVA_FIS.MDFE_MOTORISTA), :ID, "
        "       SUBSTR(NVL(F.NOME, R.NOME_MOTORISTA), 1, 60), KORVA.SO_NUMERO(EN.CPF_CNPJ) "
        "  FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R, KORVA_RH.FUNCIONARIO F, KORVA_VEN.ENTIDADE EN "
        " WHERE M.ID_MDFE = :ID AND R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO "
        "   AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA AND EN.ID_ENTIDADE(+) = F.ID_ENTIDADE "
        "   AND NVL(F.NOME, R.NOME_MOTORISTA) IS NOT NULL",
        m);
    // The list's seal seals the manifest's cargo.
    engine.Execute(
        "INSERT INTO KORVA_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, NUMERO_LACRE) "
        "SELECT (SELECT NVL(MAX(ID_MDFE_LACRE), 0) + 1 FROM KORVA_FIS.MDFE_LACRE), :ID, TRIM(R.NUMERO_LACRE) "
        "  FROM KORVA_FIS.MDFE M, KORVA_VEN.ROMANEIO R "
        " WHERE M.ID_MDFE = :ID AND R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND TRIM(R.NUMERO_LACRE) IS NOT NULL",
        m);
    ValesEPagamentos(engine, id);
    engine.Execute(
        "INSERT INTO KORVA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, MUNICIPIO_CARREGAMENTO_ID) "
        "SELECT (SELECT NVL(MAX(ID_MDFE_LOCAL_CARREGAMENTO), 0) + 1 FROM KORVA_FIS.MDFE_LOCAL_CARREGAMENTO), :ID, "
        "       MIN(C.ID_CIDADE) "
        "  FROM KORVA_FIS.MDFE M, KORVA_FIS.EMPRESA E, KORVA_FIN.CIDADE C "
        " WHERE M.ID_MDFE = :ID AND E.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
        "   AND C.CODIGO_MUNICIPIO_IBGE = E.CODIGO_MUNICIPIO "
        "HAVING MIN(C.ID_CIDADE) IS NOT NULL",
        m);
    auto r = engine.Execute("SELECT EMITENTE_UF_CODIGO_IBGE, DATA_EMISSAO, EMITENTE_CNPJ, SERIE, NUMERO_MDFE, "
                            "FORMA_EMISSAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID",
                            m);
    const auto& l = r.Rows[0];
    if (l[0].IsNullOrEmpty() || l[1].IsNullOrEmpty() || l[2].IsNullOrEmpty()) return;
    const std::string chave = Zeros(l[0].AsString(), 2) + rtl::FormatDateTime("yymm", l[1].AsDateTime()) +
                              Zeros(l[2].AsString(), 14) + "58" + Zeros(Inteiro(l[3]), 3) + Zeros(Inteiro(l[4]), 9) +
                              Inteiro(l[5]).substr(0, 1) + Zeros(Inteiro(id), 8);
    oraemu::Params c{{"ID", id, false}, {"CHAVE", chave + std::to_string(edoc::DigitoChave(chave)), false}};
    engine.Execute("UPDATE KORVA_FIS.MDFE SET CHAVE_ACESSO = :CHAVE WHERE ID_MDFE = :ID", c);
}

// The town (KORVA_FIN.CIDADE) the NF-e `nfe` (an SQL expression) is
// unloaded in: its recipient's, by the town code.
std::string MunicipioDescarregamento(const std::string& nfe) {
    return "(SELECT MIN(C.ID_CIDADE) FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIN.CIDADE C "
           "  WHERE N.ID_NOTA_FISCAL = " + nfe + " AND C.CODIGO_MUNICIPIO_IBGE = N.CODIGO_MUNICIPIO_DEST)";
}

// The invoices' kind (NF-e) and the town each is unloaded in.
void Documentos(oraemu::Engine& engine, const rtl::Variant& id) {
    oraemu::Params m{{"ID", id, false}};
    engine.Execute("UPDATE KORVA_FIS.MDFE_DOCUMENTO D SET MODELO_TIPO = 3, MUNICIPIO_DESCARREGAMENTO_ID = " +
                       MunicipioDescarregamento("D.ID_NOTA_FISCAL") +
                       " WHERE D.ID_MDFE = :ID AND D.ID_NOTA_FISCAL IS NOT NULL AND D.MODELO_TIPO IS NULL",
                   m);
}

// A new manifest in typing of the list for its invoices, with what its tax
// text needs.
rtl::Variant NovoManifesto(oraemu::Engine& engine, const rtl::Variant& romaneio, const rtl::Variant& empresa) {
    const rtl::Variant id = engine.Execute("SELECT NVL(MAX(ID_MDFE), 0) + 1 FROM KORVA_FIS.MDFE").Rows[0][0];
    oraemu::Params m{{"ID", id, false}, {"ROMANEIO", romaneio, false}, {"EMPRESA", empresa, false}};
    engine.Execute("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE, CODIGO_EMPRESA, "
                   "MODELO_CODIGO_DOCUMENTO, SERIE, NUMERO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, "
                   "SITUACAO_FECHAMENTO, TIPO_EMITENTE, EMITENTE_RAZAO_SOCIAL, EMITENTE_CNPJ, "
                   "VEICULO1_PLACA, USUARIO_CRIACAO) "
                   "SELECT :ID, :ROMANEIO, 'D', :EMPRESA, '58', 1, "
                   "       (SELECT NVL(MAX(M.NUMERO_MDFE), 0) + 1 FROM KORVA_FIS.MDFE M "
                   "         WHERE M.CODIGO_EMPRESA = :EMPRESA AND M.SERIE = 1), 1, SYSDATE, 'F', 2, "
                   "       E.RAZAO_SOCIAL, KORVA.SO_NUMERO(E.CGC), R.PLACA_VEICULO, USER "
                   "  FROM KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E "
                   " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND E.CODIGO_EMPRESA(+) = R.CODIGO_EMPRESA",
                   m);
    Completar(engine, id);
    return id;
}

}  // namespace

void SomaTotaisMdfe(oraemu::Engine& engine, const rtl::Variant& idMdfe) {
    // Only the documents its text lists, those of a known unloading town: a
    // count or sum of others would disagree with the documents it declares.
    const std::string listado = " AND D.MUNICIPIO_DESCARREGAMENTO_ID IN (SELECT C.ID_CIDADE FROM KORVA_FIN.CIDADE C)";
    oraemu::Params t{{"ID", idMdfe, false}};
    engine.Execute("UPDATE KORVA_FIS.MDFE M SET "
                   " TOTAL_QUANTIDADE_NFE = (SELECT COUNT(*) FROM KORVA_FIS.MDFE_DOCUMENTO D "
                   "                          WHERE D.ID_MDFE = M.ID_MDFE AND D.ID_NOTA_FISCAL IS NOT NULL" + listado + "), "
                   " TOTAL_VALOR_MERCADORIA_TRANSP = (SELECT NVL(SUM(NF.VALOR_TOTAL), 0) "
                   "                                   FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_NFE.NOTA_FISCAL NF "
                   "                                  WHERE D.ID_MDFE = M.ID_MDFE "
                   "                                    AND NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL" + listado + ") "
                   " WHERE M.ID_MDFE = :ID",
                   t);
    engine.Execute("UPDATE KORVA_FIS.MDFE M SET "
                   " TOTAL_PESO_BRUTO_CARGA = (SELECT NVL(SUM(S.PESO_BRUTO), 0) FROM KORVA_MAT.NOTA_SAIDA S "
                   "                            WHERE S.ID_NOTA_FISCAL IN (SELECT D.ID_NOTA_FISCAL "
                   "                                  FROM KORVA_FIS.MDFE_DOCUMENTO D WHERE D.ID_MDFE = M.ID_MDFE" +
                       listado + ")), "
                   " UF_DESCARREGAMENTO_FINAL = NVL((SELECT MAX(C.UF) "
                   "                                   FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIN.CIDADE C "
                   "                                  WHERE D.ID_MDFE = M.ID_MDFE "
                   "                                    AND C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID), "
                   "                                UF_DESCARREGAMENTO_FINAL) "
                   " WHERE M.ID_MDFE = :ID",
                   t);
}

void TiraDosMdfeEmDigitacao(oraemu::Engine& engine, const std::vector<rtl::Variant>& notasFiscais) {
    const std::string noManifestoEmDigitacao =
        std::string(" FROM KORVA_FIS.MDFE_DOCUMENTO D WHERE D.ID_NOTA_FISCAL = :NFE AND EXISTS (SELECT 1 "
                    "   FROM KORVA_FIS.MDFE M WHERE M.ID_MDFE = D.ID_MDFE AND ") +
        kMdfeEmDigitacao + ")";
    std::set<double> manifestos;
    for (const auto& nfe : notasFiscais) {
        oraemu::Params d{{"NFE", nfe, false}};
        for (const auto& m : engine.Execute("SELECT D.ID_MDFE" + noManifestoEmDigitacao, d).Rows)
            manifestos.insert(m[0].AsFloat());
        engine.Execute("DELETE" + noManifestoEmDigitacao, d);
    }
    for (double m : manifestos) SomaTotaisMdfe(engine, rtl::Variant(m));
}

ERPDB_ROUTINES(KORVA_FIS, PKG_MDFE) {
    // FATURAR_MDFE_ROMANEIO(sequencial_romaneio, tipo): the list's MDF-e in
    // typing (situation "D", normal emission, model 58, series 1, the
    // company's next number, the list's company as issuer, its truck, dated
    // now) carrying the NF-e of the list's invoices, closed (SITUACAO_FECHAMENTO
    // "F") so that the manager takes it: nothing in the module closes a
    // manifest the billing generated. A manifest unloads in one state only
    // (its last, UF_DESCARREGAMENTO_FINAL), so a load unloaded in several
    // gets one for each, with that state's invoices, towns and totals. A
    // list whose MDF-e of a state is still in typing gets the missing
    // invoices of that state added to it and its totals summed again; one
    // sent (processing, also while its cancellation waits) or past it is what
    // the tax service holds and is left as it is. A list without invoices
    // gets none, and refuses when no list of its group has any. A cancelled or
    // refused invoice keeps its NF-e id but travels no more, so it is left
    // out of the documents (taken out of an open manifest that had it) and
    // of the weight. An invoice on a manifest in force (its open one
    // included) is not taken again: a list billed after its manifest was
    // sent gets a new manifest for its new invoices only, and none when
    // every invoice already travels. The plant carries its own NF-e on its own carrier, so
    // the issuer is an own-cargo carrier (type 2), not a transport provider
    // (type 1, whose manifest lists CT-e). The new manifest gets
    // what its tax text needs (Completar) and its access key.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "FATURAR_MDFE_ROMANEIO";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}};
            auto romaneio =
                engine.Execute("SELECT CODIGO_EMPRESA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO", p);
            if (romaneio.Rows.empty())
                throw oraemu::EOracleError(20001, "Romaneio " + rtl::VarToStr(p[0].Value) + " não encontrado.");
            // Each with the state it is unloaded in.
            auto notas = engine.Execute(
                "SELECT NS.ID_NOTA_FISCAL, (SELECT U.UF FROM KORVA_FIN.CIDADE U WHERE U.ID_CIDADE = " +
                    MunicipioDescarregamento("NS.ID_NOTA_FISCAL") +
                    ") FROM KORVA_MAT.NOTA_SAIDA NS "
                    " WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.ID_NOTA_FISCAL IS NOT NULL "
                    "   AND NVL(NS.SITUACAO, 'F') NOT IN ('C', 'R') "
                    " ORDER BY NS.NOTA_SAIDA",
                p);
            if (notas.Rows.empty()) {
                // A list of a billed group without invoices of its own (the
                // billing runs this for every list of the group) simply has
                // nothing to carry; a group with no invoice at all has no
                // manifest to make, and saying nothing would pass for one made.
                auto grupo = engine.Execute(
                    "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.ROMANEIO G, KORVA_MAT.NOTA_SAIDA NS "
                    " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                    "   AND NVL(G.SEQUENCIAL_ROMANEIO_MESTRE, G.SEQUENCIAL_ROMANEIO) = "
                    "       NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) "
                    "   AND NS.SEQUENCIAL_ROMANEIO = G.SEQUENCIAL_ROMANEIO AND NS.ID_NOTA_FISCAL IS NOT NULL "
                    "   AND NVL(NS.SITUACAO, 'F') NOT IN ('C', 'R')",
                    p);
                if (rtl::VarToStr(grupo.Rows[0][0]) == "0")
                    throw oraemu::EOracleError(20001, "Romaneio " + rtl::VarToStr(p[0].Value) +
                                                          " não possui notas fiscais para gerar o MDFe.");
                return rtl::Variant();
            }
            // The list's manifests in typing. An invoice cancelled or refused
            // since one took it travels no more: its document leaves before
            // the totals.
            std::vector<rtl::Variant> abertos;
            for (const auto& l : engine.Execute(std::string("SELECT M.ID_MDFE FROM KORVA_FIS.MDFE M "
                                                            " WHERE M.SEQUENCIAL_ROMANEIO = :ROMANEIO AND ") +
                                                    kMdfeEmDigitacao + " ORDER BY M.ID_MDFE",
                                                p)
                                     .Rows)
                abertos.push_back(l[0]);
            for (const auto& id : abertos) {
                oraemu::Params c{{"ID", id, false}, {"ROMANEIO", p[0].Value, false}};
                engine.Execute("DELETE FROM KORVA_FIS.MDFE_DOCUMENTO D "
                               " WHERE D.ID_MDFE = :ID AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA NS "
                               "  WHERE NS.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL AND NS.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                               "    AND NVL(NS.SITUACAO, 'F') IN ('C', 'R'))",
                               c);
            }
            // The invoices no manifest in force carries yet, by the state
            // they are unloaded in, in the order of the states' first
            // invoices; an invoice whose town the registry does not know
            // goes with the list's first state.
            std::string primeiro;
            for (const auto& n : notas.Rows)
                if (primeiro.empty()) primeiro = rtl::VarToStr(n[1]);
            std::vector<std::pair<std::string, std::vector<rtl::Variant>>> porEstado;
            for (const auto& n : notas.Rows) {
                oraemu::Params d{{"NFE", n[0], false}};
                if (engine.Execute(std::string("SELECT COUNT(*) FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.MDFE M "
                                               " WHERE D.ID_NOTA_FISCAL = :NFE AND M.ID_MDFE = D.ID_MDFE AND ") +
                                       kMdfeEmVigor,
                                   d)
                        .Rows[0][0]
                        .AsFloat() != 0)
                    continue;
                const std::string uf = n[1].IsNullOrEmpty() ? primeiro : rtl::VarToStr(n[1]);
                auto grupo = std::find_if(porEstado.begin(), porEstado.end(), [&](const auto& g) { return g.first == uf; });
                if (grupo == porEstado.end()) grupo = porEstado.emplace(porEstado.end(), uf, std::vector<rtl::Variant>{});
                grupo->second.push_back(n[0]);
            }
            // One manifest for each state the load is unloaded in: the
            // list's one in typing for that state, else a new one. A list of
            // no known state has its invoices on its manifest in typing.
            for (const auto& [uf, novas] : porEstado) {
                oraemu::Params e{{"ROMANEIO", p[0].Value, false}, {"UF", rtl::Variant(uf), false}};
                rtl::Variant id = engine.Execute(std::string("SELECT MAX(M.ID_MDFE) FROM KORVA_FIS.MDFE M "
                                                             " WHERE M.SEQUENCIAL_ROMANEIO = :ROMANEIO AND ") +
                                                     kMdfeEmDigitacao +
                                                     (uf.empty() ? "" : " AND M.UF_DESCARREGAMENTO_FINAL = :UF"),
                                                 e)
                                      .Rows[0][0];
                if (id.IsNullOrEmpty()) id = NovoManifesto(engine, p[0].Value, romaneio.Rows[0][0]);
                for (const auto& nfe : novas) {
                    oraemu::Params d{{"ID", id, false}, {"NFE", nfe, false}};
                    engine.Execute("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) "
                                   "SELECT NVL(MAX(ID_MDFE_DOCUMENTO), 0) + 1, :ID, :NFE FROM KORVA_FIS.MDFE_DOCUMENTO",
                                   d);
                }
                Documentos(engine, id);
                SomaTotaisMdfe(engine, id);
            }
            // Those that were in typing sum what they now carry.
            for (const auto& id : abertos) {
                Documentos(engine, id);
                SomaTotaisMdfe(engine, id);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
