#pragma once
// The NF-e text of one outbound note as "Gerar NF-e" writes it, read back
// record by record: each record's fields by its name, in the text's order.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "billing/U_NFe.h"
#include "foundation/U_KORVA.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"

namespace billing_test {

struct TextoNFe {
    std::string Texto;
    std::map<std::string, std::vector<std::vector<std::string>>> Registros;
    // Field `n` of every record `registro`, empty where a record lacks it.
    std::vector<std::string> Campo(const std::string& registro, size_t n) const {
        std::vector<std::string> r;
        const auto achados = Registros.find(registro);
        if (achados == Registros.end()) return r;
        for (const auto& c : achados->second) r.push_back(c.size() > n ? c[n] : std::string());
        return r;
    }
};

// The company's town (Maringá, 87000-000) that the text's issuer needs and
// the text emitter (2) chosen.
inline void EmissorDoTexto(testsupport::ErpDatabase& erp) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'MARINGA', 'PR', 4115200);
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('87000-000', 1);
UPDATE KORVA_FIS.EMPRESA SET CEP = '87000-000';
UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2;
)");
}

// Generates the note's NF-e text into a folder of its own (removed after)
// and reads it from KORVA_MAT.ARQUIVO_TEXTO_NFE.
inline TextoNFe GeraTextoNFe(testsupport::ErpDatabase& erp, int nota, const std::string& nomePasta) {
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / (nomePasta + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + pasta.string() + "'");
    TNronf nronf{};
    nronf[1] = nota;
    auto* nfe = vcl::CreateForm<TF_NFe>(nullptr);
    nfe->Show();
    nfe->gerarNFe(nronf, 1, "F", -1, 1);
    delete nfe;
    std::filesystem::remove_all(pasta);
    TextoNFe t;
    t.Texto = erp.Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = " +
                         std::to_string(nota))
                  .AsString();
    for (size_t inicio = 0; inicio < t.Texto.size();) {
        const size_t fim = std::min(t.Texto.find_first_of("\r\n", inicio), t.Texto.size());
        const auto campos = U_KORVA::SeparaTexto(t.Texto.substr(inicio, fim - inicio), "|");
        if (!campos.empty()) t.Registros[campos[0]].push_back(campos);
        inicio = fim + 1;
    }
    return t;
}

}  // namespace billing_test
