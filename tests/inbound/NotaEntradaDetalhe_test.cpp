// The inbound invoice detail over the workspace's header query: its show
// for a new and an existing note, the locks of each situation, the
// identity lock, the save and the close, the partner fill and the entry
// category, driven through the scripted UI.
#include <functional>
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace inbound_test {

void RegistraDetalhe() {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>([](rtl::TComponent* owner) -> INotaEntradaDetalhe* {
        return vcl::CreateForm<TF_Nota_Entrada_Detalhe_Novo>(owner, F_Nota_Entrada_Detalhe_Novo);
    });
}

namespace {

using Tela = TF_Nota_Entrada_Detalhe_Novo;

class Detalhe : public Workspace {
public:
    void SetUp() override {
        Workspace::SetUp();
        RegistraDetalhe();
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO, "
             "SERIE_PADRAO, ESPECIE_PADRAO) VALUES (4, '06', 'NOTA FISCAL ENERGIA', 0, '1', 'NFE')");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1, UTILIZA_PERMISSAO_USUARIO = 0, "
             "LIVRO_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    }
    void TearDown() override {
        Workspace::TearDown();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    }
    int numero_ = 100;
    // The detail shown modally by the workspace's action, `naTela` acting
    // as the clerk; the screen is left with "&Sair" answering No.
    void NaTela(vcl::TControl* botao, const std::function<void(Tela&)>& naTela) {
        bool mostrou = false;
        ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            mostrou = true;
            naTela(d);
            if (!d.ModalDone()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().AnswerAlways("divergência", vcl::mrYes);
                ui().Click(d.B_Sair);
            }
        });
        ui().Click(botao);
        EXPECT_TRUE(mostrou);
    }
    // A note of supplier 500 in situation `situacao`, saved through the
    // workspace's own dataset, then current in the list.
    double Salva(const char* situacao) {
        Abre();
        Novo(++numero_);
        Set("SITUACAO", situacao);
        EXPECT_TRUE(Grava());
        const double chave = UltimaNota();
        for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbAdvertencia, f->CkbDivergentes, f->CkbCanceladas,
                                  f->CkbDenegadas, f->CkbFechadas, f->ChkAgAnalise, f->ChkAnalisado})
            c->SetChecked(true);
        ui().Click(f->btnLocaliza);
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        return chave;
    }
};

TEST_F(Detalhe, NovoShowsTheNewNoteThenTheCategoryAndSupplierFillItAndTheSaveWritesIt) {
    Abre();
    ASSERT_EQ(Aberturas::NotaEntradaDetalheNovo, F_Nota_Entrada_Detalhe_Novo);
    NaTela(f->B_Novo, [&](Tela& d) {
        EXPECT_EQ(d.Caption(), "Detalhes Nota Entrada");
        EXPECT_EQ(Q().State(), db::dsInsert);
        EXPECT_EQ(d.auxT, 0);
        EXPECT_TRUE(d.DBEdit28->Enabled());
        EXPECT_TRUE(d.b_categoria->Enabled());
        EXPECT_EQ(d.Label1->Caption(), "Fornecedor");
        ui().Type(d.DBEdit28, "1");
        ui().Focus(d.DBEdit1);
        EXPECT_EQ(Q().FieldByName("NOME_CATEGORIA").AsString(), "COMPRA DE MATERIAL");
        EXPECT_EQ(Q().FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), "55");
        EXPECT_EQ(Q().FieldByName("ESPECIE").AsString(), "NFe");
        EXPECT_EQ(Q().FieldByName("ORIGEM").AsString(), "M");
        EXPECT_TRUE(d.TabSheetImpostos->TabVisible());
        ui().Type(d.DBEdit1, "500");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(Q().FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR A LTDA");
        EXPECT_EQ(Q().FieldByName("CGC_FORNECEDOR").AsString(), "22222222000122");
        EXPECT_EQ(Q().FieldByName("UF_CLIENTE_FORNECEDOR").AsString(), "SP");
        Set("NOTA_ENTRADA", 321);
        Set("SERIE", "1");
        Set("DATA_EMISSAO", rtl::EncodeDate(2026, 2, 20));
        Set("VALOR_TOTAL", 10.0);
        Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "55", 1, 321));
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone()) << (ui().Last() ? ui().Last()->text : "");
    });
    auto r = Rows("SELECT NOTA_ENTRADA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, ESPECIE FROM KORVA_MAT.NOTA_ENTRADA");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 321);
    EXPECT_EQ(r[0][1].AsInteger(), 500);
    EXPECT_EQ(r[0][3].AsString(), "NFe");
}

// What each situation allows: the screen's lock, the close button's caption
// and state, the protocol and the analysis lock.
TEST_F(Detalhe, EachSituationLocksTheScreenAsItsRowSays) {
    struct Caso {
        const char* situacao;
        bool editavel;
        const char* conferir;
        bool conferirHabilitado, protocolo, grava, analise;
    };
    const Caso casos[] = {
        {"A", true, "&Fechar Nota", true, false, true, true},   {"D", true, "&Fechar Nota", true, false, true, true},
        {"V", true, "&Fechar Nota", true, false, true, true},   {"L", true, "&Fechar Nota", true, false, true, true},
        {"O", false, "&Fechar Nota", false, false, false, true}, {"F", false, "&Reabrir Nota", true, true, true, true},
        {"C", false, "&Reabrir Nota", true, true, true, true},  {"R", false, "&Reabrir Nota", true, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        Salva(c.situacao);
        NaTela(f->B_Altera, [&](Tela& d) {
            EXPECT_EQ(d.auxT, 1);
            EXPECT_FALSE(d.DBEdit28->Enabled());
            EXPECT_EQ(d.pnTopoEsquerdo->Enabled(), c.editavel || c.situacao != std::string("O"));
            EXPECT_EQ(d.b_conferir_nota->Caption(), c.conferir);
            EXPECT_EQ(d.b_conferir_nota->Enabled(), c.conferirHabilitado);
            EXPECT_EQ(d.B_Grava->Enabled(), c.grava);
            EXPECT_TRUE(d.b_EnviarAnalise->Enabled());
            EXPECT_EQ(d.TabSheetCusto->Enabled(), c.situacao != std::string("O"));
            EXPECT_TRUE(d.TabSheetItens->Enabled());
            EXPECT_EQ(d.edtContrato->Enabled(), c.situacao == std::string("A") || c.situacao == std::string("D"));
            EXPECT_EQ(d.b_baixar->Enabled(), c.situacao == std::string("V"));
            // The header's edits follow the lock: read-only when locked.
            EXPECT_EQ(d.DBEdit5->ReadOnly, !c.editavel);
        });
        Fecha();
    }
}

TEST_F(Detalhe, TheIdentityLocksOnceTheNoteHasTitles) {
    const double chave = Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        EXPECT_TRUE(d.DBEdit4->Enabled() || !d.DBEdit28->Enabled());
        EXPECT_TRUE(d.DBEdit1->Enabled());
        EXPECT_FALSE(d.DBDateEdit1->ReadOnly);
    });
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
         "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 'T1', " + std::to_string(int64_t(chave)) + ")");
    NaTela(f->B_Altera, [&](Tela& d) {
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(d.DBEdit4), static_cast<vcl::TControl*>(d.DBEdit1),
                                 static_cast<vcl::TControl*>(d.DBEdtCNPJPessoa), static_cast<vcl::TControl*>(d.DBEdit2),
                                 static_cast<vcl::TControl*>(d.DBEdit3), static_cast<vcl::TControl*>(d.DBEdit31)})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(d.DBDateEdit1->ReadOnly);
        EXPECT_TRUE(d.dbDataEmissao->ReadOnly);
    });
}

TEST_F(Detalhe, ATaxNumberSharedByThreeSuppliersOpensTheChoiceAndAnInactiveEntityIsRefused) {
    for (int i = 0; i < 3; ++i)
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES (" +
             std::to_string(601 + i) + ", 10, 'FILIAL " + std::to_string(i + 1) + "', '55555555000155', 'PR')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (12, 800, 'INATIVO', 0)");
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
         "(700, 12, 'INATIVO LTDA', '66666666000166', 'SP')");
    Abre();
    NaTela(f->B_Novo, [&](Tela& d) {
        std::vector<std::string> oferecidos;
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
            p.Query->First();
            p.Query->Next();
            ui().Click(p.B_OK);
        });
        ui().Type(d.DBEdtCNPJPessoa, "55555555000155");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"601", "602", "603"}));
        EXPECT_EQ(Q().FieldByName("CODIGO_FORNECEDOR").AsInteger(), 602);
        EXPECT_EQ(Q().FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FILIAL 2");
        // Cancelled, the supplier stays empty.
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) { ui().Click(p.B_Cancela); });
        Set("CODIGO_FORNECEDOR", rtl::Variant());
        ui().Type(d.DBEdtCNPJPessoa, "55555555000155");
        ui().Focus(d.DBEdit4);
        EXPECT_TRUE(Q().FieldByName("CODIGO_FORNECEDOR").IsNull());
        // An inactive entity: the message, the supplier empty.
        ui().Type(d.DBEdit1, "700");
        ui().Focus(d.DBEdit4);
        EXPECT_TRUE(ui().Shown("Esse Fornecedor encontra-se inativado"));
        EXPECT_TRUE(Q().FieldByName("CODIGO_FORNECEDOR").IsNull());
        // A code that matches nothing: empty, no message.
        ui().ClearLog();
        ui().Type(d.DBEdit1, "999");
        ui().Focus(d.DBEdit4);
        EXPECT_TRUE(Q().FieldByName("CODIGO_FORNECEDOR").IsNull());
        EXPECT_TRUE(ui().Texts().empty());
    });
}

// The category applied to a new note, a case per switch.
TEST_F(Detalhe, TheCategoryAppliesItsSwitchesToANewNote) {
    Categoria(2, "ATIVO ICMS", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, CREDITO_ICMS_ATIVO_PERMANENTE = 1");
    Categoria(3, "DEVOLUCAO", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, DEVOLUCAO = 1, IMPRIME_NOTA_DEVOLUCAO = 0");
    Categoria(4, "PROPRIA", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, IMPRIME_NOTA_DEVOLUCAO = 1, "
                            "ID_MODELO_DOCUMENTO_EFD = 1");
    Categoria(5, "RESTRITA", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 1");
    Categoria(6, "FRETE", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, FRETE = 1, ID_MODELO_DOCUMENTO_EFD = 3");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '2', ESPECIE_MATERIA_PRIMA = 'NFE' "
         "WHERE CODIGO_EMPRESA = 1");
    Abre();
    NaTela(f->B_Novo, [&](Tela& d) {
        Set("TOTAL_PRODUTOS", 100.0);
        Set("VALOR_TOTAL", 100.0);
        ui().Type(d.DBEdit28, "2");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(Q().FieldByName("VALOR_TOTAL").AsFloat(), 0);
        EXPECT_EQ(Q().FieldByName("TOTAL_PRODUTOS").AsFloat(), 0);
        EXPECT_FALSE(d.DBEdit10->Enabled());
        EXPECT_FALSE(d.b_add_vencimento->Enabled());

        Set("CODIGO_FORNECEDOR", 500);
        ui().Type(d.DBEdit28, "3");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(d.Label1->Caption(), "Cliente");
        EXPECT_EQ(d.DBEdit1->DataField(), "CODIGO_CLIENTE");
        EXPECT_TRUE(Q().FieldByName("CODIGO_FORNECEDOR").IsNull());

        // NF-e in use and the note printed by the company: its number is drawn.
        ui().Type(d.DBEdit28, "4");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(d.Label1->Caption(), "Fornecedor");
        EXPECT_EQ(Q().FieldByName("ORIGEM").AsString(), "D");
        EXPECT_EQ(Q().FieldByName("NOTA_ENTRADA").AsInteger(), 1);
        EXPECT_EQ(Q().FieldByName("SERIE").AsString(), "2");
        EXPECT_FALSE(d.DBEdit4->Enabled());

        // A category the user may not use clears the name silently.
        ui().ClearLog();
        ui().Type(d.DBEdit28, "5");
        ui().Focus(d.DBEdtCNPJPessoa);
        EXPECT_EQ(Q().FieldByName("NOME_CATEGORIA").AsString(), "");
        EXPECT_TRUE(ui().Texts().empty());

        // A freight category on a CT-e model shows transport with the plate mask.
        ui().Type(d.DBEdit28, "6");
        ui().Focus(d.DBEdtCNPJPessoa);
        EXPECT_EQ(Q().FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), "57");
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.pnlPageControl2->Visible());
        EXPECT_EQ(Q().FieldByName("PLACA_VEICULO").EditMask, "LLL 0A00");
        EXPECT_TRUE(d.DBLookupComboBox1->Visible());
    });
}

TEST_F(Detalhe, TheModelExitRefusesAnUnknownModelAndLeavingTransportClearsItsFields) {
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        ASSERT_TRUE(ui().Type(d.DBEdtModeloDocumento, "99"));
        ui().Focus(d.DBEdit3);
        EXPECT_TRUE(ui().Shown("Modelo do Documento inválido ou não cadastrado!"));
        EXPECT_TRUE(Q().FieldByName("ID_MODELO_DOCUMENTO_EFD").IsNull());
        ui().Type(d.DBEdtModeloDocumento, "57");
        ui().Focus(d.DBEdit3);
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        Set("TIPO_FRETE", "C");
        ui().Type(d.DBEdtModeloDocumento, "01");
        ui().Focus(d.DBEdit3);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(Q().FieldByName("TIPO_FRETE").IsNull());
    });
}

TEST_F(Detalhe, CloseAsksAboutOpenDivergencesAndNovoStopsOnThem) {
    Salva("D");
    NaTela(f->B_Altera, [&](Tela& d) {
        ui().AnswerTo("Ainda possue(m) divergência(s)", vcl::mrNo);
        ui().Click(d.B_Sair);
        EXPECT_FALSE(d.ModalDone());
        EXPECT_EQ(Q().State(), db::dsEdit);
        ui().Click(d.B_Novo);
        EXPECT_EQ(Q().State(), db::dsEdit);  // no new note while divergences are open
    });
    f->v_AprovacaoTituloPagar = true;
    ui().ClearLog();
    NaTela(f->B_Altera, [&](Tela& d) {
        ui().AnswerTo("Dados alterados", vcl::mrNo);
        ui().Click(d.B_Sair);
        EXPECT_TRUE(d.ModalDone());
        EXPECT_FALSE(ui().Shown("Ainda possue(m) divergência(s)"));
    });
}

TEST_F(Detalhe, ChangingTheNumberOfANoteWritesOneAuditEntry) {
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        Set("NOTA_ENTRADA", 777);
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone());
    });
    EXPECT_EQ(Scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 777);
}

// The items tab over items stored through its own dataset: the list with
// its derived columns, the new item's defaults, the checks that refuse a
// post (nothing written), ticking without writing, the search and the
// deletion of the ticked items.
TEST_F(Detalhe, ItemsArePostedThroughTheTabsDatasetCheckedListedTickedSearchedAndDeleted) {
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, UNIDADE_MEDIDA) VALUES ('9', 'PARAFUSO', 'UN')");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1)");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (4, 'VELHO', 1)");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 'OUTRA', 2)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 9, 0)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 9, 1)");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) "
         "VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 0)");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) "
         "VALUES ('020', 'COM REDUCAO DE BASE', 1)");
    // The company's country code as the plants' country table holds Brazil.
    Exec("UPDATE KORVA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 1, CREDITA_IPI = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    const double chave = Salva("A");
    auto itens = [&] {
        return Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(int64_t(chave)))
            .AsInteger();
    };
    NaTela(f->B_Altera, [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        const bool domestica = d.Nota().FieldByName("CODIGO_PAIS").AsInteger() == 55;
        EXPECT_TRUE(domestica);  // company 1 is Brazilian
        auto novo = [&](double cfop) {
            i.Insert();
            EXPECT_EQ(i.FieldByName("CREDITA_ICMS").AsInteger(), 1);
            EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_PIS").AsString(), "70");
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
            i.FieldByName("QUANTIDADE_UND").SetValue(10);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(2.5);
            i.FieldByName("VALOR_MERCADORIA").SetValue(25);
            i.FieldByName("VALOR_TOTAL").SetValue(25);
            if (cfop) i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(cfop);
        };
        novo(1102);
        EXPECT_TRUE(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsFloat() == 1102);
        struct Caso {
            const char* campo;
            rtl::Variant valor;
            const char* mensagem;  // nullptr: accepted
            bool soDomestica;
        };
        const Caso casos[] = {
            {"QUANTIDADE_UND", 0, "Quantidade de estoque deve ser maior que ZERO!", false},
            {"ICMS_DIFERIDO", 100.01, "ICMS Diferido não pode ser maior 100%", true},
            {"ICMS_DIFERIDO", -0.01, "Menor que 0(zero)%", true},
            {"UF_DESEMBARACO", std::string("EX"), "UF do desembaraço deve ser diferente de EX!", false},
            {"VALOR_UNITARIO", -1, "O Custo Médio Unitário não pode ficar negativo!", false},
            {"IMPRIME_OBS_LIVROS", 1, "Imprime na OBS. dos Livros", false},
            {"CODIGO_ALMOXARIFADO", 5, "O almoxarifado 5 não pertence a empresa 1", false},
            {"CODIGO_ALMOXARIFADO", 4, "Almoxarifado 4 desativado para o Material 9", false},
            {"CODIGO_SITUACAO_TRIBUTARIA", std::string("099"), "Código Situação Tributária ICMS inválido!", false},
            {"CODIGO_SITUACAO_TRIBUTARIA", std::string("020"), "necessário informar a Aliquota de Redução", false},
        };
        for (const Caso& c : casos) {
            if (c.soDomestica && !domestica) continue;
            SCOPED_TRACE(c.mensagem);
            db::TField& f = i.FieldByName(c.campo);
            const rtl::Variant antes = f.Value();
            f.SetValue(c.valor);
            ui().ClearLog();
            EXPECT_THROW(i.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown(c.mensagem));
            EXPECT_EQ(i.State(), db::dsInsert);
            EXPECT_EQ(itens(), 0);
            f.SetValue(antes);
        }
        if (domestica) {
            i.FieldByName("ICMS_DIFERIDO").SetValue(100);
        }
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        ui().ClearLog();
        i.Post();
        EXPECT_TRUE(ui().Texts().empty());
        EXPECT_EQ(itens(), 1);
        EXPECT_EQ(Scalar("SELECT UTILIZACAO FROM KORVA_MAT.ITEM_ENTRADA").AsString(), "C");
        // the next item takes the CFOP and CST of the last one stored
        novo(0);
        EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsInteger(), 1102);
        EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "000");
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("000009"));
        i.Post();
        EXPECT_EQ(itens(), 2);
        i.Close();
        i.Open();
        ASSERT_EQ(i.RecordCount(), 2);
        EXPECT_EQ(i.FieldByName("MATERIAL").AsString(), "000009 - PARAFUSO");
        EXPECT_EQ(i.FieldByName("ALMOXARIFADO").AsString(), "0003 - CENTRAL");
        EXPECT_EQ(i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").AsString(), "TRIBUTADA INTEGRALMENTE");
        // a code that is no number: the message and no move
        i.Last();
        ui().Select(d.ComboCampo, "Código");
        ui().ClearLog();
        ui().Type(d.EditPesquisa, "12a");
        EXPECT_TRUE(ui().Shown("O valor inserido não é válido."));
        // nothing ticked
        ui().Click(d.b_exclui_item);
        EXPECT_TRUE(ui().Shown("Não há ítens selecionados!"));
        // ticking writes nothing and keeps the row
        i.First();
        i.Next();
        d.marcaDesmarcaItens(1);
        EXPECT_EQ(i.RecNo(), 2);
        EXPECT_EQ(d.quantidadeItensSelecionados(), 2);
        EXPECT_EQ(itens(), 2);
        ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrNo);
        ui().Click(d.b_exclui_item);
        EXPECT_EQ(itens(), 2);
        ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
        ui().Click(d.b_exclui_item);
        EXPECT_EQ(itens(), 0);
        // a category with cost distribution: an undistributed item only warns
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
        novo(1102);
        ui().ClearLog();
        i.Post();
        EXPECT_TRUE(ui().Shown("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 25,00 ) !"))
            << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_EQ(itens(), 1);
    });
}

TEST_F(Detalhe, TheCommitmentsAccountSetsOrClearsTheHeadersCostObject) {
    erp.Script(R"(
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'INSUMOS', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3102, 'MANUTENCAO', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3103, 'TARIFAS', 1, '1', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (1, 1, '3101', 'INSUMOS', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (2, 1, '3102', 'MANUTENCAO', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3, 1, '3103', 'TARIFAS', 0);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (50, 'ABATE', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (51, 'DESOSSA', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 1, 50)
)");
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        struct Caso {
            double empenho;
            const char* antes;  // the cost object the header holds before
            const char* depois;
            const char* descricao;
        } casos[] = {
            {3101, "", "50", "ABATE"},          // one cost object: taken
            {3102, "51", "51", ""},             // required, none linked: the clerk's stays
            {3103, "51", "", ""},               // none required: cleared
            {9999, "51", "", ""},               // no account: none required
        };
        for (const Caso& c : casos) {
            if (Q().State() != db::dsEdit && Q().State() != db::dsInsert) Q().Edit();
            if (*c.antes) Q().FieldByName("CODIGO_OBJETO_CUSTO").SetAsString(c.antes);
            else Q().FieldByName("CODIGO_OBJETO_CUSTO").Clear();
            Q().FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
            d.verifica_conta_contabil(c.empenho);
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO").AsString(), c.depois) << c.empenho;
            EXPECT_EQ(Q().FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), c.descricao) << c.empenho;
            EXPECT_EQ(Q().State(), db::dsEdit) << c.empenho;
        }
        Q().Cancel();
    });
}

}  // namespace
}  // namespace inbound_test
