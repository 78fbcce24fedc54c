// The inbound invoice's print dialog over the workspace's invoice record
// (customer, property and carrier by billing method, the save on OK, Cancel
// dropping the changes), its materials receipt (the order, approver and
// executor lists) and the single-invoice report with its dialog (the
// destination company, items without warehouse left out, exact totals).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "inbound/print/U_Nota_Entrada_Impressao.h"
#include "inbound/print/U_Rel_Nota_Entrada_Unica.h"
#include "inbound/print/U_Relatorio_Nota_Entrada_Unica.h"
#include "inbound/print/U_Relatorio_Recibo_Nota.h"
#include "inbound/print/aberturas/U_Nota_Entrada_Impressao_Abre.h"
#include "platform/report/TestFiles.h"
#include "platform/report/TextFit.h"
#include "report/Viewer.h"
#include "report/Page.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace inbound_test {
namespace {

// Gives the non-empty texts of one page in the order the page holds its items. Tests that read a
// label's caption call this first, because a report's labels are filled while its pages are laid
// out. The page number counts from 0.
std::vector<std::string> Textos(rpt::TCustomReport& r, int pagina = 0) {
    std::vector<std::string> t;
    for (const rpt::TPageItem& i : r.Pages().at(size_t(pagina)).Items)
        if (!i.Text.empty()) t.push_back(i.Text);
    return t;
}

// Compares whole texts, not parts of them: "15/2023; " is not found in a page whose list reads
// "15/2023; 3/2024; ", and "7" is not met by "007". Expected lists must therefore carry their
// trailing "; " too.
bool Contem(const std::vector<std::string>& textos, const std::string& t) {
    for (const std::string& s : textos)
        if (s == t) return true;
    return false;
}

// Leaves the workspace open over one saved paper invoice, number 100 of supplier 500, with carrier
// 9985001 and neither customer nor property. The workspace itself is freed by the base fixture's
// TearDown.
class Impressao : public Workspace {
public:
    // The base set-up has to run first: the rows added here point at its entities 10 (supplier
    // 500) and 11 (customer 700), and the new header needs its category and document model.
    void SetUp() override {
        Workspace::SetUp();
        // Two carriers, so that a test can change from the one the invoice starts with to another
        // and see which was stored.
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
             "VALUES (9985001, 'TRANSPORTES RAPIDO LTDA', 10)");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
             "VALUES (9985002, 'CARGAS LENTAS SA', 10)");
        // Three properties tell the lookups apart: 9985011 belongs to the customer's entity,
        // 9985012 to the supplier's, and 9985021 lives in another schema with no entity at all.
        Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, ENDERECO) VALUES "
             "(9985011, 11, 'ESTRADA DO CLIENTE KM 4')");
        Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, ENDERECO) VALUES "
             "(9985012, 10, 'SITIO DO FORNECEDOR')");
        Exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, DESCRICAO) VALUES "
             "(9985021, 'FAZENDA', 'FAZENDA BOA VISTA')");
        // No detail form is registered at this point, so the header is filled and saved straight
        // through the workspace's dataset.
        Abre();
        Novo();
        EXPECT_TRUE(Grava());
        // The highest sequence is the invoice just saved, since the set-up stores no other before
        // it.
        nota = UltimaNota();
        // The carrier is written by a change of the header, not by its insert.
        Q().Edit();
        Set("SEQUENCIAL_TRANSPORTADORA", 9985001);
        EXPECT_TRUE(Grava());
    }
    // Changes the configuration with the workspace still open. The tests loop over several methods
    // with the same workspace, so what counts is the value found when a new dialog is created;
    // call this before Dialogo.
    void Metodo(const char* m) { Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + m + "'"); }
    // The dialog over the workspace's current invoice, driven by `acoes`;
    // its modal result.
    template <class F>
    vcl::TModalResult Dialogo(const F& acoes) {
        // The dialog edits whatever record the dataset stands on, so the invoice is made current
        // first. This is an EXPECT because a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
        // The handler must be in place before ShowModal, which returns only once the dialog has
        // ended. For that reason `acoes` has to finish with a button that closes it: after a
        // refused OK it must still click Cancel.
        ui().OnModal<TF_Nota_Entrada_Impressao>("TF_Nota_Entrada_Impressao",
                                                 [&](TF_Nota_Entrada_Impressao& d) { acoes(d); });
        // The dialog gets the workspace's own dataset, not a copy, so what it saves or drops can
        // be checked afterwards through Q().
        auto* d = vcl::CreateForm<TF_Nota_Entrada_Impressao>(nullptr, &Q());
        const vcl::TModalResult r = d->ShowModal();
        // Created without an owner, so it is freed here, after its modal result has been read.
        d->Free();
        return r;
    }
    // A lookup that chooses the row whose result column holds `valor`,
    // remembering what it listed.
    void Escolhe(const rtl::Variant& valor, int coluna = 1) {
        // This only registers the choice; the lookup opens later, when the test clicks its button
        // or presses F3. The value and the column are captured by copy because Escolhe has
        // returned by then.
        ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [this, valor, coluna](TF_PesquisaGlobal2& p) {
            // Emptied at each opening, so the list holds the rows of the latest lookup alone.
            listados.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                listados.push_back(p.Query->Fields(coluna).AsString());
            if (valor.IsNull()) {
                ui().Click(p.B_Cancela);
                return;
            }
            // Columns count from 0: the property and carrier lookups have their key in column 1,
            // the company lookup in column 0. If the row is missing, the ASSERT leaves this
            // handler without clicking OK.
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(coluna).FieldName(), valor));
            ui().Click(p.B_OK);
        });
    }
    // Reads the stored row by SQL, past the dataset and its cached changes, so a test can tell a
    // saved value from one merely typed. The sequence is cast to an integer because std::to_string
    // of a double would add decimals, 12 becoming "12.000000".
    rtl::Variant Coluna(const char* c) {
        return Scalar(std::string("SELECT ") + c + " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(int64_t(nota)));
    }
    double nota = 0;
    // What the last lookup listed, in the order of its query, filled by Escolhe.
    std::vector<std::string> listados;
};

// The billing method decides which controls show, which properties the
// lookup offers and whether OK needs a customer.
TEST_F(Impressao, BillingMethodDecidesCustomerAndProperty) {
    // One run of the dialog: the method and customer set beforehand, the rows expected to show,
    // the keys the lookup lists, the key picked and the description its label must then carry.
    struct Caso {
        const char* metodo;
        bool comCliente;
        bool clienteVisivel, propriedadeVisivel;
        std::vector<std::string> propriedades;  // what the lookup lists
        int escolhida;
        const char* descricao;
    };
    // Under METODO_A without a customer, the properties of both entities are offered; with
    // customer 700, whose entity is 11, only 9985011 remains. METODO_C takes its properties from
    // the other schema, hence 9985021 alone, and hides the customer.
    const Caso casos[] = {
        {"METODO_A", false, true, true, {"9985011", "9985012"}, 9985012, "SITIO DO FORNECEDOR"},
        {"METODO_A", true, true, true, {"9985011"}, 9985011, "ESTRADA DO CLIENTE KM 4"},
        {"METODO_C", false, false, true, {"9985021"}, 9985021, "FAZENDA BOA VISTA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + (c.comCliente ? " with customer" : ""));
        Metodo(c.metodo);
        // Written by SQL so that each case starts from a known customer and no property, whatever
        // the case before it saved.
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = " + std::string(c.comCliente ? "700" : "NULL") +
             ", ID_PROPRIEDADE_RURAL = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota)));
        // Reads the list again; without it the dataset would still hold the customer and property
        // from before the update.
        f->btnLocalizaClick(f->btnLocaliza);
        const auto r = Dialogo([&](TF_Nota_Entrada_Impressao& d) {
            EXPECT_EQ(d.Lb_Transportadora->Caption(), "TRANSPORTES RAPIDO LTDA");
            EXPECT_EQ(d.DBEdit1->Visible(), c.clienteVisivel);
            EXPECT_EQ(d.Edit_Propriedade->Visible(), c.propriedadeVisivel);
            // The record is already in edit state when the dialog opens, before anything is typed,
            // so Cancel always has an edit to undo.
            EXPECT_EQ(d.Q_Nota_Entrada->State(), db::dsEdit);
            // The answer for the nested lookup has to be registered before the click that opens
            // it.
            Escolhe(c.escolhida);
            ui().Click(d.b_propriedade);
            EXPECT_EQ(listados, c.propriedades);
            EXPECT_EQ(d.Lb_Propriedade->Caption(), c.descricao);
            ui().Click(d.B_OK);
            if (std::string(c.metodo) == "METODO_A" && !c.comCliente) {
                // No customer: refused, nothing saved, the dialog left open.
                EXPECT_TRUE(ui().Shown("Cliente não cadastrado !"));
                EXPECT_EQ(ui().Last()->type, vcl::mtError);
                // mrNone means the dialog has not ended. The Cancel click that follows is needed,
                // or ShowModal would never return to the test.
                EXPECT_EQ(d.ModalResult(), vcl::mrNone);
                ui().Click(d.B_Cancela);
            }
        });
        if (std::string(c.metodo) == "METODO_A" && !c.comCliente) {
            EXPECT_EQ(r, vcl::mrCancel);
            // The property had been picked, and its description shown, before OK was refused; a
            // null column proves that the refusal kept it out of the database.
            EXPECT_TRUE(Coluna("ID_PROPRIEDADE_RURAL").IsNull());
            // The refusal message is removed from the log so that it cannot be taken for one of
            // the next case.
            ui().ClearLog();
            continue;
        }
        EXPECT_EQ(r, vcl::mrOk);
        EXPECT_EQ(Coluna("ID_PROPRIEDADE_RURAL").AsInteger(), c.escolhida);
    }
}

// The rows the billing method shows follow one another from the top and the
// dialog ends under the last: no empty row where a hidden one was.
TEST_F(Impressao, TheRowsShownLeaveNoEmptyRow) {
    struct Caso {
        const char* metodo;
        std::vector<std::string> linhas;  // captions of the rows shown, top to bottom
    };
    // The three methods cover each way a row can drop out: none hidden, the first hidden, the
    // middle one hidden. The carrier shows under all three.
    const Caso casos[] = {
        {"METODO_A", {"Cliente", "Propriedade", "Transportadora"}},
        {"METODO_C", {"Propriedade", "Transportadora"}},
        {"METODO_M", {"Cliente", "Transportadora"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        Metodo(c.metodo);
        Dialogo([&](TF_Nota_Entrada_Impressao& d) {
            // The four controls that make up one row of the dialog and must move together.
            struct Linha {
                vcl::TLabel* rotulo;
                vcl::TControl *caixa, *botao, *descricao;
            };
            // Kept in the dialog's order from top to bottom, since the loop below works out each
            // expected position from the rows before it.
            const Linha todas[] = {{d.Label2, d.DBEdit1, d.b_Cliente, d.DBText1},
                                   {d.Label1, d.Edit_Propriedade, d.b_propriedade, d.Lb_Propriedade},
                                   {d.Label3, d.DBEdit2, d.b_transportadora, d.Lb_Transportadora}};
            std::vector<std::string> vistas;
            // The top expected for the next visible row; 44 is where the first one stands,
            // whichever row that turns out to be.
            int topo = 44;
            for (const Linha& l : todas) {
                // The edit box decides whether a row counts as shown. A hidden row adds nothing to
                // the expected position, so the next one must have moved up into its place.
                if (!l.caixa->Visible()) continue;
                vistas.push_back(l.rotulo->Caption());
                EXPECT_EQ(l.caixa->Top, topo) << l.rotulo->Caption();
                EXPECT_EQ(l.botao->Top, topo) << l.rotulo->Caption();
                // Label and description sit 3 lower than the box and button of their row.
                EXPECT_EQ(l.rotulo->Top, topo + 3) << l.rotulo->Caption();
                EXPECT_EQ(l.descricao->Top, topo + 3) << l.rotulo->Caption();
                // Rows are 26 apart. With three rows this ends at 44 + 78 = 122, leaving 48 of the
                // full height of 170; with two it ends at 96, so the dialog must be 144 high.
                topo += 26;
            }
            EXPECT_EQ(vistas, c.linhas);
            // As far below the last row as with all three rows shown.
            EXPECT_EQ(d.Height - topo, 170 - (44 + 3 * 26));
            ui().Click(d.B_Cancela);
        });
    }
}

// OK takes the customer's name and, without a customer tax number, that of
// a customer with the supplier's CNPJ; a cleared property is stored null.
TEST_F(Impressao, OkCompletesTheCustomerAndClearsTheProperty) {
    // This method hides the property row, which is what makes OK clear a property already stored.
    Metodo("METODO_M");
    // Two customers share the work: 9985031 is the one typed and has no tax number, while 9985032
    // carries the supplier's number, 22222222000122.
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (9985031, 'SEM CNPJ', NULL, 'SP', "
         "11)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF) VALUES (9985032, 'O FORNECEDOR "
         "COMO CLIENTE', '22222222000122', 'SP')");
    // Gives the invoice a property by SQL, so that the null found at the end is the result of the
    // save and not of an empty start.
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 9985021 WHERE SEQUENCIAL_NOTA_ENTRADA = " +
         std::to_string(int64_t(nota)));
    f->btnLocalizaClick(f->btnLocaliza);
    const auto r = Dialogo([&](TF_Nota_Entrada_Impressao& d) {
        EXPECT_FALSE(d.Edit_Propriedade->Visible());
        // The stored property is hidden as well as left unshown: its box is empty although the
        // column still holds 9985021.
        EXPECT_EQ(d.Edit_Propriedade->Text(), "");
        ui().Type(d.DBEdit1, "9985031");
        // F3 in the carrier box opens its lookup.
        Escolhe(9985002);
        // A key press goes to the control with the focus, so the carrier box must have it before
        // F3.
        ui().Focus(d.DBEdit2);
        ui().Press(vcl::VK_F3);
        EXPECT_EQ(listados, (std::vector<std::string>{"9985001", "9985002"}));
        EXPECT_EQ(d.Lb_Transportadora->Caption(), "CARGAS LENTAS SA");
        // The name is filled in as soon as the lookup has been through, before OK; the tax number
        // is checked only after OK.
        EXPECT_EQ(d.Q_Nota_Entrada->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), "SEM CNPJ");
        ui().Click(d.B_OK);
        EXPECT_EQ(d.Q_Nota_Entrada->FieldByName("CGC_CLIENTE").AsString(), "22222222000122");
    });
    EXPECT_EQ(r, vcl::mrOk);
    EXPECT_EQ(Coluna("CODIGO_CLIENTE").AsInteger(), 9985031);
    EXPECT_EQ(Coluna("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 9985002);
    EXPECT_TRUE(Coluna("ID_PROPRIEDADE_RURAL").IsNull());
    // The save leaves nothing waiting in the dataset's cache, so a later save in the workspace
    // cannot send this change again.
    EXPECT_FALSE(Q().UpdatesPending());
}

// Cancel drops what was typed; F3 in the property box does nothing while its
// button is disabled; a property that is not a number is refused.
TEST_F(Impressao, CancelLeavesTheInvoiceAsItWas) {
    // The method that shows the property box and needs no customer, so that neither gets in the
    // way of what is tested here.
    Metodo("METODO_C");
    f->btnLocalizaClick(f->btnLocaliza);
    const auto r = Dialogo([&](TF_Nota_Entrada_Impressao& d) {
        ui().Type(d.Edit_Propriedade, "9985021");
        ui().Type(d.DBEdit2, "9985002");
        // Disabled by the test itself. No lookup answer is registered either, since F3 is expected
        // to open nothing.
        d.b_propriedade->SetEnabled(false);
        ui().Focus(d.Edit_Propriedade);
        ui().Press(vcl::VK_F3);
        ui().Click(d.B_Cancela);
    });
    EXPECT_EQ(r, vcl::mrCancel);
    // Cancel is checked at three levels: the dataset has left edit state, its record shows the old
    // values with nothing cached, and the stored row is unchanged.
    EXPECT_EQ(Q().State(), db::dsBrowse);
    EXPECT_TRUE(Q().FieldByName("ID_PROPRIEDADE_RURAL").IsNull());
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 9985001);
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_EQ(Coluna("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 9985001);

    // A second dialog over the same record. The text is accepted while typing and refused at OK,
    // which keeps the dialog open for the Cancel click.
    Dialogo([&](TF_Nota_Entrada_Impressao& d) {
        ui().Type(d.Edit_Propriedade, "12a");
        ui().Click(d.B_OK);
        EXPECT_TRUE(ui().Shown("'12a' não é um valor inteiro válido"));
        ui().Click(d.B_Cancela);
    });
    EXPECT_TRUE(Coluna("ID_PROPRIEDADE_RURAL").IsNull());
}

// A database error at the save: the cached change is dropped, the error
// shown and the dialog left open.
TEST_F(Impressao, FailedSaveCancelsTheCachedChange) {
    Metodo("METODO_C");
    // Makes each update of an invoice row fail in the database. It is created after the fixture's
    // own saves, which would otherwise fail as well.
    Exec("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_TESTE_NOTA_TRAVADA BEFORE UPDATE ON KORVA_MAT.NOTA_ENTRADA "
         "FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Nota travada'); END;");
    f->btnLocalizaClick(f->btnLocaliza);
    Dialogo([&](TF_Nota_Entrada_Impressao& d) {
        ui().Type(d.Edit_Propriedade, "9985021");
        ui().Click(d.B_OK);
        EXPECT_TRUE(ui().Shown("Nota travada"));
        EXPECT_EQ(d.ModalResult(), vcl::mrNone);
        // Checked while the dialog is still open: the failed change has already left the cache, so
        // neither Cancel nor a later save has to deal with it.
        EXPECT_FALSE(Q().UpdatesPending());
        ui().Click(d.B_Cancela);
    });
    EXPECT_TRUE(Coluna("ID_PROPRIEDADE_RURAL").IsNull());
    // The record in the dataset must agree with the stored row, instead of still showing the
    // property that failed to save.
    EXPECT_TRUE(Q().FieldByName("ID_PROPRIEDADE_RURAL").IsNull());
}

// The reports over one invoice with two items (one without warehouse),
// delivering orders 2023/15 (special level) and 2024/3 (ordinary level).
class Relatorios : public Impressao {
public:
    void SetUp() override {
        Impressao::SetUp();
        // The approval tables hold only user ids, so real database users are needed for their
        // names to be found again.
        Exec("CREATE USER APROVA_E IDENTIFIED BY x");
        Exec("CREATE USER APROVA_N IDENTIFIED BY x");
        Exec("CREATE USER NINGUEM IDENTIFIED BY x");
        // Finds the id the database gave a user, as it is not known beforehand.
        auto id = [&](const char* u) {
            return std::to_string(Scalar(std::string("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = '") + u + "'").AsInteger());
        };
        // Number 51 is used on purpose in both approval tables, for APROVA_E in the special one
        // and NINGUEM in the ordinary one. A receipt naming NINGUEM would show that the wrong
        // table was read for order 2023/15.
        Exec("INSERT INTO KORVA_MAT.USUARIO_ALCADA_ESPECIAL (SEQUENCIAL_ALCADA_ESPECIAL, USER_ID) VALUES (51, " +
             id("APROVA_E") + ")");
        Exec("INSERT INTO KORVA_MAT.USUARIO_ALCADA (SEQUENCIAL_ALCADA, USER_ID) VALUES (51, " + id("NINGUEM") + ")");
        Exec("INSERT INTO KORVA_MAT.USUARIO_ALCADA (SEQUENCIAL_ALCADA, USER_ID) VALUES (61, " + id("APROVA_N") + ")");
        Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_ALCADA, "
             "SEQUENCIAL_ALCADA_ESPECIAL) VALUES (2023, 15, 51, 51)");
        Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_ALCADA) "
             "VALUES (2024, 3, 61)");
        // The blanks around COMPRADOR1 are deliberate: the receipt is expected to list the name
        // without them.
        Exec("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
             "USUARIO) VALUES (9985041, 2023, 15, 9985051, ' COMPRADOR1 ')");
        Exec("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
             "USUARIO) VALUES (9985042, 2024, 3, 9985052, 'COMPRADOR2')");
        Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (7, 'GERAL', 1)");
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES (9985051, 'SAL GROSSO', 'SC')");
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES (9985052, 'BARBANTE', 'RL')");
        // The invoice's items and delivered orders as the detail stores them.
        const std::string n = std::to_string(int64_t(nota));
        // Ordered and confirmed quantities differ, so the texts show which was printed: "9,50" on
        // the receipt, "10,00" on the single-invoice report.
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, QUANTIDADE_UND, QUANTIDADE, QUANTIDADE_CONFERIDA, VALOR_TOTAL, "
             "VALOR_UNITARIO) VALUES (9985061, " + n + ", 9985051, 7, 'SC', 10, 10, 9.5, 1234.56, 123.456)");
        // Warehouse 0 stands for no warehouse. The receipt lists this item, the single-invoice
        // report leaves it out.
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, QUANTIDADE_UND, QUANTIDADE, QUANTIDADE_CONFERIDA, VALOR_TOTAL, "
             "VALOR_UNITARIO) VALUES (9985062, " + n + ", 9985052, 0, 'RL', 2, 2, 2, 10, 5)");
        // The products total is 1234.56 + 10 = 1244.56. The invoice total has a third decimal,
        // 1244.565, so that its rounding to the cent can be checked.
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1244.56, VALOR_TOTAL = 1244.565, DATA_ENTRADA = "
             "DATA_EMISSAO WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
        // The totals were written by SQL, so the list is read again before a report takes them
        // from the dataset.
        f->btnLocalizaClick(f->btnLocaliza);
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
    }
    // Marks an order as delivered by the invoice. SetUp calls it for none, so a test can first see
    // the receipt with empty lists.
    void Entrega(int ano, int numero) {
        Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
             "NUMERO_ORDEM_COMPRA) VALUES (" + std::to_string(int64_t(nota)) + ", " + std::to_string(ano) + ", " +
             std::to_string(numero) + ")");
    }
    // The receipt as the workspace prints it: lists emptied, the four
    // queries opened for the invoice, the receiver written.
    TF_Relatorio_Recibo_Nota* Recibo() {
        // The caller owns the report returned and must free it.
        auto* r = new TF_Relatorio_Recibo_Nota(nullptr);
        // A text left over from an earlier print, there to prove that opening an invoice clears
        // it.
        r->QRLabel22->SetCaption("ANTERIOR");
        r->AbreNota(nota);
        EXPECT_EQ(r->QRLabel22->Caption(), "");
        // The receiver has to be written after AbreNota, which empties this label.
        r->QRLabel22->SetCaption("RECEBEDOR");
        return r;
    }
};

TEST_F(Relatorios, ReceiptListsOrdersApproversAndExecutors) {
    {
        // First without any delivered order: the three list labels must be empty, while items and
        // receiver still print.
        auto* r = Recibo();
        const auto t = Textos(*r);
        EXPECT_TRUE(Contem(t, "Recibo Materiais"));
        EXPECT_EQ(r->QRLabel9->Caption(), "");
        EXPECT_EQ(r->QRLabel20->Caption(), "");
        EXPECT_EQ(r->QRLabel21->Caption(), "");
        EXPECT_TRUE(Contem(t, "RECEBEDOR"));
        // Items by material name, the confirmed quantity with its mask.
        EXPECT_TRUE(Contem(t, "BARBANTE"));
        EXPECT_TRUE(Contem(t, "9,50"));
        r->Free();
    }
    // Delivered in reverse order on purpose: the lists below must come out by year, 2023 before
    // 2024, and not as the rows were stored.
    Entrega(2024, 3);
    Entrega(2023, 15);
    // A new report is needed, because the first one read its orders before these deliveries
    // existed.
    auto* r = Recibo();
    const auto t = Textos(*r);
    EXPECT_EQ(r->QRLabel9->Caption(), "15/2023; 3/2024; ");
    // One name from each table: the special level for 2023/15, the ordinary one for 2024/3.
    // NINGUEM, the ordinary level of the first order, must not appear.
    EXPECT_EQ(r->QRLabel20->Caption(), "APROVA_E; APROVA_N; ");
    EXPECT_EQ(r->QRLabel21->Caption(), "COMPRADOR1; COMPRADOR2; ");
    EXPECT_TRUE(Contem(t, "15/2023; 3/2024; "));
    EXPECT_TRUE(Contem(t, "FORNECEDOR A LTDA"));
    r->Free();
}

TEST_F(Relatorios, ReceiptRepeatsItsListsAfterAPageBreak) {
    Entrega(2023, 15);
    // Seventy more rows of a known material, enough to push the receipt past its first page.
    for (int i = 0; i < 70; ++i)
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE_UND) VALUES (" + std::to_string(9985100 + i) + ", " + std::to_string(int64_t(nota)) +
             ", 9985052, 1)");
    auto* r = Recibo();
    // An ASSERT, because the loop below asks for page index 1, which must exist.
    ASSERT_GE(r->PageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const auto t = Textos(*r, p);
        EXPECT_TRUE(Contem(t, "15/2023; ")) << "page " << p + 1;
        EXPECT_TRUE(Contem(t, "APROVA_E; ")) << "page " << p + 1;
    }
    r->Free();
}

// The dialog's destination: empty, unknown and known; the preview of the
// report with its items (warehouse 0 left out) and exact totals.
TEST_F(Relatorios, SingleInvoiceReportForTheDestination) {
    // Company 7 is the valid destination; 99, typed earlier in the dialog, exists in none of the
    // rows set up.
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (7, 'FILIAL SETE', 'SP')");
    std::vector<std::string> previa;
    // Filled in when the dialog opens. The preview handler, registered before it, needs the
    // pointer to find the report among the dialog's components.
    TF_Rel_Nota_Entrada_Unica* dialogo = nullptr;
    ui().OnModal("TReportPreviewForm", [&](vcl::TCustomForm& p) {
        auto* r = dynamic_cast<rpt::TCustomReport*>(dialogo->FindComponent("F_Relatorio_Nota_Entrada_Unica"));
        ASSERT_NE(r, nullptr);
        // The texts are copied out during the preview, since the report is gone once the dialog
        // has freed it.
        previa = Textos(*r);
        p.Close();
    });
    ui().OnModal<TF_Rel_Nota_Entrada_Unica>("TF_Rel_Nota_Entrada_Unica", [&](TF_Rel_Nota_Entrada_Unica& d) {
        dialogo = &d;
        EXPECT_EQ(d.NotaEntradaID->Text(), "100");
        EXPECT_EQ(d.EmpresaOrigemID->Text(), "1");
        EXPECT_EQ(d.EmpresaOrigemRazaoSocial->Text(), "FRIGORIFICO UM");
        ui().Click(d.B_Visualiza);
        EXPECT_TRUE(ui().Shown("A empresa destino deve ser informada!"));
        EXPECT_EQ(ui().Last()->type, vcl::mtError);
        ui().Type(d.EmpresaDestinoID, "99");
        ui().Click(d.B_Visualiza);
        EXPECT_TRUE(ui().Shown("A empresa 99 não existe."));
        EXPECT_EQ(ui().Last()->type, vcl::mtWarning);
        // Neither refused click may have reached the preview, whose handler would have filled this
        // list.
        EXPECT_TRUE(previa.empty());
        Escolhe(7, 0);
        ui().Click(d.BtnPesquisaEmpresaDestino);
        EXPECT_EQ(d.EmpresaDestinoID->Text(), "7");
        EXPECT_EQ(d.EmpresaDestinoRazaoSocial->Text(), "FILIAL SETE");
        // The lookup's dataset must be closed again after the choice.
        EXPECT_FALSE(d.BuscaEmpresa->Active());
        // The preview opens and closes within this click, so its handler has run before the dialog
        // is left.
        ui().Click(d.B_Visualiza);
        ui().Click(d.B_Sair);
    });
    auto* d = vcl::CreateForm<TF_Rel_Nota_Entrada_Unica>(nullptr, static_cast<db::TDataSet*>(&Q()));
    d->ShowModal();
    EXPECT_EQ(d->FindComponent("F_Relatorio_Nota_Entrada_Unica"), nullptr);  // freed after the preview
    d->Free();
    ASSERT_FALSE(previa.empty());
    EXPECT_TRUE(Contem(previa, "Nota de Entrada"));
    EXPECT_TRUE(Contem(previa, "Empresa Destino"));
    // The destination company. The warehouse of the item prints as "007", so the whole-text
    // comparison keeps the two apart.
    EXPECT_TRUE(Contem(previa, "7"));
    EXPECT_TRUE(Contem(previa, "1.244,56"));
    EXPECT_TRUE(Contem(previa, "1.244,57"));  // 1244.565 to the cent, from its decimal
    // The item with its masks; the one without warehouse is absent.
    EXPECT_TRUE(Contem(previa, "9985051"));
    EXPECT_TRUE(Contem(previa, "SAL GROSSO"));
    EXPECT_TRUE(Contem(previa, "007"));
    EXPECT_TRUE(Contem(previa, "10,00"));
    EXPECT_TRUE(Contem(previa, "SC"));
    EXPECT_TRUE(Contem(previa, "1.234,56"));
    // 1234.56 over a quantity of 10 gives 123.456, printed to the cent.
    EXPECT_TRUE(Contem(previa, "123,46"));  // the average cost of the one entry
    EXPECT_FALSE(Contem(previa, "BARBANTE"));

    // Totals not yet computed print as nothing owed.
    Q().Edit();
    // Cleared in the edit buffer without posting; the Cancel at the end restores the values, and
    // the stored row is never touched.
    Q().FieldByName("TOTAL_PRODUTOS").Clear();
    Q().FieldByName("VALOR_TOTAL").Clear();
    auto* semTotais = new TF_Relatorio_Nota_Entrada_Unica(nullptr, &Q());
    semTotais->SetEmpresaDestino("7");
    // The texts are not needed here; the call is made so that the report is laid out and its total
    // labels are filled.
    Textos(*semTotais);
    EXPECT_EQ(semTotais->TotalItens->Caption(), "0,00");
    EXPECT_EQ(semTotais->TotalGeral->Caption(), "0,00");
    semTotais->Free();
    Q().Cancel();
}

// Every caption and value of the report shows whole in its box, a
// seven-digit warehouse code too; the totals start in the column of the
// values above them.
TEST_F(Relatorios, SingleInvoiceReportShowsItsTextsWholeInTheirColumns) {
    // A code of seven digits is the widest text the warehouse column is tested with.
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES "
         "(9944001, 9944001, 'CAMARA FRIA', 1)");
    // Moves the second item out of warehouse 0, so that this report has to print it, unlike the
    // one in the test above.
    Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 9944001 WHERE SEQUENCIAL_ITEM_ENTRADA = 9985062");
    auto* r = new TF_Relatorio_Nota_Entrada_Unica(nullptr, &Q());
    r->SetEmpresaDestino("7");
    const rpt::TPage& pagina = r->Pages().at(0);
    EXPECT_NE(textfit::Item(pagina, "9944001"), nullptr);
    EXPECT_NE(textfit::Item(pagina, "BARBANTE"), nullptr);
    // An empty list means no text is wider than its box; on a failure, gtest prints the texts that
    // were cut.
    EXPECT_EQ(textfit::CutTexts(pagina), std::vector<std::string>{});
    // The invoice number serves as reference for the left edge of the column in which both totals
    // must start.
    const rpt::TPageItem* numero = textfit::Item(pagina, "100");
    ASSERT_NE(numero, nullptr);
    for (const char* total : {"1.244,56", "1.244,57"}) {
        const rpt::TPageItem* t = textfit::Item(pagina, total);
        ASSERT_NE(t, nullptr) << total;
        EXPECT_NEAR(textfit::TextLeft(*t), textfit::TextLeft(*numero), 0.5) << total;
    }
    r->Free();
}

// The list's three print buttons, each over the workspace's current invoice.
class BotoesImpressao : public Relatorios {
public:
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name, which is why SetUp empties it first.
    std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("nota-entrada-botoes-" + std::to_string(::getpid()));
    void SetUp() override {
        Relatorios::SetUp();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        Entrega(2023, 15);
        // The receipt's login checks the password against this database user.
        Exec("CREATE USER KORVA IDENTIFIED BY korva9");  // the connected user
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (7, 'FILIAL SETE', 'SP')");
    }
    // The workspace is closed before the folder its prints were written to is removed.
    void TearDown() override {
        Relatorios::TearDown();
        std::filesystem::remove_all(pasta);
    }
    // The list reopened with the invoice current again.
    void Relista() {
        f->btnLocalizaClick(f->btnLocaliza);
        // The ASSERT ends this helper only; the calling test goes on.
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
    }
    // File names without their path, in whatever order the system lists them, so callers check the
    // count before looking at one.
    std::vector<std::string> Arquivos() {
        std::vector<std::string> a;
        for (const auto& e : std::filesystem::directory_iterator(pasta))
            if (e.is_regular_file()) a.push_back(e.path().filename().string());
        return a;
    }
};

// The receipt: the connected user confirms with their password (the user
// box locked), chooses the printer; the receipt then goes there in the
// copies asked, with the orders and the confirming user as receiver.
TEST_F(BotoesImpressao, TheReceiptNeedsTheLoginAndGoesToThePrinterChosen) {
    // Takes the place of the printing command: the spooled document lands in the folder as "job",
    // and the options it was called with can be read back.
    testfiles::FakeLp lp(pasta);
    struct Caso {
        const char* senha;
        bool imprime;  // the print dialog's answer
        bool impresso;
    };
    // Each case gets one step further: wrong password, right password with the print dialog
    // cancelled, and right password with the print confirmed. Only the last may leave a job.
    for (const Caso& c : {Caso{"errada", true, false}, Caso{"korva9", false, false}, Caso{"korva9", true, true}}) {
        // A job left by an earlier case would otherwise pass for this one's.
        std::filesystem::remove(pasta / "job");
        ui().ClearLog();
        bool login = false;
        ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
            login = true;
            EXPECT_FALSE(l.Usuario->Enabled());
            EXPECT_EQ(l.Usuario->Text(), "KORVA");
            ui().Type(l.Senha, c.senha);
            ui().Click(l.B_OK);
            // A wrong password leaves the login open, and Cancel is then needed to end it.
            if (!l.ModalDone()) ui().Click(l.B_Cancela);
        });
        // The print dialog is answered only where it will be reached. After a wrong password the
        // answer would stay unused and fail the check for leftover answers below.
        if (std::string(c.senha) == "korva9") ui().AnswerPrint(c.imprime, "RECEPCAO");
        f->PrintDialog1->Copies = 2;
        ui().Click(f->b_recibo);
        EXPECT_TRUE(login) << c.senha;
        EXPECT_EQ(ui().Shown("Senha e usuário não combinam !"), std::string(c.senha) == "errada") << c.senha;
        EXPECT_EQ(std::filesystem::exists(pasta / "job"), c.impresso) << c.senha << c.imprime;
    }
    // The options arrive one to a line: the printer chosen and the two copies set on the print
    // dialog.
    EXPECT_NE(lp.Options().find("-d\nRECEPCAO\n-n\n2\n"), std::string::npos) << lp.Options();
    // Needs the pdftotext program on the machine. It turns the spooled PDF into text that can be
    // searched; a status other than 0 ends the test.
    ASSERT_EQ(std::system(("pdftotext -layout '" + (pasta / "job").string() + "' '" + (pasta / "job.txt").string() + "'").c_str()), 0);
    const std::string texto = testfiles::ReadAll(pasta / "job.txt");
    for (const char* t : {"Recibo Materiais", "15/2023;", "APROVA_E;", "COMPRADOR1;", "KORVA", "SAL GROSSO"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << " in " << texto;
    EXPECT_TRUE(ui().Unused().empty());
    // "Print to File": the receipt is written as that PDF, nothing spooled.
    std::filesystem::remove(pasta / "job");
    // The login is asked again for every print, so it needs an answer of its own here.
    ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
        ui().Type(l.Senha, "korva9");
        ui().Click(l.B_OK);
    });
    const std::filesystem::path pdf = pasta / "recibo.pdf";
    ui().AnswerPrintToFile(pdf.string());
    ui().Click(f->b_recibo);
    EXPECT_FALSE(std::filesystem::exists(pasta / "job"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The signature every PDF file starts with, enough to show that a document and not an empty
    // file was written.
    EXPECT_EQ(testfiles::ReadAll(pdf).substr(0, 5), "%PDF-");
}

// The report's dialog opens over the current invoice, owned by the
// workspace, and previews it for the destination typed.
TEST_F(BotoesImpressao, TheSingleInvoiceReportOpensOverTheCurrentInvoice) {
    std::vector<std::string> previa;
    ui().OnModal("TReportPreviewForm", [&](vcl::TCustomForm& p) {
        // The report is reached through the preview's own viewer here, so the test does not depend
        // on which component owns it.
        auto* v = dynamic_cast<rpt::TppViewer*>(p.FindComponent("Viewer"));
        ASSERT_NE(v, nullptr);
        previa = Textos(*v->Report());
        p.Close();
    });
    bool aberto = false;
    ui().OnModal<TF_Rel_Nota_Entrada_Unica>("TF_Rel_Nota_Entrada_Unica", [&](TF_Rel_Nota_Entrada_Unica& d) {
        aberto = true;
        // With the workspace as owner, the dialog cannot outlive the dataset it reads.
        EXPECT_EQ(d.Owner(), f);
        EXPECT_EQ(d.NotaEntradaID->Text(), "100");
        ui().Type(d.EmpresaDestinoID, "7");
        ui().Click(d.B_Visualiza);
        ui().Click(d.B_Sair);
    });
    ui().Click(f->BtnImprime1);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(Contem(previa, "SAL GROSSO"));
    EXPECT_TRUE(Contem(previa, "1.244,56"));
}

// The invoice's print: nothing without the dialog's OK; after it the NF-e
// text of an own note (company with NF-e, category that prints notes), else
// the configured routine, whose absence is reported.
TEST_F(BotoesImpressao, ThePrintOfTheInvoiceFollowsItsDialogAndTheConfiguration) {
    Metodo("METODO_C");  // OK needs no customer
    // City, postcode and addresses for both the company and the supplier, filled in so that the
    // last case can write its NF-e text.
    Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
         "(9925001, 'MARINGA', 'PR', 4115200)");
    Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('87000-000', 9925001)");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CEP = '87000-000', ENDERECO = 'RUA A', NUMERO = '10', BAIRRO = 'CENTRO', "
         "INSCRICAO_ESTADUAL = '123.456.789', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CEP = '87000-000', TIPO_ENTIDADE = 'J', CPF_CNPJ = '22.222.222/0001-22', "
         "ENDERECO = 'ROD. PR 317', UF = 'PR' WHERE ID_ENTIDADE = 10");
    // Sends the NF-e text to the test's folder, so any file found there was written by the print.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2, VERSAO_XML_NFE = '2.00', PASTA_DESTINO_NFE = '" +
         pasta.string() + "' WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* caso;
        bool ok;
        int imprimeNota;        // the category's flag
        const char* rotina;     // the configured routine, nullptr for none
        const char* mensagem;   // nullptr: none
        bool texto;             // an NF-e text file written
    };
    const char* kFalta = "Não foi possível executar a impressão da nota!";
    // The case that writes a file comes last: the others expect the folder to be empty, and it is
    // not cleared between cases.
    for (const Caso& c : {Caso{"cancelled", false, 1, nullptr, nullptr, false},
                          Caso{"no routine", true, 0, nullptr, kFalta, false},
                          Caso{"unknown routine", true, 0, "imprime_nota_entrada_x", kFalta, false},
                          Caso{"own NF-e", true, 1, "imprime_nota_entrada_x", "gerado com sucesso!", true}}) {
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = " + std::to_string(c.imprimeNota));
        // A routine name goes in quoted, and no routine as a real NULL, to cover both ways the
        // configuration can lead to nothing runnable.
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_ENTRADA = ") +
             (c.rotina ? std::string("'") + c.rotina + "'" : std::string("NULL")));
        // The category was changed by SQL, so the list is read again before printing.
        Relista();
        ui().ClearLog();
        bool dialogo = false;
        ui().OnModal<TF_Nota_Entrada_Impressao>("TF_Nota_Entrada_Impressao", [&](TF_Nota_Entrada_Impressao& d) {
            dialogo = true;
            ui().Click(c.ok ? d.B_OK : d.B_Cancela);
        });
        ui().Click(f->b_imprime_nota);
        EXPECT_TRUE(dialogo) << c.caso;
        if (c.mensagem) {
            bool visto = false;
            // Searched as part of a text, because the success message also carries the name and
            // folder of the file.
            for (const std::string& t : ui().Texts()) visto = visto || t.find(c.mensagem) != std::string::npos;
            EXPECT_TRUE(visto) << c.caso;
        } else {
            EXPECT_TRUE(ui().Texts().empty()) << c.caso;
        }
        EXPECT_EQ(!Arquivos().empty(), c.texto) << c.caso;
        if (c.texto) {
            // The configured routine does not exist in this case either. That its error is missing
            // shows the NF-e text was written instead of the routine being tried, not as well as
            // it.
            EXPECT_FALSE(ui().Shown(kFalta));
        }
    }
    ASSERT_EQ(Arquivos().size(), 1u);
    EXPECT_TRUE(Arquivos()[0].starts_with("NFe_100-100_")) << Arquivos()[0];

    // A company without NF-e prints the same category through the routine.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    // The workspace is closed and created anew, so that it starts with the company's changed NF-e
    // setting.
    Fecha();
    Abre();
    Relista();
    ui().ClearLog();
    ui().OnModal<TF_Nota_Entrada_Impressao>("TF_Nota_Entrada_Impressao",
                                             [&](TF_Nota_Entrada_Impressao& d) { ui().Click(d.B_OK); });
    ui().Click(f->b_imprime_nota);
    EXPECT_TRUE(ui().Shown(kFalta));
    // Still the one file of the loop above: the category still prints notes, but the company no
    // longer writes NF-e text.
    EXPECT_EQ(Arquivos().size(), 1u);
}

// The demo invoice through the workspace's dataset: the dialog under
// "METODO_A" offers the customer's own property, the receipt lists both
// orders and their users, the report for destination 7 leaves the pallet out.
TEST(ImpressaoDemo, TheDemoInvoicePrints) {
    // These demo tests use a database of their own instead of the fixture, so they must free the
    // workspace themselves.
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    erp.Script("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A';");
    auto* area = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    area->Show();
    area->btnLocalizaClick(area->btnLocaliza);
    db::TQuery& q = *area->Q_Nota_Entrada;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", 9985001));
    std::vector<std::string> propriedades;
    erp.Ui().OnModal<TF_Nota_Entrada_Impressao>("TF_Nota_Entrada_Impressao", [&](TF_Nota_Entrada_Impressao& d) {
        erp.Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            // Column 0 holds the address here, whereas the fixture's lookup helper compares the
            // key in column 1.
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) propriedades.push_back(p.Query->Fields(0).AsString());
            // The loop leaves the query past its last row. OK takes the current row, so it has to
            // go back to the first.
            p.Query->First();
            erp.Ui().Click(p.B_OK);
        });
        erp.Ui().Click(d.b_propriedade);
        EXPECT_EQ(d.Lb_Propriedade->Caption(), "ESTRADA DA BOA CARNE KM 12");
        erp.Ui().Click(d.B_OK);
    });
    auto* dialogo = vcl::CreateForm<TF_Nota_Entrada_Impressao>(nullptr, &q);
    EXPECT_EQ(dialogo->ShowModal(), vcl::mrOk);
    dialogo->Free();
    EXPECT_EQ(propriedades, std::vector<std::string>{"ESTRADA DA BOA CARNE KM 12"});
    EXPECT_EQ(erp.Scalar("SELECT ID_PROPRIEDADE_RURAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9985001")
                  .AsInteger(),
              9985001);

    auto* r = new TF_Relatorio_Recibo_Nota(nullptr);
    // The four queries are opened by hand with the same parameter, instead of through AbreNota as
    // in the fixture, and Generate then fills the labels.
    for (db::TQuery* c : {r->Q_Recibo, r->Q_Ordem_Compra, r->Q_Autorizante, r->Q_Executor}) {
        c->ParamByName("sequencial_nota").SetAsFloat(9985001);
        c->Open();
    }
    r->Generate();
    EXPECT_EQ(r->QRLabel9->Caption(), "15/2023; 3/2024; ");
    EXPECT_EQ(r->QRLabel20->Caption(), "APROVADOR_COMPRAS; APROVADOR_DIRETORIA; SUPERVISOR; ");
    EXPECT_EQ(r->QRLabel21->Caption(), "ANA; BRUNO; ");
    r->Free();

    auto* u = new TF_Relatorio_Nota_Entrada_Unica(nullptr, &q);
    u->SetEmpresaDestino("7");
    const auto t = Textos(*u);
    EXPECT_TRUE(Contem(t, "SAL GROSSO 25KG"));
    EXPECT_TRUE(Contem(t, "1.014,56"));
    EXPECT_TRUE(Contem(t, "1.234,56"));
    EXPECT_FALSE(Contem(t, "PALETE DE MADEIRA"));
    u->Free();
    // Freed after the reports, because the last of them reads the dataset that belongs to this
    // workspace.
    area->Free();
}

// The host's three menu entries over the demo invoice, as the clerk walks
// them: the sequential asked, the invoice found in the workspace's list, the
// screen opened over its record; a bad or unknown number opens nothing.
TEST(ImpressaoDemo, TheHostOpenersReachTheDemoInvoice) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    erp.Script("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A';");
    auto& ui = erp.Ui();
    // Registers a preview that stores its texts in the vector given and closes. The vector is held
    // by reference and filled later, when the opener runs, so it must still be alive then.
    auto previa = [&](std::vector<std::string>& textos) {
        ui.OnModal("TReportPreviewForm", [&textos](vcl::TCustomForm& p) {
            auto* v = dynamic_cast<rpt::TppViewer*>(p.FindComponent("Viewer"));
            ASSERT_NE(v, nullptr);
            textos = Textos(*v->Report());
            p.Close();
        });
    };

    bool impressao = false;
    ui.OnModal<TF_Nota_Entrada_Impressao>("TF_Nota_Entrada_Impressao", [&](TF_Nota_Entrada_Impressao& d) {
        impressao = true;
        EXPECT_TRUE(d.b_propriedade->Visible());
        EXPECT_EQ(d.DBEdit1->Text(), "101");
        ui.Type(d.Edit_Propriedade, "9985001");
        // Leaving the property box is what looks up the number typed, so its description is there
        // before OK.
        ui.Focus(d.DBEdit2);
        EXPECT_EQ(d.Lb_Propriedade->Caption(), "ESTRADA DA BOA CARNE KM 12");
        ui.Click(d.B_OK);
    });
    // The openers ask for the invoice's sequential first, so the answer must be waiting before the
    // call.
    ui.AnswerInput("9985001");
    U_Nota_Entrada_Impressao_Abre::Impressao();
    EXPECT_TRUE(impressao);
    EXPECT_EQ(erp.Scalar("SELECT ID_PROPRIEDADE_RURAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9985001")
                  .AsInteger(),
              9985001);

    std::vector<std::string> recibo;
    previa(recibo);
    // Blanks around the number are accepted.
    ui.AnswerInput(" 9985001 ");
    U_Nota_Entrada_Impressao_Abre::Recibo();
    EXPECT_TRUE(Contem(recibo, "Recibo Materiais"));
    EXPECT_TRUE(Contem(recibo, "15/2023; 3/2024; "));
    EXPECT_TRUE(Contem(recibo, "APROVADOR_COMPRAS; APROVADOR_DIRETORIA; SUPERVISOR; "));
    EXPECT_TRUE(Contem(recibo, "ANA; BRUNO; "));

    std::vector<std::string> unica;
    previa(unica);
    ui.OnModal<TF_Rel_Nota_Entrada_Unica>("TF_Rel_Nota_Entrada_Unica", [&](TF_Rel_Nota_Entrada_Unica& d) {
        ui.Type(d.EmpresaDestinoID, "7");
        ui.Click(d.B_Visualiza);
        ui.Click(d.B_Sair);
    });
    ui.AnswerInput("9985001");
    U_Nota_Entrada_Impressao_Abre::NotaUnica();
    EXPECT_TRUE(Contem(unica, "SAL GROSSO 25KG"));
    EXPECT_TRUE(Contem(unica, "1.234,56"));
    EXPECT_FALSE(Contem(unica, "PALETE DE MADEIRA"));

    struct Caso {
        const char* digitado;
        const char* mensagem;
    };
    // Two ways to fail: "12a" is not a number at all, while 9985999 is a proper number that no
    // invoice in the list has. Each has its own message, and the dialog stays closed.
    for (const Caso& c : {Caso{"12a", "'12a' não é um valor inteiro válido"},
                          Caso{"9985999", "Nota de entrada 9985999 não encontrada na lista das notas de entrada."}}) {
        ui.ClearLog();
        // The first part of the test left this set to true.
        impressao = false;
        ui.AnswerInput(c.digitado);
        U_Nota_Entrada_Impressao_Abre::Impressao();
        EXPECT_FALSE(impressao) << c.digitado;
        EXPECT_TRUE(ui.Shown(c.mensagem)) << c.digitado;
    }
    // Leaving the question without an answer opens nothing.
    ui.CancelInput();
    U_Nota_Entrada_Impressao_Abre::Impressao();
    EXPECT_FALSE(impressao);
    EXPECT_TRUE(ui.Unused().empty());
}

// The demo road of the list's print buttons: the own note 9925001 writes
// its NF-e text, 9985001 reports the missing print routine, the receipt of
// 9985001 goes to the printer with KORVA as receiver, the report's dialog
// opens over it.
TEST(ImpressaoDemo, TheWorkspaceButtonsPrintTheDemoInvoices) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("nota-entrada-botoes-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // Set before the workspace opens, so that the NF-e text goes to the test's own folder.
    erp.Script("UPDATE KORVA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + pasta.string() + "' WHERE CODIGO_EMPRESA = 1;");
    auto& ui = erp.Ui();
    auto* area = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    area->Show();
    area->btnLocalizaClick(area->btnLocaliza);
    db::TQuery& q = *area->Q_Nota_Entrada;
    // Prints one invoice of the list through its button and dialog. A failed ASSERT inside it ends
    // this helper, not the test.
    auto imprimeNota = [&](int sequencial) {
        ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", sequencial));
        ui.ClearLog();
        ui.OnModal<TF_Nota_Entrada_Impressao>("TF_Nota_Entrada_Impressao", [&](TF_Nota_Entrada_Impressao& d) {
            EXPECT_EQ(d.DBEdit1->Text(), "101");
            ui.Click(d.B_OK);
            // If OK was refused, the messages shown become the failure text, and Cancel ends the
            // dialog so that the test does not hang in it.
            if (!d.ModalDone()) {
                for (const std::string& t : ui.Texts()) ADD_FAILURE() << t;
                ui.Click(d.B_Cancela);
            }
        });
        ui.Click(area->b_imprime_nota);
    };
    // Read before printing, to compare with the key the dataset and the stored row hold after the
    // dialog's save.
    const std::string chave =
        erp.Scalar("SELECT CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9925001").AsString();
    ASSERT_EQ(chave.size(), 44u);
    imprimeNota(9925001);
    // The dialog's save leaves the own note's key in the list as it is stored.
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", 9925001));
    EXPECT_EQ(q.FieldByName("CHAVE_ACESSO_NFE").AsString(), chave);
    EXPECT_EQ(erp.Scalar("SELECT CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9925001")
                  .AsString(),
              chave);
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) arquivos.push_back(e.path().filename().string());
    // The first name is used right after, so exactly one file must be there.
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_9925001-9925001_")) << arquivos[0];
    EXPECT_NE(testfiles::ReadAll(pasta / arquivos[0]).find("SACO DE RAFIA 60X90"), std::string::npos);
    // The message breaks its line with a carriage return, "\r", and the comparison needs it
    // exactly so.
    EXPECT_TRUE(ui.Shown("Arquivo " + arquivos[0] + " gerado com sucesso!\rSalvo em: " + pasta.string()));
    imprimeNota(9985001);
    EXPECT_TRUE(ui.Shown("Não foi possível executar a impressão da nota!"));

    // Set up only now, after the files were counted, since the spooled job is written to the same
    // folder.
    testfiles::FakeLp lp(pasta);
    ui.OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
        ui.Type(l.Senha, "korva");
        ui.Click(l.B_OK);
    });
    // Confirms the print dialog without naming a printer.
    ui.AnswerPrint(true);
    ui.Click(area->b_recibo);
    ASSERT_EQ(std::system(("pdftotext -layout '" + (pasta / "job").string() + "' '" + (pasta / "job.txt").string() + "'").c_str()), 0);
    const std::string recibo = testfiles::ReadAll(pasta / "job.txt");
    // These are parts of the converted text, not whole items, so the lists are given without their
    // last blank.
    for (const char* t : {"15/2023; 3/2024;", "ANA; BRUNO;", "KORVA", "SAL GROSSO 25KG"})
        EXPECT_NE(recibo.find(t), std::string::npos) << t << " in " << recibo;

    bool relatorio = false;
    ui.OnModal<TF_Rel_Nota_Entrada_Unica>("TF_Rel_Nota_Entrada_Unica", [&](TF_Rel_Nota_Entrada_Unica& d) {
        relatorio = true;
        EXPECT_EQ(d.NotaEntradaID->Text(), "9985001");
        ui.Click(d.B_Sair);
    });
    ui.Click(area->BtnImprime1);
    EXPECT_TRUE(relatorio);
    // Every scripted answer must have been used; one left over would mean that an expected dialog
    // never opened.
    EXPECT_TRUE(ui.Unused().empty());
    area->Free();
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace inbound_test
