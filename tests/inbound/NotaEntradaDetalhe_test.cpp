// The inbound invoice detail over the workspace's header query: its show
// for a new and an existing note, the locks of each situation, the
// identity lock, the save and the close, the partner fill and the entry
// category, driven through the scripted UI.
#include <functional>
#include <string>
#include <vector>

#include "DetalheFixture.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/GridCommon.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

namespace inbound_test {

void RegistraDetalhe() {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>([](rtl::TComponent* owner) -> INotaEntradaDetalhe* {
        return vcl::CreateForm<TF_Nota_Entrada_Detalhe_Novo>(owner, F_Nota_Entrada_Detalhe_Novo);
    });
}

namespace {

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
        GravaNova(d, 321);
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
        {"C", false, "&Reabrir Nota", false, false, true, true}, {"R", false, "&Reabrir Nota", false, false, true, true},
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
            // Only a closed note's payment protocol prints, from the show on.
            EXPECT_EQ(d.btnProtocolo->Enabled(), c.protocolo);
            EXPECT_EQ(d.Protocolo1->Enabled(), c.protocolo);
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

// A note of ORIGEM "R" opened for change keeps its titles and purchase
// orders locked after the category, the situation lock, the analysis unlock
// and the financial tab have run; a typed note ("M") keeps them usable. No
// screen of this module writes ORIGEM "R": such a note comes in from outside.
TEST_F(Detalhe, ANoteOfOrigemRKeepsItsTitlesAndPurchaseOrdersLocked) {
    for (const char* origem : {"M", "R"}) {
        SCOPED_TRACE(origem);
        const double chave = Salva("A");
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ORIGEM = '" + std::string(origem) +
             "' WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(chave)));
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        const bool livre = origem == std::string("M");
        NaTela(f->B_Altera, [&](Tela& d) {
            EXPECT_TRUE(d.GroupBox1->Visible());
            for (vcl::TControl* c : {static_cast<vcl::TControl*>(d.b_add_vencimento),
                                     static_cast<vcl::TControl*>(d.b_modifica_vencimento),
                                     static_cast<vcl::TControl*>(d.b_exclui_vencimento),
                                     static_cast<vcl::TControl*>(d.GroupBox1), static_cast<vcl::TControl*>(d.b_add_ordem),
                                     static_cast<vcl::TControl*>(d.b_add_item)})
                EXPECT_EQ(c->Enabled(), livre) << c->Name();
            for (vcl::TMenuItem* m : {d.Adiciona2, d.Modifica2, d.Exclui2}) EXPECT_EQ(m->Enabled(), livre) << m->Name();
            EXPECT_TRUE(d.grd_Titulo_Pagar->Enabled());
            ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetCusto));
            EXPECT_EQ(d.b_add_vencimento->Enabled(), livre);
            EXPECT_EQ(d.Adiciona2->Enabled(), livre);
            EXPECT_EQ(d.GroupBox1->Enabled(), livre);
            EXPECT_EQ(d.b_add_ordem->Enabled(), livre);
            if (!livre) {
                EXPECT_FALSE(ui().ClickMenu(d.Adiciona2));
            }
        });
        Fecha();
    }
}

// A category that books returns by their shipping note lists that note on
// the items tab; any other category leaves the column out, also after the
// previous note showed it.
TEST_F(Detalhe, TheItemsTabShowsTheShippingNoteColumnOnlyForACategoryBookingReturnsByIt) {
    const double chave = Salva("A");
    for (int remessa : {0, 1, 0}) {
        SCOPED_TRACE(remessa);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = " + std::to_string(remessa) +
             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        NaTela(f->B_Altera, [&](Tela& d) {
            ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
            ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetItens));
            EXPECT_EQ(d.view_ItensEntrada->GetColumnByFieldName("NOTA_REMESSA")->Visible, remessa == 1);
        });
    }
}

// A refused nature marks a divergence of that note only: the screen, kept
// by the workspace, opens the refused note again on the conference tab and
// another note on its items.
TEST_F(Detalhe, ADivergenceOpensTheConferenceTabOfItsOwnNoteOnly) {
    Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES "
         "(2102, 'FE', 'COMPRA DE OUTRO ESTADO', 'E')");
    const double outra = Salva("A");
    const double recusada = Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheetItens);
        Q().FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(std::string("SP"));
        d.Edit1->SetText("2102");
        try {
            d.Edit1Exit(d.Edit1);
        } catch (const rtl::EAbort&) {
        }
        EXPECT_TRUE(ui().Shown("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"));
    });
    for (const auto& [nota, conferencia] : {std::pair{recusada, true}, std::pair{outra, false}}) {
        SCOPED_TRACE(nota);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
        NaTela(f->B_Altera, [&](Tela& d) {
            EXPECT_EQ(d.PageControl1->ActivePage(), conferencia ? d.TabSheetConferencia : d.TabSheetItens);
        });
    }
}

// A company registered without a country still opens its notes: the other
// taxes' list is asked with a null country.
TEST_F(Detalhe, ANoteOfACompanyWithoutACountryOpens) {
    Exec("UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = NULL WHERE CODIGO_EMPRESA = 1");
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        EXPECT_TRUE(d.Q_Outra_Tributacao->Active());
        EXPECT_TRUE(d.Q_Outra_Tributacao->ParamByName("CODIGO_PAIS").IsNull());
    });
    Fecha();
}

// The header's right-hand groups: the bulletin list's columns share the
// grid's width, a seven-digit number and every title whole, and three rows
// show; the situation shows its longest word; the
// contract fields stand under their group's title; the freight letter fits
// under the order list within the header, every caption in its room; the
// freight modality shows its longest description whole.
TEST_F(Detalhe, TheHeaderGroupsShowTheirCaptionsAndDataWhole) {
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        // within its group, the group as wide as the right-hand panel
        auto dentro = [&](const vcl::TControl* c, const vcl::TControl* grupo) {
            return c->Left >= 0 && c->Top >= 0 && c->Left + c->Width <= d.pnTopoDireito->Width - 4 &&
                   c->Top + c->Height <= grupo->Height;
        };
        vcl::TDBGrid* g = d.view_BoletimOcorrencia;
        int soma = 0;
        for (int i = 0; i < g->Columns.Count(); ++i) {
            vcl::TColumn* c = g->Columns[i];
            if (!c->Visible) continue;
            soma += c->Width;
            EXPECT_GE(c->Width, vcl::GridBestFitWidth(g, c->Title.Caption(), {"9840001"})) << c->Title.Caption();
        }
        EXPECT_LE(soma + 16, g->Width);
        EXPECT_GE(g->Height, 4 * 20);
        EXPECT_TRUE(dentro(g, d.GroupBox6));
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(d.edtContrato), static_cast<vcl::TControl*>(d.edtParcela),
                                 static_cast<vcl::TControl*>(d.edtDataVencimento),
                                 static_cast<vcl::TControl*>(d.txtContrato), static_cast<vcl::TControl*>(d.txtValor)}) {
            EXPECT_TRUE(dentro(c, d.grbContratoDespesas)) << c->Name();
            EXPECT_GE(c->Top, 30) << c->Name();
        }
        for (const char* rotulo : {"lbl_edtContrato", "lbl_edtParcela", "lbl_edtDataVencimento"})
            EXPECT_GE(d.Find<vcl::TLabel>(rotulo)->Top, 16) << rotulo;
        // the order list and the freight letter together, as a CT-e's letter shows them
        EXPECT_LE(d.GroupBox1->Height + d.gbCartaFrete->Height, 220 - 8);
        vcl::TGroupBox* carta = d.gbCartaFrete;
        for (int k = 0; k < carta->ControlCount(); ++k) {
            auto* rotulo = dynamic_cast<vcl::TLabel*>(carta->Controls(k));
            if (!rotulo) continue;
            auto* valor = d.Find<vcl::TDBText>(rotulo->Name().substr(4));
            ASSERT_NE(valor, nullptr) << rotulo->Name();
            EXPECT_LE(rotulo->Left + vcl::ScreenTextWidth(rotulo, rotulo->Caption()), valor->Left) << rotulo->Name();
            EXPECT_TRUE(dentro(valor, carta)) << valor->Name();
        }
        EXPECT_GE(d.DBLookupComboBox2->Width,
                  vcl::ScreenTextWidth(d.DBLookupComboBox2, "9 - SEM OCORRENCIA DE TRANSPORTE") + 24);
        for (vcl::TDBText* t : {d.DBTextSituacao, d.DBTextSenha}) {
            EXPECT_GE(t->Width, vcl::ScreenTextWidth(t, "ADVERTÊNCIAS")) << t->Name();
            EXPECT_LE(t->Left + t->Width, d.Panel34->Width - 4) << t->Name();
        }
    });
    Fecha();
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

// A tax number typed over a supplier already on the note: the supplier of
// that number, never the earlier one beside it; the same number again looks
// nothing up.
TEST_F(Detalhe, ATaxNumberRetypedOverASupplierLoadsTheSupplierOfThatNumber) {
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
         "(601, 10, 'FRIGORIFICO B', '11111111000111', 'PR')");
    for (int i = 0; i < 2; ++i)
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES (" +
             std::to_string(701 + i) + ", 10, 'FILIAL " + std::to_string(i + 1) + "', '55555555000155', 'GO')");
    Abre();
    NaTela(f->B_Novo, [&](Tela& d) {
        int escolhas = 0;
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            ++escolhas;
            p.Query->First();
            p.Query->Next();
            ui().Click(p.B_OK);
        });
        const auto fornecedor = [&] {
            return std::vector<std::string>{Q().FieldByName("CODIGO_FORNECEDOR").AsString(),
                                            Q().FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(),
                                            Q().FieldByName("UF_CLIENTE_FORNECEDOR").AsString(),
                                            Q().FieldByName("CGC_FORNECEDOR").AsString()};
        };
        ui().Type(d.DBEdtCNPJPessoa, "11111111000111");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(fornecedor(), (std::vector<std::string>{"601", "FRIGORIFICO B", "PR", "11111111000111"}));
        ui().Type(d.DBEdtCNPJPessoa, "22222222000122");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(fornecedor(), (std::vector<std::string>{"500", "FORNECEDOR A LTDA", "SP", "22222222000122"}));
        ui().Type(d.DBEdtCNPJPessoa, "55555555000155");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(escolhas, 1);
        EXPECT_EQ(fornecedor(), (std::vector<std::string>{"702", "FILIAL 2", "GO", "55555555000155"}));
        // The same number again: no choice offered, the chosen branch stays.
        ui().Type(d.DBEdtCNPJPessoa, "55555555000155");
        ui().Focus(d.DBEdit4);
        EXPECT_EQ(escolhas, 1);
        EXPECT_EQ(fornecedor(), (std::vector<std::string>{"702", "FILIAL 2", "GO", "55555555000155"}));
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

        // A freight category on a CT-e model shows transport with the plate
        // mask, its strip laid out under the header (the screen drawn
        // before it showed, as on a clerk's screen).
        d.Realign();
        ui().Type(d.DBEdit28, "6");
        ui().Focus(d.DBEdtCNPJPessoa);
        EXPECT_EQ(Q().FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), "57");
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.pnlPageControl2->Visible());
        d.Realign();
        EXPECT_EQ(d.pnlPageControl2->Top, d.Panel1->Top + d.Panel1->Height);
        EXPECT_EQ(Q().FieldByName("PLACA_VEICULO").EditMask, "LLL 0A00");
        EXPECT_TRUE(d.DBLookupComboBox1->Visible());
    });
}

// What the category says of an expense contract is its own: a category
// asking for bulletins or supply orders, or none at all, after one with a
// contract takes the contract away with the requester's panel it hid.
TEST_F(Detalhe, AnotherCategoryTakesTheExpenseContractAway) {
    Categoria(7, "CONTRATO", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, CONTRATO_DESPESA = 1, OBRIGATORIO_ORDEM_COMPRA = 0");
    Categoria(8, "BOLETIM", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, SOLICITAR_BOLETIM_OCORRENCIA = 1, CONTRATO_DESPESA = 0");
    Categoria(9, "ABASTECIMENTO", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, EXIGE_ORDEM_ABASTECIMENTO = 1");
    Categoria(10, "BOLETIM DO CONTRATO", "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, SOLICITAR_BOLETIM_OCORRENCIA = 1, "
                                         "CONTRATO_DESPESA = 1");
    Exec("INSERT INTO KORVA_GER.GRUPO_WORKFLOW (ID_GRUPO_WORKFLOW, DESCRICAO, ID_TABELA_BASE, ATIVO) VALUES (1, 'COMPRAS', 1, 1)");
    Abre();
    NaTela(f->B_Novo, [&](Tela& d) {
        struct Caso {
            const char* categoria;
            int contrato;
        };
        for (const Caso& c : {Caso{"8", 0}, Caso{"9", 0}, Caso{"99", 0}, Caso{"10", 1}, Caso{"7", 1}}) {
            SCOPED_TRACE(c.categoria);
            ui().Type(d.DBEdit28, "7");
            ui().Focus(d.DBEdit4);
            ASSERT_EQ(d.contrato_despesa, 1);
            ASSERT_FALSE(d.panel_Solicitante->Visible());
            ui().Type(d.DBEdit28, c.categoria);
            ui().Focus(d.DBEdit4);
            EXPECT_EQ(d.contrato_despesa, c.contrato);
            EXPECT_EQ(d.panel_Solicitante->Visible(), c.contrato == 0);
        }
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

// A reception typed on a saved note that had none is checked in full: one
// another note already holds is refused and cleared, a free one of the
// supplier and company kept.
TEST_F(Detalhe, TheReceptionOfANoteThatHadNoneMustBeFree) {
    const double outra = Salva("A");
    for (const char* id : {"61", "62"})
        Exec(std::string("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE) "
                         "SELECT ") + id + ", CODIGO_EMPRESA, 10 FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                         "SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(outra)));
    Q().Edit();
    Set("ID_RECEPCAO_PRODUTO", 61);
    ASSERT_TRUE(Grava());
    const double chave = Salva("A");
    // the category asks for the reception only from now on: the panel shows
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITA_NUMERO_RECEPCAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    struct Caso {
        const char* recepcao;
        bool recusada;
    } casos[] = {{"61", true}, {"62", false}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        NaTela(f->B_Altera, [&](Tela& d) {
            ASSERT_TRUE(Q().FieldByName("ID_RECEPCAO_PRODUTO").IsNull());
            ui().ClearLog();
            ASSERT_TRUE(ui().Type(d.DBEdit16, c.recepcao));
            ui().Focus(d.DBEdit3);
            EXPECT_EQ(ui().Shown("Recepção do Produto não informada no Sistema!"), c.recusada)
                << c.recepcao << (ui().Texts().empty() ? "" : ": " + ui().Texts().back());
            EXPECT_EQ(rtl::VarToStr(Q().FieldByName("ID_RECEPCAO_PRODUTO").Value()), c.recusada ? "" : c.recepcao);
        });
    }
}

TEST_F(Detalhe, CloseAsksAboutOpenDivergencesAndNovoStopsOnThem) {
    const double chave = Salva("D");
    // products the items do not add up to: the divergence the closing that
    // Novo runs finds again
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = " +
         std::to_string(int64_t(chave)));
    ui().Click(f->btnLocaliza);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
    ui().OnModal<TF_Consulta_Divergencia_Detalhe_Novo>("TF_Consulta_Divergencia_Detalhe_Novo",
                                                       [](TF_Consulta_Divergencia_Detalhe_Novo& c) {
                                                           c.SetModalResult(vcl::mrOk);
                                                       });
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

// An operator other than the schema owner, whose actions are audited.
class DetalheAuditado : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        auditava_ = U_KORVA::LogAuditoriaHabilitado;
        U_KORVA::LogAuditoriaHabilitado = true;
        Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0");
        erp.SetUser("OPERADOR");
    }
    void TearDown() override {
        U_KORVA::LogAuditoriaHabilitado = auditava_;
        Detalhe::TearDown();
    }
    int64_t Entradas(const std::string& texto) {
        return Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE FORM = 'F_Nota_Entrada_Detalhe' AND ACTION = 'update'"
                      " AND OBSERVACAO LIKE '" + texto + "'").AsInteger();
    }

private:
    bool auditava_ = false;
};

// The number-change entry of a note is kept exactly when its new number is
// stored: by the closing the save runs first or, for a note whose
// divergences were settled (the closing is not run), by the save itself. A
// number the database refuses leaves no entry.
TEST_F(DetalheAuditado, ChangingTheNumberOfANoteWritesOneAuditEntry) {
    Exec("CREATE TRIGGER KORVA_MAT.TRG_RECUSA BEFORE UPDATE ON KORVA_MAT.NOTA_ENTRADA FOR EACH ROW BEGIN"
         " IF :NEW.NOTA_ENTRADA >= 900 THEN RAISE_APPLICATION_ERROR(-20001, 'Numero recusado'); END IF; END;");
    for (const bool baixada : {false, true}) {
        for (const bool recusada : {false, true}) {
            SCOPED_TRACE(std::string(baixada ? "settled, " : "closing, ") + (recusada ? "refused" : "stored"));
            Exec("DELETE FROM KORVA.LOG_KORVA");
            const double chave = Salva("A");
            const int antigo = numero_, novo = numero_ + (recusada ? 900 : 200);
            if (baixada)
                Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET USUARIO_BAIXA_DIVERGENCIA = 'APROVADOR', DATA_BAIXA_DIVERGENCIA = "
                     "SYSDATE WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(chave)));
            ui().Click(f->btnLocaliza);
            ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
            NaTela(f->B_Altera, [&](Tela& d) {
                Set("NOTA_ENTRADA", novo);
                ui().Click(d.B_Grava);
                EXPECT_EQ(d.ModalDone(), !recusada);
            });
            EXPECT_EQ(Scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                             std::to_string(int64_t(chave))).AsInteger(),
                      recusada ? antigo : novo);
            EXPECT_EQ(Entradas("%Numero Antigo%"), recusada ? 0 : 1);
            EXPECT_EQ(Entradas("(Alteração) Numero Antigo da Nota: " + std::to_string(antigo) +
                               " - Numero Novo da Nota: " + std::to_string(novo) + " - Usuário: OPERADOR - Data: %"),
                      recusada ? 0 : 1);
        }
    }
}

// A new note was never renumbered: its save writes no number-change entry,
// also when it is typed right after another note was shown for a change.
TEST_F(DetalheAuditado, ANewNoteWritesNoNumberChangeEntry) {
    const auto entradaDe = [&](int antigo, int novo) {
        return Entradas("(Alteração) Numero Antigo da Nota: " + std::to_string(antigo) + " - Numero Novo da Nota: " +
                        std::to_string(novo) + " - Usuário: OPERADOR - Data: %");
    };
    numero_ = 99;
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        Set("NOTA_ENTRADA", 200);
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone());
    });
    EXPECT_EQ(entradaDe(100, 200), 1);
    numero_ = 554;
    Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        ui().Click(d.B_Novo);
        ASSERT_EQ(Q().State(), db::dsInsert);
        ui().Type(d.DBEdit28, "1");
        ui().Focus(d.DBEdit1);
        ui().Type(d.DBEdit1, "500");
        ui().Focus(d.DBEdit4);
        GravaNova(d, 777);
        EXPECT_TRUE(d.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 777").AsInteger(), 1);
    EXPECT_EQ(Entradas("%Numero Antigo%"), 1);
    EXPECT_EQ(entradaDe(100, 200), 1);
}

// A user without update rights only sees the note: a remark he types into
// it is not stored by showing the items tab (items to generate) or the cost
// tab of an open note, and the tab leaves every button and menu item but
// the exit grey, as the read-only screen shows them. With the right, the
// same tabs store it and give the buttons.
TEST_F(Detalhe, WithoutUpdateRightsTheTabsStoreNothing) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_ITEM_ENTRADA = 1");
    for (bool semDireito : {true, false})
        for (bool custo : {false, true}) {
            SCOPED_TRACE(std::string(custo ? "cost tab" : "items tab") + (semDireito ? ", without update rights" : ", with them"));
            const double chave = Salva("A");
            erp.SetRights(false, semDireito, false);
            NaTela(f->B_Altera, [&](Tela& d) {
                EXPECT_EQ(d.B_Grava->Enabled(), !semDireito);
                // The detail opens on the items tab: the taxes tab is left for it.
                ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
                EXPECT_TRUE(ui().Type(d.DBMemoObservacoes, "CONFERIR"));
                EXPECT_TRUE(ui().SelectPage(d.PageControl1, custo ? d.TabSheetCusto : d.TabSheetItens));
                const rtl::Variant obs = Scalar("SELECT OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                                std::to_string(int64_t(chave)));
                EXPECT_EQ(obs.IsNullOrEmpty() ? "" : obs.AsString(), semDireito ? "" : "CONFERIR");
                std::vector<std::string> habilitados;
                for (int i = 0; i < d.ComponentCount(); ++i) {
                    rtl::TComponent* c = d.Components(i);
                    const std::string cls = c->ClassName();
                    if (c == d.B_Sair || c == d.Sair1) continue;
                    if ((cls == "TSpeedButton" && static_cast<vcl::TSpeedButton*>(c)->Enabled()) ||
                        (cls == "TMenuItem" && static_cast<vcl::TMenuItem*>(c)->Enabled()))
                        habilitados.push_back(c->Name());
                }
                if (semDireito)
                    EXPECT_EQ(habilitados, std::vector<std::string>{});
                else
                    for (vcl::TSpeedButton* b : {d.b_add_item, d.b_exclui_item, d.b_add_vencimento})
                        EXPECT_TRUE(b->Enabled()) << b->Name();
            });
            erp.SetRights(false, false, false);
            Fecha();
        }
}

// The items tab over items stored through its own dataset: the list with
// its derived columns, the new item's defaults, the checks that refuse a
// post (nothing written), ticking without writing, the search and the
// deletion of the ticked items.
TEST_F(Detalhe, ItemsArePostedThroughTheTabsDatasetCheckedListedTickedSearchedAndDeleted) {
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'PARAFUSO', 'UN')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('47', 'PORCA', 'UN')");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1)");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (4, 'VELHO', 1)");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 'OUTRA', 2)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 47, 1)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 9, 0)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 9, 1)");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) "
         "VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 0)");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) "
         "VALUES ('020', 'COM REDUCAO DE BASE', 1)");
    // The company's country code as the plants' country table holds Brazil.
    Exec("UPDATE KORVA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 1, CREDITA_IPI = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    int chaveCodigo = 0;
    for (const char* codigo : {"PF-9A", "PF-9B"})
        Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, "
                         "CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) VALUES (") +
             std::to_string(++chaveCodigo) + ", 9, 500, '" + codigo + "')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, CODIGO_FORNECEDOR, "
         "CODIGO_MATERIAL_FORNECEDOR) VALUES (3, 9, 501, 'PF-9Z')");
    CadastrosDoItem();
    Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) SELECT 5102, "
         "'DE', 'VENDA', 'S' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.NATUREZA_OPERACAO WHERE "
         "CODIGO_NATUREZA_OPERACAO = 5102)");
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
            EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), "70");
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
            i.FieldByName("QUANTIDADE_UND").SetValue(10);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(2.5);
            i.FieldByName("VALOR_MERCADORIA").SetValue(25);
            i.FieldByName("VALOR_TOTAL").SetValue(25);
            i.FieldByName("CODIGO_BASE_CREDITO").SetValue(1);
            i.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
            i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("03"));
            if (cfop) i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(cfop);
        };
        novo(1102);
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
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
            {"IMPRIME_OBS_LIVROS", 1, "Imprime na OBS. dos Livros", false},
            {"CODIGO_ALMOXARIFADO", 5, "O almoxarifado 5 não pertence a empresa 1", false},
            {"CODIGO_ALMOXARIFADO", 4, "Almoxarifado 4 desativado para o Material 9", false},
            // on a domestic note the situation's own check comes first
            {"CODIGO_SITUACAO_TRIBUTARIA", std::string("099"),
             "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!", true},
            {"CODIGO_NATUREZA_OPERACAO", 5102, "O CFOP informado não é de Entrada!", true},
            {"CODIGO_BASE_CREDITO", 2, "Base de Crédito não permitido para o CFOP 1102! ", true},
            {"CODIGO_TIPO_CREDITO", rtl::Variant(), "Tipo de Crédito não permitido para o CFOP 1102! ", true},
            {"SITUACAO_TRIBUTARIA_IPI", std::string("50"), "Código Situação Tributária de IPI não cadastrado", true},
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
            // the deferral's refusals come in a message box titled "Atenção"
            // with the error icon
            if (std::string(c.campo) == "ICMS_DIFERIDO") {
                ASSERT_NE(ui().Last(), nullptr);
                EXPECT_EQ(ui().Last()->kind, vcl::DialogKind::MessageBox);
                EXPECT_EQ(ui().Last()->caption, "Atenção");
                EXPECT_EQ(ui().Last()->type, vcl::mtError);
            }
            EXPECT_EQ(i.State(), db::dsInsert);
            EXPECT_EQ(itens(), 0);
            f.SetValue(antes);
        }
        // the unit cost is worked out again before its check: the note's
        // discount above its products makes it negative
        {
            db::TQuery& n = d.Nota();
            if (n.State() == db::dsBrowse) n.Edit();
            const rtl::Variant produtos = n.FieldByName("TOTAL_PRODUTOS").Value();
            n.FieldByName("TOTAL_PRODUTOS").SetValue(25);
            n.FieldByName("DESCONTOS").SetValue(100);
            ui().ClearLog();
            EXPECT_THROW(i.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("O Custo Médio Unitário não pode ficar negativo!"));
            EXPECT_EQ(i.State(), db::dsInsert);
            EXPECT_EQ(itens(), 0);
            n.FieldByName("DESCONTOS").SetValue(0);
            n.FieldByName("TOTAL_PRODUTOS").SetValue(produtos);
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
        // the new item's defaults, those of tabs never opened too, are stored
        // with it; the category's depreciation flag and the release boxes
        // only live in the row
        struct Padrao {
            const char* coluna;
            double valor;
            bool gravada;
        };
        const Padrao padroes[] = {
            {"IMPORT_TIPO_INTERMEDIADOR", 1, true}, {"TPVIA_TRANSPORTE_INTERMEDIARIO", 1, true},
            {"MOTREDADREM", 9, true}, {"PREV_POSSUI_CONTRIBUICAO", 0, true}, {"VALOR_PIS_NFE", 0, true},
            {"VALOR_COFINS_NFE", 0, true}, {"CREDITO_PRESUMIDO_PIS_COFINS", 0, true},
            {"ALIQUOTA_DESONERACAO", 0, true}, {"VALOR_DESONERACAO", 0, true},
            {"BASE_DIFERENCIAL_ALIQUOTA", 0, true}, {"VALOR_DIFERENCIAL_ALIQUOTA", 0, true},
            {"ALIQUOTA_ESTADO_ORIGEM", 0, true}, {"PERCENTUAL_DESTINO", 0, true}, {"QBCMONORET", 0, true},
            {"ADREMICMSRETEN", 0, true}, {"ADREMICMSRET", 0, true}, {"VICMSMONORET", 0, true},
            {"BASE_CALCULO_FCP_ST", 0, true}, {"ALIQUOTA_CALCULO_FCP_ST", 0, true},
            {"BASE_CALCULO_FCP_ST_RET", 0, true}, {"ALIQUOTA_CALCULO_FCP_ST_RET", 0, true},
            {"VALOR_BASE_DEPRECIACAO_BEM", 0, true}, {"VIDA_UTIL_BEM", 0, true}, {"TAXA_DEPRECIACAO_BEM", 0, true},
            {"VALOR_DEPRECIACAO_ACUMULADA", 0, true}, {"CREDITA_ICMS_ST", 0, true},
            {"LIBERA_RETENCAO_PRINCIPAL", 0, true}, {"LIBERA_RETENCAO_ADICIONAL", 0, true},
            {"LIBERA_BASE_DIF_ALIQUOTA", 0, true}, {"IMPORT_VALOR_ADICIONAL_RENOV", 0, true},
            {"CALCULAR_DEPRECIACAO", 1, false}, {"LIBERADO_VALOR_ICMS_NFE1", 0, false},
            {"LIBERA_VALOR_DESONERACAO1", 0, false},
        };
        for (const Padrao& p : padroes) {
            SCOPED_TRACE(p.coluna);
            const rtl::Variant v = p.gravada
                                       ? Scalar(std::string("SELECT ") + p.coluna + " FROM KORVA_MAT.ITEM_ENTRADA")
                                       : i.FieldByName(p.coluna).Value();
            EXPECT_DOUBLE_EQ(v.IsNullOrEmpty() ? -1 : v.AsFloat(), p.valor);  // null reads -1
        }
        // the next item takes the CFOP and CST of the last one stored
        novo(0);
        EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsInteger(), 1102);
        EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "000");
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("000047"));
        i.Post();
        EXPECT_EQ(itens(), 2);
        i.Close();
        i.Open();
        ASSERT_EQ(i.RecordCount(), 2);
        EXPECT_EQ(i.FieldByName("MATERIAL").AsString(), "000009 - PARAFUSO");
        EXPECT_EQ(i.FieldByName("ALMOXARIFADO").AsString(), "0003 - CENTRAL");
        EXPECT_EQ(i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").AsString(), "TRIBUTADA INTEGRALMENTE");
        EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString(), "PF-9B");  // the highest of supplier 500's
        EXPECT_EQ(i.FieldByName("POSSUI_COMPOSICAO").AsInteger(), 0);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ICMS_ISENTAS").AsFloat(), 0);  // fully taxed
        // the code search: the digits typed begin the material's number; a
        // miss, also a code that is no number (its message), stays put
        ui().Select(d.cbCampoPesq, "Código");
        struct Busca {
            const char* texto;
            int linha;
            bool mensagem;
        } buscas[] = {{"4", 2, false}, {"12a", 2, true}, {"9", 1, false}, {"5", 1, false}};
        for (const Busca& b : buscas) {
            SCOPED_TRACE(b.texto);
            d.edtPesq->SetText("");
            ui().ClearLog();
            ui().Type(d.edtPesq, b.texto);
            EXPECT_EQ(i.RecNo(), b.linha);
            EXPECT_EQ(ui().Shown("O valor inserido não é válido."), b.mensagem);
        }
        // the field is chosen from the list only: a letter typed picks none
        ui().Type(d.cbCampoPesq, "D");
        EXPECT_EQ(d.cbCampoPesq->Text(), "Código");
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
        // the note's DIFAL line has a title (as the instalments make it),
        // another tax line too: the last item's removal takes the DIFAL one
        const std::string n = std::to_string(int64_t(chave));
        Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, GERAR_TITULO_PAGAR_DIFAL) VALUES (1, 1)");
        for (const char* linha : {"(71, 4, 6, 1)", "(72, 4, NULL, 1)"})
            Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_TIPO_TRIBUTACAO, "
                 "DIFERENCIAL_ALIQUOTA, CODIGO_TIPO_IMPOSTO, SEQUENCIAL_NOTA_ENTRADA) VALUES " +
                 std::string(linha).insert(std::string(linha).size() - 1, ", " + n));
        for (int t : {71, 72})
            Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
                 "CODIGO_FORNECEDOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (" +
                 std::to_string(t) + ", 1, 'IMP-" + std::to_string(t) + "', 10, 500, 'M', " + n + ", " +
                 std::to_string(t) + ")");
        ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
        ui().Click(d.b_exclui_item);
        EXPECT_EQ(itens(), 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) * 100 + SUM(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR")
                      .AsInteger(),
                  172);  // 72 alone
        // a category with cost distribution: an undistributed item only warns
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
        novo(1102);
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        ui().ClearLog();
        i.Post();
        EXPECT_TRUE(ui().Shown("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 25,00 ) !"))
            << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_EQ(itens(), 1);
        // the list finds the warehouse by its code, whatever its own key
        Exec("UPDATE KORVA_MAT.ALMOXARIFADO SET ID_ALMOXARIFADO = 30 WHERE ID_ALMOXARIFADO = 3");
        i.Close();
        i.Open();
        ASSERT_EQ(i.RecordCount(), 1);
        EXPECT_EQ(i.FieldByName("ALMOXARIFADO").AsString(), "0003 - CENTRAL");
        // the list's account is the one the note's first distribution line
        // is booked on: its commitment 10 gives account 9003 for cost object
        // 21, and 10 is another account's key
        erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 0, DATA_SISTEMA_CUSTO_NE = DATE '2026-01-01';
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO) VALUES (1, 'KORVA', 1, 0);
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (10, 'MANUTENCAO', 1, 1, 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (21, 'DESOSSA', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 21);
INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL) VALUES (1, 10, 21, 9003);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA) VALUES (9003, 1, 3103, 'MANUTENCAO DESOSSA', 0, 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA) VALUES (10, 1, 1010, 'OUTRA', 0, 1)
)");
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        d.PageControl1->SetActivePage(d.TabSheetCusto);
        d.PageControl1Change(d.PageControl1);
        ui().OnModal<TF_Nota_Entrada_Detalhe_Custo_Novo>(
            "TF_Nota_Entrada_Detalhe_Custo_Novo", [&](TF_Nota_Entrada_Detalhe_Custo_Novo& c) {
                ui().Type(c.DBEdit2, "10");
                ui().Focus(c.DBEdit1);
                ui().Type(c.DBEdit1, "21");
                ui().Focus(c.DBEdit4);
                ui().Click(c.B_Grava);
                if (!c.ModalDone()) ui().Click(c.B_Sair);
            });
        ui().Click(d.b_AdicionaCusto);
        const auto linhas = Rows("SELECT CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL FROM KORVA_MAT.NOTA_ENTRADA_CUSTO");
        ASSERT_EQ(linhas.size(), 1u) << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_EQ(linhas[0][1].AsInteger(), 9003);
        i.Close();
        i.Open();
        EXPECT_EQ(i.FieldByName("CODIGO_CONTA_CONTABIL").AsString(), "3103");
    });
}

// The taxes tab over a note whose items are stored through the items tab:
// the generated lines, a manual exempt line and a withheld tax that both
// survive "Processar", the nature's checks by state, the other tax's base
// against the note's total, the total itself and the discount spread.
TEST_F(Detalhe, TaxesAreGeneratedFromTheItemsKeptByHandCheckedAndTotalled) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'PARAFUSO', 'UN');
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA', 0, 1);
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (1102, 'DE', 'COMPRA PARA COMERCIALIZACAO', 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (2102, 'FE', 'COMPRA DE OUTRO ESTADO', 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (3102, 'EI', 'COMPRA DO EXTERIOR', 'E');
INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (1, 'ICMS', 1);
INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, INCLUIR_DIRF, TIPO_ALIQUOTA_IMP_RETENCAO, ALIQUOTA_FIXA_IMP_RETENCAO, BASE_CALCULO_CUMULATIVA) VALUES (10, 'IRRF', 1, 1, 1, 'F', 1.5, 0);
INSERT INTO KORVA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, 10);
INSERT INTO KORVA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES (1, 1708, 'SERVICOS PROFISSIONAIS');
INSERT INTO KORVA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES (2, 8045, 'COMISSOES');
INSERT INTO KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO (CODIGO_TIPO_IMPOSTO, ID_TIPO_RETENCAO_IRRF) VALUES (10, 1);
INSERT INTO KORVA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, OBSERVACAO) VALUES (1102, 1, 2, 'ISENTO CONF. RICMS');
UPDATE KORVA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1;
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 1, CONTA_DEBITO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1
)");
    CadastrosDoItem();
    const double chave = Salva("A");
    const std::string nota = std::to_string(int64_t(chave));
    auto linhas = [&](const std::string& onde) {
        return Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota +
                      " AND " + onde)
            .AsInteger();
    };
    NaTela(f->B_Altera, [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        db::TQuery& n = d.Nota();
        // three items of 10.00 with ICMS at 12%, each stored at once
        for (int k = 0; k < 3; ++k) {
            i.Insert();
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
            i.FieldByName("QUANTIDADE_UND").SetValue(1);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(1);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(10);
            i.FieldByName("VALOR_MERCADORIA").SetValue(10);
            i.FieldByName("VALOR_TOTAL").SetValue(10);
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(1102);
            i.FieldByName("CODIGO_BASE_CREDITO").SetValue(1);
            i.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
            i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("03"));
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
            i.FieldByName("BASE_CALCULO_ICMS").SetValue(10);
            i.FieldByName("ICMS").SetValue(12);
            i.FieldByName("VALOR_ICMS_NFE").SetValue(1.2);
            i.Post();
        }
        // every stored item regenerates the note's ICMS line
        EXPECT_EQ(linhas("ORIGEM = 'A'"), 1);
        EXPECT_DOUBLE_EQ(Scalar("SELECT BASE_CALCULO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 1"
                                " AND SEQUENCIAL_NOTA_ENTRADA = " + nota)
                             .AsFloat(),
                         30);
        EXPECT_DOUBLE_EQ(Scalar("SELECT IMPOSTO_CREDITADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota)
                             .AsFloat(),
                         3.6);

        // the nature's checks by the partner's state (company in SP)
        struct Natureza {
            const char* uf;
            const char* cfop;
            const char* mensagem;  // nullptr: accepted
        } naturezas[] = {
            {"SP", "1102", nullptr},
            {"SP", "2102", "não é de Dentro do Estado!"},
            {"PR", "2102", nullptr},
            {"PR", "1102", "não é Fora do Estado!"},
            {"EX", "3102", nullptr},
            {"EX", "1102", "não é Exportação/Importação !"},
            {"SP", "5999", "CFOP inexistente !"},
        };
        for (const Natureza& c : naturezas) {
            SCOPED_TRACE(std::string(c.uf) + " " + c.cfop);
            n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(std::string(c.uf));
            d.encontrouDivergencia = false;
            ui().ClearLog();
            d.Edit1->SetText(c.cfop);
            try {
                d.Edit1Exit(d.Edit1);
            } catch (const rtl::EAbort&) {
            }
            EXPECT_EQ(d.encontrouDivergencia, c.mensagem != nullptr);
            if (c.mensagem) {
                EXPECT_TRUE(ui().Shown(c.mensagem));
            }
        }
        // a freight note takes any nature
        n.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(std::string("SP"));
        n.FieldByName("EH_FRETE").SetValue(1);
        d.encontrouDivergencia = false;
        d.Edit1->SetText("2102");
        d.Edit1Exit(d.Edit1);
        EXPECT_FALSE(d.encontrouDivergencia);
        n.FieldByName("EH_FRETE").SetValue(0);
        // "0" keeps "Processar" off (and is no nature); a nature turns it on
        d.Edit1->SetText("0");
        ui().ClearLog();
        try {
            d.Edit1Exit(d.Edit1);
        } catch (const rtl::EAbort&) {
        }
        EXPECT_TRUE(ui().Shown("CFOP inexistente !"));
        EXPECT_FALSE(d.b_gera_tributacao->Enabled());
        d.Edit1->SetText("1102");
        d.Edit1Exit(d.Edit1);
        EXPECT_TRUE(d.b_gera_tributacao->Enabled());
        EXPECT_EQ(d.Label32->Caption(), "COMPRA PARA COMERCIALIZACAO");

        // a manual exempt line: its observation from the table, rate and value 0
        ui().OnModal<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(
            "TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& t) {
                EXPECT_EQ(t.cx->Value(), "2");
                EXPECT_FALSE(t.cx->ItemEnabled(0));
                EXPECT_FALSE(t.DBEdit2->Enabled());
                t.MainTable->FieldByName("BASE_CALCULO").SetValue(5);
                t.MainTable->FieldByName("ALIQUOTA_ICMS_CORRESP").SetValue(12);
                ui().Click(t.B_Grava);
            });
        ui().Click(d.b_adiciona_tributacao);
        EXPECT_EQ(linhas("ORIGEM = 'M' AND CODIGO_TIPO_TRIBUTACAO = 2 AND ALIQUOTA = 0 AND IMPOSTO_CREDITADO = 0"), 1);
        EXPECT_EQ(Scalar("SELECT OBSERVACOES FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'M'").AsString(),
                  "ISENTO CONF. RICMS");

        // a withheld tax: the fixed rate, the withholding code, the base
        // against the total rounded half to even
        n.FieldByName("TOTAL_PRODUTOS").SetValue(1000);
        d.Valor_Total(nullptr);
        ASSERT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), 1000);
        // typed as the clerk types them: type, withholding code, base
        auto outro = [&](const char* base, const char* retencao) {
            ui().OnModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(
                "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& o) {
                    db::TQuery& t = *o.MainTable;
                    ui().Type(o.DBEdit4, "10");
                    ui().Focus(o.DBEdit1);
                    EXPECT_TRUE(o.PanelCodigoRetencao->Visible());
                    EXPECT_DOUBLE_EQ(t.FieldByName("ALIQUOTA").AsFloat(), 1.5);
                    EXPECT_FALSE(o.DBEdit2->Enabled());
                    ui().Type(o.DBEdit5, retencao);
                    ui().Type(o.DBEdit1, base);
                    ui().Focus(o.DBEdit3);
                    if (!ui().Texts().empty()) {  // the code was refused
                        ui().AnswerTo("Dados alterados", vcl::mrNo);
                        o.Close();
                        return;
                    }
                    EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_CREDITADO").AsFloat(),
                                     1.5 / 100 * t.FieldByName("BASE_CALCULO").AsFloat());
                    ui().Click(o.B_Grava);
                    ui().AnswerTo("Dados alterados", vcl::mrNo);
                    if (o.Visible()) o.Close();
                });
            ui().ClearLog();
            EXPECT_TRUE(ui().Click(d.b_add_tributacao));
        };
        outro("1000", "8045");
        EXPECT_TRUE(ui().Shown("Este tipo de retenção não é permitido para este imposto!"))
            << (ui().Texts().empty() ? "nothing" : ui().Texts().front());
        outro("1000,006", "1708");
        EXPECT_TRUE(ui().Shown("ATENÇÃO: a base de cálculo informada (1000,01) está maior que o total da nota (1000,00)"))
            << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 10"), 0);
        outro("1000,004", "1708");
        EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().front();
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 10 AND ORIGEM = 'M' AND DESTACADO = 0 AND ID_TIPO_RETENCAO_IRRF = 1"), 1);

        // "Processar" replaces the generated lines and keeps those made by hand
        d.Q_Outra_Tributacao->Close();
        ui().Click(d.b_gera_tributacao);
        EXPECT_EQ(linhas("ORIGEM = 'A'"), 1);
        EXPECT_EQ(linhas("ORIGEM = 'M'"), 2);
        EXPECT_EQ(d.Q_Outra_Tributacao->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.ValorNotaTransferenciaICMS(chave), 3.6);
        EXPECT_DOUBLE_EQ(d.ValorNotaTransferenciaICMS(0), 0);

        // the total: every addend and the discount
        struct Total {
            const char* campo;
            double valor;
        } totais[] = {{"FRETE", 10}, {"DESPESAS_ACESSORIAS", 5}, {"VALOR_IPI", 2}, {"VALOR_FCP_ST", 1},
                      {"VICMSMONORETEN", 0.5}, {"SUBSTITUICAO_ICMS", 3}, {"VALOR_SERVICO", 7}, {"DESCONTOS", -4}};
        double esperado = 30;
        n.FieldByName("TOTAL_PRODUTOS").SetValue(30);
        for (const Total& t : totais) {
            n.FieldByName(t.campo).SetValue(std::abs(t.valor));
            esperado += t.valor;
            d.Valor_Total(nullptr);
            EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), esperado) << t.campo;
        }
        for (const Total& t : totais) n.FieldByName(t.campo).SetValue(0);

        // a note discount of 1.00 over three equal items: shares of 0.33 and
        // the cent left on the first of the largest
        d.old_descontos = 0;
        d.new_total_produtos = d.old_total_produtos = 30;
        n.FieldByName("DESCONTOS").SetValue(1);
        d.DBEdit8Exit(d.DBEdit8);
        EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(DESCONTO_NOTA) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota)
                             .AsFloat(),
                         1);
        EXPECT_DOUBLE_EQ(Scalar("SELECT DESCONTO_NOTA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT"
                                " MIN(SEQUENCIAL_ITEM_ENTRADA) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                nota + ")")
                             .AsFloat(),
                         0.34);
        EXPECT_DOUBLE_EQ(d.old_descontos, 1);
        // every item's unit cost carries the discount as the item screen
        // costs it: each of the three items of one material its 10.00 less
        // its own share of 0.33, over the quantity of one
        auto unitarios = [&] {
            return Scalar("SELECT SUM(VALOR_UNITARIO) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota)
                .AsFloat();
        };
        EXPECT_NEAR(unitarios(), 3 * 9.67, 1e-9);
        // the same values again: nothing to recompute
        ui().ClearLog();
        d.DBEdit8Exit(d.DBEdit8);
        EXPECT_TRUE(ui().Texts().empty());
        // 3.00 makes whole shares of 1.00, no cent to move: the unit costs
        // follow all the same
        n.FieldByName("DESCONTOS").SetValue(3);
        d.DBEdit8Exit(d.DBEdit8);
        EXPECT_DOUBLE_EQ(Scalar("SELECT MAX(DESCONTO_NOTA) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota)
                             .AsFloat(),
                         1);
        EXPECT_NEAR(unitarios(), 3 * 9.0, 1e-9);
    });
}

// The IPI lines rebuilt from items stored through the items tab with the IPI
// as the item screen leaves it: credited, the item's IPI for the NF-e
// (VALOR_IPI_NFE) on its "Tributado" line; not credited, the IPI the item
// takes into its cost (VALOR_IPI) is in the base of its "Isentas" line, not
// in its tax value. The note's IPI, as the return invoices print it, is the
// credited one.
TEST_F(Detalhe, TheIpiLinesTakeTheCreditedIpiOfTheItems) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'PARAFUSO', 'UN');
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES ('00', 'ENTRADA COM CREDITO', 1, 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (1102, 'DE', 'COMPRA PARA COMERCIALIZACAO', 'E')
)");
    CadastrosDoItem();
    const std::string nota = std::to_string(int64_t(Salva("A")));
    NaTela(f->B_Altera, [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        struct Item {
            const char* situacao;
            double aliquota, base, ipiNFe, ipi;
        } itens[] = {{"00", 10, 1000, 100, 0}, {"03", 0, 1050, 0, 50}};
        for (const Item& c : itens) {
            i.Insert();
            for (auto [campo, valor] : {std::pair{"CODIGO_ALMOXARIFADO", 3.0}, {"QUANTIDADE_UND", 1.0},
                                        {"QUANTIDADE_CONVERSAO", 1.0}, {"VALOR_UNITARIO_ITEM", 1000.0},
                                        {"VALOR_MERCADORIA", 1000.0}, {"VALOR_TOTAL", 1000.0 + c.ipi},
                                        {"CODIGO_NATUREZA_OPERACAO", 1102.0}, {"CODIGO_BASE_CREDITO", 1.0},
                                        {"CODIGO_TIPO_CREDITO", 101.0}, {"IPI", c.aliquota},
                                        {"ALIQUOTA_IPI_NFE", c.aliquota}, {"BASE_CALCULO_IPI", c.base},
                                        {"VALOR_IPI_NFE", c.ipiNFe}, {"VALOR_IPI", c.ipi}})
                i.FieldByName(campo).SetValue(valor);
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string(c.situacao));
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("041"));
            i.Post();
        }
    });
    std::vector<std::string> linhas;
    for (const auto& l : Rows("SELECT CODIGO_TIPO_TRIBUTACAO || '|' || BASE_CALCULO || '|' || ALIQUOTA || '|' || "
                                  "IMPOSTO_CREDITADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 2 "
                                  "AND SEQUENCIAL_NOTA_ENTRADA = " + nota + " ORDER BY CODIGO_TIPO_TRIBUTACAO"))
        linhas.push_back(rtl::VarToStr(l[0]));
    EXPECT_EQ(linhas, (std::vector<std::string>{"1|1000|10|100", "2|1050|0|0"}));
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_MAT.F_VALOR_IPI(" + nota + ") FROM DUAL").AsFloat(), 100);
}

// Deleting an item asks about its printed labels and its reception
// adjustment (No leaves everything), takes its asset rows, its batches and
// that adjustment with it; the note's weight comes from the items' products.
TEST_F(Detalhe, DeletingAnItemAsksFirstAndTheWeightFollowsTheProducts) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'COSTELA', 'CX');
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1);
INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.5);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, NOME, APURACAO_QUANTIDADE_EXPEDIDA, PESO_LIQUIDO, ID_EMBALAGEM, QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA) VALUES (1, '9', 'COSTELA', 0, 20, 1, 2, 0.1, 0.3);
INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES ('9', 'PC', 12)
)");
    const double chave = Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        i.Insert();
        for (auto [campo, valor] : std::initializer_list<std::pair<const char*, rtl::Variant>>{
                 {"CODIGO_MATERIAL", std::string("9")}, {"CODIGO_ALMOXARIFADO", 3}, {"QUANTIDADE_UND", 2},
                 {"UNIDADE_ENTRADA", std::string("PC")}, {"QUANTIDADE_CONVERSAO", 2}, {"QUANTIDADE_CAIXA", 3},
                 {"VALOR_UNITARIO_ITEM", 10}, {"VALOR_MERCADORIA", 20}, {"VALOR_TOTAL", 20}})
            i.FieldByName(campo).SetValue(valor);
        i.Post();
        // the stock quantity in the material's unit: 2 pieces of 12
        EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 24);
        // 3 boxes of 20 kg; tare 2 x 0.1 + 0.5 + 0.3 per item
        d.PesoNota();
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("PESO_LIQUIDO").AsFloat(), 60);
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("PESO_BRUTO").AsFloat(), 61);

        const std::string item = Scalar("SELECT SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.ITEM_ENTRADA").AsString();
        Exec("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE, ETIQUETA_IMPRESSA)"
             " VALUES (1, " + item + ", 24, 1)");
        Exec("INSERT INTO KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUS, CODIGO_MATERIAL,"
             " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (1, 9, " + std::to_string(int64_t(chave)) + ", 1)");
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA, ID_BEM) VALUES (1, " +
             item + ", 7)");
        auto contagem = [&] {
            return Scalar("SELECT (SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA) + (SELECT COUNT(*) FROM"
                          " KORVA_MAT.ITEM_ENTRADA_BEM) + (SELECT COUNT(*) FROM KORVA_MAT.LOTE_VALIDADE) +"
                          " (SELECT COUNT(*) FROM KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE) FROM DUAL")
                .AsInteger();
        };
        d.marcaDesmarcaItens(1);
        struct Resposta {
            vcl::TModalResult etiquetas, ajuste;
            int restantes;
        } respostas[] = {{vcl::mrNo, vcl::mrYes, 4}, {vcl::mrYes, vcl::mrNo, 4}, {vcl::mrYes, vcl::mrYes, 0}};
        for (const Resposta& r : respostas) {
            ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
            ui().AnswerTo("Existem etiquetas impressas para o lote de validade!", r.etiquetas);
            if (r.etiquetas == vcl::mrYes) ui().AnswerTo("possui ajuste de recepção física", r.ajuste);
            ui().Click(d.b_exclui_item);
            EXPECT_EQ(contagem(), r.restantes);
            if (r.restantes) {
                EXPECT_EQ(i.RecordCount(), 1);
            }
        }
    });
}

// The import declaration of an item of an import category, rule by rule,
// and the items' distribution list before instalments are added.
TEST_F(Detalhe, ImportItemsNeedTheirDeclarationAndDistributedItemsMustMatch) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'PARAFUSO', 'UN');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('0123', 'PORCA', 'UN');
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 123, 1);
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1
)");
    const double chave = Salva("A");
    NaTela(f->B_Altera, [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        i.Insert();
        EXPECT_EQ(i.FieldByName("TIPO_DI").AsInteger(), 0);  // an import note's item starts as a DI
        for (auto [campo, valor] : std::initializer_list<std::pair<const char*, rtl::Variant>>{
                 {"CODIGO_MATERIAL", std::string("9")}, {"CODIGO_ALMOXARIFADO", 3}, {"QUANTIDADE_UND", 1},
                 {"QUANTIDADE_CONVERSAO", 1}, {"VALOR_UNITARIO_ITEM", 10}, {"VALOR_MERCADORIA", 10},
                 {"VALOR_TOTAL", 10}})
            i.FieldByName(campo).SetValue(valor);
        i.FieldByName("TIPO_DI").Clear();
        i.FieldByName("DESPESAS_ADUANEIRAS").Clear();
        i.FieldByName("IOF").Clear();
        struct Regra {
            const char* campo;
            rtl::Variant valor;
            const char* mensagem;
        } regras[] = {
            {"TIPO_DI", 0, "informar o Tipo DI!"},
            {"NUMERO_DI", std::string("2401234567"), "informar o Número DI!"},
            {"DATA_REGISTRO_DI", rtl::EncodeDate(2026, 12, 1), "informar a Data Registro DI!"},
            {"ID_ENTIDADE_EXPORTADOR", 10, "Código do exportador incorreto ou não informado!"},
            {"UF_DESEMBARACO", std::string("SP"), "informar a UF Desembaraço!"},
            {"LOCAL_DESEMBARACO", std::string("SANTOS"), "informar o Local Desembaraço!"},
            {"DATA_DESEMBARACO", rtl::EncodeDate(2026, 12, 5), "informar a Data Desembaraco!"},
            {"BASE_CALCULO_IMPORTACAO", 10, "base de Cálculo do Imposto de Importação!"},
            {"DESPESAS_ADUANEIRAS", 0, "valor de despesas aduaneiras!"},  // zero passes
            {"IOF", 0, "(IOF)!"},
        };
        for (const Regra& r : regras) {
            SCOPED_TRACE(r.mensagem);
            ui().ClearLog();
            EXPECT_THROW(i.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown(r.mensagem));
            EXPECT_EQ(i.State(), db::dsInsert);
            i.FieldByName(r.campo).SetValue(r.valor);
        }
        i.FieldByName("BASE_CALCULO_IMPORTACAO").SetValue(0);
        ui().ClearLog();
        EXPECT_THROW(i.Post(), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("base de Cálculo do Imposto de Importação!"));
        i.FieldByName("BASE_CALCULO_IMPORTACAO").SetValue(10);
        i.Post();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA").AsInteger(), 1);

        // the distribution check: nothing asked, nothing listed
        EXPECT_TRUE(d.verificaDivergenciaRateioItem());
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1, IMPORTACAO = 0");
        Exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
             " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (1, " + std::to_string(int64_t(chave)) + ", 9, 3, 10.004)");
        EXPECT_TRUE(d.verificaDivergenciaRateioItem());  // 10,00 both
        i.Insert();
        for (auto [campo, valor] : std::initializer_list<std::pair<const char*, rtl::Variant>>{
                 {"CODIGO_MATERIAL", std::string("0123")}, {"CODIGO_ALMOXARIFADO", 3}, {"QUANTIDADE_UND", 1},
                 {"QUANTIDADE_CONVERSAO", 1}, {"VALOR_UNITARIO_ITEM", 1}, {"VALOR_MERCADORIA", 1}, {"VALOR_TOTAL", 0}})
            i.FieldByName(campo).SetValue(valor);
        i.Post();
        i.Close();
        i.Open();
        ui().ClearLog();
        EXPECT_FALSE(d.verificaDivergenciaRateioItem());  // an item of value 0 is always listed
        // the material code listed as the item holds it, its leading zero kept
        EXPECT_TRUE(ui().Shown("Existem os itens (0123) com divergência de rateio de custo."));
        EXPECT_EQ(i.RecNo(), 1);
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

// The note's payable titles: its own at their amount, an advance at what it
// compensates; the buttons by row and by category; an advance unlinked
// after the question, a tax title kept, an own title deleted only where
// the user may see it.
TEST_F(Detalhe, TheTitlesListShowsWhatPaysTheNoteAndUnlinksOrDeletesByOrigin) {
    const double chave = Salva("A");
    const std::string n = std::to_string(int64_t(chave));
    // Own titles stand in until the add builds them; the advance is the finance's.
    const char* const titulos[] = {
        "(901, 'NE-1', 100, 'M', NULL, DATE '2026-01-10')",
        "(902, 'IRRF', 5, 'M', 77, DATE '2026-01-05')",
        "(903, 'ADT-1', 30, 'A', NULL, DATE '2026-01-20')"};
    for (const char* v : titulos) {
        std::string linha(v);
        linha.insert(linha.size() - 1, ", " + n);
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, ORIGEM, "
             "SEQUENCIAL_TRIBUTACAO_ENTRADA, DATA_VENCIMENTO, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA) VALUES " +
             linha.insert(linha.size() - n.size() - 3, ", 500"));
    }
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (3, 'NF', 'NOTA FISCAL')");
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 1, CODIGO_EMPRESA_LOCAL = 1, "
         "SEQUENCIAL_ESPECIE_TITULO = 3, CODIGO_INDICE = 1, USUARIO_CRIACAO = USER");
    auto lista = [](Tela& d) {
        std::string s;
        db::TQuery& q = *d.Q_Titulo_Pagar;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName("NUMERO_TITULO").AsString() + "=" + q.FieldByName("VALOR_TITULO").AsString() + ";";
        return s;
    };
    NaTela(f->B_Altera, [&](Tela& d) {
        d.PageControl1->SetActivePage(d.TabSheetCusto);
        db::TQuery& q = *d.Q_Titulo_Pagar;
        EXPECT_EQ(lista(d), "IRRF=5;NE-1=100;ADT-1=30;");
        EXPECT_EQ(q.FieldByName("VALOR_TOTAL").DisplayText(), "30,00");  // the advance's select on its own
        EXPECT_EQ(q.FieldByName("CIFRA").AsString(), "R$");
        // the buttons follow the row: a tax title is only modified
        struct Caso {
            const char* titulo;
            int icmsAtivo;
            bool modifica, exclui;
        } casos[] = {{"IRRF", 0, true, false}, {"NE-1", 0, true, true}, {"NE-1", 1, false, false}};
        for (const Caso& c : casos) {
            d.v_credito_icms_ativo_permanente = c.icmsAtivo;
            q.First();
            ASSERT_TRUE(q.Locate("NUMERO_TITULO", c.titulo));
            EXPECT_EQ(d.b_modifica_vencimento->Enabled(), c.modifica) << c.titulo << c.icmsAtivo;
            EXPECT_EQ(d.b_exclui_vencimento->Enabled(), c.exclui) << c.titulo << c.icmsAtivo;
        }
        d.v_credito_icms_ativo_permanente = 0;
        // the category's rules: titles made elsewhere close all three, an
        // expense contract's instalment is only modified
        struct Regra {
            int obrigatorio, contrato;
            bool add, modifica, exclui;
        } regras[] = {{2, 0, false, false, false}, {0, 1, false, true, false}};
        for (const Regra& r : regras) {
            for (vcl::TControl* b : {static_cast<vcl::TControl*>(d.b_add_vencimento),
                                     static_cast<vcl::TControl*>(d.b_modifica_vencimento),
                                     static_cast<vcl::TControl*>(d.b_exclui_vencimento)})
                b->SetEnabled(true);
            d.vObrigatorioTituloPagar = r.obrigatorio;
            d.contrato_despesa = r.contrato;
            d.controlaBotoesTitulosPagar();
            EXPECT_EQ(d.b_add_vencimento->Enabled(), r.add) << r.obrigatorio << r.contrato;
            EXPECT_EQ(d.b_modifica_vencimento->Enabled(), r.modifica) << r.obrigatorio << r.contrato;
            EXPECT_EQ(d.b_exclui_vencimento->Enabled(), r.exclui) << r.obrigatorio << r.contrato;
            EXPECT_EQ(d.Exclui2->Enabled(), r.exclui);
        }
        d.vObrigatorioTituloPagar = d.contrato_despesa = 0;
        // the advance leaves the note only after Yes, and stays a title
        ASSERT_TRUE(q.Locate("NUMERO_TITULO", "ADT-1"));
        ui().AnswerTo("Deseja DESVINCULAR o título de adiantamento da Nota?", vcl::mrNo);
        ui().Click(d.b_exclui_vencimento);
        EXPECT_EQ(lista(d), "IRRF=5;NE-1=100;ADT-1=30;");
        ASSERT_TRUE(q.Locate("NUMERO_TITULO", "ADT-1"));
        ui().AnswerTo("Deseja DESVINCULAR o título de adiantamento da Nota?", vcl::mrYes);
        ui().Click(d.b_exclui_vencimento);
        // the list reopened on the tax title: delete stays off for it
        EXPECT_FALSE(d.b_exclui_vencimento->Enabled());
        EXPECT_EQ(lista(d), "IRRF=5;NE-1=100;");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA").AsInteger(), 0);
        EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 903")
                        .IsNull());
        // an own title: the browse hides it from a user without its species
        ASSERT_TRUE(q.Locate("NUMERO_TITULO", "NE-1"));
        ui().Click(d.b_exclui_vencimento);
        EXPECT_TRUE(ui().Shown("Usuário não possui direitos para excluir este vencimento !"));
        // the tax title still takes the due date of the note's open title
        EXPECT_EQ(lista(d), "NE-1=100;IRRF=5;");
        EXPECT_EQ(Scalar("SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') FROM KORVA_FIN.TITULO_PAGAR "
                         "WHERE SEQUENCIAL_TITULO_PAGAR = 902").AsString(),
                  "2026-01-10");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (3, TRIM(USER))");
        for (int resposta : {vcl::mrNo, vcl::mrYes}) {
            ASSERT_TRUE(q.Locate("NUMERO_TITULO", "NE-1"));
            ui().AnswerTo("Deseja excluir registro?", resposta);
            ui().Click(d.b_exclui_vencimento);
        }
        // left on the tax title alone, the delete cannot reach it
        EXPECT_FALSE(d.b_exclui_vencimento->Enabled());
        EXPECT_FALSE(d.Exclui2->Enabled());
        ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.b_exclui_vencimento);
        d.Exclui2->Click();
        EXPECT_EQ(lista(d), "IRRF=5;");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 2);
        EXPECT_EQ(d.MainTable, &d.Nota());
    });
}

}  // namespace
}  // namespace inbound_test
