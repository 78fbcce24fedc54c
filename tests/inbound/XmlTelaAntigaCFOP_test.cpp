// The own CFOPs a CT-e's freight row may take: the older screen narrows
// them by the carrier's first digit as for an NF-e item; the newer screen
// keeps the general list of the parties' states for a CT-e.
#include "TelaAntiga.h"

using namespace tela_antiga_teste;

namespace {

class CFOPDoCTe : public MapeiaAntiga {
protected:
    void SetUp() override {
        MapeiaAntiga::SetUp();
        // Beside the fixture's 1102 (within the state) and 2101 (across).
        erp.Script(
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (1353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'DE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (2353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'FE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (5353, 'PRESTACAO DE SERVICO DE TRANSPORTE', 'S', 'DS');");
    }
    // The CT-e's single freight row, loaded and mapped by its category.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& CTeDeUmaLinha(bool Antiga) {
        const std::string sem = Antiga ? Tira(Tira(Tira(CTe200(), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"),
                                              "<Comp>", "</Comp>")
                                       : CTe();
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t =
            Antiga ? static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(Carrega2(sem, "CTE")) : Carrega(sem, "CTE");
        t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
        t.edt_CategoriaEntrada->SetValue(71);
        t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
        return t;
    }
};

}  // namespace

// The carrier (SP) invoices an intrastate service (5353) to the company
// (MG): the older screen offers only the inbound natures beginning with 1
// and refuses a typed 2353 with the scope warning; the newer one lists the
// natures across the states and takes it.
TEST_F(CFOPDoCTe, AnIntrastateCarrierCFOPNarrowsTheOwnCFOPsOnTheOlderScreenOnly) {
    struct Caso {
        bool Antiga;
        std::vector<std::string> Oferecidos;
        bool Recusa2353;
    } casos[] = {{true, {"1102", "1353"}, true}, {false, {"2101", "2353"}, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Antiga ? "older screen" : "newer screen");
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t = CTeDeUmaLinha(c.Antiga);
        ASSERT_FALSE(t.vImpostoEntradaAutomatico);
        db::TDataSet& d = *t.RxMemoryData;
        ASSERT_GE(d.RecordCount(), 1);
        d.First();
        d.Edit();
        d.FieldByName("CfopDe").SetAsString("5353");
        t.Confere = false;
        d.FieldByName("CfopPara").SetAsString("");
        t.Confere = true;
        d.Post();

        // The CFOP "PARA" button: the list offered, the first one chosen.
        std::vector<std::string> oferecidos;
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
            p.Query->First();
            erp.Ui().Click(p.B_OK);
        });
        t.cxGrid1DBBandedTableView1Column8PropertiesButtonClick(t.cxGrid1DBBandedTableView1CfopPara, 0);
        EXPECT_EQ(oferecidos, c.Oferecidos);
        EXPECT_EQ(d.FieldByName("CfopPara").AsString(), c.Oferecidos.front());

        // 2353 typed.
        erp.Ui().ClearLog();
        d.Edit();
        if (c.Recusa2353) {
            EXPECT_THROW(d.FieldByName("CfopPara").SetAsString("2353"), rtl::EAbort);
            ASSERT_NE(erp.Ui().Last(), nullptr);
            EXPECT_EQ(erp.Ui().Last()->text,
                      "O CFOP informado 2353 está inválido para esta operação! Somente é permitido gravar CFOP de "
                      "Entrada para utilização Dentro do Estado! Por favor, verifique!");
            EXPECT_EQ(d.FieldByName("CfopPara").AsString(), c.Oferecidos.front());
        } else {
            EXPECT_NO_THROW(d.FieldByName("CfopPara").SetAsString("2353"));
            EXPECT_EQ(d.FieldByName("CfopPara").AsString(), "2353");
        }
        d.Cancel();
    }
}
