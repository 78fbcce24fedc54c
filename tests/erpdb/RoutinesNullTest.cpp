// Every stored-routine stand-in called with Null arguments: Oracle runs a
// routine on a Null argument and answers with a Null result, no effect or
// an ORA- error of its own, never with a failed conversion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"

namespace {

using testsupport::ErpTest;

// The qualified names the stand-in sources register.
std::set<std::string> NomesRegistrados() {
    std::set<std::string> nomes;
    const std::regex nome("\"(KORVA\\w*\\.\\w+(\\.\\w+)?)\"");
    for (const auto& e : std::filesystem::recursive_directory_iterator(ERPDB_ROUTINES_DIR)) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string texto((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator m(texto.begin(), texto.end(), nome), fim; m != fim; ++m)
            if (oraemu::FindRoutine((*m)[1].str())) nomes.insert((*m)[1].str());
    }
    return nomes;
}

// The call of a routine with `n` Null arguments, as SQL or a block.
std::string Chamada(const oraemu::Routine& r, size_t n) {
    std::string args;
    for (size_t i = 0; i < n; ++i) args += i ? ", NULL" : "NULL";
    const std::string chamada = r.Name + (n ? "(" + args + ")" : std::string());
    switch (r.Kind) {
        case oraemu::RoutineKind::Function: return "SELECT " + chamada + " FROM DUAL";
        case oraemu::RoutineKind::Pipelined: return "SELECT * FROM TABLE(" + chamada + ")";
        case oraemu::RoutineKind::Procedure: break;
    }
    return "BEGIN " + chamada + "; END;";
}

class RotinasNulas : public ErpTest {
protected:
    // How a call ended: "ok", "null" (a function's Null result) or the ORA- code.
    std::string Desfecho(const std::string& sql) {
        try {
            auto r = erp.Engine().Execute(sql);
            if (r.HasResultSet && r.Rows.size() == 1 && r.Rows[0].size() == 1 && r.Rows[0][0].IsNull())
                return "null";
            return "ok";
        } catch (const oraemu::EOracleError& e) {
            return "ORA-" + std::to_string(e.Code());
        }
    }
};

TEST_F(RotinasNulas, EveryRoutineTakesNullArgumentsAsOracleDoes) {
    const auto nomes = NomesRegistrados();
    ASSERT_GT(nomes.size(), 100u);
    std::string falhas;
    for (const auto& nome : nomes) {
        const oraemu::Routine* r = oraemu::FindRoutine(nome);
        // Every argument Null, however many the routine reads.
        const std::string sql = Chamada(*r, r->Kind == oraemu::RoutineKind::Pipelined ? r->ArgCount : 8);
        try {
            Desfecho(sql);
        } catch (const std::exception& e) {
            falhas += sql + ": " + e.what() + "\n";
        }
    }
    EXPECT_EQ(falhas, "");
}

// The module's callers rely on these: a Null key gives a Null answer, and a
// Null loading list, note or order is the package's own "not found" error.
TEST_F(RotinasNulas, NullArgumentsOfTheBillingRoutines) {
    struct Caso {
        const char* sql;
        const char* desfecho;
    };
    for (const Caso& c : std::initializer_list<Caso>{
             {"SELECT KORVA_MAT.CHAVE_ACESSO_NFE(NULL, 'S') FROM DUAL", "null"},
             {"SELECT KORVA.CODIGO_UF_IBGE(NULL) FROM DUAL", "null"},
             {"SELECT KORVA_FIN.DATA_LIQUIDACAO(NULL) FROM DUAL", "null"},
             {"BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(NULL); END;", "ORA-20001"},
             {"BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(NULL); END;", "ORA-20001"},
             {"BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(NULL, 1); END;", "ORA-20001"},
             {"BEGIN KORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(NULL, NULL); END;", "ORA-20001"},
         })
        EXPECT_EQ(Desfecho(c.sql), c.desfecho) << c.sql;
}

}  // namespace
