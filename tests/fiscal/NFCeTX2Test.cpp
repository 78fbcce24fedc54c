// A coupon's NFC-e or NF-e text: the parts taken from the coupon (the CST-900
// flag, the change after "SALVAR", the e-mail lines by document kind, the
// text kept on the coupon), the whole text by layout, kind, recipient and
// payment, and the demo's coupons as NFC-e the official schema accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "EdocFixtures.h"
#include "EdocTextos.h"
#include "FusoDoProcesso.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "ManagerFixture.h"
#include "support/ErpFixture.h"
#include "foundation/U_KORVA.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/DBCtrls.h"
#include "rtl/DateTime.h"

namespace {

class NFCeTX2 : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, VALOR_TROCO, EMAIL) "
                   "VALUES (7001, 1, 'D', 12.5, 'cliente@exemplo.com.br');"
                   "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, EMAIL) VALUES (7002, 1, 'D', '  ');"
                   "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST) "
                   "VALUES (1, 7001, 1, '000');"
                   "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST) "
                   "VALUES (2, 7002, 1, '102');"
                   "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST) "
                   "VALUES (3, 7002, 2, '900')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    std::string Texto(double id) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT TXT2 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        q.ParamByName("ID").SetAsFloat(id);
        q.Open();
        return q.FieldByName("TXT2").AsString();
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

TEST_F(NFCeTX2, TheCouponGivesItsCst900FlagChangeAndEmailLinesByKind) {
    EXPECT_FALSE(f->existeCST900NFCe(7001));
    EXPECT_TRUE(f->existeCST900NFCe(7002)) << "one item of CST 900 among others";
    EXPECT_FALSE(f->existeCST900NFCe(7999));

    rtl::TStringList troco;
    f->adicionarTrocoTX2NFCe(troco, 7001);
    f->adicionarTrocoTX2NFCe(troco, 7002);  // no change: no line
    EXPECT_EQ(troco.Text(), "VALORTROCO=12.50\r\n");

    rtl::TStringList nfce, nfe, nenhum;
    f->adicionarEmailTX2NFCe(nfce, nullptr, teNFCE, 7001);
    f->adicionarEmailTX2NFCe(nfe, nullptr, TeNFE, 7001);
    f->adicionarEmailTX2NFCe(nenhum, nullptr, teNFCE, 7002);
    EXPECT_EQ(nfce.Text(), "EmailDestinatario=cliente@exemplo.com.br\r\nAssunto= Você recebeu uma NFC-e!\r\n"
                           "Texto=Segue em anexo o XML e o PDF da NFC-e\r\nAnexaPDF=1\r\n");
    EXPECT_EQ(nfe.Text(), "EmailDestinatario=cliente@exemplo.com.br\r\nAssunto= Você recebeu uma NF-e!\r\n"
                          "Texto=Segue em anexo o XML e o PDF da NF-e\r\nAnexaPDF=1\r\n");
    EXPECT_EQ(nenhum.Count(), 0) << "a blank address gives no e-mail lines";
}

TEST_F(NFCeTX2, TheTextIsKeptOnTheCouponAndAFailureDoesNotStopTheSending) {
    TNFCe nfce;
    nfce.id_NFCe = 7001;
    nfce.NFCe = std::make_shared<rtl::TStringList>();
    nfce.NFCe->Add("INCLUIR");
    nfce.NFCe->Add("SALVAR");
    f->gravarTX2Cupom(nfce);
    EXPECT_EQ(Texto(7001), nfce.NFCe->Text());
    EXPECT_EQ(Texto(7002), "");

    erp.Exec("DROP TABLE KORVA_PDV.CUPOM");
    EXPECT_NO_THROW(f->gravarTX2Cupom(nfce));
}

// The IPI of the totals is the IPI the items carry: none on an NFC-e, and on
// the NF-e of a coupon only an item's with its situation; vNF follows it.
TEST_F(NFCeTX2, TheTotalsCountOnlyTheIpiTheItemsCarry) {
    erp.Script("INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, REGIME_TRIBUTARIO) VALUES (1, 3);"
               "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, TIPO_NOTA) VALUES (7003, 1, 'D', 'NFCE');"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "IPI_VALOR, IPI_CST) VALUES (4, 7003, 1, '000', 100, 10, '50');"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "IPI_VALOR) VALUES (5, 7003, 2, '000', 50, 7.49)");
    const std::pair<const char*, const char*> casos[] = {{"NFCE", "VIPI_W12=0.00"}, {"NFE", "VIPI_W12=10.00"}};
    for (auto [tipo, ipi] : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET TIPO_NOTA = '") + tipo + "'");
        rtl::TStringList l;
        f->adicionarTotaisTX2NFCe(l, 7003, "4.00", false);
        EXPECT_NE(l.Text().find(ipi), std::string::npos) << tipo << "\n" << l.Text();
        EXPECT_NE(l.Text().find(std::string("VNF_W16=") + (tipo[2] == 'C' ? "150.00" : "160.00")), std::string::npos)
            << tipo << "\n" << l.Text();
    }
}

// Two items of a normal-regime company: the ICMS sums take only the CSTs that
// carry ICMS, the substitution sums only those whose items carry it (not the
// 060's), null values count as 0, and layout 3.10 leaves the FCP lines out.
TEST_F(NFCeTX2, TheTotalsSumTheItemsByTheirCodesAndTheLayout) {
    erp.Script("INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, REGIME_TRIBUTARIO) VALUES (1, 3);"
               "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO) VALUES (7003, 1, 'D');"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "VALOR_DESCONTO, VALOR_ACRESCIMO_VENDA, ICMS_BASE_CALCULO, ICMS_VALOR, PIS_CST, PIS_VALOR, COFINS_CST, "
               "COFINS_VALOR, VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS) VALUES (4, 7003, 1, '000', 100, 5, 1, "
               "95, 17.1, '01', 0.65, '01', 3, 30, 99);"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "ICMS_BASE_CALCULO, ICMS_VALOR, ICMS_ST_BASE_CALCULO, ICMS_ST_VALOR, VALOR_TOTAL_TRIBUTOS) "
               "VALUES (5, 7003, 2, '060', 50.25, 40, 4, 60, 2, 7)");
    rtl::TStringList v400, v310;
    f->adicionarTotaisTX2NFCe(v400, 7003, "4.00", false);
    f->adicionarTotaisTX2NFCe(v310, 7003, "3.10", false);
    EXPECT_EQ(v400.Text(),
              "VBC_W03=95.00\r\nVICMS_W04=17.10\r\nVBCST_W05=0.00\r\nVST_W06=0.00\r\nVFCPST_W06A=0.00\r\n"
              "VFCPSTRET_W06B=0.00\r\nVPROD_W07=150.25\r\nVII_W11=0.00\r\nVIPIDEVOL_W12A=0.00\r\nVPIS_W13=0.65\r\n"
              "VCOFINS_W14=3.00\r\nVOUTRO_W15=1.00\r\nVDESC_W10=5.00\r\nVNF_W16=146.25\r\nVTOTTRIB_W16A=37.00\r\n"
              "VICMSDESON_W04A=0.00\r\nVFCP_W04H=0.00\r\nVFRETE_W08=0.00\r\nVSEG_W09=0.00\r\nMODFRETE_X02=9\r\n"
              "VIPI_W12=0.00\r\n");
    for (const char* fora : {"VFCPST_W06A=", "VFCPSTRET_W06B=", "VIPIDEVOL_W12A=", "VFCP_W04H="})
        EXPECT_EQ(v310.Text().find(fora), std::string::npos) << fora;
    EXPECT_NE(v310.Text().find("VNF_W16=146.25"), std::string::npos);

    // Simplified regime: no ICMS base unless an item has CST 900.
    erp.Exec("UPDATE KORVA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 1");
    rtl::TStringList simples, com900;
    f->adicionarTotaisTX2NFCe(simples, 7003, "4.00", false);
    f->adicionarTotaisTX2NFCe(com900, 7003, "4.00", true);
    EXPECT_EQ(simples[0], "VBC_W03=0.00");
    EXPECT_EQ(com900[0], "VBC_W03=95.00");
}

// A coupon item's IPI is IPI only: the import tax stays nil and the note's
// total takes the IPI once, as the authority's total check adds them.
TEST_F(NFCeTX2, TheIpiOfTheItemsIsNoImportTax) {
    erp.Script("INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, REGIME_TRIBUTARIO) VALUES (1, 3);"
               "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, TIPO_NOTA) VALUES (7004, 1, 'D', 'NFE');"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "IPI_VALOR, IPI_CST) VALUES (6, 7004, 1, '102', 100, 10, '50')");
    for (const char* versao : {"4.00", "3.10"}) {
        rtl::TStringList l;
        f->adicionarTotaisTX2NFCe(l, 7004, versao, false);
        std::vector<std::string> campos;
        for (int i = 0; i < l.Count(); ++i)
            for (const char* id : {"VPROD_W07=", "VII_W11=", "VIPI_W12=", "VNF_W16="})
                if (l[i].rfind(id, 0) == 0) campos.push_back(l[i]);
        EXPECT_EQ(campos, (std::vector<std::string>{"VPROD_W07=100.00", "VII_W11=0.00", "VNF_W16=110.00",
                                                    "VIPI_W12=10.00"}))
            << versao;
    }
}

// The item group of an NFC-e's XML by its number, "" without one.
std::string ItemXml(const std::string& xml, int numero) {
    const size_t i = xml.find("<det nItem=\"" + std::to_string(numero) + "\">");
    if (i == std::string::npos) return "";
    return xml.substr(i, xml.find("</det>", i) - i);
}

// A point of sale's coupon of two items (CST 102 and 060) paid in cash with
// change and by card through the terminal, for a customer of the company's
// town; the smallest rows a point of sale writes. The machine keeps
// Brasília's time, as the company's state.
class TextoCupom : public NFCeTX2 {
protected:
    void SetUp() override {
        NFCeTX2::SetUp();
        erp.Script(
            "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('SP', 'SAO PAULO', '-03:00');"
            "INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, REGIME_TRIBUTARIO, RAZAO_SOCIAL, NOME_FANTASIA, CGC, "
            "INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE) VALUES (1, 1, 'FRIGORIFICO TESTE "
            "LTDA', 'FRIGO TESTE', '12.345.678/0001-90', '123.456.789.110', ' RUA DAS PALMEIRAS ', NULL, 'CENTRO', "
            "'SAO PAULO', 'SP', '01001-000', '(11) 3333-4444');"
            "INSERT INTO KORVA_PDV.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (1, 100, 'SAO PAULO', 'SP', 3550308);"
            "INSERT INTO KORVA_PDV.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (2, 200, 'SAO JOSE DO RIO PRETO', 'SP', 3549805);"
            "INSERT INTO KORVA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('01001-000', 100);"
            "INSERT INTO KORVA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('15010-000', 200);"
            "INSERT INTO KORVA_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, VERSAO_XML_NFCE, "
            "IDENTIFICACAO_AMBIENTE_NFCE, CNPJ_RESP_TECNICO, NOME_RESP_TECNICO, EMAIL_RESP_TECNICO, "
            "FONE_RESP_TECNICO) VALUES (1, '4.00', '4.00', 1, '11222333000181', 'SUPORTE KORVA', "
            "'suporte@korva.com.br', '1133334444');"
            "INSERT INTO KORVA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE) VALUES (1, 2);"
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO, NFCE_IMPRESSORA) "
            "VALUES (3, 1, 1, 'E', 'CAIXA01');"
            "INSERT INTO KORVA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (65, '65');"
            "INSERT INTO KORVA_PDV.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, ENDERECO, "
            "BAIRRO, CIDADE, UF, CEP, FONE) VALUES (1, 7, 'JOAO DA SILVA', 'F', 'RUA B', ' VILA NOVA ', 'SAO PAULO', "
            "'SP', '01001-000', '11 98888-7777');"
            "INSERT INTO KORVA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CNPJ_PROPRIEDADE, ENDERECO, NUMERO, "
            "BAIRRO, CEP, TELEFONE) VALUES (4, '98.765.432/0001-10', 'ESTRADA VICINAL KM 12', '0', 'ZONA RURAL', "
            "'15010-000', '17 3222-1111');"
            "INSERT INTO KORVA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) "
            "VALUES (1, '0201.30.00', NULL);"
            "INSERT INTO KORVA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) "
            "VALUES (2, '1601.00.00', '17.077.00');"
            "INSERT INTO KORVA_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (10, 1001, 'PICANHA BOVINA', 'KG', 1);"
            "INSERT INTO KORVA_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (11, 1002, 'LINGUICA TOSCANA', 'KG', 2);"
            "INSERT INTO KORVA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) "
            "VALUES ('5102', 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS');"
            "INSERT INTO KORVA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) "
            "VALUES ('5405', 'VENDA COM SUBSTITUICAO TRIBUTARIA');"
            "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, DATA_EMISSAO, "
            "TIPO_EMISSAO_NFCE, CODIGO_MODELO_DOCUMENTO, SERIE, NUMERO_CUPOM, SERIE_NFE, NUMERO_DOCUMENTO, "
            "ID_MODELO_DOCUMENTO_EFD, CPF, CODIGO_CLIENTE, SENHA_CHAVE_ACESSO, VALOR_TROCO, TIPO_NOTA) VALUES (7101, "
            "1, 'D', '35261212345678000190650010000001011100000109', TO_DATE('15/12/2026 10:20:30', "
            "'DD/MM/YYYY HH24:MI:SS'), 1, '65', 1, 101, 2, 501, 65, '12345678909', 1, 10000010, 2.5, 'NFCE');"
            "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, ORIGEM, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_TOTAL, ICMS_CST, "
            "PIS_CST, PIS_BASE_CALCULO, PIS_ALIQUOTA, PIS_VALOR, COFINS_CST, COFINS_BASE_CALCULO, COFINS_ALIQUOTA, "
            "COFINS_VALOR, VALOR_TOTAL_TRIBUTOS) VALUES (11, 7101, 1, 10, '5102', 0, 1.25, 59.9, 74.88, 74.88, "
            "'102', '49', 0, 0, 0, '49', 0, 0, 0, 22.1);"
            "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, "
            "CODIGO_BARRA, CODIGO_NATUREZA_OPERACAO, ORIGEM, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_TOTAL, "
            "VALOR_DESCONTO, ICMS_CST, PIS_CST, COFINS_CST, VALOR_APROXIMADO_TRIBUTOS) VALUES (12, 7101, 2, 11, "
            "'7891234567895', '5405', 9, 2, 19.9, 39.8, 39, 0.8, '060', '04', '04', 9.5);"
            "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
            "TIPO_PAGAMENTO) VALUES (1, 'DINHEIRO', '01', 1, 1);"
            "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
            "TIPO_PAGAMENTO) VALUES (2, 'CARTAO DE CREDITO', '03', 1, 3);"
            "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
            "TIPO_PAGAMENTO) VALUES (3, 'PIX', '17', 1, 1);"
            "INSERT INTO KORVA_PDV.ENTIDADE (ID_ENTIDADE, CPF_CNPJ) VALUES (5, '01.425.787/0001-04');"
            "INSERT INTO KORVA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, ID_ENTIDADE) "
            "VALUES (1, 'Mastercard Credito', 'REDE', 5);"
            "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) "
            "VALUES (21, 7101, 1, 20);"
            "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, "
            "ORIGEM, ID_CARTAO_OPERADORA, REDE_CARTAO, PROTOCOLO_AUTORIZACAO) VALUES (22, 7101, 2, 93.88, 'T', 1, "
            "'REDE', 'A1B2C3');"
            "INSERT INTO KORVA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO) VALUES (1, 22, 'CRT')");
        f->lblAmbiente->SetCaption("Produção");
        f->abrirParametrosNFCe(1, 3);
    }
    std::string Texto(TTipoEnvioNFCe tipo, double cupom = 7101) {
        TNFCe nfce;
        nfce.id_NFCe = cupom;
        nfce.TipoEnvio = tipo;
        f->montarTX2NFCe(nfce, nullptr);
        chave = nfce.chave_acesso;
        return nfce.NFCe->Text();
    }
    // The lines of the text in order, without the line ends.
    std::vector<std::string> Linhas(const std::string& texto) {
        std::vector<std::string> r;
        size_t i = 0;
        for (size_t j; (j = texto.find("\r\n", i)) != std::string::npos; i = j + 2) r.push_back(texto.substr(i, j - i));
        return r;
    }
    bool Tem(const std::string& texto, const std::string& linha) {
        for (const auto& l : Linhas(texto))
            if (l == linha) return true;
        return false;
    }
    // The first line with the field id, "" without one.
    std::string Campo(const std::string& texto, const std::string& id) {
        for (const auto& l : Linhas(texto))
            if (l.rfind(id + "=", 0) == 0) return l.substr(id.size() + 1);
        return "<none>";
    }
    // The text made a signed NFC-e by the edoc layer; the server reads the
    // document-kind prefix of the id as the layout's "NFe".
    // Unsigned, the document as the text converts to it (an offline NFC-e,
    // which the edoc layer does not sign).
    std::string XmlNFCe(const std::string& texto, bool assinada = true) {
        edoc::TspdNFCe c;
        edoc_test::Configurar(c);
        c.UrlQrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
        c.UrlConsulta = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
        rtl::SetClock({});  // the certificate is checked against today
        const std::string xml = c.ConverterLoteParaXml("Formato=tx2\r\nNumLote=7\r\n" +
                                                       rtl::StringReplace(texto, "ID_A03=NFCE", "ID_A03=NFe", 0));
        return assinada ? c.AssinarNota(xml) : xml;
    }
    void Vigencia(const std::string& versao, const std::string& data) {
        erp.Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
                 "DATA_VIGENCIA) VALUES ('2020.006', '65', " + versao + ", 'P', TO_DATE('" + data + "', 'DD/MM/YYYY'))");
    }
    std::string chave;
    fiscaltest::FusoDoProcesso zona{"America/Sao_Paulo"};
};

const char* const kCabecalho400 =
    "INCLUIR\r\nID_A03=NFCE35261212345678000190650010000001011100000109\r\nVERSAO_A02=4.00\r\nCUF_B02=35\r\n"
    "CNF_B03=10000010\r\nNATOP_B04=5102 VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS\r\nMOD_B06=65\r\n"
    "SERIE_B07=1\r\nNNF_B08=101\r\nDHEMI_B09=2026-12-15T10:20:30-03:00\r\nTPNF_B11=1\r\nIDDEST_B11A=1\r\n"
    "CMUNFG_B12=3550308\r\nTPIMP_B21=4\r\nTPEMIS_B22=1\r\nCDV_B23=9\r\nTPAMB_B24=1\r\nFINNFE_B25=1\r\n"
    "INDFINAL_B25A=1\r\nINDPRES_B25B=1\r\nPROCEMI_B26=0\r\nVERPROC_B27=0\r\nCNPJ_C02=12345678000190\r\n"
    "XNOME_C03=FRIGORIFICO TESTE LTDA\r\nXFANT_C04=FRIGO TESTE\r\nXLGR_C06=RUA DAS PALMEIRAS\r\nNRO_C07=SN\r\n"
    "XBAIRRO_C09=CENTRO\r\nCMUN_C10=3550308\r\nXMUN_C11=SAO PAULO\r\nUF_C12=SP\r\nCEP_C13=01001000\r\n"
    "CPAIS_C14=1058\r\nXPAIS_C15=BRASIL\r\nFONE_C16=01133334444\r\nIE_C17=123456789110\r\nCRT_C21=1\r\n"
    "CPF_E03=12345678909\r\nXNOME_E04=JOAO DA SILVA\r\nXLGR_E06=RUA B\r\nNRO_E07=S/N\r\nXBAIRRO_E09=VILA NOVA\r\n"
    "CMUN_E10=3550308\r\nXMUN_E11=Sao Paulo\r\nUF_E12=SP\r\nCEP_E13=01001000\r\nCPAIS_E14=1058\r\n"
    "XPAIS_E15=BRASIL\r\nFONE_E16=11988887777\r\nINDIEDEST_E16A=9\r\nVICMSDESON_W04A=0.00\r\nVFCP_W04H=0.00\r\n"
    "CNPJ_ZD02=11222333000181\r\nXCONTATO_ZD04=SUPORTE KORVA\r\nEMAIL_ZD05=suporte@korva.com.br\r\n"
    "FONE_ZD06=1133334444\r\n";

// The NFC-e of layout 4.00 line by line: header, emitter, recipient, totals,
// the items in the order the point of sale took them, the terminal's card
// payment before the cash with its change, the printer of the point of sale.
TEST_F(TextoCupom, TheNfceTextOfLayout400) {
    EXPECT_EQ(Texto(teNFCE),
              std::string(kCabecalho400) +
                  "VBC_W03=0.00\r\nVICMS_W04=0.00\r\nVBCST_W05=0.00\r\nVST_W06=0.00\r\nVFCPST_W06A=0.00\r\n"
                  "VFCPSTRET_W06B=0.00\r\nVPROD_W07=114.68\r\nVII_W11=0.00\r\nVIPIDEVOL_W12A=0.00\r\nVPIS_W13=0.00\r\n"
                  "VCOFINS_W14=0.00\r\nVOUTRO_W15=0.00\r\nVDESC_W10=0.80\r\nVNF_W16=113.88\r\nVTOTTRIB_W16A=31.60\r\n"
                  "VICMSDESON_W04A=0.00\r\nVFCP_W04H=0.00\r\nVFRETE_W08=0.00\r\nVSEG_W09=0.00\r\nMODFRETE_X02=9\r\n"
                  "VIPI_W12=0.00\r\n"
                  "INCLUIRITEM\r\nNITEM_H02=1\r\nCEAN_I03=SEM GTIN\r\nCPROD_I02=1001\r\nXPROD_I04=PICANHA BOVINA\r\nNCM_I05=02013000\r\n"
                  "CFOP_I08=5102\r\nUCOM_I09=KG\r\nQCOM_I10=1.2500\r\nVUNCOM_I10A=59.90\r\nVPROD_I11=74.88\r\n"
                  "CEANTRIB_I12=SEM GTIN\r\nUTRIB_I13=KG\r\nQTRIB_I14=1.2500\r\nVUNTRIB_I14A=59.90\r\n"
                  "ORIG_N11=0\r\nCSOSN_N12A=102\r\nCST_Q06=49\r\nVBC_Q07=0.00\r\nPPIS_Q08=0.00\r\n"
                  "VPIS_Q09=0.00\r\nCST_S06=49\r\nVBC_S07=0.00\r\nPCOFINS_S08=0.00\r\nVCOFINS_S11=0.00\r\n"
                  "INDTOT_I17B=1\r\nVTOTTRIB_M02=22.10\r\nSALVARITEM\r\n"
                  "INCLUIRITEM\r\nNITEM_H02=2\r\nCEAN_I03=7891234567895\r\nCPROD_I02=1002\r\n"
                  "XPROD_I04=LINGUICA TOSCANA\r\nNCM_I05=16010000\r\nCEST_I05C=1707700\r\nCFOP_I08=5405\r\n"
                  "UCOM_I09=KG\r\nQCOM_I10=2.0000\r\nVUNCOM_I10A=19.90\r\nVPROD_I11=39.80\r\n"
                  "CEANTRIB_I12=7891234567895\r\nUTRIB_I13=KG\r\nQTRIB_I14=2.0000\r\nVUNTRIB_I14A=19.90\r\n"
                  "ORIG_N11=0\r\nCST_N12=60\r\nCST_Q06=04\r\nCST_S06=04\r\nVDESC_I17=0.80\r\nINDTOT_I17B=1\r\n"
                  "VTOTTRIB_M02=9.50\r\nSALVARITEM\r\n"
                  "INCLUIRPARTE=YA\r\nTPAG_YA02=03\r\nVPAG_YA03=93.88\r\nTPINTEGRA_YA04A=1\r\n"
                  "CNPJ_YA05=01425787000104\r\nTBAND_YA06=02\r\nCAUT_YA07=A1B2C3\r\nSALVARPARTE=YA\r\n"
                  "INCLUIRPARTE=YA\r\nTPAG_YA02=01\r\nVPAG_YA03=22.50\r\nVTROCO_YA09=2.50\r\nSALVARPARTE=YA\r\n"
                  "Impressora=CAIXA01\r\nSALVAR\r\n");
    EXPECT_EQ(chave, "35261212345678000190650010000001011100000109");
}

// The coupon is dated when it is sent, by the clock of the machine: its
// moment goes with the offset that clock keeps (a server on Cuiabá's time
// writes -04:00, one kept in UTC +00:00), never a fixed Brasília offset
// beside another zone's reading, for the NFC-e as for the NF-e of the coupon.
TEST_F(TextoCupom, TheEmissionMomentGoesWithTheOffsetOfTheClockThatDatedIt) {
    const struct {
        const char* zona;
        const char* dhEmi;
    } casos[] = {{"America/Cuiaba", "2027-01-04T10:00:00-04:00"},
                 {"UTC", "2027-01-04T14:00:00+00:00"},
                 {"America/Sao_Paulo", "2027-01-04T11:00:00-03:00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.zona);
        fiscaltest::FusoDoProcesso zona(c.zona);
        erp.Exec("UPDATE KORVA_PDV.CUPOM SET DATA_EMISSAO = TO_DATE('04/01/2027 08:00:00', 'DD/MM/YYYY HH24:MI:SS') "
                 "WHERE ID_CUPOM = 7101");
        fiscaltest::FusoDoProcesso::FixaRelogio(1799071200);  // 2027-01-04 14:00:00 UTC
        f->atualizarDataEmissaoCupom(7101);
        EXPECT_EQ(Campo(Texto(teNFCE), "DHEMI_B09"), c.dhEmi);
        EXPECT_EQ(Campo(Texto(TeNFE), "DHEMI_B09"), c.dhEmi);
    }
}

// Layout 3.10: the payment indicator, an empty EAN and no other EAN, no FCP
// or returned-IPI totals, the receipts' own values without change, and the
// change after "SALVAR".
TEST_F(TextoCupom, TheNfceTextOfLayout310) {
    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '3.10', VERSAO_XML_NFCE = '3.10'");
    f->abrirParametrosNFCe(1, 3);
    const std::string t = Texto(teNFCE);
    EXPECT_EQ(Campo(t, "VERSAO_A02"), "3.10");
    EXPECT_EQ(Campo(t, "INDPAG_B05"), "0");
    for (const char* fora : {"VFCP_W04H", "VFCPST_W06A", "VIPIDEVOL_W12A", "CEANTRIB_I12",
                             "VTROCO_YA09", "DEMI_B09"})
        EXPECT_EQ(Campo(t, fora), "<none>") << fora;
    EXPECT_EQ(Campo(t, "CEAN_I03"), "") << "the first item's EAN line holds an empty value";
    EXPECT_TRUE(Tem(t, "VPAG_YA03=20.00"));
    const auto l = Linhas(t);
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "SALVAR");
    EXPECT_EQ(l.back(), "VALORTROCO=2.50");
}

// The NF-e of a coupon: its own prefix, series and number, the printed
// DANFE, no printer line; payment groups only with layout 4.00.
TEST_F(TextoCupom, TheNfeOfACouponTakesItsPrefixSeriesAndPaymentsOnlyOn400) {
    const std::string t = Texto(TeNFE);
    EXPECT_EQ(Campo(t, "ID_A03"), "NFE35261212345678000190650010000001011100000109");
    EXPECT_EQ(chave, "35261212345678000190650010000001011100000109");
    EXPECT_EQ(Campo(t, "SERIE_B07"), "2");
    EXPECT_EQ(Campo(t, "NNF_B08"), "501");
    EXPECT_EQ(Campo(t, "TPIMP_B21"), "1");
    EXPECT_EQ(Campo(t, "INDIEDEST_E16A"), "9") << "a natural person";
    EXPECT_TRUE(Tem(t, "INCLUIRPARTE=YA"));
    EXPECT_FALSE(Tem(t, "Impressora=CAIXA01"));

    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '3.10'");
    f->abrirParametrosNFCe(1, 3);
    const std::string v310 = Texto(TeNFE);
    EXPECT_FALSE(Tem(v310, "INCLUIRPARTE=YA"));
    EXPECT_EQ(Campo(v310, "INDPAG_B05"), "0");
    EXPECT_EQ(Linhas(v310).back(), "VALORTROCO=2.50");
}

// Who the recipient is: the anonymous consumer (no document at all too)
// has no recipient lines; a rural property's CNPJ and address replace the
// customer's; homologation names the document's kind.
TEST_F(TextoCupom, TheRecipientByConsumerPropertyAndEnvironment) {
    const char* const destinatario[] = {"CNPJ_E02", "CPF_E03", "XNOME_E04", "XLGR_E06", "NRO_E07", "XBAIRRO_E09",
                                        "CMUN_E10", "XMUN_E11", "UF_E12", "CEP_E13", "CPAIS_E14", "XPAIS_E15",
                                        "FONE_E16", "INDIEDEST_E16A"};
    for (const char* cpf : {"'00000000000'", "NULL"}) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET CPF = ") + cpf + " WHERE ID_CUPOM = 7101");
        const std::string t = Texto(teNFCE);
        for (const char* id : destinatario) EXPECT_EQ(Campo(t, id), "<none>") << cpf << " " << id;
    }

    erp.Exec("UPDATE KORVA_PDV.CUPOM SET CPF = '12345678909', ID_PROPRIEDADE_RURAL = 4 WHERE ID_CUPOM = 7101");
    const std::string rural = Texto(teNFCE);
    EXPECT_EQ(Campo(rural, "CNPJ_E02"), "98765432000110");
    EXPECT_EQ(Campo(rural, "CPF_E03"), "<none>");
    EXPECT_EQ(Campo(rural, "XLGR_E06"), "ESTRADA VICINAL KM 12");
    EXPECT_EQ(Campo(rural, "NRO_E07"), "0");
    EXPECT_EQ(Campo(rural, "XMUN_E11"), "Sao Jose Do Rio Preto");
    EXPECT_EQ(Campo(rural, "CMUN_E10"), "3549805");
    EXPECT_EQ(Campo(rural, "CEP_E13"), "15010000");
    EXPECT_EQ(Campo(rural, "FONE_E16"), "01732221111");
    EXPECT_EQ(Campo(rural, "XNOME_E04"), "JOAO DA SILVA");

    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2");
    const std::string nfce = Texto(teNFCE), nfe = Texto(TeNFE);
    EXPECT_EQ(Campo(nfce, "TPAMB_B24"), "2");
    EXPECT_EQ(Campo(nfce, "XNOME_E04"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(Campo(nfe, "XNOME_E04"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_TRUE(Tem(nfce, "XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_TRUE(Tem(nfce, "XPROD_I04=LINGUICA TOSCANA")) << "only the first item the point of sale took";
}

// The register keeps names and streets longer than the layout's 60
// characters: the issuer's, the customer's and the rural property's go out
// as their first 60, and so does the issuer's town, which the official
// schema accepts.
TEST_F(TextoCupom, LongNamesAndStreetsGoOutAsTheLayoutsFirst60Characters) {
    const std::string nome = "COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO OESTE DO PARANA LTDA";  // 72
    const std::string rua = "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA QUADRA 1502 LOTE 12 SALA 4";  // 78
    const std::string cidade = "CURITIBA - DISTRITO INDUSTRIAL DA CIDADE INDUSTRIAL DE CURITIBA CIC";  // 67
    erp.Exec("UPDATE KORVA_PDV.EMPRESA SET RAZAO_SOCIAL = '" + nome + "', ENDERECO = '" + rua + "', CIDADE = '" +
             cidade + "'");
    erp.Exec("UPDATE KORVA_PDV.CLIENTE SET RAZAO_SOCIAL = '" + nome + "', ENDERECO = '" + rua + "'");
    erp.Exec("UPDATE KORVA_PDV.PROPRIEDADE_RURAL SET ENDERECO = '" + rua + "'");
    for (const char* propriedade : {"NULL", "4"}) {
        SCOPED_TRACE(std::string("property ") + propriedade);
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = ") + propriedade);
        const std::string t = Texto(teNFCE);
        for (const char* id : {"XNOME_C03", "XNOME_E04"}) EXPECT_EQ(Campo(t, id), nome.substr(0, 60)) << id;
        for (const char* id : {"XLGR_C06", "XLGR_E06"}) EXPECT_EQ(Campo(t, id), rua.substr(0, 60)) << id;
        EXPECT_EQ(Campo(t, "XMUN_C11"), cidade.substr(0, 60));
        try {
            EXPECT_EQ(mgrtest::Validar(XmlNFCe(t), "nfe_4.00/enviNFe_v4.00.xsd"), "");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// The recipient's indicator goes with the recipient's document: the
// anonymous consumer's rural property with a CNPJ is a recipient of its
// CNPJ and indicator alone, and a coupon that names no document has no
// recipient group; the official schema takes both.
TEST_F(TextoCupom, TheRecipientIndicatorGoesWithTheRecipientsDocument) {
    const struct {
        const char* cpf;
        const char* propriedade;
        const char* destinatario;
    } casos[] = {
        {"'00000000000'", "NULL", ""},
        {"NULL", "NULL", ""},
        {"'00000000000'", "4", "<dest><CNPJ>98765432000110</CNPJ><indIEDest>9</indIEDest></dest>"},
        {"NULL", "4", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("CPF ") + c.cpf + ", property " + c.propriedade);
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET CPF = ") + c.cpf + ", ID_PROPRIEDADE_RURAL = " +
                 c.propriedade + " WHERE ID_CUPOM = 7101");
        const std::string t = Texto(teNFCE);
        const bool com = *c.destinatario != '\0';
        EXPECT_EQ(Campo(t, "CNPJ_E02"), com ? "98765432000110" : "<none>");
        EXPECT_EQ(Campo(t, "INDIEDEST_E16A"), com ? "9" : "<none>");
        try {
            const std::string xml = XmlNFCe(t);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            const size_t i = xml.find("<dest>");
            EXPECT_EQ(i == std::string::npos ? "" : xml.substr(i, xml.find("</dest>", i) + 7 - i), c.destinatario);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// PIS and COFINS charged by quantity carry the weight sold with the four
// decimals of a quantity, the same in both groups, and the tax per unit, so
// that the weight times it gives the tax.
TEST_F(TextoCupom, TaxByQuantityCarriesTheWeightWithFourDecimals) {
    const struct {
        const char* item;
        std::vector<std::string> linhas;
    } casos[] = {
        {"QUANTIDADE = 1.235, PIS_VALOR = 0.12, COFINS_VALOR = 0.56",
         {"QCOM_I10=1.2350", "QBCPROD_Q10=1.2350", "QBCPROD_S09=1.2350", "VPIS_Q09=0.12", "VALIQPROD_Q11=0.0972",
          "VCOFINS_S11=0.56", "VALIQPROD_S10=0.4534"}},
        {"QUANTIDADE = 10, PIS_VALOR = 0.65, COFINS_VALOR = 3",
         {"QBCPROD_Q10=10.0000", "VPIS_Q09=0.65", "VALIQPROD_Q11=0.0650", "QBCPROD_S09=10.0000",
          "VCOFINS_S11=3.00", "VALIQPROD_S10=0.3000"}},
    };
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET PIS_CST = '03', COFINS_CST = '03', ") + c.item +
                 " WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(teNFCE);
        for (const auto& linha : c.linhas) EXPECT_TRUE(Tem(t, linha)) << c.item << ": " << linha << "\n" << t;
    }
}

// PIS and COFINS of CST 05 (by substitution) are a non-taxed group of the
// layout, with the CST alone: a base, rate and value stored on the item stay
// out of the text, as they do for 04; CST 01 carries all three.
TEST_F(TextoCupom, PisAndCofinsOfCst05CarryTheirCstAlone) {
    const std::vector<std::string> tributos = {"VBC_Q07=74.88", "PPIS_Q08=0.65", "VPIS_Q09=0.49",
                                               "VBC_S07=74.88", "PCOFINS_S08=3.00", "VCOFINS_S11=2.25"};
    const struct {
        const char* cst;
        bool tributado;
    } casos[] = {{"05", false}, {"04", false}, {"01", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("CST ") + c.cst);
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET PIS_CST = '") + c.cst + "', COFINS_CST = '" + c.cst +
                 "', PIS_BASE_CALCULO = 74.88, PIS_ALIQUOTA = 0.65, PIS_VALOR = 0.49, COFINS_BASE_CALCULO = 74.88, "
                 "COFINS_ALIQUOTA = 3, COFINS_VALOR = 2.25 WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(teNFCE);
        EXPECT_TRUE(Tem(t, std::string("CST_Q06=") + c.cst));
        EXPECT_TRUE(Tem(t, std::string("CST_S06=") + c.cst));
        std::vector<std::string> linhas;
        for (const auto& l : Linhas(t))
            for (const char* id : {"VBC_Q07=", "PPIS_Q08=", "VPIS_Q09=", "VBC_S07=", "PCOFINS_S08=", "VCOFINS_S11="})
                if (l.rfind(id, 0) == 0) linhas.push_back(l);
        EXPECT_EQ(linhas, c.tributado ? tributos : std::vector<std::string>{});
        // The totals hold the PIS and COFINS the items write, no other, or
        // the authority finds them apart from the items' (602 and 603).
        for (const std::string& texto : {t, Texto(TeNFE)}) {
            EXPECT_EQ(Campo(texto, "VPIS_W13"), c.tributado ? "0.49" : "0.00");
            EXPECT_EQ(Campo(texto, "VCOFINS_W14"), c.tributado ? "2.25" : "0.00");
        }
        try {
            EXPECT_EQ(mgrtest::Validar(XmlNFCe(t), "nfe_4.00/enviNFe_v4.00.xsd"), "");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// A relieved ICMS is one above 0 and goes with its reason, in the groups of
// the layout that hold the two (not the deferral group of CST 51, nor a
// group without a relief, whatever the benefit code); a relief without its
// reason stops the text naming the item.
TEST_F(TextoCupom, TheRelievedIcmsGoesWithItsReasonOnlyWhereTheGroupHoldsThem) {
    const struct {
        const char* item;
        const char* valor;
        const char* motivo;
        const char* grupo;
    } casos[] = {
        {"ICMS_CST = '020', ICMS_ALIQUOTA_REDUCAO = 10, VALOR_DESONERACAO_BENEFICIO = 5", "5.00", "3",
         "<pICMS>18.00</pICMS><vICMS>12.13</vICMS><vICMSDeson>5.00</vICMSDeson><motDesICMS>3</motDesICMS></ICMS20>"},
        {"ICMS_CST = '040', VALOR_DESONERACAO_BENEFICIO = 5", "5.00", "3",
         "<CST>40</CST><vICMSDeson>5.00</vICMSDeson><motDesICMS>3</motDesICMS></ICMS40>"},
        {"ICMS_CST = '040', VALOR_DESONERACAO_BENEFICIO = 0", "<none>", "<none>", "<CST>40</CST></ICMS40>"},
        {"ICMS_CST = '051', VALOR_DESONERACAO_BENEFICIO = 5", "<none>", "<none>", "<ICMS51>"},
        {"ICMS_CST = '000', VALOR_DESONERACAO_BENEFICIO = 5, CODIGO_BENEFICIO_ICMS = 'SP810001'", "<none>", "<none>",
         "<vICMS>12.13</vICMS></ICMS00>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_MODALIDADE = 3, ICMS_BASE_CALCULO = 67.39, ICMS_ALIQUOTA = 18, "
                 "ICMS_VALOR = 12.13, ICMS_ALIQUOTA_REDUCAO = NULL, CODIGO_BENEFICIO_ICMS = NULL WHERE "
                 "ID_CUPOM_ITEM = 11");
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ") + c.item + " WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(teNFCE);
        EXPECT_EQ(Campo(t, "VICMSDESON_N28A"), c.valor);
        EXPECT_EQ(Campo(t, "MOTDESICMS_N28"), c.motivo);
        try {
            const std::string xml = XmlNFCe(t);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            EXPECT_NE(ItemXml(xml, 1).find(c.grupo), std::string::npos) << ItemXml(xml, 1);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }

    erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_CST = '020', ICMS_MODALIDADE = NULL, ICMS_ALIQUOTA_REDUCAO = 10, "
             "VALOR_DESONERACAO_BENEFICIO = 5, CODIGO_BENEFICIO_ICMS = NULL WHERE ID_CUPOM_ITEM = 11");
    try {
        Texto(teNFCE);
        ADD_FAILURE() << "a relief without its reason";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Atenção! O item 1 tem ICMS desonerado sem o motivo da desoneração!");
    }
}

// The relieved ICMS of the totals, in the header's line and the totals'
// line alike, is what the items write: a CST 060 item's relief (never
// written) and a relief the item's group does not hold stay out, as does
// every relief of the layouts 3.xx, whose items write none.
TEST_F(TextoCupom, TheRelievedIcmsTotalIsWhatTheItemsWrite) {
    const struct {
        const char* versao;
        const char* item;
        const char* escrito;
        std::vector<std::string> totais;
    } casos[] = {
        {"4.00", "ICMS_CST = '040', VALOR_DESONERACAO_BENEFICIO = 5", "5.00",
         {"VICMSDESON_W04A=5.00", "VICMSDESON_W04A=5.00"}},
        {"4.00", "ICMS_CST = '051', VALOR_DESONERACAO_BENEFICIO = 5", "<none>",
         {"VICMSDESON_W04A=0.00", "VICMSDESON_W04A=0.00"}},
        {"4.00", "ICMS_CST = '000', VALOR_DESONERACAO_BENEFICIO = 5, CODIGO_BENEFICIO_ICMS = 'SP810001'", "<none>",
         {"VICMSDESON_W04A=0.00", "VICMSDESON_W04A=0.00"}},
        {"3.10", "ICMS_CST = '040', VALOR_DESONERACAO_BENEFICIO = 5", "<none>", {"VICMSDESON_W04A=0.00"}},
    };
    erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET VALOR_DESONERACAO_BENEFICIO = 3 WHERE ID_CUPOM_ITEM = 12");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + ": " + c.item);
        erp.Exec(std::string("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '") + c.versao + "', VERSAO_XML_NFCE = '" +
                 c.versao + "'");
        f->abrirParametrosNFCe(1, 3);
        erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_MODALIDADE = 3, ICMS_BASE_CALCULO = 67.39, ICMS_ALIQUOTA = 18, "
                 "ICMS_VALOR = 12.13, CODIGO_BENEFICIO_ICMS = NULL WHERE ID_CUPOM_ITEM = 11");
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ") + c.item + " WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(teNFCE);
        EXPECT_EQ(Campo(t, "VICMSDESON_N28A"), c.escrito);
        std::vector<std::string> totais;
        for (const auto& l : Linhas(t))
            if (l.rfind("VICMSDESON_W04A=", 0) == 0) totais.push_back(l);
        EXPECT_EQ(totais, c.totais);
        if (std::string(c.versao) != "4.00") continue;
        try {
            const std::string xml = XmlNFCe(t);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            // The total the authority checks against the items' reliefs.
            const size_t total = xml.find("<vICMSDeson>", xml.find("<ICMSTot>"));
            ASSERT_NE(total, std::string::npos) << xml;
            EXPECT_EQ(xml.substr(total + 12, xml.find('<', total + 12) - total - 12), c.totais.back().substr(16));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// The unit price keeps the decimals it has, so that the quantity times it
// gives the item's value; a price of two decimals stays as it was.
TEST_F(TextoCupom, TheUnitPriceKeepsItsDecimals) {
    const struct {
        const char* item;
        const char* preco;
    } casos[] = {
        {"QUANTIDADE = 25, VALOR_UNITARIO = 39.899, VALOR_BRUTO = 997.48, VALOR_TOTAL = 997.48", "39.899"},
        {"QUANTIDADE = 1.25, VALOR_UNITARIO = 59.9, VALOR_BRUTO = 74.88, VALOR_TOTAL = 74.88", "59.90"},
    };
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ") + c.item + " WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(teNFCE);
        EXPECT_EQ(Campo(t, "VUNCOM_I10A"), c.preco) << c.item;
        EXPECT_EQ(Campo(t, "VUNTRIB_I14A"), c.preco) << c.item;
        try {
            EXPECT_EQ(mgrtest::Validar(XmlNFCe(t), "nfe_4.00/enviNFe_v4.00.xsd"), "") << c.item;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.item << ": " << e.what() << "\n" << t;
        }
    }
}

// The substitution totals sum what the items write: a CST 090 item writes
// no substitution, so its base and value stay out of the totals and of the
// note's total; a CST 010 item's go into both.
TEST_F(TextoCupom, TheSubstitutionTotalsAreThoseOfTheItems) {
    const struct {
        const char* cst;
        const char* base;
        const char* valor;
        const char* total;
    } casos[] = {
        {"090", "<none>", "<none>", "113.88"},
        {"010", "60.00", "2.00", "115.88"},
    };
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_CST = '") + c.cst +
                 "', ICMS_ST_BASE_CALCULO = 60, ICMS_ST_VALOR = 2 WHERE ID_CUPOM_ITEM = 12");
        const std::string t = Texto(teNFCE);
        EXPECT_EQ(Campo(t, "VBCST_N21"), c.base) << c.cst;
        EXPECT_EQ(Campo(t, "VICMSST_N23"), c.valor) << c.cst;
        const bool escrito = std::string(c.base) != "<none>";
        EXPECT_EQ(Campo(t, "VBCST_W05"), escrito ? c.base : "0.00") << c.cst;
        EXPECT_EQ(Campo(t, "VST_W06"), escrito ? c.valor : "0.00") << c.cst;
        EXPECT_EQ(Campo(t, "VNF_W16"), c.total) << c.cst;
    }
}

// Two cash receipts: the change goes onto the first alone and is written
// once, so what was tendered less the change is the note's total.
TEST_F(TextoCupom, TheChangeGoesOnceOntoTheFirstCashReceipt) {
    erp.Script("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET VALOR = 8 WHERE ID_CUPOM_RECEBIMENTO = 21;"
               "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) "
               "VALUES (23, 7101, 1, 12)");
    const std::string t = Texto(teNFCE);
    std::vector<std::string> pagamentos;
    for (const auto& l : Linhas(t))
        if (l.rfind("VPAG_YA03=", 0) == 0 || l.rfind("VTROCO_YA09=", 0) == 0) pagamentos.push_back(l);
    EXPECT_EQ(pagamentos, (std::vector<std::string>{"VPAG_YA03=93.88", "VPAG_YA03=10.50", "VTROCO_YA09=2.50",
                                                    "VPAG_YA03=12.00"}));
    try {
        const std::string xml = XmlNFCe(t);
        EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
        EXPECT_NE(xml.find("<vTroco>2.50</vTroco></pag>"), std::string::npos) << xml;
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << t;
    }
}

// The ICMS base's mode is the item's modality, whatever the goods' origin:
// an origin of 5 to 8 is no mode the layout knows.
TEST_F(TextoCupom, TheIcmsBaseModeIsTheItemsModalityNotItsOrigin) {
    const struct {
        int origem, modalidade;
    } casos[] = {{0, 3}, {5, 3}, {8, 3}, {2, 0}};
    for (const auto& c : casos) {
        const std::string origem = std::to_string(c.origem), modalidade = std::to_string(c.modalidade);
        SCOPED_TRACE("origin " + origem + ", modality " + modalidade);
        erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_CST = '000', ORIGEM = " + origem + ", ICMS_MODALIDADE = " +
                 modalidade + ", ICMS_BASE_CALCULO = 74.88, ICMS_ALIQUOTA = 18, ICMS_VALOR = 13.48 "
                 "WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(teNFCE);
        EXPECT_EQ(Campo(t, "ORIG_N11"), origem);
        EXPECT_EQ(Campo(t, "MODBC_N13"), modalidade);
        try {
            const std::string xml = XmlNFCe(t);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            EXPECT_NE(xml.find("<ICMS00><orig>" + origem + "</orig><CST>00</CST><modBC>" + modalidade + "</modBC>"),
                      std::string::npos)
                << xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// The IPI of a coupon sent as NF-e goes with its code, base, rate and value
// for an item that carries IPI, and not at all for one without: a group
// without its code is none the layout accepts. An NFC-e carries no IPI.
TEST_F(TextoCupom, TheIpiGroupOfACouponsNfeIsWholeOrAbsent) {
    const std::vector<std::string> ipi = {"CENQ_O06=999", "CST_O09=50", "VBC_O10=74.88", "PIPI_O13=6.5000",
                                          "VIPI_O14=4.87"};
    const struct {
        const char* tipoNota;
        const char* item;
        bool comIpi;
    } casos[] = {
        {"NFE", "IPI_CST = '050', IPI_BASE_CALCULO = 74.88, IPI_ALIQUOTA = 6.5, IPI_VALOR = 4.87", true},
        {"NFE", "IPI_CST = '050', IPI_BASE_CALCULO = 0, IPI_ALIQUOTA = 0, IPI_VALOR = 0", false},
        {"NFE", "IPI_CST = NULL, IPI_BASE_CALCULO = NULL, IPI_ALIQUOTA = NULL, IPI_VALOR = NULL", false},
        {"NFCE", "IPI_CST = '050', IPI_BASE_CALCULO = 74.88, IPI_ALIQUOTA = 10, IPI_VALOR = 7.49", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipoNota) + ": " + c.item);
        // The NF-e's series and number those of its key.
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET TIPO_NOTA = '") + c.tipoNota +
                 "', SERIE_NFE = 1, NUMERO_DOCUMENTO = 101 WHERE ID_CUPOM = 7101");
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ") + c.item + " WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(std::string(c.tipoNota) == "NFE" ? TeNFE : teNFCE);
        std::vector<std::string> linhas;
        for (const auto& l : Linhas(t))
            for (const char* id : {"CENQ_O06=", "CST_O09=", "VBC_O10=", "PIPI_O13=", "VIPI_O14="})
                if (l.rfind(id, 0) == 0) linhas.push_back(l);
        EXPECT_EQ(linhas, c.comIpi ? ipi : std::vector<std::string>{});
        try {
            const std::string xml = XmlNFCe(rtl::StringReplace(t, "ID_A03=NFE", "ID_A03=NFCE", 0));
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            EXPECT_EQ(xml.find("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>74.88</vBC><pIPI>6.5000</pIPI>"
                               "<vIPI>4.87</vIPI></IPITrib></IPI>") != std::string::npos,
                      c.comIpi)
                << xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// An item of CST 900 puts the ICMS base of a simplified-regime company in
// the totals; the item writes its base, rate and value, and the credit at
// the decimals the schema takes.
TEST_F(TextoCupom, AnItemOfCst900OpensTheTotalsWithTheFlag) {
    EXPECT_EQ(Campo(Texto(teNFCE), "VBC_W03"), "0.00");
    erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_CST = '900', ICMS_MODALIDADE = 3, ICMS_BASE_CALCULO = 74.88, "
             "ICMS_ALIQUOTA = 2.5, ICMS_VALOR = 1.9, ICMS_ST_BASE_CALCULO = 0, ICMS_ST_VALOR = 0 "
             "WHERE ID_CUPOM_ITEM = 11");
    const std::string t = Texto(teNFCE);
    EXPECT_EQ(Campo(t, "VBC_W03"), "74.88");
    EXPECT_EQ(Campo(t, "VICMS_W04"), "1.90");
    EXPECT_EQ(Campo(t, "CSOSN_N12A"), "900");
    EXPECT_EQ(Campo(t, "PICMS_N16"), "2.50");
    EXPECT_EQ(Campo(t, "PCREDSN_N29"), "2.5000");
    EXPECT_EQ(Campo(t, "VCREDICMSSN_N30"), "1.90");
    try {
        EXPECT_EQ(mgrtest::Validar(XmlNFCe(t), "nfe_4.00/enviNFe_v4.00.xsd"), "");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << t;
    }
}

// The simplified regime's credit: code 101 requires it, 0 included, on the
// NFC-e as on the coupon's NF-e; code 900 writes rate and value as a pair,
// or neither when both are 0.
TEST_F(TextoCupom, TheSimplifiedRegimesCreditGoesWhereItsGroupRequiresIt) {
    const struct {
        TTipoEnvioNFCe tipo;
        const char* cst;
        const char* aliquota;
        const char* valor;
        const char* pCredSN;
        const char* vCredICMSSN;
    } casos[] = {
        {TeNFE, "101", "0", "0", "0.0000", "0.00"},
        {teNFCE, "101", "1.25", "0.94", "1.2500", "0.94"},
        {TeNFE, "101", "NULL", "NULL", "0.0000", "0.00"},
        {teNFCE, "900", "0", "0", "<none>", "<none>"},
        {teNFCE, "900", "0", "0.5", "0.0000", "0.50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cst) + " " + c.aliquota + " " + c.valor + (c.tipo == TeNFE ? " NF-e" : " NFC-e"));
        const bool nfe = c.tipo == TeNFE;
        // The NF-e's series and number those of its key.
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET TIPO_NOTA = '") + (nfe ? "NFE" : "NFCE") +
                 "', SERIE_NFE = 1, NUMERO_DOCUMENTO = 101 WHERE ID_CUPOM = 7101");
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_CST = '") + c.cst +
                 "', ICMS_MODALIDADE = 3, ICMS_BASE_CALCULO = 74.88, ICMS_ST_BASE_CALCULO = 0, ICMS_ST_VALOR = 0, "
                 "ICMS_ALIQUOTA = " + c.aliquota + ", ICMS_VALOR = " + c.valor + " WHERE ID_CUPOM_ITEM = 11");
        const std::string t = Texto(c.tipo);
        EXPECT_EQ(Campo(t, "PCREDSN_N29"), c.pCredSN);
        EXPECT_EQ(Campo(t, "VCREDICMSSN_N30"), c.vCredICMSSN);
        try {
            EXPECT_EQ(mgrtest::Validar(XmlNFCe(rtl::StringReplace(t, "ID_A03=NFE", "ID_A03=NFCE", 0)),
                                       "nfe_4.00/enviNFe_v4.00.xsd"),
                      "");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// A coupon sent in contingency carries when its point of sale entered it and
// why, as the authority requires of those types: an NFC-e offline, the
// coupon's NF-e in FS-DA. Without a stored moment (or with one after the
// coupon) the coupon's own emission stands for it, without a reason the
// point of sale's default one. In normal emission neither goes.
TEST_F(TextoCupom, ACouponInContingencyCarriesTheMomentAndReasonOfItsPointOfSale) {
    const struct {
        int codigo;
        TTipoEnvioNFCe tipo;
        const char* motivo;
        rtl::TDateTime data;
        const char* dhCont;
        const char* xJust;
    } casos[] = {
        {9, teNFCE, "Queda do link de internet da loja", rtl::EncodeDateTime(2026, 12, 15, 9, 50, 0, 0),
         "2026-12-15T09:50:00-03:00", "Queda do link de internet da loja"},
        {5, TeNFE, "", rtl::TDateTime(0), "2026-12-15T10:20:30-03:00",
         "Contingência OFFLINE configurada automaticamente pelo sistema"},
        // The point of sale went into contingency again after the coupon: its
        // contingency began no later than its own emission.
        {9, teNFCE, "Queda do link de internet da loja", rtl::EncodeDateTime(2026, 12, 15, 11, 0, 0, 0),
         "2026-12-15T10:20:30-03:00", "Queda do link de internet da loja"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const bool nfe = c.tipo == TeNFE;
        // The key of a coupon numbered in contingency says so.
        const std::string modelo = nfe ? "55" : "65";
        const std::string chave43 =
            "35261212345678000190" + modelo + "001000000101" + std::to_string(c.codigo) + "10000010";
        erp.Exec("UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_PDV = 3, TIPO_EMISSAO_NFCE = " + std::to_string(c.codigo) +
                 ", CHAVE_ACESSO = '" + chave43 + std::to_string(edoc::DigitoChave(chave43)) + "', TIPO_NOTA = '" +
                 (nfe ? "NFE" : "NFCE") + "', CODIGO_MODELO_DOCUMENTO = '" + modelo +
                 "', SERIE_NFE = 1, NUMERO_DOCUMENTO = 101 WHERE ID_CUPOM = 7101");
        f->AtualizarTipoEmissaoPDVs(std::to_string(c.codigo), tcBDE, 1, c.motivo, c.data);
        const std::string t = Texto(c.tipo);
        EXPECT_EQ(Campo(t, "TPEMIS_B22"), std::to_string(c.codigo));
        EXPECT_EQ(Campo(t, "DHCONT_B28"), c.dhCont);
        EXPECT_EQ(Campo(t, "XJUST_B29"), c.xJust);
        try {
            const std::string xml = XmlNFCe(rtl::StringReplace(t, "ID_A03=NFE", "ID_A03=NFCE", 0), nfe);
            if (nfe) {
                EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            }
            EXPECT_NE(xml.find(std::string("<verProc>0</verProc><dhCont>") + c.dhCont + "</dhCont><xJust>" + c.xJust +
                               "</xJust>"),
                      std::string::npos)
                << xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = 1 WHERE ID_CUPOM = 7101");
    const std::string normal = Texto(teNFCE);
    EXPECT_EQ(Campo(normal, "DHCONT_B28") + Campo(normal, "XJUST_B29"), "<none><none>");
}

// Payment code 17 before the technical note's date stops the text with the
// red line; from that date on the code is written.
TEST_F(TextoCupom, PaymentCode17WaitsForTheTechnicalNote) {
    erp.Script("DELETE FROM KORVA_PDV.TEF_OPERACAO;"
               "UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 3, ORIGEM = NULL");
    Vigencia("1", "01/01/2099");
    // The label's environment, or production when neither the label nor the
    // server tells one.
    for (const auto& [rotulo, ambiente] : {std::pair{"Produção", "Produção"}, std::pair{"", "P"}}) {
        f->lblAmbiente->SetCaption(rotulo);
        f->RichProgresso->Lines.Clear();
        EXPECT_THROW(Texto(teNFCE), rtl::EAbort);
        EXPECT_NE(f->RichProgresso->Lines.Text().find(
                      "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
                      "01/01/2099 para o ambiente de " + std::string(ambiente) + "."),
                  std::string::npos)
            << f->RichProgresso->Lines.Text();
    }
    f->lblAmbiente->SetCaption("Produção");

    erp.Exec("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/04/2021', 'DD/MM/YYYY')");
    const std::string t = Texto(teNFCE);
    EXPECT_TRUE(Tem(t, "TPAG_YA02=17"));
    EXPECT_EQ(Linhas(t).back(), "SALVAR");
}

// A receipt of code 99 names its means as the service demands once the
// technical note applies: the coupon's description, else the payment form's,
// else the code's own name; another code keeps the form's.
TEST_F(TextoCupom, PaymentCode99AlwaysGoesWithADescription) {
    erp.Script("INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
               "TIPO_PAGAMENTO) VALUES (4, 'CONVENIO', '99', 1, 1);"
               "DELETE FROM KORVA_PDV.TEF_OPERACAO;"
               "UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 4, ORIGEM = NULL");
    Vigencia("1.20", "01/04/2021");
    const struct {
        const char* cupom;
        const char* forma;
        const char* xPag;
    } casos[] = {
        {"NULL", "NULL", "Outros"},
        {"NULL", "'CONVENIO EMPRESA'", "CONVENIO EMPRESA"},
        {"'VALE REFEICAO'", "'CONVENIO EMPRESA'", "VALE REFEICAO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.xPag);
        erp.Script(std::string("UPDATE KORVA_PDV.CUPOM SET DESC_MEIO_PAGAMENTO_SEFAZ = ") + c.cupom +
                   ";UPDATE KORVA_PDV.FORMA_PAGAMENTO SET DESC_MEIO_PAGAMENTO_SEFAZ = " + c.forma +
                   " WHERE ID_FORMA_PAGAMENTO = 4");
        const std::string t = Texto(teNFCE);
        EXPECT_TRUE(Tem(t, "TPAG_YA02=99")) << t;
        EXPECT_EQ(Campo(t, "XPAG_YA02A"), c.xPag) << t;
    }
}

// The intermediary of the coupon's order category: its indicator and group
// once the note applies; before it the indicator line goes and no group.
TEST_F(TextoCupom, TheIntermediaryFollowsTheTechnicalNote) {
    erp.Script("INSERT INTO KORVA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CNPJ_INTERMEDIADOR, "
               "IDENTIFICACAO_PERFIL, UTILIZA_INTERMEDIADOR) VALUES (8, '03007331000141', 'LOJA-42', 1);"
               "UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 8, EMAIL = 'joao@exemplo.com.br'");
    Vigencia("1.10", "01/04/2021");
    Vigencia("1", "01/04/2021");
    const std::string t = Texto(teNFCE);
    EXPECT_EQ(Campo(t, "INDINTERMED_B25C"), "1");
    EXPECT_EQ(Campo(t, "CNPJ_YA05"), "03007331000141");
    const auto l = Linhas(t);
    const std::vector<std::string> fim(l.end() - 10, l.end());
    EXPECT_EQ(fim, (std::vector<std::string>{"INCLUIRPARTE=YB", "CNPJ_YB02=03007331000141",
                                             "IDCADINTTRAN_YB03=LOJA-42", "SALVARPARTE=YB", "Impressora=CAIXA01",
                                             "EmailDestinatario=joao@exemplo.com.br",
                                             "Assunto= Você recebeu uma NFC-e!",
                                             "Texto=Segue em anexo o XML e o PDF da NFC-e", "AnexaPDF=1", "SALVAR"}));

    erp.Exec("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY') "
             "WHERE VERSAO = 1");
    const std::string antes = Texto(teNFCE);
    EXPECT_EQ(Campo(antes, "INDINTERMED_B25C"), "<none>");
    EXPECT_FALSE(Tem(antes, "INCLUIRPARTE=YB"));
    EXPECT_EQ(Campo(antes, "CNPJ_YA05"), "01425787000104") << "the card operator's again";
}

// A terminal receipt without its operator: the CNPJ of the network's
// operator named like the card's administrator, else of the network's
// latest operator; the brand by the administrator's name.
TEST_F(TextoCupom, TheCardOperatorIsFoundByItsNetworkAndName) {
    erp.Script("INSERT INTO KORVA_PDV.ENTIDADE (ID_ENTIDADE, CPF_CNPJ) VALUES (6, '33.333.333/0001-91');"
               "INSERT INTO KORVA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, ID_ENTIDADE) "
               "VALUES (2, 'Visa Debito', 'REDE', 6);"
               "UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET ID_CARTAO_OPERADORA = NULL, NOME_ADM_CARTAO = 'Mastercard' "
               "WHERE ID_CUPOM_RECEBIMENTO = 22");
    const std::string t = Texto(teNFCE);
    EXPECT_EQ(Campo(t, "CNPJ_YA05"), "01425787000104");
    EXPECT_EQ(Campo(t, "TBAND_YA06"), "02");
    erp.Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET NOME_ADM_CARTAO = 'Elo' WHERE ID_CUPOM_RECEBIMENTO = 22");
    const std::string outra = Texto(teNFCE);
    EXPECT_EQ(Campo(outra, "CNPJ_YA05"), "33333333000191") << "the network's latest operator";
    EXPECT_EQ(Campo(outra, "TBAND_YA06"), "06");
}

// A card receipt typed by hand is a card group that is not integrated,
// whatever the card: a meal voucher's receipt carries tpIntegra 2 with its
// operator, brand and authorisation as a credit card's does, so the schema
// takes it; a voucher that is no card has no card group.
TEST_F(TextoCupom, AManualCardReceiptIsACardGroupNotIntegrated) {
    erp.Script("INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
               "TIPO_PAGAMENTO) VALUES (4, 'VALE REFEICAO CARTAO', '10', 1, 3);"
               "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO, "
               "TIPO_PAGAMENTO) VALUES (5, 'VALE REFEICAO PAPEL', '10', 1, 1);"
               "INSERT INTO KORVA_PDV.ENTIDADE (ID_ENTIDADE, CPF_CNPJ) VALUES (6, '04.740.876/0001-25');"
               "INSERT INTO KORVA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, ID_ENTIDADE) "
               "VALUES (3, 'SODEXO REFEICAO', 'SODEXO', 6);"
               "DELETE FROM KORVA_PDV.TEF_OPERACAO");
    const std::vector<std::string> vale = {"TPAG_YA02=10", "VPAG_YA03=93.88", "TPINTEGRA_YA04A=2",
                                           "CNPJ_YA05=04740876000125", "TBAND_YA06=23", "CAUT_YA07=A1B2C3"};
    const std::vector<std::string> credito = {"TPAG_YA02=03", "VPAG_YA03=93.88", "TPINTEGRA_YA04A=2",
                                              "CNPJ_YA05=01425787000104", "TBAND_YA06=02", "CAUT_YA07=A1B2C3"};
    const struct {
        int forma, operadora;
        std::vector<std::string> grupo;
    } casos[] = {
        {4, 3, vale},
        {2, 1, credito},
        {5, 3, {"TPAG_YA02=10", "VPAG_YA03=93.88"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        erp.Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET ORIGEM = 'M', ID_FORMA_PAGAMENTO = " +
                 std::to_string(c.forma) + ", ID_CARTAO_OPERADORA = " + std::to_string(c.operadora) +
                 " WHERE ID_CUPOM_RECEBIMENTO = 22");
        const std::string t = Texto(teNFCE);
        // The group of the receipt: the lines from its code to its end.
        std::vector<std::string> grupo;
        bool dentro = false;
        for (const auto& l : Linhas(t)) {
            if (l == c.grupo.front()) dentro = true;
            if (dentro && l == "SALVARPARTE=YA") break;
            if (dentro) grupo.push_back(l);
        }
        EXPECT_EQ(grupo, c.grupo);
        try {
            const std::string xml = XmlNFCe(t);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            EXPECT_EQ(xml.find("<card>") != std::string::npos, c.grupo.size() > 2) << xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t;
        }
    }
}

// The settings of the point of sale given, or of the company's first for 0;
// a point of sale without its own contingency type or reason takes 9 and
// the automatic reason.
TEST_F(TextoCupom, TheSettingsOfThePointOfSaleWithTheirContingencyDefaults) {
    erp.Exec("INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO, "
             "TIPO_EMISSAO_CONTINGENCIA, CONTINGENCIA_MOTIVO) VALUES (5, 1, 1, 'L', 5, 'Queda do link')");
    db::TQuery& q = *f->Q_Parametros_NFCe_DBE;
    f->abrirParametrosNFCe(1, 0);
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PDV").AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("TIPO_EMISSAO_CONTINGENCIA").AsInteger(), 9);
    EXPECT_EQ(q.FieldByName("CONTINGENCIA_MOTIVO").AsString(),
              "Contingência OFFLINE configurada automaticamente pelo sistema");
    EXPECT_EQ(q.FieldByName("CNPJ").AsString(), "12345678000190");
    EXPECT_EQ(q.FieldByName("SERIE_NFE").AsInteger(), 2);
    f->abrirParametrosNFCe(1, 5);
    EXPECT_EQ(q.FieldByName("FORMA_IMPRESSAO").AsString(), "L");
    EXPECT_EQ(q.FieldByName("TIPO_EMISSAO_CONTINGENCIA").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("CONTINGENCIA_MOTIVO").AsString(), "Queda do link");
    EXPECT_FALSE(Tem(Texto(teNFCE), "Impressora=CAIXA01")) << "printing by the workstation";
}

// The edoc layer makes the text an NFC-e the official schema accepts, signed,
// with its intermediary group; the server reads the document-kind prefix of
// the id as the layout's "NFe".
TEST_F(TextoCupom, TheNfceTextConvertsToAnNfceTheSchemaAccepts) {
    erp.Script("INSERT INTO KORVA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CNPJ_INTERMEDIADOR, "
               "IDENTIFICACAO_PERFIL, UTILIZA_INTERMEDIADOR) VALUES (8, '03007331000141', 'LOJA-42', 1);"
               "UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 8, EMAIL = 'joao@exemplo.com.br'");
    Vigencia("1.10", "01/04/2021");
    Vigencia("1", "01/04/2021");
    const std::string texto = Texto(teNFCE);
    try {
        const std::string xml = XmlNFCe(texto);
        EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
        EXPECT_NE(xml.find("<infIntermed><CNPJ>03007331000141</CNPJ><idCadIntTran>LOJA-42</idCadIntTran>"),
                  std::string::npos);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << texto;
    }
}

// The point of sale's code of a key beginning with zeros (without a code, the
// coupon's id): the NFC-e's cNF is the key's eight digits, which the schema
// requires.
TEST_F(TextoCupom, ACodeBeginningWithZerosGoesAsTheKeysEightDigits) {
    for (long codigo : {1234567L, 42L, 0L}) {
        SCOPED_TRACE(codigo);
        const std::string chave = edoc_test::Chave("35", "2612", "12345678000190", "65", 1, 101, 1, codigo ? codigo : 7101);
        erp.Exec("UPDATE KORVA_PDV.CUPOM SET SENHA_CHAVE_ACESSO = " + (codigo ? std::to_string(codigo) : "NULL") +
                 ", CHAVE_ACESSO = '" + chave + "' WHERE ID_CUPOM = 7101");
        const std::string texto = Texto(teNFCE);
        EXPECT_EQ(Campo(texto, "CNF_B03"), chave.substr(35, 8));
        try {
            const std::string xml = XmlNFCe(texto);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            EXPECT_NE(xml.find("<cNF>" + chave.substr(35, 8) + "</cNF>"), std::string::npos);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << texto;
        }
    }
}

// The coupon item's bar code goes as its GTIN only trimmed and with a sound
// check digit under a trade item's prefix; a wrong digit or a shop's own or
// scale label's code goes as "SEM GTIN", which the tax service and the
// schema accept.
TEST_F(TextoCupom, OnlyABarCodeWithASoundCheckDigitGoesAsTheItemsGtin) {
    const std::pair<const char*, const char*> casos[] = {
        {"7891234567895", "7891234567895"},
        {"7891234567895 ", "7891234567895"},
        {"7891234567890", "SEM GTIN"},  // the check digit is 5
        {"12345", "SEM GTIN"},          // a shop code
        {"2000010000005", "SEM GTIN"},  // a scale label's, check digit sound
        {"00000000", "SEM GTIN"},
        {"0000000000000", "SEM GTIN"},
        {"0200001000003", "SEM GTIN"},  // a shop's own
        {"9900000000004", "SEM GTIN"},  // a coupon's
        {"036000291452", "036000291452"},
    };
    for (const auto& [codigo, gtin] : casos) {
        SCOPED_TRACE(codigo);
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET CODIGO_BARRA = '") + codigo + "' WHERE ID_CUPOM_ITEM = 12");
        const std::string texto = Texto(teNFCE);
        const std::string item2 = texto.substr(texto.find("NITEM_H02=2\r\n"));
        EXPECT_EQ(Campo(item2, "CEAN_I03"), gtin);
        EXPECT_EQ(Campo(item2, "CEANTRIB_I12"), gtin);
        try {
            EXPECT_EQ(mgrtest::Validar(XmlNFCe(texto), "nfe_4.00/enviNFe_v4.00.xsd"), "");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << texto;
        }
    }
}

// A shop product described in 130 characters, with accents and "&": the
// NFC-e's item takes the first 120, which the schema accepts.
TEST_F(TextoCupom, ALongDescriptionIsCutToTheLayoutsLength) {
    std::string corte;
    for (int i = 0; i < 10; ++i) corte += "PEÇA & SUÍNO";  // 12 characters each
    erp.Exec("UPDATE KORVA_PDV.PRODUTO SET DESCRICAO = '" + corte + " DESOSSADO' WHERE SEQUENCIAL_PRODUTO = 10");
    const std::string texto = Texto(teNFCE);
    EXPECT_EQ(Campo(texto, "XPROD_I04"), corte);
    try {
        const std::string xml = XmlNFCe(texto);
        EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << texto;
    }
}

// The coupon's own text through the server: the re-send of a coupon the
// server does not know sends it, and it comes back authorised.
TEST_F(TextoCupom, TheResendSendsTheCouponsTextAndTheServerAuthorisesIt) {
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (5, 1, 'D')");
    f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(5);
    f->Q_NFe->Open();
    f->configurarManagerEdoc(rtl::Variant::Null());
    rtl::SetClock({});  // the certificate is checked against today
    f->Get("/ManagerAPIWeb/nfce/status");  // the caller's status check
    vcl::TRxDBRichEdit fita(nullptr);
    TFormaEmissao normal;
    normal.descricao = "Normal";
    EXPECT_TRUE(f->ReenviarNFCe(7101, &fita, normal, "CAIXA1", teNFCE, 0)) << fita.Lines.Text();
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_PROTOCOLO, TXT2 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 7101");
    q.Open();
    EXPECT_EQ(q.FieldByName("SITUACAO").AsString() + q.FieldByName("CHAVE_ACESSO").AsString(),
              "A35261212345678000190650010000001011100000109");
    EXPECT_FALSE(q.FieldByName("NUMERO_PROTOCOLO").AsString().empty());
    EXPECT_EQ(q.FieldByName("TXT2").AsString().rfind("Formato=tx2\r\nNumLote=1\r\nINCLUIR\r\n", 0), 0u);
    EXPECT_GE(fita.Lines.IndexOf("      Autorizado o uso da NFCe"), 0) << fita.Lines.Text();
}

// The items in the order the point of sale took them, whatever their GTIN,
// product or row id, in both layouts and environments; in homologation item
// 1 alone reads the environment's text. A line repeated on the coupon stays
// two items, so the items add up to the totals.
TEST_F(TextoCupom, TheItemsAreNumberedInTheOrderTakenAndARepeatedLineStaysTwo) {
    // The repeated line is taken last, on a row id below the others'.
    erp.Exec("INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, "
             "CODIGO_BARRA, CODIGO_NATUREZA_OPERACAO, ORIGEM, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_TOTAL, "
             "VALOR_DESCONTO, ICMS_CST, PIS_CST, COFINS_CST, VALOR_APROXIMADO_TRIBUTOS) VALUES (10, 7101, 3, 11, "
             "'7891234567895', '5405', 9, 2, 19.9, 39.8, 39, 0.8, '060', '04', '04', 9.5)");
    const std::string homologacao = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    const struct {
        const char* versao;
        int ambiente;
        std::vector<std::string> descricoes;
    } casos[] = {
        {"4.00", 1, {"PICANHA BOVINA", "LINGUICA TOSCANA", "LINGUICA TOSCANA"}},
        {"4.00", 2, {homologacao, "LINGUICA TOSCANA", "LINGUICA TOSCANA"}},
        {"3.10", 1, {"PICANHA BOVINA", "LINGUICA TOSCANA", "LINGUICA TOSCANA"}},
        {"3.10", 2, {homologacao, "LINGUICA TOSCANA", "LINGUICA TOSCANA"}},
    };
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.PARAMETROS SET VERSAO_XML = '") + c.versao + "', VERSAO_XML_NFCE = '" +
                 c.versao + "', IDENTIFICACAO_AMBIENTE_NFCE = " + std::to_string(c.ambiente));
        f->abrirParametrosNFCe(1, 3);
        const std::string t = Texto(teNFCE);
        std::vector<std::string> produtos, numeros, descricoes;
        double soma = 0;
        for (const auto& l : Linhas(t)) {
            if (l.rfind("CPROD_I02=", 0) == 0) produtos.push_back(l.substr(10));
            if (l.rfind("NITEM_H02=", 0) == 0) numeros.push_back(l.substr(10));
            if (l.rfind("XPROD_I04=", 0) == 0) descricoes.push_back(l.substr(10));
            if (l.rfind("VPROD_I11=", 0) == 0) soma += std::stod(l.substr(10));
        }
        EXPECT_EQ(produtos, (std::vector<std::string>{"1001", "1002", "1002"})) << c.versao << " " << c.ambiente;
        EXPECT_EQ(numeros, (std::vector<std::string>{"1", "2", "3"})) << c.versao << " " << c.ambiente;
        EXPECT_EQ(descricoes, c.descricoes) << c.versao << " " << c.ambiente;
        char total[32];
        std::snprintf(total, sizeof total, "%.2f", soma);
        EXPECT_EQ(total, Campo(t, "VPROD_W07")) << c.versao << " " << c.ambiente;
    }
}

// The native screen's payments carry the payment institution (the card
// operator's entity) and, in the card group only, the receiver (a company,
// not a person) once technical note 2023.004 applies; the manager's never.
TEST_F(TextoCupom, TheNativePaymentsCarryTheInstitutionAndTheReceiverOfTheNote) {
    erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
               "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|');"
               "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CPF_CNPJ, UF) VALUES (5, '01.425.787/0001-04', 'RJ');"
               "INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
               "DATA_VIGENCIA) VALUES ('2023.004', '65', 1.11, 'P', TO_DATE('01/04/2024', 'DD/MM/YYYY'))");
    auto* n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 2));
    ASSERT_NE(n, nullptr);
    n->lblAmbiente->SetCaption("Produção");
    n->abrirParametrosNFCe(1, 3);
    auto texto = [&](TF_eDoc_Base& tela) {
        TNFCe nfce;
        nfce.id_NFCe = 7101;
        nfce.TipoEnvio = teNFCE;
        tela.montarTX2NFCe(nfce, nullptr);
        return nfce.NFCe->Text();
    };
    // The fields of the note in each payment group (card, then cash).
    auto campos = [&](const std::string& t) {
        std::vector<std::string> r;
        for (const auto& l : Linhas(t)) {
            if (l == "SALVARPARTE=YA") r.push_back("|");
            for (const char* id : {"CNPJPAG_YA03C=", "UFPAG_YA03D=", "CNPJRECEB_YA07A="})
                if (l.rfind(id, 0) == 0) r.push_back(l);
        }
        return r;
    };
    const std::vector<std::string> nenhum = {"|", "|"};
    const struct {
        bool nativa;
        const char* vigencia;
        const char* pessoa;
        std::vector<std::string> esperado;
    } casos[] = {
        {true, "01/04/2024", "J",
         {"CNPJPAG_YA03C=01425787000104", "UFPAG_YA03D=RJ", "CNPJRECEB_YA07A=12345678000190", "|", "|"}},
        {true, "01/04/2024", "F", {"CNPJPAG_YA03C=01425787000104", "UFPAG_YA03D=RJ", "|", "|"}},
        {true, "01/01/2099", "J", nenhum},
        {false, "01/04/2024", "J", nenhum},
    };
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('") + c.vigencia +
                 "', 'DD/MM/YYYY') WHERE CODIGO_TECNICO = '2023.004'");
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = '") + c.pessoa + "' WHERE CODIGO_EMPRESA = 1");
        EXPECT_EQ(campos(c.nativa ? texto(*n) : texto(*f)), c.esperado) << c.nativa << c.vigencia << c.pessoa;
    }

    // The native text through the edoc layer: an NFC-e the official schema
    // accepts; the CNPJ goes with its state, so an operator's entity without
    // a state gives neither.
    erp.Exec("UPDATE KORVA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/04/2024', 'DD/MM/YYYY')");
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1");
    const struct {
        const char* uf;
        const char* pagamento;
    } esquemas[] = {{"'RJ'", "<CNPJPag>01425787000104</CNPJPag><UFPag>RJ</UFPag>"}, {"NULL", nullptr}};
    for (const auto& e : esquemas) {
        SCOPED_TRACE(e.uf);
        erp.Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET UF = ") + e.uf + " WHERE ID_ENTIDADE = 5");
        const std::string nativo = texto(*n);
        try {
            const std::string xml = XmlNFCe(nativo);
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "");
            EXPECT_EQ(xml.find(e.pagamento ? e.pagamento : "<CNPJPag>") != std::string::npos, e.pagamento != nullptr)
                << xml;
            EXPECT_NE(xml.find("<CNPJReceb>12345678000190</CNPJReceb>"), std::string::npos) << xml;
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what() << "\n" << nativo;
        }
    }
    n->Free();
}

// On the point of sale's road the native screen has neither its NFC-e
// component nor an environment label: the manager server it was set up on
// names the environment (the peer's homologation), whose note dates apply.
TEST_F(TextoCupom, TheNativeScreenOnThePointOfSalesRoadAsksTheServerForTheEnvironment) {
    erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
               "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|');"
               "DELETE FROM KORVA_PDV.TEF_OPERACAO;"
               "UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 3, ORIGEM = NULL;"
               "INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
               "DATA_VIGENCIA) VALUES ('2020.006', '65', 1, 'H', TO_DATE('01/04/2021', 'DD/MM/YYYY'))");
    Vigencia("1", "01/01/2099");
    // The point of sale's own settings name the manager server.
    const std::string url = peer->Url("api");
    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '" + url.substr(url.rfind(':') + 1) +
             "', EDOC_GRUPO = '" + mgrtest::kGrupo + "', EDOC_USUARIO = '" + mgrtest::kUsuario + "', EDOC_SENHA = '" +
             mgrtest::kSenha + "', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
    auto* n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 2));
    ASSERT_NE(n, nullptr);
    n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 3);
    ASSERT_TRUE(n->lblAmbiente->Caption().empty());
    rtl::SetClock({});  // the peer checks its certificate against today
    TNFCe nfce;
    nfce.id_NFCe = 7101;
    nfce.TipoEnvio = teNFCE;
    try {
        n->montarTX2NFCe(nfce, nullptr);
        EXPECT_TRUE(Tem(nfce.NFCe->Text(), "TPAG_YA02=17"));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << n->RichProgresso->Lines.Text();
    }
    n->Free();
}

// The demo's three coupons of the manager-server company give texts the
// edoc layer makes NFC-e the official schema accepts.
class CuponsDemo : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        // Keys of today's month, signed by a certificate valid today.
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.LoadDemo();
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
        ASSERT_NE(f, nullptr);
        f->lblAmbiente->SetCaption("Homologação");
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

// The company is of the normal regime (CRT 3): its items carry the CSTs a
// regime-3 emitter may use, the picanha's ICMS in full; the items come in
// the order taken, the first reading the homologation text.
TEST_F(CuponsDemo, TheDemoCouponsBecomeValidNfce) {
    f->abrirParametrosNFCe(9960001, 9927001);
    edoc::TspdNFCe c;
    edoc_test::Configurar(c);
    c.CaminhoCertificado = edoc_test::Certificados().demo;
    c.CNPJ = edoc_test::kCnpjDemoServidor;
    c.UrlQrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
    c.UrlConsulta = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    // The third, of the off-line contingency, is the server's to sign.
    for (double cupom : {9927001.0, 9927002.0}) {
        TNFCe nfce;
        nfce.id_NFCe = cupom;
        f->montarTX2NFCe(nfce, nullptr);
        const std::string texto = rtl::StringReplace(nfce.NFCe->Text(), "ID_A03=NFCE", "ID_A03=NFe", 0);
        try {
            const std::string xml = c.AssinarNota(c.ConverterLoteParaXml("Formato=tx2\r\nNumLote=1\r\n" + texto));
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/enviNFe_v4.00.xsd"), "") << cupom;
            EXPECT_NE(xml.find("<CRT>3</CRT>"), std::string::npos) << cupom;
            EXPECT_EQ(xml.find("<ICMSSN"), std::string::npos) << cupom << ": a CSOSN is for the simplified regime";
            const std::string picanha = ItemXml(xml, 1), linguica = ItemXml(xml, 2);
            for (const char* parte : {"<cProd>9927001</cProd>",
                                      "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>",
                                      "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>94.37</vBC>"
                                      "<pICMS>18.00</pICMS><vICMS>16.99</vICMS></ICMS00>"})
                EXPECT_NE(picanha.find(parte), std::string::npos) << cupom << " item 1: " << parte << "\n" << picanha;
            for (const char* parte : {"<cProd>9927002</cProd>", "<xProd>LINGUICA TOSCANA</xProd>", "<ICMS60>"})
                EXPECT_NE(linguica.find(parte), std::string::npos) << cupom << " item 2: " << parte << "\n" << linguica;
            EXPECT_NE(xml.find("<ICMSTot><vBC>94.37</vBC><vICMS>16.99</vICMS>"), std::string::npos) << cupom;
        } catch (const std::exception& e) {
            ADD_FAILURE() << cupom << ": " << e.what() << "\n" << texto;
        }
    }
    TNFCe offline;
    offline.id_NFCe = 9927003;
    f->montarTX2NFCe(offline, nullptr);
    EXPECT_NE(offline.NFCe->Text().find("\r\nTPEMIS_B22=9\r\n"), std::string::npos);
}

// In homologation the authority takes an identified consumer's name only as
// the NF-e's homologation text, for model 65 as for 55 (else rejection 598):
// the coupon of the consumer with CPF reads it from either screen.
TEST_F(CuponsDemo, TheHomologationCouponNamesItsConsumerAsTheAuthorityRequiresFromBothScreens) {
    auto* n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
    ASSERT_NE(n, nullptr);
    n->lblAmbiente->SetCaption("Homologação");
    const std::string nome = "\r\nXNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL\r\n";
    for (TF_eDoc_Base* tela : {static_cast<TF_eDoc_Base*>(f), static_cast<TF_eDoc_Base*>(n)}) {
        tela->abrirParametrosNFCe(9960001, 9927001);
        TNFCe nfce;
        nfce.id_NFCe = 9927001;
        nfce.TipoEnvio = teNFCE;
        if (tela == n) {
            n->GerarTX2NFCe(nfce, nullptr);
        } else {
            f->montarTX2NFCe(nfce, nullptr);
        }
        const std::string texto = nfce.NFCe->Text();
        EXPECT_NE(texto.find("\r\nTPAMB_B24=2\r\n"), std::string::npos) << texto;
        EXPECT_NE(texto.find(nome), std::string::npos) << (tela == n ? "native" : "manager") << "\n" << texto;
        EXPECT_EQ(texto.find("NFC-E EMITIDA"), std::string::npos) << texto;
    }
    n->Free();
}

}  // namespace
