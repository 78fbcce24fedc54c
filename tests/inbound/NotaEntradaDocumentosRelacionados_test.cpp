// The documents an inbound note refers to, entered in their dialog: the
// typed note resolved into one live note, a loading list expanded into its
// free outbound notes (one freight note per outbound note), the manual
// apportionment against the note's total and a producer note typed by hand
// with its checks.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DetalheFixture.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Geral.h"
#include "inbound/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"

namespace inbound_test {
namespace {

using DialogoDoc = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Keys are read as doubles, and std::to_string on a double would give "81.000000". The cast drops
// the decimals, so 81.0 becomes "81" and can be joined into SQL or compared with a field's text.
std::string N(double v) { return std::to_string(int64_t(v)); }

// Shared ground for the tests below. NaNota saves a note and reopens it, Tipo picks the kind of
// document, Adiciona drives the dialog, and Relacionados or Valor read back what reached the
// table, so a test can check the screen and the stored rows separately.
class DocumentosRelacionados : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        // The lookup buttons of the dialog open this global form, so it has to exist before a test
        // clicks one of them.
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        // A standing answer: whenever the detail asks about changed data it is told No, so leaving
        // the screen neither stops a test nor saves anything extra.
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        // Written straight to the table before the workspace is opened, so the notes of every test
        // here start with these flags on category 1.
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1, PERMITIR_DIGITACAO_MANUAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    }
    void TearDown() override {
        Detalhe::TearDown();
        // Besides freeing the form this nulls the global, so the next SetUp does not start from a
        // pointer to a destroyed form.
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
    }
    // A note saved through the workspace (`antes` types its header), its
    // detail shown and `naTela` acting on it.
    double NaNota(int numero, const std::function<void(Tela&)>& naTela, const std::function<void()>& antes = {}) {
        Abre();
        Novo(numero);
        // Runs between the new header and its save, so whatever it sets is stored with the note
        // and is already there when the detail opens.
        if (antes) antes();
        // The last message shown is added to the failure text, because a refused save explains
        // itself only there. The empty() test is needed since back() on an empty vector is
        // undefined. The same idiom is used at the other saves.
        EXPECT_TRUE(Grava()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        // Read right after the save, before naTela can store anything else, and returned so that
        // the caller can look up the note's rows once the workspace is closed.
        const double chave = UltimaNota();
        if (naTela) NaTela(f->B_Altera, naTela);
        Fecha();
        return chave;
    }
    // The related-documents type chosen in its combo.
    void Tipo(Tela& d, const char* texto) {
        // The page comes first, as the combo lives on it. The ASSERT below leaves only this
        // helper, not the calling test, so its failure text carries the state of the tab, the
        // combo and its query.
        ui().SelectPage(d.PageControl1, d.tsDocumentosRelacionados);
        ASSERT_TRUE(ui().Select(d.dbcomboTipo, texto))
            << d.tsDocumentosRelacionados->TabVisible() << d.dbcomboTipo->Enabled() << d.Q_TipoDocRelacionados->Active()
            << d.dbcomboTipo->ListRows().size() << d.tsDocumentosRelacionados->Enabled();
    }
    // "Adiciona" with the clerk acting in the dialog; left with "&Sair" when still open.
    void Adiciona(Tela& d, const std::function<void(DialogoDoc&)>& noDialogo) {
        // The handler has to be registered before the click that opens the dialog. It runs the
        // caller's steps and then presses the exit button if the dialog is still open, which is
        // how a refused save ends without leaving the modal hanging.
        ui().OnModal<DialogoDoc>("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](DialogoDoc& g) {
            noDialogo(g);
            if (!g.ModalDone()) ui().Click(g.B_Sair);
        });
        ui().Click(d.b_addDocumentosRelacionados);
    }
    // Null and no value both come back as an empty string, so a missing row shows up as a plain
    // mismatch in the caller's comparison.
    std::string Valor(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    }
    // Gives each stored row as key/type/loading list, with '-' for a null: outbound note 1004 of
    // type S on list 50 reads "1004/S/50". The column name is joined into the statement, so pass a
    // literal column name. ORDER BY 1 sorts these texts and not the numbers, which matters when
    // keys differ in length.
    std::vector<std::string> Relacionados(double nota, const char* coluna = "NOTA_SAIDA_RELACIONADA") {
        std::vector<std::string> r;
        for (auto& l : Rows(std::string("SELECT NVL(TO_CHAR(") + coluna + "), '-') || '/' || NVL(TIPO, '-') || '/' || "
                            "NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                            "WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(nota) + " ORDER BY 1"))
            r.push_back(l[0].AsString());
        return r;
    }
};

// Sets up two notes numbered 300 in different companies, a cancelled 301 and the note 310 being
// edited, then calls the resolver directly for each way a typed note can fail before it tries the
// one that succeeds.
TEST_F(DocumentosRelacionados, ATypedInboundNoteResolvesIntoOneOtherLiveNote) {
    const double a = NaNota(300, {});
    NaNota(300, {}, [&] { Set("CODIGO_EMPRESA", 2); });
    NaNota(301, {}, [&] { Set("SITUACAO", "C"); });
    NaNota(310, [&](Tela& d) {
        struct Caso {
            const char* numero;
            const char* cgc;
            double esperado;
            const char* mensagem;
        };
        const double propria = d.Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
        // Each row changes one thing: an unknown number, no partner (both notes 300 match), a
        // partner without such a note, a cancelled note, and the edited note itself. Every one
        // must give -1 together with its own message.
        const Caso casos[] = {
            {"999", "22222222000122", -1, "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
            {"300", "", -1, "Existe mais de uma nota de entrada cadastrada com os parametros informados. \n"
                            "Por favor, localize a nota desejada pelo botão de pesquisa!"},
            {"300", "44444444000144", -1, "não foi localizada"},
            {"301", "22222222000122", -1, "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
            {"310", "22222222000122", -1, "não pode ser relacionada a ela mesma!"},
        };
        for (const Caso& c : casos) {
            // Without this a message from an earlier case could satisfy a later one: the third
            // case looks for only a piece of the first case's text.
            ui().ClearLog();
            // The resolver reads number, series, species and partner from the current row of this
            // dataset, so each case builds a fresh row and cancels it afterwards. None of them is
            // posted.
            d.q_DocumentosRelacionados->Insert();
            d.q_DocumentosRelacionados->FieldByName("NUMERO_DOCUMENTO").SetAsString(c.numero);
            d.q_DocumentosRelacionados->FieldByName("SERIE").SetAsString("1");
            d.q_DocumentosRelacionados->FieldByName("ESPECIE").SetAsString("NF");
            d.q_DocumentosRelacionados->FieldByName("CODIGO_FORNECEDOR").SetAsString(c.cgc);
            EXPECT_EQ(d.sequencial_nota(Tela::tn_Entrada), c.esperado) << c.numero << " " << c.cgc;
            EXPECT_TRUE(ui().Shown(c.mensagem)) << c.numero << " " << c.cgc;
            d.q_DocumentosRelacionados->Cancel();
        }
        (void)propria;
        // the company's own partner with one note: that note
        d.q_DocumentosRelacionados->Insert();
        for (auto [campo, valor] : {std::pair{"NUMERO_DOCUMENTO", "300"}, std::pair{"SERIE", "1"},
                                    std::pair{"ESPECIE", "NF"}, std::pair{"CODIGO_FORNECEDOR", "22222222000122"}})
            d.q_DocumentosRelacionados->FieldByName(campo).SetAsString(valor);
        // Moves company 2's note 300 from the supplier to customer 700. The partner typed above is
        // then left with a single note 300, the one whose key is in `a`, and the resolver returns
        // that key instead of -1.
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 700 WHERE CODIGO_EMPRESA = 2");
        EXPECT_EQ(d.sequencial_nota(Tela::tn_Entrada), a);
        d.q_DocumentosRelacionados->Cancel();
        // the number lookup offers the partner's other live notes, the
        // partner's CNPJ and the note bound, never written into the statement
        Tipo(d, "Nota Entrada");
        Adiciona(d, [&](DialogoDoc& g) {
            ui().Type(g.edt_fornecedor_cliente_ne, "22222222000122");
            std::string texto;
            std::vector<std::string> oferecidos;
            // Registered before the button is clicked further down. The statement's text is kept
            // so that the checks after the lookup can tell bound parameters from values written
            // into the SQL.
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                texto = p.Query->SQL().Text();
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(4).AsString());
                // The loop above leaves the cursor past the last row. Going back to the first
                // gives OK a row to hand over.
                p.Query->First();
                ui().Click(p.B_OK);
            });
            ui().Click(g.b_numero_nota_ne);
            // Column 4 of the lookup holds the note's key. Only `a` may appear: 310 is the note
            // being edited, 301 is cancelled and the other 300 now belongs to customer 700.
            EXPECT_EQ(oferecidos, (std::vector<std::string>{N(a)}));
            for (const char* ligado : {"P.CGC = :CGC", "N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA", "DR.SEQUENCIAL_NOTA_ENTRADA = :NOTA"})
                EXPECT_NE(texto.find(ligado), std::string::npos) << ligado;
            // The partner's number was typed in the dialog, so finding it in the statement would
            // mean it had been joined in rather than bound as :CGC.
            EXPECT_EQ(texto.find("22222222000122"), std::string::npos);
            EXPECT_EQ(g.MainTable->FieldByName("NUMERO_DOCUMENTO").AsString(), "300");
        });
    });
}

// Follows a total of 150 through the dialog: 150 is offered and 100 taken, 50 is offered and
// refused in four wrong amounts, then 50 is taken and nothing is left. Each call of relaciona
// depends on the rows stored by the calls before it.
TEST_F(DocumentosRelacionados, ManualApportionmentOffersWhatIsLeftAndRefusesZeroNegativeAndAnythingAboveTheTotal) {
    const double a = NaNota(300, {}), b = NaNota(301, {});
    const double nota = NaNota(
        310,
        [&](Tela& d) {
            Tipo(d, "Nota Entrada");
            EXPECT_TRUE(d.checkRateioManual->Visible());
            // The apportionment column appears in the list only once the box is ticked, and the
            // amounts offered below are checked in this manual mode.
            ui().Click(d.checkRateioManual);
            EXPECT_TRUE(d.view_DocRelacionadosVALOR_RATEIO->Visible);
            // One attempt at relating a note. `oferecido` is the amount the new row should arrive
            // with, and zero also means that the typed number is expected not to resolve. `recusa`
            // is the message of a refused save, or null when the save must succeed.
            auto relaciona = [&](const char* numero, double oferecido, const char* valor, const char* recusa) {
                Adiciona(d, [&](DialogoDoc& g) {
                    EXPECT_TRUE(g.ts_nota_entrada->TabVisible());
                    EXPECT_FALSE(g.ts_nota_saida->TabVisible());
                    // Checked before anything is typed, so it is the dialog's own proposal: the
                    // note's total less what the stored rows already take, for example 150 - 100 =
                    // 50 at the second note.
                    EXPECT_EQ(g.MainTable->FieldByName("VALOR_RATEIO").AsFloat(), oferecido) << numero;
                    ui().Type(g.edt_fornecedor_cliente_ne, "22222222000122");
                    ui().Type(g.edt_numero_nota_ne, numero);
                    // Leaving the number edit is what makes the dialog look the note up. The
                    // series read next is therefore filled by the lookup and not typed.
                    ui().Focus(g.DBEditValorRateio);
                    // a note already related is not found again
                    EXPECT_EQ(g.MainTable->FieldByName("SERIE").AsString(), oferecido ? "1" : "") << numero;
                    EXPECT_EQ(g.MainTable->FieldByName("CLIENTE_FORNECEDOR").AsString(), "FORNECEDOR A LTDA");
                    // Set on the field after the lookup, replacing the proposed amount. The text
                    // uses a decimal comma, so "50,01" is fifty and one hundredth.
                    g.MainTable->FieldByName("VALOR_RATEIO").SetAsString(valor);
                    // Clears whatever the lookup may have shown, so the refusal checked below can
                    // only come from the save.
                    ui().ClearLog();
                    ui().Click(g.B_Grava);
                    if (recusa) {
                        EXPECT_FALSE(g.ModalDone()) << valor;
                        EXPECT_TRUE(ui().Shown(recusa)) << valor << (ui().Texts().empty() ? "" : ui().Texts().back());
                    } else {
                        EXPECT_TRUE(g.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
                    }
                });
            };
            relaciona("300", 150, "100", nullptr);
            // With one document stored, the kind of document and the manual mode are both locked,
            // so the rows of a note cannot mix kinds or ways of apportioning.
            EXPECT_FALSE(d.dbcomboTipo->Enabled());
            EXPECT_FALSE(d.checkRateioManual->Enabled());
            for (const char* recusado : {"0", "-100", "-0,01"})
                relaciona("301", 50, recusado, "é obrigatório preencher o Valor de Rateio!");
            relaciona("301", 50, "50,01",
                      "Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 150,01 ultrapassou o valor "
                      "da nota Fiscal R$ 150! Por Favor Verifique!");
            relaciona("301", 50, "50", nullptr);
            // 150 - 100 - 50 = 0. The refused attempts in between must not have used up any of the
            // total.
            EXPECT_EQ(d.retornaValorPendenteRel(), 0);
            // a note already related is not found again: its number is cleared and the save refused
            relaciona("300", 0, "1", "Operação não permitida! Uma nota de entrada deve ser informada!");
            // Seven attempts were made and two accepted, so exactly two rows show that a refused
            // save leaves nothing behind in the list.
            ASSERT_EQ(d.q_DocumentosRelacionados->RecordCount(), 2);
            EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("TIPO").AsString(), "Entrada");
        },
        [&] { Set("TIPO_DOCUMENTOS_RELACIONADOS", "NE"); });
    // Type E with '-' as the third part: rows of inbound notes carry no loading list.
    EXPECT_EQ(Relacionados(nota, "NOTA_ENTRADA_RELACIONADA"),
              (std::vector<std::string>{N(a) + "/E/-", N(b) + "/E/-"}));
}

// The lookup has to narrow three CT-e down to one. The chosen one is then followed through the
// dialog's fields, the masked access key, the page layout, the list and the stored row.
TEST_F(DocumentosRelacionados, TheCTeLookupOffersThePartnersAuthorisedFreeCTeAndFillsThatCTe) {
    // 71 is authorised and names entity 10, the note's supplier. 72 is authorised but names entity
    // 11. 73 names entity 10 but is cancelled. Each names its entity in a different role, so the
    // roles are part of what is matched.
    erp.Script(R"(
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, TOMADOR_ID_ENTIDADE, CHAVE_ACESSO, DATA_EMISSAO, VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (71, 1, 4455, 1, 'CTE', 'A', 10, '35260222222222000122570010000044551000000010', DATE '2026-02-15', 320);
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, REMETENTE_ID_ENTIDADE) VALUES (72, 1, 4456, 1, 'CTE', 'A', 11);
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, EXPEDIDOR_ID_ENTIDADE) VALUES (73, 1, 4457, 1, 'CTE', 'C', 10);
)");
    const double nota = NaNota(600, [&](Tela& d) {
        Tipo(d, "CT-e");
        Adiciona(d, [&](DialogoDoc& g) {
            EXPECT_EQ(g.pc_Notas->ActivePage(), g.TabCTe);
            // Saving before a CT-e is chosen must be refused and leave the dialog open, since the
            // rest of this handler goes on working in it.
            ui().Click(g.B_Grava);
            EXPECT_TRUE(ui().Shown("Operação não permitida! CTe não informado!"));
            std::vector<std::string> oferecidos;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
                p.Query->First();
                ui().Click(p.B_OK);
            });
            ui().Click(g.spbBuscaCTe);
            EXPECT_EQ(oferecidos, (std::vector<std::string>{"71"}));
            EXPECT_EQ(g.MainTable->FieldByName("NUMERO_DOCUMENTO").AsString(), "4455");
            // The field keeps the 44 bare digits. The separators checked below exist only in the
            // edit's text, so the mask must not reach the stored value.
            EXPECT_EQ(g.MainTable->FieldByName("CHAVE_ACESSO").AsString(), "35260222222222000122570010000044551000000010");
            // the key reads in its groups
            auto* chave = dynamic_cast<vcl::TDBEdit*>(g.FindComponent("edt_chave_ct"));
            ASSERT_NE(chave, nullptr);
            EXPECT_EQ(chave->Text(), "35-2602-22.222.222/0001-22-57-001-000004455-100000001-0");
            // every page's key edit holds it whole, inside its page, clear
            // of the field beside it
            g.Realign();
            for (const char* nome : {"edt_chave_ne", "edt_chave_ns", "DBEdit10ChaveAcesso", "edt_chave_ct"}) {
                auto* e = dynamic_cast<vcl::TDBEdit*>(g.FindComponent(nome));
                ASSERT_NE(e, nullptr) << nome;
                // The longest thing such an edit shows is a masked 44-digit key, so the text of
                // the CT-e key serves as the measure for the edits of all four pages, with 8
                // pixels to spare for the edge.
                EXPECT_GE(e->Width, vcl::ScreenTextWidth(e, chave->Text()) + 8) << nome;
                EXPECT_LE(e->Left + e->Width, g.pc_Notas->Width - 8) << nome;
            }
            for (auto [nome, vizinho] : {std::pair{"edt_chave_ne", "DBEditValorRateio"},
                                         std::pair{"edt_chave_ct", "edt_data_ct"}}) {
                auto* e = dynamic_cast<vcl::TControl*>(g.FindComponent(nome));
                auto* v = dynamic_cast<vcl::TControl*>(g.FindComponent(vizinho));
                ASSERT_TRUE(e && v) << nome;
                // Compares the right edge of the key edit with the left edge of its neighbour.
                // Widening a key edit therefore means moving the field beside it too.
                EXPECT_LT(e->Left + e->Width, v->Left) << nome;
            }
            // The dialog's row holds the stored letter, while the list in the detail shows the
            // readable "CT-e" for the same row, as checked after the save.
            EXPECT_EQ(g.MainTable->FieldByName("TIPO").AsString(), "C");
            ui().Click(g.B_Grava);
            EXPECT_TRUE(g.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        ASSERT_EQ(d.q_DocumentosRelacionados->RecordCount(), 1);
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("TIPO").AsString(), "CT-e");
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("CLIENTE_FORNECEDOR").AsString(), "FORNECEDOR A LTDA");
        // entering the tab again: a CT-e shows its emission date, not an entry date
        ui().SelectPage(d.PageControl1, d.TabSheetItens);
        ui().SelectPage(d.PageControl1, d.tsDocumentosRelacionados);
        EXPECT_FALSE(d.view_DocRelacionadosDATA_ENTRADA->Visible);
        EXPECT_TRUE(d.view_DocRelacionadosDATA_EMISSAO->Visible);
    });
    EXPECT_EQ(Relacionados(nota, "ID_CTE"), (std::vector<std::string>{"71/C/-"}));
}

// The typed path must accept and refuse the same CT-e as the lookup does. The first note takes 71,
// which turns it into a refused case for the second.
TEST_F(DocumentosRelacionados, ATypedCTeTheLookupWouldNotOfferIsRefusedAndKeptAsTyped) {
    erp.Script(R"(
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, TOMADOR_ID_ENTIDADE) VALUES (71, 1, 4455, 1, 'CTE', 'A', 10);
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, REMETENTE_ID_ENTIDADE) VALUES (72, 1, 4456, 1, 'CTE', 'A', 11);
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, EXPEDIDOR_ID_ENTIDADE) VALUES (73, 1, 4457, 1, 'CTE', 'C', 10);
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, EMITENTE_ID_ENTIDADE) VALUES (74, 1, 4458, 1, 'CTE', 'A', 10);
)");
    // A single flag drives both outcomes: accepted means the dialog closed and no message was
    // shown, refused means the opposite. Checking both keeps a silent refusal from passing as
    // success.
    auto relaciona = [&](Tela& d, const char* cte, bool aceito) {
        Adiciona(d, [&](DialogoDoc& g) {
            ui().ClearLog();
            // What is typed is the CT-e's key, ID_CTE, and not its document number: "71" stands
            // for document 4455.
            ASSERT_TRUE(ui().Type(g.edtNumeroCTe, cte));
            // Save is clicked straight after typing, without moving to another field first, so a
            // bad key must be caught by the save at the latest.
            ui().Click(g.B_Grava);
            EXPECT_EQ(g.ModalDone(), aceito) << cte;
            EXPECT_EQ(ui().Shown("Operação não permitida! CTe não localizado!"), !aceito) << cte;
            if (!aceito) {
                // The refused key stays in the edit, so the clerk can see and correct what was
                // typed.
                EXPECT_EQ(g.edtNumeroCTe->Text(), cte);
            }
        });
    };
    const double primeira = NaNota(600, [&](Tela& d) {
        Tipo(d, "CT-e");
        relaciona(d, "71", true);
    });
    const double segunda = NaNota(601, [&](Tela& d) {
        Tipo(d, "CT-e");
        // another partner's, cancelled, related to the first note, unknown
        for (const char* cte : {"72", "73", "71", "999"}) relaciona(d, cte, false);
        // 74 names the supplier as its issuer, one more role that counts as a match. It also shows
        // that the four refusals before it do not block a good entry on the same note.
        relaciona(d, "74", true);
    });
    EXPECT_EQ(Relacionados(primeira, "ID_CTE"), (std::vector<std::string>{"71/C/-"}));
    EXPECT_EQ(Relacionados(segunda, "ID_CTE"), (std::vector<std::string>{"74/C/-"}));
}

// A producer note is tied to a cattle order, and the order to a reception. Choosing the producer
// note must bring the reception and its freight along.
TEST_F(DocumentosRelacionados, AReceptionsProducerNoteIsOfferedForAllSuppliersAndTakesItsReceptionsFreight) {
    // Two chains that differ in the order's freight type: note 81, order 61 of type C, reception
    // 71 with freight 850; and note 82, order 62 of type F, reception 72 with freight 99. Note 81
    // belongs to entity 11 and note 82 to entity 10.
    erp.Script(R"(
INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, TIPO_FRETE) VALUES (61, 1, 'C');
INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, TIPO_FRETE) VALUES (62, 1, 'F');
INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, VALOR_FRETE, DATA_EMISSAO) VALUES (71, 61, 850, DATE '2026-02-10');
INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, VALOR_FRETE) VALUES (72, 62, 99);
INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (81, 61, 11, 4321, '1', 'NFP', DATE '2026-02-09', 12000);
INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (82, 62, 10, 4322, '1', 'NFP', DATE '2026-02-09', 500);
)");
    NaNota(700, [&](Tela& d) {
        Tipo(d, "Recebimento de Gado");
        Adiciona(d, [&](DialogoDoc& g) {
            EXPECT_EQ(g.pc_Notas->ActivePage(), g.TabNFP);
            // a supplier's own producer notes: its code and the note's key bound
            ui().Type(g.edtforn, "500");
            // Moving the focus on leaves the supplier edit, so the code typed there has been taken
            // over before the lookup opens.
            ui().Focus(g.EDTnfp);
            std::string texto;
            std::vector<std::string> doFornecedor;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                texto = p.Query->SQL().Text();
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) doFornecedor.push_back(p.Query->Fields(0).AsString());
                // This first lookup is expected to be empty, so it is cancelled. Only its
                // statement and the absence of rows are of interest.
                ui().Click(p.B_Cancela);
            });
            ui().Click(g.BT_NFP);
            EXPECT_TRUE(doFornecedor.empty());  // 81 is another entity's, 82's order no freight type C
            for (const char* ligado : {"F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR", "DR.SEQUENCIAL_NOTA_ENTRADA = :NOTA"})
                EXPECT_NE(texto.find(ligado), std::string::npos) << ligado;
            // code 0 stands for every supplier
            ui().Focus(g.edtforn);
            g.edtforn->SetText("");
            ui().Focus(g.EDTnfp);
            EXPECT_EQ(g.MainTable->FieldByName("DESCRICAO_FORNECEDOR").AsString(), "<Todos>");
            std::vector<std::string> oferecidos;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
                p.Query->First();
                ui().Click(p.B_OK);
            });
            ui().Click(g.BT_NFP);
            // only orders with freight type C that have a reception
            EXPECT_EQ(oferecidos, (std::vector<std::string>{"81"}));
            EXPECT_EQ(g.MainTable->FieldByName("DESCRICAO_NOTA").AsString(), "4321 - 09/02/2026");
            // Nobody typed these values. Producer note 81 leads to order 61, that order to
            // reception 71, and the reception to its freight of 850.
            EXPECT_EQ(g.MainTable->FieldByName("ID_RECEBIMENTO_GADO").AsInteger(), 71);
            EXPECT_EQ(g.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 850);
            // The reception follows from the producer note, so its own lookup button is closed
            // once the note is chosen.
            EXPECT_FALSE(g.b_recebimento->Enabled());
            ui().Click(g.B_Grava);
            EXPECT_TRUE(g.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        ASSERT_EQ(d.q_DocumentosRelacionados->RecordCount(), 1);
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("TIPO").AsString(), "Recebimento");
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("VALOR_FRETE").AsFloat(), 850);
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("CLIENTE_FORNECEDOR").AsString(), "");
        // No WHERE is needed here, as this test stores a single related document. R/81/71 shows
        // that both the producer note and the reception are kept on the row.
        EXPECT_EQ(Valor("SELECT TIPO || '/' || ID_NOTA_FISCAL_PRODUTOR || '/' || ID_RECEBIMENTO_GADO FROM "
                        "KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS"),
                  "R/81/71");
    });
}

// Adds loading lists and outbound notes to the ground above. The base SetUp runs first, since this
// one goes on to change the same category row.
class RomaneioFrete : public DocumentosRelacionados {
public:
    void SetUp() override {
        DocumentosRelacionados::SetUp();
        // List 50 is carried by carrier 40, list 51 is a transshipment under master 50, and list
        // 52 has no carrier. Notes 1001, 1003 and 1004 are on list 50 and 1002 is on 51. 1003 is
        // cancelled, so list 50 can yield at most 1001, 1002 and 1004.
        erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (40, 'TRANSPORTES A', 10);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) VALUES (50, 1, 40);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA) VALUES (51, 1, 40, 50, 1);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (52, 1);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SITUACAO) VALUES (1001, 1, 7001, '1', 'NFE', 50, 700, 'A');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SITUACAO) VALUES (1002, 1, 7002, '1', 'NFE', 51, 700, 'A');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SITUACAO) VALUES (1003, 1, 7003, '1', 'NFE', 50, 700, 'C');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SITUACAO) VALUES (1004, 1, 7004, '1', 'NFE', 50, 700, 'A');
)");
    }
    // A freight note of the carrier's supplier relating outbound notes.
    double Frete(int numero, const std::function<void(Tela&)>& naTela) {
        return NaNota(numero, [&](Tela& d) {
            Tipo(d, "Nota Saída");
            // Manual apportionment is offered for inbound notes, as the test above shows, but not
            // for outbound ones.
            EXPECT_FALSE(d.checkRateioManual->Visible());
            naTela(d);
        });
    }
    // Relates by loading list, by note number or by both; an empty string leaves that edit
    // untouched. `recusa` is the expected message, or null when the save must go through.
    void Romaneio(Tela& d, const char* romaneio, const char* numero, const char* recusa) {
        Adiciona(d, [&](DialogoDoc& g) {
            EXPECT_TRUE(g.ts_nota_saida->TabVisible());
            // Cleared before typing and not just before the save, so a refusal given on leaving a
            // field counts as well as one given by the save.
            ui().ClearLog();
            if (*romaneio) ui().Type(g.edt_romaneio_ns, romaneio);
            if (*numero) ui().Type(g.edt_numero_nota_ns, numero);
            ui().Focus(g.edt_romaneio_ns);
            ui().Click(g.B_Grava);
            if (recusa) {
                EXPECT_TRUE(ui().Shown(recusa)) << romaneio << " " << numero;
                EXPECT_FALSE(g.ModalDone());
            } else {
                EXPECT_TRUE(g.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
            }
        });
    }
};

// The first freight note takes 7004, which must then be missing from list 50 for the second one.
// The second note is taken through expansion, refusals, a read-only view, a delete and a new
// expansion.
TEST_F(RomaneioFrete, ALoadingListRelatesItsFreeNotesAndAnOutboundNoteTakesOneFreightNote) {
    // Only the number is typed, yet the stored row also carries list 50, taken from the outbound
    // note itself.
    const double primeiro = Frete(400, [&](Tela& d) { Romaneio(d, "", "7004", nullptr); });
    EXPECT_EQ(Relacionados(primeiro), (std::vector<std::string>{"1004/S/50"}));
    const double segundo = Frete(401, [&](Tela& d) {
        // a loading list the carrier did not carry: the error and the number cleared
        Adiciona(d, [&](DialogoDoc& g) {
            ui().Type(g.edt_romaneio_ns, "52");
            ui().Focus(g.edt_numero_nota_ns);
            EXPECT_TRUE(ui().Shown("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                                   "ou não possue nenhum nota saída para o fornecedor informado na nota!"));
            // Clearing the refused number keeps the bad list from being saved with the row.
            EXPECT_TRUE(g.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").IsNull());
        });
        // From list 50 the save skips cancelled 1003 and 1004, which note 400 already holds. That
        // leaves 1001 and, through the transshipment list 51, note 1002: two rows from one entry.
        Romaneio(d, "50", "", nullptr);
        // every free note is related once, the transshipped one under its master
        ASSERT_EQ(d.q_DocumentosRelacionados->RecordCount(), 2);
        // The same list again has nothing free: its notes are now either on this freight note or
        // on the other, or cancelled.
        Romaneio(d, "50", "", "Não existem notas disponíveis para o romaneio informado!");
        // the note of the other freight note, typed by number: refused
        Romaneio(d, "", "7004", "Não é permitido referenciar esta nota de saída neste documento de frete pois ela está "
                                "sendo referenciada no documento NF-400-1 do dia ");
        // an outbound row is looked at, not changed
        bool mostrou = false;
        ui().OnModal<DialogoDoc>("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](DialogoDoc& g) {
            mostrou = true;
            EXPECT_EQ(g.pc_Notas->ActivePage(), g.ts_nota_saida);
            EXPECT_FALSE(g.B_Grava->Enabled());
            EXPECT_FALSE(g.B_Novo->Enabled());
            EXPECT_FALSE(g.edt_numero_nota_ns->Enabled());
            EXPECT_FALSE(g.b_romaneio_ns->Enabled());
            ui().Click(g.B_Sair);
        });
        ui().Click(d.B_modificaRef);
        EXPECT_TRUE(mostrou);
        // the delete asks and is committed at once
        ui().AnswerTo("Confirma exclusão do registro?", vcl::mrYes);
        ASSERT_TRUE(d.q_DocumentosRelacionados->Locate("NOTA_SAIDA_RELACIONADA", 1002));
        ui().Click(d.b_delDocumentosRelacionados);
        EXPECT_EQ(d.q_DocumentosRelacionados->RecordCount(), 1);
        // One row is still there, so the type stays locked after the delete.
        EXPECT_FALSE(d.dbcomboTipo->Enabled());
        // Deleting the row freed outbound note 1002 again, so entering the list once more brings
        // back just that one and the note ends with 1001 and 1002.
        Romaneio(d, "50", "", nullptr);
    });
    EXPECT_EQ(Relacionados(segundo), (std::vector<std::string>{"1001/S/50", "1002/S/50"}));
}

// An outbound note is related once to a note: a second row naming it is
// refused and the first stays as it was stored.
TEST_F(RomaneioFrete, ASecondRowNamingTheSameOutboundNoteIsRefused) {
    const double nota = Frete(402, [&](Tela& d) {
        Romaneio(d, "", "7004", nullptr);
        Romaneio(d, "", "7004", "Documento já relacionado!");
        // The refused second row must not linger in the list, and the stored row checked
        // afterwards is still the first one.
        EXPECT_EQ(d.q_DocumentosRelacionados->RecordCount(), 1);
    });
    EXPECT_EQ(Relacionados(nota), (std::vector<std::string>{"1004/S/50"}));
}

// Adds ranchers and their rural properties, and builds access keys so that a test can choose which
// part of a key is wrong.
class NotaProdutor : public DocumentosRelacionados {
public:
    void SetUp() override {
        DocumentosRelacionados::SetUp();
        // Rancher 900 is entity 20 and owns property 30, which has a tax number of its own besides
        // the rancher's CPF. Rancher 901 has no property. Both count as ranchers through their
        // link to entity type 5.
        erp.Script(R"(
INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (5, 5, 'PECUARISTA');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CPF_CNPJ) VALUES (20, 900, 'JOAO PECUARISTA', 1, '123.456.789-09');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (21, 901, 'SEM PROPRIEDADE', 1);
INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (1, 20, 5);
INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (2, 21, 5);
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'ARACATUBA', 'SP');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('16000000', 1);
INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, ID_ENTIDADE, CNPJ_PROPRIEDADE) VALUES (30, 'FAZENDA BOA VISTA', '16000000', 20, '33.333.333/0001-33');
)");
    }
    // A key of model 55 for the tax number, series 1 and number 5555, February 2026.
    static std::string Chave(const std::string& cnpj) {
        // The parts add up to 43 digits: 6 + 14 + 2 + 3 + 9 + 1 + 8. The tax number must therefore
        // come as 14 bare digits, and an 11-digit CPF needs three zeros in front, as in
        // "00012345678909".
        const std::string corpo = "352602" + cnpj + "55" + "001" + "000005555" + "1" + "00000001";
        // The 44th digit is the modulo 11 check digit of the other 43, with weights going up to 9.
        // It comes from the program's own routine, so a key built here has a digit that routine
        // agrees with.
        return corpo + U_Geral::CalculaDigitoModulo11(corpo, 9, false);
    }
};

// Fills the dialog one field at a time and saves after each. The message shown tells which check
// stopped the save, so the order of the checks is part of what is tested.
TEST_F(NotaProdutor, ATypedProducerNoteIsCheckedInOrderAndTheKeysTaxNumberBeforeTheKey) {
    const double nota = NaNota(500, [&](Tela& d) {
        Tipo(d, "Nota Fiscal Produtor");
        Adiciona(d, [&](DialogoDoc& g) {
            // Refers to the dialog's own dataset, so it may be used only while the dialog is open.
            db::TDataSet& r = *g.MainTable;
            EXPECT_TRUE(g.TabNP->TabVisible());
            EXPECT_EQ(r.FieldByName("ESPECIE").AsString(), "NFP");
            EXPECT_EQ(r.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").AsInteger(), 4);
            // The row starts with model 4 and species NFP, for which no key can be entered.
            // Choosing the electronic note further down changes the species to NFe and opens the
            // key edit.
            EXPECT_FALSE(g.DBEdit10ChaveAcesso->Enabled());
            // a rancher without property: the message and nothing chosen
            ui().Type(g.DBEdit2, "901");
            ui().Focus(g.DBEdit3);
            EXPECT_TRUE(ui().Shown("Não existe Propriedade Rural cadastrada para o Pecuarista! "));
            EXPECT_TRUE(r.FieldByName("NP_ID_PROPRIEDADE_RURAL").IsNull());
            ui().Type(g.DBEdit2, "900");
            ui().Focus(g.DBEdit3);
            // Typing the rancher's code and leaving the edit fills in his only property, 30, along
            // with his name.
            EXPECT_EQ(r.FieldByName("NP_ID_PROPRIEDADE_RURAL").AsInteger(), 30);
            EXPECT_EQ(r.FieldByName("DESC_PROPRIEDADE_RURAL").AsString(), "FAZENDA BOA VISTA");
            EXPECT_EQ(r.FieldByName("CLIENTE_FORNECEDOR").AsString(), "JOAO PECUARISTA");
            ASSERT_TRUE(ui().Select(g.DBLookupComboBox1, "55 - Nota Fiscal Eletrônica"));
            EXPECT_EQ(r.FieldByName("ESPECIE").AsString(), "NFe");
            EXPECT_TRUE(g.DBEdit10ChaveAcesso->Enabled());
            // Set before the steps begin, so that none of the refusals below can be about a
            // missing date.
            r.FieldByName("DATA_EMISSAO").SetValue(rtl::EncodeDate(2026, 2, 10));
            struct Passo {
                std::function<void()> digita;
                const char* mensagem;
            };
            // The steps build on one another: each adds a value to the row and expects the
            // complaint about the next one. Moving or removing a step changes what every later
            // step meets.
            const Passo passos[] = {
                {[&] {}, "O número do documento fiscal deve ser informado ! "},
                {[&] { r.FieldByName("NUMERO_DOCUMENTO").SetAsString("5555"); }, "A Série deve ser informada ! "},
                {[&] { r.FieldByName("SERIE").SetAsString("1"); },
                 "A chave de acesso deve ser informada quando espécie for NFe! "},
                // the key of the rancher's CPF while the property has its own CNPJ
                {[&] { r.FieldByName("CHAVE_ACESSO").SetAsString(Chave("00012345678909")); },
                 "O CNPJ 00012345678909 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural "
                 "ou Entidade 33333333000133 !"},
                {[&] { r.FieldByName("CHAVE_ACESSO").SetAsString(Chave("33333333000133").substr(0, 43) +
                                                                 (Chave("33333333000133").back() == '0' ? "1" : "0")); },
                 "Chave de Acesso Inválida!"},
            };
            for (const Passo& p : passos) {
                p.digita();
                ui().ClearLog();
                ui().Click(g.B_Grava);
                EXPECT_TRUE(ui().Shown(p.mensagem)) << p.mensagem;
                // Stops the handler if a save went through too early, because the next step would
                // go on writing to a dialog that is already finished.
                ASSERT_FALSE(g.ModalDone()) << p.mensagem;
            }
            // Only the last digit differs from the key refused just before, where it had been
            // swapped for a 0, or for a 1 if it was 0 already.
            r.FieldByName("CHAVE_ACESSO").SetAsString(Chave("33333333000133"));
            ui().Click(g.B_Grava);
            EXPECT_TRUE(g.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        ASSERT_EQ(d.q_DocumentosRelacionados->RecordCount(), 1);
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("TIPO").AsString(), "Nota Fiscal Produtor");
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("DESC_PROPRIEDADE_RURAL").AsString(), "FAZENDA BOA VISTA");
    });
    // Read from left to right: type P, species, series 1, number 5555, property 30, rancher entity
    // 20, model 5 and the key. The model column holds the key of the chosen row, 5, and not the 55
    // shown in the combo.
    EXPECT_EQ(Valor("SELECT TIPO || '/' || NP_ESPECIE || '/' || NP_SERIE || '/' || NP_NUMERO_NOTA_FISCAL_PRODUTOR || '/' "
                    "|| NP_ID_PROPRIEDADE_RURAL || '/' || NP_ID_ENTIDADE || '/' || NP_MODELO_DOCUMENTO_FISCAL || '/' || "
                    "NP_CHAVE_ACESSO FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(nota)),
              "P/NFe/1/5555/30/20/5/" + Chave("33333333000133"));
}

// A note of a supplier that is a rancher, with its rural property: the new
// row comes with that rancher and property, and saved as it came it is
// stored with the rancher's entity, so the list shows it.
TEST_F(NotaProdutor, AProducerNoteSavedWithTheHeadersRancherIsStoredWithItsEntity) {
    // Turns entity 10, the note's supplier, into a rancher by linking it to type 5 and gives it
    // property 31. The property goes into the table of both schemas under the same key, so either
    // table finds it.
    erp.Script(R"(
INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (3, 10, 5);
INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, ID_ENTIDADE) VALUES (31, 'SITIO DO FORNECEDOR', '16000000', 10);
INSERT INTO KORVA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, ID_ENTIDADE) VALUES (31, 'SITIO DO FORNECEDOR', '16000000', 10);
)");
    const double nota = NaNota(
        501,
        [&](Tela& d) {
            Tipo(d, "Nota Fiscal Produtor");
            Adiciona(d, [&](DialogoDoc& g) {
                db::TDataSet& r = *g.MainTable;
                // Checked before anything is typed: the supplier's code 500 and property 31 come
                // from the note's header, where the property was set before the save.
                EXPECT_EQ(r.FieldByName("CODIGO_ENTIDADE").AsInteger(), 500);
                EXPECT_EQ(r.FieldByName("NP_ID_PROPRIEDADE_RURAL").AsInteger(), 31);
                // Only number and series are entered. The rancher is deliberately left untouched,
                // so his entity has to reach the stored row without the code edit ever being used.
                r.FieldByName("NUMERO_DOCUMENTO").SetAsString("7001");
                r.FieldByName("SERIE").SetAsString("1");
                ui().Click(g.B_Grava);
                EXPECT_TRUE(g.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
            });
            ASSERT_EQ(d.q_DocumentosRelacionados->RecordCount(), 1);
            EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("CODIGO_ENTIDADE").AsInteger(), 500);
            EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("DESC_PROPRIEDADE_RURAL").AsString(),
                      "SITIO DO FORNECEDOR");
        },
        [&] { Set("ID_PROPRIEDADE_RURAL", 31); });
    // The dialog shows the rancher by code, 500, but the row stores his entity key, 10. An empty
    // last part would mean that the proposed rancher was shown but not saved.
    EXPECT_EQ(Valor("SELECT TIPO || '/' || NP_NUMERO_NOTA_FISCAL_PRODUTOR || '/' || NP_ID_PROPRIEDADE_RURAL || '/' || "
                    "NP_ID_ENTIDADE FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(nota)),
              "P/7001/31/10");
}

}  // namespace
}  // namespace inbound_test

namespace inbound_test {
namespace {

// Built on the general fixture and not on Detalhe, because it works on the demo data. It therefore
// opens the workspace itself and has its own small versions of the helpers.
class DemoDocumentosRelacionados : public testsupport::ErpTest {};

// The README's road of company 1's related documents: freight note 9942001
// takes outbound note 9942102 by number, freight note 9942002 the loading
// list 9942001 (the cancelled note and 9942102 left out, 9942104 under the
// master); note 9942003 apportions its total over 9942004 and 9942005; note
// 9942006 takes the producer note of FAZENDA SERRA AZUL, refused with the
// rancher's CPF in the key and accepted with the property's CNPJ.
TEST_F(DemoDocumentosRelacionados, TheDemoNotesRelateTheirDocuments) {
    // The demo data goes in first, since the forms created below read from it.
    erp.LoadDemo();
    RegistraDetalhe();
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    f->Show();
    db::TQuery& q = *f->Q_Nota_Entrada;
    // Open and closed notes are both listed and the start date is moved back 120 days, so that the
    // search brings in the demo notes that `na` has to locate.
    for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbFechadas}) c->SetChecked(true);
    f->DataInicialEd->SetDate(rtl::Date() - 120);
    vcl::ScriptedUi& ui = erp.Ui();
    ui.Click(f->btnLocaliza);
    ui.AnswerAlways("Dados alterados", vcl::mrNo);
    // Opens one demo note on its related-documents page. The handler is registered before the
    // click on B_Altera, and the detail is closed here if the steps left it open. The ASSERT ends
    // only this lambda, so a note that is not found is reported and the test goes on with the next
    // one.
    auto na = [&](int nota, const std::function<void(Tela&)>& naTela) {
        ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
        ui.OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            ui.SelectPage(d.PageControl1, d.tsDocumentosRelacionados);
            naTela(d);
            if (!d.ModalDone()) ui.Click(d.B_Sair);
        });
        ui.Click(f->B_Altera);
    };
    auto adiciona = [&](Tela& d, const std::function<void(DialogoDoc&)>& noDialogo) {
        ui.OnModal<DialogoDoc>("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](DialogoDoc& g) {
            noDialogo(g);
            if (!g.ModalDone()) ui.Click(g.B_Sair);
        });
        ui.Click(d.b_addDocumentosRelacionados);
    };
    // Lists the rows as number/loading list in the order of the screen, without sorting. It walks
    // the dataset itself, so the cursor ends on the last row afterwards.
    auto saidas = [&](Tela& d) {
        std::vector<std::string> r;
        for (d.q_DocumentosRelacionados->First(); !d.q_DocumentosRelacionados->Eof(); d.q_DocumentosRelacionados->Next())
            r.push_back(d.q_DocumentosRelacionados->FieldByName("NUMERO_DOCUMENTO").AsString() + "/" +
                        d.q_DocumentosRelacionados->FieldByName("SEQUENCIAL_ROMANEIO").AsString());
        return r;
    };
    na(9942001, [&](Tela& d) {
        adiciona(d, [&](DialogoDoc& g) {
            // a number lookup given up clears the number only
            ui.Type(g.edt_numero_nota_ns, "9942102");
            // Leaving the number edit resolves the note and fills in its series, which is
            // remembered here to compare with after the lookup is cancelled.
            ui.Focus(g.edt_romaneio_ns);
            const std::string serie = g.MainTable->FieldByName("SERIE").AsString();
            ASSERT_FALSE(serie.empty());
            ui.OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) { ui.Click(p.B_Cancela); });
            ui.Click(g.b_numero_nota_ns);
            EXPECT_TRUE(g.MainTable->FieldByName("NUMERO_DOCUMENTO").IsNull());
            EXPECT_EQ(g.MainTable->FieldByName("SERIE").AsString(), serie);
            // The cancelled lookup removed the number, so it is typed and resolved again before
            // the save.
            ui.Type(g.edt_numero_nota_ns, "9942102");
            ui.Focus(g.edt_romaneio_ns);
            ui.Click(g.B_Grava);
        });
        EXPECT_EQ(saidas(d), (std::vector<std::string>{"9942102/9942001"}));
    });
    // Depends on the step before: 9942102 already belongs to freight note 9942001, so expanding
    // the loading list can no longer bring it.
    na(9942002, [&](Tela& d) {
        adiciona(d, [&](DialogoDoc& g) {
            ui.Type(g.edt_romaneio_ns, "9942001");
            ui.Focus(g.edt_numero_nota_ns);
            ui.Click(g.B_Grava);
            EXPECT_TRUE(g.ModalDone()) << (ui.Texts().empty() ? "" : ui.Texts().back());
        });
        // the list shows each note's own loading list
        EXPECT_EQ(saidas(d), (std::vector<std::string>{"9942101/9942001", "9942104/9942002"}));
    });
    na(9942003, [&](Tela& d) {
        for (const char* nota : {"9942004", "9942005"}) {
            adiciona(d, [&](DialogoDoc& g) {
                ui.Type(g.edt_fornecedor_cliente_ne, "12345678000195");
                ui.Type(g.edt_numero_nota_ne, nota);
                ui.Focus(g.DBEditValorRateio);
                // Replaces the proposed amount. The two shares, 600 and 400, use up the whole
                // total, which is why nothing is pending afterwards.
                ui.Type(g.DBEditValorRateio, std::string(nota) == "9942004" ? "600" : "400");
                ui.Click(g.B_Grava);
                EXPECT_TRUE(g.ModalDone()) << (ui.Texts().empty() ? "" : ui.Texts().back());
            });
        }
        EXPECT_EQ(d.q_DocumentosRelacionados->RecordCount(), 2);
        EXPECT_EQ(d.retornaValorPendenteRel(), 0);
    });
    na(9942006, [&](Tela& d) {
        adiciona(d, [&](DialogoDoc& g) {
            ui.Type(g.DBEdit2, "9942001");
            // Leaving the rancher's code brings in his property, whose tax number is the one the
            // access key is compared with.
            ui.Focus(g.DBEditNumeroNP);
            EXPECT_EQ(g.MainTable->FieldByName("DESC_PROPRIEDADE_RURAL").AsString(), "FAZENDA SERRA AZUL");
            ui.Select(g.DBLookupComboBox1, "55 - Nota Fiscal Eletrônica");
            ui.Type(g.DBEditNumeroNP, "9942601");
            ui.Type(g.DBEditSerieNP, "1");
            g.MainTable->FieldByName("DATA_EMISSAO").SetValue(rtl::EncodeDate(2026, 12, 10));
            // The key agrees with the rest of the entry: 2612 for the year and month of the date,
            // 001 for the series and 009942601 for the number. Only the tax number is wrong, being
            // the rancher's CPF with three zeros in front.
            ui.Type(g.DBEdit10ChaveAcesso, "35261200052998224725550010099426011994260103");
            ui.Click(g.B_Grava);
            EXPECT_TRUE(ui.Shown("O CNPJ 00052998224725 informado na chave de acesso diverge do CNPJ cadastrado na "
                                 "Propriedade rural ou Entidade 11222333000181 !"));
            // Typed over the refused key in the same dialog. The tax number is now the property's,
            // and the last digit changes with it because it is computed over the digits before it.
            ui.Type(g.DBEdit10ChaveAcesso, "35261211222333000181550010099426011994260101");
            ui.Click(g.B_Grava);
            EXPECT_TRUE(g.ModalDone()) << (ui.Texts().empty() ? "" : ui.Texts().back());
        });
        EXPECT_EQ(d.q_DocumentosRelacionados->FieldByName("CLIENTE_FORNECEDOR").AsString(), "JOSE DA SERRA");
    });
    // The workspace goes before the two lookup forms, and their globals are nulled so that no
    // later test finds a destroyed form behind them.
    f->Free();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
}

}  // namespace
}  // namespace inbound_test
