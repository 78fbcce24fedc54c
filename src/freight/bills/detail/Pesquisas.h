#pragma once
// The statements of the freight screens' shared lookups.
#include <initializer_list>
#include <cstdio>
#include <string>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace freight_detail {

// The shared lookup dialogs, created on first use.
inline TF_PesquisaGlobal2& Pesquisa2() {
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    return *F_PesquisaGlobal2;
}
inline TF_PesquisaGlobal& Pesquisa() {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    return *F_PesquisaGlobal;
}

// The word-search dialog over the statement (its :WordSearch parameter);
// column `resultado` of the chosen row, Null when cancelled.
inline rtl::Variant PesquisaPorPalavra(std::initializer_list<const char*> linhas, int resultado) {
    TF_PesquisaGlobal& p = Pesquisa();
    p.Query->Close();
    p.Query->SQL().Clear();
    for (const char* l : linhas) p.Query->SQL().Add(l);
    p.ResultField = resultado;
    p.WordSearch = true;
    return p.Open();
}

// A text as an SQL literal, quotes doubled.
inline std::string Literal(const std::string& t) {
    std::string r = "'";
    for (char c : t) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

// The entities of the entity types the connected user's entity set-up lists.
inline std::string PesquisaEntidades() {
    return "SELECT /*PRG# 14960*/ DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\","
           " E.FANTASIA \"Fantasia\", E.CPF_CNPJ \"CPF / CNPJ\""
           "  FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.RELACIONAMENTO_ENTIDADE RE"
           " WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE"
           "   AND RE.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE"
           "                                 FROM KORVA_VEN.ITEM_SETUP_ENTIDADE I, KORVA_VEN.SETUP_ENTIDADE S"
           "                                WHERE I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE"
           "                                  AND S.USERNAME = " +
           Literal(U_KORVA::RetornaUsuario()) + ") ORDER BY 2";
}

// The rural properties of a party's entity (through its breeder).
inline std::string PesquisaPropriedades(double entidade) {
    char id[32];
    std::snprintf(id, sizeof id, "%.15g", entidade);
    return std::string("SELECT /*PRG# 14960*/ PR.NOME \"Propriedade\", CI.DESCRICAO \"Cidade\", CI.UF \"UF\",") +
           " PR.ID_PROPRIEDADE_RURAL \"id_propriedade_rural\""
           "  FROM KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_PEC.PECUARISTA PE, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI"
           " WHERE PE.ID_PECUARISTA = PR.ID_PECUARISTA AND PE.ID_ENTIDADE = " + id +
           "   AND CE.CEP(+) = PR.CEP AND CI.ID_CIDADE(+) = CE.CODIGO_CIDADE ORDER BY 1";
}

// The company's freight prices.
inline std::string PesquisaPrecosFrete(double empresa) {
    return "SELECT /*PRG# 14960*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\","
           " DECODE(TIPO_FRETE,1,'CARNE',2,'FARINHA',3,'SEBO') \"Tipo Frete\""
           "  FROM KORVA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = " +
           rtl::FloatToStr(empresa) + " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE";
}

// The cargo natures in use.
inline std::string PesquisaNaturezasCarga() {
    return "SELECT /*PRG# 14960*/ N.ID_NATUREZA_CARGA \"Código\", N.DESCRICAO \"Descrição\""
           "  FROM KORVA_PEC.NATUREZA_CARGA N WHERE N.Situacao <> 'I' ORDER BY 1";
}

}  // namespace freight_detail
