// The payment modality form: the bank tab of the paying bank, what the show
// sequence clears and defaults, the Banrisul PIX refusals on save, the party
// defaults of the display refresh and the slip fields cut by the bar-code
// layout of the bank registry.
#include <pty.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TituloPagarFixture.h"
#include "inbound/LarguraColunas.h"
#include "support/Travas.h"
#include "cport/CPort.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "foundation/U_KORVA.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCGrids.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"

namespace payables_test {
namespace {

using Detalhe_ = TF_Titulo_Pagar_Detalhe;
using Forma = TF_Titulo_Pagar_Detalhe_Modalidade;
using rtl::Variant;

vcl::TDBEdit* Caixa(Forma& f, const char* campo);

// The data control of the field, of type T, that the clerk can reach on
// the form as it stands.
template <class T>
T* Alcancavel(Forma& f, const char* campo) {
    for (int i = 0; i < f.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(f.Components(i)); c && c->DataField() == campo && vcl::ScriptedUi::Reachable(c))
            return c;
    return nullptr;
}

class ModalidadePagamento : public TituloPagar {
protected:
    void SetUp() override {
        TituloPagar::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT 1, 'BANCO DO BRASIL' FROM DUAL UNION ALL SELECT 33, 'SANTANDER' FROM DUAL
  UNION ALL SELECT 41, 'BANRISUL' FROM DUAL UNION ALL SELECT 104, 'CAIXA' FROM DUAL UNION ALL SELECT 341, 'ITAU' FROM DUAL
  UNION ALL SELECT 356, 'REAL' FROM DUAL UNION ALL SELECT 399, 'HSBC' FROM DUAL UNION ALL SELECT 409, 'UNIBANCO' FROM DUAL
  UNION ALL SELECT 422, 'SAFRA' FROM DUAL UNION ALL SELECT 637, 'SOFISA' FROM DUAL UNION ALL SELECT 745, 'CITIBANK' FROM DUAL
  UNION ALL SELECT 748, 'SICREDI' FROM DUAL UNION ALL SELECT 756, 'SICOOB' FROM DUAL;
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (237, 'BRADESCO', 'CNAB 240');
UPDATE KORVA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'c:\remessa', LEIAUTE_PAGFOR = NVL(LEIAUTE_PAGFOR, 'CNAB 400')
  WHERE CODIGO_BANCO <> 104;
UPDATE KORVA_FIS.EMPRESA SET CGC = '55.666.777/0001-88', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1;
UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '0912', DIGITO_AGENCIA = '1',
  CONTA_CORRENTE_FORNECEDOR = '45120', DIGITO_CONTA_CORRENTE = '3' WHERE CODIGO_FORNECEDOR = 70;
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (5, 237, 'BOLETO', 1);
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (6, 237, 'BOLETO VALOR EM DUAS PARTES', 0);
INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ID_TIPO_CODBAR, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, TIPO)
  SELECT 1, 237, 5, 1, 'CODIGO_BANCO', 'Banco', 1, 3, 0 FROM DUAL UNION ALL
  SELECT 2, 237, 5, 2, 'MOEDA', 'Moeda', 4, 1, 0 FROM DUAL UNION ALL
  SELECT 3, 237, 5, 3, 'VALOR_DOCUMENTO', 'Valor ''Documento''', 10, 10, 0 FROM DUAL UNION ALL
  SELECT 4, 237, 5, 4, 'CAMPO_LIVRE', 'Campo Livre', 20, 10, 0 FROM DUAL UNION ALL
  SELECT 5, 237, 5, 5, 'CAMPO_LIVRE', 'Campo Livre', 30, 15, 0 FROM DUAL UNION ALL
  SELECT 6, 237, 5, 1, 'NOSSO_NUMERO', 'Nosso Número', 2, 6, 1 FROM DUAL UNION ALL
  SELECT 7, 237, 6, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 4, 0 FROM DUAL UNION ALL
  SELECT 8, 237, 6, 2, 'VALOR_DOCUMENTO', 'Valor', 14, 6, 0 FROM DUAL
)");
    }
    Forma& F() { return *F_Titulo_Pagar_Detalhe_Modalidade; }
    // A modality stored through the detail's query as the form stores one.
    void Grava(Detalhe_& d, int banco, const char* modalidade, const std::function<void(db::TDataSet&)>& ajusta = {}) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(modalidade);
        m.FieldByName("VALOR").SetAsFloat(10);
        if (ajusta) ajusta(m);
        m.Post();
        m.ApplyUpdates();
        m.CommitUpdates();
    }
    // The form shown over the current modality as the detail shows it.
    void Mostra(Forma& f) { f.FormShow(&f); }
    std::string Abas(Forma& f) {
        std::string r;
        for (int i = 0; i < f.PageControl1->PageCount(); ++i)
            if (f.PageControl1->Pages(i)->TabVisible()) r += f.PageControl1->Pages(i)->Name() + " ";
        return r;
    }
    std::string Campo(Detalhe_& d, const char* c) { return d.Q_Titulo_Modalidade->FieldByName(c).AsString(); }
    // The form opened by the user over the current modality, edited, with
    // its paying bank's exit run (the layout and the tab); left discarding.
    void NaForma(Detalhe_& d, const std::function<void(Forma&, db::TQuery&)>& naForma) {
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            db::TQuery& m = *f.MainTable;
            m.Edit();
            f.DBEdit2Exit(f.DBEdit2);
            naForma(f, m);
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton2);
    }
    // The lookup dialog's next opening: the row of that code chosen (Null:
    // cancelled); how many rows it offered.
    void Escolhe(const char* coluna, const Variant& codigo) {
        auto linhas = std::make_shared<int>(-1);
        ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [linhas, coluna, codigo](TF_PesquisaGlobal& p) {
            *linhas = p.Query->RecordCount();
            if (!codigo.IsNull() && p.Query->Locate(coluna, codigo))
                p.SetModalResult(vcl::mrOk);
            else
                p.SetModalResult(vcl::mrCancel);
        });
        linhas_ = linhas;
    }
    int Oferecidas() const { return linhas_ ? *linhas_ : -1; }
    // A new modality entered as the clerk enters one: the detail's add
    // button, what `preenche` types and chooses on the form, then "Grava".
    void NovaPelaForma(Detalhe_& d, const std::function<void(Forma&)>& preenche) {
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            preenche(f);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone()) << Ultima();
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ASSERT_TRUE(ui().Click(d.SpeedButton1));
    }
    // Each field typed into its edit, which the clerk reaches (on the page,
    // when one is given).
    void Digita(Forma& f, vcl::TWinControl* pagina, std::initializer_list<std::pair<const char*, const char*>> campos) {
        for (const auto& [campo, texto] : campos) {
            vcl::TDBEdit* e = Caixa(f, campo);
            ASSERT_TRUE(e) << campo;
            if (pagina) {
                EXPECT_EQ(e->Parent(), pagina) << campo;
            }
            EXPECT_TRUE(ui().Type(e, texto)) << campo;
        }
    }
    // The rows of a query, each as its values followed by a blank (null: empty).
    std::vector<std::string> Linhas(const std::string& sql) {
        std::vector<std::string> r;
        for (const auto& linha : Rows(sql)) {
            std::string t;
            for (const Variant& v : linha) t += (v.IsNull() ? "" : v.AsString()) + " ";
            r.push_back(t);
        }
        return r;
    }
    // A new modality of the paying bank, or the stored one, prepared, then
    // the drop-down's item chosen by the user.
    void EscolheItem(db::TQuery& m, vcl::TDBComboBox* combo, bool nova, int banco, int indice,
                     const std::function<void(db::TDataSet&)>& prepara) {
        m.Cancel();
        if (nova) {
            m.Insert();
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        } else {
            m.Edit();
        }
        prepara(m);
        combo->SetItemIndex(-1);
        ui().Select(combo, indice);
    }
    std::shared_ptr<int> linhas_;
};

TEST_F(ModalidadePagamento, ThePayingBankShowsItsTabAlone) {
    const struct {
        int banco;
        const char* leiaute;
        const char* abas;
    } casos[] = {
        {237, "", "TabBradesco "},         {237, "CNAB 240", "TabBradescoCNAB240 "}, {399, "", "TabHSBC "},
        {1, "", "TabBrasil "},             {356, "", "TabReal "},                    {409, "", "TabUnibanco "},
        {745, "", "TabCitibank "},         {341, "", "TabItau "},                    {33, "", "TabSantander "},
        {756, "", "TbSSicoob "},           {637, "", "tabSofisa "},                  {41, "", "tabBanrisul "},
        {422, "", "tabSafra "},            {748, "", "TabSicredi "},                 {104, "", ""},
        {0, "", ""},
    };
    Exec("INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
         " VALUES (41, '45', 'Transferências via PIX')");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheet4));
        Forma& f = F();
        f.MainTable = d.Q_Titulo_Modalidade;
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        for (const auto& c : casos) {
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
            f.leiaute_pagfor = c.leiaute;
            f.V_ModalidadePagamento = "01";
            f.MostraTabBanco();
            EXPECT_EQ(Abas(f), c.abas) << c.banco << " " << c.leiaute;
            // The choice forgets the last cleared form; a new modality of the
            // newer banks is then cleared for its form (Safra has no "01").
            const bool limpa = c.banco == 41 || c.banco == 637 || c.banco == 748 || c.banco == 756;
            EXPECT_EQ(f.V_ModalidadePagamento, limpa ? m.FieldByName("MODALIDADE_PAGAMENTO").AsString() : "") << c.banco;
            // The per-bank lists are read for the banks whose forms come from the database.
            EXPECT_EQ(f.Q_ModalidadePagFor->Active() && f.Q_ModalidadePagFor->RecordCount() == 1, c.banco == 41) << c.banco;
            f.Q_ModalidadePagFor->Close();
        }
        m.Cancel();
        // No open record, no tab.
        d.Q_Titulo_Modalidade->Close();
        f.MostraTabBanco();
        EXPECT_EQ(Abas(f), "");
        d.Q_Titulo_Modalidade->Open();
    });
}

TEST_F(ModalidadePagamento, ShowingAModalityClearsAndDefaultsItByItsState) {
    const double k = Cria("T-1");
    auto pix = [](db::TDataSet& m) {
        m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1);
        m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("777");
        m.FieldByName("TIPO_CHAVE").SetAsString("02");
        m.FieldByName("CHAVE_PIX").SetAsString("a@b.com");
        m.FieldByName("PIX_QRCODE").SetAsString("QR");
        m.FieldByName("FINALIDADE_DOC").SetAsString("01");
        m.FieldByName("TIPO_CONTA").SetAsString("1");
    };
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        Grava(d, 104, "47", pix);
        // Edited: the account and the key go, the QR code stays.
        m.Edit();
        Mostra(F());
        EXPECT_TRUE(m.FieldByName("CONTA_CORRENTE_FORNECEDOR").IsNull());
        EXPECT_TRUE(m.FieldByName("CHAVE_PIX").IsNull());
        EXPECT_EQ(Campo(d, "PIX_QRCODE"), "QR");
        EXPECT_EQ(F().leiaute_pagfor, "");  // bank 104 has no layout
        m.Cancel();
        // New: the same values stay, the empty account columns take the supplier's.
        m.Insert();
        pix(m);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("47");
        m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").Clear();
        m.FieldByName("DIGITO_CONTA_FORNECEDOR").Clear();
        Mostra(F());
        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "777");
        EXPECT_EQ(Campo(d, "CHAVE_PIX"), "a@b.com");
        // The registry keeps the agency as a number: its leading zero is gone.
        EXPECT_EQ(Campo(d, "CODIGO_AGENCIA_FORNECEDOR"), "912");
        EXPECT_EQ(Campo(d, "DIGITO_CONTA_FORNECEDOR"), "3");
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "1");
        EXPECT_EQ(F().NovoCodBanco.AsInteger(), 1);
        EXPECT_TRUE(F().B_Novo->Enabled());
        EXPECT_TRUE(F().B_AtualizaCadForn->Enabled());
        EXPECT_FALSE(F().DBEdit19->ReadOnly);
        // A 237 record in edit takes the layout it was stored with.
        m.Cancel();
        Grava(d, 237, "01");
        m.Close();
        m.Open();
        m.Last();
        m.Edit();
        Mostra(F());
        EXPECT_EQ(F().leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(Abas(F()), "TabBradescoCNAB240 ");
        m.Cancel();
        // Closed inbound invoice: nothing can be changed or saved.
        d.v_nota_entrada_fechado = true;
        m.Edit();
        Mostra(F());
        EXPECT_FALSE(F().B_Grava->Enabled());
        EXPECT_FALSE(F().DBEdit2->Enabled());
        EXPECT_TRUE(F().edtCodBarBradesco->ReadOnly);
        m.Cancel();
        // Opened by the user: the amount takes no typing, so closing with a save keeps it.
        ui().AnswerTo("Dados alterados", vcl::mrYes);
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            EXPECT_FALSE(f.DBEdit1->Enabled());
            ui().Type(f.DBEdit1, "99");
            ui().Click(f.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton2);
        auto valores = Rows("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 237");
        ASSERT_EQ(valores.size(), 1u);
        EXPECT_EQ(valores[0][0].AsFloat(), 10);
        d.v_nota_entrada_fechado = false;
    });
}

TEST_F(ModalidadePagamento, AFavouredPartysAccountIsTakenAndLocked) {
    FavorecidoDaConta();
    const double k = Cria("T-1", 10, 100, [](db::TQuery& q) { q.FieldByName("CODIGO_FAVORECIDO").SetAsInteger(74); });
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "JOAO DA SILVA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "529.982.247-25");
        EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), "F");
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "237");
        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "98765");
        EXPECT_EQ(Campo(d, "DIGITO_AGENCIA_FORNECEDOR"), "5");
        EXPECT_FALSE(F().B_AtualizaCadForn->Enabled());
        EXPECT_FALSE(F().psqBancoBB1 && F().psqBancoBB1->Enabled());
        EXPECT_TRUE(F().dbCcFornBB->ReadOnly);
        EXPECT_EQ(F().dbCcFornBB->Color, vcl::clBtnFace);
        EXPECT_FALSE(F().DBEdit1->ReadOnly);  // the value is still the user's
        m.Cancel();
    });
}

// A payee is a holder of one of the title's supplier's accounts: another
// supplier typed over takes the payee and its account away, so the next
// modality is paid into the new supplier's own account; the same supplier
// typed again keeps them.
TEST_F(ModalidadePagamento, AnotherSupplierTakesThePayeeAndItsAccountAway) {
    FavorecidoDaConta();
    erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (75, 'FORNECEDOR SETENTA E CINCO', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE, CODIGO_BANCO,
  CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE)
  VALUES (75, 'FORNECEDOR SETENTA E CINCO', '66.666.666/0001-66', 'J', 'A', 75, 104, '0400', '2', '77001', '9')
)");
    const char* const kFavorecido[] = {"CODIGO_FAVORECIDO", "RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV",
                                       "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV", "CODIGO_BANCO_FAVORECIDO_CCE",
                                       "TIPO_PESSOA_FAVORECIDO_CCE", "CONTA_FAVORECIDO_CCE", "DIGITO_CONTA_FAVORECIDO_CCE",
                                       "AGENCIA_FAVORECIDO_CCE", "DIGITO_AGENCIA_CCE"};
    Detalhe(0, [&](Detalhe_& d) {
        db::TQuery& t = *d.MainTable;
        // numbered and due: "Ad&iciona" saves the title first
        t.FieldByName("NUMERO_TITULO").SetAsString("NF-75");
        for (const char* c : {"DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO"}) t.FieldByName(c).SetAsDateTime(Dia(18));
        ui().Type(d.DBEdit2, "70");
        ui().Type(d.DBEdit7, "100");
        ui().Focus(d.DBEdit1);
        ui().SelectPage(d.PageControl1, d.tbFavorecido);
        ui().Type(d.edtFavorecido, "74");
        ui().Focus(d.DBEdit1);
        ASSERT_EQ(t.FieldByName("CONTA_FAVORECIDO_CCE").AsString(), "98765");
        ui().Type(d.DBEdit2, "70");
        ui().Focus(d.DBEdit1);
        EXPECT_EQ(t.FieldByName("CODIGO_FAVORECIDO").AsInteger(), 74);
        EXPECT_EQ(t.FieldByName("RAZAO_FAVORECIDO").AsString(), "JOAO DA SILVA");
        EXPECT_EQ(t.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE").AsInteger(), 237);
        ui().Type(d.DBEdit2, "75");
        ui().Focus(d.DBEdit1);
        EXPECT_EQ(t.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR SETENTA E CINCO");
        for (const char* c : kFavorecido) EXPECT_TRUE(t.FieldByName(c).IsNull()) << c;
        bool abriu = false;
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            abriu = true;
            f.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
            f.DBEdit2Exit(f.DBEdit2);
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "104");
            EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "77001");
            EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR SETENTA E CINCO");
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton1);
        EXPECT_TRUE(abriu) << Ultima();
    });
}

// The form lives with the detail and serves its every title: a favoured
// party's locks end with the modality of its title.
TEST_F(ModalidadePagamento, AFavouredPartysLocksDoNotReachTheNextTitlesModality) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (74, 'JOAO DA SILVA', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE)
  VALUES (74, 'JOAO DA SILVA', '529.982.247-25', 'F', 'A', 74)
)");
    const double a = Cria("A-1", 10, 100, [](db::TQuery& q) { q.FieldByName("CODIGO_FAVORECIDO").SetAsInteger(74); });
    const double b = Cria("B-1");
    // "Ad&iciona" on the title's modality tab.
    auto adiciona = [&](double chave, const std::function<void(Forma&)>& naForma) {
        Detalhe(chave, [&](Detalhe_& d) {
            ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
                naForma(f);
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            });
            ui().SelectPage(d.PageControl1, d.TabSheet4);
            ui().Click(d.SpeedButton1);
        });
    };
    testsupport::Travas fresca;
    adiciona(b, [&](Forma& f) { fresca = testsupport::LeTravas(&f); });
    Detalhe(a, [&](Detalhe_& d) {
        Grava(d, 1, "01");
        NaForma(d, [&](Forma& f, db::TQuery&) {
            EXPECT_TRUE(f.dbCcFornBB->ReadOnly);
            EXPECT_FALSE(f.psqBancoBB1->Enabled());
        });
    });
    adiciona(b, [&](Forma& f) {
        EXPECT_EQ(testsupport::Diferencas(fresca, testsupport::LeTravas(&f)), "");
        EXPECT_FALSE(f.dbeCodBancoForn->ReadOnly);
    });
}

// A title without a favoured party opens the payee account for the bank's
// own rules to lock: the locks its payment form sets on show stay.
TEST_F(ModalidadePagamento, AStoredPaymentFormKeepsItsPayeeLocksOnATitleWithoutFavouredParty) {
    const double k = Cria("T-1");
    const struct {
        const char* nome;
        int banco;
        const char* modalidade;
        std::function<void(db::TDataSet&)> ajusta;
        // The locked lookup buttons and account edits, by the form they are read on.
        std::function<std::vector<vcl::TSpeedButton*>(Forma&)> botoes;
        std::function<std::vector<vcl::TDBEdit*>(Forma&)> contas;
    } casos[] = {
        {"Santander 01", 33, "01", {}, [](Forma& f) { return std::vector<vcl::TSpeedButton*>{f.psqBancoSantander1}; },
         [](Forma&) { return std::vector<vcl::TDBEdit*>{}; }},
        {"Real 01", 356, "01", {}, [](Forma& f) { return std::vector<vcl::TSpeedButton*>{f.psqBancoReal1}; },
         [](Forma&) { return std::vector<vcl::TDBEdit*>{}; }},
        {"Banrisul 45 by phone key", 41, "45",
         [](db::TDataSet& r) {
             r.FieldByName("TIPO_CHAVE").SetAsString("01");
             r.FieldByName("CHAVE_PIX").SetAsString("51999998888");
             r.FieldByName("FINALIDADE_DOC").SetAsString("01");
         },
         [](Forma& f) { return std::vector<vcl::TSpeedButton*>{f.btnBanrisulBancoFornecedor}; },
         [](Forma& f) {
             return std::vector<vcl::TDBEdit*>{f.edtBanrisulBancoFornecedor, f.edtBanrisulAgenciaFornecedor,
                                               f.edtBanrisulDigitoAgenciaFornecedor, f.edtBanrisulContaCorrenteFornecedor,
                                               f.edtBanrisulDigitoContaCorrenteFornecedor};
         }},
    };
    Detalhe(k, [&](Detalhe_& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            Grava(d, c.banco, c.modalidade, c.ajusta);
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(static_cast<double>(c.banco))));
            bool aberta = false;
            ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
                aberta = true;
                // The clerk's pick of bank 237 in the lookup, were it open.
                for (vcl::TSpeedButton* b : c.botoes(f)) {
                    EXPECT_FALSE(b->Enabled()) << b->Name();
                    Escolhe("Código", Variant(237.0));
                    ui().Click(b);
                    EXPECT_NE(f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR").AsString(), "237") << b->Name();
                }
                for (vcl::TDBEdit* e : c.contas(f)) EXPECT_TRUE(e->ReadOnly) << e->Name();
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            });
            ui().SelectPage(d.PageControl1, d.TabSheet4);
            ui().Click(d.SpeedButton2);
            EXPECT_TRUE(aberta);
        }
    });
}

TEST_F(ModalidadePagamento, TheDisplayRefreshFillsThePartiesTheShownPanelsCarry) {
    const double k = Cria("T-1", 10, 100, [](db::TQuery& q) {
        q.FieldByName("CGC_FORNECEDOR").SetAsString("11.111.111/0001-11");
        q.FieldByName("TIPO_PESSOA_FORNECEDOR").SetAsString("J");
    });
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        auto nova = [&](int banco) {
            m.Insert();
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        };
        // Itaú: payer from the title's company, drawer as the payee.
        nova(341);
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("FAVORECIDO");
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("123");
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_PAGADOR"), "FRIGORIFICO UM");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_PAGADOR"), "55.666.777/0001-88");
        EXPECT_EQ(Campo(d, "TIPO_PESSOA_PAGADOR"), "J");
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_SACADOR"), "FAVORECIDO");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_SACADOR"), "123");
        EXPECT_TRUE(F().Q_EmpresaLocal->Active());
        m.Cancel();
        // An Itaú row in edit keeps the payer it has.
        Grava(d, 341, "01", [](db::TDataSet& r) { r.FieldByName("RAZAO_SOCIAL_PAGADOR").SetAsString("OUTRO PAGADOR"); });
        m.Last();
        m.Edit();
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_PAGADOR"), "OUTRO PAGADOR");
        m.Cancel();
        // HSBC: no bank rules, the supplier as payee on the tab itself.
        nova(399);
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "11.111.111/0001-11");
        m.Cancel();
        // Sicredi's payee is not emptied by the refresh.
        nova(748);
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("QUEM FOR");
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("999");
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "QUEM FOR");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "999");
        m.Cancel();
        // Banco do Brasil on a tax form, which hides its payee panels: the
        // supplier's name and number copied by the old Bradesco's and the
        // others' steps do not stay.
        nova(1);
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("SOBRA");
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("888");
        m.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("F");
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("16");
        F().MostraTabBanco();
        EXPECT_FALSE(F().pnlFavorecidoBB->Visible());
        EXPECT_TRUE(m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").IsNull());
        EXPECT_TRUE(m.FieldByName("CNPJ_CPF_FAVORECIDO").IsNull());
        EXPECT_TRUE(m.FieldByName("TIPO_PESSOA_FAVORECIDO").IsNull());
        // Shown again by a credit form, it takes the supplier's name and number.
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
        F().MostraTabBanco();
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "11.111.111/0001-11");
        m.Cancel();
    });
}

TEST_F(ModalidadePagamento, BanrisulRefusesPixWithoutItsFormTypeOrKey) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)
  SELECT 41, '01', 'Crédito em Conta' FROM DUAL UNION ALL SELECT 41, '45', 'Transferências via PIX' FROM DUAL;
)");
    const double k = Cria("T-1");
    const char* const somentePix = "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"";
    // A new modality: the form chosen in the drop-down (0 "Crédito em Conta"
    // 01, 1 "Transferências via PIX" 45), the clearing house the user clicks
    // (the PIX transfer's is set by the display), the key typed.
    const struct {
        const char* nome;
        int forma;
        int camara;  // 0 DOC, 1 TED, 2 PIX; -1 no click
        int tipo;    // -1 none
        const char* chave;
        const char* mensagem;     // "" when saved
        const char* compensacao;  // the clearing house the record holds
    } casos[] = {
        {"PIX with 01", 0, 2, -1, "", somentePix, "009"},
        {"45 without type", 1, -1, -1, "x",
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique",
         "009"},
        {"45 e-mail without key", 1, -1, 1, "  ",
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique",
         "009"},
        {"45 bank data without key", 1, -1, 4, "", "", "009"},
        {"45 random key", 1, -1, 3, "abc-123", "", "009"},
        {"TED with 01", 0, 1, -1, "", "", "018"},
        {"DOC with 01", 0, 0, -1, "", "", "700"},
    };
    auto itemDe = [](const std::string& v) { return v == "700" ? 0 : v == "018" ? 1 : v == "009" ? 2 : -1; };
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 41, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            for (const auto& c : casos) {
                SCOPED_TRACE(c.nome);
                ui().ClearLog();
                m.Cancel();
                m.Insert();
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
                m.FieldByName("VALOR").SetAsFloat(1);
                m.FieldByName("FINALIDADE_DOC").SetAsString("01");
                ASSERT_TRUE(ui().Select(f.cmbBanrisulModalidade, c.forma));
                if (c.camara >= 0) {
                    // The click writes the item's value; the refused PIX stays chosen.
                    ASSERT_TRUE(ui().Select(f.rgpBanrisulCamaraCompensacao, c.camara));
                    EXPECT_EQ(ui().Shown(somentePix), c.camara == 2);
                }
                EXPECT_EQ(Campo(d, "CODIGO_COMPENSACAO"), c.compensacao);
                EXPECT_EQ(f.rgpBanrisulCamaraCompensacao->ItemIndex(), itemDe(c.compensacao));
                if (c.tipo == 4) m.FieldByName("TIPO_CHAVE").SetAsString("05");
                if (c.tipo >= 0 && c.tipo < 4) m.FieldByName("TIPO_CHAVE").SetAsString("0" + std::to_string(c.tipo + 1));
                m.FieldByName("CHAVE_PIX").SetAsString(c.chave);
                ui().ClearLog();
                ui().Act([&] { f.Grava(); });
                const bool gravou = m.State() == db::dsBrowse;
                EXPECT_EQ(gravou, std::string(c.mensagem).empty());
                if (*c.mensagem) {
                    ASSERT_TRUE(ui().Last());
                    EXPECT_EQ(ui().Last()->caption, ".:: Opção Não Disponível ::.");
                    EXPECT_EQ(ui().Last()->text, c.mensagem);
                    EXPECT_EQ(m.State(), db::dsInsert);  // the form keeps the row open
                } else {
                    EXPECT_EQ(Scalar("SELECT CODIGO_COMPENSACAO FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                                     "ID_TITULO_PAGAR_MODALIDADE = " +
                                     Campo(d, "ID_TITULO_PAGAR_MODALIDADE"))
                                  .AsString(),
                              c.compensacao);
                }
            }
            m.Cancel();
            // Each stored row shows its clearing house, and showing one asks nothing.
            ui().ClearLog();
            int linhas = 0;
            for (m.First(); !m.Eof(); m.Next(), ++linhas) {
                SCOPED_TRACE(Campo(d, "CODIGO_COMPENSACAO"));
                EXPECT_EQ(f.rgpBanrisulCamaraCompensacao->ItemIndex(), itemDe(Campo(d, "CODIGO_COMPENSACAO")));
            }
            EXPECT_EQ(linhas, 5);
            // A PIX transfer turned into another form keeps its PIX clearing house: refused.
            ASSERT_TRUE(m.Locate("MODALIDADE_PAGAMENTO", Variant("45")));
            m.Edit();
            ASSERT_TRUE(ui().Select(f.cmbBanrisulModalidade, 0));
            EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "01");
            EXPECT_EQ(f.rgpBanrisulCamaraCompensacao->ItemIndex(), 2);
            ui().Act([&] { f.Grava(); });
            EXPECT_EQ(Ultima(), somentePix);
            EXPECT_EQ(m.State(), db::dsEdit);
            m.Cancel();
            // So is a row an older version stored so: shown without a word, refused on saving.
            ui().ClearLog();
            Grava(d, 41, "01", [](db::TDataSet& r) { r.FieldByName("CODIGO_COMPENSACAO").SetAsString("009"); });
            const Variant antiga = m.FieldByName("ID_TITULO_PAGAR_MODALIDADE").Value();
            m.First();
            ASSERT_TRUE(m.Locate("ID_TITULO_PAGAR_MODALIDADE", antiga));
            EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "01");
            EXPECT_FALSE(ui().Last());
            EXPECT_EQ(f.rgpBanrisulCamaraCompensacao->ItemIndex(), 2);
            m.Edit();
            ui().Act([&] { f.Grava(); });
            EXPECT_EQ(Ultima(), somentePix);
            EXPECT_EQ(m.State(), db::dsEdit);
        });
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 41").AsInteger(), 6);
}

TEST_F(ModalidadePagamento, TheLayoutCutsTheCodeIntoTheRecordAndTheGridWritesBack) {
    const double k = Cria("T-1", 10, 123.45);
    const std::string codigo = "2379" "55555" "0000012345" "AAAAAAAAAA" "BBBBBBBBBBBBBBB";
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        Forma& f = F();
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        m.FieldByName("MOEDA").SetAsString("7");
        m.FieldByName("VALOR").SetAsFloat(123.45);
        f.leiaute_pagfor = "CNAB 240";
        Mostra(f);
        // One digit short: the message names both lengths, the record stays, the grid is built.
        ui().ClearLog();
        f.edtCodBarBradesco->SetText(codigo.substr(0, 43));
        ui().Act([&] { f.SetarCodBarraBoleto(); });
        ASSERT_TRUE(ui().Last());
        EXPECT_EQ(ui().Last()->text,
                  "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                  "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 43 posições.");
        EXPECT_EQ(Campo(d, "MOEDA"), "7");
        ASSERT_TRUE(f.Q_Grid->Active());
        EXPECT_EQ(f.Q_Grid->RecordCount(), 4);  // distinct description and column pairs
        // The whole code: value in cents, the free field in two pieces.
        f.edtCodBarBradesco->SetText(codigo);
        f.SetarCodBarraBoleto();
        EXPECT_EQ(Campo(d, "CODIGO_BANCO"), "237");
        EXPECT_EQ(Campo(d, "MOEDA"), "9");
        EXPECT_DOUBLE_EQ(m.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
        EXPECT_EQ(Campo(d, "CAMPO_LIVRE"), "AAAAAAAAAABBBBBBBBBBBBBBB");
        // The grid shows the record; a quote in a description shows as typed.
        std::map<std::string, std::string> grade;
        for (f.Q_Grid->First(); !f.Q_Grid->Eof(); f.Q_Grid->Next())
            grade[f.Q_Grid->FieldByName("DESCRICAO_CAMPO").AsString()] = f.Q_Grid->FieldByName("VALOR_CAMPO").AsString();
        EXPECT_EQ(grade["Valor 'Documento'"], "123,45");  // the plant's decimal comma
        EXPECT_EQ(grade["Campo Livre"], "AAAAAAAAAABBBBBBBBBBBBBBB");
        EXPECT_EQ(grade["Banco"], "237");
        // No row can be added.
        EXPECT_THROW(f.Q_Grid->Append(), rtl::EAbort);
        // A grid edit reaches the record when the grid scrolls...
        f.Q_Grid->First();
        while (f.Q_Grid->FieldByName("NOME_CAMPO").AsString() != "MOEDA") f.Q_Grid->Next();
        f.Q_Grid->Edit();
        f.Q_Grid->FieldByName("VALOR_CAMPO").SetAsString("0");
        f.Q_Grid->Post();
        f.Q_Grid->First();
        EXPECT_EQ(Campo(d, "MOEDA"), "0");
        // ...and every row on save.
        f.Q_Grid->Last();
        while (f.Q_Grid->FieldByName("NOME_CAMPO").AsString() != "CODIGO_BANCO") f.Q_Grid->Prior();
        f.Q_Grid->Edit();
        f.Q_Grid->FieldByName("VALOR_CAMPO").SetAsString("341");
        f.Q_Grid->Post();
        m.FieldByName("CODIGO_BANCO").SetAsInteger(1);
        ui().Act([&] { m.Post(); });
        EXPECT_EQ(m.State(), db::dsBrowse) << Ultima();
        EXPECT_EQ(Campo(d, "CODIGO_BANCO"), "341");
        m.CancelUpdates();
        // The digitable-line layout (kind 1) for both the split and the grid.
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        Mostra(f);
        f.rgTipoLayoutBradesco->SetItemIndex(1);
        f.edtCodBarBradesco->SetText("X123456Y");
        f.SetarCodBarraBoleto();
        EXPECT_EQ(Campo(d, "NOSSO_NUMERO"), "123456");
        ASSERT_EQ(f.Q_Grid->RecordCount(), 1);
        EXPECT_EQ(f.Q_Grid->FieldByName("DESCRICAO_CAMPO").AsString(), "Nosso Número");
        // A value cut in two pieces keeps its cents.
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(6);
        f.rgTipoLayoutBradesco->SetItemIndex(0);
        f.edtCodBarBradesco->SetText(codigo);
        f.SetarCodBarraBoleto();
        EXPECT_DOUBLE_EQ(m.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        // A piece that is no number is the conversion's error; the grid is rebuilt.
        f.rgTipoLayoutBradesco->SetItemIndex(0);
        f.edtCodBarBradesco->SetText(std::string(codigo).replace(9, 10, "00000ABCDE"));
        EXPECT_THROW(f.SetarCodBarraBoleto(), rtl::Exception);
        EXPECT_EQ(f.Q_Grid->RecordCount(), 4);
        m.Cancel();
    });
}

TEST_F(ModalidadePagamento, TheConstantListsHoldTheirRows) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Forma& f = F();
        auto gps = erp.Rows(f.SQL_TipoDocUnb);
        ASSERT_EQ(gps.size(), 76u);
        EXPECT_EQ(f.SQL_TipoDocUnb.find("/*PRG #6018 */"), f.SQL_TipoDocUnb.find("SELECT ") + 7);
        std::map<std::string, int> porTipo;
        std::string anterior;
        for (auto& r : gps) {
            EXPECT_LE(anterior, r[2].AsString());  // ordered by the identifier type
            anterior = r[2].AsString();
            ++porTipo[anterior];
        }
        EXPECT_EQ(porTipo, (std::map<std::string, int>{{"1", 4}, {"2", 13}, {"3", 30}, {"6", 12}, {"7", 12}, {"8", 3}, {"9", 2}}));
        auto filiais = erp.Rows(f.SQL_FilialCitiBank);
        ASSERT_EQ(filiais.size(), 11u);
        EXPECT_EQ(filiais[7][0].AsString(), "010");
        EXPECT_EQ(filiais[7][1].AsString(), "CURITUBA");
        auto boleto = erp.Rows(f.SQL_Boleto);
        ASSERT_EQ(boleto.size(), 1u);
        EXPECT_EQ(boleto[0][1].AsString(), "/*VALOR_CAMPO*/");
        (void)d;
    });
}

TEST_F(ModalidadePagamento, TheFixedListBanksInnerTabsCarryTheirCaptions) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Forma& f = F();
        // The tax tab's caption ends in a blank but on Banco do Brasil.
        const struct {
            vcl::TPageControl* paginas;
            const char* titulos;
        } casos[] = {
            {f.pgFormaLancBB, "Crédito em Conta Corrente|Liquidação de Títulos em Carteira de Cobrança|Tributo|"},
            {f.pgFormaLancReal, "Crédito em Conta Corrente|Liquidação de Títulos em Carteira de Cobrança|Tributo |Ipva|"},
            {f.pgFormaLancUnb, "Crédito em Conta Corrente|Liquidação de Títulos em Carteira de Cobrança|Tributo |"},
            {f.pgFormaLancCtb, "Crédito em Conta Corrente|Liquidação de Títulos em Carteira de Cobrança|"},
            {f.pgFormaLancItau, "Crédito em Conta Corrente|Liquidação de Títulos em Carteira de Cobrança|Tributo |Ipva|Pix|"},
            {f.pgFormaLancSantander, "Crédito em Conta Corrente|Liquidação de Títulos em Carteira de Cobrança|Tributo |Ipva|"
                                     "Contas e Tributos com Código de Barras|"},
            {f.pgFormaLancBradesco, "Crédito em Conta Corrente|Contas e Tributos com Código de Barras|"
                                    "Liquidação de Títulos em Carteira de Cobrança|Tributo |Ipva|Pix|"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.paginas->Name());
            std::string titulos;
            for (int i = 0; i < c.paginas->PageCount(); ++i) titulos += c.paginas->Pages(i)->Caption() + "|";
            EXPECT_EQ(titulos, c.titulos);
        }
        (void)d;
    });
}

// Bradesco CNAB 240 in the screen's font: each inner tab shows its caption
// whole (a tab is its text and 24 pixels, beside the bar's scroll buttons),
// and each service type of the slip page has its column (a radio's circle
// and gap take 30 pixels) inside its page.
TEST_F(ModalidadePagamento, BradescoCnab240ShowsItsInnerTabsAndRadiosWhole) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        largura_teste::FonteDaTela tela;
        Forma& f = F();
        vcl::TPageControl* pc = f.pgFormaLancBradesco;
        for (int i = 0; i < pc->PageCount(); ++i) {
            const std::string titulo = pc->Pages(i)->Caption();
            EXPECT_LE(vcl::ScreenTextWidth(pc, titulo) + 24 + 40, pc->Width) << titulo;
        }
        vcl::TDBRadioGroup* g = f.rgTipoServicoDupBradesco;
        ASSERT_EQ(g->Parent(), f.TabDupBancariaBradesco);
        EXPECT_LE(g->Left + g->Width, pc->Width - 4);
        const int coluna = (g->Width - 16) / std::max(g->Columns, 1);
        for (int i = 0; i < g->Items.Count(); ++i)
            EXPECT_LE(vcl::ScreenTextWidth(g, g->Items[i]) + 30, coluna) << g->Items[i];
        (void)d;
    });
}

// Every radio group of the dialog is as tall as its rows of buttons under
// its caption need, stays inside its parent and has no sibling starting
// inside it: Itaú's eleven service types in three columns are four rows.
TEST_F(ModalidadePagamento, EveryRadioGroupHoldsItsRowsClearOfTheControlsBelow) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Forma& f = F();
        EXPECT_EQ(f.rgTipoServicoItau->Items.Count(), 11);
        EXPECT_GE(f.rgTipoServicoItau->Height, vcl::RadioGroupHeight(11, 3));
        for (int i = 0; i < f.ComponentCount(); ++i) {
            auto* g = dynamic_cast<vcl::TCustomRadioGroup*>(f.Components(i));
            if (!g || !g->Parent()) continue;
            SCOPED_TRACE(g->Name());
            // A row squeezed by two pixels of the button's 19 still shows its text whole.
            const int linhas = vcl::RadioGroupHeight(g->Items.Count(), g->Columns) - 18;
            EXPECT_GE(g->Height, 18 + linhas / 19 * 17);
            const vcl::TWinControl* pai = g->Parent();
            if (dynamic_cast<const vcl::TPanel*>(pai) && pai->Align == vcl::alNone) {
                EXPECT_LE(g->Top + g->Height, pai->Height) << pai->Name();
            }
            for (int j = 0; j < pai->ControlCount(); ++j) {
                const vcl::TControl* c = pai->Controls(j);
                // A control in the group's very place is its alternative, shown in its stead.
                if (c == g || c->Align != vcl::alNone ||
                    (dynamic_cast<const vcl::TCustomRadioGroup*>(c) && c->Left == g->Left && c->Top == g->Top))
                    continue;
                EXPECT_FALSE(c->Left >= g->Left && c->Left < g->Left + g->Width && c->Top >= g->Top &&
                             c->Top < g->Top + g->Height)
                    << c->Name();
            }
        }
        (void)d;
    });
}

// The captions of `pai` named from `prefixo` that run into a control to
// their right on the same row ("caption / control").
std::vector<std::string> RotulosSobrepostos(const vcl::TWinControl* pai, const std::string& prefixo) {
    std::vector<std::string> r;
    for (int i = 0; i < pai->ControlCount(); ++i) {
        auto* l = dynamic_cast<vcl::TLabel*>(pai->Controls(i));
        if (!l || l->Name().rfind(prefixo, 0) != 0) continue;
        const int fim = l->Left + vcl::ScreenTextWidth(l, l->Caption());
        for (int j = 0; j < pai->ControlCount(); ++j) {
            vcl::TControl* c = pai->Controls(j);
            if (c != l && c->Left > l->Left && c->Top < l->Top + l->Height && c->Top + c->Height > l->Top && fim > c->Left)
                r.push_back(l->Name() + " / " + c->Name());
        }
    }
    return r;
}

// The IPVA pages caption the exercise with its format; the tax pages' FGTS
// panel captions both the identification and the social-connectivity seal,
// in the screen's font inside the panel; the reference number names the
// tax. Every caption ends before the next field starts.
TEST_F(ModalidadePagamento, TheIpvaAndTaxPagesCaptionTheirFieldsClearOfTheNextField) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Forma& f = F();
        for (const auto& [pagina, sufixo] : {std::pair{f.TabIpvaReal, ""}, std::pair{f.TabIpvaSantander, "Santander_"}}) {
            SCOPED_TRACE(pagina->Name());
            auto* rotulo = dynamic_cast<vcl::TLabel*>(f.FindComponent(std::string("lbl_ipva_") + sufixo + "EXERCICIO"));
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->Parent(), pagina);
            EXPECT_EQ(rotulo->Caption(), "Exercício/Ano Base (AAAA)");
            EXPECT_EQ(RotulosSobrepostos(pagina, "lbl_ipva_"), std::vector<std::string>{});
        }
        largura_teste::FonteDaTela tela;
        for (vcl::TPanel* p : {f.pnlFGTSBB, f.pnlFGTSReal, f.pnlFGTSUnb, f.pnlFGTSItau, f.pnlFGTSSantander, f.pnlFGTSBradesco}) {
            SCOPED_TRACE(p->Name());
            std::vector<std::string> rotulos;
            for (int i = 0; i < p->ControlCount(); ++i) {
                vcl::TControl* c = p->Controls(i);
                if (auto* l = dynamic_cast<vcl::TLabel*>(c)) {
                    rotulos.push_back(l->Caption());
                    EXPECT_LE(l->Left + vcl::ScreenTextWidth(l, l->Caption()), p->Width) << l->Caption();
                }
                EXPECT_LE(c->Left + c->Width, p->Width) << c->Name();
            }
            EXPECT_EQ(rotulos, (std::vector<std::string>{"Identificação do FGTS", "Lacre Conectividade Social"}));
            EXPECT_EQ(RotulosSobrepostos(p, "lbl_"), std::vector<std::string>{});
        }
        for (vcl::TPanel* p : {f.pnlNumReferenciaItau, f.pnlNumReferenciaBradesco}) {
            auto* l = dynamic_cast<vcl::TLabel*>(f.FindComponent("lbl_" + p->Name()));
            ASSERT_NE(l, nullptr) << p->Name();
            EXPECT_EQ(l->Caption(), "Nº Referência (Tributo)") << p->Name();
            EXPECT_LE(l->Left + vcl::ScreenTextWidth(l, l->Caption()), p->Width) << p->Name();
        }
        (void)d;
    });
}

TEST_F(ModalidadePagamento, TheDetailsButtonsOpenTheFormAndReturnModeSavesWithoutATransaction) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 341, "01");
        d.Q_Titulo_Modalidade->First();
        bool aberta = false;
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            aberta = true;
            EXPECT_EQ(Abas(f), "TabItau ");
            EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL_PAGADOR").AsString(), "FRIGORIFICO UM");
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton2);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(Scalar("SELECT RAZAO_SOCIAL_PAGADOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE").IsNull());
        // Banrisul by the user: "PIX" as clearing house refuses the credit form and keeps the row open.
        Grava(d, 41, "01");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(41.0)));
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            EXPECT_EQ(Abas(f), "tabBanrisul ");
            ui().Select(f.rgpBanrisulCamaraCompensacao, "PIX");
            ui().Click(f.B_Grava);
            EXPECT_EQ(Ultima(), "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
            EXPECT_FALSE(f.ModalDone());
            EXPECT_EQ(f.MainTable->State(), db::dsEdit);
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().Click(d.SpeedButton2);
        // The grid's menu repeats the buttons: Enter modifies the row.
        ASSERT_EQ(d.DBGrid3->PopupMenu, d.PopupMenu3);
        bool pelaTecla = false;
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            pelaTecla = true;
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        EXPECT_TRUE(d.PopupMenu3->IsShortCut(vcl::ShortCut(vcl::VK_RETURN, {})));
        EXPECT_TRUE(pelaTecla);
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(341.0)));
        // Return mode: "&Novo" off, "&Grava" posts and applies in the caller's transaction.
        Browse().utiliza_devolucao = 1;
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            EXPECT_FALSE(f.B_Novo->Enabled());
            f.MainTable->FieldByName("VALOR").SetAsFloat(7);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        erp.Database().StartTransaction();
        ui().Click(d.SpeedButton2);
        EXPECT_TRUE(erp.Database().InTransaction());
        erp.Database().Rollback();
        Browse().utiliza_devolucao = 0;
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE").AsFloat(), 10);
}

TEST_F(ModalidadePagamento, ThePayingBanksExitNamesItTakesThePayeeBankAndShowsTheTab) {
    Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO) VALUES (77, 'SEM LEIAUTE', 'c:\\r')");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        Forma& f = F();
        Grava(d, 1, "01", [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1); });
        Mostra(f);
        const struct {
            const char* nome;
            bool novo;
            int banco;
            Variant bancoFornecedor;  // typed before the exit
            const char* esperado;     // payee bank after it
            const char* abas;
            const char* mensagem;
        } casos[] = {
            {"new, no payee bank: the supplier's", true, 237, Variant(), "341", "TabBradescoCNAB240 ", ""},
            {"new, typed payee bank kept", true, 41, Variant(237.0), "237", "tabBanrisul ", ""},
            {"stored row gets its stored payee bank back", false, 341, Variant(237.0), "1", "TabItau ", ""},
            {"no payment files", true, 104, Variant(), "341", "", "Banco não Localizado! Por favor, verifique!"},
            {"no layout", true, 77, Variant(), "341", "", "Banco não Localizado! Por favor, verifique!"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            ui().ClearLog();
            if (c.novo) m.Insert(); else { m.First(); m.Edit(); }
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(c.bancoFornecedor);
            ui().Act([&] { f.DBEdit2Exit(f.DBEdit2); });
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), c.esperado);
            EXPECT_EQ(Abas(f), c.abas);
            EXPECT_EQ(Ultima(), c.mensagem);
            if (!*c.mensagem) {
                EXPECT_FALSE(m.FieldByName("BANCO_MODALIDADE").IsNull());
                EXPECT_FALSE(m.FieldByName("BANCO_CREDITO").AsString().empty());
            } else {
                // Named only when it takes payment files.
                EXPECT_EQ(m.FieldByName("BANCO_MODALIDADE").IsNull(), c.banco == 104);
            }
            m.Cancel();
        }
        EXPECT_EQ(f.leiaute_pagfor, "");
        // The payee bank of the supplier's entity when the supplier names none.
        Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 70");
        Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, ATIVA)"
             " VALUES (9, 70, 41, '1', '2', 1)");
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
        f.DBEdit2Exit(f.DBEdit2);
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "41");
        EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "BANRISUL");
        EXPECT_EQ(f.leiaute_pagfor, "CNAB 400");
        m.Cancel();
    });
}

// A valid slip of bank 237 as bar code and as digitable line, and bills of
// segment 2 (third digit 6: modulus 10; 8: modulus 11) and of segment 6.
const char* const kCodigo237 = "23798980000000500000912090000123456700012340";
const char* const kLinha237 = "23790912069000012345667000123405898000000050000";
const char* const kConta6 = "82620000001507500012026031512345678901234567";
const char* const kConta8 = "82800000002000000012026032012345678901234567";
const char* const kSegmento6 = "86600000001000000010000202603101234567890123";
const char* const kAntesEmissao = "82600000001507500012026010112345678901234567";

TEST_F(ModalidadePagamento, TheSlipPagesPayeeBankTakesItsDefaultTypeOnlyWhenTheBankChanged) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "31", [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237); });
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabBradescoCNAB240 ");
            // Every slip page's type box holds a seven-digit key whole, its
            // lookup button and description after it.
            int caixas = 0;
            for (int i = 0; i < f.ComponentCount(); ++i) {
                auto* tipo = dynamic_cast<vcl::TDBEdit*>(f.Components(i));
                if (!tipo || tipo->DataField() != "ID_TIPO_CODBAR") continue;
                ++caixas;
                EXPECT_GE(tipo->Width, vcl::ScreenTextWidth(tipo, "9964201") + 8) << tipo->Name();
                for (int j = 0; j < tipo->Parent()->ControlCount(); ++j) {
                    vcl::TControl* c = tipo->Parent()->Controls(j);
                    if (c != tipo && c->Left >= tipo->Left && c->Top < tipo->Top + tipo->Height &&
                        c->Top + c->Height > tipo->Top) {
                        EXPECT_GE(c->Left, tipo->Left + tipo->Width) << tipo->Name() << " / " << c->Name();
                    }
                }
            }
            EXPECT_GT(caixas, 10);
            const struct {
                const char* nome;
                Variant novoCodBanco, tipo;
                const char* esperado;
                const char* descricao;
            } casos[] = {
                {"no type yet: the default", Variant(237.0), Variant(), "5", "BOLETO"},
                {"same bank: the chosen type stays", Variant(237.0), Variant(6.0), "6", "BOLETO VALOR EM DUAS PARTES"},
                {"another bank: its default over the chosen one", Variant(341.0), Variant(6.0), "5", "BOLETO"},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.nome);
                f.NovoCodBanco = c.novoCodBanco;
                m.FieldByName("ID_TIPO_CODBAR").SetValue(c.tipo);
                ui().Focus(f.dbtCodBancoFornBradesco);
                ui().Focus(f.edtCodBarBradesco);
                EXPECT_EQ(m.FieldByName("ID_TIPO_CODBAR").AsString(), c.esperado);
                EXPECT_EQ(f.lblTipoCodBarBradesco->Caption(), c.descricao);
                EXPECT_EQ(f.lblBancoFornBradesco->Caption(), "BRADESCO");
                EXPECT_EQ(f.NovoCodBanco.AsString(), "237");
            }
            // An unknown bank is told and kept; no bank at all stops at the type.
            ui().ClearLog();
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(999);
            ui().Act([&] { f.dbtCodBancoFornBradesco->OnExit(f.dbtCodBancoFornBradesco); });
            EXPECT_TRUE(ui().Shown("Banco não encontrado. Verifique!"));
            EXPECT_EQ(f.lblBancoFornBradesco->Caption(), "");
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "999");
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
            ui().Act([&] { f.dbtCodBancoFornBradesco->OnExit(f.dbtCodBancoFornBradesco); });
            EXPECT_EQ(Ultima(), "Informe o banco do fornecedor/pagamento para continuar!");
            EXPECT_EQ(f.ActiveControl(), f.dbtCodBancoFornBradesco);
        });
        // Sicredi: a bank without default type takes the type away.
        Grava(d, 748, "31", [](db::TDataSet& r) {
            r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
            r.FieldByName("ID_TIPO_CODBAR").SetAsInteger(6);
        });
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(748.0)));
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            f.DBEd_TipoCodBarSicrediExit(f.DBEd_TipoCodBarSicredi);
            EXPECT_EQ(f.LblTipoCodigoBarraSicredi->Caption(), "BOLETO VALOR EM DUAS PARTES");
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(748);
            f.DBEdt_CodBancoFornSicrediExit(f.DBEdt_CodBancoFornSicredi);
            EXPECT_TRUE(m.FieldByName("ID_TIPO_CODBAR").IsNull());
            EXPECT_EQ(f.LblTipoCodigoBarraSicredi->Caption(), "");
            EXPECT_EQ(f.LblBancoFornSicredi->Caption(), "SICREDI");
        });
    });
}

TEST_F(ModalidadePagamento, TypeExitsLookupsAndF3FollowTheirKind) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 1, "31", [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237); });
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabBrasil ");
            // The lookup offers only the payee bank's types and runs the exit.
            Escolhe("Código", Variant(6.0));
            f.psqTipoCodBarBB->OnClick(f.psqTipoCodBarBB);
            EXPECT_EQ(Oferecidas(), 2);
            EXPECT_EQ(Campo(d, "ID_TIPO_CODBAR"), "6");
            EXPECT_EQ(f.lblTipoCodBarBB->Caption(), "BOLETO VALOR EM DUAS PARTES");
            // Cancelled: nothing changes.
            Escolhe("Código", Variant());
            f.psqTipoCodBarBB->OnClick(f.psqTipoCodBarBB);
            EXPECT_EQ(Campo(d, "ID_TIPO_CODBAR"), "6");
            // A type of another bank has no description; the grid is still rebuilt.
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
            f.dbtTipoCodBarBBExit(f.dbtTipoCodBarBB);
            EXPECT_EQ(f.lblTipoCodBarBB->Caption(), "");
            // No payee bank: the warning, the focus to the bank, no lookup.
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
            ui().ClearLog();
            ui().Act([&] { f.dbtTipoCodBarBBExit(f.dbtTipoCodBarBB); });
            EXPECT_EQ(Ultima(), "Informe o banco do fornecedor/pagamento para continuar!");
            EXPECT_EQ(ui().Last()->caption, ".:: Advertência ::.");
            EXPECT_EQ(f.ActiveControl(), f.dbtCodBancoFornBB);
            Escolhe("Código", Variant(5.0));
            f.psqTipoCodBarBB->OnClick(f.psqTipoCodBarBB);
            EXPECT_EQ(Oferecidas(), -1);
            EXPECT_EQ(f.ActiveControl(), f.dbtCodBancoFornBB);
            ui().Unused();
            // The payee-bank lookup of a credit page writes the code and names it.
            Escolhe("Código", Variant(33.0));
            f.psqBancoBB1->OnClick(f.psqBancoBB1);
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "33");
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "SANTANDER");
            // F3 per row: unconditional on most credit pages, with the button on Banco Real's.
            const struct {
                const char* nome;
                vcl::TDBEdit* edit;
                vcl::TSpeedButton* botao;
                bool abre;
            } f3[] = {
                {"BB credit, button disabled", f.dbeCodBancoForn, f.psqBancoBB1, true},
                {"Real credit, button disabled", f.dbeCodBancoFornReal, f.psqBancoReal1, false},
                {"BB slip, edit enabled", f.dbtCodBancoFornBB, f.psqBancoBB, true},
                {"Sicredi credit, button disabled", f.Edt_CredioBancoFornecedorSicredi, f.SpB_CredioBancoFornecedorSicredi,
                 false},
            };
            for (const auto& c : f3) {
                SCOPED_TRACE(c.nome);
                c.botao->SetEnabled(false);
                Escolhe("Código", Variant());
                vcl::Word tecla = vcl::VK_F3;
                c.edit->OnKeyDown(c.edit, tecla, {});
                EXPECT_EQ(Oferecidas() >= 0, c.abre);
                c.botao->SetEnabled(true);
            }
        });
        // Sicredi (T3): an empty type only rebuilds; a type without bank warns on the type edit.
        Grava(d, 748, "31");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(748.0)));
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
            ui().ClearLog();
            f.DBEd_TipoCodBarSicrediExit(f.DBEd_TipoCodBarSicredi);
            EXPECT_EQ(Ultima(), "");
            m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
            ui().Act([&] { f.DBEd_TipoCodBarSicrediExit(f.DBEd_TipoCodBarSicredi); });
            EXPECT_EQ(Ultima(), "Informe o banco do fornecedor/pagamento para continuar!");
            EXPECT_EQ(f.ActiveControl(), f.DBEd_TipoCodBarSicredi);
        });
    });
}

TEST_F(ModalidadePagamento, TheCreditPagesExitsNameThePayeeBankByKind) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 1, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            auto sai = [&](vcl::TDBEdit* e, const Variant& banco) {
                m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(banco);
                m.FieldByName("CODIGO_COMPENSACAO").SetAsString("018");
                m.FieldByName("BANCO_CREDITO").SetAsString("ANTES");
                ui().ClearLog();
                ui().Act([&] { e->OnExit(e); });
            };
            // Banco do Brasil: bank 1 empties the clearing house; an empty bank does nothing.
            sai(f.dbeCodBancoForn, Variant(1.0));
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "BANCO DO BRASIL");
            EXPECT_TRUE(m.FieldByName("CODIGO_COMPENSACAO").IsNull());
            sai(f.dbeCodBancoForn, Variant(341.0));
            EXPECT_EQ(Campo(d, "CODIGO_COMPENSACAO"), "018");
            sai(f.dbeCodBancoForn, Variant());
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "ANTES");
            // C1 clears the name for an empty bank.
            sai(f.dbeCodBancoFornItau, Variant());
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "");
            // DDA: the bar-code panel for a slip of another bank than 237.
            sai(f.DBEdit115, Variant(341.0));
            EXPECT_TRUE(f.Panel14->Visible());
            sai(f.DBEdit115, Variant(237.0));
            EXPECT_FALSE(f.Panel14->Visible());
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "BRADESCO");
            // C3 and C4: an unknown bank is refused with its own text and loses its name.
            sai(f.DBEdit156, Variant(999.0));
            EXPECT_EQ(Ultima(), "Banco do Fornecedor não Localizado! Por favor, verifique!");
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "");
            sai(f.Edt_CredioBancoFornecedorSicredi, Variant(999.0));
            EXPECT_EQ(Ultima(), "Banco do fornecedor não localizado! Por favor, verifique.");
            sai(f.edtSafraBancoFornecedor, Variant(422.0));
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "SAFRA");
            // Bradesco CNAB 240: told, kept.
            sai(f.dbeCodBancoFornBradesco, Variant(999.0));
            EXPECT_EQ(Ultima(), "Banco não encontrado. Verifique!");
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "999");
        });
    });
}

TEST_F(ModalidadePagamento, AStoredModalityWithAnUnknownPayeeBankOpensToBeCorrected) {
    const char* const aviso = "Banco do Fornecedor não Localizado! Por favor, verifique!";
    auto avisos = [&] {
        int n = 0;
        for (const std::string& t : ui().Texts()) n += t == aviso;
        return n;
    };
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 756, "01", [](db::TDataSet& m) { m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(260); });
        d.Q_Titulo_Modalidade->First();
        bool aberta = false;
        ui().ClearLog();
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            aberta = true;
            // told once, the show run to its end, the bank box there to correct
            EXPECT_EQ(avisos(), 1);
            EXPECT_EQ(Abas(f), "TbSSicoob ");
            EXPECT_EQ(f.MainTable->State(), db::dsEdit);
            EXPECT_DOUBLE_EQ(f.NovoCodBanco.AsFloat(), 260);
            ASSERT_TRUE(vcl::ScriptedUi::Reachable(f.DBEdit156));
            EXPECT_EQ(f.DBEdit156->Text(), "260");
            // leaving the box, or saving from it, still stops on the unknown bank
            ASSERT_TRUE(ui().Focus(f.DBEdit156));
            ui().ClearLog();
            ui().Focus(f.DBEdit2);
            EXPECT_EQ(avisos(), 1);
            EXPECT_EQ(f.ActiveControl(), f.DBEdit156);
            ui().ClearLog();
            ui().Click(f.B_Grava);
            EXPECT_EQ(avisos(), 1);
            EXPECT_FALSE(f.ModalDone());
            // corrected in the box, the modality is saved
            ui().Focus(f.DBEdit156);
            f.DBEdit156->SelectAll();
            ASSERT_TRUE(ui().Type(f.DBEdit156, "341"));
            ui().ClearLog();
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone()) << Ultima();
            EXPECT_EQ(avisos(), 0);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton2);
        EXPECT_TRUE(aberta);
    });
    EXPECT_EQ(Scalar("SELECT CODIGO_BANCO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE").AsInteger(), 341);
}

TEST_F(ModalidadePagamento, ASlipCodeIsCheckedByItsPagesFormsAndHandedToTheSlipFields) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "31", [](db::TDataSet& r) {
            r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
            r.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        });
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabBradescoCNAB240 ");
            const std::string linhaCopiada = "23790.91206 90000.123456 67000.123405 8 98000000050000";
            const struct {
                const char* nome;
                const char* forma;
                int leiaute;  // 0 bar code, 1 line
                std::string codigo;
                bool enter;
                const char* mensagem;
                const char* valorDocumento;  // after it ("" untouched)
                const char* nossoNumero;
            } casos[] = {
                {"valid bar code, Enter", "31", 0, kCodigo237, true, "", "500", ""},
                {"wrong digit", "31", 0, "23791980000000500000912090000123456700012340", false,
                 "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!", "", ""},
                {"too short", "31", 0, "2379898000000050000091209", false,
                 "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "", ""},
                {"letters", "31", 0, "2379898000000050000091209000012345670001234X", false,
                 "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "", ""},
                {"valid line: handed over on exit", "30", 1, kLinha237, false, "", "", "379091"},
                {"a copied line with dots and blanks", "30", 1, linhaCopiada, false, "", "", "379091"},
                {"line with a wrong digit", "31", 1, "23790912079000012345667000123405898000000050000", false,
                 "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!", "", ""},
                {"line too long", "31", 1, std::string(kLinha237) + "1", false,
                 "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!", "", ""},
                {"a form outside the list: no check, handed over", "01", 1, "23790912079000012345667000123405898000000050000",
                 false, "", "", "379091"},
                {"\"!\" is not handed over", "31", 0, "!", true, "", "", ""},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.nome);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.forma);
                m.FieldByName("VALOR_DOCUMENTO").Clear();
                m.FieldByName("NOSSO_NUMERO").Clear();
                f.rgTipoLayoutBradesco->SetItemIndex(c.leiaute);
                ui().ClearLog();
                f.edtCodBarBradesco->SetText(c.codigo);
                ui().Act([&] {
                    if (c.enter) {
                        vcl::Word enter = vcl::VK_RETURN;
                        f.edtCodBarBradesco->OnKeyDown(f.edtCodBarBradesco, enter, {});
                    } else {
                        f.edtCodBarBradesco->OnExit(f.edtCodBarBradesco);
                    }
                });
                EXPECT_EQ(Ultima(), c.mensagem);
                EXPECT_EQ(Campo(d, "VALOR_DOCUMENTO"), c.valorDocumento);
                EXPECT_EQ(Campo(d, "NOSSO_NUMERO"), c.nossoNumero);
                if (*c.mensagem) {
                    EXPECT_EQ(f.ActiveControl(), f.edtCodBarBradesco);
                }
            }
            EXPECT_EQ(f.edtCodBarBradesco->Text(), "!");
        });
        // Santander keeps the bar code of a typed line; Sicoob wants the slip's bank first.
        Grava(d, 33, "31");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(33.0)));
        NaForma(d, [&](Forma& f, db::TQuery&) {
            f.rgTipoLayoutSantander->SetItemIndex(1);
            f.edtCodBarSantander->SetText(kLinha237);
            f.edtCodBarSantanderExit(f.edtCodBarSantander);
            EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), kCodigo237);
        });
        Grava(d, 756, "31");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(756.0)));
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
            f.EdtCodBarraSicoob->SetText(kCodigo237);
            ui().ClearLog();
            ui().Act([&] { f.EdtCodBarraSicoob->OnExit(f.EdtCodBarraSicoob); });
            EXPECT_EQ(Ultima(), "Informe o banco do fornecedor/pagamento para continuar!");
            EXPECT_EQ(f.ActiveControl(), f.DBEdtCodBancoFornSicoob);
        });
    });
}

// Itaú's bills and taxes (13, 19, 28) and Bradesco CNAB 240's IPTU (19) are
// paid on the slip page: there a code starting with "8" is a collection
// code, checked by its own digit, its 48-digit line turned into the bar
// code and cut into the slip fields as a scanned bar code is; a slip code
// keeps the slip's checks, and the slip forms take no collection code.
TEST_F(ModalidadePagamento, ABillsCollectionCodeIsTakenOnItsSlipPageForms) {
    // mod 10 (third digit 6), R$ 143,59; mod 11 (third digit 8), R$ 123,45
    const std::string codigo10 = "84670000001435900240200240500024384221010811";
    const std::string linha10 = "846700000017435900240209024050002435842210108119";
    const std::string codigo11 = "85880000001234500012027021012345678901234567";
    const std::string linha11 = "858800000016234500012021702101234563789012345675";
    const char* const codigoErrado = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
    const char* const linhaErrada = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
    const char* const linhaQuantidade = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
    // the bar-code layout's free field: positions 20 to 44
    const std::string livre10 = codigo10.substr(19), livre11 = codigo11.substr(19);
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        const struct {
            int banco;
            const char* forma;
            const char* abas;
        } paginas[] = {{341, "13", "TabItau "}, {237, "19", "TabBradescoCNAB240 "}};
        for (const auto& p : paginas) {
            SCOPED_TRACE(p.banco);
            Grava(d, p.banco, p.forma, [](db::TDataSet& r) {
                r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
                r.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
            });
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(double(p.banco))));
            NaForma(d, [&](Forma& f, db::TQuery& m) {
                ASSERT_EQ(Abas(f), p.abas);
                vcl::TEdit* caixa = p.banco == 341 ? f.edtCodBarItau : f.edtCodBarBradesco;
                vcl::TRadioGroup* leiaute = p.banco == 341 ? f.rgTipoLayoutItau : f.rgTipoLayoutBradesco;
                vcl::TLabel* rotulo = p.banco == 341 ? f.lblCodBarItau : f.Label230;
                const bool itau = p.banco == 341;
                const struct {
                    const char* nome;
                    const char* forma;
                    int leiaute;  // 0 bar code, 1 line
                    std::string codigo;
                    const char* mensagem;
                    std::string campoLivre;   // after the exit and Enter ("" untouched)
                    const char* nossoNumero;  // of the line layout
                    std::string caixa;        // the box after the exit
                    int leiauteDepois;
                } casos[] = {
                    {"bar code, mod 10", itau ? "13" : "19", 0, codigo10, "", livre10, "", codigo10, 0},
                    {"line, mod 10: its bar code cut on exit", "19", 1, linha10, "", livre10, "", codigo10, 0},
                    {"bar code, mod 11", "19", 0, codigo11, "", livre11, "", codigo11, 0},
                    {"line, mod 11", itau ? "28" : "19", 1, linha11, "", livre11, "", codigo11, 0},
                    {"a wrong general digit", "19", 0, "84680000001435900240200240500024384221010811", codigoErrado, "",
                     "", "84680000001435900240200240500024384221010811", 0},
                    {"a block's wrong digit", "19", 1, "846700000017435900240200024050002435842210108119", linhaErrada, "",
                     "", "846700000017435900240200024050002435842210108119", 1},
                    {"blocks right, the code's digit wrong", "19", 1, "846800000016435900240209024050002435842210108119",
                     linhaErrada, "", "", "846800000016435900240209024050002435842210108119", 1},
                    {"a slip's count of digits", "19", 1, linha10.substr(0, 47), linhaQuantidade, "", "",
                     linha10.substr(0, 47), 1},
                    {"one digit more", "19", 1, linha10 + "1", linhaQuantidade, "", "", linha10 + "1", 1},
                    {"a slip code is still a slip", "19", 0, kCodigo237, "", std::string(kCodigo237).substr(19), "", kCodigo237,
                     0},
                    {"a slip with a wrong digit", "19", 0, "23791980000000500000912090000123456700012340", codigoErrado,
                     "", "", "23791980000000500000912090000123456700012340", 0},
                    {"a slip line", "19", 1, kLinha237, "", "", "379091", kLinha237, 1},
                    {"the slip forms take no collection code", "30", 0, codigo10, codigoErrado, "", "", codigo10, 0},
                    {"nor its line", "31", 1, linha10, linhaQuantidade, "", "", linha10, 1},
                };
                for (const auto& c : casos) {
                    SCOPED_TRACE(c.nome);
                    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.forma);
                    for (const char* campo : {"CAMPO_LIVRE", "NOSSO_NUMERO", "VALOR_DOCUMENTO", "CODIGO_BANCO"})
                        m.FieldByName(campo).Clear();
                    leiaute->SetItemIndex(c.leiaute);
                    ui().ClearLog();
                    caixa->SetText(c.codigo);
                    ui().Act([&] { caixa->OnExit(caixa); });
                    EXPECT_EQ(Ultima(), c.mensagem);
                    // Under the bar code the clerk's Enter hands it over.
                    if (!*c.mensagem && leiaute->ItemIndex() == 0 && c.leiaute == 0) {
                        vcl::Word enter = vcl::VK_RETURN;
                        caixa->OnKeyDown(caixa, enter, {});
                    }
                    EXPECT_EQ(caixa->Text(), c.caixa);
                    EXPECT_EQ(leiaute->ItemIndex(), c.leiauteDepois);
                    EXPECT_EQ(rotulo->Caption(), leiaute->Items[c.leiauteDepois]);
                    EXPECT_EQ(Campo(d, "NOSSO_NUMERO"), c.nossoNumero);
                    if (*c.mensagem) {
                        EXPECT_EQ(f.ActiveControl(), caixa);
                    }
                    EXPECT_EQ(Campo(d, "CAMPO_LIVRE"), c.campoLivre);
                }
            });
        }
    });
}

// The line's due factor and value are covered by the general digit alone:
// a line whose bar code fails it is refused like a wrong field digit, and
// Santander keeps no code for it.
TEST_F(ModalidadePagamento, ALineWhoseGeneralDigitFailsIsRefused) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 33, "31");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(33.0)));
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            // Itau, R$ 1.234,56 due 10/02/2027.
            const char* const recusa = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
            const struct {
                const char* nome;
                const char* linha;
                const char* mensagem;
                const char* codigo;  // CODIGO_BARRA_BOLETO after it
            } casos[] = {
                {"the good line", "34191.09123 34567.800056 71234.570001 6 17180000123456", "",
                 "34196171800001234561091234567800057123457000"},
                {"another value", "34191.09123 34567.800056 71234.570001 6 17180000654321", recusa, ""},
                {"another due factor", "34191.09123 34567.800056 71234.570001 6 17190000123456", recusa, ""},
                {"a field digit changed", "34191.09123 34567.800057 71234.570001 6 17180000123456", recusa, ""},
            };
            f.rgTipoLayoutSantander->SetItemIndex(1);
            for (const auto& c : casos) {
                SCOPED_TRACE(c.nome);
                m.FieldByName("CODIGO_BARRA_BOLETO").Clear();
                ui().ClearLog();
                f.edtCodBarSantander->SetText(c.linha);
                ui().Act([&] { f.edtCodBarSantander->OnExit(f.edtCodBarSantander); });
                EXPECT_EQ(Ultima(), c.mensagem);
                EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), c.codigo);
                if (*c.mensagem) {
                    EXPECT_EQ(f.ActiveControl(), f.edtCodBarSantander);
                }
            }
        });
    });
}

// The newer banks' slip pages show the fields the layout cut from the code
// Enter handed over, and a value typed in the grid's box reaches the record
// as the box is left.
TEST_F(ModalidadePagamento, TheNewerBanksSlipPagesShowTheSlipFieldsAndWriteTheirBoxBack) {
    // the title's value is the slip's: the detail's save copies the last
    // grid into each modality it stores
    const double k = Cria("T-1", 10, 500);
    Detalhe(k, [&](Detalhe_& d) {
        const struct {
            int banco;
            const char* forma;
            vcl::TTabSheet* Forma::*pagina;
            vcl::TEdit* Forma::*codigo;
            vcl::TDBCtrlGrid* Forma::*grade;
            vcl::TDBEdit* Forma::*valor;
        } bancos[] = {
            {41, "30", &Forma::tabBanrisulTT, &Forma::edtBanrisulCodBarraTT, &Forma::grdCampoBoletoBanrisul,
             &Forma::dbeCampoBoletoBanrisul},
            {422, "CAB", &Forma::tabSafraTitulo, &Forma::edtSafraCodBarraTT, &Forma::grdCampoBoletoSafra,
             &Forma::dbeCampoBoletoSafra},
            {637, "31", &Forma::tabSofisaTT, &Forma::edtSofisaCodBarraTT, &Forma::grdCampoBoletoSofisa,
             &Forma::dbeCampoBoletoSofisa},
            {748, "30", &Forma::TbSDupBancariaSicredi, &Forma::Edt_CodBarraSicredi, &Forma::grdCampoBoletoSicredi,
             &Forma::dbeCampoBoletoSicredi},
            {756, "30", &Forma::TbSDupBancariaSicoob, &Forma::EdtCodBarraSicoob, &Forma::grdCampoBoletoSicoob,
             &Forma::DBEdit210},
        };
        for (const auto& b : bancos) {
            SCOPED_TRACE(b.banco);
            Grava(d, b.banco, b.forma, [](db::TDataSet& r) {
                r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
                r.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
            });
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(double(b.banco))));
            NaForma(d, [&](Forma& f, db::TQuery& m) {
                vcl::TDBCtrlGrid* grade = f.*b.grade;
                vcl::TDBEdit* valor = f.*b.valor;
                ASSERT_NE(grade, nullptr);
                ASSERT_NE(valor, nullptr);
                EXPECT_EQ(grade->Parent(), f.*b.pagina);
                EXPECT_EQ(valor->Parent(), grade);
                ui().Type(f.*b.codigo, std::string(kCodigo237) + "\r");
                EXPECT_EQ(Campo(d, "CODIGO_BANCO"), "237");
                EXPECT_EQ(Campo(d, "MOEDA"), "9");
                // the grid shows the four fields of the record
                ASSERT_EQ(grade->RecordCount(), 4);
                std::multiset<std::string> mostrados;
                for (int i = 0; i < grade->RecordCount(); ++i) mostrados.insert(grade->CellText(i, valor));
                EXPECT_EQ(mostrados, (std::multiset<std::string>{"237", "9", "500", "0912090000123456700012340"}));
                // the currency typed over in the grid is the record's once its box is left
                ASSERT_TRUE(f.Q_Grid->Locate("NOME_CAMPO", Variant(std::string("MOEDA"))));
                ui().Type(valor, "0");
                ui().Focus(f.*b.codigo);
                EXPECT_EQ(Campo(d, "MOEDA"), "0");
                EXPECT_EQ(m.State(), db::dsEdit);
            });
        }
    });
}

TEST_F(ModalidadePagamento, ABillsCodeAndItsBlocksAreCheckedAndReadForValueAndDueDate) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "11");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            struct Caso {
                const char* nome;
                const char* codigo;
                const char* mensagem;
                const char* blocos;  // the line
                double valor;
                const char* vencimento;  // "" none
            };
            const Caso casos[] = {
                {"modulus 10, segment 2", kConta6, "", "826200000014507500012020603151234565789012345672", 150.75, "15/03/2026"},
                {"modulus 11", kConta8, "", "828000000028000000012025603201234567789012345675", 200, "20/03/2026"},
                {"segment 6 reads its date further on", kSegmento6, "", "866000000012000000010009020260310121345678901231", 100,
                 "10/03/2026"},
                {"a date before the emission", kAntesEmissao, "", "826000000016507500012020601011234569789012345672", 150.75,
                 ""},
                {"a wrong general digit", "82630000001507500012026031512345678901234567",
                 "Atenção! Dígito Verificador não confere!", "", 0, ""},
                {"too short", "8262000000150750001202603151234567890123456",
                 "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "", 0, ""},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nome);
                TCodBarFEBRABAN dados;
                ui().ClearLog();
                bool parou = false;
                ui().Act([&] {
                    try {
                        f.DecodificaCodBarFEBRABAN(c.codigo, dados);
                    } catch (const rtl::EAbort&) {
                        parou = true;
                        throw;
                    }
                });
                EXPECT_EQ(Ultima(), c.mensagem);
                EXPECT_EQ(parou, *c.mensagem != 0);
                if (parou) continue;
                EXPECT_EQ(dados.linhaDigitavelBloco1 + dados.linhaDigitavelBloco2 + dados.linhaDigitavelBloco3 +
                              dados.linhaDigitavelBloco4,
                          c.blocos);
                EXPECT_DOUBLE_EQ(dados.Valor, c.valor);
                EXPECT_EQ(dados.DataVencimento > 0 ? rtl::FormatDateTime("dd/mm/yyyy", dados.DataVencimento) : "", c.vencimento);
                EXPECT_EQ(f.CodBarPossuiVencimento(c.codigo), *c.vencimento != 0);
            }
            // The bar-code box writes the record; a found date locks its box.
            m.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsDateTime(Dia(40));
            f.edtCodBarraBradescoCtaTriComCodigoBarra->SetText(kAntesEmissao);
            f.edtCodBarraBradescoCtaTriComCodigoBarraExit(nullptr);
            EXPECT_EQ(m.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime(), Dia(40));
            EXPECT_FALSE(f.edtDataVencimentoCtaTriComCodigoBarra->ReadOnly);
            EXPECT_EQ(Campo(d, "LINHA_DIGITAVEL_BLOCO4"), "789012345672");
            // The blocks under "Linha Digitável": converted once all four hold 12 digits.
            f.rgTipoLayoutBradescoCtaTriComCodigoBarra->SetItemIndex(1);
            f.rgTipoLayoutBradescoCtaTriComCodigoBarraClick(nullptr);
            EXPECT_TRUE(f.edtCodBarraBradescoCtaTriComCodigoBarra->ReadOnly);
            EXPECT_FALSE(f.edtLinDig2BradescoCtaTriComCodigoBarra->ReadOnly);
            EXPECT_TRUE(f.edtValorCtaTriComCodigoBarra->ReadOnly);
            vcl::TDBEdit* b[] = {f.edtLinDig1BradescoCtaTriComCodigoBarra, f.edtLinDig2BradescoCtaTriComCodigoBarra,
                                 f.edtLinDig3BradescoCtaTriComCodigoBarra, f.edtLinDig4BradescoCtaTriComCodigoBarra};
            for (vcl::TDBEdit* e : b) e->SetText("");
            const char* const blocos[] = {"826200000014", "507500012020", "603151234565", "789012345672"};
            for (int i = 0; i < 3; ++i) {
                b[i]->SetText(blocos[i]);
                f.edtLinDig1BradescoCtaTriComCodigoBarraExit(b[i]);
            }
            EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), kAntesEmissao);
            b[3]->SetText(blocos[3]);
            f.edtLinDig1BradescoCtaTriComCodigoBarraExit(b[3]);
            EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), kConta6);
            EXPECT_DOUBLE_EQ(m.FieldByName("VALOR").AsFloat(), 150.75);
            EXPECT_EQ(m.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime(), Dia(13));
            EXPECT_TRUE(f.edtDataVencimentoCtaTriComCodigoBarra->ReadOnly);
            // The block's refusals and where the focus goes.
            const struct {
                const char* nome;
                const char* bloco1;
                const char* bloco2;
                const char* mensagem;
            } recusas[] = {
                {"11 characters", "826200000014", "50750001202", "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."},
                {"block 1 missing", "", "507500012020", "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique."},
                {"a wrong digit", "826200000014", "507500012021", "Atenção! Dígito Verificardo não confere!"},
            };
            for (const auto& r : recusas) {
                SCOPED_TRACE(r.nome);
                b[0]->SetText(r.bloco1);
                b[1]->SetText(r.bloco2);
                ui().ClearLog();
                ui().Focus(b[3]);
                ui().Act([&] { f.edtLinDig1BradescoCtaTriComCodigoBarraExit(b[1]); });
                EXPECT_EQ(Ultima(), r.mensagem);
                EXPECT_EQ(f.ActiveControl(), b[1]);
            }
            // Clearing the blocks empties the line of a record being edited.
            f.SpeedButton13->OnClick(f.SpeedButton13);
            EXPECT_TRUE(m.FieldByName("LINHA_DIGITAVEL_BOLETO").IsNull());
            EXPECT_EQ(b[2]->Text(), "");
        });
        // Banrisul sends the focus to the code box, then to block 1.
        Grava(d, 41, "11");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(41.0)));
        NaForma(d, [&](Forma& f, db::TQuery&) {
            f.RdGTipoLayoutTributosBanrisul->SetItemIndex(1);
            vcl::TDBEdit* b1 = f.EdtLinDig1BanrisulCtaTriComCodigoBarra;
            vcl::TDBEdit* b2 = f.edtLinDig2BanrisulCtaTriComCodigoBarra;
            b1->SetText("");
            b2->SetText("507500012020");
            ui().Act([&] { b2->OnExit(b2); });
            EXPECT_EQ(f.ActiveControl(), f.EdtCodBarraBanrisulCtaTriComCodigoBarra);
            b1->SetText("826200000014");
            b2->SetText("507500012021");
            ui().Act([&] { b2->OnExit(b2); });
            EXPECT_EQ(f.ActiveControl(), b1);
        });
    });
}

// Position 3 of a bill's code tells what positions 5-15 hold: 6 and 8 the
// amount charged in reais, 7 and 9 a reference (an index or a quantity).
// Only the amount sets the value and locks its box; with a reference the
// value stays as it was, for the clerk to type.
TEST_F(ModalidadePagamento, OnlyABillsCodeWithTheAmountChargedSetsAndLocksTheValue) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "11");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            const struct {
                const char* codigo;
                double valor;
                bool travado;
            } casos[] = {
                {"81730000001000002402027011500000000000000000", 10, false},  // reference, modulus 10
                {"81650000001000002402027011500000000000000000", 100, true},  // amount, modulus 10
                {"81910000001000002402027011500000000000000000", 10, false},  // reference, modulus 11
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.codigo);
                m.FieldByName("VALOR").SetAsFloat(10);
                f.rgTipoLayoutBradescoCtaTriComCodigoBarra->SetItemIndex(0);
                f.rgTipoLayoutBradescoCtaTriComCodigoBarraClick(nullptr);
                f.edtCodBarraBradescoCtaTriComCodigoBarra->SetText(c.codigo);
                ui().ClearLog();
                f.edtCodBarraBradescoCtaTriComCodigoBarraExit(nullptr);
                ASSERT_EQ(Ultima(), "");
                EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), c.codigo);
                EXPECT_DOUBLE_EQ(m.FieldByName("VALOR").AsFloat(), c.valor);
                EXPECT_EQ(f.edtValorCtaTriComCodigoBarra->ReadOnly, c.travado);
                // the entry mode's set-up follows the stored code
                f.rgTipoLayoutBradescoCtaTriComCodigoBarra->SetItemIndex(1);
                f.rgTipoLayoutBradescoCtaTriComCodigoBarraClick(nullptr);
                EXPECT_EQ(f.edtValorCtaTriComCodigoBarra->ReadOnly, c.travado);
            }
        });
    });
}

// A return's title is emitted with the server's time; a bill due that same
// day still gives its due date.
TEST_F(ModalidadePagamento, ABillDueOnTheDayAReturnsTitleIsEmittedGivesItsDueDate) {
    const char* const kNoDia = "82670000001507500012026030212345678901234567";  // due 02/03/2026
    TF_Titulo_Pagar& b = Browse();
    bool leu = false;
    ui().OnModal<Detalhe_>("TF_Titulo_Pagar_Detalhe", [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        EXPECT_GT(double(rtl::TimeOf(q.FieldByName("DATA_EMISSAO").AsDateTime())), 0);
        EXPECT_EQ(rtl::DateOf(q.FieldByName("DATA_EMISSAO").AsDateTime()), Dia(0));
        q.FieldByName("NUMERO_TITULO").SetAsString("DEV-3");
        q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(20));
        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Dia(20));
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            db::TQuery& m = *f.MainTable;
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
            m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
            f.DBEdit2Exit(f.DBEdit2);
            f.edtCodBarraBradescoCtaTriComCodigoBarra->SetText(kNoDia);
            f.edtCodBarraBradescoCtaTriComCodigoBarraExit(nullptr);
            leu = true;
            EXPECT_EQ(m.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime(), Dia(0));
            EXPECT_TRUE(f.edtDataVencimentoCtaTriComCodigoBarra->ReadOnly);
            EXPECT_TRUE(f.CodBarPossuiVencimento(kNoDia));
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton1);
        ui().AnswerTo("Dados alterados", vcl::mrNo);
        ui().Click(d.B_Sair);
        EXPECT_TRUE(d.ModalDone()) << Ultima();
    });
    b.InsereTituloDevolucao(1, 70, 80);
    EXPECT_TRUE(leu);
}

TEST_F(ModalidadePagamento, TheLineRearrangesIntoTheBarCodeAndTheDefaultTypeIsBound) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Forma& f = F();
        EXPECT_EQ(f.LinhaDigitavelParaCodigoBarra(kLinha237), kCodigo237);
        EXPECT_EQ(f.LinhaDigitavelParaCodigoBarra("34191091233456781234156789012343598000000012345"),
                  "34195980000000123451091234567812345678901234");
        EXPECT_EQ(f.RetornaTipoCodBarPadrao(Variant(237.0)), 5);
        EXPECT_EQ(f.RetornaTipoCodBarPadrao(Variant(748.0)), 0);
        (void)d;
    });
}

TEST_F(ModalidadePagamento, BancoDoBrasilsItemsWriteTheirCodeAndDefaultsAndTheDisplayFollowsTheCode) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 1, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabBrasil ");
            ASSERT_EQ(f.dbFormaLancamento->Items.Count(), 16);
            // Every item: its code, FINALIDADE_DOC of a new modality and of a stored one.
            const struct {
                const char* codigo;
                const char* nova;
                const char* gravada;
            } itens[] = {
                {"01", "20", "XX"}, {"02", "20", "XX"}, {"03", "20", "XX"}, {"04", "30", "30"}, {"05", "20", "XX"},
                {"10", "20", "XX"}, {"30", "98", "XX"}, {"31", "98", "XX"}, {"11", "98", "98"}, {"16", "98", "XX"},
                {"17", "98", "XX"}, {"18", "98", "XX"}, {"21", "98", "XX"}, {"22", "98", "XX"}, {"23", "98", "XX"},
                {"24", "98", "XX"},
            };
            for (bool nova : {false, true}) {
                for (int i = 0; i < 16; ++i) {
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + itens[i].codigo);
                    EscolheItem(m, f.dbFormaLancamento, nova, 1, i, [](db::TDataSet& r) {
                        r.FieldByName("FINALIDADE_DOC").SetAsString("XX");
                        r.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(5);
                        r.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("J");
                        r.FieldByName("TIPO_CONTRIBUINTE").SetAsString("1");
                        r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), itens[i].codigo);
                    EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), nova ? itens[i].nova : itens[i].gravada);
                    EXPECT_TRUE(m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").IsNull());
                    EXPECT_EQ(m.FieldByName("TIPO_CONTRIBUINTE").IsNull(), i <= 3);
                    EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), i == 0 ? "1" : i == 5 ? "" : "237");
                    EXPECT_EQ(Campo(d, "CODIGO_RECEITA_TRIBUTO"), nova && i == 11 ? "6106" : "");
                }
            }
            // A new modality's payee without a person type is a natural person; a known type stays.
            for (auto [antes, depois] : {std::pair{"", "F"}, {"J", "J"}}) {
                m.Cancel();
                m.Insert();
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
                m.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString(antes);
                f.dbFormaLancamento->SetItemIndex(2);
                f.DefineModalidadeBB();
                EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), depois) << antes;
                EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "03");
            }
            // Stored 11 above: no FGTS, so the display set the service type "98".
            // The display by code (and FGTS for 11): inner page headers, payee
            // panels, tax panels (exercise, parcel, revenue, other entities,
            // IE, debt, service type, FGTS).
            const struct {
                const char* codigo;
                int fgts;
                const char* paginas;
                bool favorecido, dados;
                const char* paineis;  // nullptr: not compared
                const char* exercicio;
            } exibicao[] = {
                {"01", 0, "TabCreditoCCBB ", true, true, nullptr, nullptr},
                {"31", 0, "TabDupBancariaBB ", true, true, nullptr, nullptr},
                {"11", 1, "TabDupBancariaBB TabTributoBB ", true, false, "00000001", nullptr},
                {"11", 0, "TabDupBancariaBB ", true, false, "00000000", nullptr},
                {"16", 0, "TabTributoBB ", false, false, "10010000", "Exercício (DDMMAAAA)"},
                {"17", 0, "TabTributoBB ", false, false, "10010000", "Exercício (MMAAAA)"},
                {"18", 0, "TabTributoBB ", false, false, "10110000", "Exercício (MMAAAA)"},
                {"21", 0, "TabTributoBB ", false, false, "10001000", "Exercício (MMAAAA) / N° Parcela"},
                {"23", 0, "TabTributoBB ", false, false, "11011100", "Exercício (MMAAAA)"},
            };
            m.Cancel();
            m.Edit();
            for (const auto& e : exibicao) {
                SCOPED_TRACE(std::string(e.codigo) + " FGTS " + std::to_string(e.fgts));
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(e.codigo);
                m.FieldByName("PAGAMENTO_FGTS").SetAsInteger(e.fgts);
                m.FieldByName("FINALIDADE_DOC").SetAsString("20");
                f.PageControl1Change(f.PageControl1);
                std::string paginas;
                for (vcl::TTabSheet* t : {f.TabCreditoCCBB, f.TabDupBancariaBB, f.TabTributoBB})
                    if (t->TabVisible()) paginas += t->Name() + " ";
                EXPECT_EQ(paginas, e.paginas);
                EXPECT_EQ(f.pnlFavorecidoBB->Visible(), e.favorecido);
                EXPECT_EQ(f.pnlDadosFavorecidoBB->Visible(), e.dados);
                if (e.paineis) {
                    std::string p;
                    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                             f.pnlDataExercicioBB, f.pnlParcelaTributoBB, f.pnlReceitaTributoBB, f.pnlValorOutrasEntidadesBB,
                             f.pnlIeTributoBB, f.pnlDividaAtivaTributoBB, f.pnlTipoServicoTributoBB, f.pnlFGTSBB})
                        p += c->Visible() ? '1' : '0';
                    EXPECT_EQ(p, e.paineis);
                }
                if (e.exercicio) {
                    EXPECT_EQ(f.lblDataExercicioBB->Caption(), e.exercicio);
                }
                EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), std::string(e.codigo) == "11" && !e.fgts ? "98" : "20");
                EXPECT_EQ(f.ckPagFGTSBB->Visible(), std::string(e.codigo) == "11");
            }
            // The enablings of every code.
            const struct {
                const char* codigo;
                bool banco, conta, primeiroServico, servicoBoleto, painelServico;
            } habilita[] = {
                {"01", true, true, true, true, true},   {"02", true, false, true, true, true},
                {"10", false, false, true, true, true}, {"05", true, true, false, true, true},
                {"04", true, true, true, true, false},  {"30", true, true, true, false, true},
            };
            for (const auto& h : habilita) {
                SCOPED_TRACE(h.codigo);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(h.codigo);
                f.PageControl1Change(f.PageControl1);
                EXPECT_EQ(f.dbeCodBancoForn->Enabled(), h.banco);
                EXPECT_EQ(f.dbCcFornBB->Enabled(), h.conta);
                EXPECT_EQ(f.dbAgFornBB->Enabled(), h.conta);
                EXPECT_EQ(f.rgTipoServicoBB->ItemEnabled(0), h.primeiroServico);
                EXPECT_EQ(f.rgTipoServicoDupBB->Enabled(), h.servicoBoleto);
                EXPECT_EQ(f.pnlTipoServPagBB->Visible(), h.painelServico);
            }
        });
    });
}

TEST_F(ModalidadePagamento, BancoRealsItemsAndDisplayFollowTheirTables) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 356, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabReal ");
            ASSERT_EQ(f.dbFormaLancamentoReal->Items.Count(), 19);
            // Every item: code, FINALIDADE_DOC new and stored, payee emptied.
            const struct {
                const char* codigo;
                const char* nova;
                const char* gravada;
            } itens[] = {
                {"01", "20", "XX"}, {"02", "20", "XX"}, {"03", "20", "XX"}, {"10", "20", "XX"}, {"11", "98", "98"},
                {"16", "22", "XX"}, {"17", "22", "XX"}, {"18", "22", "XX"}, {"20", "20", "XX"}, {"22", "22", "XX"},
                {"23", "22", "XX"}, {"24", "22", "XX"}, {"25", "22", "XX"}, {"26", "22", "22"}, {"27", "22", "22"},
                {"30", "98", "98"}, {"31", "98", "98"}, {"41", "20", "XX"}, {"43", "20", "XX"},
            };
            for (bool nova : {false, true}) {
                for (int i = 0; i < 19; ++i) {
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + itens[i].codigo);
                    EscolheItem(m, f.dbFormaLancamentoReal, nova, 356, i, [](db::TDataSet& r) {
                        r.FieldByName("FINALIDADE_DOC").SetAsString("XX");
                        r.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("QUEM");
                        r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), itens[i].codigo);
                    EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), nova ? itens[i].nova : itens[i].gravada);
                    EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), i == 0 || i == 3 ? "356" : "237");
                    if (!nova) {
                        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), i >= 5 && i <= 14 ? "" : "QUEM");
                    }
                }
            }
            // DPVAT: parcel "5", the IPVA page without its parcel panel.
            EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "43");
            ui().Select(f.dbFormaLancamentoReal, 14);
            EXPECT_EQ(Campo(d, "NUMERO_PARCELA_NOTIFICACAO"), "5");
            EXPECT_EQ(f.pgFormaLancReal->ActivePage(), f.TabIpvaReal);
            EXPECT_FALSE(f.pnlParcelaIpvaReal->Visible());
            EXPECT_FALSE(f.pnlFavorecidoReal->Visible());
            // The display by code.
            const struct {
                const char* codigo;
                int fgts;
                const char* paginas;
                bool favorecido, dados;
                const char* paineis;
                const char* exercicio;
                char referencia;  // '-': kept
            } exibicao[] = {
                {"01", 0, "TabCreditoCCReal ", true, true, nullptr, nullptr, '-'},
                {"11", 1, "TabDupBancariaReal TabTributoReal ", true, false, "00000001", nullptr, '-'},
                {"16", 0, "TabTributoReal ", false, false, "10010010", "Exercício (\"DDMMAAAA\")", '1'},
                {"17", 0, "TabTributoReal ", false, false, "10010010", "Exercício (\"MMAAAA\")", '0'},
                {"18", 0, "TabTributoReal ", false, false, "10110010", "Exercício (\"DDMMAAAA\")", '-'},
                {"22", 0, "TabTributoReal ", false, false, "11001110", "Exercício (\"MMAAAA\")", '-'},
                {"25", 0, "TabIpvaReal ", false, false, nullptr, nullptr, '-'},
            };
            for (const auto& e : exibicao) {
                SCOPED_TRACE(e.codigo);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(e.codigo);
                m.FieldByName("PAGAMENTO_FGTS").SetAsInteger(e.fgts);
                f.PageControl1Change(f.PageControl1);
                std::string paginas;
                for (vcl::TTabSheet* t : {f.TabCreditoCCReal, f.TabDupBancariaReal, f.TabTributoReal, f.TabIpvaReal})
                    if (t->TabVisible()) paginas += t->Name() + " ";
                EXPECT_EQ(paginas, e.paginas);
                EXPECT_EQ(f.pnlFavorecidoReal->Visible(), e.favorecido);
                EXPECT_EQ(f.pnlDadosFavorecidoReal->Visible(), e.dados);
                if (e.paineis) {
                    std::string p;
                    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                             f.pnlDataExercicio, f.pnlParcelaTributoReal, f.pnlReceitaTributoReal, f.pnlValorOutrasEntidadesReal,
                             f.pnlIeTributoReal, f.pnlDividaAtivaTributoReal, f.pnlTipoServicoTributoReal, f.pnlFGTSReal})
                        p += c->Visible() ? '1' : '0';
                    EXPECT_EQ(p, e.paineis);
                }
                if (e.exercicio) {
                    EXPECT_EQ(f.lblDataExercicioReal->Caption(), e.exercicio);
                }
                if (e.referencia != '-') {
                    EXPECT_EQ(f.dbeReferenciaTributo->Enabled(), e.referencia == '1');
                }
                EXPECT_EQ(f.dbeCodBancoFornReal->Enabled(), std::string(e.codigo) != "01");
                EXPECT_EQ(f.ckPagFGTSReal->Visible(), std::string(e.codigo) == "11");
                EXPECT_TRUE(f.pnlParcelaIpvaReal->Visible());
            }
        });
    });
}

TEST_F(ModalidadePagamento, UnibancosOwnCodesTheirDefaultsAndWhatEachEnables) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 409, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabUnibanco ");
            ui().Focus(f.dbFormaLancamentoUnb);  // the paying bank's exit has run
            // Item: code, FINALIDADE_DOC new and stored, payee bank after it.
            const struct {
                const char* codigo;
                const char* nova;
                const char* gravada;
                const char* banco;
            } itens[] = {
                {"01", "2", "XX", "237"}, {"02", "2", "XX", "409"}, {"03", "", "", "409"}, {"04", "7", "XX", "409"},
                {"30", "XX", "XX", "237"}, {"31", "9", "9", "237"}, {"05", "6", "6", "237"}, {"06", "6", "6", "237"},
                {"07", "6", "6", "237"},
            };
            for (bool nova : {false, true}) {
                for (int i = 0; i < 9; ++i) {
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + itens[i].codigo);
                    EscolheItem(m, f.dbFormaLancamentoUnb, nova, 409, i, [](db::TDataSet& r) {
                        r.FieldByName("FINALIDADE_DOC").SetAsString("XX");
                        r.FieldByName("CODIGO_COMPENSACAO").SetAsString("7");
                        r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), itens[i].codigo);
                    EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), nova ? itens[i].nova : itens[i].gravada);
                    EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), itens[i].banco);
                    EXPECT_EQ(Campo(d, "CODIGO_COMPENSACAO"), nova ? "5" : "7");
                    EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), i >= 6 ? "1" : "");
                    EXPECT_EQ(Campo(d, "CODIGO_RECEITA_TRIBUTO"), nova && i == 6 ? "6106" : "");
                    // "TED Especial" only for 01; salaries to services for 01 and 02; order and cheque for 04.
                    const std::string c = itens[i].codigo;
                    EXPECT_EQ(f.rgCamaraCompensacaoUnb->ItemEnabled(2), c == "01");
                    EXPECT_EQ(f.rgTipoServicoUnb->ItemEnabled(3), c == "01" || c == "02");
                    EXPECT_EQ(f.rgTipoServicoUnb->ItemEnabled(5), c == "04");
                    EXPECT_EQ(f.pnlReceitaTributoUnb->Visible(), c == "05");
                    EXPECT_EQ(f.psqCodPagGPSUnb->Visible(), c == "07");
                }
            }
            // The tax codes' display.
            const struct {
                const char* codigo;
                const char* exercicio;
                bool referencia, tipoDocumento;
            } tributos[] = {
                {"05", "Exercício (AAAAMMDD)", false, false},
                {"06", "Exercício (AAAAMMDD)", true, false},
                {"07", "Exercício (AAAAMM)", true, true},
            };
            for (const auto& t : tributos) {
                SCOPED_TRACE(t.codigo);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(t.codigo);
                f.PageControl1Change(f.PageControl1);
                EXPECT_EQ(f.pgFormaLancUnb->ActivePage(), f.TabTributoUnb);
                EXPECT_TRUE(f.TabTributoUnb->TabVisible());
                EXPECT_FALSE(f.TabCreditoCCUnb->TabVisible());
                EXPECT_TRUE(f.pnlFavorecidoUnb->Visible());
                EXPECT_FALSE(f.pnlDadosFavorecidoUnb->Visible());
                EXPECT_EQ(f.lblDataExercicioUnb->Caption(), t.exercicio);
                EXPECT_EQ(f.dbeReferenciaTributoUnb->Enabled(), t.referencia);
                EXPECT_EQ(f.pnlTipoDocumentoTribUnb->Visible(), t.tipoDocumento);
                EXPECT_TRUE(f.pnlValorOutrasEntidadesUnb->Visible());
                EXPECT_FALSE(f.pnlFGTSUnb->Visible());
            }
        });
    });
}

TEST_F(ModalidadePagamento, CitibanksCodesKeepTheBranchOnlyForTheCashiersChequeAndNameItsCity) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 745, "071");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabCitibank ");
            ui().Focus(f.dbFormaLancamentoCtb);
            const struct {
                const char* codigo;
                bool filial;
                const char* pagina;
            } itens[] = {{"071", false, "TabCreditoCCCtb"}, {"072", false, "TabCreditoCCCtb"}, {"073", true, "TabCreditoCCCtb"},
                         {"081", false, "TabDupBancariaCtb"}, {"083", false, "TabCreditoCCCtb"}};
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(itens[i].codigo);
                m.FieldByName("CODIGO_FILIAL").SetAsString("001");
                m.FieldByName("FINALIDADE_DOC").SetAsString("20");
                m.FieldByName("CODIGO_COMPENSACAO").SetAsString("018");
                f.dbFormaLancamentoCtb->SetItemIndex(-1);
                ui().Select(f.dbFormaLancamentoCtb, i);
                EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), itens[i].codigo);
                EXPECT_EQ(Campo(d, "CODIGO_FILIAL"), itens[i].filial ? "001" : "");
                EXPECT_TRUE(m.FieldByName("FINALIDADE_DOC").IsNull());
                EXPECT_TRUE(m.FieldByName("CODIGO_COMPENSACAO").IsNull());
                EXPECT_EQ(f.pgFormaLancCtb->ActivePage()->Name(), itens[i].pagina);
                EXPECT_EQ(f.pnlFilialCCCtb->Visible(), itens[i].filial);
                // The refresh names the branch when the credit page shows.
                if (std::string(itens[i].pagina) == "TabCreditoCCCtb") {
                    EXPECT_EQ(f.lblFilialCitiBank->Caption(), itens[i].filial ? "SÃO PAULO" : "");
                }
            }
            // The branch compared as text; the lookup writes the code, F3 opens it.
            const std::pair<const char*, const char*> filiais[] = {{"1", ""}, {"011", "PORTO ALEGRE"}, {"999", ""}};
            for (const auto& [codigo, cidade] : filiais) {
                m.FieldByName("CODIGO_FILIAL").SetAsString(codigo);
                f.dbeFilialCitiBankExit(f.dbeFilialCitiBank);
                EXPECT_EQ(f.lblFilialCitiBank->Caption(), cidade) << codigo;
            }
            Escolhe("Código", Variant(std::string("016")));
            vcl::Word f3 = vcl::VK_F3;
            f.psqFilialCitiBank->SetEnabled(false);
            f.dbeFilialCitiBank->OnKeyDown(f.dbeFilialCitiBank, f3, {});
            EXPECT_EQ(Oferecidas(), 11);
            EXPECT_EQ(Campo(d, "CODIGO_FILIAL"), "016");
        });
        // Unibanco's GPS code and contributor type from the constant list.
        Grava(d, 409, "07");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(409.0)));
        NaForma(d, [&](Forma& f, db::TQuery&) {
            Escolhe("Código", Variant(std::string("2100")));
            f.psqCodPagGPSUnb->OnClick(f.psqCodPagGPSUnb);
            EXPECT_EQ(Campo(d, "CODIGO_RECEITA_TRIBUTO"), "2100");
            Escolhe("Código", Variant(std::string("1007")));
            f.psqTipoDocUnb->OnClick(f.psqTipoDocUnb);
            EXPECT_EQ(Campo(d, "TIPO_DOCUMENTO"), "7");
            // F3 only while the button shows.
            f.psqCodPagGPSUnb->SetVisible(false);
            Escolhe("Código", Variant());
            vcl::Word f3 = vcl::VK_F3;
            f.dbeCodReceitaUnb->OnKeyDown(f.dbeCodReceitaUnb, f3, {});
            EXPECT_EQ(Oferecidas(), -1);
        });
    });
}

TEST_F(ModalidadePagamento, HSBCsItemsSetTheirPageAccountAndPayeeBankWithoutTheRefresh) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        // an HSBC account credit is saved only between HSBC accounts
        Grava(d, 399, "01", [](db::TDataSet& m) { m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(399); });
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabHSBC ");
            ui().Focus(f.DBComboBox2);
            const struct {
                const char* codigo;
                const char* pagina;
                const char* titulo;
                const char* conta;  // agency, digit, account, digit: 'E' editable, 'R' read-only
                const char* banco;  // the payee bank after it (the record held none)
                bool inss;
            } itens[] = {
                {"01", "TabSheet1", "Crédito em Conta Corrente", "EEEE", "399", false},
                {"02", "TabSheet1", "Crédito Administrativo", "EERR", "399", false},
                {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", "EEEE", "", false},
                {"05", "TabSheet1", "Crédito em Conta Poupança", "RREE", "399", false},
                {"07", "TabSheet1", "Emissão de Cheque Salário", "RRRR", "399", false},
                {"34", "TabSheet1", "Arrecadação de Tributos Federeais", "RRRR", "399", true},
                {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", nullptr, "399", false},
                {"31", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", nullptr, "", false},
            };
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(itens[i].codigo);
                m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
                m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(7);
                m.FieldByName("TIPO_CONTA").SetAsString("9");
                f.DBComboBox2->SetItemIndex(-1);
                ui().Select(f.DBComboBox2, i);
                EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), itens[i].codigo);
                EXPECT_EQ(f.PageControl3->ActivePage()->Name(), itens[i].pagina);
                EXPECT_EQ(f.PageControl3->ActivePage()->Caption(), itens[i].titulo);
                EXPECT_EQ(f.TabSheet1->TabVisible(), std::string(itens[i].pagina) == "TabSheet1");
                EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), itens[i].banco);
                if (itens[i].conta) {
                    std::string conta;
                    for (vcl::TDBEdit* e : {f.DBEdit7, f.DBEdit9, f.DBEdit8, f.DBEdit10}) conta += e->ReadOnly ? 'R' : 'E';
                    EXPECT_EQ(conta, itens[i].conta);
                    EXPECT_EQ(f.DBEdit11->Visible(), itens[i].inss);
                    EXPECT_EQ(m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").IsNull(), !itens[i].inss);
                } else {
                    EXPECT_FALSE(m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").IsNull());
                }
            }
            EXPECT_EQ(Campo(d, "TIPO_CONTA"), "1");
            EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "1");
            // "outros Bancos" empties only the HSBC itself; the blank item does nothing.
            for (const auto& [banco, depois] : {std::pair<int, const char*>{399, ""}, {341, "341"}}) {
                m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(banco);
                f.DBComboBox2->SetItemIndex(-1);
                ui().Select(f.DBComboBox2, 7);
                EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), depois);
            }
            ui().Select(f.DBComboBox2, 8);
            EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "31");
        });
    });
}

TEST_F(ModalidadePagamento, ItausItemsTheirPagesPixKeyAndTaxPanels) {
    erp.Script("UPDATE KORVA_MAT.FORNECEDOR SET CHAVE_PIX = '55666777000188', TIPO_CHAVE = '03' WHERE CODIGO_FORNECEDOR = 70");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 341, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabItau ");
            ui().Focus(f.dbFormaLancamentoItau);
            // Item: code, the inner page ('C' credit, 'S' slip, 'T' tax, 'I' IPVA, 'P' PIX), the account emptied.
            const struct {
                const char* codigo;
                char pagina;
                bool semConta;
            } itens[] = {
                {"01", 'C', false}, {"02", 'C', true},  {"03", 'C', false}, {"05", 'C', false}, {"06", 'C', false},
                {"07", 'C', false}, {"10", 'C', true},  {"13", 'S', false}, {"16", 'T', false}, {"17", 'T', false},
                {"18", 'T', false}, {"19", 'S', false}, {"22", 'T', false}, {"25", 'I', false}, {"27", 'I', false},
                {"28", 'S', false}, {"30", 'S', false}, {"31", 'S', false}, {"41", 'C', false}, {"43", 'C', false},
                {"60", 'C', false}, {"45", 'P', true},  {"47", 'P', true},
            };
            const std::map<char, vcl::TTabSheet*> paginas = {{'C', f.TabCreditoCCItau}, {'S', f.TabDupBancariaItau},
                                                             {'T', f.TabTributoItau},  {'I', f.TabIpvaItau},
                                                             {'P', f.tbPIX}};
            ASSERT_EQ(f.dbFormaLancamentoItau->Items.Count(), 23);
            EXPECT_EQ(f.dbFormaLancamentoItau->Items[2], "DOC \"C\"");
            EXPECT_EQ(f.dbFormaLancamentoItau->Items[5], "DOC \"D\"");
            for (bool nova : {false, true}) {
                for (int i = 0; i < 23; ++i) {
                    const std::string c = itens[i].codigo;
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + c);
                    EscolheItem(m, f.dbFormaLancamentoItau, nova, 341, i, [](db::TDataSet& r) {
                        r.FieldByName("FINALIDADE_DOC").SetAsString("XX");
                        r.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(7);
                        r.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("45120");
                        r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
                        r.FieldByName("PIX_QRCODE").SetAsString("QR");
                        r.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("J");
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), c);
                    const bool pix = itens[i].pagina == 'P';
                    EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), pix || nova ? "20" : "XX");
                    EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), nova ? "2" : "");
                    // A new tax form carries no payee data: its person type goes with the number;
                    // elsewhere the payee's known type stays.
                    const bool semDados = itens[i].pagina == 'T' || itens[i].pagina == 'I';
                    EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), nova && semDados ? "" : "J");
                    EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), c == "16" ? "7" : "");
                    EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), itens[i].semConta ? "" : "45120");
                    EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), pix ? "" : "341");
                    EXPECT_EQ(Campo(d, "PIX_QRCODE"), c == "45" ? "" : "QR");
                    vcl::TTabSheet* pagina = paginas.at(itens[i].pagina);
                    EXPECT_EQ(f.pgFormaLancItau->ActivePage(), pagina);
                    EXPECT_TRUE(pagina->TabVisible());
                    EXPECT_EQ(f.TabCreditoCCItau->TabVisible(), itens[i].pagina == 'C');
                    EXPECT_EQ(f.tbPIX->TabVisible(), pix);
                    // The payer panel goes with 30 and 31 alone, whatever was chosen before.
                    EXPECT_EQ(f.pnlPagadorItau->Visible(), c == "30" || c == "31");
                    EXPECT_EQ(f.dbCcFornItau->Enabled(), c != "02" && c != "10");
                    // The service items by code: "Salários" for the salary card, "Tributos" for the taxes.
                    EXPECT_EQ(f.rgTipoServicoItau->ItemEnabled(4), c == "01" || c == "02" || c == "03" || c == "10" ||
                                                                       c == "41" || c == "60");
                    EXPECT_EQ(f.rgTipoServicoItau->ItemEnabled(3), itens[i].pagina == 'T' || c == "19" || c == "25" ||
                                                                       c == "27" || c == "28");
                    EXPECT_EQ(f.rgTipoServicoDupItau->ItemEnabled(2), c == "19" || c == "28");
                    if (pix) {
                        EXPECT_EQ(f.cxDBRG_itau_pix->ItemIndex(), 2);
                        EXPECT_EQ(f.memoChave->Enabled(), c == "45");
                        EXPECT_EQ(f.memoQRCode->Enabled(), c == "47");
                        // The supplier's key comes only to a transfer.
                        EXPECT_EQ(Campo(d, "CHAVE_PIX"), c == "45" ? "55666777000188" : "");
                        EXPECT_EQ(Campo(d, "TIPO_CHAVE"), c == "45" ? "03" : "");
                    }
                }
            }
            // A slip of the bank, then a credit: the payer's boxes go with the slip.
            EscolheItem(m, f.dbFormaLancamentoItau, false, 341, 16, [](db::TDataSet&) {});
            EXPECT_TRUE(vcl::ScriptedUi::Reachable(f.pnlPagadorItau));
            ui().Select(f.dbFormaLancamentoItau, 0);
            EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "01");
            EXPECT_FALSE(vcl::ScriptedUi::Reachable(f.pnlPagadorItau));
            // A key already on the modality is kept.
            EscolheItem(m, f.dbFormaLancamentoItau, false, 341, 21, [](db::TDataSet& r) {
                r.FieldByName("CHAVE_PIX").SetAsString("pagamentos@frigorifico.com.br");
                r.FieldByName("TIPO_CHAVE").SetAsString("02");
            });
            EXPECT_EQ(Campo(d, "CHAVE_PIX"), "pagamentos@frigorifico.com.br");
            EXPECT_EQ(Campo(d, "TIPO_CHAVE"), "02");
            // The tax panels: exercise, parcel, revenue, other entities, IE, debt, fee, payment code, service, reference.
            const struct {
                int indice;
                const char* exercicio;
                const char* paineis;
            } tributos[] = {
                {8, "Exercício (DDMMAAAA)", "1001000111"},
                {9, "Exercício (MMAAAA)", "1001000010"},
                {10, "Exercício (DDMMAAAA)", "1011000010"},
                {12, "Exercício (MMAAAA)", "1100111010"},
            };
            for (const auto& t : tributos) {
                SCOPED_TRACE(t.exercicio);
                EscolheItem(m, f.dbFormaLancamentoItau, false, 341, t.indice, [](db::TDataSet&) {});
                std::string paineis;
                for (vcl::TControl* p : std::initializer_list<vcl::TControl*>{
                         f.pnlDataExercicioItau, f.pnlParcelaTributoItau, f.pnlReceitaTributoItau, f.pnlValorOutrasEntidadesItau,
                         f.pnlIeTributoItau, f.pnlDividaAtivaTributoItau, f.pnlHonorarioItau, f.pnlCodigoPagamento,
                         f.pnlTipoServicoTributoItau, f.pnlNumReferenciaItau})
                    paineis += p->Visible() ? '1' : '0';
                EXPECT_EQ(paineis, t.paineis);
                EXPECT_EQ(f.lblDataExercicioItau->Caption(), t.exercicio);
                EXPECT_FALSE(f.pnlFGTSItau->Visible());
                EXPECT_TRUE(f.pnlFavorecidoItau->Visible());
                EXPECT_FALSE(f.pnlDadosFavorecidoItau->Visible());
            }
        });
    });
}

TEST_F(ModalidadePagamento, BradescoCnab240sAlphabeticalItemsKeepTheirTabAndShowTheirPage) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabBradescoCNAB240 ");
            ui().Focus(f.DBCBFormaLancamentoBradesco);
            // Item: code and the inner page ('C' credit, 'B' bills with bar code, 'S' slip, 'T' tax, 'I' IPVA,
            // 'P' PIX, '-' none).
            const std::pair<const char*, char> itens[] = {
                {"99", '-'}, {"04", 'C'}, {"02", 'C'}, {"01", 'C'}, {"05", 'C'}, {"50", '-'}, {"71", '-'}, {"72", '-'},
                {"03", 'C'}, {"40", '-'}, {"73", '-'}, {"70", '-'}, {"30", 'S'}, {"10", 'C'}, {"20", '-'}, {"11", 'B'},
                {"31", 'S'}, {"47", 'P'}, {"45", 'P'}, {"43", 'C'}, {"41", 'C'}, {"44", '-'}, {"16", 'T'}, {"18", 'T'},
                {"21", '-'}, {"27", 'I'}, {"23", '-'}, {"22", 'T'}, {"24", '-'}, {"17", 'T'}, {"19", 'S'}, {"25", 'I'},
                {"26", '-'},
            };
            const std::map<char, vcl::TTabSheet*> paginas = {
                {'C', f.TabCreditoCCBradesco}, {'B', f.TabContasTributosComCodigoBarras}, {'S', f.TabDupBancariaBradesco},
                {'T', f.TabTributoBradesco},   {'I', f.TabIpvaBradeco},                   {'P', f.TabPix}};
            ASSERT_EQ(f.DBCBFormaLancamentoBradesco->Items.Count(), 33);
            for (bool nova : {false, true}) {
                for (int i = 0; i < 33; ++i) {
                    const auto& [c, pagina] = itens[i];
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + c);
                    EscolheItem(m, f.DBCBFormaLancamentoBradesco, nova, 237, i, [](db::TDataSet& r) {
                        r.FieldByName("FINALIDADE_DOC").SetAsString("XX");
                        r.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(7);
                        r.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("45120");
                        r.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), c);
                    // The description keeps the item's trailing tab.
                    f.DBCBFormaLancamentoBradesco->UpdateRecord();
                    EXPECT_EQ(Campo(d, "DESCRICAO_MODALIDADE"), f.DBCBFormaLancamentoBradesco->Items[i]);
                    EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), nova ? "2" : "");
                    EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), pagina == 'P' ? "01" : nova ? "01" : "XX");
                    EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), std::string(c) == "16" ? "7" : "");
                    const bool semConta = std::string(c) == "02" || pagina == 'P';
                    EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), semConta ? "" : "45120");
                    EXPECT_EQ(f.dbCcFornBradesco->Enabled(), std::string(c) != "02" && std::string(c) != "10");
                    if (pagina == '-') continue;  // the pages stay as they were
                    vcl::TTabSheet* p = paginas.at(pagina);
                    EXPECT_EQ(f.pgFormaLancBradesco->ActivePage(), p);
                    for (const auto& [letra, outra] : paginas) EXPECT_EQ(outra->TabVisible(), outra == p) << letra;
                    EXPECT_EQ(f.pnlDadosFavorecidoBradesco->Visible(), pagina != 'T' && pagina != 'I');
                    if (pagina == 'P') {
                        EXPECT_EQ(f.cxDBRG_tipo_do_pagamento->ItemIndex(), 0);
                        EXPECT_EQ(f.DBM_chave_pix->Enabled(), std::string(c) == "45");
                        EXPECT_EQ(f.DBM_pix_qrcode->Enabled(), std::string(c) == "47");
                    }
                }
            }
            // The DARF shows its payment code and reference; the GARE its fee, parcel, IE and debt.
            EscolheItem(m, f.DBCBFormaLancamentoBradesco, false, 237, 22, [](db::TDataSet&) {});
            EXPECT_TRUE(f.pnlCodigoPagamentoBradesco->Visible());
            EXPECT_TRUE(f.pnlNumReferenciaBradesco->Visible());
            EXPECT_FALSE(f.pnlHonorarioBradesco->Visible());
            EXPECT_EQ(f.lblDataExercicioBradesco->Caption(), "Exercício (DDMMAAAA)");
            EscolheItem(m, f.DBCBFormaLancamentoBradesco, false, 237, 27, [](db::TDataSet&) {});
            EXPECT_FALSE(f.pnlCodigoPagamentoBradesco->Visible());
            EXPECT_TRUE(f.pnlHonorarioBradesco->Visible());
            EXPECT_TRUE(f.pnlIeTributoBradesco->Visible());
            EXPECT_FALSE(f.pnlValorOutrasEntidadesBradesco->Visible());
            EXPECT_EQ(f.lblDataExercicioBradesco->Caption(), "Exercício (MMAAAA)");
            // Service items by code: school fees for the salary card, the slip's suppliers for 30 and 31.
            EscolheItem(m, f.DBCBFormaLancamentoBradesco, false, 237, 1, [](db::TDataSet&) {});
            EXPECT_TRUE(f.rgTipoServicoBradesco->ItemEnabled(4));
            EXPECT_FALSE(f.rgTipoServicoBradesco->ItemEnabled(0));
            EXPECT_FALSE(f.rgTipoServicoDupBradesco->ItemEnabled(0));
            EscolheItem(m, f.DBCBFormaLancamentoBradesco, false, 237, 12, [](db::TDataSet&) {});
            EXPECT_TRUE(f.rgTipoServicoDupBradesco->ItemEnabled(0));
            EXPECT_FALSE(f.rgTipoServicoDupBradesco->ItemEnabled(2));
        });
    });
}

TEST_F(ModalidadePagamento, SantandersItemsAskForAnAccountAtTheBankAndWarnOfTheObservation) {
    const double k = Cria("T-1", 10, 100, [](db::TQuery& q) { q.FieldByName("OBSERVACAO_PAGFOR").SetAsString("PAGAR ATE 10H"); });
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 33, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabSantander ");
            ui().Focus(f.dbFormaLancamentoSantander);
            // Item: code, page ('C' credit, 'B' bills with bar code, 'T' tax, 'I' IPVA, 'S' slip), the observation sent.
            const struct {
                const char* codigo;
                char pagina;
                bool observacao;
            } itens[] = {
                {"01", 'C', true},  {"03", 'C', true},  {"05", 'C', true},  {"10", 'C', true},  {"11", 'B', false},
                {"16", 'T', false}, {"17", 'T', false}, {"18", 'T', false}, {"20", 'C', true},  {"22", 'T', false},
                {"23", 'T', false}, {"24", 'T', false}, {"25", 'I', false}, {"26", 'I', false}, {"27", 'I', false},
                {"30", 'S', false}, {"31", 'S', false}, {"35", 'C', false},
            };
            const std::map<char, vcl::TTabSheet*> paginas = {
                {'C', f.TabCreditoCCSantander}, {'B', f.TabContasTributosComCodigoBarrasSantander}, {'T', f.TabTributoSantander},
                {'I', f.TabIpvaSantander},      {'S', f.TabDupBancariaSantander}};
            ASSERT_EQ(f.dbFormaLancamentoSantander->Items.Count(), 18);
            EXPECT_EQ(f.dbFormaLancamentoSantander->Items[8], "Caixa \"Autenticação\"");
            for (bool nova : {false, true}) {
                for (int i = 0; i < 18; ++i) {
                    const std::string c = itens[i].codigo;
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + c);
                    ui().ClearLog();
                    EscolheItem(m, f.dbFormaLancamentoSantander, nova, 33, i, [](db::TDataSet& r) {
                        r.FieldByName("FINALIDADE_DOC").SetAsString("XX");
                        r.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(7);
                        r.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("45120");
                        r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(33);
                        r.FieldByName("CODIGO_COMPENSACAO").SetAsString("018");
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), c);
                    EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), "");
                    EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), c == "11" ? "98" : nova ? "20" : "XX");
                    EXPECT_EQ(Campo(d, "CODIGO_COMPENSACAO"), c == "01" ? "000" : c == "03" ? "700" : "018");
                    EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), c == "10" ? "" : "45120");
                    // But for the account credit the payee's bank is looked up: the supplier banks at 341.
                    EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), c == "01" ? "33" : "341");
                    if (c != "01") {
                        EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "ITAU");
                    }
                    vcl::TTabSheet* pagina = paginas.at(itens[i].pagina);
                    EXPECT_EQ(f.pgFormaLancSantander->ActivePage(), pagina);
                    int cabecalhos = 0;
                    for (int p = 0; p < f.pgFormaLancSantander->PageCount(); ++p)
                        cabecalhos += f.pgFormaLancSantander->Pages(p)->TabVisible();
                    EXPECT_EQ(cabecalhos, 1);
                    EXPECT_TRUE(pagina->TabVisible());
                    const std::string forma = f.dbFormaLancamentoSantander->Items[i];
                    const bool tributo = itens[i].pagina == 'T' || itens[i].pagina == 'I';
                    EXPECT_EQ(pagina->Caption(), tributo ? "Tributos e Impostos SEM código de barras - " + forma : forma);
                    EXPECT_EQ(f.pnlFavorecidoSantander->Visible(), !tributo);
                    EXPECT_EQ(f.pnlObservacao->Visible(), itens[i].observacao);
                    EXPECT_EQ(ui().Shown("não permite o envio"), !itens[i].observacao);
                    EXPECT_FALSE(ui().Shown("Banco Santander"));
                    EXPECT_EQ(f.dbeCodBancoFornSantander->Enabled(), c != "01");
                    EXPECT_EQ(f.psqBancoSantander1->Enabled(), c != "01");
                    if (itens[i].pagina == 'C') {
                        EXPECT_EQ(f.pnlTipoContaSantander->Visible(), c == "03");
                        EXPECT_EQ(f.pnlCamaraCompensacaoSantander->Visible(), c == "03");
                        EXPECT_TRUE(f.pnlTipoServicoSantander->Visible());
                    }
                }
            }
            // A payee at another bank is told to hold an account at Santander and goes to 33.
            EscolheItem(m, f.dbFormaLancamentoSantander, false, 33, 0,
                        [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341); });
            EXPECT_TRUE(ui().Shown("É necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!"));
            EXPECT_EQ(ui().Last()->caption, ".:: Somente Transferência Bancária ::.");
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "33");
            // The tax panels: exercise, parcel, revenue, other entities, IE, debt, service, FGTS; the reference.
            const struct {
                int indice;
                const char* exercicio;
                const char* paineis;
                bool referencia;
            } tributos[] = {
                {5, "Exercício (\"DDMMAAAA\")", "10010010", true},
                {6, "Exercício (\"MMAAAA\")", "10010010", false},
                {7, "Exercício (\"DDMMAAAA\")", "10110010", false},
                {9, "Exercício (\"MMAAAA\")", "11001110", false},
            };
            for (const auto& t : tributos) {
                SCOPED_TRACE(t.indice);
                EscolheItem(m, f.dbFormaLancamentoSantander, false, 33, t.indice, [](db::TDataSet&) {});
                std::string paineis;
                for (vcl::TControl* p : std::initializer_list<vcl::TControl*>{
                         f.pnlDataExercicioSantander, f.pnlParcelaTributoSantander, f.pnlReceitaTributoSantander,
                         f.pnlValorOutrasEntidadesSantander, f.pnlIeTributoSantander, f.pnlDividaAtivaTributoSantander,
                         f.pnlTipoServicoTributoSantander, f.pnlFGTSSantander})
                    paineis += p->Visible() ? '1' : '0';
                EXPECT_EQ(paineis, t.paineis);
                EXPECT_EQ(f.lblDataExercicioSantander->Caption(), t.exercicio);
                if (t.indice <= 6) {
                    EXPECT_EQ(f.dbeReferenciaTributoSantander->Enabled(), t.referencia);
                }
            }
        });
        // The modality's own stored payee bank comes before the supplier's.
        Grava(d, 33, "03", [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(104); });
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            EscolheItem(m, f.dbFormaLancamentoSantander, false, 33, 2, [](db::TDataSet& r) {
                r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1);
            });
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "104");
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "CAIXA");
        });
    });
}

TEST_F(ModalidadePagamento, TheEntitysAccountDefaultsTheRecordAsItWasTyped) {
    // A supplier without an account of its own; its entity's account keeps
    // its leading zeros, and so does the modality taking it.
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL, CODIGO_AGENCIA = NULL, CONTA_CORRENTE_FORNECEDOR = NULL "
         "WHERE CODIGO_FORNECEDOR = 70");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, ATIVA)"
         " VALUES (9, 70, 104, '0001', '00456', 1)");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 341, "01");
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Close();
        m.Open();
        EXPECT_EQ(Campo(d, "CODIGO_AGENCIA_FORNECEDOR"), "0001");
        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "00456");
    });
}

TEST_F(ModalidadePagamento, SantandersPayeeBankLookUpTakesTheAccountTheRowDefaultsTo) {
    // The supplier names no bank; its entity has two active accounts, the
    // higher id stored first.
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 70");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, ATIVA)"
         " VALUES (9, 70, 104, '1', '2', 1)");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, ATIVA)"
         " VALUES (5, 70, 341, '3', '4', 1)");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 33, "01");
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Close();
        m.Open();
        // The row shows the entity's first account ...
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_TRUE(Scalar("SELECT CODIGO_BANCO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE").IsNull());
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            // ... and the look-up of another form finds the same.
            EscolheItem(m, f.dbFormaLancamentoSantander, false, 33, 1,
                        [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear(); });
            EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "03");
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "341");
            EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "ITAU");
        });
    });
}

TEST_F(ModalidadePagamento, TheInssCodeNamesItsPayrollParameterByTheKindOfItsPage) {
    const std::string longa = "CONTRIBUINTE INDIVIDUAL - RECOLHIMENTO MENSAL - NIT/PIS/PASEP " + std::string(240, 'X');
    erp.Script("INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) VALUES (11, '2100', "
               "'EMPRESAS EM GERAL - CNPJ')");
    erp.Script("INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) VALUES (12, '1007', '" +
               longa + "')");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        // The tax pages' codes (told when unknown) and HSBC's (silent); an
        // unknown code leaves no identifier of an earlier one behind.
        const struct {
            int banco;
            const char* modalidade;
            vcl::TDBEdit* Forma::*edit;
            vcl::TSpeedButton* Forma::*botao;
            bool avisa;
        } abas[] = {
            {341, "16", &Forma::dbtCodigoPagamentoItau, &Forma::psqCodigoPagamentoItau, true},
            {237, "16", &Forma::dbtCodigoPagamentoBradesco, &Forma::psqCodigoPagamentoBradesco, true},
            {399, "01", &Forma::DBEdit11, &Forma::SpeedButton9, false},
        };
        for (const auto& a : abas) {
            SCOPED_TRACE(a.banco);
            // an HSBC account credit is saved only between HSBC accounts
            Grava(d, a.banco, a.modalidade,
                  [&](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(a.banco); });
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(double(a.banco))));
            NaForma(d, [&](Forma& f, db::TQuery& m) {
                vcl::TDBEdit* edit = f.*a.edit;
                auto sai = [&](const char* codigo) {
                    ui().ClearLog();
                    m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(99);
                    m.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS").SetAsString("ANTERIOR");
                    m.FieldByName("CODIGO_PARAMETRO_PAG_INSS").SetAsString(codigo);
                    edit->OnExit(edit);
                };
                sai("2100");
                EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), "11");
                EXPECT_EQ(Campo(d, "DESCRICAO_PARAMETRO_PAG_INSS"), "EMPRESAS EM GERAL - CNPJ");
                EXPECT_TRUE(ui().Log().empty());
                sai("9999");
                EXPECT_EQ(ui().Shown("Atenção! \rCódigo de Pagamento não localizado!"), a.avisa);
                EXPECT_EQ(Campo(d, "CODIGO_PARAMETRO_PAG_INSS"), "9999");
                EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), "");
                EXPECT_EQ(Campo(d, "DESCRICAO_PARAMETRO_PAG_INSS"), "");
                // No code: nothing changes, nothing is told.
                for (const char* nada : {"0", ""}) {
                    sai(nada);
                    EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), "99") << nada;
                    EXPECT_EQ(Campo(d, "DESCRICAO_PARAMETRO_PAG_INSS"), "ANTERIOR") << nada;
                    EXPECT_TRUE(ui().Log().empty()) << nada;
                }
                // The code is a number: the record refuses letters before any exit.
                m.FieldByName("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(2100);
                EXPECT_THROW(m.FieldByName("CODIGO_PARAMETRO_PAG_INSS").SetAsString("ABC"), rtl::Exception);
                EXPECT_EQ(Campo(d, "CODIGO_PARAMETRO_PAG_INSS"), "2100");
                // The lookup offers the first 250 characters and runs the exit on its choice.
                Escolhe("Código", Variant(std::string("1007")));
                ui().Click(f.*a.botao);
                EXPECT_EQ(Oferecidas(), 2);
                EXPECT_EQ(Campo(d, "CODIGO_PARAMETRO_PAG_INSS"), "1007");
                EXPECT_EQ(Campo(d, "ID_PARAMETRO_PAGAMENTO_INSS"), "12");
                EXPECT_EQ(Campo(d, "DESCRICAO_PARAMETRO_PAG_INSS"), longa.substr(0, 250));
                // F3: HSBC's opens the lookup whatever its button; the others only through an enabled one.
                (f.*a.botao)->SetEnabled(false);
                Escolhe("Código", Variant());
                vcl::Word f3 = vcl::VK_F3;
                edit->OnKeyDown(edit, f3, {});
                EXPECT_EQ(Oferecidas(), a.avisa ? -1 : 2);
            });
        }
        // Sicredi's exit shows what goes wrong, a database error too; the
        // other tax pages' exits ignore it.
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            m.FieldByName("CODIGO_PARAMETRO_PAG_INSS").SetAsString("9999");
            f.SaidaCodigoPagamentoINSS();
            EXPECT_TRUE(ui().Shown("Código de Pagamento não localizado!"));
            Exec("DROP TABLE KORVA_RH.PARAMETRO_PAGAMENTO_INSS");
            m.FieldByName("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(2100);
            EXPECT_THROW(f.SaidaCodigoPagamentoINSS(), rtl::Exception);
            ui().ClearLog();
            EXPECT_NO_THROW(f.dbtCodigoPagamentoItauExit(f.dbtCodigoPagamentoItau));
            EXPECT_TRUE(ui().Log().empty());
        });
    });
}

TEST_F(ModalidadePagamento, TheOlderBradescoItemsChooseTheirPageAndItsControlsThemselves) {
    erp.Script("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "07");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(Abas(f), "TabBradesco ");
            // Shown over a stored TED CIP: its page and caption, nothing else touched.
            EXPECT_EQ(f.PageControl2->ActivePage(), f.TabSheet_doc);
            EXPECT_EQ(f.TabSheet_doc->Caption(), "TED CIP");
            ui().Focus(f.DBComboBox1);
            // Item: code, page, caption, VALOR read-only, document type and balance time shown ('-' not set).
            const struct {
                const char* codigo;
                vcl::TTabSheet* Forma::*pagina;
                const char* titulo;
                bool valorSoLeitura;
                char documento, hora;
            } itens[] = {
                {"01", &Forma::TabSheet_cc, "Crédito em Conta Corrente", false, '1', '0'},
                {"02", &Forma::TabSheet_ChequeOp, "Cheque OP", true, '-', '-'},
                {"03", &Forma::TabSheet_doc, "DOC - Documento de Ordem de Crédito", false, '-', '0'},
                {"05", &Forma::TabSheet_cc, "Crédito em Conta Corrente Real Time", false, '0', '1'},
                {"07", &Forma::TabSheet_doc, "TED CIP", true, '-', '1'},
                {"08", &Forma::TabSheet_doc, "TED STR", false, '-', '1'},
                {"31", &Forma::TabSheet_terceiro, "Título de Terceiro", true, '-', '-'},
                {"30", &Forma::TabDDA, "Rastreamento de Titulos (DDA)", true, '-', '-'},  // VALOR as item 31 left it
            };
            ASSERT_EQ(f.DBComboBox1->Items.Count(), 8);
            for (bool nova : {false, true}) {
                for (int i = 0; i < 8; ++i) {
                    const std::string c = itens[i].codigo;
                    SCOPED_TRACE(std::string(nova ? "new " : "stored ") + c);
                    EscolheItem(m, f.DBComboBox1, nova, 237, i, [](db::TDataSet& r) {
                        r.FieldByName("INSTRUCAO").SetAsString("LIGAR ANTES");
                        r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
                    });
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), c);
                    vcl::TTabSheet* pagina = f.*itens[i].pagina;
                    EXPECT_EQ(f.PageControl2->ActivePage(), pagina);
                    for (int p = 0; p < f.PageControl2->PageCount(); ++p)
                        EXPECT_EQ(f.PageControl2->Pages(p)->TabVisible(), f.PageControl2->Pages(p) == pagina);
                    // A renamed page keeps its name for the next item.
                    if (c != "02" && c != "31") {
                        EXPECT_EQ(pagina->Caption(), itens[i].titulo);
                    }
                    EXPECT_EQ(f.dbeValorBradesco->ReadOnly, itens[i].valorSoLeitura);
                    if (itens[i].documento != '-') {
                        EXPECT_EQ(f.DedureRadioGroup5->Visible(), itens[i].documento == '1');
                    }
                    if (itens[i].hora != '-') {
                        const bool doc = pagina == f.TabSheet_doc;
                        EXPECT_EQ((doc ? f.DedureDBDateTimeEdit4 : f.DedureDBDateTimeEdit1)->Visible(), itens[i].hora == '1');
                    }
                    EXPECT_EQ(Campo(d, "INSTRUCAO"), c == "01" ? "" : "LIGAR ANTES");
                    EXPECT_EQ(Campo(d, "TIPO_DOCUMENTO"), nova && c == "01" ? "05" : "");
                    EXPECT_EQ(Campo(d, "CAMPO_LIVRE"), nova && c == "07" ? "C" : "");
                    // A third party's slip runs the slip page's payee-bank exit: the bank is named there.
                    if (c == "31") {
                        EXPECT_EQ(f.lbbanco->Caption(), "ITAU");
                    }
                }
            }
            // A cheque's amount is locked on this tab alone: the next paying bank's amount is typed.
            EscolheItem(m, f.DBComboBox1, false, 237, 1, [](db::TDataSet&) {});
            EXPECT_TRUE(f.dbeValorBradesco->ReadOnly);
            EXPECT_FALSE(f.DBEdit1->Visible());
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
            f.DBEdit2Exit(f.DBEdit2);
            ASSERT_EQ(Abas(f), "TabBrasil ");
            m.FieldByName("VALOR").Clear();
            EXPECT_TRUE(ui().Type(f.DBEdit1, "25"));
            ui().Focus(f.DBEdit2);
            EXPECT_EQ(m.FieldByName("VALOR").AsFloat(), 25);
            m.Cancel();
            m.Edit();
            f.DBEdit2Exit(f.DBEdit2);
            // The DDA data only for a payee at another bank.
            const std::pair<const char*, bool> dda[] = {{"341", true}, {"237", false}, {"", false}};
            for (const auto& [banco, visivel] : dda) {
                EscolheItem(m, f.DBComboBox1, false, 237, 7, [&](db::TDataSet& r) {
                    r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsString(banco);
                });
                EXPECT_EQ(f.Panel14->Visible(), visivel) << banco;
            }
            // The DOC/TED type decides which purposes are offered.
            EscolheItem(m, f.DBComboBox1, false, 237, 2, [](db::TDataSet&) {});
            EXPECT_TRUE(f.DedureRadioGroup3->Visible());
            ui().Select(f.DedureRadioGroup2, 1);
            EXPECT_EQ(Campo(d, "CAMPO_LIVRE"), "D");
            EXPECT_FALSE(f.DedureRadioGroup3->Visible());
            EXPECT_TRUE(f.DedureRadioGroup4->Visible());
        });
    });
}

TEST_F(ModalidadePagamento, TheLayoutChoiceRetitlesItsBoxAndTheFgtsAndDocOptionsDefaultTheirFields) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "31", [](db::TDataSet& r) { r.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5); });
        NaForma(d, [&](Forma& f, db::TQuery&) {
            // Every slip page's choice names its own box.
            const std::pair<vcl::TRadioGroup*, vcl::TLabel*> grupos[] = {
                {f.rgTipoLayoutHSBC, f.Label20},          {f.rgTipoLayoutBB, f.lblCodBarBB},
                {f.rgTipoLayoutReal, f.lblCodBarReal},    {f.rgTipoLayoutUnb, f.lblCodBarUnb},
                {f.rgTipoLayoutCtb, f.lblCodBarCtb},      {f.rgTipoLayoutItau, f.lblCodBarItau},
                {f.rgTipoLayoutBradesco, f.Label230},     {f.rgTipoLayoutSantander, f.lblCodBarSantander},
                {f.RdGTipoLayoutSicoob, f.Label296},      {f.RdGTipoLayoutSicredi, f.Lbl_CodigoBarraSicredi},
                {f.rgpBanrisulTipoLayout, f.lblBanrisulCodBarras}, {f.rgpSafraTipoLayout, f.lblSafraCodBarras},
                {f.rgpSofisaTipoLayout, f.lblSofisaCodBarras}};
            for (const auto& [g, rotulo] : grupos) {
                SCOPED_TRACE(g->Name());
                ASSERT_NE(rotulo, nullptr);
                EXPECT_EQ(g->Caption(), " Tipo Lay-Out ");
                EXPECT_EQ(rotulo->Caption(), "Código de Barra");
                g->SetItemIndex(1);
                g->OnClick(g);
                EXPECT_EQ(rotulo->Caption(), "Linha Digitável");
                EXPECT_EQ(g->Parent(), rotulo->Parent());
            }
            // The shown slip's fields follow its page's choice.
            ui().Select(f.rgTipoLayoutBradesco, 0);
            EXPECT_EQ(f.Q_Grid->RecordCount(), 4);
            ui().Select(f.rgTipoLayoutBradesco, 1);
            EXPECT_EQ(f.Q_Grid->RecordCount(), 1);
            EXPECT_EQ(f.Q_Grid->FieldByName("NOME_CAMPO").AsString(), "NOSSO_NUMERO");
        });
        // FGTS on a new bills-and-taxes modality: contributor of kind 2 and the FGTS panel with the tax header.
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            m.Cancel();
            m.Insert();
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
            f.DBEdit2Exit(f.DBEdit2);
            ui().Focus(f.dbFormaLancamento);
            ui().Select(f.dbFormaLancamento, 8);  // 11
            ASSERT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "11");
            EXPECT_FALSE(f.pnlFGTSBB->Visible());
            m.FieldByName("TIPO_CONTRIBUINTE").SetAsString("1");
            ui().Click(f.ckPagFGTSBB);
            EXPECT_EQ(Campo(d, "PAGAMENTO_FGTS"), "1");
            EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), "2");
            EXPECT_TRUE(f.pnlFGTSBB->Visible());
            EXPECT_TRUE(f.TabTributoBB->TabVisible());
            ui().Click(f.ckPagFGTSBB);
            EXPECT_FALSE(f.pnlFGTSBB->Visible());
            // A stored modality keeps its contributor; a row only being viewed runs nothing.
            m.Cancel();
            m.Edit();
            m.FieldByName("TIPO_CONTRIBUINTE").SetAsString("1");
            m.FieldByName("PAGAMENTO_FGTS").SetAsInteger(1);
            f.ckPagFGTSBB->Properties.OnChange(f.ckPagFGTSBB);
            EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), "1");
            m.Cancel();
            f.pnlObservacao->SetVisible(true);
            f.ckPagFGTSReal->Properties.OnChange(f.ckPagFGTSReal);
            EXPECT_TRUE(f.pnlObservacao->Visible());
        });
    });
}

TEST_F(ModalidadePagamento, TheOlderBradescoAndHsbcGroupsDefaultWhatTheyLeaveEmpty) {
    erp.Script("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 237, "03");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_EQ(f.PageControl2->ActivePage(), f.TabSheet_doc);
            m.FieldByName("FINALIDADE_DOC").Clear();
            f.DedureRadioGroup2->OnExit(f.DedureRadioGroup2);
            EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "1");
            m.FieldByName("FINALIDADE_DOC").SetAsString("12");
            f.DedureRadioGroup2->OnExit(f.DedureRadioGroup2);
            EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "12");
            const std::pair<const char*, const char*> contas[] = {{"", "01"}, {"1", "01"}, {"2", "01"}, {"12", "12"}, {"03", "03"}};
            for (const auto& [antes, depois] : contas) {
                if (*antes)
                    m.FieldByName("TIPO_CONTA").SetAsString(antes);
                else
                    m.FieldByName("TIPO_CONTA").Clear();
                f.DedureRadioGroup3->OnExit(f.DedureRadioGroup3);
                EXPECT_EQ(Campo(d, "TIPO_CONTA"), depois) << antes;
            }
            // The DDA page's account type defaults the document type.
            m.FieldByName("TIPO_DOCUMENTO").Clear();
            f.cxDBRadioGroup10->OnExit(f.cxDBRadioGroup10);
            EXPECT_EQ(Campo(d, "TIPO_DOCUMENTO"), "01");
            m.FieldByName("TIPO_DOCUMENTO").SetAsString("04");
            f.cxDBRadioGroup10->OnExit(f.cxDBRadioGroup10);
            EXPECT_EQ(Campo(d, "TIPO_DOCUMENTO"), "04");
            m.FieldByName("TIPO_DOCUMENTO").Clear();
            f.cxDBRadioGroup18->SetVisible(false);
            f.cxDBRadioGroup10->OnExit(f.cxDBRadioGroup10);
            EXPECT_EQ(Campo(d, "TIPO_DOCUMENTO"), "");
            // HSBC's account type defaults the service type to suppliers.
            m.FieldByName("FINALIDADE_DOC").Clear();
            f.DedureDBRadioGroup6->OnExit(f.DedureDBRadioGroup6);
            EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "20");
            m.FieldByName("FINALIDADE_DOC").SetAsString("95");
            f.DedureDBRadioGroup6->OnExit(f.DedureDBRadioGroup6);
            EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "95");
        });
    });
}

TEST_F(ModalidadePagamento, BanrisulsClearingHouseOpensThePixFieldsOnlyForThePixTransfer) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 41, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            // Code, the item clicked, the PIX fields enabled, the box, the key kept.
            const struct {
                const char* codigo;
                int item;
                bool pix, caixa, chave;
            } casos[] = {{"01", 2, true, true, false}, {"01", 1, false, false, false}, {"45", 2, true, false, true},
                         {"45", 0, false, false, true}};
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.item));
                ui().ClearLog();
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.codigo);
                m.FieldByName("CHAVE_PIX").SetAsString("84050000000112");
                m.FieldByName("TIPO_CHAVE").SetAsString("03");
                f.rgpBanrisulCamaraCompensacao->SetItemIndex(-1);
                ui().Act([&] { f.rgpBanrisulCamaraCompensacao->SetItemIndex(c.item); });
                EXPECT_EQ(f.ckb_Banrisul_tipo_chave_pix->Enabled(), c.pix);
                EXPECT_EQ(f.edt_Banrisul_chave_pix->ReadOnly, !c.pix);
                EXPECT_EQ(ui().Shown("Somente é permitido PIX"), c.caixa);
                EXPECT_EQ(Campo(d, "CHAVE_PIX"), c.chave ? "84050000000112" : "");
                EXPECT_EQ(Campo(d, "TIPO_CHAVE"), c.chave ? "03" : "");
                // The box leaves the choice as it was made.
                EXPECT_EQ(f.rgpBanrisulCamaraCompensacao->ItemIndex(), c.item);
            }
        });
    });
}

TEST_F(ModalidadePagamento, TheDatabaseBanksFormsShowTheirPageAndClearANewModality) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)
  SELECT 41, '01', 'Crédito em Conta' FROM DUAL UNION ALL SELECT 41, '45', 'Transferências via PIX' FROM DUAL;
UPDATE KORVA_MAT.FORNECEDOR SET CHAVE_PIX = '55666777000188', TIPO_CHAVE = '03' WHERE CODIGO_FORNECEDOR = 70;
)");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        // Each bank's modality stored, then the form over it.
        for (int banco : {41, 637, 748, 756, 422}) {
            SCOPED_TRACE(banco);
            Grava(d, banco, "01");
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(double(banco))));
            NaForma(d, [&](Forma& f, db::TQuery& m) {
                vcl::TPageControl* pc = banco == 41    ? f.pgcBanrisulTipoDocumentos
                                        : banco == 637 ? f.pgcSofisaTipoDocumentos
                                        : banco == 748 ? f.PgCSicredi
                                        : banco == 756 ? f.PgCSicoob
                                                       : f.pgcSafraTipoDocumentos;
                vcl::TDBLookupComboBox* combo = banco == 41    ? f.cmbBanrisulModalidade
                                                : banco == 637 ? f.cmbSofisaModalidade
                                                : banco == 748 ? f.LkCSicrediModalidade
                                                : banco == 756 ? f.DBLkC_ModalidadeSicoob
                                                               : f.cmbSafraModalidade;
                if (banco == 41) {
                    // The user's choice in the drop-down: its text into the description.
                    ASSERT_EQ(combo->UserItemCount(), 2);
                    ui().Select(combo, 1);
                    EXPECT_EQ(Campo(d, "MODALIDADE_PAGAMENTO"), "45");
                    EXPECT_EQ(Campo(d, "DESCRICAO_MODALIDADE"), "Transferências via PIX");
                    EXPECT_EQ(pc->ActivePage(), f.tabBanrisulContaCorrente);
                }
                // Code, new, what the record holds before; the page, the clearing house enabled and its code.
                struct Caso {
                    const char* codigo;
                    bool nova;
                    const char* tipoChave;
                    vcl::TTabSheet* pagina;
                    bool camara;
                    const char* compensacao;
                };
                const Caso casos41[] = {
                    {"01", true, "", f.tabBanrisulContaCorrente, true, ""},
                    {"10", true, "", f.tabBanrisulContaCorrente, false, "018"},
                    {"10", false, "", f.tabBanrisulContaCorrente, true, "888"},
                    {"03", false, "", f.tabBanrisulContaCorrente, false, "700"},
                    {"45", true, "", f.tabBanrisulContaCorrente, false, "009"},
                    {"45", true, "05", f.tabBanrisulContaCorrente, false, "009"},
                    {"16", true, "", f.tabBanrisulTributo, true, ""},
                };
                const Caso casos637[] = {
                      {"03", false, "", f.tabSofisaContaCorrente, false, "700"},
                      {"03", true, "", f.tabSofisaContaCorrente, false, "700"},
                      {"05", false, "", f.tabSofisaContaCorrente, true, ""},
                      {"18", true, "", f.tabSofisaTributo, true, ""},
                      {"17", true, "", f.tabSofisaTributo, true, ""},
                      {"45", true, "", f.tabSofisaPIX, true, "888"},
                      {"47", true, "", f.tabSofisaPIX, true, "888"},
                      {"30", true, "", f.tabSofisaTT, true, ""},
                };
                const Caso casos748[] = {{"43", false, "", f.TbSCreditoCCSicredi, true, ""},
                                {"41", true, "", f.TbSCreditoCCSicredi, false, "018"}};
                const Caso casos756[] = {{"43", false, "", f.TbSCreditoCCSicoob, false, "018"},
                                {"11", true, "", f.TbSContasTributosComCodigoBarrasSicoob, true, "888"},
                                {"99", false, "", nullptr, true, "888"}};
                const Caso casos422[] = {{"CHQ", false, "", f.tabSafraContaCorrente, true, "888"},
                                {"DOC", false, "", f.tabSafraContaCorrente, false, "01"},
                                {"TED", false, "", f.tabSafraContaCorrente, false, "02"},
                                {"CC", false, "", f.tabSafraContaCorrente, false, "03"},
                                {"COB", true, "", f.tabSafraTitulo, true, ""}};
                std::vector<Caso> casos;
                auto usa = [&](const auto& a) { casos.assign(std::begin(a), std::end(a)); };
                if (banco == 41) usa(casos41);
                if (banco == 637) usa(casos637);
                if (banco == 748) usa(casos748);
                if (banco == 756) usa(casos756);
                if (banco == 422) usa(casos422);
                for (auto c = casos.begin(); c != casos.end(); ++c) {
                    SCOPED_TRACE(std::string(c->nova ? "new " : "stored ") + c->codigo + " " + c->tipoChave);
                    m.Cancel();
                    if (c->nova) {
                        m.Insert();
                        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
                    } else {
                        m.Edit();
                    }
                    m.FieldByName("CODIGO_COMPENSACAO").SetAsString("888");
                    m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("45120");
                    m.FieldByName("CHAVE_PIX").SetAsString(*c->tipoChave ? "K1" : "");
                    m.FieldByName("TIPO_CHAVE").SetAsString(c->tipoChave);
                    m.FieldByName("CODIGO_BARRA_BOLETO").SetAsString("8");
                    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c->codigo);
                    ui().Act([&] { combo->OnClick(combo); });
                    EXPECT_EQ(pc->Visible(), c->pagina != nullptr);
                    if (!c->pagina) {
                        // A form in no list leaves the fields as they were.
                        EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), "8");
                        continue;
                    }
                    EXPECT_EQ(pc->ActivePage(), c->pagina);
                    for (int i = 0; i < pc->PageCount(); ++i)
                        EXPECT_EQ(pc->Pages(i)->TabVisible(), pc->Pages(i) == c->pagina) << pc->Pages(i)->Name();
                    EXPECT_EQ(Campo(d, "CODIGO_COMPENSACAO"), c->compensacao);
                    if (c->pagina == f.tabSafraContaCorrente) {
                        // Safra's credit: "Outros", "Inclusão", in the record
                        EXPECT_EQ(Campo(d, "TIPO_DOCUMENTO"), "OUT");
                        EXPECT_EQ(Campo(d, "INDICATIVO_FORMA_PAGAMENTO"), "01");
                    }
                    const std::string codigo = c->codigo;
                    if (c->pagina->Name().find("ContaCorrente") != std::string::npos ||
                        c->pagina->Name().find("CreditoCC") != std::string::npos) {
                        vcl::TControl* camara = banco == 41 ? static_cast<vcl::TControl*>(f.rgpBanrisulCamaraCompensacao)
                                                            : dynamic_cast<vcl::TControl*>(f.FindComponent(
                                                                  banco == 637   ? "rgpSofisaCamaraCompensacao"
                                                                  : banco == 748 ? "RdGCamaraCompensacaoSicredi"
                                                                  : banco == 756 ? "RdGCamaraCompensacaoSicoob"
                                                                                 : "rgpSafraCamaraCompensacao"));
                        EXPECT_EQ(camara->Enabled(), c->camara);
                        // Banrisul's and Safra's credit: the payee's whole account open to typing
                        // (Banrisul's PIX leaves it to the key type).
                        if ((banco == 41 && codigo != "45") || banco == 422) {
                            std::set<std::string> conta;
                            for (int i = 0; i < c->pagina->ControlCount(); ++i)
                                if (auto* e = dynamic_cast<vcl::TDBEdit*>(c->pagina->Controls(i));
                                    e && e->DataField().find("_FORNECEDOR") != std::string::npos) {
                                    conta.insert(e->DataField());
                                    EXPECT_FALSE(e->ReadOnly) << e->Name();
                                }
                            EXPECT_EQ(conta, (std::set<std::string>{"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                                                    "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                                                    "DIGITO_CONTA_FORNECEDOR"}));
                        }
                    }
                    // Only a new modality is cleared: the slip code goes on a credit or tax form.
                    const bool limpo = c->nova && codigo != "11" && codigo != "45" && codigo != "47";
                    EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), limpo || (c->nova && codigo == "45" && banco == 41) ? "" : "8");
                    // The tax pages hide the payee: a new one keeps no person type there;
                    // elsewhere the company supplier stays a legal person.
                    if (c->nova) {
                        const bool semFavorecido = c->pagina == f.tabBanrisulTributo || c->pagina == f.tabSofisaTributo;
                        EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), semFavorecido ? "" : "J");
                    }
                    if (banco == 41 && codigo == "45") {
                        EXPECT_TRUE(f.pnlBanrisulPix->Enabled());
                        EXPECT_TRUE(f.ckb_Banrisul_tipo_conta_pix->Enabled());
                        EXPECT_FALSE(f.edt_Banrisul_chave_pix->ReadOnly);
                        // "Dados Bancários" keeps the account and its key; otherwise the supplier's key.
                        const bool dados = *c->tipoChave != 0;
                        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), dados ? "45120" : "");
                        EXPECT_EQ(Campo(d, "CHAVE_PIX"), dados ? "K1" : "55666777000188");
                        EXPECT_EQ(Campo(d, "TIPO_CHAVE"), dados ? "05" : "03");
                    }
                    if (banco == 41 && codigo == "01") {
                        EXPECT_FALSE(f.pnlBanrisulPix->Enabled());
                        EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "20");
                        EXPECT_EQ(Campo(d, "INDICATIVO_FORMA_PAGAMENTO"), "01");
                    }
                    if (c->pagina == f.tabBanrisulTributo || c->pagina == f.tabSofisaTributo) {
                        const std::string s = banco == 41 ? "Banrisul" : "Sofisa";
                        const bool dia = codigo == "16" || codigo == "18";
                        auto* rotulo = dynamic_cast<vcl::TLabel*>(f.FindComponent("lbl_edtExercicio" + s));
                        auto* exercicio = dynamic_cast<vcl::TDBEdit*>(f.FindComponent("edtExercicio" + s));
                        EXPECT_EQ(rotulo->Caption(), dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
                        EXPECT_EQ(exercicio->MaxLength, dia ? 8 : 6);
                        vcl::TControl* inss = banco == 41 ? f.edtBanrisulTributoCodPagamento : f.edtSofisaTributoCodPagamento;
                        EXPECT_EQ(inss->Visible(), codigo == "16");
                        EXPECT_EQ(dynamic_cast<vcl::TControl*>(f.FindComponent("edtReferencia" + s))->Visible(), codigo == "16");
                        EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), "3");
                    }
                    if (banco == 637 && c->pagina == f.tabSofisaPIX) {
                        EXPECT_EQ(f.ckb_Sofisa_tipo_chave_pix->Enabled(), codigo == "45");
                        EXPECT_EQ(f.edt_sofisa_pix_qrcode->Enabled(), codigo == "47");
                        EXPECT_EQ(f.ckb_sofisa_tipo_do_pagamento->ItemIndex(), 0);
                        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "");
                    }
                    if (banco == 422) {
                        EXPECT_EQ(f.pnlSafraCamaraCompensacao->Visible(), codigo != "CHQ");
                        if (codigo == "CHQ") {
                            EXPECT_EQ(f.tabSafraContaCorrente->Caption(), "Cheque Administrativo");
                        }
                        if (codigo != "CHQ" && codigo != "COB") {
                            EXPECT_EQ(f.rgpSafraCamaraCompensacao->ItemIndex(), codigo == "DOC" ? 0 : codigo == "TED" ? 1 : 2);
                            EXPECT_EQ(f.tabSafraContaCorrente->Caption(), "DOC / TED / Crédito em Conta");
                        }
                    }
                }
                m.Cancel();
                m.Edit();
            });
        }
    });
}

TEST_F(ModalidadePagamento, TheNewerBanksFgtsBoxesStandOnTheirBillsPagesAndKeepWhatTheBillUses) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        for (int banco : {41, 637, 756, 748}) {
            SCOPED_TRACE(banco);
            Grava(d, banco, "01");
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(double(banco))));
            NaForma(d, [&](Forma& f, db::TQuery& m) {
                struct Banco {
                    vcl::TDBLookupComboBox* combo;
                    vcl::TTabSheet* pagina;
                    vcl::TcxDBCheckBox* fgts;
                    vcl::TDBEdit* codigo;
                };
                const Banco b = banco == 41    ? Banco{f.cmbBanrisulModalidade, f.tabBanrisulContasTributosComCodigoBarras,
                                                   f.cxDBCheckBox2, f.EdtCodBarraBanrisulCtaTriComCodigoBarra}
                                : banco == 637 ? Banco{f.cmbSofisaModalidade, f.tabSofisaContasTributosComCodigoBarras,
                                                       f.cxDBCheckBox1, f.EdtCodBarraSofisaCtaTriComCodigoBarra}
                                : banco == 756 ? Banco{f.DBLkC_ModalidadeSicoob, f.TbSContasTributosComCodigoBarrasSicoob,
                                                       f.CkBPgtoFGTSSicoob, f.EdtCodBarraSicoobCtaTriComCodigoBarra}
                                               : Banco{f.LkCSicrediModalidade, f.TbSContasTributosComCodigoBarrasSicredi,
                                                       f.CkBPgtoFGTSSicredi, f.EdtCodBarraSicrediCtaTriComCodigoBarra};
                ASSERT_NE(b.fgts, nullptr);
                EXPECT_EQ(b.fgts->Parent(), b.pagina);
                EXPECT_EQ(b.codigo->Parent(), b.pagina);
                EXPECT_EQ(b.fgts->Properties.Caption, "Pagamento de FGTS");
                // A new bill with its code, line, dates and value typed: the box keeps them.
                auto nova = [&](const char* codigo) {
                    m.Cancel();
                    m.Insert();
                    m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
                    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
                    ui().Act([&] { b.combo->OnClick(b.combo); });
                    m.FieldByName("TIPO_CONTRIBUINTE").SetAsString("1");
                    m.FieldByName("CODIGO_BARRA_BOLETO").SetAsString("85800000001");
                    m.FieldByName("LINHA_DIGITAVEL_BLOCO1").SetAsString("858000000012");
                    m.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsString("20/12/2026");
                    m.FieldByName("VALOR").SetAsFloat(123.45);
                };
                nova("11");
                ASSERT_TRUE(b.fgts->Visible() && b.pagina->TabVisible());
                ui().Click(b.fgts);
                EXPECT_EQ(Campo(d, "PAGAMENTO_FGTS"), "1");
                EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), "2");
                EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), "85800000001");
                EXPECT_EQ(Campo(d, "LINHA_DIGITAVEL_BLOCO1"), "858000000012");
                EXPECT_FALSE(Campo(d, "DATA_VENCIMENTO_BOLETO").empty());
                EXPECT_EQ(m.FieldByName("VALOR").AsFloat(), 123.45);
                // Under a credit form the refresh empties again what that form does not use.
                nova("01");
                m.FieldByName("PAGAMENTO_FGTS").SetAsInteger(1);
                b.fgts->Properties.OnChange(b.fgts);
                EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), "");  // the tax group, unused by a credit
                EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), "");
                // A stored modality: only the display follows.
                m.Cancel();
                m.Edit();
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
                m.FieldByName("TIPO_CONTRIBUINTE").SetAsString("1");
                m.FieldByName("CODIGO_BARRA_BOLETO").SetAsString("8");
                m.FieldByName("PAGAMENTO_FGTS").SetAsInteger(1);
                b.fgts->Properties.OnChange(b.fgts);
                EXPECT_EQ(Campo(d, "TIPO_CONTRIBUINTE"), "1");
                EXPECT_EQ(Campo(d, "CODIGO_BARRA_BOLETO"), "8");
                m.Cancel();
                m.Edit();
            });
        }
    });
}

TEST_F(ModalidadePagamento, TheDatabaseBanksFieldsStandOnTheirPagesWithoutOverlapping) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 41, "01");
        NaForma(d, [&](Forma& f, db::TQuery&) {
            const std::pair<vcl::TTabSheet*, std::vector<vcl::TControl*>> paginas[] = {
                {f.tabBanrisulContaCorrente, {f.edtBanrisulAgenciaFornecedor, f.edtBanrisulBancoFornecedor, f.rgpBanrisulCamaraCompensacao,
                                              f.ckb_Banrisul_tipo_chave_pix, f.edt_Banrisul_chave_pix}},
                {f.tabBanrisulTT, {f.edtBanrisulCodBarraTT, f.rgpBanrisulTipoLayout, f.edtBanrisulBancoFornecedorTT, f.lblBanrisulCodBarras,
                                   f.grdCampoBoletoBanrisul}},
                {f.tabBanrisulContasTributosComCodigoBarras, {f.EdtCodBarraBanrisulCtaTriComCodigoBarra, f.cxDBCheckBox2}},
                {f.tabSafraContaCorrente, {f.edtSafraBancoFornecedor, f.edtSafraAgenciaFornecedor, f.edtSafraDigitoContaCorrenteFornecedor}},
                {f.tabSafraTitulo, {f.edtSafraCodBarraTT, f.edtSafraBancoFornecedorTT, f.grdCampoBoletoSafra}},
                {f.tabSofisaContaCorrente, {f.edtSofisaBancoFornecedor}},
                {f.tabSofisaTT, {f.edtSofisaCodBarraTT, f.edtSofisaBancoFornecedorTT, f.grdCampoBoletoSofisa}},
                {f.tabSofisaContasTributosComCodigoBarras, {f.EdtCodBarraSofisaCtaTriComCodigoBarra, f.cxDBCheckBox1}},
                {f.TbSCreditoCCSicoob, {f.DBEdit156}},
                {f.TbSDupBancariaSicoob, {f.EdtCodBarraSicoob, f.DBEdtCodBancoFornSicoob, f.grdCampoBoletoSicoob}},
                {f.TbSContasTributosComCodigoBarrasSicoob, {f.EdtCodBarraSicoobCtaTriComCodigoBarra, f.CkBPgtoFGTSSicoob}},
                {f.TbSCreditoCCSicredi, {f.Edt_CredioBancoFornecedorSicredi}},
                {f.TbSDupBancariaSicredi, {f.Edt_CodBarraSicredi, f.DBEdt_CodBancoFornSicredi, f.grdCampoBoletoSicredi}},
                {f.TbSContasTributosComCodigoBarrasSicredi, {f.EdtCodBarraSicrediCtaTriComCodigoBarra, f.CkBPgtoFGTSSicredi}},
            };
            for (const auto& [pagina, controles] : paginas) {
                SCOPED_TRACE(pagina->Name());
                for (vcl::TControl* c : controles) EXPECT_EQ(c->Parent(), pagina) << c->Name();
                // Every field within the page, and no two of them on each other.
                for (int i = 0; i < pagina->ControlCount(); ++i) {
                    vcl::TControl* a = pagina->Controls(i);
                    EXPECT_LE(a->Top + a->Height, 326) << a->Name();
                    EXPECT_LE(a->Left + a->Width, 776) << a->Name();
                    for (int j = i + 1; j < pagina->ControlCount(); ++j) {
                        vcl::TControl* b = pagina->Controls(j);
                        const bool cruza = a->Left < b->Left + b->Width && b->Left < a->Left + a->Width &&
                                           a->Top < b->Top + b->Height && b->Top < a->Top + a->Height;
                        EXPECT_FALSE(cruza) << a->Name() << " " << a->Left << "," << a->Top << " " << a->Width << "x" << a->Height
                                            << " / " << b->Name() << " " << b->Left << "," << b->Top << " " << b->Width << "x"
                                            << b->Height;
                    }
                }
            }
        });
    });
}

// The fixed-list banks' pages, each shown for a form that uses it, in the
// form's own size: every field shown lies within its parent, the pages
// within their tab, and no two edits stand on each other.
TEST_F(ModalidadePagamento, TheFixedListBanksFieldsStandOnTheirPagesWithoutOverlapping) {
    const struct {
        int banco;
        const char* forma;
        vcl::TTabSheet* Forma::*pagina;
    } casos[] = {
        {1, "01", &Forma::TabCreditoCCBB},          {1, "30", &Forma::TabDupBancariaBB},
        {1, "22", &Forma::TabTributoBB},            {1, "18", &Forma::TabTributoBB},
        {356, "01", &Forma::TabCreditoCCReal},      {356, "30", &Forma::TabDupBancariaReal},
        {356, "16", &Forma::TabTributoReal},        {356, "22", &Forma::TabTributoReal},
        {356, "25", &Forma::TabIpvaReal},           {409, "01", &Forma::TabCreditoCCUnb},
        {409, "30", &Forma::TabDupBancariaUnb},     {409, "07", &Forma::TabTributoUnb},
        {745, "073", &Forma::TabCreditoCCCtb},      {745, "081", &Forma::TabDupBancariaCtb},
        {341, "01", &Forma::TabCreditoCCItau},      {341, "30", &Forma::TabDupBancariaItau},
        {341, "16", &Forma::TabTributoItau},        {341, "22", &Forma::TabTributoItau},
        {341, "25", &Forma::TabIpvaItau},           {341, "45", &Forma::tbPIX},
        {33, "03", &Forma::TabCreditoCCSantander},  {33, "30", &Forma::TabDupBancariaSantander},
        {33, "16", &Forma::TabTributoSantander},    {33, "22", &Forma::TabTributoSantander},
        {33, "25", &Forma::TabIpvaSantander},       {33, "11", &Forma::TabContasTributosComCodigoBarrasSantander},
        {237, "01", &Forma::TabCreditoCCBradesco},  {237, "30", &Forma::TabDupBancariaBradesco},
        {237, "16", &Forma::TabTributoBradesco},    {237, "22", &Forma::TabTributoBradesco},
        {237, "25", &Forma::TabIpvaBradeco},        {237, "11", &Forma::TabContasTributosComCodigoBarras},
        {237, "45", &Forma::TabPix},
        // the banks whose forms come from the database: their pages within their tab too
        {41, "01", &Forma::tabBanrisulContaCorrente}, {41, "11", &Forma::tabBanrisulContasTributosComCodigoBarras},
        {41, "16", &Forma::tabBanrisulTributo},       {637, "30", &Forma::tabSofisaTT},
        {637, "16", &Forma::tabSofisaTributo},        {756, "01", &Forma::TbSCreditoCCSicoob},
        {756, "11", &Forma::TbSContasTributosComCodigoBarrasSicoob}, {748, "30", &Forma::TbSDupBancariaSicredi},
    };
    // Where a control stands on its page, and whether it and its parents up
    // to the page are shown.
    struct Caixa {
        const vcl::TControl* c;
        int x, y;
    };
    std::function<void(vcl::TWinControl*, int, int, std::vector<Caixa>&)> percorre = [&](vcl::TWinControl* pai, int x, int y,
                                                                                          std::vector<Caixa>& edits) {
        const vcl::TRect area = pai->ClientArea();
        for (int i = 0; i < pai->ControlCount(); ++i) {
            vcl::TControl* c = pai->Controls(i);
            if (!c->Visible()) continue;
            EXPECT_GE(c->Left, 0) << c->Name();
            EXPECT_GE(c->Top, 0) << c->Name();
            EXPECT_LE(c->Left + c->Width, area.Width()) << c->Name() << " in " << pai->Name();
            EXPECT_LE(c->Top + c->Height, area.Height()) << c->Name() << " in " << pai->Name();
            if (dynamic_cast<vcl::TCustomEdit*>(c) || dynamic_cast<vcl::TCustomMemo*>(c))
                edits.push_back({c, x + area.Left + c->Left, y + area.Top + c->Top});
            if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) percorre(w, x + area.Left + c->Left, y + area.Top + c->Top, edits);
        }
    };
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 1, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            for (const auto& c : casos) {
                SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma);
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.forma);
                m.FieldByName("LEIAUTE_PAGFOR").SetAsString(c.banco == 237 ? "CNAB 240" : "CNAB 400");
                Mostra(f);
                f.Realign();
                vcl::TTabSheet* pagina = f.*c.pagina;
                ASSERT_EQ(pagina->PageControl()->ActivePage(), pagina) << pagina->PageControl()->ActivePage()->Name();
                auto* paginas = pagina->PageControl();
                const vcl::TRect aba = paginas->Parent()->ClientArea();
                EXPECT_LE(paginas->Top + paginas->Height, aba.Height());
                std::vector<Caixa> edits;
                percorre(pagina, 0, 0, edits);
                EXPECT_GT(edits.size(), 0u);
                for (std::size_t i = 0; i < edits.size(); ++i)
                    for (std::size_t j = i + 1; j < edits.size(); ++j) {
                        const Caixa& a = edits[i];
                        const Caixa& b = edits[j];
                        const bool cruza = a.x < b.x + b.c->Width && b.x < a.x + a.c->Width && a.y < b.y + b.c->Height &&
                                           b.y < a.y + a.c->Height;
                        EXPECT_FALSE(cruza) << a.c->Name() << " / " << b.c->Name();
                    }
            }
        });
    });
}

TEST_F(ModalidadePagamento, ANewSofisaModalityKeepsTheSlipTypeOnlyBetweenCreditForms) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 637, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            // The previous form, whether the bar-code type and its label stay on 01.
            for (const auto& [antes, fica] : {std::pair{"30", false}, std::pair{"03", true}}) {
                SCOPED_TRACE(antes);
                m.Cancel();
                m.Insert();
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(637);
                for (const char* codigo : {antes, "01"}) {
                    m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
                    f.LblTipoCodigoBarraSofisa->SetCaption("BOLETO");
                    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
                    ui().Act([&] { f.cmbSofisaModalidadeChange(f.cmbSofisaModalidade); });
                }
                EXPECT_EQ(f.V_ModalidadePagamento, "01");
                EXPECT_EQ(Campo(d, "ID_TIPO_CODBAR"), fica ? "5" : "");
                EXPECT_EQ(f.LblTipoCodigoBarraSofisa->Caption(), fica ? "BOLETO" : "");
                EXPECT_EQ(Campo(d, "FINALIDADE_TED"), "5");
                EXPECT_EQ(Campo(d, "COMP_TIPO_SERVICO"), "01");
            }
            m.Cancel();
            m.Edit();
        });
    });
}

// The reader on a pseudo-terminal: the station's row opens it at each show,
// and each line goes, trimmed, into the code edit of the paying bank.
TEST_F(ModalidadePagamento, TheBarCodeReaderPutsEachTrimmedLineIntoThePayingBanksCodeEdit) {
    int master = -1, slave = -1;
    char nome[128] = {0};
    ASSERT_EQ(::openpty(&master, &slave, nome, nullptr, nullptr), 0);
    const std::string estacao = rtl::UpperCase(U_KORVA::RetornaNomeMaquina());
    auto envia = [&](const std::string& s) {
        ASSERT_EQ(::write(master, s.data(), s.size()), ssize_t(s.size()));
        ::usleep(20000);
        ui().Act([] { vcl::Application->ProcessMessages(); });
    };
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 41, "30");
        // No row for the station: no reader and no message.
        ui().ClearLog();
        NaForma(d, [&](Forma& f, db::TQuery&) {
            EXPECT_FALSE(f.ComPortLeitor->Connected());
            EXPECT_EQ(f.lblBanrisulLeitorCodBarraDesativado->Caption(), "Leitor CodBar desativado");
        });
        EXPECT_FALSE(ui().Shown("Problemas ao abrir"));
        Exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
             "VALUES (1, '" + estacao + "', 'S', '" + nome + "', 57600, 8, 1, 'Ímpar', 'Nenhum')");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            ASSERT_TRUE(f.ComPortLeitor->Connected());
            // Every light of the tabs tells the reader is on.
            for (vcl::TLabel* l : {f.lblCodBarBrd, f.lblCodBarraSantander, f.Label263, f.lblBanrisulLeitorCodBarraDesativado,
                                   f.LblCodBarCtoSicredi})
                EXPECT_EQ(l->Caption(), "Leitor CodBar ativado") << l->Name();
            EXPECT_EQ(f.ComPortLeitor->Parity.Bits, cport::prOdd);
            EXPECT_EQ(f.ComPortLeitor->BaudRate, cport::br9600);  // 57600 is not a reader's rate
            EXPECT_EQ(f.B_Leitor->Hint, "Possibilita configurar o Dispositivo Óptico (Leitor CodBar)");
            // The device's line, framed by its CR LF and trimmed.
            f.edtBanrisulCodBarraTT->SetText("");
            envia("  23791234  \r\n");
            EXPECT_EQ(f.edtBanrisulCodBarraTT->Text(), "23791234");
            // Bank, payment form, the edit that takes the line.
            const struct {
                int banco;
                const char* forma;
                vcl::TCustomEdit* edit;
            } casos[] = {
                {41, "30", f.edtBanrisulCodBarraTT},
                {41, "11", f.EdtCodBarraBanrisulCtaTriComCodigoBarra},
                {748, "11", f.EdtCodBarraSicrediCtaTriComCodigoBarra},
                {422, "CAB", f.edtSafraCodBarraTT},
                {33, "30", f.edtCodBarSantander},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma);
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.forma);
                c.edit->SetText("");
                f.ComDataPacketLeitorPacket(f.ComDataPacketLeitor, " 23791234 ");
                EXPECT_EQ(c.edit->Text(), "23791234");
            }
            // No known paying bank: the message and nothing written.
            ui().ClearLog();
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(0);
            ui().Act([&] { f.ComDataPacketLeitorPacket(f.ComDataPacketLeitor, "999"); });
            EXPECT_TRUE(ui().Shown("Informe o Banco da Modalidade para Ler o Codbar!"));
        });
        // A row naming no port opens none, not the port last used: the dialog.
        // (No parity: a pseudo-terminal refuses it when set a second time.)
        Exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = NULL, PARIDADE_LEITOR = 'Nenhum'");
        ui().ClearLog();
        NaForma(d, [&](Forma& f, db::TQuery&) {
            EXPECT_FALSE(f.ComPortLeitor->Connected());
            EXPECT_EQ(f.lblBanrisulLeitorCodBarraDesativado->Caption(), "Leitor CodBar desativado");
        });
        EXPECT_TRUE(ui().Shown("Problemas ao abrir conexão com o leitor de CodBar!"));
        // A name the port rule refuses: the dialog, and the form works on.
        Exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = 'LPT1'");
        ui().ClearLog();
        NaForma(d, [&](Forma& f, db::TQuery&) { EXPECT_FALSE(f.ComPortLeitor->Connected()); });
        EXPECT_TRUE(ui().Shown("Problemas ao abrir conexão com o leitor de CodBar!"));
    });
    ::close(master);
    ::close(slave);
}

TEST_F(ModalidadePagamento, PixKeysAreTypedCheckedAndStoredByTheirType) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        for (int banco : {237, 341}) {
            SCOPED_TRACE(banco);
            Grava(d, banco, "45", [](db::TDataSet& m) {
                for (auto [campo, valor] : {std::pair{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "A1"}, {"TIPO_CONTA", "01"},
                                            {"FINALIDADE_DOC", "01"}})
                    m.FieldByName(campo).SetAsString(valor);
            });
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(double(banco))));
            NaForma(d, [&](Forma& f, db::TQuery& m) {
                vcl::TDBRadioGroup* tipo = banco == 237 ? f.cxDBRG_tipo_chave_pix : f.cxTipoChave;
                vcl::TDBMemo* chave = banco == 237 ? f.DBM_chave_pix : f.memoChave;
                // Type item, keys typed, the key stored after the exit, the message ("" none).
                const struct {
                    int item;
                    const char* digitado;
                    const char* gravado;
                    const char* mensagem;
                } casos[] = {
                    {0, "1a1-9", "+55119", ""},
                    {0, "11987654321", "+5511987654321", ""},
                    {0, "1198765432199", "+5511987654321", ""},  // 14 at most
                    {2, "123.456.789-01", "12345678901", ""},
                    {2, "12345678000199", "12345678000199", ""},
                    {2, "123456789012", "123456789012", "precisa conter 11 ou 14 caracteres!\r\nFavor verificar."},
                    {2, "", "", ""},
                    {1, "fulano.exemplo.com", "fulano.exemplo.com", "E-mail está incorreto\r\nFavor verificar."},
                    // E-mail and random keys in the lower case of the Pix key directory.
                    {1, "fulano@exemplo.com", "fulano@exemplo.com", ""},
                    {1, " Fulano@Exemplo.COM ", "fulano@exemplo.com", ""},
                    {3, "abcdefghij-abcdefghij-abcdefghij-abcdefghij", "abcdefghij-abcdefghij-abcdefghij-abcdefg", ""},
                    {3, "123E4567-E89B-12D3-A456-426655440000", "123e4567-e89b-12d3-a456-426655440000", ""},
                };
                for (const auto& c : casos) {
                    SCOPED_TRACE(std::to_string(c.item) + " " + c.digitado);
                    ui().ClearLog();
                    m.FieldByName("CHAVE_PIX").Clear();
                    m.FieldByName("TIPO_CHAVE").Clear();
                    ASSERT_TRUE(ui().Select(tipo, c.item));
                    ui().Type(chave, c.digitado);
                    ui().Focus(tipo);
                    EXPECT_EQ(Campo(d, "CHAVE_PIX"), c.gravado);
                    if (*c.mensagem) {
                        EXPECT_TRUE(ui().Shown(c.mensagem));
                        // Refused: the focus stays in the key until it is mended.
                        EXPECT_EQ(f.ActiveControl(), chave);
                        ui().Act([&] { chave->SetText(""); });
                        ui().Focus(tipo);
                    } else {
                        EXPECT_FALSE(ui().Shown("Favor verificar"));
                    }
                }
                if (banco == 341) {
                    // Only the type picked in the editor drops the key; a row set in code keeps it.
                    ui().Focus(f.dbFormaLancamentoItau);
                    m.FieldByName("TIPO_CHAVE").SetAsString("04");
                    m.FieldByName("CHAVE_PIX").SetAsString("CHAVE-1");
                    m.FieldByName("TIPO_CHAVE").SetAsString("03");
                    EXPECT_EQ(Campo(d, "CHAVE_PIX"), "CHAVE-1");
                    ASSERT_TRUE(ui().Select(tipo, 1));
                    EXPECT_EQ(Campo(d, "CHAVE_PIX"), "");
                    EXPECT_EQ(chave->MaxLength, 77);
                } else {
                    // The QR code keeps its letters (its CRC covers them), losing only the
                    // line break of the paste; the save checks the record's key first.
                    m.FieldByName("PIX_QRCODE").SetAsString(" 00020126br.gov.bcb.pix6304A1b2\r\n");
                    f.DBM_pix_qrcode_Exit(f.DBM_pix_qrcode);
                    EXPECT_EQ(Campo(d, "PIX_QRCODE"), "00020126br.gov.bcb.pix6304A1b2");
                    m.FieldByName("TIPO_CHAVE").SetAsString("02");
                    m.FieldByName("CHAVE_PIX").SetAsString("sem-arroba");
                    ui().ClearLog();
                    ui().Click(f.B_Grava);
                    EXPECT_TRUE(ui().Shown("E-mail está incorreto"));
                    EXPECT_EQ(m.State(), db::dsEdit);
                }
            });
        }
        // The refused save left the stored key as it was.
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(237.0)));
        EXPECT_EQ(Campo(d, "CHAVE_PIX"), "A1");
    });
}

TEST_F(ModalidadePagamento, BanrisulsAccountFieldsOpenOnlyForBankDataOrNoKeyType) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 41, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            // Group enabled, key type stored ("" none): the account edits and the lookup open.
            const struct {
                bool grupo;
                const char* tipo;
                bool conta;
            } casos[] = {{true, "05", true}, {true, "01", false}, {true, "", true}, {true, "04", false},
                         {false, "02", true}};
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.tipo) + (c.grupo ? " on" : " off"));
                f.ckb_Banrisul_tipo_chave_pix->SetEnabled(c.grupo);
                if (*c.tipo) m.FieldByName("TIPO_CHAVE").SetAsString(c.tipo);
                else m.FieldByName("TIPO_CHAVE").Clear();
                f.ckb_Banrisul_tipo_chave_pixClick(f.ckb_Banrisul_tipo_chave_pix);
                for (vcl::TDBEdit* e : {f.edtBanrisulBancoFornecedor, f.edtBanrisulAgenciaFornecedor,
                                        f.edtBanrisulDigitoAgenciaFornecedor, f.edtBanrisulContaCorrenteFornecedor,
                                        f.edtBanrisulDigitoContaCorrenteFornecedor})
                    EXPECT_EQ(e->ReadOnly, !c.conta) << e->Name();
                EXPECT_EQ(f.btnBanrisulBancoFornecedor->Enabled(), c.conta);
            }
            // The user's pick runs the same lock.
            f.ckb_Banrisul_tipo_chave_pix->SetEnabled(true);
            m.FieldByName("TIPO_CHAVE").SetAsString("05");
            ui().Act([&] { f.ckb_Banrisul_tipo_chave_pix->UserSelect(0); });
            EXPECT_TRUE(f.edtBanrisulAgenciaFornecedor->ReadOnly);
            EXPECT_EQ(f.edt_Banrisul_chave_pix->MaxLength, 14);
        });
    });
}

TEST_F(ModalidadePagamento, TheSupplierUpdateWritesOnlyAnAgencyAndAccountThatReadAsNumbers) {
    erp.Script("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = 9, DIGITO_AGENCIA = '1', "
               "CONTA_CORRENTE_FORNECEDOR = 9, DIGITO_CONTA_CORRENTE = '3' WHERE CODIGO_FORNECEDOR = 70");
    const double k = Cria("T-1");
    auto fornecedor = [&] {
        return Scalar("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '-' || DIGITO_AGENCIA || '/' || "
                      "CONTA_CORRENTE_FORNECEDOR || '-' || DIGITO_CONTA_CORRENTE FROM KORVA_MAT.FORNECEDOR "
                      "WHERE CODIGO_FORNECEDOR = 70")
            .AsString();
    };
    Detalhe(k, [&](Detalhe_& d) {
        // Agency and account on the modality (nullptr: none); the supplier after.
        const struct {
            const char* agencia;
            const char* conta;
            const char* depois;
        } casos[] = {
            {"12A", "5678", nullptr},    {"", "5678", nullptr},     {" ", "5678", nullptr},
            {nullptr, "5678", nullptr},  {"0123", "", nullptr},     {"0123", " ", nullptr},
            {"0123", "56X8", nullptr},   {"0123", "005678", "756/123-4/5678-9"},
        };
        Grava(d, 41, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.agencia ? c.agencia : "(none)") + " / " + c.conta);
                Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = 9, CONTA_CORRENTE_FORNECEDOR = 9 "
                     "WHERE CODIGO_FORNECEDOR = 70");
                ui().ClearLog();
                m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(756);
                if (c.agencia) m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString(c.agencia);
                else m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").Clear();
                m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString("4");
                m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString(c.conta);
                m.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString("9");
                ui().AnswerTo("Confirma a atualização dos dados referente \r a banco", vcl::mrYes);
                ui().Click(f.B_AtualizaCadForn);
                EXPECT_EQ(fornecedor(), c.depois ? c.depois : "1/9-1/9-3");
                EXPECT_EQ(ui().Shown("Dados atualizados!"), c.depois != nullptr);
                EXPECT_EQ(ui().Shown("Não foi possível atualizar os dados no cad. do fornecedor! ("), c.depois == nullptr);
                EXPECT_FALSE(ui().Shown("Erro ao atualizar os dados do fornecedor."));
                EXPECT_EQ(m.State(), db::dsEdit);
            }
        });
    });
}

TEST_F(ModalidadePagamento, TheSupplierUpdateWritesTheAccountOrThePixKeyBackOnlyWhenConfirmed) {
    erp.Script("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '9', CONTA_CORRENTE_FORNECEDOR = '9', "
               "TIPO_CHAVE = '04', CHAVE_PIX = 'ANTIGA' WHERE CODIGO_FORNECEDOR = 70");
    const double k = Cria("T-1");
    auto fornecedor = [&] {
        return Scalar("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '-' || DIGITO_AGENCIA || '/' || "
                      "CONTA_CORRENTE_FORNECEDOR || '-' || DIGITO_CONTA_CORRENTE || '/' || TIPO_CHAVE || ':' || CHAVE_PIX "
                      "FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 70")
            .AsString();
    };
    Detalhe(k, [&](Detalhe_& d) {
        // Answer, paying bank, form, agency typed, key type and key; the supplier after; the message.
        const struct {
            bool sim;
            int banco;
            const char* forma;
            const char* agencia;
            const char* tipo;
            const char* chave;
            const char* depois;
            const char* mensagem;
        } casos[] = {
            {false, 748, "01", "0123", "", "", "1/9-1/9-3/04:ANTIGA", ""},
            {true, 748, "45", "0123", "03", "12345678901", "756/123-4/5678-9/04:ANTIGA", "Dados atualizados!"},
            {true, 341, "45", "0321", "03", "12345678901", "756/123-4/5678-9/03:12345678901", ""},
            {true, 341, "47", "0321", "01", "+5511987654321", "756/123-4/5678-9/01:+5511987654321", ""},
            {true, 341, "45", "0321", "02", "Pagamentos@Frigorifico.COM.br", "756/123-4/5678-9/02:pagamentos@frigorifico.com.br", ""},
            {true, 237, "47", "0321", "", "", "756/123-4/5678-9/:", ""},
            {true, 341, "45", "0321", "02", "sem-arroba", "756/123-4/5678-9/:",
             "Não foi possível atualizar os dados no cad. do fornecedor! (Operation aborted)"},
            {true, 33, "01", "12A", "", "", "756/123-4/5678-9/:", "Não foi possível atualizar os dados no cad. do fornecedor! ("},
        };
        Grava(d, 748, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            for (const auto& c : casos) {
                SCOPED_TRACE(std::to_string(c.banco) + "/" + c.forma + " " + c.chave);
                ui().ClearLog();
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.forma);
                m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(756);
                m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString(c.agencia);
                m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString("4");
                m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("5678");
                m.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString("9");
                if (*c.tipo) m.FieldByName("TIPO_CHAVE").SetAsString(c.tipo);
                else m.FieldByName("TIPO_CHAVE").Clear();
                m.FieldByName("CHAVE_PIX").SetAsString(c.chave);
                ui().AnswerTo("Confirma a atualização dos dados referente \r a banco", c.sim ? vcl::mrYes : vcl::mrNo);
                ui().Act([&] { f.B_AtualizaCadFornClick(f.B_AtualizaCadForn); });
                EXPECT_EQ(fornecedor(), c.depois);
                if (*c.mensagem) EXPECT_TRUE(ui().Shown(c.mensagem));
                else EXPECT_FALSE(ui().Shown("Dados atualizados!"));
                // The modality record is not saved by it.
                EXPECT_EQ(m.State(), db::dsEdit);
            }
            // A title whose supplier row is gone: no row changed is no
            // success, for the account as for the PIX key.
            Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_FORNECEDOR = 7070 WHERE CODIGO_FORNECEDOR = 70");
            auto outro = [&] {
                return Scalar("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '/' || TIPO_CHAVE || ':' || CHAVE_PIX "
                              "FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 7070")
                    .AsString();
            };
            const std::string antes = outro();
            for (auto [banco, forma] : {std::pair{748, "01"}, {748, "45"}, {341, "45"}}) {
                SCOPED_TRACE(std::to_string(banco) + "/" + forma + " sem fornecedor");
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(forma);
                m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString("1");
                m.FieldByName("TIPO_CHAVE").SetAsString("03");
                m.FieldByName("CHAVE_PIX").SetAsString("12345678901");
                ui().ClearLog();
                ui().AnswerTo("Confirma a atualização", vcl::mrYes);
                ui().Act([&] { f.B_AtualizaCadFornClick(f.B_AtualizaCadForn); });
                EXPECT_TRUE(ui().Shown("Erro ao atualizar os dados do fornecedor. (fornecedor não encontrado)"));
                EXPECT_FALSE(ui().Shown("Dados atualizados!"));
                EXPECT_EQ(outro(), antes);
                EXPECT_EQ(m.State(), db::dsEdit);
            }
            Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_FORNECEDOR = 70 WHERE CODIGO_FORNECEDOR = 7070");
            // The balance-check time defaults the DOC/TED kind to another owner and hands the focus on.
            for (auto [antes, depois] : {std::pair{"", "C"}, {"X", "C"}, {"D", "D"}, {"C", "C"}}) {
                m.FieldByName("CAMPO_LIVRE").SetAsString(antes);
                f.DedureDBDateTimeEdit4Exit(f.DedureDBDateTimeEdit4);
                EXPECT_EQ(Campo(d, "CAMPO_LIVRE"), depois) << antes;
            }
            // A payee named on a tab without a person type is a natural
            // person; a known type stays, and no name changes nothing.
            for (vcl::TDBEdit* e : {f.edtSofisaFavorecido, f.edtBanrisulFavorecido, f.edtSafraFavorecido, f.DBEdit32,
                                    f.DBEdit4, f.EdtSicrediFavorecido}) {
                ASSERT_TRUE(e);
                const struct {
                    const char* antes;
                    const char* nome;
                    const char* depois;
                } casos[] = {{"J", "", "J"}, {"J", "ACME LTDA", "J"}, {"F", "MARIA SOUZA", "F"}, {"", "MARIA SOUZA", "F"}, {"", "", ""}};
                for (const auto& c : casos) {
                    m.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString(c.antes);
                    m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString(c.nome);
                    e->OnExit(e);
                    EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), c.depois) << e->Name() << " " << c.antes << " " << c.nome;
                }
            }
            // HSBC's payee tax number: a missing service type pays a supplier (20); a chosen one stays.
            for (auto [antes, depois] : {std::pair{"", "20"}, {"10", "10"}}) {
                if (*antes) m.FieldByName("FINALIDADE_DOC").SetAsString(antes);
                else m.FieldByName("FINALIDADE_DOC").Clear();
                f.DBEdit5->OnExit(f.DBEdit5);
                EXPECT_EQ(Campo(d, "FINALIDADE_DOC"), depois) << antes;
            }
        });
    });
}

// The edit of the field the clerk can reach on the form as it stands.
vcl::TDBEdit* Caixa(Forma& f, const char* campo) {
    for (int i = 0; i < f.ComponentCount(); ++i)
        if (auto* e = dynamic_cast<vcl::TDBEdit*>(f.Components(i));
            e && e->DataField() == campo && vcl::ScriptedUi::Reachable(e) && !e->ReadOnly)
            return e;
    return nullptr;
}

// Every credit page carries the payee's agency and account where the clerk
// can type them, and a new modality saves what was typed.
TEST_F(ModalidadePagamento, EveryCreditPageTakesThePayeesAgencyAndAccount) {
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL, CODIGO_AGENCIA = NULL, DIGITO_AGENCIA = NULL,"
         " CONTA_CORRENTE_FORNECEDOR = NULL, DIGITO_CONTA_CORRENTE = NULL WHERE CODIGO_FORNECEDOR = 70");
    Exec("INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
         " VALUES (756, '01', 'Crédito em Conta Corrente')");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 341, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            const struct {
                int banco;
                const char* leiaute;
                const char* codigo;
            } casos[] = {{237, "", "01"},  {399, "", "01"},  {1, "", "01"},   {356, "", "03"},         {409, "", "01"},
                         {745, "", "071"}, {341, "", "01"},  {33, "", "03"},  {237, "CNAB 240", "01"}, {756, "", "01"},
                         {637, "", "01"},  {41, "", "01"},   {422, "", "CC"}, {748, "", "01"}};
            for (const auto& c : casos) {
                SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute);
                m.Cancel();
                m.Insert();
                m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.codigo);
                f.leiaute_pagfor = c.leiaute;
                ui().Act([&] { f.MostraTabBanco(); });
                    for (const char* campo : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                          "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
                    EXPECT_TRUE(Caixa(f, campo)) << campo;
            }
            m.Cancel();
            m.Edit();
        });
        // A new SICOOB credit for a supplier with no account on file.
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "756\t"));
            ASSERT_EQ(Abas(f), "TbSSicoob ");
            EXPECT_EQ(f.PgCSicoob->ActivePage(), f.TbSCreditoCCSicoob);
            for (const auto& [campo, texto] : {std::pair{"CODIGO_BANCO_FORNECEDOR", "756"}, {"CODIGO_AGENCIA_FORNECEDOR", "3021"},
                                               {"DIGITO_AGENCIA_FORNECEDOR", "4"}, {"CONTA_CORRENTE_FORNECEDOR", "77001"},
                                               {"DIGITO_CONTA_FORNECEDOR", "9"}}) {
                vcl::TDBEdit* e = Caixa(f, campo);
                ASSERT_TRUE(e) << campo;
                EXPECT_EQ(e->Parent(), f.TbSCreditoCCSicoob) << campo;
                EXPECT_TRUE(ui().Type(e, texto)) << campo;
            }
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        ui().Click(d.SpeedButton1);
    });
    auto r = Rows("SELECT MODALIDADE_PAGAMENTO, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,"
                  " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"
                  " WHERE CODIGO_BANCO_MODALIDADE = 756");
    ASSERT_EQ(r.size(), 1u);
    std::vector<std::string> gravado;
    for (const Variant& v : r[0]) gravado.push_back(v.AsString());
    EXPECT_EQ(gravado, (std::vector<std::string>{"01", "756", "3021", "4", "77001", "9"}));
}

// Sicredi's payee panel: a company payee takes the person type the clerk
// chooses beside its CNPJ and the row keeps it; a tax form hides the
// number and its type, not the name.
TEST_F(ModalidadePagamento, ASicrediCompanyPayeeKeepsItsPersonTypeAndATaxFormItsName) {
    Exec("INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
         " SELECT 748, '01', 'Crédito em Conta Corrente' FROM DUAL UNION ALL SELECT 748, '16', 'Tributo - DARF Normal' FROM DUAL");
    // The person-type group the clerk can reach.
    auto tipoPessoa = [](Forma& f) { return Alcancavel<vcl::TDBRadioGroup>(f, "TIPO_PESSOA_FAVORECIDO"); };
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        NovaPelaForma(d, [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "748\t"));
            ASSERT_TRUE(ui().Select(f.LkCSicrediModalidade, "Tributo - DARF Normal"));
            EXPECT_TRUE(Caixa(f, "RAZAO_SOCIAL_FAVORECIDO"));
            EXPECT_FALSE(Caixa(f, "CNPJ_CPF_FAVORECIDO"));
            EXPECT_FALSE(tipoPessoa(f));
            ASSERT_TRUE(ui().Select(f.LkCSicrediModalidade, "Crédito em Conta Corrente"));
            // Leaving the name keeps the company supplier's type; the clerk may still choose.
            Digita(f, nullptr, {{"RAZAO_SOCIAL_FAVORECIDO", "FRIGORIFICO DOIS LTDA\t"}, {"CNPJ_CPF_FAVORECIDO", "11222333000181"}});
            EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), "J");
            vcl::TDBRadioGroup* tipo = tipoPessoa(f);
            ASSERT_TRUE(tipo);
            EXPECT_TRUE(ui().Select(tipo, "Jurídica"));
        });
    });
    EXPECT_EQ(Linhas("SELECT RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO"
                     " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 748"),
              (std::vector<std::string>{"FRIGORIFICO DOIS LTDA J 11222333000181 "}));
}

// A company supplier stays a legal person on a new modality: through a
// second form change of a cleared bank and through leaving the payee name
// of the older Bradesco tab, so the CNPJ passes its check on save.
TEST_F(ModalidadePagamento, ACompanyPayeeKeepsItsPersonTypeThroughFormChangesAndTheNameExit) {
    erp.Script(R"(
UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000181' WHERE CODIGO_FORNECEDOR = 70;
UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237;
INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)
  SELECT 756, '01', 'Crédito em Conta Corrente' FROM DUAL UNION ALL SELECT 756, '43', 'TED Outra Titularidade' FROM DUAL;
)");
    Exec("UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = 1");
    // Each on its own title: a modality takes the whole value.
    Detalhe(Cria("T-1"), [&](Detalhe_& d) {
        NovaPelaForma(d, [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "756\t"));
            ASSERT_TRUE(ui().Select(f.DBLkC_ModalidadeSicoob, "Crédito em Conta Corrente"));
            ASSERT_TRUE(ui().Select(f.DBLkC_ModalidadeSicoob, "TED Outra Titularidade"));
            EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), "J");
        });
    });
    Detalhe(Cria("T-2"), [&](Detalhe_& d) {
        NovaPelaForma(d, [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "237\t"));
            ASSERT_EQ(Abas(f), "TabBradesco ");
            ASSERT_TRUE(ui().Select(f.DBComboBox1, 0));
            Digita(f, nullptr, {{"RAZAO_SOCIAL_FAVORECIDO", "ACME LTDA\t"}});
            EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), "J");
        });
    });
    EXPECT_FALSE(ui().Shown("CPF do Favorecido inválido !"));
    EXPECT_EQ(Linhas("SELECT CODIGO_BANCO_MODALIDADE, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO"
                     " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE ORDER BY CODIGO_BANCO_MODALIDADE"),
              (std::vector<std::string>{"237 J 11222333000181 ", "756 J 11222333000181 "}));
}

// A company supplier stays a legal person on a new modality of the banks
// whose forms are a fixed list, however often the form changes, so the CNPJ
// passes its check on save; a supplier without a type becomes a natural person.
TEST_F(ModalidadePagamento, AFormChangeOfAFixedListBankKeepsThePayeesPersonType) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = 1");
    const struct {
        int banco;
        vcl::TDBComboBox* Forma::*combo;
        int primeira, segunda;
        const char* tipo;  // the supplier's (nullptr: none)
        const char* numero;
        const char* linha;
    } casos[] = {
        {1, &Forma::dbFormaLancamento, 0, 2, "J", "11222333000181", "1 J 11222333000181 "},
        {237, &Forma::DBCBFormaLancamentoBradesco, 3, 19, "J", "11222333000181", "237 J 11222333000181 "},
        {356, &Forma::dbFormaLancamentoReal, 0, 2, nullptr, "52998224725", "356 F 52998224725 "},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        Exec(std::string("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_PESSOA = ") + (c.tipo ? "'" + std::string(c.tipo) + "'" : "NULL") +
             ", CGC = '" + c.numero + "' WHERE CODIGO_FORNECEDOR = 70");
        // Each on its own title: a modality takes the whole value.
        const double k = Cria("T-" + std::to_string(++n));
        Detalhe(k, [&](Detalhe_& d) {
            NovaPelaForma(d, [&](Forma& f) {
                ASSERT_TRUE(ui().Type(f.DBEdit2, std::to_string(c.banco) + "\t"));
                ASSERT_TRUE(ui().Select(f.*c.combo, c.primeira));
                ASSERT_TRUE(ui().Select(f.*c.combo, c.segunda));
                EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), c.tipo ? c.tipo : "F");
            });
        });
        EXPECT_FALSE(ui().Shown("CPF do Favorecido inválido !"));
        EXPECT_EQ(Linhas("SELECT CODIGO_BANCO_MODALIDADE, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO"
                         " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = " +
                         std::to_string(static_cast<long long>(k))),
                  std::vector<std::string>{c.linha});
    }
}

// A new Itaú modality shows the supplier as payee and as drawer.
TEST_F(ModalidadePagamento, ANewItauModalityTakesTheSupplierAsPayeeAndDrawer) {
    const double k = Cria("T-1", 10, 100, [](db::TQuery& q) {
        q.FieldByName("CGC_FORNECEDOR").SetAsString("11.111.111/0001-11");
        q.FieldByName("TIPO_PESSOA_FORNECEDOR").SetAsString("J");
    });
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
        Mostra(F());
        EXPECT_EQ(Abas(F()), "TabItau ");
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "11.111.111/0001-11");
        EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), "J");
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_SACADOR"), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_SACADOR"), "11.111.111/0001-11");
        EXPECT_EQ(Campo(d, "TIPO_PESSOA_SACADOR"), "J");
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_PAGADOR"), "FRIGORIFICO UM");
        m.Cancel();
    });
}

// Banco Real's DOC / TED: the clearing house and the service type the
// clerk chooses on the credit page are saved.
TEST_F(ModalidadePagamento, BancoRealsTransferSavesItsClearingHouseAndServiceType) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 356, "01");
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            ASSERT_EQ(Abas(f), "TabReal ");
            ASSERT_TRUE(ui().Select(f.dbFormaLancamentoReal, "DOC / TED"));
            EXPECT_EQ(f.pgFormaLancReal->ActivePage(), f.TabCreditoCCReal);
            EXPECT_TRUE(ui().Select(f.rgCamaraCompensacaoReal, "TED"));
            EXPECT_TRUE(ui().Select(f.rgTipoServicoReal, "Pagamento Salários"));
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton2);
    });
    auto r = Rows("SELECT MODALIDADE_PAGAMENTO, CODIGO_COMPENSACAO, FINALIDADE_DOC FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString() + " " + r[0][1].AsString() + " " + r[0][2].AsString(), "03 018 30");
}

// A stored HSBC modality shows its own page alone, whatever the last one showed.
TEST_F(ModalidadePagamento, AStoredHsbcModalityShowsItsPageAlone) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 399, "01", [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(399); });
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        for (const char* codigo : {"30", "01", "31", "34"}) {
            SCOPED_TRACE(codigo);
            m.Edit();
            m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();  // no slip bank exit to run
            Mostra(F());
            const bool credito = std::string(codigo) == "01" || std::string(codigo) == "34";
            EXPECT_EQ(F().PageControl3->ActivePage(), credito ? F().TabSheet1 : F().TabSheet2);
            EXPECT_EQ(F().TabSheet1->TabVisible(), credito);
            EXPECT_EQ(F().TabSheet2->TabVisible(), !credito);
            m.Cancel();
        }
    });
}

// A bill paid by its bar code at SICOOB or in Bradesco's CNAB 240 layout
// needs its payment date to be saved: the clerk types it on the bill's page
// beside the due date and the row keeps it.
TEST_F(ModalidadePagamento, ABillByBarCodeSavesThePaymentDateTypedOnItsPage) {
    Exec("INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
         " VALUES (756, '11', 'Pagamento de Contas e Tributos com Código de Barras')");
    const double k = Cria("T-1", 10, 500);
    Detalhe(k, [&](Detalhe_& d) {
        for (const char* banco : {"756", "237"}) {
            SCOPED_TRACE(banco);
            NovaPelaForma(d, [&](Forma& f) {
                ASSERT_TRUE(ui().Type(f.DBEdit2, std::string(banco) + "\t"));
                const bool sicoob = std::string(banco) == "756";
                if (sicoob)
                    ASSERT_TRUE(ui().Select(f.DBLkC_ModalidadeSicoob, "Pagamento de Contas e Tributos com Código de Barras"));
                else
                    ASSERT_TRUE(ui().Select(f.DBCBFormaLancamentoBradesco, 15));
                ASSERT_EQ(f.MainTable->FieldByName("MODALIDADE_PAGAMENTO").AsString(), "11");
                vcl::TDBEdit* codigo =
                    sicoob ? f.EdtCodBarraSicoobCtaTriComCodigoBarra : f.edtCodBarraBradescoCtaTriComCodigoBarra;
                ASSERT_TRUE(ui().Type(codigo, kConta6));
                ASSERT_TRUE(ui().Focus(sicoob ? f.edtValorSicoobCtaTriComCodigoBarra : f.edtValorCtaTriComCodigoBarra));
                vcl::TDBDateEdit* pagamento = nullptr;
                for (int i = 0; i < f.ComponentCount() && !pagamento; ++i)
                    if (auto* e = dynamic_cast<vcl::TDBDateEdit*>(f.Components(i));
                        e && e->DataField() == "DATA_PAGAMENTO_BOLETO" && vcl::ScriptedUi::Reachable(e))
                        pagamento = e;
                ASSERT_NE(pagamento, nullptr);
                EXPECT_EQ(pagamento->Parent(), codigo->Parent());
                ASSERT_TRUE(ui().Type(pagamento, "14/03/2026"));
            });
        }
    });
    auto r = Rows("SELECT CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, CODIGO_BARRA_BOLETO, DATA_VENCIMENTO_BOLETO,"
                  " DATA_PAGAMENTO_BOLETO FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE ORDER BY CODIGO_BANCO_MODALIDADE");
    ASSERT_EQ(r.size(), 2u);
    for (const auto& linha : r) {
        SCOPED_TRACE(linha[0].AsString());
        EXPECT_EQ(linha[1].AsString(), "11");
        EXPECT_EQ(linha[2].AsString(), kConta6);
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", linha[3].AsFloat()), "15/03/2026");
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", linha[4].AsFloat()), "14/03/2026");
    }
}

// Every older bank's tax and IPVA page lets the clerk type the contributor
// (its type, the revenue code, its identification and name), the IPVA pages
// the vehicle and parcel as well; a Banco do Brasil DARF saves them.
TEST_F(ModalidadePagamento, TheOlderBanksTaxAndIpvaPagesTakeTheContributor) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 341, "01");
        NaForma(d, [&](Forma& f, db::TQuery& m) {
            const struct {
                int banco;
                const char* leiaute;
                vcl::TDBComboBox* combo;
                int item;
                vcl::TTabSheet* pagina;
            } casos[] = {{1, "", f.dbFormaLancamento, 9, f.TabTributoBB},
                         {356, "", f.dbFormaLancamentoReal, 5, f.TabTributoReal},
                         {356, "", f.dbFormaLancamentoReal, 12, f.TabIpvaReal},
                         {409, "", f.dbFormaLancamentoUnb, 7, f.TabTributoUnb},
                         {341, "", f.dbFormaLancamentoItau, 8, f.TabTributoItau},
                         {341, "", f.dbFormaLancamentoItau, 13, f.TabIpvaItau},
                         {33, "", f.dbFormaLancamentoSantander, 5, f.TabTributoSantander},
                         {33, "", f.dbFormaLancamentoSantander, 12, f.TabIpvaSantander},
                         {237, "CNAB 240", f.DBCBFormaLancamentoBradesco, 22, f.TabTributoBradesco},
                         {237, "CNAB 240", f.DBCBFormaLancamentoBradesco, 31, f.TabIpvaBradeco}};
            for (const auto& c : casos) {
                SCOPED_TRACE(c.pagina->Name());
                f.leiaute_pagfor = c.leiaute;
                EscolheItem(m, c.combo, true, c.banco, c.item, [&](db::TDataSet&) { ui().Act([&] { f.MostraTabBanco(); }); });
                ASSERT_TRUE(c.pagina->TabVisible());
                std::vector<const char*> campos = {"TIPO_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE",
                                                   "NOME_CONTRIBUINTE"};
                const bool ipva = c.pagina->Name().find("Ipva") != std::string::npos;
                if (ipva)
                    campos.insert(campos.end(), {"EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA",
                                                 "NUMERO_PARCELA_NOTIFICACAO"});
                for (const char* campo : campos) {
                    vcl::TDBEdit* e = Caixa(f, campo);
                    ASSERT_TRUE(e) << campo;
                    EXPECT_EQ(ipva && std::string(campo) == "NUMERO_PARCELA_NOTIFICACAO" ? e->Parent()->Parent() : e->Parent(),
                              c.pagina)
                        << campo;
                }
            }
            m.Cancel();
            m.Edit();
        });
        NovaPelaForma(d, [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "1\t"));
            ASSERT_TRUE(ui().Select(f.dbFormaLancamento, "Tributo - DARF Normal"));
            Digita(f, f.TabTributoBB,
                   {{"CODIGO_RECEITA_TRIBUTO", "0220"}, {"ID_CONTRIBUINTE", "55666777000188"},
                    {"NOME_CONTRIBUINTE", "FRIGORIFICO MODELO"}});
        });
    });
    EXPECT_EQ(Linhas("SELECT MODALIDADE_PAGAMENTO, CODIGO_RECEITA_TRIBUTO, ID_CONTRIBUINTE, NOME_CONTRIBUINTE"
                     " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 1"),
              (std::vector<std::string>{"16 0220 55666777000188 FRIGORIFICO MODELO "}));
}

// The newer banks' service type, its complement and the TED purpose are
// chosen from the paying bank's own lists, on the credit page and (the
// service type) on the tax page, which also takes the social-connectivity
// seal; what the clerk chose is what the row keeps.
TEST_F(ModalidadePagamento, TheNewerBanksServiceListsAndTaxSealAreChosenOnTheirPages) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)
  SELECT 756, '01', 'Crédito em Conta Corrente' FROM DUAL UNION ALL SELECT 748, '16', 'Tributo - DARF Normal' FROM DUAL;
INSERT INTO KORVA_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC)
  SELECT 756, '20', 'Pagamento Fornecedores' FROM DUAL UNION ALL SELECT 756, '30', 'Pagamento Salários' FROM DUAL
  UNION ALL SELECT 748, '20', 'Pagamento Fornecedores' FROM DUAL UNION ALL SELECT 748, '22', 'Tributos' FROM DUAL
  UNION ALL SELECT 637, '22', 'Tributos de outro banco' FROM DUAL;
INSERT INTO KORVA_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO)
  SELECT 756, '01', 'Crédito em conta' FROM DUAL UNION ALL SELECT 756, '07', 'Pagamento de salário' FROM DUAL;
INSERT INTO KORVA_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED)
  SELECT 756, '5', 'Crédito em conta' FROM DUAL UNION ALL SELECT 756, '11', 'Pagamento de salários' FROM DUAL;
)");
    auto lista = [](Forma& f, const char* campo) { return Alcancavel<vcl::TDBLookupComboBox>(f, campo); };
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        NovaPelaForma(d, [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "756\t"));
            ASSERT_TRUE(ui().Select(f.DBLkC_ModalidadeSicoob, "Crédito em Conta Corrente"));
            for (const auto& [campo, item] : {std::pair{"FINALIDADE_DOC", "Pagamento Salários"},
                                              {"COMP_TIPO_SERVICO", "Pagamento de salário"},
                                              {"FINALIDADE_TED", "Pagamento de salários"}}) {
                vcl::TDBLookupComboBox* c = lista(f, campo);
                ASSERT_TRUE(c) << campo;
                EXPECT_EQ(c->Parent(), f.TbSCreditoCCSicoob) << campo;
                EXPECT_EQ(c->UserItemCount(), 2) << campo;  // the paying bank's list alone
                EXPECT_TRUE(ui().Select(c, item)) << campo;
            }
            // Part of the title, leaving the rest for the tax.
            Digita(f, nullptr, {{"VALOR", "40"}});
        });
        NovaPelaForma(d, [&](Forma& f) {
            ASSERT_TRUE(ui().Type(f.DBEdit2, "748\t"));
            ASSERT_TRUE(ui().Select(f.LkCSicrediModalidade, "Tributo - DARF Normal"));
            vcl::TDBLookupComboBox* servico = lista(f, "FINALIDADE_DOC");
            ASSERT_TRUE(servico);
            EXPECT_EQ(servico->Parent(), f.TbSTributoSicredi);
            EXPECT_TRUE(ui().Select(servico, "Tributos"));
            Digita(f, f.TbSTributoSicredi, {{"NUMERO_LACRE_CONECT_SOCIAL", "123456789"}, {"DIGITO_LACRE_CONECT_SOCIAL", "7"}});
        });
    });
    EXPECT_EQ(Linhas("SELECT CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, COMP_TIPO_SERVICO, FINALIDADE_TED,"
                     " NUMERO_LACRE_CONECT_SOCIAL, DIGITO_LACRE_CONECT_SOCIAL FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"
                     " ORDER BY CODIGO_BANCO_MODALIDADE"),
              (std::vector<std::string>{"748 16 22   123456789 7 ", "756 01 30 07 11   "}));
}

}  // namespace
}  // namespace payables_test
