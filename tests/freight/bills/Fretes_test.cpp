// The freight bills browse: its filters, buttons and life cycle through the
// freight package, the title dialog, the text prints read back from the
// print job, and the cargo manifest.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "freight/bills/U_Frete_CTRC_Nota.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/U_Fretes_CTRC_Titulo.h"
#include "freight/manifest/U_ManifestoCarga.h"
#include "freight/manifest/U_ManifestoCargaDetalhe.h"
#include "inbound/LarguraColunas.h"
#include "oraemu/Engine.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

using rtl::Variant;

// The variable part of a stored bill; Cria supplies the rest. Many calls fill it by position, as
// in {1, 501, 0, 101, 1, 0, "", "", 801}, where the ninth value is notaSaida, so a new field
// belongs at the end or those calls shift silently.
struct TFrete {
    double id;
    double numero;
    // With 0 the company itself pays and no title dialog appears. On the printed form 0 puts its X
    // in column 15, and the other values used here, 1 and 3, put it in column 26.
    int quemPaga = 1;
    // Entity 101 is an outside customer in MG. Entity 102 is the other usual recipient: it carries
    // the tax number of company 2, which makes a bill to it intra-group.
    double destinatario = 101;
    // Nature 1 has no payable title and leaves the codes open. Nature 2 has one and brings its own
    // commitments and cost objects (4101 and 10 to pay, 3101 and 11 to receive).
    double natureza = 1;
    double aliquota = 0;
    std::string consignatario{};
    std::string observacao{};
    // Zero means that the column stays null, as it does for propriedadeRemetente; an empty
    // serieTransportada works the same way.
    double notaSaida = 0;
    double propriedadeRemetente = 0;  // a rural sender's property
    std::string serieTransportada{};  // the transported invoice's series
};

// The fixture seeds one small company, opens the browse through its public entry and plays the
// clerk through the scripted interface. Results are then read from the tables with Coluna, Scalar
// and Rows, so an expectation tests what was stored and not what the screen still holds in memory.
class Fretes : public testsupport::ErpTest {
protected:
    // The rows depend on one another. Company 1 and entity 1 share a tax number, and so do company
    // 2 and entity 102. Sender and usual recipient lie in SP and MG, so a freight between them
    // crosses a state border. The parameters start without CT-e, in environment 2, with supplier
    // 201 and without titles for outside payers; tests that need something else update them before
    // opening a screen. Invoice 801 belongs to loading list 7001, invoice 802 to none.
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (MOEDA_NACIONAL) VALUES (1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF, CODIGO_INDICE) VALUES (1, 'FRIGORIFICO UM', '60.701.190/0001-04', 'SAO PAULO', 'SP', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) VALUES (2, 'FRIGORIFICO DOIS', '11.111.111/0001-11', 'CAMPINAS', 'SP');
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'SAO PAULO', 'SP');
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 'FE');
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MG', 'MINAS GERAIS', 'FE');
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'BELO HORIZONTE', 'MG');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF, ENDERECO, NUMERO, INSCRICAO_ESTADUAL) VALUES (1, 'FRIGORIFICO UM', 1, '60701190000104', 'SAO PAULO', 'SP', 'ROD KM 4', '10', '110.1');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF) VALUES (101, 'ACOUGUE BOA CARNE', 1, '12.345.678/0001-95', 'BELO HORIZONTE', 'MG');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF) VALUES (102, 'FILIAL DOIS', 1, '11111111000111', 'CAMPINAS', 'SP');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF) VALUES (201, 'TRANSPORTES BOM', 1, '07.526.557/0001-00', 'SAO PAULO', 'SP');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (101, 'ACOUGUE BOA CARNE', 101);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (102, 'FILIAL DOIS', 102);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (201, 201, 'TRANSPORTES BOM');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (102, 102, 'FILIAL DOIS');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FORNECEDOR_FRETE, FORNECEDOR_TITULO_FRETE, UTILIZA_CTE, IDENTIFICACAO_AMBIENTE_CTE, ESPECIE_NOTA_FRETE, SERIE_NOTA_FRETE, GERAR_RECEBER_FRETE_TERCEIRO, ESPECIE_COBRANCA_FRETE, OBJETO_CUSTO_RECEBER_FRETE, EMPENHO_RECEBER_DE_FRETE, EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE) VALUES (1, 201, 201, 0, 2, 'CTRC', 'U', 0, 2, 11, 3101, 3102, 4101);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) VALUES ('00', 'TRIBUTADA INTEGRALMENTE', 0);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) VALUES ('20', 'COM REDUCAO DE BASE', 1);
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, RNTRC) VALUES (7, 'CAMINHAO BAU', 'KRV1A23', 'SP', '45879632');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, OPERACAO) VALUES (6353, 'SA', 'PRESTACAO DE SERVICO DE TRANSPORTE', 'S');
INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO, INCLUI_TITULO_PAGAR) VALUES (1, 'CARNE BOVINA', 'A', 0);
INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO, INCLUI_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR, CODIGO_EMPENHO_RECEBER, OBJETO_CUSTO_PAGAR, OBJETO_CUSTO_RECEBER) VALUES (2, 'SEBO', 'A', 1, 4101, 3101, 10, 11);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DUP', 'DUPLICATA');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, SEQUENCIAL_ESPECIE_TITULO) VALUES (2, 'CARTEIRA', 'CA', 3);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (10, 'LOGISTICA', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (11, 'COMERCIAL', 1);
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'FRETES RECEBIDOS', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3102, 'FRETES FORA', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4101, 'FRETES PAGOS', 1, '1', 1);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO) VALUES (801, 1, 12001, '1', 1000, 101, 'I');
UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 7001 WHERE SEQUENCIAL_NOTA_SAIDA = 801;
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO) VALUES (802, 1, 12002, '1', 2500.5, 101, 'I')
)");
    }
    void TearDown() override {
        // Checked before the base closes the fixture down: whatever a screen did, refusals and
        // failures included, it must have committed or rolled back by now. A transaction left open
        // would keep its locks against other workstations.
        EXPECT_FALSE(erp.Database().InTransaction());
        ErpTest::TearDown();
    }
    vcl::ScriptedUi& ui() { return erp.Ui(); }
    // The fixture's clock is fixed, so dates can be compared exactly; the printed forms show the
    // day as 02 03 2026. The time is cut off because due dates and filters work on whole days.
    static rtl::TDateTime Hoje() { return rtl::DateOf(testsupport::FixedNow()); }

    // The browse shown as the host's menu opens it; `acao` is the clerk.
    void Tela(const std::function<void(TF_Fretes_CTRC&)>& acao) {
        // Expectations inside a modal handler are silently skipped when the form does not open.
        // The flag turns that case into a failure.
        bool mostrada = false;
        ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) {
            mostrada = true;
            // An ASSERT inside acao returns from acao alone, so the close below still runs and the
            // modal loop ends. Expectations that must see the committed result belong after Tela.
            acao(f);
            ui().CloseForm(&f);
        });
        U_Fretes_CTRC::Abre();
        EXPECT_TRUE(mostrada);
    }
    // A bill stored through the browse's own insert statement, as its edit
    // screen saves it; the list is read again.
    void Cria(TF_Fretes_CTRC& f, const TFrete& b) {
        // The dataset caches its updates: Post puts the row in the cache, ApplyUpdates sends it
        // through the insert statement and CommitUpdates clears the cache. SITUACAO is not set
        // here, yet a new bill reads back as 'P', pending.
        db::TQuery& q = *f.Q_Fretes;
        q.Append();
        // The amounts agree with one another: the total is 1500, so the ICMS is rate x 15, for
        // instance 12 x 15 = 180 for 12 percent. With rate 0 the base is 0 as well, and the
        // printed form leaves base, rate and ICMS empty.
        auto set = [&](const char* c, const Variant& v) { q.FieldByName(c).SetValue(v); };
        set("ID_FRETE_CTRC", b.id);
        set("CODIGO_EMPRESA", 1.0);
        set("NUMERO_CTRC", b.numero);
        set("DATA_EMISSAO", Variant(Hoje()));
        set("QUEMPAGA", double(b.quemPaga));
        set("SITUACAO_CTE", std::string("D"));
        set("LIBERADO", 0.0);
        set("ALTERADO", 0.0);
        set("ID_ENTIDADE_REMETENTE", 1.0);
        set("ID_ENTIDADE_DESTINATARIO", b.destinatario);
        set("ID_CIDADE_COLETA", 1.0);
        set("ID_CIDADE_ENTREGA", 2.0);
        set("ID_NATUREZA_CARGA", b.natureza);
        set("CODIGO_NATUREZA_OPERACAO", 6353.0);
        set("SITUACAO_TRIBUTACAO_ICMS", std::string("00"));
        set("CODIGO_VEICULO", 7.0);
        set("VALOR_TOTAL", 1500.0);
        set("VALOR_SUBTOTAL", 1500.0);
        set("PESO_FRETE", 12000.0);
        set("ALIQUOTA", b.aliquota);
        set("BASE_CALCULO", b.aliquota > 0 ? 1500.0 : 0.0);
        set("VALOR_ICMS", b.aliquota * 15);
        set("PLACA", std::string("KRV1A23"));
        set("MARCA_VEICULO", std::string("VOLVO"));
        set("QTDE_VOLUMES", 40.0);
        set("ESPECIE", std::string("CAIXAS"));
        set("PESO_FATURA", 12000.0);
        set("TOTAL_FATURA", 25740.0);
        set("NOTA_SAIDA_TRANSPORTADA", 12001.0);
        // TFrete carries the consignee's address only; the entity is fixed at 101. Without an
        // address the bill has no consignee.
        if (!b.consignatario.empty()) set("ID_ENTIDADE_CONSIGNATARIO", 101.0);
        if (!b.consignatario.empty()) set("ENDERECO_CONSIGNATARIO", b.consignatario);
        if (!b.observacao.empty()) set("OBSERVACAO", b.observacao);
        if (b.notaSaida) set("SEQUENCIAL_NOTA_SAIDA", b.notaSaida);
        if (!b.serieTransportada.empty()) set("SERIE_NF_TRANSPORTADA", b.serieTransportada);
        // The flag and the property go together: the flag makes the sender a rural one, and
        // printing such a bill reads its property from the database.
        if (b.propriedadeRemetente) {
            set("PROPRIEDADE_RURAL_REMETENTE", 1.0);
            set("ID_PROPRIEDADE_REMETENTE", b.propriedadeRemetente);
        }
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
        // Reading the list again gives the rows their final order, on which the row numbers passed
        // to Seleciona rely. The bill shows here because the pending box is checked when the
        // browse opens.
        f.FiltrarTipo();
    }
    // The bill's transported invoice, as its invoice tab stores it.
    void Nota(double frete, double sequencial) {
        // Written directly and not through the invoice dialog, for tests that need a transported
        // invoice to exist, since a bill without one cannot be released for issue. Model 55 is the
        // NF-e.
        Exec("INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, SEQUENCIAL_NOTA_SAIDA)"
             " VALUES (KORVA_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :F, '55', :N)",
             {{"F", Variant(frete), false}, {"N", Variant(sequencial), false}});
    }
    // Picks the rows (0-based, in the list's order) as a clerk does.
    void Seleciona(TF_Fretes_CTRC& f, std::vector<int> linhas) {
        // The first click goes without Ctrl and so replaces an earlier selection; the others add
        // to it. The last row clicked becomes the current one, which decides the buttons' state,
        // so the order of linhas matters: {1, 0} and {0, 1} select the same bills but leave a
        // different row current.
        bool primeira = true;
        for (int l : linhas) {
            ui().ClickGridCell(f.DBGrid1, l, -1, primeira ? vcl::TShiftState{} : vcl::TShiftState{vcl::ssCtrl});
            primeira = false;
        }
    }
    // The manifest list prints straight to a file standing for its port.
    std::string PortaManifesto(TF_Fretes_CTRC& f) {
        // The browse has two printers: RDprint for the manifest list and RDprint1, used by Porta,
        // for the freight bill. An old file is removed first, or the output of an earlier print
        // could satisfy a search in a test whose own print wrote nothing.
        const std::string porta = testing::TempDir() + "manifestos.prn";
        std::remove(porta.c_str());
        f.RDprint->PortaComunicacao = porta;
        return porta;
    }
    // "&Imprime" prints straight to a file standing for the port.
    std::string Porta(TF_Fretes_CTRC& f) {
        const std::string porta = testing::TempDir() + "fretes.prn";
        std::remove(porta.c_str());
        f.RDprint1->PortaComunicacao = porta;
        return porta;
    }
    // The freight invoices and receivable titles the bills' generation left
    // and no cancellation took back.
    int Gerados() {
        // Invoices and titles are added up, so one bill released with a receivable counts 2. NVL
        // is needed because NULL <> 'C' is not true in SQL, and a row without a situation would
        // drop out of the count.
        return Scalar("SELECT (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"
                      "         WHERE ORIGEM = 'F' AND NVL(SITUACAO, ' ') <> 'C')"
                      " + (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NVL(SITUACAO, ' ') <> 'C') FROM DUAL")
            .AsInteger();
    }
    // The column text goes into the statement as it is, so a caller may pass an expression such as
    // NUMERO_CTRC || '-' || SERIE. A deleted bill yields null, which is why tests ask for
    // ID_FRETE_CTRC to learn whether a bill still exists. The identifier itself is bound as a
    // parameter.
    Variant Coluna(const char* coluna, double id) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :I",
                      {{"I", Variant(id), false}});
    }
    // To be called before the click that opens the preview, because the click does not return
    // until the preview is closed. The state of its print and setup buttons is recorded first, for
    // the expectations afterwards.
    void Preview() {
        ui().OnModal<rdprint::TRDprintPreview>("TRDprintPreview", [&](rdprint::TRDprintPreview& p) {
            previews.push_back({p.btImprimir->Enabled(), p.btSetup->Enabled()});
            ui().Click(p.btFechar);
        });
    }
    std::vector<std::pair<bool, bool>> previews;
    // A port whose folder does not exist: it cannot be opened.
    static std::string PortaSemPasta() { return testing::TempDir() + "sem_pasta/porta.prn"; }
    // A file that does not exist reads as an empty text, so an empty result covers both a print
    // that wrote nothing and one that never created the file.
    static std::string Conteudo(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Joins the logged messages for the failure output of an expectation, so that a wrong message
    // can be read at once instead of a bare false.
    std::string Mostrados() {
        std::string t;
        for (const std::string& m : ui().Texts()) t += m + " | ";
        return t;
    }
};

// ---- the list -------------------------------------------------------------------------

TEST_F(Fretes, SituationBoxesFilterTheListAndACleardBoxMatchesNothing) {
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Cria(f, {2, 502, 0, 1});
        Cria(f, {3, 503});
        Porta(f);
        Seleciona(f, {1});
        ui().Click(f.B_Print);  // 502 is paid by the company itself: no titles asked
        // The counts follow the boxes. Of three bills one was printed, and at first only the
        // pending box is checked, so 2 remain. Adding the printed box gives 3, taking the pending
        // box away leaves bill 502, and with no box checked the list is empty rather than
        // unfiltered.
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 2);
        ui().Click(f.cbImpressos);
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 3);
        ui().Click(f.cbPendentes);
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 1);
        EXPECT_EQ(f.Q_Fretes->FieldByName("NUMERO_CTRC").AsInteger(), 502);
        ui().Click(f.cbImpressos);
        EXPECT_TRUE(f.Q_Fretes->IsEmpty());
        // Leaving the start date does not filter; leaving the end date does.
        ui().Click(f.cbPendentes);
        // The start date is moved to tomorrow, which excludes all bills of today. Leaving that
        // field must still show two rows; the list becomes empty when the end date is left,
        // because that exit applies both dates.
        f.DedureDateTimeEdit1->SetDate(Hoje() + 1);
        ui().Focus(f.DedureDateTimeEdit1);
        ui().Focus(f.DBGrid1);
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 2);
        ui().Focus(f.DedureDateTimeEdit2);
        ui().Focus(f.DBGrid1);
        EXPECT_TRUE(f.Q_Fretes->IsEmpty());
    });
}

// The invoiced-notes dialog's way in: its own company, period, boxes and
// loading-list filter survive the show.
TEST_F(Fretes, ACallerPreparedListKeepsItsLoadingListCompanyAndPeriod) {
    // Bill 501 hangs on invoice 801, which belongs to loading list 7001; bill 502 has no invoice.
    // The prepared list must therefore show 501 alone, although both bills match the company, the
    // period and the boxes.
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501, 0, 101, 1, 0, "", "", 801});
        Cria(f, {2, 502, 0});
    });
    bool visto = false;
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) {
        visto = true;
        EXPECT_EQ(f.DedureDateTimeEdit1->Date(), Hoje() - 5);
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 1);
        EXPECT_EQ(f.Q_Fretes->FieldByName("NUMERO_CTRC").AsInteger(), 501);
        ui().CloseForm(&f);
    });
    ui().Act([&] {
        // This path prepares the form before it is shown and does not go through Abre. The global
        // variable receives the form because the program's code reaches the browse through it.
        auto* f = vcl::CreateForm<TF_Fretes_CTRC>(nullptr, F_Fretes_CTRC);
        f->editar_frete = true;
        // The extra condition goes into the SQL before FiltrarTipo opens the query, and its
        // parameter needs a type and a value by then. If the show reset the SQL, the boxes or the
        // dates, the handler above would see two rows or another start date.
        f->Q_Fretes->SQL().Add("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
        f->Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO").DataType = db::ftFloat;
        f->Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(7001);
        f->DBLookupComboBox1->SetKeyValue(Variant(1.0));
        f->DedureDateTimeEdit1->SetDate(Hoje() - 5);
        f->DedureDateTimeEdit2->SetDate(Hoje());
        for (vcl::TCheckBox* c : {f->cbPendentes, f->cbImpressos, f->cbCancelados}) c->SetChecked(true);
        f->FiltrarTipo();
        f->ShowModal();
        // Frees the form and clears the global pointer in one step, so nothing later reaches a
        // freed browse through it.
        rtl::TComponent::FreeAndNil(F_Fretes_CTRC);
    });
    EXPECT_TRUE(visto);
}

// Buttons by the company's CT-e use and environment, for each situation.
TEST_F(Fretes, ButtonsFollowTheSituationAndTheCteEnvironment) {
    struct Caso {
        int cte, ambiente;
        const char* situacao;
        bool imprime, visualiza, cancela, libera, manifesto, exclui, emissao;
    };
    // With the CT-e in environment 1 the expected states differ from the others: "visualise",
    // cancel, back to pending and both manifest buttons stay disabled even for a printed bill,
    // while the print button stays enabled. Environment 2 behaves alike with and without CT-e,
    // apart from the visibility of the release button.
    const Caso casos[] = {
        {0, 2, "P", true, true, false, false, false, true, true},
        {0, 2, "I", false, true, true, true, true, false, true},
        {0, 2, "C", false, true, false, true, false, false, true},
        {1, 2, "P", true, true, false, false, false, true, true},
        {1, 2, "I", false, true, true, true, true, false, true},
        // Production leaves "&Imprime" as the screen made it.
        {1, 1, "P", true, false, false, false, false, true, true},
        {1, 1, "I", true, false, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.cte) + "/" + std::to_string(c.ambiente) + " " + c.situacao);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        // The situation is reached with the real buttons, and those work only under the
        // configuration without CT-e. The case's own configuration is therefore set after this
        // first visit, and the browse is opened a second time to read it.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 2");
        Tela([&](TF_Fretes_CTRC& f) {
            Cria(f, {1, 501, 0});
            Porta(f);
            ui().Click(f.cbImpressos);
            ui().Click(f.cbCancelados);
            // Clicking a box reads the list again and drops the selection, so the row is picked
            // after the boxes, and once more after the print.
            Seleciona(f, {0});
            if (std::string(c.situacao) != "P") ui().Click(f.B_Print);
            if (std::string(c.situacao) == "C") {
                Seleciona(f, {0});
                ui().AnswerTo("Cancelar o CTRC", vcl::mrYes);
                ui().Click(f.B_Cancela);
            }
        });
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = :C, IDENTIFICACAO_AMBIENTE_CTE = :A",
             {{"C", Variant(double(c.cte)), false}, {"A", Variant(double(c.ambiente)), false}});
        Tela([&](TF_Fretes_CTRC& f) {
            ui().Click(f.cbImpressos);
            ui().Click(f.cbCancelados);
            // An ASSERT, because the button states below mean nothing when the current bill is in
            // another situation.
            ASSERT_EQ(f.Q_Fretes->FieldByName("SITUACAO").AsString(), c.situacao);
            EXPECT_EQ(f.B_Print->Enabled(), c.imprime);
            EXPECT_EQ(f.B_Visualiza->Enabled(), c.visualiza);
            EXPECT_EQ(f.B_Cancela->Enabled(), c.cancela);
            EXPECT_EQ(f.B_Libera->Enabled(), c.libera);
            EXPECT_EQ(f.SpeedButton1->Enabled(), c.manifesto);
            EXPECT_EQ(f.SpeedButton2->Enabled(), c.manifesto);
            EXPECT_EQ(f.B_Exclui->Enabled(), c.exclui);
            // Visibility follows the use of CT-e alone, whereas the enabled state is set even
            // while the button is hidden. The two are thus checked separately.
            EXPECT_EQ(f.b_liberar_emissao->Visible(), c.cte == 1);
            EXPECT_EQ(f.b_liberar_emissao->Enabled(), c.emissao);
            EXPECT_EQ(f.b_liberar_emissao->Caption(), "Libera&r p/ Emissão");
        });
    }
}

// ---- titles and generation ---------------------------------------------------------------

// G (intra-group), T (outside payer), C (configured): whether the dialog
// shows and what the package receives. A cargo nature without payable
// title (1) hides the payable group, and nothing of it reaches the package.
TEST_F(Fretes, TitleDecisionAsksTheDialogAndPassesItsDataToEveryBill) {
    // The fields up to natureza set the case up; dialogo, receber and pagar are the expected
    // outcome. Two bills go through each case, so the expected row counts are 0 or 2.
    struct Caso {
        const char* nome;
        int quemPaga;
        double destinatario;
        int terceiro, configurado;
        double natureza;
        bool dialogo, receber, pagar;
    };
    // In "configured" the recipient is an outside customer: the dialog opens and the payable is
    // made, but no receivable is stored, even though the layout test shows the receivable group
    // visible for the same settings. A receivable needs the outside payer setting or an
    // intra-group recipient.
    const Caso casos[] = {
        {"none", 0, 101, 0, 0, 1, false, false, false},
        {"outside payer", 1, 101, 1, 0, 1, true, true, false},
        {"configured", 1, 101, 0, 1, 2, true, false, true},
        {"configured, nature without payable", 1, 101, 0, 1, 1, true, false, false},
        {"intra-group and configured", 1, 102, 0, 1, 2, true, true, true},
        {"intra-group, nature without payable", 1, 102, 0, 1, 1, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database and the same bill numbers. The counts below run over whole
        // tables, so bills, titles and entry invoices of the case before have to go first.
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER");
        Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        // The intra-group condition comes from the supplier: it is set to 102 exactly when the
        // recipient is 102. With 201 the bill is an ordinary one, sent to an outside customer.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = :T, FORNECEDOR_TITULO_FRETE = :F",
             {{"T", Variant(double(c.terceiro)), false}, {"F", Variant(c.destinatario == 102 ? 102.0 : 201.0), false}});
        Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = :C", {{"C", Variant(double(c.configurado)), false}});
        // Counts openings, not bills: one dialog must serve the whole selection, so the expected
        // value is 1 for two bills.
        int dialogos = 0;
        ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) {
            ++dialogos;
            // The two sides get different texts and different due dates, 7 and 9 days ahead, so
            // that data swapped between receivable and payable would show in the stored rows.
            t.Edit1->SetText("10");
            t.Memo1->SetText("PAGAR");
            t.Memo2->SetText("RECEBER");
            t.Vencimento_Receber->SetDate(Hoje() + 7);
            t.Vencimento_Pagar->SetDate(Hoje() + 9);
            ui().AnswerAlways("Data Inválida", vcl::mrOk);
            ui().Click(t.B_OK);
        });
        Tela([&](TF_Fretes_CTRC& f) {
            Cria(f, {1, 501, c.quemPaga, c.destinatario, c.natureza});
            Cria(f, {2, 502, c.quemPaga, c.destinatario, c.natureza});
            Porta(f);
            Seleciona(f, {0, 1});
            ui().Click(f.B_Print);
        });
        EXPECT_EQ(dialogos, c.dialogo ? 1 : 0);
        // An entry invoice of species CTRC goes with the payable title, one for each bill. Where
        // no payable is due there must be none.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE ESPECIE = 'CTRC'").AsInteger(),
                  c.pagar ? 2 : 0);
        EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "I");
        EXPECT_EQ(Coluna("SITUACAO", 2).AsString(), "I");
        // The freight invoice is generated even in the case without titles. The second bill is
        // asked, which also shows that generation did not stop after the first one.
        EXPECT_FALSE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 2).IsNull());
        // The last two columns are counts that should be 1: the open-titles view must find the
        // title under the bill's own company, and the title's species must be the one its
        // collection kind names. A title failing either would exist in the table but be absent
        // from a browse.
        const auto receber = Rows(
            "SELECT ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, OBSERVACAO, CODIGO_OBJETO_CUSTO,"
            "       (SELECT COUNT(*) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO V"
            "         WHERE V.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
            "           AND V.CODIGO_EMPRESA_LOCAL = T.CODIGO_EMPRESA),"
            "       (SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA EC WHERE EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
            "           AND EC.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO)"
            "  FROM KORVA_FIN.TITULO_RECEBER T ORDER BY SEQUENCIAL_TITULO_RECEBER");
        ASSERT_EQ(receber.size(), c.receber ? 2u : 0u);
        for (const auto& r : receber) {
            EXPECT_EQ(r[0].AsInteger(), 2);
            EXPECT_EQ(rtl::DateOf(r[1].AsDateTime()), Hoje() + 7);
            EXPECT_EQ(r[2].AsString(), "RECEBER");
            EXPECT_EQ(r[3].AsInteger(), 11);
            EXPECT_EQ(r[4].AsInteger(), 1) << "listed for settlement under the bill's company";
            EXPECT_EQ(r[5].AsInteger(), 1) << "the collection kind's species, as the browse lists it";
        }
        // NVL2 yields 1 for a filled column and 0 for a null one, so the sum is 3 exactly when
        // local company, species and currency index are all present.
        const auto pagar = Rows("SELECT DATA_VENCIMENTO, OBSERVACAO, CODIGO_OBJETO_CUSTO, CODIGO_FORNECEDOR,"
                                " NVL2(CODIGO_EMPRESA_LOCAL, 1, 0) + NVL2(SEQUENCIAL_ESPECIE_TITULO, 1, 0)"
                                " + NVL2(CODIGO_INDICE, 1, 0)"
                                " FROM KORVA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR");
        ASSERT_EQ(pagar.size(), c.pagar ? 2u : 0u);
        for (const auto& p : pagar) {
            EXPECT_EQ(rtl::DateOf(p[0].AsDateTime()), Hoje() + 9);
            EXPECT_EQ(p[1].AsString(), "PAGAR");
            EXPECT_EQ(p[2].AsInteger(), 10);
            // the payables browse lists a title by its local company, species and currency
            EXPECT_EQ(p[4].AsInteger(), 3);
        }
        // the titles draw on the sequence the module's own titles take
        if (c.pagar) {
            // If the package numbered its titles in some other way, the sequence would lag behind
            // the highest title, and the next title made by the payables module would collide with
            // one of these.
            EXPECT_GT(Scalar("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").AsFloat(),
                      Scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR").AsFloat());
        }
    }
}

TEST_F(Fretes, CancelledDialogOrMissingSupplierGeneratesNothing) {
    // Titles for outside payers are switched on so that the default bill, whose payer is 1, opens
    // the dialog at all.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = 1");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo",
                                        [&](TF_Fretes_CTRC_Titulo& t) { ui().Click(t.B_Cancela); });
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        // Nothing is selected yet. The message has to come before the dialog and before any
        // generation.
        ui().Click(f.B_Print);
        EXPECT_TRUE(ui().Shown("ATENÇÃO: É necessário selecionar o(s) frete(s) !"));
        Seleciona(f, {0});
        ui().Click(f.B_Print);
        EXPECT_TRUE(ui().Shown("Processo Cancelado!\rO frete não será impresso."));
        // A species cleared in the dialog stops the print too.
        ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) {
            // Edit3 holds the collection species, which the parameters propose as 2. Emptying it
            // and pressing OK must be caught as incomplete data and not reach the package.
            t.Edit3->SetText("");
            ui().Click(t.B_OK);
        });
        ui().Click(f.B_Print);
        EXPECT_TRUE(ui().Shown("Dados para o Titulo a Receber não informados!\rO frete não será impresso."));
    });
    EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "P");
    // Now the dialog is out of the way and the supplier is gone, so the refusal comes from the
    // generation step itself, after the clerk has already asked for the print.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = NULL, GERAR_RECEBER_FRETE_TERCEIRO = 0");
    Tela([&](TF_Fretes_CTRC& f) {
        // The stopped generation stops the print: an ungenerated bill must
        // not come out as if done.
        const std::string porta = Porta(f);
        Seleciona(f, {0});
        ui().Click(f.B_Print);
        EXPECT_TRUE(ui().Shown("Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> "
                               "Entrada - CTRC"));
        EXPECT_EQ(ui().Last()->caption, "Atenção");
        // Three signs that nothing went out: no job was begun, the port's file is empty, and
        // further down the bill is still pending without a freight invoice.
        EXPECT_FALSE(f.RDprint1->Job());
        EXPECT_TRUE(Conteudo(porta).empty());
    });
    EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "P");
    EXPECT_TRUE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 1).IsNull());
}

// The package's stand-ins on the rows the browse made: generate, back to
// pending (undo), cancel; a second generation of a generated bill fails.
TEST_F(Fretes, PrintBackToPendingAndCancelRunThePackageOnTheirRows) {
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501, 0});
        Cria(f, {2, 502, 0});
        Porta(f);
        Seleciona(f, {0, 1});
        Preview();
        ui().Click(f.B_Visualiza);
        ASSERT_EQ(previews.size(), 1u);
        // The pair is the preview's print button and setup button. Printing is disabled there
        // because the preview generates nothing: a bill put on paper from it would have neither
        // invoice nor titles.
        EXPECT_EQ(previews[0], std::make_pair(false, true));
        EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "P");
        EXPECT_TRUE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 1).IsNull());
        // The port is prepared again so that the file read below holds the real print alone.
        const std::string porta = Porta(f);
        Seleciona(f, {0, 1});
        ui().Click(f.B_Print);
        // The form printer gets the custom model's codes: initialise, 8 and
        // 6 lines per inch around the observation, the page feed.
        std::ifstream in(porta, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* codigo : {"\x1b\x40", "\x1b\x30", "\x1b\x32", "\x0c"})
            EXPECT_NE(bytes.find(codigo), std::string::npos) << int(codigo[1]);
        ui().Click(f.cbImpressos);
        ui().Click(f.cbCancelados);
    });
    // The number is kept before the undo, which empties the bill's column; without it the deleted
    // invoice could no longer be looked up.
    const Variant nota = Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 1);
    ASSERT_FALSE(nota.IsNull());
    EXPECT_EQ(Scalar("SELECT ESPECIE || '/' || SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                     {{"N", nota, false}})
                  .AsString(),
              "CTRC/U");
    // Called directly, past the screen's own checks. The package itself must refuse a bill that
    // already has its invoice, or a second run would bill the freight twice.
    EXPECT_THROW(Exec("BEGIN KORVA_PEC.PKG_FRETE_CTRC.GERA_NOTA(1, 0, '', SYSDATE, 0, '0', SYSDATE, '', '0', 0); END;"),
                 std::exception);
    Tela([&](TF_Fretes_CTRC& f) {
        ui().Click(f.cbImpressos);
        // With pending and printed bills both shown, row 0 is bill 1 and row 1 is bill 2. Bill 1
        // goes back to pending and bill 2 is cancelled, one step after the other on the same list.
        Seleciona(f, {0});
        ui().AnswerTo("Situação Pendente", vcl::mrYes);
        ui().Click(f.B_Libera);
        Seleciona(f, {1});
        ui().AnswerTo("Cancelar o CTRC", vcl::mrYes);
        ui().Click(f.B_Cancela);
    });
    // The two ways back differ in what they leave. Back to pending deletes the freight invoice,
    // clears the link and marks the bill as changed. The cancellation keeps both the link and the
    // invoice, sets their situation to C and records the user.
    EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "P");
    EXPECT_EQ(Coluna("ALTERADO", 1).AsInteger(), 1);
    EXPECT_TRUE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 1).IsNull());
    EXPECT_TRUE(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota, false}})
                    .AsInteger() == 0);
    EXPECT_EQ(Coluna("SITUACAO", 2).AsString(), "C");
    EXPECT_EQ(Coluna("USUARIO_CANCELAMENTO", 2).AsString(), "KORVA");
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                     {{"N", Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 2), false}})
                  .AsString(),
              "C");
}

// Money already on a generated bill's titles: back to pending is refused
// with everything in place; the cancellation cancels the receivable and
// removes the payable nothing was received or paid on, and leaves a title
// with its receipt or payment open, for the clerk to settle. A payment a
// reversal undid still stands on the title and holds it the same way.
TEST_F(Fretes, ReceivedOrPaidTitlesStopTheUndoAndOutliveTheCancellation) {
    // Supplier 102 makes the bills intra-group and the second setting asks for titles, so with
    // cargo nature 2 a bill gets one receivable and one payable. Both are needed to test each side
    // on its own.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = 0, FORNECEDOR_TITULO_FRETE = 102");
    Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) {
        t.Edit1->SetText("10");
        ui().AnswerAlways("Data Inválida", vcl::mrOk);
        ui().Click(t.B_OK);
    });
    // Both lookups join through the invoice numbers held by the bill. A bill put back to pending
    // has lost those numbers and would return no rows, so a size of 1 proves that link and title
    // are both still there.
    auto receber = [&](double bill) {
        return Rows("SELECT T.SITUACAO, NVL(T.VALOR_RECEBIDO, 0) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_PEC.FRETE_CTRC F"
                    " WHERE F.ID_FRETE_CTRC = :I AND T.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA_FRETE",
                    {{"I", Variant(bill), false}});
    };
    auto pagar = [&](double bill) {
        return Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR T, KORVA_PEC.FRETE_CTRC F"
                      " WHERE F.ID_FRETE_CTRC = :I AND T.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA",
                      {{"I", Variant(bill), false}})
            .AsInteger();
    };
    auto titulo = [&](const char* sql, double bill) {
        return Scalar(sql, {{"I", Variant(bill), false}});
    };
    // These statements return the title's key rather than its state; the receipt and payment rows
    // inserted below have to refer to it.
    const char* const doReceber =
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER T, KORVA_PEC.FRETE_CTRC F"
        " WHERE F.ID_FRETE_CTRC = :I AND T.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA_FRETE";
    const char* const doPagar =
        "SELECT T.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR T, KORVA_PEC.FRETE_CTRC F"
        " WHERE F.ID_FRETE_CTRC = :I AND T.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA";
    Tela([&](TF_Fretes_CTRC& f) {
        // a cargo nature with payable titles
        for (double i : {1, 2, 3, 4}) Cria(f, {i, 500 + i, 1, 102, 2});
        Porta(f);
        Seleciona(f, {0, 1, 2, 3});
        ui().Click(f.B_Print);
        ui().Click(f.cbImpressos);
        ui().Click(f.cbPendentes);
        // The row numbers used further down assume that exactly these four printed bills are
        // listed, in the order of their numbers.
        ASSERT_EQ(f.Q_Fretes->RecordCount(), 4);
        // bill 1's receivable received in part, bill 2's payable paid in
        // part, bill 4's paid and the payment reversed
        Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
             " VALOR_LIQUIDO, DATA) VALUES (:T, 1, 100, 100, TRUNC(SYSDATE))",
             {{"T", titulo(doReceber, 1), false}});
        // The bank movement is inserted before the payments because both of them refer to it by
        // number. Payment 7 goes to bill 2 and payment 8 to bill 4, and the reversal then names
        // payment 8. Bill 3 is left untouched as the plain case.
        Exec("INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
             " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR) VALUES (7, 1, 'CHQ', 'DOC7', SYSDATE, 100)");
        Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
             " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (7, :T, 7, SYSDATE, 100, 100)",
             {{"T", titulo(doPagar, 2), false}});
        Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
             " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (8, :T, 7, SYSDATE, 100, 100)",
             {{"T", titulo(doPagar, 4), false}});
        Exec("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_PAGAMENTO_TITULO)"
             " VALUES (1, 8)");
        struct Caso {
            int linha;
            double bill;
            const char* recusa;
        };
        // The rows are bill number minus one. Bill 3 is not in the list because nothing stands
        // against putting it back; it serves the cancellation further down.
        for (const Caso& c : {Caso{0, 1, "O frete 501 tem título recebido: o faturamento não pode ser desfeito."},
                              Caso{1, 2, "O frete 502 tem título pago: o faturamento não pode ser desfeito."},
                              Caso{3, 4, "O frete 504 tem título pago: o faturamento não pode ser desfeito."}}) {
            SCOPED_TRACE(c.bill);
            Seleciona(f, {c.linha});
            ASSERT_EQ(f.Q_Fretes->FieldByName("ID_FRETE_CTRC").AsFloat(), c.bill);
            // The log is cleared each time, so the message found afterwards belongs to this bill
            // and not to the one before.
            ui().ClearLog();
            ui().AnswerTo("Situação Pendente", vcl::mrYes);
            ui().Click(f.B_Libera);
            EXPECT_TRUE(ui().Shown(c.recusa)) << Mostrados();
            // The refusal must come before anything is undone: situation, both invoice links and
            // both titles are compared, since a half-finished undo would leave a title without its
            // invoice.
            EXPECT_EQ(Coluna("SITUACAO", c.bill).AsString(), "I");
            EXPECT_FALSE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", c.bill).IsNull());
            EXPECT_FALSE(Coluna("SEQUENCIAL_NOTA_ENTRADA", c.bill).IsNull());
            EXPECT_EQ(receber(c.bill).size(), 1u);
            EXPECT_EQ(pagar(c.bill), 1);
        }
        // All four are cancelled in one go, mixing bills with and without money on their titles.
        // Unlike the way back to pending, the cancellation is not refused; it skips the titles
        // that are held.
        Seleciona(f, {0, 1, 2, 3});
        ui().AnswerTo("Cancelar o CTRC", vcl::mrYes);
        ui().Click(f.B_Cancela);
    });
    // Expected state per bill: the receivable's situation, the amount received on it and the
    // number of payable titles left. Bill 1 keeps its receivable open at 100 and loses its
    // payable; bills 2 and 4 have the receivable cancelled and the payable kept; bill 3 keeps no
    // live title.
    struct Depois {
        double bill;
        const char* receber;
        double recebido;
        int pagar;
    };
    for (const Depois& d :
         {Depois{1, "A", 100, 0}, Depois{2, "C", 0, 1}, Depois{3, "C", 0, 0}, Depois{4, "C", 0, 1}}) {
        SCOPED_TRACE(d.bill);
        EXPECT_EQ(Coluna("SITUACAO", d.bill).AsString(), "C");
        const auto r = receber(d.bill);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0].AsString(), d.receber);
        // The test inserted a receipt row and did not touch the title, so the 100 read here was
        // carried to the title by the database.
        EXPECT_EQ(r[0][1].AsFloat(), d.recebido);
        EXPECT_EQ(pagar(d.bill), d.pagar);
    }
    // Both payment rows survive, the reversed one included; cancelling a freight bill must not
    // erase payments.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO").AsInteger(), 2);
}

// A configured print routine the module does not export: the bills are
// generated and printed before the message.
TEST_F(Fretes, UnknownConfiguredPrintRoutineGivesItsMessageAfterTheGeneration) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CTRC = 'ex_impressao_ctrc_inexistente'");
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501, 0});
        Seleciona(f, {0});
        ui().Click(f.B_Print);
        EXPECT_TRUE(ui().Shown(
            "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
        // The message is not followed by the built-in form: no job exists on that printer, so the
        // clerk does not get paper from a routine other than the configured one.
        EXPECT_FALSE(f.RDprint1->Job());
        // The list is not read again: the bill still shows pending, but
        // the printed bill keeps its invoice and titles.
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        // The delete button is still enabled, because the row in memory says pending. The refusal
        // must therefore come from the stored situation, which is already I.
        ui().Click(f.B_Exclui);
        EXPECT_TRUE(ui().Shown("Nenhum frete foi excluído."));
    });
    EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "I");
}

TEST_F(Fretes, DeleteIsRefusedWholeWhenASelectedBillIsNotPending) {
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501, 0});
        Cria(f, {2, 502, 0});
        Porta(f);
        Seleciona(f, {1});
        ui().Click(f.B_Print);
        ui().Click(f.cbImpressos);
        // Bill 502 is clicked first and the pending 501 last, so 501 is current and the button is
        // enabled. The check has to run over the whole selection, not over the current row.
        Seleciona(f, {1, 0});
        ui().Click(f.B_Exclui);  // the current row is pending, the other printed
        EXPECT_TRUE(ui().Shown("Nenhum frete foi excluído."));
        // The same pending bill chosen alone is deleted, which shows that the refusal above was
        // due to its company and not to the bill itself.
        Seleciona(f, {0});
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(f.B_Exclui);
    });
    EXPECT_TRUE(Coluna("ID_FRETE_CTRC", 1).IsNull());
    EXPECT_FALSE(Coluna("ID_FRETE_CTRC", 2).IsNull());
}

// Only printed bills are cancelled: a selection holding a pending bill, one
// released for issue with its invoice and titles, or one already cancelled,
// is refused whole, whichever row is current, and nothing is cancelled.
TEST_F(Fretes, CancelIsRefusedWholeWhenASelectedBillIsNotPrinted) {
    // Releasing for issue needs the CT-e switched on, and the default payer needs the second
    // setting for titles to be made. Environment 2 is kept, in which a printed bill can still be
    // cancelled.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, GERAR_RECEBER_FRETE_TERCEIRO = 1");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) { ui().Click(t.B_OK); });
    // The situations of the three bills in one text: 'PIC' reads as bill 1 pending, bill 2 printed
    // and bill 3 cancelled.
    auto situacoes = [&] {
        std::string s;
        for (double id : {1, 2, 3}) s += Coluna("SITUACAO", id).AsString();
        return s;
    };
    Tela([&](TF_Fretes_CTRC& f) {
        for (double i : {1, 2, 3}) Cria(f, {i, 500 + i});
        // Bill 1 alone gets a transported invoice, because it alone is released; a release without
        // one is refused.
        Nota(1, 801);
        Porta(f);
        Seleciona(f, {0});
        ui().Click(f.b_liberar_emissao);
        Seleciona(f, {1, 2});
        ui().Click(f.B_Print);
        ui().Click(f.cbImpressos);
        ui().Click(f.cbCancelados);
        Seleciona(f, {2});
        ui().AnswerAlways("Cancelar o CTRC", vcl::mrYes);
        ui().Click(f.B_Cancela);
        ASSERT_EQ(situacoes(), "PIC");
        ASSERT_EQ(Coluna("LIBERADO", 1).AsInteger(), 1);
        // The count is taken after the preparation. Bill 1 is still pending but already has an
        // invoice and a title, and a partly executed cancellation would lower this number.
        const int antes = Gerados();
        ASSERT_GT(antes, 0);
        struct Caso {
            std::vector<int> linhas;  // the last one current, printed
            const char* recusa;
        };
        const Caso casos[] = {
            {{0, 1}, "Não é possível cancelar o CTRC 501, pois ele não está impresso!\rNenhum frete foi cancelado."},
            {{2, 1}, "Não é possível cancelar o CTRC 503, pois ele já está cancelado!\rNenhum frete foi cancelado."},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.recusa);
            Seleciona(f, c.linhas);
            // The printed bill 502 is current in both cases, so the button is enabled. The refusal
            // is thus shown to come from the check of the selection.
            ASSERT_TRUE(f.B_Cancela->Enabled());
            ui().Click(f.B_Cancela);
            EXPECT_TRUE(ui().Shown(c.recusa));
            EXPECT_EQ(situacoes(), "PIC");
            EXPECT_EQ(Gerados(), antes);
        }
        // The printed bill alone goes through, so only the middle letter changes and the result is
        // 'PCC'.
        Seleciona(f, {1});
        ui().Click(f.B_Cancela);
    });
    EXPECT_EQ(situacoes(), "PCC");
}

// Several pending bills deleted at once: each is deleted and committed on its
// own, and the list keeps none of them.
TEST_F(Fretes, DeletingSeveralPendingBillsDeletesEachAndTheListKeepsNone) {
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501, 0});
        Cria(f, {2, 502, 0});
        Cria(f, {3, 503, 0});
        // The rows chosen are not neighbours. Deleting the first one moves the others up, so a
        // loop working with row numbers would hit the wrong bill or run past the end; bill 502
        // must be the one that is left.
        Seleciona(f, {0, 2});
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(f.B_Exclui);
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 1);
        EXPECT_FALSE(f.Q_Fretes->Locate("ID_FRETE_CTRC", rtl::Variant(1.0)));
        EXPECT_FALSE(f.Q_Fretes->Locate("ID_FRETE_CTRC", rtl::Variant(3.0)));
    });
    EXPECT_TRUE(Coluna("ID_FRETE_CTRC", 1).IsNull());
    EXPECT_FALSE(Coluna("ID_FRETE_CTRC", 2).IsNull());
    EXPECT_TRUE(Coluna("ID_FRETE_CTRC", 3).IsNull());
}

// A bill released for issue is still pending but has its invoice and titles:
// the delete refuses it until the release for change undoes them.
TEST_F(Fretes, DeleteIsRefusedForABillReleasedForIssueUntilReleasedForChange) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, GERAR_RECEBER_FRETE_TERCEIRO = 1");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) { ui().Click(t.B_OK); });
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Nota(1, 801);
        Seleciona(f, {0});
        ui().Click(f.b_liberar_emissao);
        // Two means one freight invoice and one receivable, both made by the release, while the
        // situation asserted next is still P. The situation alone therefore cannot decide whether
        // a bill may be deleted.
        ASSERT_EQ(Gerados(), 2);
        ASSERT_EQ(Coluna("SITUACAO", 1).AsString(), "P");
        Seleciona(f, {0});
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(f.B_Exclui);
        EXPECT_TRUE(ui().Shown("Não é possível excluir o CTRC 501, pois ele está liberado para emissão!"));
        EXPECT_FALSE(Coluna("ID_FRETE_CTRC", 1).IsNull());
        EXPECT_EQ(Gerados(), 2);
        Seleciona(f, {0});
        ui().AnswerTo("alteração ???", vcl::mrYes);
        ui().Click(f.b_liberar_emissao);
        // The release for change removed the invoice and the title, and from here on the bill is
        // an ordinary pending one that can be deleted.
        ASSERT_EQ(Gerados(), 0);
        Seleciona(f, {0});
        ui().Click(f.B_Exclui);
    });
    EXPECT_TRUE(Coluna("ID_FRETE_CTRC", 1).IsNull());
}

// Release for issue marks every generated bill, its titles due on the date
// the dialog proposed; release for change stops at an authorised CT-e, the
// earlier bills already back to pending.
TEST_F(Fretes, ReleaseForIssueAndForChange) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, GERAR_RECEBER_FRETE_TERCEIRO = 1");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) { ui().Click(t.B_OK); });
    Tela([&](TF_Fretes_CTRC& f) {
        for (double i : {1, 2, 3}) Cria(f, {i, 500 + i});
        Seleciona(f, {0});
        // The first attempt comes before any transported invoice exists and must be refused. The
        // invoices are added afterwards; the three bills may share invoice 801.
        ui().Click(f.b_liberar_emissao);
        EXPECT_TRUE(ui().Shown("pois não há notas transportadas cadastradas!"));
        for (double i : {1, 2, 3}) Nota(i, 801);
        Seleciona(f, {0, 1, 2});
        ui().Click(f.b_liberar_emissao);
    });
    // Released is a state of its own: LIBERADO is 1 and the freight invoice exists, but the
    // situation stays P and the CT-e situation stays D until the document is handled elsewhere.
    for (double i : {1, 2, 3}) {
        EXPECT_EQ(Coluna("LIBERADO", i).AsInteger(), 1) << i;
        EXPECT_EQ(Coluna("SITUACAO_CTE", i).AsString(), "D") << i;
        EXPECT_EQ(Coluna("SITUACAO", i).AsString(), "P") << i;
        EXPECT_FALSE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", i).IsNull()) << i;
    }
    // The dialog proposed the server's date and the clerk kept it.
    const auto receber = Rows("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER");
    ASSERT_EQ(receber.size(), 3u);
    for (const auto& r : receber) EXPECT_EQ(rtl::DateOf(r[0].AsDateTime()), Hoje());
    // The fiscal-document manager authorised the second bill's CT-e.
    Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO_CTE = 'A' WHERE ID_FRETE_CTRC = 2");
    Tela([&](TF_Fretes_CTRC& f) {
        // The same button now offers the opposite step, since the current bill is already
        // released. Its caption is the only sign of which way a click will go.
        EXPECT_EQ(f.b_liberar_emissao->Caption(), "Libera&r p/ Alteração");
        Seleciona(f, {0, 1, 2});
        ui().AnswerTo("alteração ???", vcl::mrYes);
        ui().Click(f.b_liberar_emissao);
        EXPECT_TRUE(ui().Shown("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"));
    });
    // The bills are handled in list order. The first is undone before the second stops the run,
    // and the third is not reached, so 1 ends at 0 while 2 and 3 keep their release. The work done
    // before the stop is not taken back.
    EXPECT_EQ(Coluna("LIBERADO", 1).AsInteger(), 0);
    EXPECT_TRUE(Coluna("SEQUENCIAL_NOTA_SAIDA_FRETE", 1).IsNull());
    EXPECT_EQ(Coluna("LIBERADO", 2).AsInteger(), 1);
    EXPECT_EQ(Coluna("LIBERADO", 3).AsInteger(), 1);
}

// ---- the title dialog ------------------------------------------------------------------

TEST_F(Fretes, TitleDialogLayoutFixedCodesAndDueDates) {
    // The form's height depends on the groups shown: 399 with both, 242 or 239 with one. The
    // caption of the payable group changes to "Nota de Entrada" when an intra-group bill needs the
    // entry invoice without the configured titles.
    struct Caso {
        const char* nome;
        int configurado, terceiro;
        double natureza, destinatario;
        int altura;
        bool pagar, receber;
        const char* grupo;
    };
    // The last row has both settings on, and the outside payer's layout wins over the configured
    // one: the payable group is hidden although cargo nature 2 has a payable title.
    const Caso casos[] = {
        {"configured, nature with payable", 1, 0, 2, 101, 399, true, true, "Título a Pagar"},
        {"configured, nature without payable", 1, 0, 1, 101, 242, false, true, "Título a Pagar"},
        {"intra-group not configured", 0, 0, 2, 102, 242, true, false, "Nota de Entrada"},
        {"outside payer last", 1, 1, 2, 101, 239, false, true, "Título a Pagar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = :C", {{"C", Variant(double(c.configurado)), false}});
        Exec("UPDATE KORVA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = :T, FORNECEDOR_TITULO_FRETE = :F",
             {{"T", Variant(double(c.terceiro)), false}, {"F", Variant(c.destinatario == 102 ? 102.0 : 201.0), false}});
        bool visto = false;
        ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) {
            visto = true;
            EXPECT_EQ(t.Height, c.altura);
            EXPECT_EQ(t.Panel1->Visible(), c.pagar);
            EXPECT_EQ(t.Panel2->Visible(), c.receber);
            EXPECT_EQ(t.GroupBox1->Caption(), c.grupo);
            EXPECT_EQ(t.Label_EmpenhoReceber->Caption(), "Empenho");
            // With nature 2 the codes come from the cargo nature and are locked, so the clerk
            // cannot book against others. With nature 1 they come from the company's parameters as
            // proposals and stay open.
            if (c.natureza == 2) {
                // The nature fixes both commitments and cost objects.
                for (vcl::TEdit* e : {t.Edit1, t.Edit2, t.Edit4, t.Edit5}) EXPECT_FALSE(e->Enabled());
                EXPECT_EQ(t.Edit5->Text(), "4101");
                EXPECT_EQ(t.Edit2->Text(), "11");
                EXPECT_EQ(t.L_ObjetoPagar->Caption(), "LOGISTICA");
            } else {
                EXPECT_TRUE(t.Edit4->Enabled());
                // The parameters hold two receivable commitments, 3101 and 3102. Both states are
                // seeded with region FE, so the second is the one proposed.
                EXPECT_EQ(t.Edit4->Text(), "3102");  // the sender's state is not of region "DE"
                EXPECT_EQ(t.Edit3->Text(), "2");
                EXPECT_EQ(t.L_Especie->Caption(), "CARTEIRA");
            }
            // Cancelling keeps the bill pending. The due-date part at the end relies on this,
            // because it prints the bill left by the last case again.
            ui().Click(t.B_Cancela);
        });
        Tela([&](TF_Fretes_CTRC& f) {
            Cria(f, {1, 501, 1, c.destinatario, c.natureza});
            Seleciona(f, {0});
            ui().Click(f.B_Print);
        });
        EXPECT_TRUE(visto);
    }
    // Due dates: yesterday and today are refused with a note, tomorrow passes.
    Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) {
        for (int dias : {-1, 0, 1}) {
            // The log is emptied for each date, or yesterday's message would still count for
            // tomorrow.
            ui().ClearLog();
            t.Vencimento_Receber->SetDate(Hoje() + dias);
            // Setting the date does not run the check; it runs when the field is left. The focus
            // is therefore put on the date and then moved on to the memo.
            ui().Focus(t.Vencimento_Receber);
            ui().Focus(t.Memo2);
            EXPECT_EQ(ui().Shown("Data Inválida para o Vencimento"), dias < 1) << dias;
        }
        ui().Click(t.B_Cancela);
    });
    Tela([&](TF_Fretes_CTRC& f) {
        Seleciona(f, {0});
        ui().Click(f.B_Print);
    });
}

TEST_F(Fretes, UnifiedChartLocksTheSingleCostObjectAndWarnsOnSyntheticAccounts) {
    // Account 3101 requires a cost centre and has exactly one cost object, 10. Account 3102
    // requires none and is the parent of account 9999, which makes it a summary account that takes
    // no entries.
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1, PLANO_CONTAS_UNIFICADO = 1;
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (1, 1, 3101, 'FRETES RECEBIDOS', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 1, 10);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (2, 1, 3102, 'FRETES FORA', 0);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, CODIGO_CONTA_PAI) VALUES (3, 1, 9999, 'FILHA', 2)
)");
    ui().OnModal<TF_Fretes_CTRC_Titulo>("TF_Fretes_CTRC_Titulo", [&](TF_Fretes_CTRC_Titulo& t) {
        // With the unified chart the same field holds a ledger account instead of a commitment,
        // and its label says so.
        EXPECT_EQ(t.Label_EmpenhoReceber->Caption(), "Conta Contábil");
        // 3102 (proposed) has sub-accounts: both warnings; no cost centre: emptied and locked.
        EXPECT_TRUE(ui().Shown("Conta Contábil Desativada!!"));
        EXPECT_TRUE(ui().Shown("Conta Contábil não ativada para Financeiro!!"));
        EXPECT_EQ(t.Edit2->Text(), "");
        EXPECT_TRUE(t.Edit2->ReadOnly);
        ui().ClearLog();
        // Typing the other account and leaving the field replaces the proposal: no warning this
        // time, and the single cost object 10 is filled in. It stays locked, and its search button
        // is disabled, because there is nothing to choose from.
        ui().Type(t.Edit4, "3101");
        ui().Focus(t.Edit3);
        EXPECT_TRUE(ui().Texts().empty());
        EXPECT_EQ(t.Edit2->Text(), "10");
        EXPECT_EQ(t.L_ObjetoReceber->Caption(), "LOGISTICA");
        EXPECT_TRUE(t.Edit2->ReadOnly);
        EXPECT_FALSE(t.SpeedButton1->Enabled());
        ui().Click(t.B_Cancela);
    });
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Seleciona(f, {0});
        ui().Click(f.B_Print);
    });
}

// ---- the prints ----------------------------------------------------------------------

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> l;
    size_t i = 0;
    // The comparison includes the end of the text, so a text ending in a line break gives one
    // more, empty line, and an empty text gives one empty line. The loop ends because i is always
    // moved past the break just found.
    while (i <= texto.size()) {
        size_t f = texto.find('\n', i);
        if (f == std::string::npos) f = texto.size();
        l.push_back(texto.substr(i, f - i));
        i = f + 1;
    }
    return l;
}
// Line and column count from 1, as on the printed form. A place beyond the paper's text gives an
// empty result instead of an error, and a line that ends early gives fewer than n characters.
// Columns count bytes, so an accented letter takes two.
std::string Em(const std::vector<std::string>& l, int linha, int coluna, int n) {
    if (linha < 1 || linha > int(l.size()) || int(l[linha - 1].size()) < coluna) return "";
    return l[linha - 1].substr(coluna - 1, n);
}

// Opened for company 2's loading list, the prints name company 2's city,
// though the company list reopens on its first row.
TEST_F(Fretes, ALoadingListsBrowsePrintsItsOwnCompanysCity) {
    // The invoice 801 ties this bill to loading list 7001, which is what the browse is opened for
    // further down.
    Tela([&](TF_Fretes_CTRC& f) { Cria(f, {1, 501, 0, 101, 1, 0, "", "", 801}); });
    // a bill company 2 typed; the fixture's bills are company 1's
    Exec("UPDATE KORVA_PEC.FRETE_CTRC SET CODIGO_EMPRESA = 2");
    bool visto = false;
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) {
        visto = true;
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f.Empresa(), 2);
        // A plain condition follows the expectation here instead of an ASSERT. This handler closes
        // the form itself, and an early return would skip that close and leave the modal loop
        // running.
        if (f.Q_Fretes->RecordCount() == 1) {
            Seleciona(f, {0});
            Preview();
            ui().Click(f.B_Visualiza);
            const rdprint::TJob* job = f.RDprint1->Job();
            EXPECT_TRUE(job);
            if (job) {
                // The place of the city on the form: with company 1 the same line and column read
                // SAO PAULO.
                EXPECT_EQ(Em(Linhas(job->TextoSemCorte(0)), 7, 57, 8), "CAMPINAS");
            }
        }
        ui().CloseForm(&f);
    });
    U_Fretes_CTRC::AbreRomaneio(7001, 2, Hoje() - 5, Hoje());
    EXPECT_TRUE(visto);
}

TEST_F(Fretes, FreightBillFormPrintsItsFieldsAtTheirPlaces) {
    // 100 + 2 + 300 makes 402 characters, more than the form has room for, with the line break at
    // a spot that falls inside the second printed line.
    const std::string obs = std::string(100, 'A') + "\r\n" + std::string(300, 'B');
    Tela([&](TF_Fretes_CTRC& f) {
        // The consignee's address is 60 characters long and 48 of them are expected on paper, so
        // the page cuts it before the next field. The three bills vary the payer (0, 3, 1), and
        // the second has a rate of 12 percent.
        Cria(f, {1, 42, 0, 101, 1, 0, std::string(60, 'C'), obs});
        Cria(f, {2, 43, 3, 101, 1, 12});
        Cria(f, {3, 44, 1});
        Seleciona(f, {0, 1, 2});
        Preview();
        ui().Click(f.B_Visualiza);
        const rdprint::TJob* job = f.RDprint1->Job();
        ASSERT_TRUE(job);
        ASSERT_EQ(job->Paginas.size(), 3u);
        const auto p1 = Linhas(job->TextoSemCorte(0));
        EXPECT_EQ(Em(p1, 3, 77, 6), "000042");
        EXPECT_EQ(Em(p1, 7, 57, 9), "SAO PAULO");
        EXPECT_EQ(Em(p1, 7, 74, 2), "02");
        EXPECT_EQ(Em(p1, 7, 78, 2), "03");
        EXPECT_EQ(Em(p1, 7, 81, 4), "2026");
        EXPECT_EQ(Em(p1, 9, 13, 14), "FRIGORIFICO UM");
        EXPECT_EQ(Em(p1, 14, 13, 17), "ACOUGUE BOA CARNE");
        EXPECT_EQ(Em(p1, 20, 8, 60), std::string(48, 'C'));
        EXPECT_EQ(Em(p1, 22, 15, 1), "X");
        // The unmarked box on the first page reads as empty because the line ends before its
        // column.
        EXPECT_EQ(Em(p1, 22, 26, 1), "");
        EXPECT_EQ(Em(p1, 35, 44, 7), "1500,00");
        EXPECT_EQ(Em(p1, 35, 59, 4), "");  // ALIQUOTA 0: no base, rate or ICMS
        EXPECT_EQ(Em(p1, 38, 6, 9), "SAO PAULO");
        EXPECT_EQ(Em(p1, 38, 46, 14), "BELO HORIZONTE");
        // The observation: one running text, 54 then 56 characters a line, 390 at most.
        // (the line break's two characters each become a blank)
        const std::string junto = std::string(100, 'A') + "  " + std::string(300, 'B');
        EXPECT_EQ(Em(p1, 40, 59, 54), junto.substr(0, 54));
        // The first line takes 54 characters and six more take 56 each, 54 + 336 = 390 in all;
        // line i starts at character 54 + 56 x i of the joined text. The last 12 characters of the
        // 402 are not printed.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Em(p1, 41 + i, 57, 56), junto.substr(54 + 56 * i, 56)) << i;
        EXPECT_EQ(p1.size() > 46 ? rtl::Trim(p1[46].substr(std::min<size_t>(p1[46].size(), 56 + 56))) : "", "");
        const auto p2 = Linhas(job->TextoSemCorte(1));
        EXPECT_EQ(Em(p2, 22, 26, 1), "X");
        EXPECT_EQ(rtl::Trim(Em(p2, 22, 15, 1)), "");
        // With a rate above 0 the base and the rate are printed, which is the counterpart of the
        // empty place on the first page.
        EXPECT_EQ(Em(p2, 35, 59, 7), "1500,00");
        EXPECT_EQ(Em(p2, 35, 68, 4), "12,0");
        const auto p3 = Linhas(job->TextoSemCorte(2));
        EXPECT_EQ(Em(p3, 22, 26, 1), "X");
        // The observation went out at 8 lines per inch, the rest at 6.
        for (const auto& t : job->Paginas[0].Textos)
            EXPECT_EQ(t.LPP, t.Linha >= 40 && t.Linha <= 46 && t.Coluna >= 57 ? rdprint::Oito : rdprint::Seis) << t.Linha;
    });
    EXPECT_EQ(Coluna("SITUACAO", 1).AsString(), "P");
}

// A failing print still closes the job, which prints what was placed, and
// reads the list again; the failure reaches the error screen, and when a
// page failed it is the page's error, not the port's, that shows.
TEST_F(Fretes, FailedFormPrintIsClosedTheListReadAgainAndTheFirstErrorShown) {
    const std::string naoExiste = "table or view does not exist";
    // The rows run in order on one database, and a dropped table stays dropped. "page and port"
    // therefore names no table of its own: it relies on the one lost in the row before, so the
    // order of the cases must be kept.
    struct Caso {
        const char* nome;
        bool portaRuim;
        double propriedade;   // a rural sender: the page reads its property
        const char* derruba;  // a table lost once the bill is selected
        std::string mostrado;
        const char* naoMostrado;
        bool relida;    // the printed bill left the pending list
        bool impresso;  // the port got the page
    };
    const Caso casos[] = {
        {"port", true, 0, nullptr, "Não foi possível abrir a porta", nullptr, true, false},
        {"page", false, 71, "KORVA_PEC.PECUARISTA", naoExiste, nullptr, true, true},
        {"page and port", true, 71, nullptr, naoExiste, "abrir a porta", true, false},
        {"list", false, 0, "KORVA_RH.FUNCIONARIO", naoExiste, nullptr, false, true},
    };
    // Each case stores a bill of its own, since the earlier ones have already been generated and
    // left the pending list.
    double id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        ui().ClearLog();
        Tela([&](TF_Fretes_CTRC& f) {
            TFrete b{id, 500 + id, 0};
            b.propriedadeRemetente = c.propriedade;
            Cria(f, b);
            const std::string porta = Porta(f);
            if (c.portaRuim) f.RDprint1->PortaComunicacao = PortaSemPasta();
            Seleciona(f, {0});
            // The table is dropped after the selection, because the browse and the storing of the
            // bill still need the database whole. In the "list" case an earlier drop would keep
            // the browse from opening.
            if (c.derruba) Exec(std::string("DROP TABLE ") + c.derruba);
            ui().Click(f.B_Print);
            EXPECT_TRUE(ui().Shown(c.mostrado)) << Mostrados();
            if (c.naoMostrado) {
                EXPECT_FALSE(ui().Shown(c.naoMostrado)) << Mostrados();
            }
            if (c.relida) {
                // An open and empty list proves that it was read again, as the bill has changed to
                // printed and only the pending box is checked. In the "list" case that reading is
                // the very step that fails, so nothing is asked of it.
                EXPECT_TRUE(f.Q_Fretes->Active() && f.Q_Fretes->IsEmpty());
            }
            // The bill's number, padded to six digits, tells whether the page reached the port. It
            // is placed before the sender's property is read, so a page that fails on the property
            // still brings the number out when the job is closed.
            EXPECT_EQ(Conteudo(porta).find(rtl::FormatFloat("000000", 500 + id)) != std::string::npos, c.impresso);
            EXPECT_FALSE(f.RDprint1->Aberto());
        });
        EXPECT_EQ(Coluna("SITUACAO", id).AsString(), "I");  // generated before the print
    }
}

// ---- the manifest ----------------------------------------------------------------------

class Manifestos : public Fretes {
protected:
    // A printed bill carrying `n` invoices, and a manifest of them started
    // from the browse ("&Manifesto", then F8 `cargas` times).
    void Prepara(int n, int cargas) {
        // The invoices get the keys 900 onwards and the numbers 13000 onwards, clear of the
        // fixture's 801 and 802. The numbers are collected in a text separated by commas, the form
        // in which the bill keeps the invoices of its manifest.
        std::string lista;
        for (int i = 0; i < n; ++i) {
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL,"
                 " CODIGO_CLIENTE, SITUACAO) VALUES (:S, 1, :N, '1', 10, 101, 'I')",
                 {{"S", Variant(double(900 + i)), false}, {"N", Variant(double(13000 + i)), false}});
            lista += (i ? "," : "") + std::to_string(13000 + i);
        }
        // The count is captured by copy, so the handler does not depend on the parameter of a
        // function that has returned. The number goes into a member, where the tests can read it
        // after the screen is closed.
        ui().OnModal<TF_ManifestoCargaDetalhe>("TF_ManifestoCargaDetalhe", [&, cargas](TF_ManifestoCargaDetalhe& d) {
            numero = d.MainTable->FieldByName("NUMERO_MANIFESTO").AsInteger();
            for (int i = 0; i < cargas; ++i) ui().Press(&d, vcl::VK_F8);
            ui().Click(d.B_Grava);
        });
        Tela([&](TF_Fretes_CTRC& f) {
            Cria(f, {1, 501, 0});
            // The tail ', x;1' is not a list of numbers, and the loading must skip it. With n
            // invoices and cargas presses the manifest ends up with n x cargas items, no more.
            Exec("UPDATE KORVA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = :L WHERE ID_FRETE_CTRC = 1",
                 {{"L", Variant(lista + ", x;1"), false}});
            Porta(f);
            Seleciona(f, {0});
            // The bill has to be printed first, because the manifest button is disabled for a
            // pending one. The printed box then brings it back into the list, where it is selected
            // again.
            ui().Click(f.B_Print);
            ui().Click(f.cbImpressos);
            Seleciona(f, {0});
            ui().Click(f.SpeedButton1);
        });
    }
    int Itens() { return int(Scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA").AsInteger()); }
    int numero = 0;
};

TEST_F(Manifestos, NumbersCountAllCompaniesAndF8AddsTheInvoicesEachTime) {
    Prepara(2, 2);
    EXPECT_EQ(numero, 1);
    // Two invoices loaded twice make 4 items: the load adds what the bill names without looking
    // for invoices already on the manifest.
    EXPECT_EQ(Itens(), 4);
    const auto m = Rows("SELECT SITUACAO, CODIGO_EMPRESA, ID_FRETE_CTRC, USUARIO_EMISSAO FROM KORVA_PEC.MANIFESTO_CARGA");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0][0].AsString(), "G");
    EXPECT_EQ(m[0][1].AsInteger(), 1);
    EXPECT_EQ(m[0][2].AsInteger(), 1);
    EXPECT_EQ(m[0][3].AsString(), "KORVA");
    // A manifest of company 2, made in the manifest browse; the next number
    // counts it too.
    ui().OnModal<TF_ManifestoCargaDetalhe>("TF_ManifestoCargaDetalhe", [&](TF_ManifestoCargaDetalhe& d) {
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_MANIFESTO").AsInteger(), 2);
        ui().Click(d.B_Grava);
    });
    // The manifest browse is used without being shown, so what its opening would do is done by
    // hand: the company query is opened, company 2 chosen and the list read, and only then is
    // "new" pressed.
    ui().Act([] {
        auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
        m->Q_Empresa->Open();
        m->DBLookupComboBox1->SetKeyValue(Variant(2.0));
        m->Atualizar();
        m->B_Novo->Click();
        m->Free();
    });
    EXPECT_EQ(Scalar("SELECT CODIGO_EMPRESA FROM KORVA_PEC.MANIFESTO_CARGA WHERE NUMERO_MANIFESTO = 2").AsInteger(), 2);
    ui().OnModal<TF_ManifestoCargaDetalhe>("TF_ManifestoCargaDetalhe", [&](TF_ManifestoCargaDetalhe& d) {
        // Company 1 proposes 3 although it has one manifest, because number 2 was taken by company
        // 2. The edit is left without saving, so this number is not used up.
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_MANIFESTO").AsInteger(), 3);
        ui().AnswerTo("Dados alterados", vcl::mrNo);
        ui().Click(d.B_Sair);
    });
    Tela([&](TF_Fretes_CTRC& f) {
        ui().Click(f.cbImpressos);
        Seleciona(f, {0});
        ui().Click(f.SpeedButton1);
    });
}

TEST_F(Manifestos, ListPagesAt33RowsAndMarksTheManifestsPrinted) {
    for (int n : {33, 34}) {
        SCOPED_TRACE(n);
        // The second round starts clean, with the items deleted before their manifests. The
        // numbering starts again as well, which is why both rounds expect the number 000001.
        Exec("DELETE FROM KORVA_PEC.ITEM_MANIFESTO_CARGA");
        Exec("DELETE FROM KORVA_PEC.MANIFESTO_CARGA");
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA >= 900");
        Prepara(n, 1);
        Tela([&](TF_Fretes_CTRC& f) {
            ui().Click(f.cbImpressos);
            Seleciona(f, {0});
            const std::string porta = PortaManifesto(f);
            ui().Click(f.SpeedButton2);
            EXPECT_NE(Conteudo(porta).find("13000"), std::string::npos);  // on paper
            const rdprint::TJob* job = f.RDprint->Job();
            ASSERT_TRUE(job);
            // Two pages come out in both rounds. With 33 rows the second page carries only the
            // closing part with the city; with 34 it has the header and invoice 13033 too.
            ASSERT_EQ(job->Paginas.size(), 2u);
            const auto p1 = Linhas(job->TextoSemCorte(0));
            EXPECT_EQ(Em(p1, 3, 60, 15), "PLACA:  KRV1A23");
            EXPECT_EQ(Em(p1, 4, 151, 6), "000001");
            // Six is the length in bytes of the month's name, whose Ç takes two.
            EXPECT_EQ(Em(p1, 5, 128, 6), "MARÇO");
            EXPECT_EQ(Em(p1, 9, 25, 5), "13000");
            EXPECT_EQ(Em(p1, 41, 25, 5), "13032");
            EXPECT_EQ(Em(p1, 45, 114, 9), "SAO PAULO");
            const auto p2 = Linhas(job->TextoSemCorte(1));
            EXPECT_EQ(Em(p2, 45, 114, 9), "SAO PAULO");
            EXPECT_EQ(Em(p2, 3, 60, 6), n == 34 ? "PLACA:" : "");
            EXPECT_EQ(Em(p2, 9, 25, 5), n == 34 ? "13033" : "");
        });
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "I");
    }
}

// A list that fails (its items cannot be read, its port cannot be opened)
// leaves the manifests as they were, so that the failure does not pass for
// a printed list; the items' error is the one shown when both fail.
TEST_F(Manifestos, AFailedListLeavesTheManifestsUnprinted) {
    // One manifest serves the three cases. It can, because a failed list must leave it as
    // generated, and that is asserted after each of them.
    Prepara(2, 1);
    const std::string naoExiste = "table or view does not exist";
    struct Caso {
        const char* nome;
        bool direto;          // no preview: straight to a port that cannot be opened
        const char* derruba;  // a table lost once the bill is selected
        std::string mostrado;
        const char* naoMostrado;
    };
    // The third case names no table because the second has already removed it for good. The order
    // of the rows therefore matters.
    const Caso casos[] = {
        {"port", true, nullptr, "Não foi possível abrir a porta", nullptr},
        {"items", false, "KORVA_PEC.ITEM_MANIFESTO_CARGA", naoExiste, nullptr},
        {"items and port", true, nullptr, naoExiste, "abrir a porta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui().ClearLog();
        int previas = 0;
        Tela([&](TF_Fretes_CTRC& f) {
            ui().Click(f.cbImpressos);
            Seleciona(f, {0});
            // This handler counts and does not close the form. It should not run at all, as the
            // list goes to the port directly; the expectation after the visit checks that the
            // count is still 0.
            ui().OnModal<rdprint::TRDprintPreview>("TRDprintPreview", [&](rdprint::TRDprintPreview&) { ++previas; });
            if (c.direto) f.RDprint->PortaComunicacao = PortaSemPasta();
            else PortaManifesto(f);
            if (c.derruba) Exec(std::string("DROP TABLE ") + c.derruba);
            ui().Click(f.SpeedButton2);
            // When both steps fail the items' error has to be the one shown, since it happened
            // first and explains the empty list. The port's message would send the clerk to the
            // printer.
            EXPECT_TRUE(ui().Shown(c.mostrado)) << Mostrados();
            if (c.naoMostrado) {
                EXPECT_FALSE(ui().Shown(c.naoMostrado)) << Mostrados();
            }
            EXPECT_FALSE(f.RDprint->Aberto());
        });
        EXPECT_EQ(previas, 0);  // straight to the printer; the job is closed also after the failure
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "G");
    }
}

TEST_F(Manifestos, APrintedManifestTakesNoMoreInvoicesAndItsListIsPrintedFromTheManifestBrowse) {
    Prepara(2, 1);
    Tela([&](TF_Fretes_CTRC& f) {  // printed through the freight browse's list
        ui().Click(f.cbImpressos);
        Seleciona(f, {0});
        PortaManifesto(f);
        ui().Click(f.SpeedButton2);
    });
    ASSERT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "I");
    // The invoice load of a printed manifest saves and adds nothing.
    ui().OnModal<TF_ManifestoCargaDetalhe>("TF_ManifestoCargaDetalhe", [&](TF_ManifestoCargaDetalhe& d) {
        ui().Press(&d, vcl::VK_F8);
        // Still the two items from the preparation: F8 on a printed manifest is ignored, whereas
        // on a generated one it would have made four.
        EXPECT_EQ(d.Q_Itens->RecordCount(), 2);
        ui().Click(d.B_Grava);
    });
    ui().Act([] {
        auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
        m->cbImpressos->SetChecked(true);
        m->Q_Empresa->Open();
        m->DBLookupComboBox1->SetKeyValue(Variant(1.0));
        m->Atualizar();
        ASSERT_EQ(m->Q_ManifestoCarga->FieldByName("SITUACAO").AsString(), "I");
        // The edit is opened from code because the browse disables its edit button for a printed
        // manifest. This way the check inside the edit screen is tested and not just the button in
        // front of it.
        auto* d = vcl::CreateForm<TF_ManifestoCargaDetalhe>(m, F_ManifestoCargaDetalhe);
        d->AlteraRegistro(m->Q_ManifestoCarga);
        m->Free();
    });
    // The text is cut at commas and the pieces are trimmed. The 'x', the '4;5' and the empty piece
    // are not whole numbers and are left out, which gives 12, 13 and 14.
    EXPECT_EQ(TF_ManifestoCargaDetalhe::NumerosDasNotas(" 12, 13 ,x, 4;5,,14"), (std::vector<long long>{12, 13, 14}));
    ui().OnModal<TF_ManifestoCarga>("TF_ManifestoCarga", [&](TF_ManifestoCarga& m) {
        ui().Click(m.cbImpressos);
        ASSERT_EQ(m.Q_ManifestoCarga->RecordCount(), 1);
        EXPECT_FALSE(m.B_Altera->Enabled());
        EXPECT_TRUE(m.B_Liberar->Enabled());
        EXPECT_TRUE(m.B_Cancelar->Enabled());
        // Released back to generated, it can be edited; the load of a printed one adds nothing.
        ui().AnswerTo("Situação Gerada", vcl::mrYes);
        // Releasing sets the manifest back to generated, and the edit button follows at once
        // without the browse being opened again.
        ui().Click(m.B_Liberar);
        EXPECT_TRUE(m.B_Altera->Enabled());
        const std::string porta = testing::TempDir() + "manifesto.prn";
        std::remove(porta.c_str());
        m.RDprint1->PortaComunicacao = porta;
        m.RDprint1->UsaGerenciadorImpr = false;
        // the base's listing of the browse comes first, then the manifest
        std::string listagem;
        ui().OnModal("TReportPreviewForm", [&](vcl::TCustomForm& p) {
            listagem = p.Caption();
            p.Close();
        });
        ui().Click(m.B_Print);
        EXPECT_FALSE(listagem.empty());
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "I");
        ui().AnswerTo("Cancelar o MANIFESTO", vcl::mrYes);
        ui().Click(m.B_Cancelar);
        ui().CloseForm(&m);
    });
    ui().Act([] {
        auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
        m->ShowModal();
        m->Free();
    });
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "C");
    EXPECT_EQ(Scalar("SELECT USUARIO_CANCELAMENTO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "KORVA");
    // The cancellation changes the manifest's situation and records the user, while its two items
    // stay in the table.
    EXPECT_EQ(Itens(), 2);
}

// The list's texts are all condensed to 17 characters per inch but the
// header's second blank and the manifest number, which use 12.
TEST_F(Manifestos, TheListIsIn17CpiButTheHeadersSecondBlankAndTheNumber) {
    Prepara(2, 1);
    Tela([&](TF_Fretes_CTRC& f) {
        ui().Click(f.cbImpressos);
        Seleciona(f, {0});
        PortaManifesto(f);
        ui().Click(f.SpeedButton2);
        const rdprint::TJob* job = f.RDprint->Job();
        ASSERT_TRUE(job);
        // The exceptions are collected with their place and text, and the remaining texts are
        // checked one by one. The comparison at the end thus catches a further text in the wider
        // type as well as one of the two exceptions being lost.
        std::vector<std::string> em12;
        for (const auto& t : job->Paginas.at(0).Textos) {
            const std::string onde = std::to_string(t.Linha) + ":" + std::to_string(t.Coluna) + " '" + t.Texto + "'";
            if (t.Fonte == rdprint::TFonte{rdprint::comp12}) em12.push_back(onde);
            else EXPECT_TRUE(t.Fonte == rdprint::TFonte{rdprint::comp17}) << onde;
        }
        // Line 0 is written on the first line, as the printer does.
        EXPECT_EQ(em12, (std::vector<std::string>{"1:1 ' '", "4:151 '000001'"}));
    });
}

// "&Imprime" of the manifest browse that fails (its items unread, its port
// unopened) closes the job and reads the list again all the same, shows the
// first error and leaves the manifest as it was.
TEST_F(Manifestos, AFailedPrintFromTheManifestBrowseIsClosedReadAgainAndLeavesItGenerated) {
    Prepara(2, 1);
    const std::string naoExiste = "table or view does not exist";
    struct Caso {
        const char* nome;
        bool portaRuim;
        const char* derruba;  // a table lost once the list is shown (and lost for the cases after it)
        std::string mostrado;
        const char* naoMostrado;
    };
    const Caso casos[] = {
        {"port", true, nullptr, "Não foi possível abrir a porta", nullptr},
        {"items", false, "KORVA_PEC.ITEM_MANIFESTO_CARGA", naoExiste, nullptr},
        {"items and port", true, nullptr, naoExiste, "abrir a porta"},
    };
    int vez = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui().ClearLog();
        // The text differs in each case, so finding it in the list proves a reading after this
        // failure and not one left from the case before.
        const std::string observacao = "ALTERADA EM OUTRA ESTACAO " + std::to_string(++vez);
        ui().OnModal<TF_ManifestoCarga>("TF_ManifestoCarga", [&](TF_ManifestoCarga& m) {
            ASSERT_EQ(m.Q_ManifestoCarga->RecordCount(), 1);
            const std::string porta = testing::TempDir() + "manifesto.prn";
            std::remove(porta.c_str());
            m.RDprint1->PortaComunicacao = c.portaRuim ? PortaSemPasta() : porta;
            if (c.derruba) Exec(std::string("DROP TABLE ") + c.derruba);
            // Changed meanwhile at another station: the list read again shows it.
            Exec("UPDATE KORVA_PEC.MANIFESTO_CARGA SET OBSERVACAO = :O", {{"O", Variant(observacao), false}});
            // The browse's own listing is shown before the manifest's print and has to be closed,
            // or the click on the print button would not return.
            ui().OnModal("TReportPreviewForm", [&](vcl::TCustomForm& p) { p.Close(); });
            ui().Click(m.B_Print);
            EXPECT_TRUE(ui().Shown(c.mostrado)) << Mostrados();
            if (c.naoMostrado) {
                EXPECT_FALSE(ui().Shown(c.naoMostrado)) << Mostrados();
            }
            EXPECT_FALSE(m.RDprint1->Aberto());
            ASSERT_TRUE(m.Q_ManifestoCarga->Active());
            EXPECT_EQ(m.Q_ManifestoCarga->FieldByName("OBSERVACAO").AsString(), observacao);
            // In the two cases with the bad port there is no file to ask about. With a good port
            // and no items the file must not exist: the close must not feed an empty page.
            if (!c.portaRuim) {
                // The close sent what was placed: the items failed first, so nothing, not a blank sheet.
                EXPECT_FALSE(std::ifstream(porta).good());
            }
            ui().CloseForm(&m);
        });
        ui().Act([] {
            auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
            m->ShowModal();
            m->Free();
        });
        // The manifest stays generated after each failure, which also keeps it usable for the next
        // case.
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "G");
    }
}

// Removing an item of the manifest edit leaves the screen on the manifest:
// "Grava" saves the header's changes and F8 loads the bill's invoices.
// A generated manifest can be deleted only by a user with delete rights.
TEST_F(Manifestos, DeleteFollowsTheUsersRightsOnAGeneratedManifest) {
    Prepara(1, 1);
    for (bool semExclusao : {false, true}) {
        SCOPED_TRACE(semExclusao);
        // The third argument takes the right to delete away; the other two stay false in both
        // rounds, so the difference seen belongs to this right alone.
        erp.SetRights(false, false, semExclusao);
        ui().OnModal<TF_ManifestoCarga>("TF_ManifestoCarga", [&](TF_ManifestoCarga& m) {
            ASSERT_EQ(m.Q_ManifestoCarga->FieldByName("SITUACAO").AsString(), "G");
            // Editing stays allowed without the right to delete. The delete button and the menu
            // entry must agree, or the menu would offer a way round the disabled button.
            EXPECT_TRUE(m.B_Altera->Enabled());
            EXPECT_EQ(m.B_Exclui->Enabled(), !semExclusao);
            EXPECT_EQ(m.Exclui1->Enabled(), !semExclusao);
            ui().CloseForm(&m);
        });
        ui().Act([] {
            auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
            m->ShowModal();
            m->Free();
        });
    }
}

TEST_F(Manifestos, RemovingAnItemLeavesTheEditOnTheManifest) {
    Prepara(2, 1);
    // Edits the manifest from the manifest browse with `acao` as the clerk.
    auto edita = [&](const std::function<void(TF_ManifestoCargaDetalhe&)>& acao) {
        // A round removes one item, lets acao work on the screen and saves. The flag makes sure
        // that the edit really opened, since the expectations sit inside its handler.
        bool editou = false;
        ui().OnModal<TF_ManifestoCargaDetalhe>("TF_ManifestoCargaDetalhe", [&](TF_ManifestoCargaDetalhe& d) {
            editou = true;
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(d.B_ExcluiItem);
            // The question about the deletion is removed from the log, so the later check for an
            // empty log reports only messages caused by acao.
            ui().ClearLog();  // the question asked
            acao(d);
            EXPECT_TRUE(ui().Texts().empty()) << Mostrados();
            ui().Click(d.B_Grava);
        });
        ui().OnModal<TF_ManifestoCarga>("TF_ManifestoCarga", [&](TF_ManifestoCarga& m) {
            ui().Click(m.B_Altera);
            ui().CloseForm(&m);
        });
        ui().Act([] {
            auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
            m->ShowModal();
            m->Free();
        });
        EXPECT_TRUE(editou);
    };
    edita([&](TF_ManifestoCargaDetalhe& d) {
        // One item of two is gone already while the edit is still open: the removal is stored at
        // once and does not wait for the save.
        EXPECT_EQ(Itens(), 1);
        ASSERT_TRUE(ui().Type(d.DBEdit_Observacao, "carga resfriada"));
    });
    EXPECT_EQ(Scalar("SELECT NVL(OBSERVACAO, '-') FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "CARGA RESFRIADA");
    EXPECT_EQ(Itens(), 1);
    edita([&](TF_ManifestoCargaDetalhe& d) {
        EXPECT_EQ(Itens(), 0);
        // The last item is removed and the bill's invoices are loaded anew. If the screen had
        // stayed on the item instead of the manifest, F8 would find no bill to load from.
        ui().Press(&d, vcl::VK_F8);
        EXPECT_EQ(d.Q_Itens->RecordCount(), 2);
    });
    EXPECT_EQ(Itens(), 2);
    // The remark typed in the first round is still there, in capitals as the field stores it, so
    // the second save did not overwrite the header.
    EXPECT_EQ(Scalar("SELECT NVL(OBSERVACAO, '-') FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "CARGA RESFRIADA");
}

}  // namespace

// ---- the edit screen ---------------------------------------------------------------------

namespace {

// Adds the edit screen to the browse: Edita opens it, Digita types as a clerk would, and Valor
// reads the record being edited. Values seen through Valor may still be unsaved, so stored results
// are read with Coluna or Scalar after the screen is closed.
class Detalhe : public Fretes {
protected:
    // "&Novo" (or "&Altera" on the current row) with `acao` as the clerk.
    void Edita(TF_Fretes_CTRC& f, bool novo, const std::function<void(TF_Fretes_CTRC_Detalhe&)>& acao) {
        bool mostrada = false;
        ui().OnModal<TF_Fretes_CTRC_Detalhe>("TF_Fretes_CTRC_Detalhe", [&](TF_Fretes_CTRC_Detalhe& d) {
            mostrada = true;
            acao(d);
            // A screen still open is left without saving, with "no" to whatever it asks. Tests may
            // therefore stop halfway, and a bill that was merely looked at or half filled does not
            // reach the table.
            if (d.Visible()) {
                ui().AnswerTo("", vcl::mrNo);
                ui().Click(d.B_Sair);
            }
        });
        ui().Click(novo ? f.B_Novo : f.B_Altera);
        EXPECT_TRUE(mostrada);
    }
    // Reads through the screen's data source, which is the browse's own query. That is why some
    // tests change a field on f.Q_Fretes and see it here.
    static Variant Valor(TF_Fretes_CTRC_Detalhe& d, const char* c) {
        return d.DS_Fretes->DataSet()->FieldByName(c).Value();
    }
    // Types into the field and leaves it, as a clerk moving on.
    void Digita(TF_Fretes_CTRC_Detalhe& d, vcl::TWinControl* campo, const std::string& texto) {
        ASSERT_TRUE(ui().Type(campo, texto));
        // The amounts and look-ups run when a field is left, so the focus has to go elsewhere.
        // DBEdit1 is the usual place to go; from DBEdit1 itself the focus moves to DBEdit2, as
        // focusing the same field would leave nothing.
        ui().Focus(campo == d.DBEdit1 ? static_cast<vcl::TWinControl*>(d.DBEdit2) : d.DBEdit1);
    }
};

}  // namespace

TEST_F(Detalhe, NewBillNumberAndSeriesFollowTheCteEnvironment) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, SERIE) VALUES (95, 'F')");
    struct Caso {
        int cte, ambiente;
        const char* categoria;
        double numero;
        const char* serie;
    } casos[] = {
        {1, 1, "NULL", 502, "7"},  // production: the CT-e numbering, SERIE_CTE
        {0, 2, "NULL", 502, "U"},  // homologation: after the company's bills
        {1, 2, "95", 502, "F"},    // the outbound-freight category's series
        {0, 1, "95", 1, "F"},      // neither: 1
    };
    // The bill of number 501 is the one the next number is counted from. The new bills below are
    // not saved, so 502 remains the expected answer from case to case.
    Tela([&](TF_Fretes_CTRC& f) { Cria(f, {1, 501, 0}); });
    // The bill was issued in the company's CT-e series.
    Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SERIE = '7' WHERE ID_FRETE_CTRC = 1");
    for (const Caso& c : casos) {
        // The category is put into the statement as text, which lets a row write NULL as well as a
        // number.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE_CTE = '7', CONTROLA_CTRC_EMPRESA = 1, UTILIZA_CTE = " +
             std::to_string(c.cte) + ", IDENTIFICACAO_AMBIENTE_CTE = " + std::to_string(c.ambiente) +
             ", CATEGORIA_FRETE_SAIDA = " + c.categoria);
        Tela([&](TF_Fretes_CTRC& f) {
            Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
                EXPECT_EQ(Valor(d, "NUMERO_CTRC").AsFloat(), c.numero) << c.cte << c.ambiente;
                EXPECT_EQ(Valor(d, "SERIE").AsString(), c.serie) << c.cte << c.ambiente;
                // The key is drawn when the new bill is started and not at the save, so other
                // records can refer to it early.
                EXPECT_FALSE(Valor(d, "ID_FRETE_CTRC").IsNull());
                EXPECT_EQ(Valor(d, "QUEMPAGA").AsInteger(), 0);
                EXPECT_EQ(Valor(d, "TIPO_PRECO").AsInteger(), 3);
                EXPECT_EQ(Valor(d, "TIPO_VIAGEM").AsString(), "I");
                EXPECT_EQ(Valor(d, "SITUACAO_CTE").AsString(), "D");
                EXPECT_EQ(Valor(d, "NOTA_PROPRIA").AsInteger(), 1);
                EXPECT_EQ(d.DBEdit_Placa->EditMask, "lll 9a99");
                EXPECT_EQ(d.DBRadioGroup_TipoViagem->Value(), "I");
                EXPECT_EQ(d.DBRadioGroup_TipoServico->Value(), "0");
            });
        });
    }
}

// Each party shows its entity as "Entidade" in a group of its own, with its
// data and its rural property; nothing in a group covers another control,
// and the groups stay clear of the rows around them.
TEST_F(Detalhe, TheSenderAndTheRecipientEachHaveTheirGroup) {
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            // Finds a field's caption by the naming rule of the screen: the label is called Label_
            // plus the field's name. A field without one gives a text that no expectation matches.
            auto legenda = [&](vcl::TControl* c) {
                auto* l = d.Find<vcl::TLabel>("Label_" + c->Name());
                return l ? l->Caption() : std::string("(no label)");
            };
            const struct {
                vcl::TGroupBox* grupo;
                const char* titulo;
                vcl::TDBEdit* entidade;
                std::vector<std::pair<vcl::TDBEdit*, const char*>> outros;  // the other fields, captioned
                std::vector<vcl::TControl*> dados;
            } lados[] = {
                {d.GroupBox_Remetente, " Remetente ", d.DBNumEdit6, {},
                 {d.b_Entidade_Remetente, d.L_NomeRemetente, d.L_EnderecoRemetente, d.L_CidadeRemetente, d.L_UFRemetente,
                  d.L_CPFRemetente, d.L_InscricaoRemetente, d.cb_PropRuralRemetente, d.DBEdit_PropriedadeRemetente,
                  d.B_PropriedadeRemet}},
                {d.GroupBox_Destinatario, " Destinatário ", d.DBNumEdit8,
                 {{d.DBEdit_EnderecoDest, "Endereço"}, {d.DBEdit_CidadeDest, "Cidade"}, {d.DBEdit_UFDest, "UF"}},
                 {d.b_Entidade_Destinatario, d.L_NomeDestinatario, d.L_CPFDestinatario, d.L_InscricaoDestinatario,
                  d.cb_PropRuralDestinatario, d.DBEdit_PropriedadeDestinatario, d.B_PropriedadeDest}},
            };
            // Two rectangles overlap when they do so in both directions. The comparisons are
            // strict, so controls that merely touch are accepted. Positions are relative to the
            // parent, which is why the function is used on controls of the same parent.
            auto cruza = [](const vcl::TControl* a, const vcl::TControl* b) {
                return a->Left < b->Left + b->Width && b->Left < a->Left + a->Width && a->Top < b->Top + b->Height &&
                       b->Top < a->Top + a->Height;
            };
            for (const auto& l : lados) {
                SCOPED_TRACE(l.titulo);
                ASSERT_NE(l.grupo, nullptr);
                EXPECT_EQ(l.grupo->Caption(), l.titulo);
                EXPECT_EQ(l.grupo->Parent(), d.TabSheet1);
                EXPECT_EQ(legenda(l.entidade), "Entidade");
                std::vector<vcl::TControl*> membros = l.dados;
                membros.push_back(l.entidade);
                membros.push_back(d.Find<vcl::TLabel>("Label_" + l.entidade->Name()));
                for (const auto& [campo, texto] : l.outros) {
                    EXPECT_EQ(legenda(campo), texto);
                    membros.push_back(campo);
                    membros.push_back(d.Find<vcl::TLabel>("Label_" + campo->Name()));
                }
                for (size_t i = 0; i < membros.size(); ++i) {
                    vcl::TControl* c = membros[i];
                    // The pointer is asserted before use, because labels are searched by name and
                    // a renamed one comes back as null.
                    ASSERT_NE(c, nullptr) << i;
                    EXPECT_EQ(c->Parent(), l.grupo) << c->Name();
                    EXPECT_TRUE(c->Left >= 0 && c->Top >= 0 && c->Left + c->Width <= l.grupo->Width &&
                                c->Top + c->Height <= l.grupo->Height)
                        << c->Name();
                    // Comparing each member with those before it covers every pair once.
                    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(cruza(c, membros[j])) << c->Name() << " " << membros[j]->Name();
                }
                // Here the group itself is compared with what else lies directly on the page, to
                // see that it covers no neighbouring row.
                for (int i = 0; i < d.TabSheet1->ControlCount(); ++i) {
                    vcl::TControl* c = d.TabSheet1->Controls(i);
                    if (c == l.grupo) continue;
                    EXPECT_FALSE(cruza(c, l.grupo)) << c->Name();
                }
            }
        });
    });
}

TEST_F(Detalhe, FreightValueRoundsHalfToEvenAndTheTotalTakesTheIcmsOnlyWhenThePayerPays) {
    // The value is rounded twice, first to three decimals and then to two: 12.345 x 87.5 =
    // 1080.1875 gives 1080.188 and then 1080.19.
    EXPECT_DOUBLE_EQ(TF_Fretes_CTRC_Detalhe::Arredonda(TF_Fretes_CTRC_Detalhe::Arredonda(12345.0 / 1000 * 87.5, 3), 2),
                     1080.19);
    EXPECT_DOUBLE_EQ(TF_Fretes_CTRC_Detalhe::Arredonda(0.125, 2), 0.12);  // a true half goes to even
    EXPECT_DOUBLE_EQ(TF_Fretes_CTRC_Detalhe::Arredonda(0.375, 2), 0.38);
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE,"
         " COMPLEMENTO_CIDADE) VALUES (3, 1, 87.5, 40, '1', 'BELO HORIZONTE')");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE)"
         " VALUES (4, 2, 99, 10, '2')");
    // The two rounds differ in who bears the ICMS. The typing is the same in both, and only the
    // total at the very end may differ.
    for (int tomador : {0, 1}) {
        Exec("UPDATE KORVA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = " + std::to_string(tomador));
        Tela([&](TF_Fretes_CTRC& f) {
            Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
                Digita(d, d.DBNumEdit20, "12345");
                // A price of another company is refused and cleared.
                Digita(d, d.DBNumEdit7, "4");
                EXPECT_TRUE(ui().Shown("Código preço frete inválido"));
                EXPECT_TRUE(Valor(d, "ID_PRECO_FRETE").IsNull());
                Digita(d, d.DBNumEdit7, "3");
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_SUBTOTAL").AsFloat(), 1080.19);
                EXPECT_EQ(Valor(d, "TIPO_PRECO").AsInteger(), 1);
                EXPECT_EQ(d.L_ValorTonelada->Caption(), "87,50");
                Digita(d, d.DBNumEdit12, "0");
                Digita(d, d.DBNumEdit19, "0");
                // The refused price ended the show's start, so the price's toll comes.
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_PEDAGIO").AsFloat(), 40);
                Digita(d, d.DBNumEdit13, "-120,19");
                // The base is freight plus toll plus the adjustment: 1080.19 + 40 - 120.19 = 1000.
                // The round figure makes the 12 percent below an exact 120.
                EXPECT_DOUBLE_EQ(Valor(d, "BASE_CALCULO").AsFloat(), 1000);
                Digita(d, d.DBNumEdit16, "12");
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), 120);
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), 1000);  // not until the next run
                // The rate's exit computes the ICMS but leaves the total alone. Leaving another
                // amount field runs the calculation again, and that run brings the total to 1120
                // when the payer bears the tax.
                Digita(d, d.DBNumEdit19, "0");
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), tomador ? 1120 : 1000) << tomador;
            });
        });
    }
}

// An amount changed after the rate was entered: the ICMS follows the new
// base, to the cent, and the payer's total takes the ICMS of that base.
TEST_F(Detalhe, TheIcmsFollowsTheBaseWhenAnAmountChangesAfterTheRate) {
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE,"
         " COMPLEMENTO_CIDADE) VALUES (3, 1, 87.5, 40, '1', 'BELO HORIZONTE')");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = 1");
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            Digita(d, d.DBNumEdit20, "12345");
            Digita(d, d.DBNumEdit7, "3");  // 1 080,19
            Digita(d, d.DBNumEdit12, "0");
            Digita(d, d.DBNumEdit19, "0");
            // The toll is typed here so that the sum does not depend on what the price brought:
            // 1080.19 + 40 - 120.19 = 1000.
            Digita(d, d.DBNumEdit14, "40");
            Digita(d, d.DBNumEdit13, "-120,19");
            Digita(d, d.DBNumEdit16, "12");
            ASSERT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), 120);
            const struct {
                vcl::TWinControl* campo;
                const char* valor;
                double base, icms;
            } casos[] = {{d.DBNumEdit14, "90", 1050, 126}, {d.DBNumEdit13, "64,37", 1234.56, 148.15}};
            // The changes build on each other. With the toll at 90 the base is 1080.19 + 90 -
            // 120.19 = 1050 and the tax 126. With the adjustment then at 64.37 the base is
            // 1234.56, whose 12 percent, 148.1472, is kept as 148.15.
            for (const auto& c : casos) {
                Digita(d, c.campo, c.valor);
                EXPECT_DOUBLE_EQ(Valor(d, "BASE_CALCULO").AsFloat(), c.base);
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), c.icms) << c.valor;
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), c.base + c.icms) << c.valor;
            }
        });
    });
}

// The ICMS is the bill's cent of base x rate, a half cent going up as the
// cent column keeps it, whatever the binary product; the payer's total
// carries that same cent.
TEST_F(Detalhe, TheIcmsRoundsAnExactHalfCentUp) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = 1");
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            // The exact taxes are 7.105, 0.105, 17.425 and 18.045. Rounding half to even, as the
            // freight value does, would give 7.10, 0.10, 17.42 and 18.04, so each row tells the
            // two rules apart.
            const struct {
                const char *base, *taxa;
                double icms, total;
            } casos[] = {{"101,50", "7", 7.11, 108.61},
                         {"1,50", "7", 0.11, 1.61},
                         {"102,50", "17", 17.43, 119.93},
                         {"100,25", "18", 18.05, 118.30}};
            for (const auto& c : casos) {
                Digita(d, d.DBNumEdit11, c.base);
                Digita(d, d.DBNumEdit16, c.taxa);
                // Leaving this field with 0 adds nothing to the base; it runs the calculation once
                // more so that the total takes the new ICMS.
                Digita(d, d.DBNumEdit13, "0");
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), c.icms) << c.base << " a " << c.taxa;
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), c.total) << c.base << " a " << c.taxa;
            }
        });
    });
}

// A rate cleared or set to 0 after an ICMS was computed: the next amount
// change leaves no ICMS on the bill, and the payer's total none either.
TEST_F(Detalhe, ARateClearedAfterTheIcmsLeavesNoIcmsOnTheBill) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = 1");
    for (const char* taxa : {"0", "0,00", "\b"}) {  // set to 0, emptied
        Tela([&](TF_Fretes_CTRC& f) {
            Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
                // The backspace that empties the field would be invisible in a failure message, so
                // it is given a name.
                const char* caso = taxa[0] == '\b' ? "vazia" : taxa;
                Digita(d, d.DBNumEdit11, "1000");
                Digita(d, d.DBNumEdit16, "12");
                Digita(d, d.DBNumEdit13, "0");
                ASSERT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), 120);
                ASSERT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), 1120);
                Digita(d, d.DBNumEdit16, taxa);
                // The toll is set to 0, a change of no value, just to run the calculation after
                // the rate has gone. The old 120 must not survive it, neither in its own field nor
                // inside the total.
                Digita(d, d.DBNumEdit14, "0");
                EXPECT_DOUBLE_EQ(Valor(d, "BASE_CALCULO").AsFloat(), 1000) << caso;
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), 0) << caso;
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), 1000) << caso;
            });
        });
    }
}

// A stored bill whose price the clerk changes with the "..." button: the new
// price's toll replaces the old one, as typing the code into the price field
// does, whether the clerk was in another field or in the price field.
TEST_F(Detalhe, APriceChosenWithTheButtonBringsItsTollFromAnyField) {
    // The save derives and demands the CFOP for the two states, so the pair SP and MG needs its
    // row before a bill can be stored.
    Exec("INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,"
         " CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'MG', 6353)");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE,"
         " COMPLEMENTO_CIDADE) VALUES (3, 1, 87.5, 40, '1', 'BELO HORIZONTE')");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE,"
         " COMPLEMENTO_CIDADE) VALUES (5, 1, 90, 25, '1', 'CONTAGEM')");
    // The stored bill: 12 000 kg on price 3 with its toll of 40,00.
    double id = 0;
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            id = Valor(d, "ID_FRETE_CTRC").AsFloat();
            // The order is that of a clerk filling the form. The weight comes before the price,
            // because the freight value is weight times price, here 12 x 87.50 = 1050.
            for (auto [campo, valor] : {std::pair{d.DBNumEdit6, "1"}, {d.DBNumEdit8, "101"}, {d.DBNumEdit9, "1"},
                                        {d.DBEdit3, "1"}, {d.DBEdit4, "2"}, {d.DBEdit12, "7"}, {d.DBNumEdit20, "12000"},
                                        {d.DBNumEdit7, "3"}, {d.DBNumEdit14, "40"}})
                Digita(d, campo, valor);
            // The log is emptied before the save, so an empty log afterwards means that the save
            // raised no objection.
            ui().ClearLog();
            ui().Click(d.B_Grava);
            ASSERT_TRUE(ui().Texts().empty()) << Mostrados();
        });
    });
    ASSERT_EQ(Coluna("ID_PRECO_FRETE || '/' || VALOR_SUBTOTAL || '/' || VALOR_PEDAGIO", id).AsString(), "3/1050/40");
    // The bill is edited twice from the same stored state. The first round is left without saving,
    // so both start with price 3 and its toll of 40.
    for (bool noPreco : {false, true}) {
        SCOPED_TRACE(noPreco ? "in the price field" : "in the weight field");
        Tela([&](TF_Fretes_CTRC& f) {
            Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
                ASSERT_DOUBLE_EQ(Valor(d, "VALOR_PEDAGIO").AsFloat(), 40);  // the show keeps the stored toll
                // The starting field is the point of the case. In the price field the button takes
                // the focus away and causes an exit of its own, in the weight field it does not,
                // and the result must be the same.
                ui().Focus(noPreco ? d.DBNumEdit7 : d.DBNumEdit20);
                ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                    ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), Variant(5.0)));
                    ui().Click(p.B_OK);
                });
                ui().Click(d.B_Cidade_Destino);
                EXPECT_EQ(Valor(d, "ID_PRECO_FRETE").AsInteger(), 5);
                EXPECT_EQ(d.L_ValorTonelada->Caption(), "90,00");
                // At 90 a tonne, 12 tonnes make 1080; with the new toll of 25 the base is 1105,
                // and 20 percent of that is 221. With the old toll the base would be 1120.
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_SUBTOTAL").AsFloat(), 1080);
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_PEDAGIO").AsFloat(), 25);
                EXPECT_DOUBLE_EQ(Valor(d, "BASE_CALCULO").AsFloat(), 1105);
                Digita(d, d.DBNumEdit16, "20");
                EXPECT_DOUBLE_EQ(Valor(d, "VALOR_ICMS").AsFloat(), 221);
            });
        });
    }
}

// The list's amounts are rounded in its query: the first bill of an empty
// list, and a bill repriced while every listed amount is whole, keep their
// cents (an amount column typed by the values listed took a fraction for
// text, refused at the save, or cut it off).
TEST_F(Detalhe, AmountsKeepTheirCentsWhateverTheListHeldBefore) {
    Exec("INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,"
         " CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'MG', 6353)");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE,"
         " COMPLEMENTO_CIDADE) VALUES (3, 1, 87.5, 0, '1', 'BELO HORIZONTE')");
    // Stores a new bill of the given weight on price 3 and returns its key. The toll of that price
    // is 0, so subtotal and total are equal and a lost cent shows in both.
    auto novo = [&](const char* peso) {
        double id = 0;
        Tela([&](TF_Fretes_CTRC& f) {
            Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
                id = Valor(d, "ID_FRETE_CTRC").AsFloat();
                for (auto [campo, valor] : {std::pair{d.DBNumEdit6, "1"}, {d.DBNumEdit8, "101"}, {d.DBNumEdit9, "1"},
                                            {d.DBEdit3, "1"}, {d.DBEdit4, "2"}, {d.DBEdit12, "7"}, {d.DBNumEdit20, peso},
                                            {d.DBNumEdit7, "3"}})
                    Digita(d, campo, valor);
                ui().ClearLog();
                ui().Click(d.B_Grava);
                ASSERT_TRUE(ui().Texts().empty()) << Mostrados();
            });
        });
        return id;
    };
    // 12 345 kg at 87,50 a tonne: 1 080,1875
    const double primeiro = novo("12345");
    EXPECT_EQ(Coluna("VALOR_SUBTOTAL || '/' || VALOR_TOTAL", primeiro).AsString(), "1080.19/1080.19");
    // Emptying the table and storing a bill of exactly 1050 gives a list whose amounts are all
    // whole numbers, the second starting point to be tested.
    Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
    const double inteiro = novo("12000");
    ASSERT_EQ(Coluna("VALOR_SUBTOTAL", inteiro).AsString(), "1050");
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            Digita(d, d.DBNumEdit20, "12345");
            // Entering this field works the freight value out from the new weight, so the value is
            // renewed without being typed.
            ui().Focus(d.DBNumEdit11);  // "Valor do Frete" entered: the weight at the price
            ui().ClearLog();
            ui().Click(d.B_Grava);
            ASSERT_TRUE(ui().Texts().empty()) << Mostrados();
        });
    });
    EXPECT_EQ(Coluna("VALOR_SUBTOTAL || '/' || VALOR_TOTAL", inteiro).AsString(), "1080.19/1080.19");
}

// "&Novo" saves bill A and shows bill B on the same screen: nothing of A's
// price or descriptions may price B or choose its CFOP.
TEST_F(Detalhe, TheNextBillAfterNovoStartsWithoutThePreviousBillsPriceAndDescriptions) {
    // The second sender is in another state with a CFOP of its own: 6352 from PR and 6353 from SP.
    // If the state of bill A's sender remained on the screen, bill B would get 6353.
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', 'FE')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF) VALUES (103, 'FRIGORIFICO SUL',"
         " 1, '22222222000122', 'CURITIBA', 'PR')");
    Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, OPERACAO)"
         " VALUES (6352, 'SA', 'TRANSPORTE INTERESTADUAL', 'S')");
    Exec("INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,"
         " CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'MG', 6353)");
    Exec("INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,"
         " CODIGO_NATUREZA_OPERACAO) VALUES (2, 'PR', 'MG', 6352)");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, VALOR_PEDAGIO, TIPO_FRETE,"
         " COMPLEMENTO_CIDADE) VALUES (7, 1, 87.5, 0, '1', 'BELO HORIZONTE')");
    double ids[2] = {0, 0};
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            ids[0] = Valor(d, "ID_FRETE_CTRC").AsFloat();
            for (auto [campo, valor] : {std::pair{d.DBNumEdit6, "1"}, {d.DBNumEdit8, "101"}, {d.DBNumEdit9, "1"},
                                        {d.DBEdit3, "1"}, {d.DBEdit4, "2"}, {d.DBEdit12, "7"}, {d.DBNumEdit20, "12000"},
                                        {d.DBNumEdit7, "7"}})
                Digita(d, campo, valor);
            ASSERT_EQ(d.L_ValorTonelada->Caption(), "87,50");
            ASSERT_EQ(d.L_UFRemetente->Caption(), "SP");
            ASSERT_DOUBLE_EQ(Valor(d, "VALOR_SUBTOTAL").AsFloat(), 1050);
            ui().ClearLog();
            ui().Click(d.B_Novo);
            ASSERT_TRUE(ui().Texts().empty()) << Mostrados();
            ids[1] = Valor(d, "ID_FRETE_CTRC").AsFloat();
            // The screen stays open, but the record must be a new one; with the same key the later
            // entries would change bill A.
            ASSERT_NE(ids[1], ids[0]);
            // These labels are not fields of the record: they hold looked-up texts and are not
            // renewed by moving to another record. The price a tonne matters most, as the freight
            // value is worked out from it.
            for (vcl::TLabel* l : {d.L_ValorTonelada, d.L_ComplementoCidade, d.L_NomeRemetente, d.L_UFRemetente,
                                   d.L_NomeDestinatario, d.L_CidadeColeta, d.L_CidadeEntrega, d.L_NaturezaCarga,
                                   d.L_Veiculo})
                EXPECT_EQ(l->Caption(), "") << l->Name();
            // Weight, then straight into "Valor do Frete": no price, no value.
            Digita(d, d.DBNumEdit20, "12345");
            // Entering the field triggers the calculation. With the 87.50 of bill A still there,
            // 12 345 kg would give 1080.19 instead of 0.
            ui().Focus(d.DBNumEdit11);
            ui().Focus(d.DBEdit1);
            EXPECT_DOUBLE_EQ(Valor(d, "VALOR_SUBTOTAL").AsFloat(), 0);
            EXPECT_DOUBLE_EQ(Valor(d, "VALOR_TOTAL").AsFloat(), 0);
            // Cargo nature before the sender: there is no sender's state yet.
            Digita(d, d.DBNumEdit8, "101");
            ui().ClearLog();
            Digita(d, d.DBNumEdit9, "1");
            EXPECT_TRUE(ui().Shown("U.F. do Remetente inexistente ou não Informado!")) << Mostrados();
            EXPECT_TRUE(Valor(d, "CODIGO_NATUREZA_OPERACAO").IsNull());
            for (auto [campo, valor] : {std::pair{d.DBNumEdit6, "103"}, {d.DBEdit3, "1"}, {d.DBEdit4, "2"}})
                Digita(d, campo, valor);
            // The nature was already typed once, without effect on the CFOP. It is selected and
            // typed over, and leaving the field again derives the CFOP, now that the sender's
            // state is known.
            ui().Focus(d.DBNumEdit9);
            d.DBNumEdit9->SelectAll();
            Digita(d, d.DBNumEdit9, "1");
            EXPECT_EQ(Valor(d, "CODIGO_NATUREZA_OPERACAO").AsInteger(), 6352);
            ui().ClearLog();
            ui().Click(d.B_Grava);
            EXPECT_TRUE(ui().Texts().empty()) << Mostrados();
        });
    });
    EXPECT_EQ(Coluna("VALOR_SUBTOTAL || '/' || ID_PRECO_FRETE || '/' || CODIGO_NATUREZA_OPERACAO", ids[0]).AsString(),
              "1050/7/6353");
    // The empty place between the slashes is the price: in Oracle a null joins as nothing, so this
    // bill was stored without one.
    EXPECT_EQ(Coluna("VALOR_SUBTOTAL || '/' || VALOR_TOTAL || '/' || ID_PRECO_FRETE || '/' || CODIGO_NATUREZA_OPERACAO",
                     ids[1])
                  .AsString(),
              "0/0//6352");
}

// Each failing check names its field, shows its page and writes nothing.
TEST_F(Detalhe, SaveChecksStopOnTheFirstMissingFieldAndTheCompleteBillIsWritten) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, OBSERVACAO_CTRC = 'FRETE CONFERIDO'");
    Exec("INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,"
         " CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'MG', 6353)");
    // This vehicle exists but has no RNTRC. It satisfies the check for a vehicle code and then
    // fails the one on the carrier's registration, which a bill of vehicle 7 passes.
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA) VALUES (8, 'TRUCK', 'ABC1234')");
    struct Passo {
        const char* mensagem;
        const char* campo;  // the field the clerk then fills
        const char* valor;
        const char* focado = nullptr;  // the field focused, when another
    } passos[] = {
        {"É necessário Informar o Local de Coleta!", "DBEdit3", "1"},
        {"É necessário Informar o Valor da Fatura!", "DBEdit_TotalFatura", "25740"},
        {"É necessário Informar o Local da Entrega!", "DBEdit4", "2"},
        {"É necessário Informar dados do Remetente!", "DBNumEdit6", "1"},
        {"É necessário Informar dados do Destinatário!", "DBNumEdit8", "101"},
        {"É necessário Informar a Situação Tributária do ICMS!", "DBEdit22", "20"},
        {"É necessário informar o campo Alíquota de Redução!", "DBNumEdit21", "33,33"},
        {"É necessário Informar o CFOP.", "DBNumEdit9", "1", "DBEdit23"},  // the cargo nature derives the CFOP
        {"É necessário Informar o campo Código Veículo!", "DBEdit12", "8"},
        {"É necessário cadastrar Registro Nacional de Transportadores(RNTRC)", "DBEdit12", "7"},
    };
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            ui().SelectPage(d.PageControl1, d.TabSheet2);
            Digita(d, d.DBMemo1, "carga lacrada");
            // The steps stand in the order in which the save checks the fields. A round saves,
            // expects one message, and fills what was named; the next save must get exactly one
            // check further.
            for (const Passo& p : passos) {
                ui().ClearLog();
                ui().Click(d.B_Grava);
                ASSERT_TRUE(ui().Shown(p.mensagem)) << p.mensagem << " / " << (ui().Texts().empty() ? "" : ui().Texts()[0]);
                auto* campo = dynamic_cast<vcl::TWinControl*>(d.FindComponent(p.campo));
                ASSERT_NE(campo, nullptr) << p.campo;
                // The focus is where the screen puts the clerk, which differs from the field to
                // fill in one case: the CFOP is asked for, but it is filled through the cargo
                // nature.
                EXPECT_EQ(d.ActiveControl(), d.FindComponent(p.focado ? p.focado : p.campo)) << p.mensagem;
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC").AsInteger(), 0);
                Digita(d, campo, p.valor);
            }
            EXPECT_EQ(Valor(d, "CODIGO_NATUREZA_OPERACAO").AsInteger(), 6353);
            EXPECT_EQ(Valor(d, "PLACA").AsString(), "KRV1A23");  // from the vehicle
            EXPECT_FALSE(d.DBEdit_Placa->Enabled());
            EXPECT_EQ(Valor(d, "UF_DESTINATARIO").AsString(), "MG");
            // F8 adds the remark configured for the company under the one already typed; the
            // stored text further down shows the two on separate lines.
            ui().Press(&d, vcl::VK_F8);
            ui().ClearLog();
            ui().Click(d.B_Grava);
            EXPECT_TRUE(ui().Texts().empty()) << (ui().Texts().empty() ? "" : ui().Texts()[0]);
        });
    });
    EXPECT_EQ(Scalar("SELECT OBSERVACAO FROM KORVA_PEC.FRETE_CTRC").AsString(), "CARGA LACRADA\r\nFRETE CONFERIDO");
    EXPECT_EQ(Scalar("SELECT SITUACAO || CODIGO_EMPRESA || ALIQUOTA_REDUCAO FROM KORVA_PEC.FRETE_CTRC").AsString(),
              "P133.33");
    // A change of the stored bill marks it changed by the user.
    Tela([&](TF_Fretes_CTRC& f) {
        // Saving without typing anything is enough: the bill is marked as changed and the user
        // recorded.
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            EXPECT_EQ(d.L_NomeDestinatario->Caption(), "ACOUGUE BOA CARNE");
            ui().Click(d.B_Grava);
        });
    });
    EXPECT_EQ(Scalar("SELECT ALTERADO || USUARIO_ALTERACAO FROM KORVA_PEC.FRETE_CTRC").AsString(), "1KORVA");
}

// Two clerks press "&Novo" on the same highest bill of the CT-e series; the
// one who saves second gets the next number, drawn again at the save under a
// lock both workstations take. A number the clerk typed stays as typed.
TEST_F(Detalhe, ANumberAnotherWorkstationSavedMeanwhileIsDrawnAgainAtTheSave) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1, SERIE_CTE = '1'");
    Exec("INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,"
         " CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'MG', 6353)");
    // Number 100 in series 1 is the highest to begin with, so both clerks are offered 101.
    Tela([&](TF_Fretes_CTRC& f) { Cria(f, {900, 100, 0}); });
    Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SERIE = '1' WHERE ID_FRETE_CTRC = 900");
    std::vector<bool> travada;  // whether each save held the numbering lock
    auto vigia = [&](TF_Fretes_CTRC& f) {
        // The hook runs just after the record is posted. The lock must be held at that moment, for
        // otherwise another workstation could draw the same number between the reading and the
        // save.
        f.Q_Fretes->AfterPost = [&](db::TDataSet&) { travada.push_back(erp.Engine().HoldsLocks()); };
    };
    // The fields a CT-e bill needs, typed by the clerk; `numero` over the proposal.
    auto completa = [&](TF_Fretes_CTRC_Detalhe& d, const char* numero) {
        // An empty text keeps the proposed number; anything else is typed over it, after selecting
        // the old one so that the digits do not add up.
        if (*numero) {
            ui().Focus(d.DBEdit1);
            d.DBEdit1->SelectAll();
            Digita(d, d.DBEdit1, numero);
        }
        for (auto [campo, valor] : {std::pair{"DBEdit3", "1"}, {"DBEdit_TotalFatura", "25740"}, {"DBEdit4", "2"},
                                    {"DBNumEdit6", "1"}, {"DBNumEdit8", "101"}, {"DBEdit22", "00"},
                                    {"DBNumEdit9", "1"}, {"DBEdit12", "7"}}) {
            auto* controle = dynamic_cast<vcl::TWinControl*>(d.FindComponent(campo));
            // A field on a hidden page cannot take the focus, so the page holding it is looked up
            // through its parents and shown first.
            for (vcl::TWinControl* p = controle->Parent(); p; p = p->Parent())
                if (auto* aba = dynamic_cast<vcl::TTabSheet*>(p)) ui().SelectPage(d.PageControl1, aba);
            Digita(d, controle, valor);
        }
    };
    // B presses "&Novo"; A does too, sees the same number and saves first;
    // then B saves. The two bills' numbers and series, A's first.
    auto corrida = [&](const char* numero) {
        double ids[2] = {0, 0};
        Tela([&](TF_Fretes_CTRC& b) {
            vigia(b);
            Edita(b, true, [&](TF_Fretes_CTRC_Detalhe& d) {
                ids[1] = Valor(d, "ID_FRETE_CTRC").AsFloat();
                const double proposto = Valor(d, "NUMERO_CTRC").AsFloat();
                completa(d, numero);
                // The second clerk's screens are of the same classes and take over the same global
                // pointers. They are kept here and put back afterwards, so that B's save works
                // with B's own screens.
                TF_Fretes_CTRC* const browse = F_Fretes_CTRC;
                TF_Fretes_CTRC_Detalhe* const detalhe = F_Fretes_CTRC_Detalhe;
                Tela([&](TF_Fretes_CTRC& a) {
                    vigia(a);
                    Edita(a, true, [&](TF_Fretes_CTRC_Detalhe& outro) {
                        ids[0] = Valor(outro, "ID_FRETE_CTRC").AsFloat();
                        // Both see the same number, which is the clash to be tested. Had A been
                        // offered another one, the rest would prove nothing.
                        EXPECT_EQ(Valor(outro, "NUMERO_CTRC").AsFloat(), proposto);
                        completa(outro, "");
                        ui().Click(outro.B_Grava);
                    });
                });
                F_Fretes_CTRC = browse;
                F_Fretes_CTRC_Detalhe = detalhe;
                ui().ClearLog();
                ui().Click(d.B_Grava);
                EXPECT_TRUE(ui().Texts().empty()) << (ui().Texts().empty() ? "" : ui().Texts()[0]);
                EXPECT_FALSE(d.Visible());
            });
        });
        return Coluna("NUMERO_CTRC || '-' || SERIE", ids[0]).AsString() + " " +
               Coluna("NUMERO_CTRC || '-' || SERIE", ids[1]).AsString();
    };
    // A saved first and keeps 101; B was offered 101 as well and is stored with 102.
    EXPECT_EQ(corrida(""), "101-1 102-1");
    EXPECT_EQ(travada, (std::vector<bool>{true, true}));
    // A now gets 103, the next free number. B typed 100, which bill 900 already has, and is stored
    // with it: a typed number is not drawn again.
    EXPECT_EQ(corrida("100"), "103-1 100-1");
}

// ---- the transported invoices ------------------------------------------------------------

namespace {

// The method Nota declared here hides the one of Fretes that inserts an invoice directly. Tests of
// this class add their invoices through the dialog.
class Notas : public Detalhe {
protected:
    // The invoice dialog opened by `botao` of the page; `acao` is the clerk,
    // who saves or leaves it.
    void Nota(TF_Fretes_CTRC_Detalhe& d, vcl::TSpeedButton* botao, const std::function<void(TF_Frete_CTRC_Nota&)>& acao) {
        ui().OnModal<TF_Frete_CTRC_Nota>("TF_Frete_CTRC_Nota", [&](TF_Frete_CTRC_Nota& n) {
            acao(n);
            // As in Edita, a dialog still open is left without saving, so a refused invoice does
            // not keep the test waiting.
            if (n.Visible()) {
                ui().AnswerTo("", vcl::mrNo);
                ui().Click(n.B_Sair);
            }
        });
        ui().Click(botao);
    }
    // Counts the rows in the table, not those in the grid, so an invoice that was only typed does
    // not count.
    int Guardadas() { return Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA").AsInteger(); }
};

}  // namespace

TEST_F(Notas, ABillsInvoicesShareOneModelAndAModel1AInvoiceIsNeverOwn) {
    const std::string recusa =
        "Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a espécie "
        "NFe!\rSomente é possível inserir notas com a mesma espécie.";
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            ui().SelectPage(d.PageControl1, d.TabSheet3);
            Nota(d, d.B_Adiciona, [&](TF_Frete_CTRC_Nota& n) {
                // The dialog opens for an NF-e of the company's own. Height and panels change with
                // the species, so the wrong panel would leave the clerk without the fields needed.
                EXPECT_EQ(n.Height, 200);
                EXPECT_TRUE(n.Panel_NFe->Visible());
                EXPECT_FALSE(n.Panel_1A->Visible());
                EXPECT_TRUE(n.Panel_Propria->Visible());
                EXPECT_FALSE(n.Panel_Terceiros->Visible());
                ASSERT_TRUE(ui().Type(n.DBEdit1, "12001"));
                ui().Focus(n.DBEdit_ChaveAcesso);
                EXPECT_EQ(n.L_ChaveAcesso->Caption(), "");  // no NF-e of that number
                ui().Click(n.B_Grava);
            });
            // The invoice is stored as soon as its dialog is saved, while the bill's own screen is
            // still open.
            ASSERT_EQ(Guardadas(), 1);
            EXPECT_EQ(d.Q_FreteCTRCNota->RecordCount(), 1);
            EXPECT_EQ(d.Q_FreteCTRCNota->FieldByName("MODELO_DESCRICAO").AsString(), "NFe");
            EXPECT_EQ(d.Q_FreteCTRCNota->FieldByName("NF_PROPRIA_DESCRICAO").AsString(), "PRÓPRIA");

            // A paper invoice beside the NF-e, and the only NF-e turned into one.
            for (vcl::TSpeedButton* botao : {d.B_Adiciona, d.B_Altera}) {
                ui().ClearLog();
                // Both ways are refused alike. When the single stored invoice is altered it is
                // itself the NF-e that stands against the change, so a change of species requires
                // deleting it first.
                Nota(d, botao, [&](TF_Frete_CTRC_Nota& n) {
                    ui().Select(n.cxDBRadioGroup1, "NF Modelo 1A");
                    EXPECT_EQ(n.Height, 300);
                    EXPECT_TRUE(n.Panel_1A->Visible());
                    EXPECT_EQ(n.Panel_1A->Top, 57);
                    EXPECT_TRUE(n.DBEdit_Documento->Text().empty());  // cleared with the species
                    ASSERT_TRUE(ui().Type(n.DBEdit_Documento, "77"));
                    ui().Click(n.B_Grava);
                    EXPECT_TRUE(ui().Shown(recusa)) << (ui().Texts().empty() ? "" : ui().Texts()[0]);
                    EXPECT_TRUE(n.Visible());
                });
                EXPECT_EQ(Guardadas(), 1);
                EXPECT_EQ(Scalar("SELECT MODELO_NF FROM KORVA_PEC.FRETE_CTRC_NOTA").AsString(), "55");
            }

            // With no invoice left the bill has no species any more, and the paper invoice is
            // accepted.
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(d.B_Exclui);
            EXPECT_EQ(Guardadas(), 0);
            Nota(d, d.B_Adiciona, [&](TF_Frete_CTRC_Nota& n) {
                ui().Select(n.cxDBRadioGroup1, "NF Modelo 1A");
                // The box "own" is still checked when the invoice is saved, yet the stored flag is
                // 0. The text 1A077 reads as species 1A, own 0 and number 77.
                EXPECT_TRUE(n.checkNotaPropria->Checked());
                ASSERT_TRUE(ui().Type(n.DBEdit_Documento, "77"));
                ui().Click(n.B_Grava);
            });
        });
    });
    EXPECT_EQ(Scalar("SELECT MODELO_NF || NOTA_FISCAL_PROPRIA || NUMERO_DOCUMENTO FROM KORVA_PEC.FRETE_CTRC_NOTA")
                  .AsString(),
              "1A077");
}

// Cancel to the close question keeps the dialog on the invoice as typed,
// which can then be saved.
TEST_F(Notas, CancelToTheCloseQuestionKeepsTheTypedInvoice) {
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            ui().SelectPage(d.PageControl1, d.TabSheet3);
            Nota(d, d.B_Adiciona, [&](TF_Frete_CTRC_Nota& n) {
                ASSERT_TRUE(ui().Type(n.DBEdit1, "12001"));
                ui().AnswerTo("Dados alterados", vcl::mrCancel);
                ui().Click(n.B_Sair);
                ASSERT_TRUE(n.Visible());
                db::TDataSet& q = *n.DS_Frete_CTRC_Nota->DataSet();
                // The record is still being inserted and holds the typed number. Had the
                // question's cancel posted or dropped it, the save below would write nothing or
                // something else.
                EXPECT_EQ(q.State(), db::dsInsert);
                EXPECT_EQ(q.FieldByName("NUMERO_DOCUMENTO").AsString(), "12001");
                ui().Click(n.B_Grava);
                EXPECT_FALSE(n.Visible());
            });
            EXPECT_EQ(d.Q_FreteCTRCNota->RecordCount(), 1);
        });
    });
    EXPECT_EQ(Scalar("SELECT NUMERO_DOCUMENTO FROM KORVA_PEC.FRETE_CTRC_NOTA").AsString(), "12001");
}

// A new bill is saved, with its checks, before its first invoice.
TEST_F(Notas, TheFirstInvoiceOfANewBillSavesTheBillFirst) {
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            ui().SelectPage(d.PageControl1, d.TabSheet3);
            bool aberta = false;
            // The handler only notes that the dialog opened. It must not open here, because an
            // invoice needs a stored bill to belong to.
            Nota(d, d.B_Adiciona, [&](TF_Frete_CTRC_Nota&) { aberta = true; });
            EXPECT_TRUE(ui().Shown("O campo Entidade do Remetente não foi informado!"))
                << (ui().Texts().empty() ? "" : ui().Texts()[0]);
            EXPECT_FALSE(aberta);
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);  // at the field to fill
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC").AsInteger(), 0);
            // The fields are set on the query directly, which spares the typing. They are those
            // the save asks for in this configuration.
            ui().Act([&] {
                db::TQuery& q = *f.Q_Fretes;
                auto set = [&](const char* c, const Variant& v) { q.FieldByName(c).SetValue(v); };
                set("ID_CIDADE_COLETA", 1.0);
                set("ID_CIDADE_ENTREGA", 2.0);
                set("TOTAL_FATURA", 25740.0);
                set("ID_ENTIDADE_REMETENTE", 1.0);
                set("ID_ENTIDADE_DESTINATARIO", 101.0);
                set("SITUACAO_TRIBUTACAO_ICMS", std::string("00"));
                set("CODIGO_NATUREZA_OPERACAO", 6353.0);
                set("ID_NATUREZA_CARGA", 1.0);
                set("CODIGO_VEICULO", 7.0);
                set("PLACA", std::string("KRV1A23"));
            });
            ui().ClearLog();
            ui().SelectPage(d.PageControl1, d.TabSheet3);
            Nota(d, d.B_Adiciona, [&](TF_Frete_CTRC_Nota& n) {
                aberta = true;
                // The bill is already in the table when the dialog appears, so its key can be used
                // by the invoice.
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC").AsInteger(), 1);
                ASSERT_TRUE(ui().Type(n.DBEdit1, "12001"));
                ui().Click(n.B_Grava);
            });
            ASSERT_TRUE(aberta) << (ui().Texts().empty() ? "" : ui().Texts()[0]);
            // After that first save the bill is in edit state again, so the clerk can go on
            // changing it and save a second time.
            EXPECT_EQ(f.Q_Fretes->State(), db::dsEdit);
        });
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA N, KORVA_PEC.FRETE_CTRC F"
                     " WHERE N.ID_FRETE_CTRC = F.ID_FRETE_CTRC AND N.NUMERO_DOCUMENTO = 12001")
                  .AsInteger(),
              1);
}

// The invoice lookup lists the authorised NF-e and those of emission form 2,
// searches the series with "Contendo" and gives the chosen row's sequence;
// the number and the key follow it.
TEST_F(Notas, InvoiceLookupSearchesTheSeriesContainingAndGivesTheSequence) {
    // Invoices 12001 and 12002 are authorised, 12003 is of emission form 2 and 12004 is cancelled,
    // so three of the four may be offered. The UPDATE links the fixture's invoices 801 and 802 to
    // the documents 1 and 2 by subtracting 800.
    erp.Script(R"(
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO) VALUES (1, 12001, 1, 'CHAVE-12001', 'A', 1);
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO) VALUES (2, 12002, 11, 'CHAVE-12002', 'A', 1);
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO) VALUES (3, 12003, 21, 'CHAVE-12003', 'E', 2);
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO) VALUES (4, 12004, 1, 'CHAVE-12004', 'C', 1);
UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = SEQUENCIAL_NOTA_SAIDA - 800;
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO, ID_NOTA_FISCAL) VALUES (803, 1, 12003, '21', 300, 101, 'I', 3);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO, ID_NOTA_FISCAL) VALUES (804, 1, 12004, '1', 400, 101, 'C', 4)
)");
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            ui().SelectPage(d.PageControl1, d.TabSheet3);
            Nota(d, d.B_Adiciona, [&](TF_Frete_CTRC_Nota& n) {
                bool aberta = false;
                ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                    aberta = true;
                    EXPECT_EQ(p.Query->RecordCount(), 3);
                    EXPECT_EQ(p.ComboBox1->Text(), "Série");
                    EXPECT_EQ(p.ComboBox2->Text(), "Contendo");
                    // Series 1, 11 and 21 all contain a 1; 21 does not start with one.
                    ASSERT_TRUE(ui().Type(p.Word_Search, "1"));
                    ui().Click(p.B_Pesquisa);
                    EXPECT_EQ(p.Query->RecordCount(), 3);
                    ASSERT_TRUE(p.Query->Locate("Nota Saida", Variant(12003.0)));
                    ui().Click(p.B_OK);
                });
                ui().Click(n.b_nota_saida);
                ASSERT_TRUE(aberta);
                db::TDataSet& q = *n.DS_Frete_CTRC_Nota->DataSet();
                // The chosen row shows the invoice number 12003, but what the field takes is the
                // key 803; number and access key are then looked up from it.
                EXPECT_EQ(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger(), 803);
                EXPECT_EQ(q.FieldByName("NUMERO_DOCUMENTO").AsInteger(), 12003);
                EXPECT_EQ(n.L_ChaveAcesso->Caption(), "CHAVE-12003");
                ui().Click(n.B_Grava);
            });
        });
    });
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_NOTA_SAIDA || '/' || NUMERO_DOCUMENTO FROM KORVA_PEC.FRETE_CTRC_NOTA").AsString(),
              "803/12003");
}

// The invoices' key column shows a 44-digit access key whole in the
// screen's font.
TEST_F(Notas, TheKeyColumnShowsAnAccessKeyWhole) {
    largura_teste::FonteDaTela tela;
    Tela([&](TF_Fretes_CTRC& f) {
        Edita(f, true, [&](TF_Fretes_CTRC_Detalhe& d) {
            ui().SelectPage(d.PageControl1, d.TabSheet3);
            vcl::TColumn* chave = nullptr;
            for (int i = 0; i < d.DBGrid_Notas->Columns.Count(); ++i)
                if (d.DBGrid_Notas->Columns[i]->FieldName == "CHAVE_ACESSO_NFE") chave = d.DBGrid_Notas->Columns[i];
            ASSERT_NE(chave, nullptr);
            EXPECT_EQ(chave->Title.Caption(), "Chave de Acesso");
            // The width needed is measured with the grid's own font, for the title and a key of 44
            // digits together. A wider column is accepted as well.
            EXPECT_GE(chave->Width, vcl::GridBestFitWidth(d.DBGrid_Notas, chave->Title.Caption(),
                                                          {"35260312345678000190550020000740011000740010"}));
        });
    });
}

// F3 and the "..." buttons: the entities of the user's entity set-up only,
// the choice into the field with its exit; the tax situation's exit runs
// also when the lookup is cancelled.
TEST_F(Detalhe, LookupsPutTheChoiceInTheFieldAndRunItsExit) {
    // The user's set-up allows entity type 1. Entity 1 has that type and entity 101 has type 2, so
    // the lookup must offer a single row.
    Exec("INSERT INTO KORVA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'KORVA')");
    Exec("INSERT INTO KORVA_VEN.ITEM_SETUP_ENTIDADE (ID_ITEM_SETUP_ENTIDADE, ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE)"
         " VALUES (1, 1, 1)");
    Exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
         " VALUES (1, 1, 1)");
    Exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
         " VALUES (2, 101, 2)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (302, 'TRANSPORTES BOM')");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (55, 'JOAO MOTORISTA')");
    Exec("INSERT INTO KORVA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, PLACA)"
         " VALUES (91, 302, 'ABC1234')");
    Exec("INSERT INTO KORVA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, PLACA,"
         " CODIGO_MOTORISTA) VALUES (92, 302, 'KRV1A23', 55)");
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            // Starts at -1, which no count can be, so a lookup that never opened is told apart
            // from an empty one.
            int linhas = -1;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                linhas = p.Query->RecordCount();
                ui().Click(p.B_OK);
            });
            ui().Focus(d.DBNumEdit6);
            ui().Press(&d, vcl::VK_F3);
            EXPECT_EQ(linhas, 1);
            EXPECT_EQ(Valor(d, "ID_ENTIDADE_REMETENTE").AsInteger(), 1);
            EXPECT_EQ(d.L_NomeRemetente->Caption(), "FRIGORIFICO UM");

            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), Variant(2.0)));
                ui().Click(p.B_OK);
            });
            ui().Click(d.b_Cidade_Veiculo);
            EXPECT_EQ(Valor(d, "ID_CIDADE_PLACA").AsInteger(), 2);
            // Several buttons share the city lookup, so the choice must reach the field next to
            // the button pressed and no other.
            EXPECT_EQ(Valor(d, "ID_CIDADE_COLETA").AsInteger(), 1);  // the other cities keep theirs

            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                ASSERT_TRUE(p.Query->Locate(p.Query->Fields(1).FieldName(), Variant(std::string("20"))));
                ui().Click(p.B_Cancela);
            });
            // Carrier (word search, result column 2) and driver, with their names.
            ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                ASSERT_TRUE(p.Query->Locate(p.Query->Fields(1).FieldName(), Variant(302.0)));
                ui().Click(p.B_OK);
            });
            ui().Focus(d.DBEdit_Transportadora);
            ui().Press(&d, vcl::VK_F3);
            EXPECT_EQ(Valor(d, "TRANSPORTADORA").AsInteger(), 302);
            EXPECT_EQ(d.L_Transportadora->Caption(), "TRANSPORTES BOM");
            EXPECT_EQ(Valor(d, "RAZAO_SOCIAL_TRANSPORTADORA").AsString(), "TRANSPORTES BOM");
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) { ui().Click(p.B_OK); });
            ui().Click(d.b_Motorista);
            EXPECT_EQ(Valor(d, "CODIGO_MOTORISTA").AsInteger(), 55);
            EXPECT_EQ(d.L_Motorista->Caption(), "JOAO MOTORISTA");

            // The carrier's trips, by F3 or the button, with carrier and driver named.
            std::vector<std::string> viagem;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                ASSERT_EQ(p.Query->RecordCount(), 2);
                ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), Variant(92.0)));
                for (int i = 0; i < p.Query->FieldCount(); ++i)
                    viagem.push_back(p.Query->Fields(i).FieldName() + "=" + p.Query->Fields(i).AsString());
                ui().Click(p.B_OK);
            });
            ui().Focus(d.DBEdit_Viagem);
            ui().Press(&d, vcl::VK_F3);
            EXPECT_EQ(Valor(d, "ID_VIAGEM_TRANSPORTADORA").AsInteger(), 92);
            // Trip 92 has a driver and no date, and the names come from other tables. The names of
            // the columns are compared too, as they are the headings the clerk sees.
            EXPECT_EQ(viagem, (std::vector<std::string>{"Código=92", "Empresa=TRANSPORTES BOM", "Data=",
                                                         "Placa Veículo=KRV1A23", "Motorista=JOAO MOTORISTA"}));
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) { ui().Click(p.B_OK); });
            ui().Click(d.SpeedButton6);
            // Here the first row is accepted as it stands, which is trip 91. It has no driver, so
            // the list must not drop trips whose driver is unknown.
            EXPECT_EQ(Valor(d, "ID_VIAGEM_TRANSPORTADORA").AsInteger(), 91);

            // The consignee's address is copied from the entity.
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) { ui().Click(p.B_OK); });
            ui().SelectPage(d.PageControl1, d.TabSheet2);
            ui().Focus(d.DBNumEdit_Consignatario);
            ui().Press(&d, vcl::VK_F3);
            EXPECT_EQ(Valor(d, "ID_ENTIDADE_CONSIGNATARIO").AsInteger(), 1);
            EXPECT_EQ(d.L_NomeConsignatario->Caption(), "FRIGORIFICO UM");
            EXPECT_EQ(Valor(d, "ENDERECO_CONSIGNATARIO").AsString() + "/" + Valor(d, "UF_CONSIGNATARIO").AsString(),
                      "ROD KM 4 10/SP");
            EXPECT_EQ(Valor(d, "CPF_CNPJ_CONSIGNATARIO").AsString(), "60701190000104");
            ui().SelectPage(d.PageControl1, d.TabSheet1);

            // The fixed lists give their codes.
            EXPECT_EQ(d.Q_UnidadeMedida->RecordCount(), 5);
            EXPECT_EQ(d.Q_ResponsavelSeguro->RecordCount(), 6);
            auto combo = [&](const char* nome) { return dynamic_cast<vcl::TControl*>(d.FindComponent(nome)); };
            ui().SelectPage(d.PageControl1, d.TabSheet2);
            // What the clerk picks is the text, and what the record keeps is its code; the rows of
            // both lists come from the queries counted above.
            ASSERT_TRUE(ui().Select(combo("DBLookupComboBox_UnidadeMedida"), "TON"));
            EXPECT_EQ(Valor(d, "UNIDADE_MEDIDA").AsInteger(), 2);
            ASSERT_TRUE(ui().Select(combo("DBLookupComboBox_ResponsavelSeguro"), "Tomador de Serviços"));
            EXPECT_EQ(Valor(d, "RESPONSAVEL_SEGURO").AsInteger(), 5);
            ui().SelectPage(d.PageControl1, d.TabSheet1);

            ui().Act([&] { f.Q_Fretes->FieldByName("SITUACAO_TRIBUTACAO_ICMS").SetAsString("20"); });
            ui().Click(d.bPesquisaSituacao);
            EXPECT_TRUE(d.DBNumEdit21->Enabled());  // the reduction rate of situation 20
        });
    });
}

TEST_F(Detalhe, RuralPartiesTakeTheirPropertysAddressAndTheBoxesShowTheFields) {
    // Property 71 belongs to breeder 7, who is entity 101, and property 72 to another breeder.
    // Both have the same postal code, which leads to city 2, so only the owner separates them.
    erp.Script(R"(
INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (7, 101);
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('35400-000', 2);
INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP, INSCRICAO_PRODUTOR, ID_PECUARISTA, CNPJ_PROPRIEDADE)
  VALUES (71, 'FAZENDA BOA VISTA', '35400-000', 'PR-0071', 7, '12.345.678/0001-90');
INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP, ID_PECUARISTA) VALUES (72, 'SITIO OUTRO', '35400-000', 8)
)");
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            // Unchecked boxes hide the property fields.
            EXPECT_FALSE(d.DBEdit_PropriedadeDestinatario->Visible());
            EXPECT_FALSE(d.B_PropriedadeDest->Visible());
            ui().Act([&] { f.Q_Fretes->FieldByName("ID_ENTIDADE_DESTINATARIO").SetAsInteger(101); });
            ui().Click(d.cb_PropRuralDestinatario);
            EXPECT_EQ(Valor(d, "PROPRIEDADE_RURAL_DESTINATARIO").AsInteger(), 1);
            ASSERT_TRUE(d.DBEdit_PropriedadeDestinatario->Visible());
            // The lookup lists the properties of the recipient's breeder only.
            int linhas = -1;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                linhas = p.Query->RecordCount();
                ui().Click(p.B_OK);
            });
            ui().Focus(d.DBEdit_PropriedadeDestinatario);
            ui().Press(&d, vcl::VK_F3);
            // One row and not two: the property of the other breeder is not offered.
            EXPECT_EQ(linhas, 1);
            EXPECT_EQ(Valor(d, "ID_PROPRIEDADE_DESTINATARIO").AsInteger(), 71);
            // The property's name takes the place of the address, the city and state come from its
            // postal code, and tax number and registration are its own instead of the entity's.
            EXPECT_EQ(Valor(d, "ENDERECO_DESTINATARIO").AsString(), "FAZENDA BOA VISTA");
            EXPECT_EQ(Valor(d, "CIDADE_DESTINATARIO").AsString() + "/" + Valor(d, "UF_DESTINATARIO").AsString(),
                      "BELO HORIZONTE/MG");
            EXPECT_EQ(d.L_CPFDestinatario->Caption(), "12.345.678/0001-90");
            EXPECT_EQ(d.L_InscricaoDestinatario->Caption(), "PR-0071");
            // A sender's property replaces the sender's labels.
            ui().Act([&] {
                f.Q_Fretes->FieldByName("PROPRIEDADE_RURAL_REMETENTE").SetAsInteger(1);
                f.Q_Fretes->FieldByName("ID_PROPRIEDADE_REMETENTE").SetAsInteger(71);
            });
            // The fields were set on the query without the focus moving, so the exit that fills
            // the labels is called directly.
            d.DBEdit_PropriedadeRemetenteExit(d.DBEdit_PropriedadeRemetente);
            EXPECT_EQ(d.L_EnderecoRemetente->Caption(), "FAZENDA BOA VISTA");
            EXPECT_EQ(d.L_CidadeRemetente->Caption() + "/" + d.L_UFRemetente->Caption(), "BELO HORIZONTE/MG");
            EXPECT_EQ(d.L_InscricaoRemetente->Caption(), "PR-0071");
            // Clearing the box empties the property and hides it again.
            ui().Click(d.cb_PropRuralDestinatario);
            // The property must go with the box; a hidden field that kept its number would still
            // be saved with the bill.
            EXPECT_TRUE(Valor(d, "ID_PROPRIEDADE_DESTINATARIO").IsNull());
            EXPECT_FALSE(d.DBEdit_PropriedadeDestinatario->Visible());
        });
    });
}

// The conservation button reads the transported invoice's products: frozen
// wins over chilled, and the line goes under what the memo holds.
TEST_F(Detalhe, ConservationButtonAddsTheLineOfTheTransportedInvoicesProducts) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'CONGELADO');
INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, 'RESFRIADO');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (31, 9031, 'ALCATRA CONGELADA', 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (32, 9032, 'PICANHA RESFRIADA', 2)
)");
    struct Caso {
        const char* nome;
        std::vector<double> produtos;  // the lines of invoice 12001
        const char* linha;
    } casos[] = {
        {"frozen and chilled", {32, 31}, "MANTER CONGELADO DE -25C A -15C "},
        {"chilled", {32}, "MANTER RESFRIADO DE 0C A 5C "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
        int item = 0;
        for (double p : c.produtos)
            Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                 " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:I, 801, :P, 10, 250)",
                 {{"I", Variant(double(++item)), false}, {"P", Variant(p), false}});
        Tela([&](TF_Fretes_CTRC& f) {
            Cria(f, {.id = 1, .numero = 501, .observacao = "CARGA LACRADA"});
            Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
                ui().SelectPage(d.PageControl1, d.TabSheet2);
                ui().ClearLog();
                ui().Click(d.SpeedButton2);
                EXPECT_TRUE(ui().Texts().empty()) << Mostrados();
                // The line is added after a line break, and the remark that was there stays in
                // front.
                EXPECT_EQ(Valor(d, "OBSERVACAO").AsString(), std::string("CARGA LACRADA\r\n") + c.linha);
            });
        });
    }
}

// Company 2 and company 1's series 2 reuse the number 12001 for frozen
// goods: the chilled bill of company 1's note 12001 in series 1 reads its own
// note's products only, with or without the series on the bill.
TEST_F(Detalhe, ConservationTextIsTheBillsOwnNotesNotAnotherCompanysOrSeries) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'CONGELADO');
INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, 'RESFRIADO');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (31, 9031, 'ALCATRA CONGELADA', 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (32, 9032, 'PICANHA RESFRIADA', 2);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO) VALUES (803, 2, 12001, '1', 900, 101, 'I');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO) VALUES (804, 1, 12001, '2', 800, 101, 'I');
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (1, 801, 32, 10, 250);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (2, 803, 31, 10, 250);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (3, 804, 31, 10, 250)
)");
    struct Caso {
        // With an empty series the bill leaves two candidates in company 1, so the products of the
        // series 2 note are removed for that case. The frozen note of company 2 is still there and
        // must not be read.
        const char* serie;  // on the bill; empty: none
        bool outraSerie;    // series 2's note of the number still there
        const char* linha;
    } casos[] = {
        {"1", true, "MANTER RESFRIADO DE 0C A 5C "},
        {"2", true, "MANTER CONGELADO DE -25C A -15C "},
        {"", false, "MANTER RESFRIADO DE 0C A 5C "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("series '") + c.serie + "'");
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        if (!c.outraSerie) Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 804");
        Tela([&](TF_Fretes_CTRC& f) {
            Cria(f, {.id = 1, .numero = 501, .serieTransportada = c.serie});
            Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
                ui().SelectPage(d.PageControl1, d.TabSheet2);
                ui().Click(d.SpeedButton2);
                EXPECT_EQ(Valor(d, "OBSERVACAO").AsString(), c.linha);
            });
        });
    }
}

// The vehicle's exit: a known vehicle fills and locks its data (the plate
// state's lookup too) and names itself on the bill; an unknown one, or
// none, leaves them for the clerk to type.
TEST_F(Detalhe, VehicleExitLocksItsDataOnlyForAKnownVehicle) {
    // The steps follow one another on one bill, so a step's expected description may come from the
    // one before: the empty code keeps TRUCK, which vehicle 8 had brought.
    struct Passo {
        const char* veiculo;
        bool recusado, livre;
        const char* descricao;
    } passos[] = {
        {"99", true, true, "CAMINHAO BAU"},  // the stored vehicle's description stays
        {"8", false, false, "TRUCK"},
        {"", false, true, "TRUCK"},
    };
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA) VALUES (8, 'TRUCK', 'ABC1234')");
    Tela([&](TF_Fretes_CTRC& f) {
        Cria(f, {1, 501});
        Edita(f, false, [&](TF_Fretes_CTRC_Detalhe& d) {
            // Counts what the clerk can change: four fields and the lookup button, so 5 means all
            // free and 0 all locked. A mixture would match neither expected value.
            auto livres = [&] {
                int n = 0;
                for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(d.DBEdit_Marca),
                                            static_cast<vcl::TWinControl*>(d.DBEdit_Placa),
                                            static_cast<vcl::TWinControl*>(d.DBEdit9),
                                            static_cast<vcl::TWinControl*>(d.DBEdit_Carreta)})
                    n += c->Enabled();
                return n + d.SpeedButton3->Enabled();
            };
            EXPECT_EQ(livres(), 0);  // the stored bill's vehicle
            EXPECT_EQ(Valor(d, "DESCRICAO_VEICULO").AsString(), "CAMINHAO BAU");
            for (const Passo& p : passos) {
                SCOPED_TRACE(p.veiculo);
                ui().Focus(d.DBEdit12);
                d.DBEdit12->SelectAll();
                // The field is emptied before the new code is typed. For the step with no vehicle
                // this is the whole change, as typing an empty text alone would leave the old code
                // standing.
                ASSERT_TRUE(ui().Type(d.DBEdit12, "\b"));
                ui().ClearLog();
                Digita(d, d.DBEdit12, p.veiculo);
                EXPECT_EQ(ui().Shown("O veículo informado não existe cadastrado no módulo patrimonial!"), p.recusado)
                    << Mostrados();
                EXPECT_EQ(livres(), p.livre ? 5 : 0);
                EXPECT_EQ(Valor(d, "DESCRICAO_VEICULO").AsString(), p.descricao);
            }
        });
    });
}
