#pragma once
// The mapping screen as its openers drive it, on the ERP fixture: company 1
// in MG receives the XML binding tests' NF-e from the meat packer 300 and
// this folder's CT-e 3.00 from carrier 310.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace mapeamento_teste {

inline std::string Arquivo(const std::string& caminho) { return rtl::ReadFileText(caminho); }

// The authorised NF-e 4.00 of the binding tests, without the empty NVE
// those tests read (the schema refuses it), and the CT-e 3.00 of this
// folder.
inline std::string NFe() {
    std::string xml = Arquivo(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/nfe_v400/data/nfe_autorizada.xml");
    const std::string vazio = "\n          <NVE></NVE>";
    if (const size_t at = xml.find(vazio); at != std::string::npos) xml.erase(at, vazio.size());
    return xml;
}
inline std::string CTe() { return Arquivo(std::string(FAT_TEST_DATA_DIR) + "/cte_v300.xml"); }

// The text with its one occurrence of `de` replaced.
inline std::string Troca(std::string texto, const std::string& de, const std::string& para) {
    const size_t at = texto.find(de);
    if (at == std::string::npos || texto.find(de, at + 1) != std::string::npos) {
        ADD_FAILURE() << "trecho não encontrado uma única vez: " << de;
        return texto;
    }
    return texto.replace(at, de.size(), para);
}
// The text without the element that starts with `inicio` up to `fim`.
inline std::string Tira(std::string texto, const std::string& inicio, const std::string& fim) {
    const size_t a = texto.find(inicio);
    const size_t b = a == std::string::npos ? a : texto.find(fim, a);
    if (b == std::string::npos) {
        ADD_FAILURE() << "trecho não encontrado: " << inicio;
        return texto;
    }
    return texto.erase(a, b + fim.size() - a);
}

// One payable title of the screen's list, as the posting will read it.
struct Titulo {
    std::string Valor, NumeroDuplicata, Vencimento;
    int Sequencial = 0, Aprovado = 0, Adiantamento = 0;
    bool operator==(const Titulo&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Titulo& t) {
    return o << "{" << t.Valor << ", " << t.NumeroDuplicata << ", " << t.Vencimento << ", seq " << t.Sequencial
             << ", aprov " << t.Aprovado << ", adiant " << t.Adiantamento << "}";
}

class Mapeamento : public testsupport::ErpTest {
protected:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* tela = nullptr;

    // The notes the case posted so far stand for other documents: their
    // keys cleared, the same XML posts again (a key is booked once).
    void OutroDocumento() { erp.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL"); }

    void SetUp() override {
        erp.Script(
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'FRIGORIFICO DESTINO LTDA', 'MG');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
            "VALUES (500, 'FRIGORIFICO BOM CORTE LTDA', '12345678000190', 'SP', 1);"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, "
            "NATUREZA_ESTABELECIMENTO) VALUES (300, 500, '12345678000190', 'FRIGORIFICO BOM CORTE LTDA', 2);"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA, SIMPLES_NACIONAL) "
            "VALUES (510, 'TRANSPORTADORA FRIO SUL LTDA', '98765432000110', 'SP', 1, 1);"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL) "
            "VALUES (310, 510, '98765432000110', 'TRANSPORTADORA FRIO SUL LTDA');");
    }
    void TearDown() override {
        if (tela) tela->Free();
        testsupport::ErpTest::TearDown();
    }

    // Creates the screen and binds the document as the openers do; the kind
    // is "NFE" or "CTE".
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Abre(const std::string& xml, const std::string& especie) {
        if (!tela) tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
                       nullptr, F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        tela->DefineDestino(1, "MG");
        tela->CarregaXML(xml);
        tela->ExecutaWS(especie);
        tela->DefineEspecie(especie);
        return *tela;
    }
    // Bound and loaded.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Carrega(const std::string& xml, const std::string& especie) {
        Abre(xml, especie).CarregaDadosNotaFiscal();
        return *tela;
    }

    std::vector<Titulo> Titulos() {
        std::vector<Titulo> r;
        db::TDataSet& t = *tela->RxMTitulos;
        // The older screen's titles have no advance field: none is an advance.
        const db::TField* adiantamento = t.FindField("Adiantamento");
        for (t.First(); !t.Eof(); t.Next())
            r.push_back({t.FieldByName("Valor").IsNull() ? "" : rtl::StringReplace(rtl::FormatFloat("0.00", t.FieldByName("Valor").AsFloat()), ",", ".", {}),
                         t.FieldByName("NumeroDuplicata").AsString(), t.FieldByName("DataVencimento").AsString(),
                         int(t.FieldByName("Sequencial").AsInteger()), int(t.FieldByName("Aprovado").AsInteger()),
                         adiantamento ? int(adiantamento->AsInteger()) : 0});
        return r;
    }
};

}  // namespace mapeamento_teste
