// The billing tab's "&Faturar": its refusals in order, the registry check
// and the customers' billing files, the retained ICMS-ST question, the road
// a list takes (advance billing, the orders list, billing at once) and what
// follows every road; the advance-billing dialog, the orders list, the
// bank-number range check and the stored routines these rely on.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "billing/U_Faturamento_Consulta_Pedidos.h"
#include "finance/slips/generation/U_MensagemNossoNumero.h"
#include "boundary/U_Impressao.h"
#include "db/Query.h"
#include "FakeHttpServer.h"
#include "expedition/C_ConsultaClienteSefaz.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "oraemu/Engine.h"
#include "rtl/Exception.h"
#include "WorkspaceNoRomaneio.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace faturar_botao_test {

std::string N(double v) { return std::to_string(static_cast<long long>(v)); }

const char* const kConfirmaFaturamento = "Confirma a geração do Faturamento ?";

class FaturarBotao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 'PR')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, HORA_SAIDA_FATURAMENTO, CONSULTAR_SEFAZ_FAT_SAIDA, "
             "DESABILITAR_PESAGEM_BALANCAO, FECHAMENTO_FRETE_FATURAMENTO, ATIVAR_CONTROLE_DT_FATURAMENTO, "
             "EXPEDICAO_MANUAL_SIMPLIFICADA) VALUES (1, 0, 'R', 0, 1, 0, 1, 0, 0, 0)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, ATIVA_LOG_AUDITORIA) VALUES ('R', 0)");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', '2')");
        for (int c : {1, 2})
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (" + N(c) +
                 ", 'CLIENTE " + N(c) + "', 'SP')");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL) "
             "VALUES (5, 'CINCO', 'AGENTE CINCO')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
             "CONSULTA_SIT_CLIENTE_SEFAZ, GERAR_NOTA_REMESSA) VALUES (1, 'VENDA', 0, 0)");
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME) VALUES ('101', 'KG', 'PICANHA')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
             "SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, '101', 'PICANHA', 7)");
        // The real billing execution, once linked, is declined at its question.
        erp.Ui().AnswerAlways(kConfirmaFaturamento, vcl::mrNo);
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }

    // A loading list of 2 March 2026 ready to bill (plate, state and seal),
    // with one approved order of customer `cliente` holding 10 kg.
    void Romaneio(int seq, const char* horario = "'08:30'", int cliente = 1, const char* lacre = "'L1'") {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
             "UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE, HORARIO_SAIDA) VALUES (" +
             N(seq) + ", 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'ABC1234', 'PR', " + lacre + ", 1, " + horario + ")");
        Pedido(seq * 10, seq, cliente);
    }
    void Pedido(int pedido, int romaneio, int cliente, const char* situacao = "A", const char* representante = "5") {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, "
             "SEQUENCIAL_ROMANEIO) VALUES (" +
             N(pedido) + ", " + N(pedido) + ", 1, " + N(cliente) + ", " + representante +
             ", 1, TO_DATE('01/03/2026','DD/MM/YYYY'), '" + situacao + "', 1, " + N(romaneio) + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, VALOR_UNITARIO, CANCELADO) VALUES (" +
             N(pedido * 10) + ", " + N(pedido) + ", 1, 10, 10, 10, 10, 20, 0)");
    }
    // The invoices' recipients in a registered town, where the manifest
    // unloads them.
    void NotasComMunicipio() {
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'CAMPINAS', 'SP', 3509502)");
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_MUNICIPIO_DEST = '3509502'");
    }
    // A list with three invoices (outbound notes 6, 7 and 8 plus `desvio`, NF-e
    // 100 above them) worth 60, 70 and 80 and weighing 600, 700 and 800.
    void TresNotas(int romaneio, int desvio) {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" + N(romaneio) + ", 1)");
        for (int n : {6, 7, 8}) {
            const int nota = n + desvio;
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, VALOR_TOTAL) VALUES (" + N(nota + 100) +
                 ", 'D', " + N(n * 10) + ")");
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_ROMANEIO, SITUACAO, PESO_BRUTO) VALUES (" + N(nota) + ", 1, " + N(nota + 700) + ", " +
                 N(nota + 100) + ", " + N(romaneio) + ", 'F', " + N(n * 100) + ")");
        }
    }
    // The list's manifest's NF-e count, goods value and gross weight.
    static std::string TotaisDoManifesto(int romaneio) {
        return "SELECT TOTAL_QUANTIDADE_NFE || '|' || TO_CHAR(TOTAL_VALOR_MERCADORIA_TRANSP, 'FM9990.00') || '|' || "
               "TOTAL_PESO_BRUTO_CARGA FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio);
    }
    // An unsent and a sent record of the order's billing files.
    void Envios(int pedido) {
        for (int s : {0, 1})
            Exec("INSERT INTO KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, "
                 "SITUACAO_ENVIO) VALUES (" + N(pedido * 10 + s) + ", " + N(pedido) + ", " + N(s) + ")");
    }
    int EnviosPendentes(int pedido) {
        return static_cast<int>(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO WHERE "
                                       "SITUACAO_ENVIO = 0 AND SEQUENCIAL_PEDIDO = " + N(pedido))
                                    .AsFloat());
    }

    TF_Faturamento* Abre() {
        if (!f) {
            vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
            f = F_Faturamento;
            f->Show();
            f->cbAptosFaturar->SetChecked(true);
        }
        erp.Ui().Act([&] { f->b_executaClick(nullptr); });
        return f;
    }
    void Marca(double seq) { billing_test::MarcaRomaneio(erp.Ui(), f, seq); }
    // The times billing at once was reached: the execution asks its
    // question (declined in SetUp).
    int Faturamentos() {
        int n = 0;
        for (const auto& d : erp.Ui().Log())
            if (d.text == kConfirmaFaturamento) ++n;
        return n;
    }
    void Clica() {
        erp.Ui().ClearLog();
        erp.Ui().Click(f->b_faturar);
    }
    // The message texts, without the billing execution's own question.
    std::vector<std::string> Mensagens() {
        std::vector<std::string> r;
        for (const std::string& t : erp.Ui().Texts())
            if (t != kConfirmaFaturamento) r.push_back(t);
        return r;
    }

    TF_Faturamento* f = nullptr;
};

// ---- refusals -----------------------------------------------------------------------------------------

TEST_F(FaturarBotao, RefusesInTheOrderOfItsChecksAndStopsBeforeAnything) {
    Romaneio(801);                       // ready
    Romaneio(802, "'0'");                // "0" is no departure time
    Romaneio(803, "NULL", 1, "NULL");    // no time and not ready: the time comes first
    Romaneio(804);                       // an export list without its remittance time
    Exec("UPDATE KORVA_VEN.ROMANEIO SET EXPORTACAO = 1 WHERE SEQUENCIAL_ROMANEIO = 804");
    Romaneio(805, "'08:30'", 1, "NULL");  // no seal: pending
    Romaneio(806);                       // billed on a date not opened
    Romaneio(807);                       // billed on a closed date
    for (int r : {801, 802, 803, 804, 805, 806, 807}) Envios(r * 10);
    Abre();
    struct Caso {
        std::vector<double> marcados;
        const char* controle;  // the billing date's situation, with the date control on
        const char* mensagem;
    } casos[] = {
        {{}, nullptr, "Não foi selecionado um romaneio para gerar as notas fiscais."},
        {{801, 804}, nullptr, "É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."},
        {{802}, nullptr, "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."},
        {{803}, nullptr, "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."},
        {{804}, nullptr,
         "O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\"."},
        {{805}, nullptr, "Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."},
        {{806}, "P", "Operação não permitida! A Data de Faturamento escolhida não foi aberta!"},
        {{806}, "", "Operação não permitida! A Data de Faturamento escolhida não foi aberta!"},
        {{807}, "F", "Operação não permitida! A Data de Faturamento escolhida está Fechada!"},
    };
    f->cbPendentes->SetChecked(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Exec("DELETE FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
        f->SetparametroControleDataFaturamento(c.controle ? 1 : 0);
        if (c.controle && *c.controle) {
            f->DedureDateTimeEdit3_new->SetDate(rtl::EncodeDateTime(2026, 3, 2, 0, 0, 0, 0));
            for (int e : {0, 1})
                Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                     "DATA_FATURAMENTO, SITUACAO) VALUES (" + N(e + 1) + ", " + N(e) +
                     ", TO_DATE('02/03/2026','DD/MM/YYYY'), '" + c.controle + "')");
        }
        Abre();
        for (double r : c.marcados) Marca(r);
        Clica();
        EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem});
        EXPECT_EQ(Faturamentos(), 0);
        for (int r : {801, 802, 803, 804, 805, 806, 807}) EXPECT_EQ(EnviosPendentes(r * 10), 1) << r;
    }
    // Without the parameter the departure time is not asked for.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 0");
    f->SetparametroControleDataFaturamento(0);
    f->combo_empresasCloseUp(nullptr);
    Abre();
    Marca(802);
    Clica();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    EXPECT_EQ(Faturamentos(), 1);
}

// ---- the roads ---------------------------------------------------------------------------------------

TEST_F(FaturarBotao, TheRoadFollowsTheContainerAndTheBillingForm) {
    using C = TF_Faturamento::TCaminhoFaturamento;
    EXPECT_EQ(TF_Faturamento::CaminhoFaturamento(1, "P"), C::Antecipado);
    EXPECT_EQ(TF_Faturamento::CaminhoFaturamento(1, "R"), C::Antecipado);
    EXPECT_EQ(TF_Faturamento::CaminhoFaturamento(0, "P"), C::ListaPedidos);
    EXPECT_EQ(TF_Faturamento::CaminhoFaturamento(0, "R"), C::Imediato);
    EXPECT_EQ(TF_Faturamento::CaminhoFaturamento(0, ""), C::Imediato);

    Romaneio(811);  // a container not billed in advance
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) VALUES (1, 8110, 0)");
    Romaneio(812);  // billed in advance
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) VALUES (2, 8120, 1)");
    int antecipados = 0, listas = 0;
    erp.Ui().OnModal<TF_FaturamentoAntecipadoContainer>("F_FaturamentoAntecipadoContainer",
                                                        [&](TF_FaturamentoAntecipadoContainer& d) {
                                                            ++antecipados;
                                                            erp.Ui().Click(d.B_Sair);
                                                        });
    erp.Ui().OnModal<TF_Faturamento_Consulta_Pedidos>("F_Faturamento_Consulta_Pedidos",
                                                      [&](TF_Faturamento_Consulta_Pedidos& d) {
                                                          ++listas;
                                                          erp.Ui().Click(d.B_Sair);
                                                      });
    struct Caso {
        int romaneio;
        const char* forma;
        int antecipados, listas, imediatos;
    } casos[] = {{811, "R", 0, 0, 1}, {811, nullptr, 0, 0, 1}, {811, "P", 0, 1, 0}, {812, "P", 1, 0, 0},
                 {812, "R", 1, 0, 0}};
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.romaneio) + " " + (c.forma ? c.forma : "null"));
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = ") +
             (c.forma ? "'" + std::string(c.forma) + "'" : "NULL"));
        Exec("DELETE FROM KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO");
        Envios(c.romaneio * 10);
        antecipados = listas = 0;
        Abre();
        Marca(c.romaneio);
        Clica();
        EXPECT_EQ(antecipados, c.antecipados);
        EXPECT_EQ(listas, c.listas);
        EXPECT_EQ(Faturamentos(), c.imediatos);
        // Every road that returns drops the list's unsent file records and
        // stands on the list again.
        EXPECT_EQ(EnviosPendentes(c.romaneio * 10), 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO").AsFloat(), 1);  // the sent one
        EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), c.romaneio);
        EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    }
    // With the automatic search the timer takes the list again.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    f->combo_empresasCloseUp(nullptr);
    f->Timer1->SetEnabled(false);
    Abre();
    Marca(811);
    Exec("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = 'R'");
    Clica();
    EXPECT_TRUE(f->Timer1->Enabled());
}

// The timer's search re-opens the lists and ticks inside every screen and
// question of the billing: from the moment the ticked list is located the
// timer is off, so a list another station changed meanwhile stays the one
// billed. It comes back however the click ends, except after a billing
// that stopped inside its execution.
TEST_F(FaturarBotao, TheTimerStaysOffUntilTheClickEndsSoTheTickedListIsTheOneBilled) {
    Romaneio(841);
    Romaneio(842);  // the first row of the grid
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) VALUES (1, 8410, 0)");
    // The billing execution stops at the freight closing, naming its list.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1, FECHAMENTO_FRETE_FATURAMENTO = 1");
    const std::string freteDe841 = "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
                                   "faturamento do Romaneio: 841";
    const char* const libera = "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                               "para Faturar?";
    Abre();
    f->cbPendentes->SetChecked(false);  // the lists ready to bill only
    f->combo_empresasCloseUp(nullptr);
    // Another station takes 841's seal off (it drops out of the lists
    // ready to bill) and a minute goes by on the open screen.
    std::vector<double> naTela;
    double naoConsultados = 0;
    auto umMinutoDepois = [&] {
        Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 841");
        erp.Ui().AdvanceTimers(60000);
        naTela.push_back(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    };
    erp.Ui().OnModal("TF_FaturamentoConsultaClienteSefaz", [&](vcl::TCustomForm& form) {
        umMinutoDepois();
        dynamic_cast<TF_ConsultaClienteSefaz&>(form).qtdeNaoConsultado = naoConsultados;
        form.Close();
    });
    erp.Ui().OnModal<TF_Faturamento_Consulta_Pedidos>("F_Faturamento_Consulta_Pedidos",
                                                      [&](TF_Faturamento_Consulta_Pedidos& d) {
                                                          umMinutoDepois();
                                                          erp.Ui().Click(d.B_Faturar);  // stops: the list stays open
                                                          erp.Ui().Click(d.B_Sair);
                                                      });
    erp.Ui().OnModal<TF_FaturamentoAntecipadoContainer>("F_FaturamentoAntecipadoContainer",
                                                        [&](TF_FaturamentoAntecipadoContainer& d) {
                                                            umMinutoDepois();
                                                            erp.Ui().Click(d.B_Sair);
                                                        });
    const struct {
        const char* nome;
        int consulta;          // the registry check of the customers
        double naoConsultados; // orders it could not check
        const char* forma;     // forma_faturamento
        double antecipado;     // 841's container billed in advance
        std::vector<std::string> mensagens;
        bool timer;            // after the click
    } casos[] = {
        {"registry check, billing at once", 1, 0, "R", 0, {freteDe841}, false},
        {"registry check, release declined", 1, 1, "R", 0, {libera}, true},
        {"orders list", 0, 0, "P", 0, {freteDe841}, true},
        {"advance billing", 0, 0, "R", 1, {}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L1'");
        Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = " + N(c.consulta));
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = " + N(c.consulta));
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = '") + c.forma + "'");
        Exec("UPDATE KORVA_VEN.CONTAINER SET FATURAMENTO_ANTECIPADO = " + N(c.antecipado));
        naoConsultados = c.naoConsultados;
        if (c.naoConsultados > 0) erp.Ui().AnswerTo("Deseja Liberar", vcl::mrNo);
        Abre();
        f->Timer1->SetEnabled(true);
        Marca(841);
        naTela.clear();
        Clica();
        EXPECT_EQ(naTela, std::vector<double>{841});
        EXPECT_EQ(Mensagens(), c.mensagens);
        EXPECT_EQ(f->Timer1->Enabled(), c.timer);
    }
}

// The orders list shows the load's and its child lists' orders with their
// situations; its "&Faturar" bills, "&Sair" bills nothing.
TEST_F(FaturarBotao, TheOrdersListShowsTheLoadsOrdersAndBillsFromItsButton) {
    Romaneio(821);
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
         "SEQUENCIAL_ROMANEIO_MESTRE) VALUES (822, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 821)");
    Pedido(8221, 822, 2, "F");
    Pedido(8222, 821, 2, "P");
    Pedido(8223, 821, 2, "C");
    Pedido(8224, 821, 2, "X");
    Pedido(8225, 821, 2, "A", "99");  // its agent is unknown: not listed
    Pedido(8300, 830, 1);             // another list
    Exec("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = 'P'");
    Abre();
    std::vector<std::vector<std::string>> linhas;
    int abertas = 0;
    erp.Ui().OnModal<TF_Faturamento_Consulta_Pedidos>(
        "F_Faturamento_Consulta_Pedidos", [&](TF_Faturamento_Consulta_Pedidos& d) {
            ++abertas;
            EXPECT_EQ(d.Caption(), "Pedidos");
            EXPECT_FALSE(d.cxGrid1DBTableView1->OptionsData.Inserting);
            EXPECT_FALSE(d.cxGrid1DBTableView1->OptionsData.Deleting);
            linhas.clear();
            db::TQuery& q = *d.Q_Pedidos;
            for (q.First(); !q.Eof(); q.Next())
                linhas.push_back({q.FieldByName("SEQUENCIAL_PEDIDO").AsString(), q.FieldByName("SITUACAO").AsString(),
                                  q.FieldByName("RAZAO_SOCIAL_AGENTE").AsString(), q.FieldByName("SEL").AsString()});
            erp.Ui().Click(abertas == 1 ? d.B_Sair : d.B_Faturar);
            // The declined billing leaves the list open.
            if (d.ModalResult() == vcl::mrNone) erp.Ui().Click(d.B_Sair);
        });
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Marca(821);
        Clica();
        EXPECT_EQ(abertas, vez);
        EXPECT_EQ(Faturamentos(), vez == 1 ? 0 : 1);
        EXPECT_EQ(linhas, (std::vector<std::vector<std::string>>{{"8210", "Aprovado", "AGENTE CINCO", "1"},
                                                                  {"8221", "Faturado", "AGENTE CINCO", "1"},
                                                                  {"8222", "Pendente", "AGENTE CINCO", "1"},
                                                                  {"8223", "Cancelado", "AGENTE CINCO", "1"},
                                                                  {"8224", "", "AGENTE CINCO", "1"}}));
    }
}

// "&Faturar" of the orders list closes it on the orders read again only
// after a billing that ran; one that ends at the pending-orders warning or
// at the declined question leaves the list open, standing where it stood.
TEST_F(FaturarBotao, TheOrdersListStaysAsItStoodWhenTheBillingStops) {
    Romaneio(831);
    Pedido(8311, 831, 2);
    Romaneio(832);  // only pending orders
    Pedido(8321, 832, 2, "E");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 8320");
    Exec("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = 'P'");
    Abre();
    struct Depois {
        bool aberta;
        std::string pedido;  // the order the list stands on
        std::vector<std::string> situacoes;
    } depois{};
    erp.Ui().OnModal<TF_Faturamento_Consulta_Pedidos>(
        "F_Faturamento_Consulta_Pedidos", [&](TF_Faturamento_Consulta_Pedidos& d) {
            db::TQuery& q = *d.Q_Pedidos;
            q.Last();  // read again, the list would stand on its first order
            erp.Ui().Click(d.B_Faturar);
            depois = {d.ModalResult() == vcl::mrNone, q.FieldByName("SEQUENCIAL_PEDIDO").AsString(), {}};
            for (q.First(); !q.Eof(); q.Next()) depois.situacoes.push_back(q.FieldByName("SITUACAO").AsString());
            if (depois.aberta) erp.Ui().Click(d.B_Sair);
        });
    struct Caso {
        int romaneio;
        vcl::TModalResult resposta;  // to the billing's question
        const char* aviso;
        bool aberta;
        const char* pedido;
        std::vector<std::string> situacoes;
    } casos[] = {
        {832, vcl::mrNone,  // nothing is asked
         "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja pelo "
         "menos um pedido Aprovado.",
         true, "8321", {"", ""}},
        {831, vcl::mrNo, nullptr, true, "8311", {"Aprovado", "Aprovado"}},
        // The billing procedure fails: the product has no tax group for the category.
        {831, vcl::mrYes, "Não existe Item Grupo ICMS cadastrado para o produto PICANHA", true, "8311",
         {"Aprovado", "Aprovado"}},
        {831, vcl::mrYes, "Processamento Concluído!", false, "8310", {"Faturado", "Faturado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.romaneio) + " " + std::to_string(c.resposta));
        if (!c.aberta) {
            for (int destino : {1, 2})
                Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, "
                     "DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 7, " +
                     N(destino) + ", '000', 5101, 12)");
        }
        Abre();
        Marca(c.romaneio);
        if (c.resposta != vcl::mrNone) erp.Ui().AnswerTo(kConfirmaFaturamento, c.resposta);
        Clica();
        const std::vector<std::string> mensagens = Mensagens();
        ASSERT_EQ(mensagens.size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_NE(mensagens[0].find(c.aviso), std::string::npos) << mensagens[0];
        }
        EXPECT_EQ(depois.aberta, c.aberta);
        EXPECT_EQ(depois.pedido, c.pedido);
        EXPECT_EQ(depois.situacoes, c.situacoes);
    }
}

// ---- registry check and billing files -------------------------------------------------------------------

std::vector<std::string> g_arquivos;

void GeraArquivoTeste(db::TQuery* q) {
    g_arquivos.push_back(q->FieldByName("SEQUENCIAL_PEDIDO").AsString() + " " + q->FieldByName("DIRETORIO").AsString() +
                         " " + q->FieldByName("SITUACAO_NOTA").AsString() + " " + q->FieldByName("GERA_LOG").AsString());
}
void FalhaArquivoTeste(db::TQuery*) { throw rtl::Exception("Pasta de exportação indisponível"); }
void AbortaArquivoTeste(db::TQuery*) { throw rtl::EAbort(); }

TEST_F(FaturarBotao, TheRegistryCheckAndTheFilesOfBilledOrdersRunOnlyWithTheSwitch) {
    U_Impressao::RegistraExportacao("ex_arquivo_faturamento_teste", &GeraArquivoTeste);
    U_Impressao::RegistraExportacao("ex_arquivo_faturamento_falha", &FalhaArquivoTeste);
    Exec("INSERT INTO KORVA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, COMANDO) VALUES "
         "(1, ' ex_arquivo_faturamento_teste ')");
    Exec("INSERT INTO KORVA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, COMANDO) VALUES "
         "(2, 'EX_ARQUIVO_FATURAMENTO_TESTE')");
    Exec("INSERT INTO KORVA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, COMANDO) VALUES "
         "(3, 'ex_arquivo_faturamento_falha')");
    Exec("UPDATE KORVA_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = CODIGO_CLIENTE");
    Romaneio(831);
    Pedido(8311, 831, 1, "F");  // billed: its files go
    Pedido(8312, 831, 2, "F");  // a routine the module does not have
    Abre();
    const std::string pasta = f->RetornaDiretorioTemporario();
    ASSERT_FALSE(pasta.empty());
    EXPECT_EQ(pasta.back(), '/');

    struct Caso {
        const char* nome;
        int chave;
        bool bloqueado;
        double naoConsultados;
        vcl::TModalResult libera;
        std::vector<std::string> mensagens;
        std::vector<std::string> arquivos;
        int imediatos;
    } casos[] = {
        {"switch off", 0, false, 0, vcl::mrNone, {}, {}, 1},
        {"files", 1, false, 0, vcl::mrNone, {"Não foi possível gerar os arquivos de Exportação de Pedido!"},
         {"8311 " + pasta + " D 1"}, 1},
        {"blocked", 1, true, 0, vcl::mrNone,
         {"OPERAÇÃO NÃO PERMITIDA! O Romaneio (831) possui Cliente(s) Bloqueado(s). \r2 - CLIENTE 2"}, {}, 0},
        {"not consulted, declined", 1, false, 1, vcl::mrNo,
         {"Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?"}, {}, 0},
        {"not consulted, no right", 1, false, 1, vcl::mrYes,
         {"Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?",
          "Usuário sem permissão para Liberar Romaneio"},
         {}, 0},
    };
    Abre();
    int consultas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = " + N(c.chave));
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = " +
             N(c.bloqueado || c.naoConsultados > 0 ? 1 : 0));
        consultas = 0;
        erp.Ui().OnModal("TF_FaturamentoConsultaClienteSefaz", [&](vcl::TCustomForm& form) {
            ++consultas;
            auto& consulta = dynamic_cast<TF_ConsultaClienteSefaz&>(form);
            consulta.bloqueado = c.bloqueado;
            consulta.sMsg = c.bloqueado ? "2 - CLIENTE 2" : "";
            consulta.qtdeNaoConsultado = c.naoConsultados;
            form.Close();
        });
        if (c.libera != vcl::mrNone) erp.Ui().AnswerTo("Existem pedidos que não puderam", c.libera);
        g_arquivos.clear();
        Abre();
        Marca(831);
        Clica();
        EXPECT_EQ(Mensagens(), c.mensagens);
        EXPECT_EQ(g_arquivos, c.arquivos);
        EXPECT_EQ(consultas, c.bloqueado || c.naoConsultados > 0 ? 1 : 0);
        EXPECT_EQ(Faturamentos(), c.imediatos);
    }
    // Any other failure of a routine is shown and the billing goes on.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
    Exec("UPDATE KORVA_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = 3 WHERE CODIGO_CLIENTE = 1");
    Exec("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8312");
    Abre();
    Marca(831);
    Clica();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Pasta de exportação indisponível"});
    EXPECT_EQ(Faturamentos(), 1);
    // A routine that gives up silently holds the billing back no more.
    U_Impressao::RegistraExportacao("ex_arquivo_faturamento_aborta", &AbortaArquivoTeste);
    Exec("INSERT INTO KORVA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, COMANDO) VALUES "
         "(4, 'ex_arquivo_faturamento_aborta')");
    Exec("UPDATE KORVA_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = 4 WHERE CODIGO_CLIENTE = 1");
    Abre();
    Marca(831);
    Clica();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    EXPECT_EQ(Faturamentos(), 1);
}

// The check asking the registry for real: a customer's check that raised is
// never taken as passed. An inactive customer blocks the list even when its
// occurrence cannot be written; any other failure leaves the order
// unverified, so the release is asked for.
TEST_F(FaturarBotao, ARegistryCheckThatFailsNeverLetsTheListPass) {
    const auto cadastro = [](const std::string& cnpj, const char* cSit) {
        return "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><UF>SP</UF><infCad><IE>1"
               "</IE><CNPJ>" + cnpj + "</CNPJ><UF>SP</UF><cSit>" + cSit + "</cSit><xNome>CASA</xNome></infCad>"
               "</infCons></retConsCad>";
    };
    // customer 1 and 3 enabled, 2 inactive
    const std::vector<std::pair<std::string, const char*>> situacoes = {
        {"11111111000111", "1"}, {"22222222000122", "0"}, {"33333333000133", "1"}};
    fake::FakeHttpServer servidor([&](const fake::Request& r) {
        for (const auto& [cnpj, cSit] : situacoes)
            if (r.target.find("CNPJConsCad=" + cnpj) != std::string::npos)
                return fake::Response{200, "text/xml", cadastro(cnpj, cSit)};
        return fake::Response{404, "text/plain", "desconhecido"};
    });
    Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
         "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :P, 'GRUPO 1', 'api', 'x')",
         {{"P", rtl::Variant(std::to_string(servidor.Port()))}});
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (3, 'CLIENTE 3', 'SP')");
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = RPAD(CODIGO_CLIENTE, 8, CODIGO_CLIENTE) || '0001' || "
         "CODIGO_CLIENTE || CODIGO_CLIENTE");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '11222333000181'");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
    Romaneio(831);
    Pedido(8312, 831, 2);
    Romaneio(832);
    Pedido(8322, 832, 3);

    const struct {
        const char* nome;
        double romaneio;
        const char* gatilho;  // the database refusing one step of the check
        std::vector<std::string> mensagens;
        const char* linha;  // the second order's line: the walk went on
    } casos[] = {
        {"inactive customer, its occurrence refused", 831,
         "CREATE TRIGGER KORVA_FIN.TRG_RECUSA BEFORE INSERT ON KORVA_FIN.OCORRENCIA_CLIENTE FOR EACH ROW BEGIN "
         "IF :NEW.CODIGO_CLIENTE = 2 THEN RAISE_APPLICATION_ERROR(-20001, 'Gravacao recusada'); END IF; END;",
         {"OPERAÇÃO NÃO PERMITIDA! O Romaneio (831) possui Cliente(s) Bloqueado(s). \r2"},
         "|    8310|       1-                      | HABILITADO      |     NÃO    |"},
        {"enabled customer, its order left unmarked", 832,
         "CREATE TRIGGER KORVA_FIN.TRG_RECUSA BEFORE UPDATE ON KORVA_VEN.PEDIDO FOR EACH ROW BEGIN "
         "IF :NEW.SEQUENCIAL_PEDIDO = 8320 THEN RAISE_APPLICATION_ERROR(-20001, 'Gravacao recusada'); END IF; END;",
         {"Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?"},
         "|    8322|       3-                      | HABILITADO      |     NÃO    |"},
    };
    Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(c.gatilho);
        std::vector<std::string> linhas;
        erp.Ui().OnModal("TF_FaturamentoConsultaClienteSefaz", [&](vcl::TCustomForm& form) {
            auto& consulta = dynamic_cast<TF_ConsultaClienteSefaz&>(form);
            for (int i = 0; i < consulta.redtResultado->Lines.Count(); ++i)
                linhas.push_back(consulta.redtResultado->Lines[i]);
            form.Close();
        });
        erp.Ui().AnswerTo("Existem pedidos que não puderam", vcl::mrNo);
        Abre();
        Marca(c.romaneio);
        Clica();
        EXPECT_EQ(Mensagens(), c.mensagens);
        EXPECT_EQ(Faturamentos(), 0);
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), "***ERRO NA CONSULTA A SEFAZ***"), linhas.end());
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), c.linha), linhas.end()) << testing::PrintToString(linhas);
        Exec("DROP TRIGGER KORVA_FIN.TRG_RECUSA");
    }
}

// ---- ICMS-ST withheld earlier ---------------------------------------------------------------------------

TEST_F(FaturarBotao, MissingRetainedIcmsStStockAsksAndAuditsTheGoAhead) {
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (1, 7, 2, '060', 1)");
    Romaneio(841);
    // Inbound stock with the tax withheld: 6 kg in the workspace's company,
    // 50 kg in another one.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (2, 2)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, BASE_CALCULO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO) VALUES (1, 1, '101', 6, 100, 12)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, BASE_CALCULO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO) VALUES (2, 2, '101', 50, 100, 12)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, BASE_CALCULO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO) VALUES (3, 1, '101', 30, 100, 0)");
    const std::string pergunta = "O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
                                 "Anteriormente, porém não foi encontrado quantidade suficiente destes produtos nas "
                                 "Notas de Entrada! Deseja continuar?";
    Abre();
    ASSERT_EQ(f->combo_empresas->KeyValue().AsFloat(), 1);  // the session's company
    EXPECT_EQ(f->UtilizaICMSSTRet(841), 1);
    EXPECT_EQ(f->RetornaMaterial(1), 101);
    EXPECT_FALSE(f->VerificaICMSRetido(841));
    EXPECT_TRUE(f->ExisteQtdSuficiente(50, 101, 2));
    EXPECT_FALSE(f->ExisteQtdSuficiente(50.001, 101, 2));
    EXPECT_FALSE(f->ExisteQtdSuficiente(1, 999, 1));  // no inbound stock at all

    const std::string log = "SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE FORM = 'F_Faturamento' AND ACTION = 'Insert' "
                            "AND OBSERVACAO = 'SEQUENCIAL_ROMANEIO 841 - ICMS-ST Retido Anteriormente não foi gerado "
                            "para alguns itens porque não foi encontrado quantidade suficiente de alguns produtos nas "
                            "Notas de Entrada.' AND CAMPO IS NULL";
    for (auto [resposta, imediatos, auditados] : {std::tuple{vcl::mrNo, 0, 0}, std::tuple{vcl::mrYes, 1, 1}}) {
        SCOPED_TRACE(resposta);
        erp.Ui().AnswerTo(pergunta, resposta);
        Abre();
        Marca(841);
        Clica();
        EXPECT_EQ(Mensagens(), std::vector<std::string>{pergunta});
        EXPECT_EQ(Faturamentos(), imediatos);
        EXPECT_EQ(Scalar(log).AsFloat(), auditados);
    }
    // Auditing off: the go-ahead writes nothing.
    Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 1");
    f->GeraLogKorva(841);
    EXPECT_EQ(Scalar(log).AsFloat(), 1);
    // Enough stock in the workspace's company: no question.
    Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE = 10 WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
    Abre();
    Marca(841);
    Clica();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    EXPECT_EQ(Faturamentos(), 1);
}

// A material code with leading zeros finds its inbound stock: the code is
// compared as the number it is.
TEST_F(FaturarBotao, RetainedIcmsStStockOfAMaterialCodeWithLeadingZeros) {
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (1, 7, 2, '060', 1)");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME) VALUES ('0102', 'KG', 'ALCATRA')");
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = '0102'");
    Romaneio(842);
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, BASE_CALCULO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO) VALUES (1, 1, '0102', 10, 100, 12)");
    // A supply whose code is no number is simply another material.
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, BASE_CALCULO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO) VALUES (2, 1, 'M102', 50, 100, 12)");
    Abre();
    EXPECT_EQ(f->RetornaMaterial(1), 102);
    EXPECT_TRUE(f->ExisteQtdSuficiente(10, 102, 1));
    EXPECT_FALSE(f->ExisteQtdSuficiente(10.001, 102, 1));
    Marca(842);
    Clica();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    EXPECT_EQ(Faturamentos(), 1);
}

// ---- advance billing ---------------------------------------------------------------------------------

class Antecipado : public FaturarBotao {
protected:
    void SetUp() override {
        FaturarBotao::SetUp();
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        Romaneio(851);  // customer 1's container order 8510, billed in advance
        Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) "
             "VALUES (1, 8510, 1)");
        Pedido(8600, 860, 1, "F");  // the earlier order the first invoices belong to
        Pedido(8700, 870, 1, "F");  // an order with a container of its own
        Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) "
             "VALUES (2, 8700, 0)");
        struct Nota {
            int seq, numero, pedido, cliente;
            const char* situacao;
            int forma;
            const char* faturado;
            const char* data;
        } notas[] = {
            {1, 501, 8600, 1, "A", 1, "NULL", "20/02/2026"},  // eligible
            {2, 502, 8600, 1, "D", 1, "NULL", "21/02/2026"},  // typed in normal emission: not yet authorised
            {3, 503, 8600, 1, "D", 4, "NULL", "22/02/2026"},  // typed in contingency: eligible
            {4, 504, 8600, 1, "A", 1, "8000", "23/02/2026"},  // already billed an order
            {5, 505, 8600, 2, "A", 1, "NULL", "24/02/2026"},  // another customer's
            {6, 506, 8700, 1, "A", 1, "NULL", "25/02/2026"},  // its own order has a container
        };
        for (const Nota& n : notas) {
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
                 "VALUES (" + N(n.seq + 100) + ", " + N(n.numero) + ", '" + n.situacao + "', " + N(n.forma) + ")");
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO_FATURADO, DATA_SAIDA) VALUES (" +
                 N(n.seq) + ", 1, " + N(n.numero) + ", " + N(n.seq + 100) + ", " + N(n.pedido) + ", " +
                 N(n.cliente) + ", " + n.faturado + ", TO_DATE('" + n.data + "','DD/MM/YYYY'))");
        }
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        FaturarBotao::TearDown();
    }
    // The dialog on the marked list, acted on by `acao`.
    void NoDialogo(const std::function<void(TF_FaturamentoAntecipadoContainer&)>& acao) {
        erp.Ui().OnModal<TF_FaturamentoAntecipadoContainer>("F_FaturamentoAntecipadoContainer", acao);
        Abre();
        Marca(851);
        Clica();
    }
};

TEST_F(Antecipado, OnlyEligibleInvoicesAreAcceptedWhenTyped) {
    std::vector<std::string> aceitas;
    NoDialogo([&](TF_FaturamentoAntecipadoContainer& d) {
        EXPECT_EQ(d.Caption(), "Faturamento Antecipado");
        EXPECT_EQ(d.DBText_Empresa->DataSource(), f->DS_Empresa);
        EXPECT_TRUE(d.cbPeriodo->Checked());
        for (int numero : {501, 502, 503, 504, 505, 506, 0}) {
            erp.Ui().ClearLog();
            erp.Ui().Type(d.edtNotaFiscal, numero ? std::to_string(numero) : "");
            erp.Ui().Focus(d.edtDataInicial);
            if (d.SequencialNotaFiscalAntecipada > 0) {
                aceitas.push_back(N(d.SequencialNotaFiscalAntecipada) + " " + d.edtNotaFiscal->Text() + " " +
                                  d.lblDescricaoNotaFiscal->Caption());
                EXPECT_TRUE(erp.Ui().Texts().empty());
            } else {
                EXPECT_EQ(erp.Ui().Texts(),
                          std::vector<std::string>{"ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."})
                    << numero;
                EXPECT_EQ(d.edtNotaFiscal->Text(), "") << numero;
                EXPECT_EQ(d.lblDescricaoNotaFiscal->Caption(), "") << numero;
            }
        }
        erp.Ui().Click(d.B_Sair);
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 0);
    });
    EXPECT_EQ(aceitas, (std::vector<std::string>{"1 501 501-20/02/2026", "3 503 503-22/02/2026"}));
    // "&Sair" bills nothing.
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8510").AsString(), "A");
    EXPECT_EQ(Faturamentos(), 0);
}

TEST_F(Antecipado, TheLookupNeedsBothDatesOfThePeriodAndListsTheNewestFirst) {
    std::string sql;
    std::vector<std::string> listadas;
    int pesquisas = 0;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        ++pesquisas;
        listadas.clear();
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) listadas.push_back(p.Query->Fields(1).AsString());
        p.Query->First();
        erp.Ui().Click(p.B_OK);
    });
    NoDialogo([&](TF_FaturamentoAntecipadoContainer& d) {
        d.edtDataInicial->SetDate(rtl::EncodeDateTime(2026, 2, 1, 0, 0, 0, 0));
        erp.Ui().Focus(d.edtDataInicial);  // leaving the empty invoice edit warns
        erp.Ui().ClearLog();
        erp.Ui().Click(d.btnPesquisaNotaFiscal);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"ATENÇÃO! É necessário preencher a Data Inicial e a "
                                                             "Data Final. Por favor verifique."});
        EXPECT_EQ(pesquisas, 0);
        // A period narrows the list.
        d.edtDataFinal->SetDate(rtl::EncodeDateTime(2026, 2, 21, 0, 0, 0, 0));
        erp.Ui().Click(d.btnPesquisaNotaFiscal);
        EXPECT_EQ(listadas, std::vector<std::string>{"501"});
        // Without the period every eligible invoice shows, newest first; the
        // first row is chosen.
        erp.Ui().Click(d.cbPeriodo);
        EXPECT_TRUE(d.edtDataInicial->ReadOnly());
        EXPECT_EQ(d.edtDataInicial->Date().Value, vcl::NullDate);
        erp.Ui().Press(&d, vcl::VK_F3);
        EXPECT_EQ(pesquisas, 1);  // F3 outside the invoice edit does nothing
        erp.Ui().Focus(d.edtNotaFiscal);
        erp.Ui().Press(vcl::VK_F3);
        EXPECT_EQ(pesquisas, 2);
        EXPECT_EQ(listadas, (std::vector<std::string>{"503", "501"}));
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 3);
        EXPECT_EQ(d.edtNotaFiscal->Text(), "503");
        EXPECT_EQ(d.lblDescricaoNotaFiscal->Caption(), "503-22/02/2026");
        erp.Ui().Click(d.B_Sair);
    });
}

TEST_F(Antecipado, ConfirmingBillsTheListAgainstTheInvoiceAndNeverReachesBillingAtOnce) {
    // No invoice chosen: the billing is abandoned and the lists are read again.
    NoDialogo([&](TF_FaturamentoAntecipadoContainer& d) { erp.Ui().Click(d.B_Confirmar); });
    EXPECT_EQ(Mensagens(),
              std::vector<std::string>{"ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."});
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8510").AsString(), "A");

    f->cbFaturados->SetChecked(true);  // to see the billed list again
    NoDialogo([&](TF_FaturamentoAntecipadoContainer& d) {
        erp.Ui().Type(d.edtNotaFiscal, "503");
        erp.Ui().Focus(d.edtDataInicial);
        erp.Ui().Click(d.B_Confirmar);
    });
    EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    EXPECT_EQ(Faturamentos(), 0);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8510").AsString(), "F");
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3")
                  .AsFloat(),
              8510);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 851);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO").AsString(), "F");
    // The invoice is used now: the procedure refuses it a second time, and
    // refuses a list without an advance-billed container.
    EXPECT_THROW(Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(851, 3); END;"), std::exception);
    EXPECT_THROW(Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(860, 1); END;"), std::exception);
    EXPECT_THROW(Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(851, 2); END;"), std::exception);
    EXPECT_THROW(Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(851, 99); END;"), std::exception);
}

// "&Confirmar" never takes the focus, so a number typed over the chosen
// invoice is checked when confirming: the load is billed against the invoice
// the edit shows, or not at all.
TEST_F(Antecipado, ConfirmingChecksTheNumberTypedOverTheChosenInvoice) {
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(1).AsString() != "501";) p.Query->Next();
        erp.Ui().Click(p.B_OK);
    });
    Abre();
    f->cbFaturados->SetChecked(true);
    const struct {
        const char* digitada;
        std::vector<std::string> mensagens;
        double faturada;  // the invoice that billed the load's order
    } casos[] = {
        {"502",
         {"ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.",
          "ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."},
         0},
        {"503", {}, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        NoDialogo([&](TF_FaturamentoAntecipadoContainer& d) {
            erp.Ui().Click(d.cbPeriodo);
            erp.Ui().Click(d.btnPesquisaNotaFiscal);
            ASSERT_EQ(d.SequencialNotaFiscalAntecipada, 1);
            erp.Ui().ClearLog();
            erp.Ui().Type(d.edtNotaFiscal, c.digitada);
            ASSERT_EQ(d.edtNotaFiscal->Text(), c.digitada);
            erp.Ui().Click(d.B_Confirmar);
        });
        EXPECT_EQ(Mensagens(), c.mensagens);
        EXPECT_EQ(Scalar("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) FROM KORVA_MAT.NOTA_SAIDA "
                         "WHERE SEQUENCIAL_PEDIDO_FATURADO = 8510").AsFloat(),
                  c.faturada);
    }
}

// Undoing the billing of the order the invoice billed ahead, of its whole
// list, or of the invoice's own list gives the invoice back (its NF-e is with
// the tax authority and stays, with its items and titles) and approves again
// the orders it billed; the invoice can then bill the list again.
TEST_F(Antecipado, UndoingTheBillingReleasesTheAdvanceInvoiceAndApprovesItsOrders) {
    Pedido(8511, 851, 1);  // billed by the invoice too
    Pedido(8512, 851, 2);  // another customer's, billed on its own note
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
         "VALUES (108, 508, 'D', 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
         "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE) VALUES (8, 1, 508, 108, 8512, 851, 2)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8512");
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE) VALUES (11, 1, 1, 10)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, VALOR) "
         "VALUES (11, 1, 1, 200)");
    // The invoice's use, the orders' situations, then what is left of the
    // invoice (note, NF-e, item, title) and of the other customer's note.
    auto estado = [&] {
        std::string r = rtl::VarToStr(Scalar("SELECT NVL(SEQUENCIAL_PEDIDO_FATURADO, 0) FROM KORVA_MAT.NOTA_SAIDA "
                                 "WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
        for (int p : {8510, 8511, 8512})
            r += " " + rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + N(p)));
        for (const char* q :
             {"SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1",
              "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101 AND SITUACAO = 'A'",
              "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 1",
              "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 1",
              "SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8",
              "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 108"})
            r += " " + rtl::VarToStr(Scalar(q));
        return r;
    };
    // The advance billing on the dialog, with invoice 501 typed.
    auto antecipa = [&] {
        NoDialogo([&](TF_FaturamentoAntecipadoContainer& d) {
            erp.Ui().Type(d.edtNotaFiscal, "501");
            erp.Ui().Focus(d.edtDataInicial);
            EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 1);
            erp.Ui().Click(d.B_Confirmar);
        });
        EXPECT_EQ(Mensagens(), std::vector<std::string>{});
    };
    Abre();
    f->cbFaturados->SetChecked(true);
    antecipa();
    ASSERT_EQ(estado(), "8510 F F F 1 1 1 1 1 1");
    // The order the invoice billed: the other customer's note stays.
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(851, 8510); END;");
    EXPECT_EQ(estado(), "0 A A F 1 1 1 1 1 1");
    antecipa();
    ASSERT_EQ(estado(), "8510 F F F 1 1 1 1 1 1");
    // The whole list: its own note goes.
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(851); END;");
    EXPECT_EQ(estado(), "0 A A A 1 1 1 1 0 0");
    // The invoice's own list: the invoice stays its order's note, and the
    // order stays billed.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 860 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    antecipa();
    ASSERT_EQ(estado(), "8510 F F A 1 1 1 1 0 0");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(860); END;");
    EXPECT_EQ(estado(), "0 A A A 1 1 1 1 0 0");
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8600").AsString(), "F");
    EXPECT_EQ(Faturamentos(), 0);
}

// ---- the bank-number range ------------------------------------------------------------------------------

class FaixaNN : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) "
             "VALUES (1, 'BANCO UM', NULL, 0)");
        Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) "
             "VALUES (2, 'BANCO DOIS', 'C', 5000)");
        Exec("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (10, 1)");
        Exec("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (20, 2)");
        for (auto [conta, agencia] : {std::pair{100, 10}, std::pair{200, 20}})
            Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
                 "DIGITO, NOME, NUMERO_BOLETO, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, FLAG_MENSAGEM, QUANTIDADE_RESTA_MSG) "
                 "VALUES (" + N(conta) + ", " + N(agencia) + ", '4321', '0', 'COBRANCA', 0, 1, 100, 1, 10)");
    }
    // The range of bank 1 (numbered per bank) or of account 200 of bank 2
    // (numbered per account) at its last number `atual`.
    bool Verifica(int banco, double atual, const char* fim = "100", int flag = 1, int resta = 10) {
        Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = ") + fim +
             ", FLAG_MENSAGEM = " + N(flag) + ", QUANTIDADE_RESTA_MSG = " + N(resta));
        if (banco == 1)
            Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = " + N(atual) + " WHERE CODIGO_BANCO = 1");
        else
            Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = " + N(atual) +
                 " WHERE SEQUENCIAL_CONTA_CORRENTE = 200");
        mensagens.clear();
        contas.clear();
        return TF_Faturamento::AcabouFaixaNN(rtl::Variant(banco), rtl::Variant(banco * 100));
    }
    void SetUpDialogo(bool falha = false) {
        if (falha) erp.Ui().ExpectRaise("falha do aviso");
        erp.Ui().OnModal<TF_MensagemNossoNumero>("F_MensagemNossoNumero", [this, falha](TF_MensagemNossoNumero& m) {
            EXPECT_EQ(m.Caption(), "Limite da Faixa de Nosso Número atingido ...");
            mensagens.push_back(m.lblMensagem->Caption());
            contas.push_back(m.SeqNumeroConta);
            erp.Ui().Click(m.B_Sair);
            if (falha) throw rtl::Exception("falha do aviso");
        });
    }
    std::vector<std::string> mensagens;
    std::vector<rtl::Variant> contas;
};

TEST_F(FaixaNN, WarnsAtTheEndOfTheRangeAndAnswersWhetherItIsUsedUp) {
    ASSERT_EQ(F_Faturamento, nullptr);  // no workspace on screen
    SetUpDialogo();
    const std::string fimBanco = "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 100\r Limite -> 100\r\r"
                                 "Entre em contato com o Banco BANCO UM, para obter uma nova faixa.";
    const std::string fimConta = "A faixa de nosso-número da conta corrente 4321-0(COBRANCA) acabou!\rNosso-Número: "
                                 "\r Atual  -> 101\r Limite -> 100\r\rEntre em contato com o Banco BANCO DOIS, para "
                                 "obter uma nova faixa.";
    const std::string quaseBanco = "A faixa de nosso-número atual está acabando!!\rNosso-Número: \r Atual  -> 91\r "
                                   "Limite -> 100\r\rEntre em contato com o Banco BANCO UM, para obter uma nova faixa.";
    const std::string quaseConta = "A faixa de nosso-número atual da conta corrente 4321-0(COBRANCA) está acabando!!"
                                   "\rNosso-Número: \r Atual  -> 91\r Limite -> 100\r\rEntre em contato com o Banco "
                                   "BANCO DOIS, para obter uma nova faixa.";
    struct Caso {
        int banco;
        double atual;
        const char* fim;
        int flag;
        bool acabou;
        std::string mensagem;
    } casos[] = {
        {1, 99, "100", 1, false, fimBanco},  // 100 is still free
        {1, 100, "100", 1, true, "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 101\r Limite -> 100\r\r"
                                 "Entre em contato com o Banco BANCO UM, para obter uma nova faixa."},
        {2, 100, "100", 0, true, fimConta},  // the end warns even without the option
        {1, 90, "100", 1, false, quaseBanco},
        {2, 90, "100", 1, false, quaseConta},
        {1, 90, "100", 0, false, ""},
        {1, 89, "100", 1, false, ""},
        {1, 100, "NULL", 1, false, ""},  // no range limit
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + std::to_string(c.atual) + " " + c.fim + " " + std::to_string(c.flag));
        EXPECT_EQ(Verifica(c.banco, c.atual, c.fim, c.flag), c.acabou);
        EXPECT_EQ(mensagens, c.mensagem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensagem});
        if (!c.mensagem.empty()) {
            ASSERT_EQ(contas.size(), 1u);
            EXPECT_EQ(contas[0].AsFloat(), c.banco * 100);
        }
    }
    // A bank and account that do not belong together have no range.
    EXPECT_FALSE(TF_Faturamento::AcabouFaixaNN(rtl::Variant(1), rtl::Variant(200)));
    EXPECT_FALSE(TF_Faturamento::AcabouFaixaNN(rtl::Variant(), rtl::Variant()));
}

// Banks grant ranges of sixteen and more digits: the numbers are shown in
// full and compared exactly, past what a double holds (2^53 + 1 is the last
// number of the second range, still free).
TEST_F(FaixaNN, LongNumbersAreShownWholeAndComparedExactly) {
    SetUpDialogo();
    const struct {
        const char* atual;
        const char* fim;
        bool acabou;
        const char* proximo;
    } casos[] = {
        {"1234567890123455", "1234567890123456", false, "1234567890123456"},
        {"9007199254740992", "9007199254740993", false, "9007199254740993"},
        {"9007199254740993", "9007199254740993", true, "9007199254740994"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.atual);
        Verifica(1, 0, c.fim);
        Exec(std::string("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = ") + c.atual + " WHERE CODIGO_BANCO = 1");
        mensagens.clear();
        EXPECT_EQ(TF_Faturamento::AcabouFaixaNN(rtl::Variant(1), rtl::Variant(100)), c.acabou);
        EXPECT_EQ(mensagens, std::vector<std::string>{std::string("A faixa de nosso-número acabou!\rNosso-Número: \r "
                                                                  "Atual  -> ") + c.proximo + "\r Limite -> " + c.fim +
                                                      "\r\rEntre em contato com o Banco BANCO UM, para obter uma "
                                                      "nova faixa."});
    }
}

// A failure of the warning keeps what the check had found; a failure before
// it answers false; neither reaches the slip run.
TEST_F(FaixaNN, FailuresAnswerWhatTheCheckKnewByThen) {
    SetUpDialogo(true);
    EXPECT_TRUE(Verifica(1, 100));
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_FALSE(Verifica(1, 95));
    EXPECT_EQ(mensagens.size(), 1u);
    Exec("DROP TABLE KORVA_FIN.AGENCIA");
    EXPECT_FALSE(TF_Faturamento::AcabouFaixaNN(rtl::Variant(1), rtl::Variant(100)));
    // The shared reading behind both range checks raises; each check keeps
    // its own rule for that.
    EXPECT_THROW(U_MensagemNossoNumero::VerificaFaixa(rtl::Variant(1), rtl::Variant(100)), std::exception);
}

// ---- stored routines of billing ---------------------------------------------------------------------------

TEST_F(FaturarBotao, TheManifestAndTheDigitableLinesOfABilledList) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (891, 1)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
         "VALUES (892, 1, 891)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (893, 1)");
    for (auto [nota, romaneio] : {std::pair{1, 891}, std::pair{2, 891}, std::pair{3, 892}}) {
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (" + N(nota + 100) + ", 'D')");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_ROMANEIO) VALUES (" + N(nota) + ", 1, " + N(nota + 700) + ", " + N(nota + 100) + ", " +
             N(romaneio) + ")");
    }
    Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'KRV6A01' WHERE SEQUENCIAL_ROMANEIO = 891");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '12.345.678/0001-90' WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_TOTAL = ID_NOTA_FISCAL + 0.25");
    NotasComMunicipio();
    for (int vez = 0; vez < 2; ++vez)
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(891, 1); END;");
    // A child list without invoices of its own beside a billed sibling has
    // nothing to carry; a list with no invoice in its group is refused.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
         "VALUES (896, 1, 891)");
    Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(896, 1); END;");
    try {
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(893, 1); END;");
        ADD_FAILURE() << "a list without invoices made no manifest and said nothing";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Romaneio 893 não possui notas fiscais para gerar o MDFe."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ROMANEIO, SITUACAO_MDFE FROM KORVA_FIS.V_MDFE"),
              (testsupport::RowSet{{rtl::Variant(int64_t(891)), rtl::Variant(std::string("D"))}}));
    EXPECT_EQ(Rows("SELECT D.ID_NOTA_FISCAL FROM KORVA_FIS.MDFE_DOCUMENTO D ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(int64_t(101))}, {rtl::Variant(int64_t(102))}}));
    // Closed, numbered and totalled: the manager's MDF-e tab takes only closed manifests.
    EXPECT_EQ(Scalar("SELECT SITUACAO_FECHAMENTO || '|' || SERIE || '|' || NUMERO_MDFE || '|' || EMITENTE_CNPJ || "
                     "'|' || VEICULO1_PLACA || '|' || TOTAL_QUANTIDADE_NFE || '|' || "
                     "TO_CHAR(TOTAL_VALOR_MERCADORIA_TRANSP, 'FM9990.00') FROM KORVA_FIS.MDFE")
                  .AsString(),
              "F|1|1|12345678000190|KRV6A01|2|203.50");

    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, "
         "LINHA_DIGITAVEL_BOLETO) VALUES (1, 3, 1, '23790.00000 00000.000000 00000.000000 1 00000000010000')");
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = 'ANTERIOR' WHERE ID_NOTA_FISCAL = 101");
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL(891, 1); END;");
    EXPECT_EQ(Rows("SELECT ID_NOTA_FISCAL, LINHA_DIGITAVEL FROM KORVA_NFE.NOTA_FISCAL ORDER BY 1"),
              (testsupport::RowSet{
                  {rtl::Variant(int64_t(101)), rtl::Variant(std::string("ANTERIOR"))},
                  {rtl::Variant(int64_t(102)), rtl::Null},
                  {rtl::Variant(int64_t(103)),
                   rtl::Variant(std::string("23790.00000 00000.000000 00000.000000 1 00000000010000"))}}));
    // The line is asked by the outbound note's key, not by its NF-e's.
    EXPECT_EQ(Rows("SELECT KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(3), "
                   "KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(103) FROM DUAL"),
              (testsupport::RowSet{
                  {rtl::Variant(std::string("23790.00000 00000.000000 00000.000000 1 00000000010000")), rtl::Null}}));
}

// An invoice of the list cancelled before the manifest (it keeps its NF-e,
// situation 'C') is neither carried nor counted in its totals and weight.
TEST_F(FaturarBotao, TheManifestLeavesOutTheListsCancelledInvoices) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (894, 1)");
    for (int nota : {4, 5}) {
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, VALOR_TOTAL) VALUES (" + N(nota + 100) +
             ", 'D', " + N(nota * 10) + ")");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_ROMANEIO, SITUACAO, PESO_BRUTO) VALUES (" + N(nota) + ", 1, " + N(nota + 700) + ", " +
             N(nota + 100) + ", 894, 'F', " + N(nota * 100) + ")");
    }
    NotasComMunicipio();
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(104); END;");
    Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(894, 1); END;");
    EXPECT_EQ(Rows("SELECT D.ID_NOTA_FISCAL FROM KORVA_FIS.MDFE_DOCUMENTO D ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(int64_t(105))}}));
    EXPECT_EQ(Scalar("SELECT TOTAL_QUANTIDADE_NFE || '|' || TO_CHAR(TOTAL_VALOR_MERCADORIA_TRANSP, 'FM9990.00') || "
                     "'|' || TOTAL_PESO_BRUTO_CARGA FROM KORVA_FIS.MDFE")
                  .AsString(),
              "1|50.00|500");
}

// An invoice cancelled after the list's manifest was made, while that
// manifest is still in typing, leaves it when the manifest is generated
// again: its document row goes and the totals and weight are those of the
// live invoices.
TEST_F(FaturarBotao, TheOpenManifestDropsAnInvoiceCancelledAfterIt) {
    TresNotas(895, 0);
    NotasComMunicipio();
    const std::string totais = TotaisDoManifesto(895);
    Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(895, 1); END;");
    EXPECT_EQ(Scalar(totais).AsString(), "3|210.00|2100");
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(107); END;");
    Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(895, 1); END;");
    EXPECT_EQ(Rows("SELECT D.ID_NOTA_FISCAL FROM KORVA_FIS.MDFE_DOCUMENTO D ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(int64_t(106))}, {rtl::Variant(int64_t(108))}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE").AsFloat(), 1);
    EXPECT_EQ(Scalar(totais).AsString(), "2|140.00|1400");
}

// An invoice cancelled or denied after its list's manifest was made leaves
// that manifest at once while it is in typing, with no new billing to
// regenerate it: the manager sends what is stored. A manifest already sent
// keeps what the tax service holds.
TEST_F(FaturarBotao, AnInvoiceCancelledOrDeniedLeavesTheOpenManifestAtOnce) {
    struct Caso {
        const char* rotina;
        int romaneio, desvio;
        const char* situacaoMdfe;
        std::vector<int> documentos;
        const char* totais;
    };
    const Caso casos[] = {
        {"CANCELAR_NFE", 895, 0, "D", {106, 108}, "2|140.00|1400"},
        {"DENEGAR_NFE_FACADE", 896, 10, "D", {116, 118}, "2|140.00|1400"},
        {"CANCELAR_NFE", 897, 20, "A", {126, 127, 128}, "3|210.00|2100"},
    };
    for (const auto& c : casos) TresNotas(c.romaneio, c.desvio);
    NotasComMunicipio();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " on a manifest in " + c.situacaoMdfe);
        Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + N(c.romaneio) + ", 1); END;");
        Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = '" + std::string(c.situacaoMdfe) +
             "' WHERE SEQUENCIAL_ROMANEIO = " + N(c.romaneio));
        Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL." + std::string(c.rotina) + "(" + N(c.desvio + 107) + "); END;");
        testsupport::RowSet documentos;
        for (int d : c.documentos) documentos.push_back({rtl::Variant(int64_t(d))});
        EXPECT_EQ(Rows("SELECT D.ID_NOTA_FISCAL FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.MDFE M "
                       " WHERE M.ID_MDFE = D.ID_MDFE AND M.SEQUENCIAL_ROMANEIO = " + N(c.romaneio) + " ORDER BY 1"),
                  documentos);
        EXPECT_EQ(Scalar(TotaisDoManifesto(c.romaneio)).AsString(), c.totais);
    }
}

}  // namespace faturar_botao_test
