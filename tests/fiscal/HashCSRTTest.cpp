// The responsible technician's hash that the NF-e, CT-e and MDF-e texts
// carry when the company sends it: the SHA-1 of the company's CSRT followed
// by the document's own access key, in standard Base64, as the schemas take
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NFeEnvioFixture.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/StringList.h"

namespace {

// The expected hashes were worked out apart from the module, with Python's
// hashlib and base64 over kCsrt followed by each key.
constexpr const char* kCsrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
constexpr const char* kChaveNFe = "35240112345678000190550010000210001100210002";
constexpr const char* kChaveCTe = "35240112345678000190570010000215001200215000";
constexpr const char* kChaveMDFe = "35240112345678000190580010000217001000217004";

class HashCSRT : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        erp.Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01', "
                             "HASH_CSRT_RESP_TECNICO = '") + kCsrt +
                 "', CNPJ_RESP_TECNICO = '55666777000188', NOME_RESP_TECNICO = 'SUPORTE KORVA', "
                 "EMAIL_RESP_TECNICO = 'suporte@korva.com.br', FONE_RESP_TECNICO = '1133335555'");
        // The NF-e carries the fields from the technical note that brought them.
        erp.Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
                 "DATA_VIGENCIA) VALUES ('2020.005', '55', 1.20, 'H', TO_DATE('01/01/2024', 'DD/MM/YYYY'))");
    }

    // The value of the line `campo` of a text, "(none)" without one.
    static std::string Campo(const std::vector<std::string>& linhas, const std::string& campo) {
        const auto l = std::find_if(linhas.begin(), linhas.end(),
                                    [&](const std::string& s) { return s.rfind(campo + "=", 0) == 0; });
        return l == linhas.end() ? "(none)" : l->substr(campo.size() + 1);
    }

    std::vector<std::string> NFe() {
        fiscaltest::TNotaTeste n;
        Nota(n);
        // A key of a fixed month, the note issued in it.
        erp.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '") + kChaveNFe +
                 "', DATA_EMISSAO = TO_DATE('15/01/2024 10:00', 'DD/MM/YYYY HH24:MI'), "
                 "DATA_SAIDA_ENTRADA = TO_DATE('15/01/2024 10:00', 'DD/MM/YYYY HH24:MI') WHERE ID_NOTA_FISCAL = 21000");
        TNFe nfe;
        nfe.id_nota = n.id;
        f->montarTX2NFe(nfe);
        textoNFe = nfe.NFe->Text();
        return Linhas(*nfe.NFe);
    }

    std::vector<std::string> CTe() {
        erp.Exec(std::string("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, MODELO, "
                             "SITUACAO, VERSAO_MODAL, CHAVE_ACESSO, DATA_EMISSAO) VALUES (21500, 1, 21500, 1, '57', 'D', "
                             "'4.00', '") + kChaveCTe + "', SYSDATE)");
        TCTe cte;
        cte.id_cte = 21500;
        cte.chave_acesso = kChaveCTe;  // as the sending sets it from the selection
        f->montarTX2CTe(cte);
        return Linhas(*cte.CTe);
    }

    std::vector<std::string> MDFe() {
        erp.Exec(std::string("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE, SERIE, NUMERO_MDFE, "
                             "FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO) VALUES (21700, 1, 'D', 1, 21700, 1, '") +
                 kChaveMDFe + "', SYSDATE)");
        TMDFe mdfe;
        mdfe.id_mdfe = 21700;
        f->montarTX2MDFe(mdfe, 7);
        return Linhas(*mdfe.MDFe);
    }

    std::string textoNFe;
};

TEST_F(HashCSRT, EachDocumentCarriesTheBase64OfTheSha1OfTheCsrtAndItsOwnKey) {
    struct Caso {
        const char* documento;
        std::function<std::vector<std::string>()> monta;
        const char* idCsrt;
        const char* hash;
        const char* esperado;
        const char* id;  // the one stored id "01" in the digits of the layout
    };
    const std::vector<Caso> casos = {
        {"NF-e", [&] { return NFe(); }, "IDCSRT_ZD08", "HASHCSRT_ZD09", "leM6eu3JNB20uKkU5l6ICA73SEc=", "01"},
        {"CT-e", [&] { return CTe(); }, "IDCSRT_475", "HASHCSRT_476", "WqVCmJfQ9Fwi/CyHvAjLgxN2Pqo=", "001"},
        {"MDF-e", [&] { return MDFe(); }, "IDCSRT_183", "HASHCSRT_184", "tezBLI3dxBcZm570+t1gc+qJj+w=", "001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        const std::vector<std::string> l = c.monta();
        EXPECT_EQ(Campo(l, c.idCsrt), c.id);
        EXPECT_EQ(Campo(l, c.hash), c.esperado);
    }
    // The NF-e with its hash passes the layout's schema and is signed.
    try {
        EXPECT_FALSE(f->spdNFe->AssinarNota(f->spdNFe->ConverterLoteParaXml(textoNFe)).empty());
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }

    // Stored with three digits, the NF-e still takes its two.
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET ID_CSRT_RESP_TECNICO = '001'");
    TNFe outra;
    outra.id_nota = 21000;
    f->montarTX2NFe(outra);
    EXPECT_EQ(Campo(Linhas(*outra.NFe), "IDCSRT_ZD08"), "01");

    // A company that does not send the hash writes neither field.
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0");
    TCTe cte;
    cte.id_cte = 21500;
    cte.chave_acesso = kChaveCTe;
    f->montarTX2CTe(cte);
    const std::vector<std::string> sem = Linhas(*cte.CTe);
    EXPECT_EQ(Campo(sem, "IDCSRT_475") + Campo(sem, "HASHCSRT_476"), "(none)(none)");
}

}  // namespace
