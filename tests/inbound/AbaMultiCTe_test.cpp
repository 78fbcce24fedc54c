// The demo's cargo-system CT-e on company 1's "Multi CTe" tab, each run by
// "Importar Multi CTe" without a user: layout 3.00 posted on the newer
// mapping screen and dated on the CT-e's day, 4.00 taken to the older one;
// a CT-e already entered is not booked again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AbaImportacaoXML.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/DateTime.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxControls.h"

namespace {

using Aberturas::MapeamentoXMLAutomaticoV2;
using Aberturas::MapeamentoXMLAutomaticoV3;

class AbaMultiCTe : public dados_xml_teste::AbaImportacaoXML {
protected:
    std::function<MapeamentoXMLAutomaticoV3::Fabrica> v3 = Aberturas::Fabrica<MapeamentoXMLAutomaticoV3>();
    std::function<MapeamentoXMLAutomaticoV2::Fabrica> v2 = Aberturas::Fabrica<MapeamentoXMLAutomaticoV2>();
    std::vector<std::string> telas;  // the screens the posting drove, in order

    void SetUp() override {
        dados_xml_teste::AbaImportacaoXML::SetUp();
        // The real screens, each noted as the import opens it.
        Aberturas::Registra<MapeamentoXMLAutomaticoV3>([this](rtl::TComponent* o) {
            telas.push_back("V3");
            return v3(o);
        });
        Aberturas::Registra<MapeamentoXMLAutomaticoV2>([this](rtl::TComponent* o) {
            telas.push_back("V2");
            return v2(o);
        });
        AbreAba();
        f->pgPrincipal->SetActivePage(f->tsMultiCte);
        f->pgPrincipalChange(f->pgPrincipal);
        // The cargo system issued them on 18/12/2026, as their keys say.
        f->cxDataInicialMultiCTE->SetDate(rtl::EncodeDate(2026, 12, 18));
        f->cxDataFinalMultiCTE->SetDate(rtl::EncodeDate(2026, 12, 18));
        erp.Ui().Click(f->btnLocaliza);
    }
    void TearDown() override {
        FechaAba();
        Aberturas::Registra<MapeamentoXMLAutomaticoV3>(v3);
        Aberturas::Registra<MapeamentoXMLAutomaticoV2>(v2);
        dados_xml_teste::AbaImportacaoXML::TearDown();
    }
    // The newer mapping screens the workspace still owns.
    int TelasV3() const {
        int n = 0;
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(f->Components(i))) ++n;
        return n;
    }
};

constexpr const char* kCTe9937001 = "35261211222333000181570010099370011099370018";
constexpr const char* kJaCadastrada = "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema";

// The real screen, whose posting first lets another station post the same
// CT-e: that station's process has an automatic-import flag of its own,
// which this one's nested run leaves off.
class TelaComOutraEstacao : public IMapeamentoXMLAutomatico {
public:
    TelaComOutraEstacao(IMapeamentoXMLAutomatico* t, std::function<void()> outra) : t_(t), outra_(std::move(outra)) {}
    vcl::TForm* Form() override { return t_->Form(); }
    void CarregaXML(const std::string& x) override { t_->CarregaXML(x); }
    void DefineDestino(double e, const std::string& uf) override { t_->DefineDestino(e, uf); }
    void DefineChave(const std::string& c) override { t_->DefineChave(c); }
    void DefineEspecie(const std::string& e) override { t_->DefineEspecie(e); }
    void DefineFornecedor(double f) override { t_->DefineFornecedor(f); }
    void ExecutaWS(const std::string& e) override { t_->ExecutaWS(e); }
    std::string Emitente() override { return t_->Emitente(); }
    std::string Destinatario() override { return t_->Destinatario(); }
    void HabilitaDesabilitaImpostoEntradaAutomatico() override { t_->HabilitaDesabilitaImpostoEntradaAutomatico(); }
    void CarregaDadosNotaFiscal() override { t_->CarregaDadosNotaFiscal(); }
    void DefineImportacaoAutomatica(bool l) override { t_->DefineImportacaoAutomatica(l); }
    void ExecutaFormShow() override { t_->ExecutaFormShow(); }
    void DefineDatas(rtl::TDateTime e, rtl::TDateTime d) override { t_->DefineDatas(e, d); }
    void DefineCategoriaEntrada(const std::string& c) override { t_->DefineCategoriaEntrada(c); }
    void DefineContabilMultiCte(double c, double o, const std::string& dc, const std::string& dobj) override {
        t_->DefineContabilMultiCte(c, o, dc, dobj);
    }
    void Grava() override {
        outra_();
        t_->DefineImportacaoAutomatica(true);
        t_->Grava();
    }

private:
    IMapeamentoXMLAutomatico* t_;
    std::function<void()> outra_;
};

TEST_F(AbaMultiCTe, ACTeAlreadyEnteredIsNotBookedAgainAndTheRowSaysWhy) {
    int detalhes = 0;
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [&](vcl::TCustomForm& d) {
        ++detalhes;
        d.Close();
    });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    auto importa = [&](const char* chave) {
        telas.clear();
        erp.Ui().ClearLog();
        ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(chave))) << chave;
        erp.Ui().Click(f->btnImportarMultiCTE);
    };
    const std::string daChave = std::string(" WHERE CTE_CHAVE_ACESSO = '") + kCTe9937001 + "'";
    importa(kCTe9937001);
    // The row shows its note: the list offers it as imported.
    ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(kCTe9937001)));
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("SERIE_NOTA_ENTRADA").AsString(), "1");
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("DOCUMENTO_NOTA_ENTRADA").AsString(), "9937001");
    EXPECT_EQ(rtl::DateOf(f->Q_MultiCTE->FieldByName("EMISSAO_NOTA_ENTRADA").AsDateTime()),
              rtl::EncodeDate(2026, 12, 18));
    // Pressed again on the same row: no screen, no second note, the reason
    // in its error cell.
    importa(kCTe9937001);
    EXPECT_TRUE(telas.empty());
    EXPECT_EQ(detalhes, 1);
    EXPECT_EQ(Linhas(std::string("SELECT SITUACAO, VALOR_SERVICO FROM KORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") +
                     kCTe9937001 + "'"),
              std::vector<std::string>{"F|450|"});
    const std::vector<std::string> erro = Linhas("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE" + daChave);
    ASSERT_EQ(erro.size(), 1u);
    EXPECT_EQ(erro[0].rfind(kJaCadastrada, 0), 0u) << erro[0];
    EXPECT_NE(erro[0].find("Documento: 9937001"), std::string::npos) << erro[0];
    int vezes = 0;
    for (f->Q_MultiCTE->First(); !f->Q_MultiCTE->Eof(); f->Q_MultiCTE->Next())
        vezes += f->Q_MultiCTE->FieldByName("CTE_CHAVE_ACESSO").AsString() == kCTe9937001;
    EXPECT_EQ(vezes, 1);
    // The other CT-e of the list still go to their screen.
    importa("35261211222333000181570010099370021099370023");
    EXPECT_EQ(telas, std::vector<std::string>{"V2"});
    EXPECT_TRUE(erp.Ui().Shown("Valor da Distribuição Financeira não confere com os itens da nota. Item:9967003"));
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

// A CT-e the cargo system reports cancelled or denied has no fiscal effect:
// nothing is booked nor owed on it, and the row says why.
TEST_F(AbaMultiCTe, ACTeThatIsNoLongerAuthorisedIsNotBooked) {
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    const std::string daChave = std::string(" WHERE CTE_CHAVE_ACESSO = '") + kCTe9937001 + "'";
    for (const auto& [situacao, descricao] : {std::pair{"C", "Cancelada"}, std::pair{"G", "Denegada"}}) {
        erp.Exec(std::string("UPDATE KORVA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = '") + situacao + "'" + daChave);
        erp.Ui().Click(f->btnLocaliza);
        telas.clear();
        ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(kCTe9937001)));
        erp.Ui().Click(f->btnImportarMultiCTE);
        EXPECT_TRUE(telas.empty()) << situacao;
        EXPECT_EQ(Linhas(std::string("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") +
                         kCTe9937001 + "'"),
                  std::vector<std::string>{"0|"});
        EXPECT_EQ(Linhas("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE" + daChave),
                  std::vector<std::string>{std::string("Não é permitido importar o Multi Cte com situação \"") +
                                           descricao + "\"! Apenas o CTe autorizado é importado.|"});
    }
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

TEST_F(AbaMultiCTe, ACTePostedByAnotherStationMeanwhileIsBookedOnce) {
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // The first screen's posting waits while the other station imports the
    // row (its check found no note yet) and commits.
    std::unique_ptr<TelaComOutraEstacao> esta;
    bool outraEstacao = false;
    Aberturas::Registra<MapeamentoXMLAutomaticoV3>([&](rtl::TComponent* o) -> IMapeamentoXMLAutomatico* {
        if (outraEstacao) return v3(o);
        outraEstacao = true;
        esta = std::make_unique<TelaComOutraEstacao>(v3(o), [&] { erp.Ui().Click(f->btnImportarMultiCTE); });
        return esta.get();
    });
    ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(kCTe9937001)));
    const int protocolo = f->Q_MultiCTE->FieldByName("PROTOCOLO_INTEGRACAO").AsInteger();
    erp.Ui().Click(f->btnImportarMultiCTE);
    ASSERT_TRUE(outraEstacao);
    EXPECT_EQ(Linhas(std::string("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") + kCTe9937001 +
                     "'"),
              std::vector<std::string>{"F|"});
    const std::vector<std::string> erro = Linhas("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE "
                                                 "PROTOCOLO_INTEGRACAO = " + std::to_string(protocolo));
    ASSERT_EQ(erro.size(), 1u);
    EXPECT_EQ(erro[0].rfind(std::string("Erro ao importar nota 9937001 - ") + kJaCadastrada, 0), 0u) << erro[0];
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

TEST_F(AbaMultiCTe, EachLayoutOnItsScreenTheNoteOnTheDayOfTheCTe) {
    // The detail shows the posted note; the clerk closes it.
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    struct Caso {
        const char* chave;
        const char* tela;
        bool postado;  // the older screen gets no ledger account: its distribution refuses the posting
    };
    for (const Caso& c : {Caso{"35261211222333000181570010099370011099370018", "V3", true},
                          Caso{"35261211222333000181570010099370021099370023", "V2", false}}) {
        telas.clear();
        ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(c.chave))) << c.chave;
        erp.Ui().Click(f->btnImportarMultiCTE);
        EXPECT_EQ(telas, std::vector<std::string>{c.tela}) << c.chave;
        // The screen the CT-e's version was checked on goes with the run.
        EXPECT_EQ(TelasV3(), 0) << c.chave;
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr) << c.chave << ": names a freed screen";
        if (!c.postado) continue;
        EXPECT_EQ(Linhas("SELECT NVL(CTE_LOG_ERROS, '-') FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_CHAVE_ACESSO = '" +
                         std::string(c.chave) + "'"),
                  std::vector<std::string>{"-|"});
        // Emitted in the morning, entered on that day (not the day it is
        // imported): a search by dates finds it.
        EXPECT_EQ(Linhas("SELECT TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS'), TO_CHAR(DATA_ENTRADA, "
                         "'YYYY-MM-DD HH24:MI:SS') FROM KORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" +
                         std::string(c.chave) + "'"),
                  std::vector<std::string>{"2026-12-18 00:00:00|2026-12-18 00:00:00|"})
            << c.chave;
    }
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

TEST_F(AbaMultiCTe, AfterAnImportTheListSearchesEveryHeaderAgain) {
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    db::TQuery& lista = *f->Q_Nota_Entrada;
    auto pesquisaLista = [&] {
        f->pgPrincipal->SetActivePage(f->tsNotasEntrada);
        f->pgPrincipalChange(f->pgPrincipal);
        f->CkbFechadas->SetChecked(true);
        // from the CT-e's day, however far today is from it
        f->DataInicialEd->SetDate(rtl::EncodeDate(2026, 12, 18));
        erp.Ui().Click(f->btnLocaliza);
        return lista.RecordCount();
    };
    const int antes = pesquisaLista();
    ASSERT_GT(antes, 1);
    f->pgPrincipal->SetActivePage(f->tsMultiCte);
    f->pgPrincipalChange(f->pgPrincipal);
    ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant("35261211222333000181570010099370011099370018")));
    erp.Ui().Click(f->btnImportarMultiCTE);
    // The posting showed its note alone; the next search is the clerk's again.
    EXPECT_EQ(pesquisaLista(), antes + 1);
    EXPECT_TRUE(lista.Locate("NOTA_ENTRADA", rtl::Variant("9937001")));
    EXPECT_TRUE(lista.Locate("NOTA_ENTRADA", rtl::Variant("84001")));
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

TEST_F(AbaMultiCTe, ASearchLeftOnTheListDoesNotKeepTheNextImportOpen) {
    int detalhes = 0;
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [&](vcl::TCustomForm& d) {
        ++detalhes;
        d.Close();
    });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // A search that found nothing, "&Altera" on it left unsaved: the list's
    // query still carries the condition when the import lists its note.
    f->pgPrincipal->SetActivePage(f->tsNotasEntrada);
    f->pgPrincipalChange(f->pgPrincipal);
    f->Word_Search->SetText("9916002");
    erp.Ui().Click(f->btnLocaliza);
    ASSERT_TRUE(f->Q_Nota_Entrada->IsEmpty());
    erp.Ui().Click(f->B_Altera);
    const int antes = detalhes;
    f->Word_Search->SetText("");
    f->pgPrincipal->SetActivePage(f->tsMultiCte);
    f->pgPrincipalChange(f->pgPrincipal);
    erp.Ui().Click(f->btnLocaliza);
    ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant("35261211222333000181570010099370011099370018")));
    erp.Ui().Click(f->btnImportarMultiCTE);
    // Posted and closed as on a fresh workspace, then shown.
    EXPECT_EQ(Linhas("SELECT NVL(CTE_LOG_ERROS, '-') FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_CHAVE_ACESSO = "
                     "'35261211222333000181570010099370011099370018'"),
              std::vector<std::string>{"-|"});
    EXPECT_EQ(Linhas("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = "
                     "'35261211222333000181570010099370011099370018'"),
              std::vector<std::string>{"F|"});
    EXPECT_EQ(detalhes, antes + 1);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

TEST_F(AbaMultiCTe, TheOlderScreenMapsTheCFOPTheNewerOnesPostingRemembered) {
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    const char* v2 = "35261211222333000181570010099370021099370023";
    const char* v3 = "35261211222333000181570010099370011099370018";
    auto importa = [&](const char* chave) {
        erp.Ui().ClearLog();
        EXPECT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(chave))) << chave;
        erp.Ui().Click(f->btnImportarMultiCTE);
    };
    auto nota = [&](const char* chave) {
        return Linhas(std::string("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") + chave + "'");
    };
    // First: the category knows no CFOP of a CT-e yet.
    importa(v2);
    EXPECT_TRUE(erp.Ui().Shown("Existe campo Para do CFOP que deve ser informado."));
    EXPECT_TRUE(nota(v2).empty());
    // The failed run leaves nothing behind: the newer screen posts and closes.
    importa(v3);
    EXPECT_EQ(nota(v3), std::vector<std::string>{"F|"});
    EXPECT_EQ(Linhas(std::string("SELECT NVL(CTE_LOG_ERROS, '-') FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_CHAVE_ACESSO = '") +
                     v3 + "'"),
              std::vector<std::string>{"-|"});
    // Its posting remembered 5353 -> 1352 for the category: the older
    // screen now gets as far as its distribution.
    importa(v2);
    EXPECT_FALSE(erp.Ui().Shown("Existe campo Para do CFOP"));
    EXPECT_TRUE(erp.Ui().Shown("Valor da Distribuição Financeira não confere com os itens da nota. Item:9967003"));
    EXPECT_TRUE(nota(v2).empty());
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
}

}  // namespace
