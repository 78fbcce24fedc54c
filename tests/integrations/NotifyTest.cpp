// The notification screen: recipients and senders read for a process,
// templates and attachments, the address checks and what "&Enviar" stores.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/detail/Programas.h"
#include "integrations/notifications/U_Notify.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

namespace {

namespace fs = std::filesystem;

std::string Arquivo(const std::string& nome, size_t bytes) {
    const fs::path p = fs::temp_directory_path() / ("fat-notify-" + std::to_string(::getpid())) / nome;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
    return p.string();
}

TEST(NotifyEmail, AddressRulesAndTheListsPieces) {
    TF_Notify f(nullptr);
    const std::vector<std::pair<std::string, bool>> casos = {
        {"a@b.com", false},          // 7 characters
        {"ab@c.com", true},          // 8
        {"ana@x@y.com", false},      // two "@"
        {".ana@x.com", false},       {"ana@x.com.", false}, {"@anax.com", false}, {"anax.com@", false},
        {"ana.@x.com", false},       {"ana@.x.com", false}, // "." beside "@"
        {"ana@xcom", false},         // no "."
        {"joão@x.com", false},       {"ana(1)@x.com", false},
        {"ana maria@x.com", true},   // blanks are not refused
        {"fin.ana@frigo.com.br", true},
    };
    for (const auto& [endereco, valido] : casos) EXPECT_EQ(f.validarEmail(endereco), valido) << endereco;

    testsupport::ErpDatabase erp;
    TNotificacoes n;
    n.chave = 7.0;
    n.nome = std::string("FRIGO ANA");
    n.mensagem = std::string("m");
    n.remetente = std::string("cobranca@frigo.com.br");
    n.assunto = std::string("a");
    rtl::TStringList lista;
    lista.AddObject("7", &n);
    auto valida = [&](const std::string& destinatario) {
        erp.Ui().ClearLog();
        n.destinatario = destinatario;
        const bool ok = f.validarListaDeEmail(lista);
        const auto textos = erp.Ui().Texts();
        return ok ? std::string() : (textos.empty() ? std::string("?") : textos.back());
    };
    EXPECT_EQ(valida("ana@frigo.com;bia@frigo.com"), "");
    EXPECT_EQ(valida(" ana@frigo.com ; bia@frigo.com "), "");
    EXPECT_EQ(valida("ana@frigo.com;bia@frigo.com;"), "Email Inválido para a Entidade: 7 - FRIGO ANA!");
    EXPECT_EQ(valida("ana@frigo.com;;bia@frigo.com"), "Email Inválido para a Entidade: 7 - FRIGO ANA!");
    EXPECT_EQ(valida("  "), "É Necessário informar o Email para a Entidade: 7 - FRIGO ANA!");
    n.destinatario = std::string("ana@frigo.com");
    // the checks in their order: message, sender, subject
    n.assunto = std::string(" ");
    EXPECT_EQ(valida("ana@frigo.com"), "É Necessário Informar o Assunto para a Entidade: 7 - FRIGO ANA!");
    n.remetente = std::string("");
    EXPECT_EQ(valida("ana@frigo.com"), "É Necessário Informar o Remetente para a Entidade: 7 - FRIGO ANA!");
    n.mensagem = std::string("");
    EXPECT_EQ(valida("ana@frigo.com"), "É Necessário Informar uma Mensagem para a Entidade: 7 - FRIGO ANA!");
}

TEST(NotifyAnexo, SizesAndTheDuplicateName) {
    testsupport::ErpDatabase erp;
    TF_Notify f(nullptr);
    EXPECT_EQ(f.getTamanhoArquivoFormatado(Arquivo("a.pdf", 1536)), "1,5 Kb");
    EXPECT_EQ(f.TamanhoArquivoBytes("/nao/existe.pdf"), -1);
    EXPECT_EQ(f.getTamanhoArquivoFormatado("/nao/existe.pdf"), "-1 bytes");

    TAnexo a;
    a.nomeArquivo = std::string("a.pdf");
    a.caminhoArquivo = Arquivo("a.pdf", 1536);
    EXPECT_TRUE(f.adicionarAnexo(a, 0));
    EXPECT_FALSE(f.adicionarAnexo(a, 7));
    EXPECT_EQ(erp.Ui().Texts(),
              std::vector<std::string>{"ATENÇÃO: O Arquivo \" a.pdf\" já foi anexado. Por favor verifique."});
    EXPECT_EQ(f.listaAnexos->Count(), 1);
    f.removerAnexo("a.pdf");
    f.removerAnexo("b.pdf");
    EXPECT_EQ(f.listaAnexos->Count(), 0);
}

// Two customers of the plant; entity 7 has a financial address, entity 8
// only a personal one (and one without a type).
class Notify : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ErpTest::SetUp();
        erp.Script(
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (7, 107, 'FRIGO ANA LTDA');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (8, 108, 'CASA BIA');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (9, 109, 'ANALISTA');"
            "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
            " VALUES (101, 7, 'fin@frigoana.com.br', 'FI');"
            "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
            " VALUES (102, 7, 'contas@frigoana.com.br', 'FI');"
            "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
            " VALUES (103, 8, 'bia@casabia.com.br', 'PE');"
            "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
            " VALUES (104, 8, 'loja@casabia.com.br', NULL);"
            "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
            " VALUES (105, 9, 'analista@plant.com.br', 'PE');"
            "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (101, ' KORVA ', 9);"
            "INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT)"
            " VALUES (1, 'cobranca@plant.com.br');"
            "INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO)"
            " VALUES (11, 'Boleto <cliente_razao_social>', 'Prezado <Cliente_Razao_Social>, segue: <LISTA_ANEXO>', 1);"
            "INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO)"
            " VALUES (12, 'Lembrete', 'Atenciosamente.', 1);"
            "INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO)"
            " VALUES (13, 'Compras', 'de outro processo', 2);");
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        for (double id : {7.0, 8.0}) {
            auto* e = new TEntidade;
            e->idEntidade = id;
            e->adicionarTag(std::string("<CLIENTE_RAZAO_SOCIAL>"), std::string(id == 7 ? "FRIGO ANA" : "CASA BIA"));
            e->adicionarTag(std::string("<LISTA_ANEXO>"), std::string());
            entidades.AddObject(rtl::FloatToStr(id), e);
        }
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        for (int i = 0; i < entidades.Count(); ++i) delete static_cast<TEntidade*>(entidades.Objects(i));
        ErpTest::TearDown();
    }
    // The lookup dialog answered with the row whose first column is `valor`.
    void Escolhe(const std::string& valor, std::vector<std::string>* oferecidos = nullptr) {
        erp.Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [=, this](TF_PesquisaGlobal2& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                if (oferecidos) oferecidos->push_back(p.Query->Fields(0).AsString() + "|" + p.Query->Fields(1).AsString());
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(valor)));
            erp.Ui().Click(p.B_OK);
        });
    }
    std::string Email(TF_Notify& f, int linha) {
        f.qryDestinatario->First();
        for (int i = 0; i < linha; ++i) f.qryDestinatario->Next();
        return f.qryDestinatario->FieldByName("EMAIL").AsString();
    }
    rtl::TStringList entidades;
};

TEST_F(Notify, TheClerkFixesAMissingAddressAndStoresOneNotificationPerCustomer) {
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", &entidades, 1, true);
    EXPECT_TRUE(f.pnlAnexo->Visible());
    EXPECT_EQ(f.meMensagens->Height, 248);
    // the process's sender first, then the user's own addresses
    std::vector<std::string> remetentes;
    for (f.qryRemetente->First(); !f.qryRemetente->Eof(); f.qryRemetente->Next())
        remetentes.push_back(f.qryRemetente->FieldByName("REMETENTE_DEFAULT").AsString());
    EXPECT_EQ(remetentes, (std::vector<std::string>{"cobranca@plant.com.br", "analista@plant.com.br"}));
    EXPECT_EQ(rtl::VarToStr(f.cmbRemetente->EditValue()), "cobranca@plant.com.br");
    // both selected; entity 8 has no financial address
    ASSERT_EQ(f.qryDestinatario->RecordCount(), 2);
    EXPECT_EQ(Email(f, 0), "fin@frigoana.com.br;contas@frigoana.com.br");
    EXPECT_EQ(Email(f, 1), "");
    EXPECT_TRUE(f.existeDestinatarioSelecionado());

    TAnexo todos, so7;
    todos.nomeArquivo = std::string("boleto.pdf");
    todos.caminhoArquivo = Arquivo("boleto.pdf", 1536);
    so7.nomeArquivo = std::string("extrato7.pdf");
    so7.caminhoArquivo = Arquivo("extrato7.pdf", 10);
    f.adicionarAnexo(todos, 0);
    f.adicionarAnexo(so7, 7);

    auto& ui = erp.Ui();
    ui.OnModal("F_Notify", [&](vcl::TCustomForm&) {
        ASSERT_EQ(f.lvAnexos->Items.Count(), 2);  // what the caller attached
        EXPECT_EQ(f.lvAnexos->Items[0]->Caption, "boleto.pdf");
        // the template twice: the subject replaced, the messages one below the other
        Escolhe("12");
        ui.Click(f.btnLocalizarAssunto);
        std::vector<std::string> textos;
        Escolhe("11", &textos);
        ui.Click(f.btnLocalizarAssunto);
        EXPECT_EQ(textos.size(), 2u);  // only the process's templates
        EXPECT_EQ(f.edtAssunto->Text(), "Boleto <cliente_razao_social>");
        EXPECT_EQ(f.meMensagens->Lines.Count(), 2);
        EXPECT_EQ(f.meMensagens->Lines[0], "Atenciosamente.");

        // sending with the empty address: the warning, nothing stored, the screen kept
        ui.AnswerTo("Deseja Enviar as Notificações?", vcl::mrYes);
        ui.Click(f.btnEnviar);
        EXPECT_TRUE(ui.Shown("É Necessário informar o Email para a Entidade: 8 - CASA BIA!"));
        EXPECT_FALSE(f.ModalDone());

        // the clerk picks one of entity 8's other addresses and types one more
        std::vector<std::string> oferecidos;
        f.qryDestinatario->Last();
        Escolhe("bia@casabia.com.br", &oferecidos);
        ui.Click(f.btnEmailDestinatario);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"bia@casabia.com.br|Pessoal", "loja@casabia.com.br|Pessoal"}));
        f.qryDestinatario->Edit();
        f.qryDestinatario->FieldByName("EMAIL").SetAsString("bia@casabia.com.br;\r\nNOVO@CasaBia.com.br");
        f.qryDestinatario->Post();

        ui.AnswerTo("Deseja Enviar as Notificações?", vcl::mrYes);
        ui.Click(f.btnEnviar);
        EXPECT_TRUE(ui.Shown("Notificações Geradas com Sucesso!"));
        EXPECT_TRUE(f.ModalDone());
    });
    f.ShowModal();

    const auto linhas = Rows("SELECT CHAVE, TABELA, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TIPO,"
                             " CODIGO_EMPRESA, ID_PROCESSO_NOTIFICACAO FROM KORVA.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(rtl::VarToStr(linhas[0][0]), "7");
    EXPECT_EQ(rtl::VarToStr(linhas[0][1]), "KORVA_VEN.ENTIDADE");
    EXPECT_EQ(rtl::VarToStr(linhas[0][2]), "cobranca@plant.com.br");
    EXPECT_EQ(rtl::VarToStr(linhas[0][4]), "Boleto FRIGO ANA");
    EXPECT_EQ(rtl::VarToStr(linhas[0][5]),
              "Atenciosamente.\r\nPrezado FRIGO ANA, segue: boleto.pdf; extrato7.pdf\r\n");
    EXPECT_EQ(rtl::VarToStr(linhas[1][5]), "Atenciosamente.\r\nPrezado CASA BIA, segue: boleto.pdf\r\n");
    EXPECT_EQ(rtl::VarToStr(linhas[1][6]), "0");
    EXPECT_EQ(rtl::VarToStr(linhas[1][7]), "E");
    EXPECT_EQ(Rows("SELECT N.CHAVE, A.NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N"
                   " WHERE N.ID_NOTIFICACAO = A.ID_NOTIFICACAO ORDER BY A.ID_NOTIFICACAO_ANEXO")
                  .size(),
              3u);
    // only the new address is registered, in lower case and as financial
    EXPECT_EQ(Rows("SELECT EMAIL, TIPO_MAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 8 AND TIPO_MAIL = 'FI'"),
              (testsupport::RowSet{{rtl::Variant(std::string("bia@casabia.com.br")), rtl::Variant(std::string("FI"))},
                                   {rtl::Variant(std::string("novo@casabia.com.br")), rtl::Variant(std::string("FI"))}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 7").AsInteger(), 2);
}

TEST_F(Notify, TheClerkAttachesOpensAndRemovesAFile) {
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", &entidades, 1, true);
    const std::string pdf = Arquivo("pedido.pdf", 1536);
    std::vector<std::vector<std::string>> abertos;
    auto anterior = foundation_detail::IniciaPrograma();
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        abertos.push_back(a);
        return true;
    };
    auto& ui = erp.Ui();
    ui.OnModal("F_Notify", [&](vcl::TCustomForm&) {
        ui.AnswerFile(pdf);
        ui.Click(f.btnAnexarArquivo);
        ASSERT_EQ(f.lvAnexos->Items.Count(), 1);
        EXPECT_EQ(f.lvAnexos->Items[0]->Caption, "pedido.pdf");
        EXPECT_EQ(f.lvAnexos->Items[0]->SubItems[0], "1,5 Kb");
        ui.AnswerFile(pdf);
        ui.Click(f.btnAnexarArquivo);  // the same name again: the warning, no second row
        EXPECT_TRUE(ui.Shown("ATENÇÃO: O Arquivo \" pedido.pdf\" já foi anexado. Por favor verifique."));
        EXPECT_EQ(f.lvAnexos->Items.Count(), 1);
        ui.Click(f.btnRemoverAnexo);  // nothing selected: nothing happens
        EXPECT_EQ(f.listaAnexos->Count(), 1);
        ui.Select(f.lvAnexos, "pedido.pdf");
        ui.DblClick(f.lvAnexos);
        ui.Click(f.btnRemoverAnexo);
        EXPECT_EQ(f.lvAnexos->Items.Count(), 0);
        EXPECT_EQ(f.listaAnexos->Count(), 0);
        ui.CloseForm(&f);
    });
    f.ShowModal();
    foundation_detail::IniciaPrograma() = anterior;
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].back(), pdf);  // the attachment's own path
}

TEST_F(Notify, SelectionButtonsAndTheScreenWithoutAttachments) {
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(3, "KORVA_VEN.ENTIDADE", &entidades, 1, false);
    EXPECT_FALSE(f.pnlAnexo->Visible());
    EXPECT_EQ(f.meMensagens->Height, 378);
    EXPECT_EQ(Email(f, 0), "");  // a process without an e-mail type of its own
    auto marcas = [&] {
        std::string s;
        for (f.qryDestinatario->First(); !f.qryDestinatario->Eof(); f.qryDestinatario->Next())
            s += f.qryDestinatario->FieldByName("SELECIONADO").AsString();
        return s;
    };
    f.qryDestinatario->First();
    f.qryDestinatario->Edit();
    f.qryDestinatario->FieldByName("SELECIONADO").SetAsInteger(0);
    f.qryDestinatario->Post();
    f.btnInverterSelecao->Click();
    EXPECT_EQ(marcas(), "10");
    f.btnSelecionarTodos->Click();
    EXPECT_EQ(marcas(), "11");
    f.btnDesmarcarTodos->Click();
    EXPECT_EQ(marcas(), "00");
    EXPECT_FALSE(f.existeDestinatarioSelecionado());
    erp.Ui().AnswerTo("Deseja Enviar as Notificações?", vcl::mrYes);
    erp.Ui().Act([&] { f.btnEnviar->Click(); });
    EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    // another process's lookup offers every address type of the entity
    std::vector<std::string> oferecidos;
    Escolhe("fin@frigoana.com.br", &oferecidos);
    f.qryDestinatario->First();
    erp.Ui().Act([&] { f.btnEmailDestinatario->Click(); });
    EXPECT_EQ(oferecidos.size(), 2u);
    EXPECT_EQ(Email(f, 0), "fin@frigoana.com.br");
}

// A notification whose attachment could not be stored is not reported as
// generated, even when a later one was.
TEST_F(Notify, AFailedAttachmentBeforeAGoodNotificationShowsNoSuccess) {
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", &entidades, 1, true);
    TAnexo so7;
    so7.nomeArquivo = std::string("extrato7.pdf");
    so7.caminhoArquivo = Arquivo("extrato7.pdf", 10);
    f.adicionarAnexo(so7, 7);
    auto& ui = erp.Ui();
    ui.OnModal("F_Notify", [&](vcl::TCustomForm&) {
        f.qryDestinatario->Last();
        f.qryDestinatario->Edit();
        f.qryDestinatario->FieldByName("EMAIL").SetAsString("bia@casabia.com.br");
        f.qryDestinatario->Post();
        f.edtAssunto->SetText("Extrato");
        f.meMensagens->Lines.Add("Segue o extrato.");
        std::filesystem::remove(rtl::VarToStr(so7.caminhoArquivo));  // gone before the send
        ui.AnswerTo("Deseja Enviar as Notificações?", vcl::mrYes);
        ui.Click(f.btnEnviar);
        EXPECT_TRUE(ui.Shown("Erro ao gerar Anexo Notificação. Erro: ")) << testing::PrintToString(ui.Texts());
        EXPECT_FALSE(ui.Shown("Notificações Geradas com Sucesso!"));
        if (!f.ModalDone()) f.Close();
    });
    f.ShowModal();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger(), 2);
}

TEST_F(Notify, TheResultIsTheLastInsertAndAFailureStopsNothing) {
    TF_Notify f(nullptr);
    std::vector<std::unique_ptr<TNotificacoes>> ns;
    rtl::TStringList lista;
    for (int i = 0; i < 3; ++i) {
        auto n = std::make_unique<TNotificacoes>();
        n->chave = double(7 + i);
        n->remetente = std::string(i == 0 ? std::string(300, 'r') : std::string("cobranca@plant.com.br"));
        n->destinatario = std::string("fin@frigoana.com.br");
        n->assunto = std::string("Aviso");
        n->mensagem = std::string("Texto");
        n->idProcesso = 1.0;
        lista.AddObject(rtl::FloatToStr(7 + i), n.get());
        ns.push_back(std::move(n));
    }
    EXPECT_TRUE(f.notificar(lista));
    const auto textos = erp.Ui().Texts();
    ASSERT_EQ(textos.size(), 1u) << testing::PrintToString(textos);
    EXPECT_EQ(textos[0].rfind("Erro ao gerar Notificação. Erro: ", 0), 0u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger(), 2);
}

}  // namespace
