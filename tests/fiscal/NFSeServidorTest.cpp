// The NFS-e of both manager screens against the document-manager peer: the
// RPS text of both town layouts, the batch and its answer lines, the town
// hall's key typed into the server's table, resolve, discard and mail, each
// reached from the screen's NFS-e tab as the clerk opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Entregues.h"
#include "ManagerFixture.h"
#include "NFeEnvioFixture.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDocSetaChaveNFSe.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// The screen the company's MENSAGEIRO chooses: 'M' the manager server's, 'N' the native one.
class NFSeServidor : public mgrtest::ManagerTest, public ::testing::WithParamInterface<char> {
protected:
    // Company 1 (its CGC in digits, as the server's login has it); the
    // server also serves a second company of the group.
    static constexpr const char* kCnpjEmpresa = "12345678000190";
    static constexpr const char* kCnpjOutra = "45678901000123";
    nlohmann::json Configuracao() override { return mgrtest::ComOutraEmpresa(ManagerTest::Configuracao(), kCnpjOutra); }
    void SetUp() override {
        rtl::SetClock({});
        arquivo = dir.Path() + "/manager.db";
        Abrir(arquivo);
        // The workstation's data source of the server's database.
        edoc = std::make_unique<db::TDatabase>("EdocNFSe");
        edoc->Params().Add("SERVER NAME=" + arquivo);
        edoc->Params().Add("USER NAME=MANAGER");
        std::string url = peer->Url("api");
        std::string porta = url.substr(url.rfind(':') + 1);
        erp.Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
                 "VALUES (9001, 'SAO PAULO', 'SP', 3550308)");
        erp.Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01001000', 9001)");
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF, CIDADE, CEP, RAZAO_SOCIAL, "
                 "INSCRICAO_MUNICIPAL, EMAIL_FINANCEIRO) VALUES (1, '12.345.678/0001-90', 'SP', 'SAO PAULO', "
                 "'01001000', 'FRIGORIFICO TESTE LTDA', '1234567', 'financeiro@frigo.com.br')");
        erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE) "
                 "VALUES (1, 1, 1)");
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                 "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, '" +
                 std::string(1, GetParam()) + "', '127.0.0.1', '" + porta + "', '" + mgrtest::kGrupo + "', '" +
                 mgrtest::kUsuario + "', '" + mgrtest::kSenha + "', '|', 'Prefeitura fora do ar')");
        erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, INSCRICAO_MUNICIPAL) "
                 "VALUES (700, 700, 'CLIENTE DE SERVIÇOS LTDA', '998877')");
        erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                 "VALUES (700, 700, 'fiscal@cliente.com.br', 'FA')");
        erp.Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, ENDERECO, ENDERECO_COBRANCA) "
                 "VALUES (700, 700, 'RUA A, 1', 'CAIXA POSTAL 10')");
        Nota(31, 12, 2);
        Nota(32, 13, 0);
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, 31);
        U_KORVA::InsereClausulaIn(14, 32);
        Tela(1);
    }
    // The screen of company `empresa` on the tab's notes (key 14).
    void Tela(int empresa) {
        if (f) f->Free();
        f = dynamic_cast<TF_eDoc_Base*>(U_ControleTipoDocumento::criarTelaEdoc(0, empresa));
        ASSERT_NE(f, nullptr);
        servidor = dynamic_cast<TF_eDoc*>(f);
        nativo = dynamic_cast<TF_eDoc_Nativo*>(f);
        ASSERT_TRUE(GetParam() == 'M' ? servidor != nullptr : nativo != nullptr);
        f->TabSheetNFSe->SetTabVisible(true);
        f->PageControl1->SetActivePage(f->TabSheetNFSe);
        f->Q_NFSe->ParamByName("id_nota_fiscal").SetAsFloat(14);
        f->Q_NFSe->Open();
        Parametros();
    }
    // Company 2 in the same town, its screen on the same server.
    void OutraEmpresa() {
        erp.Exec(std::string("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF, CIDADE, CEP, RAZAO_SOCIAL, "
                             "INSCRICAO_MUNICIPAL) VALUES (2, '") + kCnpjOutra + "', 'SP', 'SAO PAULO', '01001000', "
                 "'FRIGORIFICO FILIAL LTDA', '7654321')");
        erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE) "
                 "VALUES (2, 1, 1)");
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                 "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) SELECT 2, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                 "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    }
    // The company's settings read again, as opening the tab does.
    void Parametros() {
        if (servidor) servidor->configurarManagerEdoc(rtl::Variant::Null());
        else nativo->abrirParametros();
    }
    // The clerk opens the screen on the tab's notes, ticks them all and runs
    // `acao` there; the log is kept as it stood before the screen closed.
    void NaTela(const std::function<void()>& acao) {
        bool mostrou = false;
        erp.Ui().OnModal(servidor ? "TF_eDoc" : "TF_eDoc_Nativo", [&](vcl::TCustomForm& t) {
            mostrou = true;
            Marcar();
            acao();
            logDaTela = Log();
            vermelhasDaTela.clear();
            for (int i = 0; i < f->RichProgresso->Lines.Count(); ++i)
                if (f->RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha &&
                    !f->RichProgresso->Lines[i].empty())
                    vermelhasDaTela.push_back(f->RichProgresso->Lines[i]);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarNFSe(14);
        EXPECT_TRUE(mostrou);
    }
    void Envia() {
        NaTela([&] { EXPECT_TRUE(erp.Ui().Click(f->btnEnvia)); });
    }
    void Resolve() {
        NaTela([&] { EXPECT_TRUE(erp.Ui().Click(f->btnResolve)); });
    }
    void TearDown() override {
        if (f) f->Free();
        edoc.reset();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    // A number as SQL writes it.
    static std::string N(double v) { return rtl::StringReplace(rtl::FloatToStr(v), ",", ".", rtl::rfReplaceAll); }
    // A service invoice of company `empresa` in typing with two services and `titulos` titles.
    void Nota(int id, int numero, int titulos, int empresa = 1, const std::string& serie = "1") {
        const std::string i = std::to_string(id), e = std::to_string(empresa);
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                 "SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, "
                 "MUNICIPIO_DEST, UF_DEST, CEP_DEST, TIPO_DEST, DATA_EMISSAO) VALUES (" + i + ", " + e + ", " +
                 std::to_string(numero) + ", '" + serie + "', 'D', " + i + ", 700, 'CLIENTE DE SERVIÇOS LTDA', "
                 "'11222333000181', 'RUA DAS FLORES', '100', 'CAMPINAS', 'SP', '13010000', 'J', DATE '2024-03-05')");
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                 "OBSERVACOES_CORPO, CODIGO_ATIVIDADE_SERVICO) VALUES (" + i + ", " + e + ", " + i +
                 ", 'Abate de março', '0101')");
        const struct {
            int item;
            const char* descricao;
            double quantidade, unitario, total, aliquota;
        } servicos[] = {{1, "ABATE E DESOSSA", 2, 750.25, 1500.5, 5}, {2, "CONGELAMENTO", 1, 300, 300, 2}};
        for (const auto& s : servicos) {
            const std::string item = std::to_string(id * 10 + s.item);
            erp.Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, QUANTIDADE, DESCRICAO, VALOR_UNITARIO) "
                     "VALUES (" + item + ", " + i + ", " + N(s.quantidade) + ", '" + s.descricao + "', " +
                     N(s.unitario) + ")");
            erp.Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_NOTA, QUANTIDADE, "
                     "VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ISSQN_NFE, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, "
                     "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, CSLL, IRRF, INSS, CODIGO_NATUREZA_OPERACAO) VALUES (" +
                     item + ", " + i + ", " + item + ", " + N(s.quantidade) + ", " + N(s.unitario) + ", " +
                     N(s.total) + ", " + N(s.aliquota) + ", " + N(s.total) +
                     ", 0.65, " + N(s.total) + ", 3, 1, 1.5, 0, " + std::to_string(s.item) + ")");
        }
        for (int t = 1; t <= titulos; ++t) {
            const std::string seq = std::to_string(id * 10 + t);
            erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
                     "VALOR, CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (" + seq + ", '" + std::to_string(numero) +
                     "-" + std::to_string(t) + "', DATE '2024-0" + std::to_string(3 + t) + "-05', 900.25, 700, " + i + ")");
            erp.Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                     "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + seq + ", " + seq + ", " + i + ")");
        }
    }
    std::string NotaFiscal(int id, const char* coluna) {
        rtl::Variant v = erp.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                                    std::to_string(id));
        return v.IsNull() ? std::string() : v.AsString();
    }
    std::vector<std::string> Texto(int id) {
        TNFe n;
        n.id_nota = id;
        f->gerarNFSe(n);
        std::vector<std::string> l;
        for (int i = 0; i < n.NFe->Count(); ++i) l.push_back((*n.NFe)[i]);
        EXPECT_EQ(rtl::Trim(NotaFiscal(id, "ARQUIVO_TX2")), rtl::Trim(n.NFe->Text()));
        return l;
    }
    std::string Log() {
        std::string t = f->RichProgresso->Lines.Text();
        for (const auto& d : erp.Ui().Log()) t += "[" + d.text + "]";
        return t;
    }
    std::string Rps(const std::string& campo, int nrps) {
        return rtl::Trim(f->Get("/ManagerAPIWeb/nfse/consulta?Campos=" + campo +
                                "&Visao=TspdNFSe&Filtro=nrps=" + std::to_string(nrps)));
    }
    // The RPS text of note `id` at the server already (an earlier send whose
    // answer was lost), under the integration id `integracao`.
    void JaNoServidor(int id, int integracao) {
        TNFe ja;
        ja.id_nota = id;
        f->gerarNFSe(ja);
        rtl::TStringList lote;
        lote.Add("formato=tx2");
        lote.Add("padrao=TecnoNFSe");
        lote.Add("nomecidade=SAO PAULO");
        for (int i = 0; i < ja.NFe->Count(); ++i)
            lote.Add(rtl::StartsText("idIntegracao=", (*ja.NFe)[i]) ? "idIntegracao=" + std::to_string(integracao)
                                                                     : (*ja.NFe)[i]);
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(lote.Text()));
        f->conectarServidorNFSe();
        f->Post("/ManagerAPIWeb/nfse/envia", campos);
    }
    // The server's RPS, one "cnpj/nrps/serie/situacao/nprotocolo" line each, in the order it took them.
    std::vector<std::string> RpsDoServidor() {
        db::TQuery q;
        q.SetDatabaseName("EdocNFSe");
        q.SQL().Add("SELECT cnpj || '/' || nrps || '/' || serie || '/' || situacao || '/' || COALESCE(nprotocolo, '') "
                    "AS linha FROM \"TspdNFSe\" ORDER BY handle");
        std::vector<std::string> linhas;
        for (q.Open(); !q.Eof(); q.Next()) linhas.push_back(q.FieldByName("LINHA").AsString());
        return linhas;
    }
    // The key the town hall shows, typed and confirmed in the dialog.
    void DigitarChave(const std::string& chave) {
        erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [this, chave](vcl::TCustomForm& d) {
            auto& k = dynamic_cast<TF_eDocSetaChaveNFSe&>(d);
            erp.Ui().Type(k.edChave, chave);
            erp.Ui().Click(k.B_OK);
        });
    }
    // The tab holds note 31 alone.
    void Somente31() {
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, 31);
    }
    // The server answers the next `vezes` RPS consults with an error.
    void FalharConsultas(int vezes) {
        peer->AddSwitch({.Method = "GET", .Path = "/ManagerAPIWeb/nfse/consulta", .Status = 500, .Times = vezes,
                         .DelayMs = 0, .Message = "falha simulada"});
    }
    // The batch of the tab's notes reaches the server, which authorises
    // them, but the answer of each is lost: the notes stay "P" for a resolve.
    void RespostasPerdidas(int notas) {
        FalharConsultas(notas);
        erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
        Envia();
        peer->ClearSwitches();
    }
    // Every note of the tab ticked.
    void Marcar() {
        f->Q_NFSe->Close();
        f->Q_NFSe->Open();
        for (f->Q_NFSe->First(); !f->Q_NFSe->Eof(); f->Q_NFSe->Next()) {
            f->Q_NFSe->Edit();
            f->Q_NFSe->FieldByName("SEL").SetAsInteger(1);
            f->Q_NFSe->Post();
        }
    }

    std::string arquivo;
    std::string logDaTela;
    std::vector<std::string> vermelhasDaTela;
    std::unique_ptr<db::TDatabase> edoc;
    testsupport::ErpDatabase erp;
    TF_eDoc_Base* f = nullptr;
    TF_eDoc* servidor = nullptr;
    TF_eDoc_Nativo* nativo = nullptr;
};

TEST_P(NFSeServidor, TheRPSTextOfTheCommonAndTheCalmaraLayouts) {
    // Common layout, two titles: "Parcelado", the amount in words, the observations after the data.
    std::vector<std::string> l = Texto(31);
    const std::vector<std::string> comum = {
        "INCLUIRRPS", "NumeroRps=12", "SerieRps=1", "DataEmissao=05/03/2024", "TipoTributacao=6",
        "CodigoCidadePrestacao=3550308", "RazaoSocialTomador=CLIENTE DE SERVIÇOS LTDA", "EnderecoTomador=RUA DAS FLORES",
        "NumeroTomador=100", "DescricaoCidadeTomador=CAMPINAS", "UfTomador=SP", "CepTomador=13010000",
        "CpfCnpjTomador=11222333000181", "InscricaoMunicipalPrestador=1234567",
        "razaoSocialPrestador=FRIGORIFICO TESTE LTDA", "CodigoTributacaoMunicipio=0101",
        "InscricaoMunicipalTomador=998877", "ValorPis=11,7", "ValorCofins=54,02", "ValorCsll=18,01", "ValorIr=27,01",
        "ValorInss=0", "QuantidadeServicos=1", "DiscriminacaoServico=CONGELAMENTO", "ValorUnitarioServico=1800,5",
        "AliquotaISS=5", "IssRetido=2", "idIntegracao=31",
        "dadosimpressao=NumeroFatura=12-2|ValorTotalLiquido=1800.5|DataVencimentoFatura=Parcelado|PrestacaoServ=xxxxx|"
        "ValorExtenso=mil e oitocentos reais e cinquenta centavos|EndCobranca=CAIXA POSTAL 10|Observacao=Abate de março",
        "EmailDestinatario=fiscal@cliente.com.br", "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 12",
        "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ", "SALVARRPS"};
    EXPECT_EQ(l, comum);

    // Without titles: a blank before the observations. Homologation (555555)
    // is the NF-e parameters' environment, whatever the sales parameters say.
    const struct {
        const char *vendas, *nfe, *prestador;
    } ambientes[] = {{"2", "1", "1234567"}, {"1", "NULL", "1234567"}, {"1", "2", "555555"}};
    for (const auto& a : ambientes) {
        erp.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = ") + a.vendas);
        erp.Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = ") + a.nfe);
        l = Texto(32);
        EXPECT_NE(std::find(l.begin(), l.end(), std::string("InscricaoMunicipalPrestador=") + a.prestador), l.end())
            << a.vendas << "/" << a.nfe;
        EXPECT_NE(std::find(l.begin(), l.end(), "dadosimpressao=|Observacao=Abate de março"), l.end());
    }

    // Calmara (the town in whatever case it is stored): no data line without
    // titles, instalments only for two titles, one group per service.
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Calmara'");
    Parametros();
    l = Texto(31);
    const std::vector<std::string> calmara = {
        "INCLUIRRPS", "Numerort=12", "codigoseriert=1", "DataEmissaoRT=05/03/2024", "NumeroNfd=0",
        "CodSerieDocumento=1", "CodNaturezaOperacao=2", "CodigoCidade=3550308", "InscricaoMunicipalEmissor=555555",
        "DataEmissao=05/03/2024", "RazaoTomador=CLIENTE DE SERVIÇOS LTDA", "NomeFantasiaTomador=CLIENTE DE SERVIÇOS LTDA",
        "EnderecoTomador=RUA DAS FLORES", "NumeroEnderecoTomador=100", "CidadeTomador=CAMPINAS", "EstadoTomador=SP",
        "CepTomador=13010000", "EmailTomador=financeiro@frigo.com.br", "tppessoa=J", "CpfCnpjTomador=11222333000181",
        "InscricaoMunicipalTomador=998877", "Observacao=Abate de março", "Pis=11,7", "Cofins=54,02", "Csll=18,01",
        "Irrf=27,01", "Inss=0", "TotalDeducoesConstrucao=0", "TributadoNoMunicipio=True",
        "DADOSIMPRESSAO=NumeroFatura=12-2|ValorTotalLiquido=1800.5|DataVencimentoFatura=Parcelado|PrestacaoServ=xxxxx|"
        "ValorExtenso=mil e oitocentos reais e cinquenta centavos|EndCobranca=CAIXA POSTAL 10",
        "idIntegracao=31", "SALVARRPS",
        "INCLUIRFATURA", "NumFatura=12-1", "VencimentoFatura=05/04/2024", "ValorFatura=900,25", "SALVARFATURA",
        "INCLUIRFATURA", "NumFatura=12-2", "VencimentoFatura=05/05/2024", "ValorFatura=900,25", "SALVARFATURA",
        "INCLUIRSERVICO", "Quantidade=2", "Descricao=ABATE E DESOSSA", "Codatividade=0101", "ValorUnitario=750,25",
        "Aliquota=5", "SALVARSERVICO",
        "INCLUIRSERVICO", "Quantidade=1", "Descricao=CONGELAMENTO", "Codatividade=0101", "ValorUnitario=300",
        "Aliquota=2", "SALVARSERVICO",
        "EmailDestinatario=fiscal@cliente.com.br", "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 12",
        "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "};
    EXPECT_EQ(l, calmara);
    // One title: no instalment group.
    erp.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 312");
    l = Texto(31);
    EXPECT_EQ(std::find(l.begin(), l.end(), "INCLUIRFATURA"), l.end());
}

// The server values a common-layout RPS at its unit value times its
// quantity: what it records is the services' total to the cent whatever
// their prices, and the Calmara layout's service groups give it as before.
TEST_P(NFSeServidor, TheServerRecordsTheServicesTotalAsTheRPSValue) {
    struct TServico {
        const char *quantidade, *unitario, *total;
    };
    const struct {
        const char* caso;
        std::vector<TServico> servicos;
        const char *quantidadeRps, *unitarioRps;  // "-": no such line
        const char* valor;
    } casos[] = {
        {"two prices", {{"1", "1000", "1000"}, {"2", "166.67", "333.34"}}, "1", "1333,34", "1333,34"},
        {"one price", {{"2", "750.25", "1500.5"}, {"1", "750.25", "750.25"}}, "3", "750,25", "2250,75"},
        {"one service", {{"2", "750.25", "1500.5"}}, "2", "750,25", "1500,50"},
        {"one service whose product is not its total", {{"3", "333.33", "1000"}}, "1", "1000", "1000,00"},
        {"Calmara", {{"1", "1000", "1000"}, {"2", "166.67", "333.34"}}, "-", "-", "1333,34"},
    };
    auto linha = [](const std::string& texto, const std::string& campo) {
        rtl::TStringList l;
        l.SetText(texto);
        for (int i = 0; i < l.Count(); ++i)
            if (rtl::StartsText(campo + "=", rtl::Trim(l[i]))) return rtl::Trim(l[i]).substr(campo.size() + 1);
        return std::string("-");
    };
    int id = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++id;
        const int numero = id - 20;
        if (std::string(c.caso) == "Calmara") {
            erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'CALMARA'");
            Parametros();
        }
        Nota(id, numero, 0);
        for (size_t s = 0; s < 2; ++s) {
            const std::string item = std::to_string(id * 10 + int(s) + 1);
            if (s >= c.servicos.size()) {
                erp.Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE ID_ITEM_NOTA = " + item);
                erp.Exec("DELETE FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = " + item);
                continue;
            }
            const TServico& v = c.servicos[s];
            erp.Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET QUANTIDADE = ") + v.quantidade +
                     ", VALOR_UNITARIO = " + v.unitario + " WHERE ID_ITEM_NOTA = " + item);
            erp.Exec(std::string("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = ") + v.quantidade +
                     ", VALOR_UNITARIO = " + v.unitario + ", VALOR_TOTAL = " + v.total + " WHERE ID_ITEM_NOTA = " + item);
        }
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, id);
        erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
        Envia();
        EXPECT_EQ(NotaFiscal(id, "SITUACAO"), "A") << logDaTela;
        const std::string rps = NotaFiscal(id, "ARQUIVO_TX2");
        EXPECT_EQ(linha(rps, "QuantidadeServicos"), c.quantidadeRps) << rps;
        EXPECT_EQ(linha(rps, "ValorUnitarioServico"), c.unitarioRps) << rps;
        db::TQuery q;
        q.SetDatabaseName("EdocNFSe");
        q.SQL().Add("SELECT valor FROM \"TspdNFSe\" WHERE nrps = " + std::to_string(numero));
        q.Open();
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(rtl::FormatFloat("0.00", q.FieldByName("VALOR").AsFloat()), c.valor);
    }
}

// The taker's lines come from the NF-e record as the billing writes it for
// the invoice of an approved order (one service of 500 to customer 700).
TEST_P(NFSeServidor, TheTakerOfABilledInvoiceReachesTheRPS) {
    for (const char* sql :
         {"UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '110.042.490.114', "
          "ENDERECO = 'RUA DAS FLORES', NUMERO = '100', BAIRRO = 'CENTRO', CIDADE = 'SAO PAULO', UF = 'SP', "
          "CEP = '01310-100', FONE = '(11) 3333-4444' WHERE ID_ENTIDADE = 700",
          "UPDATE KORVA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 700",
          "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', '2')",
          "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
          "VALUES (1, 'SERVICOS', 'V')",
          "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
          "SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, 'ABATE', 'UN', 1)",
          "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
          "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 2, '041', 5933, 0)",
          "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'A')",
          "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
          "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (1, 1, 1, 700, 1, 'A', 1)",
          "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
          "QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) VALUES (1, 1, 1, 1, 1, 500, 'U', 0)",
          "BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, DATE '2024-03-05'); END;",
          // its item is the service the RPS describes
          "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_NOTA, "
          "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) SELECT I.ID_ITEM_NOTA, N.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA, 1, "
          "500, 500 FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.ITEM_NOTA I "
          "WHERE N.SEQUENCIAL_PEDIDO = 1 AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"})
        erp.Exec(sql);
    const rtl::Variant id = erp.Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 1");
    ASSERT_FALSE(id.IsNull());
    std::vector<std::string> tomador;
    for (const std::string& linha : Texto(int(id.AsInteger())))
        if (linha.find("Tomador=") != std::string::npos) tomador.push_back(linha);
    EXPECT_EQ(tomador, (std::vector<std::string>{
                           "RazaoSocialTomador=CLIENTE DE SERVIÇOS LTDA", "EnderecoTomador=RUA DAS FLORES",
                           "NumeroTomador=100", "DescricaoCidadeTomador=SAO PAULO", "CodigoCidadeTomador=3550308",
                           "UfTomador=SP", "TelefoneTomador=1133334444", "CepTomador=01310100",
                           "BairroTomador=CENTRO", "CpfCnpjTomador=11222333000181",
                           "InscricaoEstadualTomador=110042490114", "InscricaoMunicipalTomador=998877"}));
}

TEST_P(NFSeServidor, ABatchOfTwoIsAuthorisedAndAnRPSTheServerHoldsIsReadBackByNumber) {
    // RPS 12 is at the server already (an earlier send whose answer was lost).
    JaNoServidor(31, 31);

    int dialogos = 0;
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [&](vcl::TCustomForm& d) {
        ++dialogos;
        EXPECT_EQ(dynamic_cast<TF_eDocSetaChaveNFSe&>(d).edNFSe->Text(), "13");
        d.Close();
    });
    Envia();
    EXPECT_EQ(dialogos, 1);  // only the line with a handle
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "A");
    EXPECT_EQ(NotaFiscal(32, "SITUACAO"), "A");
    EXPECT_FALSE(NotaFiscal(32, "NUMERO_PROTOCOLO").empty());
    EXPECT_FALSE(NotaFiscal(32, "DATA_AUTORIZACAO").empty());
    const std::string log = logDaTela;
    for (const char* linha : {"Montando lote de envio NFSe...", "NFSe 12 adicionada ao lote.",
                              "NFSe 13 adicionada ao lote.", "Enviando Lote...aguardando retorno...",
                              "NFS-e: 13 : NFS-e autorizada pela prefeitura"})
        EXPECT_NE(log.find(linha), std::string::npos) << linha << "\n" << log;
}

// The server holds RPS 12 of series 1 for another note (32): neither the
// send, which finds it by number, nor the resolve books it on either note.
TEST_P(NFSeServidor, AnRPSOfAnotherNoteFoundByItsNumberIsBookedOnNeither) {
    JaNoServidor(31, 32);
    Somente31();
    for (const auto& [caso, acao] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"send", [&] { Envia(); }}, {"resolve", [&] { Resolve(); }}}) {
        SCOPED_TRACE(caso);
        acao();
        EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "P") << logDaTela;
        EXPECT_EQ(NotaFiscal(32, "SITUACAO"), "D") << logDaTela;
        EXPECT_EQ(NotaFiscal(32, "NUMERO_PROTOCOLO"), "") << logDaTela;
        EXPECT_EQ(logDaTela.find("NFS-e autorizada pela prefeitura"), std::string::npos) << logDaTela;
        ASSERT_EQ(vermelhasDaTela.size(), 1u) << logDaTela;
        EXPECT_NE(vermelhasDaTela[0].find("integração 32"), std::string::npos) << vermelhasDaTela[0];
    }
}

TEST_P(NFSeServidor, TheTabShowsItsTickBarNoServiceStatusAndTheNativeOneOnlyTheNormalMode) {
    NaTela([&] {
        EXPECT_FALSE(f->btnExportaRomaneioExcel->Visible());
        EXPECT_FALSE(f->btnComprovante->Visible());
        EXPECT_TRUE(f->Panel4->Visible());
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_FALSE(f->Pnl_Impressao->Visible());
        EXPECT_EQ(f->Height, 600);
        ASSERT_EQ(f->ComboBoxMotivoContingencia->Items.Count(), 1);
        EXPECT_EQ(f->ComboBoxMotivoContingencia->Items[0], "Prefeitura fora do ar");
        EXPECT_TRUE(erp.Ui().Click(f->btnAtualizaStatus));
        EXPECT_EQ(f->lblAmbiente->Caption(), "Produção");
        EXPECT_EQ(f->lblSefaz->Caption(), "-");
        EXPECT_EQ(f->lblScan->Caption(), "-");
        EXPECT_FALSE(f->comboModo->Enabled());
        EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
        EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
    });
    if (nativo) {
        EXPECT_EQ(f->comboModo->Items.Count(), 1);
        EXPECT_EQ(f->comboModo->Items[0], "Normal");
        EXPECT_EQ(f->Q_NFSe->State(), db::dsEdit);
    }

    // A company that only prints: the printing panel, shorter by the operations panel.
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    NaTela([&] {
        EXPECT_TRUE(f->Pnl_Impressao->Visible());
        EXPECT_FALSE(f->Panel1->Visible());
        EXPECT_EQ(f->Height, 607 - f->Panel1->Height);
        EXPECT_FALSE(f->BtnCancelaFormulario->Enabled());
    });

    // Nothing under the key: the warning, no screen.
    U_KORVA::LimpaClausulaIn(14);
    f->gerenciarNFSe(14);
    EXPECT_TRUE(erp.Ui().Shown("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}

TEST_P(NFSeServidor, TheTownHallsKeyTypedInAuthorisesTheRPSAtTheServer) {
    peer->SetPrefeituraSemChave(true);
    Somente31();
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [&](vcl::TCustomForm& d) {
        auto& k = dynamic_cast<TF_eDocSetaChaveNFSe&>(d);
        EXPECT_FALSE(k.edNFSe->Enabled());
        erp.Ui().Type(k.edChave, "abc-xyz");
        EXPECT_THROW(k.B_OKClick(nullptr), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("Informe a chave!"));
        k.edChave->SetText("");
        erp.Ui().Type(k.edChave, "abcd-xyzw");
        erp.Ui().Click(k.B_OK);
        EXPECT_TRUE(erp.Ui().Shown("Ok, chave aplicada!"));
    });
    Envia();
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "A") << logDaTela;
    const std::string protocolo = Rps("nprotocolo", 12);
    EXPECT_EQ(protocolo, "ABCD-XYZW_" + rtl::FormatDateTime("dd/mm/yyyy", rtl::Date()) + " 00:00:00_1_2705101");
    EXPECT_EQ(NotaFiscal(31, "NUMERO_PROTOCOLO"), protocolo);
}

// Every company of the group keeps its RPS at the one server: the key typed
// for company 1's RPS 12 of series 1 goes to that RPS alone, not to company
// 2's RPS 12 nor to company 1's RPS 12 of series 2, both rejected as well.
TEST_P(NFSeServidor, TheKeyTypedGoesToTheRejectedRPSOfTheNotesCompanyAndSeriesAlone) {
    peer->SetPrefeituraSemChave(true);
    OutraEmpresa();
    Nota(41, 12, 0, 2);
    Nota(33, 12, 0, 1, "2");
    // Their answers lost after the town hall's refusal: both stay rejected.
    for (const auto& [empresa, id] : {std::pair{2, 41}, std::pair{1, 33}}) {
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, id);
        Tela(empresa);
        FalharConsultas(1);
        erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
        Envia();
        peer->ClearSwitches();
    }
    const std::string outra = std::string(kCnpjOutra) + "/12/1/REJEITADA/",
                      serie2 = std::string(kCnpjEmpresa) + "/12/2/REJEITADA/";
    ASSERT_EQ(RpsDoServidor(), (std::vector<std::string>{outra, serie2})) << logDaTela;

    Somente31();
    Tela(1);
    erp.Ui().ClearLog();
    DigitarChave("abcd-xyzw");
    Envia();
    EXPECT_TRUE(erp.Ui().Shown("Ok, chave aplicada!"));
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "A") << logDaTela;
    const std::string protocolo = "ABCD-XYZW_" + rtl::FormatDateTime("dd/mm/yyyy", rtl::Date()) + " 00:00:00_1_2705101";
    EXPECT_EQ(NotaFiscal(31, "NUMERO_PROTOCOLO"), protocolo);
    EXPECT_EQ(RpsDoServidor(), (std::vector<std::string>{
                                   outra, serie2, std::string(kCnpjEmpresa) + "/12/1/AUTORIZADA/" + protocolo}));
}

// The dialog opens on an RPS the town hall authorised: no rejected RPS takes
// the key, so the clerk is warned instead of told it was applied, and the
// answer is booked as the server has it.
TEST_P(NFSeServidor, AKeyThatFindsNoRejectedRPSIsNotReportedAsApplied) {
    Somente31();
    DigitarChave("ABCD-XYZW");
    Envia();
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Nenhuma NFSe rejeitada com este número e série foi encontrada no Manager "
                               "e-Doc para esta empresa!"));
    EXPECT_FALSE(erp.Ui().Shown("Ok, chave aplicada!"));
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "A") << logDaTela;
    EXPECT_EQ(Rps("nprotocolo", 12).find("ABCD-XYZW"), std::string::npos);
}

TEST_P(NFSeServidor, ARejectedRPSIsDiscardedAndAnUnknownOneGoesBackToTyping) {
    Somente31();
    peer->RejeitarProximo("E160", "Inscrição municipal do prestador inválida");
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "D");
    EXPECT_EQ(Rps("handle", 12).find("|"), std::string::npos);
    EXPECT_TRUE(f->nfseEncontrada(Rps("handle", 12)) == false) << Rps("handle", 12);

    // Resolve of a note the server knows neither by id nor by number.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 31");
    f->RichProgresso->Lines.Clear();
    Resolve();
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "D") << logDaTela;
    const std::string log = logDaTela;
    EXPECT_NE(log.find("Consultando segunda tentativa......"), std::string::npos) << log;
    EXPECT_NE(log.find("  NFSe não localizada, envie-a novamente..."), std::string::npos) << log;

    // A discard of what the server lacks: the not-found text inside the discard error.
    try {
        f->descartarNFSe(31);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! CNPJ "
                               "12345678000190Código Integração: 31");
    }
}

TEST_P(NFSeServidor, TheMailOfAnAuthorisedNFSeIsPostedAndATypingOneIsRefused) {
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 32");

    Marcar();
    EXPECT_THROW(f->gerenciaReenvioemailsNFSe(*f->selecionarNFSe()), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Para a(s) NFSe(s) 13 selecionada(s) não é permitido envio de email! Somente é "
                               "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "));

    erp.Ui().AnswerTo("Deseja reenviar o email da NFS-e?", vcl::mrYes);
    f->RichProgresso->Lines.Clear();
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 31);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    f->gerenciaReenvioemailsNFSe(*f->Q_NFeSelecionada);
    std::string log = Log();
    EXPECT_NE(log.find("! Nota: 12 ! Destinatário :CLIENTE DE SERVIÇOS LTDA"), std::string::npos) << log;
    EXPECT_EQ(log.find("OK,"), std::string::npos) << log;
    EXPECT_TRUE(f->btnEnvia->Enabled());
    // The batch routine mails each row without asking, the buttons on again.
    f->RichProgresso->Lines.Clear();
    erp.Ui().ClearLog();
    f->gerenciaEnvioemailsNFSe(*f->Q_NFeSelecionada);
    log = Log();
    EXPECT_NE(log.find("! Nota: 12 ! Destinatário :CLIENTE DE SERVIÇOS LTDA"), std::string::npos) << log;
    EXPECT_TRUE(erp.Ui().Texts().empty());
    EXPECT_TRUE(f->btnEnvia->Enabled());
    erp.Ui().AnswerTo("Deseja reenviar o email da NFS-e?", vcl::mrYes);

    // "Reenvia Email" on the tab: the ticked one mailed.
    Somente31();
    NaTela([&] {
        f->RichProgresso->Lines.Clear();
        EXPECT_TRUE(erp.Ui().Click(f->btnReenvia));
    });
    log = logDaTela;
    EXPECT_NE(log.find("Enviando email..."), std::string::npos) << log;
}

// An authorised NFS-e whose RPS the server does not hold has no print: the
// preview opens nothing and says why in red, on either screen.
TEST_P(NFSeServidor, APreviewTheServerCannotPrintSaysWhyInRed) {
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 31");
    Somente31();
    fiscaltest::Entregues entregues(dir.Path());
    NaTela([&] {
        f->RichProgresso->Lines.Clear();
        EXPECT_TRUE(erp.Ui().Click(f->btnPreview));
        EXPECT_TRUE(f->btnPreview->Enabled());
    });
    EXPECT_TRUE(entregues.arquivos.empty());
    EXPECT_EQ(vermelhasDaTela.size(), 1u) << logDaTela;
}

// The NFS-e conference of the notes under key 5: a group per note with its
// instalments of a value (a zero one left out) and its services below.
TEST_P(NFSeServidor, TheNFSeConferenceShowsEachNotesInstalmentsAndServices) {
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, "
             "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, PARCELA) VALUES (319, '12-9', DATE '2024-09-05', 0, 700, 31, 9)");
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET PARCELA = SEQUENCIAL_TITULO_RECEBER - 310 WHERE SEQUENCIAL_NOTA_SAIDA = 31 "
             "AND VALOR > 0");
    U_KORVA::LimpaClausulaIn(5);
    U_KORVA::InsereClausulaIn(5, 31);
    U_KORVA::InsereClausulaIn(5, 32);
    f->TitulosConferencia(false);
    f->Q_DanfeConferenciaNFSe->Close();
    f->Q_DanfeConferenciaNFSe->Open();
    f->RelatorioNFSe->Generate();
    std::string texto;
    for (const std::string& p : fiscaltest::TextosDoRelatorio(*f->RelatorioNFSe)) texto += p;
    EXPECT_NE(texto.find("Documento\npara\nConferência\n"), std::string::npos) << texto;
    const size_t nota12 = texto.find("Nota Fiscal:\n12\n"), nota13 = texto.find("Nota Fiscal:\n13\n");
    ASSERT_NE(nota12, std::string::npos) << texto;
    ASSERT_NE(nota13, std::string::npos) << texto;
    ASSERT_LT(nota12, nota13);
    const std::string de12 = texto.substr(nota12, nota13 - nota12), de13 = texto.substr(nota13);
    for (const char* parcela : {"001   05/04/2024   900,25", "002   05/05/2024   900,25"})
        EXPECT_NE(de12.find(parcela), std::string::npos) << parcela << "\n" << de12;
    EXPECT_EQ(de12.find("05/09/2024"), std::string::npos) << de12;
    EXPECT_EQ(de13.find("900,25"), std::string::npos) << de13;
    for (const std::string& d : {de12, de13}) {
        EXPECT_NE(d.find("ABATE E DESOSSA"), std::string::npos) << d;
        EXPECT_NE(d.find("CONGELAMENTO"), std::string::npos) << d;
    }
}

// Each screen holds the user's print preference from its show (a new row
// keyed from the sequence for a user without one; only the manager screen
// writes it, at close); the printer chosen on the manager screen is the
// RPS text's printer line on either screen.
TEST_P(NFSeServidor, TheUsersPrinterChosenOnTheManagerScreenGoesIntoTheRPSText) {
    erp.Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (9922002, USER, 9922002)");
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'HP1;HP2' WHERE CODIGO_EMPRESA = 1");
    auto linhas = [&] { return erp.Scalar("SELECT COUNT(*) FROM KORVA.USUARIO_PREFERENCIAS").AsInteger(); };
    auto impressora = [&] {
        std::string linha;
        for (const std::string& l : Texto(31))
            if (l.rfind("IMPRESSORA=", 0) == 0) linha = l;
        return linha;
    };
    NaTela([&] {
        EXPECT_EQ(f->Q_UsuarioPreferencias->State(), db::dsInsert);
        EXPECT_FALSE(f->Q_UsuarioPreferencias->FieldByName("ID_USUARIO_PREFERENCIAS").IsNull());
        EXPECT_EQ(impressora(), "");
    });
    EXPECT_EQ(linhas(), servidor ? 1 : 0);
    // The clerk's choice on the manager screen.
    TF_eDoc* m = servidor ? servidor : vcl::CreateForm<TF_eDoc>(vcl::Application);
    m->Q_Parametros->Close();
    m->Q_Parametros->ParamByName("codigo_empresa").SetAsFloat(1);
    m->Q_Parametros->Open();
    m->carregarPreferenciasImpressao();
    m->CheckUtilizaImpressaoEdoc->SetChecked(true);
    m->ComboBoxImpressoras->SetItemIndex(1);
    m->ComboBoxImpressorasCloseUp(m->ComboBoxImpressoras);
    m->gravarPreferenciasImpressao();
    if (m != servidor) m->Free();
    EXPECT_EQ(erp.Scalar("SELECT UTILIZA_IMPRESSAO_EDOC || IMPRESSORA FROM KORVA.USUARIO_PREFERENCIAS").AsString(), "1HP2");
    NaTela([&] { EXPECT_EQ(impressora(), "IMPRESSORA=HP2"); });
    EXPECT_EQ(linhas(), 1);
}

TEST_P(NFSeServidor, EachScreenBooksADeniedAndACancelledAnswerOnTheNote) {
    // The consult's fields in their order: nprotocolo, idintegracao, motivo,
    // situacao, envemail, email, dtCancelamento, dtAutorizacao, nrps, serie, nprotcanc.
    const struct {
        int id;
        const char* linha;
        const char* situacao;
    } casos[] = {
        {31, "135|31||DENEGADA|N||||12|1|", "G"},
        {32, "136|32|Cancelada a pedido|CANCELADA|N||06/03/2024 10:00:00|05/03/2024 09:00:00|13|1|99887766", "C"},
    };
    f->conectarServidorNFSe();  // the answer's delimiter comes with the connection
    for (const auto& c : casos) {
        U_KORVA::TRetornoManager r;
        f->lerRetornoNFSe(c.linha, r);
        EXPECT_EQ(r.id_documento, c.id) << c.linha;
        EXPECT_FALSE(r.descricaoRetorno.empty()) << c.linha;
        f->aplicarRetornoNFSe(r);
        EXPECT_EQ(NotaFiscal(c.id, "SITUACAO"), c.situacao) << c.linha;
    }
    EXPECT_EQ(NotaFiscal(32, "NUMERO_PROTOCOLO_CANCELAMENTO"), "99887766");
}

// An RPS cancelled at the server while its answer was lost: the resolve
// books the note cancelled with the server's protocol and date, and stores
// no cancellation XML, an NFS-e having none among the NF-e.
TEST_P(NFSeServidor, AnNFSeFoundCancelledAtResolveIsBookedWithoutACancellationXml) {
    Somente31();
    RespostasPerdidas(1);
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "P") << logDaTela;
    rtl::TStringList campos;
    for (const char* c : {"NomeCidade=SAO PAULO", "SerieRPS=1", "NumRPS=12", "IDIntegracao=31"}) campos.Add(c);
    campos.Add(std::string("CNPJ=") + kCnpjEmpresa);
    campos.Add(std::string("Grupo=") + mgrtest::kGrupo);
    f->conectarServidorNFSe();
    f->validaException(f->Post("/ManagerAPIWeb/nfse/cancela", campos));
    ASSERT_EQ(Rps("situacao", 12), "CANCELADA");

    Resolve();
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "C") << logDaTela;
    EXPECT_EQ(NotaFiscal(31, "NUMERO_PROTOCOLO_CANCELAMENTO"), Rps("nprotcanc", 12));
    EXPECT_EQ(NotaFiscal(31, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), Rps("dtcancelamento", 12));
    EXPECT_EQ(NotaFiscal(31, "NVL(XML_CANCELAMENTO, '-')"), "-");
}

// After the batch each screen goes on with the slips of the notes it got
// authorised: a title on an account not homologated for slips stops the slip
// form with its warning; titles paid by card never reach the form. The
// manager screen then writes the customers' expedition files (here the
// customer's layout is off, which it logs red); the native one does not.
TEST_P(NFSeServidor, AfterTheBatchTheAuthorisedNotesSlipsFollow) {
    erp.Exec("INSERT INTO KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, ATIVO, EXPEDICAO) "
             "VALUES (77, 'EXPEDICAO CLIENTE', 0, 1)");
    erp.Exec("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1, ID_LAYOUT_ARQUIVO_EXP_REC = 77");
    erp.Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) "
             "VALUES (9237, '0098765', '4')");
    erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
             "VALUES (9003, 'BOLETO BRADESCO', 'CO')");
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 9237, ID_ESPECIE_COBRANCA = 9003");
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    const char* aviso = "Não está homologada a impressão de boleto para a conta 0098765-4, espécie de cobrança 09003";
    auto chave = [&](int c) {
        return erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(c)).AsInteger();
    };
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A") << logDaTela;
    EXPECT_TRUE(erp.Ui().Shown(aviso)) << logDaTela;
    const bool expedicao = logDaTela.find("Arquivo Expedição não enviado porque o Layout 77 parametrizado nas "
                                          "Preferências do Cliente 700 não está Ativo.") != std::string::npos;
    EXPECT_EQ(expedicao, servidor != nullptr) << logDaTela;
    EXPECT_EQ(chave(7), 0);
    EXPECT_EQ(chave(9), 0);

    // Note 12 again, its titles now paid by card (note 13, without titles,
    // would still reach the form).
    erp.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO = 'CA'");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 31");
    Somente31();
    erp.Ui().ClearLog();
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A") << logDaTela;
    EXPECT_FALSE(erp.Ui().Shown(aviso)) << logDaTela;
}

// A resolve whose first invoice fails at the server goes on with the next
// ones: the failure red, the marks back, the others booked.
TEST_P(NFSeServidor, AResolveGoesOnWithTheNextInvoicesAfterOneFails) {
    Nota(33, 14, 0);
    U_KORVA::InsereClausulaIn(14, 33);
    RespostasPerdidas(3);
    for (int id : {31, 32, 33}) ASSERT_EQ(NotaFiscal(id, "SITUACAO"), "P") << id << "\n" << logDaTela;

    FalharConsultas(1);
    Resolve();
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "P") << logDaTela;
    EXPECT_EQ(NotaFiscal(32, "SITUACAO"), "A") << logDaTela;
    EXPECT_EQ(NotaFiscal(33, "SITUACAO"), "A") << logDaTela;
    const size_t falha = logDaTela.find("HTTP/1.1 500");
    ASSERT_NE(falha, std::string::npos) << logDaTela;
    EXPECT_LT(logDaTela.find("NFSe 12"), falha) << logDaTela;
    EXPECT_NE(logDaTela.find("NFS-e: 14 : NFS-e autorizada pela prefeitura", falha), std::string::npos) << logDaTela;
}

// The answer's situation word and motive give the letter as the manager's
// document reader does; the letter decides what happens to the note and
// to the RPS at the server.
TEST_P(NFSeServidor, TheServersWordAndMotiveGiveTheLetterThatDecidesTheRPSFate) {
    f->conectarServidorNFSe();  // the answer's delimiter comes with the connection
    const struct {
        const char *palavra, *motivo, *letra;
    } casos[] = {
        {"AUTORIZADA", "NFS-e autorizada pela prefeitura", "A"},
        {"CANCELADA", "Cancelamento homologado", "C"},
        {"DENEGADA", "", "G"},
        {"REJEITADA", "E160 - Inscrição municipal do prestador inválida", "D"},
        {"REJEITADA", "E999 - Duplicidade de RPS", "P"},
        {"REJEITADA", "RPS já AUTORIZADO na prefeitura", "P"},
        {"REJEITADA", "Lote em processamento", "P"},
        {"REJEITADA", "Envio indevido", "P"},
        {"AUTORIZADA", "Duplicidade", "P"},
        {"RECEBIDA", "", "RECEBIDA"},
        {"RECEBIDA", "autorizado", "P"},
        {"ENVIADA", "", "ENVIADA"},
        {"INUTILIZADA", "", "D"},
        {"PENDENTE", "", "D"},
        {"Registrada", "", "D"},
    };
    for (const auto& c : casos) {
        U_KORVA::TRetornoManager r;
        const std::string linha = std::string("135|31|") + c.motivo + "|" + c.palavra + "|N||||12|1|";
        f->lerRetornoNFSe(linha, r);
        EXPECT_EQ(r.situacao, c.letra) << linha;
        EXPECT_EQ(r.id_documento, 31) << linha;
        EXPECT_EQ(r.protocolo, "135") << linha;
        EXPECT_EQ(r.numero_documento, "12") << linha;
        EXPECT_EQ(r.descricaoRetorno, *c.motivo ? std::string(c.motivo) : r.descricaoSituacao) << linha;
    }
    U_KORVA::TRetornoManager a;
    f->lerRetornoNFSe("135|31|NFS-e autorizada|AUTORIZADA|N|||05/03/2024 09:00:00|12|1|", a);
    EXPECT_EQ(a.descricaoSituacao, "A");
    EXPECT_EQ(a.dataAutorizacao, "05/03/2024 09:00:00");

    // The town hall refuses the RPS as a duplicate: the note stays in
    // processing and the RPS at the server.
    Somente31();
    peer->RejeitarProximo("E999", "Duplicidade de RPS");
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "P") << logDaTela;
    EXPECT_TRUE(f->nfseEncontrada(Rps("handle", 12))) << logDaTela;
    // A plain rejection of it discards it there and the note goes back to typing.
    U_KORVA::TRetornoManager d;
    f->lerRetornoNFSe("|31|E160 - Inscrição municipal do prestador inválida|REJEITADA|N||||12|1|", d);
    f->aplicarRetornoNFSe(d);
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "D");
    EXPECT_FALSE(f->nfseEncontrada(Rps("handle", 12)));
}

// The server screen's tab shows no service status, also when its status
// button is off already (as after the first time): the certificate
// banner cleared, "Produção", "-", the mode box and the timer off.
TEST_P(NFSeServidor, TheServerScreensTabStatusIsSetAlsoWithTheStatusButtonOff) {
    if (!servidor) GTEST_SKIP() << "the server screen's status step";
    NaTela([&] {
        f->verificarCertificadoVencido("Certificado vencido em 01/01/2024 23:59:59");
        ASSERT_TRUE(f->pnlStatusComunicacaoManager->Visible());
        f->btnAtualizaStatus->SetEnabled(false);
        f->lblAmbiente->SetCaption("Homologação");
        f->lblSefaz->SetCaption("107 - Serviço em Operação");
        f->lblScan->SetCaption("107");
        f->comboModo->SetEnabled(true);
        f->GroupBoxMotivoContingencia->SetVisible(true);
        f->TimerAtualizaStatus->SetEnabled(true);
        servidor->prepararStatusNFSe();
        EXPECT_FALSE(f->pnlStatusComunicacaoManager->Visible());
        EXPECT_TRUE(f->btnEnvia->Enabled());  // the buttons the banner had turned off
        EXPECT_EQ(f->lblAmbiente->Caption(), "Produção");
        EXPECT_EQ(f->lblSefaz->Caption(), "-");
        EXPECT_EQ(f->lblScan->Caption(), "-");
        EXPECT_EQ(f->comboModo->ItemIndex(), 0);
        EXPECT_FALSE(f->comboModo->Enabled());
        EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
        EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
        EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
    });
}

// The server screen's resolve sets the tab's status panel first, as its send does.
TEST_P(NFSeServidor, TheServerScreensResolveSetsTheTabsStatusPanel) {
    if (!servidor) GTEST_SKIP() << "the server screen's status step";
    RespostasPerdidas(2);
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "P") << logDaTela;
    NaTela([&] {
        f->lblAmbiente->SetCaption("Homologação");
        f->lblSefaz->SetCaption("107 - Serviço em Operação");
        f->comboModo->SetEnabled(true);
        EXPECT_TRUE(erp.Ui().Click(f->btnResolve));
        EXPECT_EQ(f->lblAmbiente->Caption(), "Produção");
        EXPECT_EQ(f->lblSefaz->Caption(), "-");
        EXPECT_FALSE(f->comboModo->Enabled());
    });
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "A") << logDaTela;
}

// While the tab's send or resolve runs, every moment the screen takes the
// clerk's clicks (each progress line lets them in) finds the action buttons
// off, so a second click cannot start a second batch of the same RPS; the
// run over, they are on again.
TEST_P(NFSeServidor, TheActionButtonsStayOffWhileTheTabsSendOrResolveRuns) {
    const std::vector<vcl::TcxButton*> botoes = {f->btnEnvia,   f->btnResolve, f->btnCancela, f->btnImprime,
                                                 f->btnPreview, f->btnReenvia, f->btnExporta, f->btnInutiliza};
    // The handler depth around the click: deeper than it (and than the
    // poll's own dispatch) the click's handler is still running.
    int fora = -1;
    int momentos = 0;
    std::vector<std::string> ligados;
    // It only looks: it delivers nothing.
    vcl::Application->AddInputSource(this, [&] {
        if (fora < 0 || vcl::Application->HandlerDepth() <= fora + 1) return false;
        ++momentos;
        const int n = f->RichProgresso->Lines.Count();
        const std::string linha = n ? f->RichProgresso->Lines[n - 1] : std::string();
        for (vcl::TcxButton* b : botoes)
            if (b->Enabled()) ligados.push_back(b->Caption() + " at line " + std::to_string(n) + " \"" + linha + "\"");
        return false;
    });
    struct Remove {
        const void* dono;
        ~Remove() { vcl::Application->RemoveInputSource(dono); }
    } remove{this};
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    // The batch's answers lost first, so that the resolve finds both notes in processing.
    FalharConsultas(2);
    const struct {
        const char* caso;
        vcl::TcxButton* botao;
        const char* situacao;
    } casos[] = {{"send", f->btnEnvia, "P"}, {"resolve", f->btnResolve, "A"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        momentos = 0;
        ligados.clear();
        NaTela([&] {
            fora = vcl::Application->HandlerDepth();
            EXPECT_TRUE(erp.Ui().Click(c.botao));
            fora = -1;
            for (vcl::TcxButton* b : botoes) EXPECT_TRUE(b->Enabled()) << b->Caption();
        });
        EXPECT_GT(momentos, 3) << logDaTela;
        EXPECT_EQ(ligados, std::vector<std::string>{}) << logDaTela;
        for (int id : {31, 32}) EXPECT_EQ(NotaFiscal(id, "SITUACAO"), c.situacao) << id << "\n" << logDaTela;
        peer->ClearSwitches();
    }
}

// An address listed twice for the taker (under two of the customer's
// contacts) is mailed once.
TEST_P(NFSeServidor, AnAddressListedTwiceIsMailedOnce) {
    Somente31();
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A");
    erp.Exec("UPDATE KORVA_VEN.ENTIDADE_EMAIL SET ID_CLIENTE_MAIL = 1 WHERE ID_ENTIDADE_EMAIL = 700");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL, ID_CLIENTE_MAIL) "
             "VALUES (701, 700, 'fiscal@cliente.com.br', 'FA', 2)");
    auto emails = [&] {
        int n = 0;
        for (const std::string& p : peer->Pedidos()) n += p.rfind("POST /ManagerAPIWeb/nfse/email", 0) == 0;
        return n;
    };
    const int antes = emails();
    erp.Ui().AnswerTo("Deseja reenviar o email da NFS-e?", vcl::mrYes);
    f->Q_NFeSelecionada->Close();
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 31);
    f->Q_NFeSelecionada->Open();
    f->gerenciaReenvioemailsNFSe(*f->Q_NFeSelecionada);
    EXPECT_EQ(emails() - antes, 1) << Log();
}

// An invoice in two instalments is one row of the tab: unticked, it stays
// out of the batch; selected, both its titles go under key 10 for the slips.
TEST_P(NFSeServidor, AnInvoiceInInstalmentsIsOneRowAndBringsEveryTitle) {
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    std::vector<std::string> titulos;
    NaTela([&] {
        db::TQuery& q = *f->Q_NFSe;
        int linhas31 = 0;
        for (q.First(); !q.Eof(); q.Next()) linhas31 += q.FieldByName("ID_NOTA_FISCAL").AsInteger() == 31;
        EXPECT_EQ(linhas31, 1);
        ASSERT_TRUE(q.Locate("ID_NOTA_FISCAL", rtl::Variant(31)));
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger(), 311);
        f->selecionarNFe();
        for (const auto& l : erp.Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10 ORDER BY NUMERO"))
            titulos.push_back(l[0].AsString());
        ASSERT_TRUE(q.Locate("ID_NOTA_FISCAL", rtl::Variant(31)));
        q.Edit();
        q.FieldByName("SEL").SetAsInteger(0);
        q.Post();
        EXPECT_TRUE(erp.Ui().Click(f->btnEnvia));
    });
    EXPECT_EQ(titulos, (std::vector<std::string>{"311", "312"}));
    EXPECT_EQ(NotaFiscal(31, "SITUACAO"), "D") << logDaTela;
    EXPECT_EQ(NotaFiscal(32, "SITUACAO"), "A") << logDaTela;
}

// The taker's addresses are all the mail needs: with the tab standing on
// an invoice of a company that has no NF-e parameters, the mail of another
// invoice goes all the same.
TEST_P(NFSeServidor, TheMailGoesToTheTakerWhateverCompanyTheTabShowsFirst) {
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 2 WHERE ID_NOTA_FISCAL = 32");
    f->Q_NFSe->Close();
    f->Q_NFSe->Open();
    ASSERT_TRUE(f->Q_NFSe->Locate("ID_NOTA_FISCAL", rtl::Variant(32)));
    f->RichProgresso->Lines.Clear();
    erp.Ui().AnswerTo("Deseja reenviar o email da NFS-e?", vcl::mrYes);
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 31);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    f->gerenciaReenvioemailsNFSe(*f->Q_NFeSelecionada);
    const std::string log = Log();
    EXPECT_NE(log.find("! Nota: 12 ! Destinatário :CLIENTE DE SERVIÇOS LTDA"), std::string::npos) << log;
    EXPECT_EQ(log.find("Não existe email cadastrado"), std::string::npos) << log;
}

// The server screen's NFS-e preview sets the server's print mode for the
// selection first, as its NF-e preview does.
TEST_P(NFSeServidor, TheServerScreensPreviewSetsThePrintModeBeforeFetching) {
    if (!servidor) GTEST_SKIP() << "the server's print mode";
    Somente31();
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A");
    fiscaltest::Entregues entregues(dir.Path());
    const size_t antes = peer->Pedidos().size();
    NaTela([&] { EXPECT_TRUE(erp.Ui().Click(f->btnPreview)); });
    const std::vector<std::string> pedidos = peer->Pedidos();
    size_t modo = pedidos.size(), imprime = pedidos.size();
    for (size_t i = antes; i < pedidos.size(); ++i) {
        if (modo == pedidos.size() && pedidos[i].find("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=0") != std::string::npos)
            modo = i;
        if (imprime == pedidos.size() && pedidos[i].find("/ManagerAPIWeb/nfse/imprime") != std::string::npos) imprime = i;
    }
    ASSERT_LT(modo, pedidos.size()) << logDaTela;
    ASSERT_LT(imprime, pedidos.size()) << logDaTela;
    EXPECT_LT(modo, imprime);
    EXPECT_EQ(entregues.arquivos.size(), 1u) << logDaTela;
}

INSTANTIATE_TEST_SUITE_P(Telas, NFSeServidor, ::testing::Values('M', 'N'),
                         [](const ::testing::TestParamInfo<char>& i) {
                             return std::string(i.param == 'M' ? "Servidor" : "Nativo");
                         });

}  // namespace

// "Exporta XML" on the server screen's NFS-e tab: the server's export of
// the invoice's emission date downloaded from the address it answers, into
// the folder chosen and named by the invoice's number, whether the folder
// comes with its last separator or, as the folder dialog gives it, without.
TEST_P(NFSeServidor, TheServerScreenExportsTheNFSeXmlIntoTheChosenFolderNamedByTheNumber) {
    if (!servidor) GTEST_SKIP() << "the server screen's export";
    erp.Ui().OnModal("TF_eDocSetaChaveNFSe", [](vcl::TCustomForm& d) { d.Close(); });
    Envia();
    ASSERT_EQ(NotaFiscal(31, "SITUACAO"), "A");
    const std::string pasta = dir.Path() + "/exportadas";
    std::filesystem::create_directories(pasta);
    const struct {
        std::string escolhida, arquivo, ausente;
    } casos[] = {{pasta + "/", pasta + "/12.xml", pasta + "12.xml"}, {pasta, pasta + "/12.xml", pasta + "12.xml"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhida);
        for (const std::string& a : {c.arquivo, c.ausente}) std::filesystem::remove(a);
        Somente31();
        NaTela([&] {
            erp.Ui().AnswerTo("Deseja realmente Exportar o XML?", vcl::mrYes);
            erp.Ui().AnswerDirectory(c.escolhida);
            EXPECT_TRUE(erp.Ui().Click(f->btnExporta));
        });
        EXPECT_NE(logDaTela.find("Xml gerado com Sucesso no caminho: " + c.escolhida), std::string::npos) << logDaTela;
        ASSERT_TRUE(std::filesystem::exists(c.arquivo));
        EXPECT_EQ(rtl::ReadFileText(c.arquivo).rfind("<?xml", 0), 0u);
        EXPECT_FALSE(std::filesystem::exists(c.ausente));
    }
}
