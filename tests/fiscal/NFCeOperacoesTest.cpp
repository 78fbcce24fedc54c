// The operations on a point-of-sale coupon's document that both manager
// screens offer beside the sending, against the document-manager peer: the
// screen's settings for a point of sale, the service status, cancellation,
// voiding, the print table, e-mail, the XML and the contingency reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ManagerFixture.h"
#include "MensagemDoErro.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

// Forty dashes without indentation. The log rows the tests compare with are this text after three
// spaces, so a rule on the fita is written here as "   " + kTracos.
const std::string kTracos(40, '-');

// The prefix comes first and the searched text second, the reverse of Contem below. Both arguments
// are strings, so swapping them still compiles and quietly checks something else.
bool ComecaCom(const std::string& prefixo, const std::string& s) { return s.starts_with(prefixo); }
bool Contem(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

// GoogleTest builds one of these for each test, so settings, coupons, cash closings and the
// request mark start afresh every time. The tests share nothing but the order of their own steps.
class NFCeOperacoes : public mgrtest::ManagerTest {
protected:
    NFCeOperacoes() = default;
    // The module's database in the file `banco` instead of memory.
    explicit NFCeOperacoes(const std::string& banco) : erp("KORVA", banco) {}

    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        const std::string url = peer->Url("api");
        // Point of sale 3 is the one the screen is set for. Number 4 exists beside it, so that a
        // closing made elsewhere can be told from one made at 3.
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO) "
                   "VALUES (3, 1, 1, 'L');"
                   "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO) "
                   "VALUES (4, 1, 1, 'E')");
        // The contingency reasons hold blank entries around the real ones: splitting the text at
        // the semicolons gives five parts, and only "Sem internet" and "Queda de energia" are left
        // once blanks are dropped.
        erp.Exec("INSERT INTO KORVA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
                 "EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, '127.0.0.1', '" +
                 url.substr(url.rfind(':') + 1) + "', '" + mgrtest::kGrupo + "', '" + mgrtest::kUsuario + "', '" +
                 mgrtest::kSenha + "', '|', ' ; ;  Sem internet ; Queda de energia ;')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        // Files are only handed to the desktop: here each hand-over is kept.
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            entregas.push_back(a.front() + " " + a.back());
            return true;
        };
        // The factory picks the class of the screen by company, here company 1. With any other
        // class the cast gives null and the assertion ends SetUp, which is why TearDown tests f
        // before freeing it.
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        // These settings are the starting point of every test: company 1, point of sale 3, origin
        // oeGerenciadoreDOC. Later calls in the tests reload them after changing a row.
        f->setarParametrosEDocNFCe(1, tcDBE, 3, oeGerenciadoreDOC);
    }
    // The hook goes first because it refers to this object, and the screen is freed before the
    // base class takes down what it set up. What the scripted user interface recorded as failures
    // becomes failures of the test.
    void TearDown() override {
        foundation_detail::IniciaPrograma() = nullptr;
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    // A coupon as the point of sale leaves it: made at `pdv` on `criacao`, in typing.
    void Cupom(double id, int pdv, const std::string& criacao, const std::string& chave = "") {
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, CRIACAO_DATA, SITUACAO, "
                 "CHAVE_ACESSO, NUMERO_CUPOM) VALUES (" +
                 std::to_string(id) + ", 1, " + std::to_string(pdv) + ", TO_DATE('" + criacao +
                 "', 'DD/MM/YYYY HH24:MI:SS'), 'D', '" + chave + "', " + std::to_string(long(id) % 1000) + ")");
    }
    void Fechamento(int pdv, const std::string& data) {
        erp.Exec("INSERT INTO KORVA_PDV.FECHAMENTO (SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (" + std::to_string(pdv) +
                 ", TO_DATE('" + data + "', 'DD/MM/YYYY HH24:MI:SS'))");
    }
    // The column name is joined into the statement because a parameter can only stand for a value;
    // the id is bound. The tests compare a column that was never filled with an empty string.
    std::string Coluna(double id, const std::string& coluna) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        q.ParamByName("ID").SetAsFloat(id);
        q.Open();
        return q.Fields(0).AsString();
    }
    // An NFC-e (or NF-e) authorised at the server; its key.
    std::string Autorizada(long lote, long numero, const std::string& modelo = "65") {
        const std::string caminho = modelo == "65" ? "nfce" : "nfe";
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::LoteNFe(lote, numero, modelo)));
        f->validaException(f->Post("/ManagerAPIWeb/" + caminho + "/envia", campos));
        const std::string r = f->Get("/ManagerAPIWeb/" + caminho + "/consulta?Campos=chave&Visao=Tspd" +
                                     (modelo == "65" ? "NFCe" : "NFe") + "&Filtro=lote=" + std::to_string(lote));
        f->validaException(r);
        return rtl::Trim(r);
    }
    // The coupon authorised at the server and, through the module, in the database.
    std::string CupomAutorizado(double id, int pdv, const std::string& criacao, long lote) {
        const std::string chave = Autorizada(lote, long(id) % 1000);
        Cupom(id, pdv, criacao, chave);
        U_KORVA::TRetornoManager r = f->ConsultarNFCe(id, chave, nullptr, teNFCE);
        f->setarCupomAutorizado(r);
        return chave;
    }
    // The requests the server took since the last call.
    std::vector<std::string> Pedidos() {
        std::vector<std::string> todos = peer->Pedidos();
        std::vector<std::string> novos(todos.begin() + long(vistos), todos.end());
        vistos = todos.size();
        return novos;
    }

    testsupport::ErpDatabase erp;
    // Owned by the fixture: null until SetUp has made the screen, freed in TearDown.
    TF_eDoc* f = nullptr;
    // One entry for each program start, in order. Tests clear it before the step they measure,
    // since nothing else empties it.
    std::vector<std::string> entregas;
    size_t vistos = 0;
};

TEST_F(NFCeOperacoes, TheSettingsOfAPointOfSaleAreCheckedInOrderAndAMissingRowChangesNothing) {
    const std::string url = peer->Url("api");
    EXPECT_EQ(f->ServerURL, "http://127.0.0.1:" + url.substr(url.rfind(':') + 1));
    // The login travels as a single Cookie header. The company's CGC is stored with punctuation,
    // 12.345.678/0001-90, and goes out as digits only, 12345678000190.
    ASSERT_EQ(f->IdHTTP1->Request.CustomHeaders.Count(), 1);
    EXPECT_EQ(f->IdHTTP1->Request.CustomHeaders[0], std::string("Cookie: ManagerAPIWeb=cnpj=12345678000190&grupo=") +
                                                        mgrtest::kGrupo + "&usuario=" + mgrtest::kUsuario +
                                                        "&senha=" + mgrtest::kSenha + ";");
    EXPECT_EQ(f->delimitador, "|");
    EXPECT_EQ(f->fOrigemEnvioNota, oeGerenciadoreDOC);

    f->setarParametrosEDocNFCe(7, tcDBE, 0, oePDV);  // a company without a row
    EXPECT_EQ(f->ServerURL, "http://127.0.0.1:" + url.substr(url.rfind(':') + 1));
    // The call above passed oePDV, yet the earlier origin stays: without a settings row not even
    // the arguments are taken over.
    EXPECT_EQ(f->fOrigemEnvioNota, oeGerenciadoreDOC);

    // Each blank setting, the ones before it still set, gives its own message.
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {{"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
                 {"EDOC_SENHA", "Atenção! Senha não configurada!"},
                 {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
                 {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
                 {"EDOC_PORTA", "Atenção! Porta não configurada!"},
                 {"EDOC_HOST", "Atenção! Host não configurado!"}};
    for (const auto& c : casos) {
        // Two spaces stand for the blank value, so a setting holding only spaces has to count as
        // not configured.
        erp.Exec(std::string("UPDATE KORVA_PDV.PARAMETROS SET ") + c.coluna + " = '  '");
        try {
            f->setarParametrosEDocNFCe(1, tcDBE, 0, oePDV);
            ADD_FAILURE() << c.coluna << " blank was accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
            EXPECT_FALSE(Contem(e.Message(), mgrtest::kSenha));
        }
    }
}

TEST_F(NFCeOperacoes, TheStatusAnswerIsReadIntoItsPartsAndTheModeOnlyFromItsOwnWords) {
    // FSDA and FS give 1, DPEC 2 and SCAN 3; the other words give 0. SVCAN and EPEC are there
    // because they resemble SCAN and DPEC and must not be taken for them.
    const struct {
        const char* modo;
        int esperado;
    } modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3}, {"SVCAN", 0}, {"EPEC", 0}};
    // The answer as the server gives it: the contingency service before the normal one.
    for (const auto& m : modos) {
        // Every answer here also has a line beginning with SCAN=, so finding that word anywhere in
        // the text must not give mode 3. Both service lines carry the code 107 and padded text;
        // each has to land trimmed in its own field, although the contingency line comes first.
        const TStatusNFCe s = f->ValidarStatusNFCe(
            std::string("AMBIENTE=Homologação|\r\nMODOATUAL=") + m.modo +
            "|\r\nSCAN=107|         Serviço de contingência em Operação|\r\nNORMAL=107|         Serviço em "
            "Operação|\r\n[Estatística]");
        EXPECT_EQ(s.Modo, m.esperado) << m.modo;
        EXPECT_EQ(s.Ambiente, "Homologação");
        EXPECT_EQ(s.SitScan, "Serviço de contingência em Operação") << m.modo;
        EXPECT_EQ(s.SitSefaz, "Serviço em Operação") << m.modo;
    }

    vcl::TRxDBRichEdit fita(nullptr);
    // Changes the mode at the server itself, so the next query shows that the mode is read from a
    // real answer. Mode "5" comes back as Modo 1; setting "1" afterwards brings it back to 0.
    f->SetarModoManagerNFCe("5");
    EXPECT_EQ(f->ConsultarStatusNFCe(&fita).Modo, 1) << "the server in FS-DA";
    f->SetarModoManagerNFCe("1");
    // Empties the log of the first query, so that rows 0 and 1 below belong to the second one.
    fita.Lines.Clear();
    const TStatusNFCe s = f->ConsultarStatusNFCe(&fita);
    EXPECT_EQ(s.Modo, 0);
    EXPECT_EQ(s.Ambiente, "Homologação");
    EXPECT_EQ(s.SitScan, "Serviço de contingência em Operação");
    EXPECT_EQ(s.SitSefaz, "Serviço em Operação");
    ASSERT_GE(fita.Lines.Count(), 2);
    EXPECT_EQ(fita.Lines[0], "   Consultando Status do Serviço...");
    EXPECT_TRUE(ComecaCom("      AMBIENTE=Homologação", fita.Lines[1])) << fita.Lines[1];
    EXPECT_FALSE(Contem(fita.Lines.Text(), mgrtest::kSenha)) << "the password stays in the request";

    // The NF-e query logs less than the NFC-e one: here row 0 is already the server's answer,
    // where the NFC-e log has its heading.
    vcl::TRxDBRichEdit nfe(nullptr);
    EXPECT_EQ(f->ConsultarStatusNFe(&nfe).SitSefaz, "Serviço em Operação");
    EXPECT_TRUE(ComecaCom("      AMBIENTE=", nfe.Lines[0])) << "the first line goes to no fita";
}

TEST_F(NFCeOperacoes, ACashClosingAtOrAfterTheCouponsCreationAtItsPointOfSaleCounts) {
    Cupom(8101, 3, "10/12/2026 09:30:00");
    EXPECT_FALSE(f->existeFechamentoCaixa(8101)) << "no closing yet";
    // One second before the coupon's creation at 09:30:00. Together with the later closing at
    // point of sale 4, it shows that both the time and the point of sale have to match.
    Fechamento(3, "10/12/2026 09:29:59");
    Fechamento(4, "11/12/2026 18:00:00");
    EXPECT_FALSE(f->existeFechamentoCaixa(8101)) << "one before the coupon, one of another point of sale";
    Fechamento(3, "10/12/2026 09:30:00");
    EXPECT_TRUE(f->existeFechamentoCaixa(8101)) << "a closing at the very second of the creation";
    EXPECT_FALSE(f->existeFechamentoCaixa(8999)) << "an unknown coupon";

    // Opening the cancellation only loads the coupon's row: the situation is still 'D' and the
    // cancellation date still null. The number 101 comes from id 8101 modulo 1000.
    f->abrirCancelamentoNFCe(8101);
    EXPECT_EQ(f->Q_Cancelamento_NFCe->FieldByName("SITUACAO").AsString(), "D");
    EXPECT_EQ(f->Q_Cancelamento_NFCe->FieldByName("NUMERO_CUPOM").AsInteger(), 101);
    EXPECT_TRUE(f->Q_Cancelamento_NFCe->FieldByName("CANCELAMENTO_DATA").IsNull());
}

// Two coupons are authorised because the same situation is needed twice: 8202 meets a refusal and
// must stay as it was, 8201 is then cancelled for good.
TEST_F(NFCeOperacoes, ACancellationStandsOnlyWhenTheServerConfirmsIt) {
    const std::string chave = CupomAutorizado(8201, 3, "10/12/2026 09:30:00", 3001);
    const std::string outra = CupomAutorizado(8202, 3, "10/12/2026 09:31:00", 3002);
    ASSERT_EQ(Coluna(8201, "SITUACAO"), "A");
    Pedidos();

    // Refused by the server: nothing of the cancellation stays.
    peer->RejeitarProximo("573", "Rejeição: Duplicidade de evento");
    vcl::TRxDBRichEdit recusa(nullptr);
    f->CancelarNFCe(8202, outra, "Cliente desistiu da compra", &recusa, "CAIXA1", teNFCE);
    EXPECT_EQ(Coluna(8202, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(8202, "CANCELAMENTO_MOTIVO"), "");
    EXPECT_EQ(Coluna(8202, "SITUACAO_WS_OFFLINE"), "");
    // The rule of dashes closes the log after a refusal as well. The row just above it holds the
    // failure, told apart by its colour.
    EXPECT_EQ(recusa.Lines[recusa.Lines.Count() - 1], "   " + kTracos);
    EXPECT_EQ(recusa.LineAttributes(recusa.Lines.Count() - 2).Color, U_eDoc_Comum::kCorFalha);

    // Confirmed: the coupon's cancellation and its protocol, committed.
    vcl::TRxDBRichEdit fita(nullptr);
    // The key passed is not this coupon's, and the cancellation still succeeds, because the key
    // sent is the one stored in the row and not the argument. A caller with an outdated key on the
    // screen cancels the coupon named by its id.
    f->CancelarNFCe(8201, "chave de outro documento", "Cliente desistiu da compra", &fita, "CAIXA1", teNFCE);
    const std::vector<std::string> pedidos = Pedidos();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.front(), "POST /ManagerAPIWeb/nfce/cancela") << "the coupon's own key is sent";
    EXPECT_EQ(Coluna(8201, "SITUACAO"), "C");
    EXPECT_EQ(Coluna(8201, "CANCELAMENTO_MOTIVO"), "Cliente desistiu da compra");
    EXPECT_EQ(Coluna(8201, "CANCELAMENTO_USER"), "CAIXA1");
    EXPECT_EQ(Coluna(8201, "SITUACAO_WS_OFFLINE"), "P");
    EXPECT_FALSE(Coluna(8201, "CANCELAMENTO_PROTOCOLO").empty());
    EXPECT_FALSE(Coluna(8201, "CANCELAMENTO_DATA").empty());
    // The columns read above were written in a transaction that must be finished by now; one left
    // open would hold the coupon connection for the next operation.
    EXPECT_FALSE(f->ConexaoCupom().InTransaction());
    // The opening rows are checked from the start and the closing ones from the end, because the
    // number of rows in between is not fixed by this test.
    const int n = fita.Lines.Count();
    ASSERT_GE(n, 4);
    EXPECT_EQ(fita.Lines[0], "   " + kTracos);
    EXPECT_EQ(fita.Lines[1], "   Cancelando NFCe...");
    EXPECT_EQ(fita.Lines[n - 2], "      Evento Registrado e Vinculado a NFCe!");
    EXPECT_EQ(fita.LineAttributes(n - 2).Color, U_eDoc_Comum::kCorSucesso);
    EXPECT_EQ(fita.LineAttributes(n - 1).Color, U_eDoc_Comum::kCorPasso);
    (void)chave;
}

// On a database file the coupon connection is a session of its own: a
// write outside its transaction would outlive the transaction's rollback.
class NFCeOperacoesArquivo : public NFCeOperacoes {
protected:
    // Limpo() is evaluated before the base class is built, so leftovers are gone before erp opens
    // the file. The destructor's body runs while erp, a member of the base, still exists; POSIX
    // lets the name of an open file be removed.
    NFCeOperacoesArquivo() : NFCeOperacoes(Limpo()) {}
    ~NFCeOperacoesArquivo() override { Limpo(); }
    void SetUp() override {
        // The module's data source names the file, so the coupon connection opens a session of its own.
        erp.Database().Params().SetValues("SERVER NAME", Caminho());
        erp.Database().Params().SetValues("USER NAME", "KORVA");
        NFCeOperacoes::SetUp();
    }
    // The process id in the name keeps test runs going on at the same time apart. Static, because
    // it is needed before the object exists.
    static std::string Caminho() {
        return ::testing::TempDir() + "fat_nfce_operacoes_" + std::to_string(::getpid()) + ".db";
    }
    static std::string Limpo() {
        // SQLite can keep "-wal" and "-shm" files beside the database, and they must go with it.
        // Removing a file that does not exist is no error, so this also works on a first run.
        for (const char* sufixo : {"", "-wal", "-shm"}) std::filesystem::remove(Caminho() + sufixo);
        return Caminho();
    }
};

TEST_F(NFCeOperacoesArquivo, ARefusedCancellationLeavesTheCouponAuthorisedAndOneLearntLaterIsCommitted) {
    const std::string chave = CupomAutorizado(8201, 3, "10/12/2026 09:30:00", 3001);
    ASSERT_EQ(Coluna(8201, "SITUACAO"), "A");
    // The precondition of the whole test: with one shared session, a write outside the transaction
    // would not show up as a difference, and the checks below would pass without proving anything.
    ASSERT_NE(f->ConexaoCupom().Handle(), erp.Database().Handle()) << "two sessions";

    peer->RejeitarProximo("573", "Rejeição: Duplicidade de evento");
    vcl::TRxDBRichEdit recusa(nullptr);
    f->CancelarNFCe(8201, chave, "Cliente desistiu da compra", &recusa, "CAIXA1", teNFCE);
    EXPECT_EQ(recusa.LineAttributes(recusa.Lines.Count() - 2).Color, U_eDoc_Comum::kCorFalha) << recusa.Lines.Text();
    // After the refusal the transaction has been ended, and the three columns below show that no
    // part of the cancellation was kept.
    EXPECT_FALSE(f->ConexaoCupom().InTransaction());
    EXPECT_EQ(Coluna(8201, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(8201, "CANCELAMENTO_USER"), "");
    EXPECT_EQ(Coluna(8201, "SITUACAO_WS_OFFLINE"), "");

    // Cancelled at the server after all: the re-send brings the coupon in
    // line outside any transaction, committed for every session.
    rtl::TStringList campos;
    // Posts the cancellation straight to the server, bypassing CancelarNFCe, so the server holds
    // the document as cancelled while the row still says 'A'. That is the state the re-send has to
    // discover.
    campos.Add("ChaveNota=" + chave);
    campos.Add("Justificativa=" + U_KORVA::CodificaURL("Cancelamento do cupom a pedido do cliente"));
    f->validaException(f->Post("/ManagerAPIWeb/nfce/cancela", campos));
    vcl::TRxDBRichEdit cancelado(nullptr);
    TFormaEmissao normal;
    normal.descricao = "Normal";
    // The re-send returns false here and still updates the row: situation 'C', with the user
    // passed to this call as the one who cancelled. The result alone therefore does not tell that
    // nothing changed.
    EXPECT_FALSE(f->ReenviarNFCe(8201, &cancelado, normal, "CAIXA1", teNFCE, 0));
    EXPECT_EQ(Coluna(8201, "SITUACAO") + "|" + Coluna(8201, "CANCELAMENTO_USER"), "C|CAIXA1") << cancelado.Lines.Text();
}

TEST_F(NFCeOperacoes, ACouponNotAuthorisedOrAfterTheCashClosingIsNotCancelled) {
    const std::string chave = CupomAutorizado(8301, 3, "10/12/2026 09:30:00", 3101);
    Cupom(8302, 3, "10/12/2026 09:40:00");
    Pedidos();

    // This part runs before any cash closing exists, so the situation 'D' of coupon 8302 is the
    // only reason for the refusal.
    vcl::TRxDBRichEdit fita(nullptr);
    f->CancelarNFCe(8302, "", "Cliente desistiu da compra", &fita, "CAIXA1", teNFCE);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
                               "situação \"Autorizada\"!"));
    // Three rows: the opening dashes, the heading and the closing dashes. This refusal is shown to
    // the user as a message, leaves no row of its own and raises nothing.
    EXPECT_EQ(fita.Lines.Count(), 3) << fita.Lines.Text();
    EXPECT_EQ(fita.Lines[2], "   " + kTracos);

    Fechamento(3, "10/12/2026 18:00:00");
    vcl::TRxDBRichEdit fechado(nullptr);
    // Unlike the wrong situation above, a cash closing raises EAbort after showing its message,
    // and the reason is also logged. The closing at 18:00 is later than the coupon's creation at
    // 09:30, so it counts.
    EXPECT_THROW(f->CancelarNFCe(8301, chave, "Cliente desistiu da compra", &fechado, "CAIXA1", teNFCE),
                 rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."));
    EXPECT_EQ(Coluna(8301, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(8301, "CANCELAMENTO_USER"), "");
    EXPECT_TRUE(Pedidos().empty()) << "nothing reaches the server";
    EXPECT_FALSE(f->ConexaoCupom().InTransaction());
    EXPECT_EQ(fechado.Lines[fechado.Lines.Count() - 2], "      Fechamento de caixa já realizado.");
    EXPECT_EQ(fechado.Lines[fechado.Lines.Count() - 1], "   " + kTracos);
}

TEST_F(NFCeOperacoes, AVoidingWith102PassesAndARefusalRaisesOnlyWhenAsked) {
    // The arguments are the series, the first and last number, the reason, whether a refusal
    // raises, and the kind of document.
    U_KORVA::TRetornoManager r = f->InutilizarNFCe("1", "500", "502", "Falha no sistema do caixa", true, teNFCE);
    EXPECT_EQ(r.codigoRetorno, "102");
    EXPECT_FALSE(r.protocolo.empty());
    // rtl::Pos counts from 1. A protocol of 15 characters at the start of the answer puts "|102|"
    // at position 16, so this checks that the protocol is the complete first part.
    EXPECT_EQ(rtl::Pos("|102|", r.retorno_completo), int(r.protocolo.size()) + 1);
    const std::vector<std::string> pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], "POST /ManagerAPIWeb/nfce/inutiliza");

    // The same range again: the server's refusal.
    r = f->InutilizarNFCe("1", "500", "502", "Falha no sistema do caixa", false, teNFCE);
    EXPECT_TRUE(ComecaCom("EXCEPTION|", r.retorno_completo)) << r.retorno_completo;
    EXPECT_THROW(f->InutilizarNFCe("1", "500", "502", "Falha no sistema do caixa", true, teNFCE), rtl::Exception);

    // The code 102 alone is not enough: a text that speaks of a rejection refuses the voiding,
    // with or without accents and in capitals. The message raised is the last part of the answer,
    // without the code or the exception's class name.
    const struct {
        const char* resposta;
        const char* erro;  // nullptr: accepted
    } casos[] = {{"135200000000001|102|Inutilização de número homologado", nullptr},
                 {"135200000000001|102|Rejeição: numeração já inutilizada", "Rejeição: numeração já inutilizada"},
                 {"135200000000001|102|REJEICAO da faixa", "REJEICAO da faixa"},
                 {"|241|Um número da faixa já foi utilizado", "Um número da faixa já foi utilizado"},
                 {"EXCEPTION|EspdManNFCeException|Faixa inválida", "Faixa inválida"}};
    for (const auto& c : casos) {
        if (!c.erro) {
            EXPECT_NO_THROW(f->validarRetornoInutilizacaoNFCe(c.resposta)) << c.resposta;
            continue;
        }
        try {
            f->validarRetornoInutilizacaoNFCe(c.resposta);
            ADD_FAILURE() << c.resposta << " was accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
    // A company delimiting its answers otherwise reads its own 102.
    f->delimitador = ";";
    EXPECT_NO_THROW(f->validarRetornoInutilizacaoNFCe("135200000000001;102;Inutilização de número homologado"));
    try {
        f->validarRetornoInutilizacaoNFCe("135200000000001;241;Um número da faixa já foi utilizado");
        ADD_FAILURE() << "a 241 was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Um número da faixa já foi utilizado");
    }
}

TEST_F(NFCeOperacoes, ThePrintTableByThePointOfSalesFormAndTheKindOfPrint) {
    const std::string chave = Autorizada(3201, 201);
    const std::string pdf = f->GetNomeDiretorioTemp() + chave + ".pdf";
    // A reprint at a point of sale of form 'E' is one request that has the server print. The
    // optional printer name goes between this beginning and the number of copies.
    const std::string reimpressao = "GET /ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave +
                                    "&Url=0&ModoImpressao=impressora";
    const std::string via = "&quantidade=1&TextoLivre=SEGUNDA%20VIA";
    // For forms 'E' and 'P' a first print ("I") asks nothing of the server, and only the reprint
    // ("R") does. Form 'L' asks for the PDF's address, downloads it and hands it to the spooler
    // both times. The printer name is encoded with "+" for a space, the free text with "%20".
    const struct {
        const char* forma;
        const char* impressora;
        const char* tipo;
        std::vector<std::string> pedidos;  // the prefixes of the requests
        bool impressa;                     // the PDF handed to the spooler
    } casos[] = {
        {"E", "", "I", {}, false},
        {"E", "", "R", {reimpressao + via}, false},
        {"E", "Caixa 1", "R", {reimpressao + "&Impressora=Caixa+1" + via}, false},
        {"P", "", "I", {}, false},
        {"P", "", "R", {"POST /ManagerAPIWeb/printmanager"}, false},
        {"L", "", "I",
         {"GET /ManagerAPIWeb/nfce/imprime?chavenota=" + chave + "&url=1", "GET /ManagerAPIWeb/arquivos/"}, true},
        {"L", "", "R",
         {"GET /ManagerAPIWeb/nfce/imprime?chavenota=" + chave + "&url=1&TextoLivre=SEGUNDA%20VIA",
          "GET /ManagerAPIWeb/arquivos/"},
         true},
    };
    Pedidos();
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = '") + c.forma + "', NFCE_IMPRESSORA = '" +
                 c.impressora + "' WHERE SEQUENCIAL_PDV = 3");
        // The print form and the printer are taken when the settings are loaded, so the changed
        // row has no effect until this call.
        f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
        entregas.clear();
        const std::string resposta = f->ImprimirNFe_NFCeManagerEdoc("", chave, teNFCE, c.tipo);
        const std::vector<std::string> pedidos = Pedidos();
        const std::string caso = std::string(c.forma) + " " + c.impressora + " " + c.tipo;
        ASSERT_EQ(pedidos.size(), c.pedidos.size()) << caso;
        for (size_t i = 0; i < pedidos.size(); ++i)
            EXPECT_TRUE(ComecaCom(c.pedidos[i], pedidos[i])) << caso << ": " << pedidos[i];
        if (c.impressa) {
            EXPECT_EQ(entregas, std::vector<std::string>{"lp " + pdf}) << caso;
            EXPECT_TRUE(ComecaCom("%PDF", rtl::ReadFileText(pdf))) << caso;
        } else {
            EXPECT_TRUE(entregas.empty()) << caso;
        }
        // Only the reprints of forms 'E' and 'P' are checked for an answer beginning with "OK|".
        if (std::string(c.tipo) == "R" && std::string(c.forma) != "L") {
            EXPECT_TRUE(ComecaCom("OK|", resposta)) << caso << ": " << resposta;
        }
    }
    // The reprint of the point of sale's screen; the NF-e of a coupon opens its PDF.
    erp.Exec("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'E' WHERE SEQUENCIAL_PDV = 3");
    f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
    f->ImprimirNFCe(chave, nullptr);
    EXPECT_TRUE(ComecaCom(reimpressao, Pedidos().at(0)));
    const std::string nfe = Autorizada(3202, 202, "55");
    Pedidos();
    entregas.clear();
    // The point of sale is still set to form 'E', which asks nothing on a first print of an NFC-e.
    // The NF-e is fetched and opened on the desktop all the same, so the form does not govern it.
    EXPECT_EQ(f->ImprimirNFe_NFCeManagerEdoc("", nfe, TeNFE, "I"), "");
    const std::vector<std::string> pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0], "GET /ManagerAPIWeb/nfe/imprime?chavenota=" + nfe + "&url=1&ModoImpressao=PDF");
    EXPECT_EQ(entregas, std::vector<std::string>{"xdg-open " + f->GetNomeDiretorioTemp() + nfe + ".pdf"});
    // The preview asks the NF-e path, opens its PDF and opens the file again.
    entregas.clear();
    vcl::TRxDBRichEdit fita(nullptr);
    f->PreviewNFCe(nfe, &fita);
    EXPECT_EQ(Pedidos().size(), 2u);
    EXPECT_EQ(entregas.size(), 2u);
    ASSERT_EQ(fita.Lines.Count(), 3);
    EXPECT_EQ(fita.Lines[1], "     Gerando PDF...");
    // For printing, a key of blanks is no error: the result is empty and nothing is asked. The
    // preview treats a blank key differently, as the next test shows.
    EXPECT_EQ(f->ImprimirNFe_NFCeManagerEdoc("", "  ", teNFCE, "R"), "");
    EXPECT_TRUE(Pedidos().empty()) << "a blank key asks nothing";
}

// Only a key of 44 digits names the print's request, the PDF and the XML
// file: any other is refused before the server is asked, whatever the
// point of sale prints with.
TEST_F(NFCeOperacoes, AKeyThatIsNotFortyFourDigitsNamesNoRequestAndNoFile) {
    const std::string chave = Autorizada(3601, 601);
    const std::string fora = "../fat_fora_" + std::to_string(::getpid());
    // Each entry breaks the rule in its own way: names that climb out of the directory, an added
    // request parameter, 43 digits, 45 digits, a leading space, and 44 characters of which the
    // last is a letter. The last one passes a check of the length alone, the leading space a check
    // made after trimming.
    const std::string invalidas[] = {fora,
                                     "../../../../tmp/" + chave,
                                     chave + "&cnpj=98765432000110",
                                     chave.substr(1),
                                     chave + "0",
                                     " " + chave,
                                     chave.substr(0, 43) + "x"};
    using fiscaltest::MensagemDoErro;
    Pedidos();
    entregas.clear();
    for (const char* forma : {"L", "E", "P"}) {
        erp.Exec(std::string("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = '") + forma +
                 "', NFCE_IMPRESSORA = 'Caixa 1' WHERE SEQUENCIAL_PDV = 3");
        f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
        for (const std::string& c : invalidas) {
            const std::string invalida = ": chave de acesso inválida \"" + c + "\"";
            // Kind "I" is refused under forms 'E' and 'P' too, where a valid key would ask
            // nothing. The key is therefore checked before the form is looked at.
            for (const char* tipo : {"I", "R"})
                EXPECT_EQ(MensagemDoErro([&] { f->ImprimirNFe_NFCeManagerEdoc("", c, teNFCE, tipo); }),
                          "Problema ao Imprimir NFCe" + invalida)
                    << forma << " " << tipo;
            EXPECT_EQ(MensagemDoErro([&] { f->ImprimirNFe_NFCeManagerEdoc("", c, TeNFE, "I"); }),
                      "Problema ao Imprimir NFe" + invalida);
            EXPECT_EQ(MensagemDoErro([&] { f->ImprimirNFCe(c, nullptr); }), "Problema ao Imprimir NFCe" + invalida);
        }
    }
    // Preview and XML name a file after the key, so they apply the same rule. The message differs
    // by operation and, for the XML, by the kind of document.
    for (const std::string& c : invalidas) {
        const std::string invalida = ": chave de acesso inválida \"" + c + "\"";
        vcl::TRxDBRichEdit fita(nullptr);
        EXPECT_EQ(MensagemDoErro([&] { f->PreviewNFCe(c, &fita); }), "Problema ao Visualizar NFCe" + invalida);
        EXPECT_EQ(MensagemDoErro([&] { f->RecuperarXMLNFCe(c, &fita, 8601, teNFCE); }),
                  "Problema ao Recuperar o XML da NFCe" + invalida);
        EXPECT_EQ(MensagemDoErro([&] { f->RecuperarXMLNFCe(c, &fita, 8601, TeNFE); }),
                  "Problema ao Recuperar o XML da NFe" + invalida);
    }
    // The preview names its file after the key, so a blank one is refused too.
    EXPECT_EQ(MensagemDoErro([&] { f->PreviewNFCe("", nullptr); }),
              "Problema ao Visualizar NFCe: chave de acesso inválida \"\"");
    EXPECT_TRUE(Pedidos().empty());
    EXPECT_TRUE(entregas.empty());
    for (const char* extensao : {".pdf", ".xml"}) {
        // The name begins with "../", so an accepted key would put the file beside the temporary
        // directory and not in it. That is the place looked at here.
        const std::string arquivo = f->GetNomeDiretorioTemp() + fora + extensao;
        EXPECT_FALSE(std::filesystem::exists(arquivo)) << arquivo;
        // Clears the file if the check above failed, so that a later run does not find it;
        // normally there is nothing to remove.
        std::filesystem::remove(arquivo);
    }
}

TEST_F(NFCeOperacoes, TheEmailAndTheXmlOfAnAuthorisedCoupon) {
    const std::string chave = Autorizada(3301, 301);
    Pedidos();
    vcl::TRxDBRichEdit fita(nullptr);
    f->EnviarEmailNFCe(0, "", chave, &fita, teNFCE);
    EXPECT_TRUE(Pedidos().empty()) << "no addresses, no request";
    EXPECT_EQ(fita.Lines.Count(), 0);

    f->EnviarEmailNFCe(0, "consumidor@exemplo.com.br", chave, &fita, teNFCE);
    EXPECT_EQ(Pedidos(), std::vector<std::string>{"POST /ManagerAPIWeb/nfce/email"});
    // The log is still empty after the call without addresses, so all five rows are this one's:
    // dashes, heading, the server's answer, the note of the sending, dashes. The refused address
    // below gives four, as the note is missing.
    ASSERT_EQ(fita.Lines.Count(), 5);
    EXPECT_EQ(fita.Lines[1], "   Enviando e-mail...");
    EXPECT_EQ(fita.Lines[3], "      E-mail enviado para: consumidor@exemplo.com.br");

    // A refused address is logged like any other answer, then raised; nothing says it was sent.
    vcl::TRxDBRichEdit recusa(nullptr);
    EXPECT_THROW(f->EnviarEmailNFCe(0, "sem-arroba", chave, &recusa, teNFCE), rtl::Exception);
    ASSERT_EQ(recusa.Lines.Count(), 4);
    EXPECT_EQ(recusa.Lines[1], "   Enviando e-mail...");
    EXPECT_TRUE(Contem(recusa.Lines[2], "EXCEPTION")) << recusa.Lines[2];
    EXPECT_EQ(recusa.Lines[3], fita.Lines[0]) << "the closing dashes";

    // The answer has to be registered before the question is asked, and its text must match
    // exactly. The number 8401 reaches the question from the call's argument; no coupon row with
    // that id exists here.
    erp.Ui().AnswerTo("Deseja visualizar o arquivo XML referente ao cupom nº 8401?", vcl::mrNo);
    vcl::TRxDBRichEdit xml(nullptr);
    f->RecuperarXMLNFCe(chave, &xml, 8401, teNFCE);
    const std::string arquivo = f->GetNomeDiretorioTemp() + chave + ".xml";
    const std::string texto = rtl::ReadFileText(arquivo);
    EXPECT_TRUE(ComecaCom("<", texto)) << texto.substr(0, 40);
    EXPECT_FALSE(Contem(texto, "CDATA"));
    EXPECT_TRUE(Contem(texto, chave));
    EXPECT_EQ(xml.Lines[2], "      Arquivo xml gerado em: " + arquivo);
    EXPECT_TRUE(entregas.empty()) << "No leaves the file closed";

    // The opening marker is removed even when a line break precedes it, and that break is kept. At
    // the end "]]>" goes, together with two backslashes and "linedelimiter" if they stand before
    // it. Text without a marker comes back unchanged.
    const struct {
        std::string resposta, xml;
    } cortes[] = {{"<![CDATA[<nfeProc>1</nfeProc>\\\\linedelimiter]]>", "<nfeProc>1</nfeProc>"},
                  {"<![CDATA[<nfeProc>1</nfeProc>]]>", "<nfeProc>1</nfeProc>"},
                  {"<nfeProc>sem marcador</nfeProc>", "<nfeProc>sem marcador</nfeProc>"},
                  {"\r\n<![CDATA[<nfeProc>1</nfeProc>]]>", "\r\n<nfeProc>1</nfeProc>"}};
    for (const auto& c : cortes) {
        std::string limpo;
        TF_eDoc_Base::removerCDATA(c.resposta, limpo);
        EXPECT_EQ(limpo, c.xml) << c.resposta;
    }
}

TEST_F(NFCeOperacoes, TheContingencyReasonsAreAddedTrimmedWithoutBlanks) {
    vcl::TComboBox combo(nullptr);
    combo.Items.Add("já estava");
    // The list is added to and not replaced: one entry was there and two are added, which makes
    // three. Nothing gets selected, so the index stays at -1 and the user has to choose.
    f->CarregarMotivosContingenciaNFCe(&combo);
    ASSERT_EQ(combo.Items.Count(), 3);
    EXPECT_EQ(combo.Items[1], "Sem internet");
    EXPECT_EQ(combo.Items[2], "Queda de energia");
    EXPECT_EQ(combo.ItemIndex(), -1);
}

// The native screen keeps its own argument order over the same bodies.
TEST_F(NFCeOperacoes, TheNativeScreenTakesTheOperationsInItsOwnOrder) {
    // Company 2 has MENSAGEIRO 'N', and for it the factory returns the native screen.
    erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
               "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|')");
    auto* n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 2));
    ASSERT_NE(n, nullptr);
    // Here the origin comes before the point of sale, the reverse of the manager screen's call.
    // The settings loaded are those of company 1, although the screen was made for company 2,
    // hence the same server URL as f.
    n->setarParametrosEDocNFCe(1, tcDBE, oeThreadEnvio, 3);
    EXPECT_EQ(n->ServerURL, f->ServerURL);
    EXPECT_EQ(n->fOrigemEnvioNota, oeThreadEnvio);
    vcl::TRxDBRichEdit fita(nullptr);
    TStatusNFCe status;
    n->ConsultarStatusNFCe(&fita, status);
    EXPECT_EQ(status.SitSefaz, "Serviço em Operação");
    U_KORVA::TRetornoManager r;
    // The last number of the range, "701", stands at the very end, after the reason, and the
    // result comes back through the third argument. The reason and the last number are both text,
    // so exchanging them would still compile.
    n->InutilizarNFCe("2", "700", r, teNFCE, true, "Falha no sistema do caixa", "701");
    EXPECT_EQ(r.codigoRetorno, "102");
    std::string xml;
    n->LimparXMLManager("<![CDATA[<nfeProc/>]]>", xml);
    EXPECT_EQ(xml, "<nfeProc/>");
    double empresa = -1;
    std::string modelo;
    EXPECT_FALSE(n->RetornaEmpresaModeloMDFe(empresa, modelo, 987654));
    // A coupon the server authorised: nothing to resolve, and the server
    // refuses to discard it.
    const std::string chave = CupomAutorizado(8501, 3, "10/12/2026 09:30:00", 3501);
    Pedidos();
    // Starts with a text so that the empty value afterwards proves the call wrote to it.
    std::string resolvido = "antes";
    vcl::TRxDBRichEdit resolve(nullptr);
    n->ResolverNFCe(chave, &resolve, resolvido, teNFCE, 8501);
    EXPECT_EQ(resolvido, "");
    EXPECT_TRUE(Contem(resolve.Lines.Text(), "Somente os Cupons com a situação em: Processamento"))
        << resolve.Lines.Text();
    try {
        // The request does go out and the refusal comes from the server; it is raised with a
        // prefix of its own. The coupon must still be 'A' afterwards.
        n->DescartarNFCe(chave, nullptr, teNFCE, 8501);
        ADD_FAILURE() << "an authorised document was discarded";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(ComecaCom("Problemas ao descartar no Manager e-Doc! ", e.Message())) << e.Message();
    }
    EXPECT_EQ(Pedidos().back(), "POST /ManagerAPIWeb/nfce/descarta");
    EXPECT_EQ(Coluna(8501, "SITUACAO"), "A");
    // The test made this second screen and frees it itself; TearDown only takes care of f.
    n->Free();
}

// The native screen's coupon text is the manager's, the recipient of a
// homologation NFC-e named by the NF-e's text on both.
TEST_F(NFCeOperacoes, TheNativeCouponTextIsTheManagersWithTheHomologationName) {
    erp.Script("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_XML_NFCE = '4.00', "
               "IDENTIFICACAO_AMBIENTE_NFCE = 2;"
               "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
               "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|');"
               "INSERT INTO KORVA_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, ENDERECO, CIDADE, UF) "
               "VALUES (1, 'JOAO DA SILVA', 'F', 'RUA B', 'SAO PAULO', 'SP');"
               "INSERT INTO KORVA_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
               "VALUES (10, 1001, 'PICANHA BOVINA', 'KG');"
               "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
               "TIPO_PAGAMENTO) VALUES (1, 'DINHEIRO', '01', 1, 1)");
    // Two coupons that differ in id, number and CPF: 8601 has a named consumer, 8602 is the
    // anonymous one. Both belong to client 1, so leaving out the name for 8602 has to follow from
    // the CPF.
    for (const char* cpf : {"529.982.247-25", "00000000000"}) {
        const double id = std::string(cpf) == "00000000000" ? 8602 : 8601;
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, NUMERO_CUPOM, "
                 "SERIE, CHAVE_ACESSO, DATA_EMISSAO, TIPO_EMISSAO_NFCE, CPF, CODIGO_CLIENTE, CODIGO_MODELO_DOCUMENTO) "
                 "VALUES (" + std::to_string(id) + ", 1, 3, 'D', " + std::to_string(long(id)) +
                 ", 1, '35261212345678000190650010000086011000086016', SYSDATE, 1, '" + cpf + "', 1, '65')");
        // The amounts agree with each other: 1.5 times 59.9 is 89.85, which is the item's gross
        // and total value and also the payment entered below.
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, "
                 "CODIGO_NATUREZA_OPERACAO, ORIGEM, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_TOTAL, ICMS_CST) "
                 "VALUES (" + std::to_string(id) + ", " + std::to_string(id) + ", 1, 10, '5102', 0, 1.5, 59.9, 89.85, "
                 "89.85, '102')");
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) "
                 "VALUES (" + std::to_string(id) + ", " + std::to_string(id) + ", 1, 89.85)");
    }
    auto* n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 2));
    ASSERT_NE(n, nullptr);
    // Both screens load company 1 again, because SetUp had set f before the layout columns were
    // filled in. Without this the two texts would be made from different settings.
    n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 3);
    f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);  // the layouts as they are now
    for (TF_eDoc_Base* tela : {static_cast<TF_eDoc_Base*>(f), static_cast<TF_eDoc_Base*>(n)})
        tela->lblAmbiente->SetCaption("Homologação");
    // Every call starts from a new TNFCe, so no lines of an earlier text are carried over. Only
    // the method that fills it differs between the two screens.
    auto texto = [&](bool nativo, double id, TTipoEnvioNFCe tipo) {
        TNFCe nfce;
        nfce.id_NFCe = id;
        nfce.TipoEnvio = tipo;
        if (nativo) {
            n->GerarTX2NFCe(nfce, nullptr);
        } else {
            f->montarTX2NFCe(nfce, nullptr);
        }
        return nfce.NFCe->Text();
    };
    const std::string manager = texto(false, 8601, teNFCE);
    const std::string nativo = texto(true, 8601, teNFCE);
    // Checked on the manager's text before the comparison, since two texts that both lacked the
    // name would be equal too. The line breaks on either side require the field to be a complete
    // line with exactly this value.
    ASSERT_TRUE(Contem(manager, "\r\nXNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL\r\n"))
        << manager;
    EXPECT_EQ(nativo, manager);
    EXPECT_EQ(texto(true, 8601, TeNFE), texto(false, 8601, TeNFE)) << "the NF-e of a coupon is the same text";
    const std::string anonimo = texto(true, 8602, teNFCE);
    EXPECT_EQ(anonimo, texto(false, 8602, teNFCE));
    EXPECT_FALSE(Contem(anonimo, "XNOME_E04")) << "the anonymous consumer has no name";
    // The NF-e of a coupon in layout 3.10.
    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '3.10'");
    // Only VERSAO_XML was changed, the column the NF-e's layout follows; VERSAO_XML_NFCE still
    // says 4.00. Both screens have to reload, or they would go on writing the layout they read
    // earlier.
    n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 3);
    f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
    const std::string nfe310 = texto(true, 8601, TeNFE);
    EXPECT_TRUE(Contem(nfe310, "VERSAO_A02=3.10")) << nfe310;
    EXPECT_EQ(nfe310, texto(false, 8601, TeNFE));
    n->Free();
}

}  // namespace
