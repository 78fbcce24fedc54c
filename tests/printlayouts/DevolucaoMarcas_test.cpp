// The change tags of the return layouts' statements, where each form puts
// them: the write-back block's BEGIN and UPDATEs, the number's select, the
// rural-property query, and the plants' wrapped item query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Devolucoes.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Brastel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Grevik.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Mirvak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Bexlun.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Dovrak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Trondel.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

class Marcas : public Devolucoes {
protected:
    void SetUp() override {
        Devolucoes::SetUp();
        erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrOk); });
    }
};

TEST_F(Marcas, EachFormTagsTheStatementsItsTextTags) {
    const std::string propriedade = "nvl(endereco,'0') endereco";
    const struct {
        const char* nome;
        void (*rotina)(rtl::TComponent*, rdprint::TRDprint*);
        int empresa;
        bool dialogo;
        std::vector<std::string> tem, naoTem;
    } casos[] = {
        {"dovrak", U_Impressao_Nota_Devolucao_Vantor_Dovrak::ImpressaoNotaDevolucaoVantorDovrak, 1, false,
         {" BEGIN  /*PRG#7920*/\n", "\n  UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE  \n", "\n UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA \n",
          "select /*PRG#7920*/ " + propriedade},
         {"UPDATE /*PRG#7920*/"}},
        {"mirvak", U_Impressao_Nota_Devolucao_Mirvak::ImpressaoNotaDevolucaoMirvak, 1, true,
         {" BEGIN  \n", "\n  UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE  \n", "\n UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA \n",
          "select " + propriedade, "SELECT /*PRG#6214*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE"},
         {"UPDATE /*PRG#6214*/", "select /*PRG#6214*/"}},
        {"grevik", U_Impressao_Nota_Devolucao_Grevik::ImpressaoNotaDevolucaoGrevik, 1, true,
         {"\n UPDATE /*PRG#7595*/ KORVA_VEN.DEVOLUCAO_CLIENTE  \n", "\n UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA \n"},
         {"UPDATE /*PRG#7595*/ KORVA_MAT"}},
        {"trondel", U_Impressao_Nota_Devolucao_Vantor_Trondel::ImpressaoNotaDevolucaoVantorTrondel, 7, false,
         {" BEGIN /*PRG #7956*/ \n", "\n  UPDATE /*PRG #7956*/ KORVA_VEN.DEVOLUCAO_CLIENTE  \n",
          "\n UPDATE /*PRG #7956*/ KORVA_MAT.NOTA_SAIDA_SEQUENCIA \n", "select " + propriedade,
          "SELECT I.*,        COUNT(1) Over() QTD_ITENS   FROM(         \n"
          "SELECT /*PRG #7956*/ DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,"},
         {"select /*PRG #7956*/ nvl", "SELECT /*PRG #7956*/ I.*"}},
        {"bexlun", U_Impressao_Nota_Devolucao_Vantor_Bexlun::ImpressaoNotaDevolucaoVantorBexlun, 7, false,
         {" BEGIN /*PRG #7956*/ \n", "select " + propriedade,
          "SELECT /*PRG #7956*/ DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,"},
         {"select /*PRG #7956*/ nvl", "SELECT /*PRG #7956*/ I.*"}},
        {"brastel", U_Impressao_Nota_Devolucao_Brastel::ImpressaoNotaDevolucaoBrastel, 1, false,
         {"Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; ",
          "Select /*PRG #6470*/ Max(sequencia_nota) + 1 proxima_nota "},
         {"Begin /*PRG"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Cria({.id = 1, .notaEntrada = 4101, .empresa = c.empresa});
        Chaves({1});
        Tela()->MostraDevolucao(1);
        const RegistroSql sql(erp);
        Roda(c.rotina, c.dialogo);
        for (const std::string& t : c.tem) EXPECT_TRUE(sql.Tem(t)) << t;
        for (const std::string& t : c.naoTem) EXPECT_FALSE(sql.Tem(t)) << t;
    }
}

}  // namespace
}  // namespace devolucoes_test
