// The native manager's document tabs and the work after an authorisation:
// the recipients' lines of the NF-e text, the remittance-type route of the
// slips, the CT-e, trip and MDF-e tabs opened on their rows, the MDF-e of a
// load found through its master load, the print refusal by situation, and
// the CT-e mailed to its service taker by role.
#include <gtest/gtest.h>

#include <string>

#include "ImpressaoFixtures.h"
#include "PastaDoTeste.h"
#include "ServidorSmtp.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxControls.h"

namespace {

class Documentos : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA) VALUES "
             "(1, 'FRIGORIFICO UM', '12.345.678/0001-90', 'SP', 'J')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058)");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (1, 'N', '|')");
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }
    TF_eDoc_Nativo* f = nullptr;
};

TEST_F(Documentos, TheNFeTextNamesItsRecipientsAndCarrierByTheirBillingAddresses) {
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (7, 70)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, ID_ENTIDADE_DEST, "
         "SEQUENCIAL_TRANSPORTADORA) VALUES (1, 1, 4521, 60, 7)");
    auto email = [&](int id, int entidade, const char* endereco, const char* tipo) {
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (" +
             std::to_string(id) + ", " + std::to_string(entidade) + ", '" + endereco + "', '" + tipo + "')");
    };
    auto linhas = [&](bool nfse) {
        TNFe nfe;
        nfe.id_nota = 1;
        nfe.NFe = std::make_shared<rtl::TStringList>();
        nfse ? f->incluirEmailTX2NFSe(nfe) : f->incluirEmailTX2NFe(nfe);
        return nfe.NFe->Text();
    };
    // Neither has an "FA" address (another kind, or blanks, do not count): no line at all.
    email(1, 60, "cobranca@cliente.com.br", "CO");
    email(5, 60, "   ", "FA");
    EXPECT_EQ(linhas(false), "");
    Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = 5");
    // The carrier alone is the recipient, its address trimmed.
    email(2, 70, " frete@transp.com.br  ", "FA");
    EXPECT_EQ(linhas(false),
              "EmailDestinatario=frete@transp.com.br\r\nAssunto=NOTA FISCAL ELETRÔNICA : 4521\r\n"
              "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica \r\nAnexaPDF=1\r\n");
    // Both: the recipients, the carrier in blind copy; NFS-e lists use ";" and attach no PDF line.
    email(3, 60, "a@cliente.com.br", "FA");
    email(4, 60, "b@cliente.com.br", "FA");
    const std::string nfe = linhas(false);
    EXPECT_EQ(nfe.substr(0, nfe.find("Assunto")),
              "EmailDestinatario=a@cliente.com.br,b@cliente.com.br\r\nEmailCCo=frete@transp.com.br\r\n");
    EXPECT_EQ(linhas(true),
              "EmailDestinatario=a@cliente.com.br;b@cliente.com.br\r\nEmailCCo=frete@transp.com.br\r\n"
              "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 4521\r\n"
              "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica \r\n");
}

TEST_F(Documentos, TheRemittanceTypeOfTheTitlesAccountChoosesTheSlipRoute) {
    // An authorised NF-e of the loading list with one open title of kind "CO"
    // on the account whose type is under test.
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO) VALUES (1, 'CO')");
    Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (341, 10)");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) "
         "VALUES (10, '12345', '6')");
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
         "TIPO_COBRANCA_CONTA) VALUES (1, 10, 1, 'P')");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (60, 'CLIENTE', 60)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES (1, 1, 1, 'A')");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
         "SITUACAO) VALUES (1, 1, 1, 900, 'F')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
         "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (1, 1, 1, 1, 900, 1)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, VALOR) VALUES (1, 1, 60, 341, 1, 1, 100)");
    Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1, 1)");
    U_KORVA::InsereClausulaIn(14, 900.0);
    f->Q_Romaneio->Open();
    f->TabSheetRomaneio->SetTabVisible(true);
    f->TabSheetNFe->SetTabVisible(false);
    struct Caso {
        const char* tipo;
        const char* plugboleto;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"SM", nullptr, "SM"}, Caso{nullptr, nullptr, "SM"}, Caso{"SM", "'ABC-1'", "PG"},
                          Caso{"PA", nullptr, "PA"}}) {
        Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = ") +
             (c.tipo ? "'" + std::string(c.tipo) + "'" : "NULL") +
             ", ID_CONTA_PLUGBOLETO = " + (c.plugboleto ? c.plugboleto : "NULL"));
        std::string tipo;
        f->RetornaTipoRemessaBoleto(tipo);
        EXPECT_EQ(tipo, c.esperado) << (c.tipo ? c.tipo : "null") << " " << (c.plugboleto ? c.plugboleto : "");
        EXPECT_EQ(f->Q_ParametrosPlugBoleto->RecordCount(), 1) << "the open title of the authorised note";
    }
    // The wallet's protest code goes with the title to the service.
    Exec("INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CODIGO_PROTESTO, DIAS_PROTESTO) "
         "VALUES ('09', 'COM PROTESTO', '01', 5)");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '09'");
    {
        std::string tipo;
        f->RetornaTipoRemessaBoleto(tipo);
        ASSERT_EQ(f->Q_ParametrosPlugBoleto->RecordCount(), 1);
        EXPECT_EQ(f->Q_ParametrosPlugBoleto->FieldByName("CODIGO_PROTESTO").AsString(), "01");
        EXPECT_EQ(f->Q_ParametrosPlugBoleto->FieldByName("DIAS_PROTESTO").AsString(), "5");
        // A list with a master list, billed on its own, keeps its notes; only
        // a transhipment load counts under its master.
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 899");
        f->RetornaTipoRemessaBoleto(tipo);
        EXPECT_EQ(f->Q_ParametrosPlugBoleto->RecordCount(), 1) << "the note of a list with a master";
        Exec("UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1");
        f->RetornaTipoRemessaBoleto(tipo);
        EXPECT_EQ(f->Q_ParametrosPlugBoleto->RecordCount(), 0) << "a transhipment load of a master not listed";
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = NULL, TRANSBORDO_CARGA = NULL");
        f->RetornaTipoRemessaBoleto(tipo);
    }
    // Keys 9 and 13 name the list's note; a settled title leaves nothing open.
    EXPECT_FALSE(f->titulosReceberBaixados());
    EXPECT_TRUE(f->existemTitulosSemBoleto());
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE");
    EXPECT_TRUE(f->titulosReceberBaixados());
    // A title naming the note in its own column but without a relation row is
    // not one of the note's: open, slipless and on an account not homologated,
    // it neither reopens the note's titles nor asks for a slip or a homologation.
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER) VALUES (1)");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT1'");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, VALOR) VALUES (2, 1, 60, 341, 1, 1, 100)");
    EXPECT_TRUE(f->titulosReceberBaixados());
    EXPECT_FALSE(f->existemTitulosSemBoleto());
    U_KORVA::LimpaClausulaIn(7);
    U_KORVA::InsereClausulaIn(7, 1.0);
    EXPECT_TRUE(f->verificarHomologacaoBoletos());
    // A title on no account at all (a card title without a bank) has no
    // account to check: it does not stop the slips of the others.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = NULL, SEQUENCIAL_CONTA_CORRENTE = NULL, "
         "SEQ_CONTA_CORRESPONDENTE = NULL, CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    erp.Ui().ClearLog();
    EXPECT_TRUE(f->verificarHomologacaoBoletos());
    EXPECT_TRUE(erp.Ui().Texts().empty()) << testing::PrintToString(erp.Ui().Texts());
    // Without any title of the notes under key 7 the homologation walk has nothing to refuse.
    U_KORVA::LimpaClausulaIn(7);
    EXPECT_TRUE(f->verificarHomologacaoBoletos());
}

TEST_F(Documentos, TheTabsOpenOnTheirDocumentsAndALoadFindsItsMastersManifest) {
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
         "FECHADO, TOMADOR_PAPEL, TOMADOR_ID_ENTIDADE, TOMADOR_RAZAO_SOCIAL, ID_CTE_VIAGEM, EMITENTE_CNPJ) VALUES "
         "(5, 1, 77, 1, 'D', 1, 1, 4, 40, 'TOMADOR LTDA', 3, '12.345.678/0001-90')");
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FECHADO) VALUES "
         "(6, 1, 78, 'D', 0)");
    U_KORVA::InsereClausulaIn(15, 5.0);
    U_KORVA::InsereClausulaIn(15, 6.0);
    f->Q_Cte->Open();
    ASSERT_EQ(f->Q_Cte->RecordCount(), 1) << "an open CT-e is not listed";
    EXPECT_EQ(f->Q_Cte->FieldByName("SEL").AsInteger(), 1);
    EXPECT_EQ(f->Q_Cte->FieldByName("ID_ENTIDADE_EMAIL").AsInteger(), 40) << "the taker of role 4";
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    db::TQuery* selecao = f->selecionarCTe();
    ASSERT_EQ(selecao->RecordCount(), 1);
    EXPECT_EQ(selecao->FieldByName("NOME_TOMADOR").AsString(), "TOMADOR LTDA");

    // The trip of the CT-e, issued by the trip's own issuer.
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, EMITENTE_CPF_CNPJ) VALUES "
         "(3, 1, '12345678000190')");
    U_KORVA::InsereClausulaIn(14, 3.0);
    f->Q_Viagem->Open();
    EXPECT_EQ(f->Q_Viagem->RecordCount(), 1);

    // A transhipment load's manifest is its master's; an open one is not shown.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (800, 1)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
         "VALUES (801, 1, 800)");
    // The four document counts make the tab's "Qtd Doc.".
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE, NUMERO_MDFE, SITUACAO_FECHAMENTO, "
         "TOTAL_QUANTIDADE_CTE, TOTAL_QUANTIDADE_CT, TOTAL_QUANTIDADE_NFE, TOTAL_QUANTIDADE_NF) "
         "VALUES (9, 800, 'A', 31, 'A', 1, 2, 3, NULL)");
    f->TabSheetMDFe->SetTabVisible(false);
    f->habilitaEdocViagem(801, 0);
    EXPECT_FALSE(f->TabSheetMDFe->TabVisible()) << "the manifest is still open";
    Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'F'");
    f->habilitaEdocViagem(801, 0);
    EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);
    EXPECT_EQ(f->Q_MDFe->FieldByName("SEL").AsInteger(), 0) << "the manifests of a load come unticked";
    EXPECT_EQ(f->Q_MDFe->FieldByName("TOTAL_QUANTIDADE_DOC").AsInteger(), 6);
    f->PageControl1->SetActivePage(f->TabSheetMDFe);
    f->marcarSelecaoMDFe(1);
    EXPECT_EQ(f->selecionarMDFe()->FieldByName("NUMERO_MDFE").AsInteger(), 31);
}

TEST_F(Documentos, PrintingRefusesWhatIsNotFinalAndSaysWhich) {
    // An authorised NF-e without XML fails to print; a typing one in normal emission is refused.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
         "FORMA_EMISSAO) VALUES (1, 1, 101, 'D', 1)");
    f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(1);
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    erp.Ui().ClearLog();
    f->imprimeFacade();
    ASSERT_FALSE(erp.Ui().Texts().empty());
    // Q_NFe reads the invoice view, so nothing is selected without it.
    EXPECT_EQ(erp.Ui().Texts().back(), "Nenhum Documento Selecionado para ser Impresso!");
    EXPECT_TRUE(f->btnImprime->Enabled()) << "the buttons are back after the refusal";
}

TEST_F(Documentos, TheCTeGoesToItsServiceTakerByRole) {
    rtl::SetClock({});  // the certificates' dates against today
    fiscaltest::PastaDoTeste pasta("fat-cte-email-");
    const edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    Exec("UPDATE KORVA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " + std::to_string(smtp.Porta()) +
         ", EMAIL_REMETENTE = 'cte@frigorificoum.com.br', USUARIO_AUT_SMTP = '" + opcoes.usuario +
         "', SENHA_EMAIL = '" + opcoes.senha + "'");
    edoc_test::Configurar(*f->spdCTe);
    f->spdCTe->DiretorioTemplates = edoc_test::PastaModelos();
    f->spdCTe->AutoridadesSmtp = edoc_test::Certificados().autoridadePem;
    const std::string xml = edoc_test::CTeAutorizado(*f->spdCTe);
    // Every party of each CT-e has a billing address; only the taker's is mailed.
    int endereco = 0;
    for (int entidade : {50, 51, 52, 53, 54}) {
        const std::string e = std::to_string(entidade);
        Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (" +
             std::to_string(++endereco) + ", " + e + ", 'parte" + e + "@frete.com.br', 'FA')");
    }
    for (const auto& [id, papel] : {std::pair{5, 0}, std::pair{6, 4}}) {
        const std::string i = std::to_string(id);
        Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, FECHADO, "
             "CHAVE_ACESSO, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, REMETENTE_RAZAO_SOCIAL, EXPEDIDOR_ID_ENTIDADE, "
             "RECEBEDOR_ID_ENTIDADE, DESTINATARIO_ID_ENTIDADE, DESTINATARIO_RAZAO_SOCIAL, TOMADOR_ID_ENTIDADE, "
             "TOMADOR_RAZAO_SOCIAL, ARQUIVO_CTE) VALUES (" + i + ", 1, 70" + i + ", 1, 'A', 1, 1, '" +
             edoc_test::ChaveCTe().substr(0, 43) + i + "', " + std::to_string(papel) +
             ", 50, 'REMETENTE LTDA', 51, 52, 53, 'DESTINATARIO LTDA', 54, 'TOMADOR LTDA', :XML)",
             {{"XML", rtl::Variant(xml)}});
        U_KORVA::InsereClausulaIn(15, double(id));
    }
    erp.Ui().AnswerAlways("Deseja reenviar o email da CTe?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        db::TQuery& q = *t.Q_Cte;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").SetAsInteger(1);
            q.Post();
        }
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        const std::string log = t.RichProgresso->Lines.Text();
        EXPECT_NE(log.find("! CTe: 705 ! Destinatário :REMETENTE LTDA"), std::string::npos) << log;
        EXPECT_NE(log.find("! CTe: 706 ! Destinatário :TOMADOR LTDA"), std::string::npos) << log;
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    const auto mensagens = smtp.Mensagens();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].destinatarios, std::vector<std::string>{"parte50@frete.com.br"}) << "role 0: the sender";
    EXPECT_EQ(mensagens[1].destinatarios, std::vector<std::string>{"parte54@frete.com.br"}) << "role 4: the taker";
    for (size_t i = 0; i < mensagens.size(); ++i) {
        const std::string chave = edoc_test::ChaveCTe().substr(0, 43) + std::to_string(5 + i);
        EXPECT_TRUE(mensagens[i].tls);
        EXPECT_NE(mensagens[i].dados.find(chave + ".pdf"), std::string::npos) << "the DACTE";
        EXPECT_NE(mensagens[i].dados.find(chave + ".xml"), std::string::npos);
    }
}

}  // namespace
