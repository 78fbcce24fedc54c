// The access key's consultation panel of the inbound detail against the
// local document-manager server: its received-document repository (ISDM)
// asked for the key, the company's documents synchronised when it does not
// know it, and what the panel and the save make of the answers.
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "DetalheFixture.h"
#include "foundation/U_KORVA.h"
#include "manager/Manager.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/MaskUtils.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace inbound_test {
namespace {

const std::string kCnpj = "99888777000166";
std::string ChaveDe(char c) { return std::string(43, c) + "1"; }

class ChaveAcesso : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        nlohmann::json destinadas = nlohmann::json::array();
        // The notes are entered today.
        auto doc = [&](char c, const char* situacao, int diasAntes, bool sincronizada) {
            destinadas.push_back({{"cnpj", kCnpj}, {"chave", ChaveDe(c)}, {"situacao", situacao},
                                  {"dtemissao", rtl::FormatDateTime("dd/mm/yyyy", rtl::IncDay(rtl::Date(), -diasAntes))},
                                  {"sincronizada", sincronizada}});
        };
        doc('1', "AUTORIZADA", 10, true);  // known, issued 10 days before the entry
        doc('2', "CANCELADA", 5, true);    // known, cancelled
        doc('3', "AUTORIZADA", 5, false);  // known after one synchronisation
        doc('4', "AUTORIZADA", 5, false);  // left for a second one
        manager = std::make_unique<manager::Manager>(
            peer::Settings(nlohmann::json{
                {"grupos",
                 {{{"nome", "FRIGO"},
                   {"usuarios", {{{"usuario", "faturamento"}, {"senha", "Senha.Manager-1"}}}},
                   {"empresas", {{{"cnpj", kCnpj}, {"uf", "SP"}}}}}}},
                {"delimitador", ","},
                {"dfe_lote", 1},
                {"destinadas", destinadas},
                {"control_token", "controle"}}),
            ":memory:");
        manager->Start();
        ::setenv("FAT_ISDM_ENDERECO", manager->Url("isdm").c_str(), 1);
        const std::string api = manager->Url("api");
        Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '99.888.777/0001-66', UF = 'SP' WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 1 WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, "
             "XML_SENHA, EDOC_DELIMITADOR) VALUES (1, 'M', '127.0.0.1', '" + api.substr(api.rfind(':') + 1) +
             "', 'FRIGO', 'faturamento', 'Senha.Manager-1', ',')");
    }
    void TearDown() override {
        ::unsetenv("FAT_ISDM_ENDERECO");
        Detalhe::TearDown();
        manager.reset();
    }

    // What the panel shows after the clerk's action.
    struct Painel {
        std::string rotulo, erro;
        std::vector<std::string> mensagens;
        bool visivel = false, ok = false, falha = false;
        vcl::TColor cor = 0;
    };
    // A new NF-e note of the key entered today (issued `diasAntes` days
    // before, or without issue date for -1) in the detail, `acao` done there
    // (by default the key field left); the panel after it.
    Painel Consulta(const std::string& chave, int diasAntes, const std::function<void(Tela&)>& acao = nullptr) {
        Abre();
        ui().ClearLog();
        Painel p;
        NaTela(f->B_Novo, [&](Tela& d) {
            ui().Type(d.DBEdit28, "1");
            ui().Focus(d.DBEdit1);
            ui().Type(d.DBEdit1, "500");
            ui().Focus(d.DBEdit4);
            Set("DATA_ENTRADA", rtl::Date());
            Set("DATA_EMISSAO", diasAntes < 0 ? rtl::Variant() : rtl::Variant(rtl::IncDay(rtl::Date(), -diasAntes)));
            Set("CHAVE_ACESSO_NFE", chave);
            EXPECT_TRUE(d.PnConsultaChaveAcesso->Visible());
            if (acao) acao(d);
            else ui().Act([&] { d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe); });
            p = {d.LblResultadoSefaz->Caption(), d.ErroChaveAcessoSefaz, ui().Texts(), d.LblResultadoSefaz->Visible(),
                 d.SBResultadoSefazOk->Visible(), d.SBResultadoSefazErro->Visible(), d.LblResultadoSefaz->Font.Color};
            EXPECT_TRUE(d.TimerSefaz->Enabled());
        });
        return p;
    }
    std::string UltimaMensagem() { return ui().Texts().empty() ? std::string() : ui().Texts().back(); }

    std::unique_ptr<manager::Manager> manager;
};

// The key shows in its groups whole, from the first digit to the check
// digit, clear of the supplier's name; the panel's buttons and the result
// icons show whole beside it, each with its picture: the found key's tick
// was drawn outside the panel.
TEST_F(ChaveAcesso, TheFoundKeysTickShowsWholeBesideTheButtons) {
    Painel p = Consulta(ChaveDe('1'), -1, [&](Tela& d) {
        ui().Act([&] { d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe); });
        vcl::TDBEdit* chave = d.DBEdit_ChaveAcessoNFe;
        const std::string agrupada = vcl::FormatMaskText(U_KORVA::kMascaraChaveAcesso, ChaveDe('1'));
        EXPECT_EQ(chave->Text(), agrupada);
        EXPECT_GE(chave->MaxLength, rtl::Length(agrupada));
        EXPECT_GE(chave->Width, vcl::ScreenTextWidth(chave, agrupada) + 8);
        EXPECT_LE(chave->Left + chave->Width, d.PnConsultaChaveAcesso->Left);
        EXPECT_LE(d.DBText1->Left + d.DBText1->Width, d.Panel25->Left);
        for (vcl::TSpeedButton* b : {d.SBConsultaSEFAZ, d.SBSinconizaSEFAZ, d.SBResultadoSefazOk, d.SBResultadoSefazErro}) {
            EXPECT_FALSE(b->Glyph.Empty()) << b->Name();
            // within each panel it sits on, up to the key's
            int x = b->Left, y = b->Top;
            for (vcl::TControl* c = b; c != d.Panel25; c = c->Parent()) {
                vcl::TControl* pai = c->Parent();
                EXPECT_LE(x + b->Width, pai->Width) << b->Name() << " in " << pai->Name();
                EXPECT_LE(y + b->Height, pai->Height) << b->Name() << " in " << pai->Name();
                x += pai->Left;
                y += pai->Top;
            }
            EXPECT_GE(b->Left, 0);
        }
    });
    EXPECT_TRUE(p.ok);
}

// The repository's word on the key: an authorised key (the period 15 days
// back for a note without issue date) shows the OK icon without asking the
// manager; a cancelled one the error, its dialog and the save's refusal; a
// key known only after a synchronisation is found after one (138: more to
// come); an unknown key synchronises once, asks again and is reported.
TEST_F(ChaveAcesso, TheRepositoryAnswersAndAMissSynchronisesOnceBeforeItIsReported) {
    Painel p = Consulta(ChaveDe('1'), -1);
    EXPECT_TRUE(p.ok);
    EXPECT_FALSE(p.falha);
    EXPECT_FALSE(p.visivel);
    EXPECT_EQ(p.erro, "N");
    EXPECT_EQ(manager->Sincronizacoes(), 0);
    EXPECT_TRUE(p.mensagens.empty()) << p.mensagens.front();
    ASSERT_FALSE(ui().Cursors().empty());
    EXPECT_EQ(ui().Cursors().front(), vcl::crHourGlass);
    EXPECT_EQ(ui().Cursors().back(), vcl::crDefault);

    p = Consulta(ChaveDe('2'), 5, [&](Tela& d) {
        ui().Act([&] { d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe); });
        // the cancelled key keeps the note from being saved
        Set("NOTA_ENTRADA", 321);
        Set("SERIE", "1");
        Set("VALOR_TOTAL", 10.0);
        ui().Click(d.B_Grava);
        EXPECT_TRUE(ui().Shown("Não é permitido gravar essa Nota com a Chave de acesso " + ChaveDe('2') +
                               " pois ela se encontra com a situação CANCELADA, na SEFAZ! Por favor,verifique! "))
            << UltimaMensagem();
    });
    EXPECT_EQ(p.rotulo, "Nota Cancelada na SEFAZ!");
    EXPECT_TRUE(p.visivel && p.falha && !p.ok);
    EXPECT_EQ(p.cor, vcl::clRed);
    EXPECT_EQ(p.erro, "CANCELADA");
    EXPECT_TRUE(ui().Shown("Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!"));

    p = Consulta(ChaveDe('3'), 5);
    EXPECT_EQ(manager->Sincronizacoes(), 1) << ::testing::PrintToString(p.mensagens);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.erro, "N");
    // (the second query's settings check clears the synchronisation's label)

    p = Consulta(ChaveDe('9'), 5);
    EXPECT_EQ(manager->Sincronizacoes(), 2);  // once, then reported
    EXPECT_EQ(p.rotulo, "Nota não localizada na SEFAZ! Tente a opção Sincronizar!");
    EXPECT_TRUE(p.falha);
    EXPECT_EQ(p.erro, "NÃO LOCALIZADA");
    ASSERT_FALSE(p.mensagens.empty());
    EXPECT_EQ(p.mensagens.back(),
              "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r"
              "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r"
              "\"Sincronizar com SEFAZ\" e repita a operação! ");
    // the flag went back: the next miss synchronises once more (137: the last document fetched)
    p = Consulta(ChaveDe('9'), 5, [&](Tela& d) {
        ui().Act([&] { d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe); });
        EXPECT_EQ(manager->Sincronizacoes(), 3);
        // the synchronising button asks the repository first
        ui().Click(d.SBSinconizaSEFAZ);
        EXPECT_EQ(manager->Sincronizacoes(), 4);
        // the timer clears the label
        ui().AdvanceTimers(6000);
        EXPECT_FALSE(d.LblResultadoSefaz->Visible());
        EXPECT_EQ(d.LblResultadoSefaz->Caption(), "");
        EXPECT_EQ(d.LblResultadoSefaz->Font.Color, vcl::clWindowText);
    });
    EXPECT_EQ(p.erro, "NÃO LOCALIZADA");
}

// The manager's refusals on the panel: excessive use (656), a rejected
// login without the exception's prefix, missing settings raising the host's
// message with the delimiter's on the label, and a key that is no number
// never sent.
TEST_F(ChaveAcesso, TheManagersRefusalsAndMissingSettingsStopOnThePanel) {
    manager->SetConsumoIndevido(true);
    Painel p = Consulta(ChaveDe('9'), 5);
    EXPECT_EQ(p.rotulo, "Consumo indevido, tente mais tarde.");
    EXPECT_EQ(p.erro, "NÃO LOCALIZADA");
    EXPECT_EQ(manager->Sincronizacoes(), 1);

    manager->SetConsumoIndevido(false);
    Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = 'outra' WHERE CODIGO_EMPRESA = 1");
    p = Consulta(ChaveDe('9'), 5);
    EXPECT_EQ(p.rotulo, "Falha na autenticação: usuário, senha, grupo ou CNPJ inválidos");
    EXPECT_TRUE(p.falha && !p.ok);
    EXPECT_EQ(manager->Sincronizacoes(), 1);

    Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_PORTA = NULL WHERE CODIGO_EMPRESA = 1");
    p = Consulta(ChaveDe('1'), 5);
    ASSERT_FALSE(p.mensagens.empty());
    EXPECT_EQ(p.mensagens.back(), "Atenção! Host não configurado para CNPJ " + kCnpj + ".");
    EXPECT_EQ(p.rotulo, "");  // only the port missing: the label ends cleared
    Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_DELIMITADOR = NULL WHERE CODIGO_EMPRESA = 1");
    p = Consulta(ChaveDe('1'), 5);
    ASSERT_FALSE(p.mensagens.empty());
    EXPECT_EQ(p.mensagens.back(), "Atenção! Host não configurado para CNPJ " + kCnpj + ".");
    EXPECT_EQ(p.rotulo, "Atenção! Delimitador não configurado!");
    EXPECT_EQ(manager->Sincronizacoes(), 1);

    Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_PORTA = '" +
         manager->Url("api").substr(manager->Url("api").rfind(':') + 1) + "', EDOC_DELIMITADOR = ',' WHERE CODIGO_EMPRESA = 1");
    p = Consulta(std::string(43, '1') + "X", 5);
    EXPECT_EQ(p.rotulo, "Chave de acesso inválida!");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(manager->Sincronizacoes(), 1);
}

}  // namespace
}  // namespace inbound_test
