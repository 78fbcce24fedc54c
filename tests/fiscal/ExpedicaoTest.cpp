// The customers' expedition files: the six kinds byte for byte from both
// manager screens over the demo's layouts and boxes, the database
// formatters, the checks that stop a file, and the road from "Envia" on the
// manager-server screen to the queued notifications.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "AbaRomaneio.h"
#include "DemonstracaoManager.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/ScriptedUi.h"

namespace {

struct Anexo {
    std::string destinatario, assunto, mensagem, nome, conteudo;
};

// The expedition notifications in the order they were queued.
std::vector<Anexo> Anexos() {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, A.NOME_ARQUIVO, A.ANEXO FROM KORVA.NOTIFICACAO N, "
                "KORVA.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 7 "
                "ORDER BY N.ID_NOTIFICACAO");
    q.Open();
    std::vector<Anexo> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName("DESTINATARIO").AsString(), q.FieldByName("ASSUNTO").AsString(),
                     q.FieldByName("MENSAGEM").AsString(), q.FieldByName("NOME_ARQUIVO").AsString(),
                     q.FieldByName("ANEXO").AsString()});
    return r;
}

// The order each expedition mail names, in its subject and its text.
void ExpectPedidos(const std::vector<Anexo>& anexos, const std::vector<std::string>& pedidos) {
    ASSERT_EQ(anexos.size(), pedidos.size());
    for (size_t i = 0; i < anexos.size(); ++i) {
        EXPECT_EQ(anexos[i].assunto, "Arquivo de expedição do pedido " + pedidos[i]) << i;
        EXPECT_EQ(anexos[i].mensagem, "Segue em anexo o arquivo do que foi expedido no pedido " + pedidos[i] + ".") << i;
    }
}

std::string LinhaLog(TF_eDoc_Base& f, int i) { return f.RichProgresso->Lines[i]; }

bool LogTem(TF_eDoc_Base& f, const std::string& texto, vcl::TColor cor) {
    for (int i = 0; i < f.RichProgresso->Lines.Count(); ++i)
        if (LinhaLog(f, i) == texto && f.RichProgresso->LineAttributes(i).Color == cor) return true;
    return false;
}

// Each invoice of the loading-list grid ticked when `marcada` says so.
void Marcar(TF_eDoc_Base& t, const std::function<bool(int id)>& marcada) {
    for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
        const bool sel = marcada(int(t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger()));
        t.Q_Romaneio->Edit();
        t.Q_Romaneio->FieldByName("SEL").SetAsInteger(sel);
        t.Q_Romaneio->Post();
    }
}

// The manager-server screen on the demo's list 9935001, each invoice ticked
// when `marcada` says so, `acoes` acting on it before it is closed.
void NaListaDaDemonstracao(testsupport::ErpDatabase& erp, const std::function<bool(int id)>& marcada,
                           const std::function<void(TF_eDoc&)>& acoes) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9935001.0);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        Marcar(t, marcada);
        acoes(t);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

class Expedicao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.LoadDemo();
        // The fixture layout: one field of every kind the names give.
        Exec("INSERT INTO KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, ATIVO, "
             "EXPEDICAO) VALUES (9935101, 'TODOS OS TIPOS', 'F', 1, 1)");
        int ordem = 0;
        for (auto [campo, formato] : std::vector<std::pair<const char*, const char*>>{
                 {"NUMERO_NOTA", "000000"},
                 {"DATA_EMISSAO", "yyyymmdd"},
                 {"HORA_EMISSAO", "HH24MI"},
                 {"DESCRICAO_PRODUTO", "XXXXXXXXXX"},
                 {"TEXTO_FIXO_1", "Ç;B|C/"},
                 {"PESO_LIQUIDO", "9990,00"},
                 {"ZEROS_1", "0000"}})
            Exec(std::string("INSERT INTO KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, "
                             "ORDEM) VALUES (9935101, '") +
                 campo + "', '" + formato + "', " + std::to_string(++ordem) + ")");
    }
    // The file of NF-e 3501 (three boxes) in kind `tipo` as screen `f` queues it.
    std::string Arquivo(TF_eDoc_Base& f, const std::string& tipo) {
        Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
        Exec("DELETE FROM KORVA.NOTIFICACAO");
        Exec("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = '" + tipo + "' WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 9935101");
        f.Q_LayoutArquivoCampos->Close();
        f.Q_LayoutArquivoCampos->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(9935101);
        f.Q_LayoutArquivoCampos->Open();
        f.GeraArquivoLayoutExpedicao(*f.Q_LayoutArquivoCampos, "3501", 9960001, "EMPORIO DAS CARNES LTDA", 9935101,
                                     9935001, 9935001);
        const auto anexos = Anexos();
        EXPECT_EQ(anexos.size(), 2u) << f.RichProgresso->Lines.Text();
        if (anexos.size() != 2) return {};
        EXPECT_EQ(anexos[0].conteudo, anexos[1].conteudo);
        EXPECT_EQ(anexos[0].nome, "EXPEDICAO_NF3501." + std::string(tipo == "E" ? "csv" : tipo == "J" ? "json" : "txt"));
        return anexos[0].conteudo;
    }
    std::string Escalar(const std::string& sql) { return erp.Scalar(sql).AsString(); }
};

}  // namespace

// Every kind byte for byte, the same from the native and the manager-server
// screen: fixed width untrimmed, the separators replaced inside fixed text,
// "T" with periods, the CSV header, compact ASCII JSON.
TEST_F(Expedicao, EveryKindIsWrittenByteForByteAndBothScreensAgree) {
    const std::string data =
        Escalar("SELECT TO_CHAR(DATA_EMISSAO, 'YYYYMMDD') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001");
    const std::string hora =
        Escalar("SELECT TO_CHAR(DATA_EMISSAO, 'HH24MI') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001");
    std::string textoHora =
        Escalar("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL "
                "WHERE ID_NOTA_FISCAL = 9935001");
    if (textoHora.size() > 10 && textoHora.substr(11) == "00:00:00") textoHora.resize(10);
    auto linhas = [](const std::function<std::string(const std::string& peso)>& linha) {
        std::string r;
        for (const char* peso : {"12,50", "13,25", "14,25"}) r += linha(peso) + "\r\n";
        return r;
    };
    const std::string p = data + ";" + hora + ";";
    std::vector<std::pair<std::string, std::string>> casos = {
        {"F", linhas([&](const std::string& peso) { return "003501" + data + hora + "CONTRAFILEÇ;B|C/" + peso + "0000"; })},
        {"P", linhas([&](const std::string& peso) {
             return "003501;" + p + "CONTRAFILE BOVINO RESFRIADO;Ç B|C/;" + peso + ";0000";
         })},
        {"I", linhas([&](const std::string& peso) {
             return "003501|" + data + "|" + hora + "|CONTRAFILE BOVINO RESFRIADO|Ç;B C/|" + peso + "|0000";
         })},
        {"T", linhas([&](const std::string& peso) {
             return "003501," + data + "," + hora + ",CONTRAFILE BOVINO RESFRIADO,Ç;B|C/," +
                    rtl::StringReplace(peso, ",", ".", rtl::rfReplaceAll) + ",0000";
         })},
        {"E", "Numero Nota;Data Emissao;Hora Emissao;Descricao Produto;Texto Fixo 1;Peso Liquido;Zeros 1\r\n" +
                  linhas([&](const std::string& peso) {
                      return "003501;" + p + "CONTRAFILE;\"Ç;B|C/\";" + peso + ";0000";
                  })},
    };
    std::string json = "[";
    for (const char* peso : {"12.5", "13.25", "14.25"})
        json += std::string(json.size() > 1 ? "," : "") + "{\"Numero Nota\":3501,\"Data Emissao\":\"" + data +
                "\",\"Hora Emissao\":\"" + rtl::StringReplace(textoHora, "/", "\\/", rtl::rfReplaceAll) +
                "\",\"Descricao Produto\":\"CONTRAFILE BOVINO RESFRIADO\",\"Texto Fixo 1\":\"\\u00C7;B|C\\/\","
                "\"Peso Liquido\":" +
                peso + ",\"Zeros 1\":\"\"}";
    casos.push_back({"J", json + "]\r\n"});

    auto* servidor = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
    ASSERT_NE(servidor, nullptr);
    ASSERT_NE(nativo, nullptr);
    for (const auto& [tipo, texto] : casos) {
        SCOPED_TRACE(tipo);
        // The files are in the ANSI code page (the JSON is plain ASCII anyway).
        const std::string esperado = rtl::ToAnsi(texto);
        EXPECT_EQ(Arquivo(*servidor, tipo), esperado);
        EXPECT_EQ(Arquivo(*nativo, tipo), esperado);
    }
    // Another letter: no file, no notification.
    Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    Exec("DELETE FROM KORVA.NOTIFICACAO");
    Exec("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = 'X' WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 9935101");
    servidor->Q_LayoutArquivoCampos->Close();
    servidor->Q_LayoutArquivoCampos->Open();
    servidor->GeraArquivoLayoutExpedicao(*servidor->Q_LayoutArquivoCampos, "3501", 9960001, "", 9935101, 9935001,
                                         9935001);
    EXPECT_TRUE(Anexos().empty());
    servidor->Free();
    nativo->Free();
}

// An accented product in the fixed-width file: one byte a character, so the
// ten-character description ends where the next field begins.
TEST_F(Expedicao, FixedWidthFieldsKeepTheirBytePositionsWithAccents) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = 'AÇÉM BOVINO RESFRIADO' "
         "WHERE DESCRICAO = 'CONTRAFILE BOVINO RESFRIADO'");
    const std::string data =
        Escalar("SELECT TO_CHAR(DATA_EMISSAO, 'YYYYMMDD') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001");
    const std::string hora =
        Escalar("SELECT TO_CHAR(DATA_EMISSAO, 'HH24MI') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001");
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    const std::string arquivo = Arquivo(*f, "F");
    const std::string primeira = arquivo.substr(0, arquivo.find("\r\n"));
    // 6 number, 8 date, 4 time, 10 description, 6 fixed text, then the weight and the zeros.
    EXPECT_EQ(primeira, "003501" + data + hora + "A\xC7\xC9M BOVIN" + "\xC7;B|C/" + "12,50" + "0000");
    EXPECT_EQ(primeira.size(), 43u);
    EXPECT_EQ(primeira.substr(18, 10), "A\xC7\xC9M BOVIN");
    EXPECT_EQ(primeira.substr(28, 6), "\xC7;B|C/");
    EXPECT_EQ(primeira.substr(34, 5), "12,50");
    f->Free();
}

// Blanks around a fixed text: "P" and "I" trim each value and the piece,
// "T" trims only the piece, so the blanks after its comma stay.
TEST_F(Expedicao, TheSeparatedKindsTrimTheirPiecesAsEachKindSays) {
    Exec("DELETE FROM KORVA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 9935101");
    Exec("INSERT INTO KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) "
         "VALUES (9935101, 'TEXTO_FIXO_1', '  ABC ', 1)");
    Exec("INSERT INTO KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) "
         "VALUES (9935101, 'TEXTO_FIXO_2', '  DEF ', 2)");
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    for (const auto& [tipo, linha] : std::vector<std::pair<std::string, std::string>>{
             {"P", "ABC;DEF"}, {"I", "ABC|DEF"}, {"T", "ABC,  DEF"}}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(Arquivo(*f, tipo), linha + "\r\n" + linha + "\r\n" + linha + "\r\n");
    }
    f->Free();
}

namespace {

// The fields of a ";" CSV record as a spreadsheet reads them: a quoted field
// runs to its closing quote, separators and line breaks included.
std::vector<std::vector<std::string>> RegistrosCsv(const std::string& texto) {
    std::vector<std::vector<std::string>> registros(1, std::vector<std::string>(1));
    bool aspas = false;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        auto& campo = registros.back().back();
        if (aspas && c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') campo += c, ++i;
        else if (c == '"') aspas = !aspas;
        else if (aspas) campo += c;
        else if (c == ';') registros.back().emplace_back();
        else if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') registros.emplace_back(1), ++i;
        else campo += c;
    }
    registros.pop_back();  // the empty one after the last CR LF
    return registros;
}

}  // namespace

// A description holding the separator, quotes and a line break comes back
// whole, and every record has the header's fields.
TEST_F(Expedicao, TheCsvQuotesAValueHoldingItsSeparatorQuotesOrALineBreak) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = 'A;B \"C\"' || CHR(13) || CHR(10) || 'D' "
         "WHERE DESCRICAO = 'CONTRAFILE BOVINO RESFRIADO'");
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    const auto registros = RegistrosCsv(rtl::FromAnsi(Arquivo(*f, "E")));
    ASSERT_EQ(registros.size(), 4u);
    for (const auto& r : registros) EXPECT_EQ(r.size(), registros[0].size());
    EXPECT_EQ(registros[1][3], "A;B \"C\"\r\nD");
    EXPECT_EQ(registros[1][4], "Ç;B|C/");
    f->Free();
}

// A description holding every kind's separator and a line break: each kind
// keeps three records of seven fields, the fixed width keeps its 43 bytes.
TEST_F(Expedicao, NoValueAddsAFieldOrARecordToTheTextKinds) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = 'A|B;C,' || CHR(13) || CHR(10) || 'D E F' "
         "WHERE DESCRICAO = 'CONTRAFILE BOVINO RESFRIADO'");
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    for (const auto& [tipo, separador, descricao] : std::vector<std::tuple<std::string, char, std::string>>{
             {"F", 0, "A|B;C,  D "}, {"P", ';', "A|B C.  D E F"}, {"I", '|', "A B;C.  D E F"},
             {"T", ',', "A|B;C.  D E F"}}) {
        SCOPED_TRACE(tipo);
        const std::string arquivo = Arquivo(*f, tipo);
        std::vector<std::string> registros;
        for (size_t i = 0, fim; (fim = arquivo.find("\r\n", i)) != std::string::npos; i = fim + 2)
            registros.push_back(arquivo.substr(i, fim - i));
        ASSERT_EQ(registros.size(), 3u) << arquivo;
        for (const std::string& r : registros) {
            EXPECT_EQ(r.find_first_of("\r\n"), std::string::npos) << r;
            if (separador)
                EXPECT_EQ(std::count(r.begin(), r.end(), separador), 6) << r;
            else
                EXPECT_EQ(r.size(), 43u) << r;
            EXPECT_NE(r.find(descricao), std::string::npos) << r;
        }
    }
    f->Free();
}

// The file's box number and lot are the box's own, as the weighing import
// stores them; a box typed without them goes by its key.
TEST_F(Expedicao, TheBoxNumberAndLotAreTheBoxsOwn) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET NUMERO_CAIXA = '12345678123', ID_LOTE = '12345678123000000001' "
         "WHERE ID_ITEM_PEDIDO_LOTE = 9935001");
    EXPECT_EQ(Escalar("SELECT NUMERO_CAIXA || '/' || LOTE FROM KORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC "
                      "WHERE ID_NOTA_FISCAL = 9935001 AND PESO_LIQUIDO = 12.5"),
              "12345678123/12345678123000000001");
    EXPECT_EQ(Escalar("SELECT NUMERO_CAIXA FROM KORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC "
                      "WHERE ID_NOTA_FISCAL = 9935001 AND PESO_LIQUIDO = 13.25"),
              "9935002");
}

// The three database formatters, as a table.
TEST_F(Expedicao, TheFormattersFollowTheDatabasesModels) {
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    struct Numero {
        const char* formato;
        double valor;
        const char* esperado;
    };
    for (const Numero& c : std::vector<Numero>{{"9999,99", 12.5, "12,5"},
                                               {"9990.00", 12.5, "12.50"},
                                               {"9990,00", 12.5, "12,50"},
                                               {"000", 0, "000"},
                                               {"000000", 1234567, "######"},
                                               {"FM000000", 35, "000035"}})
        EXPECT_EQ(f->FormataNumeroLayout(c.formato, c.valor), c.esperado) << c.formato << " " << c.valor;
    EXPECT_EQ(f->FormataHoraLayout("15/12/2026 07:45:10", "HH24MI"), "0745");
    EXPECT_EQ(f->FormataHoraLayout("15/12/2026 07:45:10", "HH24,MI"), "07.45");
    EXPECT_EQ(f->FormataTextoLayout("XXXXXXXXXX", rtl::Variant("ABC")), "ABC       ");
    EXPECT_EQ(f->FormataTextoLayout("XXXXXXXXXX", rtl::Variant("ABCDEFGHIJKLM")), "ABCDEFGHIJ");
    EXPECT_EQ(f->FormataTextoLayout("XXXXXXXXXX", rtl::Variant()), "          ");
    f->Free();
}

// What stops a customer's file: an inactive layout (even for a customer who
// asks for none), a layout of another kind, no boxes, no address, a format
// that fails; the run goes on and the closing line follows only a file.
TEST_F(DemonstracaoManager, TheChecksLogTheirRedLinesAndTheRunGoesOn) {
    // The two invoices whose customers want files, sent and authorised, the last one with a file.
    auto duas = [](int id) { return id < 9935003; };
    NaListaDaDemonstracao(erp, duas, [&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string autorizadas = "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL "
                                        "WHERE ID_NOTA_FISCAL IN (9935001, 9935002) AND SITUACAO = 'A'";
        ASSERT_EQ(erp.Scalar(autorizadas).AsInteger(), 2) << t.RichProgresso->Lines.Text();
        // The send ticked the list's typed rows again: the same two.
        Marcar(t, duas);
        TF_eDoc* f = &t;
        auto Exec = [&](const std::string& sql) { erp.Exec(sql); };
        auto rodar = [&] {
            f->RichProgresso->Lines.Clear();
            Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
            Exec("DELETE FROM KORVA.NOTIFICACAO");
            f->EnviaArquivosLayoutExpedicao(*f->selecionarNFe());
        };
        rodar();
        const auto anexos = Anexos();
        ASSERT_EQ(anexos.size(), 3u) << f->RichProgresso->Lines.Text();
        EXPECT_EQ(anexos[0].destinatario, "compras@emporiodascarnes.com.br");
        EXPECT_EQ(anexos[1].destinatario, "expedicao@emporiodascarnes.com.br");
        EXPECT_EQ(anexos[2].destinatario, "recebimento@carnespampa.com.br");
        EXPECT_EQ(anexos[2].nome, "EXPEDICAO_NF3502.json");
        // Each mail names the order of its own invoice, wherever the grid's cursor stands.
        ExpectPedidos(anexos, {"9935001", "9935001", "9935002"});
        EXPECT_TRUE(LogTem(*f, "Envio de email com o Layout da Expedição finalizado.", U_eDoc_Comum::kCorPasso));
        EXPECT_EQ(LinhaLog(*f, 0), "Configurando Layout Da Expedição para envio de email...");
        EXPECT_EQ(LinhaLog(*f, 1), "Carregando parâmetros...");
        // The process's default sender is only joined to the text: a text
        // without its process row still queues the files, with no sender.
        Exec("DELETE FROM KORVA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7");
        rodar();
        EXPECT_EQ(Anexos().size(), 3u) << f->RichProgresso->Lines.Text();

        Exec("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 0 WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 9935001");
        Exec("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 0 WHERE ID_ENTIDADE = 9935001");
        Exec("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET EXPEDICAO = 0 WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 9935002");
        rodar();
        EXPECT_TRUE(Anexos().empty());
        EXPECT_TRUE(LogTem(*f,
                           "Arquivo Expedição não enviado porque o Layout 9935001 parametrizado nas Preferências do Cliente "
                           "9935001 não está Ativo.",
                           U_eDoc_Comum::kCorFalha))
            << f->RichProgresso->Lines.Text();
        EXPECT_TRUE(LogTem(*f,
                           "Arquivo Expedição não enviado porque o Layout 9935002 parametrizado nas Preferências do Cliente "
                           "9935002 não é do tipo Expedição.",
                           U_eDoc_Comum::kCorFalha));
        EXPECT_EQ(f->RichProgresso->Lines.Count(), 2);

        Exec("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 1, EXPEDICAO = 1");
        Exec("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1 WHERE ID_ENTIDADE = 9935001");
        Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9935002");
        Exec("UPDATE KORVA_VEN.LAYOUT_EXP_REC_CAMPOS SET FORMATO = '99X' WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 9935001 "
             "AND CAMPO = 'PESO_LIQUIDO'");
        rodar();
        EXPECT_TRUE(Anexos().empty());
        bool formato = false;
        for (int i = 0; i < f->RichProgresso->Lines.Count(); ++i)
            formato |= LinhaLog(*f, i).rfind("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o "
                                             "Layout configurado possui o campo 5 - Peso Liquido com problema de formato. "
                                             "Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ",
                                             0) == 0;
        EXPECT_TRUE(formato) << f->RichProgresso->Lines.Text();
        EXPECT_TRUE(LogTem(*f,
                           "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                           "documento 3502!",
                           U_eDoc_Comum::kCorFalha));
        EXPECT_FALSE(LogTem(*f, "Envio de email com o Layout da Expedição finalizado.", U_eDoc_Comum::kCorPasso));

        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 9935001");
        rodar();
        EXPECT_TRUE(LogTem(*f,
                           "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
                           "envio do Arquivo por E-mail!",
                           U_eDoc_Comum::kCorFalha));
        // Without the company's expedition text nothing is queued.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
             "VALUES (9935009, 9935002, 'recebimento@carnespampa.com.br', 'FA')");
        Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL WHERE CODIGO_EMPRESA = 9960001");
        rodar();
        EXPECT_TRUE(Anexos().empty());
        EXPECT_TRUE(LogTem(*f,
                           "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                           "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!",
                           U_eDoc_Comum::kCorFalha));
        EXPECT_FALSE(LogTem(*f, "Envio de email com o Layout da Expedição finalizado.", U_eDoc_Comum::kCorPasso));
    });
}

// ---- the road from "Envia" on the manager-server screen -----------------------------------------


// The demo's list 9935001: "Envia" authorises its 23 invoices, then the
// carrier gets three e-mails (10, 10 and 3 invoices, the first two going on
// with "CONTINUE...") at each of its two addresses, with no attachment, and each
// customer address its expedition file; "Reenvia Email" queues them again.
TEST_F(DemonstracaoManager, SendingTheListQueuesTheCarrierMailsAndTheExpeditionFiles) {
    auto Conta = [this](const std::string& sql) { return int(erp.Scalar(sql).AsInteger()); };
    const std::string transportadora = "SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 9935001";
    NaListaDaDemonstracao(erp, [](int) { return true; }, [&](TF_eDoc& t) {
        // The list's carrier is each invoice's.
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next())
            EXPECT_EQ(t.Q_Romaneio->FieldByName("NOME_TRANSP").AsString(), "TRANSPORTES RODOFRIO LTDA");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL BETWEEN 9935001 AND 9935023 "
                        "AND SITUACAO = 'A'"),
                  23)
            << t.RichProgresso->Lines.Text();
        EXPECT_EQ(Conta(transportadora), 6) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N WHERE "
                        "A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 9935001"),
                  0);
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT DESTINATARIO, REMETENTE, ASSUNTO, MENSAGEM FROM KORVA.NOTIFICACAO "
                    "WHERE ID_PROCESSO_NOTIFICACAO = 9935001 ORDER BY ID_NOTIFICACAO");
        q.Open();
        std::vector<int> notas;
        for (int linha = 0; !q.Eof(); q.Next(), ++linha) {
            const std::string m = q.FieldByName("MENSAGEM").AsString();
            EXPECT_EQ(q.FieldByName("DESTINATARIO").AsString(),
                      linha % 2 ? "sac@rodofrio.com.br" : "logistica@rodofrio.com.br");
            EXPECT_EQ(q.FieldByName("REMETENTE").AsString(), "faturamento@frigoservidor.com.br");
            EXPECT_EQ(q.FieldByName("ASSUNTO").AsString(), "Romaneio 9935001 - FRIGORIFICO SERVIDOR EDOC LTDA");
            EXPECT_EQ(m.rfind("Prezada TRANSPORTES RODOFRIO LTDA,\r\nseguem as notas do romaneio 9935001, placa KRV9J63:\r\n"
                              "     Pedido: ",
                              0),
                      0u)
                << m;
            int n = 0;
            for (auto p = m.find("     Nota: "); p != std::string::npos; p = m.find("     Nota: ", p + 1)) ++n;
            notas.push_back(n);
            EXPECT_EQ(m.size() > 11 && m.substr(m.size() - 11) == "CONTINUE...", n == 10) << m;
        }
        EXPECT_EQ(notas, (std::vector<int>{10, 10, 10, 10, 3, 3}));
        const std::string log = t.RichProgresso->Lines.Text();
        EXPECT_NE(log.find("E-mail do Romaneio (9935001) enviado para Transportadora (9935001)."), std::string::npos) << log;
        EXPECT_NE(log.find("Envio de email para Transportadora finalizado."), std::string::npos);
        // PAMPA's credit goes through Supplier Pay: revalidated before the batch, billed after.
        for (const char* linha : {"Supplier Pay - Validando Pré-Autorizações...NFE 3502",
                                  "Supplier Pay - Enviando Faturamento ...NFE 3502", "Supplier Pay - Boletos Ok"})
            EXPECT_NE(log.find(linha), std::string::npos) << linha;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N WHERE "
                        "A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 7"),
                  3);
        // NF-e 3501 is order 9935001's, 3502 order 9935002's: each mail says its own.
        ExpectPedidos(Anexos(), {"9935001", "9935001", "9935002"});

        // "Reenvia Email": the invoices' mail, then the same carrier mails and files again.
        erp.Ui().AnswerAlways("Deseja reenviar o email da nota Fiscal eletrônica?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_EQ(Conta(transportadora), 12);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7"), 6);
        // A carrier text without its process: the rows carry none, not process 0.
        erp.Exec("UPDATE KORVA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = NULL WHERE ID_AUTO_TEXTO = 9935002");
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ASSUNTO LIKE 'Romaneio 9935001 -%' "
                        "AND ID_PROCESSO_NOTIFICACAO IS NULL"),
                  6);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 0"), 0);
        erp.Exec("UPDATE KORVA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = 9935001 WHERE ID_AUTO_TEXTO = 9935002");

        // "Exporta Excel" (hint "Exportar para Excel"): the loading-list grid to a spreadsheet.
        EXPECT_EQ(t.btnExportaRomaneioExcel->Hint, "Exportar para Excel");
        const std::string planilha = (std::filesystem::temp_directory_path() /
                                      ("romaneio9935001_" + std::to_string(::getpid()) + ".xlsx")).string();
        erp.Ui().AnswerFile(planilha);
        ASSERT_TRUE(erp.Ui().Click(t.btnExportaRomaneioExcel));
        EXPECT_TRUE(erp.Ui().Shown("Exportação do grid concluída."));
        EXPECT_TRUE(rtl::FileExists(planilha));
        std::filesystem::remove(planilha);

        // A carrier without its text: the line, nothing written.
        erp.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 9935001");
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_EQ(Conta(transportadora), 12);
        EXPECT_NE(t.RichProgresso->Lines.Text().find("Texto de E-mail da Transportadora (9935001) não configurado!"),
                  std::string::npos);
    });
}

// The clerk ticks only NF-e 3501 of list 9935001 and sends it; "Envia" again
// with it, now authorised, still ticked is refused: nothing is sent, so the
// carrier gets no new mail and no customer a new file, click after click.
TEST_F(DemonstracaoManager, ARefusedSendQueuesNoCarrierMailNorExpeditionFile) {
    auto Conta = [this](const std::string& sql) { return int(erp.Scalar(sql).AsInteger()); };
    NaListaDaDemonstracao(erp, [](int id) { return id == 9935001; }, [&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001").AsString(), "A")
            << t.RichProgresso->Lines.Text();
        ASSERT_GT(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 9935001"), 0)
            << t.RichProgresso->Lines.Text();
        ASSERT_GT(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7"), 0);
        fiscaltest::EnvioRecusadoNadaAvisa(erp, t);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL BETWEEN 9935002 AND 9935023 "
                        "AND SITUACAO <> 'D'"),
                  0);
    });
}

// Only NF-e 3501 of list 9935001 ticked and sent: the send ticks the list's
// typed rows again, yet only 3501's customer gets its file; PAMPA's NF-e
// 3502, left in typing, was never sent and gets none.
TEST_F(DemonstracaoManager, OnlyTheAuthorisedInvoicesExpeditionFilesAreQueued) {
    NaListaDaDemonstracao(erp, [](int id) { return id == 9935001; }, [&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935002").AsString(), "D");
        const auto anexos = Anexos();
        ASSERT_EQ(anexos.size(), 2u) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(anexos[0].destinatario, "compras@emporiodascarnes.com.br");
        EXPECT_EQ(anexos[1].destinatario, "expedicao@emporiodascarnes.com.br");
        for (const Anexo& a : anexos) EXPECT_EQ(a.nome, "EXPEDICAO_NF3501.csv");
        EXPECT_TRUE(LogTem(t, "Envio de email com o Layout da Expedição finalizado.", U_eDoc_Comum::kCorPasso))
            << t.RichProgresso->Lines.Text();
    });
}

// Sent from the NF-e tab, the invoice's loading list goes to traceability as well.
TEST_F(DemonstracaoManager, AnInvoiceSentFromTheNFeTabTakesItsListToTraceability) {
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 9960001");
    erp.Exec("UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE IN (9935001, 9935002)");
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = t.RichProgresso->Lines.Text();
        EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001").AsString(), "A")
            << log;
        EXPECT_NE(log.find("Iniciando o envio do XML da Safe Trace... Romaneio: 9935001"), std::string::npos) << log;
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarNFe(9935001);
    EXPECT_TRUE(mostrou);
    f->Free();
}

// Which loads go to the trip-monitoring provider and which are cancelled
// there: the carrier's switch, a note still pending, the load's status, the
// approved notes; a transhipment load goes under its master list.
TEST_F(Expedicao, TheMonitoringSendAndCancelFollowTheLoadsState) {
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    fiscaltest::AbreAbaRomaneio(*f, 9935001);
    f->selecionarNFe();
    // A transhipment load of list 9935001 carries NF-e 3523.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_TRANSPORTADORA, "
         "TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (9935002, 9960001, TRUNC(SYSDATE), 'A', 9935001, 1, 9935001)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9935002 WHERE ID_NOTA_FISCAL = 9935023");
    const std::string envio = "Iniciando o envio do XML da Viagem... Romaneio: ";
    const std::string cancelamento = "Iniciando o cancelamento da Integração da Viagem...";
    struct Caso {
        int monitora;
        const char* situacaoNotas;
        const char* status;
        bool envia, cancela;
    };
    for (const Caso& c : std::vector<Caso>{{0, "I", "P", false, false},
                                           {1, "G", "P", false, false},
                                           {1, "I", "P", true, false},
                                           {1, "I", "A", false, false},
                                           {1, "C", "A", false, true},
                                           {1, "C", "M", false, true},
                                           {1, "C", "P", true, false}}) {
        SCOPED_TRACE(std::to_string(c.monitora) + c.situacaoNotas + c.status);
        Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = " + std::to_string(c.monitora) +
             " WHERE SEQUENCIAL_TRANSPORTADORA = 9935001");
        Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + c.situacaoNotas +
             "' WHERE ID_NOTA_FISCAL BETWEEN 9935001 AND 9935023");
        Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '") + c.status +
             "' WHERE SEQUENCIAL_ROMANEIO = 9935001");
        f->RichProgresso->Lines.Clear();
        f->EnviaViagensMonitoramento();
        const std::string enviados = f->RichProgresso->Lines.Text();
        EXPECT_EQ(enviados.find(envio + "9935001") != std::string::npos, c.envia) << enviados;
        EXPECT_EQ(enviados.find(envio + "9935002"), std::string::npos);
        f->RichProgresso->Lines.Clear();
        f->CancelaViagensMonitoramento();
        EXPECT_EQ(f->RichProgresso->Lines.Text().find(cancelamento) != std::string::npos, c.cancela)
            << f->RichProgresso->Lines.Text();
    }
    // Load 9935002 as a transhipment naming no master: its own trip, sent and
    // cancelled as itself. As a load naming 9935001 without being a
    // transhipment: its pending note holds nothing of the list's trip back,
    // its approved note nothing of the list's cancellation.
    auto conta = [&](const std::string& texto) {
        const std::string log = f->RichProgresso->Lines.Text();
        int n = 0;
        for (auto p = log.find(texto); p != std::string::npos; p = log.find(texto, p + 1)) ++n;
        return n;
    };
    struct Carga {
        const char* transbordo;
        const char* mestre;
        const char* situacaoAoEnviar;
        const char* situacaoAoCancelar;
        bool enviaCarga;
        int cancelamentos;
    };
    for (const Carga& c : std::vector<Carga>{{"1", "NULL", "I", "C", true, 2}, {"0", "9935001", "G", "I", false, 1}}) {
        SCOPED_TRACE(std::string(c.transbordo) + "/" + c.mestre);
        Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = ") + c.transbordo +
             ", SEQUENCIAL_ROMANEIO_MESTRE = " + c.mestre + " WHERE SEQUENCIAL_ROMANEIO = 9935002");
        auto notas = [&](const char* daLista, const char* daCarga, const char* status) {
            Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + daLista +
                 "' WHERE ID_NOTA_FISCAL BETWEEN 9935001 AND 9935022");
            Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + daCarga +
                 "' WHERE ID_NOTA_FISCAL = 9935023");
            Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '") + status +
                 "' WHERE SEQUENCIAL_ROMANEIO IN (9935001, 9935002)");
            f->RichProgresso->Lines.Clear();
        };
        notas("I", c.situacaoAoEnviar, "P");
        f->EnviaViagensMonitoramento();
        EXPECT_EQ(conta(envio + "9935001"), 1) << f->RichProgresso->Lines.Text();
        EXPECT_EQ(conta(envio + "9935002"), c.enviaCarga ? 1 : 0) << f->RichProgresso->Lines.Text();
        notas("C", c.situacaoAoCancelar, "A");
        f->CancelaViagensMonitoramento();
        EXPECT_EQ(conta(cancelamento), c.cancelamentos) << f->RichProgresso->Lines.Text();
    }
    Exec("UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 9935001 "
         "WHERE SEQUENCIAL_ROMANEIO = 9935002");

    // Traceability: the distinct lists of issued notes whose customer takes it; a failure says nothing.
    const std::string safeTrace = "Iniciando o envio do XML da Safe Trace... Romaneio: ";
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE ID_NOTA_FISCAL BETWEEN 9935001 AND 9935023");
    f->RichProgresso->Lines.Clear();
    f->EnviaRomaneiosSafeTrace();
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);
    Exec("UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE IN (9935001, 9935002)");
    f->EnviaRomaneiosSafeTrace();
    const std::string rastreio = f->RichProgresso->Lines.Text();
    EXPECT_NE(rastreio.find(safeTrace + "9935001"), std::string::npos) << rastreio;
    EXPECT_EQ(rastreio.find(safeTrace + "9935001"), rastreio.rfind(safeTrace + "9935001"));
    for (int i = 0; i < f->RichProgresso->Lines.Count(); ++i)
        EXPECT_NE(f->RichProgresso->LineAttributes(i).Color, U_eDoc_Comum::kCorFalha) << LinhaLog(*f, i);

    // "Monitoramento" asks first; disabled it does nothing.
    f->RichProgresso->Lines.Clear();
    erp.Ui().AnswerTo("Confirma o envio do XML Viagem para Monitoramento?", vcl::mrNo);
    f->BtnMonitoramentoClick(f->BtnMonitoramento);
    EXPECT_TRUE(erp.Ui().Shown("Confirma o envio do XML Viagem para Monitoramento?"));
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);
    erp.Ui().ClearLog();
    f->BtnMonitoramento->SetEnabled(false);
    f->BtnMonitoramentoClick(f->BtnMonitoramento);
    EXPECT_FALSE(erp.Ui().Shown("Confirma o envio do XML Viagem para Monitoramento?"));
    f->Free();
}

// The Supplier Pay steps: which invoices the service bills (FS-DA by the
// analysis type's switch), the package's refusal of an order without
// pre-authorisation, a billing failure sending the invoice back to
// processing, and a cancellation made once.
TEST_F(Expedicao, TheSupplierPayStepsChooseTheirInvoicesAndReportThePackagesErrors) {
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 9935001.0);
    const std::string faturando = "Supplier Pay - Enviando Faturamento ...NFE 3501";
    auto log = [&] { return f->RichProgresso->Lines.Text(); };
    // Not a Supplier Pay customer: not a line.
    f->SupplierPayPreAutorizacao();
    f->SupplierPayFaturamento();
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);

    Exec("UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 9935001");
    // Without the service's transaction the package refuses, and the send stops with its text.
    try {
        f->SupplierPayPreAutorizacao();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Pedido sem pré-autorização no Supplier Pay"), std::string::npos) << e.what();
    }
    EXPECT_EQ(LinhaLog(*f, 0), "Supplier Pay - Validando Pré-Autorizações...NFE 3501");
    struct Caso {
        const char* situacao;
        int forma, fsda;
        bool fatura;
    };
    Exec("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'TX-9935001' WHERE SEQUENCIAL_PEDIDO = 9935001");
    for (const Caso& c : std::vector<Caso>{{"A", 1, 0, true},
                                           {"P", 1, 1, false},
                                           {"A", 5, 0, true},
                                           {"P", 5, 0, false},
                                           {"P", 5, 1, true},
                                           {"A", 5, 1, true},
                                           {"D", 5, 1, false}}) {
        SCOPED_TRACE(std::string(c.situacao) + std::to_string(c.forma) + std::to_string(c.fsda));
        Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = '") + c.situacao +
             "', FORMA_EMISSAO = " + std::to_string(c.forma) + " WHERE ID_NOTA_FISCAL = 9935001");
        Exec("UPDATE KORVA_FIN.TIPO_ANALISE_CREDITO SET SUPPLIER_ENVIO_NFE_FSDA = " + std::to_string(c.fsda));
        f->RichProgresso->Lines.Clear();
        f->SupplierPayFaturamento();
        EXPECT_EQ(log().find(faturando) != std::string::npos, c.fatura) << log();
        EXPECT_EQ(log().find("Supplier Pay - Faturamento OK") != std::string::npos, c.fatura);
    }
    // A billing failure: the invoice back in processing, the package's text in red.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 9935001");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = NULL WHERE SEQUENCIAL_PEDIDO = 9935001");
    f->RichProgresso->Lines.Clear();
    f->SupplierPayFaturamento();
    EXPECT_EQ(Escalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9935001"), "P");
    EXPECT_EQ(f->RichProgresso->LineAttributes(1).Color, U_eDoc_Comum::kCorFalha) << log();
    EXPECT_NE(LinhaLog(*f, 1).find("Pedido sem pré-autorização no Supplier Pay"), std::string::npos) << log();

    // The cancellation: only for a cancelled invoice of an order with a transaction, once.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'TX-9935001' WHERE SEQUENCIAL_PEDIDO = 9935001");
    f->RichProgresso->Lines.Clear();
    f->SupplierPayCancelamento(9935001);
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE ID_NOTA_FISCAL = 9935001");
    f->SupplierPayCancelamento(9935001);
    EXPECT_EQ(log(), "Supplier Pay - Solicitando Cancelamento ...\r\nSupplier Pay - Cancelamento Ok\r\n");
    EXPECT_FALSE(erp.Scalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9935001")
                     .IsNull());
    f->RichProgresso->Lines.Clear();
    f->SupplierPayCancelamento(9935001);
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);
    f->Free();
}
